// The catalogue reader: the lines of a difficulty's level catalogue.
#pragma once

#include <map>
#include <string>
#include <vector>

class Datas {
public:
    std::string datas;  // the text asset loaded by the last getData
    std::map<std::string, std::map<std::string, std::string>> data;  // made new by every getData; unused

    // The lines (split at line feeds only) of the text asset dataName + "/" + the current difficulty.
    // A missing asset logs a line and gives no lines.
    std::vector<std::string> getData(const std::string& dataName);
};
