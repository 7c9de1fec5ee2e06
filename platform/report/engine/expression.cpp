/*
 * Parses template expressions into trees of TExprNode and evaluates them against a scope that
 * supplies the values. Parser builds the tree by recursive descent, Eval walks it for a value and
 * Collect walks it for the names it refers to. TTextTemplate cuts a memo text into literal runs
 * and bracketed expressions, running the same parser from each opening bracket. Function names and
 * argument counts are settled while parsing, and Eval relies on that.
 */
#include "platform/report/engine/expression.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "platform/report/engine/report_error.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/numfmt.h"
#include "platform/rtl/strings.h"

namespace report {

// One node of a parsed expression; kind decides which of the other members carry a meaning, as
// noted beside each.
struct TExprNode {
    enum class Kind { Literal, Field, Name, Count, Call, Add };
    Kind kind = Kind::Literal;
    rtl::Variant value;                          // Literal
    std::string name;                            // Field: dataset; Name; Count: band; Call: function
    std::string field;                           // Field
    std::vector<std::unique_ptr<TExprNode>> args;  // Call, Add (two)
};

namespace {

using TArgs = std::vector<rtl::Variant>;

// The parser compares the argument count with arity, so apply may index its arguments without
// checking.
struct TFunction {
    const char* name;
    std::size_t arity;
    std::function<rtl::Variant(const TArgs&)> apply;
};

// The functions an expression may call; COUNT is not here, as its argument
// names a band instead of being a value.
const std::vector<TFunction>& Functions() {
    // Built on the first call and never changed afterwards, so the pointers FindFunction returns
    // stay valid.
    static const std::vector<TFunction> table = {
        {"Trim", 1, [](const TArgs& a) { return rtl::Variant(rtl::Trim(DisplayText(a[0]))); }},
        {"FormatFloat", 2,
         [](const TArgs& a) {
             // A missing value prints as nothing instead of going through the number format.
             if (a[1].IsEmptyOrNull()) return rtl::Variant(std::string());
             return rtl::Variant(rtl::FormatFloat(a[0].AsString(), a[1].AsDouble()));
         }},
        {"FormatDateTime", 2,
         [](const TArgs& a) {
             if (a[1].IsEmptyOrNull()) return rtl::Variant(std::string());
             return rtl::Variant(rtl::FormatDateTime(a[0].AsString(), a[1].AsDateTime()));
         }},
    };
    return table;
}

const TFunction* FindFunction(std::string_view name) {
    for (const TFunction& f : Functions())
        if (rtl::SameText(f.name, name)) return &f;
    return nullptr;
}

// Decides whether a sum can stay in whole numbers; see the Add case of Eval.
bool IsIntegral(const rtl::Variant& v) {
    switch (v.VarType()) {
    case rtl::TVarType::SmallInt: case rtl::TVarType::Integer: case rtl::TVarType::Int64: return true;
    default: return false;
    }
}

// A recursive-descent parser over one expression; in a memo text it stops
// at the closing bracket.
class Parser {
public:
    // Keeps only a view, so the text must outlive the parser.
    Parser(std::string_view text, std::size_t pos) : s_(text), p_(pos) {}

    // Builds sums from the left, which matters when numbers and text mix: 1 + 2 + 'a' gives 3a,
    // but 'a' + 1 + 2 gives a12. It stops at the first character that is not a plus and leaves
    // judging it to the caller, which may expect a bracket, a comma or the end.
    std::unique_ptr<TExprNode> Expression() {
        auto left = Term();
        while (true) {
            SkipBlanks();
            if (Peek() != '+') return left;
            ++p_;
            auto node = std::make_unique<TExprNode>();
            node->kind = TExprNode::Kind::Add;
            node->args.push_back(std::move(left));
            node->args.push_back(Term());
            left = std::move(node);
        }
    }

    // Moves past blanks first, so a Peek after it sees the next significant character.
    std::size_t Position() {
        SkipBlanks();
        return p_;
    }

