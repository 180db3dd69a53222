// Language files, language choice and lookups.
#include "services/Localization.h"

#include <cctype>

#include "engine/assets/Assets.h"

namespace {
// Loads key=value language files into one table per language and answers lookups from the chosen
// table. Generate() fills data_; SetLanguage() calls it when needed, points current_ into data_
// and then runs the subscribers; GetString() chooses the first language if none is set. A key that
// the current table lacks comes back as its own text, so a missing translation stays visible.
std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// Only backslash-n is replaced; other backslashes stay. The parser trims first, so an escaped line
// feed at the end of a value survives.
std::string unescapeLineFeeds(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += value[i];
        }
    }
    return out;
}
}  // namespace

LanguageTable parseLanguageFile(std::string_view text, const std::string& fileName) {
    LanguageTable table;
    size_t from = 0;
    while (from <= text.size()) {
        const size_t lf = text.find('\n', from);
        const std::string_view line = text.substr(from, lf == std::string_view::npos ? std::string_view::npos : lf - from);
        // After the last line, from becomes size + 1, which ends the loop; a text ending in a line
        // feed gives one more empty line, skipped for want of an '='.
        from = lf == std::string_view::npos ? text.size() + 1 : lf + 1;
        // The first '=' splits, so "a = b=c" gives key "a" and value "b=c".
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string key(trim(line.substr(0, eq)));
        if (!table.emplace(key, unescapeLineFeeds(trim(line.substr(eq + 1)))).second)
            engine::log::warn("language file " + fileName + ": key \"" + key + "\" appears again; the first value is kept");
    }
    return table;
}

int Localization::subscribe(std::function<void()> callback) {
    onLocalize_.emplace_back(nextId_, std::move(callback));
    return nextId_++;
}

void Localization::unsubscribe(int id) {
    std::erase_if(onLocalize_, [id](const auto& entry) { return entry.first == id; });
}

void Localization::Generate() {
    data_.emplace();
    // emplace() has destroyed the old tables, so the old pointer would dangle.
    current_ = nullptr;
    for (const auto& name : languages)
        (*data_)[engine::assets::baseName(name)] = parseLanguageFile(engine::assets::loadText(name).value_or(""), name);
}

namespace {
// The language files by the language's code.
constexpr std::pair<const char*, const char*> kFileOfCode[] = {{"en", "English"}, {"es", "Spanish"},    {"fr", "French"},
                                                               {"de", "German"},  {"pt", "Portuguese"}, {"it", "Italian"}};
}  // namespace

int Localization::LanguageOf(const std::string& code) const {
    // Only the language counts: "pt-BR" (as SDL passes on LANGUAGE=pt-BR), "fr_FR" and "DE" are "pt", "fr" and "de".
    std::string language = code.substr(0, code.find_first_of("_-.@"));
    for (char& c : language) c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& [known, file] : kFileOfCode) {
        if (language != known) continue;
        for (size_t id = 0; id < languages.size(); ++id)
            if (engine::assets::baseName(languages[id]) == file) return int(id);
    }
    return -1;
}

void Localization::SetLanguage(int id) {
    if (!data_) Generate();
    // The -1 that LanguageOf() returns for an unsupported code ends here, and the current language
    // stays.
    if (id < 0 || size_t(id) >= languages.size()) return;
    current_ = &(*data_)[engine::assets::baseName(languages[id])];
    const auto callbacks = onLocalize_;  // a callback may unsubscribe
    for (const auto& [_, callback] : callbacks) callback();
}

std::string Localization::GetString(const std::string& key) {
    // SetLanguage() sets current_ before it runs the callbacks, so a callback that calls
    // GetString() does not come back here.
    if (!current_ && !languages.empty()) SetLanguage(0);
    if (current_)
        if (auto it = current_->find(key); it != current_->end()) return it->second;
    return key;
}

std::string Localization::Get(const std::string& key) {
    Localization* l = Instance();
    return l ? l->GetString(key) : key;
}
