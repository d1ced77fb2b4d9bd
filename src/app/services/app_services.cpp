#include "app/services/app_services.h"

#include "game/game_types.h"
#include "platform/desktop/desktop_opener.h"
#include "platform/files/data_folder.h"
#include "platform/modules/http_module.h"
#include "platform/modules/video_module.h"

namespace wrapline {

RuntimeOptions app_runtime_options() {
    RuntimeOptions options;
    options.register_types = register_game_types;
    options.services.files = DataFolder::make;
    options.services.http = HttpModule::make;
    options.services.videos = VideoModule::make;
    // In play only the black box reads the log's lines, a frame at a time:
    // the rest of the history is only memory that grows with every restart.
    options.log_lines_kept = kPlayLogLinesKept;
    return options;
}

void open_addresses_on_desktop(RuntimeOptions& options) { options.services.opener = DesktopOpener::make; }

}  // namespace wrapline
