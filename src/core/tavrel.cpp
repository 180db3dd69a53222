// The board holder: record reading and the board build.
#include "core/tavrel.h"

#include <string>

#include "core/BlockOnMouseDrag.h"
#include "core/BlockSelection.h"
#include "core/Datas.h"
#include "core/GameRun.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Log.h"
#include "engine/ui/LayoutBox.h"
#include "puzzle/board.h"
#include "puzzle/record_numbers.h"

using engine::Engine;
using engine::SceneObject;

// Builds the board in one pass at the end of a frame: init() starts initGame(), which replaces the
// container, measures the frame, picks the record, reads it with getPuzzle(), starts the run's
// board and then places blocks and exit. The steps share state through GameData and levelData, so
// their order matters: getPuzzle() stores the size and exit that startPlay() and placeBlock()
// read, and placeBlock() stores the tile width and origin that placeExit() reads.
void tavrel::onCreated() { GameManager::getInstance().init(); }

void tavrel::init() {
    auto& e = Engine::current();
    for (const auto& child : sceneObject()->children()) e.destroy(child.get());
    startRoutine(initGame());
}

void tavrel::clear(bool restart) {
    stopAllRoutines();  // a build asked for earlier in this frame is dropped too: the screen is left, or built anew
    Engine::current().destroyNow(gridContainer.get());
    if (restart) init();
}

// Prefers the layout box of "chessboard", measured between two opposite corners, and falls back to
// the sprite of "Roundsquare" when the object or its box is missing. A frame without a size is
// refused because placeBlock() divides by a value made from frameW.
bool tavrel::measureFrame() {
    auto& e = Engine::current();
    auto& grid = TavrelData::getInstance();
    blockframe = e.find("chessboard");
    engine::Vec2 size;
    if (auto* rect = blockframe ? blockframe->get<engine::LayoutBox>() : nullptr) {
        const auto corners = rect->localCorners();
        size = {corners[2].x - corners[0].x, corners[2].y - corners[0].y};
    } else {
        blockframe = e.find("Roundsquare");
        auto* sprite = blockframe ? blockframe->get<engine::Sprite>() : nullptr;
        if (!sprite) {
            engine::log::warn("board: neither \"chessboard\" nor \"Roundsquare\" is in the scene; no board is built");
            return false;
        }
        size = {sprite->spriteBounds().w, sprite->spriteBounds().h};
    }
    grid.frameW = size.x;
    grid.frameH = size.y;
    if (size.x > 0 && size.y > 0) return true;
    engine::log::warn("board: the frame \"" + blockframe->name + "\" has no size; no board is built");
    return false;
}

SceneObject* tavrel::placeBlock(const Piece& piece, size_t index, float& divisor) {
    auto& g = GameData::getInstance();
    const int type = puzzle::blockType({piece._x, piece._y, piece._w, piece._h}, index);
    SceneObject* block = Engine::current().copyTemplate("tavrel/sprite/blocks" + std::to_string(type), gridContainer.get());
    auto* sprite = block ? block->get<engine::Sprite>() : nullptr;
    if (!sprite) return nullptr;
    block->name = std::to_string(type);
    block->add<BlockOnMouseDrag>()->index = int(index);
    block->add<BlockSelection>();
    const float s = sprite->spriteBounds().w;
    const int cells = myGridWidth[type - 1];
    // How many times too wide the sprite is for its cells. A 300 wide sprite of 2 cells, in a 600
    // wide frame of scale 1 with 6 columns, should be 600 / 6 * 2 = 200 wide, so divisor is 1.5.
    divisor = s / (TavrelData::getInstance().frameW * blockframe->localScale().x / g.blockSizex * cells);
    block->setLocalScale(block->localScale() / divisor);
    // Measured after the scaling above, and divided by the container's world scale to get the
    // container's local units, in which positions are set.
    const float r = sprite->renderedBounds().w / gridContainer->worldScale().x;  // on the board
    g.tileWidth = r / cells;
    // The board's lower-left corner, half a board left of and below cameraOffset: with tiles of
    // 100 and 6 by 6 cells, it lies 300 away on both axes.
    g.startPos = g.cameraOffset - engine::Vec3{g.tileWidth * g.blockSizex * 0.5f, g.tileWidth * g.blockSizey * 0.5f, 0};
    block->setLocalPosition(engine::Vec3{piece._x * r / cells, piece._y * r / cells, 0} + g.startPos);
    return block;
}

// Runs after getPuzzle(), which sets exitPos and, in an editor test, swaps levelData for the
// record under test.
void tavrel::startPlay() {
    const auto& g = GameData::getInstance();
    const nlohmann::json info = levelData.is_object() && levelData.contains("s") ? levelData["s"] : nlohmann::json();
    // A record under test is no level to come back to.
    GameRun::current().startBoard(puzzle::boardOf(levelData), puzzle::readInt(info, "moves"), g.exitPos.x, g.exitPos.y, !g.isTesting);
}

