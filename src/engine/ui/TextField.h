// Input fields: a text the player selects with a press and edits by typing; it can be copied whole.
#pragma once

#include <cstddef>
#include <string>

#include "engine/input/Input.h"
#include "engine/ui/Control.h"
#include "engine/ui/Text.h"

namespace engine {

// A press selects it (the platform's text input starts: the keyboard on phones); a press elsewhere, Enter or
// disabling deselects it. While selected it takes typed text, Backspace, Paste and Copy, and its label shows
// a caret after the text. It holds at most kMaxBytes (the largest level record is about 6 KB): what typing, pasting
// or setText would add beyond is dropped with a log line. Its label shows at most kShownBytes of the text, its end
// while selected (where typing goes) and its start otherwise, with an ellipsis for the rest: a label is drawn
// again at every edit, and the rest would not fit the field anyway.
class TextField : public ComponentOf<TextField, Control> {
public:
    static constexpr const char* kTypeName = "TextField";
    static constexpr std::size_t kMaxBytes = 8 * 1024;
    static constexpr std::size_t kShownBytes = 1024;

    Handle<Text> textComponent;  // the label that shows the text

    void remapReferences(const CopyMap& map) override { textComponent = map(textComponent); }

    const std::string& text() const { return text_; }
    // Replaces the text, cut to kMaxBytes (at a character's start) with a log line when longer.
    void setText(const std::string& text);
    bool selected() const { return selected_; }
    // While selected, Enter ends the typing here rather than acting as the focus's Enter.
    bool readsEnter() const override { return selected_; }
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
