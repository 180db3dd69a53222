// The shop panel.
#include "screens/PanelBuyCoin.h"

#include "core/GameData.h"
#include "core/GameManager.h"
#include "services/Localization.h"
#include "util/Labels.h"

using engine::SceneObject;

namespace {
// The label of a named child of an object, written with a localized text.
void setChildLabel(SceneObject* parent, const std::string& childName, const std::string& key) {
    SceneObject* child = parent ? parent->findInSubtree(childName) : nullptr;
    labels::set(child, Localization::Get(key));
}
}  // namespace

void PanelBuyCoin::onFirstFrame() {
    panel = sceneObject()->findChild("panel");
    initView();
    GameData::getInstance().isLock = true;
}

void PanelBuyCoin::initView() {
    setChildLabel(panel.get(), "title", "titleShop");
    setChildLabel(panel.get(), "btnClose", "btnClose");
    auto& e = engine::Engine::current();
    for (int n = 0; n < 3; ++n) {
        SceneObject* row = e.find("row" + std::to_string(n));
        setChildLabel(row, "lbPrice", "price" + std::to_string(n));
        setChildLabel(row, "lbDetail", "price" + std::to_string(n) + "Tip");
    }
    SceneObject* free = e.find("row3");
    setChildLabel(free, "lbPrice", "free");
    setChildLabel(free, "lbDetail", "freeCoin");
}

void PanelBuyCoin::OnClick2(SceneObject* g) {
    auto& gm = GameManager::getInstance();
    gm.playSfx("click");
    const std::string name = g ? g->name : "";
    if (name == "btnBuyCoin") gm.playSfx("click");
    if (name == "btnClose") {
        gm.playSfx("click");
        sceneObject()->setActive(false);
        GameData::getInstance().isLock = false;
    }
}
