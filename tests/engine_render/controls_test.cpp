// Buttons, toggles and input fields driven by pointer presses and keys, and their scene-file bindings.
#include <gtest/gtest.h>

#include "RenderKit.h"
#include "engine/render/Window.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {
// Records the controls its bound method is called with.
struct Probe : ComponentOf<Probe> {
    // Bindings made in code and in the scene document find the component by this text.
    static constexpr const char* kTypeName = "Probe";
    // Compared by address only; a call without a control is kept as a null entry, so it still
    // counts.
    std::vector<SceneObject*> calls;
    void heard(SceneObject* control) { calls.push_back(control); }
};

// Adds to the UI scene a registered Probe and a helper that puts a control in the middle of the
// canvas, where the pointer positions below either hit or miss it.
class Controls : public kit::UiScene {
protected:
    void SetUp() override {
        // Must run first: it makes the camera and the canvas, under which control() places its
        // objects.
        kit::UiScene::SetUp();
        Registry::instance().add<Probe>().method("heard", &Probe::heard);
    }
    // A control with an image at the centre of the canvas, 200x100 units.
    template <class C>
    C* control(const std::string& name) {
        SceneObject* o = uiObject(name, {}, {200, 100});
        o->add<Image>();
        return o->add<C>();
    }
    // The middle of the 540x960 window. At half a pixel per unit a 200x100 control covers 100x50
    // pixels around it, x from 220 to 320 and y from 455 to 505, so the other point misses it.
    const Vec2 centre{270, 480};
    const Vec2 outside{20, 20};
};

TEST_F(Controls, AButtonClicksOnReleaseOverItselfWhileInteractable) {
    const struct {
        const char* name;
        bool interactable;
        Vec2 releaseAt;
        int clicks;
    } cases[] = {
        {"released over it", true, centre, 1},
        {"released elsewhere", true, outside, 0},
        {"not interactable", false, centre, 0},
    };
    for (const auto& c : cases) {
        auto* button = control<Button>(c.name);
        button->setInteractable(c.interactable);
        int clicks = 0;
        // The listener refers to this round's counter, and the button is destroyed before the
        // counter goes out of scope.
        button->onClick.addListener([&] { ++clicks; });
        click(centre, c.releaseAt);
        EXPECT_EQ(clicks, c.clicks) << c.name;
        // The next button takes the same place, so this one must be gone or the two would lie over
        // each other.
        engine.destroyNow(button->sceneObject());
    }
}

TEST_F(Controls, AButtonLooksPressedWhileHeldAndGreyWhenNotInteractable) {
    auto* button = control<Button>("play");
    const Image* image = button->sceneObject()->get<Image>();
    // Pressed without a release, so the tick shows the held look; click() would already have ended
    // it.
    engine.input().pointerDown(0, centre);
    engine.tick(0.016f);
    EXPECT_LT(image->drawColor().r, 1.f);
    EXPECT_LT(button->sceneObject()->localScale().x, 1.f);
    engine.input().pointerUp(0, centre);
    engine.tick(0.016f);
    EXPECT_EQ(image->drawColor(), (Color{1, 1, 1, 1}));
    EXPECT_FLOAT_EQ(button->sceneObject()->localScale().x, 1.f);

    button->setInteractable(false);
    // Read without a tick in between: the grey look has to follow setInteractable at once.
    EXPECT_LT(image->drawColor().a, 1.f);
    EXPECT_LT(image->drawColor().g, 1.f);
}

TEST_F(Controls, AToggleRaisesItsEventWhenItsValueChangesFromCodeOrFromAClick) {
    auto* toggle = control<Toggle>("music");
    SceneObject* tick = uiObject("tick", {}, {50, 50}, toggle->sceneObject());
    toggle->graphic = tick;
    auto* probe = engine.create("probe")->add<Probe>();
    // The last value passes the toggle itself to the method, as \"arg\": \"self\" does in a scene
    // file.
    toggle->onValueChanged.bindings.push_back({probe->sceneObject(), "Probe", "heard", nullptr, true});
    // Changes the value and hides the tick mark, but must leave the probe without a call.
    toggle->setIsOnWithoutNotify(false);
    EXPECT_FALSE(tick->activeFlag());
    EXPECT_TRUE(probe->calls.empty());

    toggle->setIsOn(true);
    EXPECT_TRUE(tick->activeFlag());
    toggle->setIsOn(true);  // no change, no event
    // Two calls of setIsOn(true) leave one entry, since the second changed nothing.
    ASSERT_EQ(probe->calls, std::vector<SceneObject*>{toggle->sceneObject()});

    click(centre);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(tick->activeFlag());
    // The click turned the toggle off and raised the second event. The count stays at two below,
    // where the toggle takes no press.
    EXPECT_EQ(probe->calls.size(), 2u);

    toggle->setInteractable(false);
    click(centre);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(probe->calls.size(), 2u);
}

TEST_F(Controls, SceneBindingsCallTheirTargetWithTheControl) {
    // The three bindings differ only in \"arg\": the control itself, an object named by its path,
    // and null.
    const auto document = nlohmann::json::parse(R"({"objects": [
      {"name": "Main Camera", "components": [{"type": "Camera"}]},
      {"name": "handler", "components": [{"type": "Probe"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "ok", "rect": {"size": [200, 100]}, "components": [{"type": "Image"},
          {"type": "Button", "onClick": [{"target": "handler", "component": "Probe", "method": "heard", "arg": "self"},
                                         {"target": "handler", "component": "Probe", "method": "heard", "arg": "Canvas"},
                                         {"target": "handler", "component": "Probe", "method": "heard", "arg": null}]}]}]}]})");
    // The document brings its own camera and canvas under the same names. From here on the
    // fixture's canvas pointer refers to a destroyed object, so uiObject() needs an explicit
    // parent.
    engine.destroyNow(canvas);
    engine.destroyNow(engine.find("Main Camera"));
    Scene* scene = engine.addScene(buildScene(document, "Bindings"));
    SceneObject* ok = engine.find("ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->get<Button>()->onClick.bindings.size(), 3u);

    click(centre);
    // The order of the entries follows the order of the bindings in the document.
    EXPECT_EQ(engine.find("handler")->get<Probe>()->calls, (std::vector<SceneObject*>{ok, engine.find("Canvas"), nullptr}));
    EXPECT_EQ(ok->scene(), scene);
}

