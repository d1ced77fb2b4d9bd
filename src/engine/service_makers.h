#pragma once
// How the app hands the machine's services to a runtime it makes. The runtime
// calls each maker once, in its constructor; a maker left empty gives the
// engine's stand-in (no data folder; addresses only logged; no network; no
// video decodes).

#include <functional>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/services/address_opener.h"
#include "engine/services/files.h"
#include "engine/services/http_client.h"
#include "engine/video/video_decoder.h"

namespace wrapline {

struct ServiceMakers {
    // The files of the data folder `data_dir` (never called with "").
    std::function<std::unique_ptr<Files>(const std::string& data_dir, Log& log)> files;
    std::function<std::unique_ptr<AddressOpener>(Log& log)> opener;
    std::function<std::unique_ptr<HttpClient>(const HttpClientContext& host)> http;
    std::function<std::unique_ptr<VideoDecoder>(Log& log)> videos;
};

}  // namespace wrapline
