// The undying droid and the response unit that finishes it.

#include "EnemiesFixture.h"

#include "enemies/MTFScr.h"
#include "enemies/MTFbtnScr.h"
#include "enemies/UndyingDroid.h"
#include "runtime/Label.h"

namespace gh::test {
namespace {

// Plays the fight between a droid that gets up again and the member sent to finish it, in
// simulated time. A beaten droid stops and stands up after its cool-down, or stays down when a
// TutorialManager object exists. A member sent by GoToUDBtn, directly or through the button, walks
// to a downed droid and strikes it; a strike that ends while the droid is down removes it and pays
// the bounty, otherwise the droid lives on. The tests follow speed, positions, money and the
// spawner's count of living enemies.
constexpr int kDroid = 10; // catalogue index: health 250, speed 1.2, bounty 25

class DroidTest : public EnemiesFixture {
protected:
    // The only point lies 100 units below, more than 80 seconds away at speed 1.2, so no droid
    // reaches it and costs a life during a test.
    DroidTest() { route(0, {{0, -100, 0}}); }

    MTFScr& member(Vec3 post) {
        auto& o = scene().createObject("Member");
        // The object is placed before the component starts, because the member later returns to
        // this position as its post.
        o.transform().setPosition(post);
        return o.addComponent<MTFScr>();
    }

    EnemyScr& droid(Vec3 at) {
        // These enemies bypass the spawner's own spawning, so they are counted by hand; their
        // removal takes one off again.
        spawner->EnemiesAlive += 1;
        return startedEnemy(kDroid, at);
    }

