#pragma once
// The expressions of a banded report: a group header's Expression and a
// TQRExpr's text.  An expression is one term or terms joined with +:
//
//   QryAgrupado.COD_TGRU    a field of the current row of a dataset: the
//                           report's dataset or a dataset of the report's
//                           form, by name (without regard to case)
//   COD_TGRU                a field of the report's dataset
//   'text'                  a literal ('' inside stands for ')
//   PAGENUMBER, COLUMNNUMBER, REPORTTITLE, DETAILCOUNT   the run's values
//
// Numbers add; anything else joins as text.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/dataset.h"
#include "platform/rtl/variant.h"

namespace quickreport {

class TQuickRep;
struct TQRPrintContext;

class TQRExpression {
public:
    struct Term {
        enum class Kind { Field, Literal, Function } kind = Kind::Literal;
        std::string dataSet;  // Field: as written, empty for the report's dataset
        std::string name;     // Field: the field; Function: its name; Literal: the text
    };

    // Raises EQuickReportError for a malformed expression or an unknown function.
    static TQRExpression Parse(std::string_view text);

    // Resolves the datasets its fields name against the report; raises
    // EQuickReportError for a dataset that the report cannot find.
    void Bind(const TQuickRep& report);
    // The datasets of its fields, once bound.
    const std::vector<data::TDataSet*>& DataSets() const { return bound_; }

    // The value on the datasets' current rows; context may be null where no
    // run values are asked for (a group expression).
    rtl::Variant Evaluate(const TQRPrintContext* context) const;

    const std::string& Text() const { return text_; }

private:
    std::string text_;
    std::vector<Term> terms_;
    std::vector<data::TDataSet*> bound_;  // per term, null for non-fields
};

// A TQRExpr's text: the expression evaluated, through the mask for a number.
std::string EvaluateExpressionText(const std::string& expression, const TQRPrintContext& context,
                                   const std::string& mask);

} // namespace quickreport
