// The base form's grid colours, its close (colours kept on request, the exit
// report) and the export of the grid's dataset, on a form logged in to a
// generated store.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "module_session.h"
#include "engine/UMNmRTiCo.h"
#include "platform/data/db.h"
#include "platform/os/inifile.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/scripted_driver.h"
#include "entry/MNmDORVA.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the CR LF pairs and the ANSI bytes as they are on disk. A file that cannot be
// opened gives an empty string, so a test that expects an empty file must check separately that it
// exists.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The export and colour code reads globals of UPARAREP and settings of the shared form. SetUp
// notes their values and TearDown puts them back, so a test may change them freely.
class GridExportTest : public ModuleSession {
protected:
    void SetUp() override {
        ModuleSession::SetUp();
        // A fatal failure in the base SetUp returns from that function alone; without this check
        // the next line would use a form that may not be there.
        if (HasFatalFailure()) return;
        fuente_ = form_->DtsFrm->DataSet();
        auditoria_ = UPARAREP::gBoVerAuditoria;
        mayusculas_ = form_->DBQbe1->SQLUpperCase;
        UPARAREP::gBoColoresCambiados = false;
        driver_.Reset();
    }
    void TearDown() override {
        // The form may be missing after a failed SetUp. Tests point DtsFrm at a local
        // TDatosGrilla, which ends with the test body, so the form's own dataset goes back before
        // the base fixture is torn down.
        if (form_) {
            form_->DtsFrm->SetDataSet(fuente_);
            form_->DBQbe1->SQLUpperCase = mayusculas_;
        }
        UPARAREP::gBoColoresCambiados = false;
        UPARAREP::gBoVerAuditoria = auditoria_;
        ModuleSession::TearDown();
    }

    // Exit reports recorded by the application server.
    int Salidas() const {
        // Opens its own read-only connection, so it counts what has been committed to the store.
        // The checks are EXPECT because ASSERT cannot be used in a function that returns a value.
        // If the query yields no row the result is -1, which no real count can equal.
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(store_.StorePath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM SV_SALIDAS WHERE NOM_PROG = 'MNmDORVA'", -1, &st,
                                     nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(db);
        int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
        sqlite3_finalize(st);
        sqlite3_close(db);
        return n;
    }

    // Calls the close handler directly, so a test can run it several times on the same form. The
    // action is passed by reference and must come back unchanged.
    void Cerrar() {
        vcl::TCloseAction action = vcl::caHide;
        form_->FormClose(form_, action);
        EXPECT_EQ(action, vcl::caHide);
    }

    data::TDataSet* fuente_ = nullptr;
    bool auditoria_ = false;
    bool mayusculas_ = false;
};

// A grid dataset: data fields (one of them named `auditoria`), then a
// calculated and a lookup field, both with values.
struct TDatosGrilla {
    // Members are initialised in declaration order, so the owner has to stand before the two
    // datasets that receive it.
    classes::TComponent owner{nullptr};
    data::TClientDataSet* grupos = new data::TClientDataSet(&owner);
    data::TClientDataSet* datos = new data::TClientDataSet(&owner);

