/*
 * Evaluates the small expressions of printed reports: fields, quoted texts and a few functions
 * joined by "+". Parse turns the text into a list of terms, Bind finds the dataset of each field
 * term, and Evaluate combines the terms' current values from left to right. Bind must come before
 * Evaluate when there are field terms, but a bound expression can be evaluated again for row after
 * row. EvaluateExpressionText does all three steps for a single use.
 */
#include "platform/quickreport/qrexpression.h"

#include <cctype>

#include "platform/quickreport/quickrep.h"
#include "platform/rtl/numfmt.h"
#include "platform/rtl/strings.h"

namespace quickreport {

namespace {

// A bare name in this list is a function and hides a field of the same name, which can still be
// reached as DataSet.Field. FunctionValue must know each name too: what it does not test for gets
// the detail count.
constexpr const char* kFunctions[] = {"PAGENUMBER", "COLUMNNUMBER", "REPORTTITLE", "DETAILCOUNT"};

// The cast is needed because isalnum is undefined for negative values, which bytes of UTF-8 text
// can be where char is signed.
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

[[noreturn]] void Malformed(std::string_view text, std::size_t at, const std::string& why) {
    throw EQuickReportError("Expression '" + std::string(text) + "': " + why + " at position " +
                            std::to_string(at + 1));
}

rtl::Variant FunctionValue(const std::string& name, const TQRPrintContext* c) {
    // Without a context the numbers are 0 and the title is empty, so an expression can be
    // evaluated outside a run.
    if (rtl::SameText(name, "PAGENUMBER")) return rtl::Variant(c ? c->PageNumber : 0);
    if (rtl::SameText(name, "COLUMNNUMBER")) return rtl::Variant(c ? c->ColumnNumber : 0);
    if (rtl::SameText(name, "REPORTTITLE"))
        return rtl::Variant(c && c->Report ? c->Report->ReportTitle : std::string());
    return rtl::Variant(static_cast<int>(c ? c->DetailCount : 0));  // DETAILCOUNT
}

} // namespace

TQRExpression TQRExpression::Parse(std::string_view text) {
    TQRExpression e;
    e.text_ = std::string(text);
    std::size_t i = 0;
    auto skip = [&] {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    };
    auto ident = [&]() -> std::string {
        std::size_t start = i;
        while (i < text.size() && IsIdentChar(text[i])) ++i;
        return std::string(text.substr(start, i - start));
    };
    skip();
    if (i == text.size()) Malformed(text, i, "nothing to evaluate");
    // Each round reads one term and then needs the end or a "+". After a "+" another term must
    // follow, so "A +" fails at the term and not at the end test.
    while (true) {
        skip();
        Term t;
        if (i < text.size() && text[i] == '\'') {
            ++i;
            while (true) {
                if (i >= text.size()) Malformed(text, i, "unclosed text");
                if (text[i] == '\'') {
                    // A doubled quote stands for one quote inside the text: 'it''s' gives it's.
                    if (i + 1 < text.size() && text[i + 1] == '\'') {
                        t.name += '\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                t.name += text[i++];
            }
        } else if (i < text.size() && IsIdentChar(text[i])) {
            // Digits count as name characters and there are no number literals, so 12 reads as a
            // field named 12.
            std::string first = ident();
            // The dot must touch both names; with a blank before it the term ends early and the
            // dot is refused where "+" is expected.
            if (i < text.size() && text[i] == '.') {
                ++i;
                std::string field = ident();
                if (field.empty()) Malformed(text, i, "a field name expected");
                t.kind = Term::Kind::Field;
                t.dataSet = first;
                t.name = field;
            } else {
                bool function = false;
                for (const char* f : kFunctions) function = function || rtl::SameText(first, f);
                t.kind = function ? Term::Kind::Function : Term::Kind::Field;
                t.name = first;
            }
        } else {
            Malformed(text, i, "a field, a text or a function expected");
        }
        e.terms_.push_back(std::move(t));
        skip();
        if (i == text.size()) break;
        if (text[i] != '+') Malformed(text, i, "'+' expected");
        ++i;
    }
    return e;
}

void TQRExpression::Bind(const TQuickRep& report) {
    // bound_ runs parallel to terms_, with null for texts and functions. Starting afresh lets an
    // expression be bound again to another report.
    bound_.assign(terms_.size(), nullptr);
    for (std::size_t i = 0; i < terms_.size(); ++i) {
        const Term& t = terms_[i];
        if (t.kind != Term::Kind::Field) continue;
        data::TDataSet* ds = report.DataSet();
        // A field without a dataset name takes the report's dataset. Another name is looked up
        // among the components of the report's owner, and a component that is no dataset counts as
        // not found.
        if (!t.dataSet.empty() && !(ds && rtl::SameText(ds->Name(), t.dataSet))) {
            ds = report.Owner() ? dynamic_cast<data::TDataSet*>(report.Owner()->FindComponent(t.dataSet)) : nullptr;
        }
        if (!ds)
            throw EQuickReportError("Expression '" + text_ + "' of " + report.Name() + ": no dataset " +
                                    (t.dataSet.empty() ? std::string("is attached to the report") : t.dataSet));
        bound_[i] = ds;
    }
}

rtl::Variant TQRExpression::Evaluate(const TQRPrintContext* context) const {
    rtl::Variant result;
    for (std::size_t i = 0; i < terms_.size(); ++i) {
        const Term& t = terms_[i];
        rtl::Variant v;
        switch (t.kind) {
        case Term::Kind::Literal: v = rtl::Variant(t.name); break;
        case Term::Kind::Function: v = FunctionValue(t.name, context); break;
        case Term::Kind::Field: {
            data::TDataSet* ds = i < bound_.size() ? bound_[i] : nullptr;
            if (!ds) throw EQuickReportError("Expression '" + text_ + "' is not bound to its dataset");
            // A closed or empty dataset yields Null instead of an error. The field is looked up by
            // name at each evaluation, so a misspelt one shows up only here and not in Bind.
            if (ds->Active() && !ds->IsEmpty()) v = ds->FieldByName(t.name)->Value();
            else v = rtl::Variant::Null();
            break;
        }
        }
        // The first term is taken over as it is, so a single field keeps its type. After that the
        // order counts: integer fields 2 and 3 after the text 'x' give x23, while in front of it
        // they are added first and the sum is joined to the text.
        if (i == 0) result = v;
        else if (result.IsNumeric() && v.IsNumeric()) result = rtl::Variant(result.AsDouble() + v.AsDouble());
        else result = rtl::Variant(result.AsString() + v.AsString());
    }
    return result;
}

std::string EvaluateExpressionText(const std::string& expression, const TQRPrintContext& context,
                                   const std::string& mask) {
    // An empty expression gives empty text here, but one of blanks alone reaches Parse and raises.
    if (expression.empty() || !context.Report) return {};
    TQRExpression e = TQRExpression::Parse(expression);
    e.Bind(*context.Report);
    rtl::Variant v = e.Evaluate(&context);
    if (v.IsEmptyOrNull()) return {};
    // The mask applies to numbers; a text result is returned without it.
    if (!mask.empty() && v.IsNumeric()) return rtl::FormatFloat(mask, v.AsDouble());
    return v.AsString();
}

} // namespace quickreport
