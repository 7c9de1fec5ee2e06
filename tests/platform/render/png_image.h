#pragma once
// PNG files in the tests: rendered pages read back with cairo's own PNG
// reader, with the pixel questions the tests ask, and small PNG pictures.
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <cairo.h>

struct TInkBox {
    int Left = 0, Top = 0, Right = -1, Bottom = -1;  // inclusive; empty when Right < Left
    bool Empty() const { return Right < Left; }
    int Width() const { return Right - Left + 1; }
    int Height() const { return Bottom - Top + 1; }
    double CentreX() const { return (Left + Right) / 2.0; }
    double CentreY() const { return (Top + Bottom) / 2.0; }
};

class TPngImage {
public:
    explicit TPngImage(const std::string& path) {
        cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(s);
            throw std::runtime_error("cannot read PNG " + path);
        }
        W = cairo_image_surface_get_width(s);
        H = cairo_image_surface_get_height(s);
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        Pixels.resize(static_cast<std::size_t>(W) * H);
        for (int y = 0; y < H; ++y)
            std::copy_n(reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride), W,
                        Pixels.begin() + static_cast<std::ptrdiff_t>(y) * W);
        cairo_surface_destroy(s);
    }

    int Width() const { return W; }
    int Height() const { return H; }

    // 0xRRGGBB of the pixel (the pages are opaque).
    std::uint32_t Rgb(int x, int y) const { return Pixels.at(static_cast<std::size_t>(y) * W + x) & 0xFFFFFF; }

    bool IsWhite(int x, int y) const { return Rgb(x, y) == 0xFFFFFF; }

    // Dark: every channel below the middle.
    bool IsDark(int x, int y) const {
        const std::uint32_t c = Rgb(x, y);
        return (c >> 16) < 128 && ((c >> 8) & 0xFF) < 128 && (c & 0xFF) < 128;
    }

    // Clearly red: a strong red channel over weak green and blue.
    bool IsRed(int x, int y) const {
        const std::uint32_t c = Rgb(x, y);
        return (c >> 16) > 200 && ((c >> 8) & 0xFF) < 80 && (c & 0xFF) < 80;
    }

    // The bounding box of every pixel that is not white in the given
    // rectangle (right and bottom exclusive, clamped to the image).
    TInkBox Ink(int left, int top, int right, int bottom) const {
        TInkBox box{W, H, -1, -1};
        for (int y = std::max(top, 0); y < std::min(bottom, H); ++y)
            for (int x = std::max(left, 0); x < std::min(right, W); ++x)
                if (!IsWhite(x, y)) {
                    box.Left = std::min(box.Left, x);
                    box.Top = std::min(box.Top, y);
                    box.Right = std::max(box.Right, x);
                    box.Bottom = std::max(box.Bottom, y);
                }
        if (box.Right < 0) return TInkBox{};
        return box;
    }
    TInkBox Ink() const { return Ink(0, 0, W, H); }

    // How many bands of rows with ink, separated by blank rows, the
    // rectangle holds: the number of lines of text in it.
    int InkBands(int left, int top, int right, int bottom) const {
        int bands = 0;
        bool inBand = false;
        for (int y = top; y < bottom; ++y) {
            const bool ink = !Ink(left, y, right, y + 1).Empty();
            if (ink && !inBand) ++bands;
            inBand = ink;
        }
        return bands;
    }

private:
    int W = 0, H = 0;
    std::vector<std::uint32_t> Pixels;
};

// A PNG file of one solid opaque colour (0xRRGGBB), written by cairo.
inline std::vector<std::uint8_t> SolidPng(int width, int height, std::uint32_t rgb) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    std::vector<std::uint8_t> bytes;
    cairo_surface_write_to_png_stream(
        s,
        [](void* closure, const unsigned char* data, unsigned int length) {
            auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
            out->insert(out->end(), data, data + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    cairo_surface_destroy(s);
    return bytes;
}
