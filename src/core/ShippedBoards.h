// The boards shipped beside the catalogue: the daily puzzle's board of each date ("tavrel/daily") and the further
// boards of each difficulty ("tavrel/more" d), each list split when first asked for and each board read when asked
// for.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "core/Dates.h"
#include "puzzle/board_list.h"

class ShippedBoards {
public:
    // A board of a list, or why there is none.
    struct Found {
        std::optional<puzzle::ListedBoard> board;
        std::string refusal;
    };
    // The daily board of a date.
    Found dailyOn(const dates::Date& date);
    // Board i of difficulty d's further boards.
    Found more(int d, int i);
    // How many further boards difficulty d has.
    int moreCount(int d);

private:
    static constexpr const char* kDaily = "tavrel/daily";
    const puzzle::BoardList& list(const std::string& asset);
    Found boardAt(const std::string& asset, std::size_t i);
    std::map<std::string, puzzle::BoardList> lists_;
};
