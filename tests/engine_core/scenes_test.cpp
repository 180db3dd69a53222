// Scene files, switching, additive loads, persistent objects, method bindings, and files refused whole.
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Event.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneLoader.h"

using namespace engine;
using nlohmann::json;

namespace {
// A behaviour with a field, a reference, an event and two bindable methods.
struct Panel : ComponentOf<Panel> {
    // The scene documents below use this same text in \"type\" and in a binding's \"component\"; a
    // change here has to be made there too.
    static constexpr const char* kTypeName = "Panel";
    int count = 0;
    std::vector<int> sizes;
    Handle<SceneObject> other;
    Event onPress;
    // Kept in the order of the calls, so a test can also check that bindings run in the order the
    // file lists them.
    std::vector<std::string> calls;
    void reset() { calls.push_back("reset"); }
    void handler(SceneObject* control) { calls.push_back(control ? control->name : "none"); }
};

// The panel refers to \"box/lid\" before the box is listed, so references must be resolved once
// the objects of the file exist. \"Broken\" gives a text field the number 7 and names its object
// \"grid\" as \"Level\" does, which lets a test tell a kept scene from a half-replaced one.
const json kScenes = json::parse(R"({
  "Menu": {"objects": [
    {"name": "music", "persistent": true, "components": [{"type": "Recorder", "tag": "music"}]},
    {"name": "panel", "components": [{"type": "Panel", "count": 3, "other": "box/lid",
        "onPress": [{"target": "panel", "component": "Panel", "method": "handler", "arg": "self"},
                    {"target": "panel", "component": "Panel", "method": "reset"}]}]},
    {"name": "box", "active": false, "children": [{"name": "lid", "pos": [1, 2, 0]}]}
  ]},
  "Level": {"objects": [{"name": "grid", "components": [{"type": "Recorder", "tag": "grid"}]}]},
  "Broken": {"objects": [{"name": "grid", "components": [{"type": "Recorder", "tag": 7}]}]}
})");

// Gives each test a new engine whose scenes come from kScenes. The registry and the journal are
// shared by the whole program, so SetUp registers the two component types again and empties the
// journal before a test counts its entries.
class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        auto& r = Registry::instance();
        r.add<Recorder>().field("tag", &Recorder::tag);
        r.add<Panel>()
            .field("count", &Panel::count)
            .field("sizes", &Panel::sizes)
            .ref("other", &Panel::other)
            .custom("onPress",
                    [](Panel& p, const json& j, const RefResolver& resolve) {
                        // Each entry must hold \"target\", \"component\" and \"method\", because
                        // reading a missing key of a constant JSON object is undefined. \"arg\"
                        // may be left out: it then counts as empty text and the control is not
                        // passed on.
                        for (const auto& b : j)
                            p.onPress.bindings.push_back(
                                {resolve(b["target"]), b["component"], b["method"], nullptr, b.value("arg", "") == "self"});
                    })
            .method("reset", &Panel::reset)
            .method("handler", &Panel::handler);
        // The engine asks this by scene name and owns the scene it gets. Null stands for an
        // unknown name as well as for a document that buildScene refuses, and every request builds
        // a new scene.
        engine.setSceneSource([](const std::string& name) -> std::unique_ptr<Scene> {
            return kScenes.contains(name) ? buildScene(kScenes[name], name) : nullptr;
        });
    }
    Engine engine;
};
}  // namespace

TEST_F(Scenes, FileSetsFieldsReferencesAndBindingsThatPassTheControl) {
    engine.loadSceneNow("Menu", false);
    auto* panel = engine.find("panel")->get<Panel>();
    EXPECT_EQ(panel->count, 3);
    // Stops the test when the reference is empty, as the next lines read through it.
    ASSERT_TRUE(panel->other);
    EXPECT_EQ(panel->other->name, "lid");  // found inside an inactive object
    EXPECT_EQ(panel->other->localPosition(), (Vec3{1, 2, 0}));
    SceneObject* button = engine.create("btnMain");
    // The first binding has \"arg\": \"self\", so handler gets the button and logs its name; the
    // second calls reset, which takes no argument.
    panel->onPress.invoke(button);
    EXPECT_EQ(panel->calls, (std::vector<std::string>{"btnMain", "reset"}));
}

