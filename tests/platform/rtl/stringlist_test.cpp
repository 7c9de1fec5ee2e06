#include <gtest/gtest.h>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/stringlist.h"

using namespace rtl;

namespace {
std::vector<std::string> Items(const TStrings& l) { return l.Items(); }
}

TEST(StringList, ReadsCommaTextAsTheClassLibraryDoes) {
    struct Case { const char* text; std::vector<std::string> items; };
    const Case cases[] = {
        {"1,2,3", {"1", "2", "3"}},
        {"a b,c", {"a", "b", "c"}},                    // blanks outside quotes separate
        {"\"Empresa Uno, S.A.\",\"Dos\"", {"Empresa Uno, S.A.", "Dos"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {"  a  ,  b  ", {"a", "b"}},
        {"", {}},
        {"\"open", {"open"}},
    };
    for (const auto& c : cases) {
        TStringList l;
        l.SetCommaText(c.text);
        EXPECT_EQ(Items(l), c.items) << c.text;
    }
}

TEST(StringList, WritesCommaTextQuotingWhatNeedsIt) {
    TStringList l;
    l.Add("a");
    l.Add("b c");
    l.Add("d,e");
    l.Add("");
    l.Add("f\"g");
    EXPECT_EQ(l.CommaText(), "a,\"b c\",\"d,e\",,\"f\"\"g\"");
    TStringList back;
    back.SetCommaText(l.CommaText());
    EXPECT_EQ(Items(back), Items(l));
    TStringList one;
    one.Add("");
    EXPECT_EQ(one.CommaText(), "\"\"");
}

TEST(StringList, IndexErrorsNameTheIndex) {
    TStringList l;
    l.Add("x");
    try {
        l.Get(3);
        FAIL();
    } catch (const EStringListError& e) {
        EXPECT_EQ(e.Message(), "List index out of bounds (3)");
    }
    EXPECT_THROW(l.Delete(-1), EStringListError);
}

TEST(StringList, SortedListsFindAndIgnoreDuplicates) {
    TStringList l;
    l.SetSorted(true);
    l.Add("b");
    l.Add("A");
    l.Add("c");
    l.Add("B");
    EXPECT_EQ(Items(l), (std::vector<std::string>{"A", "b", "c"}));
    int at;
    EXPECT_TRUE(l.Find("C", at));
    EXPECT_EQ(at, 2);
}

TEST(StringList, ControlCharactersReadBack) {
    // NUL stands between items as any blank does (it used to hold the reader
    // in place, adding empty items without end).
    struct Case { std::string text; std::vector<std::string> items; };
    const Case cases[] = {
        {std::string("a\0b", 3), {"a", "b"}},
        {std::string("\0", 1), {}},
        {std::string("\"x\0y\",\0z", 8), {std::string("x\0y", 3), "z"}},
        {"\x01@", {"@"}},
        {" a, b", {"a", "b"}},
    };
    for (const auto& c : cases) {
        TStringList l;
        l.SetCommaText(c.text);
        EXPECT_EQ(Items(l), c.items) << c.text;
        TStringList back;
        back.SetCommaText(l.CommaText());
        EXPECT_EQ(Items(back), c.items) << c.text;
    }
}
