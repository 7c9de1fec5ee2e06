/*
 * Reads just enough of a BMP, ICO or PNG file to learn its size, and for a bitmap its depth, and
 * keeps the file's bytes undecoded. Each loader checks the header before it hands bytes and size
 * to the shared base setter, so a rejected file leaves the graphic as it was. TPicture picks the
 * graphic class by probing the module's resource kinds, and copies graphics through their virtual
 * Clone, so it needn't know the concrete class.
 */
#include "platform/vcl/graphics.h"

#include <cstdlib>
#include <iterator>

namespace vcl {

namespace {

// Does no bounds check: the caller must have made sure that at + 3 lies inside the buffer. Bytes
// 36 03 00 00 give 0x336, which is 822.
std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t Le16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
// PNG stores its numbers high byte first, so 00 00 01 00 is 256 here, where Le32 would give 65536.
std::uint32_t Be32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return (static_cast<std::uint32_t>(b[at]) << 24) | (static_cast<std::uint32_t>(b[at + 1]) << 16) |
           (static_cast<std::uint32_t>(b[at + 2]) << 8) | static_cast<std::uint32_t>(b[at + 3]);
}

// A depth not listed, 0 included, becomes pfCustom instead of an error, so an unusual depth
// doesn't stop a load.
TPixelFormat FormatOfBits(int bits) {
    switch (bits) {
    case 1: return pf1bit;
    case 4: return pf4bit;
    case 8: return pf8bit;
    case 16: return pf16bit;
    case 24: return pf24bit;
    case 32: return pf32bit;
    default: return pfCustom;
    }
}

// A bitmap file: "BM", the file header (14 bytes), then an info header of
// at least 12 bytes (the old core header) giving width, height and depth.
struct TBmpInfo {
    int width = 0, height = 0, bits = 0;
};
TBmpInfo ReadBmpHeader(const std::vector<std::uint8_t>& b) {
    // 26 is the 14-byte file header plus the 12-byte core header; it covers every read up to
    // offset 25.
    if (b.size() < 26 || b[0] != 'B' || b[1] != 'M') throw EInvalidGraphic("Bitmap image is not valid");
    std::uint32_t headerSize = Le32(b, 14);
    TBmpInfo info;
    // The core header has 16-bit unsigned sizes, the later ones 32-bit signed sizes, so the depth
    // moves from offset 24 to 28 and 30 bytes are needed. Header sizes from 13 to 39 are refused.
    if (headerSize == 12) {
        info.width = Le16(b, 18);
        info.height = Le16(b, 20);
        info.bits = Le16(b, 24);
    } else if (headerSize >= 40 && b.size() >= 30) {
        info.width = static_cast<std::int32_t>(Le32(b, 18));
        // A stored height of -32 is reported as 32.
        info.height = std::abs(static_cast<std::int32_t>(Le32(b, 22)));  // negative: stored top-down
        info.bits = Le16(b, 28);
    } else {
        throw EInvalidGraphic("Bitmap image is not valid");
    }
    return info;
}

} // namespace

// ------------------------------------------------------------------ TGraphic

TGraphic::~TGraphic() = default;

// Because data arrives by value, CopyFrom has its copy before data_ is overwritten.
void TGraphic::Set(std::vector<std::uint8_t> data, int width, int height) {
    data_ = std::move(data);
    width_ = width;
    height_ = height;
}

void TGraphic::CopyFrom(const TGraphic& o) { Set(o.data_, o.width_, o.height_); }

// ------------------------------------------------------------------ TBitmap

void TBitmap::LoadFromBytes(std::vector<std::uint8_t> bytes) {
    // Must come before the move below, which gives the bytes away.
    TBmpInfo info = ReadBmpHeader(bytes);
    Set(std::move(bytes), info.width, info.height);
    pixelFormat_ = FormatOfBits(info.bits);
    resourceName_.clear();
}

std::unique_ptr<TGraphic> TBitmap::Clone() const {
    auto b = std::make_unique<TBitmap>();
    b->Assign(*this);
    return b;
}

void TBitmap::LoadFromResourceName(const rtl::TResourceModule& resources, std::string_view name) {
    LoadFromBytes(resources.Bytes(name, "bmp"));
    // Set after the load, since LoadFromBytes clears the name.
    resourceName_ = std::string(name);
}

