// Reading and writing files of lines, and the catalogue's five files.
#include "levelgen/catalogue_files.h"

#include <fstream>
#include <sstream>

namespace levelgen {

// Reading and writing both take their paths from here, so the naming cannot drift apart.
std::filesystem::path catalogueFile(const std::filesystem::path& assetDir, int tier) {
    return assetDir / "tavrel" / (std::to_string(tier) + ".txt");
}

// When the file cannot be opened, lines keeps its old content. The binary mode leaves carriage
// returns in the lines. "a\n\nb\n" gives "a", "" and "b"; an empty file gives no lines and still
// returns true.
bool readLines(const std::filesystem::path& file, std::vector<std::string>& lines) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    lines.clear();
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return true;
}

bool writeLines(const std::filesystem::path& file, const std::vector<std::string>& lines, std::string& error) {
    std::ofstream out(file, std::ios::binary);
    for (const std::string& line : lines) {
        out << line << '\n';
    }
    // A failed open leaves the stream in its failed state, so this test after the loop covers that
    // case as well.
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

// Stops at the first file that cannot be read; the tiers before it are then already replaced in
// out.
bool readCatalogue(const std::filesystem::path& assetDir, CatalogueText& out, std::string& error) {
    for (int t = 0; t < kTiers; ++t) {
        const std::filesystem::path file = catalogueFile(assetDir, t);
        if (!readLines(file, out[static_cast<std::size_t>(t)])) {
            error = "cannot read " + file.string();
            return false;
        }
    }
    return true;
}

bool writeCatalogue(const std::filesystem::path& assetDir, const CatalogueText& text, std::string& error) {
    // An output stream does not create missing folders, so the folder must exist before the first
    // file is opened.
    std::filesystem::create_directories(assetDir / "tavrel");
    for (int t = 0; t < kTiers; ++t) {
        if (!writeLines(catalogueFile(assetDir, t), text[static_cast<std::size_t>(t)], error)) {
            return false;
        }
    }
    return true;
}

}  // namespace levelgen
