// The button's press scale and click.
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace engine {
namespace {
constexpr float kPressedScale = 0.95f;
}

void Button::pressStarted() { gameObject()->setLocalScale(gameObject()->localScale() * kPressedScale); }

void Button::pressEnded() { gameObject()->setLocalScale(gameObject()->localScale() / kPressedScale); }

void Button::clicked() { onClick.invoke(gameObject()); }

}  // namespace engine
