// The toggle's value, its event and its graphic.
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"

namespace engine {

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    setIsOnWithoutNotify(on);
    onValueChanged.invoke(gameObject());
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    showGraphic();
}

void Toggle::awake() { showGraphic(); }

void Toggle::clicked() { setIsOn(!isOn_); }

void Toggle::showGraphic() const {
    if (GameObject* g = graphic.get()) g->setActive(isOn_);
}

}  // namespace engine
