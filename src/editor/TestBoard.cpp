// The test view's board holder and win colours.
#include "editor/TestBoard.h"

#include "core/tavrel.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"

tavrel* testBoard() {
    engine::GameObject* holder = engine::Engine::current().find("tavrel");
    tavrel* board = holder ? holder->get<tavrel>() : nullptr;
    if (!board) engine::log::warn("editor: no \"tavrel\" board holder in the test view; no test board is built");
    return board;
}

void paint(engine::GameObject& object, engine::Color colour) {
    if (auto* sprite = object.get<engine::SpriteRenderer>()) sprite->color = colour;
}
