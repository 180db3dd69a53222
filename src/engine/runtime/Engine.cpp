// The engine: scenes, lifecycle, the frame loop and pointer dispatch.
#include "engine/runtime/Engine.h"

#include <algorithm>
#include <limits>
#include <random>

#include "engine/runtime/Check.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {
// Set by the constructor and cleared at the end of the destructor, so Engine::current still works
// in destroyed steps that run while the engine is being torn down.
Engine* currentEngine = nullptr;
constexpr const char* kPersistentScene = "PersistentObjects";
// Caps physics catch-up after a slow frame. With steps of 0.02 s, a frame of 0.5 s runs 8 steps
// (0.16 s) and runFixedSteps discards the other 0.34 s, so slow physics cannot pile up ever more
// work.
constexpr int kMaxFixedStepsPerFrame = 8;

// Behaviours of a subtree, parent first, as handles (the steps they run may change the tree).
std::vector<Handle<Behaviour>> behavioursOf(SceneObject* object) {
    std::vector<Behaviour*> found;
    object->collectInSubtree(found);
    return {found.begin(), found.end()};
}
}  // namespace

Engine::Engine() : randomSeed_(std::random_device{}()) {
    TAVREL_CHECK(!currentEngine, "a second engine was created while one exists");
    currentEngine = this;
}

Engine::~Engine() {
    // Objects go first, while the engine they call back into still exists.
    templates_.clear();
    // Each scene leaves the list before its objects are destroyed, so lookups made by their
    // destroyed steps no longer find it. The local pointer keeps the scene itself alive until its
    // last root is gone.
    while (!scenes_.empty()) {
        auto scene = std::move(scenes_.back());
        scenes_.pop_back();
        while (!scene->roots().empty()) destroyNow(scene->roots().back().get());
    }
    currentEngine = nullptr;
}

Engine& Engine::current() {
    TAVREL_CHECK(currentEngine, "no engine exists; create an engine::Engine first");
    currentEngine->checkMainThread("Engine::current");
    return *currentEngine;
}

void Engine::checkMainThread([[maybe_unused]] const char* entry) const {
#ifdef TAVREL_THREAD_CHECKS
    if (std::this_thread::get_id() != mainThread_)
        detail::checkFailed(
            __FILE__, __LINE__,
            (std::string(entry) + " was called from another thread than the main thread; hand the work over with Engine::post").c_str());
#endif
}

void Engine::runPosted() {
    for (auto& task : posted_->take()) task();  // tasks they post run next frame
}

std::map<std::string, nlohmann::json> Engine::published() const {
    std::map<std::string, nlohmann::json> out;
    for (const auto& [key, provider] : published_) out[key] = provider();
    return out;
}

bool Engine::exists() { return currentEngine != nullptr; }

// ---- scenes -------------------------------------------------------------------------------------

void Engine::switchScene(const std::string& name, std::function<void(bool loaded)> done) {
    checkMainThread("Engine::switchScene");
    sceneRequests_.push_back({name, false, 0, std::move(done)});
}
void Engine::loadSceneBeside(const std::string& name) {
    checkMainThread("Engine::loadSceneBeside");
    sceneRequests_.push_back({name, true, 0, {}});
}
void Engine::switchSceneInBackground(const std::string& name) { sceneRequests_.push_back({name, false, 1, {}}); }

Scene* Engine::sceneNamed(const std::string& name) const {
    for (const auto& s : scenes_)
        if (s->name == name) return s.get();
    return nullptr;
}

// The current name may match no loaded scene, so the first scene that is not the persistent one
// serves as a fallback. That keeps objects made without a parent from becoming persistent by
// accident.
Scene* Engine::activeScene() const {
    if (Scene* s = sceneNamed(currentSceneName_)) return s;
    for (const auto& s : scenes_)
        if (s->name != kPersistentScene) return s.get();
    return nullptr;
}

Scene* Engine::loadSceneNow(const std::string& name, bool additive) {
    std::unique_ptr<Scene> scene = sceneSource_ ? sceneSource_(name) : nullptr;
    if (!scene) {
        log::warn("scene \"" + name + "\" could not be loaded; the loaded scenes stay");
        return nullptr;
    }
    if (!additive) {
        // The new scene is already built here, so a failed load has changed nothing. The name is
        // set before the old scenes go, so their destroyed steps already see the new one.
        currentSceneName_ = scene->name;
        replaceScenes();
    }
    return addScene(std::move(scene));
}

