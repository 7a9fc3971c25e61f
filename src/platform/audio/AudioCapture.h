// AudioCapture.h: records what the mixer plays into a WAV file (16-bit PCM) instead of a sound
// device: the program's offscreen runs mix each frame's worth of samples after the frame and
// write the whole recording when the run ends.
//
//   AudioCapture capture;
//   capture.Open(32000, 1);             // opens the mixer in that format
//   ... after each engine frame: capture.Frame(Time::unscaledDeltaTime());
//   capture.WriteWav("run.wav", error); // closes the mixer
//
// Frames of fixed length give the same recording on every run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

class AudioCapture {
public:
    ~AudioCapture();
    // Opens the mixer at that frequency and channel count (false, with a log line, when the
    // mixer is already open for a device).
    bool Open(int frequency, int channels);
    bool isOpen() const { return open_; }
    // Mixes `seconds` more of sound (fractions of a sample are carried to the next frame).
    void Frame(double seconds);
    // Closes the mixer and writes the recording; false with the reason in `error`. The file is
    // written beside its final name and moved there, so a failed write leaves no partial file.
    bool WriteWav(const std::string& path, std::string& error);

    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    const std::vector<float>& samples() const { return samples_; }  // interleaved

private:
    void Close();

    bool open_ = false;
    int frequency_ = 0;
    int channels_ = 0;
    double carry_ = 0;  // sample frames owed to the next frame
    std::vector<float> samples_;
};

// The bytes of a 16-bit PCM WAV file of the interleaved samples (clipped to [-1, 1]).
std::vector<uint8_t> EncodeWav16(const std::vector<float>& samples, int frequency, int channels);

}  // namespace Platform
