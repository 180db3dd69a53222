// The tween driver: eases positions, scales and values over time.
#include "engine/tween/Tween.h"

#include <tweeny/easing.h>
#include <algorithm>

namespace engine {

// Progress outside 0 to 1 is clamped first, and 1 returns exactly 1 without running a curve, so
// rounding inside a curve cannot leave the end slightly off.
float easeValue(Ease ease, float t) {
    t = std::clamp(t, 0.f, 1.f);
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return tweeny::easing::linear.run(t, 0.f, 1.f);
        case Ease::ExpoOut: return tweeny::easing::exponentialOut.run(t, 0.f, 1.f);
        case Ease::BounceOut: return tweeny::easing::bounceOut.run(t, 0.f, 1.f);
        case Ease::ElasticOut: return tweeny::easing::elasticOut.run(t, 0.f, 1.f);
    }
    // An ease without a case above falls back to the clamped progress, which is linear.
    return t;
}

namespace {

Vec3 readTarget(const TweenState& t) {
    SceneObject* o = t.object.get();
    switch (t.target) {
        case TweenTarget::LocalPosition: return o->localPosition();
        case TweenTarget::WorldPosition: return o->worldPosition();
        case TweenTarget::LocalScale: return o->localScale();
        case TweenTarget::Value: return t.from;
    }
    return {};
}

// Replaces the tweened axes of current with those of value.
Vec3 mergeAxes(Vec3 current, Vec3 value, unsigned axes) {
    // The axes are bits: 1 is x, 2 is y, 4 is z, so 7 takes all three. moveLocalY passes 2 with
    // {0, y, 0}, and its zeros for x and z never reach the object.
    if (axes & 1) current.x = value.x;
    if (axes & 2) current.y = value.y;
    if (axes & 4) current.z = value.z;
    return current;
}

// The current vector is read again at each write, so axes outside the mask keep what other code or
// another tween gave them meanwhile.
void writeTarget(const TweenState& t, Vec3 v) {
    SceneObject* o = t.object.get();
    switch (t.target) {
        case TweenTarget::LocalPosition: o->setLocalPosition(mergeAxes(o->localPosition(), v, t.axes)); break;
        case TweenTarget::WorldPosition: o->setWorldPosition(mergeAxes(o->worldPosition(), v, t.axes)); break;
        case TweenTarget::LocalScale: o->setLocalScale(mergeAxes(o->localScale(), v, t.axes)); break;
        case TweenTarget::Value: break;
    }
}

}  // namespace

// The start value is left unread here; advance() takes it once the delay has passed. hasObject
// tells a tween that never had an object from one whose object has since gone.
TweenRef Tweens::add(SceneObject* object, TweenTarget target, unsigned axes, Vec3 to, float duration) {
    auto s = std::make_shared<TweenState>();
    s->object = object;
    s->hasObject = object != nullptr;
    s->target = target;
    s->axes = axes;
    s->to = to;
    s->duration = duration;
    tweens_.push_back(s);
    return TweenRef(s);
}

TweenRef Tweens::moveLocal(SceneObject* o, Vec3 to, float d) { return add(o, TweenTarget::LocalPosition, 7, to, d); }
TweenRef Tweens::moveWorld(SceneObject* o, Vec3 to, float d) { return add(o, TweenTarget::WorldPosition, 7, to, d); }
TweenRef Tweens::moveLocalX(SceneObject* o, float x, float d) { return add(o, TweenTarget::LocalPosition, 1, {x, 0, 0}, d); }
TweenRef Tweens::moveLocalY(SceneObject* o, float y, float d) { return add(o, TweenTarget::LocalPosition, 2, {0, y, 0}, d); }
TweenRef Tweens::moveWorldX(SceneObject* o, float x, float d) { return add(o, TweenTarget::WorldPosition, 1, {x, 0, 0}, d); }
TweenRef Tweens::moveWorldY(SceneObject* o, float y, float d) { return add(o, TweenTarget::WorldPosition, 2, {0, y, 0}, d); }
TweenRef Tweens::scale(SceneObject* o, Vec3 to, float d) { return add(o, TweenTarget::LocalScale, 7, to, d); }

TweenRef Tweens::value(SceneObject* owner, float from, float to, float duration) {
    TweenRef r = add(owner, TweenTarget::Value, 1, {to, 0, 0}, duration);
    // This relies on add() having just appended the new state at the back. Marking the start as
    // known keeps advance() from reading it from a target.
    tweens_.back()->from = {from, 0, 0};
    tweens_.back()->fromKnown = true;
    return r;
}

void Tweens::advance(TweenState& t, float dt) {
    if (t.hasObject && !t.object) {
        t.finished = true;  // its object is gone: stop without calling back
        return;
    }
    t.elapsed += dt;
    if (t.elapsed < t.delay) return;
    if (!t.fromKnown) {
        t.from = readTarget(t);
        t.fromKnown = true;
    }
    // Elapsed time includes the delay: with a delay of 1 and a duration of 2, an elapsed 1.5 gives
    // 0.25. A duration of zero or less completes on its first step, without dividing.
    const float linear = t.duration > 0 ? (t.elapsed - t.delay) / t.duration : 1.f;
    const bool done = linear >= 1;
    const float eased = done ? 1.f : easeValue(t.ease, linear);
    const Vec3 v = lerp(t.from, t.to, eased);
    if (t.target != TweenTarget::Value) writeTarget(t, v);
    // A value tween reports its current value, the others their eased progress, which ElasticOut
    // can carry above 1.
    if (t.onStep) t.onStep(t.target == TweenTarget::Value ? v.x : eased);
    if (!done) return;
    t.finished = true;
    // The object is tested again because onStep may have destroyed it.
    if (t.onComplete && (!t.hasObject || t.object)) t.onComplete();
}

void Tweens::update(float dt) {
    // Callbacks may start new tweens: step a snapshot, keep the newcomers for the next frame.
    auto running = tweens_;
    // Tested at each turn, since a callback earlier in this pass may have cancelled a later tween.
    for (auto& t : running)
        if (!t->finished) advance(*t, dt);
    std::erase_if(tweens_, [](const auto& t) { return t->finished; });
}

// Only marks the tweens, so a callback can call it during update(), which erases them after its
// loop. A cancelled tween that has not yet stepped in that pass gets no further callbacks.
void Tweens::cancel(const SceneObject* object) {
    for (auto& t : tweens_)
        if (t->object.get() == object) t->finished = true;
}

}  // namespace engine
