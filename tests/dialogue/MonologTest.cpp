// The typed monologue: letters one by one on game time, its end conditions (a press on the
// bubble, a time-out, the droids, the asked acts), a press that completes the typing, the
// pause, the language chosen at its start, and the click per letter.

#include "DialogueFixture.h"

#include "battle/GameManagerScr.h"
#include "enemies/EnemyScr.h"
#include "enemies/UndyingDroid.h"
#include "localisation/LangsList.h"

#include <limits>

namespace gh::test {
namespace {

// Steps monologues through simulated 60 Hz frames and compares the label, the finished flag and
// the game clock with times worked out by hand. A test sets up its scene, then the monologue, then
// runs frames; where monolog() gets no true flag, fields can still be changed before
// setActive(true) lets the typing start. The sums rest on a wait of 0.05 s, three frames, after
// each letter and 2 s more for a timed message. The first frame already shows a letter, so n
// letters stand after 3(n-1)+1 frames: two after 4, three after 7.
constexpr double kFrame = 1.0 / 60;

class MonologTest : public DialogueFixture {
protected:
    /// Runs frames until `done` holds (at most `limit` seconds); the game time it took.
    template <class F> double timeUntil(F done, double limit = 10) {
        double from = now();
        // The limit is counted in frames, not game time, so the loop ends even with the time scale
        // at 0. Running out of frames looks like a normal return, so a caller must still check the
        // condition or the time it gets.
        for (int i = 0; i < static_cast<int>(limit * 60) && !done(); ++i)
            frames(1);
        return now() - from;
    }
    /// A press on the bubble (or its Continue) while `m` shows.
    void press(MonologScr& m) {
        // Calls the handler directly, with no pointer event; the frame after it gives the
        // monologue a chance to act on the press.
        m.Continue();
        frames(1);
    }
    /// An undying droid walking (speed 1) or down (speed 0).
    EnemyScr& droid(float speed) {
        auto& o = scene().createObject("Droid");
        o.addComponent<UndyingDroid>();
        auto& e = o.addComponent<EnemyScr>();
        // Both fields are set, since a record left at another speed would overwrite Speed on the
        // first frame and change whether the droid counts as walking or down.
        e.selfEnemy.startSpeed = e.Speed = speed; // its start takes the record's speed
        return e;
    }
};

TEST_F(MonologTest, TenLettersShowWholeAfterNineDelaysAndEndTwoSecondsAfterTheTrailingWait) {
    MonologScr& m = monolog("Ten letter", MonologType::timeUp, nullptr, true);
    frames(1); // starts: the first letter shows at once
    ASSERT_EQ(label->text, "T");
    const double start = now();
    double whole = timeUntil([&] { return label->text == "Ten letter"; });
    // Ten letters have nine gaps: 9 x 0.05 = 0.45 s. The tolerance is one frame, because an end is
    // seen on a frame boundary, plus a little for rounding.
    EXPECT_NEAR(whole, 0.45, kFrame + 1e-6);
    double end = whole + timeUntil([&] { return m.finished; });
    // 0.45 s of typing, 0.05 s after the last letter and the 2 s time-out make 2.5 s.
    EXPECT_NEAR(end, 2.5, kFrame + 1e-6);
    EXPECT_NEAR(now() - start, 2.5, kFrame + 1e-6);
}

TEST_F(MonologTest, EveryLetterClicksOnTheNearestAudioSourceUpTheParents) {
    auto& parent = scene().createObject("Tutorial");
    auto& click = parent.addComponent<AudioSource>();
    MonologScr& m = monolog("abcd", MonologType::timeUp, &parent, true);
    timeUntil([&] { return m.finished; });
    // Four letters, four clicks: the first letter, shown without a wait, clicks too.
    EXPECT_EQ(click.playCount, 4);
    EXPECT_EQ(errorCount(), 0u);
}

TEST_F(MonologTest, PauseStopsTypingAndTimeUpButNotAPressOrTheDroidCheck) {
    struct Case {
        int escape;
        const char* what;
    };
    // Each kind gets the same steps, and before the press none has its reason to end: the time-out
    // is frozen, nobody has pressed, and the droid still stands.
    for (Case c : {Case{MonologType::timeUp, "timeUp"}, Case{MonologType::onClick, "onClick"}, Case{MonologType::deadAMC, "deadAMC"}}) {
        SCOPED_TRACE(c.what);
        engine.newEmptyScene();
        // The new scene drops the old bubble, so the label must be set again before monolog() is
        // called.
        label = &scene().createObject("Bubble").addComponent<Text>();
        Ref<GameObject> droid = scene().createObject("Droid").ref();
        droid->addComponent<UndyingDroid>();
        MonologScr& m = monolog("abcdef", c.escape, nullptr, true);
        frames(7); // 0.1 s: three letters
        ASSERT_EQ(label->text, "abc");
        engine.time().setTimeScale(0);
        frames(120);
        EXPECT_EQ(label->text, "abc");

        engine.time().setTimeScale(1);
        timeUntil([&] { return label->text == "abcdef"; });
        frames(6); // past the trailing wait
        engine.time().setTimeScale(0);
        // 300 frames are 5 s of unpaused time, well past the 2 s time-out, so an end here would
        // mean that the wait ignores the pause.
        frames(300);
        EXPECT_FALSE(m.finished) << "the time-out stands still";
        // The press is for the first two kinds and the droid's removal for deadAMC; both happen at
        // time scale 0.
        press(m);
        scene().destroy(*droid);
        frames(3);
        EXPECT_TRUE(m.finished);
        engine.time().setTimeScale(1);
    }
}

TEST_F(MonologTest, DroidMonologueEndsRightAfterTypingWhenNoDroidWasEverThere) {
    MonologScr& m = monolog("ab", MonologType::deadAMC, nullptr, true);
    // Two letters with 0.05 s after each give 0.1 s; the second frame of tolerance covers the
    // frame on which the typing starts.
    EXPECT_NEAR(timeUntil([&] { return m.finished; }), 0.1, 2 * kFrame);
}

TEST_F(MonologTest, DroidMonologueWaitsForTheLastDroid) {
    auto& first = scene().createObject("Droid");
    first.addComponent<UndyingDroid>();
    auto& second = scene().createObject("Droid");
    second.addComponent<UndyingDroid>();
    MonologScr& m = monolog("ab", MonologType::deadAMC, nullptr, true);
    frames(60);
    scene().destroy(first);
    frames(60);
    EXPECT_FALSE(m.finished);
    second.setActive(false); // only active droids count
    frames(2);
    EXPECT_TRUE(m.finished);
}

TEST_F(MonologTest, APressWhileTypingShowsTheWholeTextAndOnlyTheNextPressEndsIt) {
    MonologScr& m = monolog("abcdefgh", MonologType::onClick, nullptr, true);
    frames(4);
    ASSERT_EQ(label->text, "ab");
    press(m);
    EXPECT_EQ(label->text, "abcdefgh");
    // Two seconds without input: a press remembered from the typing would end the message in this
    // time.
    frames(120);
    EXPECT_FALSE(m.finished) << "the press that completed the typing does not also move on";
    EXPECT_EQ(label->text, "abcdefgh");
    press(m);
    frames(1);
    EXPECT_TRUE(m.finished);
}

TEST_F(MonologTest, APointerHeldOrPressedElsewhereEndsNoMessage) {
    MonologScr& m = monolog("abc", MonologType::onClick, nullptr, true);
    // This goes through the real input and never calls Continue, which is what tells it apart from
    // press().
    engine.input().pressPointer();
    frames(60);
    engine.input().releasePointer();
    frames(60);
    EXPECT_EQ(label->text, "abc");
    EXPECT_FALSE(m.finished);
}

TEST_F(MonologTest, APressAfterTheTypingEndsATimedMessageEarly) {
    MonologScr& m = monolog("ab", MonologType::timeUp, nullptr, true);
    // The second letter shows on frame 4 and its trailing wait ends about frame 7, so by frame 12
    // the press meets a message that is only waiting for its time-out.
    frames(12);
    ASSERT_EQ(label->text, "ab");
    press(m);
    frames(1);
    EXPECT_TRUE(m.finished);
    EXPECT_LT(now(), 1.0);
}

TEST_F(MonologTest, WaveMessageEndsWhenTheNextWaveBeginsAndNotOnAPress) {
    auto& manager = scene().createObject("Canvas").addComponent<GameManagerScr>();
    // The count is set before the monologue starts, so 2 is the wave already under way and 3 the
    // next one.
    manager.WaveCount = 2;
    MonologScr& m = monolog("ab", MonologType::waveStarted, nullptr, true);
    frames(30);
    press(m);
    frames(30);
    EXPECT_FALSE(m.finished);
    manager.WaveCount = 3;
    frames(2);
    EXPECT_TRUE(m.finished);
}

class DroidLessonTest : public MonologTest {
protected:
    DroidLessonTest() {
        // The dictionary is shared by all tests in the process, so the destructor takes the key
        // out again.
        LangsList::dictionary["tutorial_droid_got_through"].phrases = {{"English", "It got through"}, {"Russian", "Прорвался"}};
    }
    ~DroidLessonTest() override { LangsList::dictionary.erase("tutorial_droid_got_through"); }

