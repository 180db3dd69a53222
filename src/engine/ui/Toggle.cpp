// The toggle's value, its event and its graphic.
#include "engine/ui/Toggle.h"

#include "engine/runtime/SceneObject.h"

namespace engine {

// Clicks and code both change the value through here. An unchanged value returns early and raises
// no event; listeners run after the graphic has been switched.
void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    setIsOnWithoutNotify(on);
    onValueChanged.invoke(sceneObject());
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    showGraphic();
}

void Toggle::onCreated() { showGraphic(); }

void Toggle::clicked() { setIsOn(!isOn_); }

void Toggle::showGraphic() const {
    if (SceneObject* g = graphic.get()) g->setActive(isOn_);
}

}  // namespace engine
