/*
 * Checks the salted hashes in which login secrets are stored, from making one to comparing a
 * secret with it. HashSecret yields four fields parted by dollar signs: scheme, iteration count,
 * salt and derived key. The tests take that text apart, have Python derive the same key
 * independently, and feed right, nearly right and malformed input to VerifySecret.
 */
#include <gtest/gtest.h>

#include "appserver/secret_hash.h"
#include "server_fixture.h"

using namespace appserver;

namespace {

// An empty part after a final separator is not reported, and an empty text gives no parts.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::stringstream in(s);
    for (std::string part; std::getline(in, part, sep);) parts.push_back(part);
    return parts;
}

} // namespace

// The stored text is PBKDF2-HMAC-SHA256 as Python's hashlib computes it from
// the same secret, salt and iteration count.
TEST(SecretHash, DerivedKeyMatchesPythonHashlib) {
    test_appserver::TScratchFolder folder;
    const std::string secret = "Clave de prueba ñandú";
    const std::string stored = HashSecret(secret, 1000);
    std::vector<std::string> parts = Split(stored, '$');
    ASSERT_EQ(parts.size(), 4u) << stored;
    EXPECT_EQ(parts[0], "pbkdf2-sha256");
    EXPECT_EQ(parts[1], "1000");
    // Each byte is written as two hexadecimal digits, so 16 bytes take 32 characters.
    EXPECT_EQ(parts[2].size(), 32u);  // 16-byte salt

    // The secret goes to Python on its standard input, not on the command line.
    std::string secretFile = folder.File("secret");
    // The temporary stream closes at the end of this statement, before Python opens the file. No
    // line break is added, because Python would hash it as part of the secret.
    std::ofstream(secretFile) << secret;
    std::string command = "/usr/bin/python3 -c \"import hashlib,sys; "
                          "print(hashlib.pbkdf2_hmac('sha256', sys.stdin.buffer.read(), bytes.fromhex('" +
                          parts[2] + "'), 1000).hex())\" < '" + secretFile + "'";
    FILE* p = ::popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[256] = {};
    std::string expected = std::fgets(buf, sizeof buf, p) ? buf : "";
    ASSERT_EQ(::pclose(p), 0);
    // Python's print ends its line with a line break, which the stored key lacks.
    EXPECT_EQ(parts[3] + "\n", expected);
}

TEST(SecretHash, VerifiesOnlyTheRightSecret) {
    const std::string stored = HashSecret("correcta-123", 2000);
    struct TCase {
        const char* Secret;
        bool Matches;
    } cases[] = {
        {"correcta-123", true},
        {"correcta-124", false},
        {"Correcta-123", false},
        {"correcta-12", false},
        {"correcta-1234", false},
        {"", false},
    };
    // The wrong secrets differ by one character, by case, by being one shorter or longer, or by
    // being empty.
    for (const TCase& c : cases) EXPECT_EQ(VerifySecret(c.Secret, stored), c.Matches) << c.Secret;

    // Two hashes of one secret differ by their salt and both verify.
    const std::string again = HashSecret("correcta-123", 2000);
    EXPECT_NE(again, stored);
    EXPECT_TRUE(VerifySecret("correcta-123", again));
}

TEST(SecretHash, MalformedStoredHashesMatchNothing) {
    const std::string good = HashSecret("x", 10);
    std::vector<std::string> parts = Split(good, '$');
    // Apart from the first two, each text spoils a valid hash in one place: scheme, count, salt or
    // number of fields. VerifySecret has to answer false and not throw.
    const std::string bad[] = {
        "",
        "x",
        "sha1$10$" + parts[2] + "$" + parts[3],
        "pbkdf2-sha256$0$" + parts[2] + "$" + parts[3],
        "pbkdf2-sha256$ten$" + parts[2] + "$" + parts[3],
        "pbkdf2-sha256$10$zz$" + parts[3],
        "pbkdf2-sha256$10$" + parts[2],
        "pbkdf2-sha256$10$" + parts[2] + "$" + parts[3] + "$extra",
    };
    for (const std::string& b : bad) EXPECT_FALSE(VerifySecret("x", b)) << b;
    // The same secret matches the unspoiled hash, so the refusals above come from the damage.
    EXPECT_TRUE(VerifySecret("x", good));
}
