#include <gtest/gtest.h>

#include "platform/classes/classinfo.h"
#include "platform/classes/reader.h"
#include "platform/rtl/exceptions.h"

using namespace classes;

namespace {

class TTestFont : public TPersistent {
public:
    std::string Name = "Arial";
    int Size = 8;
    static void DescribeClass(TClassBuilder<TTestFont>& b) { b.Prop("Name", &TTestFont::Name).Prop("Size", &TTestFont::Size); }
};

enum class TAlign { None, Top, Client };

class TTestButton : public TComponent {
public:
    using TComponent::TComponent;
    std::string Caption;
    int Left = 0;
    TAlign Align = TAlign::None;
    TTestFont Font;
    rtl::TStringList Items;
    TRef<TComponent> Buddy;
    TNotifyEvent OnClick;
    TComponent* ParentSeen = nullptr;
    int LoadedCalls = 0;
    void SetParentComponent(TComponent* p) override { ParentSeen = p; }
    void Loaded() override {
        TComponent::Loaded();
        ++LoadedCalls;
    }
    static void DescribeClass(TClassBuilder<TTestButton>& b) {
        b.Prop("Caption", &TTestButton::Caption)
            .Prop("Left", &TTestButton::Left)
            .Enum("Align", &TTestButton::Align, {{"alNone", TAlign::None}, {"alTop", TAlign::Top}, {"alClient", TAlign::Client}})
            .Nested("Font", [](TTestButton& o) -> rtl::TObject* { return &o.Font; })
            .Strings("Items.Strings", [](TTestButton& o) -> rtl::TStrings& { return o.Items; })
            .Ref("Buddy", &TTestButton::Buddy)
            .Event("OnClick", &TTestButton::OnClick);
    }
};

class TBaseForm : public TComponent {
public:
    using TComponent::TComponent;
    TTestButton* Button1 = nullptr;
    std::vector<std::string> calls;
    void Button1Click(rtl::TObject*) { calls.push_back("base"); }
    void OtherClick(rtl::TObject*) { calls.push_back("other"); }
    void WrongSignature(int) {}
    static void DescribeClass(TClassBuilder<TBaseForm>& b) {
        b.Field("Button1", &TBaseForm::Button1)
            .Method("Button1Click", &TBaseForm::Button1Click)
            .Method("OtherClick", &TBaseForm::OtherClick)
            .Method("WrongSignature", &TBaseForm::WrongSignature);
    }
};

class TDerivedForm : public TBaseForm {
public:
    using TBaseForm::TBaseForm;
    TTestButton* Button2 = nullptr;
    void Button1Click(rtl::TObject*) { calls.push_back("derived"); }
    static void DescribeClass(TClassBuilder<TDerivedForm>& b) {
        b.Field("Button2", &TDerivedForm::Button2).Method("Button1Click", &TDerivedForm::Button1Click);
    }
};

const char kBase[] = R"(object BaseForm: TBaseForm
  object Button1: TTestButton
    Caption = 'N'#243'mina ' + 'y m'#225's'
    Left = -12
    Align = alClient
    Font.Name = 'Times New Roman'
    Font.Size = 10
    Items.Strings = (
      'Acumulados'
      'Pren'#243'mina')
    OnClick = Button1Click
  end
end
)";

const char kDerived[] = R"(inherited BaseForm: TDerivedForm
  inherited Button1: TTestButton
    Left = 5
    Buddy = Button2
  end
  object Button2: TTestButton
    Caption = 'dos'
    OnClick = OtherClick
  end
end
)";

const rtl::ResourceEntry kTable[] = {
    {"TBaseForm", "dfm", reinterpret_cast<const unsigned char*>(kBase), sizeof kBase - 1},
    {"TDERIVEDFORM", "dfm", reinterpret_cast<const unsigned char*>(kDerived), sizeof kDerived - 1},
    {nullptr, nullptr, nullptr, 0}};
const rtl::TResourceModule kResources(kTable);

} // namespace

MORVEX_REGISTER_CLASS(TTestFont, TPersistent, nullptr)
MORVEX_REGISTER_CLASS(TTestButton, TComponent, nullptr)
MORVEX_REGISTER_CLASS(TBaseForm, TComponent, &kResources)
MORVEX_REGISTER_CLASS(TDerivedForm, TBaseForm, &kResources)

TEST(Reader, ReadsPropertiesNestedObjectsListsAndEvents) {
    TBaseForm form(nullptr);
    ASSERT_TRUE(InitInheritedComponent(&form));
    EXPECT_EQ(form.Name(), "BaseForm");
    ASSERT_NE(form.Button1, nullptr);
    EXPECT_EQ(form.Button1->Owner(), &form);
    EXPECT_EQ(form.Button1->ParentSeen, &form);
    EXPECT_EQ(form.Button1->Caption, "Nómina y más");
    EXPECT_EQ(form.Button1->Left, -12);
    EXPECT_EQ(form.Button1->Align, TAlign::Client);
    EXPECT_EQ(form.Button1->Font.Name, "Times New Roman");
    EXPECT_EQ(form.Button1->Font.Size, 10);
    EXPECT_EQ(form.Button1->Items.Items(), (std::vector<std::string>{"Acumulados", "Prenómina"}));
    EXPECT_EQ(form.Button1->LoadedCalls, 1);
    form.Button1->OnClick(form.Button1);
    EXPECT_EQ(form.calls, std::vector<std::string>{"base"});
    EXPECT_EQ(form.Button1->OnClick.MethodName(), "Button1Click");
}

