// Forms read from a resource: creation, layout, constraints, window
// handles, the tab order, closing and modal display.
#include <gtest/gtest.h>

#include "platform/classes/reader.h"
#include "platform/vcl/handles.h"
#include "platform/vcl/user_actions.h"
#include "vcl_fixture.h"

using namespace vcltest;

using FormTest = TVclTest;

// The resource sets Visible = True, so FormShow runs inside CreateForm while the global TestForm
// is still null. FormShow compares that global with this and keeps the result in
// referenceSetDuringShow. A handler that runs this early must therefore use this, not TestForm.
TEST_F(FormTest, VisibleFormShowsDuringCreationBeforeItsReferenceIsSet) {
    TTestForm& f = CreateTestForm();
    EXPECT_EQ(f.log, std::vector<std::string>{"FormShow"});
    EXPECT_FALSE(f.referenceSetDuringShow);
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(f.Name(), "TestForm");
    EXPECT_EQ(f.Caption(), "Prueba");
    EXPECT_EQ(f.Owner(), &vcl::Application());
    EXPECT_EQ(classes::FindGlobalRoot("TestForm"), &f);
    // Nothing fired while the resource was read: Checked and ItemIndex
    // came before the handlers could run.
    EXPECT_TRUE(f.Check1->Checked());
    EXPECT_EQ(f.Radio1->ItemIndex(), 0);
    EXPECT_EQ(f.Combo1->Items.Count(), 3);
    // Menu items nest like the resource text: Salir1 sits under Archivo1, and Archivo1 under the
    // root item that the menu itself holds.
    EXPECT_EQ(f.Salir1->Parent(), f.Archivo1);
    EXPECT_EQ(f.Archivo1->Parent(), f.MainMenu1->Items());
    EXPECT_EQ(f.Menu(), f.MainMenu1);
}

TEST_F(FormTest, ClientSizeAndAlignment) {
    TTestForm& f = CreateTestForm();
    // No border; the menu bar takes 20 pixels above the client area.
    EXPECT_EQ(f.ClientWidth(), 400);
    EXPECT_EQ(f.ClientHeight(), 300);
    EXPECT_EQ(f.Height(), 320);
    EXPECT_EQ(f.Panel1->BoundsRect(), vcl::Bounds(0, 0, 400, 50));
    // alClient takes what alTop leaves: 300 - 50 = 250 pixels, starting at y = 50.
    EXPECT_EQ(f.Client1->BoundsRect(), vcl::Bounds(0, 50, 400, 250));
    // Changing an aligned control lays out its siblings at once, with no explicit call: 300 - 80 =
    // 220. Hiding the panel gives up its whole strip, so Client1 then fills all 300 pixels.
    f.Panel1->SetHeight(80);
    EXPECT_EQ(f.Client1->BoundsRect(), vcl::Bounds(0, 80, 400, 220));
    f.Panel1->SetVisible(false);
    EXPECT_EQ(f.Client1->BoundsRect(), vcl::Bounds(0, 0, 400, 300));
}

TEST_F(FormTest, NewMaximumAppliesAtOnce) {
    TTestForm& f = CreateTestForm();
    f.Constraints.SetMaxHeight(200);
    EXPECT_EQ(f.Height(), 200);
    // The limit covers the outer height, so the menu bar (20) and Panel1 (50) still come off it
    // and Client1 keeps 130 pixels.
    EXPECT_EQ(f.Client1->Height(), 200 - 20 - 50);
    f.Constraints.SetMaxWidth(300);
    EXPECT_EQ(f.Width(), 300);
    EXPECT_EQ(f.Panel1->Width(), 300);
    // A larger size is refused while the limit holds; 0 lifts it, and the
    // form keeps its size until it is made larger.
    f.SetHeight(500);
    EXPECT_EQ(f.Height(), 200);
    f.Constraints.SetMaxHeight(0);
    EXPECT_EQ(f.Height(), 200);
    // The same request that was refused above now succeeds, because the earlier 500 was dropped
    // and not remembered.
    f.SetHeight(500);
    EXPECT_EQ(f.Height(), 500);
    // A minimum larger than the control grows it.
    f.Constraints.SetMinWidth(450);
    EXPECT_EQ(f.Width(), 450);
}

