// The random animated backdrop.
#include "util/VideoRandom.h"

#include "util/RandomChoice.h"

void VideoRandom::onCreated() {
    if (Video.empty()) return;
    const int i = randomIndex(random_, seeded_, seed, Video.size());
    reportChoice("gameBackdrop", i);
    instantiateAt(Video[size_t(i)], *sceneObject());
    // Video may hold more than three names: an i of 4 becomes 2 here, so Video3 is left as it was
    // and Video1 and Video2 are hidden.
    const int shown = std::min(i, 2);
    const engine::Handle<engine::SceneObject>* videos[] = {&Video1, &Video2, &Video3};
    for (int k = 0; k < 3; ++k)
        if (*videos[k] && k != shown) (*videos[k])->setActive(false);
}
