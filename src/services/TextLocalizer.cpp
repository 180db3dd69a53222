// Localized labels.
#include "services/TextLocalizer.h"

#include "services/Localization.h"

// Creation finds the label and subscribes to language changes, enabling and each such change
// refresh the text through OnLocalize, and destruction gives the subscription back.
void TextLocalizer::onCreated() {
    text = sceneObject()->get<engine::Text>();
    if (!text || key.empty()) engine::Engine::current().destroy(this);
    engine::Handle<TextLocalizer> self(this);
    if (Localization* l = Localization::Instance())
        subscription_ = l->subscribe([self] {
            if (self) self->OnLocalize();
        });
}

void TextLocalizer::onEnabled() { OnLocalize(); }

void TextLocalizer::OnLocalize() {
    if (text) text->text = Localization::Get(key);
}

void TextLocalizer::onDestroyed() {
    // IsInstance is asked first because Instance would search the scene and log a warning when
    // nothing is registered; id 0 means no subscription was made, since ids start at 1.
    if (Localization::IsInstance() && subscription_)
        if (Localization* l = Localization::Instance()) l->unsubscribe(subscription_);
}
