// AudioListener.h: the listener's master volume and global pause, shared by every audio source.
//
// Both values belong to the running engine: they go back to volume 1, not paused, when the
// engine that they were set under is destroyed.
#pragma once

#include <memory>
#include <string>

namespace Platform {

class AudioListener {
public:
    static float volume();
    static void set_volume(float volume);  // clamped to [0, 1]
    // While paused, every source that does not ignore the listener's pause stands still.
    static bool pause();
    static void set_pause(bool paused);
};

// An output group of the mixer that sources can be routed to. The mixer scales every voice of
// the group by its volume.
class AudioMixerGroup {
public:
    explicit AudioMixerGroup(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    float volume() const { return volume_; }
    void set_volume(float volume) { volume_ = volume < 0 ? 0 : (volume > 1 ? 1 : volume); }

private:
    std::string name_;
    float volume_ = 1;
};

}  // namespace Platform
