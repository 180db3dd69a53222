// The main menu's panel for a board's code: a field to type or paste a code into, a line that says as it is typed
// whether the code names a board (its size and par from the solver thread, or why not), and the button that plays it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/SolveWorker.h"
#include "engine/runtime/Engine.h"
#include "puzzle/solver.h"

class CodePanel : public engine::ComponentOf<CodePanel> {
public:
    static constexpr const char* kTypeName = "CodePanel";
    // Memory the solver thread's search of a typed board may take; a board it cannot finish within it is played
    // with its par unknown.
    static constexpr std::size_t kSearchBytes = std::size_t{64} << 20;

    CodePanel();
    // A copy starts with no board and no solver thread of its own.
    CodePanel(const CodePanel& other);
    ~CodePanel() override;

    void open();
    void close();
    // Plays the board of the code in the field once the solver has answered for it; a code that names no board, or a
    // board that cannot be solved, gets its reason on the line.
    void play();
    // Puts the clipboard's text into the field.
    void paste();
    // Reads the field when its text has changed: a board goes to the solver thread, anything else gets its reason.
    void onFrame() override;
    // Stops the solver thread; an answer still on its way is dropped.
    void onDestroyed() override;

    // What the line says of a board the solver has answered for: its size and par, that it cannot be solved, or that
    // it is too large to solve here.
    static std::string describe(const puzzle::Board& board, const puzzle::Solution& solved);

private:
    engine::SceneObject* part(const char* name) const;
    std::string fieldText() const;
    void say(const std::string& line);
    std::string checked_;                     // the text the line was written for
    std::optional<puzzle::Solution> solved_;  // the solver's answer for that text's board, once it has come
    int asked_ = 0;                           // the number of the latest board asked for
    std::unique_ptr<SolveWorker> worker_;     // started for the first board typed
    int cover_ = 0;
};
