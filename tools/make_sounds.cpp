// Writes the game's sound effects as 16-bit mono WAV files, synthesised from
// a few tones with short envelopes:
//   button_press  a soft click-pop
//   win           a rising major arpeggio with a sparkle
//   lose          a falling, wobbling pair of tones
//   music_loop    eight seconds of soft arpeggios over a bass line, four
//                 chords at 120 beats a minute, ending where it begins so
//                 it loops without a seam (at a lower rate: it is long)
//
//   make_sounds content/sounds

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979;

struct Note {
    double start, length;  // seconds
    double freq, freq_end; // Hz, glides from one to the other
    double volume;
    double brightness;     // 0 a sine, up to 1 adds overtones
};

std::vector<float> render(const std::vector<Note>& notes, double seconds, int rate = kRate) {
    std::vector<float> out(size_t(seconds * rate), 0.0f);
    for (const Note& n : notes) {
        double phase = 0;
        size_t first = size_t(n.start * rate), count = size_t(n.length * rate);
        for (size_t i = 0; i < count && first + i < out.size(); ++i) {
            double t = double(i) / rate, k = t / n.length;
            double f = n.freq + (n.freq_end - n.freq) * k;
            phase += 2 * kPi * f / rate;
            double attack = std::min(1.0, t / 0.005);
            double env = attack * std::exp(-4.0 * k) * (1 - k);
            double v = std::sin(phase) + n.brightness * (0.4 * std::sin(2 * phase) + 0.2 * std::sin(3 * phase));
            out[first + i] += float(n.volume * env * v / (1 + 0.6 * n.brightness));
        }
    }
    return out;
}

bool write_wav(const std::string& path, const std::vector<float>& samples, int rate = kRate) {
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t data = uint32_t(samples.size() * 2);
    f.write("RIFF", 4);
    u32(36 + data);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(uint32_t(rate));
    u32(uint32_t(rate * 2));
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(data);
    for (float s : samples) {
        double v = std::max(-1.0, std::min(1.0, double(s)));
        u16(uint16_t(int16_t(std::lround(v * 32000))));
    }
    return bool(f);
}

// C, A minor, F, G: a bar each, the bass on the beat, the chord broken into
// eighths above it. Every note ends inside the loop.
std::vector<Note> music_loop_notes() {
    const double chords[4][4] = {
        {130.81, 261.63, 329.63, 392.00},
        {110.00, 220.00, 261.63, 329.63},
        {87.31, 174.61, 220.00, 261.63},
        {98.00, 196.00, 246.94, 293.66},
    };
    const int pattern[8] = {1, 2, 3, 2, 1, 3, 2, 3};
    std::vector<Note> notes;
    for (int bar = 0; bar < 4; ++bar) {
        const double start = bar * 2.0;
        notes.push_back({start, 1.9, chords[bar][0], chords[bar][0], 0.32, 0.2});
        notes.push_back({start + 1.0, 0.9, chords[bar][0] * 2, chords[bar][0] * 2, 0.12, 0.1});
        for (int step = 0; step < 8; ++step) {
            const double f = chords[bar][pattern[step]] * 2;
            notes.push_back({start + step * 0.25, 0.24, f, f, 0.13, 0.35});
        }
    }
    return notes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_sounds OUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    struct Clip {
        const char* name;
        std::vector<Note> notes;
        double seconds;
    };
    const Clip clips[] = {
        {"button_press", {{0, 0.06, 1400, 700, 0.5, 0.3}, {0.004, 0.09, 660, 520, 0.35, 0.1}}, 0.12},
        {"win",
         {{0.00, 0.22, 523.25, 523.25, 0.45, 0.5}, {0.11, 0.22, 659.25, 659.25, 0.45, 0.5},
          {0.22, 0.22, 783.99, 783.99, 0.45, 0.5}, {0.33, 0.55, 1046.5, 1046.5, 0.5, 0.6},
          {0.36, 0.4, 2093, 2093, 0.12, 0.0}},
         0.95},
        {"lose",
         {{0.00, 0.3, 392, 370, 0.45, 0.4}, {0.28, 0.55, 311, 233, 0.45, 0.4}, {0.28, 0.55, 155.5, 116.5, 0.2, 0.2}},
         0.9},
    };
    for (const Clip& c : clips) {
        std::string path = dir + "/" + c.name + ".wav";
        if (!write_wav(path, render(c.notes, c.seconds))) {
            std::fprintf(stderr, "make_sounds: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("wrote %s\n", path.c_str());
    }
    constexpr int kMusicRate = 22050;
    const std::string music = dir + "/music_loop.wav";
    if (!write_wav(music, render(music_loop_notes(), 8.0, kMusicRate), kMusicRate)) {
        std::fprintf(stderr, "make_sounds: cannot write %s\n", music.c_str());
        return 1;
    }
    std::printf("wrote %s\n", music.c_str());
    return 0;
}
