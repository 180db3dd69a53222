// The statistics panel.
#include "screens/StatsPanel.h"

#include "core/GameRun.h"
#include "screens/LevelMenu.h"
#include "services/Localization.h"
#include "util/Labels.h"

// Shows a text summary of the current run's statistics and takes it away again. Each opening
// gathers the statistics anew and passes them through linesOf(), so the text is as of that moment
// and does not follow later changes while the panel stays up. cover_ is non-zero from open() to
// close(): a second open() in between refreshes the text but takes no second cover, and close()
// also serves as the cover's own step.
void StatsPanel::open() {
    GameManager::getInstance().playSfx("click");
    sceneObject()->setActive(true);
    labels::set(sceneObject()->findInSubtree("lbStatsTitle"), Localization::Get("statsTitle"));
    labels::set(sceneObject()->findInSubtree("lbStats"), linesOf(Statistics::of(GameRun::current())));
    labels::set(sceneObject()->findInSubtree("btnStatsClose"), Localization::Get("btnClose"));
    if (!cover_) cover_ = GameRun::current().changes.cover("statistics", this, [this] { close(); });
}

void StatsPanel::close() {
    sceneObject()->setActive(false);
    GameRun::current().changes.uncover(cover_);
    cover_ = 0;
}

std::string StatsPanel::linesOf(const Statistics& s) {
    std::string lines;
    for (size_t d = 0; d < s.packs.size(); ++d) {
        const Statistics::Pack& p = s.packs[d];
        // With 20 levels, 12 of them solved and 30 stars, the line reads 12/20 and then 30/60, as
        // a level counts for three stars at most. The pack's index doubles as the difficulty
        // number, so the packs must stand in difficulty order.
        lines += Localization::Get(LevelMenu::difficultyKey(int(d))) + "   " + std::to_string(p.solved) + "/" + std::to_string(p.levels) +
                 "   " + std::to_string(p.stars) + "/" + std::to_string(3 * p.levels) + " " + Localization::Get("statsStars") + "\n";
    }
    lines += "\n" + Localization::Get("statsDaily") + "   " + std::to_string(s.dailySolved) + "\n";
    lines += Localization::Get("dailyStreak") + " " + std::to_string(s.streak) + "   " + Localization::Get("dailyLongest") + " " +
             std::to_string(s.longestStreak) + "\n";
    lines += Localization::Get("statsMoves") + "   " + std::to_string(s.wonMoves) + "\n";
    lines += Localization::Get("statsHardest") + "   ";
    // The level index counts from 0, so index 4 is shown as 5; a dash stands in when there is no
    // hardest level.
    lines += s.hardest ? Localization::Get(LevelMenu::difficultyKey(s.hardest->d)) + " " + std::to_string(s.hardest->l + 1) : "-";
    return lines;
}
