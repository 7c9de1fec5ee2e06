/*
 * Turns login secrets into salted PBKDF2 hashes, checks secrets against such hashes, and makes
 * random bytes and new secrets. HashSecret and VerifySecret meet in the stored text: one writes
 * scheme, iterations, salt and key joined by "$", and the other has Parse split it and derives a
 * key with the values found there. DeriveKey does the slow work for both and for
 * SpendVerificationTime. Salts and generated secrets draw on RandomBytes.
 */
#include "appserver/secret_hash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "platform/rtl/exceptions.h"

namespace appserver {
namespace {

constexpr std::string_view kScheme = "pbkdf2-sha256";
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kKeyBytes = 32;

// Writes the high half of each byte first, as FromHex expects: 63 becomes "3f", which reads back
// as 3 * 16 + 15.
std::string ToHex(const std::vector<std::uint8_t>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// Empty text, an odd length or a character that is not a hex digit gives false. After a bad digit,
// out may hold the bytes before it, so callers must not use it then.
bool FromHex(std::string_view hex, std::vector<std::uint8_t>& out) {
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    if (hex.empty() || hex.size() % 2 != 0) return false;
    out.clear();
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    }
    return true;
}

std::vector<std::uint8_t> DeriveKey(std::string_view secret, const std::vector<std::uint8_t>& salt, int iterations,
                                    std::size_t keyBytes) {
    std::vector<std::uint8_t> key(keyBytes);
    if (PKCS5_PBKDF2_HMAC(secret.data(), static_cast<int>(secret.size()), salt.data(), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), static_cast<int>(key.size()), key.data()) != 1)
        throw rtl::Exception("The secret hash could not be computed");
    return key;
}

struct TStoredHash {
    int Iterations = 0;
    std::vector<std::uint8_t> Salt;
    std::vector<std::uint8_t> Key;
};

// The loop runs one step past the end so that the last piece is closed too. A trailing "$"
// therefore adds an empty fifth part, and the text is refused.
bool Parse(std::string_view text, TStoredHash& out) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == '$') {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    if (parts.size() != 4 || parts[0] != kScheme) return false;
    long iterations = 0;
    for (char c : parts[1]) {
        // The limit is tested before multiplying, so the largest value that can result is
        // 100000000 * 10 + 9 = 1000000009, which fits an int; one more digit is refused. An empty
        // field leaves 0 and fails the test below.
        if (c < '0' || c > '9' || iterations > 100000000) return false;
        iterations = iterations * 10 + (c - '0');
    }
    if (iterations < 1) return false;
    out.Iterations = static_cast<int>(iterations);
    return FromHex(parts[2], out.Salt) && FromHex(parts[3], out.Key);
}

} // namespace

std::vector<std::uint8_t> RandomBytes(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw rtl::EOSError(std::string("Cannot open /dev/urandom: ") + std::strerror(errno));
    std::size_t done = 0;
    while (done < count) {
        ssize_t n = ::read(fd, bytes.data() + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        // Zero bytes count as a failure too, since the loop would otherwise never end.
        if (n <= 0) {
            int err = errno;
            ::close(fd);
            throw rtl::EOSError(std::string("Cannot read /dev/urandom: ") + std::strerror(err));
        }
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return bytes;
}

std::string HashSecret(std::string_view secret, int iterations) {
    if (iterations < 1) throw rtl::Exception("The secret hash needs at least one iteration");
    std::vector<std::uint8_t> salt = RandomBytes(kSaltBytes);
    std::vector<std::uint8_t> key = DeriveKey(secret, salt, iterations, kKeyBytes);
    std::string out = std::string(kScheme) + "$" + std::to_string(iterations) + "$" + ToHex(salt) + "$" + ToHex(key);
    // A plain memset on memory about to be freed may be optimised away; OPENSSL_cleanse is not.
    OPENSSL_cleanse(key.data(), key.size());
    return out;
}

bool VerifySecret(std::string_view secret, std::string_view storedHash) {
    TStoredHash stored;
    if (!Parse(storedHash, stored)) return false;
    // Iterations and key length come from the stored text, so hashes made with other settings
    // still verify. The two keys thus have equal length, and FromHex has refused an empty one,
    // with which a comparison of no bytes would match every secret.
    std::vector<std::uint8_t> key = DeriveKey(secret, stored.Salt, stored.Iterations, stored.Key.size());
    bool same = CRYPTO_memcmp(key.data(), stored.Key.data(), key.size()) == 0;
    OPENSSL_cleanse(key.data(), key.size());
    return same;
}

void SpendVerificationTime(std::string_view secret) {
    // The derived key is wiped unread, so the salt's content does not matter. The time equals a
    // real check only for hashes stored with kSecretHashIterations; raising that constant makes
    // unknown users slower than users with older hashes.
    static const std::vector<std::uint8_t> salt(kSaltBytes, 0);
    std::vector<std::uint8_t> key = DeriveKey(secret, salt, kSecretHashIterations, kKeyBytes);
    OPENSSL_cleanse(key.data(), key.size());
}

std::string GenerateSecret(std::size_t length) {
    // With these 57 characters the limit below is 256 - 28 = 228: byte 60 gives index 3, "d", and
    // byte 230 is skipped.
    static constexpr std::string_view alphabet = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    // 256 is not a multiple of the alphabet's size: bytes past the last whole
    // multiple are thrown away so that every character is equally likely.
    const unsigned limit = 256 - 256 % alphabet.size();
    std::string out;
    while (out.size() < length) {
        // Twice the needed bytes usually suffice, as about one in nine is skipped; if not, the
        // outer loop draws again.
        for (std::uint8_t b : RandomBytes(length * 2)) {
            if (b >= limit) continue;
            out += alphabet[b % alphabet.size()];
            if (out.size() == length) break;
        }
    }
    return out;
}

} // namespace appserver
