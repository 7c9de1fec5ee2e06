#pragma once
// Buttons with pictures: the speed button (a flat tool button that never
// takes the focus; the maker's glyph buttons derive from it) and the bitmap
// button (a push button with a glyph and a kind that sets its caption and
// modal result).  A glyph of two cells holds the enabled and the disabled
// image side by side.
#include <string>

#include "platform/vcl/control.h"
#include "platform/vcl/graphics.h"
#include "platform/vcl/stdctrls.h"

namespace vcl {

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

class TSpeedButton : public TControl {
public:
    explicit TSpeedButton(classes::TComponent* owner);
    bool Flat = false;
    TBitmap Glyph;
    int NumGlyphs = 1;
    int GroupIndex = 0;
    bool Down = false;
    bool AllowAllUp = false;
    TButtonLayout Layout = blGlyphLeft;
    int Margin = -1;
    int Spacing = 4;
    bool Transparent = true;
    static void DescribeClass(classes::TClassBuilder<TSpeedButton>& b);
};

enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };

class TBitBtn : public TButton {
public:
    explicit TBitBtn(classes::TComponent* owner);
    TBitBtnKind Kind() const { return kind_; }
    // A kind other than bkCustom sets Default, Cancel, the modal result and
    // the caption (a caption read from a resource before it is kept).
    void SetKind(TBitBtnKind kind);
    TBitmap Glyph;
    int NumGlyphs = 1;
    TButtonLayout Layout = blGlyphLeft;
    int Margin = -1;
    int Spacing = 4;
    static void DescribeClass(classes::TClassBuilder<TBitBtn>& b);

private:
    TBitBtnKind kind_ = bkCustom;
};

} // namespace vcl
