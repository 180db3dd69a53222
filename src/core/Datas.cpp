// Reads a difficulty's catalogue and splits it into record lines.
#include "core/Datas.h"

#include "core/GameData.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

std::vector<std::string> Datas::getData(const std::string& dataName) {
    const std::string name = dataName + "/" + std::to_string(GameData::difficulty);
    datas = engine::assets::loadText(name).value_or("");
    data = {};
    std::vector<std::string> lines;
    if (datas.empty()) return lines;
    size_t from = 0;
    for (size_t lf; (lf = datas.find('\n', from)) != std::string::npos; from = lf + 1) lines.push_back(datas.substr(from, lf - from));
    lines.push_back(datas.substr(from));
    return lines;
}

nlohmann::json Datas::recordAt(const std::vector<std::string>& lines, int level, bool warn) {
    if (level >= 0 && size_t(level) < lines.size()) {
        nlohmann::json record = nlohmann::json::parse(lines[level], nullptr, false);
        if (record.is_object()) return record;
    }
    if (warn)
        engine::log::warn("level " + std::to_string(level + 1) + " of difficulty " + std::to_string(GameData::difficulty) +
                          " is missing or not a valid record; an empty board is used");
    return nlohmann::json::object();
}
