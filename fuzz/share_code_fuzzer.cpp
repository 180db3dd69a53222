// Fuzz target of the board code reader: any text either is refused with a reason, or names a board the game can play
// whose own code reads back as the same board.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "puzzle/board.h"
#include "puzzle/share_code.h"

namespace {
// Stops the run: the reader broke one of its own promises (libFuzzer keeps the input as a crash).
void require(bool promise) {
    if (!promise) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const puzzle::CodeReading reading = puzzle::readShareCode(text);
    require(reading.board.has_value() == reading.refusal.empty());
    if (!reading.board) return 0;
    require(puzzle::checkBoard(*reading.board).empty());
    const std::string code = puzzle::shareCode(*reading.board);
    require(!code.empty() && code.size() <= puzzle::kMaxCodeLength);
    const puzzle::CodeReading again = puzzle::readShareCode(code);
    require(again.board && *again.board == *reading.board);
    return 0;
}
