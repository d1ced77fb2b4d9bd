/*
 * Records each draw call into frame_ and decides in end_frame whether the target gets any of it. A
 * frame equal to last_ is dropped; otherwise replay sends the whole list on, and the two frames
 * swap so that the one just shown becomes the next reference. Nothing reaches the target while
 * drawing, so calls belong between begin_frame, which empties the record, and end_frame. Points
 * and strings sit in side lists that calls refer to by index.
 */
#include "engine/render/quiet_renderer.h"

#include <algorithm>

namespace wrapline {

bool QuietRenderer::Call::operator==(const Call& b) const {
    const Call& a = *this;
    if (a.op != b.op) return false;
    switch (a.op) {
        case Op::Clear: return a.color == b.color;
        case Op::FillRect: return a.rect == b.rect && a.color == b.color;
        // The points are compared by the frame. `first` needs no check, being the sum of the
        // earlier counts.
        case Op::Triangles: return a.count == b.count && a.color == b.color;
        case Op::Sprite:
            return a.has_source == b.has_source && (!a.has_source || a.rect == b.rect) && a.corners == b.corners &&
                   a.color == b.color && a.grey == b.grey;
        // The string is compared in the frame's own list.
        case Op::Text:
            return a.rect == b.rect && a.size == b.size && a.color == b.color && a.align == b.align;
        case Op::Rgba:
            // The pixels themselves are the stream's: its serial says when they change.
            return a.rect == b.rect && a.image.source == b.image.source && a.image.serial == b.image.serial &&
                   a.image.width == b.image.width && a.image.height == b.image.height;
        case Op::Clip: return a.rect == b.rect;
        case Op::NoClip: return true;
    }
    return false;
}

// text_count is compared before the strings, so std::equal never runs past b.texts; spare strings
// beyond the count are ignored.
bool QuietRenderer::Frame::operator==(const Frame& b) const {
    const Frame& a = *this;
    // The calls carry the counts, so equal calls and equal lists are equal frames.
    return a.calls == b.calls && a.points == b.points && a.text_count == b.text_count &&
           std::equal(a.texts.begin(), a.texts.begin() + std::ptrdiff_t(a.text_count), b.texts.begin());
}

void QuietRenderer::Frame::clear() {
    calls.clear();
    points.clear();
    // The strings stay in place for draw_text to overwrite.
    text_count = 0;
}

void QuietRenderer::begin_frame() { frame_.clear(); }

void QuietRenderer::end_frame() {
    // The first frame goes through because has_last_ is still false. A skipped frame stays in
    // frame_ until the next begin_frame clears it.
    if (has_last_ && !forced_ && frame_ == last_) {
        ++skipped_;
        return;
    }
    replay(frame_);
    forced_ = false;
    has_last_ = true;
    ++shown_;
    // Swapping also hands the older frame's storage to the next recording. It has to follow the
    // replay, since frame_ no longer holds the new frame afterwards.
    std::swap(frame_, last_);
}

void QuietRenderer::clear(Color color) {
    Call c{Op::Clear};
    c.color = color;
    frame_.calls.push_back(c);
}

void QuietRenderer::fill_rect(Rect rect, Color color) {
    Call c{Op::FillRect};
    c.rect = rect;
    c.color = color;
    frame_.calls.push_back(c);
}

void QuietRenderer::fill_triangles(const std::vector<Vec2>& points, Color color) {
    Call c{Op::Triangles};
    c.color = color;
    // Taken before the insert: if the first call adds 6 points, the second starts at 6.
    c.first = uint32_t(frame_.points.size());
    c.count = uint32_t(points.size());
    frame_.points.insert(frame_.points.end(), points.begin(), points.end());
    frame_.calls.push_back(c);
}

void QuietRenderer::draw_sprite(const SpriteQuad& quad) {
    Call c{Op::Sprite};
    c.has_source = quad.source.has_value();
    if (quad.source) c.rect = *quad.source;
    c.corners = quad.corners;
    c.color = quad.tint;
    c.grey = quad.grey;
    frame_.calls.push_back(c);
}

void QuietRenderer::draw_text(const std::string& text, Rect rect, float size, Color color, TextAlign align) {
    Call c{Op::Text};
    c.rect = rect;
    c.size = size;
    c.color = color;
    c.align = align;
    c.first = uint32_t(frame_.text_count);
    // Strings are kept from frame to frame so a steady screen allocates nothing.
    if (frame_.text_count == frame_.texts.size())
        frame_.texts.push_back(text);
    else
        frame_.texts[frame_.text_count] = text;
    ++frame_.text_count;
    frame_.calls.push_back(c);
}

void QuietRenderer::draw_rgba(const RgbaImage& image, Rect rect) {
    Call c{Op::Rgba};
    c.rect = rect;
    // This copies the pointer, not the pixels, so they must stay valid until end_frame has
    // replayed the call.
    c.image = image;
    frame_.calls.push_back(c);
}

void QuietRenderer::set_clip(std::optional<Rect> rect) {
    Call c{rect ? Op::Clip : Op::NoClip};
    if (rect) c.rect = *rect;
    frame_.calls.push_back(c);
}

void QuietRenderer::replay(const Frame& frame) {
    target_.begin_frame();
    for (const Call& c : frame.calls) {
        switch (c.op) {
            case Op::Clear: target_.clear(c.color); break;
            case Op::FillRect: target_.fill_rect(c.rect, c.color); break;
            case Op::Triangles:
                // fill_triangles takes a whole vector, so this call's slice is copied out;
                // scratch_ keeps its capacity between calls.
                scratch_.assign(frame.points.begin() + c.first, frame.points.begin() + c.first + c.count);
                target_.fill_triangles(scratch_, c.color);
                break;
            case Op::Sprite: {
                SpriteQuad q;
                // Stays unset for a missing sprite, so the target can still tell.
                if (c.has_source) q.source = c.rect;
                q.corners = c.corners;
                q.tint = c.color;
                q.grey = c.grey;
                target_.draw_sprite(q);
                break;
            }
            case Op::Text: target_.draw_text(frame.texts[c.first], c.rect, c.size, c.color, c.align); break;
            case Op::Rgba: target_.draw_rgba(c.image, c.rect); break;
            case Op::Clip: target_.set_clip(c.rect); break;
            case Op::NoClip: target_.set_clip(std::nullopt); break;
        }
    }
    target_.end_frame();
}

}  // namespace wrapline
