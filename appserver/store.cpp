/*
 * Keeps the server's own records in a store file, with each public method running its SQL through
 * short-lived statements on the one connection that TStore owns. The exception is the company
 * permission check, whose statement is prepared on first use and kept. Saving methods check the
 * record before they write. Methods that write several rows do so in a transaction, so a failure
 * leaves the former rows. Create builds a store in a temporary file and fills it through a TStore
 * of its own before moving it into place.
 */
#include "appserver/store.h"

#include <unistd.h>

#include <filesystem>

#include "appserver/safe_files.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"

namespace appserver {
namespace {

// Keys of SV_AJUSTES.
constexpr const char* kDateFormat = "FORMATO_FECHA";
constexpr const char* kEngine = "MOTOR";
constexpr const char* kDatabaseName = "BASE_DATOS";
constexpr const char* kDatabaseServer = "SERVIDOR_BD";
constexpr const char* kThreads = "HILOS";
constexpr const char* kTrace = "TRAZA";
constexpr const char* kVersion = "VERSION";
constexpr const char* kVersionDate = "FECHA_VERSION";

// The file is looked for first, so that a wrong path gets a plain message. With the error code
// argument the test does not throw: a path that cannot be examined also counts as not found.
std::unique_ptr<TSqliteDb> OpenExisting(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) throw rtl::EDatabaseError("Store not found: " + path);
    auto db = std::make_unique<TSqliteDb>(path, TSqliteDb::TMode::ReadWrite);
    CheckSchema(*db);
    // SQLite does not record this setting in the file, so each connection has to turn it on for
    // itself.
    db->Exec("PRAGMA foreign_keys = ON");
    return db;
}

// Results are ignored: this runs while another exception is being handled, and a file that is
// already gone is no problem.
void RemoveQuietly(const std::string& path) {
    ::unlink(path.c_str());
    ::unlink((path + "-journal").c_str());
}

} // namespace

TStore::TStore(const std::string& path) : db_(OpenExisting(path)) {}
TStore::TStore(std::unique_ptr<TSqliteDb> db) : db_(std::move(db)) {}
// The kept statement is finalized before the connection it was prepared on is closed.
TStore::~TStore() { mayWorkWith_.reset(); }

void TStore::Create(const std::string& path, bool overwrite, const std::function<void(TStore&)>& fill,
                    TBulkIndexes indexes) {
    std::error_code ec;
    // Tested before any work, so a refused call leaves no temporary file. With overwrite, the old
    // store stays in place while the new one is built.
    if (!overwrite && std::filesystem::exists(path, ec))
        throw rtl::EFCreateError("A file already exists at " + path);
    std::string temporary = CreateTemporaryBeside(path);
    try {
        {
            // This block owns the connection, first through db and then through store. Its end
            // closes the file, which must happen before CommitFile moves it.
            auto db = std::make_unique<TSqliteDb>(temporary, TSqliteDb::TMode::Create);
            // The file is private until it is renamed into place: a crash
            // leaves only a temporary file behind, so the journal may stay in
            // memory while it is filled (a rollback journal mode is not kept
            // in the file; later connections use the default).
            db->Exec("PRAGMA journal_mode = MEMORY; PRAGMA synchronous = OFF; PRAGMA foreign_keys = ON");
            CreateSchema(*db, indexes);
            TStore store(std::move(db));
            if (fill) fill(store);
            // Building these indexes once over the finished rows costs less than updating them on
            // every insert of a large fill.
            if (indexes == TBulkIndexes::Later) CreateBulkIndexes(store.Db());
            // Statistics for the query planner: the grouped statements join
            // four tables and must pick the covering indexes (schema.cpp).
            store.Db().Exec("ANALYZE");
        }
        CommitFile(temporary, path);
    } catch (...) {
        // Unwinding has already closed the connection, whether the schema, fill or an index
        // failed. The first exception then goes on to the caller.
        RemoveQuietly(temporary);
        throw;
    }
}

// --- users ------------------------------------------------------------------

namespace {
// Reads by position, in the order of kUserColumns: a change to one needs the same change in the
// other. Both queries that use it select exactly that list.
TUserRecord ReadUser(TSqliteStmt& q) {
    TUserRecord u;
    u.Code = q.Text(0);
    u.Name = q.Text(1);
    u.SecretHash = q.Text(2);
    u.TypeText = q.Text(3);
    // Any stored number other than 0 counts as blocked, while 0 and NULL do not.
    u.Blocked = q.Int(4) != 0;
    u.BlockReason = q.Text(5);
    u.TokenRequired = q.Int(6) != 0;
    return u;
}
constexpr const char* kUserColumns = "COD_USUA, NOM_USUA, HAS_CLAV, TIP_USUA, BLO_USUA, MOT_BLOQ, REQ_TOKE";
} // namespace

