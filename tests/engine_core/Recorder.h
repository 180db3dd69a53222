// Test behaviour that records every lifecycle step it receives into a shared journal.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"

inline std::vector<std::string> journal;

struct Recorder : engine::ComponentOf<Recorder> {
    static constexpr const char* kTypeName = "Recorder";
    std::string tag;                              // names the journal lines; the object's name when empty
    std::function<void(Recorder&)> onEveryFrame;  // extra work in the every-frame step
    int value = 0;

    void note(const char* step) { journal.push_back((tag.empty() ? sceneObject()->name : tag) + "." + step); }
    void onCreated() override { note("created"); }
    void onEnabled() override { note("enabled"); }
    void onFirstFrame() override { note("firstFrame"); }
    void onFrame() override {
        note("frame");
        if (onEveryFrame) onEveryFrame(*this);
    }
    void onPhysicsStep() override { note("physics"); }
    void onDisabled() override { note("disabled"); }
    void onDestroyed() override { note("destroyed"); }
};

inline Recorder* addRecorder(engine::SceneObject* o) { return o->add<Recorder>(); }
