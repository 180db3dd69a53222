// The copy button beside the editor's record: puts the record text on the clipboard, for phones that have no
// copy key.
#pragma once

#include <string>

#include "engine/runtime/Engine.h"

class CopyRecord : public engine::ComponentOf<CopyRecord> {
public:
    static constexpr const char* kTypeName = "CopyRecord";

    // Publishes what it last copied for the exit dump ("copied").
    void onCreated() override;
    // Copies the whole text of the field "JsonField" to the clipboard; a log line says whether it went there.
    void copy();
    // The text last put on the clipboard by this button; empty before the first copy.
    const std::string& copied() const { return copied_; }

private:
    std::string copied_;
};
