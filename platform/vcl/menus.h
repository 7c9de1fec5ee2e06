#pragma once
// Menus: the main menu of a form and popup menus, their items (caption,
// shortcut, bitmap, OnClick, sub-items) and shortcuts written as text
// ("Alt+Q", "Ctrl+Q", "Shift+F5").  A resource nests items in their menu or
// parent item; code adds them with Add.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/classinfo.h"
#include "platform/classes/component.h"
#include "platform/classes/events.h"
#include "platform/vcl/graphics.h"
#include "platform/vcl/keyboard.h"

namespace vcl {

// A key (a Windows virtual-key code) with Shift, Ctrl and Alt bits.
using TShortCut = std::uint16_t;
constexpr TShortCut scNone = 0;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;

TShortCut ShortCut(std::uint16_t key, TShiftState shift);
// "Alt+Q", "Ctrl+Shift+F5", "Del": raises EConvertError for a text that is
// no shortcut (code writes its shortcuts as constants).
TShortCut ShortCut(std::string_view text);
// The same, giving 0 for a text that is no shortcut (the class library's
// reading of user input).
TShortCut TextToShortCut(std::string_view text);
// "Shift+Ctrl+Alt+Q"; empty for 0.
std::string ShortCutToText(TShortCut shortCut);

class TMenu;

class TMenuItem : public classes::TComponent {
public:
    explicit TMenuItem(classes::TComponent* owner);
    ~TMenuItem() override;

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }
    TShortCut ShortCut = scNone;
    bool Enabled = true;
    bool Visible = true;
    bool Checked = false;
    bool AutoCheck = false;
    bool RadioItem = false;
    int GroupIndex = 0;
    int ImageIndex = -1;
    std::string Hint;
    TBitmap Bitmap;
    classes::TNotifyEvent OnClick;

    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const;
    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    void Remove(TMenuItem* item);
    // Frees the sub-items.
    void Clear();
    TMenuItem* Parent() const { return parent_; }
    int MenuIndex() const;
    // The sub-item with that caption, accelerator marks ('&') ignored.
    TMenuItem* Find(std::string_view caption) const;
    // The enabled, visible item here or below (through enabled, visible
    // parents) whose shortcut this is.
    TMenuItem* FindShortCut(TShortCut shortCut);

    // What choosing the item does: when enabled, toggles an AutoCheck item
    // and fires OnClick.
    virtual void Click();

    void SetParentComponent(classes::TComponent* parent) override;

    static void DescribeClass(classes::TClassBuilder<TMenuItem>& b);

private:
    std::string caption_;
    TMenuItem* parent_ = nullptr;
    std::vector<TMenuItem*> items_;
};

class TMenu : public classes::TComponent {
public:
    explicit TMenu(classes::TComponent* owner);
    ~TMenu() override;
    // The invisible root item whose sub-items are the menu's items.
    TMenuItem* Items() const { return items_; }
    // Clicks the item that answers the shortcut; false when none does.
    bool IsShortCut(TShortCut shortCut);
    static void DescribeClass(classes::TClassBuilder<TMenu>& b);

private:
    TMenuItem* items_;
};

class TMainMenu : public TMenu {
public:
    using TMenu::TMenu;
    bool AutoMerge = false;
    static void DescribeClass(classes::TClassBuilder<TMainMenu>& b);
};

class TPopupMenu : public TMenu {
public:
    using TMenu::TMenu;
    bool AutoPopup = true;
    classes::TNotifyEvent OnPopup;
    static void DescribeClass(classes::TClassBuilder<TPopupMenu>& b);
};

} // namespace vcl
