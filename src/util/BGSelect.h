// Picks one of several backgrounds at random: creates its template here and shows the matching backdrop.
#pragma once

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"

class BGSelect : public engine::ComponentOf<BGSelect> {
public:
    static constexpr const char* kTypeName = "BGSelect";

    engine::Handle<engine::SceneObject> Level_0, Level_1, Level_2, Level_3, Level_4;  // backdrops in the scene
    std::vector<std::string> Level;                                                   // template asset names; one is created per choice
    unsigned seed = 0;  // 0: a new choice every run; other values repeat (replays, tests)

    // Picks i from 0 to the number of templates - 1, creates Level[i] at this object's position and turning,
    // and shows Level_i (Level_4 for 4 and above), hiding the other four.
    void BgSelect();

private:
    std::mt19937 random_;
    bool seeded_ = false;
};
