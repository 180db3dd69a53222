// The asset source: the same files read alike from a folder and from zip archives, names kept inside the source,
// bad archives refused with a log line, seeking in streams over deflated entries, caches dropped on request.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>

#include "AssetFiles.h"
#include "engine/assets/Assets.h"
#include "engine/assets/StoreKinds.h"
#include "engine/runtime/Log.h"

namespace {
using namespace testassets;
namespace assets = engine::assets;

// How a sample tree is mounted: as the folder itself, or as an archive of it.
enum class Form { Folder, Deflated, Stored };

class AssetSource : public ::testing::TestWithParam<Form> {
protected:
    // The files go into "tree", one level below the temporary folder, which leaves room beside the
    // source for files that must stay out of reach. A failed ASSERT here makes GoogleTest skip the
    // test's body.
    void SetUp() override {
        engine::log::clear();
        for (const auto& [name, bytes] : files) dir.write("tree/" + name, bytes);
        ASSERT_TRUE(assets::setRoot(root()));
    }
    // The root is shared by the whole program. It is put back here, before the fixture's members
    // are destroyed, so the source no longer points into dir when dir is deleted.
    void TearDown() override { assets::setRoot("assets"); }

    // For the two archive forms, each call packs the files and writes tree.zip anew. Entry names
    // carry no "tree/", so a file has the same name in every form.
    fs::path root() const {
        if (GetParam() == Form::Folder) return dir.path() / "tree";
        const auto compression = GetParam() == Form::Deflated ? pack::Compression::Deflate : pack::Compression::Store;
        return dir.write("tree.zip", pack::zipArchive(entriesOf(files), compression));
    }

    const std::map<std::string, std::string> files = sampleFiles();
    TempDir dir;
};

// Every TEST_P of this suite runs three times, once per form, with the same expectations.
INSTANTIATE_TEST_SUITE_P(Forms, AssetSource, ::testing::Values(Form::Folder, Form::Deflated, Form::Stored));

TEST_P(AssetSource, ListsAndReadsEveryFileAsWritten) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files) {
        names.push_back(name);
        // The sample with every byte value includes zero bytes and line ends, which a read as a C
        // string or in text mode could lose.
        ASSERT_EQ(assets::read(name), bytes) << name;
        const auto info = assets::stat(name);
        ASSERT_TRUE(info) << name;
        EXPECT_EQ(info->size, std::int64_t(bytes.size())) << name;
    }
    EXPECT_EQ(assets::files(), names);  // both sorted by path
}

TEST_P(AssetSource, ResolvesNamesByKindAndFindsScenesByBareName) {
    // The kind supplies the ending: "tavrel/0" as Text finds "tavrel/0.txt". A scene is also found
    // by its bare name, wherever its folder lies.
    EXPECT_EQ(assets::resolve("tavrel/0", assets::Kind::Text), "tavrel/0.txt");
    EXPECT_EQ(assets::resolve("art/bytes", assets::Kind::Picture), "art/bytes.png");
    EXPECT_EQ(assets::resolve("MainMenu", assets::Kind::Scene), "tavrel/GameLevel/MainMenu.scene.json");
    EXPECT_EQ(assets::loadText("lang/large"), files.at("lang/large.txt"));
}

