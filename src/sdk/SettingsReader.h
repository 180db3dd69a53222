// Reading a stand-in's behaviour settings from a JSON object, one field at a time, keeping defaults on bad input.
#pragma once

#include <initializer_list>
#include <set>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace sdk {

// Each read fills a field that already holds its default: a missing key keeps it quietly, a bad value keeps it
// with a log line naming the key. finish() logs the keys that no read asked for. Main thread (it logs).
class SettingsReader {
public:
    // owner names the settings in log lines ("ads stand-in settings"). Anything but an object or null is logged
    // and read as an empty object.
    SettingsReader(const nlohmann::json& settings, std::string owner);

    // Seconds, from 0 to an hour.
    void seconds(const char* key, double& field);
    // A finite number, 0 or more.
    void amount(const char* key, double& field);
    void flag(const char* key, bool& field);
    void integer(const char* key, int& field);
    void text(const char* key, std::string& field);
    // One of the named values.
    template <class E>
    void choice(const char* key, E& field, std::initializer_list<std::pair<const char*, E>> names) {
        const nlohmann::json* v = value(key);
        if (!v) return;
        for (const auto& [name, option] : names)
            if (*v == name) {
                field = option;
                return;
            }
        std::string expected;
        for (const auto& [name, option] : names) expected += (expected.empty() ? "\"" : " or \"") + std::string(name) + "\"";
        reject(key, "must be " + expected + " (got " + shortDump(*v) + ")");
    }
    // The value under key, for a reader of its own; nullptr when absent.
    const nlohmann::json* value(const char* key);
    // Logs that the value under key is bad and its default stays.
    void reject(const std::string& key, const std::string& why) const;
    // Logs every key that no read asked for.
    void finish() const;

    // A JSON value as short log text (escaped by the dump, cut after a few dozen characters).
    static std::string shortDump(const nlohmann::json& value);

private:
    template <class T, class Valid>
    void read(const char* key, T& field, const std::string& expected, Valid valid);

    nlohmann::json settings_;
    std::string owner_;
    std::set<std::string> asked_;
};

}  // namespace sdk
