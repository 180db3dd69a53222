// The teaching ideas and their checks over every optimal solution.
#include "levelgen/teaching.h"

#include <algorithm>
#include <functional>

#include "levelgen/cluster_graph.h"
#include "levelgen/grading.h"

namespace levelgen {

using puzzle::Block;
using puzzle::Board;
using puzzle::Move;

namespace {

// True when pred(lesson, solution index) holds for every optimal solution.
bool everySolution(const Lesson& l, const std::function<bool(std::size_t)>& pred) {
    for (std::size_t s = 0; s < l.solutions.size(); ++s) {
        if (!pred(s)) {
            return false;
        }
    }
    // Without solutions the answer is false, so no idea holds merely because there was nothing to
    // check.
    return !l.solutions.empty();
}

int blockerCount(const Lesson& l) { return static_cast<int>(std::count(l.inTheWay.begin(), l.inTheWay.end(), true)); }

bool movesBlock(const MoveSequence& s, int block) {
    return std::any_of(s.begin(), s.end(), [block](const Move& m) { return m.block == block; });
}

using Kind = std::function<bool(int)>;  // a test of a block by its index

// True when move k of solution s ends a chain of moves, each freeing the next (freedBy), whose blocks are of the
// kinds kinds[0..last] in turn.
bool endsChain(const Lesson& l, std::size_t s, std::size_t k, const std::vector<Kind>& kinds, std::size_t last) {
    // The kinds are matched from the back: move k must fit kinds[last], then one of its freers
    // must end a chain of the kinds before it. Freers are earlier moves and last falls by one each
    // time, so the recursion ends.
    if (!kinds[last](l.solutions[s][k].block)) {
        return false;
    }
    return last == 0 ||
           std::any_of(l.freers[s][k].begin(), l.freers[s][k].end(), [&](std::size_t j) { return endsChain(l, s, j, kinds, last - 1); });
}

// True when every optimal solution holds such a chain.
bool everySolutionChains(const Lesson& l, const std::vector<Kind>& kinds) {
    // The chain may end at any move of the solution, and its links need not be consecutive moves.
    // The list of kinds must not be empty, since its size less one is the starting index.
    return everySolution(l, [&](std::size_t s) {
        for (std::size_t k = 0; k < l.solutions[s].size(); ++k) {
            if (endsChain(l, s, k, kinds, kinds.size() - 1)) {
                return true;
            }
        }
        return false;
    });
}

// Longest chain of moves each freeing the next, ending at the last move (the start block's way out).
int chainDepth(const Lesson& l, std::size_t s) {
    const MoveSequence& sol = l.solutions[s];
    // Each move alone is a chain of one. Freers come earlier in the solution, so their depths are
    // final when move k reads them and one forward pass is enough: freers {}, {0}, {}, {1, 2} give
    // depths 1, 2, 1, 3.
    std::vector<int> depth(sol.size(), 1);
    for (std::size_t k = 0; k < sol.size(); ++k) {
        for (std::size_t j : l.freers[s][k]) {
            depth[k] = std::max(depth[k], depth[j] + 1);
        }
    }
    return sol.empty() ? 0 : depth.back();
}

// With two blocks in all, the board holds nothing but the start block and its blocker, so the
// solutions need no look.
bool oneBlocker(const Lesson& l) { return l.start.blocks.size() == 2 && blockerCount(l) == 1; }

bool longBlocker(const Lesson& l) {
    if (blockerCount(l) != 1) {
        return false;
    }
    // The count of 1 checked above guarantees that the search finds an entry, so b is a valid
    // block index.
    const auto b = static_cast<int>(std::find(l.inTheWay.begin(), l.inTheWay.end(), true) - l.inTheWay.begin());
    return l.start.blocks[static_cast<std::size_t>(b)].length() == 3 &&
           everySolution(l, [&](std::size_t s) { return movesBlock(l.solutions[s], b); });
}

bool twoBlockers(const Lesson& l) {
    // Exactly two blocks may be in the way at the start, and each solution must move both; the
    // order and number of their moves do not matter here.
    return blockerCount(l) == 2 && everySolution(l, [&](std::size_t s) {
               for (std::size_t b = 0; b < l.inTheWay.size(); ++b) {
                   if (l.inTheWay[b] && !movesBlock(l.solutions[s], static_cast<int>(b))) {
                       return false;
                   }
               }
               return true;
           });
}

// Blockers are fixed by the start position: a block keeps this kind after it has moved out of the
// row. Block 0, the start block, is never one.
bool isBlocker(const Lesson& l, int b) { return l.inTheWay[static_cast<std::size_t>(b)]; }
// This kind can overlap with isBlocker, because a horizontal block in the exit row to the right of
// the start block is also marked as in the way.
bool isOtherHorizontal(const Lesson& l, int b) { return b != 0 && l.start.blocks[static_cast<std::size_t>(b)].horizontal(); }
bool isVerticalNonBlocker(const Lesson& l, int b) { return !l.start.blocks[static_cast<std::size_t>(b)].horizontal() && !isBlocker(l, b); }

bool makeRoom(const Lesson& l) {
    return everySolutionChains(l, {[&](int b) { return isOtherHorizontal(l, b); }, [&](int b) { return isBlocker(l, b); }});
}

bool backUp(const Lesson& l) {
    return everySolution(l, [&](std::size_t s) {
        const MoveSequence& sol = l.solutions[s];
        // Positions grow towards the exit, so a smaller target means backing away from it. Such a
        // move counts anywhere in the solution, not only as the first one.
        return std::any_of(sol.begin(), sol.end(), [](const Move& m) { return m.block == 0 && m.to < m.from; });
    });
}

// A vertical block frees a horizontal one, which frees a blocker: a chain of three before the start block.
bool verticalFreesHorizontal(const Lesson& l) {
    return everySolutionChains(l, {[&](int b) { return isVerticalNonBlocker(l, b); }, [&](int b) { return isOtherHorizontal(l, b); },
                                   [&](int b) { return isBlocker(l, b); }});
}

bool movesTwice(const Lesson& l) {
    return everySolution(l, [&](std::size_t s) {
        const MoveSequence& sol = l.solutions[s];
        // Starts at 1 because the start block's own moves do not count. The block that moves twice
        // may differ from one solution to the next, and other moves may lie between its two.
        for (std::size_t b = 1; b < l.start.blocks.size(); ++b) {
            if (std::count_if(sol.begin(), sol.end(), [b](const Move& m) { return m.block == static_cast<int>(b); }) >= 2) {
                return true;
            }
        }
        return false;
    });
}

// Two blockers that every optimal solution moves in the same order (the first move of one before any of the other).
bool blockersInOrder(const Lesson& l) {
    // Gives the index of the block's first move, or the length of the solution when the block
    // never moves.
    const auto firstMove = [](const MoveSequence& sol, std::size_t b) {
        return std::find_if(sol.begin(), sol.end(), [b](const Move& m) { return m.block == static_cast<int>(b); }) - sol.begin();
    };
    for (std::size_t a = 1; a < l.start.blocks.size(); ++a) {
        for (std::size_t b = 1; b < l.start.blocks.size(); ++b) {
            // Both (a, b) and (b, a) are tried, since each asks for the opposite order. The check
            // over all solutions sits inside the pair loops, so one fixed pair must keep its order
            // in every solution.
            if (a != b && l.inTheWay[a] && l.inTheWay[b] && everySolution(l, [&](std::size_t s) {
                    const MoveSequence& sol = l.solutions[s];
                    // The second comparison requires that b moves at all; with a before b, it
                    // follows that a moves too.
                    return firstMove(sol, a) < firstMove(sol, b) && firstMove(sol, b) < static_cast<std::ptrdiff_t>(sol.size());
                })) {
                return true;
            }
        }
    }
    return false;
}

bool chainOfFour(const Lesson& l) {
    // The depth counts the last move itself, so four moves that free one another and then the
    // start block's way out make 5.
    return everySolution(l, [&](std::size_t s) { return chainDepth(l, s) >= 5; });
}

bool allTogether(const Lesson& l) {
    // Depth 4 asks for three freeing moves before the last one, one fewer than chainOfFour.
    return l.par >= 8 && movesTwice(l) && everySolution(l, [&](std::size_t s) { return chainDepth(l, s) >= 4; });
}

}  // namespace

std::optional<Lesson> lessonOf(puzzle::Searcher& searcher, const Board& board) {
    ClusterGraph graph;
    const puzzle::ClusterGrade g = searcher.grade(board);
    // The graph is built from the searcher only after it has graded this board as complete and
    // solvable; the order of the tests ensures that.
    if (!g.complete || !g.solvable || !buildClusterGraph(searcher, graph)) {
        return std::nullopt;
    }
    Lesson l;
    // Node 0 is the start. The board is read back from the graph rather than copied from the
    // argument, because the moves of the solutions name blocks in the graph's order.
    l.start = graph.board(0);
    l.par = graph.moves[0];
    if (!optimalSolutions(graph, 0, kMaxLessonSolutions, l.solutions)) {
        return std::nullopt;
    }
    const Block& s = l.start.blocks[0];
    for (const Block& b : l.start.blocks) {
        const bool crossesRow = b.y <= l.start.exitY && l.start.exitY < b.y + b.h;
        // A block is in the way when it crosses the exit row and its right edge lies beyond the
        // start block's. With the start block on columns 1 and 2, a block of width 1 at column 3
        // ends at 4 > 3 and counts, while one at column 0 does not. Comparing addresses excludes
        // the start block, so the loop must go by reference.
        l.inTheWay.push_back(&b != &s && crossesRow && b.x + b.w > s.x + s.w);
    }
    for (const MoveSequence& sol : l.solutions) {
        // Appended in the order of the solutions, so freers[s][k] belongs to move solutions[s][k].
        l.freers.push_back(freedBy(l.start, sol));
    }
    return l;
}

const std::vector<Idea>& teachingIdeas() {
    // The order carries meaning: teachingFault takes the index as the level and treats the entries
    // after it as later ideas, with the last one exempt. The table is built on the first call and
    // then shared.
    static const std::vector<Idea> ideas = {
        {"one blocker", "slide the one block in the way aside, then drive the start block out", 2, oneBlocker},
        {"a long blocker", "a block three cells long must leave the row with all its length", 3, longBlocker},
        {"two blockers", "both blocks in the way must move", 4, twoBlockers},
        {"make room", "a blocker can leave only after a horizontal block slides out of its way", 5, makeRoom},
        {"a chain", "a vertical block frees a horizontal one, which frees a blocker", 6, verticalFreesHorizontal},
        {"twice", "one block must move twice", 7, movesTwice},
        {"a long chain", "four moves in a row, each freeing the next, before the start block leaves", 8, chainOfFour},
        {"blockers in order", "two blocks in the way, and one of them must go first", 6, blockersInOrder},
        {"back up", "the start block first moves away from the exit to let a block pass", 8, backUp},
        {"all together", "a longer board: chains, a block moved twice, at least eight moves", 9, allTogether},
    };
    return ideas;
}

std::string teachingFault(const Lesson& lesson, std::size_t k) {
    const std::vector<Idea>& ideas = teachingIdeas();
    // The index is not checked, so k must be below the number of ideas.
    const Idea& idea = ideas[k];
    if (static_cast<int>(lesson.start.blocks.size()) > idea.maxBlocks) {
        return std::string("more than ") + std::to_string(idea.maxBlocks) + " blocks for \"" + idea.name + "\"";
    }
    if (!idea.holds(lesson)) {
        return std::string("does not show \"") + idea.name + "\" in every optimal solution";
    }
    // The bound leaves out the last idea, which combines earlier ones. Of the ten ideas, k = 7 is
    // checked against 8 only, and k = 8 and k = 9 against none.
    for (std::size_t j = k + 1; j + 1 < ideas.size(); ++j) {
        if (ideas[j].holds(lesson)) {
            return std::string("shows \"") + ideas[j].name + "\" too, a later level's idea";
        }
    }
    return {};
}

}  // namespace levelgen
