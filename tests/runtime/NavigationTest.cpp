// The keyboard's and pads' focus over the UI: arrows and Tab move it, Enter and A press, a
// panel with a control that closes it takes the focus and gives it back, the controls' key
// labels show for the input in use, and the pointer hides all of it.

#include "CanvasFixture.h"

#include "runtime/Button.h"
#include "runtime/Image.h"
#include "runtime/Navigation.h"
#include "runtime/RectTransform.h"
#include "runtime/Shortcut.h"

#include <string>
#include <vector>

namespace gh::test {
namespace {

class NavigationTest : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        probe = &scene().createObject("Probe").addComponent<Probe>();
    }

    /// A 200 x 100 button at `pos` from the middle of its parent (the canvas, 1920 x 1080)
    /// whose click notes "probe:Hit `id`".
    GameObject& button(const std::string& name, Vec2 pos, int id, GameObject* parent = nullptr) {
        auto& o = scene().createObject(name, parent ? parent : canvas);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0.5f, 0.5f};
        rt.anchoredPosition = pos;
        rt.sizeDelta = {200, 100};
        o.addComponent<Image>();
        MethodBinding m;
        m.target = probe->gameObject().ref();
        m.component = "Probe";
        m.method = "Hit";
        m.arg = id;
        o.addComponent<Button>().onClick.push_back(m);
        return o;
    }
    /// A full-screen panel with a backdrop that takes the clicks under it.
    GameObject& panel(const std::string& name) {
        auto& o = scene().createObject(name, canvas);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchorMin = {0, 0};
        rt.anchorMax = {1, 1};
        o.addComponent<Image>();
        return o;
    }
    Shortcut& keys(GameObject& o) {
        auto* s = o.getComponent<Shortcut>();
        return s ? *s : o.addComponent<Shortcut>();
    }
    void key(Key k) {
        engine.input().pressKey(k);
        frames(1);
    }
    void pad(PadButton b) {
        engine.input().pressPad(b);
        engine.input().releasePad(b);
        frames(1);
    }
    NavigationSystem& nav() { return engine.navigation(); }
    std::vector<std::string> labels() {
        std::vector<std::string> out;
        for (const auto& l : nav().labels())
            out.push_back(l.control->name() + " " + l.text);
        return out;
    }

    Probe* probe = nullptr;
};

// Three buttons in a row and one under the middle one, which is off; the focus goes to the
// nearest control each way, passing by the one that is off, and Enter presses it.
TEST_F(NavigationTest, ArrowsGoToTheNearestControlThatWayAndEnterPressesIt) {
    GameObject& left = button("Left", {-400, 200}, 1);
    GameObject& middle = button("Middle", {0, 200}, 2);
    GameObject& right = button("Right", {400, 220}, 3);
    GameObject& below = button("Below", {0, -200}, 4);
    below.getComponent<Button>()->interactable = false;
    frames(1);
    EXPECT_FALSE(nav().isShown());

    // The first key after the pointer only shows where the focus is: the first control.
    key(Key::Right);
    EXPECT_TRUE(nav().isShown());
    EXPECT_EQ(nav().focused(), &left);
    struct Step {
        Key key;
        GameObject* to;
    };
    for (const Step& s : {Step{Key::Right, &middle}, Step{Key::D, &right}, Step{Key::Right, &right}, Step{Key::Down, &right},
                          Step{Key::Left, &middle}, Step{Key::Down, &middle}}) {
        key(s.key);
        EXPECT_EQ(nav().focused(), s.to) << "after " << keyName(s.key);
    }
    EXPECT_TRUE(traceOf("probe:Hit").empty());
    key(Key::Enter);
    EXPECT_EQ(traceOf("probe:Hit"), std::vector<std::string>{"probe:Hit 2"});
    const NavigationSystem::Frame f = nav().frame();
    EXPECT_TRUE(f.shown);
    EXPECT_EQ(f.rect.x, middle.getComponent<RectTransform>()->screenRect.x);

    // Tab goes round in drawing order, Shift+Tab back.
    key(Key::Tab);
    EXPECT_EQ(nav().focused(), &right);
    key(Key::Tab);
    EXPECT_EQ(nav().focused(), &left);
    key(Key::BackTab);
    EXPECT_EQ(nav().focused(), &right);

    // The pointer's move hides the frame; the next arrow shows it again without moving it.
    engine.input().movePointer({5, 5});
    frames(1);
    EXPECT_FALSE(nav().isShown());
    EXPECT_FALSE(nav().frame().shown);
    key(Key::Left);
    EXPECT_EQ(nav().focused(), &right);
}

