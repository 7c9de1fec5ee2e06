/*
 * Builds a repeatable payroll store for demonstrations. CreateDemoStore turns the size text into a
 * TShape, makes a random login secret, and has TDemoBuilder fill the new store inside one
 * transaction. The builder writes settings, companies with their catalogue, the user and the
 * employees, then generates the accumulation rows from the employees it kept in memory. All
 * generated content comes from one TRandom stream, so the order and number of draws are part of
 * the result: an added, removed or moved draw changes everything after it for the same seed.
 */
#include "appserver/demo.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>
#include <vector>

#include "appserver/demo_catalog.h"
#include "appserver/demo_logo.h"
#include "appserver/safe_files.h"
#include "appserver/secret_hash.h"
#include "appserver/store.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"

namespace appserver {
namespace {

// splitmix64: small, fast and the same on every platform, unlike the
// standard library's distributions.
class TRandom {
public:
    explicit TRandom(std::uint64_t seed) : state_(seed) {}
    // Moves the state on by a fixed step and returns a scrambled copy of it. The arithmetic relies
    // on unsigned 64-bit wrap-around, so the types must stay unsigned.
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1. n must be positive, since zero would divide by zero.
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    // Uses one draw and returns a reference into the caller's items, which must not be empty.
    template <class T>
    const T& Pick(std::span<const T> items) { return items[static_cast<std::size_t>(Below(static_cast<int>(items.size())))]; }
    // Dropping 11 of the 64 bits leaves 53, as many as a double holds exactly. Dividing by 2 to
    // the 53rd gives a value from 0 up to but not including 1.
    double Unit() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }

private:
    std::uint64_t state_;
};

// The dimensions of a demo store. Companies, Concepts and CostCentres are used as unchecked
// indexes into the catalogue, so they may not exceed its 3 companies, 20 concepts and 6 cost
// centres.
struct TShape {
    int Companies;
    int Months;
    int Concepts;
    int Periods;      // pay periods per month in the accumulated payroll
    int CostCentres;
    int MaxGroup;     // groups with codes up to this one
    long long Rows;   // accumulation rows
    int Employees;    // per company
};

TShape ShapeForRows(long long rows) {
    TShape s;
    if (rows <= 1000) s = {2, 3, 6, 1, 3, 8, rows, 0};
    else if (rows <= 50000) s = {2, 6, 10, 2, 4, 14, rows, 0};
    else if (rows <= 500000) s = {3, 12, 16, 2, 5, 14, rows, 0};
    else s = {3, 12, 20, 2, 6, 14, rows, 0};
    // The rows produced by one employee in every company. Dividing the wanted rows by it, rounded
    // up, gives enough employees to reach the count. For 144 rows: 2 * 3 * 6 * 1 = 36, and (144 +
    // 35) / 36 = 4 employees. For 10000 rows: 2 * 6 * 10 * 2 = 240, so 42 employees, with room for
    // 10080 rows; Accumulations stops at the limit.
    long long perEmployee = static_cast<long long>(s.Companies) * s.Months * s.Concepts * s.Periods;
    s.Employees = static_cast<int>((rows + perEmployee - 1) / perEmployee);
    return s;
}

TShape ParseSize(std::string_view size) {
    std::string name = rtl::LowerCase(rtl::Trim(size));
    if (name == "tiny") return ShapeForRows(144);
    if (name == "small") return ShapeForRows(10000);
    if (name == "medium") return ShapeForRows(100000);
    if (name == "large") return ShapeForRows(1000000);
    long long rows = 0;
    // At most nine digits, which keeps std::stoll from overflowing and the employee count within
    // an int. A sign or a decimal point is not a digit, so "-5" and "1.5" are refused; "0" passes
    // here and fails the test for at least one row.
    bool digits = !name.empty() && name.size() <= 9;
    for (char c : name) digits = digits && c >= '0' && c <= '9';
    if (digits) rows = std::stoll(name);
    if (!digits || rows < 1)
        throw rtl::EConvertError("Unknown demo size '" + std::string(size) +
                                 "': use tiny, small, medium, large or a number of rows from 1 to 999999999");
    return ShapeForRows(rows);
}

struct TEmployee {
    double Code;
    int CostCentre;
    double Salary;
};

struct TPeriod {
    int Month;           // 1..12
    int Number;          // period of the month, from 1
    int Days;
    std::string Start, End;  // store text
};

std::string StoreDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    char buf[32];
    // Fixed-width fields make the text sort by time and put the date in the first ten characters,
    // which Accumulations relies on for its time stamps.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

// The pay periods of month index m (0 = January 2024): halves or the whole month.
std::vector<TPeriod> PeriodsOf(int m, int periods) {
    int year = 2024 + m / 12;
    int month = m % 12 + 1;
    int last = rtl::DaysInMonth(year, month);
    // A month counts as 30 days and a half as 15, whatever the calendar says, so the halves add up
    // to exactly one salary. For m = 1 the halves are 2024-02-01 to 02-15 and 2024-02-16 to 02-29,
    // both with 15 days.
    if (periods == 1) return {{month, 1, 30, StoreDate(year, month, 1), StoreDate(year, month, last)}};
    return {{month, 1, 15, StoreDate(year, month, 1), StoreDate(year, month, 15)},
            {month, 2, 15, StoreDate(year, month, 16), StoreDate(year, month, last)}};
}

double Cents(double value) { return std::round(value * 100.0) / 100.0; }

// Fills one empty store. It keeps references to the store and its connection, so both must outlive
// it, and Build is meant to run once per object because employees_ is only ever appended to.
class TDemoBuilder {
public:
    TDemoBuilder(TStore& store, const TShape& shape, std::uint64_t seed, const std::string& secretHash)
        : store_(store), db_(store.Db()), shape_(shape), random_(seed), secretHash_(secretHash) {}

