// The time from a pointer move to the present that shows the dragged block at its new place, in real time on a
// display: the game scene (easy level 1) on a fresh save, its first upright block pressed, then moves sent to SDL's
// event queue from a thread of their own every 5, 7, 9 or 11 ms in turn (so that they fall at every point of a frame)
// for 5 s, the pointer going up the block's column and jumping back. For each move: the time from sending it to the
// present of the first frame that took it or a later move (the game's frame times, TAVREL_FRAME_TIMES, which the
// benchmark sets), and the presents that came in between (0: the next present shows it). Counters: the median and
// worst of both, the moves that a present came before (the frame had taken its events already), and the frames that
// took a move but did not show the block moved (0 while the block follows).
// It needs a display (a window of 540 x 960):
//   xvfb-run -a -s "-screen 0 1920x1200x24" build/pointer_latency_bench --benchmark_repetitions=3
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "GameRun.h"
#include "app/Dump.h"
#include "app/Session.h"
#include "engine/runtime/Log.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kSettleSeconds = 2;  // the game scene builds its board and its entrance ends
constexpr int kMoves = 600;
constexpr int kIntervalsMs[] = {5, 7, 9, 11};
constexpr int kRisePixels = 96;  // the pointer goes up the block's column this far, 2 px a move, then jumps back

long long nowNs() { return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count(); }

struct Point {
    int x = 0, y = 0;
};

// The move with this sequence number (from 1): x wanders over 7 pixels, which an upright block ignores, so that every
// move in a window of moves is at a place of its own.
Point moveTo(Point press, int seq) { return {press.x + seq % 7 - 3, press.y - (seq * 2) % kRisePixels}; }

void send(Uint32 type, Point p) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = p.x;
        e.motion.y = p.y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = p.x;
        e.button.y = p.y;
    }
    SDL_PushEvent(&e);
}

// The centre of the first upright block of the board, in window pixels.
std::optional<Point> uprightBlock(const engine::Engine& engine) {
    std::optional<Point> found;
    const auto visit = [&](const nlohmann::json& o, const auto& self) -> void {
        const auto& types = o["components"];
        if (!found && o.contains("rect") && std::find(types.begin(), types.end(), "BlockOnMouseDrag") != types.end()) {
            const auto& r = o["rect"];
            if (r[3].get<float>() > r[2].get<float>())
                found = Point{int(r[0].get<float>() + r[2].get<float>() / 2), int(r[1].get<float>() + r[3].get<float>() / 2)};
        }
        for (const auto& c : o["children"]) self(c, self);
    };
    const nlohmann::json dump = app::dumpEngine(engine);
    for (const auto& s : dump["scenes"])
        for (const auto& o : s["objects"]) visit(o, visit);
    return found;
}

struct Sent {
    long long ns = 0;
    Point at;
};
// A frame seen from outside: the last move it took (0: none yet) and where the block stood after it.
struct Seen {
    int move = 0;
    float blockY = 0;
};

struct Latency {
    std::vector<double> ms;
    std::vector<int> between;
    long notShown = 0;
};

// The moves, sent on a thread of their own while the main thread plays frames.
class Sender {
public:
    explicit Sender(Point press) : press_(press), thread_([this] { run(); }) {}
    ~Sender() { thread_.join(); }
    bool done() const { return done_; }
    // The sequence number of the move sent to `p`, searching back from the newest; 0 when none was.
    int moveAt(engine::Vec2 p) {
        std::lock_guard lock(mutex_);
        for (int i = int(sent_.size()) - 1; i >= 0 && i >= int(sent_.size()) - 64; --i)
            if (float(sent_[size_t(i)].at.x) == p.x && float(sent_[size_t(i)].at.y) == p.y) return i + 1;
        return 0;
    }
    std::vector<Sent> sent() {
        std::lock_guard lock(mutex_);
        return sent_;
    }

private:
    void run() {
        for (int seq = 1; seq <= kMoves; ++seq) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kIntervalsMs[seq % 4]));
            const Point p = moveTo(press_, seq);
            {
                std::lock_guard lock(mutex_);
                sent_.push_back({nowNs(), p});
            }
            send(SDL_MOUSEMOTION, p);
        }
        done_ = true;
    }
    Point press_;
    std::mutex mutex_;
    std::vector<Sent> sent_;
    std::atomic<bool> done_ = false;
    std::thread thread_;
};

