#!/usr/bin/python3
"""Reads spreadsheet files for the tests of the .xls writer and prints JSON.

  read_xls.py book FILE
      What xlrd reads from the workbook: every sheet's cells (row, column,
      type, value, XF index), merged areas, horizontal page breaks, column
      widths and row heights; every XF with its font, number format and
      alignment.  xlrd does not interpret the page setup, so "records" adds
      what a plain walk over the Workbook stream finds: per sheet the SETUP
      fields, and for the whole stream the record count by type and the
      longest record.  "log" holds whatever xlrd complained about.

  read_xls.py streams FILE NAME=EXPECTED...
      Opens FILE as a compound document with xlrd's reader and compares each
      named stream with the bytes of the file EXPECTED.
"""
import io
import json
import struct
import sys

import xlrd
from xlrd import compdoc

CELL_TYPES = {
    xlrd.XL_CELL_EMPTY: "empty", xlrd.XL_CELL_TEXT: "text", xlrd.XL_CELL_NUMBER: "number",
    xlrd.XL_CELL_DATE: "date", xlrd.XL_CELL_BOOLEAN: "boolean", xlrd.XL_CELL_ERROR: "error",
    xlrd.XL_CELL_BLANK: "blank",
}


def walk_records(stream):
    """Yields (type, data) for the records of a BIFF stream up to the zero padding."""
    pos = 0
    while pos + 4 <= len(stream):
        rtype, size = struct.unpack_from("<HH", stream, pos)
        if rtype == 0 and size == 0:
            break
        yield rtype, stream[pos + 4:pos + 4 + size]
        pos += 4 + size


def read_records(path, log):
    stream = compdoc.CompDoc(open(path, "rb").read(), logfile=log).get_named_stream("Workbook")
    counts, longest, setups = {}, 0, []
    for rtype, data in walk_records(stream):
        counts["0x%04X" % rtype] = counts.get("0x%04X" % rtype, 0) + 1
        longest = max(longest, len(data))
        if rtype == 0x00A1:
            paper, _scale, _start, _fitw, _fith, flags = struct.unpack_from("<6H", data)
            setups.append({"paper": paper, "landscape": not (flags & 0x02), "printer_defaults": bool(flags & 0x04)})
    return {"counts": counts, "longest": longest, "setups": setups}


def read_book(path):
    log = io.StringIO()
    book = xlrd.open_workbook(path, formatting_info=True, logfile=log, verbosity=0)
    xfs = []
    for xf in book.xf_list:
        font = book.font_list[xf.font_index]
        fmt = book.format_map.get(xf.format_key)
        xfs.append({
            "font_index": xf.font_index, "font": font.name, "height": font.height, "bold": bool(font.bold),
            "italic": bool(font.italic), "underline": bool(font.underline_type),
            "format_key": xf.format_key, "format": fmt.format_str if fmt else None,
            "halign": xf.alignment.hor_align, "valign": xf.alignment.vert_align,
            "wrap": bool(xf.alignment.text_wrapped),
        })
    sheets = []
    for sheet in book.sheets():
        cells = []
        for r in range(sheet.nrows):
            for c in range(sheet.row_len(r)):
                cell = sheet.cell(r, c)
                if cell.ctype != xlrd.XL_CELL_EMPTY:
                    cells.append([r, c, CELL_TYPES[cell.ctype], cell.value, cell.xf_index])
        sheets.append({
            "name": sheet.name, "nrows": sheet.nrows, "ncols": sheet.ncols, "cells": cells,
            "merged": [list(m) for m in sheet.merged_cells],
            "page_breaks": [b[0] for b in sheet.horizontal_page_breaks],
            "col_widths": [[c, info.width] for c, info in sorted(sheet.colinfo_map.items())],
            "row_heights": [[r, info.height] for r, info in sorted(sheet.rowinfo_map.items())],
        })
    records = read_records(path, log)
    return {"sheets": sheets, "xfs": xfs, "records": records, "log": log.getvalue()}


def read_streams(path, pairs):
    log = io.StringIO()
    doc = compdoc.CompDoc(open(path, "rb").read(), logfile=log)
    result = {}
    for pair in pairs:
        name, expected_path = pair.split("=", 1)
        data = bytes(doc.get_named_stream(name) or b"")
        expected = open(expected_path, "rb").read()
        result[name] = {"size": len(data), "equal": data == expected}
    return {"streams": result, "log": log.getvalue()}


def main():
    if len(sys.argv) >= 3 and sys.argv[1] == "book":
        result = read_book(sys.argv[2])
    elif len(sys.argv) >= 3 and sys.argv[1] == "streams":
        result = read_streams(sys.argv[2], sys.argv[3:])
    else:
        sys.exit(__doc__)
    json.dump(result, sys.stdout)


if __name__ == "__main__":
    main()
