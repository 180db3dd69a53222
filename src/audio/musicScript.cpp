// The audio host: playing clips, trimming effect sources, and back navigation.
#include "audio/musicScript.h"

#include "core/GameManager.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Registry.h"

void musicScript::onFirstFrame() {
    bool& loaded = GameManager::getInstance().hostLoaded;  // the first host of the run stays; later ones do nothing
    if (loaded) return;
    auto& e = engine::Engine::current();
    sceneObject()->setPersistent(true);
    if (!mainMenuScene.empty()) e.switchSceneInBackground(mainMenuScene);
    loaded = true;
    asgroups.clear();
    startRoutine(recycle());
}

engine::SoundVoice* musicScript::PlayAudioClip(const std::shared_ptr<engine::AudioClip>& clip, bool isloop) {
    if (!clip) return nullptr;
    if (isloop) {
        std::vector<engine::SoundVoice*> sources;
        sceneObject()->collectInSubtree(sources);
        for (engine::SoundVoice* s : sources)
            if (s->clip && s->clip->name() == clip->name()) {
                s->play();
                return s;
            }
    }
    auto* source = sceneObject()->add<engine::SoundVoice>();
    source->clip = clip;
    source->loop = isloop;
    source->play();
    if (!isloop) asgroups.emplace_back(source);
    return source;
}

engine::Routine musicScript::recycle() {
    auto& e = engine::Engine::current();
    for (;;) {
        co_await engine::seconds(0.1f);
        if (asgroups.size() <= size_t(kMaxEffectSources)) continue;
        for (int i = 0; i < kTrimCount; ++i) {
            e.destroy(asgroups.front().get());
            asgroups.erase(asgroups.begin());
        }
    }
}

void musicScript::onFrame() {
    if (engine::Engine::current().input().keyWentDown(engine::Key::Back)) onBackKey();
}

void musicScript::onBackKey() {
    auto& e = engine::Engine::current();
    e.clock().speed = 1;
    const std::string scene = e.currentSceneName();
    engine::log::info("back key in scene " + scene);
    if (scene == "Game" || scene == "LevelMenu") {
        GameManager::getInstance().stopAllSFX();
        e.switchScene(scene == "Game" ? "LevelMenu" : "MainMenu");
    } else if (scene == "MainMenu") {
        // Sends "exit" to every behaviour on "PanelFade" that has an operation of that name.
        if (engine::SceneObject* fade = e.find("PanelFade"))
            for (const auto& c : fade->components())
                if (const auto* type = engine::Registry::instance().find(c->typeName()); type && type->methods.count("exit"))
                    type->methods.at("exit")(*c, nullptr);
    }
}