// The session's frames, counted as the session counts them (the number its frame times carry; none pause here).
struct Player {
    app::Session& session;
    long frames = 0;
    bool frame() {
        ++frames;
        return session.frame();
    }
    void playFor(double seconds) {
        const auto start = Clock::now();
        while (std::chrono::duration<double>(Clock::now() - start).count() < seconds && frame()) {}
    }
};

// For each move, its time to the present that showed it, and the presents in between.
Latency latencyOf(const std::vector<Sent>& sent, const std::map<long, Seen>& seen, const std::vector<FrameEnd>& frames) {
    Latency l;
    std::map<long, const FrameEnd*> byFrame;
    for (const FrameEnd& f : frames) byFrame[f.frame] = &f;
    float lastY = 0;
    int lastMove = -1;
    for (const auto& [frame, s] : seen) {
        const auto it = byFrame.find(frame);
        if (lastMove >= 0 && s.move != lastMove && (s.blockY == lastY || it == byFrame.end() || !it->second->presented)) ++l.notShown;
        lastY = s.blockY;
        lastMove = s.move;
    }
    for (size_t i = 0; i < sent.size(); ++i) {
        const int move = int(i) + 1;
        const auto took = std::find_if(seen.begin(), seen.end(), [move](const auto& f) { return f.second.move >= move; });
        if (took == seen.end()) continue;
        const auto shown =
            std::find_if(frames.begin(), frames.end(), [&](const FrameEnd& f) { return f.frame >= took->first && f.presented; });
        if (shown == frames.end()) continue;
        l.ms.push_back(double(shown->ns - sent[i].ns) / 1e6);
        l.between.push_back(int(std::count_if(frames.begin(), shown, [&](const FrameEnd& f) { return f.presented && f.ns > sent[i].ns; })));
    }
    return l;
}

template <class T>
double medianOf(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : double(v[v.size() / 2]);
}
template <class T>
double worstOf(const std::vector<T>& v) {
    return v.empty() ? 0 : double(*std::max_element(v.begin(), v.end()));
}

// One drag of the block in a session of its own (its frame times are complete once it has ended).
struct Drag {
    std::vector<Sent> sent;
    std::map<long, Seen> seen;  // by frame number
    const char* error = nullptr;
};

Drag dragOnce(const fs::path& folder) {
    app::Options o = freshRun(folder, {});
    o.scene = "Game";
    o.headless = false;
    app::Session session(o);
    if (!session.started()) return {.error = "the game could not start: it needs a display (xvfb-run)"};
    Player player{session};
    player.playFor(kSettleSeconds);
    const auto press = uprightBlock(session.engine());
    if (!press) return {.error = "the board has no upright block"};
    send(SDL_MOUSEBUTTONDOWN, *press);
    for (int i = 0; i < 30 && !session.engine().pressedObject(); ++i) player.frame();
    const engine::SceneObject* block = session.engine().pressedObject();
    if (!block) return {.error = "the press did not take the block"};
    Drag d;
    {
        Sender sender(*press);
        while (!sender.done() && player.frame())
            d.seen[player.frames] = {sender.moveAt(session.engine().input().pointerPosition()), block->worldPosition().y};
        d.sent = sender.sent();
    }
    send(SDL_MOUSEBUTTONUP, moveTo(*press, kMoves));
    player.playFor(0.5);
    session.finish();
    return d;
}

void BM_PointerMoveToItsPresent(benchmark::State& state) {
    engine::log::setQuiet(true);
    const fs::path folder = benchFolder("pointer-latency-bench");
    const fs::path times = frameTimesIn(folder);
    Latency l;
    for (auto _ : state) {
        const Drag d = dragOnce(folder);
        if (d.error) {
            state.SkipWithError(d.error);
            return;
        }
        l = latencyOf(d.sent, d.seen, readFrameTimes(times));
    }
    state.counters["median_ms"] = medianOf(l.ms);
    state.counters["worst_ms"] = worstOf(l.ms);
    state.counters["median_presents_between"] = medianOf(l.between);
    state.counters["worst_presents_between"] = worstOf(l.between);
    state.counters["moves"] = double(l.ms.size());
    state.counters["moves_a_present_later"] = double(std::count_if(l.between.begin(), l.between.end(), [](int n) { return n > 0; }));
    state.counters["frames_not_showing_the_move"] = double(l.notShown);
    unsetenv(app::FrameTimes::kVariable);
    fs::remove_all(folder);
}
BENCHMARK(BM_PointerMoveToItsPresent)->Unit(benchmark::kMillisecond)->Iterations(1);
}  // namespace

BENCHMARK_MAIN();
