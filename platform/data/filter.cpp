/*
 * Compiles a filter text into a tree of nodes and evaluates that tree against the fields' current
 * values. The parser reads one token ahead: Advance fills tok_, and one method per precedence
 * level, from OrTerm down to Comparison, consumes tokens and returns the subtree. Field names,
 * types and literals are checked and converted while parsing, so evaluation only reads fields and
 * compares. The nodes hold plain field pointers, so the fields must outlive the expression.
 */
#include "platform/data/filter.h"

#include <cctype>
#include <cstdlib>

#include "platform/data/db_error.h"
#include "platform/data/field.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/strings.h"

namespace data {

namespace {

// Keywords have no kind of their own: they arrive as Name and are told apart by IsKeyword.
enum class TTok { Name, Number, Text, Op, LParen, RParen, End };

struct TToken {
    TTok kind = TTok::End;
    std::string text;  // name, text literal or operator
    double number = 0;
    int position = 0;  // 1-based, for messages
};

enum class TCmp { Eq, Ne, Lt, Le, Gt, Ge };
// How both sides of a comparison are read; the type of the field in operand a decides it.
enum class TDomain { Number, Text, Date };

struct TOperand {
    TField* field = nullptr;  // null for a literal
    double number = 0;        // a number or a date literal
    std::string text;         // a text literal
    // Tells an empty text literal from the number 0, which would otherwise look the same here.
    bool isText = false;
    // Kept because messages about an operand are raised after its token has been consumed.
    int position = 0;
};

// Gives the operator to use once the two sides are swapped: 5 < Qty becomes Qty > 5. Equality and
// inequality read the same both ways.
TCmp Mirror(TCmp c) {
    switch (c) {
    case TCmp::Lt: return TCmp::Gt;
    case TCmp::Le: return TCmp::Ge;
    case TCmp::Gt: return TCmp::Lt;
    case TCmp::Ge: return TCmp::Le;
    default: return c;
    }
}

// Built from == and < alone, so one body serves both the strings and the doubles.
template <class T>
bool Holds(TCmp c, const T& a, const T& b) {
    switch (c) {
    case TCmp::Eq: return a == b;
    case TCmp::Ne: return !(a == b);
    case TCmp::Lt: return a < b;
    case TCmp::Le: return !(b < a);
    case TCmp::Gt: return b < a;
    case TCmp::Ge: return !(a < b);
    }
    return false;
}

} // namespace

// One node of the compiled condition; kind decides which members count. Or and And use left and
// right, Not uses left only, the null tests use a only, and Compare uses a and b with the fields
// below them.
struct TFilterExpression::Node {
    enum class Kind { Or, And, Not, Compare, IsNull, IsNotNull } kind = Kind::Compare;
    std::unique_ptr<Node> left, right;
    TCmp cmp = TCmp::Eq;
    TDomain domain = TDomain::Number;
    TOperand a, b;          // a is always a field
    bool prefix = false;    // text ending in '*' compared as a prefix
    bool trimBlanks = false; // fixed-width texts compare without their padding

    bool Eval() const {
        switch (kind) {
        case Kind::Or: return left->Eval() || right->Eval();
        case Kind::And: return left->Eval() && right->Eval();
        case Kind::Not: return !left->Eval();
        case Kind::IsNull: return a.field->IsNull();
        case Kind::IsNotNull: return !a.field->IsNull();
        case Kind::Compare: break;
        }
        rtl::Variant va = a.field->Value();
        // A null makes the comparison false, even with <>. The result has only two states, so when
        // Qty is null, Qty <> 1 is false but NOT (Qty = 1) is true.
        if (va.IsEmptyOrNull()) return false;
        rtl::Variant vb;
        // A second field is read afresh on each evaluation, whereas a literal was already
        // converted by the parser.
        if (b.field) {
            vb = b.field->Value();
            if (vb.IsEmptyOrNull()) return false;
        }
        if (domain == TDomain::Text) {
            std::string x = va.AsString();
            std::string y = b.field ? vb.AsString() : b.text;
            if (trimBlanks) {
                x = rtl::TrimRight(x);
                y = rtl::TrimRight(y);
            }
            if (prefix) {
                // A value shorter than the prefix does not match. With 'Ab*' the prefix is Ab, so
                // Ab and Abc match but A and abc do not; a lone '*' leaves an empty prefix, which
                // matches any text that is not null.
                bool starts = x.compare(0, y.size(), y) == 0;
                return cmp == TCmp::Eq ? starts : !starts;
            }
            return Holds(cmp, x, y);
        }
        double x = domain == TDomain::Date ? va.AsDateTime() : va.AsDouble();
        double y = b.field ? (domain == TDomain::Date ? vb.AsDateTime() : vb.AsDouble()) : b.number;
        return Holds(cmp, x, y);
    }
};

namespace {

using TNode = TFilterExpression::Node;

class TFilterParser {
public:
    static constexpr int kMaxNesting = 100;

