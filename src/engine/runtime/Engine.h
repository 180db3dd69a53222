// The engine: loaded scenes, object lifecycle, the frame loop, routines, tweens, pointer dispatch.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/Input.h"
#include "engine/runtime/FrameClock.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/TaskQueue.h"
#include "engine/tween/Tween.h"

namespace engine {

// Builds a scene (or a template's object) from its asset name; nullptr when there is none.
using SceneSource = std::function<std::unique_ptr<Scene>(const std::string& assetName)>;
// The object under a screen point (window pixels), topmost first; nullptr when nothing is hit.
using HitTester = std::function<SceneObject*(Vec2 screen)>;

// Threads: the engine and everything it holds belong to the thread that made it (the main thread). Another
// thread hands work over with post(), which is safe from any thread; the tasks run at the start of the next
// frame. In sanitizer builds (TAVREL_THREAD_CHECKS) the entry points stop with a message when called from
// another thread.
//
// The frame, in order:
//   1. tasks posted since the last frame run, in the order they were posted; then input: queued events are applied;
//   2. first-frame steps of behaviours enabled since the last frame (repeated for ones they create);
//   3. physics steps: zero or more fixed 0.02 s steps, as the accumulated frame time allows;
//   4. pointer steps for the object under the pointer (press, drag, release, enter);
//   5. every-frame steps; 6. routines due this frame and tweens, then the destroys requested so far;
//   (the frame is drawn here, by the renderer)
//   7. end of frame: routines waiting for it (removals requested earlier in the frame have completed),
//      the destroys they requested, and the scene loads requested during the frame.
// Structural changes during the frame (creating, destroying, re-parenting) are safe: the engine walks
// snapshots of handles, and deferred destroys complete in step 7.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process; game code reaches scenes and objects through it. Main thread only.
    static Engine& current();
    static bool exists();

    // Queues a task to run on the main thread at the start of the next frame. Safe from any thread.
    void post(std::function<void()> task) { posted_->post(std::move(task)); }
    // The queue post() fills, for threads that may outlive the engine: postTo() on it drops the task then.
    std::weak_ptr<TaskQueue> taskQueue() const { return posted_; }
    // Stops with a message naming the caller when not on the engine's thread (sanitizer builds only).
    void checkMainThread(const char* entry) const;

    FrameClock& clock() { return clock_; }
    const FrameClock& clock() const { return clock_; }
    // The seed of random choices that bring none of their own: a fresh one each run unless set, as a run with a
    // fixed frame time does so that it repeats.
    unsigned randomSeed() const { return randomSeed_; }
    void setRandomSeed(unsigned seed) { randomSeed_ = seed; }
    Input& input() { return input_; }
    Tweens& tweens() { return tweens_; }
    RoutineScheduler& routines() { return routines_; }

    // Scenes.
    void setSceneSource(SceneSource source) { sceneSource_ = std::move(source); }
    // Replaces every loaded scene (persistent objects stay) at the end of this frame; then done, when given, is told
    // whether the scene was loaded (a scene that cannot be loaded leaves the loaded ones).
    void switchScene(const std::string& assetName, std::function<void(bool loaded)> done = {});
    // Loads a scene beside the loaded ones at the end of this frame.
    void loadSceneBeside(const std::string& assetName);
    // Loads a scene in the background; it replaces the loaded ones at the end of the next frame.
    void switchSceneInBackground(const std::string& assetName);
    // Loads a scene at once (tests and start-up); additive or replacing.
    Scene* loadSceneNow(const std::string& assetName, bool additive);
    // Adds a scene built in code and brings it to life; nothing for none.
    Scene* addScene(std::unique_ptr<Scene> scene);
    // The name of the scene last switched to (not changed by additive loads).
    const std::string& currentSceneName() const { return currentSceneName_; }
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    Scene* sceneNamed(const std::string& name) const;
    // The scene new objects without a parent go to: the one last switched to, else the first loaded.
    Scene* activeScene() const;

    // Objects.
    // An active object with that name in any loaded scene, depth first in scene order; nullptr if none.
    SceneObject* find(const std::string& name) const;
    // Every active object with that name, in the same order.
    std::vector<SceneObject*> findAll(const std::string& name) const;
    template <class T>
    T* findComponent() const {
        for (const auto& s : scenes_)
            for (const auto& r : s->roots()) {
                std::vector<T*> found;
                r->collectInSubtree(found, false);
                for (T* t : found)
                    if (t->enabled() && !t->destroyRequested()) return t;
            }
        return nullptr;
    }
    // A new empty object under parent (nullptr: a root of the active scene).
    SceneObject* create(const std::string& name, SceneObject* parent = nullptr);
    // A new empty persistent root object: kept across scene switches, in the persistent objects' scene,
    // which is drawn after (over) every other loaded scene.
    SceneObject* createPersistent(const std::string& name);
    // Brings an object built in code to life under parent: created / enabled steps for its behaviours.
    SceneObject* adopt(std::unique_ptr<SceneObject> object, SceneObject* parent);
    // A copy of an object's subtree under parent, under the original's name.
    SceneObject* copyObject(const SceneObject& original, SceneObject* parent);
    // Copies a template (loaded once by asset name, then kept) under parent; nullptr (and a log line) if it is missing.
    SceneObject* copyTemplate(const std::string& assetName, SceneObject* parent);
    // Destroys an object (with its subtree) or a component at the end of the frame.
    void destroy(Object* object);
    // Destroys at once.
    void destroyNow(Object* object);

