// Counting the taps that open the editor.
#include "editor/EditorEntry.h"

#include <algorithm>

#include "core/GameRun.h"
#include "engine/runtime/Log.h"

void EditorEntry::onPress(const engine::PointerEvent&) {
    auto& e = engine::Engine::current();
    const float now = e.clock().realSeconds;
    // The window slides with each press: taps at 0, 1, 2, 2.5 and 3.5 seconds leave four, because
    // the first is too old by then.
    std::erase_if(taps_, [now](float t) { return now - t > kWithinSeconds; });
    taps_.push_back(now);
    if (int(taps_.size()) < kTaps) return;
    // Emptied so that a further press counts as the first of a new series.
    taps_.clear();
    engine::log::info("editor: opening the level editor");
    GameRun::current().changes.switchScene(editorScene);
}
