#pragma once
// Expressions of report templates.  A memo's text is literal text with
// expressions in square brackets: "Página: [Page#]", "[QryAgrupado."COD_EMPL"]
// [Trim(<QryBiEmple."NOM_EMPL">)]".  A group condition is one expression
// without brackets.  Inside an expression:
//
//   DataSet."FIELD"  or <DataSet."FIELD">   a field of a report dataset
//                                           (names without regard to case)
//   Name  or <Name>                         a system value (Page#, Date,
//                                           Time) or else a report variable,
//                                           asked for by its exact name
//   'text', 12, 1.5                         literals ('' inside a text is ')
//   a + b                                   numbers add, anything else joins
//                                           as text
//   (a)                                     grouping
//   Trim(x)  FormatFloat('#,##0.00', x)  FormatDateTime('dd/mm/yyyy', x)
//   COUNT(BandName)                         the printed rows of a data band
//
// Parsing checks the syntax, the function names and their argument counts;
// what the names refer to is looked up through an IExpressionScope when the
// expression is evaluated.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/variant.h"

namespace report {

// Where an expression's names get their values.
class IExpressionScope {
public:
    virtual ~IExpressionScope() = default;
    virtual rtl::Variant FieldValue(const std::string& dataSet, const std::string& field) = 0;
    // A bare name: a system value or a report variable.
    virtual rtl::Variant NameValue(const std::string& name) = 0;
    // COUNT(band).
    virtual rtl::Variant RowCount(const std::string& band) = 0;
};

// What an expression refers to, for checks made before a run.
struct TExprReference {
    enum class Kind { Field, Name, Count };
    Kind kind;
    std::string name;   // the dataset, the bare name or the band
    std::string field;  // Field only
};

struct TExprNode;

class TExpression {
public:
    TExpression();
    TExpression(TExpression&&) noexcept;
    TExpression& operator=(TExpression&&) noexcept;
    ~TExpression();

    // Raises EReportError describing the fault and where it stands.
    static TExpression Parse(std::string_view text);

    rtl::Variant Evaluate(IExpressionScope& scope) const;
    std::vector<TExprReference> References() const;

private:
    friend class TTextTemplate;
    explicit TExpression(std::unique_ptr<TExprNode> root);
    std::unique_ptr<TExprNode> root_;
};

// A memo text split into literal runs and bracketed expressions.
class TTextTemplate {
public:
    // Raises EReportError for an unclosed bracket or a malformed expression.
    static TTextTemplate Parse(std::string_view text);

    std::string Evaluate(IExpressionScope& scope) const;
    std::vector<TExprReference> References() const;

private:
    struct Part {
        std::string literal;
        TExpression expression;  // empty root for a literal run
    };
    std::vector<Part> parts_;
};

// How a value reads on a report: Null and Empty as nothing, dates with the
// short date format (a time of day alone with the long time format, a date
// with a time as both), numbers and Booleans as the run-time library writes
// them.
std::string DisplayText(const rtl::Variant& value);

} // namespace report
