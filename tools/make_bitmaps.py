#!/usr/bin/env python3
"""Writes the module's bitmap resources (glyphs, menu bitmaps, icon, logo)
into resources/.  The pictures are simple drawings; what matters to the
module is their names, sizes, colour depths and cell counts.  Run it again
after changing a drawing; the files it writes are committed."""
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "resources")


def bmp(path, width, height, bits, pixel):
    """pixel(x, y) -> (r, g, b[, a]); y = 0 is the top row."""
    palette = []
    index = {}
    if bits == 8:
        for y in range(height):
            for x in range(width):
                c = pixel(x, y)[:3]
                if c not in index:
                    index[c] = len(palette)
                    palette.append(c)
        if len(palette) > 256:
            raise SystemExit("too many colours for an 8-bit bitmap: " + path)
    bpp = bits // 8
    row = (width * bpp + 3) & ~3
    data = bytearray()
    for y in range(height - 1, -1, -1):
        line = bytearray()
        for x in range(width):
            c = pixel(x, y)
            if bits == 8:
                line.append(index[c[:3]])
            elif bits == 24:
                line += bytes((c[2], c[1], c[0]))
            else:
                a = c[3] if len(c) > 3 else 255
                line += bytes((c[2], c[1], c[0], a))
        line += b"\0" * (row - len(line))
        data += line
    pal = b"".join(bytes((b, g, r, 0)) for (r, g, b) in palette)
    offset = 14 + 40 + len(pal)
    header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(data), 2835, 2835,
                       len(palette), 0)
    with open(path, "wb") as f:
        f.write(header + info + pal + bytes(data))


def png(path, width, height, pixel):
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw += bytes(pixel(x, y)[:3])

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    ihdr = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
                chunk(b"IEND", b""))


def two_cells(colour):
    """A glyph of two 25 x 25 cells: the enabled picture and its grey twin."""
    def pixel(x, y):
        cell = x // 25
        cx, cy = x % 25, y
        inside = 4 <= cx <= 20 and 4 <= cy <= 20
        border = inside and (cx in (4, 20) or cy in (4, 20))
        if not inside:
            return (192, 192, 192)
        if border:
            return (0, 0, 0) if cell == 0 else (128, 128, 128)
        return colour if cell == 0 else (160, 160, 160)
    return pixel


def single_cell(colour):
    def pixel(x, y):
        inside = 4 <= x <= 20 and 4 <= y <= 20
        return colour if inside else (192, 192, 192)
    return pixel


def menu(colour):
    def pixel(x, y):
        return colour if 2 <= x <= 13 and 2 <= y <= 13 else (255, 255, 255)
    return pixel


def main():
    os.makedirs(OUT, exist_ok=True)
    glyphs = [
        ("Fecha", 8, (0, 128, 255)), ("MNivel", 8, (0, 160, 0)), ("MPFIELD", 8, (200, 120, 0)),
        ("MPQUERY", 24, (128, 0, 128)), ("MsDivPol", 24, (0, 128, 128)), ("MsHora", 8, (255, 200, 0)),
        ("QBE", 24, (255, 64, 64)), ("BTNPRELIMINAR", 24, (64, 128, 255)), ("BTNIMPRIMIR", 24, (64, 64, 64)),
    ]
    for name, bits, colour in glyphs:
        bmp(os.path.join(OUT, name + ".bmp"), 50, 25, bits, two_cells(colour))
    bmp(os.path.join(OUT, "NOTAS.bmp"), 25, 25, 24, single_cell((255, 255, 160)))
    bmp(os.path.join(OUT, "NOTASB.bmp"), 25, 25, 8, single_cell((255, 128, 0)))
    for name, colour in [("MNUPRELIMINAR", (64, 128, 255)), ("MNUPAGINA", (0, 160, 0)), ("MNUIMPRIMIR", (64, 64, 64))]:
        bmp(os.path.join(OUT, name + ".bmp"), 16, 16, 24, menu(colour))
    bmp(os.path.join(OUT, "ICONOFORMA.bmp"), 48, 48, 32,
        lambda x, y: (0, 64, 160, 255) if (x - 24) ** 2 + (y - 24) ** 2 < 400 else (0, 0, 0, 0))
    png(os.path.join(OUT, "LOGOMORVEX.png"), 183, 60,
        lambda x, y: (0, 64, 160) if 10 <= y <= 50 and (x // 20) % 2 == 0 else (255, 255, 255))


if __name__ == "__main__":
    sys.exit(main())
