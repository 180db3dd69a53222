// The saved progress: the keys of the preference store, read at start and written as the player goes.
#include "core/Progress.h"

#include <algorithm>

#include "engine/prefs/PrefStore.h"
#include "engine/runtime/Log.h"

namespace {
// Turns each read of progress into a lookup in the preference store, under a fixed key or one
// built from indices or a date, and each change into a write there; no progress is cached in the
// object. Wins of every kind add to the total through addWonMoves, and the functions that change
// several entries open a transaction first so that they land in one save. Streak and total counts
// are raised to at least 0 on reading, so a damaged negative entry is not carried into the next
// write.
constexpr int kMostMoves = 1000000;  // a best beyond this is a damaged entry, not play

// The underscore between the numbers keeps keys apart: d 1, l 12 ends in "1_12" and d 11, l 2 in
// "11_2", where both would otherwise end in "112".
std::string levelKey(const char* prefix, int d, int l) { return prefix + std::to_string(d) + "_" + std::to_string(l); }
std::string wonKey(int d, int l) { return levelKey("tavrel_", d, l); }
std::string passedKey(int d) { return "levelPassed" + std::to_string(d); }
std::string bestKey(int d, int l) { return levelKey("bestMoves_", d, l); }
// Builds the same text as resume::key, so the two must change together: dropBoard erases the entry
// that resume::save writes.
std::string boardKey(int d, int l) { return levelKey("resume_", d, l); }
std::string dailyKey(const dates::Date& date) { return "daily_" + dates::text(date); }
std::string dailyStarsKey(const dates::Date& date) { return "dailyStars_" + dates::text(date); }
std::string moreKey(int d) { return "moreWon" + std::to_string(d); }
}  // namespace

Progress::Progress() : store_(engine::PrefStore::instance()) {}

bool Progress::openSave(const std::filesystem::path& file) { return engine::PrefStore::instance().open(file); }
std::filesystem::path Progress::saveFile() { return engine::PrefStore::instance().file(); }
void Progress::commitSave() { engine::PrefStore::instance().commit(); }
void Progress::loadSaveFolder(int* loaded) { engine::PrefStore::loadPersistentFolder(loaded); }

Progress::Saved Progress::load(const std::vector<int>& levelsPerDifficulty) const {
    Saved s;
    for (size_t d = 0; d < levelsPerDifficulty.size(); ++d) {
        // The reference is good only until the next emplace_back on levelStates, so it is taken
        // afresh for each difficulty.
        auto& states = s.levelStates.emplace_back();
        for (int l = 0; l < levelsPerDifficulty[d]; ++l) states.push_back(store_.readInt(wonKey(int(d), l), 0));
        s.levelPass.push_back(store_.readInt(passedKey(int(d)), 0));
    }
    s.isSoundOn = store_.readInt("sound", 0);
    s.isSfxOn = store_.readInt("sfx", 0);
    s.tipRemain = store_.readInt("tipRemain", 3);
    return s;
}

std::string Progress::hintStart() const { return store_.readString("tipStart", "0"); }

void Progress::keepMusicMuted(int muted) { store_.writeInt("sound", muted); }
void Progress::keepEffectsMuted(int muted) { store_.writeInt("sfx", muted); }
void Progress::keepHints(int hintsLeft) { store_.writeInt("tipRemain", hintsLeft); }

void Progress::keepHintTaken(int hintsLeft, const std::optional<KeptBoard>& board) {
    const engine::PrefStore::Transaction together(store_);
    keepHints(hintsLeft);
    if (board) keepBoard(board->d, board->l, board->text);
}

bool Progress::recordWin(const Win& win) {
    // Lives until the function returns, so it also covers the erase that bestMoves makes when it
    // finds a damaged entry.
    const engine::PrefStore::Transaction together(store_);
    addWonMoves(win.moves);
    const int before = bestMoves(win.d, win.l);
    // 0 in before means no best yet. With 12 kept, a win in 10 replaces it and another in 12 does
    // not; a win given with 0 moves never becomes a best.
    const bool newBest = win.moves >= 1 && (before == 0 || win.moves < before);
    if (newBest) store_.writeInt(bestKey(win.d, win.l), win.moves);
    dropBoard(win.d, win.l);  // a won board is not come back to
    // The level is 0-based and the entry holds a level number, so l = 4 stores 5. The stored value
    // is not compared first: the caller sets raisesPassed only when this is higher, or progress
    // would go back.
    if (win.raisesPassed) store_.writeInt(passedKey(win.d), win.l + 1);
    if (win.marksLevel) store_.writeInt(wonKey(win.d, win.l), 1);
    return newBest;
}

// Not const, because an entry outside 1..kMostMoves is erased on the way. The level then counts as
// having no best, and the next counted win sets a new one.
int Progress::bestMoves(int d, int l) {
    const std::string k = bestKey(d, l);
    if (!store_.contains(k)) return 0;
    const int moves = store_.readInt(k, 0);
    if (moves >= 1 && moves <= kMostMoves) return moves;
    engine::log::warn("best: \"" + k + "\" holds no move count (" + std::to_string(moves) + "); it is dropped");
    store_.erase(k);
    return 0;
}