std::optional<TUserRecord> TStore::FindUser(std::string_view code) {
    TSqliteStmt q(*db_, std::string("SELECT ") + kUserColumns + " FROM SV_USUARIOS WHERE COD_USUA = ?");
    q.BindAll(std::string(code));
    if (!q.Step()) return std::nullopt;
    return ReadUser(q);
}

std::vector<TUserRecord> TStore::Users() {
    TSqliteStmt q(*db_, std::string("SELECT ") + kUserColumns + " FROM SV_USUARIOS ORDER BY COD_USUA");
    std::vector<TUserRecord> users;
    while (q.Step()) users.push_back(ReadUser(q));
    return users;
}

void TStore::SaveUser(const TUserRecord& u) {
    // Trimming serves only the test for a blank code. The length is taken from the code as given,
    // and it is stored that way, so spaces around it count.
    if (rtl::Trim(u.Code).empty() || rtl::Length(u.Code) > 8)
        throw rtl::EDatabaseError("A user code has 1 to 8 characters: '" + u.Code + "'");
    if (u.SecretHash.empty()) throw rtl::EDatabaseError("The user " + u.Code + " has no secret");
    // Only the first letter is checked: "DSNNNS" passes because of its D, and the flags after it
    // are taken as they come. The test for empty text must stay first, since the letter is read
    // right after it.
    if (u.TypeText.empty() || std::string_view("CDA").find(u.TypeText[0]) == std::string_view::npos)
        throw rtl::EDatabaseError("The type of user " + u.Code + " must start with C, D or A: '" + u.TypeText + "'");
    // An existing user is updated in place. INSERT OR REPLACE would delete the old row first, and
    // rows that refer to it by foreign key could block that or be affected. COD_USUA is not in the
    // update list, so the code keeps the spelling it was first saved with.
    TSqliteStmt q(*db_, R"(INSERT INTO SV_USUARIOS (COD_USUA, NOM_USUA, HAS_CLAV, TIP_USUA, BLO_USUA, MOT_BLOQ, REQ_TOKE)
        VALUES (?, ?, ?, ?, ?, ?, ?)
        ON CONFLICT (COD_USUA) DO UPDATE SET NOM_USUA = excluded.NOM_USUA, HAS_CLAV = excluded.HAS_CLAV,
            TIP_USUA = excluded.TIP_USUA, BLO_USUA = excluded.BLO_USUA, MOT_BLOQ = excluded.MOT_BLOQ,
            REQ_TOKE = excluded.REQ_TOKE)");
    q.BindAll(u.Code, u.Name, u.SecretHash, u.TypeText, u.Blocked, u.BlockReason, u.TokenRequired);
    q.Run();
}

void TStore::SetUserPrograms(std::string_view user, const std::vector<std::string>& programs) {
    // The given list replaces the old one, so an empty list leaves the user without programs.
    // Delete and inserts share the transaction: if an insert throws, the old rows come back.
    TTransaction tx(*db_);
    TSqliteStmt del(*db_, "DELETE FROM SV_PROGRAMAS WHERE COD_USUA = ?");
    del.BindAll(std::string(user));
    del.Run();
    // OR IGNORE skips a row that would break a uniqueness rule, so a repeated name does not stop
    // the rest.
    TSqliteStmt ins(*db_, "INSERT OR IGNORE INTO SV_PROGRAMAS (COD_USUA, NOM_PROG) VALUES (?, ?)");
    for (const std::string& p : programs) {
        // SQLite refuses new values on a statement that has been stepped and not reset. On the
        // first round this has nothing to undo.
        ins.Reset();
        ins.BindAll(std::string(user), rtl::Trim(p));
        ins.Run();
    }
    tx.Commit();
}

std::vector<std::string> TStore::UserPrograms(std::string_view user) {
    TSqliteStmt q(*db_, "SELECT NOM_PROG FROM SV_PROGRAMAS WHERE COD_USUA = ? ORDER BY NOM_PROG");
    q.BindAll(std::string(user));
    std::vector<std::string> out;
    while (q.Step()) out.push_back(q.Text(0));
    return out;
}

bool TStore::MayRunProgram(std::string_view user, std::string_view program) {
    // One row is enough, either for the program itself or for kAllPrograms. The user still needs a
    // row here: without one the answer is no.
    TSqliteStmt q(*db_, "SELECT 1 FROM SV_PROGRAMAS WHERE COD_USUA = ? AND NOM_PROG IN (?, ?)");
    q.BindAll(std::string(user), std::string(program), std::string(kAllPrograms));
    return q.Step();
}

// --- companies --------------------------------------------------------------