// A panel over the screen: its first control takes the focus, the controls under its backdrop
// are out of reach of the focus and of their keys, the pad's B presses its closer, and the
// focus goes back to where it was.
TEST_F(NavigationTest, APanelTakesTheFocusKeepsItAndGivesItBackWhenItCloses) {
    GameObject& under = button("Under", {-400, 0}, 1);
    keys(under).key = "n";
    GameObject& other = button("Other", {400, 0}, 2);
    frames(1);
    key(Key::Tab);
    key(Key::Tab);
    ASSERT_EQ(nav().focused(), &other);

    GameObject& p = panel("Panel");
    GameObject& ok = button("Ok", {-150, 0}, 10, &p);
    GameObject& close = button("Close", {150, 0}, 11, &p);
    keys(close).pad = "b";
    frames(2);
    EXPECT_EQ(nav().focused(), &ok);
    for (Key k : {Key::Tab, Key::Tab, Key::Right})
        key(k);
    EXPECT_EQ(nav().focused(), &close);
    key(Key::N); // under the backdrop: no click would reach it
    EXPECT_TRUE(traceOf("probe:Hit").empty());

    pad(PadButton::B);
    EXPECT_EQ(traceOf("probe:Hit"), std::vector<std::string>{"probe:Hit 11"});
    EXPECT_FALSE(engine.input().backDown()) << "the closer took the B: nothing else sees it";

    scene().destroy(p);
    frames(2);
    EXPECT_EQ(nav().focused(), &other);
    key(Key::N);
    EXPECT_TRUE(traced("probe:Hit 1"));
}

// The d-pad and the stick: a press moves at once, quick presses in following frames each move,
// a held one moves again after kFirstRepeat and then every kRepeat, and the stick moves once
// for each push past kStickPush.
TEST_F(NavigationTest, HeldDirectionsRepeatAndEveryNewPressOrPushMoves) {
    std::vector<GameObject*> row;
    for (int i = 0; i < 8; ++i)
        row.push_back(&button("B" + std::to_string(i), {-840.f + 240.f * static_cast<float>(i), 0}, i));
    frames(1);
    auto at = [&] {
        for (size_t i = 0; i < row.size(); ++i)
            if (nav().focused() == row[i]) return static_cast<int>(i);
        return -1;
    };
    pad(PadButton::Right); // shows the focus, on the first
    ASSERT_EQ(at(), 0);
    pad(PadButton::Right);
    pad(PadButton::Right);
    EXPECT_EQ(at(), 2) << "two quick presses, two moves";

    engine.input().pressPad(PadButton::Left);
    frames(1);
    EXPECT_EQ(at(), 1);
    frames(static_cast<int>(NavigationSystem::kFirstRepeat * 60) - 2);
    EXPECT_EQ(at(), 1) << "no repeat before the first wait is over";
    frames(2);
    EXPECT_EQ(at(), 0);
    engine.input().releasePad(PadButton::Left);
    frames(1);

    engine.input().movePadAxis(PadAxis::LeftX, 0.3f); // a rest's drift
    frames(1);
    EXPECT_EQ(at(), 0);
    for (float x : {0.8f, 1.f, 0.2f, 0.9f}) {
        engine.input().movePadAxis(PadAxis::LeftX, x);
        frames(1);
    }
    EXPECT_EQ(at(), 2) << "two pushes past the threshold";
    frames(static_cast<int>((NavigationSystem::kFirstRepeat + 2 * NavigationSystem::kRepeat) * 60) + 1);
    EXPECT_EQ(at(), 5) << "held: once after the first wait and twice after";
}

// Labels show the key of the input in use: the key's cap or the label asked for; the pad's
// buttons while a pad is in use; none for the pointer.
TEST_F(NavigationTest, KeyLabelsShowTheKeysOfTheInputInUse) {
    GameObject& wave = button("Wave", {-400, 0}, 1);
    keys(wave).key = "n";
    keys(wave).pad = "y";
    GameObject& speed = button("Speed", {0, 0}, 2);
    keys(speed).keyLabel = "F";
    keys(speed).padLabel = "LB RB";
    GameObject& close = button("Close", {400, 0}, 3);
    keys(close).pad = "b";
    keys(close).keyLabel = "Esc";
    button("Plain", {0, -300}, 4);
    frames(1);
    EXPECT_TRUE(labels().empty());

    key(Key::Tab);
    EXPECT_EQ(labels(), (std::vector<std::string>{"Wave N", "Speed F", "Close Esc"}));
    pad(PadButton::Down);
    EXPECT_EQ(labels(), (std::vector<std::string>{"Wave Y", "Speed LB RB", "Close B"}));
    pad(PadButton::Y);
    EXPECT_EQ(traceOf("probe:Hit"), std::vector<std::string>{"probe:Hit 1"});
    engine.input().pressPointer();
    frames(1);
    EXPECT_TRUE(labels().empty());
}

} // namespace
} // namespace gh::test