    // Needs a started droid: the part is added when the enemy starts, and other kinds do not have
    // it.
    static UndyingDroid& partOf(EnemyScr& e) { return *e.gameObject().getComponent<UndyingDroid>(); }
    static float gap(const Component& a, const Component& b) {
        return planarDistance(a.gameObject().transform().position(), b.gameObject().transform().position());
    }
    double now() { return engine.time().time(); }
};

TEST_F(DroidTest, BeatenDroidStopsAtOnceAndStandsUpAfterItsCoolDown) {
    EnemyScr& d = droid({0, 0, 0});
    d.TakeDamage(250);
    EXPECT_EQ(d.Speed, 0);
    Vec3 downAt = d.transform().position();
    // Just short of the 3 second cool-down; the further 0.2 seconds go just past it.
    seconds(2.9);
    EXPECT_EQ(d.Speed, 0);
    EXPECT_EQ(d.transform().position(), downAt);
    seconds(0.2);
    EXPECT_FLOAT_EQ(d.selfEnemy.Health, 250);
    EXPECT_FLOAT_EQ(d.Speed, 1.2f);
    seconds(1);
    // One second at 1.2 units per second downwards, so it clears the 1 unit asked for here.
    EXPECT_LT(d.transform().position().y, downAt.y - 1);
    EXPECT_EQ(spawner->EnemiesAlive, 1);
}

TEST_F(DroidTest, ADownedDroidShowsItsMarkerCountingDownToItsStandingUp) {
    EnemyScr& d = droid({0, 0, 0});
    GameObject* marker = nullptr;
    for (size_t i = 0; i < d.gameObject().childCount(); ++i)
        if (d.gameObject().child(i)->name() == "DownMarker") marker = d.gameObject().child(i);
    ASSERT_TRUE(marker) << "the enemy template carries the marker";
    // The timer label is found by its place as third child of the marker, so the order of children
    // in the template matters.
    auto timer = [&] { return marker->child(2)->getComponent<Label>()->text; };
    frames(1);
    EXPECT_FALSE(marker->activeSelf()) << "hidden while the droid walks";
    d.TakeDamage(250);
    frames(1);
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_EQ(timer(), "3");
    seconds(1.5);
    // About 1.5 seconds remain, and the timer rounds up to 2.
    EXPECT_EQ(timer(), "2");
    seconds(1.6);
    EXPECT_FALSE(marker->activeSelf()) << "gone once it stands up";
}

TEST_F(DroidTest, InTutorialTheSentMemberFinishesTheDroidAFractionAfterReachingIt) {
    // Has to exist before the droid starts, as the assertion on IsTutorial below requires.
    scene().createObject("TutorialManager");
    MTFScr& m = member({-1, 0, 0});
    auto& button = scene().createObject("SendButton").addComponent<MTFbtnScr>();
    EnemyScr& d = droid({1, 0, 0});
    ASSERT_TRUE(partOf(d).IsTutorial);
    EXPECT_EQ(button.MTFUnit.get(), &m);

    d.TakeDamage(300);
    // Far longer than the cool-down of 3 seconds.
    seconds(10);
    EXPECT_EQ(d.Speed, 0); // never stands up
    EXPECT_TRUE(m.GetStartPos);

    Ref<EnemyScr> ref = refOf(d);
    const Vec3 droidAt = d.transform().position();
    button.GoMTF();
    double reached = -1;
    for (int i = 0; i < 300 && ref; ++i) {
        frames(1);
        // The droid may vanish within the frame just run, so the reference is tested again before
        // it is used.
        if (reached < 0 && ref && gap(m, *ref) < 0.1f) reached = now();
    }
    ASSERT_GE(reached, 0);
    ASSERT_FALSE(ref);
    // Removed at the end of the frame in which the first strike ended.
    EXPECT_NEAR(now() - reached, 0.4, 2.0 / 60);
    EXPECT_EQ(spawner->EnemiesAlive, 0);
    EXPECT_EQ(gm->GameMoney, 125);
    EXPECT_NE(moneyText->text.find("125"), std::string::npos);
    EXPECT_LT(planarDistance(m.transform().position(), droidAt), 0.1f);

    // Home again, and no longer turning itself there.
    seconds(2);
    // Exact equality: the member must end precisely on its post, not merely near it.
    EXPECT_EQ(m.transform().position(), Vec3(-1, 0, 0));
    EXPECT_TRUE(m.StopRotateAtStartPos);
    EXPECT_TRUE(m.GetStartPos);
    // If the member were still turning itself, it would undo this rotation within the half second.
    m.transform().setRotation(45);
    seconds(0.5);
    EXPECT_FLOAT_EQ(m.transform().rotation(), 45);
}

TEST_F(DroidTest, SendingWhileTheDroidWalksLeavesTheMemberAtItsPost) {
    MTFScr& m = member({-1, 0, 0});
    droid({1, 0, 0});
    m.GoToUDBtn();
    // The order is accepted at first; with no droid down, the member is back at its post soon
    // after.
    EXPECT_FALSE(m.GetStartPos);
    seconds(0.5);
    EXPECT_TRUE(m.GetStartPos);
    EXPECT_EQ(m.transform().position(), Vec3(-1, 0, 0));
}

TEST_F(DroidTest, MemberTurnsBackWhenTheDroidStandsUpBeforeItArrives) {
    MTFScr& m = member({-8, 0, 0}); // four seconds away at 2 units/s
    EnemyScr& d = droid({0, 0, 0});
    d.TakeDamage(250);
    m.GoToUDBtn();
    seconds(1);
    EXPECT_FALSE(m.StopRotateAtStartPos);
    EXPECT_EQ(partOf(d).FightingMTF.get(), &m);
    // Facing the droid: its +y axis points along +x.
    EXPECT_NEAR(m.transform().rotation(), -90, 1);
    const float outward = m.transform().position().x;
    // After a second at 2 units per second it is near -6.
    EXPECT_GT(outward, -7);

    seconds(2.2); // the droid stands up at 3 s
    EXPECT_GT(d.Speed, 0);
    EXPECT_TRUE(m.GetStartPos);
    float turnedAt = m.transform().position().x;
    seconds(0.5);
    // Half a second of walking home covers about 1 unit; 0.5 leaves room for the turn.
    EXPECT_LT(m.transform().position().x, turnedAt - 0.5f);
    EXPECT_TRUE(refOf(d));
}

TEST_F(DroidTest, StrikeEndingWhileTheDroidIsUpCostsAPointAndTheNextStrikeWhileDownFinishesIt) {
    EnemyScr& d = droid({0, 0, 0});
    UndyingDroid& part = partOf(d);
    // Shorter than the 0.4 second strike, so the droid is up again when the strike ends.
    part.CoolDownTime = 0.2f;
    Ref<EnemyScr> ref = refOf(d);

    d.TakeDamage(250);
    part.startRoutine(part.TakeDamage());
    seconds(0.5);
    ASSERT_TRUE(ref);
    EXPECT_GT(d.Speed, 0); // stood up before the strike ended
    // This is the droid part's own Health, separate from the enemy's, which standing up restores.
    EXPECT_FLOAT_EQ(part.Health, 0);
    EXPECT_EQ(gm->GameMoney, 100);

    // Now the cool-down outlasts the strike, so the strike ends while the droid is down.
    part.CoolDownTime = 3;
    d.TakeDamage(250);
    part.startRoutine(part.TakeDamage());
    part.startRoutine(part.TakeDamage()); // a second pending strike ends with the droid
    seconds(0.5);
    EXPECT_FALSE(ref);
    EXPECT_EQ(gm->GameMoney, 125);
    EXPECT_EQ(spawner->EnemiesAlive, 0);
}

TEST_F(DroidTest, WithTwoDroidsTheMemberPursuesTheLastOne) {
    scene().createObject("TutorialManager");
    MTFScr& m = member({0, 0, 0});
    EnemyScr& first = droid({-2, 1, 0});
    EnemyScr& last = droid({2, 1, 0});
    // The tutorial object keeps both droids down, so neither drops out as a target while the
    // member walks.
    first.TakeDamage(250);
    last.TakeDamage(250);
    Ref<EnemyScr> firstRef = refOf(first), lastRef = refOf(last);
    m.GoToUDBtn();
    frames(2);
    ASSERT_EQ(m.PreTarget.size(), 2u);
    EXPECT_EQ(m.Target.get(), &partOf(last));
    seconds(0.3);
    // The droids lie on opposite sides, so the sign of x tells which one is pursued.
    EXPECT_GT(m.transform().position().x, 0.3f);
    seconds(2);
    EXPECT_FALSE(lastRef);
    EXPECT_TRUE(firstRef);
    EXPECT_EQ(spawner->EnemiesAlive, 1);
}

TEST_F(DroidTest, SendButtonFindsAMemberThatAppearedAfterIt) {
    auto& button = scene().createObject("SendButton").addComponent<MTFbtnScr>();
    frames(1);
    EXPECT_FALSE(button.MTFUnit);
    MTFScr& m = member({0, 0, 0});
    frames(1);
    // The button started without a member, so the press itself has to look for one.
    button.GoMTF();
    EXPECT_EQ(button.MTFUnit.get(), &m);
    EXPECT_FALSE(m.GetStartPos);
}

} // namespace
} // namespace gh::test