void Engine::replaceScenes() {
    // Persistent objects move to a scene of their own that is never unloaded.
    std::vector<std::pair<Scene*, SceneObject*>> persistent;
    // Roots to keep are collected first, because releaseRoot changes the lists walked here. Only
    // roots are asked: a persistent object below an ordinary root is destroyed with that root.
    for (auto& s : scenes_)
        if (s->name != kPersistentScene)
            for (const auto& r : s->roots())
                if (r->persistent()) persistent.emplace_back(s.get(), r.get());
    if (!persistent.empty()) persistentScene();
    for (auto [scene, root] : persistent) persistentScene()->addRoot(scene->releaseRoot(root));
    std::vector<std::unique_ptr<Scene>> old;
    // The old scenes are taken out of scenes_ before any destroyed step runs, so a find from such
    // a step cannot return an object of a scene that is going away. Moving them out leaves null
    // entries, which must be erased before other code walks the list.
    for (auto& s : scenes_)
        if (s->name != kPersistentScene) old.push_back(std::move(s));
    std::erase_if(scenes_, [](const auto& s) { return !s; });
    for (auto& s : old)
        while (!s->roots().empty()) destroyNow(s->roots().back().get());
}

Scene* Engine::addScene(std::unique_ptr<Scene> scene) {
    if (!scene) return nullptr;
    Scene* s = scene.get();
    // Game scenes stay before the persistent objects' scene, so name lookups see them first and the
    // persistent objects are drawn over them.
    auto persistent = std::find_if(scenes_.begin(), scenes_.end(), [](const auto& x) { return x->name == kPersistentScene; });
    scenes_.insert(persistent, std::move(scene));
    if (currentSceneName_.empty()) currentSceneName_ = s->name;
    // The roots are copied to a separate list because created and enabled steps may add roots to
    // this scene while it is walked.
    std::vector<SceneObject*> roots;
    for (const auto& r : s->roots()) roots.push_back(r.get());
    for (SceneObject* r : roots) refreshActivation(r);
    return s;
}

void Engine::processSceneRequests() {
    // Working on a moved-out list means that a request made by a load or by a done callback lands
    // in the fresh list and waits for the end of the next frame.
    auto requests = std::move(sceneRequests_);
    sceneRequests_.clear();
    for (auto& r : requests) {
        // A background switch starts with a count of 1: the end of this frame lowers it to 0 and
        // queues it again, and the end of the next frame loads it.
        if (r.framesToWait > 0) {
            --r.framesToWait;
            sceneRequests_.push_back(r);
            continue;
        }
        const bool loaded = loadSceneNow(r.name, r.additive) != nullptr;
        if (r.done) r.done(loaded);
    }
}

// ---- objects ------------------------------------------------------------------------------------

