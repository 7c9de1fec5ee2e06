/*
 * Keeps an indexed list of texts in one vector, converts it to and from lines and comma text, and
 * adds a variant that can hold its items sorted. Changes are reported through Changed, which calls
 * OnChange unless an update is open. The two text readers wrap their single steps in BeginUpdate
 * and EndUpdate, so the steps stay silent until the outermost update closes. While a list is
 * sorted, Add picks the position by binary search and Insert at a chosen index is refused.
 */
#include "platform/rtl/stringlist.h"

#include <algorithm>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"

namespace rtl {

namespace {
constexpr char kComma = ',';
constexpr char kQuote = '"';
} // namespace

TStrings::~TStrings() = default;

void TStrings::IndexError(int i) const { throw EStringListError(msg::ListIndexError(i)); }

const std::string& TStrings::Get(int i) const {
    if (i < 0 || i >= Count()) IndexError(i);
    return items_[static_cast<std::size_t>(i)];
}

void TStrings::Put(int i, std::string s) {
    if (i < 0 || i >= Count()) IndexError(i);
    items_[static_cast<std::size_t>(i)] = std::move(s);
    Changed();
}

int TStrings::Add(std::string s) {
    Insert(Count(), std::move(s));
    return Count() - 1;
}

void TStrings::Insert(int i, std::string s) {
    // Here i may equal Count(), which appends; Add relies on that.
    if (i < 0 || i > Count()) IndexError(i);
    items_.insert(items_.begin() + i, std::move(s));
    Changed();
}

void TStrings::Delete(int i) {
    if (i < 0 || i >= Count()) IndexError(i);
    items_.erase(items_.begin() + i);
    Changed();
}

void TStrings::Clear() {
    if (items_.empty()) return;
    items_.clear();
    Changed();
}

bool TStrings::Equal(std::string_view a, std::string_view b) const { return CaseSensitive ? a == b : SameText(a, b); }

int TStrings::IndexOf(std::string_view s) const {
    for (int i = 0; i < Count(); ++i)
        if (Equal(items_[static_cast<std::size_t>(i)], s)) return i;
    return -1;
}

void TStrings::Assign(const TStrings& o) {
    BeginUpdate();
    items_ = o.items_;
    EndUpdate();
    Changed();
}

void TStrings::EndUpdate() {
    // Updates nest: only the call that brings the counter to zero reports. A surplus call does
    // nothing.
    if (updating_ > 0 && --updating_ == 0) Changed();
}

void TStrings::Changed() {
    if (updating_ == 0 && OnChange) OnChange(this);
}

std::string TStrings::Text() const {
    std::string out;
    for (const auto& s : items_) {
        out += s;
        out += "\r\n";
    }
    return out;
}

void TStrings::SetText(std::string_view text) {
    BeginUpdate();
    Clear();
    std::size_t i = 0;
    // An empty line becomes an empty item, but a break at the very end adds none: "a\r\n\r\nb\r\n"
    // gives "a", "" and "b".
    while (i < text.size()) {
        std::size_t j = i;
        while (j < text.size() && text[j] != '\r' && text[j] != '\n') ++j;
        Add(std::string(text.substr(i, j - i)));
        // CR LF, a lone CR and a lone LF each count as one break.
        if (j < text.size() && text[j] == '\r') ++j;
        if (j < text.size() && text[j] == '\n') ++j;
        i = j;
    }
    EndUpdate();
}

std::string TStrings::CommaText() const {
    // One empty text is written as a pair of quotes, since an empty result already stands for a
    // list without items.
    if (Count() == 1 && items_[0].empty()) return std::string(2, kQuote);
    std::string out;
    for (std::size_t k = 0; k < items_.size(); ++k) {
        const std::string& s = items_[k];
        bool quote = false;
        for (char c : s) {
            unsigned char u = static_cast<unsigned char>(c);
            if (c == kQuote || c == kComma || u <= 32) { quote = true; break; }
        }
        if (quote) {
            std::string q(1, kQuote);
            for (char c : s) {
                q += c;
                // A quote inside a quoted item is doubled: a"b is written as "a""b".
                if (c == kQuote) q += c;
            }
            q += kQuote;
            out += q;
        } else {
            out += s;
        }
        if (k + 1 < items_.size()) out += kComma;
    }
    return out;
}

void TStrings::SetCommaText(std::string_view v) {
    BeginUpdate();
    Clear();
    // Blanks are the characters up to the space, NUL included: an unquoted
    // item ends at any of them, so each must also be skipped as a blank.
    auto blank = [&](std::size_t p) { return p < v.size() && static_cast<unsigned char>(v[p]) <= 32; };
    std::size_t p = 0;
    while (blank(p)) ++p;
    while (p < v.size()) {
        std::string s;
        if (v[p] == kQuote) {
            // Quoted item: doubled quotes stand for one; an unclosed quote
            // takes the rest of the text.
            ++p;
            while (p < v.size()) {
                if (v[p] == kQuote) {
                    if (p + 1 < v.size() && v[p + 1] == kQuote) { s += kQuote; p += 2; continue; }
                    ++p;
                    break;
                }
                s += v[p++];
            }
        } else {
            std::size_t b = p;
            while (p < v.size() && v[p] != kComma && static_cast<unsigned char>(v[p]) > 32) ++p;
            s = std::string(v.substr(b, p - b));
        }
        // Add is virtual, so a sorted list puts each item in its place and applies its Duplicates
        // rule.
        Add(std::move(s));
        while (blank(p)) ++p;
        // Blanks alone also separate items, so a comma is optional here: a b,c gives three items.
        if (p < v.size() && v[p] == kComma) {
            // A comma as the last character stands for one more, empty item: "a," gives "a" and
            // "".
            if (p + 1 == v.size()) Add(std::string());
            do {
                ++p;
            } while (blank(p));
        }
    }
    EndUpdate();
}

TStringList::~TStringList() = default;

// On a sorted list, index gets the place of the match or, when there is none, the place where s
// would keep the order. On an unsorted list it is -1 when s is absent.
bool TStringList::Find(std::string_view s, int& index) const {
    if (!sorted_) {
        index = IndexOf(s);
        return index >= 0;
    }
    int lo = 0, hi = Count() - 1;
    bool found = false;
    // Looking for e in b, d, f: mid 1 is too small and mid 2 too large, so lo ends at 2, the place
    // for e.
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        int c = CaseSensitive ? items_[static_cast<std::size_t>(mid)].compare(s) : CompareText(items_[static_cast<std::size_t>(mid)], s);
        if (c < 0) lo = mid + 1;
        else {
            hi = mid - 1;
            if (c == 0) {
                found = true;
                // hi is already mid - 1, so this ends the loop at the match. With Accept the
                // search goes on to the left and ends at the first of the equal items.
                if (Duplicates != TDuplicates::Accept) lo = mid;
            }
        }
    }
    index = lo;
    return found;
}

