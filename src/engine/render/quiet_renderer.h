#pragma once
// A renderer in front of another that passes a frame on only when it differs
// from the last one it passed: a static screen is drawn and shown once, and
// then the target (a window's present above all) sleeps until something
// visible changes. Each frame is kept as its list of calls and compared with
// the last one shown; a run-time image counts as changed when its source or
// serial does. `show_next` forces the next frame through (the window was
// exposed or resized: its pixels are gone).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/renderer.h"

namespace wrapline {

class QuietRenderer : public Renderer {
public:
    explicit QuietRenderer(Renderer& target) : target_(target) {}

    void show_next() { forced_ = true; }
    uint64_t frames_shown() const { return shown_; }
    uint64_t frames_skipped() const { return skipped_; }
    // The calls of the latest frame drawn, shown or not.
    size_t calls_of_last_frame() const { return last_.calls.size(); }

    void begin_frame() override;
    void end_frame() override;
    void clear(Color color) override;
    void fill_rect(Rect rect, Color color) override;
    void fill_triangles(const std::vector<Vec2>& points, Color color) override;
    void draw_sprite(const SpriteQuad& quad) override;
    void draw_text(const std::string& text, Rect rect, float size, Color color, TextAlign align) override;
    void draw_rgba(const RgbaImage& image, Rect rect) override;
    void set_clip(std::optional<Rect> rect) override;

private:
    enum class Op : uint8_t { Clear, FillRect, Triangles, Sprite, Text, Rgba, Clip, NoClip };
    // One call; what it needs beyond these lives in the frame's side lists.
    struct Call {
        Op op;
        TextAlign align = TextAlign::Left;
        bool grey = false;
        bool has_source = false;
        Color color{};
        Rect rect{};
        float size = 0;
        std::array<Vec2, 4> corners{};
        uint32_t first = 0, count = 0;  // points, or the text's index
        RgbaImage image{};
        bool operator==(const Call& b) const;
    };
    struct Frame {
        std::vector<Call> calls;
        std::vector<Vec2> points;
        std::vector<std::string> texts;
        size_t text_count = 0;  // texts past this are spare strings kept for reuse
        void clear();
        bool operator==(const Frame& b) const;
    };

    void replay(const Frame& frame);

    Renderer& target_;
    Frame frame_, last_;
    bool has_last_ = false;
    bool forced_ = false;
    uint64_t shown_ = 0, skipped_ = 0;
    std::vector<Vec2> scratch_;  // the points of one replayed call
};

}  // namespace wrapline