    void Build(TDemoStore& result) {
        TTransaction tx(db_);
        Settings();
        for (int c = 0; c < shape_.Companies; ++c) Company(demo::Companies()[static_cast<std::size_t>(c)]);
        // Comes after the companies because the user is given every company code the store holds
        // at that moment.
        User();
        for (int c = 0; c < shape_.Companies; ++c) {
            int code = demo::Companies()[static_cast<std::size_t>(c)].Code;
            // Appended in catalogue order, so employees_[c] belongs to the company at index c.
            // Both Accumulations calls depend on that and must come later.
            employees_.push_back(Employees(code));
        }
        result.AccumulationRows = Accumulations("NM_ACUMU", shape_.Periods, shape_.Rows);
        // The pre-payroll has one row per month where the accumulated payroll has one per pay
        // period, so the limit is divided by the periods and rounded up: 10000 rows with two
        // periods give 5000, 144 rows with one period stay 144.
        long long prePayroll = (shape_.Rows + shape_.Periods - 1) / shape_.Periods;
        result.PrePayrollRows = Accumulations("NM_PRENO", 1, prePayroll);
        store_.AddNote("FrmNmRTiCo", kDemoUser,
                       "Reporte de grupos de conceptos: se pueden elegir hasta cinco grupos por tipo.",
                       rtl::EncodeDate(2024, 6, 1));
        tx.Commit();
        result.Companies = shape_.Companies;
        result.EmployeesPerCompany = shape_.Employees;
    }

private:
    void Settings() {
        TServerSettings s;
        s.DatabaseName = "morvex_demo";
        s.Threads = 4;
        store_.SaveSettings(s);
    }

