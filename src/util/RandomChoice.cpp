// Random choices of the background choosers.
#include "util/RandomChoice.h"

#include "engine/math/Random.h"
#include "engine/runtime/Log.h"
// Choosers draw an index here, report it and create the matching template; each caller keeps its
// own generator and seeded flag between calls. Seeding happens only on the first call, so later
// calls continue the sequence instead of repeating its first number.
int randomIndex(std::mt19937& random, bool& seeded, unsigned seed, size_t count) {
    if (!seeded) {
        random.seed(seed != 0 ? seed : engine::Engine::current().randomSeed());
        seeded = true;
    }
    return int(engine::random::below(random, count));
}

void reportChoice(const std::string& what, int index) {
    // Kept across calls, so the published state holds the latest index under every name reported
    // so far.
    static nlohmann::json choices = nlohmann::json::object();
    choices[what] = index;
    engine::log::info("random choice: " + what + " " + std::to_string(index) + " (seed " +
                      std::to_string(engine::Engine::current().randomSeed()) + ")");
    // The callback reads the static object when it runs, not a copy taken now.
    engine::Engine::current().publish("randomChoices", [] { return choices; });
}

engine::SceneObject* instantiateAt(const std::string& templateName, const engine::SceneObject& place) {
    engine::SceneObject* made = engine::Engine::current().copyTemplate(templateName, place.parent());
    if (made) {
        made->setWorldPosition(place.worldPosition());
        made->setWorldRotation(place.worldRotation());
    }
    return made;
}
