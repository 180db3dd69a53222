// Test behaviour that records every lifecycle step it receives into a shared journal.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

inline std::vector<std::string> journal;

struct Recorder : engine::ComponentOf<Recorder> {
    static constexpr const char* kTypeName = "Recorder";
    std::string tag;                          // names the journal lines; the object's name when empty
    std::function<void(Recorder&)> onUpdate;  // extra work in the every-frame step
    int value = 0;

    void note(const char* step) { journal.push_back((tag.empty() ? gameObject()->name : tag) + "." + step); }
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override {
        note("update");
        if (onUpdate) onUpdate(*this);
    }
    void fixedUpdate() override { note("fixed"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
};

inline Recorder* addRecorder(engine::GameObject* o) { return o->add<Recorder>(); }
