// The game played with keys: a block selected and slid one cell an arrow, with the moves, undo and the sounds of a
// drag, and the focus kept off the board while a panel covers it.
#include "GameHarness.h"
#include "audio/musicScript.h"
#include "core/BlockSelection.h"
#include "engine/sound/SoundVoice.h"
#include "engine/ui/KeyFocus.h"

using engine::Key;
using engine::SceneObject;

class Keys : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        SceneObject* music = eng->create("music");  // the audio host, so that the blocks' sounds play
        music->setPersistent(true);
        GameManager::getInstance().hostLoaded = true;
        host = music->add<musicScript>();
        focus = eng->createPersistent("keyFocus")->add<engine::KeyFocus>();
        focus->setScope([this] { return run().changes.topPanel(); });  // as the game's session does
        startOn(0, 0);  // easy 1: the start block in row 3 at the left, a vertical blocker in its way
        renderer->render();
    }
    void key(Key k) {
        eng->input().key(k);
        frames(10);  // the snap's slide
    }
    SceneObject* focused() const {
        engine::Component* c = focus->shown();
        return c ? c->sceneObject() : nullptr;
    }
    // Moves the focus with Tab until it stands on the object; false when it never comes there.
    bool tabTo(SceneObject* target) {
        for (int i = 0; i < 20 && focused() != target; ++i) key(Key::Tab);
        return focused() == target;
    }
    // The effect sounds played so far under a clip's name.
    int played(const std::string& clip) const {
        int n = 0;
        for (const auto& voice : host->asgroups)
            if (voice && voice->clip && voice->clip->name().find(clip) != std::string::npos) ++n;
        return n;
    }

    musicScript* host = nullptr;
    engine::KeyFocus* focus = nullptr;
};

TEST_F(Keys, ArrowsAlongItsAxisSlideTheSelectedBlockACellAsADragOfOneCellWould) {
    SceneObject* start = blocks()[0];
    SceneObject* blocker = blocks()[1];
    ASSERT_TRUE(tabTo(start));
    ASSERT_EQ(cellOf(start), (std::pair{0, 3}));

    // The blocker stands in the way: the start block stays, with the snap's sound, and no move is counted.
    const int gold = played("movegold");
    key(Key::Right);
    EXPECT_EQ(cellOf(start), (std::pair{0, 3}));
    EXPECT_EQ(run().board.moves(), 0);
    EXPECT_EQ(played("movegold"), gold + 1);
    // A drag into the blocker gives the same.
    drag(start, 1, 0);
    EXPECT_EQ(cellOf(start), (std::pair{0, 3}));
    EXPECT_EQ(played("movegold"), gold + 2);

    ASSERT_TRUE(tabTo(blocker));
    key(Key::Left);  // across its axis: the focus moves on, the blocker stays
    EXPECT_EQ(focused(), start);
    EXPECT_EQ(cellOf(blocker), (std::pair{2, 2}));
    ASSERT_TRUE(tabTo(blocker));
    const int stone = played("movestone");
    key(Key::Up);
    key(Key::Up);
    EXPECT_EQ(cellOf(blocker), (std::pair{2, 4}));
    EXPECT_EQ(run().board.moves(), 2);  // a move a press
    EXPECT_EQ(played("movestone"), stone + 2);
    EXPECT_EQ(focused(), blocker);

    key(Key::Up);  // the board's top edge
    EXPECT_EQ(cellOf(blocker), (std::pair{2, 4}));
    EXPECT_EQ(run().board.moves(), 2);

    press("btnUndo");  // undo takes back the last one-cell move
    frames(10);
    EXPECT_EQ(cellOf(blocker), (std::pair{2, 3}));
    EXPECT_EQ(run().board.moves(), 1);
    EXPECT_TRUE(engine::PrefStore::instance().contains("resume_0_0"));  // kept for resuming, as a drag's move is
}

TEST_F(Keys, TheStartBlockDrivenOutByArrowsWinsTheLevel) {
    ASSERT_TRUE(tabTo(blocks()[1]));
    key(Key::Down);
    key(Key::Down);
    ASSERT_TRUE(tabTo(blocks()[0]));
    for (int i = 0; i < 4; ++i) key(Key::Right);
    frames(140);  // the exit motion, the win, the card
    EXPECT_TRUE(GameData::getInstance().isWin);
    EXPECT_EQ(run().board.moves(), 6);
}

TEST_F(Keys, WhileAPanelCoversTheBoardTheFocusStaysOnThePanel) {
    engine::PrefStore::instance().writeInt("tipRemain", 3);
    ASSERT_TRUE(tabTo(blocks()[0]));
    press("btnTip");
    frames(30);
    ASSERT_NE(eng->find("btnYes"), nullptr);
    renderer->render();
    SceneObject* panel = eng->find("btnYes")->parent();
    std::set<std::string> seen;
    for (int i = 0; i < 12; ++i) {
        key(i % 3 == 0 ? Key::Tab : i % 3 == 1 ? Key::Down : Key::Left);
        SceneObject* o = focused();
        ASSERT_NE(o, nullptr);
        seen.insert(o->name);
        bool onPanel = false;
        for (SceneObject* p = o; p; p = p->parent()) onPanel = onPanel || p == panel->parent();
        EXPECT_TRUE(onPanel) << o->name << " is not on the hint panel";
    }
    EXPECT_TRUE(seen.count("btnYes")) << "the panel's YES was never reached";
    EXPECT_EQ(cellOf(blocks()[0]), (std::pair{0, 3}));
}
