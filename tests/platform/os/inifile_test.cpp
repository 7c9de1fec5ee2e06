// INI files named by Windows paths.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "os_fixture.h"
#include "platform/os/files.h"
#include "platform/os/inifile.h"

namespace {

class IniFileTest : public TOsTest {
protected:
    IniFileTest() { SetEnv("MORVEX_DRIVE_C", Scratch("c")); }
    std::string Native(const std::string& relative) const { return Scratch("c/" + relative); }

    // What Python's own INI reader makes of a file: "section.key=value" lines.
    static std::string ReadWithPython(const std::string& path) {
        std::string command =
            "/usr/bin/python3 -c \"import configparser,sys\n"
            "c=configparser.ConfigParser(interpolation=None)\n"
            "c.optionxform=str\n"
            "c.read(sys.argv[1],encoding='utf-8-sig')\n"
            "[print(s+'.'+k+'='+v) for s in c.sections() for k,v in c[s].items()]\" '" + path + "'";
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
        std::string out;
        char buffer[512];
        while (pipe && std::fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
        return out;
    }
};

TEST_F(IniFileTest, GridColoursAreWrittenInOrderWithWindowsLineEnds) {
    ASSERT_TRUE(os::ForceDirectories(R"(c:\Morvex\Version)"));
    {
        os::TIniFile ini(R"(c:\Morvex\Version\textos.ini)");
        ini.WriteString("GRILLA", "ColorFilaA", "clWhite");
        ini.WriteString("GRILLA", "ColorFilaB", "$00F0E0D0");
        ini.WriteString("GRILLA", "ColorFoco", "clBlue");
    }
    std::string file = Native("Morvex/Version/textos.ini");
    EXPECT_EQ(ReadFile(file), "[GRILLA]\r\nColorFilaA=clWhite\r\nColorFilaB=$00F0E0D0\r\nColorFoco=clBlue\r\n");
    EXPECT_EQ(ReadWithPython(file),
              "GRILLA.ColorFilaA=clWhite\nGRILLA.ColorFilaB=$00F0E0D0\nGRILLA.ColorFoco=clBlue\n");

    os::TIniFile again(R"(C:\MORVEX\..\Morvex\Version\textos.ini)");
    EXPECT_EQ(again.ReadString("grilla", "COLORFOCO", ""), "clBlue");
}

TEST_F(IniFileTest, AFileInAMissingFolderCannotBeWritten) {
    os::TIniFile ini(R"(c:\Morvex\Version\textos.ini)");
    try {
        ini.WriteString("GRILLA", "ColorFilaA", "clWhite");
        FAIL() << "no exception";
    } catch (const os::EIniFileException& e) {
        EXPECT_EQ(e.Message(), R"(Unable to write to c:\Morvex\Version\textos.ini)");
    }
    EXPECT_FALSE(os::DirectoryExists(R"(c:\Morvex)"));
}

TEST_F(IniFileTest, ReadingFollowsTheWindowsRules) {
    WriteFile(Native("Morvex/Version/help.ini"),
              "\xEF\xBB\xBF; help files of the modules\r\n"
              "[AYUDAS]\r\n"
              "  NM = nomina.hlp  \r\n"
              "RT=\"rentas con blancos \"\n"
              "NM=second wins never\r\n"
              "Vacio=\r\n"
              "[ OTRA ]\r\n"
              "Clave=valor\r\n"
              "[ayudas]\r\n"
              "Tarde=later section of the same name\r\n");
    os::TIniFile ini(R"(c:\Morvex\Version\help.ini)");
    struct TCase {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"AYUDAS", "NM", "nomina.hlp"},
        {"ayudas", "nm", "nomina.hlp"},
        {"AYUDAS", "RT", "rentas con blancos "},
        {"AYUDAS", "Vacio", ""},
        {"OTRA", "Clave", "valor"},
        {"AYUDAS", "XX", "default"},
        {"AYUDAS", "Tarde", "default"},
        {"NINGUNA", "NM", "default"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ini.ReadString(c.section, c.key, "default"), c.expected) << c.section << "." << c.key;
}

TEST_F(IniFileTest, AMissingFileReadsAsEmpty) {
    os::TIniFile ini(R"(c:\Morvex\Version\help.ini)");
    EXPECT_EQ(ini.ReadString("AYUDAS", "NM", ""), "");
    EXPECT_EQ(ini.FileName(), R"(c:\Morvex\Version\help.ini)");
}

TEST_F(IniFileTest, WritingChangesOneLineAndKeepsTheRest) {
    WriteFile(Native("app.ini"),
              "; kept comment\n"
              "[GRILLA]\n"
              "ColorFilaA=clRed\n"
              "\n"
              "; about the next section\n"
              "[OTRA]\n"
              "x=1\n");
    os::TIniFile ini(R"(C:\app.ini)");
    ini.WriteString("grilla", "COLORFILAA", "clWhite");  // the key keeps its spelling
    ini.WriteString("GRILLA", "ColorFoco", "clBlue");     // after the section's last key
    ini.WriteString("NUEVA", "n", "-12");                 // a new section at the end
    EXPECT_EQ(ReadFile(Native("app.ini")),
              "; kept comment\r\n"
              "[GRILLA]\r\n"
              "ColorFilaA=clWhite\r\n"
              "ColorFoco=clBlue\r\n"
              "\r\n"
              "; about the next section\r\n"
              "[OTRA]\r\n"
              "x=1\r\n"
              "\r\n"
              "[NUEVA]\r\n"
              "n=-12\r\n");
    EXPECT_EQ(ini.ReadString("NUEVA", "N", ""), "-12");
}

TEST_F(IniFileTest, WritesSeeWhatOthersWroteMeanwhile) {
    os::TIniFile first(R"(C:\shared.ini)");
    os::TIniFile second(R"(C:\shared.ini)");
    ASSERT_TRUE(os::ForceDirectories(R"(C:\)"));
    first.WriteString("S", "a", "1");
    second.WriteString("S", "b", "2");
    EXPECT_EQ(first.ReadString("S", "b", ""), "2");
    EXPECT_EQ(ReadFile(Native("shared.ini")), "[S]\r\na=1\r\nb=2\r\n");
}

TEST_F(IniFileTest, TextsTheSyntaxCannotHoldAreRefused) {
    ASSERT_TRUE(os::ForceDirectories(R"(C:\)"));
    os::TIniFile ini(R"(C:\bad.ini)");
    EXPECT_THROW(ini.WriteString("S", "a=b", "1"), os::EIniFileException);
    EXPECT_THROW(ini.WriteString("S", "", "1"), os::EIniFileException);
    EXPECT_THROW(ini.WriteString("S]", "a", "1"), os::EIniFileException);
    EXPECT_THROW(ini.WriteString("S", "a", "two\nlines"), os::EIniFileException);
    EXPECT_FALSE(os::FileExists(R"(C:\bad.ini)"));
}

} // namespace