// SDL hands over a buffer that the caller must release with SDL_free. The text is copied into the
// returned string before the pointer frees it; a null buffer gives an empty string.
std::string clipboard() {
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

class Typing : public Controls {
protected:
    void SetUp() override {
        Controls::SetUp();
        field = control<TextField>("record");
        SceneObject* label = uiObject("label", {}, {200, 100}, field->sceneObject());
        field->textComponent = label->add<Text>();
    }
    // The key is handed to the input first and the tick then runs the frame that deals with it, so
    // a test can check the result right after the call.
    void press(Key key) {
        engine.input().key(key);
        engine.tick(0.016f);
    }
    void type(const std::string& text) {
        engine.input().text(text);
        engine.tick(0.016f);
    }
    VideoSubsystem video{true};  // the clipboard and text input need SDL's video
    TextField* field = nullptr;
};

TEST_F(Typing, APressSelectsTheFieldForTypingAndAPressElsewhereEndsIt) {
    // Nothing is selected yet, so this text must not turn up in the field later.
    type("ignored");
    click(centre);
    ASSERT_TRUE(field->selected());
    EXPECT_TRUE(SDL_IsTextInputActive());
    type("4x5 é");
    press(Key::Backspace);  // removes the two-byte é whole
    EXPECT_EQ(field->text(), "4x5 ");
    // The bar marks the typing position in the label only; text() never contains it, and it goes
    // when the field is left.
    EXPECT_EQ(field->textComponent->text, "4x5 |");

    click(outside);
    EXPECT_FALSE(field->selected());
    EXPECT_FALSE(SDL_IsTextInputActive());
    EXPECT_EQ(field->textComponent->text, "4x5 ");
    type("more");
    EXPECT_EQ(field->text(), "4x5 ");
}

TEST_F(Typing, TheWholeTextGoesToTheClipboardAndPastesBack) {
    field->setText("3;1,0,2;5,2,1");
    // Works while the field is not selected, unlike the key below, which follows a click.
    ASSERT_TRUE(field->copyToClipboard());
    EXPECT_EQ(clipboard(), "3;1,0,2;5,2,1");

    // Emptied so that the next check can pass only if the Copy key filled it again.
    SDL_SetClipboardText("");
    click(centre);
    press(Key::Copy);
    EXPECT_EQ(clipboard(), "3;1,0,2;5,2,1");
    press(Key::Paste);
    // Pasting adds at the end and replaces nothing: the old text's last 1 is followed directly by
    // the new text's 3.
    EXPECT_EQ(field->text(), "3;1,0,2;5,2,13;1,0,2;5,2,1");
    press(Key::Enter);
    EXPECT_FALSE(field->selected());
}

TEST_F(Typing, TheFieldHoldsALevelRecordsWorthAndItsLabelShowsAWindowOfIt) {
    log::clear();
    click(centre);
    // 61440 bytes, which must stay above kMaxBytes for the paste to be cut.
    const std::string huge(60 * 1024, '7');
    SDL_SetClipboardText(huge.c_str());
    press(Key::Paste);
    EXPECT_EQ(field->text().size(), TextField::kMaxBytes);
    EXPECT_TRUE(log::contains("the rest is dropped"));
    type("8");  // nothing more fits
    EXPECT_EQ(field->text(), std::string(TextField::kMaxBytes, '7'));
    // Frees one byte, as a 7 takes one. The é needs two and is dropped whole, leaving the size at
    // one below the limit, and the x then fills the free byte.
    press(Key::Backspace);
    type("é");  // two bytes do not fit where one is free: cut at the character, never inside it
    EXPECT_EQ(field->text().size(), TextField::kMaxBytes - 1);
    type("x");
    EXPECT_EQ(field->text().back(), 'x');

    // The label shows the end while typing goes on there, the start once the field is left, each with an ellipsis.
    const std::string& shown = field->textComponent->text;
    // The ellipsis takes three bytes and the bar one, which the 8 extra bytes cover.
    EXPECT_LE(shown.size(), TextField::kShownBytes + 8);
    EXPECT_TRUE(shown.starts_with("\u2026"));
    EXPECT_TRUE(shown.ends_with("7x|"));
    click(outside);
    EXPECT_TRUE(field->textComponent->text.starts_with("777"));
    EXPECT_TRUE(field->textComponent->text.ends_with("\u2026"));

    std::string accented;  // two-byte characters: the label's window starts and ends on character boundaries
    while (accented.size() < 3000) accented += "é";
    // The field is not selected, so its label shows the start of the text, followed by the
    // ellipsis.
    field->setText(accented);
    EXPECT_EQ(field->textComponent->text, accented.substr(0, TextField::kShownBytes) + "\u2026");
    click(centre);
    // The label now shows the end of the text. As the text is one character repeated, its first
    // kShownBytes bytes equal its last ones, so the same substr serves for both checks.
    EXPECT_EQ(field->textComponent->text, "\u2026" + accented.substr(0, TextField::kShownBytes) + "|");
}

}  // namespace
