// Input state of the current frame: pointer gestures, touches and keys, fed from SDL or from a replay.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Vec.h"

namespace engine {

// Keys the game reads. Tab and BackTab (Shift+Tab) walk the keyboard's focus forward and back; the arrows move it or
// what it stands on; a game controller's buttons arrive as these keys too.
enum class Key { Back, Fullscreen, Copy, Paste, Backspace, Enter, Left, Right, Up, Down, Tab, BackTab };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen (or the mouse while its button is down), in window pixels, y down.
struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 rawPosition;
    Vec2 deltaPosition;   // movement since the last frame
    float deltaTime = 0;  // seconds since the touch last changed
    int tapCount = 0;
    TouchPhase phase = TouchPhase::Began;
};

// What the player did. Events are queued between frames and applied at the start of the next frame.
class Input {
public:
    // Feeding, in window pixels (y down). The first pointer down starts a gesture; other fingers are touches only.
    void pointerDown(int id, Vec2 screen);
    void pointerMove(int id, Vec2 screen);
    void pointerUp(int id, Vec2 screen);
    void key(Key k);
    void text(const std::string& utf8);

    // Ends the gesture and every touch without a release (the app left the screen with a finger on it); a late
    // release of them is ignored.
    void cancelGesture();
    // Applies the queued events for a new frame of dt seconds.
    void beginFrame(float dt);

    // The gesture pointer: its position, whether it went down / up this frame, whether it is held.
    Vec2 pointerPosition() const { return pointer_; }
    Vec2 pointerDelta() const { return pointerDelta_; }
    bool pointerWentDown() const { return wentDown_; }
    bool pointerWentUp() const { return wentUp_; }
    bool pointerHeld() const { return held_; }
    bool pointerMoved() const { return moved_; }
    // True when the key went down during this frame.
    bool keyWentDown(Key k) const;
    // The keys that went down during this frame, in the order they were pressed.
    const std::vector<Key>& keysDown() const { return keys_; }
    // Text typed during this frame (UTF-8).
    const std::string& typedText() const { return typed_; }
    // The current touches, in the order they began.
    const std::vector<Touch>& touches() const { return touches_; }

private:
    struct Event {
        enum Kind { Down, Move, Up, KeyPress, Text } kind;
        int id = 0;
        Vec2 pos;
        Key key = Key::Back;
        std::string text;
    };
    void apply(const Event& e);
    std::vector<Event> queue_;
    std::vector<Touch> touches_;
    std::vector<Key> keys_;
    std::string typed_;
    Vec2 pointer_, pointerDelta_;
    int gestureId_ = -1;
    bool wentDown_ = false, wentUp_ = false, held_ = false, moved_ = false;
};

}  // namespace engine
