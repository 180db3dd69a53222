// Lighting a row of stars.
#include "screens/StarRow.h"

#include "engine/ui/Image.h"

namespace stars {

void light(engine::SceneObject* row, int count) {
    if (!row) return;
    for (size_t i = 0; i < row->childCount(); ++i)
        if (auto* image = row->child(i)->get<engine::Image>()) image->picture = int(i) < count ? "art/star" : "art/star_empty";
}

}  // namespace stars
