#pragma once
// The filter language of datasets:
//
//   condition  := or-term
//   or-term    := and-term { OR and-term }
//   and-term   := not-term { AND not-term }
//   not-term   := NOT not-term | '(' condition ')' | comparison
//   comparison := operand ( '=' | '<>' | '!=' | '<' | '<=' | '>' | '>=' ) operand
//               | field IS [NOT] NULL
//   operand    := field name (letter case ignored; [bracketed] names may
//                 hold blanks) | number | 'quoted text' ('' for a quote)
//
// A comparison holds at least one field.  Numbers compare with numeric
// fields, texts with text fields (exactly, letter case included; a text
// ending in * compares as a prefix with = and <>), dates with date fields
// (the text is read with the short date format or as ISO).  A comparison
// with a null value is false.  Keywords ignore letter case.  Mistakes raise
// EDatabaseError naming the filter and what was expected where.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace classes {
class TComponent;
}

namespace data {

class TField;

class TFilterExpression {
public:
    // Resolves field names through `fieldByName`, which raises for unknown
    // names; mistakes are reported with the name of `owner` (the dataset).
    static std::unique_ptr<TFilterExpression> Compile(std::string_view text,
                                                      const std::function<TField*(std::string_view)>& fieldByName,
                                                      const classes::TComponent* owner);
    ~TFilterExpression();

    // Whether the record the fields read now satisfies the condition.
    bool Evaluate() const;

    struct Node;

private:
    TFilterExpression() = default;
    std::unique_ptr<Node> root_;
};

} // namespace data
