/*
 * Runs stores through their life on real files in scratch folders: refusal of files that are not
 * usable stores, creation, secrets and user administration. Most tests make a store with
 * CreateStore, which already holds company 1, act on it through the admin functions or TStore, and
 * then look at the file, the folder or the listed users. Refusals are compared by their whole
 * message, so a change of wording has to be made here too.
 */
#include <gtest/gtest.h>

#include "appserver/admin.h"
#include "appserver/sqlite_db.h"
#include "appserver/store.h"
#include "platform/rtl/exceptions.h"
#include "server_fixture.h"

using namespace appserver;
using test_appserver::TScratchFolder;

TEST(Store, OpeningRefusesWhatIsNotAStore) {
    TScratchFolder folder;
    const std::string text = folder.File("notes.txt");
    std::ofstream(text) << "payroll notes, not a database\n";
    const std::string empty = folder.File("empty.db");
    // Leaves a file of zero bytes. SQLite itself takes such a file for a new, empty database, so
    // the refusal has to come from the store's own checks.
    std::ofstream(empty).flush();
    const std::string foreign = folder.File("foreign.db");
    {
        TSqliteDb db(foreign, TSqliteDb::TMode::Create);
        // A sound SQLite database with a table, but not one made as a store.
        db.Exec("CREATE TABLE T (X INTEGER); PRAGMA application_id = 5");
    }
    const std::string newer = folder.File("newer.db");
    // Made as a real store first, so that the version set below is the only thing wrong with it.
    CreateStore(newer);
    {
        TSqliteDb db(newer, TSqliteDb::TMode::ReadWrite);
        db.Exec("PRAGMA user_version = 99");
    }

    struct TCase {
        std::string Path;
        std::string Message;
    } cases[] = {
        {folder.File("missing.db"), "Store not found: " + folder.File("missing.db")},
        {folder.File("folder.db"), "Store not found: " + folder.File("folder.db")},
        {text, "Not a Morvex store: " + text},
        {empty, "Not a Morvex store: " + empty},
        {foreign, "Not a Morvex store: " + foreign},
        {newer, "The store " + newer + " has schema version 99; this server reads version 1"},
    };
    // A directory under the store's name must be reported like a missing file.
    std::filesystem::create_directory(folder.File("folder.db"));
    for (const TCase& c : cases) {
        try {
            TStore store(c.Path);
            // ADD_FAILURE records the failure without throwing, so the remaining cases still run.
            ADD_FAILURE() << "opened " << c.Path;
        } catch (const rtl::EDatabaseError& e) {
            EXPECT_EQ(e.Message(), c.Message);
        }
    }
    // Opening never creates a file.
    EXPECT_FALSE(std::filesystem::exists(folder.File("missing.db")));
    // Still empty: the refused opening wrote no database header into it.
    EXPECT_EQ(std::filesystem::file_size(empty), 0u);
}

TEST(Store, CreationIsAllOrNothing) {
    TScratchFolder folder;
    const std::string path = folder.File("nomina.db");
    CreateStore(path);
    EXPECT_THROW(CreateStore(path), rtl::EFCreateError);

    // A failing fill leaves the existing store as it was and no temporary file.
    EXPECT_THROW(TStore::Create(path, true, [](TStore& s) {
                     // Company 2 is saved before the throw, so there is work to undo; were it
                     // kept, the company codes read below would include 2.
                     s.SaveCompany({2, "DOS", "Segunda", 2, 0, {}});
                     throw rtl::Exception("interrupted");
                 }),
                 rtl::Exception);
    // Comparing the whole listing finds a leftover file whatever its name.
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"nomina.db"});
    TStore store(path);
    EXPECT_EQ(store.CompanyCodes(), std::vector<int>{1});
    // The store holds secret hashes: only its owner may read it.
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(Store, SecretsAreStoredOnlyAsHashes) {
    TScratchFolder folder;
    const std::string path = folder.File("nomina.db");
    CreateStore(path);
    const std::string secret = "Sec-reto-muy-visible-42";
    SaveUser(path, {.Code = "ANA", .Secret = secret, .TypeText = "DSNNNS", .Companies = std::vector<int>{1}});
    // Searches the raw bytes of the file, not one column, so the secret would be found in any
    // table or in a page no longer used.
    EXPECT_EQ(test_appserver::ReadFile(path).find(secret), std::string::npos);
    std::string stored = test_appserver::Sqlite3(path, "SELECT HAS_CLAV FROM SV_USUARIOS;");
    // rfind with position 0 can match only at the start, so this tests the prefix; the rest of the
    // hash is left open.
    EXPECT_EQ(stored.rfind("pbkdf2-sha256$600000$", 0), 0u) << stored;
}