int TStringList::Add(std::string s) {
    if (!sorted_) return TStrings::Add(std::move(s));
    int at;
    if (Find(s, at)) {
        if (Duplicates == TDuplicates::Ignore) return at;
        if (Duplicates == TDuplicates::Error) throw EStringListError("String list does not allow duplicates");
    }
    // The base version is called by name because this class's own Insert throws on a sorted list.
    TStrings::Insert(at, std::move(s));
    return at;
}

void TStringList::Insert(int i, std::string s) {
    if (sorted_) throw EStringListError("Operation not allowed on sorted list");
    TStrings::Insert(i, std::move(s));
}

void TStringList::Sort() {
    std::vector<std::size_t> idx(items_.size());
    for (std::size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    // The stable sort keeps texts that compare equal, such as "A" and "a" without CaseSensitive,
    // in their former order.
    std::stable_sort(idx.begin(), idx.end(), [&](std::size_t a, std::size_t b) {
        return CaseSensitive ? items_[a] < items_[b] : CompareText(items_[a], items_[b]) < 0;
    });
    std::vector<std::string> it;
    for (std::size_t k : idx) it.push_back(items_[k]);
    items_ = std::move(it);
    Changed();
}

void TStringList::SetSorted(bool v) {
    // The items must be in order before sorted_ is set, since Find then relies on binary search.
    if (v && !sorted_) Sort();
    sorted_ = v;
}

} // namespace rtl
