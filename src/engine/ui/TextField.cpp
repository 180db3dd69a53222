// Selecting, editing and copying input fields.
#include "engine/ui/TextField.h"

#include <SDL.h>

#include "engine/platform/Platform.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {
// The selected field: selecting another one deselects it, so text input stays on for the new one.
Handle<TextField> focused;

constexpr const char* kEllipsis = "\u2026";

bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Removes the last UTF-8 character (a lead byte and its continuation bytes).
void eraseLastCharacter(std::string& s) {
    while (!s.empty() && continuationByte(s.back())) s.pop_back();
    if (!s.empty()) s.pop_back();
}

// The largest length of at most n bytes that ends before a character's start (or at the end) of s.
std::size_t characterBoundary(const std::string& s, std::size_t n) {
    if (n >= s.size()) return s.size();
    while (n > 0 && continuationByte(s[n])) --n;
    return n;
}

}  // namespace

void TextField::setText(const std::string& text) {
    text_ = text.substr(0, characterBoundary(text, kMaxBytes));
    if (text_.size() < text.size())
        log::warn("text field: " + std::to_string(text.size()) + " bytes of text, more than the " + std::to_string(kMaxBytes) +
                  " it holds; the rest is dropped");
    show();
}

bool TextField::copyToClipboard() const {
    if (SDL_SetClipboardText(text_.c_str()) == 0) return true;
    log::warn(std::string("the text could not be copied to the clipboard (") + SDL_GetError() + ")");
    return false;
}

void TextField::onFrame() {
    if (!selected_) return;
    Engine& engine = Engine::current();
    if (engine.input().pointerWentDown() && engine.pressedObject() != sceneObject()) return deselect();
    edit(engine.input());
}

void TextField::onDisabled() {
    Control::onDisabled();
    deselect();
}

void TextField::pressStarted() { select(); }

void TextField::select() {
    if (TextField* other = focused.get(); other && other != this) other->deselect();
    focused = this;
    if (!selected_) SDL_StartTextInput();
    selected_ = true;
    show();
}

void TextField::deselect() {
    if (!selected_) return;
    selected_ = false;
    if (focused == this) {
        focused = nullptr;
        SDL_StopTextInput();
    }
    show();
}

void TextField::edit(const Input& input) {
    std::string edited = text_ + input.typedText();
    if (input.keyWentDown(Key::Paste)) edited += platform::pastedText();
    if (input.keyWentDown(Key::Backspace)) eraseLastCharacter(edited);
    if (edited != text_) setText(edited);
    if (input.keyWentDown(Key::Copy)) copyToClipboard();
    if (input.keyWentDown(Key::Enter)) deselect();
}

void TextField::show() const {
    Text* label = textComponent.get();
    if (!label) return;
    if (text_.size() <= kShownBytes) {
        label->text = selected_ ? text_ + "|" : text_;
    } else if (selected_) {
        std::size_t start = text_.size() - kShownBytes;
        while (start < text_.size() && continuationByte(text_[start])) ++start;  // from a character's start
        label->text = kEllipsis + text_.substr(start) + "|";
    } else {
        label->text = text_.substr(0, characterBoundary(text_, kShownBytes)) + kEllipsis;
    }
}

}  // namespace engine
