// The copy button beside the editor's record: puts the record text on the clipboard, for phones that have no
// copy key.
#pragma once

#include "engine/core/Engine.h"

class CopyRecord : public engine::ComponentOf<CopyRecord> {
public:
    static constexpr const char* kTypeName = "CopyRecord";

    // Copies the whole text of the field "JsonField" to the clipboard; a log line says whether it went there.
    void copy();
};
