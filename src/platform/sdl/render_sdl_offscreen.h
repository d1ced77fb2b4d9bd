#pragma once
// Drawing with SDL's software renderer into a surface of its own: no window
// system, no display. For screenshots, tests and benchmarks.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "platform/module_api/window_api.h"

namespace wrapline {

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(Rgba8, Rgba8) = default;
};

// Pixels by row from the top, four bytes each (r, g, b, a).
struct PixelImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    Rgba8 at(int x, int y) const;  // (0, 0) is the top-left pixel
};

class OffscreenCanvas : public OffscreenPicture {
public:
    OffscreenCanvas(const std::string& atlas_path, ModuleWarning warn, int width = 720, int height = 1280);
    ~OffscreenCanvas() override;
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    // False (with `error()` set) when SDL could not make the surface.
    bool ok() const;
    const std::string& error() const;
    Renderer& renderer() override;
    PixelImage pixels() const;
    // Empty on success, else what went wrong.
    std::string save_png(const std::string& path) const override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Reads a PNG (or any image SDL_image knows) as RGBA pixels.
std::optional<PixelImage> load_image(const std::string& path, std::string* error = nullptr);

}  // namespace wrapline
