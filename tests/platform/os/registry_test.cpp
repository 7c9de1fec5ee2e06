// The current-user registry and the file that holds it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "os_fixture.h"
#include "platform/os/registry.h"

namespace {

class RegistryTest : public TOsTest {
protected:
    RegistryTest() { SetEnv("MORVEX_HKCU", Store()); }
    std::string Store() const { return Scratch("registry/hkcu.json"); }
    nlohmann::json StoredJson() const { return nlohmann::json::parse(ReadFile(Store())); }
};

TEST_F(RegistryTest, TheLaunchTokenIsReadAndEmptiedAsTheModuleDoes) {
    {
        os::TRegistry launcher;
        ASSERT_TRUE(launcher.OpenKey("CoSymUndoAsq", true));
        launcher.WriteString("CusVerM", "token-1");
    }
    os::TRegistry reg(os::KEY_ALL_ACCESS | os::KEY_WOW64_64KEY);
    reg.SetRootKey(os::HKEY_CURRENT_USER);
    ASSERT_TRUE(reg.KeyExists("CoSymUndoAsq"));
    ASSERT_TRUE(reg.OpenKey("CoSymUndoAsq", false));
    EXPECT_EQ(reg.ReadString("CusVerM"), "token-1");
    reg.WriteString("CusVerM", "");
    reg.CloseKey();

    os::TRegistry again;
    ASSERT_TRUE(again.OpenKey("cosymundoasq", false));  // names ignore letter case
    EXPECT_EQ(again.ReadString("CUSVERM"), "");
    EXPECT_EQ(StoredJson(), nlohmann::json::parse(R"({"CoSymUndoAsq": {"CusVerM": ""}})"));
}

TEST_F(RegistryTest, AMissingValueReadsEmptyAndWritingCreatesIt) {
    os::TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("CoSymUndoAsq", true));
    EXPECT_EQ(reg.ReadString("CusVerM"), "");
    EXPECT_EQ(StoredJson(), nlohmann::json::parse(R"({"CoSymUndoAsq": {}})"));
    reg.WriteString("CusVerM", "");
    EXPECT_EQ(StoredJson(), nlohmann::json::parse(R"({"CoSymUndoAsq": {"CusVerM": ""}})"));
}

TEST_F(RegistryTest, AKeyIsNotCreatedUnlessAsked) {
    os::TRegistry reg;
    EXPECT_FALSE(reg.KeyExists("CoSymUndoAsq"));
    EXPECT_FALSE(reg.OpenKey("CoSymUndoAsq", false));
    EXPECT_EQ(reg.ReadString("CusVerM"), "");
    EXPECT_FALSE(std::filesystem::exists(Store()));  // reading writes nothing
}

TEST_F(RegistryTest, KeysNestAbsoluteAndRelative) {
    os::TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(R"(\Software\Tolvane\)", true));
    ASSERT_TRUE(reg.OpenKey("Morvex", true));  // below the open key
    reg.WriteString("Nombre", "Nómina ñ");
    EXPECT_EQ(StoredJson()["Software\\Tolvane\\Morvex"]["Nombre"], "Nómina ñ");
    ASSERT_TRUE(reg.OpenKey(R"(\Software)", false));
    EXPECT_TRUE(reg.KeyExists(R"(Tolvane\MORVEX)"));
    EXPECT_FALSE(reg.KeyExists("Morvex"));

    os::TRegistry reader;
    ASSERT_TRUE(reader.OpenKey(R"(Software\Tolvane\Morvex)", false));
    EXPECT_EQ(reader.ReadString("Nombre"), "Nómina ñ");
}

TEST_F(RegistryTest, AnIntegerValueIsNoText) {
    WriteFile(Store(), R"({"CoSymUndoAsq": {"CusVerM": 3}})");
    os::TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("CoSymUndoAsq", false));
    try {
        reg.ReadString("CusVerM");
        FAIL() << "no exception";
    } catch (const os::ERegistryException& e) {
        EXPECT_EQ(e.Message(), "Invalid data type for 'CusVerM'");
    }
}