    // The parameter names the third field, which lets a test try audit names in different letter
    // cases.
    explicit TDatosGrilla(const char* auditoria = "act_usua") {
        grupos->SetName("CdsGrupos");
        datos->SetName("CdsDatos");
        for (const char* n : {"COD_GRUP", "NOM_GRUP"}) Campo(grupos, n);
        // The lookup table is created and filled first, so that NOMBRE_GRUPO has something to
        // read: code 1 gives "Básico", while a code such as 9 has no match.
        grupos->CreateDataSet();
        Fila(grupos, {"1", "Básico"});
        // This order fixes both the column order of the export and the positions Fila uses: 0
        // CODIGO, 1 NOMBRE, 2 the audit field, 3 COD_GRUP. The calculated and lookup fields are
        // attached after them, so row values never land there.
        for (const char* n : {"CODIGO", "NOMBRE", auditoria, "COD_GRUP"}) Campo(datos, n);
        auto* doble = new data::TStringField(&owner);
        doble->SetFieldName("DOBLE");
        doble->SetFieldKind(data::TFieldKind::fkCalculated);
        doble->SetDataSet(datos);
        auto* grupo = new data::TStringField(&owner);
        grupo->SetFieldName("NOMBRE_GRUPO");
        grupo->SetFieldKind(data::TFieldKind::fkLookup);
        grupo->SetSize(40);
        grupo->SetLookupDataSet(grupos);
        grupo->SetLookupKeyFields("COD_GRUP");
        grupo->SetLookupResultField("NOM_GRUP");
        grupo->SetKeyFields("COD_GRUP");
        grupo->SetDataSet(datos);
        // Derives DOBLE from CODIGO, so code "1" gives "1x2". A test can then tell that the field
        // had a value and was left out on purpose.
        datos->OnCalcFields = [](data::TDataSet* d) {
            d->FieldByName("DOBLE")->SetAsString(d->FieldByName("CODIGO")->AsString() + "x2");
        };
        // Creates the dataset from the fields attached so far, so this must come after the last
        // SetDataSet.
        datos->CreateDataSet();
    }
    static void Campo(data::TClientDataSet* ds, const char* nombre) {
        auto* f = new data::TStringField(ds);
        f->SetFieldName(nombre);
        f->SetSize(40);
        f->SetDataSet(ds);
    }
    // Values go to the fields by position, and there must not be more values than fields. An empty
    // string is skipped, which leaves that field unset instead of assigning an empty text.
    static void Fila(data::TClientDataSet* ds, std::vector<std::string> valores) {
        ds->Append();
        for (std::size_t i = 0; i < valores.size(); ++i)
            if (!valores[i].empty()) ds->Fields()[static_cast<int>(i)]->SetAsString(valores[i]);
        ds->Post();
    }
};

} // namespace

TEST_F(GridExportTest, ColourDialogChangesTheItemsColourAndSetsTheFlag) {
    maker::TMorvexDBgrid& grid = *form_->DBGFrm;
    // Pointers to members let one loop drive the three handlers and compare the matching grid
    // colour.
    struct Case {
        void (UPARAREP::TfrmFormaReporte::*click)(rtl::TObject*);
        vcl::TMenuItem* item;
        vcl::TColor maker::TMorvexDBgrid::*changed;
    };
    const Case cases[] = {
        {&UPARAREP::TfrmFormaReporte::ColorFoco1Click, form_->ColorFoco1, &maker::TMorvexDBgrid::ColorFoco},
        {&UPARAREP::TfrmFormaReporte::ColorFilaA1Click, form_->ColorFilaA1, &maker::TMorvexDBgrid::ColorFilaA},
        {&UPARAREP::TfrmFormaReporte::ColorFilaB1Click, form_->ColorFilaB1, &maker::TMorvexDBgrid::ColorFilaB},
    };
    struct Inicial { vcl::TColor maker::TMorvexDBgrid::*color; vcl::TColor valor; };
    const Inicial iniciales[] = {{&maker::TMorvexDBgrid::ColorFoco, vcl::clBlue},
                                 {&maker::TMorvexDBgrid::ColorFilaA, vcl::clWhite},
                                 {&maker::TMorvexDBgrid::ColorFilaB, vcl::clWhite}};
    vcl::TColor ultimo = vcl::clBlack;  // the dialog's colour before any choice
    // Raised before each use, so the three choices are 0x20, 0x30 and 0x40. They differ from one
    // another and from the initial blue and white, so a colour that lands in the wrong place shows
    // up.
    vcl::TColor elegido = 0x000010;
    for (const auto& c : cases) {
        // Back to the initial colours with an empty record, so the change made by the previous
        // item does not carry over. The form's dialog is not reset and still holds the last
        // choice.
        form_->DBGFrm->EstablecerColores(false, 'G', rtl::Variant::Null());
        UPARAREP::gBoColoresCambiados = false;
        driver_.Reset();
        // Cancelled: nothing changes.
        driver_.AnswerDialog("color", false);
        (form_->*c.click)(c.item);
        EXPECT_FALSE(UPARAREP::gBoColoresCambiados);
        for (const auto& i : iniciales) EXPECT_EQ(grid.*i.color, i.valor);
        // Confirmed: only this item's colour takes the choice.
        elegido += 0x000010;
        driver_.AnswerDialog("color", true, {{"Color", elegido}});
        (form_->*c.click)(c.item);
        EXPECT_TRUE(UPARAREP::gBoColoresCambiados);
        for (const auto& i : iniciales) EXPECT_EQ(grid.*i.color, i.color == c.changed ? elegido : i.valor);
        // The dialog opened on the colour chosen last time, not the grid's.
        auto dialogs = driver_.RecordOf(vcl::TUiInteraction::Dialog);
        // The first dialog is the cancelled one and the second the confirmed one. The opening
        // colour is read from the first: black for the first item, then 0x20, then 0x30.
        ASSERT_EQ(dialogs.size(), 2u);
        EXPECT_EQ(dialogs[0].Kind, "color");
        EXPECT_EQ(dialogs[0].Payload["Color"], ultimo);
        ultimo = elegido;
    }

    // Confirmed from another item: the flag, but no colour.
    form_->DBGFrm->EstablecerColores(false, 'G', rtl::Variant::Null());
    UPARAREP::gBoColoresCambiados = false;
    driver_.AnswerDialog("color", true, {{"Color", 255}});
    // Texto1 is none of the three colour items, so there is no grid colour for the choice to go
    // to.
    form_->CustomColor(form_->Texto1);
    EXPECT_TRUE(UPARAREP::gBoColoresCambiados);
    EXPECT_EQ(grid.ColorFoco, vcl::clBlue);
    EXPECT_EQ(grid.ColorFilaA, vcl::clWhite);
    EXPECT_EQ(grid.ColorFilaB, vcl::clWhite);
    // No scripted answer is left over, so every expected dialog did open.
    EXPECT_EQ(driver_.PendingAnswers(), 0);
}

