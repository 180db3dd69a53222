// The daily puzzle's panel.
#include "screens/DailyPanel.h"

#include "core/GameRun.h"
#include "engine/ui/Image.h"
#include "screens/PanelMain.h"
#include "services/Localization.h"
#include "util/Labels.h"

using engine::SceneObject;

namespace {
// Day cells: solved, today not yet solved, an earlier day missed, a day still to come or without a puzzle.
constexpr engine::Color kSolved{0.45f, 0.85f, 0.45f, 1};
// Used for today only until it is solved; kSolved takes its place then.
constexpr engine::Color kToday{1, 0.7f, 0.3f, 1};
constexpr engine::Color kMissed{0.6f, 0.6f, 0.65f, 1};
// The low alpha keeps these cells faint beside the days that count.
constexpr engine::Color kComing{1, 1, 1, 0.25f};

// A missing cell, or one without an image, is left alone.
void tint(SceneObject* cell, const engine::Color& color) {
    if (auto* image = cell ? cell->get<engine::Image>() : nullptr) image->color = color;
}
}  // namespace

SceneObject* DailyPanel::part(const char* name) const { return sceneObject()->findInSubtree(name); }

void DailyPanel::open() {
    GameManager::getInstance().playSfx("click");
    sceneObject()->setActive(true);
    // Done on each opening, so a result won since the last one shows.
    refresh();
    // Taken once per opening: cover_ stays non-zero until close gives the cover back.
    if (!cover_) cover_ = GameRun::current().changes.cover("daily puzzle", this, [this] { close(); });
}

void DailyPanel::close() {
    sceneObject()->setActive(false);
    GameRun::current().changes.uncover(cover_);
    cover_ = 0;
}

void DailyPanel::play() {
    GameRun& run = GameRun::current();
    if (run.changes.busy()) return;
    PanelMain* menu = PanelMain::inScene();
    // playDaily both prepares the board and reports: an empty string means it is ready, any other
    // text says why there is none.
    if (const std::string why = run.playDaily(); !why.empty()) {
        engine::log::warn("daily: " + why);
        // The reason takes the place of the day's result and stays until refresh writes that line
        // again.
        labels::set(part("lbDailyState"), Localization::Get("dailyNone") + "\n" + why);
        return;
    }
    GameManager::getInstance().playSfx("let'sgo");
    // The panel's cover is given back before the menu is asked to bring in the board.
    close();
    if (menu) menu->playOtherBoard();
}

void DailyPanel::refresh() {
    GameRun& run = GameRun::current();
    const Progress::DailyResult today = run.progress.dailyResult(run.today);
    const DailyStreak streak = run.progress.dailyStreak();
    labels::set(part("lbDailyTitle"), Localization::Get("btnDaily"));
    labels::set(part("lbDailyDate"), dates::text(run.today));
    std::string state = Localization::Get("dailyUnsolved");
    // A solved day with a move count of 0 gets the plain "solved" line, without a number.
    if (today.solved)
        state = today.moves > 0 ? Localization::Get("dailySolvedIn") + " " + std::to_string(today.moves) + " " + Localization::Get("moves")
                                : Localization::Get("dailySolved");
    labels::set(part("lbDailyState"), state);
    labels::set(part("lbDailyStreak"), Localization::Get("dailyStreak") + " " + std::to_string(streak.currentOn(run.today)) + "   " +
                                           Localization::Get("dailyLongest") + " " + std::to_string(streak.longest));
    labels::set(part("btnDailyPlay"), Localization::Get(today.solved ? "dailyAgain" : "btnStart"));
    labels::set(part("btnDailyClose"), Localization::Get("btnClose"));
    fillCalendar();
}

void DailyPanel::fillCalendar() {
    SceneObject* calendar = part("calendar");
    SceneObject* dayTemplate = calendar ? calendar->findChild("dayTemplate") : nullptr;
    if (!dayTemplate) return;
    auto& e = engine::Engine::current();
    // A single child is the template itself, so the cells are still to be made. They are copied
    // once, 5 * 7 = 35 of them named "day0" to "day34", and later calls only repaint them.
    if (calendar->childCount() == 1)
        for (int i = 0; i < kWeeks * 7; ++i) e.copyObject(*dayTemplate, calendar)->name = "day" + std::to_string(i);
    GameRun& run = GameRun::current();
    // Steps back to this week's first day and then four more weeks. With Monday as index 0, a
    // Wednesday gives -2 - 28 = -30: the first cell is the Monday 30 days ago, today is cell 30,
    // and the last row holds cells 28 to 34.
    const dates::Date first = dates::plusDays(run.today, -dates::weekdayIndex(run.today) - 7 * (kWeeks - 1));
    for (int i = 0; i < kWeeks * 7; ++i) {
        SceneObject* cell = calendar->findChild("day" + std::to_string(i));
        if (!cell) continue;
        // Set for each cell, whatever state its copy took from the template.
        cell->setActive(true);
        const dates::Date day = dates::plusDays(first, i);
        // Negative for past days, 0 for today, positive for days to come.
        const int fromToday = dates::daysBetween(run.today, day);
        // The distance is tested first, so results are not looked up for days to come.
        const bool solved = fromToday <= 0 && run.progress.dailyResult(day).solved;
        const bool hasPuzzle = run.shipped.dailyOn(day).board.has_value();  // none before the list's first date
        // The order decides: a solved today is green and not orange, and a past day without a
        // puzzle gets the faint colour instead of counting as missed.
        tint(cell, solved ? kSolved : fromToday == 0 ? kToday : fromToday < 0 && hasPuzzle ? kMissed : kComing);
        labels::set(cell, std::to_string(unsigned(day.day())));
    }
}