TEST_F(RegistryTest, OtherRootKeysHaveNoStore) {
    os::TRegistry launcher;
    ASSERT_TRUE(launcher.OpenKey("CoSymUndoAsq", true));
    os::TRegistry reg;
    reg.SetRootKey(os::HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(reg.KeyExists("CoSymUndoAsq"));
    EXPECT_FALSE(reg.OpenKey("CoSymUndoAsq", true));
    EXPECT_EQ(reg.ReadString("CusVerM"), "");
    EXPECT_THROW(reg.WriteString("CusVerM", "x"), os::ERegistryException);
}

TEST_F(RegistryTest, WritingToAKeyRemovedMeanwhileFails) {
    os::TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("CoSymUndoAsq", true));
    WriteFile(Store(), "{}");  // another program removed the key
    try {
        reg.WriteString("CusVerM", "x");
        FAIL() << "no exception";
    } catch (const os::ERegistryException& e) {
        EXPECT_EQ(e.Message(), "Failed to set data for 'CusVerM': the key no longer exists");
    }
}

TEST_F(RegistryTest, TheStoreIsPrivateAndInTheConfigurationFolderByDefault) {
    UnsetEnv("MORVEX_HKCU");
    os::TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("CoSymUndoAsq", true));
    reg.WriteString("CusVerM", "x");
    std::string file = Scratch("config/morvex/hkcu.json");
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(ModeOf(file), 0600u);
    EXPECT_EQ(ModeOf(Scratch("config/morvex")), 0700u);
}

TEST_F(RegistryTest, ABrokenStoreIsReportedAndLeftAlone) {
    const std::string broken = R"({"CoSymUndoAsq": {"CusVerM": true}})";
    WriteFile(Store(), broken);
    os::TRegistry reg;
    EXPECT_THROW(reg.KeyExists("CoSymUndoAsq"), os::ERegistryException);
    EXPECT_THROW(reg.OpenKey("Other", true), os::ERegistryException);
    EXPECT_EQ(ReadFile(Store()), broken);

    WriteFile(Store(), "{ not json");
    try {
        reg.KeyExists("CoSymUndoAsq");
        FAIL() << "no exception";
    } catch (const os::ERegistryException& e) {
        EXPECT_NE(e.Message().find(Store()), std::string::npos) << e.Message();
    }
}

TEST_F(RegistryTest, AStoreThatCannotBeWrittenRaisesAtTheWrite) {
    os::TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("CoSymUndoAsq", true));
    // The store's path now names a folder: it can be neither read nor replaced.
    std::filesystem::remove(Store());
    std::filesystem::create_directories(Store());
    EXPECT_THROW(reg.WriteString("CusVerM", "x"), os::ERegistryException);
}

// Two processes that write at once both keep their values.
TEST_F(RegistryTest, ConcurrentWritersLoseNothing) {
    constexpr int kWriters = 4;
    constexpr int kValues = 40;
    { os::TRegistry reg; ASSERT_TRUE(reg.OpenKey("Concurrent", true)); }
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int status = 0;
            try {
                os::TRegistry reg;
                if (!reg.OpenKey("Concurrent", false)) status = 2;
                for (int v = 0; v < kValues && status == 0; ++v)
                    reg.WriteString("w" + std::to_string(w) + "v" + std::to_string(v), std::to_string(w * 1000 + v));
            } catch (...) {
                status = 1;
            }
            ::_exit(status);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = -1;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    nlohmann::json stored = StoredJson();
    ASSERT_TRUE(stored.contains("Concurrent"));
    EXPECT_EQ(stored["Concurrent"].size(), static_cast<std::size_t>(kWriters * kValues));
    os::TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("Concurrent", false));
    EXPECT_EQ(reg.ReadString("w3v39"), "3039");
}

} // namespace
