// The editor's test cube: a status light of the test board (white while playing, red once won) and its restart
// button.
#pragma once

#include <random>

#include "engine/runtime/Engine.h"

// On the scene object "testCube", which has a picture and a pointer area.
class TestGame : public engine::ComponentOf<TestGame> {
public:
    static constexpr const char* kTypeName = "TestGame";

    bool wantsPointer() const override { return true; }
    // Loads the saved progress once per run.
    void onCreated() override;
    // Restarts: white again, input unlocked, the board rebuilt: the record under test after an editor test, else a
    // random easy level.
    void onPress(const engine::PointerEvent& e) override;
    // Red, and the level marked won; nothing else (no sound, panel or saved progress).
    void win();

private:
    std::mt19937 random_{7};  // fixed: a replay picks the same levels
};