    TFilterParser(std::string_view text, const std::function<TField*(std::string_view)>& fieldByName,
                  const classes::TComponent* owner)
        : s_(text), fieldByName_(fieldByName), owner_(owner) {
        // Loads the first token, since each grammar method expects tok_ to be its first unread
        // token. A bad first character therefore raises already in the constructor.
        Advance();
    }

    std::unique_ptr<TNode> Parse() {
        auto n = OrTerm();
        // Without this check a = 1 b = 2 would compile as a = 1 and silently drop the rest.
        if (tok_.kind != TTok::End) Fail("AND, OR or the end expected", tok_.position);
        return n;
    }

private:
    [[noreturn]] void Fail(const std::string& what, int position) const {
        DatabaseError("Invalid filter '" + std::string(s_) + "': " + what + " at position " + std::to_string(position),
                      owner_);
    }

    bool IsKeyword(const char* word) const { return tok_.kind == TTok::Name && rtl::SameText(tok_.text, word); }

    // A digit, a '.' before a digit, or a sign before either.
    template <class DigitAt>
    bool StartsNumber(const DigitAt& digitAt) const {
        // Relies on Advance having checked that p_ lies inside the text. A sign with no number
        // after it gives false and ends up as an unexpected character.
        std::size_t i = p_;
        if (s_[i] == '-' || s_[i] == '+') ++i;
        if (i < s_.size() && s_[i] == '.') ++i;
        return digitAt(i);
    }

