// Clips play on SDL_mixer channels at their volume times their group's gain, follow the mixer
// at once, and bad sounds or a missing device leave the game silent but running. Runs on
// SDL's dummy audio driver.

#include "SdlFixture.h"

#include "runtime/Resources.h"

#include <cmath>

namespace gh::test {
namespace {

// Plays clips through the engine's backend and reads back the volume and state of their channels
// from the SDL backend. The tests differ in when they ask for sound: after a first frame, where a
// clip loads at once, before it, where the request waits on a channel, or with no device at all.
// `playClip` returns a handle, or -1 when nothing will play, and the later volume, stop and state
// calls take that handle.
class SdlAudioTest : public SdlFixture {
protected:
    // Decibels become a factor of 10^(dB/20), and 128 is SDL_mixer's full volume. Volume 1 at -6
    // dB gives 0.501 * 128 = 64.15, so 64; volume 0.5 at -12 dB gives 16.
    static int level(float volume, float decibels) { return static_cast<int>(std::lround(volume * std::pow(10.f, decibels / 20.f) * 128)); }
    /// The window with its first frame drawn, after which clips load as they are asked for.
    bool openAndDraw(const char* audioDriver = "dummy") {
        // When `open` fails there may be no engine, so this must return before the lines below use
        // it.
        if (!open(Screen::Dummy, 1280, 720, audioDriver)) return false;
        engine->newEmptyScene();
        frames(1);
        return true;
    }
};

TEST_F(SdlAudioTest, ChannelsPlayAtTheGroupGainAndFollowTheMixerAtOnce) {
    ASSERT_TRUE(openAndDraw());
    ASSERT_TRUE(sdl->hasAudio());
    AudioClipRef blip = engine->resources().loadClip("Sdl/Blip");
    ASSERT_TRUE(blip);
    int effect = engine->backend().playClip(*blip, 0.5f, "Effects", true);
    int music = engine->backend().playClip(*blip, 1.f, "Music", true);
    ASSERT_GE(effect, 0);
    ASSERT_GE(music, 0);
    EXPECT_NE(effect, music);
    // Half volume in a group at 0 dB: 0.5 * 128.
    EXPECT_EQ(sdl->channelVolume(effect), 64);
    EXPECT_EQ(sdl->channelVolume(music), level(1, -6)) << "music starts at the mixer's default of -6 dB";

    engine->mixer().setFloat("Effects", -12);
    EXPECT_EQ(sdl->channelVolume(effect), level(0.5f, -12));
    EXPECT_EQ(sdl->channelVolume(music), level(1, -6));
    // At -80 dB the factor is 0.0001, which rounds to 0 for both channels although their own
    // groups have not changed.
    engine->mixer().setFloat("Master", -80);
    EXPECT_EQ(sdl->channelVolume(effect), 0);
    EXPECT_EQ(sdl->channelVolume(music), 0);
    engine->mixer().setFloat("Master", 0);
    EXPECT_EQ(sdl->channelVolume(music), level(1, -6));
    // A duck lowers its group under the player's volume, and lifts again.
    engine->mixer().setDuck("Music", 0.5f);
    // The duck multiplies the gain that the decibels give: 0.5 * 0.501 * 128 rounds to 32. The
    // Effects channel keeps its 16.
    EXPECT_EQ(sdl->channelVolume(music), level(0.5f, -6));
    EXPECT_EQ(sdl->channelVolume(effect), level(0.5f, -12));
    engine->mixer().setDuck("Music", 1);
    EXPECT_EQ(sdl->channelVolume(music), level(1, -6));

    // Back at 0 dB, so that the next sound at volume 1 is expected at exactly 128.
    engine->mixer().setFloat("Effects", 0);
    engine->backend().stopChannel(effect);
    EXPECT_EQ(sdl->channelVolume(effect), -1);
    // A stale handle never stops the sound that took its channel over.
    int next = engine->backend().playClip(*blip, 1.f, "Effects", true);
    engine->backend().stopChannel(effect);
    EXPECT_EQ(sdl->channelVolume(next), 128);
}

TEST_F(SdlAudioTest, ASoundThatDoesNotLoadIsLoggedOnceAndPlaysNothing) {
    ASSERT_TRUE(openAndDraw());
    AudioClipRef broken = engine->resources().loadClip("Sdl/Broken");
    // The clip reference is valid even though its sound is bad; the failure only appears when it
    // is played.
    ASSERT_TRUE(broken);
    EXPECT_EQ(engine->backend().playClip(*broken, 1.f, "Effects", false), -1);
    // The second try fails the same way, but must not add a second log line.
    EXPECT_EQ(engine->backend().playClip(*broken, 1.f, "Effects", false), -1);
    EXPECT_EQ(linesContaining("Sdl/Broken.wav"), 1);
    AudioClipRef blip = engine->resources().loadClip("Sdl/Blip");
    EXPECT_GE(engine->backend().playClip(*blip, 1.f, "Effects", false), 0) << "other sounds still play";
}

TEST_F(SdlAudioTest, SoundsAskedForBeforeTheFirstFrameStartRightAfterIt) {
    // Uses `open` alone, since `openAndDraw` would already draw the first frame.
    ASSERT_TRUE(open(Screen::Dummy));
    AudioClipRef blip = engine->resources().loadClip("Sdl/Blip");
    AudioClipRef broken = engine->resources().loadClip("Sdl/Broken");
    ASSERT_TRUE(blip && broken);
    const int music = engine->backend().playClip(*blip, 1.f, "Music", true);
    const int cancelled = engine->backend().playClip(*blip, 1.f, "Effects", false);
    // The result is not checked here: the file has not been read yet, so the failure only counts
    // after the frame below.
    const int bad = engine->backend().playClip(*broken, 1.f, "Effects", false);
    ASSERT_GE(music, 0);
    ASSERT_GE(cancelled, 0);
    EXPECT_NE(music, cancelled);
    EXPECT_FALSE(sdl->isChannelPlaying(music)) << "nothing is loaded before the first frame";
    EXPECT_EQ(sdl->channelVolume(music), level(1, -6)) << "the waiting channel has its level already";
    EXPECT_EQ(linesContaining("Sdl/Broken.wav"), 0);
    engine->backend().stopChannel(cancelled);
    const int another = engine->backend().playClip(*blip, 0.5f, "Effects", false);
    // Only the low bytes are compared, as two handles can differ as a whole and still name the
    // same channel.
    EXPECT_NE(another & 0xff, music & 0xff) << "a waiting channel is not given to another sound";

    engine->newEmptyScene();
    // This single frame loads the waiting clips, starts those not cancelled and logs the broken
    // one.
    frames(1);
    EXPECT_TRUE(sdl->isChannelPlaying(music));
    EXPECT_TRUE(sdl->isChannelPlaying(another));
    EXPECT_FALSE(sdl->isChannelPlaying(cancelled)) << "stopped while it waited: never plays";
    EXPECT_FALSE(sdl->isChannelPlaying(bad));
    EXPECT_EQ(sdl->channelVolume(bad), -1);
    EXPECT_EQ(linesContaining("Sdl/Broken.wav"), 1);
    EXPECT_EQ(engine->backend().playClip(*broken, 1.f, "Effects", false), -1) << "after the first frame a bad sound fails at once";
}

TEST_F(SdlAudioTest, WithoutAnAudioDeviceTheGameRunsSilentAfterOneLogLine) {
    // SDL knows no driver of this name, so opening the audio fails while the window still opens.
    ASSERT_TRUE(open(Screen::Dummy, 1280, 720, "no-such-driver"));
    EXPECT_FALSE(sdl->hasAudio());
    EXPECT_EQ(linesContaining("AUDIO: no audio device"), 1);
    AudioClipRef blip = engine->resources().loadClip("Sdl/Blip");
    EXPECT_EQ(engine->backend().playClip(*blip, 1.f, "Effects", false), -1);
    engine->mixer().setFloat("Master", -10);
    engine->newEmptyScene();
    frames(3);
    // Counts every audio line since the log began, so neither the refused clip, the mixer change
    // nor the three frames added one to the first.
    EXPECT_EQ(linesContaining("AUDIO:"), 1);
}

} // namespace
} // namespace gh::test
