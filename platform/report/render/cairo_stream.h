#pragma once
// The write callback through which cairo's PDF and PNG writers hand their
// bytes to a TOutputFile.
#include <cairo.h>

#include "platform/report/render/output_file.h"

namespace report::render {

// closure is the TOutputFile; a failed write stops cairo with a write error
// and the file keeps the reason for Finish() to report.
inline cairo_status_t WriteToOutputFile(void* closure, const unsigned char* data, unsigned int length) {
    return static_cast<TOutputFile*>(closure)->Write(data, length) ? CAIRO_STATUS_SUCCESS
                                                                   : CAIRO_STATUS_WRITE_ERROR;
}

} // namespace report::render
