#include <gtest/gtest.h>

#include "entry/MNmDORVA.h"
#include "shell/UPARAREP.h"

using namespace MNmDORVA;

namespace {
std::vector<std::string> Tokens() { return gLsParametros ? gLsParametros->Items() : std::vector<std::string>{}; }
}

TEST(SepararParametros, KeepsTheFirstAndTokenAndListsTheRest) {
    struct Case { std::string argument; std::string kept; std::vector<std::string> list; };
    const Case cases[] = {
        {"x \"a b\" AND c=1 and(d)", "AND", {"x", "a b", "c=1"}},
        {"ANDROID", "ANDROID", {}},
        {"x y", "", {"x", "y"}},
        {"  and1   And2 z ", "and1", {"z"}},
        {"\"unclosed rest", "", {"unclosed", "rest"}},
        {"\"  padded  \" last", "", {"padded", "last"}},
        {"AND\tX", "AND\tX", {}},
    };
    for (const auto& c : cases) {
        std::string arg = c.argument;
        SepararParametros(arg);
        EXPECT_EQ(arg, c.kept) << c.argument;
        EXPECT_EQ(Tokens(), c.list) << c.argument;
    }
}

TEST(IdentityQueries, AnswerBeforeAnyLoad) {
    const char16_t* out = nullptr;
    const char16_t* r = getServerNameNetW(&out);
    EXPECT_EQ(r, out);
    EXPECT_EQ(std::u16string(r), u"MNmDorvaBD.MNmDorva");
    rtl::BSTR name = rtl::BstrFromUtf8("previous value, released by the call");
    getServerNameNet(&name);
    EXPECT_EQ(rtl::BstrToUtf8(name), "MNmDorvaBD.MNmDorva");
    rtl::SysFreeString(name);
    rtl::BSTR guid = nullptr;
    getServerGuidNet(&guid);
    std::string g = rtl::BstrToUtf8(guid);
    rtl::SysFreeString(guid);
    ASSERT_EQ(g.size(), 38u);
    EXPECT_EQ(g.front(), '{');
    EXPECT_EQ(g.back(), '}');
    EXPECT_EQ(std::u16string(getServerGuidNetW(nullptr)), rtl::Utf8ToUtf16(g));
    rtl::BSTR token = nullptr;
    getServerPublicT(&token);
    std::string t = rtl::BstrToUtf8(token);
    rtl::SysFreeString(token);
    EXPECT_EQ(t.size(), 16u);
    EXPECT_EQ(t.find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST(ResizeAndUnload, DoNothingWithoutAForm) {
    EXPECT_NO_THROW(CambiarAltura(100));
    EXPECT_NO_THROW(CambiarTamano(600, 800));
    EXPECT_NO_THROW(MSdUnLoadDll());
    EXPECT_NO_THROW(MSdUnLoadDll());
    rtl::TBstr alto("600"), ancho("ochocientos");
    EXPECT_THROW(CambiarTamanoW(alto.get(), ancho.get()), rtl::EConvertError);
}
