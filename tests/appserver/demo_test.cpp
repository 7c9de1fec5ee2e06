/*
 * Builds demo stores in scratch folders and checks what CreateDemoStore leaves on disk: the SQLite
 * file, and beside it a file with the demo user's secret. The contents are read back through the
 * sqlite3 shell, so the checks on rows do not depend on the server's own code. One test goes
 * further and logs in through a real application server opened on the new store. Every test makes
 * its own scratch folder, so none relies on files or order from another.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>

#include "appserver/demo.h"
#include "appserver/safe_files.h"
#include "appserver/server.h"
#include "platform/render/bmp_decoder.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"
#include "ended_process.h"
#include "server_fixture.h"

using namespace appserver;
using test_appserver::Sqlite3;
using test_appserver::TScratchFolder;

namespace {

// Everything a store holds, as the sqlite3 shell dumps it, except the demo
// user's secret hash, which is new on every build.
std::string Content(const std::string& store) {
    // Tables are dumped by name, so a new table takes part in the comparison only once it is
    // listed here. SV_USUARIOS is selected column by column because a dump would bring in whole
    // rows, the hash included.
    return Sqlite3(store, ".dump GN_EMPRE GN_CCOST BI_EMPLE NM_CONCE NM_TGRUC NM_GRUCO NM_AGRUC NM_ACUMU NM_PRENO "
                          "NM_PRORR GN_UEMPR GN_NOTAS SV_PROGRAMAS SV_AJUSTES\n"
                          "SELECT COD_USUA, NOM_USUA, TIP_USUA, BLO_USUA, MOT_BLOQ, REQ_TOKE FROM SV_USUARIOS;\n");
}

// Adds the terminator itself, so callers pass a single statement without a semicolon. Callers trim
// the result before comparing it.
std::string Query(const std::string& store, const std::string& sql) { return Sqlite3(store, sql + ";\n"); }

} // namespace

TEST(DemoStore, SameSeedGivesTheSameContent) {
    TScratchFolder folder;
    CreateDemoStore(folder.File("a.db"), "tiny", 7);
    CreateDemoStore(folder.File("b.db"), "tiny", 7);
    CreateDemoStore(folder.File("c.db"), "tiny", 8);
    const std::string a = Content(folder.File("a.db"));
    // Without a minimum size, two empty dumps would compare equal and the test would prove
    // nothing.
    EXPECT_GT(a.size(), 10000u);
    EXPECT_EQ(a, Content(folder.File("b.db")));
    EXPECT_NE(a, Content(folder.File("c.db")));
    // Only the secrets differ between a and b.
    EXPECT_NE(test_appserver::ReadFile(folder.File("a.db.secret")), test_appserver::ReadFile(folder.File("b.db.secret")));
}

TEST(DemoStore, TinyStoreHoldsEveryKindOfRecord) {
    TScratchFolder folder;
    const std::string path = folder.File("tiny.db");
    TDemoStore demo = CreateDemoStore(path, "tiny", 1);
    EXPECT_EQ(demo.AccumulationRows, 144);
    EXPECT_EQ(demo.PrePayrollRows, 144);
    EXPECT_EQ(demo.Companies, 2);

    // An empty Expected means any count above zero, used where only the presence of accented names
    // matters. The NOT EXISTS queries count accumulations whose employee or cost centre is absent
    // from the same company, hence "0". The substr keeps the year and month, so 2024-01-31 becomes
    // 2024-01 and the dates fall into three groups.
    struct TCount {
        std::string Sql;
        std::string Expected;
    } counts[] = {
        {"SELECT COUNT(*) FROM GN_EMPRE", "2"},
        {"SELECT COUNT(*) FROM NM_ACUMU", "144"},
        {"SELECT COUNT(*) FROM NM_PRENO", "144"},
        {"SELECT COUNT(DISTINCT COD_EMPL) FROM BI_EMPLE WHERE COD_EMPR = 1", "4"},
        {"SELECT group_concat(TIP_CONC, '') FROM (SELECT DISTINCT TIP_CONC FROM NM_CONCE ORDER BY 1)", "EIP"},
        {"SELECT COUNT(*) FROM NM_TGRUC WHERE COD_EMPR = 1", "3"},
        {"SELECT COUNT(*) FROM NM_GRUCO WHERE COD_EMPR = 1", "8"},
        {"SELECT COUNT(DISTINCT substr(FEC_ACUM, 1, 7)) FROM NM_ACUMU", "3"},
        {"SELECT MIN(FEC_ACUM) || ' ' || MAX(FEC_ACUM) FROM NM_ACUMU", "2024-01-31 00:00:00 2024-03-31 00:00:00"},
        {"SELECT COUNT(*) FROM GN_CCOST WHERE COD_EMPR = 2", "3"},
        {"SELECT COUNT(*) FROM NM_ACUMU A WHERE NOT EXISTS (SELECT 1 FROM BI_EMPLE E WHERE E.COD_EMPR = A.COD_EMPR "
         "AND E.COD_EMPL = A.COD_EMPL)", "0"},
        {"SELECT COUNT(*) FROM NM_ACUMU A WHERE NOT EXISTS (SELECT 1 FROM GN_CCOST C WHERE C.COD_EMPR = A.COD_EMPR "
         "AND C.COD_CCOS = A.COD_CCOS)", "0"},
        {"SELECT COUNT(*) FROM BI_EMPLE WHERE NOM_EMPL || APE_EMPL GLOB '*[áéíóúñÁÉÍÓÚÑ]*'", ""},
        {"SELECT TIP_USUA || ' ' || BLO_USUA || REQ_TOKE FROM SV_USUARIOS WHERE COD_USUA = 'DEMO'", "DSSSSS 00"},
        {"SELECT COUNT(*) FROM GN_UEMPR WHERE COD_USUA = 'DEMO'", "2"},
    };
    for (const TCount& c : counts) {
        std::string got = rtl::Trim(Query(path, c.Sql));
        if (c.Expected.empty()) EXPECT_GT(rtl::StrToInt(got), 0) << c.Sql;
        else EXPECT_EQ(got, c.Expected) << c.Sql;
    }

    // Company logos are 24-bit bitmaps that a bitmap reader opens.
    std::string hex = rtl::Trim(Query(path, "SELECT hex(BMP_REPO) FROM GN_EMPRE WHERE COD_EMPR = 1"));
    rtl::TBytes bytes;
    // Two hex digits make one byte: "424D" gives 0x42 and 0x4D. The bound i + 1 keeps substr from
    // taking a lone last digit.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    // A bitmap starts with a 14-byte file header and a 40-byte information header, 54 bytes
    // together. The check is an ASSERT because the next line indexes the vector. The bit count is
    // a little-endian field at offset 28, and 24 fits in its low byte.
    ASSERT_GT(bytes.size(), 54u);
    EXPECT_EQ(bytes[28], 24);  // bits per pixel
    render::TBitmap logo = render::DecodeBmp(bytes);
    EXPECT_EQ(logo.Width, 120);
    EXPECT_EQ(logo.Height, 40);
    // Pixels are compared with alpha in the top byte. A 24-bit bitmap stores no alpha, so the
    // leading FF is supplied by the decoder.
    EXPECT_EQ(logo.At(0, 0), 0xFFFFFFFFu);             // white frame
    EXPECT_EQ(logo.At(10, 30), 0xFF1F4E79u);           // the company's colour
}

TEST(DemoStore, SecretFileIsPrivateAndLogsTheDemoUserIn) {
    TScratchFolder folder;
    TDemoStore demo = CreateDemoStore(folder.File("demo.db"), "tiny", 3);
    ASSERT_EQ(demo.SecretPath, folder.File("demo.db.secret"));
    struct stat st {};
    ASSERT_EQ(::stat(demo.SecretPath.c_str(), &st), 0);
    // The mask drops the file type bits from st_mode. The comparison is exact: the owner may read
    // and write, and group and others have no rights.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::string secret = test_appserver::ReadFile(demo.SecretPath);
    ASSERT_EQ(secret.back(), '\n');
    // The newline ends the line in the file and is not part of the secret, so it must go before
    // the length check and the login.
    secret.pop_back();
    EXPECT_EQ(secret.size(), 20u);

    auto server = CreateAppServer(demo.StorePath);
    test_appserver::TLoginCall login = test_appserver::CallLogin(*server, test_appserver::LoginInput("DEMO", secret, 1));
    EXPECT_EQ(login.Result, 0) << login.Error;
    // The value is 1 followed by the TIP_USUA text stored for DEMO, "DSSSSS". Output 7 lists both
    // companies, in line with the user's two GN_UEMPR rows.
    EXPECT_EQ(login.Output[11].AsString(), "1DSSSSS");
    EXPECT_EQ(login.Output[7].AsString(), "1,2");
}

TEST(DemoStore, SizesByNameOrRowCount) {
    TScratchFolder folder;
    TDemoStore demo = CreateDemoStore(folder.File("rows.db"), "2500", 5);
    EXPECT_EQ(demo.AccumulationRows, 2500);
    EXPECT_EQ(rtl::Trim(Query(demo.StorePath, "SELECT COUNT(*) FROM NM_ACUMU")), "2500");
    EXPECT_EQ(demo.PrePayrollRows, 1250);  // one pre-payroll row per month, two pay periods in the accumulations

    // An unknown word, no text, a negative number, zero, and digits with a trailing letter must
    // all be refused. "12x" in particular must not pass as 12.
    for (const char* size : {"huge", "", "-5", "0", "12x"}) {
        EXPECT_THROW(CreateDemoStore(folder.File("bad.db"), size, 1), rtl::EConvertError) << size;
    }
    // The size is valid here, so it is the existing rows.db that makes the call fail.
    EXPECT_THROW(CreateDemoStore(folder.File("rows.db"), "tiny", 1), rtl::EFCreateError);
    // Failed attempts leave nothing behind.
    std::vector<std::string> entries = folder.Entries();
    std::sort(entries.begin(), entries.end());
    // The exact list also shows that bad.db was never left behind, nor a temporary or secret file
    // for it.
    EXPECT_EQ(entries, (std::vector<std::string>{"rows.db", "rows.db.secret"}));
}

TEST(DemoStore, ABuildRemovesWhatKilledBuildsOfItsFilesLeft) {
    TScratchFolder folder;
    const std::string path = folder.File("nomina.db");
    // Builds killed part-way: their temporary store and secret stay behind.
    const std::string ended = std::to_string(RunInProcessThatEnds([&] {
        // Both temporaries are made in another process that is over when the call returns. Its
        // number, kept in ended, therefore names a writer that no longer runs.
        CreateTemporaryBeside(path);
        WriteTemporaryBeside(path + ".secret", "half\n");
    }));
    std::vector<std::string> before = folder.Entries();
    ASSERT_EQ(before.size(), 2u);
    // Equal positions mean that the ended process's number follows ".partial-" directly. With a
    // different number the first search gives npos and the check fails.
    for (const std::string& name : before)
        EXPECT_EQ(name.find(".partial-" + ended + "-"), name.find(".partial-")) << name;
    // SQLite names a rollback journal after its database with "-journal" added, so a killed build
    // can leave one beside its temporary store.
    const std::vector<std::string> gone = {"nomina.db.partial-" + ended + "-a1B2c3-journal"};
    // Names that look like leftovers but must survive. The parent process is still alive, so its
    // number stands for a running writer. Two other names carry the ended number but break the
    // pattern: one has nothing after it, and one has an "x" attached to it.
    std::vector<std::string> kept = {
        "nomina.db.partial-" + std::to_string(::getppid()) + "-a1B2c3",  // a build still running
        "nomina.db.partial-a1B2c3",                                      // no writer named
        "nomina.db.partial-" + ended,
        "nomina.db.partial-" + ended + "x-a1B2c3",
        "otra.db.partial-" + ended + "-a1B2c3",                           // another store's
        "nomina.db.secret.partial-" + std::to_string(::getppid()) + "-Zz9yY8",
    };
    for (const auto& names : {gone, kept})
        for (const std::string& name : names) std::ofstream(folder.File(name)) << "x";

    // The two temporaries from the ended process are in neither list, yet the final comparison is
    // with kept alone, so they must be gone as well.
    CreateDemoStore(path, "tiny", 1, true);
    kept.insert(kept.end(), {"nomina.db", "nomina.db.secret"});
    std::sort(kept.begin(), kept.end());
    std::vector<std::string> after = folder.Entries();
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, kept);
}