    void Company(const demo::TCompany& c) {
        store_.SaveCompany({c.Code, std::string(c.Initials), std::string(c.Name), c.Nit, 169,
                            MakeLogoBitmap(120, 40, c.Colour)});
        // A fixed moment instead of the clock, so that two builds with the same seed hold the same
        // audit times.
        const std::string audit = StoreDate(2024, 1, 2, 8);
        for (int cc = 0; cc < shape_.CostCentres; ++cc) {
            TSqliteStmt q(db_, "INSERT INTO GN_CCOST (COD_EMPR, COD_CCOS, NOM_CCOS) VALUES (?, ?, ?)");
            // The code comes from the position: 10, 20, 30 and so on. Employees draws its cost
            // centres with the same formula, so the two must change together.
            q.BindAll(c.Code, (cc + 1) * 10, std::string(demo::CostCentres()[static_cast<std::size_t>(cc)]));
            q.Run();
        }
        // One slot more than there are types, so that type codes, which start at 1, can be used
        // directly as indexes.
        std::vector<bool> typeUsed(demo::GroupTypes().size() + 1, false);
        for (const demo::TGroup& g : demo::Groups())
            if (g.Code <= shape_.MaxGroup) typeUsed[static_cast<std::size_t>(g.Type)] = true;
        for (const demo::TGroupType& t : demo::GroupTypes()) {
            // Leaves out types without a group in this store. With groups up to 8, only types 1 to
            // 3 occur; type 4 belongs to groups 12 and 13 and is skipped.
            if (!typeUsed[static_cast<std::size_t>(t.Code)]) continue;
            TSqliteStmt q(db_, "INSERT INTO NM_TGRUC (COD_EMPR, COD_TGRU, NOM_TGRU, ACT_USUA, ACT_HORA, ACT_ESTA) "
                               "VALUES (?, ?, ?, 'DEMO', ?, 'I')");
            q.BindAll(c.Code, t.Code, std::string(t.Name), audit);
            q.Run();
        }
        for (const demo::TGroup& g : demo::Groups()) {
            if (g.Code > shape_.MaxGroup) continue;
            TSqliteStmt q(db_, "INSERT INTO NM_GRUCO (COD_EMPR, COD_GRUC, NOM_GRUC, COD_TGRU, ACT_USUA, ACT_HORA, "
                               "ACT_ESTA) VALUES (?, ?, ?, ?, 'DEMO', ?, 'I')");
            q.BindAll(c.Code, g.Code, std::string(g.Name), g.Type, audit);
            q.Run();
        }
        for (int k = 0; k < shape_.Concepts; ++k) {
            const demo::TConcept& item = demo::Concepts()[static_cast<std::size_t>(k)];
            TSqliteStmt q(db_, "INSERT INTO NM_CONCE (COD_EMPR, COD_CONC, NOM_CONC, TIP_CONC, ACT_USUA, ACT_HORA, "
                               "ACT_ESTA) VALUES (?, ?, ?, ?, 'DEMO', ?, 'I')");
            q.BindAll(c.Code, item.Code, std::string(item.Name), std::string(1, item.Kind), audit);
            q.Run();
            for (int group : item.Groups) {
                // Skips the 0 that fills an unused place and the groups that were not inserted
                // above. Concept 1 lists groups 1 and 12; in a store with groups up to 8 it is
                // linked to group 1 only.
                if (group == 0 || group > shape_.MaxGroup) continue;
                TSqliteStmt a(db_, "INSERT INTO NM_AGRUC (COD_EMPR, COD_GRUC, COD_CONC, ACT_USUA, ACT_HORA, ACT_ESTA) "
                                   "VALUES (?, ?, ?, 'DEMO', ?, 'I')");
                a.BindAll(c.Code, group, item.Code, audit);
                a.Run();
            }
        }
        TSqliteStmt q(db_, "INSERT INTO NM_PRORR (COD_EMPR, FEC_INIC, FEC_FINA, TIP_CONT) VALUES (?, ?, ?, ?)");
        q.BindAll(c.Code, StoreDate(2024, 1, 1), StoreDate(2024, 12, 31), "I");
        q.Run();
        // SQLite accepts no new parameter values on a statement that has been stepped until it is
        // reset.
        q.Reset();
        q.BindAll(c.Code, StoreDate(2024, 7, 1), StoreDate(2024, 12, 31), "F");
        q.Run();
    }

    void User() {
        TUserRecord u;
        u.Code = std::string(kDemoUser);
        u.Name = "Usuario de demostración";
        u.SecretHash = secretHash_;
        u.TypeText = "DSSSSS";
        store_.SaveUser(u);
        store_.SetUserPrograms(u.Code, {std::string(kAllPrograms)});
        store_.SetUserCompanies(u.Code, store_.CompanyCodes());
    }

