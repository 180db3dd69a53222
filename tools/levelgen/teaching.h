// The first pack of easy levels teaches: one idea per level, each idea a property of every optimal solution that
// the generator checks.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "levelgen/solutions.h"
#include "puzzle/board.h"
#include "puzzle/solver.h"

namespace levelgen {

// What the checks of an idea look at: a start position and all its optimal solutions.
struct Lesson {
    puzzle::Board start;  // canonical block order
    int par = 0;
    std::vector<bool> inTheWay;  // per block: in the start block's way at the start (a blocker)
    std::vector<MoveSequence> solutions;
    std::vector<std::vector<std::vector<std::size_t>>> freers;  // per solution, freedBy of it
};

// Most optimal solutions a lesson may have: a teaching board has few.
inline constexpr std::size_t kMaxLessonSolutions = 2000;

// The lesson of a board, from its cluster; nullopt when it is unsolvable or has more than kMaxLessonSolutions.
[[nodiscard]] std::optional<Lesson> lessonOf(puzzle::Searcher& searcher, const puzzle::Board& board);

struct Idea {
    const char* name;
    const char* lesson;  // what the level shows the player
    int maxBlocks;       // blocks of the board, start block included
    bool (*holds)(const Lesson&);
};

// The ideas of easy levels 1 to 10, in teaching order.
[[nodiscard]] const std::vector<Idea>& teachingIdeas();

// Empty when the board shows idea `k` (0-based) as the k-th teaching level: its idea holds and no later idea
// (but the last, which gathers them) does; else why not.
[[nodiscard]] std::string teachingFault(const Lesson& lesson, std::size_t k);

}  // namespace levelgen
