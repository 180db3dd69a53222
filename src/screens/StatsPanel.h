// The statistics panel of the main menu: levels solved and stars per difficulty, daily puzzles solved, the streak,
// the moves of every won board and the hardest level solved.
#pragma once

#include <string>

#include "core/Statistics.h"
#include "engine/runtime/Engine.h"

class StatsPanel : public engine::ComponentOf<StatsPanel> {
public:
    static constexpr const char* kTypeName = "StatsPanel";

    void open();
    void close();
    // The panel's lines for a set of statistics, in the current language.
    static std::string linesOf(const Statistics& s);

private:
    int cover_ = 0;
};