    // Inserts the employees of one company and returns what Accumulations needs of them. The code
    // grows by 1000 per employee plus a random part below 1000, so it cannot repeat within a
    // company: company 1 starts at 17000000 to 17000999, and its second employee lies in 17001000
    // to 17001999.
    std::vector<TEmployee> Employees(int company) {
        std::vector<TEmployee> out;
        TSqliteStmt q(db_, "INSERT INTO BI_EMPLE (COD_EMPR, COD_EMPL, TIP_DOCU, COD_INTE, NOM_EMPL, APE_EMPL, COD_CCOS) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)");
        auto given = demo::GivenNames();
        auto surnames = demo::Surnames();
        for (int i = 0; i < shape_.Employees; ++i) {
            TEmployee e;
            // Identity numbers: unique per company, realistic in length.
            e.Code = 10000000.0 + company * 1000000.0 * 7 + i * 1000.0 + random_.Below(1000);
            e.CostCentre = (random_.Below(shape_.CostCentres) + 1) * 10;
            // From 1300000 to 9299000 in steps of 1000.
            e.Salary = 1300000.0 + random_.Below(8000) * 1000.0;
            std::string names(random_.Pick(given));
            // About one employee in three gets a second given name, which may repeat the first.
            // The extra draw happens only then.
            if (random_.Below(3) == 0) names += " " + std::string(random_.Pick(given));
            std::string last(random_.Pick(surnames));
            last += " " + std::string(random_.Pick(surnames));
            char internal[16];
            // Company in two digits and position in five, counted from 1: the first employee of
            // company 1 is "E0100001".
            std::snprintf(internal, sizeof internal, "E%02d%05d", company, i + 1);
            q.Reset();
            // The only draw among these arguments. A second one here would make the result depend
            // on the order in which the compiler evaluates arguments.
            q.BindAll(company, e.Code, random_.Below(10) == 0 ? "E" : "C", std::string(internal), names, last,
                      e.CostCentre);
            q.Run();
            out.push_back(e);
        }
        return out;
    }

