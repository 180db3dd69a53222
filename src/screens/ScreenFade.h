// The fade of a screen's full-screen mask: to black and then a scene switch, or in from black.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"

class ScreenFade {
public:
    // Fades the mask to black over 1 s, then calls done (which switches scene). Ignored while a fade runs.
    static void fadeIn(engine::Image* mask, std::function<void()> done);
    // Shows the mask opaque and fades it out over 1 s, then hides it.
    static void fadeOut(engine::Image* mask);
    // The per-step callback of both fades: the mask's alpha.
    static void OnUpdateTween(engine::Image* mask, float value);

private:
    static void fade(engine::Image* mask, float from, float to, std::function<void()> done);
};
