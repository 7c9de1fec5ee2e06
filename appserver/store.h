#pragma once
// A store: one SQLite file with the payroll tables and the server's own
// tables (schema.h).  TStore opens an existing store and reads and writes the
// server's records: users, their program and company permissions, companies,
// settings, exit reports and notes.  The payroll rows are read through the
// providers (query_runner.h), never through this class.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "appserver/schema.h"
#include "appserver/sqlite_db.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/variant.h"

namespace appserver {

// Program permission that stands for every program.
constexpr std::string_view kAllPrograms = "*";

struct TUserRecord {
    std::string Code;          // up to 8 characters, compared without regard to case
    std::string Name;
    std::string SecretHash;    // secret_hash.h; never the secret itself
    std::string TypeText;      // type letter and flags, e.g. "DSNNNS"
    bool Blocked = false;
    std::string BlockReason;   // shown to the user when blocked
    bool TokenRequired = false;
};

struct TCompanyRecord {
    int Code = 0;
    std::string Initials;      // up to 10 characters
    std::string Name;          // up to 80 characters
    double Nit = 0;            // tax number
    int Country = 0;
    rtl::TBytes Logo;          // a .bmp picture, or empty
};

struct TCompanyName {
    int Code = 0;
    std::string Name;
};

// What the login reports about the server and its database.
struct TServerSettings {
    std::string DateFormat = "dd/mm/yyyy";  // short date format of the clients
    std::string Engine = "PG";              // "PG", "ORA" or "MSSQL"
    std::string DatabaseName = "morvex";
    std::string DatabaseServer = "localhost";
    int Threads = 1;
    bool Trace = false;
    std::string Version = "1.0.0";
    std::string VersionDate = "2024-06-01";
};

class TStore {
public:
    // Opens an existing store for reading and writing.  A missing file, a
    // file that is not a store or a store of another schema version raise
    // EDatabaseError; no file is ever created here.
    explicit TStore(const std::string& path);
    ~TStore();

    // Builds a new store at `path`: the schema, then whatever `fill` adds,
    // in a temporary file that replaces `path` only when complete.  An
    // existing `path` is an error unless `overwrite`.
    static void Create(const std::string& path, bool overwrite, const std::function<void(TStore&)>& fill,
                       TBulkIndexes indexes = TBulkIndexes::Now);

    const std::string& Path() const { return db_->Path(); }
    TSqliteDb& Db() { return *db_; }

    std::optional<TUserRecord> FindUser(std::string_view code);
    void SaveUser(const TUserRecord& user);  // adds or replaces
    std::vector<TUserRecord> Users();

    // Programs a user may run: names compared without regard to case, or
    // kAllPrograms.
    void SetUserPrograms(std::string_view user, const std::vector<std::string>& programs);
    std::vector<std::string> UserPrograms(std::string_view user);
    bool MayRunProgram(std::string_view user, std::string_view program);

    // Companies a user may work with.  Codes of companies that do not exist
    // are refused.
    void SetUserCompanies(std::string_view user, const std::vector<int>& companies);
    // The existing companies the user may work with, by ascending code.
    std::vector<TCompanyName> PermittedCompanies(std::string_view user);
    bool MayWorkWith(std::string_view user, int company);

    void SaveCompany(const TCompanyRecord& company);  // adds or replaces
    bool CompanyExists(int code);
    std::vector<int> CompanyCodes();

    TServerSettings Settings();
    void SaveSettings(const TServerSettings& settings);

    void RecordExit(std::string_view program, std::string_view user, rtl::TDateTime when);

    bool HasNotes(std::string_view form);
    std::vector<std::string> Notes(std::string_view form);  // oldest first
    void AddNote(std::string_view form, std::string_view user, std::string_view text, rtl::TDateTime when);

private:
    explicit TStore(std::unique_ptr<TSqliteDb> db);
    std::unique_ptr<TSqliteDb> db_;
    // Asked on every provider call that names a company: prepared once.
    std::unique_ptr<TSqliteStmt> mayWorkWith_;
};

} // namespace appserver
