/*
 * Shortcuts are packed into 16 bits, with Shift, Ctrl and Alt as flags in the top three and the
 * key in the low ones, and are converted to and from text. Menu items form a tree: Insert and
 * Remove keep an item's parent pointer and the parent's list in step, and the destructor relies on
 * them to unlink a dying item. A menu passes a pressed shortcut to its root item, which searches
 * the tree depth-first, and then clicks the item found. The class descriptions let a form resource
 * set the properties, and SetParentComponent hangs a nested item in its place.
 */
#include "platform/vcl/menus.h"

#include <algorithm>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"
#include "platform/vcl/resource_values.h"

namespace vcl {

// ------------------------------------------------------------------ shortcuts

namespace {

struct TKeyName {
    std::uint16_t key;
    const char* name;
};

constexpr TKeyName kKeyNames[] = {
    {0x08, "BkSp"},  {0x09, "Tab"},  {0x0D, "Enter"}, {0x1B, "Esc"},  {0x20, "Space"}, {0x21, "PgUp"},
    {0x22, "PgDn"},  {0x23, "End"},  {0x24, "Home"},  {0x25, "Left"}, {0x26, "Up"},    {0x27, "Right"},
    {0x28, "Down"},  {0x2D, "Ins"},  {0x2E, "Del"},
};

// Letters and digits are their own key codes, and 0x70 to 0x87 are F1 to F24: 0x74 gives 0x74 -
// 0x70 + 1 = 5, so "F5". An unknown key gives an empty text, which ShortCutToText passes on as its
// own result.
std::string KeyName(std::uint16_t key) {
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, static_cast<char>(key));
    if (key >= 0x70 && key <= 0x87) return "F" + std::to_string(key - 0x70 + 1);
    for (const auto& k : kKeyNames)
        if (k.key == key) return k.name;
    return {};
}

bool KeyOfName(std::string_view name, std::uint16_t& key) {
    if (name.size() == 1) {
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            key = static_cast<std::uint16_t>(c);
            return true;
        }
    }
    // A lone "F" has already been taken as the letter, so this needs something after it. "F5"
    // gives 0x70 + 5 - 1 = 0x74. The sign check turns away "F+5" even where the number parser
    // accepts a sign; "F25" is out of range and goes on to the table, which lacks it.
    if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
        int n = 0;
        if (rtl::TryStrToInt(name.substr(1), n) && n >= 1 && n <= 24 && name[1] != '+' && name[1] != '-') {
            key = static_cast<std::uint16_t>(0x70 + n - 1);
            return true;
        }
    }
    for (const auto& k : kKeyNames)
        if (rtl::SameText(k.name, name)) {
            key = k.key;
            return true;
        }
    return false;
}

} // namespace

TShortCut ShortCut(std::uint16_t key, TShiftState shift) {
    // A key that uses any of the top four bits would run into the modifier flags, so it gives no
    // shortcut at all.
    if (key & 0xF000) return scNone;
    TShortCut sc = key;
    if (shift.Contains(ssShift)) sc |= scShift;
    if (shift.Contains(ssCtrl)) sc |= scCtrl;
    if (shift.Contains(ssAlt)) sc |= scAlt;
    return sc;
}

TShortCut TextToShortCut(std::string_view text) {
    TShiftState shift;
    std::string_view rest = text;
    static const std::pair<const char*, TShiftStateItem> kModifiers[] = {
        {"Shift+", ssShift}, {"Ctrl+", ssCtrl}, {"Alt+", ssAlt}};
    // Prefixes are stripped until a whole pass finds none, so the modifiers may come in any order:
    // "Ctrl+Shift+F5" loses "Ctrl+" in the first pass and "Shift+" in the second, leaving "F5".
    // The size test leaves a bare "Ctrl+" whole, and it then fails as a key name.
    for (bool more = true; more;) {
        more = false;
        for (const auto& [prefix, item] : kModifiers)
            if (rtl::StartsText(prefix, rest) && rest.size() > std::string_view(prefix).size()) {
                shift.Include(item);
                rest.remove_prefix(std::string_view(prefix).size());
                more = true;
            }
    }
    std::uint16_t key = 0;
    if (!KeyOfName(rest, key)) return scNone;
    return ShortCut(key, shift);
}

TShortCut ShortCut(std::string_view text) {
    TShortCut sc = TextToShortCut(text);
    if (sc == scNone) throw rtl::EConvertError("'" + std::string(text) + "' is not a valid shortcut");
    return sc;
}

std::string ShortCutToText(TShortCut sc) {
    // The mask removes the modifier flags: 0x4051 leaves 0x51, the letter Q, and the text becomes
    // "Ctrl+Q".
    std::string name = KeyName(sc & 0x0FFF);
    if (name.empty()) return {};
    std::string out;
    if (sc & scShift) out += "Shift+";
    if (sc & scCtrl) out += "Ctrl+";
    if (sc & scAlt) out += "Alt+";
    return out + name;
}

// ------------------------------------------------------------------ items

TMenuItem::TMenuItem(classes::TComponent* owner) : classes::TComponent(owner) {}

TMenuItem::~TMenuItem() {
    while (!items_.empty()) delete items_.back();  // each takes itself off this list
    if (parent_) parent_->Remove(this);
}

