// The phone's layout: chosen on a phone or where a given density makes the screen a phone's,
// its values ("phone", "phoneSet", a scene's phone aspect) set over the others only there,
// checked everywhere; templates built again when the layout changes.

#include "runtime/GameObject.h"
#include "runtime/RectTransform.h"
#include "runtime/Text.h"
#include "support/HeadlessFixture.h"

#include <filesystem>
#include <fstream>

namespace gh::test {
namespace {

// Checks which layout the engine picks and which values a scene's objects end up with. A test
// writes JSON to the temporary folder, sets the backend's phone flag, screen or density, and only
// then loads the scene, so the load sees the new setting. It then reads the built objects, the
// engine's layout flag or the logged lines. The template test runs a second engine on a data
// folder of its own, with its own log.
class PhoneLayoutTest : public HeadlessFixture {
protected:
    // The unnamed stream closes at the end of its statement, so the text is on disk before the
    // path is returned.
    std::string write(const std::string& name, const std::string& text) {
        const std::string path = ::testing::TempDir() + "/phone_layout_" + name;
        std::ofstream(path) << text;
        return path;
    }
    // Desktop and phone values differ for everything the tests compare: label size 200 x 60
    // against 300 x 124, font size 30 against 40, and one object that only the phone turns off.
    std::string sceneFile() {
        return write("scene.json", R"({"aspect": 1.7778, "phone": {"aspect": [1.7778, 2.4]}, "objects": [
            {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
              {"name": "Label", "phone": {"RectTransform": {"sizeDelta": [300, 124]}, "Text": {"fontSize": 40}},
               "components": [{"type": "RectTransform", "sizeDelta": [200, 60]}, {"type": "Text", "text": "x", "fontSize": 30}]},
              {"name": "DesktopOnly", "phone": {"active": false}, "components": [{"type": "RectTransform"}]}]}]})");
    }
    // Looks the label up afresh, since a reload replaces the objects. A scene made by sceneFile()
    // must be loaded first.
    Vec2 labelSize() { return scene().findByPath("Canvas/Label")->getComponent<RectTransform>()->sizeDelta; }
};

TEST_F(PhoneLayoutTest, DesktopKeepsItsValuesAndThePhoneTakesItsOwn) {
    // 2532 / 1170 is about 2.16, wider than the desktop's 1.7778 but inside the phone's range up
    // to 2.4. The same window therefore gives 1170 * 1.7778 = 2080 across on the desktop and the
    // full 2532 on the phone.
    backend.setWindowSize({2532, 1170});
    ASSERT_TRUE(engine.loadSceneFileNow(sceneFile()));
    EXPECT_FALSE(engine.isPhoneLayout());
    EXPECT_EQ(labelSize(), (Vec2{200, 60}));
    EXPECT_TRUE(scene().findByPath("Canvas/DesktopOnly")->activeSelf());
    EXPECT_EQ(engine.screenSize(), (Vec2{2080, 1170})) << "a desktop scene keeps 16:9";

    backend.setPhone(true);
    ASSERT_TRUE(engine.loadSceneFileNow(sceneFile()));
    EXPECT_TRUE(engine.isPhoneLayout());
    EXPECT_EQ(labelSize(), (Vec2{300, 124}));
    EXPECT_FLOAT_EQ(scene().findByPath("Canvas/Label")->getComponent<Text>()->fontSize, 40);
    EXPECT_FALSE(scene().findByPath("Canvas/DesktopOnly")->activeSelf());
    EXPECT_EQ(engine.screenSize(), (Vec2{2532, 1170})) << "the phone's view takes the letterbox bars, up to 2.4:1";
    EXPECT_EQ(errorCount(), 0u);
}