namespace {
void findIn(SceneObject* o, const std::string& name, std::vector<SceneObject*>& out, bool firstOnly) {
    // An inactive object hides its whole subtree from the search. As the walk starts at the roots,
    // checking each object's own flag on the way down is enough.
    if (!o->activeFlag()) return;
    if (o->name == name) {
        out.push_back(o);
        if (firstOnly) return;
    }
    for (const auto& c : o->children()) {
        findIn(c.get(), name, out, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}
}  // namespace

SceneObject* Engine::find(const std::string& name) const {
    checkMainThread("Engine::find");
    std::vector<SceneObject*> out;
    for (const auto& s : scenes_)
        for (const auto& r : s->roots()) {
            findIn(r.get(), name, out, true);
            if (!out.empty()) return out.front();
        }
    return nullptr;
}

std::vector<SceneObject*> Engine::findAll(const std::string& name) const {
    std::vector<SceneObject*> out;
    for (const auto& s : scenes_)
        for (const auto& r : s->roots()) findIn(r.get(), name, out, false);
    return out;
}

Scene* Engine::persistentScene() {
    if (Scene* s = sceneNamed(kPersistentScene)) return s;
    scenes_.push_back(std::make_unique<Scene>(kPersistentScene));
    return scenes_.back().get();
}

SceneObject* Engine::createPersistent(const std::string& name) {
    auto object = std::make_unique<SceneObject>(name);
    object->setPersistent(true);
    SceneObject* o = persistentScene()->addRoot(std::move(object));
    refreshActivation(o);
    return o;
}

SceneObject* Engine::create(const std::string& name, SceneObject* parent) {
    checkMainThread("Engine::create");
    return adopt(std::make_unique<SceneObject>(name), parent);
}

SceneObject* Engine::adopt(std::unique_ptr<SceneObject> object, SceneObject* parent) {
    SceneObject* o = object.get();
    if (parent) {
        parent->adoptChild(std::move(object));
    } else {
        // With no game scene loaded, an empty one is made to hold the object. Attaching comes
        // before refreshActivation, which skips objects that are in no scene.
        Scene* s = activeScene();
        if (!s) s = addScene(std::make_unique<Scene>("Untitled"));
        s->addRoot(std::move(object));
    }
    refreshActivation(o);
    return o;
}

SceneObject* Engine::copyObject(const SceneObject& original, SceneObject* parent) {
    auto copy = std::make_unique<SceneObject>(original);
    return adopt(std::move(copy), parent);
}

SceneObject* Engine::copyTemplate(const std::string& assetName, SceneObject* parent) {
    auto cached = templates_.find(assetName);
    // A failed load is kept as a null entry too, so the source is asked once per asset name and
    // later calls only log the warning.
    if (cached == templates_.end()) cached = templates_.emplace(assetName, sceneSource_ ? sceneSource_(assetName) : nullptr).first;
    const Scene* holder = cached->second.get();
    if (!holder || holder->roots().empty()) {
        log::warn("template \"" + assetName + "\" is missing");
        return nullptr;
    }
    return copyObject(*holder->roots().front(), parent);
}

void Engine::destroy(Object* object) {
    checkMainThread("Engine::destroy");
    // The flag makes repeated requests harmless. The queue holds handles, since the object may be
    // gone by the time processDestroys reaches it, for example along with its parent.
    if (!object || object->destroyRequested_) return;
    object->destroyRequested_ = true;
    pendingDestroy_.push_back(Handle<Object>(object));
}

void Engine::destroyNow(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<SceneObject*>(object))
        destroyTree(go);
    else if (auto* c = dynamic_cast<Component*>(object))
        destroyComponentNow(c);
}

void Engine::destroyTree(SceneObject* object) {
    // Every object of the subtree counts as destroyed before any destroyed step runs.
    std::vector<SceneObject*> objects{object};
    // The list grows while it is walked, which gathers the subtree level by level. It needs an
    // index, because push_back can invalidate iterators.
    for (size_t i = 0; i < objects.size(); ++i)
        for (const auto& c : objects[i]->children()) objects.push_back(c.get());
    for (SceneObject* o : objects) o->destroyRequested_ = true;
    auto behaviours = behavioursOf(object);
    std::reverse(behaviours.begin(), behaviours.end());  // children leave before their parents
    // Disabled steps run for the whole subtree before the first destroyed step. The state is
    // cleared before the call so that a nested refresh or destroy does not run the disabled step
    // twice.
    for (auto& h : behaviours)
        if (Behaviour* b = h.get(); b && b->enabledState_) {
            b->enabledState_ = false;
            b->onDisabled();
        }
    for (auto& h : behaviours)
        if (Behaviour* b = h.get()) {
            routines_.stopOwnedBy(b);
            // A behaviour whose object was never active has had no created step, so it gets no
            // destroyed step either.
            if (b->created_) b->onDestroyed();
        }
    Handle<SceneObject> self(object);
    if (!self) return;  // a destroyed step already removed it
    for (SceneObject* o : objects) tweens_.cancel(o);
    auto owned = object->detach();
    owned.reset();
}

void Engine::destroyComponentNow(Component* component) {
    // Taken before any step runs, because the disabled or destroyed step may itself remove the
    // component.
    Handle<Component> self(component);
    if (auto* b = dynamic_cast<Behaviour*>(component)) {
        if (b->enabledState_) {
            b->enabledState_ = false;
            b->onDisabled();
        }
        routines_.stopOwnedBy(b);
        if (self && b->created_) b->onDestroyed();
    }
    if (!self || !component->owner_) return;
    auto owned = component->owner_->removeComponent(component);
}

void Engine::processDestroys() {
    // Destroys requested by the steps run here go into the fresh list and wait for the next call:
    // those from beginFrame are handled in endFrame, those from endFrame in the next frame.
    auto pending = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& h : pending)
        if (Object* o = h.get()) destroyNow(o);
}

