#pragma once
// content://promo/PATH addresses: the promotion feed and videos shipped in
// the content folder's promo/, answered as a server would, so a machine
// without a network still has promotions. Only files of that folder are
// served: a path that climbs out ("..", a link pointing out) is refused.
// The query and fragment are ignored ("api_cross_promotion.php?package=x").

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/services/http_client.h"
#include "platform/http/body_sink.h"

namespace wrapline {

inline constexpr std::string_view content_scheme = "content://";
inline constexpr std::string_view served_content_folder = "promo";

bool is_content_address(std::string_view address);

struct RefusedAddress {
    std::string why;
};

// The file `address` names, or why it is refused; the file need not exist.
std::variant<std::filesystem::path, RefusedAddress> content_file(const std::filesystem::path& content_dir,
                                                                 std::string_view address);

// Reads the file an address names into `sink`, as the answer of a GET: a
// missing file is "HTTP 404". Stops early once `stopped` says so.
HttpResult read_content(const std::filesystem::path& content_dir, const std::string& address, BodySink& sink,
                        const std::function<bool()>& stopped);

}  // namespace wrapline
