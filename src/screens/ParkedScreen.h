// A screen that waits beside the one in view stays just out of view however the window is resized.
#pragma once

#include "engine/runtime/Component.h"

// On a full-screen panel that slides in and out (the main menu, the level list, the game, the difficulty chooser):
// out of view it stands one canvas width (or height) away on the side it left by. The slides move it by the width
// of their time; a window resized or turned since then is a canvas of another width, so whenever no screen change
// is under way its offset is set to the canvas's width (and height) again, its side kept.
class ParkedScreen : public engine::ComponentOf<ParkedScreen> {
public:
    static constexpr const char* kTypeName = "ParkedScreen";

    void onFrame() override;
};