TEST_F(PhoneLayoutTest, AGivenDensityMakesASmallScreenAPhonesButTheSystemsDoesNot) {
    struct Case {
        Vec2 screen;
        float ppi;
        bool given, phone;
    };
    // By diagonal, the first screen is about 2789 pixels / 460 = 6 inches and the second about
    // 1469 / 96 = 15 inches. The third would be under 5 inches at 460, but that density is not
    // given, so it stays a desktop.
    for (const Case& c : {Case{{2532, 1170}, 460, true, true}, Case{{1280, 720}, 96, true, false}, Case{{1920, 1080}, 460, false, false}}) {
        backend.setScreenSize(c.screen);
        // Zero stands for no given density; the case's ppi then appears only in the failure
        // message.
        backend.setPixelsPerInch(c.given ? c.ppi : 0);
        ASSERT_TRUE(engine.loadSceneFileNow(sceneFile()));
        EXPECT_EQ(engine.isPhoneLayout(), c.phone) << c.screen.x << "x" << c.screen.y << " at " << c.ppi;
    }
}

TEST_F(PhoneLayoutTest, TemplatesAreBuiltInTheLayoutOfTheSceneThatClonesThem) {
    const std::string dir = ::testing::TempDir() + "/phone_layout_data";
    std::filesystem::create_directories(dir + "/Resources/Prefabs");
    std::filesystem::create_directories(dir + "/scenes");
    // This engine loads by scene name from its data folder, so the folder needs a scene list, the
    // scene and the template.
    std::ofstream(dir + "/build.json") << R"({"scenes": ["Holder"]})";
    std::ofstream(dir + "/Resources/Prefabs/Card.json")
        << R"({"name": "Card", "phone": {"RectTransform": {"sizeDelta": [360, 440]}}, "components": [{"type": "RectTransform", "sizeDelta": [300, 300]}],
               "children": [{"name": "Name", "components": [{"type": "RectTransform"}, {"type": "Text", "fontSize": 25}]}]})";
    std::ofstream(dir + "/scenes/Holder.json") << R"({"objects": [{"template": "Prefabs/Card", "name": "Card",
        "set": {"Name": {"Text": {"text": "desktop"}}}, "phoneSet": {"Name": {"Text": {"text": "phone"}}}}]})";
    Log quiet;
    quiet.setEcho(false);
    Engine data(backend, prefs, quiet, dir);
    // The return to desktop matters: a template kept from the phone pass would still be 360 x 440
    // instead of 300 x 300.
    for (bool phone : {false, true, false}) {
        backend.setPhone(phone);
        ASSERT_TRUE(data.loadSceneNow("Holder"));
        GameObject* card = data.scene().findByPath("Card");
        ASSERT_TRUE(card);
        EXPECT_EQ(card->getComponent<RectTransform>()->sizeDelta, phone ? (Vec2{360, 440}) : (Vec2{300, 300}));
        EXPECT_EQ(data.scene().findByPath("Card/Name")->getComponent<Text>()->text, phone ? "phone" : "desktop");
    }
    // Any line in this engine's own log fails the test, with the line as the message.
    for (const auto& l : quiet.lines())
        ADD_FAILURE() << l.text;
}

TEST_F(PhoneLayoutTest, BadPhoneValuesAreOneLineEachOnEveryLayout) {
    // Five mistakes: an aspect range running downwards, an unknown "zoom", a misspelt field, a
    // component the object lacks, and a string where a bool belongs.
    const std::string file = write("bad.json", R"({"phone": {"aspect": [2.4, 1.5], "zoom": 2}, "objects": [
        {"name": "A", "phone": {"RectTransform": {"sizeDeltaa": [1, 1]}, "Slider": {}, "active": "yes"}, "components": [{"type": "RectTransform"}]}]})");
    for (bool phone : {false, true}) {
        backend.setPhone(phone);
        // Taken before each load, so the five errors are counted per layout and not added up over
        // both passes.
        const size_t before = log.written();
        ASSERT_TRUE(engine.loadSceneFileNow(file));
        EXPECT_EQ(log.countErrors(before), 5u) << (phone ? "phone" : "desktop");
        EXPECT_TRUE(logged("SCENE: [" + file + " / A] no component Slider to set"));
        EXPECT_TRUE(logged("SCENE: [" + file + "] unknown key \"zoom\" in \"phone\""));
        EXPECT_TRUE(logged("SCENE: [" + file + " / A] \"active\" in \"phone\" must be true or false"));
        // The file sets no aspect of its own and its phone range is bad, so 16:9 stays on both
        // layouts.
        EXPECT_EQ(scene().designAspect, 16.f / 9.f);
    }
}

} // namespace
} // namespace gh::test