TMenuItem* TMenuItem::Items(int index) const {
    if (index < 0 || index >= Count()) throw rtl::EListError(rtl::msg::ListIndexError(index));
    return items_[static_cast<std::size_t>(index)];
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

// The index is clamped, so -1 inserts at the front and one past the end appends. An item that has
// a parent must be removed from it first.
void TMenuItem::Insert(int index, TMenuItem* item) {
    if (!item) return;
    if (item->parent_) throw rtl::EInvalidOperation("Menu inserted twice");
    // Walking up to the root catches an item being placed inside itself or its own descendant.
    // Such a cycle would make FindShortCut recurse without end.
    for (TMenuItem* p = this; p; p = p->parent_)
        if (p == item) throw rtl::EInvalidOperation("A menu item cannot contain itself");
    index = std::clamp(index, 0, Count());
    items_.insert(items_.begin() + index, item);
    item->parent_ = this;
}

// Unlinks without freeing, so the item can be inserted elsewhere afterwards. An item that is not a
// direct sub-item is left untouched.
void TMenuItem::Remove(TMenuItem* item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return;
    items_.erase(it);
    item->parent_ = nullptr;
}

void TMenuItem::Clear() {
    while (!items_.empty()) delete items_.back();
}

// An item without a parent, such as a menu's root, gives -1.
int TMenuItem::MenuIndex() const {
    if (!parent_) return -1;
    auto& l = parent_->items_;
    return static_cast<int>(std::find(l.begin(), l.end(), this) - l.begin());
}

// Looks at direct sub-items only. Every '&' is dropped from both texts, doubled ones too, so
// "E&xit" matches "Exit".
TMenuItem* TMenuItem::Find(std::string_view caption) const {
    auto plain = [](std::string_view s) {
        std::string out;
        for (char c : s)
            if (c != '&') out += c;
        return out;
    };
    std::string wanted = plain(caption);
    for (TMenuItem* i : items_)
        if (rtl::SameText(plain(i->caption_), wanted)) return i;
    return nullptr;
}

TMenuItem* TMenuItem::FindShortCut(TShortCut sc) {
    // Items without a shortcut hold scNone, so searching for it would match the first of them.
    if (sc == scNone) return nullptr;
    for (TMenuItem* i : items_) {
        // Skipping the item here skips its sub-items as well. An item is tested before what lies
        // below it, so of two equal shortcuts the first in menu order wins.
        if (!i->Enabled || !i->Visible) continue;
        if (i->ShortCut == sc) return i;
        if (TMenuItem* found = i->FindShortCut(sc)) return found;
    }
    return nullptr;
}

void TMenuItem::Click() {
    if (!Enabled) return;
    // Toggled before the event, so the handler reads the new state.
    if (AutoCheck) Checked = !Checked;
    OnClick(this);
}

// An item under a menu goes to that menu's root item. A parent that is neither a menu nor an item
// leaves it unattached.
void TMenuItem::SetParentComponent(classes::TComponent* parent) {
    if (auto* menu = dynamic_cast<TMenu*>(parent)) menu->Items()->Add(this);
    else if (auto* item = dynamic_cast<TMenuItem*>(parent)) item->Add(this);
}

void TMenuItem::DescribeClass(classes::TClassBuilder<TMenuItem>& b) {
    using T = TMenuItem;
    using classes::TReader;
    using classes::TResValue;
    b.Setter("Caption", [](T& m, const TResValue& v, TReader&) { m.SetCaption(v.AsString()); })
        .Setter("ShortCut",
                [](T& m, const TResValue& v, TReader&) {
                    // Resources write the number; a text is read as well.
                    m.ShortCut = v.kind == TResValue::Kind::String ? vcl::ShortCut(v.text)
                                                                   : static_cast<TShortCut>(v.AsInteger());
                })
        .Prop("Enabled", &T::Enabled)
        .Prop("Visible", &T::Visible)
        .Prop("Checked", &T::Checked)
        .Prop("AutoCheck", &T::AutoCheck)
        .Prop("RadioItem", &T::RadioItem)
        .Prop("GroupIndex", &T::GroupIndex)
        .Prop("ImageIndex", &T::ImageIndex)
        .Prop("Hint", &T::Hint)
        .Setter("BitmapResource",
                [](T& m, const TResValue& v, TReader& r) {
                    // The same name is used twice: first to find the module that carries the
                    // picture, then to load it from there.
                    m.Bitmap.LoadFromResourceName(ResourcesWith(r, v.AsString(), "bmp"), v.AsString());
                })
        .Event("OnClick", &T::OnClick);
}

// ------------------------------------------------------------------ menus

TMenu::TMenu(classes::TComponent* owner) : classes::TComponent(owner), items_(new TMenuItem(this)) {}

TMenu::~TMenu() = default;  // the root item is owned, and freed, as a component

bool TMenu::IsShortCut(TShortCut sc) {
    TMenuItem* item = items_->FindShortCut(sc);
    if (!item) return false;
    item->Click();
    return true;
}

void TMenu::DescribeClass(classes::TClassBuilder<TMenu>&) {}

void TMainMenu::DescribeClass(classes::TClassBuilder<TMainMenu>& b) { b.Prop("AutoMerge", &TMainMenu::AutoMerge); }

void TPopupMenu::DescribeClass(classes::TClassBuilder<TPopupMenu>& b) {
    b.Prop("AutoPopup", &TPopupMenu::AutoPopup).Event("OnPopup", &TPopupMenu::OnPopup);
}

MORVEX_REGISTER_CLASS(TMenuItem, classes::TComponent, nullptr)
MORVEX_REGISTER_CLASS(TMenu, classes::TComponent, nullptr)
MORVEX_REGISTER_CLASS(TMainMenu, TMenu, nullptr)
MORVEX_REGISTER_CLASS(TPopupMenu, TMenu, nullptr)

} // namespace vcl
