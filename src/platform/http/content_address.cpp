#include "platform/http/content_address.h"

#include <algorithm>
#include <fstream>

#include "engine/core/log.h"

namespace wrapline {

namespace fs = std::filesystem;

namespace {

// Compares whole path components, so /data/promo2 does not count as inside /data/promo, as a
// comparison of text would have it.
bool inside(const fs::path& folder, const fs::path& path) {
    auto [f, p] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return f == folder.end();
}

RefusedAddress refused(std::string_view address, const std::string& why) {
    return {"refused " + quoted_for_log(address) + ": " + why};
}

}  // namespace

bool is_content_address(std::string_view address) { return address.substr(0, content_scheme.size()) == content_scheme; }

std::variant<fs::path, RefusedAddress> content_file(const fs::path& content_dir, std::string_view address) {
    if (!is_content_address(address)) return refused(address, "it is not a content:// address");
    std::string_view rest = address.substr(content_scheme.size());
    rest = rest.substr(0, rest.find_first_of("?#"));
    if (rest.find('\0') != std::string_view::npos) return refused(address, "it holds a NUL byte");
    if (rest.find('\\') != std::string_view::npos) return refused(address, "it holds a backslash");

    fs::path relative;
    // "promo/a" has size 7: the pieces are 0 to 5 and 6 to 7, then `begin` is 8 and the loop ends.
    // Empty pieces and "." are dropped, and no piece holds a slash, so none can replace `relative`
    // with an absolute path. Percent escapes are not decoded.
    for (size_t begin = 0; begin <= rest.size();) {
        size_t end = std::min(rest.find('/', begin), rest.size());
        std::string_view part = rest.substr(begin, end - begin);
        if (part == "..") return refused(address, "it climbs out with \"..\"");
        if (!part.empty() && part != ".") relative /= std::string(part);
        begin = end + 1;
    }
    if (relative.empty() || *relative.begin() != served_content_folder || ++relative.begin() == relative.end())
        return refused(address, "only files under content://" + std::string(served_content_folder) + "/ are served");

    // Links are followed as far as they exist; where they lead must stay inside.
    const fs::path folder = fs::path(content_dir) / served_content_folder;
    std::error_code ec;
    // The folder is resolved as well as the file, so a content folder that is itself reached
    // through a link still matches.
    const fs::path real_folder = fs::weakly_canonical(folder, ec);
    if (ec) return refused(address, "the content folder cannot be read: " + ec.message());
    const fs::path real = fs::weakly_canonical(fs::path(content_dir) / relative, ec);
    if (ec) return refused(address, ec.message());
    if (!inside(real_folder, real)) return refused(address, "a link leads out of the promo folder");
    return real;
}

HttpResult read_content(const fs::path& content_dir, const std::string& address, BodySink& sink,
                        const std::function<bool()>& stopped) {
    auto file = content_file(content_dir, address);
    if (auto* no = std::get_if<RefusedAddress>(&file)) return HttpResult::failed(no->why);
    const fs::path& path = std::get<fs::path>(file);
    std::error_code ec;
    std::ifstream in;
    // A folder or other special file is not opened and so ends as the same 404 as a missing one.
    if (fs::is_regular_file(path, ec)) in.open(path, std::ios::binary);
    if (!in.is_open()) return HttpResult::failed("HTTP 404", 404);

    const size_t limit = sink.max_bytes();
    if (limit > 0 && fs::file_size(path, ec) > limit) return HttpResult::failed(body_too_large_text(limit), 200);
    char buffer[64 * 1024];
    // A stop leaves part of the body in the sink under status 200; CurlHttp::run asks `stopped`
    // again and drops that result.
    while (in && !stopped()) {
        in.read(buffer, sizeof buffer);
        // The last read usually comes up short and sets the fail bit, yet its bytes count: 100000
        // bytes arrive as 65536 and then 34464.
        if (in.gcount() > 0 && !sink.take({buffer, size_t(in.gcount())})) return HttpResult::failed(sink.error(), 200);
    }
    if (in.bad()) return HttpResult::failed("cannot read " + quoted_for_log(address), 200);
    HttpResult found;
    found.status = 200;
    return found;
}

}  // namespace wrapline
