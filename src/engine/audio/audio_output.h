#pragma once
// Where played sounds go. The desktop front end plugs in a real back end;
// tests and headless runs keep the recording one.

#include <string>
#include <vector>

namespace wrapline {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // `path` is the sound file in content/ (it may not exist).
    virtual void play(const std::string& clip, const std::string& path) = 0;
    // One clip looped under the sounds, until stopped or replaced.
    virtual void play_music(const std::string& clip, const std::string& path) = 0;
    virtual void stop_music() = 0;
};

// Keeps the names of the clips played, in order.
class RecordingAudioOutput : public AudioOutput {
public:
    void play(const std::string& clip, const std::string& path) override;
    void play_music(const std::string& clip, const std::string&) override { music_ = clip; }
    void stop_music() override { music_.clear(); }
    const std::vector<std::string>& played() const { return played_; }
    // The music looping now; empty when none.
    const std::string& music() const { return music_; }

private:
    std::vector<std::string> played_;
    std::string music_;
};

}  // namespace wrapline