    // Gives '\0' at the end of the text, which lets callers compare without a bounds check. It
    // does not skip blanks.
    char Peek() const { return p_ < s_.size() ? s_[p_] : '\0'; }
    bool AtEnd() {
        SkipBlanks();
        return p_ >= s_.size();
    }
    void Skip() { ++p_; }

    // Positions are reported from 1 and count from the start of the whole text, also for an
    // expression inside a memo.
    [[noreturn]] void Fail(const std::string& what) const {
        throw EReportError("Expression error in '" + std::string(s_) + "': " + what + " at position " +
                           std::to_string(p_ + 1));
    }

private:
    void SkipBlanks() {
        while (p_ < s_.size() && static_cast<unsigned char>(s_[p_]) <= 32) ++p_;
    }

    static bool IdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
    static bool IdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

    std::string Identifier() {
        SkipBlanks();
        if (!IdentStart(Peek())) Fail("a name expected");
        std::size_t b = p_;
        while (p_ < s_.size() && IdentChar(s_[p_])) ++p_;
        // The sign is taken once and only as the last character of a name.
        if (Peek() == '#') ++p_;  // system names: Page#
        return std::string(s_.substr(b, p_ - b));
    }

    std::string Quoted(char quote) {
        // 'text' with '' for a quote; "FIELD" likewise with "".
        ++p_;
        std::string out;
        while (true) {
            if (p_ >= s_.size()) Fail(std::string("closing ") + quote + " expected");
            char c = s_[p_++];
            if (c == quote) {
                // 'it''s' reads as it's. A quote that ends the text has no second one after it, as
                // Peek then gives '\0', and so closes the string.
                if (Peek() == quote) { out += quote; ++p_; continue; }
                return out;
            }
            out += c;
        }
    }

    void Expect(char c) {
        SkipBlanks();
        if (Peek() != c) Fail(std::string("'") + c + "' expected");
        ++p_;
    }

    // After a name: ."FIELD" (or .FIELD) makes it a field reference.
    std::unique_ptr<TExprNode> Reference(std::string name) {
        auto node = std::make_unique<TExprNode>();
        SkipBlanks();
        if (Peek() == '.') {
            ++p_;
            SkipBlanks();
            node->kind = TExprNode::Kind::Field;
            node->name = std::move(name);
            node->field = Peek() == '"' ? Quoted('"') : Identifier();
            // Only the quoted form can get here empty, as Identifier fails by itself when there is
            // no name.
            if (node->field.empty()) Fail("a field name expected");
        } else {
            node->kind = TExprNode::Kind::Name;
            node->name = std::move(name);
        }
        return node;
    }

    // Reads one operand, choosing the form by its first character. Each branch leaves the position
    // just behind what it read.
    std::unique_ptr<TExprNode> Term() {
        SkipBlanks();
        char c = Peek();
        if (c == '(') {
            ++p_;
            auto inner = Expression();
            Expect(')');
            // Parentheses leave no node of their own; the shape of the tree already holds the
            // grouping.
            return inner;
        }
        if (c == '\'') {
            // The node's kind stays at its default, Literal.
            auto node = std::make_unique<TExprNode>();
            node->value = rtl::Variant(Quoted('\''));
            return node;
        }
        if (std::isdigit(static_cast<unsigned char>(c))) return Number();
        // Angle brackets hold a single reference, so <Trim(x)> fails at the parenthesis, where '>'
        // is expected.
        if (c == '<') {
            ++p_;
            auto node = Reference(Identifier());
            Expect('>');
            return node;
        }
        if (IdentStart(c)) {
            std::string name = Identifier();
            SkipBlanks();
            // Tested before the name is taken as a reference: a name followed by a parenthesis is
            // a call, even with blanks between them.
            if (Peek() == '(') return Call(std::move(name));
            return Reference(std::move(name));
        }
        if (c == '\0' || c == ']') Fail("an expression expected");
        Fail(std::string("unexpected '") + c + "'");
    }

