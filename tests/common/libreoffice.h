#pragma once
// LibreOffice's spreadsheet without its user interface, as a reader of the
// .xls files we write: each file converted to CSV with its cells as shown
// (so figures keep their format), then read back as rows of cells.  Each
// conversion gets a profile folder of its own (inside the caller's folder)
// and a time limit, so that tests running at once do not wait on each
// other and a stuck conversion ends.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "command_output.h"

inline bool LibreOfficeInstalled() { return std::system("command -v soffice >/dev/null 2>&1") == 0; }

// Converts the files in one run of soffice; returns the CSV paths, in
// `folder`, in the order of the files.
inline std::vector<std::string> ConvertToCsv(const std::vector<std::string>& files, const std::string& folder) {
    std::string command = "timeout 180 soffice -env:UserInstallation=file://" + folder +
                          "/libreoffice-profile --headless --norestore --nologo --convert-to "
                          "'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true' --outdir " +
                          Quoted(folder);
    std::vector<std::string> csv;
    for (const std::string& f : files) {
        command += " " + Quoted(f);
        const std::size_t slash = f.rfind('/'), dot = f.rfind('.');
        csv.push_back(folder + "/" + f.substr(slash + 1, dot - slash - 1) + ".csv");
    }
    const std::string log = CommandOutput(command + " 2>&1");
    for (const std::string& c : csv)
        if (!std::ifstream(c)) throw std::runtime_error("soffice wrote no " + c + ":\n" + log);
    return csv;
}

inline std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The rows of a CSV file (commas between cells, double quotes around cells
// that hold commas, quotes or line breaks).
inline std::vector<std::vector<std::string>> ReadCsv(const std::string& path) {
    const std::string text = FileText(path);
    std::vector<std::vector<std::string>> rows(1);
    std::string cell;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().push_back(std::move(cell));
            cell.clear();
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            rows.back().push_back(std::move(cell));
            cell.clear();
            rows.emplace_back();
        } else {
            cell += c;
        }
    }
    if (!cell.empty() || !rows.back().empty()) rows.back().push_back(std::move(cell));
    else rows.pop_back();
    return rows;
}
