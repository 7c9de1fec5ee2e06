#pragma once
// A session of the module on a small store written for the printed layouts,
// a request made through the parameter form as a person makes it, and the
// record of one prepared layout: the bands in the order the run called them
// (suppressed ones in parentheses), the texts of every printed band, and the
// spreadsheet cells the layout asked for.
//
// The store (company 1), by group type, cost centre and employee:
//   type 1 Devengados: Salario (concept 1, kind I), Auxilios (concept 3, I;
//     concept 7, E)
//     cost centre 10: 101 Ana Ruiz  Salario 1000.50 / 30, Auxilios 100 / 1
//                     102 Beto Paz  Salario 2000 / 30,    Auxilios 200 / 2
//     cost centre 20: 103 Carla Gil Salario 1500 / 15 (no Auxilios)
//                     104 Dario Sol Salario 500 / 10, Auxilios E 500 / 10
//                     (his columns cancel)
//   type 2 Deducciones: Seguridad social (concepts 4 and 5, kind E)
//     cost centre 10: 101 40 / 1;   cost centre 20: 103 60 / 1 + 60 / 1
//   type 3 Provisiones (only when asked): Prestaciones sociales (concept 6, P)
//     cost centre 10: 101 300 / 1
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

#include "engine/UMNmRTiCo.h"
#include "host/request_actor.h"
#include "layouts/UGNREP50.h"
#include "module_session.h"
#include "platform/vcl/user_actions.h"

struct TCelda {
    int Columna = 0;
    std::string Texto;
    int Alineamiento = 0;
    bool Negrilla = false;
};

class LayoutSession : public ModuleSession {
protected:
    void SetUp() override {
        ModuleSession::SetUp();
        Sql("DELETE FROM NM_ACUMU WHERE COD_EMPR = 1; DELETE FROM NM_PRENO WHERE COD_EMPR = 1;"
            "DELETE FROM BI_EMPLE WHERE COD_EMPR = 1;"
            "INSERT INTO NM_CONCE (COD_EMPR, COD_CONC, NOM_CONC, TIP_CONC) VALUES (1, 7, 'Descuento auxilio', 'E');"
            "INSERT INTO NM_AGRUC (COD_EMPR, COD_GRUC, COD_CONC) VALUES (1, 3, 7);"
            "INSERT INTO BI_EMPLE (COD_EMPR, COD_EMPL, TIP_DOCU, NOM_EMPL, APE_EMPL, COD_CCOS) VALUES"
            " (1, 101, 'C', 'Ana', 'Ruiz', 10), (1, 102, 'C', 'Beto', 'Paz', 10),"
            " (1, 103, 'C', 'Carla', 'Gil', 20), (1, 104, 'C', 'Dario', 'Sol', 20);");
        Fila(101, 1, 1000.50, 30, 10);
        Fila(101, 3, 100, 1, 10);
        Fila(102, 1, 2000, 30, 10);
        Fila(102, 3, 200, 2, 10);
        Fila(103, 1, 1500, 15, 20);
        Fila(104, 1, 500, 10, 20);
        Fila(104, 7, 500, 10, 20);
        Fila(101, 4, 40, 1, 10);
        Fila(103, 4, 60, 1, 20);
        Fila(103, 5, 60, 1, 20);
        form_->OnCeldaAsignada = [this](std::int16_t c, std::int16_t f, const std::string& t, std::int16_t a, bool n) {
            celdas_[f].push_back({c, t, a, n});
            filas_.push_back(f);
        };
    }

