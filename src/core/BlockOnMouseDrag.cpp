// Block dragging: press frees the block's cells and asks the grid for its range; release snaps and tests the win.
// Everything is reckoned on the board (the block's parent), so a board laid out anew mid-drag keeps the drag.
#include "core/BlockOnMouseDrag.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameRun.h"
#include "core/GameScreen.h"
#include "engine/scene/Registry.h"

using engine::Vec3;

namespace {
// Nearest integer, exact halves to the even one.
int nearest(float v) { return static_cast<int>(std::nearbyint(v)); }

engine::Camera* cameraFor(engine::SceneObject* object) {
    engine::SceneObject* root = object->root();
    if (auto* c = root->get<engine::Camera>()) return c;
    std::vector<engine::Camera*> found;
    root->collectInSubtree(found);
    return found.empty() ? engine::Camera::primary() : found.front();
}
}  // namespace

void BlockOnMouseDrag::onFirstFrame() {
    const Vec3 p = sceneObject()->localPosition();
    startX = p.x;
    startY = p.y;
    try {
        type = std::stoi(sceneObject()->name);
    } catch (const std::exception&) {
        type = 0;
    }
    camera1 = cameraFor(sceneObject());
}

bool BlockOnMouseDrag::acceptsInput() const { return canMove && !GameData::getInstance().isLock; }

Vec3 BlockOnMouseDrag::pointerOnBoard(const engine::PointerEvent& e) const {
    const Vec3 world = camera1 ? camera1->screenToWorld(e.screen) : Vec3{e.screen.x, e.screen.y, 0};
    const engine::SceneObject* board = sceneObject()->parent();
    return board ? board->localPointOf(world) : world;
}

void BlockOnMouseDrag::onPress(const engine::PointerEvent& e) {
    if (!acceptsInput()) return;
    const auto range = GameRun::current().board.hold(index);  // its cells leave the grid until it is released
    if (!range) return;
    held_ = true;
    const Vec3 p = pointerOnBoard(e);
    const Vec3 block = sceneObject()->localPosition();
    offset = {p.x - block.x, p.y - block.y, 0};
    min = range->low;
    max = range->high;
}

void BlockOnMouseDrag::onDrag(const engine::PointerEvent& e) {
    if (!held_ || !acceptsInput()) return;
    const auto& g = GameData::getInstance();
    const Vec3 p = pointerOnBoard(e);
    const int low = std::min(min, max), high = std::max(min, max);
    if (isVertical()) {
        const float a = g.startPos.y + g.tileWidth * low, b = a + g.tileWidth * (high - low);
        sceneObject()->setLocalPosition({startX, std::clamp(p.y - offset.y, std::min(a, b), std::max(a, b)), p.z});
    } else {
        const float a = g.startPos.x + g.tileWidth * min, b = a + g.tileWidth * (max - min);
        sceneObject()->setLocalPosition({std::clamp(p.x - offset.x, std::min(a, b), std::max(a, b)), startY, p.z});
    }
}

void BlockOnMouseDrag::onRelease(const engine::PointerEvent&) {
    // A press that took the block off the grid always ends in a snap that puts it back, even if the lock was taken
    // meanwhile: a block is never left between cells or missing from the grid.
    if (!held_) return;
    held_ = false;
    const auto& g = GameData::getInstance();
    offset = {};
    const Vec3 released = sceneObject()->localPosition();
    const int k = isVertical() ? nearest((released.y - startY) / g.tileWidth) : nearest((released.x - startX) / g.tileWidth);
    settle((isVertical() ? startY : startX) + g.tileWidth * k, released.x);
}

void BlockOnMouseDrag::slideOneCell(int delta) {
    if (held_ || !acceptsInput()) return;
    auto& board = GameRun::current().board;
    const auto range = board.hold(index);
    if (!range) return;
    engine::Engine::current().tweens().cancel(sceneObject());  // a snap still under way ends where this one starts
    const puzzle::BlockCell& at = board.cells()[size_t(index)];
    const int to = std::clamp((isVertical() ? at.y : at.x) + delta, std::min(range->low, range->high), std::max(range->low, range->high));
    const float target = isVertical() ? axisCoordinateOf(at.x, to) : axisCoordinateOf(to, at.y);
    settle(target, isVertical() ? sceneObject()->localPosition().x : target);
}

void BlockOnMouseDrag::settle(float target, float exitFromX) {
    engine::TweenRef snap = snapTo(target);
    const Vec3 here = sceneObject()->localPosition();
    int cx = 0, cy = 0;
    GameData::getInstance().cellAt(isVertical() ? Vec3{here.x, target, here.z} : Vec3{target, here.y, here.z}, cx, cy);
    switch (GameRun::current().releaseBlock(index, cx, cy)) {
        case puzzle::Release::Won:
            snap.cancel();  // the exit motion replaces the snap
            startExit(exitFromX);
            break;
        case puzzle::Release::Refused: {  // a cell it cannot reach: back where it was held
            const puzzle::BlockCell& at = GameRun::current().board.cells()[size_t(index)];
            snap.cancel();
            snapTo(axisCoordinateOf(at.x, at.y));
            break;
        }
        case puzzle::Release::Moved:
        case puzzle::Release::Stayed: break;
    }
}

float BlockOnMouseDrag::axisCoordinateOf(int cellX, int cellY) const {
    const auto& g = GameData::getInstance();
    return isVertical() ? g.startPos.y + g.tileWidth * cellY : g.startPos.x + g.tileWidth * cellX;
}

engine::TweenRef BlockOnMouseDrag::snapTo(float target) {
    auto& tweens = engine::Engine::current().tweens();
    if (isVertical()) {
        GameManager::getInstance().playSfx("movestone");
        return tweens.moveLocalY(sceneObject(), target, 0.1f);
    }
    GameManager::getInstance().playSfx("movegold");
    return tweens.moveLocalX(sceneObject(), target, 0.1f);
}

void BlockOnMouseDrag::undo(const puzzle::BlockStep& step, std::function<void()> done) {
    engine::Engine::current().tweens().cancel(sceneObject());  // a snap still under way ends where the undo starts
    snapTo(axisCoordinateOf(step.fromX, step.fromY)).onComplete(std::move(done));
}

void BlockOnMouseDrag::startExit(float releasedX) {
    auto& g = GameData::getInstance();
    canMove = false;
    g.isLock = true;
    GameManager::getInstance().playSfx("voiceyes");
    engine::Engine::current().tweens().moveLocalX(sceneObject(), releasedX + 2 * g.tileWidth + 1, 1.0f).onComplete([this] { onExited(); });
}

void BlockOnMouseDrag::onExited() {
    if (GameScreen* screen = GameData::getInstance().main.get()) {
        screen->gameWin();
        return;
    }
    if (engine::SceneObject* cube = engine::Engine::current().find("testCube"))
        engine::Registry::instance().call(cube, "TestGame", "win", nullptr);
}
