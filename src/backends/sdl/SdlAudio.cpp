/*
 * Plays sound clips on SDL_mixer channels, handing callers an integer handle for each sound. A
 * play request loads or finds the cached chunk, takes a channel, records handle, group and volume
 * there, and starts it. While loading is held, a clip not yet cached only reserves its channel,
 * and lifting the hold loads and starts it. Later calls go through the handle check, so a handle
 * whose channel has been reused does nothing. The channel table must stay as long as the mixer's
 * own channel list, since both share one index.
 */
#include "backends/sdl/SdlAudio.h"

#include "runtime/Log.h"
#include "runtime/Resources.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace gh {

namespace {

/// Keeps the sound libraries' own chatter off standard error while the device is opened:
/// without a sound device ALSA prints a dozen lines of its configuration search, and the game
/// says what happened in its one log line instead.
class QuietStandardError {
public:
    QuietStandardError() {
#if defined(__unix__) || defined(__APPLE__)
        // Flushed before the switch, so text already buffered still reaches the real standard
        // error.
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
#endif
    }
    ~QuietStandardError() {
#if defined(__unix__) || defined(__APPLE__)
        // Anything buffered while silenced is flushed into /dev/null before the real descriptor
        // returns.
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
#endif
    }
    // A copy would restore and close the same saved descriptor twice.
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};

constexpr int kInitialChannels = 32;
// Must not exceed 1 << kChannelBits (256), or a channel index would spill into the serial number
// of the handle.
constexpr int kMaxChannels = 256;
// A handle is a serial number above the channel index, so a reused channel is told apart.
constexpr int kChannelBits = 8;
} // namespace

SdlAudio::~SdlAudio() {
    if (open_) {
        // Channels stop before their chunks are freed, as the mixer reads the chunk memory while
        // playing.
        Mix_HaltChannel(-1);
        for (auto& [file, c] : chunks_)
            if (c) Mix_FreeChunk(c);
        Mix_CloseAudio();
        Mix_Quit();
    }
    // Tracked apart from open_, because the subsystem may have started although the device did not
    // open.
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::open() {
    std::string failure;
    {
        // Scoped so that standard error is back before the failure is logged below.
        QuietStandardError quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failure = SDL_GetError();
        } else {
            subsystem_ = true;
            Mix_Init(MIX_INIT_OGG);
            if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
                failure = Mix_GetError();
                Mix_Quit();
            }
        }
    }
    if (!failure.empty()) {
        log_->error("AUDIO: no audio device (" + failure + "); the game runs silent");
        return false;
    }
    open_ = true;
    channels_.resize(static_cast<size_t>(Mix_AllocateChannels(kInitialChannels)));
    return true;
}