void tavrel::removeContainers(SceneObject* holder) {
    auto& e = Engine::current();
    e.destroyNow(gridContainer.get());
    // Collected first, since destroyNow() acts at once and would change the child list being
    // walked.
    std::vector<SceneObject*> earlier;
    if (holder)
        for (const auto& c : holder->children())
            if (c->name == "gridContainer") earlier.push_back(c.get());
    for (SceneObject* o : earlier) e.destroyNow(o);
}

tavrel* tavrel::inScene() {
    SceneObject* o = Engine::current().find("tavrel");
    return o ? o->get<tavrel>() : nullptr;
}

// An index out of range, a block not placed and a block since destroyed all give nullptr.
SceneObject* tavrel::blockAt(int index) const {
    return index >= 0 && size_t(index) < blocks_.size() ? blocks_[size_t(index)].get() : nullptr;
}

// Uses the divisor, tile width and origin left by the last placeBlock(), so the marker is scaled
// like the blocks.
void tavrel::placeExit(float divisor) {
    auto& g = GameData::getInstance();
    SceneObject* exit = Engine::current().copyTemplate("tavrel/sprite/exitarea", gridContainer.get());
    if (!exit) return;
    exit->setLocalScale(exit->localScale() / divisor);
    exit->setLocalPosition(g.exitPos * g.tileWidth + g.startPos);
}

engine::Routine tavrel::initGame() {
    // Until the frame ends, clear() can still drop this build.
    co_await engine::endOfFrame();
    auto& e = Engine::current();
    auto& g = GameData::getInstance();
    Datas catalogue(g.difficulty);
    const auto lines = catalogue.getData("tavrel");
    SceneObject* original = e.find("gridContainerori");
    if (!original) {
        engine::log::warn("board: \"gridContainerori\" is not in the scene; no board is built");
        co_return;
    }
    removeContainers(original->parent());  // one board at a time, however the builds were asked for
    gridContainer = e.copyObject(*original, original->parent());
    gridContainer->name = "gridContainer";
    // The parent's position in the container's local units; placeBlock() centres the board on it.
    if (SceneObject* holder = sceneObject()->parent()) g.cameraOffset = gridContainer->localPointOf(holder->worldPosition());
    if (!measureFrame()) co_return;
    levelData = boardRecord(catalogue, lines);
    const LevelEntity puzzle = getPuzzle(g.cLevel);
    startPlay();
    // Sized to the whole record before the early return, so blockAt() finds no handle from an
    // earlier board.
    blocks_.assign(puzzle.pieces.size(), nullptr);
    if (g.blockSizex <= 0 || g.blockSizey <= 0) co_return;  // an empty board: the record was missing or refused
    // Positions come from the board in play, not the record, as a kept board may have moved
    // blocks. Index i means the same block in pieces, cells and blocks_.
    const auto& cells = GameRun::current().board.cells();
    float divisor = 1;
    for (size_t i = 0; i < puzzle.pieces.size(); ++i) {
        if (cells[i].removed) continue;  // a hint took it before the game was left
        Piece piece = puzzle.pieces[i];
        piece._x = cells[i].x;
        piece._y = cells[i].y;
        SceneObject* block = placeBlock(piece, i, divisor);
        if (!block) {
            engine::log::warn("board: the template of block " + std::to_string(i) + " is missing; the build stops");
            co_return;
        }
        blocks_[i] = block;
    }
    placeExit(divisor);
}

nlohmann::json tavrel::boardRecord(const Datas& catalogue, const std::vector<std::string>& lines) const {
    const GameRun& run = GameRun::current();
    const auto& g = run.data;
    // In an editor test the run's other record is passed over; getPuzzle() later replaces whatever
    // is returned here.
    const auto other = g.isTesting ? std::nullopt : run.otherRecord();
    if (!other) return catalogue.recordAt(lines, g.cLevel, !g.isTesting);  // an editor test ignores the catalogue record
    return Datas::checkedRecord(puzzle::checkRecord(*other), "the board of code " + run.played().code);
}

LevelEntity tavrel::getPuzzle(int /*levelNo*/) {
    LevelEntity entity;
    auto& g = GameData::getInstance();
    if (g.isTesting) levelData = Datas::checkedRecord(puzzle::checkRecord(g.testData), "the record under test");
    g.blockSizex = puzzle::readInt(levelData, "w");
    g.blockSizey = puzzle::readInt(levelData, "h");
    const nlohmann::json exit = levelData.is_object() && levelData.contains("e") ? levelData["e"] : nlohmann::json();
    g.exitPos = {puzzle::readFloat(exit, "x"), puzzle::readFloat(exit, "y"), 0};
    const nlohmann::json blocks = levelData.is_object() && levelData.contains("b") ? levelData["b"] : nlohmann::json();
    // Without a block list the entity stays empty, though the size and exit are already stored.
    if (!blocks.is_array()) return entity;
    for (const auto& b : blocks) {
        Piece p;
        p._x = puzzle::readInt(b, "x");
        p._y = puzzle::readInt(b, "y");
        p._w = puzzle::readInt(b, "w");
        p._h = puzzle::readInt(b, "h");
        // Pieces keep the record's order, and a skipped entry would shift the indices that blocks_
        // and the run's cells share.
        entity.pieces.push_back(p);
    }
    return entity;
}
