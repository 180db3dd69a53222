// Reading the shipped board lists, once each, with a log line for every damaged line.
#include "core/ShippedBoards.h"

#include "engine/assets/Assets.h"
#include "engine/runtime/Log.h"

const puzzle::BoardList& ShippedBoards::list(const std::string& asset) {
    auto [at, fresh] = lists_.try_emplace(asset);
    if (!fresh) return at->second;
    const auto text = engine::assets::loadText(asset);
    if (!text) engine::log::warn("boards: \"" + asset + "\" is missing; it offers no boards");
    at->second = puzzle::readBoardList(text.value_or(""));
    for (const std::string& fault : at->second.faults) engine::log::warn("boards: \"" + asset + "\" " + fault + "; the line is skipped");
    return at->second;
}

ShippedBoards::Found ShippedBoards::dailyOn(const dates::Date& date) {
    const puzzle::BoardList& daily = list("tavrel/daily");
    const auto first = daily.from ? dates::parse(*daily.from) : std::nullopt;
    if (!first || daily.boards.empty()) return {std::nullopt, "there is no daily puzzle in this version of the game"};
    const int k = dates::daysBetween(*first, date);
    if (k < 0 || size_t(k) >= daily.boards.size())
        return {std::nullopt, "there is no daily puzzle for " + dates::text(date) + " (the puzzles run from " + dates::text(*first) +
                                  " to " + dates::text(dates::plusDays(*first, int(daily.boards.size()) - 1)) + ")"};
    return {daily.boards[size_t(k)], ""};
}

ShippedBoards::Found ShippedBoards::more(int d, int i) {
    const puzzle::BoardList& boards = list("tavrel/more" + std::to_string(d));
    if (i < 0 || size_t(i) >= boards.boards.size()) return {std::nullopt, "every further board of this difficulty is solved"};
    return {boards.boards[size_t(i)], ""};
}

int ShippedBoards::moreCount(int d) { return int(list("tavrel/more" + std::to_string(d)).boards.size()); }
