// Field readers for the stand-ins' settings, with the log lines for bad values and unknown keys.
#include "sdk/SettingsReader.h"

#include <climits>
#include <cmath>

#include "sdk/CallbackThread.h"

#include "engine/runtime/Log.h"

namespace sdk {
namespace {
// Reads typed fields out of a private copy of one JSON object. A typed read looks its key up
// through value(), tests the value with a predicate, and then either writes the caller's field or
// leaves it alone and logs through reject(). value() also remembers the key, and finish() compares
// the object with those remembered keys, so it has to come after the last read.
constexpr size_t kLongestLoggedValue = 60;
}

SettingsReader::SettingsReader(const nlohmann::json& settings, std::string owner) : owner_(std::move(owner)) {
    if (settings.is_object()) {
        settings_ = settings;
        return;
    }
    settings_ = nlohmann::json::object();
    if (!settings.is_null()) engine::log::warn(owner_ + " must be a JSON object (got " + shortDump(settings) + "); using the defaults");
}

std::string SettingsReader::shortDump(const nlohmann::json& value) {
    // The replace handler puts a substitute character where a string holds invalid UTF-8; the
    // default handler would throw in the middle of building a log line.
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > kLongestLoggedValue) text = text.substr(0, kLongestLoggedValue) + "...";
    return text;
}

const nlohmann::json* SettingsReader::value(const char* key) {
    // Noted before the lookup, so a key whose value is rejected later is not reported as unknown
    // too.
    asked_.insert(key);
    const auto it = settings_.find(key);
    return it == settings_.end() ? nullptr : &*it;
}

void SettingsReader::reject(const std::string& key, const std::string& why) const {
    engine::log::warn(owner_ + ": \"" + key + "\" " + why + "; keeping its default");
}

template <class T, class Valid>
void SettingsReader::read(const char* key, T& field, const std::string& expected, Valid valid) {
    const nlohmann::json* v = value(key);
    if (!v) return;
    // The predicate must test the type first, since get<T>() throws on a type it cannot convert.
    if (valid(*v))
        field = v->get<T>();
    else
        reject(key, "must be " + expected + " (got " + shortDump(*v) + ")");
}

void SettingsReader::seconds(const char* key, double& field) {
    read(key, field, "a number of seconds from 0 to " + std::to_string(int(CallbackThread::kLongestDelay)),
         [](const nlohmann::json& v) { return v.is_number() && v.get<double>() >= 0 && v.get<double>() <= CallbackThread::kLongestDelay; });
}

void SettingsReader::amount(const char* key, double& field) {
    read(key, field, "a number, 0 or more",
         [](const nlohmann::json& v) { return v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() >= 0; });
}

void SettingsReader::flag(const char* key, bool& field) {
    read(key, field, "true or false", [](const nlohmann::json& v) { return v.is_boolean(); });
}

void SettingsReader::integer(const char* key, int& field) {
    read(key, field, "a whole number", [](const nlohmann::json& v) {
        // Unsigned values are compared as unsigned: 18446744073709551615 read as int64_t would
        // become -1 and pass the range below. A number written as 5.0 is a float and is rejected.
        if (v.is_number_unsigned()) return v.get<uint64_t>() <= uint64_t(INT_MAX);
        return v.is_number_integer() && v.get<int64_t>() >= INT_MIN && v.get<int64_t>() <= INT_MAX;
    });
}

void SettingsReader::text(const char* key, std::string& field) {
    read(key, field, "a string", [](const nlohmann::json& v) { return v.is_string(); });
}

void SettingsReader::finish() const {
    for (const auto& [key, v] : settings_.items())
        if (!asked_.contains(key)) engine::log::warn(owner_ + ": unknown key " + shortDump(key) + " is ignored");
}

}  // namespace sdk
