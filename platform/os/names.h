#pragma once
// Who and where: the user's login name, the computer name, the host name
// and the host's IPv4 addresses.
//
// The host name is the system's, unless $MORVEX_HOSTNAME_OVERRIDE is set
// (tests use it to name a host that cannot be looked up; set but empty, no
// host name can be read).  The computer name is the host name's first label
// in upper case, at most 15 characters, as Windows gives its computer name.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace os {

// The login name of the user the process runs as; "" when it has none.
std::string UserName();
// The Windows call: on success the name and a NUL are in `buffer` and
// *size is the number of characters written, the NUL included.  When the
// buffer (*size characters) is too small: false, and *size the characters
// needed.  False with *size unchanged when there is no name.
bool GetUserNameW(char16_t* buffer, std::uint32_t* size);

std::string ComputerName();
// The Windows call: on success *size is the name's length without the NUL;
// when the buffer is too small: false, and *size the characters needed,
// the NUL included.
bool GetComputerNameW(char16_t* buffer, std::uint32_t* size);

// "" when it cannot be read.
std::string HostName();
// The IPv4 addresses the resolver gives for the name, dotted decimal, in
// its order and each once; empty when the name is empty or cannot be looked
// up.  Never raises.
std::vector<std::string> IPv4AddressesOf(std::string_view hostName);
// IPv4AddressesOf(HostName()).
std::vector<std::string> LocalIPv4Addresses();

} // namespace os
