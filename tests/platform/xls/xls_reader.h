#pragma once
// Reads .xls files back with xlrd (run by /usr/bin/python3 through
// read_xls.py beside this file) for the tests to check.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// A cell as xlrd sees it.
struct TReadCell {
    std::string Type;  // "text", "number", "blank", ...
    nlohmann::json Value;
    int Xf = 0;
};

struct TReadSheet {
    std::string Name;
    int Rows = 0, Cols = 0;
    std::map<std::pair<int, int>, TReadCell> Cells;
    std::vector<std::vector<int>> Merged;  // first row, end row, first column, end column (ends excluded)
    std::vector<int> PageBreaks;
    std::map<int, int> ColumnWidths;
    std::map<int, int> RowHeights;  // twips

    // The cell at (row, col); nothing when xlrd found it empty.
    std::optional<TReadCell> At(int row, int col) const;
};

struct TReadXf {
    int FontIndex = 0;
    std::string Font;
    int Height = 0;  // twips
    bool Bold = false, Italic = false, Underline = false;
    int FormatKey = 0;
    std::string Format;
    int HAlign = 0, VAlign = 0;
    bool Wrap = false;
};

struct TReadSetup {
    int Paper = 0;
    bool Landscape = false;
    bool PrinterDefaults = false;
};

struct TReadBook {
    std::vector<TReadSheet> Sheets;
    std::vector<TReadXf> Xfs;
    std::vector<TReadSetup> Setups;           // per sheet, from the SETUP records
    std::map<std::string, int> RecordCounts;  // by type, "0x00FC"
    int LongestRecord = 0;
    std::string Log;  // xlrd's complaints; empty when none

    const TReadXf& XfOf(const TReadCell& cell) const { return Xfs.at(cell.Xf); }
};

// Throws std::runtime_error with xlrd's message when it cannot read the file.
TReadBook ReadXls(const std::string& path);

// Compares the named streams of a compound document, as xlrd's reader finds
// them, with the contents of the given files: name -> equal.
struct TStreamCheck {
    std::map<std::string, bool> Equal;
    std::map<std::string, long long> Size;
    std::string Log;
};
TStreamCheck CheckCompoundStreams(const std::string& path,
                                  const std::map<std::string, std::string>& expectedFiles);
