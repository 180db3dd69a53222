// Random play over every screen: taps on any control or anywhere, drags, moves of the optimal solution (so levels are
// won), hints, videos and interstitials, back keys, the app leaving and coming back, and the editor. After every frame:
// at most one board, the one screen in view is the one that takes input, the blocks on screen stand where the board
// in play has them, the board is the level last opened; and from time to time, back keys lead home: one for each
// panel, card or ad over the screen and one for each screen.
#include <SDL.h>

#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "RoadHarness.h"
#include "ads/AdsSdk.h"
#include "core/GameRun.h"
#include "core/tavrel.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "sdk/Overlay.h"
#include "sdk/StandInAds.h"
#include "sdk/StandInSocial.h"

using engine::SceneObject;
using Screen = ScreenChanges::Screen;

namespace {
constexpr int kEventsPerSeed = 2500;
constexpr int kHomeCheckEvery = 300;  // events between two walks home with the back key
constexpr int kHomeFrames = 120;      // the most frames three back keys may take to reach the main menu (and so on)

}  // namespace

class Soak : public RoadHarness {
protected:
    void SetUp() override {
        RoadHarness::SetUp();
        engine::log::setQuiet(true);
    }
    void TearDown() override {
        dropServices();
        RoadHarness::TearDown();
    }
    void startServices() { useInstantServices(0.2); }

    // One frame and every check of it.
    void step() {
        frames(1);
        ++frame_;
        checkFrame();
    }
    void steps(int n) {
        for (int i = 0; i < n && !HasFatalFailure(); ++i) step();
    }

    void checkFrame() {
        ASSERT_LE(containers(), 1) << where();
        const ScreenChanges& changes = run().changes;
        if (!changes.busy() && changes.shown() != Screen::Editor) {
            const char* panel = panelOf(changes.shown());
            if (SceneObject* o = eng->find(panel)) {
                for (const char* other : {"all_mainMenu", "all_level", "all_game"}) {
                    SceneObject* p = eng->find(other);
                    if (!p) continue;
                    const bool inView = std::abs(p->localPosition().x) < 1;
                    ASSERT_EQ(inView, p == o) << other << " in view: " << inView << " while " << panel << " takes input " << where();
                }
            }
        }
        checkBoard();
    }

    // The blocks on screen stand in the cells the board in play gives them, and the board is the one opened: the level
    // of the catalogue, or the further (or daily, or coded) board played.
    void checkBoard() {
        const tavrel* holder = tavrel::inScene();
        SceneObject* container = eng->find("gridContainer");
        if (!holder || !container || GameData::getInstance().isTesting) return;
        const auto& board = run().board;
        const auto& g = GameData::getInstance();
        const PlayedBoard& played = run().played();
        if (board.blockCount() > 0 && !g.isWin && played.kind == BoardKind::Level) {
            ASSERT_EQ(board.record(), record(g.difficulty, g.cLevel)) << "the board is not level " << g.cLevel + 1 << where();
        }
        if (board.blockCount() > 0 && !g.isWin && played.kind != BoardKind::Level) {
            ASSERT_EQ(board.record(), played.board)
                << "the board is not the " << PlayedBoard::nameOf(played.kind) << " board " << played.code << where();
        }
        ASSERT_EQ(TavrelData::getInstance().blockState(), board.grid()) << where();
        if (board.held() != -1 || eng->tweens().count() > 0 || g.isWin) return;  // a block is on its way to its cell
        for (int i = 0; i < board.blockCount(); ++i) {
            SceneObject* block = holder->blockAt(i);
            const puzzle::BlockCell& cell = board.cells()[size_t(i)];
            if (cell.removed || !block) continue;
            ASSERT_EQ(cellOf(block), std::make_pair(cell.x, cell.y)) << "block " << i << where();
        }
    }

    // What lies over the screen for the back key to close first: panels and cards, and an ad or the social
    // service's screen.
    int layersOver() const {
        return int(run().changes.covers().size()) + sdk::overlayOpen(sdk::kAdPrefix) + sdk::overlayOpen(sdk::kSocialPrefix);
    }
    // From where the game is, back keys until the main menu shows: two for the screens (game, level list) and one for
    // each layer over them, within kHomeFrames frames a key.
    void walkHome() {
        const int start = frame_;
        const int allowed = 2 + std::max(1, layersOver());
        int keys = 0;
        while (frame_ - start <= kHomeFrames * allowed / 3 && !HasFatalFailure()) {
            const ScreenChanges& changes = run().changes;
            if (!changes.busy() && changes.shown() == Screen::MainMenu && changes.covers().empty() && !sdk::overlayOpen(sdk::kAdPrefix) &&
                !sdk::overlayOpen(sdk::kSocialPrefix))
                return;
            if (keys < allowed && (frame_ - start) % 40 == 0) {
                eng->input().key(engine::Key::Back);
                ++keys;
            }
            step();
        }
        FAIL() << allowed << " back keys did not reach the main menu within " << kHomeFrames * allowed / 3 << " frames" << where();
    }

