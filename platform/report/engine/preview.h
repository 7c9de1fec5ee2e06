#pragma once
// The preview window of the process: whoever drives the user interface
// (the host's driver, a test) installs one handler that receives the
// prepared pages of a report to show and returns when the window is
// closed.  A report's own OnPreview, when assigned, is used instead; with
// neither, the class library's preview window shows the pages.
#include <functional>

#include "platform/report/pages.h"

namespace report {

using TPreviewHandler = std::function<void(const TPreparedPages& pages)>;

// Installs the handler (an empty one disconnects it).
void SetPreviewHandler(TPreviewHandler handler);
const TPreviewHandler& PreviewHandler();

} // namespace report
