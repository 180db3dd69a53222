// Pointer movement along one axis.
#pragma once

enum class MouseAxis { x = 0, y = 1 };

class Helper {
public:
    // The pointer's movement since the last frame along x ("Mouse X") or y ("Mouse Y"), in window pixels with
    // y upward; 0 for any other axis value.
    static float GetMouseAxis(MouseAxis axis);
};
