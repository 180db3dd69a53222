// The test view's board holder and win colours.
#include "editor/TestBoard.h"

#include "core/tavrel.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"

// Looks the holder up anew on each call and keeps no pointer. A missing object and an object
// without the behaviour both give nullptr, so callers must test the result.
tavrel* testBoard() {
    engine::SceneObject* holder = engine::Engine::current().find("tavrel");
    tavrel* board = holder ? holder->get<tavrel>() : nullptr;
    if (!board) engine::log::warn("editor: no \"tavrel\" board holder in the test view; no test board is built");
    return board;
}

void paint(engine::SceneObject& object, engine::Color colour) {
    if (auto* sprite = object.get<engine::Sprite>()) sprite->color = colour;
}