TEST_F(GridExportTest, DefaultAndOffCommandsNeedNoDialog) {
    maker::TMorvexDBgrid& grid = *form_->DBGFrm;
    grid.EstablecerColores(false, 'A', rtl::Variant(255));
    form_->DesactivarColores1Click(nullptr);
    EXPECT_FALSE(grid.ColoresActivos);
    EXPECT_TRUE(UPARAREP::gBoColoresCambiados);
    // Cleared between the two commands; otherwise the flag left by the first would hide a second
    // one that does not set it.
    UPARAREP::gBoColoresCambiados = false;
    form_->ColoresDefault1Click(nullptr);
    EXPECT_TRUE(grid.ColoresActivos);
    EXPECT_EQ(grid.ColorFilaA, vcl::clWhite);
    EXPECT_EQ(grid.ColorFoco, vcl::clBlue);
    EXPECT_TRUE(UPARAREP::gBoColoresCambiados);
    EXPECT_TRUE(driver_.Record().empty());
    // The handlers can be bound by name from a resource.
    for (const char* name : {"CustomColor", "ColorFoco1Click", "ColorFilaA1Click", "ColorFilaB1Click",
                             "ColoresDefault1Click", "DesactivarColores1Click", "Texto1Click"})
        EXPECT_TRUE(classes::FindPublishedMethod<void(rtl::TObject*)>(form_, name)) << name;
}

