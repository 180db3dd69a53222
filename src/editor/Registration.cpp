// The registry entries of the level editor and of the drag-to-pan camera, with their scene fields and bindable
// methods.
#include "editor/Registration.h"

#include <string>

#include "editor/CopyRecord.h"
#include "editor/DragInEditor.h"
#include "editor/EditorBackKey.h"
#include "editor/EditorEntry.h"
#include "editor/EditorGrid.h"
#include "editor/EditorTest.h"
#include "editor/ExitMark.h"
#include "editor/LevelEditor.h"
#include "editor/SolveStatus.h"
#include "editor/TestGame.h"
#include "util/CameraControls.h"

namespace {
using nlohmann::json;

// A value that is not a string becomes the empty name, which matches no case, so a wrong type and
// an unknown name end in the same exception. The match is exact in case: "y" is accepted, but "Y"
// and "x" throw.
DragAxes dragAxesNamed(const json& j) {
    const std::string name = j.is_string() ? j.get<std::string>() : "";
    if (name == "XY") return DragAxes::XY;
    if (name == "X") return DragAxes::X;
    if (name == "y") return DragAxes::y;
    // dump() prints the value as JSON, so the number 3 is reported as 3 and the text "Y" keeps its
    // quotes.
    throw engine::SceneValueError("dragAxes " + j.dump() + " is none of \"XY\", \"X\", \"y\"");
}

void registerCameraControls(engine::Registry& r) {
    r.add<CameraControls>()
        .field("dragSpeed", &CameraControls::dragSpeed)
        .field("sizeX", &CameraControls::sizeX)
        .field("sizeY", &CameraControls::sizeY)
        .custom("dragAxes", [](CameraControls& c, const json& j, const engine::RefResolver&) { c.dragAxes = dragAxesNamed(j); })
        .custom("bounds",
                [](CameraControls& c, const json& j, const engine::RefResolver&) {
                    // at() throws when "center" or "extents" is absent. Both are read before the
                    // assignment, so a failure leaves the camera's earlier bounds whole.
                    c.bounds = {j.at("center").get<engine::Vec3>(), j.at("extents").get<engine::Vec3>()};
                })
        .field("defaultPosition", &CameraControls::defaultPosition);
}
}  // namespace

// The strings are the names that scene data uses and are independent of the C++ identifiers:
// renaming a member here must leave its string alone, capitals included ("plus" but "Minus").
void registerEditorTypes(engine::Registry& r) {
    r.add<LevelEditor>()
        .ref("editorScene", &LevelEditor::editorScene)
        .ref("testScene", &LevelEditor::testScene)
        .ref("playText", &LevelEditor::playText)
        .method("plus", &LevelEditor::plus)
        .method("Minus", &LevelEditor::Minus)
        .method("clearAll", &LevelEditor::clearAll)
        .method("play", &LevelEditor::play)
        .method("save", &LevelEditor::save)
        .method("load", &LevelEditor::load)
        .method("copyCode", &LevelEditor::copyCode);
    // No fields or methods are bound for this type; the entry makes the type itself known to the
    // registry.
    r.add<DragInEditor>();
    r.add<EditorTest>().method("win", &EditorTest::win);
    r.add<TestGame>().method("win", &TestGame::win);
    r.add<SolveStatus>();
    r.add<EditorGrid>().field("picture", &EditorGrid::picture);
    r.add<ExitMark>();
    r.add<CopyRecord>().method("copy", &CopyRecord::copy);
    r.add<EditorEntry>().field("editorScene", &EditorEntry::editorScene);
    r.add<EditorBackKey>().field("mainMenuScene", &EditorBackKey::mainMenuScene);
    registerCameraControls(r);
}
