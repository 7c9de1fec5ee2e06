#pragma once
// Fonts: name, height in pixels (negative: character height without the
// internal leading, as resources write it) and the point size derived from
// it at 96 pixels per inch, style, colour and character set.  A change calls
// OnChange, which controls use to stop following their parent's font.
#include <functional>
#include <string>

#include "platform/classes/classinfo.h"
#include "platform/vcl/colors.h"
#include "platform/vcl/set.h"

namespace vcl {

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;

constexpr int ANSI_CHARSET = 0;
constexpr int DEFAULT_CHARSET = 1;
constexpr int ScreenPixelsPerInch = 96;

class TFont : public classes::TPersistent {
public:
    TFont() = default;
    TFont(const TFont&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name);
    int Height() const { return height_; }
    void SetHeight(int height);
    // Points: -Height * 72 / 96, rounded.
    int Size() const;
    void SetSize(int points);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    int Charset() const { return charset_; }
    void SetCharset(int charset);

    // Takes every attribute of another font; OnChange runs once.
    void Assign(const TFont& other);
    bool SameAs(const TFont& other) const;

    std::function<void()> OnChange;

    static void DescribeClass(classes::TClassBuilder<TFont>& b);

private:
    void Changed();

    std::string name_ = "Tahoma";
    int height_ = -11;
    TFontStyles style_;
    TColor color_ = clWindowText;
    int charset_ = DEFAULT_CHARSET;
};

} // namespace vcl
