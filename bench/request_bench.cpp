// Times a whole request on a generated store of N accumulation rows and
// compares it with what the sqlite3 shell needs for the same SQL:
//   store     the demo store (made, or reused with --reuse)
//   source    the source grid's records, selected through the filter button
//   request   a whole request on cold server caches: statements, preview
//             walk, spreadsheet twin walk, .xls, and the preview as PDF;
//             a line per phase says where the time goes
//   sqlite3   the grouped statement alone, as the request sent it
//   replay    every statement the request sent, with its bound values, from
//             the statement script that the server writes
// and prints seconds, the ratios and the peak memory.
//
//   bench_request N [--keep DIR] [--reuse] [--runs K]
//
// --keep DIR works in DIR (default: a folder under the temporary folder);
// --reuse keeps a store of N rows already in DIR from an earlier run;
// --runs K makes K requests (default 3), each on a fresh server and each
// followed by the grouped statement alone, and prints their medians.
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "appserver/admin.h"
#include "appserver/demo.h"
#include "appserver/sqlite_db.h"
#include "engine/DMNmRTiCo.h"
#include "entry/MNmDORVA.h"
#include "platform/render/render.h"
#include "host/request_actor.h"
#include "platform/vcl/scripted_driver.h"
#include "platform/vcl/user_actions.h"

