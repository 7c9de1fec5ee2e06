/*
 * Keeps the process's one preview handler in a function-local static, built on first use and empty
 * until set.
 */
#include "platform/report/engine/preview.h"

namespace report {

namespace {
TPreviewHandler& Handler() {
    static TPreviewHandler handler;
    return handler;
}
} // namespace

void SetPreviewHandler(TPreviewHandler handler) { Handler() = std::move(handler); }
const TPreviewHandler& PreviewHandler() { return Handler(); }

} // namespace report
