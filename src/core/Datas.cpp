// Reads a difficulty's catalogue and splits it into record lines.
#include "core/Datas.h"

#include "core/GameData.h"
#include "engine/assets/Assets.h"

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
