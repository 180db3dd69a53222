// Fills the text label on its object from a localization key, and again whenever the language changes.
#pragma once

#include <string>

#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"

class TextLocalizer : public engine::ComponentOf<TextLocalizer> {
public:
    static constexpr const char* kTypeName = "TextLocalizer";

    std::string key;                    // the localization key (scene setting)
    engine::Handle<engine::Text> text;  // the label on the same object

    void onCreated() override;
    void onEnabled() override;
    void onDestroyed() override;
    void OnLocalize();

private:
    int subscription_ = 0;
};
