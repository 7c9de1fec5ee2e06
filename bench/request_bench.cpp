// Times the report's work on a generated store of N accumulation rows:
//   grouped   open the grouped statements and walk every row of the grouped
//             dataset (each move reloads the row's detail), as a report does
//   request   a whole request: statements, preview pages, PDF and .xls
//   sqlite3   the same grouped statement run alone by the sqlite3 shell
// and prints rows, pages, seconds and peak memory.
//
//   bench_request N [--keep DIR]
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "appserver/admin.h"
#include "appserver/demo.h"
#include "engine/DMNmRTiCo.h"
#include "engine/UMNmRTiCo.h"
#include "platform/report/render/render.h"
#include "platform/vcl/scripted_driver.h"
#include "platform/vcl/user_actions.h"
#include "entry/MNmDORVA.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

long PeakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

} // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc < 2) {
        std::cerr << "usage: bench_request N [--keep DIR]\n";
        return 2;
    }
    const std::string rows = argv[1];
    fs::path dir = argc > 3 && std::string(argv[2]) == "--keep" ? fs::path(argv[3])
                                                                : fs::temp_directory_path() / "morvex-bench";
    fs::create_directories(dir);
    ::setenv("MORVEX_REGISTRY", (dir / "servers.json").c_str(), 1);
    ::setenv("MORVEX_HKCU", (dir / "hkcu.json").c_str(), 1);
    ::setenv("MORVEX_RUNTIME_DIR", (dir / "run").c_str(), 1);
    ::setenv("MORVEX_DOCUMENTS", (dir / "docs").c_str(), 1);
    fs::create_directories(dir / "docs");

    auto t = Clock::now();
    appserver::TDemoStore store = appserver::CreateDemoStore((dir / "store.db").string(), rows, 42, true);
    std::printf("store: %lld accumulation rows in %.2f s\n", store.AccumulationRows, Seconds(t));
    appserver::TServerRegistrationRequest reg;
    reg.StorePath = store.StorePath;
    appserver::RegisterServer(reg);
    std::string secret;
    std::getline(std::ifstream(store.SecretPath), secret);

    vcl::TScriptedDriver driver;
    vcl::TUiDriverScope scope(driver);
    std::u16string a[9] = {u"", u"DCOM", u"", u"", u"DEMO", rtl::Utf8ToUtf16(secret), u"1DSSSSS", u"", u"Bench;"};
    std::uintptr_t handle = MSdLoadDllW(a[0].c_str(), a[1].c_str(), a[2].c_str(), a[3].c_str(), a[4].c_str(),
                                        a[5].c_str(), a[6].c_str(), a[7].c_str(), a[8].c_str());
    vcl::TCustomForm& form = vcl::user::Form(handle);
    auto& desde = vcl::user::Find<vcl::TWinControl>(form, "DBEdtfec_inic");
    vcl::user::TypeText(desde, rtl::DateToStr(rtl::EncodeDate(2000, 1, 1)));
    vcl::user::Focus(vcl::user::Find<vcl::TWinControl>(form, "EdtTitulo"));
    driver.AnswerDialog("qbe", true, {{"conditions", nlohmann::json::array()}});
    vcl::user::Click(vcl::user::Find<vcl::TControl>(form, "DBQbe1"));
    vcl::user::SelectListItemsByText(vcl::user::Find<vcl::TCustomListBox>(form, "ListBox1"),
                                     {"Salario", "Horas extra y recargos", "Auxilios", "Seguridad social", "Impuestos"});

    // The grouped statements and a walk of every grouped row.
    UMNmRTiCo::TFrmNmRTiCo* f = UMNmRTiCo::FrmNmRTiCo;
    DMNmRTiCo::TDtmNmRTiCo* d = DMNmRTiCo::DtmNmRTiCo;
    t = Clock::now();
    f->IniciarVariables();
    d->ActualizarFuente();
    const double open = Seconds(t);
    long grouped = 0;
    t = Clock::now();
    for (d->QryAgrupado->First(); !d->QryAgrupado->Eof(); d->QryAgrupado->Next()) ++grouped;
    const double walk = Seconds(t);
    std::printf("grouped: N=%s grouped rows=%ld open %.2f s walk %.2f s peak %ld MB\n", rows.c_str(), grouped, open,
                walk, PeakMegabytes());

    // A whole request: preview pages, PDF and the spreadsheet.
    vcl::user::CheckBox(vcl::user::Find<vcl::TCustomCheckBox>(form, "ChkExportarAExcel"), true);
    t = Clock::now();
    vcl::user::Click(vcl::user::Find<vcl::TControl>(form, "BitBtnPrelimin"));
    const pages::TPreparedPages* pages = driver.LastPreview();
    std::size_t pageCount = pages ? pages->Pages.size() : 0;
    if (pages) report::render::RenderPdf(*pages, (dir / "bench.pdf").string());
    const double request = Seconds(t);
    std::printf("request: N=%s pages=%zu %.2f s (statements, preview, PDF, .xls) peak %ld MB\n", rows.c_str(),
                pageCount, request, PeakMegabytes());
    for (const auto& r : driver.RecordOf(vcl::TUiInteraction::Error)) std::printf("error: %s\n", r.Text.c_str());

    // The grouped statement alone in the sqlite3 shell, for comparison.
    std::string sql = d->QryAgrupado->CommandText();
    auto bind = [&](const std::string& name, const std::string& value) {
        for (auto at = sql.find(name); at != std::string::npos; at = sql.find(name)) sql.replace(at, name.size(), value);
    };
    bind(":FEC_INIC", "'2000-01-01 00:00:00'");
    bind(":FEC_FINA", "'" + rtl::FormatDateTime("yyyy'-'mm'-'dd", rtl::Date()) + " 00:00:00'");
    std::ofstream((dir / "grouped.sql").string()) << sql << ";\n";
    t = Clock::now();
    std::string cmd = "sqlite3 -readonly '" + store.StorePath + "' < '" + (dir / "grouped.sql").string() + "' > /dev/null";
    int rc = std::system(cmd.c_str());
    const double alone = Seconds(t);
    std::printf("sqlite3: grouped statement alone %.2f s (rc %d); request / statement = %.1f\n", alone,
                WEXITSTATUS(rc), alone > 0 ? request / alone : 0.0);
    MSdUnLoadDll();
    return 0;
}
