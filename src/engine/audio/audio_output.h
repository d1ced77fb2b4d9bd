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
};

// Keeps the names of the clips played, in order.
class RecordingAudioOutput : public AudioOutput {
public:
    void play(const std::string& clip, const std::string& path) override;
    const std::vector<std::string>& played() const { return played_; }

private:
    std::vector<std::string> played_;
};

}  // namespace wrapline
