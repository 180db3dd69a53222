// The audio host: playing clips, trimming effect sources, and back navigation.
#include "audio/musicScript.h"

#include "core/GameRun.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "sdk/Overlay.h"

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
    engine::Engine::current().clock().speed = 1;
    auto& changes = GameRun::current().changes;
    engine::log::info(std::string("back key in scene ") + ScreenChanges::nameOf(changes.shown()));
    // The topmost thing goes first: a shown ad or social screen (closed as its own close control does), then what
    // the screen changes know of (a panel over the screen, a change under way, the screen itself).
    if (sdk::closeTopOverlay()) return;
    GameManager::getInstance().stopAllSFX();
    changes.back();
}