void TStore::SetUserCompanies(std::string_view user, const std::vector<int>& companies) {
    TTransaction tx(*db_);
    TSqliteStmt del(*db_, "DELETE FROM GN_UEMPR WHERE COD_USUA = ?");
    del.BindAll(std::string(user));
    del.Run();
    TSqliteStmt ins(*db_, "INSERT OR IGNORE INTO GN_UEMPR (COD_USUA, COD_EMPR) VALUES (?, ?)");
    for (int c : companies) {
        // An unknown code stops the whole change: with 1, 2 and a missing 9, the rows for 1 and 2
        // are rolled back too and the old list stays. If a caller already has a transaction open,
        // that one must be rolled back to get this effect.
        if (!CompanyExists(c))
            throw rtl::EDatabaseError("Company " + std::to_string(c) + " does not exist in " + Path());
        ins.Reset();
        ins.BindAll(std::string(user), c);
        ins.Run();
    }
    tx.Commit();
}

std::vector<TCompanyName> TStore::PermittedCompanies(std::string_view user) {
    // The join leaves out a permission whose company has no row in GN_EMPRE.
    TSqliteStmt q(*db_, R"(SELECT E.COD_EMPR, E.NOM_EMPR FROM GN_UEMPR U, GN_EMPRE E
        WHERE U.COD_USUA = ? AND E.COD_EMPR = U.COD_EMPR ORDER BY E.COD_EMPR)");
    q.BindAll(std::string(user));
    std::vector<TCompanyName> out;
    while (q.Step()) out.push_back({static_cast<int>(q.Int(0)), q.Text(1)});
    return out;
}

bool TStore::MayWorkWith(std::string_view user, int company) {
    // Prepared on the first call and reused afterwards. As the statement is shared state, two
    // calls on one store must not overlap.
    if (!mayWorkWith_)
        mayWorkWith_ = std::make_unique<TSqliteStmt>(*db_, R"(SELECT 1 FROM GN_UEMPR U, GN_EMPRE E
        WHERE U.COD_USUA = ? AND U.COD_EMPR = ? AND E.COD_EMPR = U.COD_EMPR)");
    TSqliteStmt& q = *mayWorkWith_;
    q.BindAll(std::string(user), company);
    // Reset at once, so that the kept statement holds no read lock.
    struct TReset {
        TSqliteStmt& q;
        // A destructor does the reset because it has to follow Step, whose result is being
        // returned, and must also run when Step throws. The next call can then bind again.
        ~TReset() { q.Reset(); }
    } reset{q};
    return q.Step();
}

void TStore::SaveCompany(const TCompanyRecord& c) {
    // Both ends are allowed: 1 and 32767 pass, 0 and 32768 do not. The checks in this method come
    // before the statement, so a refused company changes nothing.
    if (c.Code < 1 || c.Code > 32767)
        throw rtl::EDatabaseError("A company code is a number from 1 to 32767: " + std::to_string(c.Code));
    if (rtl::Trim(c.Name).empty() || rtl::Trim(c.Initials).empty())
        throw rtl::EDatabaseError("Company " + std::to_string(c.Code) + " needs a name and initials");
    if (rtl::Length(c.Initials) > 10 || rtl::Length(c.Name) > 80)
        throw rtl::EDatabaseError("Company " + std::to_string(c.Code) +
                                  ": initials have at most 10 characters and names at most 80");
    // As with users, the row is updated in place and not replaced, so rows that refer to the
    // company are not disturbed.
    TSqliteStmt q(*db_, R"(INSERT INTO GN_EMPRE (COD_EMPR, INI_EMPR, NOM_EMPR, BMP_REPO, NIT_EMPR, PAI_EMPR)
        VALUES (?, ?, ?, ?, ?, ?)
        ON CONFLICT (COD_EMPR) DO UPDATE SET INI_EMPR = excluded.INI_EMPR, NOM_EMPR = excluded.NOM_EMPR,
            BMP_REPO = excluded.BMP_REPO, NIT_EMPR = excluded.NIT_EMPR, PAI_EMPR = excluded.PAI_EMPR)");
    // An empty logo is bound as NULL. Saving an existing company with an empty Logo therefore
    // removes the stored picture, so a caller who wants to keep it must pass it again.
    q.BindAll(c.Code, c.Initials, c.Name,
              c.Logo.empty() ? rtl::Variant::Null() : rtl::Variant::FromBytes(c.Logo), c.Nit, c.Country);
    q.Run();
}

bool TStore::CompanyExists(int code) {
    TSqliteStmt q(*db_, "SELECT 1 FROM GN_EMPRE WHERE COD_EMPR = ?");
    q.BindAll(code);
    return q.Step();
}

std::vector<int> TStore::CompanyCodes() {
    TSqliteStmt q(*db_, "SELECT COD_EMPR FROM GN_EMPRE ORDER BY COD_EMPR");
    std::vector<int> out;
    while (q.Step()) out.push_back(static_cast<int>(q.Int(0)));
    return out;
}

// --- settings ---------------------------------------------------------------

