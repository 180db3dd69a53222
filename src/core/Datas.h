// The catalogue reader: the lines of a difficulty's level catalogue.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class Datas {
public:
    std::string datas;                                               // the text asset loaded by the last getData
    std::map<std::string, std::map<std::string, std::string>> data;  // made new by every getData; unused

    // The lines (split at line feeds only) of the text asset dataName + "/" + the current difficulty.
    // A missing asset logs a line and gives no lines.
    std::vector<std::string> getData(const std::string& dataName);
    // Line `level` of the lines parsed as a record object; an empty object when the line is missing or is
    // not a JSON object, with a log line naming the level and the difficulty unless warn is false.
    static nlohmann::json recordAt(const std::vector<std::string>& lines, int level, bool warn = true);
};
