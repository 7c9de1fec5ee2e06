#pragma once
// String lists as the class library has them: indexed texts, comma text
// read and written by the class library's rules, sorted lists.
// Out-of-range indexes raise EStringListError "List index out of bounds (n)".
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/object.h"

namespace rtl {

class TStrings : public TObject {
public:
    ~TStrings() override;

    int Count() const { return static_cast<int>(items_.size()); }
    const std::string& operator[](int i) const { return Get(i); }
    const std::string& Get(int i) const;
    void Put(int i, std::string s);

    virtual int Add(std::string s);
    virtual void Insert(int i, std::string s);
    void Delete(int i);
    void Clear();
    int IndexOf(std::string_view s) const;
    void Assign(const TStrings& other);
    void BeginUpdate() { ++updating_; }
    void EndUpdate();

    // Lines joined by line breaks, each line followed by one ("\r\n" when
    // read back from Windows text too).
    std::string Text() const;
    void SetText(std::string_view text);
    // Comma text: items separated by commas (and, outside double quotes,
    // by blanks); an item with a comma, a quote or a blank is quoted.
    std::string CommaText() const;
    void SetCommaText(std::string_view text);

    bool CaseSensitive = false;

    std::function<void(TStrings*)> OnChange;

    const std::vector<std::string>& Items() const { return items_; }

protected:
    void Changed();
    bool Equal(std::string_view a, std::string_view b) const;
    [[noreturn]] void IndexError(int i) const;

    std::vector<std::string> items_;
    int updating_ = 0;
};

class TStringList : public TStrings {
public:
    enum class TDuplicates { Ignore, Accept, Error };
    TStringList() = default;
    ~TStringList() override;

    int Add(std::string s) override;
    void Insert(int i, std::string s) override;
    // Binary search on a sorted list; linear otherwise.
    bool Find(std::string_view s, int& index) const;
    void Sort();
    bool Sorted() const { return sorted_; }
    void SetSorted(bool v);
    TDuplicates Duplicates = TDuplicates::Ignore;

private:
    bool sorted_ = false;
};

} // namespace rtl
