// Stars from moves against par, and the fewest moves each level has been won in, kept in the preference
// store under "bestMoves_" d "_" l.
#pragma once

#include <string>

namespace best {

// Stars for a win in moves against the level's par: 3 at par or below, 2 up to par + max(2, par / 4 rounded
// up), 1 beyond. 0 when the par is unknown (0 or less) or there are no moves: such a win is not rated.
int starsFor(int moves, int par);

std::string key(int d, int l);
// The fewest moves level l of d has been won in; 0 when it has not been, or the entry is not a count (a
// damaged entry is deleted, with a log line).
int movesOf(int d, int l);
// Keeps a win of level l of d in moves when it beats the best so far; true when it does (a new best).
bool record(int d, int l, int moves);

}  // namespace best
