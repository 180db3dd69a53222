// Tweens of positions, scales and plain values, driven once a frame; easing curves come from tweeny.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/runtime/SceneObject.h"

namespace engine {

enum class Ease { Linear, ExpoOut, BounceOut, ElasticOut };

// The eased progress (0 at the start, 1 at the end; elastic curves overshoot) for a linear progress t in [0, 1].
float easeValue(Ease ease, float t);

// What a tween drives.
enum class TweenTarget { LocalPosition, WorldPosition, LocalScale, Value };

struct TweenState {
    Handle<SceneObject> object;  // none for a plain value tween without an owner
    bool hasObject = false;      // the tween stops without calling back once its object is gone
    TweenTarget target = TweenTarget::Value;
    unsigned axes = 7;  // bit 0 x, bit 1 y, bit 2 z: the axes a position or scale tween moves
    Vec3 from, to;
    bool fromKnown = false;  // position and scale tweens read their start when they start moving
    float duration = 0, delay = 0, elapsed = 0;
    Ease ease = Ease::Linear;
    std::function<void(float)> onStep;  // value tweens: the value; others: the eased progress
    std::function<void()> onComplete;
    bool finished = false;
};

// A started tween; set its options right after starting it (they are read from the next tween step on).
class TweenRef {
public:
    explicit TweenRef(std::shared_ptr<TweenState> s) : state_(std::move(s)) {}
    TweenRef& delay(float seconds) {
        state_->delay = seconds;
        return *this;
    }
    TweenRef& ease(Ease e) {
        state_->ease = e;
        return *this;
    }
    TweenRef& onStep(std::function<void(float)> f) {
        state_->onStep = std::move(f);
        return *this;
    }
    TweenRef& onComplete(std::function<void()> f) {
        state_->onComplete = std::move(f);
        return *this;
    }
    bool finished() const { return state_->finished; }
    // Stops the tween where it is, without calling back.
    void cancel() { state_->finished = true; }

private:
    std::shared_ptr<TweenState> state_;
};

// The tween driver. Durations and delays are in scaled seconds.
class Tweens {
public:
    TweenRef moveLocal(SceneObject* object, Vec3 to, float duration);
    TweenRef moveWorld(SceneObject* object, Vec3 to, float duration);
    TweenRef moveLocalX(SceneObject* object, float x, float duration);
    TweenRef moveLocalY(SceneObject* object, float y, float duration);
    TweenRef moveWorldX(SceneObject* object, float x, float duration);
    TweenRef moveWorldY(SceneObject* object, float y, float duration);
    TweenRef scale(SceneObject* object, Vec3 to, float duration);
    // A value from one number to another; with an owner object it stops when the owner is destroyed.
    TweenRef value(SceneObject* owner, float from, float to, float duration);

    // Advances every tween by dt seconds, calling back per step and at completion.
    void update(float dt);
    // Stops every tween of an object without calling back.
    void cancel(const SceneObject* object);
    size_t count() const { return tweens_.size(); }

private:
    TweenRef add(SceneObject* object, TweenTarget target, unsigned axes, Vec3 to, float duration);
    void advance(TweenState& t, float dt);
    std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace engine