    void randomEvent(std::mt19937& rng) {
        const int pick = std::uniform_int_distribution<int>(0, 99)(rng);
        engine::log::clear();  // the log of this event alone, for a failure's message
        note("event " + std::to_string(pick) + " at frame " + std::to_string(frame_) + " on " +
             ScreenChanges::nameOf(run().changes.shown()));
        // On the board most events are moves, so that levels are won; elsewhere most are taps on what is there.
        const bool onBoard = run().changes.shown() == Screen::Game && !blocks().empty() && !GameData::getInstance().isWin;
        if (onBoard && pick < 60) return playOptimalMove();
        if (onBoard && pick < 66) return tapRoad(rng);  // the hint button and its YES; the rest: moves, back keys, leaving
        if (pick < 30) return tapRoad(rng);
        if (pick < 40) return tapControl(rng);
        if (pick < 46) return tapAnywhere(rng);
        if (pick < 58) return dragBlock(rng);
        if (pick < 70) return playOptimalMove();
        if (pick < 73) {
            eng->input().key(engine::Key::Back);
            return steps(1 + int(rng() % 3));
        }
        if (pick < 78) return leaveAndComeBack(rng);
        if (pick < 79) return openEditor();
        steps(1 + int(rng() % 12));
    }

    void tapAt(engine::Vec2 at, int holdFrames = 1) {
        eng->input().pointerDown(0, at);
        steps(holdFrames);
        eng->input().pointerUp(0, at);
        step();
    }
    // A tap on any control on the screen.
    void tapControl(std::mt19937& rng) {
        tapOneOf(rng, [](const SceneObject&) { return true; });
    }
    // A tap on a control on the way to a board and its win: start, a difficulty, a level, continue, a hint.
    void tapRoad(std::mt19937& rng) {
        static const std::set<std::string> road{"btnStart",  "btneasy",  "btnmedium", "btnhard", "btnadvanced",
                                                "btnexpert", "btnConti", "btnTip",    "btnYes"};
        tapOneOf(rng, [](const SceneObject& o) {
            if (road.count(o.name) > 0) return true;
            const SceneObject* lock = o.name.starts_with("level") ? o.findChild("lock") : nullptr;
            return lock && !lock->get<engine::Image>()->enabled();
        });
    }
    template <class Wanted>
    void tapOneOf(std::mt19937& rng, Wanted wanted) {
        std::vector<SceneObject*> controls;
        for (const auto& s : eng->scenes())
            for (const auto& r : s->roots()) collectControls(r.get(), controls);
        std::erase_if(controls, [&](SceneObject* o) {  // a finger reaches only what is on the screen
            const engine::Vec2 at = screenCentre(o);
            return !wanted(*o) || at.x < 0 || at.y < 0 || at.x >= 540 || at.y >= 960;
        });
        if (controls.empty()) return step();
        SceneObject* o = controls[rng() % controls.size()];
        note("tap " + o->name);
        tapAt(screenCentre(o));
    }
    void tapAnywhere(std::mt19937& rng) {
        const engine::Vec2 at{float(rng() % 540), float(rng() % 960)};
        note("tap at " + std::to_string(int(at.x)) + ", " + std::to_string(int(at.y)));
        tapAt(at);
    }
    void dragBlock(std::mt19937& rng) {
        const auto onBoard = blocks();
        if (onBoard.empty()) return step();
        SceneObject* block = onBoard[rng() % onBoard.size()];
        const float cells = float(std::uniform_int_distribution<int>(-3, 3)(rng)) + (rng() % 4 == 0 ? 0.4f : 0.f);
        const bool vertical = block->name == "3" || block->name == "5";
        dragInSteps(block, vertical ? 0 : cells, vertical ? cells : 0);
    }
    // A drag whose every frame is checked.
    void dragInSteps(SceneObject* block, float dx, float dy) {
        const float t = GameData::getInstance().tileWidth * boardScale();
        const engine::Vec3 from = grabPoint(block);
        eng->input().pointerDown(0, toScreen(from));
        step();
        for (int i = 1; i <= 4; ++i) {
            eng->input().pointerMove(0, toScreen(from + engine::Vec3{dx * t * i / 4, dy * t * i / 4, 0}));
            step();
        }
        eng->input().pointerUp(0, toScreen(from + engine::Vec3{dx * t, dy * t, 0}));
        steps(8);
    }
    // The first move of an optimal solution from the board as it stands: random play that still wins levels.
    void playOptimalMove() {
        const tavrel* holder = tavrel::inScene();
        const auto& board = run().board;
        if (!holder || board.blockCount() == 0 || board.won() || run().changes.shown() != Screen::Game) return step();
        puzzle::Board now = board.record();
        now.blocks.clear();
        std::vector<int> indexOf;
        for (int i = 0; i < board.blockCount(); ++i) {
            const auto& c = board.cells()[size_t(i)];
            if (c.removed) continue;
            now.blocks.push_back({c.x, c.y, board.record().blocks[size_t(i)].w, board.record().blocks[size_t(i)].h});
            indexOf.push_back(i);
        }
        const puzzle::Solution solution = puzzle::solve(now);
        if (!solution.solvable || solution.path.empty()) return step();
        const puzzle::Move& m = solution.path.front();
        SceneObject* block = holder->blockAt(indexOf[size_t(m.block)]);
        if (!block) return step();
        const float cells = float(m.to - m.from);
        const bool vertical = !now.blocks[size_t(m.block)].horizontal();
        dragInSteps(block, vertical ? 0 : cells, vertical ? cells : 0);
    }
    void leaveAndComeBack(std::mt19937& rng) {
        appEvent(SDL_APP_WILLENTERBACKGROUND);
        appEvent(SDL_APP_DIDENTERBACKGROUND);
        std::this_thread::sleep_for(std::chrono::milliseconds(rng() % 3));  // the stand-ins' threads go on meanwhile
        appEvent(SDL_APP_WILLENTERFOREGROUND);
        appEvent(SDL_APP_DIDENTERFOREGROUND);
        step();
    }
    // Five taps on the logo open the editor; the logo is looked up for each, as a tap may leave its screen.
    void openEditor() {
        for (int i = 0; i < 5; ++i) {
            SceneObject* logo = eng->find("logo");
            if (!logo) return step();
            tapAt(screenCentre(logo));
        }
        steps(3);
    }