void Progress::keepBoard(int d, int l, const std::string& text) { store_.writeString(boardKey(d, l), text); }

std::optional<std::string> Progress::keptBoard(int d, int l) const {
    const std::string k = boardKey(d, l);
    if (!store_.contains(k)) return std::nullopt;
    return store_.readString(k, "");
}

void Progress::dropBoard(int d, int l, const std::string& why) {
    if (!why.empty()) engine::log::warn("resume: the kept board \"" + boardKey(d, l) + "\" is dropped: " + why);
    store_.erase(boardKey(d, l));
}

DailyStreak Progress::recordDailyWin(const dates::Date& date, int moves, int stars) {
    const engine::PrefStore::Transaction together(store_);
    addWonMoves(moves);
    // Must be read before the daily entries are written: the mere presence of the date's key means
    // solved, so a later read would never count a new date. With 0 kept from a hinted win, a win
    // in 14 stores 14, and a further one in 20 leaves it.
    const DailyResult before = dailyResult(date);
    if (!before.solved) store_.writeInt("dailySolved", dailySolved() + 1);
    // A win a hint helped (no moves) marks the date solved without a best.
    if (!before.solved || (moves >= 1 && (before.moves == 0 || moves < before.moves))) store_.writeInt(dailyKey(date), std::max(0, moves));
    if (stars > before.stars) store_.writeInt(dailyStarsKey(date), stars);
    const DailyStreak streak = dailyStreak().afterSolving(date);
    store_.writeInt("dailyStreak", streak.current);
    store_.writeInt("dailyLongest", streak.longest);
    if (streak.last) store_.writeString("dailyLast", dates::text(*streak.last));
    return streak;
}

Progress::DailyResult Progress::dailyResult(const dates::Date& date) const {
    const std::string k = dailyKey(date);
    if (!store_.contains(k)) return {};
    return {true, std::max(0, store_.readInt(k, 0)), std::clamp(store_.readInt(dailyStarsKey(date), 0), 0, 3)};
}

DailyStreak Progress::dailyStreak() const {
    DailyStreak s{std::max(0, store_.readInt("dailyStreak", 0)), std::max(0, store_.readInt("dailyLongest", 0)), std::nullopt};
    if (store_.contains("dailyLast")) {
        const std::string last = store_.readString("dailyLast", "");
        s.last = dates::parse(last);
        // Without its last date a run cannot be continued, so current falls to 0 while longest is
        // kept. The entry itself stays, so the warning returns at each read until a new date is
        // written.
        if (!s.last) {
            engine::log::warn("daily: \"dailyLast\" holds no date (\"" + last + "\"); the streak starts again");
            s.current = 0;
        }
    }
    // Keeps longest no smaller than current when the two entries disagree: 3 and 5 read as 5 and
    // 5.
    s.longest = std::max(s.longest, s.current);
    return s;
}

int Progress::dailySolved() const { return std::max(0, store_.readInt("dailySolved", 0)); }

void Progress::recordMoreWin(int d, int i, int moves) {
    const engine::PrefStore::Transaction together(store_);
    addWonMoves(moves);
    // The entry is the next index to offer: winning i = 3 stores 4, and winning i = 1 again leaves
    // it at 4.
    if (i + 1 > moreWon(d)) store_.writeInt(moreKey(d), i + 1);
}

int Progress::moreWon(int d) const { return std::max(0, store_.readInt(moreKey(d), 0)); }

void Progress::recordOtherWin(int moves) { addWonMoves(moves); }

std::optional<std::string> Progress::language() const {
    if (!store_.contains("language")) return std::nullopt;
    return store_.readString("language", "");
}

void Progress::keepLanguage(const std::string& code) { store_.writeString("language", code); }

std::optional<bool> Progress::flag(const std::string& key) const {
    // Absence is kept apart from a stored 0, so that a caller can fall back on something else only
    // when nothing was chosen.
    if (!store_.contains(key)) return std::nullopt;
    return store_.readInt(key, 0) != 0;
}

std::optional<bool> Progress::adsConsent() const { return flag("adsConsent"); }
void Progress::keepAdsConsent(bool personalised) { store_.writeInt("adsConsent", personalised ? 1 : 0); }
std::optional<bool> Progress::reducedMotion() const { return flag("reducedMotion"); }
void Progress::keepReducedMotion(bool on) { store_.writeInt("reducedMotion", on ? 1 : 0); }
bool Progress::largerText() const { return flag("largerText").value_or(false); }
void Progress::keepLargerText(bool on) { store_.writeInt("largerText", on ? 1 : 0); }

int Progress::wonMoves() const { return std::max(0, store_.readInt("wonMoves", 0)); }

void Progress::addWonMoves(int moves) {
    // A count of 0 or beyond kMostMoves adds nothing. The total stops at 1,000,000,000; from there
    // one more win reaches at most 1,001,000,000 before the cap, which still fits a 32-bit int.
    if (moves > 0 && moves <= kMostMoves) store_.writeInt("wonMoves", std::min(wonMoves() + moves, kMostMoves * 1000));
}
