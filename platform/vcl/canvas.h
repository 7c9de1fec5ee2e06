#pragma once
// The drawing surface of a control or bitmap.  There is no screen, so a
// canvas keeps what was drawn on it, in order, with the brush and font in
// force at each call: a test or the host reads that record to see what an
// owner-drawn list or a custom paint produced.
#include <string>
#include <vector>

#include "platform/rtl/object.h"
#include "platform/vcl/colors.h"
#include "platform/vcl/font.h"

namespace vcl {

struct TPoint {
    int X = 0, Y = 0;
    bool operator==(const TPoint&) const = default;
};

struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool Contains(TPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
    bool operator==(const TRect&) const = default;
};

constexpr TRect Rect(int left, int top, int right, int bottom) { return TRect{left, top, right, bottom}; }
constexpr TRect Bounds(int left, int top, int width, int height) {
    return TRect{left, top, left + width, top + height};
}

enum TBrushStyle { bsSolid, bsClear };

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
};

// One drawing call as the canvas received it.
struct TCanvasOp {
    enum TKind { FillRect, TextRect, TextOut, Rectangle, FrameRect, Draw };
    TKind Kind = FillRect;
    TRect Rect;         // the rectangle (FillRect, TextRect, Rectangle, FrameRect, Draw)
    int X = 0, Y = 0;   // where the text starts (TextRect, TextOut, Draw)
    std::string Text;
    TColor BrushColor = clWhite;
    TBrushStyle BrushStyle = bsSolid;
    TColor PenColor = clBlack;
    TColor FontColor = clBlack;
    std::string FontName;
    int FontHeight = 0;
    TFontStyles FontStyle;
};

class TGraphic;

class TCanvas : public rtl::TObject {
public:
    TCanvas() = default;

    TBrush Brush;
    TPen Pen;
    TFont Font;

    // Paints the rectangle with the brush.
    void FillRect(const TRect& r);
    // Writes the text at (x, y) clipped to the rectangle, painting the
    // rectangle's background with the brush unless the brush is clear.
    void TextRect(const TRect& r, int x, int y, const std::string& text);
    void TextOut(int x, int y, const std::string& text);
    void Rectangle(const TRect& r);
    void FrameRect(const TRect& r);
    void Draw(int x, int y, const TGraphic& graphic);

    // Estimates of the text's extent in the current font: the layout of the
    // page renderers is measured elsewhere; these serve list and grid rows.
    int TextWidth(const std::string& text) const;
    int TextHeight(const std::string& text) const;

    const std::vector<TCanvasOp>& Operations() const { return ops_; }
    void ClearOperations() { ops_.clear(); }

private:
    TCanvasOp Op(TCanvasOp::TKind kind) const;
    std::vector<TCanvasOp> ops_;
};

} // namespace vcl
