// Runs side by side: each reads the store it was given and finds its own
// launch token, and none of them changes the user's registrations.
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <future>
#include <regex>

#include "command_output.h"
#include "host_fixture.h"

namespace {

class ParallelRuns : public HostTest {
protected:
    // A request of the demo user on a store, written as a PDF.
    std::vector<std::string> Request(const appserver::TDemoStore& store, const std::string& pdf,
                                     const std::string& user = "DEMO", const std::string& secretFile = "") const {
        return {"run", "--store", store.StorePath, "--user", user, "--secret-file",
                secretFile.empty() ? store.SecretPath : secretFile, "--company", "1", "--from", "2000-01-01",
                "--to", "2026-12-31", "--group", "Salario", "--pdf", pdf};
    }

    // The report's text without the time it was made.
    static std::string ReportText(const std::string& pdf) {
        return std::regex_replace(CommandOutput("pdftotext -layout " + Quoted(pdf) + " -"),
                                  std::regex("Hora: [0-9:]+"), "Hora:");
    }
};

TEST_F(ParallelRuns, EachRunReadsTheStoreItWasGiven) {
    const appserver::TDemoStore stores[] = {DemoStore("alfa.db", 1), DemoStore("beta.db", 2)};
    const std::string names[] = {"Almacenes Alfa Ltda.", "Beta Industrial S.A."};
    for (int i = 0; i < 2; ++i) appserver::SaveCompany(stores[i].StorePath, {1, "E1", names[i], 900100200.0 + i, 169, {}});

    // The user's own registration, pointing elsewhere: no run may change it.
    const appserver::TDemoStore users = DemoStore("users.db", 3);
    appserver::TServerRegistrationRequest own;
    own.StorePath = users.StorePath;
    appserver::RegisterServer(own);
    const std::string registry = Read(Folder.File("servers.json"));

    std::string expected[2];
    for (int i = 0; i < 2; ++i) {
        const std::string pdf = Folder.File("alone-" + std::to_string(i) + ".pdf");
        THostRun alone = Host(Request(stores[i], pdf), "alone-" + std::to_string(i));
        ASSERT_EQ(alone.Status, 0) << alone.Err;
        expected[i] = ReportText(pdf);
        EXPECT_NE(expected[i].find(names[i]), std::string::npos) << expected[i];
    }
    ASSERT_NE(expected[0], expected[1]);

    std::vector<std::future<THostRun>> runs;
    for (int n = 0; n < 20; ++n)
        runs.push_back(std::async(std::launch::async, [&, n] {
            return Host(Request(stores[n % 2], Folder.File("run-" + std::to_string(n) + ".pdf")),
                        "run-" + std::to_string(n));
        }));
    for (int n = 0; n < 20; ++n) {
        THostRun run = runs[n].get();
        ASSERT_EQ(run.Status, 0) << "run " << n << ": " << run.Err;
        EXPECT_EQ(ReportText(Folder.File("run-" + std::to_string(n) + ".pdf")), expected[n % 2])
            << "run " << n << " on " << stores[n % 2].StorePath;
    }
    EXPECT_EQ(Read(Folder.File("servers.json")), registry);
}

TEST_F(ParallelRuns, LaunchesOfOneTokenUserEachFindTheirOwnToken) {
    const appserver::TDemoStore store = DemoStore("store.db");
    appserver::SaveUser(store.StorePath, {.Code = "DEMO", .TokenRequired = true});
    appserver::TServerRegistrationRequest registration;  // for load, which launches as the suite does
    registration.StorePath = store.StorePath;
    appserver::RegisterServer(registration);

    std::vector<std::future<THostRun>> runs;
    for (int n = 0; n < 10; ++n)
        runs.push_back(std::async(std::launch::async, [&, n] {
            return Host(Request(store, Folder.File("run-" + std::to_string(n) + ".pdf")), "run-" + std::to_string(n));
        }));
    for (int n = 0; n < 10; ++n) {
        THostRun run = runs[n].get();
        EXPECT_EQ(run.Status, 0) << "run " << n << ": " << run.Err;
    }
    // Every token was spent or removed by its own run.
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(Folder.File("run/morvex")))
        left.push_back(e.path().filename());
    EXPECT_TRUE(left.empty()) << left.front();

    // A run killed part-way leaves its token; the next run removes it, and
    // leaves the tokens of runs still going.
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const std::string killed = Folder.File("run/morvex/launch-params.run-" + std::to_string(ended) + "-7");
    const std::string running = Folder.File("run/morvex/launch-params.run-" + std::to_string(::getpid()) + "-7");
    for (const std::string& token : {killed, running}) std::ofstream(token) << "left";
    EXPECT_EQ(Host(Request(store, Folder.File("after.pdf")), "after").Status, 0);
    EXPECT_FALSE(std::filesystem::exists(killed));
    EXPECT_TRUE(std::filesystem::exists(running));
    std::filesystem::remove(running);

    // A launch without the menu's token is still refused.
    std::string secret = Read(store.SecretPath);
    secret.pop_back();
    THostRun load = Host({"load", "--", "", "DCOM", "", "", "DEMO", secret, "1D", "",
                          "MNmDORVA;01/01/2026 10:00:00"});
    EXPECT_NE(load.Status, 0);
    EXPECT_NE(load.Err.find("No ha ejecutado el programa a través del Menú MORVEX HCM"), std::string::npos) << load.Err;
}

} // namespace
