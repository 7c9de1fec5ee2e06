#include <gtest/gtest.h>

#include "platform/rtl/bstr.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"

using namespace rtl;

TEST(Strings, TrimRemovesControlCodesAndBlanksOnly) {
    EXPECT_EQ(Trim(std::string("\x01\t  a b \r\n", 10)), "a b");
    EXPECT_EQ(Trim(std::string("\0x\0", 3)), "x");
    EXPECT_EQ(Trim("  "), "");
    EXPECT_EQ(Trim("\xC2\xA0x"), "\xC2\xA0x");  // a no-break space is a character, not a blank
}

TEST(Strings, CodePointPositions) {
    const std::string s = "Código Ñandú";
    EXPECT_EQ(Length(s), 12u);
    EXPECT_EQ(Copy(s, 2, 3), "ódi");
    EXPECT_EQ(Pos("Ñ", s), 8);
    EXPECT_EQ(CharAt(s, 2), U'ó');
    EXPECT_EQ(CharAt(s, 13), 0u);
    EXPECT_EQ(Pos("z", s), 0);
}

TEST(Strings, Utf16RoundTripIncludingSurrogates) {
    const std::string s = "Nómina \xF0\x9F\x98\x80";
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(s)), s);
    EXPECT_EQ(Utf8ToUtf16("\xFF"), std::u16string(1, u'\uFFFD'));
    EXPECT_EQ(Utf16ToUtf8(static_cast<const char16_t*>(nullptr)), "");
}

TEST(Strings, StrToIntAcceptsDecimalAndRejectsTheRest) {
    struct Case { const char* text; bool ok; int value; };
    const Case cases[] = {
        {"12", true, 12}, {" -7 ", true, -7}, {"+3", true, 3}, {"$1F", true, 31},
        {"7D1", false, 0}, {"", false, 0}, {"1.5", false, 0}, {"99999999999", false, 0}, {"-", false, 0},
    };
    for (const auto& c : cases) {
        if (c.ok) {
            EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
        } else {
            try {
                StrToInt(c.text);
                ADD_FAILURE() << c.text;
            } catch (const EConvertError& e) {
                EXPECT_EQ(e.Message(), std::string("'") + c.text + "' is not a valid integer value");
            }
        }
    }
}

TEST(Strings, UpperCaseTouchesOnlyAsciiLetters) {
    EXPECT_EQ(UpperCase("andróid"), "ANDRóID");
    EXPECT_TRUE(SameText("AnD", "and"));
    EXPECT_FALSE(SameText("and", "an"));
}

TEST(Bstr, AllocatesCountedStringsThatRoundTrip) {
    TBstr b("Prenómina");
    EXPECT_EQ(SysStringLen(b.get()), 9u);
    EXPECT_EQ(b.get()[9], u'\0');
    EXPECT_EQ(b.str(), "Prenómina");
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    EXPECT_EQ(BstrToUtf8(nullptr), "");
    BSTR empty = SysAllocStringLen(nullptr, 0);
    EXPECT_EQ(SysStringLen(empty), 0u);
    SysFreeString(empty);
}
