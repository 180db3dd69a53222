// Reading the shipped board lists: each split into lines once, each board read when asked for, a damaged one with a
// log line.
#include "core/ShippedBoards.h"

#include "engine/assets/Assets.h"
#include "engine/runtime/Log.h"

// Turns an asset name into single boards: a list is split on its first use and kept in lists_, so
// a missing asset is logged once. dailyOn() and more() work out an index, check it against the
// list and hand it to boardAt(), which reads that one line anew on each call. References from
// list() stay valid while other lists are added, since a std::map does not move its entries.
const puzzle::BoardList& ShippedBoards::list(const std::string& asset) {
    auto [at, fresh] = lists_.try_emplace(asset);
    if (!fresh) return at->second;
    const auto text = engine::assets::loadText(asset);
    if (!text) engine::log::warn("boards: \"" + asset + "\" is missing; it offers no boards");
    at->second = puzzle::splitBoardList(text.value_or(""));
    return at->second;
}

// Precondition: i is below the list's line count, as lines[i] is not checked; dailyOn() and more()
// compare it first.
ShippedBoards::Found ShippedBoards::boardAt(const std::string& asset, std::size_t i) {
    const puzzle::ListedLine read = puzzle::readListedBoard(list(asset).lines[i]);
    if (read.board) return {read.board, ""};
    engine::log::warn("boards: board " + std::to_string(i + 1) + " of \"" + asset + "\" is damaged (" + read.fault + ")");
    return {std::nullopt, "this board is damaged in this version of the game"};
}

ShippedBoards::Found ShippedBoards::dailyOn(const dates::Date& date) {
    const puzzle::BoardList& daily = list(kDaily);
    const auto first = daily.from ? dates::parse(*daily.from) : std::nullopt;
    if (!first || daily.lines.empty()) return {std::nullopt, "there is no daily puzzle in this version of the game"};
    const int k = dates::daysBetween(*first, date);
    // The sign is tested before the cast, which would turn -1 into a huge index. With 30 lines, k
    // may be 0 to 29.
    if (k < 0 || size_t(k) >= daily.lines.size())
        return {std::nullopt, "there is no daily puzzle for " + dates::text(date) + " (the puzzles run from " + dates::text(*first) +
                                  " to " + dates::text(dates::plusDays(*first, int(daily.lines.size()) - 1)) + ")"};
    return boardAt(kDaily, size_t(k));
}

ShippedBoards::Found ShippedBoards::more(int d, int i) {
    const std::string asset = "tavrel/more" + std::to_string(d);
    if (i < 0 || size_t(i) >= list(asset).lines.size()) return {std::nullopt, "every further board of this difficulty is solved"};
    return boardAt(asset, size_t(i));
}

int ShippedBoards::moreCount(int d) { return int(list("tavrel/more" + std::to_string(d)).lines.size()); }