TEST_F(Scenes, SwitchReplacesAllButPersistentObjectsAndAdditiveLoadsBeside) {
    engine.loadSceneNow("Menu", false);
    // Only asks for the switch. Until the tick below ends the frame, the old objects are still
    // there to be found.
    engine.switchScene("Level");
    EXPECT_NE(engine.find("panel"), nullptr);  // switching happens at the end of the frame
    engine.tick(0.016f);
    EXPECT_EQ(engine.find("panel"), nullptr);
    EXPECT_NE(engine.find("grid"), nullptr);
    EXPECT_NE(engine.find("music"), nullptr);
    EXPECT_EQ(engine.currentSceneName(), "Level");
    // The persistent object was created once, never destroyed.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "music.created"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "music.destroyed"), 0);

    // Created before the additive load, so the load has a persistent scene that it must not come
    // after.
    SceneObject* overlay = engine.createPersistent("overlay");
    engine.loadSceneBeside("Menu");
    engine.tick(0.016f);
    EXPECT_NE(engine.find("panel"), nullptr);
    EXPECT_NE(engine.find("grid"), nullptr);
    EXPECT_EQ(engine.currentSceneName(), "Level");  // additive loads do not change it
    // The persistent objects' scene stays last, so what it holds is drawn over every loaded scene.
    EXPECT_EQ(engine.scenes().back()->name, "PersistentObjects");
    EXPECT_EQ(overlay->scene(), engine.scenes().back().get());
}

TEST_F(Scenes, BackgroundSwitchLandsAFrameLaterAndUnknownScenesAreLogged) {
    engine.loadSceneNow("Menu", false);
    engine.switchSceneInBackground("Level");
    // An ordinary switch would have landed in this tick; the background one needs a second.
    engine.tick(0.016f);
    EXPECT_EQ(engine.find("grid"), nullptr);
    engine.tick(0.016f);
    EXPECT_NE(engine.find("grid"), nullptr);

    // Quiet lines can still be looked up with contains(). The setting is global, so it is put back
    // at the end of the test.
    log::setQuiet(true);
    log::clear();
    engine.switchScene("Nowhere");
    engine.tick(0.016f);
    EXPECT_TRUE(log::contains("Nowhere"));
    // A switch to an unknown scene leaves the current one in place.
    EXPECT_NE(engine.find("grid"), nullptr);
    log::setQuiet(false);
}

TEST_F(Scenes, BindingToAMissingMethodIsLoggedNotFatal) {
    log::setQuiet(true);
    log::clear();
    SceneObject* o = engine.create("o");
    o->add<Panel>();
    EXPECT_FALSE(Registry::instance().call(o, "Panel", "nope", nullptr));
    // The type is registered, but o carries only a Panel, so there is no component to call.
    EXPECT_FALSE(Registry::instance().call(o, "Recorder", "reset", nullptr));
    EXPECT_TRUE(log::contains("nope"));
    log::setQuiet(false);
}

TEST_F(Scenes, AFileWithAnyProblemIsRefusedWholeWithOneLineNamingWhere) {
    struct Case {
        const char* document;
        const char* where;  // a part of the log line: the object path and the field
    };
    // Each document has one fault, at a different level: the top of the file, an object, a
    // component's type or one of its fields. The numbers lie outside int: 1e10 far above it,
    // -2147483649 just one below its minimum of -2147483648.
    const std::vector<Case> cases{
        {R"({"objects": [7]})", "an object entry must be a JSON object"},
        {R"({"objects": {"name": "a"}})", "\"objects\" must be a list"},
        {R"([1, 2])", "must hold a JSON object"},
        {R"({"name": 3, "objects": []})", "\"name\" must be a string"},
        {R"({"objects": [{"name": "a", "children": [{"name": "b", "pos": "here"}]}]})", "object \"a/b\": \"pos\""},
        {R"({"objects": [{"name": "a", "pos": [1]}]})", "object \"a\": \"pos\""},
        {R"({"objects": [{"name": "a", "active": 1}]})", "object \"a\": \"active\""},
        {R"({"objects": [{"name": "a", "colour": 1}]})", "unknown key \"colour\""},
        {R"({"objects": [{"name": "a", "components": [{"type": "Nope"}]}]})", "unknown component type \"Nope\""},
        {R"({"objects": [{"name": "a", "components": [{"type": "Panel", "cuont": 3}]}]})", "Panel.cuont: Panel has no such field"},
        {R"({"objects": [{"name": "a", "components": [{"type": "Panel", "count": "three"}]}]})", "object \"a\": Panel.count"},
        {R"({"objects": [{"name": "a", "components": [{"type": "Panel", "count": 1e10}]}]})", "Panel.count: 10000000000.0 is outside"},
        {R"({"objects": [{"name": "a", "components": [{"type": "Panel", "count": -2147483649.0}]}]})",
         "Panel.count: -2147483649.0 is outside"},
        {R"({"objects": [{"name": "a", "components": [{"type": "Panel", "sizes": [1, 1e10]}]}]})", "Panel.sizes: 10000000000.0 is outside"},
        {R"({"objects": [{"name": "a", "components": [{"type": "Panel", "other": "nowhere"}]}]})", "no object \"nowhere\""},
        {R"({"objects": [{"name": "a", "components": [{"type": "Panel", "other": 5}]}]})", "Panel.other: expected an object path"},
        {R"({"objects": [{"name": "a", "components": "Panel"}]})", "\"components\" must be a list"},
    };
    log::setQuiet(true);
    for (const Case& c : cases) {
        // Emptied for each case, so the count of one line below belongs to this document alone.
        log::clear();
        // The third argument is the file name that the log line has to begin with.
        EXPECT_EQ(buildScene(json::parse(c.document), "Probe", "probe.scene.json"), nullptr) << c.document;
        // Must stop the test on failure, because front() of an empty list is undefined.
        ASSERT_EQ(log::lines().size(), 1u) << c.document;
        EXPECT_NE(log::lines().front().find("scene file probe.scene.json: "), std::string::npos) << log::lines().front();
        EXPECT_NE(log::lines().front().find(c.where), std::string::npos) << log::lines().front();
    }
    log::setQuiet(false);
    EXPECT_TRUE(journal.empty());  // nothing of a refused file was brought to life
}