    void Sql(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(store_.StorePath.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }

    void Fila(int empleado, int concepto, double valor, double cantidad, int ccosto) {
        Sql("INSERT INTO NM_ACUMU (COD_EMPR, COD_EMPL, COD_CONC, FEC_ACUM, CAN_ACUM, VAL_ACUM, COD_CCOS) VALUES (1, " +
            std::to_string(empleado) + ", " + std::to_string(concepto) + ", '2024-01-31 00:00:00', " +
            std::to_string(cantidad) + ", " + std::to_string(valor) + ", " + std::to_string(ccosto) + ")");
    }

    vcl::TCustomForm& Form() { return vcl::user::Form(handle_); }

    struct TPeticion {
        bool Valor = true;
        bool Cantidad = true;
        bool Resumido = false;
        bool Excel = false;
        std::vector<std::string> Grupos{"Salario", "Auxilios", "Seguridad social"};
        std::string Subtitulo = "Enero";
    };

    // The preview request as a person makes it: dates from 2000, every
    // record, the groups and the options, then the preview button.
    void Pedir(const TPeticion& p) {
        host::TRequestChoices request;
        request.From = rtl::EncodeDate(2000, 1, 1);
        request.Subtitle = p.Subtitulo;
        request.Groups = p.Grupos;
        request.Value = p.Valor;
        request.Quantity = p.Cantidad;
        request.Summary = p.Resumido;
        request.Excel = p.Excel;
        host::ActRequest(Form(), driver_, request);
        for (const auto& r : driver_.RecordOf(vcl::TUiInteraction::Error)) ADD_FAILURE() << r.Describe();
        celdas_.clear();
        filas_.clear();
    }

    // Prepares the layout's report as the request left it, recording its run.
    void Preparar(UGNREP50::TFrmFormaReporte50& layout) {
        bandas_.clear();
        lineas_.clear();
        quickreport::TQuickRep& rep = *layout.QCKReporte;
        if (!observado_.count(&layout)) {
            observado_.insert({&layout, true});
            auto inicio = rep.BeforePrint;
            rep.BeforePrint = [this, inicio](quickreport::TCustomQuickRep* s, bool& p) {
                bandas_.push_back("QCKReporte");
                inicio(s, p);
            };
            rep.OnBandTurn = [this](quickreport::TQRCustomBand* b, bool impresa) {
                bandas_.push_back(impresa ? b->Name() : "(" + b->Name() + ")");
                if (impresa) lineas_.push_back(Textos(*b));
            };
        }
        rep.Prepare();
    }

    // "Band Component=text ..." for the non-empty texts of a band's labels
    // and database texts, in their order in the band.
    static std::string Textos(quickreport::TQRCustomBand& b) {
        std::string out = b.Name();
        for (quickreport::TQRPrintable* p : b.Printables()) {
            std::string t;
            if (auto* l = dynamic_cast<quickreport::TQRLabel*>(p)) t = l->Caption();
            else if (auto* d = dynamic_cast<quickreport::TQRDBText*>(p)) t = d->Text();
            else continue;
            if (!t.empty()) out += " " + p->Name() + "=" + t;
        }
        return out;
    }

    // The printed lines of the bands with the given names, in order.
    std::vector<std::string> Lineas(const std::vector<std::string>& bandas) const {
        std::vector<std::string> out;
        for (const std::string& l : lineas_)
            for (const std::string& b : bandas)
                if (l == b || l.rfind(b + " ", 0) == 0) out.push_back(l);
        return out;
    }

    // "row: col=text col=text ..." for every row the layout wrote, in row order.
    std::vector<std::string> Filas() const {
        std::vector<std::string> out;
        for (const auto& [fila, celdas] : celdas_) {
            std::string s = std::to_string(fila) + ":";
            for (const TCelda& c : celdas) s += " " + std::to_string(c.Columna) + "=" + c.Texto;
            out.push_back(s);
        }
        return out;
    }

    // The texts a component printed on page p (from 1) of the prepared report.
    static std::vector<const pages::TPageText*> Impreso(const quickreport::TQuickRep& rep, int p,
                                                        const std::string& nombre) {
        std::vector<const pages::TPageText*> out;
        for (const auto& o : rep.PreparedPages().Pages.at(static_cast<std::size_t>(p - 1)).Objects)
            if (const auto* t = std::get_if<pages::TPageText>(&o); t && t->Name == nombre) out.push_back(t);
        return out;
    }

    // Type 3 gets a row: a type whose groups are not among those selected.
    void TipoSinEntrada() { Fila(101, 6, 300, 1, 10); }

    // Type 1 gets five groups with figures: Horas extra y recargos (concept
    // 2), Bonificaciones (a new concept 8) and a new group Incapacidades
    // (code 10, concept 9) besides Salario and Auxilios.
    void CincoGrupos() {
        Sql("INSERT INTO NM_GRUCO (COD_EMPR, COD_GRUC, NOM_GRUC, COD_TGRU) VALUES (1, 10, 'Incapacidades', 1);"
            "INSERT INTO NM_CONCE (COD_EMPR, COD_CONC, NOM_CONC, TIP_CONC) VALUES (1, 8, 'Bono', 'I'), (1, 9, 'Incapacidad', 'I');"
            "INSERT INTO NM_AGRUC (COD_EMPR, COD_GRUC, COD_CONC) VALUES (1, 4, 8), (1, 10, 9);");
        Fila(101, 2, 10, 2, 10);
        Fila(101, 8, 20, 3, 10);
        Fila(101, 9, 30, 4, 10);
        form_->cmbEmpresaChange(nullptr);  // the group list takes the new group
    }
    const std::vector<std::string> kCincoGrupos{"Salario", "Horas extra y recargos", "Auxilios", "Bonificaciones",
                                                "Incapacidades"};

    std::vector<std::string> bandas_;
    std::vector<std::string> lineas_;
    std::map<int, std::vector<TCelda>> celdas_;
    std::vector<int> filas_;  // the row of every cell, in call order
    std::map<const void*, bool> observado_;
};
