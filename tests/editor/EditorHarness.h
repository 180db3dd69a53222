// The editor scene run headless, with helpers that lay pieces out on its board through injected pointer drags.
#pragma once

#include <string>

#include "GameHarness.h"
#include "editor/DragInEditor.h"
#include "editor/LevelEditor.h"
#include "editor/SolveStatus.h"
#include "engine/render/Sprite.h"
#include "engine/ui/TextField.h"

class EditorHarness : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        load("Editor");
    }

    LevelEditor& editor() const { return *eng->find("Canvas")->get<LevelEditor>(); }
    std::string record() const { return editor().jsonField->text(); }
    std::string solverLine() const { return eng->find("txtSolve")->get<SolveStatus>()->line(); }
    engine::SceneObject* container() const { return eng->find("container"); }

    // The world point of the lower-left corner of cell (x, y) of the editor board.
    engine::Vec3 cellCorner(float x, float y) const {
        const LevelEditor& e = editor();
        const engine::Vec3 board = e.chessBoard->worldPosition();
        return board + engine::Vec3{x * e.frameWidth / float(e.gridSizeX), y * e.frameHeight / float(e.gridSizeY), 0};
    }
    // Where a finger presses a piece: the centre of its picture.
    static engine::Vec3 centreOf(engine::SceneObject* piece) {
        const engine::Rect r = piece->get<engine::Sprite>()->renderedBounds();
        return {r.x + r.w / 2, r.y + r.h / 2, 0};
    }

    // Presses a piece (of the palette, or placed), drags it over a few frames so that its lower-left corner ends
    // at the world point `to`, and releases it there.
    void dragPieceTo(engine::SceneObject* piece, engine::Vec3 to, int steps = 6) {
        renderer->render();  // what the finger sees
        const engine::Vec3 from = centreOf(piece);
        const engine::Vec3 end = to + (from - piece->worldPosition());
        auto& in = eng->input();
        in.pointerDown(0, toScreen(from));
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            in.pointerMove(0, toScreen(engine::lerp(from, end, float(i) / float(steps))));
            frames(1);
        }
        in.pointerUp(0, toScreen(end));
        frames(1);
    }
    // Drags a palette piece ("blocks1" .. "blocks5") or a placed piece onto cell (x, y).
    void drop(const std::string& piece, float x, float y) { drop(eng->find(piece), x, y); }
    void drop(engine::SceneObject* piece, float x, float y) {
        ASSERT_NE(piece, nullptr);
        dragPieceTo(piece, cellCorner(x, y));
    }
    // Presses a UI button of the editor.
    void tap(const std::string& name) { press(name); }
    // Sets the board size with the size buttons.
    void sizeTo(int size) {
        for (int guard = 0; guard < 40 && editor().gridSizeX != size; ++guard) tap(editor().gridSizeX < size ? "btnPlus" : "btnMinus");
        frames(1);
    }
    // The placed pieces, in placement order.
    std::vector<engine::SceneObject*> placed() const {
        std::vector<engine::SceneObject*> out;
        for (const auto& c : container()->children()) out.push_back(c.get());
        return out;
    }
};