TEST_P(AssetSource, FindsNothingOutsideTheSourceOrThatIsNotAFile) {
    // This file really exists beside "tree", so in the folder form "../secret" with the ending
    // .txt would reach it if names were not kept inside.
    dir.write("secret.txt", "outside");
    // "./tavrel/0" and "tavrel\0" point at a file that is there, but in a spelling that is refused
    // too.
    for (const char* name : {"../secret", "/tmp/secret", "tavrel/../../secret", "./tavrel/0", "tavrel\\0", "c:tavrel/0", "", "nothing"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(assets::resolve(name, assets::Kind::Text));
    }
    EXPECT_FALSE(assets::stat("tavrel"));  // a folder
    EXPECT_FALSE(assets::read("tavrel"));
    EXPECT_EQ(assets::open("tavrel/1.txt"), nullptr);
}

TEST_P(AssetSource, StreamsSeekAndTellTheirSize) {
    const std::string& large = files.at("lang/large.txt");
    SDL_RWops* in = assets::open("lang/large.txt");
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(SDL_RWsize(in), Sint64(large.size()));
    std::string tail(10, '\0');
    // Reading the end first and then near the start forces the stream backwards, which is hard for
    // a deflated entry: its data cannot be entered at an arbitrary place.
    ASSERT_EQ(SDL_RWseek(in, -10, RW_SEEK_END), Sint64(large.size() - 10));
    ASSERT_EQ(SDL_RWread(in, tail.data(), 1, tail.size()), tail.size());
    EXPECT_EQ(tail, large.substr(large.size() - 10));
    std::string middle(6, '\0');
    ASSERT_EQ(SDL_RWseek(in, 7, RW_SEEK_SET), 7);
    ASSERT_EQ(SDL_RWseek(in, 2, RW_SEEK_CUR), 9);
    ASSERT_EQ(SDL_RWread(in, middle.data(), 1, middle.size()), middle.size());
    EXPECT_EQ(middle, large.substr(9, 6));
    // A seek to before the start must report an error instead of stopping at 0.
    EXPECT_LT(SDL_RWseek(in, -1, RW_SEEK_SET), 0);
    EXPECT_EQ(SDL_RWclose(in), 0);
}

TEST_P(AssetSource, DroppedCachesAreFilledAgainFromTheSource) {
    assets::SourceCache<std::string, int> cache;
    cache.entries()["kept"] = 1;
    EXPECT_EQ(cache.entries().size(), 1u);
    // The cache was never handed to dropCaches(), yet it must be emptied by it; resolving a scene
    // afterwards must work as before.
    assets::dropCaches();
    EXPECT_TRUE(cache.entries().empty());
    EXPECT_EQ(assets::resolve("MainMenu", assets::Kind::Scene), "tavrel/GameLevel/MainMenu.scene.json");
}

TEST(AssetSourceSwitch, ANewRootReplacesTheOldOne) {
    TempDir dir;
    dir.write("one/tavrel/0.txt", "first");
    dir.write("two/tavrel/0.txt", "second");
    // The second round goes back to a root that was used before, so a text cached under either
    // root would show up as the wrong word.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(assets::setRoot(dir.path() / "one"));
        EXPECT_EQ(assets::loadText("tavrel/0"), "first");
        ASSERT_TRUE(assets::setRoot(dir.path() / "two"));
        EXPECT_EQ(assets::loadText("tavrel/0"), "second");
    }
    assets::setRoot("assets");
}

TEST(AssetSourceSwitch, ALinkInsideTheFolderLeadsNowhere) {
    TempDir dir;
    dir.write("outside/secret.txt", "outside");
    dir.write("tree/tavrel/0.txt", "inside");
    // One link to a folder and one to a single file: neither may be read through, and neither may
    // appear in the list.
    fs::create_directory_symlink(dir.path() / "outside", dir.path() / "tree" / "linked");
    fs::create_symlink(dir.path() / "outside" / "secret.txt", dir.path() / "tree" / "secret.txt");
    ASSERT_TRUE(assets::setRoot(dir.path() / "tree"));
    EXPECT_FALSE(assets::read("linked/secret.txt"));
    EXPECT_FALSE(assets::read("secret.txt"));
    EXPECT_EQ(assets::files(), std::vector<std::string>{"tavrel/0.txt"});
    assets::setRoot("assets");
}

