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
//   bench_request N [--keep DIR] [--reuse]
//
// --keep DIR works in DIR (default: a folder under the temporary folder);
// --reuse keeps a store of N rows already in DIR from an earlier run.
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
#include "platform/report/render/render.h"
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

// The statements sent from `from` on (monotonic seconds).
std::vector<TScriptEntry> ReadScript(const fs::path& path, double from) {
    std::ifstream in(path, std::ios::binary);
    std::vector<TScriptEntry> out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("-- ", 0) == 0) {
            TScriptEntry e;
            std::istringstream head(line.substr(3));
            std::string flag;
            head >> e.Provider >> e.Start >> e.Seconds >> flag;
            e.Cached = flag == "cached";
            out.push_back(std::move(e));
        } else if (!out.empty()) {
            out.back().Sql += line;
            out.back().Sql += '\n';
        }
    }
    std::erase_if(out, [&](const TScriptEntry& e) { return e.Start < from; });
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

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: bench_request N [--keep DIR] [--reuse]\n";
        return 2;
    }
    const std::string rows = argv[1];
    fs::path dir = fs::temp_directory_path() / ("morvex-bench-" + rows);
    bool reuse = false;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--keep" && i + 1 < argc) dir = argv[++i];
        else if (a == "--reuse") reuse = true;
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
    fs::remove(script);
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
    auto& desde = vcl::user::Find<vcl::TWinControl>(form, "DBEdtfec_inic");
    vcl::user::TypeText(desde, rtl::DateToStr(rtl::EncodeDate(2000, 1, 1)));
    vcl::user::Focus(vcl::user::Find<vcl::TWinControl>(form, "EdtTitulo"));

    // The source grid: every record of the company, through the filter button.
    DMNmRTiCo::TDtmNmRTiCo* d = DMNmRTiCo::DtmNmRTiCo;
    driver.AnswerDialog("qbe", true, {{"conditions", nlohmann::json::array()}});
    t = Now();
    vcl::user::Click(vcl::user::Find<vcl::TControl>(form, "DBQbe1"));
    std::printf("source: %d records in %.2f s, peak %ld MB\n", d->QryNmFuente->RecordCount(), Now() - t,
                PeakMegabytes());
    vcl::user::SelectListItemsByText(vcl::user::Find<vcl::TCustomListBox>(form, "ListBox1"),
                                     {"Salario", "Horas extra y recargos", "Auxilios", "Seguridad social", "Impuestos"});

    // A whole request: statements, preview, spreadsheet twin, PDF.
    vcl::user::CheckBox(vcl::user::Find<vcl::TCustomCheckBox>(form, "ChkExportarAExcel"), true);
    const double start = Now();
    const double startCpu = CpuSeconds(RUSAGE_SELF);
    vcl::user::Click(vcl::user::Find<vcl::TControl>(form, "BitBtnPrelimin"));
    const double clicked = Now();
    const pages::TPreparedPages* pages = driver.LastPreview();
    std::size_t pageCount = pages ? pages->Pages.size() : 0;
    if (pages) report::render::RenderPdf(*pages, (dir / "bench.pdf").string());
    const double end = Now();
    const double request = end - start;
    const double requestCpu = CpuSeconds(RUSAGE_SELF) - startCpu;
    for (const auto& r : driver.RecordOf(vcl::TUiInteraction::Error)) std::printf("error: %s\n", r.Text.c_str());
    const int groupedRows = d->QryAgrupado->Active() ? d->QryAgrupado->RecordCount() : 0;
    std::printf("request: N=%s grouped rows=%d pages=%zu %.2f s (cpu %.2f s) peak %ld MB\n", rows.c_str(),
                groupedRows, pageCount, request, requestCpu, PeakMegabytes());

    // The server writes its script out as it closes.
    MSdUnLoadDll();

    // Where the time went.  The statements end with the last one the data
    // module opens (the company's groups, DtsPNmGruco); the preview walk ends
    // when the preview is shown; the twin walk with the last statement sent;
    // the .xls is written after it.
    std::vector<TScriptEntry> sent = ReadScript(script, start);
    double statementsEnd = start, lastEnd = start, server = 0;
    long cached = 0;
    std::string grouped;
    for (const TScriptEntry& e : sent) {
        if (statementsEnd == start && e.Provider == "DtsPNmGruco") statementsEnd = e.End();
        if (grouped.empty() && e.Provider == "DtsPAgrupado") grouped = e.Sql;
        lastEnd = std::max(lastEnd, e.End());
        server += e.Seconds;
        cached += e.Cached ? 1 : 0;
    }
    if (previewAt < statementsEnd) previewAt = statementsEnd;
    std::printf("phases: statements %.2f s, preview walk %.2f s, twin walk %.2f s, .xls %.2f s, PDF %.2f s; "
                "%zu statements (%ld answered from the cache) took %.2f s in the server\n",
                statementsEnd - start, previewAt - statementsEnd, std::max(0.0, lastEnd - previewAt),
                std::max(0.0, clicked - std::max(lastEnd, previewAt)), end - clicked, sent.size(), cached, server);

    // The grouped statement alone, and every statement sent, in the shell.
    std::ofstream(dir / "grouped.sql") << grouped;
    {
        std::ofstream replay(dir / "replay.sql");
        for (const TScriptEntry& e : sent) replay << e.Sql;
    }
    auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    const TTimes alone = Shell(store.StorePath, dir / "grouped.sql", 3);
    std::printf("sqlite3: grouped statement alone %.2f s (cpu %.2f s); request / statement = %.2f (cpu %.2f)\n",
                alone.Wall, alone.Cpu, ratio(request, alone.Wall), ratio(requestCpu, alone.Cpu));
    const TTimes replay = Shell(store.StorePath, dir / "replay.sql", 1);
    std::printf("replay: %zu statements in the sqlite3 shell %.2f s (cpu %.2f s); request / replay = %.2f (cpu %.2f)\n",
                sent.size(), replay.Wall, replay.Cpu, ratio(request, replay.Wall), ratio(requestCpu, replay.Cpu));
    return 0;
}