    static void collectControls(SceneObject* o, std::vector<SceneObject*>& out) {
        if (!o->activeFlag()) return;
        const auto* button = o->get<engine::Button>();
        const auto* toggle = o->get<engine::Toggle>();
        if ((button && button->interactable()) || (toggle && toggle->interactable())) out.push_back(o);
        for (const auto& c : o->children()) collectControls(c.get(), out);
    }
    static const char* panelOf(Screen s) {
        switch (s) {
            case Screen::MainMenu: return "all_mainMenu";
            case Screen::LevelList: return "all_level";
            case Screen::Game: return "all_game";
            case Screen::Editor: break;
        }
        return "";
    }
    const puzzle::Board& record(int d, int l) {
        auto [at, fresh] = records_.try_emplace({d, l});
        if (fresh) at->second = puzzle::parseRecord(catalogueLine(d, l)).value_or(puzzle::Board{});
        return at->second;
    }
    std::string where() const {
        const ScreenChanges& c = run().changes;
        std::string recent;
        for (const std::string& n : notes_) recent += "\n  " + n;
        recent += "\nthe log of the last event:";
        for (const std::string& line : engine::log::lines()) recent += "\n  " + line;
        return " (seed " + std::to_string(seed_) + ", frame " + std::to_string(frame_) + ", scene " + eng->currentSceneName() +
               ", screen " + ScreenChanges::nameOf(c.shown()) + (c.busy() ? ", during " + c.running() : "") +
               "); the last events:" + recent;
    }
    // The last events, for the message of a failure.
    void note(std::string what) {
        notes_.push_back(std::move(what));
        if (notes_.size() > 12) notes_.erase(notes_.begin());
    }
    std::vector<std::string> notes_;

    int frame_ = 0;
    unsigned seed_ = 0;
    std::map<std::pair<int, int>, puzzle::Board> records_;
};

TEST_F(Soak, RandomPlayKeepsOneBoardOneScreenTheBlocksInTheirCellsAndAWayHome) {
    int wins = 0, hints = 0;
    for (unsigned seed : {1u, 2u, 3u}) {
        seed_ = seed;
        freshRun();
        engine::PrefStore::instance().writeInt("tipRemain", 2);
        // A save that has answered the ads consent: the seeds play the menus they were chosen for, without the bar at
        // the foot of the main menu (its answers are tested on their own, in settings_test.cpp).
        engine::PrefStore::instance().writeInt("adsConsent", 0);
        useInstantServices(0.2);
        boot();
        std::mt19937 rng(seed);
        for (int event = 1; event <= kEventsPerSeed && !HasFatalFailure(); ++event) {
            const int before = GameData::getInstance().tipRemain;
            const bool wonBefore = GameData::getInstance().isWin;
            randomEvent(rng);
            hints += GameData::getInstance().tipRemain < before;
            wins += GameData::getInstance().isWin && !wonBefore;
            if (event % kHomeCheckEvery == 0) walkHome();
        }
        dropServices();
    }
    std::printf("%d events a seed: %d wins, %d hints\n", kEventsPerSeed, wins, hints);
    EXPECT_GE(wins, 5);  // the soak reached the wins, the cards and the interstitials
    EXPECT_GE(hints, 3);
}