    // Writes rows of `table` for every company, employee, month, period and
    // concept, in that order, until `limit` rows are in.
    long long Accumulations(const char* table, int periods, long long limit) {
        // The table name is joined into the text because SQLite cannot bind a name as a parameter;
        // callers pass fixed names. The 34 columns, the 34 question marks and the bind numbers 1
        // to 34 below must stay in step.
        std::string sql = std::string("INSERT INTO ") + table +
                          " (COD_EMPR, COD_EMPL, NRO_CONT, TIP_SALA, COD_TNOM, COD_CENP, COD_CONC, COD_ACUM, NUM_CUOT,"
                          " TIP_NOMI, PER_ACUM, MES_ACUM, NUM_DIAS, FEC_ACUM, FEC_INIC, FEC_FINA, CAN_ACUM, VAL_ACUM,"
                          " VAL_TOTA, NUM_DIAR, VAL_REAL, COD_ARBO, IDE_ARBO, COD_CCOS, COD_NIV1, COD_NIV2, COD_NIV3,"
                          " COD_NIV4, COD_NIV5, COD_NIV6, COD_NIV7, ACT_USUA, ACT_HORA, ACT_ESTA) VALUES"
                          " (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
        TSqliteStmt q(db_, sql);
        sqlite3_stmt* s = q.Handle();
        // SQLITE_TRANSIENT makes SQLite copy the text at once. That is required here, since
        // several callers pass temporary strings that are gone before the statement is stepped.
        auto text = [&](int i, const std::string& v) {
            sqlite3_bind_text(s, i, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        };
        long long written = 0;
        for (int c = 0; c < shape_.Companies && written < limit; ++c) {
            int company = demo::Companies()[static_cast<std::size_t>(c)].Code;
            for (std::size_t ei = 0; ei < employees_[static_cast<std::size_t>(c)].size() && written < limit; ++ei) {
                const TEmployee& e = employees_[static_cast<std::size_t>(c)][ei];
                char contract[32];
                std::snprintf(contract, sizeof contract, "C%d-%05zu", company, ei + 1);
                for (int m = 0; m < shape_.Months && written < limit; ++m) {
                    // Needs no limit test of its own: once the limit is reached, the concept loop
                    // does not start, so no row is written and no number drawn.
                    for (const TPeriod& p : PeriodsOf(m, periods)) {
                        for (int k = 0; k < shape_.Concepts && written < limit; ++k) {
                            const demo::TConcept& item = demo::Concepts()[static_cast<std::size_t>(k)];
                            double share = static_cast<double>(p.Days) / 30.0;
                            // Concept 1 and the provisions count days; the others get a random
                            // amount from 1 to 15. Only the chosen branch is evaluated, so the
                            // first kind uses no draw here.
                            double quantity = item.Code == 1 || item.Kind == 'P'
                                                  ? p.Days
                                                  : Cents(1 + random_.Unit() * 14);
                            // Varies the usual amount between 85 and 115 percent. With a salary of
                            // 2000000, a weight of 0.04 and a half month, the base is 40000 and
                            // the value lies from 34000 to 46000.
                            double value = Cents(e.Salary * item.Weight * share * (0.85 + random_.Unit() * 0.3));
                            // Concept 1 is the exact salary share, 1000000 for half of 2000000. It
                            // replaces the varied value after its draw was made; skipping that
                            // draw would shift all later numbers.
                            if (item.Code == 1) value = Cents(e.Salary * share);
                            char stamp[32];  // the day's closing run, late afternoon
                            // Minute and second are drawn in separate statements because C++ does
                            // not fix the order in which function arguments are evaluated.
                            int minute = random_.Below(60);
                            int second = random_.Below(60);
                            // Takes only the date from the period's end, giving for example
                            // "2024-01-15 18:07:42".
                            std::snprintf(stamp, sizeof stamp, "%.10s 18:%02d:%02d", p.End.c_str(), minute, second);
                            sqlite3_reset(s);
                            sqlite3_bind_int(s, 1, company);
                            sqlite3_bind_double(s, 2, e.Code);
                            text(3, contract);
                            text(4, "B");
                            sqlite3_bind_int(s, 5, 1);
                            sqlite3_bind_int(s, 6, 1);
                            sqlite3_bind_int(s, 7, item.Code);
                            sqlite3_bind_int(s, 8, item.Code);
                            sqlite3_bind_int(s, 9, 0);
                            text(10, "N");
                            sqlite3_bind_int(s, 11, p.Number);
                            sqlite3_bind_int(s, 12, p.Month);
                            sqlite3_bind_double(s, 13, p.Days);
                            text(14, p.End);
                            text(15, p.Start);
                            text(16, p.End);
                            sqlite3_bind_double(s, 17, quantity);
                            sqlite3_bind_double(s, 18, value);
                            sqlite3_bind_double(s, 19, value);
                            sqlite3_bind_double(s, 20, p.Days);
                            sqlite3_bind_double(s, 21, value);
                            sqlite3_bind_int(s, 22, 1);
                            text(23, "01");
                            sqlite3_bind_int(s, 24, e.CostCentre);
                            sqlite3_bind_int(s, 25, 1);
                            sqlite3_bind_int(s, 26, e.CostCentre);
                            // Parameters 27 to 31 are COD_NIV3 to COD_NIV7; only the first two
                            // levels carry a value.
                            for (int level = 27; level <= 31; ++level) sqlite3_bind_int(s, level, 0);
                            text(32, std::string(kDemoUser));
                            text(33, std::string(stamp));
                            text(34, "I");
                            if (sqlite3_step(s) != SQLITE_DONE) db_.Fail(std::string("Cannot fill ") + table);
                            ++written;
                        }
                    }
                }
            }
        }
        return written;
    }

    TStore& store_;
    TSqliteDb& db_;
    TShape shape_;
    // Shared by Employees and both Accumulations calls, so the pre-payroll rows depend on how many
    // draws the accumulated payroll used.
    TRandom random_;
    std::string secretHash_;
    std::vector<std::vector<TEmployee>> employees_;
};

} // namespace

TDemoStore CreateDemoStore(const std::string& path, std::string_view size, std::uint64_t seed, bool overwrite) {
    // Parsed first, so that an unknown size raises before any secret or file is made.
    const TShape shape = ParseSize(size);
    TDemoStore result;
    result.StorePath = path;
    result.SecretPath = path + ".secret";
    std::string secret = GenerateSecret();
    const std::string hash = HashSecret(secret);
    // The secret file is written first and put in place last, so that a
    // failed build leaves neither a new store nor a new secret behind.
    const std::string secretFile = WriteTemporaryBeside(result.SecretPath, secret + "\n");
    std::fill(secret.begin(), secret.end(), '\0');
    try {
        // The builder runs inside Create and fills result through the captured reference. An
        // exception from Create or from the builder ends in the handler below, which removes the
        // temporary secret file.
        TStore::Create(
            path, overwrite, [&](TStore& store) { TDemoBuilder(store, shape, seed, hash).Build(result); },
            TBulkIndexes::Later);
    } catch (...) {
        ::unlink(secretFile.c_str());
        // Passes the original error on, so the caller learns why the build failed.
        throw;
    }
    CommitFile(secretFile, result.SecretPath);
    return result;
}

} // namespace appserver