    std::unique_ptr<TExprNode> Number() {
        std::size_t b = p_;
        while (std::isdigit(static_cast<unsigned char>(Peek()))) ++p_;
        bool real = false;
        // The point belongs to the number only when a digit follows: 1.5 is a real, while for "1."
        // the number is 1 and the point is left for the caller.
        if (Peek() == '.' && p_ + 1 < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p_ + 1]))) {
            real = true;
            ++p_;
            while (std::isdigit(static_cast<unsigned char>(Peek()))) ++p_;
        }
        std::string digits(s_.substr(b, p_ - b));
        auto node = std::make_unique<TExprNode>();
        if (real) node->value = rtl::Variant(std::strtod(digits.c_str(), nullptr));
        else node->value = rtl::Variant(std::strtoll(digits.c_str(), nullptr, 10));
        return node;
    }

    std::unique_ptr<TExprNode> Call(std::string name) {
        ++p_;  // '('
        auto node = std::make_unique<TExprNode>();
        // Handled before the table lookup because the argument is read as a bare name; parsed as
        // an expression, it would become a value to evaluate.
        if (rtl::SameText(name, "COUNT")) {
            node->kind = TExprNode::Kind::Count;
            node->name = Identifier();
            Expect(')');
            return node;
        }
        const TFunction* f = FindFunction(name);
        if (!f) Fail("unknown function " + name);
        node->kind = TExprNode::Kind::Call;
        node->name = f->name;
        SkipBlanks();
        // An empty list is let through to the count check below, so Trim() is reported as a wrong
        // number of arguments.
        if (Peek() != ')') {
            while (true) {
                node->args.push_back(Expression());
                SkipBlanks();
                if (Peek() != ',') break;
                ++p_;
            }
        }
        Expect(')');
        if (node->args.size() != f->arity)
            Fail(name + " takes " + std::to_string(f->arity) + " argument" + (f->arity == 1 ? "" : "s"));
        return node;
    }

    std::string_view s_;
    std::size_t p_;
};

// Evaluates a node after its operands, from left to right. Field, name and row count values are
// asked of the scope anew on each evaluation, so one parsed tree serves for many rows.
rtl::Variant Eval(const TExprNode& n, IExpressionScope& scope) {
    switch (n.kind) {
    case TExprNode::Kind::Literal: return n.value;
    case TExprNode::Kind::Field: return scope.FieldValue(n.name, n.field);
    case TExprNode::Kind::Name: return scope.NameValue(n.name);
    case TExprNode::Kind::Count: return scope.RowCount(n.name);
    case TExprNode::Kind::Call: {
        TArgs args;
        for (const auto& a : n.args) args.push_back(Eval(*a, scope));
        // The parser stored a name taken from the table, so the lookup finds it.
        return FindFunction(n.name)->apply(args);
    }
    case TExprNode::Kind::Add: {
        rtl::Variant a = Eval(*n.args[0], scope), b = Eval(*n.args[1], scope);
        if (a.IsNumeric() && b.IsNumeric()) {
            // Two whole numbers add as Int64, so 1 + 2 is 3 and keeps its full precision; with a
            // real on either side both become doubles, so 1 + 1.5 is 2.5.
            if (IsIntegral(a) && IsIntegral(b)) return rtl::Variant(a.AsInt64() + b.AsInt64());
            return rtl::Variant(a.AsDouble() + b.AsDouble());
        }
        // Both sides join as they would print, so a Null adds nothing: 'No. ' + Null stays 'No. '.
        return rtl::Variant(DisplayText(a) + DisplayText(b));
    }
    }
    return {};
}

// Lists references in the order they stand in the text; a name used twice appears twice.
void Collect(const TExprNode& n, std::vector<TExprReference>& out) {
    switch (n.kind) {
    case TExprNode::Kind::Field: out.push_back({TExprReference::Kind::Field, n.name, n.field}); break;
    case TExprNode::Kind::Name: out.push_back({TExprReference::Kind::Name, n.name, {}}); break;
    case TExprNode::Kind::Count: out.push_back({TExprReference::Kind::Count, n.name, {}}); break;
    default: break;
    }
    for (const auto& a : n.args) Collect(*a, out);
}

} // namespace

