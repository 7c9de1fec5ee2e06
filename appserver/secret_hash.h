#pragma once
// Login secrets are kept only as slow salted hashes: PBKDF2-HMAC-SHA256 with a
// 16-byte random salt, stored as one text
//     pbkdf2-sha256$<iterations>$<salt, hex>$<derived key, hex>
// so the work factor can be raised later without invalidating stored hashes.
// Secrets themselves are never stored, logged or printed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace appserver {

constexpr int kSecretHashIterations = 600000;

// Bytes from /dev/urandom; raises rtl::EOSError when it cannot be read.
std::vector<std::uint8_t> RandomBytes(std::size_t count);

std::string HashSecret(std::string_view secret, int iterations = kSecretHashIterations);

// True when secret matches the stored hash (compared in constant time).  A
// malformed stored hash matches nothing.
bool VerifySecret(std::string_view secret, std::string_view storedHash);

// Spends the time of one verification and matches nothing: answering an
// unknown user as slowly as a known one keeps user codes from being guessed
// by timing.
void SpendVerificationTime(std::string_view secret);

// A random secret of `length` characters from an alphabet without look-alike
// letters (no 0/O, 1/l/I).
std::string GenerateSecret(std::size_t length = 20);

} // namespace appserver
