// The stand-ins' thread and the outlets their events go through: order, own thread, dropped and closed events.
#include <atomic>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>

#include "EventLog.h"
#include "sdk/CallbackThread.h"
#include "sdk/EventOutlet.h"

namespace {
using kit::EventLog;
using sdk::CallbackThread;
using sdk::EventOutlet;

TEST(CallbackThreadTest, TasksDueTogetherRunInPostingOrderOnTheirOwnThread) {
    EventLog log;
    CallbackThread thread;
    const std::vector<std::string> want{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    // All have the same delay of 0, so only the order of posting can decide the order of running.
    for (const auto& name : want) thread.post(0, log.recorder(name));
    ASSERT_TRUE(log.waitForCount(want.size()));
    EXPECT_EQ(log.events(), want);
    EXPECT_TRUE(log.noneFrom(std::this_thread::get_id()));
}

TEST(CallbackThreadTest, ATaskDueLaterHoldsNoneBackAndIsDroppedWithTheThread) {
    EventLog log;
    {
        // The inner scope ends the thread before the log is checked. Its destructor must drop the
        // waiting task, not wait out the longest delay, and the log outlives both.
        CallbackThread thread;
        thread.post(CallbackThread::kLongestDelay, log.recorder("late"));
        thread.post(0, log.recorder("soon"));
        ASSERT_TRUE(log.waitFor("soon"));
    }
    EXPECT_EQ(log.events(), std::vector<std::string>{"soon"});
}

TEST(CallbackThreadTest, DelaysOutOfRangeRunAsSoonAsPossibleOrAtTheLongest) {
    EventLog log;
    CallbackThread thread;
    // Infinity is cut to the longest delay. It is posted first, so the test also shows that it
    // holds back none of the others.
    thread.post(std::numeric_limits<double>::infinity(), log.recorder("never in this test"));
    // NaN compares false with every number, so a plain range check can let it through; here it
    // must count as no delay, like the negative values.
    for (double delay : {-1.0, std::nan(""), -std::numeric_limits<double>::infinity()}) thread.post(delay, log.recorder("now"));
    ASSERT_TRUE(log.waitForCount(3));
    EXPECT_EQ(log.events(), (std::vector<std::string>{"now", "now", "now"}));
}

TEST(CallbackThreadTest, AThrowingTaskDoesNotStopTheThread) {
    EventLog log;
    CallbackThread thread;
    // An exception that leaves a std::thread's function ends the whole process, so the thread has
    // to catch what each task throws.
    thread.post(0, [] { throw std::runtime_error("a handler's fault"); });
    thread.post(0, log.recorder("after"));
    EXPECT_TRUE(log.waitFor("after"));
}

// Blocks the thread it runs on until released, so later tasks queue behind it.
class Blocker {
public:
    // The task refers to this object, which must therefore outlive the task's run.
    std::function<void()> task() {
        return [this] {
            started_.add("started");
            std::unique_lock lock(mutex_);
            // The flag is checked before waiting and after each wake-up, so a release() that comes
            // first is not lost and a spurious wake-up does not end the block.
            released_.wait(lock, [&] { return release_; });
        };
    }
    bool waitUntilStarted() { return started_.waitFor("started"); }
    void release() {
        {
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
    }

private:
    EventLog started_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

TEST(EventOutletTest, ClosingDropsTheEventsNotYetRaised) {
    EventLog log;
    auto thread = std::make_shared<CallbackThread>();
    // Both outlets share one thread, so a blocked event of one holds back the events of the other.
    EventOutlet other(thread), closing(thread);
    Blocker blocker;
    other.raise(0, blocker.task());
    ASSERT_TRUE(blocker.waitUntilStarted());
    closing.raise(0, log.recorder("dropped"));
    other.raise(0, log.recorder("marker"));  // due after the dropped one
    // Returns although the thread is blocked, because the running event belongs to the other
    // outlet. If close() waited for that one too, release() below would never be reached.
    closing.close();
    closing.raise(0, log.recorder("raised after closing"));
    blocker.release();
    ASSERT_TRUE(log.waitFor("marker"));
    EXPECT_EQ(log.events(), std::vector<std::string>{"marker"});
}

TEST(EventOutletTest, ClosingWaitsForTheEventThatIsRunning) {
    auto thread = std::make_shared<CallbackThread>();
    EventOutlet outlet(thread);
    Blocker blocker;
    std::atomic<bool> finished = false;
    outlet.raise(0, [&] {
        blocker.task()();
        finished = true;
    });
    ASSERT_TRUE(blocker.waitUntilStarted());
    std::atomic<bool> finishedWhenClosed = false;
    // close() has to wait for the blocked event, so it runs on a thread of its own while this one
    // goes on to release the blocker.
    std::thread closer([&] {
        outlet.close();
        finishedWhenClosed = finished.load();
    });
    // The release may come before or after close() begins. In both orders close() may return only
    // once finished is set, so the result does not depend on timing.
    blocker.release();
    closer.join();
    EXPECT_TRUE(finishedWhenClosed);
}

}  // namespace
