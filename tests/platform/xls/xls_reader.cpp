/*
 * Runs a Python script on an .xls file and turns the JSON it prints into plain structs that tests
 * can compare. Both entry points build an argument string, a mode word followed by quoted values,
 * and pass it to one helper that runs the script and parses the output. They then copy the result
 * field by field, and no state is kept between calls.
 */
#include "xls_reader.h"

#include "command_output.h"

namespace {

// Runs read_xls.py and parses what it prints.
nlohmann::json RunReader(const std::string& arguments) {
    const std::string script = std::string(MORVEX_SOURCE_DIR) + "/tests/platform/xls/read_xls.py";
    // Error output is merged into the same text, so anything the script prints besides its JSON
    // makes the parse throw.
    return nlohmann::json::parse(CommandOutput("/usr/bin/python3 " + Quoted(script) + " " + arguments + " 2>&1"));
}

} // namespace

// The cell is returned as a copy, so it stays valid after the sheet is gone.
std::optional<TReadCell> TReadSheet::At(int row, int col) const {
    const auto found = Cells.find({row, col});
    if (found == Cells.end()) return std::nullopt;
    return found->second;
}

TReadBook ReadXls(const std::string& path) {
    const nlohmann::json json = RunReader("book " + Quoted(path));
    TReadBook book;
    for (const auto& s : json["sheets"]) {
        TReadSheet sheet;
        sheet.Name = s["name"];
        sheet.Rows = s["nrows"];
        sheet.Cols = s["ncols"];
        // A cell arrives as an array of row, column, type, value and format index; the first two
        // form the map key.
        for (const auto& c : s["cells"])
            sheet.Cells[{c[0].get<int>(), c[1].get<int>()}] = TReadCell{c[2], c[3], c[4]};
        for (const auto& m : s["merged"]) sheet.Merged.push_back(m.get<std::vector<int>>());
        sheet.PageBreaks = s["page_breaks"].get<std::vector<int>>();
        for (const auto& w : s["col_widths"]) sheet.ColumnWidths[w[0]] = w[1];
        for (const auto& h : s["row_heights"]) sheet.RowHeights[h[0]] = h[1];
        book.Sheets.push_back(std::move(sheet));
    }
    // The order must be kept, because XfOf uses a cell's Xf as an index into this list.
    for (const auto& x : json["xfs"]) {
        TReadXf xf;
        xf.FontIndex = x["font_index"];
        xf.Font = x["font"];
        xf.Height = x["height"];
        xf.Bold = x["bold"];
        xf.Italic = x["italic"];
        xf.Underline = x["underline"];
        xf.FormatKey = x["format_key"];
        // A null cannot be converted to a string, so a format without a code becomes an empty one.
        xf.Format = x["format"].is_null() ? "" : x["format"].get<std::string>();
        xf.HAlign = x["halign"];
        xf.VAlign = x["valign"];
        xf.Wrap = x["wrap"];
        book.Xfs.push_back(xf);
    }
    const auto& records = json["records"];
    for (const auto& s : records["setups"])
        book.Setups.push_back(
            {s["paper"].get<int>(), s["landscape"].get<bool>(), s["printer_defaults"].get<bool>()});
    book.RecordCounts = records["counts"].get<std::map<std::string, int>>();
    book.LongestRecord = records["longest"];
    book.Log = json["log"];
    return book;
}

TStreamCheck CheckCompoundStreams(const std::string& path,
                                  const std::map<std::string, std::string>& expectedFiles) {
    std::string arguments = "streams " + Quoted(path);
    // Each pair travels as a single quoted argument, name=file.
    for (const auto& [name, file] : expectedFiles) arguments += " " + Quoted(name + "=" + file);
    const nlohmann::json json = RunReader(arguments);
    TStreamCheck check;
    for (const auto& [name, result] : json["streams"].items()) {
        check.Equal[name] = result["equal"];
        check.Size[name] = result["size"];
    }
    check.Log = json["log"];
    return check;
}