// The browser build's plain folder store behaves as PhysicsFS does over the same folder.
TEST(FolderStores, ReadTheSameFilesAndKeepInsideAsPhysicsFsDoes) {
    TempDir dir;
    const auto files = sampleFiles();
    for (const auto& [name, bytes] : files) dir.write("tree/" + name, bytes);
    dir.write("outside/secret.txt", "outside");
    fs::create_directory_symlink(dir.path() / "outside", dir.path() / "tree" / "linked");
    using Mount = std::unique_ptr<assets::Store> (*)(const fs::path&, std::string&);
    // The casts give both functions the one type that the braced list needs; every check below
    // then runs against each store.
    for (const Mount mount : {Mount(assets::mountFolderStore), Mount(assets::mountPhysfsStore)}) {
        std::string error;
        const auto store = mount(dir.path() / "tree", error);
        ASSERT_TRUE(store) << error;
        std::vector<std::string> names;
        for (const auto& [name, bytes] : files) {
            names.push_back(name);
            SDL_RWops* in = store->open(name);
            ASSERT_NE(in, nullptr) << name;
            // One byte more than expected is asked for, so a stream that runs past the file's end
            // gives a longer string and fails the comparison.
            std::string got(bytes.size() + 1, '\0');
            got.resize(SDL_RWread(in, got.data(), 1, got.size()));
            SDL_RWclose(in);
            EXPECT_EQ(got, bytes) << name;
            EXPECT_EQ(store->stat(name)->size, std::int64_t(bytes.size())) << name;
        }
        EXPECT_EQ(store->files(), names);
        for (const char* name : {"linked/secret.txt", "../outside/secret.txt", "tavrel", "tavrel/1.txt"}) {
            EXPECT_FALSE(store->stat(name)) << name;
            EXPECT_EQ(store->open(name), nullptr) << name;
        }
    }
}

TEST(BadSources, AreRefusedWithALogLineAndEveryAssetReadsAsMissing) {
    TempDir dir;
    const std::string archive = pack::zipArchive(entriesOf(sampleFiles()), pack::Compression::Deflate);
    // A zip archive keeps its directory at the end, so the first half has lost it. The last 22
    // bytes are the end record alone, which speaks of entries that are not there.
    const struct {
        const char* what;
        std::string bytes;  // empty: no file at all
    } cases[] = {
        {"missing", ""},
        {"not a zip", "just some text, no archive here"},
        {"truncated", archive.substr(0, archive.size() / 2)},
        {"end record only", archive.substr(archive.size() - 22)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::log::clear();
        const fs::path file = dir.path() / (std::string(c.what) + ".zip");
        if (!c.bytes.empty()) dir.write(file.filename().string(), c.bytes);
        EXPECT_FALSE(assets::setRoot(file));
        EXPECT_TRUE(engine::log::contains("cannot use " + file.string() + " as the asset source"));
        // A refused root must not leave the source set before it in use.
        EXPECT_FALSE(assets::loadText("tavrel/0"));
        EXPECT_TRUE(assets::files().empty());
    }
    assets::setRoot("assets");
}

TEST(BadSources, ADamagedEntryIsMissingWithALogLineAndTheOthersStillRead) {
    TempDir dir;
    const std::string text = "lang = English\nstart = START\n" + std::string(3000, 'a');
    const struct {
        const char* what;
        pack::Compression compression;
        std::size_t at;  // the byte flipped: inside a.txt's data, after its 30-byte local header and 5-byte name
    } cases[] = {
        {"a stored entry", pack::Compression::Store, 30 + 5 + 10},
        {"a deflated entry, early in its stream", pack::Compression::Deflate, 30 + 5 + 3},
        {"a deflated entry, later in its stream", pack::Compression::Deflate, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string archive = pack::zipArchive({{"a.txt", text}, {"b.txt", "fine"}}, c.compression);
        // In the stored case the byte is at 30 + 5 + 10 = 45, the "l" of "English", which turns
        // into "6". The text stays readable and keeps its length, so only the entry's checksum can
        // give the damage away.
        archive[c.at] = static_cast<char>(archive[c.at] ^ 0x5a);
        ASSERT_TRUE(assets::setRoot(dir.write("damaged.zip", archive)));
        // Cleared after mounting, so the line looked for below must come from reading the entry.
        engine::log::clear();
        EXPECT_FALSE(assets::read("a.txt"));
        // open() has to refuse as well, rather than hand out a stream that goes wrong partway.
        EXPECT_EQ(assets::open("a.txt"), nullptr);
        EXPECT_TRUE(engine::log::contains("damaged.zip/a.txt is damaged in the archive"));
        EXPECT_EQ(assets::read("b.txt"), "fine");
    }
    assets::setRoot("assets");
}

}  // namespace
