#include "platform/os/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/rtl/exceptions.h"

namespace os {

TFileLock::TFileLock(const std::string& lockPath) {
    fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) throw rtl::EInOutError("Cannot create the lock file " + lockPath + ": " + std::strerror(errno));
    // Each object opens the file itself, so the lock also keeps threads of
    // one process apart.
    while (::flock(fd_, LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        int err = errno;
        ::close(fd_);
        throw rtl::EInOutError("Cannot lock " + lockPath + ": " + std::strerror(err));
    }
}

TFileLock::~TFileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

} // namespace os
