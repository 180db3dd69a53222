// The button's press scale and click.
#include "engine/ui/Button.h"

#include "engine/runtime/SceneObject.h"

namespace engine {
namespace {
// Shrinks the object on press and divides the same factor back out on release, so the two calls
// must come in pairs.
constexpr float kPressedScale = 0.95f;
}

void Button::pressStarted() { sceneObject()->setLocalScale(sceneObject()->localScale() * kPressedScale); }

void Button::pressEnded() { sceneObject()->setLocalScale(sceneObject()->localScale() / kPressedScale); }

void Button::clicked() { onClick.invoke(sceneObject()); }

}  // namespace engine
