// The random background.
#include "util/BGSelect.h"

#include "util/RandomChoice.h"

void BGSelect::BgSelect() {
    if (Level.empty()) return;
    const int i = randomIndex(random_, seeded_, seed, Level.size());
    reportChoice("menuBackground", i);
    instantiateAt(Level[size_t(i)], *sceneObject());
    const engine::Handle<engine::SceneObject>* levels[] = {&Level_0, &Level_1, &Level_2, &Level_3, &Level_4};
    // With i = 6, template 6 is created but min(6, 4) shows Level_4; backdrops left unset are
    // skipped.
    for (int k = 0; k < 5; ++k)
        if (*levels[k]) (*levels[k])->setActive(k == std::min(i, 4));
}
