// The hidden way into the level editor from a normal start: five quick taps on the object that carries this.
#pragma once

#include <string>
#include <vector>

#include "engine/runtime/Engine.h"

// Put on a main-menu object that takes pointer hits (the title, say). Players never tap it five times in a row.
class EditorEntry : public engine::ComponentOf<EditorEntry> {
public:
    static constexpr const char* kTypeName = "EditorEntry";
    static constexpr int kTaps = 5;             // taps that open the editor
    static constexpr float kWithinSeconds = 3;  // ... when they all fall within this time

    std::string editorScene = "Editor";  // the scene switched to (scene setting)

    bool wantsPointer() const override { return true; }
    // Counts the press; the fifth within the time switches to the editor scene at the end of the frame.
    void onPress(const engine::PointerEvent& e) override;

private:
    std::vector<float> taps_;  // times of the recent presses, unscaled seconds
};
