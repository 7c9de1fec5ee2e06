#pragma once
// The write callback through which cairo's PDF and PNG writers hand their
// bytes to the file being written.
#include <cairo.h>

#include "platform/os/atomic_file.h"

namespace render {

// closure is the os::TAtomicFile; a failed write stops cairo with a write
// error and the file keeps the system's reason for Close() to raise.
inline cairo_status_t WriteToOutputFile(void* closure, const unsigned char* data, unsigned int length) {
    return static_cast<os::TAtomicFile*>(closure)->Write(data, length) ? CAIRO_STATUS_SUCCESS
                                                                       : CAIRO_STATUS_WRITE_ERROR;
}

} // namespace render
