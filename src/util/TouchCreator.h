// Synthetic touch records, for feeding code that expects touches.
#pragma once

#include "engine/input/Input.h"

// Builds one touch record, all fields zero at creation (phase Began, the first phase); each property reads and
// writes one field.
class TouchCreator {
public:
    float deltaTime() const { return touch_.deltaTime; }  // seconds since the touch last changed
    void setDeltaTime(float v) { touch_.deltaTime = v; }
    int tapCount() const { return touch_.tapCount; }
    void setTapCount(int v) { touch_.tapCount = v; }
    engine::TouchPhase phase() const { return touch_.phase; }
    void setPhase(engine::TouchPhase v) { touch_.phase = v; }
    engine::Vec2 deltaPosition() const { return touch_.deltaPosition; }  // movement since the last frame
    void setDeltaPosition(engine::Vec2 v) { touch_.deltaPosition = v; }
    int fingerId() const { return touch_.fingerId; }
    void setFingerId(int v) { touch_.fingerId = v; }
    engine::Vec2 position() const { return touch_.position; }
    void setPosition(engine::Vec2 v) { touch_.position = v; }
    engine::Vec2 rawPosition() const { return touch_.rawPosition; }
    void setRawPosition(engine::Vec2 v) { touch_.rawPosition = v; }

    // A copy of the record built so far; later writes do not change it.
    engine::Touch Create() const { return touch_; }

private:
    engine::Touch touch_{0, {}, {}, {}, 0, 0, engine::TouchPhase::Began};
};
