// The web build's services: the data folder's files (IndexedDB-backed in the
// page), videos decoded by the browser, and addresses opened by the browser.
// HTTP is the page's fetch; headless under Node there is no network and no
// video decoder.
#include "app/services/app_services.h"

#include "game/game_types.h"
#include "platform/files/data_folder.h"
#include "platform/web/web_services.h"

namespace wrapline {

RuntimeOptions app_runtime_options() {
    RuntimeOptions options;
    options.register_types = register_game_types;
    options.services.files = DataFolder::make;
    options.services.http = web_http_maker();
    options.services.opener = web_opener_maker();
    options.services.videos = web_video_maker();
    options.log_lines_kept = kPlayLogLinesKept;
    return options;
}

void open_addresses_on_desktop(RuntimeOptions& options) { options.services.opener = web_opener_maker(); }

}  // namespace wrapline