namespace {

namespace fs = std::filesystem;

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// Processor seconds (user and system) of this process, or of its finished
// children: on a machine shared with other work they vary less than the
// wall-clock seconds.
double CpuSeconds(int who) {
    rusage u{};
    getrusage(who, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

long PeakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

// One statement of the server's script: "-- PROVIDER START SECONDS [cached]"
// and the statement's text up to its ";" line end.
struct TScriptEntry {
    std::string Provider;
    double Start = 0, Seconds = 0;
    bool Cached = false;
    std::string Sql;
    double End() const { return Start + Seconds; }
};

// The statements sent from `from` on (monotonic seconds), without their
// texts but the grouped statement's; with `replay`, their texts are also
// written there one after another.
std::vector<TScriptEntry> ReadScript(const fs::path& path, double from, std::ostream* replay = nullptr) {
    std::ifstream in(path, std::ios::binary);
    std::vector<TScriptEntry> out;
    std::string line;
    bool keep = false, wanted = false, groupedSeen = false;
    while (std::getline(in, line)) {
        if (line.rfind("-- ", 0) == 0) {
            TScriptEntry e;
            std::istringstream head(line.substr(3));
            std::string flag;
            head >> e.Provider >> e.Start >> e.Seconds >> flag;
            e.Cached = flag == "cached";
            wanted = e.Start >= from;
            keep = wanted && !groupedSeen && e.Provider == "DtsPAgrupado";
            groupedSeen = groupedSeen || keep;
            if (wanted) out.push_back(std::move(e));
        } else if (wanted) {
            if (keep) out.back().Sql.append(line).append("\n");
            if (replay) *replay << line << '\n';
        }
    }
    return out;
}

struct TTimes {
    double Wall = 0, Cpu = 0;
};

// What the sqlite3 shell needs for the script: the run of median wall time
// out of `runs`.
TTimes Shell(const std::string& store, const fs::path& script, int runs) {
    std::vector<TTimes> times;
    for (int i = 0; i < runs; ++i) {
        std::string cmd = "sqlite3 -readonly '" + store + "' < '" + script.string() + "' > /dev/null";
        double t = Now(), cpu = CpuSeconds(RUSAGE_CHILDREN);
        int rc = std::system(cmd.c_str());
        times.push_back({Now() - t, CpuSeconds(RUSAGE_CHILDREN) - cpu});
        if (rc != 0) std::printf("sqlite3 failed on %s (rc %d)\n", script.c_str(), WEXITSTATUS(rc));
    }
    std::sort(times.begin(), times.end(), [](const TTimes& a, const TTimes& b) { return a.Wall < b.Wall; });
    return times[times.size() / 2];
}

long long StoredRows(const std::string& path) {
    try {
        appserver::TSqliteDb db(path, appserver::TSqliteDb::TMode::ReadOnly);
        appserver::TSqliteStmt q(db, "SELECT COUNT(*) FROM NM_ACUMU");
        return q.Step() ? q.Int(0) : -1;
    } catch (const std::exception&) {
        return -1;
    }
}

// What one cold request measured.
struct TRun {
    double Request = 0, RequestCpu = 0;
    double Statements = 0, Preview = 0, Twin = 0, Xls = 0, Pdf = 0, Server = 0;
    std::size_t Sent = 0;
    long Cached = 0;
    int GroupedRows = 0;
    std::size_t Pages = 0;
    long Peak = 0;
    TTimes Alone;
    double Started = 0;
    std::string Grouped;
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

double Ratio(double a, double b) { return b > 0 ? a / b : 0.0; }

// Loads the module on a fresh server, selects the company's every source
// record through the filter button and makes one whole request with the
// spreadsheet; the preview is then written as PDF.  The server's caches
// are cold: each run has a server of its own.
TRun RunOnce(const fs::path& dir, const std::string& secret, const fs::path& script, bool first) {
    TRun run;
    fs::remove(script);
    vcl::TScriptedDriver driver;
    double previewAt = 0;
    driver.OnRecord = [&](const vcl::TUiRecord& r) {
        if (r.Interaction == vcl::TUiInteraction::Preview) previewAt = Now();
    };
    vcl::TUiDriverScope scope(driver);
    std::u16string a[9] = {u"", u"DCOM", u"", u"", u"DEMO", rtl::Utf8ToUtf16(secret), u"1DSSSSS", u"", u"Bench;"};
    std::uintptr_t handle = MSdLoadDllW(a[0].c_str(), a[1].c_str(), a[2].c_str(), a[3].c_str(), a[4].c_str(),
                                        a[5].c_str(), a[6].c_str(), a[7].c_str(), a[8].c_str());
    vcl::TCustomForm& form = vcl::user::Form(handle);
    host::TRequestChoices request;
    request.From = rtl::EncodeDate(2000, 1, 1);
    request.Groups = {"Salario", "Horas extra y recargos", "Auxilios", "Seguridad social", "Impuestos"};
    request.Excel = true;
    request.Preview = false;
    host::TypeDates(form, request.From, request.To);

    // The source grid: every record of the company, through the filter button.
    DMNmRTiCo::TDtmNmRTiCo* d = DMNmRTiCo::DtmNmRTiCo;
    double t = Now();
    host::SelectRecords(form, driver, request.Selection);
    if (first)
        std::printf("source: %d records in %.2f s, peak %ld MB\n", d->QryNmFuente->RecordCount(), Now() - t,
                    PeakMegabytes());
    host::ChooseGroups(form, request.Groups);
    host::TickOptions(form, request);

    // A whole request: statements, preview, spreadsheet twin, PDF.
    const double start = Now();
    const double startCpu = CpuSeconds(RUSAGE_SELF);
    host::PressPreview(form);
    const double clicked = Now();
    const pages::TPreparedPages* pages = driver.LastPreview();
    run.Pages = pages ? pages->Pages.size() : 0;
    if (pages) render::RenderPdf(*pages, (dir / "bench.pdf").string());
    const double end = Now();
    run.Request = end - start;
    run.RequestCpu = CpuSeconds(RUSAGE_SELF) - startCpu;
    for (const auto& r : driver.RecordOf(vcl::TUiInteraction::Error)) std::printf("error: %s\n", r.Text.c_str());
    run.GroupedRows = d->QryAgrupado->Active() ? d->QryAgrupado->RecordCount() : 0;
    run.Peak = PeakMegabytes();

    // The server writes its script out as it closes.
    MSdUnLoadDll();

    // Where the time went.  The statements end with the last one the data
    // module opens (the company's groups, DtsPNmGruco); the preview walk ends
    // when the preview is shown; the twin walk with the last statement sent;
    // the .xls is written after it.
    run.Started = start;
    const std::vector<TScriptEntry> sent = ReadScript(script, start);
    double statementsEnd = start, lastEnd = start;
    for (const TScriptEntry& e : sent) {
        if (statementsEnd == start && e.Provider == "DtsPNmGruco") statementsEnd = e.End();
        if (run.Grouped.empty() && e.Provider == "DtsPAgrupado") run.Grouped = e.Sql;
        lastEnd = std::max(lastEnd, e.End());
        run.Server += e.Seconds;
        run.Cached += e.Cached ? 1 : 0;
    }
    run.Sent = sent.size();
    if (previewAt < statementsEnd) previewAt = statementsEnd;
    run.Statements = statementsEnd - start;
    run.Preview = previewAt - statementsEnd;
    run.Twin = std::max(0.0, lastEnd - previewAt);
    run.Xls = std::max(0.0, clicked - std::max(lastEnd, previewAt));
    run.Pdf = end - clicked;
    return run;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: bench_request N [--keep DIR] [--reuse] [--runs K]\n";
        return 2;
    }
    const std::string rows = argv[1];
    fs::path dir = fs::temp_directory_path() / ("morvex-bench-" + rows);
    bool reuse = false;
    int runs = 3;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--keep" && i + 1 < argc) dir = argv[++i];
        else if (a == "--reuse") reuse = true;
        else if (a == "--runs" && i + 1 < argc && std::atoi(argv[i + 1]) > 0) runs = std::atoi(argv[++i]);
        else {
            std::cerr << "unknown argument " << a << "\n";
            return 2;
        }
    }
    fs::create_directories(dir);
    ::setenv("MORVEX_REGISTRY", (dir / "servers.json").c_str(), 1);
    ::setenv("MORVEX_HKCU", (dir / "hkcu.json").c_str(), 1);
    ::setenv("MORVEX_RUNTIME_DIR", (dir / "run").c_str(), 1);
    ::setenv("MORVEX_DOCUMENTS", (dir / "docs").c_str(), 1);
    const fs::path script = dir / "statements.sql";
    ::setenv("MORVEX_STATEMENT_SCRIPT", script.c_str(), 1);
    fs::create_directories(dir / "docs");

    // The store.
    appserver::TDemoStore store;
    store.StorePath = (dir / "store.db").string();
    store.SecretPath = store.StorePath + ".secret";
    double t = Now();
    if (reuse && fs::exists(store.SecretPath) && StoredRows(store.StorePath) == std::stoll(rows)) {
        store.AccumulationRows = std::stoll(rows);
        std::printf("store: %lld accumulation rows (reused), %.0f MB\n", store.AccumulationRows,
                    static_cast<double>(fs::file_size(store.StorePath)) / 1e6);
    } else {
        store = appserver::CreateDemoStore(store.StorePath, rows, 42, true);
        std::printf("store: %lld accumulation rows in %.2f s, %.0f MB\n", store.AccumulationRows, Now() - t,
                    static_cast<double>(fs::file_size(store.StorePath)) / 1e6);
    }
    appserver::TServerRegistrationRequest reg;
    reg.StorePath = store.StorePath;
    appserver::RegisterServer(reg);
    std::string secret;
    std::getline(std::ifstream(store.SecretPath), secret);

    // Each request is followed by the grouped statement alone in the shell,
    // so that a pair meets the machine in the same state; the ratio is the
    // median of the pairs' ratios.
    std::vector<TRun> done;
    for (int i = 0; i < runs; ++i) {
        TRun run = RunOnce(dir, secret, script, i == 0);
        std::ofstream(dir / "grouped.sql") << run.Grouped;
        run.Alone = Shell(store.StorePath, dir / "grouped.sql", 1);
        std::printf("run %d: request %.2f s (cpu %.2f s); statements %.2f, preview walk %.2f, twin walk %.2f, "
                    ".xls %.2f, PDF %.2f s; peak %ld MB; grouped statement alone %.2f s; request / statement = %.2f\n",
                    i + 1, run.Request, run.RequestCpu, run.Statements, run.Preview, run.Twin, run.Xls, run.Pdf, run.Peak,
                    run.Alone.Wall, Ratio(run.Request, run.Alone.Wall));
        std::fflush(stdout);
        done.push_back(std::move(run));
    }
    auto median = [&](auto member) {
        std::vector<double> v;
        for (const TRun& r : done) v.push_back(member(r));
        return Median(v);
    };
    const TRun& last = done.back();
    const double request = median([](const TRun& r) { return r.Request; });
    const double requestCpu = median([](const TRun& r) { return r.RequestCpu; });
    long peak = 0;
    for (const TRun& r : done) peak = std::max(peak, r.Peak);
    std::printf("request: N=%s grouped rows=%d pages=%zu %.2f s (cpu %.2f s) peak %ld MB; median of %d runs\n",
                rows.c_str(), last.GroupedRows, last.Pages, request, requestCpu, peak, runs);
    std::printf("phases: statements %.2f s, preview walk %.2f s, twin walk %.2f s, .xls %.2f s, PDF %.2f s; "
                "%zu statements (%ld answered from the cache) took %.2f s in the server\n",
                median([](const TRun& r) { return r.Statements; }), median([](const TRun& r) { return r.Preview; }),
                median([](const TRun& r) { return r.Twin; }), median([](const TRun& r) { return r.Xls; }),
                median([](const TRun& r) { return r.Pdf; }), last.Sent, last.Cached,
                median([](const TRun& r) { return r.Server; }));
    std::printf("sqlite3: grouped statement alone %.2f s (cpu %.2f s); request / statement = %.2f (cpu %.2f)\n",
                median([](const TRun& r) { return r.Alone.Wall; }), median([](const TRun& r) { return r.Alone.Cpu; }),
                median([](const TRun& r) { return Ratio(r.Request, r.Alone.Wall); }),
                median([](const TRun& r) { return Ratio(r.RequestCpu, r.Alone.Cpu); }));

    // Every statement the last request sent, in the shell.
    {
        std::ofstream replay(dir / "replay.sql");
        ReadScript(script, last.Started, &replay);
    }
    const TTimes replay = Shell(store.StorePath, dir / "replay.sql", 1);
    std::printf("replay: %zu statements in the sqlite3 shell %.2f s (cpu %.2f s); request / replay = %.2f (cpu %.2f)\n",
                last.Sent, replay.Wall, replay.Cpu, Ratio(last.Request, replay.Wall), Ratio(last.RequestCpu, replay.Cpu));
    return 0;
}