TEST(Reader, DescendantResourceChangesTheBaseAndItsHandlersWin) {
    TDerivedForm form(nullptr);
    ASSERT_TRUE(InitInheritedComponent(&form));
    ASSERT_NE(form.Button1, nullptr);
    ASSERT_NE(form.Button2, nullptr);
    EXPECT_EQ(form.Button1->Left, 5);                // changed by the descendant
    EXPECT_EQ(form.Button1->Caption, "Nómina y más"); // kept from the base
    EXPECT_EQ(form.Button1->Buddy.get(), form.Button2);
    form.Button1->OnClick(nullptr);
    form.Button2->OnClick(nullptr);
    EXPECT_EQ(form.calls, (std::vector<std::string>{"derived", "other"}));
    // References empty themselves when their target goes.
    delete form.Button2;
    EXPECT_EQ(form.Button1->Buddy.get(), nullptr);
}

TEST(Reader, UnknownNamesAreLoadErrorsThatNameThem) {
    struct Case { const char* text; const char* mention; };
    const Case cases[] = {
        {"object F: TBaseForm\n object B: TNoSuchButton\n end\nend", "Class TNoSuchButton not found"},
        {"object F: TBaseForm\n object B: TTestButton\n Colour = 3\n end\nend", "Property Colour does not exist"},
        {"object F: TBaseForm\n object B: TTestButton\n OnClick = NoSuchHandler\n end\nend", "Method 'NoSuchHandler'"},
        {"object F: TBaseForm\n object B: TTestButton\n OnClick = WrongSignature\n end\nend", "another signature"},
        {"object F: TBaseForm\n object B: TTestButton\n Align = alSideways\n end\nend", "alSideways"},
        {"object F: TBaseForm\n object B: TTestButton\n Left = 'x'\n end\nend", "an integer expected"},
        {"object F: TBaseForm\n inherited B: TTestButton\n end\nend", "Ancestor for 'B' not found"},
        {"object F: TBaseForm\n object B: TTestButton\n Caption = 'open\n end\nend", "unterminated text"},
        {"object F: TBaseForm\n object B: TTestButton\n Buddy = Nobody\n end\nend", "Invalid reference Nobody"},
    };
    for (const auto& c : cases) {
        TBaseForm form(nullptr);
        try {
            TReader r(&form, "TEST");
            r.Read(ParseResource(c.text, "TEST"));
            r.Finish();
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const rtl::EReadError& e) {
            EXPECT_NE(e.Message().find(c.mention), std::string::npos) << e.Message();
        }
    }
}

TEST(Reader, ReferencesToAnotherRootWaitUntilItExists) {
    TBaseForm requester(nullptr);
    TReader r(&requester, "REQ");
    r.Read(ParseResource("object Req: TBaseForm\n object B: TTestButton\n Buddy = Later.Button1\n end\nend", "REQ"));
    r.Finish();
    auto* b = static_cast<TTestButton*>(requester.FindComponent("B"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Buddy.get(), nullptr);
    TBaseForm later(nullptr);
    ASSERT_TRUE(InitInheritedComponent(&later));
    later.SetName("Later");
    RegisterGlobalRoot(&later);
    EXPECT_EQ(b->Buddy.get(), later.Button1);
    UnregisterGlobalRoot(&later);
    UnregisterGlobalRoot(&requester);
}

TEST(Components, OwnerFreesAndFindsByNameWithoutCase) {
    auto* owner = new TComponent(nullptr);
    auto* a = new TTestButton(owner);
    a->SetName("Alpha");
    EXPECT_EQ(owner->FindComponent("ALPHA"), a);
    auto* b = new TTestButton(owner);
    EXPECT_THROW(b->SetName("alpha"), rtl::EComponentError);
    EXPECT_THROW(b->SetName("1x"), rtl::EComponentError);
    TRef<TComponent> ref(a);
    delete owner;
    EXPECT_EQ(ref.get(), nullptr);
}

TEST(Reader, NestingHasALimitInsteadOfExhaustingTheStack) {
    auto repeat = [](int n, const std::string& s) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    };
    struct Case { std::string text; bool accepted; };
    const Case cases[] = {
        {"object F: TF\n  X = " + repeat(98, "(") + "1" + repeat(98, ")") + "\nend\n", true},
        {repeat(99, "object A: TA\n") + repeat(99, "end\n"), true},
        {"object F: TF\n  X = " + repeat(99, "(") + "1" + repeat(99, ")") + "\nend\n", false},
        {"object F: TF\n  X = " + repeat(200000, "(") + "\nend\n", false},
        {"object F: TF\n  X = " + repeat(100000, "<item Y = ") + "\nend\n", false},
        {repeat(100000, "object A: TA\n"), false},
    };
    for (const auto& c : cases) {
        if (c.accepted) {
            EXPECT_NO_THROW(ParseResource(c.text, "TEST")) << c.text.size();
            continue;
        }
        try {
            ParseResource(c.text, "TEST");
            ADD_FAILURE() << "read " << c.text.size() << " characters";
        } catch (const rtl::EReadError& e) {
            EXPECT_NE(std::string(e.what()).find("more than 100 nested levels"), std::string::npos) << e.what();
        }
    }
}
