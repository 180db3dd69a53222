// The board in the real game scene: its build, dragging inside the free range, snapping, retry.
#include "puzzle/board.h"
#include "GameHarness.h"
#include "audio/musicScript.h"
#include "engine/render/Sprite.h"
#include "engine/sound/SoundVoice.h"
#include "engine/ui/LayoutBox.h"
#include "screens/MainScript.h"

using engine::Vec3;

namespace {
puzzle::Board recordOf(int difficulty, int level) { return puzzle::parseRecord(GameHarness::catalogueLine(difficulty, level)).value(); }
}  // namespace

class Board : public GameHarness {
protected:
    // An audio host that does not switch scenes (as if the boot scene had already run).
    musicScript* addAudioHost() {
        GameManager::getInstance().hostLoaded = true;
        auto* host = eng->create("music")->add<musicScript>();
        GameManager::getInstance().music = host->sceneObject();  // as the manager finds "music" when the run begins
        return host;
    }
    int sourcesPlaying(musicScript* host, const std::string& clip) const {
        std::vector<engine::SoundVoice*> sources;
        host->sceneObject()->collectInSubtree(sources);
        return int(std::count_if(sources.begin(), sources.end(), [&](auto* s) { return s->clip && s->clip->name() == clip; }));
    }
};

TEST_F(Board, BuildPlacesEveryBlockOfTheRecordOnWholeCellsOfTheFrame) {
    load("Game");
    const auto record = recordOf(0, 0);
    const auto& g = GameData::getInstance();
    const auto blocksNow = blocks();
    ASSERT_EQ(blocksNow.size(), record.blocks.size());
    EXPECT_EQ(blocksNow.front()->name, "1");
    engine::SceneObject* frame = eng->find("chessboard");
    const auto corners = frame->get<engine::LayoutBox>()->localCorners();
    engine::SceneObject* grid = eng->find("gridContainer");
    EXPECT_NEAR(g.tileWidth * boardScale(), (corners[2].x - corners[0].x) * frame->worldScale().x / record.w, 1e-3);
    const Vec3 centre = grid->localPointOf(eng->find("tavrel")->parent()->worldPosition());
    EXPECT_NEAR(g.startPos.x, centre.x - 3 * g.tileWidth, 1e-3);
    for (size_t i = 0; i < record.blocks.size(); ++i) {
        EXPECT_EQ(cellOf(blocksNow[i]), std::make_pair(record.blocks[i].x, record.blocks[i].y)) << i;
        EXPECT_NEAR(blocksNow[i]->get<engine::Sprite>()->renderedBounds().w, record.blocks[i].w * g.tileWidth * boardScale(), 1e-2) << i;
    }
    // The exit marker keeps its long copy name and sits one column beyond the board in the start row.
    engine::SceneObject* exit = grid->child(grid->childCount() - 1);
    EXPECT_GT(exit->name.size(), 2u);
    EXPECT_NEAR(exit->localPosition().x, g.startPos.x + record.w * g.tileWidth, 1e-3);
    EXPECT_EQ(GameData::getInstance().exitPos, (Vec3{float(record.exitX), float(record.exitY), 0}));
}

TEST_F(Board, ABlockFollowsThePointerOnlyInsideItsFreeRangeAndSnapsWithItsSound) {
    load("Game");
    musicScript* host = addAudioHost();
    for (engine::SceneObject* b : blocks()) {
        const int type = std::stoi(b->name);
        if (type == 1) continue;  // the start block could win the level
        const bool vertical = type == 3 || type == 5;
        for (const float push : {9.f, -9.f}) {  // far past either edge: the block stops at the end of its range
            const auto [x, y] = cellOf(b);
            puzzle::Grid freed = TavrelData::getInstance().blockState();  // the grid as the press leaves it: this block's cells free
            freed.setBlock(type, x, y, 0);
            const int end = push > 0 ? freed.right(type, x, y) : freed.left(type, x, y);
            drag(b, vertical ? 0 : push, vertical ? push : 0);
            EXPECT_EQ(cellOf(b), vertical ? std::make_pair(x, end) : std::make_pair(end, y)) << b->name;
        }
    }
    EXPECT_GT(sourcesPlaying(host, "movegold") + sourcesPlaying(host, "movestone"), 0);
}

TEST_F(Board, ReleaseBetweenCellsSnapsToTheNearestCell) {
    load("Game");
    musicScript* host = addAudioHost();
    // The first ordinary block of easy level 1 with a free cell beside it along its axis.
    for (engine::SceneObject* b : blocks()) {
        const int type = std::stoi(b->name);
        if (type == 1) continue;
        const bool vertical = type == 3 || type == 5;
        const auto [x, y] = cellOf(b);
        puzzle::Grid freed = TavrelData::getInstance().blockState();
        freed.setBlock(type, x, y, 0);
        const int at = vertical ? y : x;
        const float way = freed.right(type, x, y) > at ? 1.f : freed.left(type, x, y) < at ? -1.f : 0.f;
        if (way == 0) continue;
        const auto moved = vertical ? std::make_pair(x, y + int(way)) : std::make_pair(x + int(way), y);
        drag(b, vertical ? 0 : 0.7f * way, vertical ? 0.7f * way : 0);
        EXPECT_EQ(cellOf(b), moved);
        const auto& g = GameData::getInstance();
        EXPECT_NEAR(vertical ? b->localPosition().y : b->localPosition().x,
                    (vertical ? g.startPos.y : g.startPos.x) + (vertical ? moved.second : moved.first) * g.tileWidth, 1e-3);
        EXPECT_EQ(sourcesPlaying(host, vertical ? "movestone" : "movegold"), 1);
        drag(b, vertical ? 0 : -0.4f * way, vertical ? -0.4f * way : 0);  // less than half a cell: it stays
        EXPECT_EQ(cellOf(b), moved);
        return;
    }
    FAIL() << "no ordinary block of easy level 1 can move";
}

TEST_F(Board, RetryRebuildsTheSameLevelAtItsRecordPositions) {
    load("Game");
    const auto record = recordOf(0, 0);
    for (engine::SceneObject* b : blocks()) drag(b, 1, 1);
    eng->find("gameRoot")->get<MainScript>()->OnRetryClick();
    frames(1);
    const auto now = blocks();
    ASSERT_EQ(now.size(), record.blocks.size());
    EXPECT_EQ(eng->findAll("gridContainer").size(), 1u);
    for (size_t i = 0; i < record.blocks.size(); ++i) EXPECT_EQ(cellOf(now[i]), std::make_pair(record.blocks[i].x, record.blocks[i].y));
}
