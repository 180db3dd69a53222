// Picks one of three animated backdrops at random when created, and hides the other two.
#pragma once

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"

class VideoRandom : public engine::ComponentOf<VideoRandom> {
public:
    static constexpr const char* kTypeName = "VideoRandom";

    engine::Handle<engine::SceneObject> Video1, Video2, Video3;  // the three in the scene
    std::vector<std::string> Video;                              // template asset names; one is created at start
    unsigned seed = 0;                                           // 0: a new choice every run; other values repeat (replays, tests)

    // Picks i, creates Video[i] at this object's position and turning, hides the two others of Video1..3.
    void onCreated() override;

private:
    std::mt19937 random_;
    bool seeded_ = false;
};