// These members are defined here, after TExprNode is complete, because destroying the unique_ptr
// needs the full type, which the header only declares.
TExpression::TExpression() = default;
TExpression::TExpression(std::unique_ptr<TExprNode> root) : root_(std::move(root)) {}
TExpression::TExpression(TExpression&&) noexcept = default;
TExpression& TExpression::operator=(TExpression&&) noexcept = default;
TExpression::~TExpression() = default;

TExpression TExpression::Parse(std::string_view text) {
    Parser p(text, 0);
    auto root = p.Expression();
    // The parser stops quietly at the first thing it cannot continue with, so this check is what
    // rejects the second number in "1 2".
    if (!p.AtEnd()) p.Fail("unexpected text after the expression");
    return TExpression(std::move(root));
}

rtl::Variant TExpression::Evaluate(IExpressionScope& scope) const {
    // A default-constructed expression has no tree and gives an empty value.
    if (!root_) return {};
    return Eval(*root_, scope);
}

std::vector<TExprReference> TExpression::References() const {
    std::vector<TExprReference> out;
    if (root_) Collect(*root_, out);
    return out;
}

// For "A: [Page#]!" the bracket stands at index 3, the parser runs from 4 and stops at the closing
// bracket at 9, and copying resumes at 10. The parts are "A: ", the expression and "!".
TTextTemplate TTextTemplate::Parse(std::string_view text) {
    TTextTemplate t;
    std::string literal;
    std::size_t p = 0;
    while (p < text.size()) {
        char c = text[p];
        if (c != '[') {
            literal += c;
            ++p;
            continue;
        }
        // The pending literal goes in before the expression, which keeps the parts in text order;
        // empty runs are left out.
        if (!literal.empty()) t.parts_.push_back({std::move(literal), {}});
        literal.clear();
        // The parser gets the whole text with an offset instead of a cut-out piece. The closing
        // bracket is thus found by parsing, and one inside a quoted text, as in ['a]b'], does not
        // end the expression.
        Parser parser(text, p + 1);
        auto root = parser.Expression();
        // Has to come before the Peek below, since it skips the blanks in front of the bracket.
        std::size_t end = parser.Position();
        if (parser.Peek() != ']') parser.Fail("']' expected");
        t.parts_.push_back({{}, TExpression(std::move(root))});
        p = end + 1;
    }
    if (!literal.empty()) t.parts_.push_back({std::move(literal), {}});
    return t;
}

std::string TTextTemplate::Evaluate(IExpressionScope& scope) const {
    std::string out;
    // A part without a tree is a literal run; otherwise its literal is empty and the value is
    // shown through DisplayText.
    for (const Part& part : parts_)
        out += part.expression.root_ ? DisplayText(part.expression.Evaluate(scope)) : part.literal;
    return out;
}

std::vector<TExprReference> TTextTemplate::References() const {
    std::vector<TExprReference> out;
    for (const Part& part : parts_)
        for (auto& r : part.expression.References()) out.push_back(std::move(r));
    return out;
}

std::string DisplayText(const rtl::Variant& value) {
    switch (value.VarType()) {
    case rtl::TVarType::Empty: case rtl::TVarType::Null: return {};
    case rtl::TVarType::Date: {
        rtl::TDateTime dt = value.AsDateTime();
        // The whole part of the value is the day and the fraction the time: 45000 prints as a
        // date, 0.5 as a time and 45000.5 as both. Exactly 0 meets the first test and prints as a
        // date.
        double day = std::trunc(dt);
        if (dt == day) return rtl::DateToStr(dt);
        if (day == 0) return rtl::TimeToStr(dt);
        return rtl::DateToStr(dt) + " " + rtl::TimeToStr(dt);
    }
    default: return value.AsString();
    }
}

} // namespace report
