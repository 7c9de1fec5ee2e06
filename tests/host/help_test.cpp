// The help each command prints: the names of the values its options take,
// the defaults, an example, lines that fit in 100 columns, and the same
// text as the command-line reference in host/README.md.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "host_runner.h"

namespace {

const std::vector<std::string> kCommands = {"", "load", "store create", "store user add", "store register", "run",
                                            "demo"};

std::vector<std::string> Words(const std::string& command) {
    std::istringstream in(command);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The blocks of host/README.md that start "$ mnmdorva ... --help", by command.
std::map<std::string, std::string> ReadmeHelp() {
    std::ifstream in(std::string(MORVEX_SOURCE_DIR) + "/host/README.md");
    std::map<std::string, std::string> blocks;
    std::string line, command, text;
    bool inBlock = false;
    while (std::getline(in, line)) {
        if (!inBlock && line.rfind("$ mnmdorva", 0) == 0 && line.size() > 7 &&
            line.substr(line.size() - 7) == " --help") {
            command = line.substr(10, line.size() - 17);
            if (!command.empty()) command.erase(0, 1);
            text.clear();
            inBlock = true;
        } else if (inBlock && line == "```") {
            blocks[command] = text;
            inBlock = false;
        } else if (inBlock) {
            text += line + "\n";
        }
    }
    return blocks;
}

TEST(HostHelp, TheReadmeShowsEachCommandsHelpAsPrinted) {
    THostRunner runner;
    const std::map<std::string, std::string> readme = ReadmeHelp();
    for (const std::string& command : kCommands) {
        std::vector<std::string> args = Words(command);
        args.push_back("--help");
        const THostRun help = runner.Run(args);
        EXPECT_EQ(help.Status, 0) << command;
        ASSERT_TRUE(readme.count(command)) << "host/README.md has no help of 'mnmdorva " << command << "'";
        EXPECT_EQ(readme.at(command), help.Out) << command;
    }
}

TEST(HostHelp, NamesTheValuesShowsTheDefaultsAndFitsIn100Columns) {
    THostRunner runner;
    std::string all;
    for (const std::string& command : kCommands) {
        std::vector<std::string> args = Words(command);
        args.push_back("--help");
        const std::string help = runner.Run(args).Out;
        all += help;
        std::istringstream in(help);
        for (std::string line; std::getline(in, line);) EXPECT_LE(line.size(), 100u) << command << ": " << line;
        EXPECT_EQ(help.find(" TEXT REQUIRED"), std::string::npos) << help;
        if (!command.empty()) {
            EXPECT_NE(help.find("Example"), std::string::npos) << command;
        }
    }
    for (const std::string option :
         {"--from DATE REQUIRED", "--to DATE REQUIRED", "--company N REQUIRED", "--store FILE REQUIRED",
          "--png DIR", "--pdf FILE", "--folder DIR=demo-output", "--size SIZE=tiny", "--seed N=1",
          "--source SOURCE=acumulados", "--secret-file FILE", "--change", "--code CODE REQUIRED"})
        EXPECT_NE(all.find(option), std::string::npos) << option;
}

} // namespace
