/*
 * Starts and stops a clip through the engine's backend, remembering the channel of the latest
 * play.
 */
#include "runtime/AudioSource.h"

#include "runtime/Backend.h"
#include "runtime/Engine.h"
#include "runtime/TypeRegistry.h"

namespace gh {

void AudioSource::start() {
    if (playOnAwake) play();
}

void AudioSource::play() {
    // Counts the call even when there is no clip or scene to play it.
    ++playCount;
    if (!clip || !sceneOrNull()) return;
    // Replaces the running loop; without this its channel id would be lost and it could not be
    // stopped.
    if (loop) stop();
    channel_ = engine().backend().playClip(*clip, volume, group, loop);
}

void AudioSource::stop() {
    if (channel_ >= 0 && sceneOrNull()) engine().backend().stopChannel(channel_);
    channel_ = -1;
}

void AudioSource::onDestroy() {
    // A one-shot sound may outlive its object.
    if (loop) stop();
}

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("group", &AudioSource::group)
        .field("playCount", &AudioSource::playCount)
        .method("Play", &AudioSource::play)
        .method("Stop", &AudioSource::stop);
}

} // namespace gh
