// The daily puzzle's panel on the main menu: today's date and result, the streak, a calendar of the last weeks with
// the days solved, and the button that plays today's board.
#pragma once

#include "engine/runtime/Engine.h"

class DailyPanel : public engine::ComponentOf<DailyPanel> {
public:
    static constexpr const char* kTypeName = "DailyPanel";
    static constexpr int kWeeks = 5;  // the calendar's rows, the last one this week (Monday first)

    // Opens the panel over the main menu with everything up to date.
    void open();
    void close();
    // Plays today's board; a date without one gets a message instead.
    void play();

private:
    void refresh();
    // The calendar's day cells, copied from its "dayTemplate" the first time.
    void fillCalendar();
    engine::SceneObject* part(const char* name) const;
    int cover_ = 0;
};
