// Routines (coroutines owned by a component) and repeating calls.

#include "Probe.h"
#include "support/HeadlessFixture.h"

#include <cmath>
#include <limits>
#include <memory>

namespace gh::test {
namespace {

// Fixes when routines and repeating calls of a component run, in which order, and what ends them.
// A test starts them on a Probe in the scene, moves the game on with frames(n), and reads the
// shared trace or variables the routine refers to. A frame lasts 1/60 s unless the test sets
// another length on the backend, so the frame counts below are waits in seconds times 60. The
// later tests end the owner from outside, or from within a running routine, and check that nothing
// pending resumes.
class RoutineTest : public HeadlessFixture {
protected:
    void SetUp() override {
        registerProbeTypes();
        // The trace is shared by the tests of a process, so notes of an earlier test are dropped
        // first.
        clearTrace();
        probe = &addProbe(scene(), "Owner", "owner");
        // Runs the probe's first frame here, so that the notes from its start are cleared below.
        // Tests therefore begin at frame 1, with 1/60 s of game time gone, which the expected
        // frame numbers further down build on.
        frames(1);
        clearTrace();
    }
    // Borrowed: the scene holds the object, and some tests destroy it.
    Probe* probe = nullptr;
};

// The name is taken by value, so the coroutine frame holds its own copy. A reference to the
// caller's temporary string would dangle after the first wait.
Routine steps(std::string name, double seconds) {
    note(name + ":begin");
    co_await wait(seconds);
    note(name + ":after wait");
    co_await nextFrame();
    note(name + ":after next frame");
}

TEST_F(RoutineTest, StartingARoutineRunsItAtOnceUpToItsFirstWait) {
    probe->startRoutine(steps("r", 0.1));
    EXPECT_EQ(trace(), (std::vector<std::string>{"r:begin"}));
}

TEST_F(RoutineTest, WaitInSecondsEndsAfterThatMuchGameTime) {
    probe->startRoutine(steps("r", 0.5));
    // 29 frames are 0.483 s, just short of the 0.5 s wait.
    frames(29);
    EXPECT_FALSE(traced("r:after wait"));
    frames(1); // 30 frames of 1/60 s
    EXPECT_TRUE(traced("r:after wait"));
    // The wait for the next frame begins in the frame where the timed wait ended, so it cannot be
    // over within that same frame.
    EXPECT_FALSE(traced("r:after next frame"));
    frames(1);
    EXPECT_TRUE(traced("r:after next frame"));
    // A routine that ran to its end leaves the scheduler.
    EXPECT_EQ(scene().scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, WaitOfZeroSecondsStillLastsUntilTheNextFrame) {
    int frame = 0;
    // The variable is passed as a parameter and not captured. Captures live in the closure, a
    // temporary that is gone after this statement, while parameters are stored in the coroutine
    // frame and survive the waits. The other routines written as lambdas follow the same rule.
    probe->startRoutine([](int& f) -> Routine {
        co_await wait(0);
        f = 1;
        co_await wait(0);
        f = 2;
    }(frame));
    EXPECT_EQ(frame, 0);
    frames(1);
    EXPECT_EQ(frame, 1);
    frames(1);
    EXPECT_EQ(frame, 2);
}

TEST_F(RoutineTest, WaitBelowZeroOrNotANumberIsAZeroWaitThatAPauseHolds) {
    // Less than zero, not a number and minus infinity: a plain comparison with the clock would
    // treat NaN differently from the other two.
    for (double seconds : {-3.0, std::nan(""), -std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(seconds);
        bool woke = false;
        probe->startRoutine([](double s, bool& w) -> Routine {
            co_await wait(s);
            w = true;
        }(seconds, woke));
        // With a time scale of 0 frames go by but game time stands still. The zero wait must need
        // both a new frame and some game time.
        engine.time().setTimeScale(0);
        frames(2);
        EXPECT_FALSE(woke); // no game time has passed
        engine.time().setTimeScale(1);
        frames(1);
        EXPECT_TRUE(woke);
    }
}

TEST_F(RoutineTest, WaitUntilIsTestedOncePerFrameFromTheNextFrameOn) {
    int tests = 0;
    bool open = false, passed = false;
    probe->startRoutine([](int& n, bool& o, bool& p) -> Routine {
        // This inner lambda may capture by reference: it refers to the routine's parameters, which
        // live in the coroutine frame for as long as the wait does.
        co_await waitUntil([&] {
            ++n;
            return o;
        });
        p = true;
    }(tests, open, passed));
    // Starting the routine does not evaluate the condition; the first test comes with the next
    // frame.
    EXPECT_EQ(tests, 0);
    frames(3);
    EXPECT_EQ(tests, 3);
    open = true;
    frames(1);
    // The fourth test finds the condition true, and the routine goes on in that same frame. The
    // count then stays at 4 because a fulfilled condition is not asked again.
    EXPECT_EQ(tests, 4);
    EXPECT_TRUE(passed);
    frames(2);
    EXPECT_EQ(tests, 4);
}

TEST_F(RoutineTest, RoutinesDueInOneFrameResumeInTheOrderTheyWereStarted) {
    // Waits of different lengths that all end within one long frame, and a condition made true
    // by a routine resumed before it in the same pass: the order of starting decides, not the
    // order in which the waits end.
    bool opened = false;
    probe->startRoutine(steps("a", 0.9));
    probe->startRoutine([](bool& open) -> Routine {
        co_await waitUntil([&] { return open; });
        note("c:open");
    }(opened));
    probe->startRoutine(steps("b", 0.1));
    probe->startRoutine([](bool& open) -> Routine {
        co_await wait(0.5);
        open = true;
        note("d:opens");
    }(opened));
    probe->startRoutine([](bool& open) -> Routine {
        co_await waitUntil([&] { return open; });
        note("e:open");
    }(opened));
    clearTrace();
    // One second covers the waits of 0.9, 0.1 and 0.5 s, so all of them are due in a single pass.
    backend.setFrameTime(1.f);
    frames(1);
    // The third note comes from "d", which opens the condition. "c" was started before "d" and has
    // already been tested as false in this pass; "e" comes after "d" and sees it open.
    EXPECT_EQ(traceWithout("owner:"), (std::vector<std::string>{"a:after wait", "b:after wait", "d:opens", "e:open"}));
    frames(1);
    // In the second frame "c" takes its place between "a" and "b", where it was started.
    EXPECT_EQ(traceWithout("owner:"), (std::vector<std::string>{"a:after wait", "b:after wait", "d:opens", "e:open", "a:after next frame",
                                                                "c:open", "b:after next frame"}));
}

TEST_F(RoutineTest, RoutineStartedInsideARoutineRunsAtOnceToo) {
    probe->startRoutine([](Probe& p) -> Routine {
        co_await nextFrame();
        note("outer");
        p.startRoutine(steps("inner", 0.2));
        note("outer again");
    }(*probe));
    frames(1);
    // The inner routine runs up to its first wait inside the startRoutine call, so its note lies
    // between the two outer ones.
    EXPECT_EQ(traceWithout("owner:"), (std::vector<std::string>{"outer", "inner:begin", "outer again"}));
}

TEST_F(RoutineTest, WaitStartedWhileANewSceneWakesCountsFromThatMoment) {
    // If the new waits were counted from an earlier moment, 0.5 s would already be over and the
    // checks after 29 frames would fail.
    frames(120); // two seconds into the game
    engine.newEmptyScene("Next");
    auto o = std::make_unique<GameObject>("Waiter");
    // The reference stays good after the move into the scene, since moving the unique_ptr does not
    // move the object.
    Probe& p = o->addComponent<Probe>();
    int calls = 0;
    // Set before the object is adopted, because adopting it into the scene is what wakes it.
    p.onAwake = [&](Probe& self) {
        self.startRoutine(steps("r", 0.5));
        self.invokeRepeating([&] { ++calls; }, 0.5f, 1);
    };
    scene().adopt(std::move(o), nullptr);
    frames(29);
    EXPECT_FALSE(traced("r:after wait"));
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_TRUE(traced("r:after wait"));
    EXPECT_EQ(calls, 1);
}

// =============================================================================================
// [SECTION] ending
// =============================================================================================

struct EndCase {
    const char* name;
    std::function<void(Probe&)> end;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class RoutineEndTest : public RoutineTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(RoutineEndTest, PendingRoutinesAndRepeatingCallsNeverRunAgain) {
    // The routine receives the one owning pointer as a parameter, so the weak pointer expires
    // exactly when the coroutine frame is destroyed.
    auto alive = std::make_shared<int>(0);
    std::weak_ptr<int> watch = alive;
    probe->startRoutine([](std::shared_ptr<int> held) -> Routine {
        // The condition is true from the start, so this routine would resume in the very next
        // frame if it were still pending.
        co_await waitUntil([] { return true; });
        note("resumed");
        (void)held;
    }(std::move(alive)));
    probe->startRoutine(steps("timed", 0.05));
    int calls = 0;
    probe->invokeRepeating([&] { ++calls; }, 0.05f, 0.05f);

    // The end comes before any further frame, while both routines and the repeating call are still
    // pending. Some cases destroy the probe, so it is not used after this.
    GetParam().end(*probe);
    frames(60);
    EXPECT_FALSE(traced("resumed"));
    EXPECT_FALSE(traced("timed:after wait"));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(watch.expired()) << "the routine's frame (and what it holds) is freed";
}

INSTANTIATE_TEST_SUITE_P(Endings, RoutineEndTest,
                         ::testing::Values(EndCase{"ObjectDestroyed", [](Probe& p) { p.scene().destroy(p.gameObject()); }},
                                           EndCase{"ObjectDeactivated", [](Probe& p) { p.gameObject().setActive(false); }},
                                           EndCase{"ParentDeactivated",
                                                   [](Probe& p) {
                                                       // The object is moved under the new parent with its
                                                       // routines pending. Its own active flag is not
                                                       // touched, so the stop has to come from the parent's
                                                       // state.
                                                       auto& parent = p.scene().createObject("Parent");
                                                       p.gameObject().setParent(&parent);
                                                       parent.setActive(false);
                                                   }},
                                           EndCase{"DeactivatedAndActivatedAgain",
                                                   [](Probe& p) {
                                                       // Deactivating drops pending work for good:
                                                       // activating again in the same moment must not bring
                                                       // it back.
                                                       p.gameObject().setActive(false);
                                                       p.gameObject().setActive(true);
                                                   }},
                                           EndCase{"StoppedByCode",
                                                   [](Probe& p) {
                                                       // The test has routines and a repeating call
                                                       // pending, so the case makes the call for each kind.
                                                       p.stopAllRoutines();
                                                       p.cancelInvokes();
                                                   }},
                                           EndCase{"SceneChanged", [](Probe& p) { p.engine().newEmptyScene("Next"); }}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SelfEndCase {
    const char* name;
    std::function<void(Probe&)> end;
    // Destroying or deactivating hits the whole object, while stopAllRoutines ends the routines of
    // the one component it is called on. This says whether the second component's routine
    // survives.
    bool otherComponentGoesOn;
};
void PrintTo(const SelfEndCase& c, std::ostream* os) { *os << c.name; }

class RoutineSelfEndTest : public RoutineTest, public ::testing::WithParamInterface<SelfEndCase> {};

TEST_P(RoutineSelfEndTest, RoutineThatEndsItsOwnObjectIsNotResumedAfterItsNextWait) {
    const auto& end = GetParam().end;
    // The function is held by reference across a wait. That works because it belongs to the test's
    // parameter, which outlives the routine.
    probe->startRoutine([](Probe& p, const std::function<void(Probe&)>& e) -> Routine {
        co_await nextFrame();
        // The routine ends its owner while it is itself running. Its coroutine frame must last
        // until the current step reaches the next wait, which the note after this call proves.
        e(p);
        note("rest of this step runs");
        co_await nextFrame();
        note("resumed after the end");
    }(*probe, end));
    // A second routine of the same object, pending in the same frame behind the first.
    probe->startRoutine([]() -> Routine {
        co_await nextFrame();
        note("second resumed");
    }());
    // And a routine of another component on the same object.
    Probe& sibling = probe->gameObject().addComponent<Probe>();
    sibling.label = "sibling";
    sibling.startRoutine([]() -> Routine {
        co_await nextFrame();
        note("sibling resumed");
    }());
    frames(5);
    EXPECT_EQ(countOf("rest of this step runs"), 1);
    EXPECT_FALSE(traced("resumed after the end"));
    EXPECT_FALSE(traced("second resumed"));
    EXPECT_EQ(traced("sibling resumed"), GetParam().otherComponentGoesOn);
}

INSTANTIATE_TEST_SUITE_P(SelfEndings, RoutineSelfEndTest,
                         ::testing::Values(SelfEndCase{"Destroy", [](Probe& p) { p.scene().destroy(p.gameObject()); }, false},
                                           SelfEndCase{"Deactivate", [](Probe& p) { p.gameObject().setActive(false); }, false},
                                           SelfEndCase{"StopAll", [](Probe& p) { p.stopAllRoutines(); }, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Destroying an object must take effect on its routines within the running pass, not at the end of
// the frame.
TEST_F(RoutineTest, RoutineThatDestroysAnotherObjectStopsThatObjectsPendingRoutine) {
    Probe& victim = addProbe(scene(), "Victim", "victim");
    // The killer's routine comes first in the scheduler; the victim's is due in the same frame.
    probe->startRoutine([](Probe& v) -> Routine {
        co_await nextFrame();
        v.scene().destroy(v.gameObject());
    }(victim));
    victim.startRoutine([]() -> Routine {
        co_await nextFrame();
        note("victim resumed");
    }());
    frames(2);
    EXPECT_FALSE(traced("victim resumed"));
}

TEST_F(RoutineTest, StartingARoutineOnAnInactiveOrDestroyedObjectRunsNothing) {
    Probe& off = addProbe(scene(), "Off", "off");
    off.gameObject().setActive(false);
    // Not even the first note appears: calling steps() just creates the routine, and its body
    // begins when startRoutine runs it.
    off.startRoutine(steps("off", 0));
    scene().destroy(probe->gameObject());
    probe->startRoutine(steps("gone", 0));
    frames(2);
    EXPECT_FALSE(traced("off:begin"));
    EXPECT_FALSE(traced("gone:begin"));
}

// =============================================================================================
// [SECTION] repeating calls
// =============================================================================================

TEST_F(RoutineTest, RepeatingCallRunsOnGameTimeAfterTheFirstDelayThenEveryPeriod) {
    std::vector<long long> at;
    // Set up at 1/60 s, the first call is due at 0.1267 s, which is 7.6 frames and so falls in
    // frame 8. Each 0.25 s adds 15 frames, giving 23, 38 and 53; the next would be 68, past the
    // end at frame 61.
    probe->invokeRepeating([&] { at.push_back(engine.time().frameCount()); }, 0.11f, 0.25f);
    frames(60);
    // Set up after frame 1 (game time 1/60 s): due 0.11 + k * 0.25 s from then.
    EXPECT_EQ(at, (std::vector<long long>{8, 23, 38, 53}));
}

TEST_F(RoutineTest, RepeatingCallWithNoPeriodRunsOnce) {
    int calls = 0;
    // A period of 0 means no repetition. Treated as an interval, it would be due again at once
    // without end.
    probe->invokeRepeating([&] { ++calls; }, 0, 0);
    frames(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, RepeatingCallCatchesUpWhenAFrameIsLong) {
    int calls = 0;
    probe->invokeRepeating([&] { ++calls; }, 0.1f, 0.1f);
    // One frame of 0.35 s passes the due times 0.1, 0.2 and 0.3 s, so three calls are made up in
    // it; 0.4 s is not reached.
    backend.setFrameTime(0.35f);
    frames(1);
    EXPECT_EQ(calls, 3);
}

TEST_F(RoutineTest, RepeatingCallThatCancelsItselfIsNotCalledAgain) {
    int calls = 0;
    probe->invokeRepeating(
        [&] {
            ++calls;
            // Cancels from inside the call being cancelled. Without this, the 10 frames, about
            // 0.167 s, would bring some eight more calls at 0.02 s each.
            probe->cancelInvokes();
        },
        0, 0.02f);
    frames(10);
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace gh::test