// Handles are made on demand. Edit1 has none until Handle() is called on it, later calls return
// the same value, and destroying a control takes its handle out of the lookup.
TEST_F(FormTest, WindowHandlesLeadToTheirControlsUntilDestroyed) {
    TTestForm& f = CreateTestForm();
    EXPECT_TRUE(f.HandleAllocated());  // the main form gets its window at once
    EXPECT_FALSE(f.Edit1->HandleAllocated());
    vcl::HWND form = f.Handle(), edit = f.Edit1->Handle();
    EXPECT_NE(form, 0u);
    EXPECT_NE(form, edit);
    EXPECT_EQ(f.Handle(), form);
    EXPECT_EQ(vcl::FindControl(form), &f);
    EXPECT_EQ(vcl::FindControl(edit), f.Edit1);
    EXPECT_EQ(&vcl::user::Form(form), &f);
    // The lookup by name ignores case: "edit1" finds Edit1. The right name with the wrong class,
    // or a name no control has, throws instead of returning null.
    EXPECT_EQ(&vcl::user::Find<vcl::TEdit>(form, "edit1"), f.Edit1);
    EXPECT_THROW(vcl::user::Find<vcl::TButton>(form, "Edit1"), rtl::EInvalidOperation);
    EXPECT_THROW(vcl::user::Find(form, "Nada"), rtl::EInvalidOperation);
    delete f.Edit1;
    EXPECT_EQ(vcl::FindControl(edit), nullptr);
    delete TestForm;
    // TearDown deletes TestForm again, so the pointer must be null here; deleting null does
    // nothing.
    TestForm = nullptr;
    EXPECT_EQ(vcl::FindControl(form), nullptr);
    EXPECT_THROW(vcl::user::Form(form), rtl::EInvalidOperation);
}

// The list walks depth first: a container comes just before its own children, and siblings go by
// TabOrder, not by their place in the text. Button1 (0) therefore precedes Edit1 (1), although
// Edit1 is declared first. Panels are in the list too; it is SelectNext that skips them.
TEST_F(FormTest, TabOrderFollowsTheResourceAndWraps) {
    TTestForm& f = CreateTestForm();
    std::vector<vcl::TWinControl*> order;
    f.GetTabOrderList(order);
    std::vector<std::string> names;
    for (auto* c : order) names.push_back(c->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Combo1", "Panel1", "Button1", "Edit1", "Radio1", "Check1", "List1",
                                               "Client1"}));
    struct Case {
        vcl::TWinControl* from;
        bool forward;
        vcl::TWinControl* to;
    };
    const Case cases[] = {
        {nullptr, true, f.Combo1},       // no current control: the first
        {f.Combo1, true, f.Button1},     // panels have no tab stop
        {f.Edit1, true, f.Radio1},       // out of the panel
        {f.List1, true, f.Combo1},       // wraps at the end
        {f.Combo1, false, f.List1},      // and backwards at the start
        {f.Radio1, false, f.Edit1},
    };
    for (const Case& c : cases) {
        // Each case passes its own starting control, so the result doesn't depend on where the
        // previous case left the focus.
        f.SelectNext(c.from, c.forward, true);
        EXPECT_EQ(vcl::Screen().ActiveControl(), c.to)
            << (c.from ? c.from->Name() : "none") << (c.forward ? " forward" : " backward");
        EXPECT_EQ(f.ActiveControl(), c.to);
    }
    // A control that cannot take the focus is passed over.
    f.Check1->SetEnabled(false);
    // From Radio1 the next in order is Check1, now disabled, so the focus goes on to List1.
    f.SelectNext(f.Radio1, true, true);
    EXPECT_EQ(vcl::Screen().ActiveControl(), f.List1);
    f.Panel1->SetVisible(false);
    // Hiding Panel1 also rules out its children Button1 and Edit1, so the search from Combo1 lands
    // on Radio1. FindNextControl only returns the control; the focus stays where it is. Asking for
    // the focus directly on a control inside a hidden parent throws.
    EXPECT_EQ(f.FindNextControl(f.Combo1, true, true, false), f.Radio1);
    EXPECT_THROW(f.Edit1->SetFocus(), rtl::EInvalidOperation);
}

TEST_F(FormTest, TabOrderSetFromCodeMovesTheControl) {
    TTestForm& f = CreateTestForm();
    // List1 moves from place 4 to 0 and the ones before it shift up by one, which takes Combo1
    // from 0 to 1.
    f.List1->SetTabOrder(0);
    EXPECT_EQ(f.List1->TabOrder(), 0);
    EXPECT_EQ(f.Combo1->TabOrder(), 1);
    f.Combo1->SetTabOrder(99);  // beyond the end: the last place
    // Six windowed controls sit directly on the form, so the last place is 5. Edit1 and Button1
    // are numbered separately within Panel1.
    EXPECT_EQ(f.Combo1->TabOrder(), 5);
}