    // Skips blanks and control characters, then reads one token and leaves p_ just behind it. At
    // the end of the text the token stays End, with a position one past the last character, so
    // messages can still point there.
    void Advance() {
        while (p_ < s_.size() && static_cast<unsigned char>(s_[p_]) <= 32) ++p_;
        tok_ = TToken();
        tok_.position = static_cast<int>(p_) + 1;
        if (p_ >= s_.size()) return;
        const char c = s_[p_];
        auto digitAt = [this](std::size_t i) {
            return i < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i]));
        };
        // Bytes from 0x80 up count as letters, so a multi-byte character in a name is not cut
        // apart.
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80) {
            std::size_t b = p_;
            while (p_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[p_])) || s_[p_] == '_' ||
                                      static_cast<unsigned char>(s_[p_]) >= 0x80))
                ++p_;
            tok_.kind = TTok::Name;
            tok_.text = std::string(s_.substr(b, p_ - b));
        } else if (c == '[') {
            // The name runs to the first closing bracket and is taken as it stands, blanks
            // included, so it cannot contain a ']' itself.
            std::size_t close = s_.find(']', p_ + 1);
            if (close == std::string_view::npos) Fail("']' expected", tok_.position);
            tok_.kind = TTok::Name;
            tok_.text = std::string(s_.substr(p_ + 1, close - p_ - 1));
            p_ = close + 1;
        } else if (StartsNumber(digitAt)) {
            std::size_t b = p_;
            if (c == '-' || c == '+') ++p_;
            while (digitAt(p_)) ++p_;
            if (p_ < s_.size() && s_[p_] == '.') {
                ++p_;
                while (digitAt(p_)) ++p_;
            }
            if (p_ < s_.size() && (s_[p_] == 'e' || s_[p_] == 'E')) {
                std::size_t e = p_ + 1;
                if (e < s_.size() && (s_[e] == '-' || s_[e] == '+')) ++e;
                // The exponent is taken only if a digit follows: 12e3 is read whole, while 12e
                // stops before the e and is refused below.
                if (digitAt(e)) {
                    p_ = e;
                    while (digitAt(p_)) ++p_;
                }
            }
            // Otherwise 12abc would split into the number 12 and the name abc, and the message
            // would point at the wrong place.
            if (p_ < s_.size() && (std::isalpha(static_cast<unsigned char>(s_[p_])) || s_[p_] == '_'))
                Fail("invalid number", tok_.position);
            tok_.kind = TTok::Number;
            // The copy gives strtod the terminating zero that a string_view does not guarantee.
            tok_.number = std::strtod(std::string(s_.substr(b, p_ - b)).c_str(), nullptr);
        } else if (c == '\'') {
            ++p_;
            std::string out;
            while (true) {
                if (p_ >= s_.size()) Fail("unterminated text", tok_.position);
                if (s_[p_] == '\'') {
                    // A doubled quote stands for one quote and does not end the text: 'it''s'
                    // yields it's.
                    if (p_ + 1 < s_.size() && s_[p_ + 1] == '\'') {
                        out += '\'';
                        p_ += 2;
                        continue;
                    }
                    ++p_;
                    break;
                }
                out += s_[p_++];
            }
            tok_.kind = TTok::Text;
            tok_.text = std::move(out);
        } else if (c == '(' || c == ')') {
            tok_.kind = c == '(' ? TTok::LParen : TTok::RParen;
            ++p_;
        } else if (c == '=' || c == '<' || c == '>' || c == '!') {
            std::size_t b = p_++;
            // Takes the longer operator when there is one. It also joins == into one token, which
            // Comparison then refuses by name.
            if (p_ < s_.size() && (s_[p_] == '=' || (c == '<' && s_[p_] == '>'))) ++p_;
            tok_.kind = TTok::Op;
            tok_.text = std::string(s_.substr(b, p_ - b));
            if (tok_.text == "!") Fail("'!=' expected", tok_.position);
        } else {
            Fail(std::string("unexpected character '") + c + "'", tok_.position);
        }
    }

    std::unique_ptr<TNode> Binary(TNode::Kind kind, std::unique_ptr<TNode> l, std::unique_ptr<TNode> r) {
        auto n = std::make_unique<TNode>();
        n->kind = kind;
        n->left = std::move(l);
        n->right = std::move(r);
        return n;
    }

    std::unique_ptr<TNode> OrTerm() {
        auto n = AndTerm();
        while (IsKeyword("OR")) {
            Advance();
            // Chains grow to the left: a OR b OR c becomes (a OR b) OR c. Operands come from
            // AndTerm, which makes AND bind tighter than OR.
            n = Binary(TNode::Kind::Or, std::move(n), AndTerm());
        }
        return n;
    }

    std::unique_ptr<TNode> AndTerm() {
        auto n = NotTerm();
        while (IsKeyword("AND")) {
            Advance();
            n = Binary(TNode::Kind::And, std::move(n), NotTerm());
        }
        return n;
    }

    std::unique_ptr<TNode> NotTerm() {
        if (IsKeyword("NOT") || tok_.kind == TTok::LParen) {
            // Each NOT and each parenthesis is one level of the parser's own
            // recursion: a text may not nest deeper than the stack allows.
            if (++depth_ > kMaxNesting)
                Fail("more than " + std::to_string(kMaxNesting) + " nested NOTs and parentheses", tok_.position);
            std::unique_ptr<TNode> n;
            if (IsKeyword("NOT")) {
                Advance();
                // The operand is another NotTerm, not an OrTerm, so NOT a = 1 AND b = 2 negates
                // only the first comparison.
                n = Binary(TNode::Kind::Not, NotTerm(), nullptr);
            } else {
                Advance();
                n = OrTerm();
                if (tok_.kind != TTok::RParen) Fail("')' expected", tok_.position);
                Advance();
            }
            // Leaving the level keeps neighbours from adding up: (a = 1) AND (b = 2) reaches depth
            // 1, ((a = 1)) reaches 2. A failure skips this, but it also abandons the parser.
            --depth_;
            return n;
        }
        return Comparison();
    }

    bool IsReserved() const {
        for (const char* k : {"AND", "OR", "NOT", "IS", "NULL"})
            if (IsKeyword(k)) return true;
        return false;
    }

    TOperand Operand() {
        TOperand o;
        o.position = tok_.position;
        switch (tok_.kind) {
        case TTok::Name:
            // Checked before the lookup, so a = AND reports a missing value and not an unknown
            // field.
            if (IsReserved()) Fail("a field name or a value expected", tok_.position);
            o.field = fieldByName_(tok_.text);
            break;
        case TTok::Number: o.number = tok_.number; break;
        case TTok::Text:
            o.isText = true;
            o.text = tok_.text;
            break;
        default: Fail("a field name or a value expected", tok_.position);
        }
        Advance();
        return o;
    }

    // Sorts a field type into a comparison domain. When comparable comes back false the returned
    // domain means nothing, so callers test the flag first.
    static TDomain DomainOf(const TField* f, bool& comparable) {
        comparable = true;
        TFieldType t = f->DataType();
        if (IsTextType(t)) return TDomain::Text;
        if (IsDateTimeType(t)) return TDomain::Date;
        if (IsNumericType(t)) return TDomain::Number;
        comparable = false;
        return TDomain::Text;
    }

    // Parses a null test or a comparison and does all the type checking. By the end a holds the
    // field, and a literal in b has been converted to the domain of that field.
    std::unique_ptr<TNode> Comparison() {
        TOperand a = Operand();
        if (IsKeyword("IS")) {
            if (!a.field) Fail("IS NULL needs a field", a.position);
            Advance();
            bool negated = false;
            if (IsKeyword("NOT")) {
                negated = true;
                Advance();
            }
            if (!IsKeyword("NULL")) Fail("NULL expected", tok_.position);
            Advance();
            auto n = std::make_unique<TNode>();
            n->kind = negated ? TNode::Kind::IsNotNull : TNode::Kind::IsNull;
            n->a = std::move(a);
            return n;
        }
        if (tok_.kind != TTok::Op) Fail("a comparison operator expected", tok_.position);
        // Saved now because Advance overwrites the token.
        const std::string op = tok_.text;
        const int opPosition = tok_.position;
        TCmp cmp = op == "=" ? TCmp::Eq : (op == "<>" || op == "!=") ? TCmp::Ne : op == "<" ? TCmp::Lt
                 : op == "<=" ? TCmp::Le : op == ">" ? TCmp::Gt : op == ">=" ? TCmp::Ge : TCmp::Eq;
        if (op == "==") Fail("unknown operator " + op, opPosition);
        Advance();
        TOperand b = Operand();
        if (!a.field && !b.field) Fail("a comparison needs a field", a.position);
        // Puts the field on the left, as Node requires. If both sides are fields, nothing is
        // swapped.
        if (!a.field) {
            std::swap(a, b);
            cmp = Mirror(cmp);
        }
        auto n = std::make_unique<TNode>();
        n->kind = TNode::Kind::Compare;
        n->cmp = cmp;
        bool comparable = false;
        TDomain da = DomainOf(a.field, comparable);
        if (!comparable) Fail("field " + a.field->FieldName() + " cannot be compared", a.position);
        auto mismatch = [&] { Fail("type mismatch with field " + a.field->FieldName(), b.position); };
        if (b.field) {
            bool ok = false;
            TDomain db = DomainOf(b.field, ok);
            if (!ok || db != da) mismatch();
            n->trimBlanks =
                a.field->DataType() == TFieldType::ftFixedChar || b.field->DataType() == TFieldType::ftFixedChar;
        } else if (b.isText) {
            if (da == TDomain::Text) {
                n->trimBlanks = a.field->DataType() == TFieldType::ftFixedChar;
                // Only = and <> give the star a meaning: Name = 'Sm*' looks for the prefix Sm,
                // while Name < 'Sm*' compares with the star as an ordinary character.
                if ((cmp == TCmp::Eq || cmp == TCmp::Ne) && !b.text.empty() && b.text.back() == '*') {
                    n->prefix = true;
                    b.text.pop_back();
                }
            } else if (da == TDomain::Date) {
                rtl::TDateTime d;
                // The short date format is tried first, so it wins for a text that both readers
                // accept.
                if (!rtl::TryStrToDateTime(b.text, d) && !rtl::TryIsoToDateTime(b.text, d))
                    Fail("'" + b.text + "' is not a valid date", b.position);
                b.number = d;
            } else {
                double d;
                // A quoted number is accepted for a numeric field, so Qty = '12' works like Qty =
                // 12.
                if (!rtl::TryStrToFloat(b.text, d)) mismatch();
                b.number = d;
            }
        } else if (da == TDomain::Text) {
            mismatch();
        }
        n->domain = da;
        n->a = std::move(a);
        n->b = std::move(b);
        return n;
    }

    std::string_view s_;
    // A reference, like the view above it, so the parser must not outlive the call to Compile that
    // supplies both.
    const std::function<TField*(std::string_view)>& fieldByName_;
    const classes::TComponent* owner_;
    std::size_t p_ = 0;
    TToken tok_;
    int depth_ = 0;  // NOTs and parentheses open around the current term
};

} // namespace

// Defined here because destroying root_ needs the complete Node, which the header only declares.
TFilterExpression::~TFilterExpression() = default;

std::unique_ptr<TFilterExpression> TFilterExpression::Compile(
    std::string_view text, const std::function<TField*(std::string_view)>& fieldByName,
    const classes::TComponent* owner) {
    // The private constructor is out of reach of make_unique, hence the plain new.
    std::unique_ptr<TFilterExpression> e(new TFilterExpression);
    TFilterParser parser(text, fieldByName, owner);
    e->root_ = parser.Parse();
    return e;
}

bool TFilterExpression::Evaluate() const { return root_->Eval(); }

} // namespace data
