// Where the outputs of a request go: the places are checked before the
// login, the folders the host makes are private, and a run that cannot write
// one of its outputs says which were written.
#include <sys/resource.h>
#include <sys/stat.h>

#include "host_fixture.h"

namespace {

class OutputPlaces : public HostTest {
protected:
    void SetUp() override {
        store_ = DemoStore("store.db");
        std::ofstream(Folder.File("a-file")) << "x";
        std::filesystem::create_directories(Folder.File("a-folder"));
    }

    std::vector<std::string> Request(const std::vector<std::string>& more) const {
        std::vector<std::string> args = {"run", "--store", store_.StorePath, "--user", "DEMO", "--secret-file",
                                         store_.SecretPath, "--company", "1", "--from", "2024-01-01", "--to",
                                         "2024-12-31", "--group", "Salario"};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }

    static unsigned Mode(const std::string& path) {
        struct stat st{};
        return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
    }

    appserver::TDemoStore store_;
};

TEST_F(OutputPlaces, AreRefusedBeforeTheLoginWithThePathAndTheReason) {
    const std::string file = Folder.File("a-file"), dir = Folder.File("a-folder");
    struct TCase {
        std::vector<std::string> Options;
        std::string Message;
    } cases[] = {
        {{"--pdf", Folder.File("missing/report.pdf")},
         "the PDF file " + Folder.File("missing/report.pdf") + " cannot be written: the folder " +
             Folder.File("missing") + " does not exist"},
        {{"--pdf", dir}, "the PDF file " + dir + " cannot be written: it is a folder"},
        {{"--pdf", file + "/report.pdf"},
         "the PDF file " + file + "/report.pdf cannot be written: " + file + " is not a folder"},
        {{"--pdf", "/proc/self/report.pdf"}, "the PDF file /proc/self/report.pdf cannot be written: "},
        {{"--png", file}, "the PNG folder " + file + " cannot be written: it is not a folder"},
        {{"--png", file + "/pages"}, "the PNG folder " + file + "/pages cannot be written: " + file + " is not a folder"},
        {{"--png", "/proc/self/pages/more"}, "the PNG folder /proc/self/pages/more cannot be written: "},
        {{"--png", "/proc/self"}, "the PNG folder /proc/self cannot be written: "},
    };
    int n = 0;
    for (const TCase& c : cases) {
        const THostRun r = Host(Request(c.Options), "case-" + std::to_string(n++));
        EXPECT_NE(r.Status, 0) << c.Options.back();
        EXPECT_EQ(r.LastErrLine().rfind("mnmdorva: " + c.Message, 0), 0u) << r.Err;
        EXPECT_EQ(r.Err.find("Logging in"), std::string::npos) << r.Err;
        EXPECT_EQ(r.Err.find("filesystem error"), std::string::npos) << r.Err;
    }
    EXPECT_FALSE(std::filesystem::exists("/proc/self/pages"));
}

TEST_F(OutputPlaces, FoldersTheHostMakesAreTheUsersAloneWhateverTheUmask) {
    ::chmod(Folder.File("a-folder").c_str(), 0755);
    const mode_t saved = ::umask(0);
    const THostRun made = Host(Request({"--excel", "--png", Folder.File("pages/new"), "--documents",
                                        Folder.File("documents")}));
    const THostRun kept = Host(Request({"--png", Folder.File("a-folder")}), "kept");
    const THostRun demo = Host({"demo", "--folder", Folder.File("demo/new")}, "demo");
    ::umask(saved);
    ASSERT_EQ(made.Status, 0) << made.Err;
    ASSERT_EQ(kept.Status, 0) << kept.Err;
    ASSERT_EQ(demo.Status, 0) << demo.Err;
    for (const char* folder : {"pages", "pages/new", "documents", "documents/Tolvane", "documents/Tolvane/Morvex",
                               "documents/Tolvane/Morvex/MNmDorva", "demo", "demo/new"})
        EXPECT_EQ(Mode(Folder.File(folder)), 0700u) << folder;
    EXPECT_EQ(Mode(Folder.File("a-folder")), 0755u);
    for (const char* file : {"pages/new/pagina-001.png", "documents/Tolvane/Morvex/MNmDorva/RptNmDORVA.xls",
                             "a-folder/pagina-001.png"})
        EXPECT_EQ(Mode(Folder.File(file)), 0600u) << file;
}

TEST_F(OutputPlaces, AnOutputOverTheFileSizeLimitIsReportedWithTheOnesWritten) {
    // The .xls of this request is some 7 KB, its PDF some 40 KB.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 20 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const THostRun r = Host(Request({"--excel", "--pdf", Folder.File("report.pdf")}));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ASSERT_NE(r.Status, -1) << "ended by a signal";
    EXPECT_NE(r.Status, 0);
    const std::string xls = Folder.File("docs/Tolvane/Morvex/MNmDorva/RptNmDORVA.xls");
    EXPECT_EQ(r.LastErrLine(), "mnmdorva: not every output was written: not written: the PDF " +
                                   Folder.File("report.pdf") + " (cannot write \"" + Folder.File("report.pdf") +
                                   "\": File too large); written: the .xls " + xls)
        << r.Err;
    EXPECT_NE(r.Out.find("xls: " + xls + "\n"), std::string::npos) << r.Out;
    EXPECT_TRUE(std::filesystem::exists(xls));
    EXPECT_FALSE(std::filesystem::exists(Folder.File("report.pdf")));
}

} // namespace
