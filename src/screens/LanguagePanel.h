// The language panel of the main menu: one button per language the game has, each named in its own language; the
// choice is kept in the save and taken at every start after.
#pragma once

#include "engine/runtime/Engine.h"

class LanguagePanel : public engine::ComponentOf<LanguagePanel> {
public:
    static constexpr const char* kTypeName = "LanguagePanel";

    // Opens the panel with a button for each language of the scene's list.
    void open();
    void close();
    // A language button ("lang_" and the language's code): the game's texts change to it and the choice is kept.
    void choose(engine::SceneObject* button);

private:
    int cover_ = 0;
};