TEST_F(FormTest, FocusFiresExitAndEnterAlongTheParentChain) {
    TTestForm& f = CreateTestForm();
    // Drops the FormShow entry logged during creation, so that the log holds focus events only.
    f.log.clear();
    f.Panel1->OnEnter = [&](rtl::TObject*) { f.log.push_back("Panel1.OnEnter"); };
    f.Panel1->OnExit = [&](rtl::TObject*) { f.log.push_back("Panel1.OnExit"); };
    f.Combo1->SetFocus();
    f.Edit1->SetFocus();
    f.Button1->SetFocus();  // within the panel: the panel is not left
    f.Radio1->SetFocus();
    // Entering goes from the outside in (panel, then edit) and leaving from the inside out. The
    // move from Edit1 to Button1 adds just Edit1.OnExit, since both share Panel1; Panel1.OnExit
    // waits for the move to Radio1.
    EXPECT_EQ(f.log, (std::vector<std::string>{"Panel1.OnEnter", "Edit1.OnEnter", "Edit1.OnExit", "Panel1.OnExit"}));
    // An exception from OnExit keeps the focus where it was.
    f.Edit1->SetFocus();
    f.Edit1->OnExit = [](rtl::TObject*) { throw rtl::EConvertError("fecha"); };
    // The exception reaches the caller of SetFocus on the new control, not only the control being
    // left.
    EXPECT_THROW(f.Combo1->SetFocus(), rtl::EConvertError);
    EXPECT_TRUE(f.Edit1->Focused());
}

TEST_F(FormTest, CloseRunsTheHandlersAndHidesOrTerminates) {
    TTestForm& main = CreateTestForm();
    // A second form of the same class with no owner. It doesn't go through
    // Application().CreateForm, so TestForm and the main form stay as they were.
    auto* other = vcl::Create<TTestForm>(nullptr);
    // The watching reference turns false once the form is destroyed, so the form's end can be
    // tested without touching a dangling pointer.
    classes::TRef<TTestForm> watch(other);
    ASSERT_TRUE(other->Visible());
    std::vector<std::string> seen;
    bool allow = false;
    other->OnCloseQuery = [&](rtl::TObject*, bool& can) {
        seen.push_back("query");
        can = allow;
    };
    other->OnClose = [&](rtl::TObject*, vcl::TCloseAction& a) {
        seen.push_back("close " + std::to_string(static_cast<int>(a)));
    };
    // With can set to false the close stops there: OnClose isn't called, which is why the sequence
    // below has two queries but a single close.
    other->Close();
    EXPECT_TRUE(other->Visible());
    allow = true;
    other->Close();
    EXPECT_FALSE(other->Visible());
    EXPECT_EQ(seen, (std::vector<std::string>{"query", "query", "close 1"}));
    // caFree releases the form once pending work runs.
    other->Show();
    other->OnClose = [](rtl::TObject*, vcl::TCloseAction& a) { a = vcl::caFree; };
    other->Close();
    // Destruction is put off until ProcessMessages, so a form can ask for its own release from
    // inside its handlers. Code after Close() may still use it, but not after messages have run.
    EXPECT_TRUE(watch);
    vcl::Application().ProcessMessages();
    EXPECT_FALSE(watch);
    // Closing the main form ends the application at the next message loop.
    EXPECT_EQ(vcl::Application().MainForm(), &main);
    main.Close();
    // Unlike the other form, the main form isn't hidden by Close().
    EXPECT_TRUE(main.Visible());
    vcl::Application().ProcessMessages();
    EXPECT_TRUE(vcl::Application().Terminated());
}

TEST_F(FormTest, ShowModalGoesThroughTheDriver) {
    CreateTestForm();
    // TestForm owns the dialog, so it is destroyed along with TestForm in TearDown.
    auto* dialog = vcl::Create<vcl::TForm>(TestForm);
    dialog->SetName("Dialogo");
    dialog->SetCaption("Elegir");
    std::vector<std::string> seen;
    dialog->OnShow = [&](rtl::TObject*) { seen.push_back("show"); };
    dialog->OnClose = [&](rtl::TObject*, vcl::TCloseAction&) { seen.push_back("close"); };
    // Queues one answer for a dialog of kind "form": accepted, with mrYes as the result that
    // ShowModal hands back. The second ShowModal below finds the queue empty.
    driver.AnswerDialog("form", true, {{"ModalResult", vcl::mrYes}});
    EXPECT_EQ(dialog->ShowModal(), vcl::mrYes);
    EXPECT_FALSE(dialog->Visible());
    EXPECT_EQ(seen, (std::vector<std::string>{"show", "close"}));
    // The AppEvents component on TestForm hears of the modal display, although the dialog is a
    // different form.
    EXPECT_EQ(TestForm->log.back(), "modal end");
    // This has to be an ASSERT, because the next lines index the first record.
    ASSERT_EQ(driver.Record().size(), 1u);
    EXPECT_EQ(driver.Record()[0].Payload["Name"], "Dialogo");
    EXPECT_EQ(driver.Record()[0].Payload["Caption"], "Elegir");
    // Without a script the modal form is cancelled.
    EXPECT_EQ(dialog->ShowModal(), vcl::mrCancel);
    dialog->Show();
    // A form that is already visible can't be shown modally.
    EXPECT_THROW(dialog->ShowModal(), rtl::EInvalidOperation);
}

