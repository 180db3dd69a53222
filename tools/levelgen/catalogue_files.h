// Text files of lines, and the catalogue's text files ASSETDIR/tavrel/0.txt .. 4.txt: one level record per line, easy to expert.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "levelgen/tiers.h"

namespace levelgen {

using CatalogueText = std::array<std::vector<std::string>, kTiers>;  // the record lines of each tier

// The file of one tier under an asset folder.
[[nodiscard]] std::filesystem::path catalogueFile(const std::filesystem::path& assetDir, int tier);

// The lines of a text file, split at line feeds (a final line feed gives no extra line); false when it cannot be
// read.
bool readLines(const std::filesystem::path& file, std::vector<std::string>& lines);

// Writes the lines, each ended by a line feed; false with `error` when the file cannot be written.
bool writeLines(const std::filesystem::path& file, const std::vector<std::string>& lines, std::string& error);

// Reads the five files, split at line feeds (a final line feed gives no extra line); false with `error` when a
// file cannot be read.
bool readCatalogue(const std::filesystem::path& assetDir, CatalogueText& out, std::string& error);

// Writes the five files, each line ended by a line feed; false with `error` when a file cannot be written.
bool writeCatalogue(const std::filesystem::path& assetDir, const CatalogueText& text, std::string& error);

}  // namespace levelgen
