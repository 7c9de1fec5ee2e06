#include "platform/rtl/stringlist.h"

#include <algorithm>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"

namespace rtl {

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

TObject* TStrings::Objects(int i) const {
    if (i < 0 || i >= Count()) IndexError(i);
    return objects_[static_cast<std::size_t>(i)];
}

void TStrings::SetObject(int i, TObject* o) {
    if (i < 0 || i >= Count()) IndexError(i);
    objects_[static_cast<std::size_t>(i)] = o;
}

int TStrings::Add(std::string s) {
    Insert(Count(), std::move(s));
    return Count() - 1;
}

int TStrings::AddObject(std::string s, TObject* o) {
    int i = Add(std::move(s));
    objects_[static_cast<std::size_t>(i)] = o;
    return i;
}

void TStrings::Insert(int i, std::string s) {
    if (i < 0 || i > Count()) IndexError(i);
    items_.insert(items_.begin() + i, std::move(s));
    objects_.insert(objects_.begin() + i, nullptr);
    Changed();
}

void TStrings::Delete(int i) {
    if (i < 0 || i >= Count()) IndexError(i);
    items_.erase(items_.begin() + i);
    objects_.erase(objects_.begin() + i);
    Changed();
}

void TStrings::Clear() {
    if (items_.empty()) return;
    items_.clear();
    objects_.clear();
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
    objects_ = o.objects_;
    EndUpdate();
    Changed();
}

void TStrings::AddStrings(const TStrings& o) {
    BeginUpdate();
    for (int i = 0; i < o.Count(); ++i) AddObject(o.items_[static_cast<std::size_t>(i)], o.objects_[static_cast<std::size_t>(i)]);
    EndUpdate();
}

void TStrings::EndUpdate() {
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
    while (i < text.size()) {
        std::size_t j = i;
        while (j < text.size() && text[j] != '\r' && text[j] != '\n') ++j;
        Add(std::string(text.substr(i, j - i)));
        if (j < text.size() && text[j] == '\r') ++j;
        if (j < text.size() && text[j] == '\n') ++j;
        i = j;
    }
    EndUpdate();
}

std::string TStrings::DelimitedText() const {
    if (Count() == 1 && items_[0].empty()) return std::string(2, QuoteChar);
    std::string out;
    for (std::size_t k = 0; k < items_.size(); ++k) {
        const std::string& s = items_[k];
        bool quote = false;
        for (char c : s) {
            unsigned char u = static_cast<unsigned char>(c);
            if (c == QuoteChar || c == Delimiter || (!StrictDelimiter && u <= 32)) { quote = true; break; }
        }
        if (quote) {
            std::string q(1, QuoteChar);
            for (char c : s) {
                q += c;
                if (c == QuoteChar) q += c;
            }
            q += QuoteChar;
            out += q;
        } else {
            out += s;
        }
        if (k + 1 < items_.size()) out += Delimiter;
    }
    return out;
}

void TStrings::SetDelimitedText(std::string_view v) {
    BeginUpdate();
    Clear();
    // Blanks are the characters up to the space, NUL included: an unquoted
    // item ends at any of them, so each must also be skipped as a blank.
    auto blank = [&](std::size_t p) { return p < v.size() && static_cast<unsigned char>(v[p]) <= 32; };
    std::size_t p = 0;
    if (!StrictDelimiter)  // strict items keep their leading blanks, the first one too
        while (blank(p)) ++p;
    while (p < v.size()) {
        std::string s;
        if (v[p] == QuoteChar) {
            // Quoted item: doubled quotes stand for one; an unclosed quote
            // takes the rest of the text.
            ++p;
            while (p < v.size()) {
                if (v[p] == QuoteChar) {
                    if (p + 1 < v.size() && v[p + 1] == QuoteChar) { s += QuoteChar; p += 2; continue; }
                    ++p;
                    break;
                }
                s += v[p++];
            }
        } else {
            std::size_t b = p;
            while (p < v.size() && v[p] != Delimiter &&
                   (StrictDelimiter || static_cast<unsigned char>(v[p]) > 32))
                ++p;
            s = std::string(v.substr(b, p - b));
        }
        Add(std::move(s));
        if (!StrictDelimiter)
            while (blank(p)) ++p;
        if (p < v.size() && v[p] == Delimiter) {
            if (p + 1 == v.size()) Add(std::string());
            do {
                ++p;
            } while (!StrictDelimiter && blank(p));
        }
    }
    EndUpdate();
}

std::string TStrings::CommaText() const {
    TStringList copy;
    copy.Assign(*this);
    return copy.DelimitedText();
}

void TStrings::SetCommaText(std::string_view text) {
    char d = Delimiter, q = QuoteChar;
    bool strict = StrictDelimiter;
    Delimiter = ',';
    QuoteChar = '"';
    StrictDelimiter = false;
    SetDelimitedText(text);
    Delimiter = d;
    QuoteChar = q;
    StrictDelimiter = strict;
}

std::string TStrings::Names(int i) const {
    const std::string& s = Get(i);
    auto eq = s.find('=');
    return eq == std::string::npos ? std::string() : s.substr(0, eq);
}

int TStrings::IndexOfName(std::string_view name) const {
    for (int i = 0; i < Count(); ++i) {
        const std::string& s = items_[static_cast<std::size_t>(i)];
        auto eq = s.find('=');
        if (eq != std::string::npos && Equal(std::string_view(s).substr(0, eq), name)) return i;
    }
    return -1;
}

std::string TStrings::Values(std::string_view name) const {
    int i = IndexOfName(name);
    if (i < 0) return {};
    const std::string& s = items_[static_cast<std::size_t>(i)];
    return s.substr(s.find('=') + 1);
}

void TStrings::SetValue(std::string_view name, std::string value) {
    int i = IndexOfName(name);
    if (value.empty()) {
        if (i >= 0) Delete(i);
    } else if (i >= 0) {
        Put(i, std::string(name) + "=" + value);
    } else {
        Add(std::string(name) + "=" + value);
    }
}

TStringList::~TStringList() {
    if (OwnsObjects)
        for (TObject* o : objects_) delete o;
}

bool TStringList::Find(std::string_view s, int& index) const {
    if (!sorted_) {
        index = IndexOf(s);
        return index >= 0;
    }
    int lo = 0, hi = Count() - 1;
    bool found = false;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        int c = CaseSensitive ? items_[static_cast<std::size_t>(mid)].compare(s) : CompareText(items_[static_cast<std::size_t>(mid)], s);
        if (c < 0) lo = mid + 1;
        else {
            hi = mid - 1;
            if (c == 0) {
                found = true;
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
    std::stable_sort(idx.begin(), idx.end(), [&](std::size_t a, std::size_t b) {
        return CaseSensitive ? items_[a] < items_[b] : CompareText(items_[a], items_[b]) < 0;
    });
    std::vector<std::string> it;
    std::vector<TObject*> ob;
    for (std::size_t k : idx) { it.push_back(items_[k]); ob.push_back(objects_[k]); }
    items_ = std::move(it);
    objects_ = std::move(ob);
    Changed();
}

void TStringList::SetSorted(bool v) {
    if (v && !sorted_) Sort();
    sorted_ = v;
}

} // namespace rtl