    // Runs one whole frame of dt seconds (steps 1 to 7). Tests and the headless loop use it.
    void tick(float dt);
    // Steps 1 to 6; the renderer draws after it.
    void beginFrame(float dt);
    // Step 7.
    void endFrame();

    // Pointer dispatch needs to know what is under the pointer; the renderer provides it.
    void setHitTester(HitTester tester) { hitTester_ = std::move(tester); }
    // The object that received the current press, if any.
    SceneObject* pressedObject() const { return pressed_.get(); }
    // While on, a press reaches only persistent objects (the stand-ins' screens); presses on the scenes are dropped.
    // A press already under way goes on to its release.
    void holdPresses(bool on) { pressesHeld_ = on; }
    bool pressesHeld() const { return pressesHeld_; }
    // Ends the press under way at once, as a release where the pointer is (the app left the screen mid-drag).
    void releasePointer();
    // The object a press at a window pixel would reach now, as the pointer dispatch finds it (nothing on the scenes
    // while presses are held); nullptr when none would.
    SceneObject* pressTakerAt(Vec2 screen) const;
    // The object that takes pointer events under the pointer, as of this frame's pointer dispatch.
    SceneObject* hoveredObject() const { return hovered_.get(); }

    // State that behaviours publish for the exit dump (--dump): the provider is asked when the dump is
    // written, so the dump shows the state as it is then. A provider under the same key replaces the last.
    void publish(const std::string& key, std::function<nlohmann::json()> provider) { published_[key] = std::move(provider); }
    // Every published key with its value now.
    std::map<std::string, nlohmann::json> published() const;

    // Re-evaluates the enabled state of every behaviour in a subtree after an active flag changed.
    void refreshActivation(SceneObject* object);
    void refreshActivation(Component* component);
    // Effects that change the picture without a tween or a routine (awake physics bodies, particles, a pulse, a
    // countdown) call this in every frame or physics step in which they move, so the main loop does not wait for
    // input: it keeps stepping frames for one physics step's time after the last call.
    void keepAnimating() { animatingUntil_ = clock_.realSeconds + clock_.physicsStep; }
    // Seconds of real time the main loop may wait for input after this frame before a frame has work to do:
    // 0 while tweens run, routines wait for a frame, tasks are posted, scene loads are pending or something
    // called keepAnimating this frame; else until the next routine waiting in seconds; infinity when nothing waits.
    float idleSeconds() const;
    bool quitRequested() const { return quit_; }
    void requestQuit() { quit_ = true; }

private:
    struct SceneRequest {
        std::string name;
        bool additive;
        int framesToWait;
        std::function<void(bool loaded)> done;
    };
    void runPosted();
    void dispatchPointer();
    void runFixedSteps();
    void runStarts();
    void runUpdates();
    void processDestroys();
    void processSceneRequests();
    void replaceScenes();
    Scene* persistentScene();
    void destroyTree(SceneObject* object);
    void destroyComponentNow(Component* component);
    std::vector<Handle<Behaviour>> activeBehaviours() const;

    FrameClock clock_;
    Input input_;
    Tweens tweens_;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::string currentSceneName_;
    SceneSource sceneSource_;
    HitTester hitTester_;
    std::vector<SceneRequest> sceneRequests_;
    std::vector<Handle<Object>> pendingDestroy_;
    std::vector<Handle<Behaviour>> pendingStart_;
    Handle<SceneObject> pressed_, hovered_;
    std::map<std::string, std::function<nlohmann::json()>> published_;
    std::thread::id mainThread_ = std::this_thread::get_id();
    std::shared_ptr<TaskQueue> posted_ = std::make_shared<TaskQueue>();
    std::map<std::string, std::unique_ptr<Scene>> templates_;  // loaded templates, never brought to life
    float fixedAccumulator_ = 0;
    bool quit_ = false;
    unsigned randomSeed_;        // see randomSeed()
    float animatingUntil_ = -1;  // unscaled time up to which keepAnimating keeps frames coming
    bool pressesHeld_ = false;
};

// Shortcuts for game code.
inline Engine& engineRef() { return Engine::current(); }

}  // namespace engine
