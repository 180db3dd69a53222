// What the keyboard's focus can stand on: a control, or anything a game makes selectable with keys.
#pragma once

#include <optional>

#include "engine/input/Input.h"
#include "engine/math/Vec.h"

namespace engine {

// Implemented by a component; the focus stands on it only while a press at the centre of its rectangle would reach
// its object (so never on one under a panel or during a held screen change).
class Focusable {
public:
    virtual ~Focusable() = default;
    // True while it takes input at all (live, interactable).
    virtual bool canFocus() const = 0;
    // The world rectangle (lower-left corner and size) the focus ring goes around; nothing when it has none now.
    virtual std::optional<Rect> focusRect() const = 0;
    // Enter on it.
    virtual void activate() {}
    // An arrow key (Left, Right, Up, Down) on it: true when it used the key itself, false to let the focus move.
    virtual bool takeArrow(Key) { return false; }
    // True while it reads Enter itself (a text field being typed into).
    virtual bool readsEnter() const { return false; }
};

}  // namespace engine