// ---- lifecycle ----------------------------------------------------------------------------------

void Engine::refreshActivation(SceneObject* object) {
    if (!object->scene()) return;  // not in a loaded scene (a template being built)
    // Parents come before children, so a parent's created step has run before its children get
    // theirs. A step may remove behaviours further down the list, which is why each handle is
    // looked up again.
    for (auto& h : behavioursOf(object))
        if (Behaviour* b = h.get()) refreshActivation(b);
}

void Engine::refreshActivation(Component* component) {
    auto* b = dynamic_cast<Behaviour*>(component);
    if (!b || !b->sceneObject() || !b->sceneObject()->scene()) return;
    const bool should = b->enabled() && b->sceneObject()->activeInTree() && !b->sceneObject()->destroyRequested();
    // Compares the wanted state with the last one reported, so refreshing a subtree again runs no
    // step for behaviours that did not change.
    if (should == b->enabledState_) return;
    Handle<Behaviour> h(b);
    if (should) {
        if (!b->created_) {
            // Set before the call so that a refresh started from inside the created step does not
            // run that step again.
            b->created_ = true;
            b->onCreated();
            if (!h) return;
        }
        // The created step may have hidden the object again.
        if (!(b->enabled() && b->sceneObject()->activeInTree())) return;
        b->enabledState_ = true;
        b->onEnabled();
        // A behaviour switched off and on before its first frame is queued twice; runStarts skips
        // the second entry because firstFrameRun_ is set by then.
        if (h && !b->firstFrameRun_) pendingStart_.push_back(h);
    } else {
        b->enabledState_ = false;
        b->onDisabled();
    }
}

std::vector<Handle<Behaviour>> Engine::activeBehaviours() const {
    std::vector<Handle<Behaviour>> out;
    for (const auto& s : scenes_)
        for (const auto& r : s->roots()) {
            std::vector<Behaviour*> found;
            r->collectInSubtree(found, false);
            for (Behaviour* b : found)
                if (b->enabledState_) out.emplace_back(b);
        }
    return out;
}

void Engine::runStarts() {
    // First-frame steps may enable further behaviours; those start in this same pass.
    while (!pendingStart_.empty()) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& h : batch) {
            Behaviour* b = h.get();
            // One that was disabled before its start is dropped here. Enabling it later queues it
            // again, since its first frame has still not run.
            if (!b || b->firstFrameRun_ || !b->enabledState_) continue;
            b->firstFrameRun_ = true;
            b->onFirstFrame();
        }
    }
}

void Engine::runFixedSteps() {
    fixedAccumulator_ += clock_.frameSeconds;
    int steps = 0;
    // The remainder carries over: at 60 frames a second, six frames of about 0.0167 s give five
    // steps, none of them in the first frame. The small tolerance keeps float rounding from
    // delaying a step that is due.
    while (fixedAccumulator_ >= clock_.physicsStep - 1e-6f && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= clock_.physicsStep;
        ++steps;
        // The snapshot is taken anew for every step, and each behaviour is checked again just
        // before its call, since an earlier one may have disabled or destroyed it.
        for (auto& h : activeBehaviours())
            if (Behaviour* b = h.get(); b && b->enabledState_ && b->firstFrameRun_) b->onPhysicsStep();
    }
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;  // a long stall: drop the backlog
}

void Engine::runUpdates() {
    // Behaviours enabled after runStarts, by a physics or pointer step say, are passed over here
    // until their first-frame step has run in the next frame.
    for (auto& h : activeBehaviours())
        if (Behaviour* b = h.get(); b && b->enabledState_ && b->firstFrameRun_) b->onFrame();
}

// ---- pointer ------------------------------------------------------------------------------------

