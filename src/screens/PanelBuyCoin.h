// The shop panel: a title, four localized offer rows and a close button; its buy buttons buy nothing.
#pragma once

#include <string>

#include "engine/runtime/Engine.h"

class PanelBuyCoin : public engine::ComponentOf<PanelBuyCoin> {
public:
    static constexpr const char* kTypeName = "PanelBuyCoin";

    engine::Handle<engine::SceneObject> scrollpanel;      // not used
    std::string lang;                                     // not used
    engine::Handle<engine::SceneObject> btnBuyCoinClose;  // scene setting; not used
    engine::Handle<engine::SceneObject> panelBuyAlert;    // scene setting; not used
    engine::Handle<engine::SceneObject> panel;            // the child "panel": the visible card

    // The first time the shop is shown: labels its texts and takes the input lock.
    void onFirstFrame() override;
    // The shop's buttons by name: "btnBuyCoin" clicks twice, "btnClose" clicks twice, hides the shop and
    // releases the input lock.
    void OnClick2(engine::SceneObject* g);

private:
    void initView();
};
