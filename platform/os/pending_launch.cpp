/*
 * Keeps a launch text in a file of the user's own. Reading and writing both settle the folder with
 * PrivateFolder and work on the file that PendingLaunchFile derives from the environment at that
 * moment. Reading leaves the file in place; clearing it takes a separate call of
 * SetPendingLaunchText with an empty text.
 */
#include "platform/os/pending_launch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/os/atomic_file.h"
#include "platform/os/files.h"
#include "platform/os/xdg.h"
#include "platform/rtl/exceptions.h"

namespace os {

namespace {

[[noreturn]] void Refuse(const std::string& path, const std::string& why) {
    throw rtl::EInOutError("The launch parameters at " + path + " are not private: " + why);
}

// Checks the folder; with `create` makes it (and its parents) when
// missing.  False when it is missing and not made.
bool PrivateFolder(const std::string& folder, bool create) {
    struct stat st{};
    // lstat describes a link itself; stat would describe its target, and the test for a symbolic
    // link below could not see one.
    if (::lstat(folder.c_str(), &st) != 0) {
        if (errno != ENOENT) throw rtl::EInOutError("Cannot examine " + folder + ": " + std::strerror(errno));
        if (!create) return false;
        // What is there afterwards is examined again and goes through the same tests as a folder
        // that existed before.
        CreateNativeFolders(folder, 0700);
        if (::lstat(folder.c_str(), &st) != 0)
            throw rtl::EInOutError("Cannot examine " + folder + ": " + std::strerror(errno));
    }
    if (S_ISLNK(st.st_mode)) Refuse(folder, "the folder is a symbolic link");
    if (!S_ISDIR(st.st_mode)) Refuse(folder, "it is not a folder");
    if (st.st_uid != ::geteuid()) Refuse(folder, "the folder belongs to another user");
    // 077 covers the bits of the group and of others: mode 0755 leaves 055, so the folder is set
    // to 0700, while 0700 leaves 0 and needs no change. The owner test comes first, so another
    // user's folder is refused before this step.
    if ((st.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0)
        throw rtl::EInOutError("Cannot make " + folder + " private: " + std::strerror(errno));
    return true;
}

} // namespace

std::string PendingLaunchFolder() {
    std::string base = GetEnv("MORVEX_RUNTIME_DIR");
    if (base.empty()) base = XdgRuntimeDir();
    if (!base.empty()) return base + "/morvex";
    // /tmp is shared by all users, so the user id in the name keeps their folders apart.
    return "/tmp/morvex-" + std::to_string(::geteuid());
}

std::string PendingLaunchFile() {
    const std::string file = PendingLaunchFolder() + "/launch-params";
    const std::string name = GetEnv(kLaunchIdVariable);
    if (name.empty()) return file;
    bool ok = name.size() <= 64;
    // The ranges do not depend on the locale, as isalnum would. '/' and '.' are turned down, so
    // the name cannot lead out of the folder.
    for (unsigned char c : name) ok = ok && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_');
    if (!ok)
        throw rtl::EInOutError(std::string(kLaunchIdVariable) +
                               " names a launch with letters, digits, '-' and '_' (at most 64)");
    return file + "." + name;
}

std::string ReadPendingLaunchText() {
    if (!PrivateFolder(PendingLaunchFolder(), false)) return {};
    std::string file = PendingLaunchFile();
    // O_NOFOLLOW makes the open fail with ELOOP when the file is a symbolic link, and O_CLOEXEC
    // keeps the descriptor from programs this process executes.
    int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return {};
        if (errno == ELOOP) Refuse(file, "the file is a symbolic link");
        throw rtl::EInOutError("Cannot open " + file + ": " + std::strerror(errno));
    }
    // Checked and read through the same descriptor, so the file read is the
    // file checked.
    std::string text;
    // No object owns the descriptor, so whatever is raised in this block has to pass the close in
    // the handler.
    try {
        struct stat st{};
        if (::fstat(fd, &st) != 0) throw rtl::EInOutError("Cannot examine " + file + ": " + std::strerror(errno));
        if (!S_ISREG(st.st_mode)) Refuse(file, "it is not a plain file");
        if (st.st_uid != ::geteuid()) Refuse(file, "the file belongs to another user");
        // Unlike the folder, a file with a looser mode is refused and not tightened, since others
        // may already have changed its text.
        if ((st.st_mode & 077) != 0) Refuse(file, "others may read or write the file");
        char buffer[4096];
        for (;;) {
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n == 0) break;
            // A signal interrupted the read before it got any data, so it is tried again.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) throw rtl::EInOutError("Cannot read " + file + ": " + std::strerror(errno));
            text.append(buffer, static_cast<std::size_t>(n));
        }
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    return text;
}

void SetPendingLaunchText(std::string_view text) {
    std::string folder = PendingLaunchFolder();
    std::string file = PendingLaunchFile();
    if (text.empty()) {
        if (!PrivateFolder(folder, false)) return;
        // A file that is already gone is no error, so the text can be cleared twice.
        if (::unlink(file.c_str()) != 0 && errno != ENOENT)
            throw rtl::EInOutError("Cannot remove " + file + ": " + std::strerror(errno));
        return;
    }
    PrivateFolder(folder, true);
    WriteFileAtomically(file, text, 0600);
}

} // namespace os
