// Input state: applies queued pointer, touch and key events at the start of each frame.
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

void Input::pointerDown(int id, Vec2 p) { queue_.push_back({Event::Down, id, p}); }
void Input::pointerMove(int id, Vec2 p) { queue_.push_back({Event::Move, id, p}); }
void Input::pointerUp(int id, Vec2 p) { queue_.push_back({Event::Up, id, p}); }
void Input::key(Key k) { queue_.push_back({Event::KeyPress, 0, {}, k}); }
void Input::text(const std::string& utf8) { queue_.push_back({Event::Text, 0, {}, Key::Back, utf8}); }

bool Input::keyWentDown(Key k) const { return std::find(keys_.begin(), keys_.end(), k) != keys_.end(); }

void Input::beginFrame(float dt) {
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
        t.deltaTime += dt;
    }
    keys_.clear();
    typed_.clear();
    const Vec2 before = pointer_;
    wentDown_ = wentUp_ = moved_ = false;
    // The pointer steps see at most one press or one release of the gesture per frame, so every press gets
    // its own release before the next press is dispatched: a release after this frame's press, or a new
    // gesture's press after this frame's release, waits for the next frame with every pointer event after it.
    std::vector<Event> later;
    for (auto& e : queue_) {
        const bool pointer = e.kind == Event::Down || e.kind == Event::Move || e.kind == Event::Up;
        const bool secondTransition =
            (e.kind == Event::Up && e.id == gestureId_ && wentDown_) || (e.kind == Event::Down && gestureId_ < 0 && wentUp_);
        if (pointer && (secondTransition || !later.empty())) {
            later.push_back(e);
            continue;
        }
        apply(e);
    }
    queue_ = std::move(later);
    pointerDelta_ = pointer_ - before;
}

void Input::cancelGesture() {
    gestureId_ = -1;
    held_ = wentDown_ = false;
    touches_.clear();
}

void Input::apply(const Event& e) {
    auto touch = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.id; });
    switch (e.kind) {
        case Event::Down:
            if (touch == touches_.end()) touches_.push_back({e.id, e.pos, e.pos, {}, 0, 1, TouchPhase::Began});
            if (gestureId_ < 0) {
                gestureId_ = e.id;
                pointer_ = e.pos;
                wentDown_ = held_ = true;
            }
            break;
        case Event::Move:
            if (touch != touches_.end()) {
                touch->deltaPosition = touch->deltaPosition + (e.pos - touch->position);
                touch->position = touch->rawPosition = e.pos;
                if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
                touch->deltaTime = 0;
            }
            if (gestureId_ < 0 || e.id == gestureId_) {
                moved_ = moved_ || !(pointer_ == e.pos);
                pointer_ = e.pos;
            }
            break;
        case Event::Up:
            if (touch != touches_.end()) {
                touch->position = e.pos;
                touch->phase = TouchPhase::Ended;
            }
            if (e.id == gestureId_) {
                pointer_ = e.pos;
                gestureId_ = -1;
                held_ = false;
                wentUp_ = true;
            }
            break;
        case Event::KeyPress: keys_.push_back(e.key); break;
        case Event::Text: typed_ += e.text; break;
    }
}

}  // namespace engine