TEST_F(GridExportTest, CloseAsksOnlyAfterAColourChangeAndAlwaysReportsTheExit) {
    const fs::path ini = dir_ / "c" / "Morvex" / "Version" / "textos.ini";
    // Just the folder is made, not the file, so the file's existence later on proves that the
    // colours were saved.
    fs::create_directories(ini.parent_path());
    // Exits are compared with this starting count, so rows already in the store do not matter.
    const int antes = Salidas();

    Cerrar();  // no change: no question
    EXPECT_TRUE(driver_.Record().empty());
    EXPECT_EQ(Salidas(), antes + 1);

    UPARAREP::gBoColoresCambiados = true;
    // No skips the saving but not the exit report: the file is still absent and the count goes up
    // by one.
    driver_.AnswerMessage(vcl::mrNo);
    Cerrar();
    auto preguntas = driver_.RecordOf(vcl::TUiInteraction::Message);
    ASSERT_EQ(preguntas.size(), 1u);
    EXPECT_EQ(preguntas[0].Kind, "confirmation");
    EXPECT_EQ(preguntas[0].Text, "Desea Guardar La Nueva Configuración de Colores de La Grilla");
    EXPECT_TRUE(preguntas[0].Buttons.Contains(vcl::mbYes));
    EXPECT_TRUE(preguntas[0].Buttons.Contains(vcl::mbNo));
    EXPECT_FALSE(fs::exists(ini));
    EXPECT_EQ(Salidas(), antes + 2);

    // Yes keeps the colours; the flag stays, so the next close asks again.
    driver_.Reset();
    driver_.AnswerMessage(vcl::mrYes);
    Cerrar();
    EXPECT_TRUE(fs::exists(ini));
    EXPECT_EQ(Salidas(), antes + 3);
    EXPECT_TRUE(UPARAREP::gBoColoresCambiados);

    // A failure to keep them ends the close before the exit report.
    fs::remove_all(dir_ / "c" / "Morvex");
    // With its folder gone the ini file cannot be written. The exception leaves FormClose before
    // the exit is reported, so the count stays at three above the start instead of reaching four.
    driver_.AnswerMessage(vcl::mrYes);
    vcl::TCloseAction action = vcl::caHide;
    EXPECT_THROW(form_->FormClose(form_, action), os::EIniFileException);
    EXPECT_EQ(Salidas(), antes + 3);
}

TEST_F(GridExportTest, SavedColoursAreThreeKeysInOrder) {
    const fs::path ini = dir_ / "c" / "Morvex" / "Version" / "textos.ini";
    fs::create_directories(ini.parent_path());
    // The file starts with an unrelated section, which must survive both saves. The temporary
    // stream closes at the end of this statement, so the text is on disk before the form reads it.
    std::ofstream(ini, std::ios::binary) << "[AYUDA]\r\nRuta=x\r\n";
    form_->DBGFrm->ColorFilaA = vcl::clWhite;
    form_->DBGFrm->ColorFilaB = 0x00123456;
    form_->DBGFrm->ColorFoco = vcl::clBlue;
    form_->GuardarColores();
    // Colours with a name are written by name, others as $ and eight hex digits: 0x00123456
    // becomes $00123456. The new section follows the old one after a blank line.
    EXPECT_EQ(ReadBytes(ini),
              "[AYUDA]\r\nRuta=x\r\n\r\n"
              "[GRILLA]\r\nColorFilaA=clWhite\r\nColorFilaB=$00123456\r\nColorFoco=clBlue\r\n");
    // Saved again, the same keys are replaced where they are.
    form_->DBGFrm->ColorFoco = vcl::clRed;
    form_->GuardarColores();
    EXPECT_EQ(ReadBytes(ini),
              "[AYUDA]\r\nRuta=x\r\n\r\n"
              "[GRILLA]\r\nColorFilaA=clWhite\r\nColorFilaB=$00123456\r\nColorFoco=clRed\r\n");
}