TEST_F(Scenes, IntegerFieldsTruncateNumbersTheyCanHold) {
    struct Case {
        const char* value;
        int count;
    };
    // The fraction is dropped towards zero before the range counts: 2147483647.5 lies above the
    // largest int but is held as 2147483647. The smallest int is written as a subtraction because
    // 2147483648 itself does not fit an int.
    for (const Case& c : std::vector<Case>{{"2.9", 2}, {"-2.9", -2}, {"2147483647.5", 2147483647}, {"-2147483648.0", -2147483647 - 1}}) {
        // The object has no name here, which a file may leave out, so it is reached as the first
        // root.
        const auto scene = buildScene(
            json::parse(std::string(R"({"objects": [{"components": [{"type": "Panel", "count": )") + c.value + "}]}]}"), "Probe");
        ASSERT_NE(scene, nullptr) << c.value;
        EXPECT_EQ(scene->roots().front()->get<Panel>()->count, c.count) << c.value;
    }
}

TEST(SceneFileText, NestingDeeperThanTheBoundIsRefusedWithOneLine) {
    struct Case {
        int levels;  // arrays nested in one another
        bool parsed;
    };
    log::setQuiet(true);
    // The bound itself must pass and one level more must fail; 20000 shows that very deep text is
    // refused in the same way.
    for (const Case& c : std::vector<Case>{{kMaxSceneNesting, true}, {kMaxSceneNesting + 1, false}, {20000, false}}) {
        log::clear();
        const auto levels = static_cast<size_t>(c.levels);
        // For 3 levels this gives \"[[[]]]\": valid JSON, so nothing but its depth can be a reason
        // to refuse it.
        const auto doc = parseSceneFile(std::string(levels, '[') + std::string(levels, ']'), "deep.scene.json");
        EXPECT_EQ(doc.has_value(), c.parsed) << c.levels;
        // The line must appear exactly when the text is refused, and it gives the full depth, not
        // the level at which the bound was passed.
        EXPECT_EQ(log::contains("scene file deep.scene.json nests " + std::to_string(c.levels) + " levels deep"), !c.parsed) << c.levels;
    }
    log::setQuiet(false);
}

TEST_F(Scenes, ARefusedSwitchKeepsTheRunningScene) {
    engine.loadSceneNow("Level", false);
    log::setQuiet(true);
    engine.switchScene("Broken");
    engine.tick(0.016f);
    log::setQuiet(false);
    EXPECT_EQ(engine.currentSceneName(), "Level");
    ASSERT_NE(engine.find("grid"), nullptr);
    // Both scenes have an object named \"grid\", so finding one is not enough; the tag shows that
    // it is the one from \"Level\".
    EXPECT_EQ(engine.find("grid")->get<Recorder>()->tag, "grid");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "grid.destroyed"), 0);
}
