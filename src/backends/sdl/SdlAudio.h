#pragma once
// Sound through SDL_mixer: each clip plays on a mixer channel at its volume times the gain of
// its group ("Effects" or "Music", under "Master"); a mixer change re-levels the playing
// channels at once. Clips are loaded once per file (WAV or OGG). Without an audio device the
// game runs silent after one log line; a clip that does not load is logged once.
//
// Until the window's first frame is on the screen, loading waits: a clip asked for by then
// (the menu's music: decoding its Ogg Vorbis whole takes tens of milliseconds) holds its
// channel and starts as soon as the frame is drawn.
//   implements: SdlBackend's playClip, stopChannel, mixerChanged

#include "runtime/AudioMixer.h"

#include <map>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace gh {

class Log;
struct AudioClip;

class SdlAudio {
public:
    explicit SdlAudio(Log& log) : log_(&log) {}
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    /// Opens the audio device; false (after one log line) when there is none.
    bool open();
    [[nodiscard]] bool isOpen() const { return open_; }

    /// Starts the clip; returns a handle for stop(), or -1 when nothing plays.
    int play(const AudioClip& clip, float volume, const std::string& group, bool loop);
    /// Stops what the handle started; a handle whose sound already ended does nothing.
    void stop(int handle);
    /// Takes the mixer's values and re-levels the playing channels.
    void setMixer(const AudioMixer& mixer);
    /// Holds every playing channel (the app went to the background) or lets them go on.
    void setPaused(bool paused);
    [[nodiscard]] bool isPaused() const { return paused_; }
    /// SDL_mixer's volume (0..128) of the channel behind a handle, or -1 (for tests).
    [[nodiscard]] int channelVolume(int handle) const;
    /// True while the sound behind the handle is playing (for tests).
    [[nodiscard]] bool isPlaying(int handle) const;
    /// While on, clips that are not loaded yet wait, holding their channels; turned off, they
    /// are loaded and start.
    void setLoadingHeld(bool held);

private:
    struct Channel {
        int handle = -1;
        std::string group;
        float volume = 1;
        std::string waitingFor, waitingPath; // the clip's file and path while its loading is held
        bool loop = false;
    };
    /// The channel behind a handle, or -1 when the handle no longer holds one.
    [[nodiscard]] int channelOf(int handle) const;
    bool start(int channel, Mix_Chunk* chunk, bool loop);
    Mix_Chunk* chunk(const AudioClip& clip);
    int freeChannel();
    void applyVolume(int channel);

    Log* log_;
    bool open_ = false;
    bool subsystem_ = false;
    bool paused_ = false;
    bool loadingHeld_ = false;
    AudioMixer mixer_;
    std::map<std::string, Mix_Chunk*> chunks_; // by file; null: did not load
    std::vector<Channel> channels_;
    int serial_ = 0;
};

} // namespace gh