TEST_F(GridExportTest, TextExportWritesTheDatasetTabSeparatedInAnsi) {
    TDatosGrilla g;
    // One value for each conversion: ñ and € exist in the ANSI code page and become the bytes F1
    // and 80, while 日 does not and becomes a question mark.
    TDatosGrilla::Fila(g.datos, {"1", "Peña € 日", "au", "1"});
    TDatosGrilla::Fila(g.datos, {"", "", "", ""});
    TDatosGrilla::Fila(g.datos, {"", "", "au", "9"});
    form_->DtsFrm->SetDataSet(g.datos);
    // Starts on the middle record of three, so a cursor left at either end by the export would be
    // noticed.
    g.datos->SetRecNo(2);
    UPARAREP::gBoVerAuditoria = false;
    form_->DBQbe1->SQLUpperCase = false;
    fs::create_directories(dir_ / "c" / "x");

    // The name is given without an extension; the file turns up as y.txt, in line with the
    // dialog's DefaultExt. Paths on c: end up under the c folder of the test directory.
    driver_.AnswerDialog("save", true, {{"FileName", "c:\\x\\y"}});
    form_->Texto1Click(nullptr);
    auto dialogs = driver_.RecordOf(vcl::TUiInteraction::Dialog);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].Payload["DefaultExt"], "txt");
    EXPECT_EQ(dialogs[0].Payload["Filter"], "Texto|*.txt");
    EXPECT_EQ(dialogs[0].Payload["Title"], "MorveX - Exportar ");
    // Fields in dataset order; "act_usua" is an audit field, the calculated
    // and lookup fields are never written; empty values keep their tabs.
    EXPECT_EQ(ReadBytes(dir_ / "c" / "x" / "y.txt"),
              "1\tPe\xF1" "a \x80 ?\t1\r\n"
              "\t\t\r\n"
              "\t\t9\r\n");
    EXPECT_EQ(g.datos->RecNo(), 2);
    EXPECT_FALSE(g.datos->ControlsDisabled());
    EXPECT_EQ(vcl::Screen().Cursor(), vcl::crDefault);

    // Cancelled: no file.
    driver_.AnswerDialog("save", false);
    form_->Texto1Click(nullptr);
    EXPECT_FALSE(fs::exists(dir_ / "c" / "x" / "y2.txt"));
    EXPECT_EQ(fs::directory_iterator(dir_ / "c" / "x")->path().filename(), "y.txt");
    // The fields left out did have values.
    g.datos->First();
    EXPECT_EQ(rtl::Trim(g.datos->FieldByName("NOMBRE_GRUPO")->AsString()), "Básico");
    EXPECT_EQ(g.datos->FieldByName("DOBLE")->AsString(), "1x2");
}

TEST_F(GridExportTest, AuditFieldsFollowTheUserAndTheQueryCase) {
    // The audit names are compared exactly, in the letter case the query
    // works in; users who see audit data get every data field.
    struct Case { bool verAuditoria; bool mayusculas; const char* campo; bool exportado; };
    // The query case decides which spelling is hidden: ACT_USUA when upper case is on, act_usua
    // when it is off. The other spelling passes as an ordinary field, and Act_Usua matches
    // neither. The last two cases show that a user who sees audit data gets the field in both
    // modes.
    const Case cases[] = {
        {false, true, "act_usua", true},  {false, true, "ACT_USUA", false}, {false, true, "ACT_HORA", false},
        {false, false, "act_usua", false}, {false, false, "ACT_USUA", true}, {false, false, "act_esta", false},
        {false, false, "Act_Usua", true},  {true, true, "ACT_USUA", true},   {true, false, "act_usua", true},
    };
    const fs::path salida = dir_ / "c" / "a.txt";
    for (const auto& c : cases) {
        // Built anew for each case, because the field name is fixed when the dataset is created.
        TDatosGrilla g(c.campo);
        TDatosGrilla::Fila(g.datos, {"1", "n", "au", "1"});
        form_->DtsFrm->SetDataSet(g.datos);
        UPARAREP::gBoVerAuditoria = c.verAuditoria;
        form_->DBQbe1->SQLUpperCase = c.mayusculas;
        form_->ExportarGrilla(1, "c:\\a.txt");
        EXPECT_EQ(ReadBytes(salida), c.exportado ? "1\tn\tau\t1\r\n" : "1\tn\t1\r\n")
            << c.campo << " " << c.verAuditoria << c.mayusculas;
        // Asks the form's rule for the single field too, which must agree with what the file
        // shows.
        EXPECT_EQ(form_->CampoExportable(g.datos->FieldByName(c.campo)), c.exportado);
        // Calculated and lookup fields never, whoever asks.
        EXPECT_FALSE(form_->CampoExportable(g.datos->FieldByName("DOBLE")));
        EXPECT_FALSE(form_->CampoExportable(g.datos->FieldByName("NOMBRE_GRUPO")));
        // The form's own dataset goes back before g is destroyed at the end of this pass.
        form_->DtsFrm->SetDataSet(fuente_);
    }
}

