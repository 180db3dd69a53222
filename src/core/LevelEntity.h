// A parsed level record: its blocks with cell position and size.
#pragma once

#include <vector>

// One block of a record.
class Piece {
public:
    int x = 0;      // not assigned by any reader
    int y = 0;      // not assigned by any reader
    int pType = 0;  // not assigned by any reader
    int _w = 0;     // width in cells
    int _h = 0;     // height in cells
    int _x = 0;     // column of the lower-left cell
    int _y = 0;     // row of the lower-left cell
};

// A puzzle: the blocks of a record in record order.
class LevelEntity {
public:
    int minMoves = 0;  // not assigned by any reader
    std::vector<Piece> pieces;
};