TEST(Store, UserAdministration) {
    TScratchFolder folder;
    const std::string path = folder.File("nomina.db");
    CreateStore(path);
    // Company 7 has to exist before a user can be given it; the last refused change below shows
    // what an unknown one does.
    SaveCompany(path, {7, "SIETE", "Séptima Compañía", 7007, 169, {}});

    // SaveUser returns true when it adds a user and false when it changes one.
    EXPECT_TRUE(SaveUser(path, {.Code = "LUZ", .Name = "Luz Peña", .Secret = "primera-clave", .TypeText = "CSNNNS",
                                .Companies = std::vector<int>{1, 7}}));
    // A change keeps what it does not mention.
    EXPECT_FALSE(SaveUser(path, {.Code = "luz", .Blocked = true, .BlockReason = "Vacaciones"}));
    std::vector<TUserInfo> users = ListUsers(path);
    // One user, not two: the change sent for "luz" found LUZ, so codes match whatever their case
    // and the stored spelling stays.
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0].Code, "LUZ");
    EXPECT_EQ(users[0].Name, "Luz Peña");
    EXPECT_EQ(users[0].TypeText, "CSNNNS");
    EXPECT_TRUE(users[0].Blocked);
    EXPECT_EQ(users[0].BlockReason, "Vacaciones");
    EXPECT_EQ(users[0].Companies, (std::vector<int>{1, 7}));
    // No call above set the programs; a user saved without them is listed with "*".
    EXPECT_EQ(users[0].Programs, std::vector<std::string>{"*"});

    // Each change breaks one rule. "corta" has 5 characters, under the 8 required, while "con
    // salto\n" has 10 and fails only for its line break. In the last, company 1 exists and 99 does
    // not, and the whole change is refused.
    struct TBad {
        TUserChange Change;
        std::string Message;
    } bad[] = {
        {{.Code = "NUEVO", .TypeText = "DSNNNS"}, "A new user (NUEVO) needs a secret and a type"},
        {{.Code = "NUEVO", .Secret = "corta", .TypeText = "DSNNNS"}, "A login secret has at least 8 characters"},
        {{.Code = "NUEVO", .Secret = "con salto\n", .TypeText = "DSNNNS"},
         "A login secret may not hold control characters or line breaks"},
        {{.Code = "NUEVO", .Secret = "suficiente", .TypeText = "XSNNNS"},
         "A user type is C, D or A followed by up to five flags S or N (\"DSNNNS\"), not 'XSNNNS'"},
        {{.Code = "DEMASIADOLARGO", .Secret = "suficiente", .TypeText = "D"},
         "A user code has 1 to 8 characters: 'DEMASIADOLARGO'"},
        {{.Code = "NUEVO", .Secret = "suficiente", .TypeText = "D", .Companies = std::vector<int>{1, 99}},
         "Company 99 does not exist in " + path},
    };
    for (const TBad& b : bad) {
        try {
            SaveUser(path, b.Change);
            ADD_FAILURE() << "accepted " << b.Message;
        } catch (const rtl::EDatabaseError& e) {
            EXPECT_EQ(e.Message(), b.Message);
        }
    }
    // Nothing of the refused changes was kept.
    EXPECT_EQ(ListUsers(path).size(), 1u);
}
