// Localized texts by key, from one language file per language; the system's language is chosen at start-up when the
// game has it, language 0 (English) otherwise.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/Singleton.h"

// A language file's table: lines of key = value (see parseLanguageFile).
using LanguageTable = std::map<std::string, std::string>;

// Reads a language file: lines split at line feeds; a line without "=" adds nothing; the key is what stands
// before the first "=", the value what follows; both are trimmed of white space (space, tab, CR, LF);
// a backslash followed by "n" in the value becomes a line feed. A repeated key keeps its first value and logs.
LanguageTable parseLanguageFile(std::string_view text, const std::string& fileName);

class Localization : public Singleton<Localization> {
public:
    static constexpr const char* kTypeName = "Localization";

    std::vector<std::string> languages;  // text asset names, one per language; the position is the language id

    // Callbacks raised after every language change; subscribe returns an id for unsubscribing.
    int subscribe(std::function<void()> callback);
    void unsubscribe(int id);

    // Parses every language file into its table, by the language's name (the asset's last part).
    void Generate();
    // Chooses a language; an id outside the list changes nothing and raises nothing.
    void SetLanguage(int id);
    // The id of the language whose code is given ("es", or with a region: "es_MX", "pt-BR"), or -1 when the game
    // does not have it.
    int LanguageOf(const std::string& code) const;
    // The text for a key in the chosen language (language 0 when none was chosen); the key itself when missing.
    std::string GetString(const std::string& key);
    // GetString on the instance; the key itself when there is no localization.
    static std::string Get(const std::string& key);

    const LanguageTable* CurrentData() const { return current_; }

private:
    std::optional<std::map<std::string, LanguageTable>> data_;
    const LanguageTable* current_ = nullptr;
    std::vector<std::pair<int, std::function<void()>>> onLocalize_;
    int nextId_ = 1;
};
