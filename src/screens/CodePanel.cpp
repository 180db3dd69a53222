// The code panel of the main menu.
#include "screens/CodePanel.h"

#include "core/GameRun.h"
#include "engine/platform/Platform.h"
#include "engine/ui/TextField.h"
#include "puzzle/share_code.h"
#include "puzzle/solver.h"
#include "screens/PanelMain.h"
#include "services/Localization.h"
#include "util/Labels.h"

using engine::SceneObject;

SceneObject* CodePanel::part(const char* name) const { return sceneObject()->findInSubtree(name); }

std::string CodePanel::fieldText() const {
    SceneObject* field = part("codeField");
    const auto* input = field ? field->get<engine::TextField>() : nullptr;
    return input ? input->text() : "";
}

void CodePanel::open() {
    GameManager::getInstance().playSfx("click");
    sceneObject()->setActive(true);
    labels::set(part("lbCodeTitle"), Localization::Get("codeTitle"));
    labels::set(part("btnCodePlay"), Localization::Get("btnStart"));
    labels::set(part("btnCodePaste"), Localization::Get("codePaste"));
    labels::set(part("btnCodeClose"), Localization::Get("btnClose"));
    checked_ = "\x01";  // the line is written on the next frame
    if (!cover_) cover_ = GameRun::current().changes.cover("code panel", this, [this] { close(); });
}

void CodePanel::close() {
    sceneObject()->setActive(false);
    GameRun::current().changes.uncover(cover_);
    cover_ = 0;
}

void CodePanel::onFrame() {
    const std::string text = fieldText();
    if (text == checked_) return;
    checked_ = text;
    labels::set(part("lbCodeState"), text.empty() ? Localization::Get("codeHelp") : describe(text));
}

std::string CodePanel::describe(const std::string& code) {
    const puzzle::CodeReading reading = puzzle::readShareCode(code);
    if (!reading.board) return reading.refusal;
    const puzzle::Board& b = *reading.board;
    const std::string size = std::to_string(b.w) + " x " + std::to_string(b.h);
    const puzzle::Solution solved = puzzle::solve(b, {puzzle::Path::Auto, kCheckPositions});
    if (!solved.complete) return size + ": " + Localization::Get("codeParUnknown");
    if (!solved.solvable) return size + ": " + Localization::Get("codeUnsolvable");
    return size + ": " + Localization::Get("par") + " " + std::to_string(solved.moves);
}

void CodePanel::play() {
    GameRun& run = GameRun::current();
    if (run.changes.busy()) return;
    const std::string code = fieldText();
    if (const std::string why = run.playCode(code); !why.empty()) {
        engine::log::warn("code panel: \"" + code + "\" opens no board: " + why);
        labels::set(part("lbCodeState"), why);
        GameManager::getInstance().playSfx("cancel");
        return;
    }
    GameManager::getInstance().playSfx("let'sgo");
    close();
    if (PanelMain* menu = PanelMain::inScene()) menu->playOtherBoard();
}

void CodePanel::paste() {
    SceneObject* field = part("codeField");
    auto* input = field ? field->get<engine::TextField>() : nullptr;
    if (input) input->setText(engine::platform::pastedText());
}
