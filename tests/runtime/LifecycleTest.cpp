// Lifecycle of components, the order of one frame, fixed steps and the time scale.

#include "Probe.h"
#include "support/HeadlessFixture.h"

#include "runtime/BoxCollider.h"
#include "runtime/Camera.h"

namespace gh::test {
namespace {

// Drives a headless scene frame by frame and checks when components awake, start, update, take
// fixed steps and are destroyed. Probe components write "label:event" lines to a shared trace and
// count their own calls, and the tests compare that trace or those counters after running a chosen
// number of frames. The default frame is 1/60 s and a fixed step is 0.02 s, so a test that expects
// an exact number of steps depends on how many frames ran before it. Later tests cover the order
// inside one frame, scene changes, the time scale and waiting routines.
class LifecycleTest : public HeadlessFixture {
protected:
    LifecycleTest() : HeadlessFixture(testDataDir()) {}
    void SetUp() override {
        registerProbeTypes();
        // The trace is not a member of the fixture, so lines left by an earlier test would
        // otherwise be counted here.
        clearTrace();
    }
    /// The trace without fixed steps, whose count depends on the frames before.
    static std::vector<std::string> withoutFixedSteps() {
        std::vector<std::string> out;
        for (auto& l : trace())
            if (l.find(":fixedUpdate") == std::string::npos) out.push_back(l);
        return out;
    }
};

TEST_F(LifecycleTest, LoadedSceneAwakesActiveObjectsThenStartsThemBeforeTheFirstUpdate) {
    ASSERT_TRUE(engine.loadSceneFileNow(testDataDir() + "/runtime/lifecycle.json"));
    // Awake has already run when the load returns, before any frame. d gets its awake here but
    // neither start nor update in the frame that follows.
    EXPECT_EQ(trace(), (std::vector<std::string>{"a:awake", "b:awake", "d:awake"}));
    frames(1);
    EXPECT_EQ(withoutFixedSteps(),
              (std::vector<std::string>{"a:awake", "b:awake", "d:awake", "a:start", "b:start", "a:update", "b:update"}));
    EXPECT_EQ(errorCount(), 0u);
}

TEST_F(LifecycleTest, InactiveObjectGetsNothingUntilItFirstBecomesActive) {
    auto& holder = scene().createObject("Holder");
    holder.setActive(false);
    Probe& p = addProbe(scene(), "P", "p", &holder);
    frames(3);
    EXPECT_TRUE(trace().empty());

    holder.setActive(true);
    // The awake comes from within setActive(), without waiting for a frame, while start waits for
    // the next one.
    EXPECT_EQ(trace(), (std::vector<std::string>{"p:awake"}));
    frames(1);
    EXPECT_EQ(withoutFixedSteps(), (std::vector<std::string>{"p:awake", "p:start", "p:update"}));

    // Deactivated and activated again: no second awake or start, no updates while inactive.
    holder.setActive(false);
    frames(2);
    holder.setActive(true);
    frames(1);
    EXPECT_EQ(countOf("p:awake"), 1);
    EXPECT_EQ(countOf("p:start"), 1);
    // One update before the deactivation, none in the two inactive frames and one after it.
    EXPECT_EQ(p.updates, 2);
}

TEST_F(LifecycleTest, CloneAwakesInsideInstantiateAndStartsNextFrameWithItsCreatorsSettings) {
    Probe& tmplProbe = addProbe(scene(), "Template", "clone");
    tmplProbe.gameObject().setActive(false); // a template kept in the scene, never live itself
    // The template was active when it was added and left its own awake under the same label.
    // Without clearing that, the check for "clone:awake" would pass before any copy exists.
    clearTrace();

    Probe& creator = addProbe(scene(), "Creator", "creator");
    Probe* made = nullptr;
    bool awakeBeforeReturn = false;
    creator.onUpdate = [&](Probe& self) {
        // Limits the cloning to the first update, so later frames do not make further copies.
        if (self.updates != 1) return;
        GameObject& copy = self.scene().instantiate(tmplProbe.gameObject());
        // The copy of an inactive template is inactive too, and this call is what awakens it.
        copy.setActive(true);
        awakeBeforeReturn = traced("clone:awake");
        made = copy.getComponent<Probe>();
        made->number = 42; // the creator's setting, in place before start()
    };
    frames(1);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(awakeBeforeReturn);
    EXPECT_FALSE(traced("clone:start"));
    // A copy made in the middle of the updates does not join the frame that made it. It starts and
    // updates in the next one.
    EXPECT_EQ(made->updates, 0);
    frames(1);
    EXPECT_EQ(made->numberAtStart, 42);
    EXPECT_LT(indexOf("clone:start"), indexOf("clone:update"));
}

TEST_F(LifecycleTest, ActiveCloneOfALiveObjectIsAwokenAtOnce) {
    Probe& original = addProbe(scene(), "Original", "x");
    frames(1);
    clearTrace();
    GameObject& copy = scene().instantiate(original.gameObject());
    EXPECT_EQ(trace(), (std::vector<std::string>{"x:awake"}));
    EXPECT_FALSE(copy.getComponent<Probe>()->isStarted()); // engine state is not copied
}

TEST_F(LifecycleTest, StartRunsBeforeTheFirstFixedUpdate) {
    Probe& p = addProbe(scene(), "P", "p");
    frames(3); // 0.05 s: two fixed steps
    // Makes sure a fixed step took place at all, so that the order below compares two entries that
    // exist.
    ASSERT_GE(p.fixedUpdates, 1);
    EXPECT_LT(indexOf("p:start"), indexOf("p:fixedUpdate"));
}

TEST_F(LifecycleTest, ComponentAddedAtRunTimeAwakesAtOnceAndStartsBeforeItsFirstUpdate) {
    auto& o = scene().createObject("O");
    frames(1);
    Probe& p = o.addComponent<Probe>();
    // The label is still the default one, because awake runs inside addComponent(), before the
    // caller can set another.
    EXPECT_EQ(trace(), (std::vector<std::string>{"probe:awake"}));
    frames(1);
    EXPECT_EQ(withoutFixedSteps(), (std::vector<std::string>{"probe:awake", "probe:start", "probe:update"}));
    (void)p;
}

TEST_F(LifecycleTest, PausedUpdateIsSkippedUntilResumedAndAResumeBeforeItsTurnCountsInThatFrame) {
    Probe& first = addProbe(scene(), "First", "first");
    Probe& middle = addProbe(scene(), "Middle", "middle");
    Probe& last = addProbe(scene(), "Last", "last");
    frames(1);
    middle.pauseUpdate();
    first.pauseUpdate();
    frames(2);
    // All three updated in the first frame, and only the last went on through the two paused ones:
    // 1, 1 and 1 + 2.
    EXPECT_EQ(middle.updates, 1);
    EXPECT_EQ(first.updates, 1);
    EXPECT_EQ(last.updates, 3);
    EXPECT_GE(middle.fixedUpdates, 1); // the fixed step is not paused
    const int middleSteps = middle.fixedUpdates;

    // Resumed by the last one, whose turn comes after both: neither runs again in that frame.
    last.onUpdate = [&](Probe&) {
        middle.resumeUpdate();
        first.resumeUpdate();
        last.onUpdate = nullptr;
    };
    clearTrace();
    frames(1);
    EXPECT_EQ(traceOf("first:update").size() + traceOf("middle:update").size(), 0u);
    // Paused again, and resumed by the first one before the middle one's turn: it runs in that
    // frame, in its place of the scene order.
    middle.pauseUpdate();
    // The first one was resumed in the frame before and runs normally again. Its turn comes before
    // the middle one's, so the pause is lifted before the middle one would be passed over.
    first.onUpdate = [&](Probe&) { middle.resumeUpdate(); };
    clearTrace();
    frames(1);
    EXPECT_EQ(withoutFixedSteps(), (std::vector<std::string>{"first:update", "middle:update", "last:update"}));
    EXPECT_GT(middle.fixedUpdates, middleSteps);
}

TEST_F(LifecycleTest, DisabledComponentAwakesButStartsOnlyOnceEnabled) {
    // The object is built outside the scene so that the component can be disabled before adopt()
    // awakens it. Created in the scene, it would have been awoken while still enabled.
    auto o = std::make_unique<GameObject>("O");
    Probe& p = o->addComponent<Probe>();
    p.enabled = false;
    scene().adopt(std::move(o), nullptr);
    frames(2);
    EXPECT_EQ(trace(), (std::vector<std::string>{"probe:awake"}));
    p.enabled = true;
    frames(1);
    EXPECT_EQ(withoutFixedSteps(), (std::vector<std::string>{"probe:awake", "probe:start", "probe:update"}));
}

TEST_F(LifecycleTest, OnDestroyComesOnceForEveryAwokenComponentOfTheRemovedTree) {
    Probe& root = addProbe(scene(), "Root", "root");
    addProbe(scene(), "Child", "child", &root.gameObject());
    // A second component on the same object shows that onDestroy goes to each component and not
    // once to the object.
    Probe& second = root.gameObject().addComponent<Probe>();
    second.label = "second";
    scene().destroy(root.gameObject());
    // destroy() only marks the tree, and the removal follows within the next frame. The root still
    // gets no update in that frame, as the last check shows.
    EXPECT_FALSE(traced("root:onDestroy"));
    frames(1);
    EXPECT_EQ(countOf("root:onDestroy"), 1);
    EXPECT_EQ(countOf("child:onDestroy"), 1);
    EXPECT_EQ(countOf("second:onDestroy"), 1);
    EXPECT_EQ(countOf("root:update"), 0);
}

// =============================================================================================
// [SECTION] one frame
// =============================================================================================

TEST_F(LifecycleTest, OneFrameRunsInputPointerStartsFixedUpdateRoutinesRemovalsThenTheSceneChange) {
    auto& cam = scene().createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<Camera>();
    Probe& p = addProbe(scene(), "Target", "p");
    p.gameObject().addComponent<BoxCollider>().size = {1, 1};
    Probe& doomed = addProbe(scene(), "Doomed", "doomed");
    // Gets the starts of both probes out of the way. It also leaves 1/60 s towards a fixed step,
    // so the traced frame reaches 2/60 s, about 0.033 s, and takes exactly one step of 0.02 s.
    frames(1);

    // Copied from a live object, it awakes here and has its start still to come, which puts
    // "late:start" into the traced frame.
    GameObject& late = scene().instantiate(p.gameObject());
    late.getComponent<Probe>()->label = "late";
    late.transform().setPosition({50, 50, 0}); // away from the pointer
    // The lambda captures nothing: the closure is gone after this statement, while the routine
    // goes on into the next frame.
    p.startRoutine([]() -> Routine {
        co_await nextFrame();
        note("routine");
    }());
    p.invokeRepeating([] { note("invoke"); }, 0, 0);
    // Both requests are made in the update of p. The doomed probe has had its fixed step by then
    // but loses its update, and it is removed before the scene change destroys the other two.
    p.onUpdate = [&](Probe& self) {
        self.scene().destroy(doomed.gameObject());
        self.engine().loadScene("RuntimeSecond");
    };
    late.getComponent<Probe>()->onUpdate = nullptr;
    engine.input().movePointer({960, 540}); // over the collider
    clearTrace();
    frames(1);

    EXPECT_EQ(scene().name(), "RuntimeSecond");
    std::vector<std::string> expected{"p:enter",          "late:start",       "p:fixedUpdate", "doomed:fixedUpdate",
                                      "late:fixedUpdate", "p:update",         "late:update",   "routine",
                                      "invoke",           "doomed:onDestroy", "p:onDestroy",   "late:onDestroy"};
    EXPECT_EQ(trace(), expected);
}

TEST_F(LifecycleTest, SceneLoadAskedDuringAFrameHappensAtItsEnd) {
    ASSERT_TRUE(engine.loadSceneNow("RuntimeFirst"));
    EXPECT_EQ(scene().buildIndex(), 0);
    auto& o = scene().createObject("Asker");
    Probe& p = o.addComponent<Probe>();
    std::string sceneDuringFrame;
    p.onUpdate = [&](Probe& self) {
        self.engine().loadScene(1);
        // Read after the request, to show that the old scene stays current for the rest of the
        // update.
        sceneDuringFrame = self.scene().name();
    };
    frames(1);
    EXPECT_EQ(sceneDuringFrame, "RuntimeFirst");
    EXPECT_EQ(scene().name(), "RuntimeSecond");
    EXPECT_EQ(scene().buildIndex(), 1);
    EXPECT_NE(scene().findByPath("Second"), nullptr);
}

// A battle plays the same however long the game ran before it: the scene's game time and its
// fixed steps count from its own start.
TEST_F(LifecycleTest, ASceneCountsGameTimeAndFixedStepsFromItsOwnStart) {
    ASSERT_TRUE(engine.loadSceneNow("RuntimeFirst"));
    frames(7); // 7/60 s: five fixed steps and a part of the sixth
    ASSERT_TRUE(engine.loadSceneNow("RuntimeSecond"));
    EXPECT_EQ(engine.time().time(), 0.0);
    int fixedSteps = 0;
    scene().createObject("Counter").addComponent<Probe>().onFixed = [&](Probe&) { ++fixedSteps; };
    // The old scene left about 0.0167 s towards its sixth step. Had that been carried over, this
    // frame would bring it to 0.033 s and a step would run, so a count of zero proves that the
    // remainder was dropped.
    frames(1);
    EXPECT_FLOAT_EQ(static_cast<float>(engine.time().time()), 1.f / 60.f);
    EXPECT_EQ(fixedSteps, 0); // 1/60 s is short of the first 0.02 s step, as in a fresh run
    frames(1);
    EXPECT_EQ(fixedSteps, 1);
}

TEST_F(LifecycleTest, UnknownSceneIsOneLogLineAndTheGameStaysWhereItIs) {
    ASSERT_TRUE(engine.loadSceneNow("RuntimeFirst"));
    engine.loadScene("Nowhere");
    engine.loadScene(99);
    frames(1);
    EXPECT_EQ(scene().name(), "RuntimeFirst");
    EXPECT_TRUE(logged("SCENE: no scene \"Nowhere\" in the build list; staying in \"RuntimeFirst\""));
    EXPECT_TRUE(logged("SCENE: no scene with build index 99; staying in \"RuntimeFirst\""));
    // The second request does not replace the first: each unknown scene is reported by its own
    // error.
    EXPECT_EQ(errorCount(), 2u);
}

// =============================================================================================
// [SECTION] fixed steps and time scale
// =============================================================================================

struct StepCase {
    const char* name;
    // Seconds of one frame before the time scale is applied.
    float frameTime;
    float timeScale;
    int frames;
    // Steps expected in the counted frames, without those of the starting frame.
    int fixedSteps;
};
// Shows the case by its name in failure messages.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

// LifecycleTest is already a GoogleTest fixture, so the parameter comes from the interface class
// and not from TestWithParam, which would bring in a second Test base.
class FixedStepTest : public LifecycleTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(FixedStepTest, FixedStepsFollowTheScaledTimeInSteps) {
    const StepCase& c = GetParam();
    backend.setFrameTime(c.frameTime);
    Probe& p = addProbe(scene(), "P", "p");
    // An impossible value, which stays in place if no fixed step runs.
    float deltaInFixed = -1;
    p.onFixed = [&](Probe& self) { deltaInFixed = self.time().deltaTime(); };
    frames(1); // start
    // The starting frame may have taken steps of its own, eight of them with frames of 0.5 s, and
    // they must not count.
    p.fixedUpdates = 0;
    engine.time().setTimeScale(c.timeScale);
    frames(c.frames);
    EXPECT_EQ(p.fixedUpdates, c.fixedSteps);
    // Outside a fixed step deltaTime() is the scaled length of the whole frame, 0.5 s in the slow
    // case, even though the steps in it are capped.
    EXPECT_FLOAT_EQ(engine.time().deltaTime(), c.frameTime * c.timeScale);
    if (c.fixedSteps > 0) {
        EXPECT_FLOAT_EQ(deltaInFixed, 0.02f);
    }
}

// At normal speed the starting frame leaves 1/60 s and sixty more bring 1.0167 s, which holds 50
// steps of 0.02 s. Double speed gives 2.0167 s and 100 steps, half speed 0.5167 s and 25. A frame
// of 0.5 s would need 25 steps but gets eight, so two such frames give 16.
INSTANTIATE_TEST_SUITE_P(Steps, FixedStepTest,
                         ::testing::Values(StepCase{"OneSecondAtSixtyFrames", 1.f / 60, 1, 60, 50},
                                           StepCase{"DoubleSpeed", 1.f / 60, 2, 60, 100}, StepCase{"HalfSpeed", 1.f / 60, 0.5f, 60, 25},
                                           StepCase{"Paused", 1.f / 60, 0, 120, 0},
                                           StepCase{"SlowFramesAreCappedAtEightSteps", 0.5f, 1, 2, 16}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, AtTimeScaleZeroWaitsStandStillWhileUpdatesAndWaitUntilGoOn) {
    Probe& p = addProbe(scene(), "P", "p");
    bool flag = false;
    int checks = 0;
    // The flag and the counter come in as parameters, which the coroutine keeps for its lifetime.
    // Captures would live in the closure, which is destroyed at the end of this statement while
    // the routine still waits.
    p.startRoutine([](bool& f, int& n) -> Routine {
        co_await waitUntil([&] {
            ++n;
            return f;
        });
        note("until done");
    }(flag, checks));
    p.startRoutine([]() -> Routine {
        co_await wait(0.5);
        note("wait done");
    }());
    int counted = 0;
    p.invokeRepeating([&] { ++counted; }, 0.1f, 0.1f);
    engine.time().setTimeScale(0);
    frames(120);
    EXPECT_EQ(p.updates, 120);
    EXPECT_EQ(p.fixedUpdates, 0);
    // The condition is asked once in each frame even though game time stands still.
    EXPECT_EQ(checks, 120);
    EXPECT_FALSE(traced("wait done"));
    EXPECT_EQ(counted, 0);
    flag = true;
    // Still at time scale zero, so this frame ends the condition's wait without moving the timed
    // ones.
    frames(1);
    EXPECT_TRUE(traced("until done"));
    engine.time().setTimeScale(1);
    // Thirty frames are 0.5 s of game time: just enough for the wait, and for repeats at 0.1, 0.2,
    // 0.3, 0.4 and 0.5 s.
    frames(30);
    EXPECT_TRUE(traced("wait done"));
    EXPECT_EQ(counted, 5);
}

} // namespace
} // namespace gh::test
