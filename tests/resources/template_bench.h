#pragma once
// The six concept-group templates run without their script: a template is
// read from its resource file and given in-memory report datasets under the
// data module's user names, with the employee, the group type and the
// detail rows following every move of the grouped dataset as the data
// module makes them follow it.  Every procedure name the script binds
// records its call; the value callback answers the page footer's variables.
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/report/engine/report.h"
#include "memory_dataset.h"
#include "page_reading.h"

namespace templates {

using TRow = TMemoryDataSet::TRow;

struct TTemplateInfo {
    const char* name;
    bool preview;            // page header, page footer, Letter paper; else a spreadsheet twin on Legal
    bool headerHandler;      // the page header names PageHeader1OnBeforePrint
    bool summary;            // has ReportSummary1
    const char* countMemo;   // the memo with the detail count, or null
};

inline const std::vector<TTemplateInfo>& AllTemplates() {
    static const std::vector<TTemplateInfo> all = {
        {"frxRptNmDORVA", true, true, true, "Memo2"},
        {"frxRptNmDORVAExcel", false, false, false, nullptr},
        {"frxRptNmRTiCo", true, false, true, "Memo16"},
        {"frxRptNmRTiCoExcel", false, false, true, nullptr},
        {"frxRptNmRTCRE", true, false, true, "Memo16"},
        {"frxRptNmRTCREExcel", false, false, false, nullptr},
    };
    return all;
}

inline const TTemplateInfo& Info(const std::string& name) {
    for (const TTemplateInfo& t : AllTemplates())
        if (name == t.name) return t;
    throw std::invalid_argument("no template " + name);
}

// Every procedure of the templates' script; a template naming any other
// cannot run.
inline const std::vector<std::string>& ScriptProcedures() {
    static const std::vector<std::string> names = {
        "PageHeader1OnBeforePrint",  "PageHeader1OnAfterPrint",   "GroupHeader1OnBeforePrint",
        "GroupHeader1OnAfterPrint",  "GroupHeader2OnBeforePrint", "GroupHeader2OnAfterPrint",
        "GroupHeader3OnBeforePrint", "MasterData1OnBeforePrint",  "MasterData1OnAfterPrint",
        "GroupFooter3OnBeforePrint", "GroupFooter3OnAfterPrint",  "GroupFooter2OnBeforePrint",
        "GroupFooter2OnAfterPrint",  "GroupFooter1OnBeforePrint", "GroupFooter1OnAfterPrint",
        "ReportSummary1OnBeforePrint", "MasterData2OnAfterPrint"};
    return names;
}

inline std::string TemplateText(const std::string& name) {
    const std::string path = std::string(MORVEX_SOURCE_DIR) + "/resources/" + name + ".frx";
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The grouped rows as the server orders them: type, cost centre, employee,
// group.  Fields: COD_EMPL, COD_GRUC, COD_TGRU, TIP_CONC, TOT_VALO,
// TOT_CANT, COD_CCOS, DtfNmbCcost.  Two types, two cost centres in each,
// three employees; earnings in type 1, deductions in type 2; employee 1001
// has two groups in type 1.
inline std::vector<TRow> GroupedRows() {
    return {
        {1001.0, 1, 1, "I", 100.0, 1.0, 10, "ADMINISTRACION"},
        {1001.0, 2, 1, "I", 50.0, 2.0, 10, "ADMINISTRACION"},
        {1002.0, 1, 1, "I", 70.0, 1.0, 10, "ADMINISTRACION"},
        {1003.0, 1, 1, "I", 30.0, 3.0, 20, "VENTAS"},
        {1001.0, 5, 2, "E", 20.0, 1.0, 10, "ADMINISTRACION"},
        {1003.0, 5, 2, "E", 10.0, 1.0, 20, "VENTAS"},
    };
}

inline const std::vector<std::string>& GroupedFields() {
    static const std::vector<std::string> f = {"COD_EMPL", "COD_GRUC", "COD_TGRU", "TIP_CONC",
                                               "TOT_VALO", "TOT_CANT", "COD_CCOS", "DtfNmbCcost"};
    return f;
}

class TTemplateBench {
public:
    explicit TTemplateBench(const std::string& name, std::vector<TRow> rows = GroupedRows())
        : info(Info(name)),
          rows_(std::move(rows)),
          agrupado("QryAgrupado", GroupedFields(), rows_),
          agrupado2("QryAgrupado2", GroupedFields()),
          biEmple("QryBiEmple", {"TIP_DOCU", "COD_EMPL", "COD_INTE", "APE_EMPL", "NOM_EMPL"}),
          nmTgruc("QryNmTgruc", {"COD_EMPR", "COD_TGRU", "NOM_TGRU"}),
          gnEmpre("QryGnEmpre", {"COD_EMPR", "NOM_EMPR", "BMP_REPO", "NIT_EMPR"},
                  {{1, "INDUSTRIAS ANDINAS S.A.", rtl::Variant::FromBytes({0x42, 0x4D, 0x00}), 900123456.0}}),
          titulos("CdsTitulos", {"Titulo"},
                  {{"Del 01/01/2000 al 31/01/2000 (anterior)"}, {"Del 01/02/2000 al 29/02/2000"}}),
          arGrupos("QryArGrupos", {"NOM_GRUC"}),
          nmGruco2("QryNmGruco2", {"COD_EMPR", "COD_GRUC", "NOM_GRUC", "COD_TGRU"}) {
        rpt.LoadFromText(TemplateText(name), name);
        for (TMemoryDataSet* ds : {&agrupado, &agrupado2, &biEmple, &nmTgruc, &gnEmpre, &titulos, &arGrupos, &nmGruco2})
            rpt.AddDataSet(ds);
        // The title table stands on the row the latest request appended.
        titulos.First();
        titulos.Next();
        agrupado.AfterScroll = [this] { FollowGroupedRow(); };
        for (const std::string& procedure : ScriptProcedures())
            rpt.Script().Bind(procedure, [this, procedure](report::TBand& band) {
                calls.push_back(procedure);
                // As the script does: each group type after the first that
                // prints starts on a new page.
                if (procedure == "GroupHeader1OnBeforePrint" && typeFooters > 0) rpt.NewPage();
                if (procedure == "GroupFooter1OnAfterPrint") ++typeFooters;
                if (auto it = also.find(procedure); it != also.end()) it->second(band);
            });
        rpt.OnGetValue = [this](const std::string& variable, rtl::Variant& value) {
            asked.push_back(variable);
            if (variable == "gStNomProg") value = rtl::Variant("MNmDorva");
            if (variable == "gStCodUsua") value = rtl::Variant("ADMIN");
        };
    }

    TTemplateBench(const TTemplateBench&) = delete;
    TTemplateBench& operator=(const TTemplateBench&) = delete;

    const pages::TPreparedPages& Prepare() {
        rpt.PrepareReport(true);
        return rpt.PreparedPages();
    }

    // The printable area's left and top edges of the template's page.
    double LeftEdge() const { return rpt.Pages().front()->LeftEdge(); }
    double TopEdge() const { return rpt.Pages().front()->TopEdge(); }

    const TTemplateInfo& info;

private:
    std::vector<TRow> rows_;

public:
    TMemoryDataSet agrupado, agrupado2, biEmple, nmTgruc, gnEmpre, titulos, arGrupos, nmGruco2;
    report::TReport rpt{nullptr};
    std::vector<std::string> calls;  // procedures in the order they ran
    std::vector<std::string> asked;  // report variables in the order they were asked
    int typeFooters = 0;
    // Runs after the call of that procedure has been recorded.
    std::map<std::string, std::function<void(report::TBand&)>> also;

private:
    // The employee, the group type and the employee's detail rows of the
    // grouped row now current.
    void FollowGroupedRow() {
        std::vector<TRow> detail, employee, type;
        if (!agrupado.Eof()) {
            const TRow& row = rows_[agrupado.RecNo()];
            for (const TRow& r : rows_)
                if (r[0].Equals(row[0]) && r[2].Equals(row[2]) && r[3].Equals(row[3]) && r[6].Equals(row[6]))
                    detail.push_back(r);
            employee.push_back(EmployeeRow(row[0].AsDouble()));
            type.push_back({1, row[2], row[2].AsInteger() == 1 ? "DEVENGADOS" : "DEDUCCIONES"});
        }
        agrupado2.SetRows(std::move(detail));
        biEmple.SetRows(std::move(employee));
        nmTgruc.SetRows(std::move(type));
        for (TMemoryDataSet* ds : {&agrupado2, &biEmple, &nmTgruc}) ds->First();
    }

    static TRow EmployeeRow(double code) {
        // Names come blank-padded from the employee table.
        if (code == 1001) return {"C", code, "E1", "GOMEZ    ", "  ANA MARIA "};
        if (code == 1002) return {"C", code, "E2", "RUIZ", "LUIS"};
        return {"C", code, "E3", " PEREZ ", "CARLOS  "};
    }
};

// The texts of the objects of that name on one page.
inline std::vector<std::string> PageTexts(const pages::TPreparedPage& page, const std::string& name) {
    std::vector<std::string> out;
    for (const pages::TPageText* t : TextsNamed(page, name)) out.push_back(t->Text);
    return out;
}

// Whether any text of the pages contains `part`.
inline bool AnyTextContains(const pages::TPreparedPages& pages, const std::string& part) {
    for (const pages::TPreparedPage& p : pages.Pages)
        for (const pages::TPageText* t : TextsOf(p))
            if (t->Text.find(part) != std::string::npos) return true;
    return false;
}

} // namespace templates
