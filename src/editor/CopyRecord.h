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
    // Copies the record of the editor's board to the clipboard and shows it in "JsonField" again (text typed over it
    // is not a record); a log line says whether it went there. Nothing while the board is no level.
    void copy();
    // The text last put on the clipboard by this button; empty before the first copy.
    const std::string& copied() const { return copied_; }

private:
    std::string copied_;
};
