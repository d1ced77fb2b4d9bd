/*
 * Builds the content bundle in one call: runtime types are registered first, then the caller's
 * optional ones, then the catalogue is loaded and its log lines kept beside the id of the calling
 * thread.
 */
#include "engine/prepared_content.h"

#include "engine/runtime_types.h"

namespace wrapline {

std::shared_ptr<PreparedContent> PreparedContent::prepare(const std::string& content_dir,
                                                          const std::function<void(TypeRegistry&)>& register_types) {
    auto content = std::make_shared<PreparedContent>();
    content->thread = std::this_thread::get_id();
    content->content_dir = content_dir;
    register_runtime_types(content->types);
    if (register_types) register_types(content->types);
    Log log;
    content->catalogue.load(content_dir, log);
    content->catalogue_lines = log.lines();
    return content;
}

}  // namespace wrapline
