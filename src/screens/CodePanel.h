// The main menu's panel for a board's code: a field to type or paste a code into, a line that says as it is typed
// whether the code names a board (its size and par, or why not), and the button that plays it.
#pragma once

#include <string>

#include "engine/runtime/Engine.h"

class CodePanel : public engine::ComponentOf<CodePanel> {
public:
    static constexpr const char* kTypeName = "CodePanel";
    // A board is solved for the line as the code is typed; a search this size answers a 6 x 6 board at once and
    // lets a larger one be played with its par unknown.
    static constexpr std::size_t kCheckPositions = std::size_t{1} << 18;

    void open();
    void close();
    // Plays the board of the code in the field; a code that names none gets its reason on the line.
    void play();
    // Puts the clipboard's text into the field.
    void paste();
    // Rewrites the line when the field's text has changed.
    void onFrame() override;

    // What the line says about a typed code: a board's size and par, one that cannot be solved, or why it is no code.
    static std::string describe(const std::string& code);

private:
    engine::SceneObject* part(const char* name) const;
    std::string fieldText() const;
    std::string checked_;  // the text the line was written for
    int cover_ = 0;
};
