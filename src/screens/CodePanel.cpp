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

// Turns the text of the code field into a board that can be played. onFrame notices a changed
// text, reads it as a code and asks the solver thread; the answer lands in solved_, which play
// needs before it hands the code to the run. checked_ and solved_ speak of the same text, and
// asked_ tells a late answer from the current one. open and close take and give back a cover on
// the run's screen changes, held in cover_.
SceneObject* CodePanel::part(const char* name) const { return sceneObject()->findInSubtree(name); }

// A missing field or input reads as empty text, which onFrame answers with the help line.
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
    // An empty or unchanged field differs from this single control character too, so reopening
    // reads the code again and writes the line in the language now set.
    checked_ = "\x01";  // the line is written on the next frame
    // 0 means no cover is held; the test keeps a second open from taking another cover and losing
    // the number of the first.
    if (!cover_) cover_ = GameRun::current().changes.cover("code panel", this, [this] { close(); });
}

void CodePanel::close() {
    sceneObject()->setActive(false);
    GameRun::current().changes.uncover(cover_);
    cover_ = 0;
}

CodePanel::CodePanel() = default;
// Only the base is copied and the fields take their initial values; worker_ is a unique_ptr, so a
// default copy could not exist.
CodePanel::CodePanel(const CodePanel& other) : engine::ComponentOf<CodePanel>(other) {}
CodePanel::~CodePanel() = default;

void CodePanel::onDestroyed() { worker_.reset(); }

void CodePanel::say(const std::string& line) { labels::set(part("lbCodeState"), line); }

void CodePanel::onFrame() {
    const std::string text = fieldText();
    if (text == checked_) return;
    // Noted before the code is read, so a refused text is not read again on every frame.
    checked_ = text;
    // The old answer goes at once, or play could pair it with the new text.
    solved_.reset();
    // Counted for empty and refused texts as well: if board 1 is being solved when the field is
    // emptied, asked_ becomes 2 and the answer for 1 is dropped.
    const int asked = ++asked_;
    if (text.empty()) return say(Localization::Get("codeHelp"));
    const puzzle::CodeReading reading = puzzle::readShareCode(text);
    if (!reading.board) return say(reading.refusal);
    say(Localization::Get("editorSolving"));
    if (!worker_) worker_ = std::make_unique<SolveWorker>(engine::Engine::current().taskQueue());
    const puzzle::Board board = *reading.board;
    // The search limit is worked out for this board from kSearchBytes, 64 << 20 = 67,108,864
    // bytes. The callback keeps its own copy of the board, because reading is gone by the time the
    // answer comes.
    worker_->request(board, {puzzle::Path::Auto, puzzle::positionsWithin(board, kSearchBytes)},
                     [self = engine::Handle<CodePanel>(this), asked, board](const puzzle::Solution& solved) {
                         if (!self || self->asked_ != asked) return;  // the field has changed since
                         self->solved_ = solved;
                         self->say(describe(board, solved));
                     });
}

std::string CodePanel::describe(const puzzle::Board& board, const puzzle::Solution& solved) {
    const std::string size = std::to_string(board.w) + " x " + std::to_string(board.h) + ": ";
    // Asked before solvable, since a search that stopped early has not shown that a board has no
    // solution.
    if (!solved.complete) return size + Localization::Get("codeParUnknown");
    if (!solved.solvable) return size + Localization::Get("codeUnsolvable");
    return size + Localization::Get("par") + " " + std::to_string(solved.moves);
}

void CodePanel::play() {
    GameRun& run = GameRun::current();
    if (run.changes.busy()) return;
    const std::string code = fieldText();
    // The field is read afresh because a tap can come after the text changed but before onFrame
    // has seen it.
    if (code != checked_ || !solved_) return;  // the solver has not answered for this code yet
    // An empty string means the board was taken; anything else is the reason, and the panel stays
    // open to show it.
    if (const std::string why = run.playCode(code, *solved_); !why.empty()) {
        engine::log::warn("code panel: \"" + code + "\" opens no board: " + why);
        say(why);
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
    // Only the field changes here; onFrame sees the new text and does the rest.
    if (input) input->setText(engine::platform::pastedText());
}