    MonologScr& lesson() {
        MonologScr& m = monolog("Send it", MonologType::finishedAMC, nullptr, true);
        // Set before the first frame runs, so the key is in place when the monologue starts.
        m.GotThroughKey = "tutorial_droid_got_through";
        return m;
    }
};

TEST_F(DroidLessonTest, TheLessonEndsWhenTheUnitFinishesADroidThatIsDown) {
    EnemyScr& d = droid(1);
    MonologScr& m = lesson();
    frames(60);
    // A droid's speed when it disappears decides the outcome: at 0 it was finished by the unit,
    // above 0 it got through.
    d.Speed = 0; // beaten down
    frames(60);
    EXPECT_FALSE(m.finished) << "down, but not yet finished";
    scene().destroy(d.gameObject());
    frames(2);
    EXPECT_TRUE(m.finished);
    EXPECT_EQ(label->text, "Send it");
}

TEST_F(DroidLessonTest, ADroidThatGetsThroughIsToldAndTheLessonStartsAgainWithTheNextDroid) {
    EnemyScr& first = droid(1);
    MonologScr& m = lesson();
    frames(60);
    scene().destroy(first.gameObject()); // walked into the base
    // "It got through" has 14 letters, so it is whole after 13 x 0.05 = 0.65 s, inside this
    // second.
    frames(60);
    EXPECT_EQ(label->text, "It got through");
    EXPECT_FALSE(m.finished);
    seconds(5); // read, and no droid yet: the words stay
    EXPECT_EQ(label->text, "It got through");

    EnemyScr& second = droid(1);
    frames(60);
    EXPECT_EQ(label->text, "Send it");
    EXPECT_FALSE(m.finished);
    second.Speed = 0;
    // These frames let the monologue see the droid down before it is destroyed; the lesson should
    // now count it as finished.
    frames(2);
    scene().destroy(second.gameObject());
    frames(2);
    EXPECT_TRUE(m.finished);
}

// Unlike deadAMC, which ends after its typing when there is no droid, this kind needs one to have
// come, and a press is no substitute.
TEST_F(DroidLessonTest, TheLessonWaitsForADroidToCome) {
    MonologScr& m = lesson();
    frames(120);
    EXPECT_FALSE(m.finished);
    press(m);
    frames(10);
    EXPECT_FALSE(m.finished);
}

TEST_F(MonologTest, RussianIsTypedWholeLetterByLetterAndALaterSwitchChangesNothing) {
    // The language must be stored before the first frame, as the words are picked when the
    // monologue starts.
    prefs.setString("Language", "Russian");
    MonologScr& m = monolog("Hello", MonologType::timeUp, nullptr, true, "Привет");
    frames(1);
    EXPECT_EQ(m.Words, "Привет");
    EXPECT_EQ(label->text, "П");
    frames(3); // 0.05 s later: the second letter, both of its bytes
    EXPECT_EQ(label->text, "Пр");
    prefs.setString("Language", "English");
    timeUntil([&] { return m.finished; });
    EXPECT_EQ(label->text, "Привет");
}

TEST_F(MonologTest, UnknownLanguageKeepsTheSceneWordsAndNoWordsGoStraightToTheEnd) {
    prefs.setString("Language", "WhatIsTis???");
    MonologScr& kept = monolog("Hello", MonologType::timeUp, nullptr);
    kept.Words = "Hi";
    kept.gameObject().setActive(true);
    // "Hi" takes 2 x 0.05 s and then the 2 s time-out, 2.1 s in all. The scene's own words differ
    // from the English "Hello" to show which text was kept.
    EXPECT_NEAR(timeUntil([&] { return kept.finished; }), 2.1, 2 * kFrame);
    EXPECT_EQ(label->text, "Hi");

    prefs.setString("Language", "English");
    MonologScr& empty = monolog("", MonologType::timeUp, nullptr, true);
    // With no letters there is no letter wait either, which leaves the bare 2 s.
    EXPECT_NEAR(timeUntil([&] { return empty.finished; }), 2.0, 2 * kFrame);
    EXPECT_EQ(label->text, "");
}

TEST_F(MonologTest, DelaysBelowZeroOrNotANumberAreNoneAndTheMessageStillEnds) {
    MonologScr& m = monolog("abc", MonologType::timeUp, nullptr);
    // Comparisons with NaN are false, so a wait that ends once the elapsed time reaches the delay
    // would never end.
    m.DelayBtwLetters = std::numeric_limits<float>::quiet_NaN();
    m.DelayBtwLines = -1;
    m.gameObject().setActive(true);
    // With the usual delays "abc" would need 2.15 s, about 129 frames; here six must do for both
    // typing and end.
    frames(6);
    EXPECT_EQ(label->text, "abc");
    EXPECT_TRUE(m.finished);
}

TEST_F(MonologTest, MonologueWithoutALabelIsTimedAndSaysWhy) {
    MonologScr& m = monolog("abc", MonologType::timeUp, nullptr);
    // Cleared while the object is still inactive, so the monologue starts without a label.
    m.TextBox = nullptr;
    m.gameObject().setActive(true);
    timeUntil([&] { return m.finished; });
    EXPECT_TRUE(m.finished);
    EXPECT_TRUE(logged("MONOLOG: [Test / Monolog1] TextBox is not set; the words are timed but not shown"));
}

TEST_F(MonologTest, HiddenMonologueStopsAndDoesNotStartAgainWhenShown) {
    MonologScr& m = monolog("abcdef", MonologType::timeUp, nullptr, true);
    frames(4);
    ASSERT_EQ(label->text, "ab");
    m.gameObject().setActive(false);
    frames(60);
    m.gameObject().setActive(true);
    // Five seconds would be enough for the four letters left and the time-out, so the unchanged
    // "ab" shows that the typing was dropped, not put off.
    frames(300);
    EXPECT_EQ(label->text, "ab");
    EXPECT_FALSE(m.finished);
}

} // namespace
} // namespace gh::test
