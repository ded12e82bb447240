#pragma once
// Plays an audio clip on a mixer group ("Effects" or "Music").

#include "runtime/Component.h"
#include "runtime/Resources.h"

#include <string>

namespace gh {

template <class T> class TypeBuilder;

class AudioSource : public Component {
public:
    AudioClipRef clip;
    float volume = 1; // 0..1
    bool loop = false;
    bool playOnAwake = false;
    std::string group = "Effects";

    void play();
    void stop();
    /// Times play() was called (for tests and the state dump).
    int playCount = 0;

    void start() override;
    void onDestroy() override;
    static void describe(TypeBuilder<AudioSource>& t);

private:
    int channel_ = -1;
};

} // namespace gh
