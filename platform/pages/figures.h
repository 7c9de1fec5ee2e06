#pragma once
// Figures that are not numbers: what the number formatting gives for an
// overflowed sum (an infinity) or an undefined one, "inf.00", "(inf.00)",
// "-nan.00", "inf".  Such a text is never printed or written: the writers of
// the pages refuse it, naming where it stands.  Only the formatting's own
// spelling counts (lower case), so that a word such as "NAN" or "Inf" in a
// name or a title still prints.
#include <cctype>
#include <string>
#include <string_view>
#include <variant>

#include "platform/pages/pages.h"

namespace pages {

// The text is a non-finite figure: an optional minus, an optional opening
// parenthesis, "inf" or "nan", optionally a separator and digits, and the
// closing parenthesis when it opened with one.
inline bool IsNonFiniteFigure(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    const bool open = !text.empty() && text.front() == '(';
    if (open) {
        if (text.size() < 2 || text.back() != ')') return false;
        text = text.substr(1, text.size() - 2);
    }
    if (text.substr(0, 3) != "inf" && text.substr(0, 3) != "nan") return false;
    std::size_t i = 3;
    if (i == text.size()) return true;
    if (text[i] != '.' && text[i] != ',') return false;
    for (++i; i < text.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

// The first non-finite figure of the pages, described by its page and its
// row (the first text on its line that is not a figure of this kind, else
// the line's height on the page); "" when there is none.
inline std::string FindNonFiniteFigure(const TPreparedPages& pages) {
    for (std::size_t p = 0; p < pages.Pages.size(); ++p) {
        const TPreparedPage& page = pages.Pages[p];
        for (const TPageObject& object : page.Objects) {
            const TPageText* figure = std::get_if<TPageText>(&object);
            if (!figure || !IsNonFiniteFigure(figure->Text)) continue;
            std::string row;
            double rowLeft = 0;
            for (const TPageObject& other : page.Objects) {
                const TPageText* t = std::get_if<TPageText>(&other);
                if (!t || t->Text.empty() || IsNonFiniteFigure(t->Text)) continue;
                const bool sameLine = t->Top < figure->Top + figure->Height && figure->Top < t->Top + t->Height;
                if (sameLine && (row.empty() || t->Left < rowLeft)) row = t->Text, rowLeft = t->Left;
            }
            std::string where = "page " + std::to_string(p + 1) + ", ";
            where += row.empty() ? "the row at " + std::to_string(static_cast<long long>(figure->Top)) + " from the top"
                                 : "the row \"" + row + "\"";
            return where + ": " + (figure->Name.empty() ? "a figure" : figure->Name) + " is \"" + figure->Text +
                   "\", a sum that is not a finite number";
        }
    }
    return {};
}

} // namespace pages
