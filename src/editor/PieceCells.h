// What the editor knows of a placed piece from its name, and how a position snaps to a cell.
#pragma once

#include <optional>
#include <string_view>

// A piece's footprint in cells.
struct PieceSize {
    int w = 0;
    int h = 0;
};

// The footprint of a placed piece by its name: "new_blocks1" and "new_blocks2" are 2 x 1, "new_blocks3" 1 x 2,
// "new_blocks4" 3 x 1, "new_blocks5" 1 x 3; nothing for any other name.
std::optional<PieceSize> pieceSizeOf(std::string_view placedName);

// The nearest whole cell to a position measured in cells, exact halves to the even cell. A position that is not
// a finite number (a board of no size) gives -1, a cell off the board.
int nearestCell(float cells);
