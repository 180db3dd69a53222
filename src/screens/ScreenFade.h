// The fade family of the screen controllers: to black and a scene switch, or in from black, on a mask.
#pragma once

#include <functional>
#include <string>

#include "core/GameRun.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"

class ScreenFade {
public:
    // Fades the mask to black over 1 s, then calls done (which switches scene). Ignored while a fade runs
    // (the mask is shown).
    static void fadeIn(engine::Image* mask, std::function<void()> done);
    // Shows the mask opaque and fades it out over 1 s, then calls done.
    static void fadeOut(engine::Image* mask, std::function<void()> done);
    // Hides the mask.
    static void hide(engine::Image* mask);
    // The per-step callback of both fades: the mask's colour is black with this alpha.
    static void OnUpdateTween(engine::Image* mask, float value);

private:
    static void fade(engine::Image* mask, float from, float to, std::function<void()> done);
};

// The fade family on a controller with a field `mask` and the screen it runs (kScreen): fadeIn, fadeOut, their
// completion steps and the per-step callback. Each fade is a change of screens (ScreenChanges): fadeIn's ends when
// its scene switch has been made, fadeOut's when the mask is clear. The controller may define its own fadeInOver.
template <class Controller>
class FadeFamily {
public:
    // Fades to black, then fadeInOver(sceneName); ignored while another change runs.
    void fadeIn(const std::string& sceneName) {
        const ScreenChanges::Ticket change =
            GameRun::current().changes.begin("fade to " + sceneName, ScreenChanges::screenOfScene(sceneName));
        if (!change) return;
        engine::Handle<Controller> self(controller());
        ScreenFade::fadeIn(controller()->mask.get(), [self, sceneName, change] {
            if (self) self->fadeInOver(sceneName);
            // The change ends at the start of the next frame, when the switch has been made.
            engine::Engine::current().post([change] {});
        });
    }
    // Switches to the scene, replacing every loaded scene (persistent objects stay).
    void fadeInOver(const std::string& sceneName) { engine::Engine::current().switchScene(sceneName); }
    // Fades in from black, then fadeOutOver().
    void fadeOut() {
        const ScreenChanges::Ticket change = GameRun::current().changes.begin("fade in", Controller::kScreen);
        engine::Handle<Controller> self(controller());
        ScreenFade::fadeOut(controller()->mask.get(), [self, change] {
            if (self) self->fadeOutOver();
        });
    }
    void fadeOutOver() { ScreenFade::hide(controller()->mask.get()); }
    void OnUpdateTween(float value) { ScreenFade::OnUpdateTween(controller()->mask.get(), value); }

private:
    Controller* controller() { return static_cast<Controller*>(this); }
};
