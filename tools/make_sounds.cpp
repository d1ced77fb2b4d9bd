// Writes the game's sound effects as 16-bit mono WAV files, synthesised from
// a few tones with short envelopes:
//   button_press  a soft click-pop
//   win           a rising major arpeggio with a sparkle
//   lose          a falling, wobbling pair of tones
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

std::vector<float> render(const std::vector<Note>& notes, double seconds) {
    std::vector<float> out(size_t(seconds * kRate), 0.0f);
    for (const Note& n : notes) {
        double phase = 0;
        size_t first = size_t(n.start * kRate), count = size_t(n.length * kRate);
        for (size_t i = 0; i < count && first + i < out.size(); ++i) {
            double t = double(i) / kRate, k = t / n.length;
            double f = n.freq + (n.freq_end - n.freq) * k;
            phase += 2 * kPi * f / kRate;
            double attack = std::min(1.0, t / 0.005);
            double env = attack * std::exp(-4.0 * k) * (1 - k);
            double v = std::sin(phase) + n.brightness * (0.4 * std::sin(2 * phase) + 0.2 * std::sin(3 * phase));
            out[first + i] += float(n.volume * env * v / (1 + 0.6 * n.brightness));
        }
    }
    return out;
}

bool write_wav(const std::string& path, const std::vector<float>& samples) {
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
    u32(kRate);
    u32(kRate * 2);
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
    return 0;
}
