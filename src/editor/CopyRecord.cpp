// Copying the editor's record to the clipboard.
#include "editor/CopyRecord.h"

#include "engine/runtime/Log.h"
#include "engine/ui/TextField.h"

void CopyRecord::onCreated() {
    engine::Engine::current().publish("copied", [self = engine::Handle<CopyRecord>(this)] {
        const CopyRecord* button = self.get();
        return nlohmann::json(button ? button->copied() : "");
    });
}

void CopyRecord::copy() {
    engine::SceneObject* field = engine::Engine::current().find("JsonField");
    const auto* input = field ? field->get<engine::TextField>() : nullptr;
    if (!input) {
        engine::log::warn("editor: there is no \"JsonField\" to copy the record from");
        return;
    }
    if (!input->copyToClipboard()) return;
    copied_ = input->text();
    engine::log::info("editor: the record is on the clipboard");
}
