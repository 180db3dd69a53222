// Building the stand-ins' screens from engine objects: a canvas on the camera, a backdrop, labels, buttons.
#include "sdk/Overlay.h"

#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutBox.h"

namespace sdk {
namespace {
using engine::Color;
using engine::Engine;
using engine::SceneObject;

constexpr float kSideMargin = 60;
constexpr float kTitleSize = 110;
constexpr float kSmallPrintSize = 34;
constexpr float kButtonLabelSize = 48;
constexpr Color kSmallPrint{0.86f, 0.86f, 0.9f, 1};
constexpr Color kOutline{0.05f, 0.05f, 0.08f, 1};

// The backdrop reaches a whole screen past each edge, so a camera that moves during a frame never uncovers the game.
const Place kShieldPlace{{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, engine::Canvas::kDefaultReference * 2};
// The close control's place at the top-right corner, as sdk/Overlay.h gives it.
const Place kClosePlace{{1, 1}, {1, 1}, {1, 1}, {-40, -40, 0}, {220, 120}};

// Keeps its screen root where the main camera looks, so the canvas covers the window wherever the game's camera is.
class ScreenFollower : public engine::ComponentOf<ScreenFollower> {
public:
    static constexpr const char* kTypeName = "SdkScreenFollower";
    void onCreated() override { followCamera(); }
    void onFrame() override { followCamera(); }

private:
    void followCamera() {
        const engine::Camera* camera = engine::Camera::primary();
        // With no primary camera the screen centres on the origin. Only x and y are followed; the
        // root keeps its own z.
        const engine::Vec3 at = camera ? camera->sceneObject()->worldPosition() : engine::Vec3{};
        sceneObject()->setWorldPosition({at.x, at.y, sceneObject()->worldPosition().z});
    }
};

// A new object with a UI rectangle under parent.
SceneObject* addUiObject(SceneObject* parent, const std::string& name, const Place& place) {
    SceneObject* o = Engine::current().create(name, parent);
    auto* rect = o->add<engine::LayoutBox>();
    rect->anchorMin = place.anchorMin;
    rect->anchorMax = place.anchorMax;
    rect->pivot = place.pivot;
    // An offset on top of the span between the anchors: a zero size with anchors 0 to 1 fills the
    // parent, a negative one leaves margins.
    rect->sizeOffset = place.size;
    o->setLocalPosition(place.position);
    return o;
}

// True while a screen root exists and has not been closed.
bool isOpen(const SceneObject* root) { return root && !root->destroyRequested(); }
}  // namespace

// y is measured from the middle of the parent. A width of -120 takes 60 from each side, so on a
// canvas 1080 wide the strip is 960 wide.
Place acrossAt(float y, float height) { return {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, y, 0}, {-2 * kSideMargin, height}}; }

SceneObject* createScreenRoot(const std::string& name) {
    // Null without an engine, so callers check before they build on the root.
    if (!Engine::exists()) return nullptr;
    SceneObject* root = Engine::current().createPersistent(name);
    root->add<engine::Canvas>();
    root->add<ScreenFollower>();
    return root;
}

SceneObject* openOverlay(const OverlayLook& look, std::function<void()> onClose) {
    // Other functions rely on these names: overlayOpen finds the screen by prefix + "Overlay", and
    // closeTopOverlay derives prefix + "Close" from that.
    SceneObject* root = createScreenRoot(look.prefix + "Overlay");
    if (!root) return nullptr;
    addPanel(root, look.prefix + "Shield", kShieldPlace, look.backdrop);
    addLabel(root, look.prefix + "Title", look.title, kTitleSize, acrossAt(330, 300), look.accent)->outline = kOutline;
    addLabel(root, look.prefix + "Info", look.smallPrint, kSmallPrintSize, acrossAt(150, 140), kSmallPrint);
    addButton(root, look.prefix + "Close", "Close", kClosePlace, look.accent, look.backdrop,
              [root = engine::Handle<SceneObject>(root), onClose = std::move(onClose)] {
                  // The screen is closed first, so overlayOpen no longer counts it when onClose
                  // runs. A direct call of closeOverlay does not run onClose; a press on this
                  // button does.
                  closeOverlay(root);
                  if (onClose) onClose();
              });
    return root;
}

bool overlayOpen(const std::string& prefix) { return Engine::exists() && isOpen(Engine::current().find(prefix + "Overlay")); }

bool closeTopOverlay() {
    if (!Engine::exists()) return false;
    const auto& scenes = Engine::current().scenes();
    // Goes backwards through scenes and roots, so the last matching root counts as the top one.
    for (auto s = scenes.rbegin(); s != scenes.rend(); ++s)
        for (auto r = (*s)->roots().rbegin(); r != (*s)->roots().rend(); ++r) {
            SceneObject* root = r->get();
            const std::string& name = root->name;
            constexpr std::string_view kSuffix = "Overlay";
            // Skips screens that are closing or inactive, and a bare "Overlay", which has no
            // prefix.
            if (!isOpen(root) || !root->activeFlag() || name.size() <= kSuffix.size() || !name.ends_with(kSuffix)) continue;
            // "AdOverlay" has 9 characters; less 7 for the suffix that leaves "Ad", so the child
            // looked for is "AdClose".
            SceneObject* close = root->findChild(name.substr(0, name.size() - kSuffix.size()) + "Close");
            auto* button = close ? close->get<engine::Button>() : nullptr;
            if (!button) continue;
            // Goes through the button's listeners so that onClose runs as on a press. Returning at
            // once matters: a listener may add or remove roots, which would upset the iteration.
            button->onClick.invoke(close);
            return true;
        }
    return false;
}

void closeOverlay(const engine::Handle<SceneObject>& root) {
    // A handle that yields no object makes this do nothing, so owners may call it whether or not a
    // screen was opened.
    if (SceneObject* o = root.get(); o && Engine::exists()) Engine::current().destroy(o);
}

std::function<void()> whileOpen(SceneObject* object, std::function<void()> f) {
    // The root is looked up now, so object must already sit under its final parent. The handle is
    // checked at each call: callbacks that capture their owner fall silent once the screen is
    // asked to close.
    return [root = engine::Handle<SceneObject>(object->root()), f = std::move(f)] {
        if (isOpen(root.get()) && f) f();
    };
}

SceneObject* addPanel(SceneObject* parent, const std::string& name, const Place& place, Color color) {
    SceneObject* o = addUiObject(parent, name, place);
    o->add<engine::Image>()->color = color;
    return o;
}

engine::Text* addLabel(SceneObject* parent, const std::string& name, const std::string& text, float size, const Place& place, Color color) {
    auto* label = addUiObject(parent, name, place)->add<engine::Text>();
    label->text = text;
    label->size = size;
    label->color = color;
    return label;
}

engine::Button* addButton(SceneObject* parent, const std::string& name, const std::string& label, const Place& place, Color color,
                          Color labelColor, std::function<void()> onClick) {
    SceneObject* o = addPanel(parent, name, place, color);
    addLabel(o, "label", label, kButtonLabelSize, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}}, labelColor);
    auto* button = o->add<engine::Button>();
    // The guard covers the whole screen: after Close is pressed, further presses on the buttons
    // made here are ignored.
    button->onClick.addListener(whileOpen(o, std::move(onClick)));
    return button;
}

}  // namespace sdk
