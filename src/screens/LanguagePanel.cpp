// The language panel.
#include "screens/LanguagePanel.h"

#include <string_view>

#include "core/GameRun.h"
#include "screens/PanelMain.h"
#include "services/Localization.h"
#include "util/Labels.h"

using engine::SceneObject;

namespace {
// Links the language buttons to languages through their names: what follows this prefix is the
// language's code, so "lang_de" means "de". open and choose read the names by the same rule, so a
// button that open hides is also one choose would ignore. A choice changes the texts, keeps the
// code in the progress, rewrites the main menu and closes the panel.
constexpr std::string_view kPrefix = "lang_";
}  // namespace

void LanguagePanel::open() {
    GameManager::getInstance().playSfx("click");
    sceneObject()->setActive(true);
    const Localization* texts = Localization::Instance();
    // Children with another name or an unknown code, for which LanguageOf is negative, are hidden;
    // without a Localization all of them are.
    if (SceneObject* choices = sceneObject()->findInSubtree("choices"))
        for (const auto& b : choices->children())
            b->setActive(texts && b->name.starts_with(kPrefix) && texts->LanguageOf(b->name.substr(kPrefix.size())) >= 0);
    if (!cover_) cover_ = GameRun::current().changes.cover("languages", this, [this] { close(); });
}

void LanguagePanel::close() {
    sceneObject()->setActive(false);
    GameRun::current().changes.uncover(cover_);
    cover_ = 0;
}

void LanguagePanel::choose(SceneObject* button) {
    Localization* texts = Localization::Instance();
    if (!button || !texts || !button->name.starts_with(kPrefix)) return;
    const std::string code = button->name.substr(kPrefix.size());
    const int id = texts->LanguageOf(code);
    if (id < 0) return;
    GameManager::getInstance().playSfx("click");
    texts->SetLanguage(id);
    GameRun::current().progress.keepLanguage(code);
    engine::log::info("language: " + code + " chosen");
    // Comes after SetLanguage, so the menu's texts are rewritten in the new language.
    if (PanelMain* menu = PanelMain::inScene()) menu->refreshTexts();
    close();
}
