// Stores the server cannot answer from as they are: values of the wrong kind
// in a numeric column, a missing or damaged table, a store another program
// holds locked.  Each is refused with what is wrong and where.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "appserver/admin.h"
#include "appserver/query_runner.h"
#include "appserver/store.h"
#include "platform/rtl/exceptions.h"
#include "server_fixture.h"

using namespace appserver;

namespace {

std::string Refusal(TQueryRunner& runner, const std::string& sql) {
    try {
        runner.Run("DtsPrueba", sql, {});
    } catch (const rtl::EDatabaseError& e) {
        return e.Message();
    }
    return "(answered)";
}

class StoreFaults : public ::testing::Test {
protected:
    void SetUp() override {
        CreateStore(store_);
        Write("INSERT INTO GN_CCOST (COD_EMPR, COD_CCOS, NOM_CCOS) VALUES (1, 10, 'Ventas')");
    }
    void Write(const std::string& sql) { TSqliteDb(store_, TSqliteDb::TMode::ReadWrite).Exec(sql); }

    test_appserver::TScratchFolder folder_;
    std::string store_ = folder_.File("store.db");
};

TEST_F(StoreFaults, ATextOrABlobInANumericColumnIsRefusedWithItsTableColumnAndValue) {
    struct TCase {
        const char* Update;  // of the one cost centre
        const char* Select;
        std::string Message;  // "(answered)" when the value is a number
    } cases[] = {
        {"COD_CCOS = 'abc'", "SELECT COD_CCOS FROM GN_CCOST",
         "DtsPrueba: the column COD_CCOS of GN_CCOST holds 'abc', which is not a number"},
        {"COD_CCOS = 'abc'", "SELECT C.COD_CCOS AS CENTRO FROM GN_CCOST C",
         "DtsPrueba: the column COD_CCOS of GN_CCOST holds 'abc', which is not a number"},
        {"COD_EMPR = '1x'", "SELECT COD_EMPR FROM GN_CCOST",
         "DtsPrueba: the column COD_EMPR of GN_CCOST holds '1x', which is not a number"},
        {"COD_CCOS = X'00FF'", "SELECT COD_CCOS FROM GN_CCOST",
         "DtsPrueba: the column COD_CCOS of GN_CCOST holds a blob of 2 bytes, which is not a number"},
        // A text that reads as a number is stored as one: it is that number.
        {"COD_CCOS = '12'", "SELECT COD_CCOS FROM GN_CCOST", "(answered)"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Update);
        Write(std::string("UPDATE GN_CCOST SET ") + c.Update);
        TQueryRunner runner(store_);
        EXPECT_EQ(Refusal(runner, c.Select), c.Message);
        Write("UPDATE GN_CCOST SET COD_EMPR = 1, COD_CCOS = 10");
    }
    // A FLOAT column: an amount that is a text is no amount of 0.00.
    Write("UPDATE GN_EMPRE SET NIT_EMPR = 'n/a' WHERE COD_EMPR = 1");
    TQueryRunner runner(store_);
    EXPECT_EQ(Refusal(runner, "SELECT NIT_EMPR FROM GN_EMPRE"),
              "DtsPrueba: the column NIT_EMPR of GN_EMPRE holds 'n/a', which is not a number");
    // An expression is typed by its values, not refused.
    EXPECT_EQ(runner.Run("T", "SELECT NIT_EMPR || '' AS N FROM GN_EMPRE", {}).Rows.at(0).at(0).AsString(), "n/a");
}

TEST_F(StoreFaults, AMissingOrDamagedTableIsTheStoresFaultNamedWithItsPath) {
    Write("DROP TABLE NM_AGRUC");
    {
        TQueryRunner runner(store_);
        EXPECT_EQ(Refusal(runner, "SELECT COD_CONC FROM NM_AGRUC"),
                  "The store " + store_ + " has no table NM_AGRUC: it was made by another version");
        // A table the schema never had is the statement's own mistake.
        EXPECT_EQ(Refusal(runner, "SELECT COD_CONC FROM NM_AGRUX"), "DtsPrueba: no such table: NM_AGRUX");
    }
    test_appserver::DamageTable(store_, "GN_CCOST");
    TQueryRunner runner(store_);
    EXPECT_EQ(Refusal(runner, "SELECT NOM_CCOS FROM GN_CCOST"),
              "The store " + store_ + " is damaged: database disk image is malformed");
}

TEST_F(StoreFaults, AStoreLockedByAnotherConnectionIsBusyNotNoStore) {
    TSqliteDb writer(store_, TSqliteDb::TMode::ReadWrite);
    writer.Exec("BEGIN EXCLUSIVE");
    try {
        TStore store(store_);
        ADD_FAILURE() << "opened a locked store";
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "The store " + store_ +
                                   " is busy: another program holds a lock on it. Try again once it has finished");
    }
}

TEST(StoreCreation, ANewStoreIsItsOwnersAloneWhateverTheUmask) {
    for (mode_t mask : {0000, 0022, 0277}) {
        SCOPED_TRACE(mask);
        test_appserver::TScratchFolder folder;
        const std::string path = folder.File("store.db");
        const mode_t before = ::umask(mask);
        CreateStore(path);
        ::umask(before);
        EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
}

} // namespace