TEST_F(GridExportTest, EmptyDatasetOtherKindsAndXmlPacket) {
    TDatosGrilla g;
    form_->DtsFrm->SetDataSet(g.datos);
    form_->ExportarGrilla(1, "c:\\vacio.txt");
    // Without rows the file is still created, with no bytes in it.
    ASSERT_TRUE(fs::exists(dir_ / "c" / "vacio.txt"));
    EXPECT_EQ(fs::file_size(dir_ / "c" / "vacio.txt"), 0u);
    // Kind 1 writes text and kind 2 XML; these other values must leave no file behind.
    for (std::int16_t kind : {0, 3, -1}) form_->ExportarGrilla(kind, "c:\\otro.txt");
    EXPECT_FALSE(fs::exists(dir_ / "c" / "otro.txt"));

    TDatosGrilla::Fila(g.datos, {"7", "siete", "", ""});
    form_->ExportarGrilla(2, "c:\\datos.xml");
    // Reads the file with an independent XML parser, which prints the root tag and the number of
    // ROW elements into xml.out. A packet that is not well formed makes the command fail, so the
    // exit code is checked before the output.
    const std::string check = "/usr/bin/python3 -c \"import sys, xml.etree.ElementTree as E; "
                              "r = E.parse(sys.argv[1]).getroot(); print(r.tag, len(r.findall('.//ROW')))\" '" +
                              (dir_ / "c" / "datos.xml").string() + "' > '" + (dir_ / "xml.out").string() + "'";
    ASSERT_EQ(std::system(check.c_str()), 0);
    EXPECT_EQ(ReadBytes(dir_ / "xml.out"), "DATAPACKET 1\n");
    EXPECT_EQ(vcl::Screen().Cursor(), vcl::crDefault);
}

TEST_F(GridExportTest, FailuresStillCleanUp) {
    TDatosGrilla g;
    for (const char* c : {"1", "2", "3", "4"}) TDatosGrilla::Fila(g.datos, {c, "", "", ""});
    form_->DtsFrm->SetDataSet(g.datos);
    // Starts on the last record while the failure comes at the third, so a position that is not
    // restored can be told from the right one.
    g.datos->SetRecNo(4);
    UPARAREP::gBoVerAuditoria = false;
    form_->DBQbe1->SQLUpperCase = false;
    // A failure while reading the third record: the two lines read before it
    // are written, the grid is back where it was, the cursor is the default.
    bool esperaba = false;
    // Runs as the export moves through the records. It remembers whether the hourglass was ever
    // showing, and throws at record 3 only while the controls are disabled, which ties the failure
    // to the export's own walk.
    g.datos->AfterScroll = [&](data::TDataSet* d) {
        esperaba = esperaba || vcl::Screen().Cursor() == vcl::crHourGlass;
        if (d->ControlsDisabled() && d->FieldByName("CODIGO")->AsString() == "3")
            throw rtl::EDatabaseError("registro ilegible");
    };
    EXPECT_THROW(form_->ExportarGrilla(1, "c:\\parcial.txt"), rtl::EDatabaseError);
    EXPECT_TRUE(esperaba);
    // Code 1 gives "1" and two tabs, since NOMBRE and COD_GRUP are empty and the audit field is
    // left out.
    EXPECT_EQ(ReadBytes(dir_ / "c" / "parcial.txt"), "1\t\t\r\n2\t\t\r\n");
    EXPECT_EQ(g.datos->RecNo(), 4);
    EXPECT_FALSE(g.datos->ControlsDisabled());
    EXPECT_EQ(vcl::Screen().Cursor(), vcl::crDefault);

    // A file that cannot be written: the error names it; nothing else stays
    // changed.
    g.datos->AfterScroll = nullptr;
    g.datos->SetRecNo(2);
    // The folder c:\no does not exist, and the export must report the error without creating it.
    EXPECT_THROW(form_->ExportarGrilla(1, "c:\\no\\existe.txt"), rtl::EInOutError);
    EXPECT_FALSE(fs::exists(dir_ / "c" / "no"));
    EXPECT_EQ(g.datos->RecNo(), 2);
    EXPECT_FALSE(g.datos->ControlsDisabled());
    EXPECT_EQ(vcl::Screen().Cursor(), vcl::crDefault);
    // The XML kind has to fail with the same error type and also give the cursor back.
    EXPECT_THROW(form_->ExportarGrilla(2, "c:\\no\\existe.xml"), rtl::EInOutError);
    EXPECT_EQ(vcl::Screen().Cursor(), vcl::crDefault);
}
