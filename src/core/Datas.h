// The catalogue reader: the lines of a difficulty's level catalogue.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "puzzle/record.h"

class Datas {
public:
    std::string datas;                                               // the text asset loaded by the last getData
    std::map<std::string, std::map<std::string, std::string>> data;  // made new by every getData; unused

    // The reader of the catalogue of a difficulty (the current one, GameData::difficulty, as callers pass it).
    explicit Datas(int difficulty) : difficulty_(difficulty) {}

    // The lines (split at line feeds only) of the text asset dataName + "/" + the difficulty.
    // A missing asset logs a line and gives no lines.
    std::vector<std::string> getData(const std::string& dataName);
    // The lines of a text asset split at line feeds only; none (and a log line) when the asset is missing.
    static std::vector<std::string> linesOf(const std::string& assetName, std::string* text = nullptr);
    // Line `level` of the lines read as a checked record (puzzle::readRecord); an empty object when the line
    // is missing or refused. Unless warn is false, a log line naming the level and the difficulty says why,
    // and each oddity of an accepted record gets a line too.
    nlohmann::json recordAt(const std::vector<std::string>& lines, int level, bool warn = true) const;
    // The record of a reading, or an empty object when it was refused; log lines as for recordAt, naming where.
    static nlohmann::json checkedRecord(const puzzle::RecordReading& reading, const std::string& where, bool warn = true);

private:
    int difficulty_;
};
