// Fuzz target of the language file reader: parseLanguageFile on any text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/runtime/Log.h"
#include "services/Localization.h"

namespace {
bool trimmed(std::string_view s) {
    constexpr std::string_view kSpace = " \t\r\n";
    return s.empty() || (kSpace.find(s.front()) == std::string_view::npos && kSpace.find(s.back()) == std::string_view::npos);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setQuiet(true);  // a repeated key logs a line: the buffer still fills, standard error stays short
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::log::clear();
    const LanguageTable table = parseLanguageFile(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt");
    // A key is what stands before the first "=" of one line, trimmed.
    for (const auto& [key, value] : table)
        if (key.find_first_of("=\n") != std::string::npos || !trimmed(key)) std::abort();
    return 0;
}
