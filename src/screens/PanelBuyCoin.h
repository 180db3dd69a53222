// The shop panel: a title, four localized offer rows and a close button. The free row plays the rewarded video; the
// priced rows say that purchases are not available, as there is no store to buy from.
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

    // Each time the shop is shown it takes the input lock, and the back key closes it.
    void onEnabled() override;
    void onDisabled() override;
    // The first time the shop is shown: labels its texts.
    void onFirstFrame() override;
    // The shop's buttons by name: "btnBuyCoin" clicks twice, then plays the video of the free row or says that the
    // priced rows cannot be bought; "notice" hides what was said; "btnClose" clicks twice and closes the shop.
    void OnClick2(engine::SceneObject* g);
    // Hides the shop and releases the input lock.
    void close();

private:
    void initView();
    // Shows a localized text over the rows until it is tapped.
    void say(const std::string& key);
    int cover_ = 0;  // the shop's cover of the screen while it is shown
};
