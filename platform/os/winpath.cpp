/*
 * Translates paths between Windows and native form by way of a table of folders, one for each
 * drive letter and one for the network root. NativePath picks the folder from the path's prefix,
 * splits the rest into components, resolves dots and joins the two. WindowsPath goes the other
 * way: it looks for the deepest of those folders that holds the path and puts the Windows prefix
 * in its place. The folders are worked out from the environment at each call, so both directions
 * agree only while the environment stays the same.
 */
#include "platform/os/winpath.h"

#include <optional>
#include <vector>

#include "platform/os/xdg.h"
#include "platform/rtl/exceptions.h"

namespace os {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char UpperLetter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

char LowerLetter(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string WithoutTrailingSlashes(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

// The non-empty components of a path, split at either separator.
std::vector<std::string> Components(std::string_view path) {
    std::vector<std::string> parts;
    std::size_t i = 0;
    while (i < path.size()) {
        while (i < path.size() && IsSeparator(path[i])) ++i;
        std::size_t start = i;
        while (i < path.size() && !IsSeparator(path[i])) ++i;
        if (i > start) parts.emplace_back(path.substr(start, i - start));
    }
    return parts;
}

// Resolves "." and ".." by name; the first `fixed` components (a share's
// server and share name) cannot be climbed out of.
std::vector<std::string> Resolved(const std::vector<std::string>& parts, std::size_t fixed) {
    std::vector<std::string> out;
    for (const std::string& p : parts) {
        if (p == "..") {
            // With `fixed` 2, srv\sh\..\a gives srv, sh, a: the ".." finds just the two fixed
            // parts and is dropped. With 0 a ".." at the drive's root is dropped likewise.
            if (out.size() > fixed) out.pop_back();
        } else if (p != ".") {
            out.push_back(p);
        }
    }
    return out;
}

std::string Joined(std::string root, const std::vector<std::string>& parts, bool trailing) {
    for (const std::string& p : parts) {
        // A root of "/" already ends in a slash and gets no second one; an empty root gets none,
        // so the result stays relative.
        if (!root.empty() && root.back() != '/') root += '/';
        root += p;
    }
    if (trailing && (root.empty() || root.back() != '/')) root += '/';
    return root;
}

// A native folder and the Windows prefix that stands for it.
struct TMappedFolder {
    std::string native;   // without trailing slash
    std::string windows;  // "C:" or "\\" (network)
    bool network = false;
};

std::vector<TMappedFolder> MappedFolders() {
    std::vector<TMappedFolder> folders;
    // The order A to Z matters: WindowsPath keeps the first of equally deep folders.
    for (char d = 'A'; d <= 'Z'; ++d) folders.push_back({DriveFolder(d), std::string(1, d) + ":", false});
    folders.push_back({UncRoot(), "\\\\", true});
    return folders;
}

// The rest of `path` below `folder` ("" for the folder itself), or nothing
// when the folder does not hold it.
std::optional<std::string_view> Below(std::string_view path, std::string_view folder) {
    // "/" ends in the separator itself, so the boundary test further down would refuse "/home"
    // here. The path must be absolute, which WindowsPath has checked.
    if (folder == "/") return path.substr(1);
    if (path.substr(0, folder.size()) != folder) return std::nullopt;
    std::string_view rest = path.substr(folder.size());
    if (rest.empty()) return rest;
    // The match must end where a component ends: "/data/c2" is not below "/data/c".
    if (rest.front() != '/') return std::nullopt;
    return rest.substr(1);
}

std::string Backslashed(std::string_view s) {
    std::string out(s);
    for (char& c : out) if (c == '/') c = '\\';
    return out;
}

// Native absolute path with doubled slashes counted once.
std::string SingleSlashes(std::string_view path) {
    std::string out;
    for (char c : path)
        if (c != '/' || out.empty() || out.back() != '/') out += c;
    return out;
}

} // namespace

std::string DriveFolder(char drive) {
    if (!IsDriveLetter(drive)) throw rtl::EConvertError("'" + std::string(1, drive) + "' is not a drive letter");
    std::string var = std::string("MORVEX_DRIVE_") + UpperLetter(drive);
    std::string folder = GetEnv(var.c_str());
    if (!folder.empty()) return WithoutTrailingSlashes(folder);
    // Reached only without a setting for the drive, so MORVEX_DRIVE_Z can move Z away from the
    // root.
    if (UpperLetter(drive) == 'Z') return "/";
    return XdgDataHome() + "/morvex/drive_" + LowerLetter(drive);
}

std::string UncRoot() {
    std::string root = GetEnv("MORVEX_UNC_ROOT");
    return WithoutTrailingSlashes(root.empty() ? XdgDataHome() + "/morvex/unc" : root);
}

std::string NativePath(std::string_view w) {
    // This comes before the network test, so a path that starts with two forward slashes counts as
    // native.
    if (w.empty() || w.front() == '/') return std::string(w);
    bool trailing = IsSeparator(w.back());
    if (w.size() >= 2 && IsSeparator(w[0]) && IsSeparator(w[1]))
        return Joined(UncRoot(), Resolved(Components(w), 2), trailing);
    if (w.size() >= 2 && IsDriveLetter(w[0]) && w[1] == ':') {
        std::string_view rest = w.substr(2);
        // "C:\a\..\b\" leaves the single component b and a trailing separator, which gives the
        // folder of C plus "/b/".
        return Joined(DriveFolder(w[0]), Resolved(Components(rest), 0), trailing && !rest.empty());
    }
    if (IsSeparator(w[0])) return Joined(DriveFolder('C'), Resolved(Components(w), 0), trailing);
    // A relative path does not go through Resolved, so its "." and ".." stay for the file system
    // to follow.
    return Joined("", Components(w), trailing);
}

std::string WindowsPath(std::string_view nativePath) {
    if (nativePath.empty()) return {};
    if (nativePath.front() != '/') return Backslashed(nativePath);
    std::string path = SingleSlashes(nativePath);
    // The deepest folder wins; between equal folders the first drive letter.
    const std::vector<TMappedFolder> folders = MappedFolders();
    const TMappedFolder* best = nullptr;
    std::string_view bestRest;
    for (const TMappedFolder& f : folders) {
        std::optional<std::string_view> rest = Below(path, f.native);
        // The network root itself names no server and has no network form; a drive that holds it
        // may still give one.
        if (!rest || (f.network && rest->empty())) continue;
        // All candidates are leading parts of the same path, so the longer one is the deeper one.
        // bestRest looks into `path`, which must outlive it.
        if (!best || f.native.size() > best->native.size()) {
            best = &f;
            bestRest = *rest;
        }
    }
    if (!best) return path;
    if (best->network) return best->windows + Backslashed(bestRest);
    // For the drive's folder itself the rest is empty and the result is "C:\", backslash included.
    return best->windows + "\\" + Backslashed(bestRest);
}

} // namespace os
