/*
 * Answers each drawing call by building a record with Op, which copies the brush, pen colour and
 * font as they stand, then adding the call's own geometry and text and appending it to ops_.
 * Changing the tools afterwards leaves earlier records as they were. TextOut and Draw are given no
 * rectangle, so they work one out from the estimated text extent or the graphic's size.
 */
#include "platform/vcl/canvas.h"

#include <cstdlib>

#include "platform/rtl/strings.h"
#include "platform/vcl/graphics.h"

namespace vcl {

TCanvasOp TCanvas::Op(TCanvasOp::TKind kind) const {
    TCanvasOp op;
    op.Kind = kind;
    op.BrushColor = Brush.Color;
    op.BrushStyle = Brush.Style;
    op.PenColor = Pen.Color;
    op.FontColor = Font.Color();
    op.FontName = Font.Name();
    op.FontHeight = Font.Height();
    op.FontStyle = Font.Style();
    return op;
}

void TCanvas::FillRect(const TRect& r) {
    TCanvasOp op = Op(TCanvasOp::FillRect);
    op.Rect = r;
    ops_.push_back(std::move(op));
}

void TCanvas::TextRect(const TRect& r, int x, int y, const std::string& text) {
    TCanvasOp op = Op(TCanvasOp::TextRect);
    op.Rect = r;
    op.X = x;
    op.Y = y;
    op.Text = text;
    ops_.push_back(std::move(op));
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    TCanvasOp op = Op(TCanvasOp::TextOut);
    op.X = x;
    op.Y = y;
    op.Text = text;
    op.Rect = Bounds(x, y, TextWidth(text), TextHeight(text));
    ops_.push_back(std::move(op));
}

void TCanvas::Rectangle(const TRect& r) {
    TCanvasOp op = Op(TCanvasOp::Rectangle);
    op.Rect = r;
    ops_.push_back(std::move(op));
}

void TCanvas::FrameRect(const TRect& r) {
    TCanvasOp op = Op(TCanvasOp::FrameRect);
    op.Rect = r;
    ops_.push_back(std::move(op));
}

void TCanvas::Draw(int x, int y, const TGraphic& graphic) {
    TCanvasOp op = Op(TCanvasOp::Draw);
    op.X = x;
    op.Y = y;
    op.Rect = Bounds(x, y, graphic.Width(), graphic.Height());
    ops_.push_back(std::move(op));
}

int TCanvas::TextWidth(const std::string& text) const {
    // An average character is a little over half the character height wide.
    int h = std::abs(Font.Height());
    // Multiplying before dividing rounds once for the whole string: a length of 10 at height 13
    // gives 10 * 83 / 11 = 75.
    return static_cast<int>(rtl::Length(text)) * (h * 6 + 5) / 11;
}

int TCanvas::TextHeight(const std::string&) const {
    int h = std::abs(Font.Height());
    // Height 13 gives 13 + 17 / 5 = 16.
    return h + (h + 4) / 5;  // the character height plus the internal leading
}

} // namespace vcl
