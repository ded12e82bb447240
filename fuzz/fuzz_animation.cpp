// An animation set and a sprite description from the fuzzer: the first half of the input is
// the *.anim.json, the rest the *.sprite.json of the sprite it names; an animator then plays
// every trigger for a few frames.

#include "FuzzSupport.h"

#include "runtime/Animator.h"
#include "runtime/SpriteRenderer.h"

#include <filesystem>

using namespace gh;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Game& game = fuzz::game();
    fuzz::Sandbox& sandbox = game.sandbox;
    static bool linked = [&] {
        std::error_code ec;
        std::filesystem::copy_file(std::string(GRIDHOLD_SOURCE_DATA) + "/Resources/UI/Button.svg",
                                   sandbox.dir() + "/Resources/FuzzSprite.svg", ec);
        return true;
    }();
    (void)linked;
    size_t half = size / 2;
    sandbox.write("Resources/FuzzAnim.anim.json", data, half);
    sandbox.write("Resources/FuzzSprite.sprite.json", data + half, size - half);
    Engine engine(game.backend, game.prefs, game.log, sandbox.dir()); // a fresh resource cache
    engine.newEmptyScene();
    GameObject& o = engine.scene().createObject("Animated");
    o.addComponent<SpriteRenderer>().sprite = engine.resources().loadSprite("FuzzSprite");
    auto& animator = o.addComponent<Animator>();
    animator.animations = engine.resources().loadAnimationSet("FuzzAnim");
    if (animator.animations)
        for (const AnimationClip& clip : animator.animations->clips) {
            animator.setTrigger(clip.trigger);
            engine.step();
            engine.step();
        }
    return 0;
}
