// Screens of the stand-ins drawn over the game on the main thread (test ads, a banner's page, the social
// screens), the banner's band, and the object names that tests and replays press.
#pragma once

#include <functional>
#include <string>

#include "engine/math/Vec.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace sdk {

// Object names. An overlay of prefix P (kAdPrefix or kSocialPrefix) is the persistent root P + "Overlay"
// holding P + "Shield" (the backdrop, which takes every press), P + "Title", P + "Info" (the small print) and
// the close control P + "Close" at the top-right corner: on the 1080 x 1920 reference its centre lies 150
// canvas units from the right edge and 100 from the top (pixel (470, 50) in a 540 x 960 window).
inline constexpr const char* kAdPrefix = "Ad";
inline constexpr const char* kSocialPrefix = "Social";

// Where a UI object sits in its parent's rectangle, as engine::LayoutBox reads it (canvas units).
struct Place {
    engine::Vec2 anchorMin{0.5f, 0.5f};
    engine::Vec2 anchorMax{0.5f, 0.5f};
    engine::Vec2 pivot{0.5f, 0.5f};
    engine::Vec3 position;
    engine::Vec2 size;
};

// A band across the screen inside the side margins, its centre y canvas units above the screen's centre.
Place acrossAt(float y, float height);

// How an overlay looks.
struct OverlayLook {
    std::string prefix;      // names its objects (see above)
    std::string title;       // in large letters
    std::string smallPrint;  // under the title
    engine::Color backdrop;  // fills the screen
    engine::Color accent;    // the title and the controls
};

// A new persistent root with a canvas that stays on the main camera: the base of every stand-in screen.
// nullptr when there is no engine.
engine::SceneObject* createScreenRoot(const std::string& name);
// Opens an overlay over everything (see the names above); a press on its close control closes it and calls
// onClose. nullptr when there is no engine.
engine::SceneObject* openOverlay(const OverlayLook& look, std::function<void()> onClose);
// True while an overlay of that prefix is on the screen.
bool overlayOpen(const std::string& prefix);
// Closes the topmost overlay on the screen as a press on its close control does (its onClose runs: a shown ad
// raises closed); false when none is open.
bool closeTopOverlay();
// Closes an overlay or a banner's band from code, without calling anything of it; it is destroyed at the end
// of the frame.
void closeOverlay(const engine::Handle<engine::SceneObject>& root);
// Wraps f so that it runs only while the screen root of object has not been closed.
std::function<void()> whileOpen(engine::SceneObject* object, std::function<void()> f);

// A plain rectangle of a colour that takes presses.
engine::SceneObject* addPanel(engine::SceneObject* parent, const std::string& name, const Place& place, engine::Color color);
// A text label in the game's font.
engine::Text* addLabel(engine::SceneObject* parent, const std::string& name, const std::string& text, float size, const Place& place,
                       engine::Color color);
// A button with a label that calls onClick while its screen is open.
engine::Button* addButton(engine::SceneObject* parent, const std::string& name, const std::string& label, const Place& place,
                          engine::Color color, engine::Color labelColor, std::function<void()> onClick);

}  // namespace sdk
