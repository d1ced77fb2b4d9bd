/*
 * Mixes WAV clips into the 16-bit stream SDL asks for. SDL runs callback on its own audio thread,
 * which hands the buffer to mix, while play, play_music and stop_music change voices_ and music_
 * from the game's side; mutex_ guards those two. load converts a clip to the device's rate and
 * channels once and keeps it in clips_, whose entries stay while the object lives, so the plain
 * pointers held by voices remain valid.
 */
#include "platform/sdl/sdl_audio_output.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace wrapline {

SdlAudioOutput::SdlAudioOutput(ModuleWarning warn) : warn_(std::move(warn)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    subsystem_ = true;
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioOutput::callback;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) return;
    channels_ = have.channels;
    rate_ = have.freq;
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
    if (device_) SDL_CloseAudioDevice(device_);  // the callback is done after this
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::callback(void* self, uint8_t* stream, int bytes) {
    // Two bytes make one sample, and both channels count: 1024 stereo frames are 4096 bytes, so a
    // count of 2048.
    static_cast<SdlAudioOutput*>(self)->mix(reinterpret_cast<int16_t*>(stream), size_t(bytes) / 2);
}

void SdlAudioOutput::mix(int16_t* out, size_t count) {
    std::fill(out, out + count, int16_t(0));
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        const std::vector<int16_t>& d = v.samples->data;
        // Finished voices are erased below and play lets no empty clip in, so at stays under the
        // size and the subtraction cannot wrap.
        size_t n = std::min(count, d.size() - v.at);
        for (size_t i = 0; i < n; ++i) out[i] = int16_t(std::clamp(int(out[i]) + int(d[v.at + i]), -32768, 32767));
        v.at += n;
    }
    std::erase_if(voices_, [](const Voice& v) { return v.at >= v.samples->data.size(); });
    if (!music_.samples) return;
    const std::vector<int16_t>& m = music_.samples->data;
    for (size_t i = 0; i < count; ++i) {
        // Under the effects, a little quieter.
        out[i] = int16_t(std::clamp(int(out[i]) + int(m[music_.at]) * 3 / 5, -32768, 32767));
        if (++music_.at >= m.size()) music_.at = 0;
    }
}

const SdlAudioOutput::Samples* SdlAudioOutput::load(const std::string& clip, const std::string& path) {
    auto it = clips_.find(path);
    if (it != clips_.end()) return it->second.get();
    std::unique_ptr<Samples> samples;
    SDL_AudioSpec wav_format{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.c_str(), &wav_format, &buffer, &length)) {
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, wav_format.format, wav_format.channels, wav_format.freq, AUDIO_S16SYS, Uint8(channels_), rate_) >= 0) {
            // SDL converts in place, so the buffer must have room for the largest stage, len_mult
            // times the input.
            std::vector<Uint8> work(size_t(length) * size_t(std::max(cvt.len_mult, 1)));
            std::memcpy(work.data(), buffer, length);
            cvt.buf = work.data();
            cvt.len = int(length);
            if (!cvt.needed || SDL_ConvertAudio(&cvt) == 0) {
                size_t bytes = cvt.needed ? size_t(cvt.len_cvt) : length;
                samples = std::make_unique<Samples>();
                samples->data.resize(bytes / 2);
                std::memcpy(samples->data.data(), work.data(), samples->data.size() * 2);
            }
        }
        SDL_FreeWAV(buffer);
    }
    if (!samples && warn_) warn_("sound '" + clip + "' (" + path + ") could not be read: " + SDL_GetError());
    // A failed clip is stored as null, so later calls find it and neither read the file nor warn
    // again.
    return (clips_[path] = std::move(samples)).get();
}

void SdlAudioOutput::play(const std::string& clip, const std::string& path) {
    if (!device_) return;
    // Loading comes before the lock, so reading a file does not hold up the audio thread.
    const Samples* s = load(clip, path);
    if (!s || s->data.empty()) return;
    std::lock_guard lock(mutex_);
    voices_.push_back({s, 0});
}

void SdlAudioOutput::play_music(const std::string& clip, const std::string& path) {
    if (!device_) return;
    const Samples* s = load(clip, path);
    std::lock_guard lock(mutex_);
    // An unreadable or empty clip leaves no samples and so silences earlier music; mix relies on
    // this, as it reads m[0] without checking the size.
    music_ = Voice{s && !s->data.empty() ? s : nullptr, 0};
}

void SdlAudioOutput::stop_music() {
    std::lock_guard lock(mutex_);
    music_ = Voice{nullptr, 0};
}

size_t SdlAudioOutput::playing() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

}  // namespace wrapline