TServerSettings TStore::Settings() {
    // Starts from the defaults in the struct, so a key without a row keeps its default.
    TServerSettings s;
    TSqliteStmt q(*db_, "SELECT CLAVE, VALOR FROM SV_AJUSTES");
    while (q.Step()) {
        std::string key = q.Text(0), value = q.Text(1);
        // Unknown keys are passed over. A thread count that is not a number reads as 1, and the
        // trace is on only for exactly "S". Values are not checked against the ranges SaveSettings
        // demands.
        if (key == kDateFormat) s.DateFormat = value;
        else if (key == kEngine) s.Engine = value;
        else if (key == kDatabaseName) s.DatabaseName = value;
        else if (key == kDatabaseServer) s.DatabaseServer = value;
        else if (key == kThreads) s.Threads = rtl::StrToIntDef(value, 1);
        else if (key == kTrace) s.Trace = value == "S";
        else if (key == kVersion) s.Version = value;
        else if (key == kVersionDate) s.VersionDate = value;
    }
    return s;
}

void TStore::SaveSettings(const TServerSettings& s) {
    // All checks come before the transaction, so a refused record writes nothing. Engine names
    // must match exactly: "pg" is refused.
    if (s.Engine != "PG" && s.Engine != "ORA" && s.Engine != "MSSQL")
        throw rtl::EDatabaseError("The engine is PG, ORA or MSSQL, not '" + s.Engine + "'");
    if (s.Threads < 0 || s.Threads > 32767)
        throw rtl::EDatabaseError("The thread count is a number from 0 to 32767: " + std::to_string(s.Threads));
    if (rtl::Trim(s.DateFormat).empty()) throw rtl::EDatabaseError("The date format may not be empty");
    TTransaction tx(*db_);
    // Replaces the row that has the same key. Keys other than the eight written below are left
    // alone.
    TSqliteStmt q(*db_, "INSERT OR REPLACE INTO SV_AJUSTES (CLAVE, VALOR) VALUES (?, ?)");
    // One prepared statement serves all the settings, which is why each call resets it before
    // binding.
    auto put = [&](const char* key, const std::string& value) {
        q.Reset();
        q.BindAll(key, value);
        q.Run();
    };
    put(kDateFormat, s.DateFormat);
    put(kEngine, s.Engine);
    put(kDatabaseName, s.DatabaseName);
    put(kDatabaseServer, s.DatabaseServer);
    put(kThreads, std::to_string(s.Threads));
    // Settings compares with the same "S", so the two places must change together.
    put(kTrace, s.Trace ? "S" : "N");
    put(kVersion, s.Version);
    put(kVersionDate, s.VersionDate);
    // Until this point a reader on another connection sees the old settings, never a mix of old
    // and new.
    tx.Commit();
}

// --- exits and notes --------------------------------------------------------

void TStore::RecordExit(std::string_view program, std::string_view user, rtl::TDateTime when) {
    TSqliteStmt q(*db_, "INSERT INTO SV_SALIDAS (NOM_PROG, COD_USUA, FEC_SALI) VALUES (?, ?, ?)");
    // FromDate marks the value as a date, which makes BindValue write it as store text that sorts
    // and compares like the other dates.
    q.BindAll(std::string(program), std::string(user), rtl::Variant::FromDate(when));
    q.Run();
}

bool TStore::HasNotes(std::string_view form) {
    // The search stops at the first note, as only its existence matters.
    TSqliteStmt q(*db_, "SELECT 1 FROM GN_NOTAS WHERE COD_FORM = ? LIMIT 1");
    q.BindAll(std::string(form));
    return q.Step();
}

std::vector<std::string> TStore::Notes(std::string_view form) {
    // Sorted by note number and not by FEC_NOTA, so the date passed to AddNote has no effect on
    // the order.
    TSqliteStmt q(*db_, "SELECT TEX_NOTA FROM GN_NOTAS WHERE COD_FORM = ? ORDER BY NUM_NOTA");
    q.BindAll(std::string(form));
    std::vector<std::string> out;
    while (q.Step()) out.push_back(q.Text(0));
    return out;
}

void TStore::AddNote(std::string_view form, std::string_view user, std::string_view text, rtl::TDateTime when) {
    // Only the form code is required; the text is stored as given, even when empty.
    if (rtl::Trim(form).empty()) throw rtl::EDatabaseError("A note needs a form code");
    // NUM_NOTA is left out, so the database and not the caller supplies the number that Notes
    // sorts by.
    TSqliteStmt q(*db_, "INSERT INTO GN_NOTAS (COD_FORM, TEX_NOTA, COD_USUA, FEC_NOTA) VALUES (?, ?, ?, ?)");
    q.BindAll(std::string(form), std::string(text), std::string(user), rtl::Variant::FromDate(when));
    q.Run();
}

} // namespace appserver
