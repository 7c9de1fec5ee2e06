/*
 * Asks the C library for the user, the host and its addresses, and keeps no state. ComputerName
 * and LocalIPv4Addresses both start from HostName, so the override variable steers them as well.
 * The two calls with a char16_t buffer convert the same names to UTF-16. A failed lookup shows as
 * an empty text, an empty list or false.
 */
#include "platform/os/names.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "platform/rtl/strings.h"

namespace os {

namespace {

// Copies `text` and a NUL into the buffer when it fits.
bool CopyOut(const std::string& text, char16_t* buffer, std::uint32_t capacity) {
    std::u16string wide = rtl::Utf8ToUtf16(text);
    // A name of 4 characters needs a capacity of 5. On false the buffer is left untouched.
    if (!buffer || wide.size() + 1 > capacity) return false;
    std::copy(wide.begin(), wide.end(), buffer);
    buffer[wide.size()] = u'\0';
    return true;
}

std::uint32_t WideLength(const std::string& text) {
    return static_cast<std::uint32_t>(rtl::Utf8ToUtf16(text).size());
}

} // namespace

std::string UserName() {
    // The effective user id decides; $USER counts only when the password database gives no name.
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name) return pw->pw_name;
    if (const char* user = std::getenv("USER")) return user;
    return {};
}

bool GetUserNameW(char16_t* buffer, std::uint32_t* size) {
    std::string name = UserName();
    if (!size || name.empty()) return false;
    // CopyOut needs the caller's capacity, so it runs before *size is overwritten.
    bool fits = CopyOut(name, buffer, *size);
    *size = WideLength(name) + 1;  // the NUL counts, written or needed
    return fits;
}

std::string ComputerName() {
    std::string host = HostName();
    // "pc7.lan" gives "PC7"; without a dot find returns npos and the whole name is taken.
    std::string name = rtl::UpperCase(host.substr(0, host.find('.')));
    return name.substr(0, 15);
}

bool GetComputerNameW(char16_t* buffer, std::uint32_t* size) {
    std::string name = ComputerName();
    if (!size || name.empty()) return false;
    bool fits = CopyOut(name, buffer, *size);
    *size = WideLength(name) + (fits ? 0 : 1);  // the NUL counts only when needed
    return fits;
}

std::string HostName() {
    if (const char* forced = std::getenv("MORVEX_HOSTNAME_OVERRIDE")) return forced;
    char name[256] = {};
    // The last byte is held back and stays zero, so the name ends there even if gethostname cuts
    // it without a NUL.
    if (::gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

std::vector<std::string> IPv4AddressesOf(std::string_view hostName) {
    std::vector<std::string> addresses;
    if (hostName.empty()) return addresses;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Without a socket type the resolver may list an address once for each type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(std::string(hostName).c_str(), nullptr, &hints, &found) != 0) return addresses;
    for (const addrinfo* a = found; a; a = a->ai_next) {
        if (a->ai_family != AF_INET || !a->ai_addr) continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* in = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
        if (!::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) continue;
        if (std::find(addresses.begin(), addresses.end(), text) == addresses.end()) addresses.emplace_back(text);
    }
    ::freeaddrinfo(found);
    return addresses;
}

std::vector<std::string> LocalIPv4Addresses() { return IPv4AddressesOf(HostName()); }

} // namespace os
