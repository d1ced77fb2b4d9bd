/*
 * Loads an SVG file into a sprite and draws it through librsvg into a rectangle of a cairo target.
 * Loading reads the file once and parses that text twice: librsvg builds the picture and supplies
 * the pixel size, then a small GMarkup pass picks out the world size. A sprite is handed out only
 * when every step has passed; otherwise the caller gets null and a one-line message. The librsvg
 * handle made while loading is what drawing uses later, and the sprite owns it until destroyed.
 */
#include "svg_sprite.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace wrapline::art {

namespace {

struct RootScan {
    bool seen = false;
    std::string size;  // the attribute's text, empty when absent
};

void on_start(GMarkupParseContext*, const gchar*, const gchar** names, const gchar** values, gpointer data,
              GError** error) {
    auto* scan = static_cast<RootScan*>(data);
    scan->seen = true;
    // GMarkup does not resolve namespaces, so the prefix is compared literally: the attribute must
    // be spelled with "atlas:" whatever the document binds that prefix to.
    for (int i = 0; names[i]; ++i)
        if (std::strcmp(names[i], "atlas:size") == 0) scan->size = values[i];
    // Only the root element matters: stop here.
    g_set_error_literal(error, G_MARKUP_ERROR, G_MARKUP_ERROR_INVALID_CONTENT, "done");
}

// librsvg's messages may end in a line break; ours are one line each.
std::string one_line(const GError* failure, const char* otherwise) {
    std::string text = failure ? failure->message : otherwise;
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
}

}  // namespace

bool read_world_size(const std::string& text, double& size, std::string& error) {
    GMarkupParser parser{};
    parser.start_element = on_start;
    RootScan scan;
    GMarkupParseContext* context = g_markup_parse_context_new(&parser, GMarkupParseFlags(0), &scan, nullptr);
    GError* failure = nullptr;
    g_markup_parse_context_parse(context, text.data(), gssize(text.size()), &failure);
    // An error here is the normal outcome, since on_start raises one to stop the parse. Success is
    // judged by scan.seen instead, which stays false if the text breaks before its first element.
    if (failure) g_error_free(failure);
    g_markup_parse_context_free(context);
    size = 1;
    if (!scan.seen) {
        error = "no root element";
        return false;
    }
    // An attribute that is present but empty also ends here and keeps the default of 1.
    if (scan.size.empty()) return true;
    char* end = nullptr;
    // Unlike strtod this ignores the locale, so "1.5" reads the same everywhere. The end check
    // then refuses trailing text such as "2px", and isfinite refuses "inf" and "nan", which do
    // parse.
    double value = g_ascii_strtod(scan.size.c_str(), &end);
    if (end == scan.size.c_str() || *end != '\0' || !std::isfinite(value) || value <= 0) {
        error = "atlas:size \"" + scan.size + "\" is not a positive number";
        return false;
    }
    size = value;
    return true;
}

std::unique_ptr<SvgSprite> SvgSprite::load(const std::string& path, std::string& error) {
    gchar* bytes = nullptr;
    gsize length = 0;
    GError* failure = nullptr;
    if (!g_file_get_contents(path.c_str(), &bytes, &length, &failure)) {
        error = one_line(failure, "cannot be read");
        g_error_free(failure);
        return nullptr;
    }
    const std::string text(bytes, length);
    g_free(bytes);

    // The constructor is private, so std::make_unique cannot be used. From here on, each early
    // return releases the handle through the destructor.
    std::unique_ptr<SvgSprite> sprite(new SvgSprite);
    sprite->name_ = std::filesystem::path(path).stem().string();
    // Relative references (an embedded image, say) resolve beside the file.
    GFile* base = g_file_new_for_path(path.c_str());
    // The stream borrows the bytes without copying them, so text must outlive it.
    GInputStream* stream = g_memory_input_stream_new_from_data(text.data(), gssize(text.size()), nullptr);
    sprite->handle_ = rsvg_handle_new_from_stream_sync(stream, base, RSVG_HANDLE_FLAGS_NONE, nullptr, &failure);
    g_object_unref(stream);
    g_object_unref(base);
    if (!sprite->handle_) {
        error = one_line(failure, "not an SVG document");
        if (failure) g_error_free(failure);
        return nullptr;
    }
    double w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(sprite->handle_, &w, &h)) {
        error = "the svg element needs a width and a height in pixels";
        return nullptr;
    }
    // Whole numbers make the int casts below exact: 64 passes, 64.5 is refused.
    if (w < 1 || h < 1 || w != std::floor(w) || h != std::floor(h)) {
        error = "width and height must be whole pixels, at least 1 (they are " + std::to_string(w) + " x " +
                std::to_string(h) + ")";
        return nullptr;
    }
    sprite->width_ = int(w);
    sprite->height_ = int(h);
    if (!read_world_size(text, sprite->world_size_, error)) return nullptr;
    return sprite;
}

SvgSprite::~SvgSprite() {
    if (handle_) g_object_unref(handle_);
}

bool SvgSprite::render(cairo_t* target, const Cell& cell, std::string& error) const {
    cairo_save(target);
    cairo_rectangle(target, cell.x, cell.y, cell.w, cell.h);
    cairo_clip(target);
    RsvgRectangle viewport{double(cell.x), double(cell.y), double(cell.w), double(cell.h)};
    GError* failure = nullptr;
    const bool drawn = rsvg_handle_render_document(handle_, target, &viewport, &failure);
    // Restoring before the result is checked keeps the clip from leaking into later drawing, even
    // after a failure.
    cairo_restore(target);
    if (!drawn) {
        error = one_line(failure, "could not be drawn");
        if (failure) g_error_free(failure);
    }
    return drawn;
}

}  // namespace wrapline::art
