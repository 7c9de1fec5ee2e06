/*
 * Joins path and reason into the what() text.
 */
#include "platform/render/render.h"

namespace render {

// Pass the bare reason; the prefix is added here.
RenderError::RenderError(const std::string& path, const std::string& reason)
    : std::runtime_error("cannot write \"" + path + "\": " + reason), FilePath(path) {}

} // namespace render
