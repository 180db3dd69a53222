// The keyboard's focus: keys (and a game controller's buttons, which arrive as keys) walk it over what a press would
// reach, Enter acts on what it stands on, and a ring shows where it is.
#pragma once

#include <functional>
#include <optional>

#include "engine/render/Drawable.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/FocusOrder.h"

namespace engine {

// Put on a persistent object, so that it lives across scene switches and its ring is drawn over every scene.
// Tab and BackTab take the focus to the next and the previous focusable in reading order (FocusOrder.h), round;
// an arrow goes first to the focusable under the focus (a board's block slides), else takes the focus to the nearest
// one that way; Enter activates it. The focus shows from the first of these keys (which only shows it: where it
// stood if that can still be reached, else on the first in reading order) until the pointer is pressed or moved.
// The exit dump's state gets "focus": the focused object's name and its rectangle in window pixels while it shows,
// else null.
class KeyFocus : public ComponentOf<KeyFocus>, public Drawable {
public:
    static constexpr const char* kTypeName = "KeyFocus";

    void onFirstFrame() override;
    void onFrame() override;
    // The ring: a light band inside a dark one around the focused component, while it shows and can be reached.
    void draw(DrawContext& context) const override;
    std::optional<Rect> drawnRect() const override { return std::nullopt; }
    const Drawable* drawable() const override { return this; }

    // The focused component while the focus shows and a press would reach it, else nullptr.
    Component* shown() const;
    // Where the focus may go: while `scope` answers an object (the panel that takes the player's input), only there
    // and to persistent objects (FocusOrder.h); nothing to answer or nullptr, anywhere.
    void setScope(std::function<const SceneObject*()> scope) { scope_ = std::move(scope); }

private:
    void take(Key key);
    // Where the focus goes for a walking key (Tab, BackTab, an arrow) from spot `at` of `spots`.
    void walk(Key key, const std::vector<FocusSpot>& spots, std::size_t at);

    const SceneObject* scope() const { return scope_ ? scope_() : nullptr; }

    std::function<const SceneObject*()> scope_;
    Handle<Component> focused_;
    bool visible_ = false;
};

}  // namespace engine
