// The administration's user codes: taken without surrounding blanks and
// checked before the store is asked for the user.
#include <gtest/gtest.h>

#include "appserver/admin.h"
#include "platform/rtl/exceptions.h"
#include "server_fixture.h"

using namespace appserver;
using test_appserver::TScratchFolder;

TEST(UserCodes, AreTrimmedAndCheckedBeforeTheLookup) {
    TScratchFolder folder;
    const std::string path = folder.File("nomina.db");
    CreateStore(path);
    // SaveUser answers true when it adds a user and false when it changes one, which is how the
    // loop below tells the two apart.
    ASSERT_TRUE(SaveUser(path, {.Code = "BLOQ", .Name = "Bloqueada", .Secret = "primera-clave", .TypeText = "CSNNNS",
                                .Blocked = true, .BlockReason = "Retiro"}));

    // The same user, however the code is padded or spelt: a change, which
    // keeps what it does not mention.
    for (const char* code : {"BLOQ ", " BLOQ", "  bloq  "}) {
        EXPECT_FALSE(SaveUser(path, {.Code = code, .Secret = "otra-clave-1", .TypeText = "DSNNNS"})) << code;
    }
    // The three changes left out Name, Blocked and BlockReason, so these keep their first values,
    // while TypeText was given and is replaced.
    std::vector<TUserInfo> users = ListUsers(path);
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0].Code, "BLOQ");
    EXPECT_EQ(users[0].Name, "Bloqueada");
    EXPECT_TRUE(users[0].Blocked);
    EXPECT_EQ(users[0].BlockReason, "Retiro");
    EXPECT_EQ(users[0].TypeText, "DSNNNS");

    EXPECT_TRUE(SaveUser(path, {.Code = " NUEVO ", .Secret = "suficiente", .TypeText = "D"}));
    EXPECT_EQ(ListUsers(path).size(), 2u);
    EXPECT_EQ(ListUsers(path)[1].Code, "NUEVO");

    // Blanks alone trim to an empty code, hence the '' in the message. A tab at the end is not
    // trimmed as a blank but refused. The NUL case passes its length, 4, because the literal alone
    // would end at BL. Byte C3 opens a two-byte UTF-8 character that "(" cannot complete, and
    // NUEVECITO has 9 characters.
    struct TBad {
        std::string Code;
        std::string Message;
    } bad[] = {
        {"", "A user code has 1 to 8 characters: ''"},
        {"   ", "A user code has 1 to 8 characters: ''"},
        {"BLOQ\t", "A user code may not hold control characters"},
        {"BL\nOQ", "A user code may not hold control characters"},
        {std::string("BL\0Q", 4), "A user code may not hold control characters"},
        {"BLOQ\x7F", "A user code may not hold control characters"},
        {"\xC3(", "A user code must be UTF-8 text"},
        {"NUEVECITO", "A user code has 1 to 8 characters: 'NUEVECITO'"},
    };
    // The exact message is compared, so a code refused for the wrong reason fails too.
    for (const TBad& b : bad) {
        try {
            SaveUser(path, {.Code = b.Code, .Secret = "suficiente", .TypeText = "D"});
            ADD_FAILURE() << "accepted '" << b.Code << "'";
        } catch (const rtl::EDatabaseError& e) {
            EXPECT_EQ(e.Message(), b.Message);
        }
    }
    // Still BLOQ and NUEVO: a refused code has stored nothing.
    EXPECT_EQ(ListUsers(path).size(), 2u);
}
