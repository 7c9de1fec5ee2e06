#pragma once
// An exclusive lock between processes (and threads) that update the same
// file: held on a lock file beside it for as long as the object lives.  The
// lock file stays in place; removing it could let two writers hold locks on
// different files.
#include <string>

namespace os {

class TFileLock {
public:
    // Blocks until the lock is held.  Raises rtl::EInOutError when the lock
    // file cannot be created or locked.
    explicit TFileLock(const std::string& lockPath);
    ~TFileLock();
    TFileLock(const TFileLock&) = delete;
    TFileLock& operator=(const TFileLock&) = delete;

private:
    int fd_ = -1;
};

} // namespace os
