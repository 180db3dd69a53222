// Input fields: a text the player selects with a press and edits by typing; it can be copied whole.
#pragma once

#include <string>

#include "engine/input/Input.h"
#include "engine/ui/Control.h"
#include "engine/ui/Text.h"

namespace engine {

// A press selects it (the platform's text input starts: the keyboard on phones); a press elsewhere, Enter or
// disabling deselects it. While selected it takes typed text, Backspace, Paste and Copy, and its label shows
// a caret after the text.
class TextField : public ComponentOf<TextField, Control> {
public:
    static constexpr const char* kTypeName = "TextField";

    Handle<Text> textComponent;  // the label that shows the text

    void remapReferences(const CopyMap& map) override { textComponent = map(textComponent); }

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    bool selected() const { return selected_; }
    // Puts the whole text on the clipboard; false (and a log line) when the platform refuses.
    bool copyToClipboard() const;

    void onFrame() override;
    void onDisabled() override;

protected:
    void pressStarted() override;

private:
    void select();
    void deselect();
    void edit(const Input& input);
    void show() const;

    std::string text_;
    bool selected_ = false;
};

}  // namespace engine
