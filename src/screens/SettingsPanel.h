// The settings panel of the main menu: the language choice (the language panel opens over it), personalised ads,
// reduced motion and larger text, each switch kept in the save at once.
#pragma once

#include <functional>

#include "engine/runtime/Engine.h"

class PlayerSettings;

class SettingsPanel : public engine::ComponentOf<SettingsPanel> {
public:
    static constexpr const char* kTypeName = "SettingsPanel";

    void open();
    void close();
    // The switches ("btnSettingsAds", "btnSettingsMotion", "btnSettingsText"): each turns its setting over.
    void switchAds();
    void switchMotion();
    void switchText();

private:
    // A switch pressed: the setting changed as it says, then shown.
    void turn(const std::function<void(PlayerSettings&)>& change);
    // Shows each switch on or off as its setting stands.
    void showSwitches();
    int cover_ = 0;
};
