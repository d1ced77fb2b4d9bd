#pragma once
// One sprite drawn as an SVG file: its name is the file's, its cell in the
// atlas is the file's width and height in pixels, and its width in world
// units is the root element's atlas:size attribute (1 when left out).

#include <memory>
#include <string>

#include "atlas_packing.h"

typedef struct _RsvgHandle RsvgHandle;
typedef struct _cairo cairo_t;

namespace wrapline::art {

class SvgSprite {
public:
    // Reads and parses the file; on failure `error` says what is wrong with it.
    static std::unique_ptr<SvgSprite> load(const std::string& path, std::string& error);
    ~SvgSprite();
    SvgSprite(const SvgSprite&) = delete;
    SvgSprite& operator=(const SvgSprite&) = delete;

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    double world_size() const { return world_size_; }

    // Draws the whole picture into `cell`, clipped to it.
    bool render(cairo_t* target, const Cell& cell, std::string& error) const;

private:
    SvgSprite() = default;
    std::string name_;
    int width_ = 0, height_ = 0;
    double world_size_ = 1;
    RsvgHandle* handle_ = nullptr;
};

// The atlas:size attribute of the document's root element: 1 when there is
// none, false with `error` set when it is not a positive number.
bool read_world_size(const std::string& svg_text, double& size, std::string& error);

}  // namespace wrapline::art
