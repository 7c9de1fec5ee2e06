#pragma once
// The server's one reading of SQL text: the tokens of a statement as SQLite's
// own tokenizer cuts them, as far as the server needs to know them.  The
// statement guard (nothing but blanks and comments after the statement), the
// statement script (where the parameters stand) and the lighter statements
// (the clauses and terms of a statement) all read a text through it, so
// that a quote, a doubled quote, a [name], a comment or a parameter means the
// same thing to each of them.
//
// The rules, SQLite's:
//  - 'text' is a literal, a doubled '' inside it stands for one quote;
//  - "name" and `name` are quoted names, doubled quotes inside them too;
//    [name] is a quoted name that ends at the first ], without doubling;
//  - -- starts a comment that ends with the line, /* one that ends with */;
//  - :NAME, @NAME and $NAME are parameters (a name of letters, digits, _,
//    $ and bytes from 0x80 up), and so are ? and ?NNN; a colon not followed
//    by a name character (::) is punctuation;
//  - words are letters, digits, _, $ and bytes from 0x80 up, not starting
//    with a digit or $;
//  - a number is what SQLite reads as one: digits, a point, an exponent with
//    its sign, hexadecimal digits;
//  - blanks are space, tab, line feed, carriage return, form feed and
//    vertical tab; anything else is punctuation, the operators == <= >= <>
//    != || << >> one token each.
// A literal, quoted name or block comment that the text ends inside runs to
// the end and is marked open: SQLite refuses the first two and takes the
// third as a comment.
#include <cstddef>
#include <string_view>
#include <vector>

namespace appserver {

enum class TSqlKind { Blank, Comment, Word, Quoted, Text, Number, Param, Punct };

struct TSqlToken {
    TSqlKind Kind;
    std::size_t Begin, End;  // [Begin, End) in the text
    bool Open = false;       // the text ends inside this literal, quoted name or comment
};

// Reads a text token by token; the tokens, blanks and comments included,
// cover the text from start to end.
class TSqlScanner {
public:
    explicit TSqlScanner(std::string_view text) : text_(text) {}
    // The next token; false at the end of the text.
    bool Next(TSqlToken& token);

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

// Every token of the text, in order.
std::vector<TSqlToken> SqlTokens(std::string_view text);

} // namespace appserver
