// An edit of a selected text field holding a long text: one character more or less, and the frame that shows it (the
// label is rendered again). Lengths: a typical editor record, the field's bound, and the 60 KB a field took before it
// had one (cut to the bound now).
#include <string>

#include <benchmark/benchmark.h>

#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/LayoutBox.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

using namespace engine;

namespace {
// The editor's record field: 950 x 190 canvas units, its label 26 units high, wrapped, left and top aligned.
TextField* editorField(Engine& engine) {
    engine.create("Main Camera")->add<Camera>();
    SceneObject* canvas = engine.create("Canvas");
    canvas->add<Canvas>();
    SceneObject* field = engine.create("JsonField", canvas);
    field->add<LayoutBox>()->sizeOffset = {950, 190};
    SceneObject* label = engine.create("Text", field);
    label->add<LayoutBox>()->sizeOffset = {950, 190};
    Text* text = label->add<Text>();
    text->size = 26;
    text->align = TextAlign::Left;
    text->valign = TextVAlign::Top;
    TextField* input = field->add<TextField>();
    input->textComponent = text;
    return input;
}

// A record-like text of n bytes: blocks as the editor writes them.
std::string recordOf(std::size_t n) {
    std::string text = "{\"b\":[";
    while (text.size() < n) text += "{\"x\":12,\"y\":7,\"w\":1,\"h\":3},";
    return text.substr(0, n);
}

void EditOfALongField(benchmark::State& state) {
    Engine engine;
    Window window({540, 960, "bench", true});
    Renderer renderer(window, engine);
    TextField* field = editorField(engine);
    const auto frame = [&] {
        engine.beginFrame(1 / 60.f);
        renderer.render();
        window.present();
        engine.endFrame();
    };
    frame();
    engine.input().pointerDown(0, {270, 480});  // a press on the field, in the middle of the window, selects it
    frame();
    engine.input().pointerUp(0, {270, 480});
    frame();
    if (!field->selected()) state.SkipWithError("the field is not selected");
    const std::string text = recordOf(std::size_t(state.range(0)));
    bool odd = false;
    for (auto _ : state) {
        field->setText(text.substr(0, text.size() - (odd = !odd)));  // one character more or less each edit
        frame();
    }
    state.counters["bytes"] = double(field->text().size());
}
BENCHMARK(EditOfALongField)->Arg(1024)->Arg(8 * 1024)->Arg(60 * 1024)->Unit(benchmark::kMillisecond);
}  // namespace
