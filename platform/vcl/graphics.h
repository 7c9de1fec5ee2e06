#pragma once
// Pictures: bitmaps (the module's BMP resources: glyphs, menu bitmaps),
// icons and PNG images (the product logo), and TPicture, which holds any of
// them.  A picture keeps the bytes of its file and the size and pixel format
// read from the file's header; there is nothing to paint them on.  Loading
// by resource name looks the name up without regard to case and raises
// EResNotFound "Resource NAME not found" when the module has no such
// resource.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/component.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/resources.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/colors.h"
#include "platform/vcl/font.h"

namespace vcl {

MORVEX_DECLARE_EXCEPTION(EInvalidGraphic, rtl::Exception);

enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };

class TGraphic : public classes::TPersistent {
public:
    ~TGraphic() override;
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return data_.empty() && width_ == 0 && height_ == 0; }
    // The file's bytes (a BMP, ICO or PNG file), empty for a picture made in
    // code.
    const std::vector<std::uint8_t>& Data() const { return data_; }
    // "bmp", "ico" or "png".
    virtual std::string Format() const = 0;
    // Reads a file of the graphic's format; raises EInvalidGraphic for
    // anything else.
    virtual void LoadFromBytes(std::vector<std::uint8_t> bytes) = 0;
    virtual std::unique_ptr<TGraphic> Clone() const = 0;

protected:
    void Set(std::vector<std::uint8_t> data, int width, int height);
    void CopyFrom(const TGraphic& other);

private:
    std::vector<std::uint8_t> data_;
    int width_ = 0, height_ = 0;
};

class TBitmap : public TGraphic {
public:
    TBitmap() = default;
    std::string Format() const override { return "bmp"; }
    void LoadFromBytes(std::vector<std::uint8_t> bytes) override;
    std::unique_ptr<TGraphic> Clone() const override;

    // The bitmap resource of that name (kind "bmp").
    void LoadFromResourceName(const rtl::TResourceModule& resources, std::string_view name);
    // Takes a copy of another bitmap (an empty one empties this one).
    void Assign(const TBitmap& other);
    void SetSize(int width, int height);
    TPixelFormat PixelFormat() const { return pixelFormat_; }
    // The name it was last loaded from, for messages and tests.
    const std::string& ResourceName() const { return resourceName_; }
    TCanvas& Canvas() { return canvas_; }

private:
    TPixelFormat pixelFormat_ = pfDevice;
    std::string resourceName_;
    TCanvas canvas_;
};

class TIcon : public TGraphic {
public:
    std::string Format() const override { return "ico"; }
    void LoadFromBytes(std::vector<std::uint8_t> bytes) override;
    std::unique_ptr<TGraphic> Clone() const override;
    // An icon resource ("ico"), or a bitmap of that name standing in for it.
    void LoadFromResourceName(const rtl::TResourceModule& resources, std::string_view name);

private:
    std::string format_ = "ico";
};

class TPngImage : public TGraphic {
public:
    std::string Format() const override { return "png"; }
    void LoadFromBytes(std::vector<std::uint8_t> bytes) override;
    std::unique_ptr<TGraphic> Clone() const override;
};

// Holds one graphic of any kind.
class TPicture : public classes::TPersistent {
public:
    TPicture() = default;
    ~TPicture() override;
    TGraphic* Graphic() const { return graphic_.get(); }
    void SetGraphic(const TGraphic* graphic);  // takes a copy; null empties
    // The bitmap held, replacing any other kind of graphic by an empty bitmap.
    TBitmap& Bitmap();
    int Width() const { return graphic_ ? graphic_->Width() : 0; }
    int Height() const { return graphic_ ? graphic_->Height() : 0; }
    void Assign(const TPicture& other) { SetGraphic(other.Graphic()); }
    // A PNG, bitmap or icon resource of that name, tried in that order.
    void LoadFromResourceName(const rtl::TResourceModule& resources, std::string_view name);

private:
    std::unique_ptr<TGraphic> graphic_;
};

} // namespace vcl
