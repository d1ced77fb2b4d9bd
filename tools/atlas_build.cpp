/*
 * Turns a folder of SVG files into one packed image and its JSON index. Every sprite is loaded
 * before anything is packed, and every one is drawn before anything is written, so a bad file ends
 * the run early with a report naming it. The file list, the sprites, their sizes and the packed
 * cells are parallel: index i means the same sprite in each. The results go to temporary names and
 * are then renamed into place.
 */
#include "atlas_build.h"

#include <cairo.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "atlas_packing.h"
#include "svg_sprite.h"

namespace wrapline::art {

namespace fs = std::filesystem;

namespace {

AtlasReport fail(std::string message) { return {false, std::move(message)}; }

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

}  // namespace

AtlasReport build_atlas(const std::string& art_dir, const std::string& out_dir, int width) {
    std::error_code ec;
    if (!fs::is_directory(out_dir, ec)) return fail(out_dir + ": no such folder");
    std::vector<fs::path> files;
    // If the folder cannot be opened, the iterator equals the end iterator and the loop body does
    // not run; the check below then reports the reason. The extension match is case sensitive, so
    // "a.SVG" is skipped.
    for (const auto& entry : fs::directory_iterator(art_dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".svg") files.push_back(entry.path());
    if (ec) return fail(art_dir + ": " + ec.message());
    if (files.empty()) return fail(art_dir + ": no .svg files");
    // Directory order is unspecified. Sorting, with a packer that keeps ties in order, gives the
    // same layout for the same files.
    std::sort(files.begin(), files.end());

    std::vector<std::unique_ptr<SvgSprite>> sprites;
    std::vector<Cell> sizes;
    for (const fs::path& file : files) {
        std::string error;
        auto sprite = SvgSprite::load(file.string(), error);
        if (!sprite) return fail(file.string() + ": " + error);
        sizes.push_back({0, 0, sprite->width(), sprite->height()});
        sprites.push_back(std::move(sprite));
    }
    Packing packing = pack_shelves(sizes, width);
    if (!packing.error.empty()) {
        // The packer's message gives a width but no file. This repeats its test in the same order,
        // so the first match is the sprite the message describes.
        for (size_t i = 0; i < sprites.size(); ++i)
            if (sprites[i]->width() > width) return fail(files[i].string() + ": " + packing.error);
        return fail(packing.error);
    }

    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, packing.width, packing.height));
    // Cairo reports failure through the status of the returned surface, not through a null
    // pointer.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return fail("cannot make a " + std::to_string(packing.width) + " x " + std::to_string(packing.height) + " image");
    std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
    // The ordered variant keeps insertion order, so sprites are listed in sorted file order.
    nlohmann::ordered_json json;
    json["image"] = "atlas.png";
    json["sprites"] = nlohmann::ordered_json::object();
    for (size_t i = 0; i < sprites.size(); ++i) {
        const Cell& cell = packing.cells[i];
        std::string error;
        if (!sprites[i]->render(cr.get(), cell, error)) return fail(files[i].string() + ": " + error);
        json["sprites"][sprites[i]->name()] = {{"rect", {cell.x, cell.y, cell.w, cell.h}},
                                               {"size", sprites[i]->world_size()}};
    }
    cairo_surface_flush(surface.get());

    // Both files are written beside the old ones first, then moved over them.
    const fs::path out(out_dir), png = out / "atlas.png", js = out / "atlas.json";
    const fs::path png_new = out / "atlas.png.new", js_new = out / "atlas.json.new";
    if (cairo_surface_write_to_png(surface.get(), png_new.c_str()) != CAIRO_STATUS_SUCCESS) {
        fs::remove(png_new, ec);
        return fail("cannot write " + png_new.string());
    }
    {
        // The enclosing block closes the stream before the file is renamed.
        std::ofstream stream(js_new);
        stream << json.dump(2) << "\n";
        if (!stream) {
            fs::remove(png_new, ec);
            fs::remove(js_new, ec);
            return fail("cannot write " + js_new.string());
        }
    }
    // The error code is cleared on success, so the second rename runs only if the first one
    // worked.
    fs::rename(png_new, png, ec);
    if (!ec) fs::rename(js_new, js, ec);
    if (ec) return fail("cannot replace the atlas in " + out_dir + ": " + ec.message());
    return {true, "wrote " + png.string() + " (" + std::to_string(packing.width) + "x" +
                      std::to_string(packing.height) + ", " + std::to_string(sprites.size()) + " sprites) and " +
                      js.string()};
}

}  // namespace wrapline::art