TEST_F(FormTest, GridPanelPlacesItsControlsInCellsAndScrollBarsKeepTheirSettings) {
    // Column 0 has no SizeStyle and acts as a percentage, while column 1 is a fixed 185 pixels.
    // ControlCollection names Menu and Logo before their objects appear in the text, so the reader
    // can link them only once they exist.
    const char text[] = R"(object F: TForm
  BorderStyle = bsNone
  ClientWidth = 789
  ClientHeight = 450
  object Grid: TGridPanel
    Height = 63
    Align = alTop
    ColumnCollection = <
      item
        Value = 100.000000000000000000
      end
      item
        SizeStyle = ssAbsolute
        Value = 185.000000000000000000
      end>
    ControlCollection = <
      item
        Column = 0
        Control = Menu
        Row = 0
      end
      item
        Column = 1
        Control = Logo
        Row = 0
      end>
    RowCollection = <
      item
        Value = 100.000000000000000000
      end>
    object Menu: TPanel
      Align = alClient
    end
    object Logo: TPanel
      Align = alClient
    end
  end
  object Box: TScrollBox
    Align = alClient
    BorderStyle = bsNone
    HorzScrollBar.Range = 258
    HorzScrollBar.Margin = 6
    VertScrollBar.Visible = False
  end
end
)";
    vcl::TForm form(nullptr);
    classes::TReader reader(&form, "TForm");
    reader.Read(classes::ParseResource(text, "TForm"));
    reader.Finish();
    auto* menu = dynamic_cast<vcl::TControl*>(form.FindComponent("Menu"));
    auto* logo = dynamic_cast<vcl::TControl*>(form.FindComponent("Logo"));
    auto* box = dynamic_cast<vcl::TScrollBox*>(form.FindComponent("Box"));
    ASSERT_TRUE(menu && logo && box);
    // The raised bevel takes a pixel; the fixed column keeps 185.
    EXPECT_EQ(menu->BoundsRect(), vcl::Bounds(1, 1, 602, 61));
    EXPECT_EQ(logo->BoundsRect(), vcl::Bounds(603, 1, 185, 61));
    EXPECT_EQ(box->BoundsRect(), vcl::Bounds(0, 63, 789, 387));
    EXPECT_EQ(box->HorzScrollBar.Range, 258);
    EXPECT_EQ(box->HorzScrollBar.Margin, 6);
    EXPECT_FALSE(box->VertScrollBar.Visible);
    // A narrower form gives the percentage column less.
    form.SetWidth(489);
    // Now 489 - 2 - 185 = 302, and Logo moves to 303 with its width unchanged.
    EXPECT_EQ(menu->Width(), 302);
    EXPECT_EQ(logo->Left(), 303);
}

TEST_F(FormTest, ResourceErrorsNameWhatIsWrong) {
    struct Case {
        const char* text;
        const char* mention;
    };
    // Each text holds one fault of a different kind: an unknown property, a bad enumeration value,
    // an unknown colour, a bad value in a nested object, an unknown property of a collection item,
    // and a bitmap resource that doesn't exist.
    const Case cases[] = {
        {"object F: TForm\n  Colour = clRed\nend\n", "Colour"},
        {"object F: TForm\n  BorderStyle = bsRound\nend\n", "bsRound"},
        {"object F: TForm\n  Color = clNoSuchColour\nend\n", "clNoSuchColour"},
        {"object F: TForm\n  object P: TPanel\n    BevelInner = bvDeep\n  end\nend\n", "bvDeep"},
        {"object F: TForm\n  object G: TGridPanel\n    ColumnCollection = <\n      item\n        Width = 3\n      "
         "end>\n  end\nend\n",
         "Width"},
        {"object F: TForm\n  object B: TSpeedButton\n    GlyphResource = 'NADA'\n  end\nend\n", "NADA"},
    };
    for (const Case& c : cases) {
        // A failed read can leave a form half built, so each case starts with a new one.
        vcl::TForm form(nullptr);
        classes::TReader reader(&form, "TForm");
        try {
            // The error may come from Read or from Finish, so both are inside the try. An
            // exception of another type isn't caught here and fails the test.
            reader.Read(classes::ParseResource(c.text, "TForm"));
            reader.Finish();
            ADD_FAILURE() << "no error for " << c.mention;
        } catch (const rtl::EReadError& e) {
            EXPECT_NE(std::string(e.Message()).find(c.mention), std::string::npos) << e.Message();
        }
    }
}
