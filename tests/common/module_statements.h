#pragma once
// The statements the report module sends to the application server's
// providers, for company 1, written out line by line.  The provider tests
// (tests/appserver) run them against a store; the module's tests
// (tests/engine) check that the module builds exactly these texts, so that
// a change to the module's statements cannot leave the provider tests
// running a text the module no longer sends.
#include <string>
#include <vector>

namespace module_statements {

// A statement's lines as its text reads: joined by CR LF.
inline std::string Join(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += (s.empty() ? "" : "\r\n") + l;
    return s;
}

// The source statement of the source dataset, as the module keeps it in its
// resource, on the accumulated payroll.
inline const std::vector<std::string>& SourceLines() {
    static const std::vector<std::string> lines = {
        "SELECT A.COD_EMPR, A.COD_EMPL, A.NRO_CONT, A.TIP_SALA,",
        "       A.COD_TNOM, A.COD_CENP, A.COD_CONC, A.COD_ACUM,",
        "       A.NUM_CUOT, A.TIP_NOMI, A.PER_ACUM, A.MES_ACUM,",
        "       A.NUM_DIAS, A.FEC_ACUM,A.FEC_INIC, A.FEC_FINA,",
        "       A.CAN_ACUM, A.VAL_ACUM, A.VAL_TOTA, A.NUM_DIAR,",
        "       A.VAL_REAL, A.COD_ARBO, A.IDE_ARBO, A.COD_CCOS,",
        "       A.COD_NIV1, A.COD_NIV2, A.COD_NIV3, A.COD_NIV4,",
        "       A.COD_NIV5, A.COD_NIV6, A.COD_NIV7, B.COD_GRUC,",
        "       A.ACT_USUA, A.ACT_HORA, A.ACT_ESTA",
        " FROM NM_ACUMU A, NM_AGRUC B",
        " WHERE A.COD_CONC = B.COD_CONC",
        "  AND A.COD_EMPR = B.COD_EMPR",
    };
    return lines;
}

// The condition the company change adds to the source statement's last line.
inline const std::string kCompany = " AND A.COD_EMPR = 1";

// The WHERE part the report builds from the source statement for company 1.
inline const std::string kClause = "WHERE A.COD_CONC = B.COD_CONC\r\n  AND A.COD_EMPR = B.COD_EMPR" + kCompany +
                                   " and a.fec_acum >= :FEC_INIC and a.fec_acum <= :FEC_FINA and a.cod_empr = 1"
                                   " and a.cod_empr = c.cod_empr  and c.cod_gruc = b.cod_gruc";

// The measure columns: the sums asked for, zero for the others.
inline std::string Measures(bool quantity, bool value) {
    return std::string(quantity ? ", SUM(A.CAN_ACUM) AS TOT_CANT" : ", 0.00 AS TOT_CANT") +
           (value ? ", SUM(A.VAL_ACUM) AS TOT_VALO" : ", 0.00 AS TOT_VALO");
}

// The grouped rows of the report.
inline std::string Grouped(const std::string& table, bool quantity, bool value) {
    return Join({
        "SELECT A.COD_EMPL, B.COD_GRUC, C.COD_TGRU, A.COD_CCOS, D.TIP_CONC",
        Measures(quantity, value),
        "FROM " + table + " A, NM_AGRUC B, NM_GRUCO C, NM_CONCE D",
        kClause + " AND D.COD_CONC = A.COD_CONC AND A.COD_EMPR = D.COD_EMPR",
        "GROUP BY C.COD_TGRU,A.COD_EMPL, B.COD_GRUC, D.TIP_CONC, A.COD_CCOS",
        "ORDER BY C.COD_TGRU, A.COD_CCOS, A.COD_EMPL, B.COD_GRUC ",
    });
}

// The detail of one grouped row.
inline std::string Detail(const std::string& table, bool quantity, bool value) {
    return Join({
        " SELECT A.COD_EMPL, B.COD_GRUC, C.COD_TGRU, A.COD_CCOS, D.TIP_CONC ",
        Measures(quantity, value),
        " FROM " + table + " A, NM_AGRUC B, NM_GRUCO C, NM_CONCE D ",
        kClause + " AND D.COD_CONC = A.COD_CONC AND A.COD_EMPR = D.COD_EMPR ",
        " AND A.COD_EMPL = :P_COD_EMPL ",
        " AND A.COD_CCOS = :P_COD_CCOS ",
        " AND D.TIP_CONC = :P_TIP_CONC ",
        " AND C.COD_TGRU = :P_COD_TGRU ",
        "GROUP BY C.COD_TGRU,A.COD_EMPL, B.COD_GRUC, D.TIP_CONC, A.COD_CCOS",
        "ORDER BY C.COD_TGRU, A.COD_CCOS, A.COD_EMPL, B.COD_GRUC ",
    });
}

// The group codes of each group type with figures.
inline std::string CodeGroups(const std::string& table) {
    return Join({"SELECT B.COD_GRUC, C.COD_TGRU", " FROM " + table + " A, NM_AGRUC B, NM_GRUCO C", kClause,
                 " GROUP BY C.COD_TGRU, B.COD_GRUC", " ORDER BY C.COD_TGRU, B.COD_GRUC"});
}

// The group types with figures.
inline std::string GroupTypes(const std::string& table) {
    return Join({"SELECT C.COD_TGRU", " FROM " + table + " A, NM_AGRUC B, NM_GRUCO C", kClause,
                 " GROUP BY C.COD_TGRU", " ORDER BY C.COD_TGRU"});
}

// The titles of one group type: the selected groups (codes, comma-separated)
// with figures in the table.
inline std::string Titles(const std::string& table, const std::string& groups) {
    return std::string(" SELECT B.COD_GRUC, C.COD_TGRU, C.NOM_GRUC ") + " FROM " + table + " A, NM_AGRUC B, NM_GRUCO C " +
           " WHERE A.COD_CONC = B.COD_CONC " + " AND A.COD_EMPR = B.COD_EMPR " + " AND A.FEC_ACUM >= :FEC_INIC " +
           " AND A.FEC_ACUM <= :FEC_FINA " + " AND A.COD_EMPR = :P_COD_EMPR " + " AND C.COD_TGRU = :P_COD_TGRU " +
           " AND B.COD_GRUC IN (" + groups + ") " + " AND A.COD_EMPR = C.COD_EMPR " + " AND C.COD_GRUC = B.COD_GRUC " +
           " GROUP BY C.COD_TGRU, C.NOM_GRUC, B.COD_GRUC " + " ORDER BY B.COD_GRUC, C.COD_TGRU,C.NOM_GRUC ";
}

} // namespace module_statements