// The canvas is not copied; this bitmap keeps its own.
void TBitmap::Assign(const TBitmap& o) {
    if (&o == this) return;
    CopyFrom(o);
    pixelFormat_ = o.pixelFormat_;
    resourceName_ = o.resourceName_;
}

void TBitmap::SetSize(int width, int height) {
    if (width < 0 || height < 0) throw EInvalidGraphic("Invalid bitmap size");
    // Drops the file's bytes even if the size is unchanged, while the pixel format stays. A size
    // of 0 by 0 makes the bitmap Empty().
    Set({}, width, height);
    resourceName_.clear();
}

// ------------------------------------------------------------------ TIcon

void TIcon::LoadFromBytes(std::vector<std::uint8_t> bytes) {
    // An icon file: reserved 0, type 1, a count, then 16-byte directory
    // entries whose first two bytes are width and height (0 meaning 256).
    if (bytes.size() >= 22 && Le16(bytes, 0) == 0 && Le16(bytes, 2) == 1 && Le16(bytes, 4) > 0) {
        // Only the first directory entry decides the size, whatever the count; 22 bytes are the
        // 6-byte header plus that entry.
        int w = bytes[6] ? bytes[6] : 256, h = bytes[7] ? bytes[7] : 256;
        Set(std::move(bytes), w, h);
        format_ = "ico";
        return;
    }
    // Needed for LoadFromResourceName, which falls back to a bitmap resource and passes its bytes
    // here.
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') {
        TBmpInfo info = ReadBmpHeader(bytes);
        Set(std::move(bytes), info.width, info.height);
        format_ = "bmp";
        return;
    }
    throw EInvalidGraphic("Icon image is not valid");
}

std::unique_ptr<TGraphic> TIcon::Clone() const {
    auto i = std::make_unique<TIcon>();
    i->CopyFrom(*this);
    i->format_ = format_;
    return i;
}

void TIcon::LoadFromResourceName(const rtl::TResourceModule& resources, std::string_view name) {
    if (resources.Find(name, "ico")) return LoadFromBytes(resources.Bytes(name, "ico"));
    LoadFromBytes(resources.Bytes(name, "bmp"));
}

// ------------------------------------------------------------------ TPngImage

void TPngImage::LoadFromBytes(std::vector<std::uint8_t> bytes) {
    // The signature, then the IHDR chunk: length, "IHDR", width, height.
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // 24 bytes are the signature (8), the chunk length (4), "IHDR" (4), width (4) and height (4).
    if (bytes.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin()) ||
        bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' || bytes[15] != 'R')
        throw EInvalidGraphic("PNG image is not valid");
    int w = static_cast<int>(Be32(bytes, 16)), h = static_cast<int>(Be32(bytes, 20));
    Set(std::move(bytes), w, h);
}

std::unique_ptr<TGraphic> TPngImage::Clone() const {
    auto p = std::make_unique<TPngImage>();
    p->CopyFrom(*this);
    return p;
}

// ------------------------------------------------------------------ TPicture

TPicture::~TPicture() = default;

void TPicture::SetGraphic(const TGraphic* graphic) {
    // Passing the graphic already held keeps that object, so pointers obtained from Graphic() stay
    // valid; null on an empty picture also ends here.
    if (graphic == graphic_.get()) return;
    graphic_ = graphic ? graphic->Clone() : nullptr;
}

TBitmap& TPicture::Bitmap() {
    // The cast also yields null for an empty picture, so the reference returned below always has a
    // bitmap behind it. It lasts until the picture's graphic is replaced.
    if (!dynamic_cast<TBitmap*>(graphic_.get())) graphic_ = std::make_unique<TBitmap>();
    return static_cast<TBitmap&>(*graphic_);
}

void TPicture::LoadFromResourceName(const rtl::TResourceModule& resources, std::string_view name) {
    std::unique_ptr<TGraphic> g;
    if (resources.Find(name, "png")) g = std::make_unique<TPngImage>();
    else if (resources.Find(name, "bmp")) g = std::make_unique<TBitmap>();
    else if (resources.Find(name, "ico")) g = std::make_unique<TIcon>();
    else throw rtl::EResNotFound("Resource " + std::string(name) + " not found");
    // Format() returns the same kind string that Find matched above. Loading into the local g
    // keeps the old graphic if this throws.
    g->LoadFromBytes(resources.Bytes(name, g->Format()));
    graphic_ = std::move(g);
}

} // namespace vcl
