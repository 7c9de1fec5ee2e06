/*
 * Turns the parameter form's request into the report's grouped queries and keeps the column titles
 * in step with the current row. ActualizarFuente rewrites the queries from QryNmFuente's command
 * and gStTablaFuente, then fills gArGrupoTipos with the selected groups of each type. After that,
 * QryAgrupadoAfterScroll runs per row of QryAgrupado: it reopens the employee, type and detail
 * datasets and sets the title globals. Inicializar has to run before ActualizarFuente, and the
 * measure flags and source table must be set by then. The parameter form must exist throughout, as
 * dates, driver and selection are read from it directly.
 */
#include "engine/DMNmRTiCo.h"

#include <memory>

#include "engine/DMNmRTiCo_guiones.h"
#include "engine/UMNmRTiCo.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"
#include "platform/vcl/application.h"
#include "shell/UGnGeneral.h"
#include "shell/module_resources.h"

namespace DMNmRTiCo {

TDtmNmRTiCo* DtmNmRTiCo = nullptr;
bool gBoConfirmarFuente = false;
std::int16_t gSmFuenteAnt = 0;
// Concatenated straight into the FROM clauses, both in ActualizarFuente and in the titles query of
// the scroll handler, so it must hold a table name before either runs.
std::string gStTablaFuente;
// Value-initialised, so Cod_Tipo starts as 0; -1, the mark of an unused entry, appears once
// Inicializar has run.
std::array<TGrupoTipos, 50> gArGrupoTipos{};
bool gBoCant = false;
bool gBoValor = false;
std::int32_t gInGrupos = 0;
bool gBoMuestra = false;
// Type code of the last row that started a new type, kept as text. The scroll handler compares
// against it to decide whether titles have to be looked up.
std::string gStTipoAnt;
std::string gStTitulo1, gStTitulo2, gStTitulo3, gStTitulo4, gStTitulo5, gStTitulo6;
std::int32_t gInNumColum = 0;
std::array<std::int16_t, 5> gArGrupoTitulo{-1, -1, -1, -1, -1};

namespace {

int EmpresaActual() { return static_cast<int>(vcl::Application().Tag); }

// Leaves the dataset closed with its new statement, so the caller sets the parameters and opens it
// afterwards, in that order.
void ReemplazarLineas(maker::SClientDataSet* q, std::initializer_list<std::string> lineas) {
    q->Close();
    q->SQL.Clear();
    for (const std::string& l : lineas) q->SQL.Add(l);
}

// The date range as the parameter form's date edits show it.
rtl::TDateTime FechaInicial() { return rtl::StrToDate(UMNmRTiCo::FrmNmRTiCo->DBEdtfec_inic->Text()); }
rtl::TDateTime FechaFinal() { return rtl::StrToDate(UMNmRTiCo::FrmNmRTiCo->DBEdtfec_fina->Text()); }

// The statement must already contain :FEC_INIC and :FEC_FINA, so this comes after the SQL or
// command text has been set.
void PonerFechas(maker::SClientDataSet* q) {
    q->Params().ParamByName("FEC_INIC").SetAsDateTime(FechaInicial());
    q->Params().ParamByName("FEC_FINA").SetAsDateTime(FechaFinal());
}

// Code columns are given a float field under the "ORA" driver and a smallint field under any
// other. The scroll handler applies this to COD_TGRU and COD_CCOS before opening its datasets.
const classes::TClassInfo* ClaseCampoPorMotor() {
    return UMNmRTiCo::FrmNmRTiCo->Driver() == "ORA" ? classes::ClassInfoOf(typeid(data::TFloatField))
                                                    : classes::ClassInfoOf(typeid(data::TSmallintField));
}

} // namespace

TDtmNmRTiCo::TDtmNmRTiCo(classes::TComponent* owner) : vcl::TDataModule(owner) {}
TDtmNmRTiCo::~TDtmNmRTiCo() {
    // The global is cleared only if it still names this instance, so destroying another instance
    // does not cut off the current one.
    if (DtmNmRTiCo == this) DtmNmRTiCo = nullptr;
}

void AbrirPorEmpresa(data::TDataSet* pDataSet) {
    auto* q = dynamic_cast<data::TClientDataSet*>(pDataSet);
    pDataSet->Close();
    // The dataset is already closed when this is thrown: a caller that passes something other than
    // a client dataset gets the error and a closed dataset.
    if (!q) throw rtl::EDatabaseError(pDataSet->Name() + ": Parameter 'CODEMPR' not found");
    q->Params().ParamByName("CODEMPR").SetAsSmallInt(static_cast<std::int16_t>(EmpresaActual()));
    pDataSet->Open();
}

// ActualizarFuente writes only to entries whose type has a selected group. Without this reset, an
// entry filled by an earlier request would keep its old type and groups when its position now
// belongs to a type with nothing selected.
void TDtmNmRTiCo::Inicializar() {
    for (TGrupoTipos& t : gArGrupoTipos) {
        t.Cod_Tipo = -1;
        for (TGrupos& g : t.Grupos) {
            g.Cod_Grupo = -1;
            g.Nom_Grupo.clear();
        }
    }
}

void TDtmNmRTiCo::QryCapturarfec_inicValidate(data::TField*) {
    data::TField* fin = QryCapturar->FieldByName("fec_fina");
    // With the other end of the range still missing (null or zero) there is nothing to compare, so
    // the first date entered is accepted. The handler of the final date does the same check from
    // its side.
    if (QryCapturarfec_fina->AsDateTime() == 0 || fin->IsNull()) return;
    // Equal dates pass, so a one-day range is valid. Throwing from the validation event rejects
    // the value being entered.
    if (QryCapturarfec_inic->AsDateTime() > QryCapturarfec_fina->AsDateTime())
        throw rtl::Exception("Error En El Rango de Fechas");
}

void TDtmNmRTiCo::QryCapturarfec_finaValidate(data::TField*) {
    data::TField* inicio = QryCapturar->FieldByName("fec_inic");
    if (QryCapturarfec_inic->AsDateTime() == 0 || inicio->IsNull()) return;
    if (QryCapturarfec_inic->AsDateTime() > QryCapturarfec_fina->AsDateTime())
        throw rtl::Exception("Error En El Rango de Fechas");
}

// ------------------------------------------------------------------ grouped statements

std::string LineaMedidas(bool pBoCant, bool pBoValor) {
    // Both columns exist whatever the options, with a constant 0.00 for the one switched off, so
    // readers of TOT_CANT and TOT_VALO never miss a field. With quantity only, the result is ",
    // SUM(A.CAN_ACUM) AS TOT_CANT, 0.00 AS TOT_VALO"; the leading comma continues the SELECT list.
    std::string cantidad = pBoCant ? ", SUM(A.CAN_ACUM) AS TOT_CANT" : ", 0.00 AS TOT_CANT";
    std::string valor = pBoValor ? ", SUM(A.VAL_ACUM) AS TOT_VALO" : ", 0.00 AS TOT_VALO";
    return cantidad + valor;
}

namespace {

// The first place of pStPalabra in pStTexto that stands outside the quoted
// literals ('...', a doubled quote inside one standing for a quote), so a
// value the user selected can never cut the statement.
std::size_t BuscarFueraDeLiterales(const std::string& pStTexto, const std::string& pStPalabra) {
    bool literal = false;
    for (std::size_t i = 0; i < pStTexto.size(); ++i) {
        // A doubled quote flips the flag twice and so leaves the state as it was. In "x = 'GROUP'
        // GROUP BY" the word at position 5 is skipped and 12 is returned. The comparison is
        // case-sensitive and also matches the start of a longer word.
        if (pStTexto[i] == '\'') literal = !literal;
        else if (!literal && pStTexto.compare(i, pStPalabra.size(), pStPalabra) == 0) return i;
    }
    return std::string::npos;
}

} // namespace

// Reuses the conditions of the source command and adds date range, company and joins. The aliases
// a, b and c must match the FROM lists in ActualizarFuente: source table, NM_AGRUC and NM_GRUCO.
// The company is written in as a number, which leaves the two dates as the only parameters added
// here.
std::string ClausulaFuente(const std::string& pStComando, int pInEmpresa) {
    std::string w = pStComando;
    auto where = w.find("WHERE");
    std::string empresa = std::to_string(pInEmpresa);
    if (where == std::string::npos) {
        return "WHERE a.fec_acum >= :FEC_INIC and a.fec_acum <= :FEC_FINA and a.cod_empr = " + empresa +
               " and a.cod_empr = c.cod_empr " + " and c.cod_gruc = b.cod_gruc";
    }
    w = w.substr(where);
    // Whatever follows the conditions must go, because more "and" terms are appended. Cutting at
    // GROUP also removes an ORDER BY behind it; ORDER is searched for only when there is no GROUP.
    // For example, "WHERE a.x = 1 ORDER BY 2" is cut to "WHERE a.x = 1 ".
    auto group = BuscarFueraDeLiterales(w, "GROUP");
    if (group != std::string::npos) {
        w = w.substr(0, group);
    } else {
        auto order = BuscarFueraDeLiterales(w, "ORDER");
        if (order != std::string::npos) w = w.substr(0, order);
    }
    return w + " and a.fec_acum >= :FEC_INIC" + " and a.fec_acum <= :FEC_FINA" + " and a.cod_empr = " + empresa +
           " and a.cod_empr = c.cod_empr " + " and c.cod_gruc = b.cod_gruc";
}

void TDtmNmRTiCo::ActualizarFuente() {
    const std::string medidas = LineaMedidas(gBoCant, gBoValor);
    // Built once and shared by the four statements below, so that rows, groups and types all come
    // from the same selection.
    const std::string W = ClausulaFuente(QryNmFuente->CommandText(), EmpresaActual());
    const std::string& T = gStTablaFuente;

    // Same grouping as QryAgrupado, narrowed to one employee, cost centre, concept class and group
    // type. It is only prepared here; the scroll handler supplies the values and opens it. It
    // precedes the opening of QryAgrupado because that handler depends on this statement.
    ReemplazarLineas(QryAgrupado2, {
        " SELECT A.COD_EMPL, B.COD_GRUC, C.COD_TGRU, A.COD_CCOS, D.TIP_CONC ",
        medidas,
        " FROM " + T + " A, NM_AGRUC B, NM_GRUCO C, NM_CONCE D ",
        W + " AND D.COD_CONC = A.COD_CONC AND A.COD_EMPR = D.COD_EMPR ",
        " AND A.COD_EMPL = :P_COD_EMPL ",
        " AND A.COD_CCOS = :P_COD_CCOS ",
        " AND D.TIP_CONC = :P_TIP_CONC ",
        " AND C.COD_TGRU = :P_COD_TGRU ",
        "GROUP BY C.COD_TGRU,A.COD_EMPL, B.COD_GRUC, D.TIP_CONC, A.COD_CCOS",
        "ORDER BY C.COD_TGRU, A.COD_CCOS, A.COD_EMPL, B.COD_GRUC ",
    });

    ReemplazarLineas(QryAgrupado, {
        "SELECT A.COD_EMPL, B.COD_GRUC, C.COD_TGRU, A.COD_CCOS, D.TIP_CONC",
        medidas,
        "FROM " + T + " A, NM_AGRUC B, NM_GRUCO C, NM_CONCE D",
        W + " AND D.COD_CONC = A.COD_CONC AND A.COD_EMPR = D.COD_EMPR",
        "GROUP BY C.COD_TGRU,A.COD_EMPL, B.COD_GRUC, D.TIP_CONC, A.COD_CCOS",
        "ORDER BY C.COD_TGRU, A.COD_CCOS, A.COD_EMPL, B.COD_GRUC ",
    });
    PonerFechas(QryAgrupado);
    QryAgrupado->Open();

    // The ascending COD_GRUC order decides which slot each group gets in gArGrupoTipos. The titles
    // query sorts by the same code, so columns and slots follow one order.
    ReemplazarLineas(QryCodGrupos, {
        "SELECT B.COD_GRUC, C.COD_TGRU",
        " FROM " + T + " A, NM_AGRUC B, NM_GRUCO C",
        W,
        " GROUP BY C.COD_TGRU, B.COD_GRUC",
        " ORDER BY C.COD_TGRU, B.COD_GRUC",
    });
    PonerFechas(QryCodGrupos);
    QryCodGrupos->Open();

    ReemplazarLineas(QryTiposG, {
        "SELECT C.COD_TGRU",
        " FROM " + T + " A, NM_AGRUC B, NM_GRUCO C",
        W,
        " GROUP BY C.COD_TGRU",
        " ORDER BY C.COD_TGRU",
    });
    PonerFechas(QryTiposG);
    QryTiposG->Open();
    // Checked before the table is filled, since each type takes one entry: 50 types end at index
    // 49, and a 51st would write past the array.
    if (QryTiposG->RecordCount() > 50)
        throw rtl::Exception("El Número De Tipos de Grupos de Conceptos Pasa El Tope Máximo (50)");

    // The group-type table: entry O belongs to the O-th type with data; a
    // type holds its selected groups (at most five) in ascending code and
    // the TOTAL slot after them.  The walk of a type's groups sees only the
    // rows of that type: filtering is on for the walk.
    int O = 1;
    AbrirPorEmpresa(QryNmGruco);
    QryCodGrupos->First();
    std::string F;
    // The destructor switches the filter off on every way out, including the exceptions thrown
    // inside the loop, so QryCodGrupos is not left showing a single type.
    struct TFiltroActivo {
        data::TDataSet* ds;
        ~TFiltroActivo() { ds->SetFiltered(false); }
    } filtro{QryCodGrupos};
    QryCodGrupos->SetFiltered(true);
    while (!QryTiposG->Eof()) {
        const int K = QryTiposGcod_tgru->AsInteger();
        QryCodGrupos->SetFilter("cod_tgru = " + std::to_string(K));
        int i = 1;
        QryCodGrupos->First();
        TGrupoTipos& entrada = gArGrupoTipos[static_cast<std::size_t>(O - 1)];
        while (!QryCodGrupos->Eof()) {
            const int codigo = QryCodGrupos->FieldByName("COD_GRUC")->AsInteger();
            // Locate also moves QryNmGruco to the group, and the name and code read below come
            // from that row. A group with data but no catalogue row stops the request.
            if (!QryNmGruco->Locate("cod_gruc", rtl::Variant(codigo)))
                throw rtl::Exception("Grupo Cod. " + std::to_string(codigo) + " No Existente");
            if (UMNmRTiCo::GrupoSeleccionado(QryNmGruconom_gruc->AsString())) {
                // Here i is the next free slot, so it reaches 6 after five selected groups and a
                // sixth one throws. That keeps Grupos[5], the last slot, free for TOTAL.
                if (i > 5)
                    throw rtl::Exception("El Numero De Grupos Para El Tipo " + std::to_string(K) +
                                         " Supera El Tope Máximo (5)");
                entrada.Cod_Tipo = static_cast<std::int16_t>(K);
                entrada.Grupos[static_cast<std::size_t>(i - 1)] = {QryNmGruconom_gruc->AsString(),
                                                                    static_cast<std::int16_t>(QryNmGrucocod_gruc->AsInteger())};
                entrada.Can_Grupos = static_cast<std::int16_t>(i);
                ++i;
            }
            QryCodGrupos->Next();
            // Looks ahead after Next so that TOTAL is written once, behind the last selected
            // group. If a type has groups 3, 7 and 9 with 3 and 9 selected, slots 0 and 1 hold 3
            // and 9, slot 2 holds TOTAL with code 0, and Can_Grupos stays 2.
            if (QryCodGrupos->Eof() && i > 1) {
                entrada.Grupos[static_cast<std::size_t>(i - 1)] = {"TOTAL", 0};
                ++i;
            }
        }
        // Types with a selection are joined into one filter, such as "COD_TGRU = 2 OR COD_TGRU =
        // 5".
        if (i > 1) {
            if (!F.empty()) F += " OR ";
            F += "COD_TGRU = " + QryTiposG->FieldByName("COD_TGRU")->AsString();
        }
        QryTiposG->Next();
        // Advances for types without a selection too, so an entry's position follows the type's
        // place in QryTiposG, and unused entries may lie between used ones.
        ++O;
    }
    // Sets the filter text alone; Filtered is not touched here. The text is empty when no group is
    // selected.
    QryAgrupado->SetFilter(F);
}

// ------------------------------------------------------------------ row detail and titles

void TDtmNmRTiCo::QryAgrupadoAfterScroll(data::TDataSet*) {
    const int empresa = EmpresaActual();
    const double empleado = QryAgrupado->FieldByName("COD_EMPL")->AsFloat();
    const int tipo = QryAgrupado->FieldByName("COD_TGRU")->AsInteger();
    const int ccosto = QryAgrupado->FieldByName("COD_CCOS")->AsInteger();
    const std::string clase = QryAgrupado->FieldByName("TIP_CONC")->AsString();
    const std::string tipoTexto = QryAgrupado->FieldByName("COD_TGRU")->AsString();

    QryBiEmple->Close();
    QryBiEmple->Params().ParamByName("P_COD_EMPR").SetAsSmallInt(static_cast<std::int16_t>(empresa));
    QryBiEmple->Params().ParamByName("P_COD_EMPL").SetAsFloat(empleado);
    QryBiEmple->Open();

    QryNmTgruc->Close();
    QryNmTgruc->Params().ParamByName("P_COD_EMPR").SetAsSmallInt(static_cast<std::int16_t>(empresa));
    QryNmTgruc->Params().ParamByName("P_COD_TGRU").SetAsSmallInt(static_cast<std::int16_t>(tipo));
    QryNmTgruc->Open();

    std::string L;
    gBoMuestra = false;
    // The selected groups are gathered only on a row whose type differs from the last one seen. On
    // later rows of the same type the list stays empty, gBoMuestra is false and the titles below
    // are left blank.
    if (tipoTexto != gStTipoAnt) {
        gStTipoAnt = tipoTexto;
        UMNmRTiCo::TFrmNmRTiCo* forma = UMNmRTiCo::FrmNmRTiCo;
        for (int k = 0; k < forma->ListBox2->Items.Count(); ++k) {
            const std::string& item = forma->ListBox2->Items.Get(k);
            // Items read "type:group", so "2:14" gives type 2 and group 14. Without a colon the
            // whole item counts as the type and the group is empty.
            auto dos = item.find(':');
            std::string tipoItem = item.substr(0, dos);
            std::string grupoItem = dos == std::string::npos ? std::string() : item.substr(dos + 1);
            // One index serves both lists, so ListBox1 and ListBox2 must be filled in the same
            // order: the first carries the selection, the second the codes.
            if (tipoItem == tipoTexto && forma->ListBox1->Selected(k)) {
                if (!L.empty()) L += ",";
                L += grupoItem;
                gBoMuestra = true;
            }
        }
    }
    gStTitulo1.clear(); gStTitulo2.clear(); gStTitulo3.clear();
    gStTitulo4.clear(); gStTitulo5.clear(); gStTitulo6.clear();
    gInNumColum = 0;
    gArGrupoTitulo.fill(-1);

    // The list goes into IN (...), which would not be valid SQL if empty.
    if (!L.empty()) {
        QryArGrupos->Close();
        QryArGrupos->SetCommandText("");
        // The titles come from the request's own source table, so that a
        // report on accumulated payroll gets the titles of its own figures.
        QryArGrupos->SetCommandText(
            std::string(" SELECT B.COD_GRUC, C.COD_TGRU, C.NOM_GRUC ") + " FROM " + gStTablaFuente +
            " A, NM_AGRUC B, NM_GRUCO C " + " WHERE A.COD_CONC = B.COD_CONC " + " AND A.COD_EMPR = B.COD_EMPR " +
            " AND A.FEC_ACUM >= :FEC_INIC " + " AND A.FEC_ACUM <= :FEC_FINA " + " AND A.COD_EMPR = :P_COD_EMPR " +
            " AND C.COD_TGRU = :P_COD_TGRU " + " AND B.COD_GRUC IN (" + L + ") " + " AND A.COD_EMPR = C.COD_EMPR " +
            " AND C.COD_GRUC = B.COD_GRUC " + " GROUP BY C.COD_TGRU, C.NOM_GRUC, B.COD_GRUC " +
            " ORDER BY B.COD_GRUC, C.COD_TGRU,C.NOM_GRUC ");
        PonerFechas(QryArGrupos);
        QryArGrupos->Params().ParamByName("P_COD_EMPR").SetAsSmallInt(static_cast<std::int16_t>(empresa));
        QryArGrupos->Params().ParamByName("P_COD_TGRU").SetAsSmallInt(static_cast<std::int16_t>(tipo));
        UGnGeneral::RecrearCampo(QryArGrupos, "COD_TGRU", ClaseCampoPorMotor(), true, 0);
        QryArGrupos->Open();
        QryArGrupos->First();
        gStTitulo1 = QryArGrupos->FieldByName("NOM_GRUC")->AsString();
        // With no rows the code stays at -1, the mark for a title without a group.
        if (!QryArGrupos->Eof()) gArGrupoTitulo[0] = static_cast<std::int16_t>(QryArGrupos->FieldByName("COD_GRUC")->AsInteger());
        gInNumColum = 1;
        std::string* titulos[] = {&gStTitulo2, &gStTitulo3, &gStTitulo4, &gStTitulo5};
        bool parado = false;
        // Titles follow the rows, and TOTAL takes the place after the last one. For groups 4 and
        // 9, titles 1 and 2 are their names, title 3 is TOTAL, gInNumColum is 2 and gArGrupoTitulo
        // is {4, 9, -1, -1, -1}; TOTAL is not counted.
        for (int n = 2; n <= 5; ++n) {
            QryArGrupos->Next();
            if (QryArGrupos->Eof()) {
                *titulos[n - 2] = "TOTAL";
                parado = true;
                break;
            }
            *titulos[n - 2] = QryArGrupos->FieldByName("NOM_GRUC")->AsString();
            gArGrupoTitulo[static_cast<std::size_t>(n - 1)] =
                static_cast<std::int16_t>(QryArGrupos->FieldByName("COD_GRUC")->AsInteger());
            gInNumColum = n;
        }
        // Five groups use up titles 1 to 5 without reaching the end of the data inside the loop,
        // so TOTAL moves to the sixth.
        if (!parado) gStTitulo6 = "TOTAL";
    }

    // Runs for every row, whether or not the type changed, because employee, cost centre and class
    // can change within a type. The field classes are set while the dataset is closed, before Open
    // binds the fields.
    QryAgrupado2->Close();
    UGnGeneral::RecrearCampo(QryAgrupado2, "COD_TGRU", ClaseCampoPorMotor(), true, 0);
    UGnGeneral::RecrearCampo(QryAgrupado2, "COD_CCOS", ClaseCampoPorMotor(), true, 0);
    PonerFechas(QryAgrupado2);
    QryAgrupado2->Params().ParamByName("P_COD_EMPL").SetAsFloat(empleado);
    QryAgrupado2->Params().ParamByName("P_COD_CCOS").SetAsSmallInt(static_cast<std::int16_t>(ccosto));
    QryAgrupado2->Params().ParamByName("P_TIP_CONC").SetAsString(clase);
    QryAgrupado2->Params().ParamByName("P_COD_TGRU").SetAsSmallInt(static_cast<std::int16_t>(tipo));
    QryAgrupado2->Open();
}

// Once read, the templates' scripts are bound to the module's handlers.
void TDtmNmRTiCo::Loaded() {
    // The inherited step comes first. The six report pointers are then dereferenced unchecked, so
    // the resource must supply all six templates.
    vcl::TDataModule::Loaded();
    EnlazarGuion(*frxRptNmDORVA, TVarianteGuion::ValorYCantidad, false);
    EnlazarGuion(*frxRptNmDORVAExcel, TVarianteGuion::ValorYCantidad, true);
    EnlazarGuion(*frxRptNmRTiCo, TVarianteGuion::ValorOCantidad, false);
    EnlazarGuion(*frxRptNmRTiCoExcel, TVarianteGuion::ValorOCantidad, true);
    EnlazarGuion(*frxRptNmRTCRE, TVarianteGuion::Resumido, false);
    EnlazarGuion(*frxRptNmRTCREExcel, TVarianteGuion::Resumido, true);
}

// Pairs each published name with its member. The names must match those used in the module's
// resource, and a renamed or added component or handler needs its entry changed here as well.
void TDtmNmRTiCo::DescribeClass(classes::TClassBuilder<TDtmNmRTiCo>& b) {
    using T = TDtmNmRTiCo;
    b.Field("QryNmFuente", &T::QryNmFuente).Field("QryGrupoConc", &T::QryGrupoConc)
        .Field("QryCapturar", &T::QryCapturar).Field("QryAgrupado", &T::QryAgrupado)
        .Field("QryCodGrupos", &T::QryCodGrupos).Field("QryNmGruco", &T::QryNmGruco)
        .Field("QryEmpleados", &T::QryEmpleados).Field("QryTipoGrupos", &T::QryTipoGrupos)
        .Field("QryTiposG", &T::QryTiposG).Field("QryGnCcost", &T::QryGnCcost).Field("QryGnEmpre", &T::QryGnEmpre)
        .Field("QryBiEmple", &T::QryBiEmple).Field("QryNmGruco2", &T::QryNmGruco2)
        .Field("QryArGrupos", &T::QryArGrupos).Field("QryNmTgruc", &T::QryNmTgruc)
        .Field("QryAgrupado2", &T::QryAgrupado2).Field("CdsTitulos", &T::CdsTitulos)
        .Field("DtsCaptura", &T::DtsCaptura).Field("DtsAgrupado", &T::DtsAgrupado)
        .Field("QryCapturarfec_inic", &T::QryCapturarfec_inic).Field("QryCapturarfec_fina", &T::QryCapturarfec_fina)
        .Field("QryTiposGcod_tgru", &T::QryTiposGcod_tgru).Field("QryNmGruconom_gruc", &T::QryNmGruconom_gruc)
        .Field("QryNmGrucocod_gruc", &T::QryNmGrucocod_gruc).Field("CdsTitulosTitulo", &T::CdsTitulosTitulo)
        .Field("frxRptNmDORVA", &T::frxRptNmDORVA).Field("frxRptNmDORVAExcel", &T::frxRptNmDORVAExcel)
        .Field("frxRptNmRTiCo", &T::frxRptNmRTiCo).Field("frxRptNmRTiCoExcel", &T::frxRptNmRTiCoExcel)
        .Field("frxRptNmRTCRE", &T::frxRptNmRTCRE).Field("frxRptNmRTCREExcel", &T::frxRptNmRTCREExcel)
        .Field("frxXLSExport1", &T::frxXLSExport1).Field("frxPDFExport1", &T::frxPDFExport1);
    b.Method("QryCapturarfec_inicValidate", &T::QryCapturarfec_inicValidate)
        .Method("QryCapturarfec_finaValidate", &T::QryCapturarfec_finaValidate)
        .Method("QryAgrupadoAfterScroll", &T::QryAgrupadoAfterScroll)
        .Method("frxRptNmDORVAGetValue", &T::frxRptNmDORVAGetValue)
        .Method("frxRptNmDORVAExcelGetValue", &T::frxRptNmDORVAExcelGetValue)
        .Method("frxRptNmRTiCoGetValue", &T::frxRptNmRTiCoGetValue)
        .Method("frxRptNmRTiCoExcelGetValue", &T::frxRptNmRTiCoExcelGetValue)
        .Method("frxRptNmRTCREGetValue", &T::frxRptNmRTCREGetValue)
        .Method("frxRptNmRTCREExcelGetValue", &T::frxRptNmRTCREExcelGetValue);
}

MORVEX_REGISTER_CLASS(TDtmNmRTiCo, vcl::TDataModule, &ModuleResources())

} // namespace DMNmRTiCo
