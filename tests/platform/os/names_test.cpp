// User, computer and host names and the host's IPv4 addresses.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>

#include "os_fixture.h"
#include "platform/os/names.h"
#include "platform/rtl/strings.h"

namespace {

class NamesTest : public TOsTest {};

// The unique IPv4 addresses `getent ahostsv4` lists for a name, in order.
std::vector<std::string> AddressesByGetent(const std::string& name) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(("getent ahostsv4 '" + name + "'").c_str(), "r"), ::pclose);
    std::vector<std::string> addresses;
    char line[512];
    while (pipe && std::fgets(line, sizeof line, pipe.get())) {
        std::string address;
        std::istringstream(line) >> address;
        if (!address.empty() && std::find(addresses.begin(), addresses.end(), address) == addresses.end())
            addresses.push_back(address);
    }
    return addresses;
}

TEST_F(NamesTest, TheUserNameIsTheLoginName) {
    const passwd* pw = ::getpwuid(::geteuid());
    ASSERT_NE(pw, nullptr);
    EXPECT_EQ(os::UserName(), pw->pw_name);

    char16_t buffer[255] = {};
    std::uint32_t size = 255;
    ASSERT_TRUE(os::GetUserNameW(buffer, &size));
    EXPECT_EQ(rtl::Utf16ToUtf8(buffer), pw->pw_name);
    EXPECT_EQ(size, rtl::Utf8ToUtf16(pw->pw_name).size() + 1);  // the NUL counts

    std::uint32_t tooSmall = 1;
    EXPECT_FALSE(os::GetUserNameW(buffer, &tooSmall));
    EXPECT_EQ(tooSmall, size);
}

TEST_F(NamesTest, TheComputerNameIsTheHostsFirstLabelInUpperCase) {
    struct TCase {
        const char* host;
        const char* computer;
    } cases[] = {
        {"nomina01.oficina.example", "NOMINA01"},
        {"a-very-long-host-name", "A-VERY-LONG-HOS"},  // 15 characters at most
        {"Caja", "CAJA"},
    };
    for (const TCase& c : cases) {
        SetEnv("MORVEX_HOSTNAME_OVERRIDE", c.host);
        EXPECT_EQ(os::HostName(), c.host);
        EXPECT_EQ(os::ComputerName(), c.computer);
    }
    SetEnv("MORVEX_HOSTNAME_OVERRIDE", "nomina01.oficina.example");
    char16_t buffer[50] = {};
    std::uint32_t size = 50;
    ASSERT_TRUE(os::GetComputerNameW(buffer, &size));
    EXPECT_EQ(rtl::Utf16ToUtf8(buffer), "NOMINA01");
    EXPECT_EQ(size, 8u);  // without the NUL
    std::uint32_t tooSmall = 8;
    EXPECT_FALSE(os::GetComputerNameW(buffer, &tooSmall));
    EXPECT_EQ(tooSmall, 9u);  // with the NUL
}

TEST_F(NamesTest, TheSystemHostNameIsUsedWithoutOverride) {
    char name[256] = {};
    ASSERT_EQ(::gethostname(name, sizeof name - 1), 0);
    EXPECT_EQ(os::HostName(), name);
}

TEST_F(NamesTest, LocalAddressesAreTheResolversInItsOrder) {
    std::vector<std::string> addresses = os::LocalIPv4Addresses();
    EXPECT_EQ(addresses, AddressesByGetent(os::HostName()));
    SetEnv("MORVEX_HOSTNAME_OVERRIDE", "localhost");
    addresses = os::LocalIPv4Addresses();
    EXPECT_NE(std::find(addresses.begin(), addresses.end(), "127.0.0.1"), addresses.end());
    EXPECT_EQ(addresses, AddressesByGetent("localhost"));
}

TEST_F(NamesTest, AHostThatCannotBeLookedUpHasNoAddresses) {
    for (const char* host : {"no-such-host.invalid", "bad host name!", ""}) {
        SetEnv("MORVEX_HOSTNAME_OVERRIDE", host);
        EXPECT_TRUE(os::LocalIPv4Addresses().empty()) << host;
    }
    EXPECT_TRUE(os::IPv4AddressesOf("").empty());
}

} // namespace
