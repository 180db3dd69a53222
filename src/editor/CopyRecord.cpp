// Copying the editor's record to the clipboard.
#include "editor/CopyRecord.h"

#include "editor/LevelEditor.h"
#include "engine/platform/Platform.h"
#include "engine/runtime/Log.h"
#include "engine/ui/TextField.h"

void CopyRecord::onCreated() {
    engine::Engine::current().publish("copied", [self = engine::Handle<CopyRecord>(this)] {
        const CopyRecord* button = self.get();
        return nlohmann::json(button ? button->copied() : "");
    });
}

void CopyRecord::copy() {
    auto& e = engine::Engine::current();
    const LevelEditor* editor = e.findComponent<LevelEditor>();
    if (!editor || !editor->tempLevel) {
        engine::log::info("editor: the board is no level yet (it needs a start block); nothing is copied");
        return;
    }
    // The record of the board, whatever was typed over it in the field: the field shows it again.
    const std::string record = editor->tempLevel->dump();
    engine::SceneObject* field = e.find("JsonField");
    if (auto* input = field ? field->get<engine::TextField>() : nullptr) input->setText(record);
    if (!engine::platform::copyText(record)) return;
    copied_ = record;
    engine::log::info("editor: the record is on the clipboard");
}
