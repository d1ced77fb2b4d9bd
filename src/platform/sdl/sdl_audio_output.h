#pragma once
// Plays sound clips (WAV files from content/sounds/) through SDL audio,
// mixing any number at once. Without an audio device it drops every sound
// silently, so headless runs and CI behave like a muted phone.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/audio_output.h"
#include "platform/module_api/module_warning.h"

namespace wrapline {

class SdlAudioOutput : public AudioOutput {
public:
    // Opens the default device; `warn` hears of a clip that cannot be
    // read, once per clip.
    explicit SdlAudioOutput(ModuleWarning warn = {});
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    bool has_device() const { return device_ != 0; }
    void play(const std::string& clip, const std::string& path) override;
    void play_music(const std::string& clip, const std::string& path) override;
    void stop_music() override;
    // Voices still sounding.
    size_t playing() const;

private:
    struct Samples {
        std::vector<int16_t> data;  // interleaved in the device's channel count
    };
    struct Voice {
        const Samples* samples;
        size_t at = 0;
    };
    static void callback(void* self, uint8_t* stream, int bytes);
    void mix(int16_t* out, size_t count);
    const Samples* load(const std::string& clip, const std::string& path);

    ModuleWarning warn_;
    uint32_t device_ = 0;
    int channels_ = 2;
    int rate_ = 44100;
    bool subsystem_ = false;
    std::map<std::string, std::unique_ptr<Samples>> clips_;  // null entry: unreadable
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    Voice music_{nullptr, 0};  // looped; no samples when none
};

}  // namespace wrapline
