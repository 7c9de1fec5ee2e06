/*
 * Checks the registry that maps a server name and a computer to the library and store that serve
 * it. Registrations go into a JSON file when saved and are read back by constructing another
 * registry on the same path, which is how the tests tell what reached the disk from what is only
 * in memory. Lookups treat the several spellings of this computer as one. A second set of
 * registrations lives in the process itself, takes precedence over the file, and has to be cleared
 * once a test is done with it.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "appserver/server_fixture.h"
#include "platform/remote/registration.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"

using remote::TServerRegistry;
using test_appserver::TScratchFolder;

TEST(ServerRegistry, LookupsByNameAndComputer) {
    TScratchFolder folder;
    TServerRegistry registry(folder.File("servers.json"));
    // The same name is registered here for this computer and below for SRV-NOMINA; both entries
    // must stand side by side, because the computer is part of the key.
    registry.Register({"MNmDorva.MNmDorvaDmr", "", {"/lib/local.so", "/data/local.db"}});
    registry.Register({"{6F1A2B3C-0000-4D5E-9F00-1234567890AB}", "localhost", {"/lib/guid.so", "/data/guid.db"}});
    registry.Register({"MNmDorva.MNmDorvaDmr", "SRV-NOMINA", {"/lib/remote.so", "/data/remote.db"}});

    // The host name is asked for at run time, so the rows that use it hold on whatever machine
    // runs the tests.
    const std::string host = remote::ThisComputerName();
    struct TCase {
        std::string Server;
        std::string Computer;
        std::string Store;  // "" when nothing matches
    } cases[] = {
        {"MNmDorva.MNmDorvaDmr", "", "/data/local.db"},
        {"mnmdorva.mnmdorvadmr", "localhost", "/data/local.db"},
        {"MNmDorva.MNmDorvaDmr", ".", "/data/local.db"},
        {"MNmDorva.MNmDorvaDmr", host, "/data/local.db"},
        {"MNmDorva.MNmDorvaDmr", rtl::UpperCase(host), "/data/local.db"},
        {"MNmDorva.MNmDorvaDmr", " LOCALHOST ", "/data/local.db"},
        {"MNmDorva.MNmDorvaDmr", "srv-nomina", "/data/remote.db"},
        {"MNmDorva.MNmDorvaDmr", "otro-servidor", ""},
        {"6f1a2b3c-0000-4d5e-9f00-1234567890ab", "", "/data/guid.db"},
        {"{6F1A2B3C-0000-4D5E-9F00-1234567890AB}", host, "/data/guid.db"},
        {"{6F1A2B3C-0000-4D5E-9F00-1234567890AB}", "srv-nomina", ""},
        {"MNmDorvaBD.MNmDorva", "", ""},
    };
    for (const TCase& c : cases) {
        const remote::TServerRegistration* found = registry.Find(c.Server, c.Computer);
        // A miss gives a null pointer, which is turned into "" so that one column of the table
        // covers hits and misses alike.
        EXPECT_EQ(found ? found->Endpoint.StorePath : "", c.Store) << c.Server << " on '" << c.Computer << "'";
    }
    // A fully qualified name of this machine is this machine too.
    EXPECT_TRUE(remote::IsThisComputer(host + ".example.org"));
    // Only a domain after the host name is accepted; a prefix makes it another computer.
    EXPECT_FALSE(remote::IsThisComputer("otro-" + host));
}

TEST(ServerRegistry, SavedFileReadsBackAndReplacesByServerAndComputer) {
    TScratchFolder folder;
    const std::string path = folder.File("config/morvex/servers.json");
    {
        TServerRegistry registry(path);
        EXPECT_TRUE(registry.Entries().empty());  // no file yet
        registry.Register({"MNmDorva.MNmDorvaDmr", "localhost", {"/lib/a.so", "/data/a.db"}});
        registry.Register({"MNmDorvaBD.MNmDorva", "", {"/lib/a.so", "/data/a.db"}});
        registry.Save();
    }
    {
        TServerRegistry registry(path);
        // Both entries must come from the file, as the registry that made them is gone by now.
        ASSERT_EQ(registry.Entries().size(), 2u);
        EXPECT_EQ(registry.Entries()[0].Computer, "");  // this computer is written as ""
        // Registering a name again for the same computer replaces it.
        registry.Register({"mnmdorva.mnmdorvadmr", ".", {"/lib/b.so", "/data/b.db"}});
        // The entry was registered with an empty computer and is removed as "localhost", which is
        // the same key. The second call finds nothing left and says so by returning false.
        EXPECT_TRUE(registry.Unregister("MNmDorvaBD.MNmDorva", "localhost"));
        EXPECT_FALSE(registry.Unregister("MNmDorvaBD.MNmDorva", "localhost"));
        registry.Save();
    }
    // Two entries, less the one unregistered, with the other replaced and not added again, leave
    // one entry in the file.
    TServerRegistry registry(path);
    ASSERT_EQ(registry.Entries().size(), 1u);
    EXPECT_EQ(registry.Entries()[0].Endpoint.LibraryPath, "/lib/b.so");
    EXPECT_EQ(registry.Entries()[0].Endpoint.StorePath, "/data/b.db");
    // The one entry at the top is the config folder; the next line looks into the innermost
    // folder, where the file itself lies.
    EXPECT_EQ(folder.Entries().size(), 1u);  // no temporary file left beside
    EXPECT_EQ(std::filesystem::directory_iterator(folder.File("config/morvex"))->path().filename(), "servers.json");
}

TEST(ServerRegistry, InvalidFilesAreClearErrors) {
    TScratchFolder folder;
    // The first text is not complete JSON; the others parse but have the wrong shape: no object at
    // the top, no server name, no list of servers, and a name that is only a blank.
    const std::pair<const char*, const char*> files[] = {
        {"broken.json", "{ \"servers\": [ "},
        {"list.json", "[1, 2, 3]"},
        {"noserver.json", "{\"servers\": [{\"computer\": \"\", \"library\": \"a\", \"store\": \"b\"}]}"},
        {"notalist.json", "{\"servers\": {\"server\": \"x\"}}"},
        {"emptyname.json", "{\"servers\": [{\"server\": \" \", \"library\": \"a\", \"store\": \"b\"}]}"},
    };
    for (const auto& [name, text] : files) {
        std::ofstream(folder.File(name)) << text;
        try {
            // Reading happens in the constructor, so merely creating the registry has to throw.
            TServerRegistry registry(folder.File(name));
            ADD_FAILURE() << name << " was read";
        } catch (const rtl::EOleError& e) {
            // Only the start is compared: the message must name the file, while the reason after
            // the colon may be worded freely.
            EXPECT_EQ(e.Message().rfind("Server registry " + folder.File(name) + ": ", 0), 0u) << e.Message();
        }
    }
}

// The sources are taken away one at a time, from the strongest to the weakest, and each step shows
// the next one taking over.
TEST(ServerRegistry, DefaultPathFollowsTheEnvironment) {
    ::setenv("MORVEX_REGISTRY", "/srv/morvex/servers.json", 1);
    ::setenv("XDG_CONFIG_HOME", "/home/ana/.cfg", 1);
    ::setenv("HOME", "/home/ana", 1);
    EXPECT_EQ(TServerRegistry::DefaultPath(), "/srv/morvex/servers.json");
    ::setenv("MORVEX_REGISTRY", "", 1);
    // An empty variable counts as one that is not set, so the path falls back to the configuration
    // folder.
    EXPECT_EQ(TServerRegistry::DefaultPath(), "/home/ana/.cfg/morvex/servers.json");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(TServerRegistry::DefaultPath(), "/home/ana/.config/morvex/servers.json");
}

TEST(ServerRegistry, RegistrationsOfThisProcessWinAndAreNeverWritten) {
    TScratchFolder folder;
    const std::string path = folder.File("servers.json");
    {
        TServerRegistry registry(path);
        registry.Register({"MNmDorva.MNmDorvaDmr", "", {"/lib/a.so", "/data/users.db"}});
        registry.Save();
    }
    const std::string before = test_appserver::ReadFile(path);
    // Another letter case and another spelling of this computer than in the file show that both
    // kinds of registration are matched by the same rules.
    remote::RegisterInProcess({"mnmdorva.mnmdorvadmr", "localhost", {"/lib/a.so", "/data/this-run.db"}});
    {
        TServerRegistry registry(path);
        const remote::TServerRegistration* found = registry.Find("MNmDorva.MNmDorvaDmr", "");
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->Endpoint.StorePath, "/data/this-run.db");
        EXPECT_EQ(registry.Find("MNmDorva.MNmDorvaDmr", "srv-nomina"), nullptr);  // only for its computer
        // The entries listed are those of the file alone, still with the user's store, although
        // the lookup above answered with the one of this run.
        ASSERT_EQ(registry.Entries().size(), 1u);
        EXPECT_EQ(registry.Entries()[0].Endpoint.StorePath, "/data/users.db");
        // Saving while the registration of this process is in force is the risky moment: if it
        // leaked into the entries, the comparison below would differ.
        registry.Save();
    }
    EXPECT_EQ(test_appserver::ReadFile(path), before);  // the user's file stays as it was
    EXPECT_THROW(remote::RegisterInProcess({" ", "", {"/lib/a.so", "/data/x.db"}}), rtl::EOleError);

    // These registrations outlive any registry object, so without this call later lookups of the
    // same name in this process would still get this run's store.
    remote::ClearInProcessRegistrations();
    EXPECT_EQ(TServerRegistry(path).Find("MNmDorva.MNmDorvaDmr", "")->Endpoint.StorePath, "/data/users.db");
}
