// The archive packer: the same files give the same bytes whatever their order, stored entries are the files
// themselves, and entries the zip format cannot hold are refused.
#include <gtest/gtest.h>

#include <stdexcept>

#include "AssetFiles.h"

namespace {
using namespace testassets;

TEST(Packer, TheSameFilesGiveTheSameBytesInAnyOrder) {
    auto entries = entriesOf(sampleFiles());
    const std::string first = pack::zipArchive(entries, pack::Compression::Deflate);
    // The samples come out of a map sorted by name, so reversing them gives a truly different
    // order.
    std::reverse(entries.begin(), entries.end());
    EXPECT_EQ(pack::zipArchive(entries, pack::Compression::Deflate), first);
}

TEST(Packer, StoredEntriesHoldTheFilesAsTheyAre) {
    const std::string text = "a line of text\n";
    const std::string archive = pack::zipArchive({{"a.txt", text}}, pack::Compression::Store);
    EXPECT_NE(archive.find("a.txt" + text), std::string::npos);  // the local header's name, then the bytes
    // One letter repeated 5000 times deflates so well that the archive, headers included, is
    // smaller than the file.
    const std::string deflated = pack::zipArchive({{"a.txt", std::string(5000, 'x')}}, pack::Compression::Deflate);
    EXPECT_LT(deflated.size(), 5000u);
}

TEST(Packer, RefusesEntriesTheFormatCannotHold) {
    // Zip stores name lengths and the entry count in 16 bits, so 65535 is the most either can
    // hold. Cut to 16 bits, 70000 would be written as 4464; hence an exception and no archive.
    const struct {
        const char* what;
        std::vector<pack::Entry> entries;
    } cases[] = {
        {"empty name", {{"", "x"}}},
        {"name over 65535 bytes", {{std::string(70000, 'n'), "x"}}},
        {"more than 65535 entries", std::vector<pack::Entry>(70000, pack::Entry{"same", ""})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(pack::zipArchive(c.entries, pack::Compression::Store), std::runtime_error);
    }
}

TEST(Packer, PacksAFolderByRelativePathsLeavingLinksOut) {
    TempDir dir;
    dir.write("tree/a/b.txt", "b");
    dir.write("tree/c.txt", "c");
    // The link's target is inside the tree, so it is left out for being a link, not for leading
    // elsewhere.
    fs::create_symlink(dir.path() / "tree" / "c.txt", dir.path() / "tree" / "link.txt");
    auto entries = pack::folderEntries(dir.path() / "tree");
    // The order in which a folder is walked is unspecified, so the entries are sorted before being
    // checked by index.
    std::sort(entries.begin(), entries.end(), [](const auto& x, const auto& y) { return x.name < y.name; });
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "a/b.txt");
    EXPECT_EQ(entries[1].name, "c.txt");
    EXPECT_EQ(entries[1].bytes, "c");
}

}  // namespace