Mix_Chunk* SdlAudio::chunk(const AudioClip& clip) {
    if (auto it = chunks_.find(clip.file); it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(clip.file.c_str());
    if (!c) log_->error("AUDIO: [" + clip.file + "] cannot load sound \"" + clip.path + "\" (" + Mix_GetError() + "); it plays nothing");
    // A failed load is cached as null too, so a broken file is tried and logged just once.
    chunks_[clip.file] = c;
    return c;
}

int SdlAudio::freeChannel() {
    // Neither playing nor held for a clip whose loading waits.
    for (size_t ch = 0; ch < channels_.size(); ++ch)
        if (channels_[ch].waitingFor.empty() && !Mix_Playing(static_cast<int>(ch))) return static_cast<int>(ch);
    int count = static_cast<int>(channels_.size());
    if (count < kMaxChannels) {
        // Doubles from 32 up to 256; the first of the new channels has the old count as its index.
        const int more = Mix_AllocateChannels(std::min(kMaxChannels, count * 2));
        if (more > count) {
            channels_.resize(static_cast<size_t>(more));
            return count;
        }
    }
    // Every channel is busy: the oldest sound gives way.
    int ch = Mix_GroupOldest(-1);
    if (ch >= 0) Mix_HaltChannel(ch);
    return ch;
}

void SdlAudio::applyVolume(int ch) {
    const Channel& c = channels_[static_cast<size_t>(ch)];
    // Clip volume 0.5 in a group with gain 0.5 gives 0.25, which is 32 of the mixer's 128 steps.
    float v = std::clamp(c.volume, 0.f, 1.f) * mixer_.groupGain(c.group);
    Mix_Volume(ch, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

int SdlAudio::play(const AudioClip& clip, float volume, const std::string& group, bool loop) {
    if (!open_) return -1;
    // A file already in the cache plays at once even while loading is held.
    const bool wait = loadingHeld_ && chunks_.find(clip.file) == chunks_.end();
    Mix_Chunk* c = wait ? nullptr : chunk(clip);
    if (!c && !wait) return -1;
    int ch = freeChannel();
    if (ch < 0 || ch >= static_cast<int>(channels_.size())) return -1;
    // Wraps to 1 after 1 << 22, which keeps the shifted handle within a positive int. Serial 3 on
    // channel 5 gives 3 * 256 + 5 = 773.
    serial_ = serial_ >= (1 << 22) ? 1 : serial_ + 1;
    Channel& info = channels_[static_cast<size_t>(ch)];
    info.handle = (serial_ << kChannelBits) | ch;
    info.group = group;
    info.volume = volume;
    info.loop = loop;
    info.waitingFor = wait ? clip.file : std::string();
    info.waitingPath = wait ? clip.path : std::string();
    // The level is set before the sound starts, so it never begins too loud.
    applyVolume(ch);
    if (!wait && !start(ch, c, loop)) return -1;
    return info.handle;
}

bool SdlAudio::start(int ch, Mix_Chunk* c, bool loop) {
    Channel& info = channels_[static_cast<size_t>(ch)];
    if (Mix_PlayChannel(ch, c, loop ? -1 : 0) < 0) {
        info.handle = -1;
        return false;
    }
    // A sound started during a pause is paused too, and waits for the general resume.
    if (paused_) Mix_Pause(ch);
    return true;
}

void SdlAudio::setLoadingHeld(bool held) {
    loadingHeld_ = held;
    if (held || !open_) return;
    for (size_t ch = 0; ch < channels_.size(); ++ch) {
        Channel& info = channels_[ch];
        if (info.waitingFor.empty()) continue;
        AudioClip clip;
        clip.file = info.waitingFor;
        clip.path = info.waitingPath;
        // Cleared whether or not the load succeeds, so the channel is no longer reserved.
        info.waitingFor.clear();
        if (Mix_Chunk* c = chunk(clip))
            start(static_cast<int>(ch), c, info.loop);
        else
            info.handle = -1;
    }
}

int SdlAudio::channelOf(int handle) const {
    if (!open_ || handle < 0) return -1;
    int ch = handle & ((1 << kChannelBits) - 1);
    // The low bits find the channel, and the full comparison rejects a handle from an earlier
    // sound there.
    if (ch >= static_cast<int>(channels_.size()) || channels_[static_cast<size_t>(ch)].handle != handle) return -1;
    return ch;
}

void SdlAudio::stop(int handle) {
    const int ch = channelOf(handle);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    channels_[static_cast<size_t>(ch)].handle = -1;
    // Drops a pending load as well, so a stopped sound does not start when the hold ends.
    channels_[static_cast<size_t>(ch)].waitingFor.clear();
}

bool SdlAudio::isPlaying(int handle) const {
    const int ch = channelOf(handle);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void SdlAudio::setMixer(const AudioMixer& mixer) {
    if (mixer.values() == mixer_.values() && mixer.ducks() == mixer_.ducks()) return;
    for (const auto& [name, db] : mixer.values())
        mixer_.setFloat(name, db);
    const std::map<std::string, float> before = mixer_.ducks(); // a copy: lifting a duck erases it
    for (const auto& [group, gain] : before)
        if (!mixer.ducks().contains(group)) mixer_.setDuck(group, 1);
    for (const auto& [group, gain] : mixer.ducks())
        mixer_.setDuck(group, gain);
    if (!open_) return;
    for (size_t ch = 0; ch < channels_.size(); ++ch)
        if (channels_[ch].handle >= 0 && Mix_Playing(static_cast<int>(ch))) applyVolume(static_cast<int>(ch));
}

int SdlAudio::channelVolume(int handle) const {
    const int ch = channelOf(handle);
    // A volume of -1 makes the mixer report the level without changing it.
    return ch < 0 ? -1 : Mix_Volume(ch, -1);
}

void SdlAudio::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (!open_) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

} // namespace gh
