/*
 * Composes the message once, at construction, and keeps a separate copy of the path.
 */
#include "platform/report/render/render.h"

namespace report::render {

RenderError::RenderError(const std::string& path, const std::string& reason)
    : std::runtime_error("cannot write \"" + path + "\": " + reason), FilePath(path) {}

} // namespace report::render
