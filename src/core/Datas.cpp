// Reads a difficulty's catalogue and splits it into record lines.
#include "core/Datas.h"

#include "engine/assets/Assets.h"
#include "engine/runtime/Log.h"

// Loads a catalogue asset, cuts it into lines and turns a chosen line into a level record. The
// difficulty picks the asset, so dataName "a" with difficulty 2 reads "a/2", and the lines
// returned here are what recordAt expects. A line that is absent or refused ends as an empty JSON
// object instead of an error.
std::vector<std::string> Datas::getData(const std::string& dataName) {
    data = {};
    return linesOf(dataName + "/" + std::to_string(difficulty_), &datas);
}

std::vector<std::string> Datas::linesOf(const std::string& assetName, std::string* text) {
    const std::string all = engine::assets::loadText(assetName).value_or("");
    if (text) *text = all;
    std::vector<std::string> lines;
    if (all.empty()) return lines;
    size_t from = 0;
    for (size_t lf; (lf = all.find('\n', from)) != std::string::npos; from = lf + 1) lines.push_back(all.substr(from, lf - from));
    // What follows the last line feed counts as a line too, so a text of "a", line feed, "b", line
    // feed gives "a", "b" and an empty third line.
    lines.push_back(all.substr(from));
    return lines;
}

nlohmann::json Datas::recordAt(const std::vector<std::string>& lines, int level, bool warn) const {
    const std::string where = "level " + std::to_string(level + 1) + " of difficulty " + std::to_string(difficulty_);
    if (level < 0 || size_t(level) >= lines.size()) {
        if (warn) engine::log::warn(where + " is missing; an empty board is used");
        return nlohmann::json::object();
    }
    return checkedRecord(puzzle::readRecord(lines[level]), where, warn);
}

nlohmann::json Datas::checkedRecord(const puzzle::RecordReading& reading, const std::string& where, bool warn) {
    if (!reading.accepted()) {
        if (warn) engine::log::warn(where + " is not a valid record (" + reading.refusal + "); an empty board is used");
        return nlohmann::json::object();
    }
    if (warn)
        for (const auto& note : reading.notes) engine::log::warn(where + ": " + note + "; it is played as it stands");
    return reading.record;
}