namespace {
// The object that takes pointer events for a hit: the hit object or its nearest ancestor with a taker.
SceneObject* pointerTaker(SceneObject* hit) {
    for (SceneObject* o = hit; o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->wantsPointer() && b->isLive()) return o;
    return nullptr;
}

template <class F>
void deliver(SceneObject* target, F&& step) {
    std::vector<Handle<Behaviour>> takers;
    for (const auto& c : target->components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->wantsPointer()) takers.emplace_back(b);
    // Every taker on the object gets the event, but one that an earlier taker removed or disabled
    // during this delivery is skipped.
    for (auto& h : takers)
        if (Behaviour* b = h.get(); b && b->isLive()) step(*b);
}
}  // namespace

SceneObject* Engine::pressTakerAt(Vec2 screen) const {
    SceneObject* under = hitTester_ ? pointerTaker(hitTester_(screen)) : nullptr;
    // Repeats the held-press rule of dispatchPointer; the two must change together or this answer
    // no longer matches where a press really goes.
    return pressesHeld_ && under && !under->root()->persistent() ? nullptr : under;
}

void Engine::dispatchPointer() {
    const PointerEvent ev{input_.pointerPosition(), 0};
    SceneObject* under = hitTester_ ? pointerTaker(hitTester_(ev.screen)) : nullptr;
    if (under != hovered_.get()) {
        hovered_ = under;
        if (under) deliver(under, [&](Behaviour& b) { b.onHover(ev); });
    }
    if (input_.pointerWentDown()) {
        if (pressesHeld_ && under && !under->root()->persistent()) under = nullptr;  // a screen change holds the scenes
        // Stored even when null, so a press on nothing, or one dropped while presses are held,
        // sends its later drags and release to no object.
        pressed_ = under;
        if (under) deliver(under, [&](Behaviour& b) { b.onPress(ev); });
    } else if (input_.pointerHeld()) {
        if (SceneObject* p = pressed_.get()) deliver(p, [&](Behaviour& b) { b.onDrag(ev); });
    }
    // Tested apart from the press, so a tap that goes down and up within one frame still delivers
    // both steps.
    if (input_.pointerWentUp()) {
        if (SceneObject* p = pressed_.get()) deliver(p, [&](Behaviour& b) { b.onRelease(ev); });
        pressed_ = nullptr;
    }
}

void Engine::releasePointer() {
    SceneObject* p = pressed_.get();
    // Cleared before the release step runs, so a nested call from that step cannot deliver a
    // second release.
    pressed_ = nullptr;
    input_.cancelGesture();
    if (p) deliver(p, [&](Behaviour& b) { b.onRelease({input_.pointerPosition(), 0}); });
}

// ---- frame --------------------------------------------------------------------------------------

void Engine::beginFrame(float dt) {
    checkMainThread("Engine::beginFrame");
    runPosted();
    clock_.realFrameSeconds = dt;
    // Physics, routines and tweens follow this scaled time, while input gets the real dt. At speed
    // 0.5 a frame of 0.02 s moves the game on by 0.01 s.
    clock_.frameSeconds = dt * clock_.speed;
    clock_.seconds += clock_.frameSeconds;
    clock_.realSeconds += dt;
    input_.beginFrame(dt);
    runStarts();
    runFixedSteps();
    dispatchPointer();
    runUpdates();
    routines_.resumeFrame(clock_.frameCount, clock_.seconds);
    tweens_.update(clock_.frameSeconds);
    // Runs before the frame is drawn, so objects destroyed by this frame's steps do not appear in
    // it.
    processDestroys();
}

void Engine::endFrame() {
    routines_.resumeEndOfFrame(clock_.frameCount, clock_.seconds);
    processDestroys();
    processSceneRequests();
    // Raised last, so routines resumed at the start and at the end of a frame are given the same
    // frame number.
    ++clock_.frameCount;
}

float Engine::idleSeconds() const {
    if (clock_.realSeconds < animatingUntil_ || tweens_.count() > 0 || !sceneRequests_.empty() || !pendingStart_.empty() ||
        !posted_->empty())
        return 0;
    if (clock_.speed <= 0) return std::numeric_limits<float>::infinity();
    // Routine waits are in scaled seconds and the caller needs real ones: a routine due in 1 s at
    // speed 0.5 gives 2 s. The check above keeps the divisor positive.
    return routines_.secondsUntilDue(clock_.seconds) / clock_.speed;
}

void Engine::tick(float dt) {
    beginFrame(dt);
    endFrame();
}

}  // namespace engine
