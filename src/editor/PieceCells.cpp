// Piece footprints by name and snapping to cells.
#include "editor/PieceCells.h"

#include <algorithm>
#include <cmath>

std::optional<PieceSize> pieceSizeOf(std::string_view placedName) {
    if (placedName == "new_blocks1" || placedName == "new_blocks2") return PieceSize{2, 1};
    if (placedName == "new_blocks3") return PieceSize{1, 2};
    if (placedName == "new_blocks4") return PieceSize{3, 1};
    if (placedName == "new_blocks5") return PieceSize{1, 3};
    return std::nullopt;
}

int nearestCell(float cells) {
    if (!std::isfinite(cells)) return -1;
    constexpr float kFar = 1e6f;  // far beyond any board, and well inside int
    return static_cast<int>(std::nearbyint(std::clamp(cells, -kFar, kFar)));
}
