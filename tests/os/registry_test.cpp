// The current-user registry and the file that holds it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "os_fixture.h"
#include "platform/os/registry.h"

namespace {

// Runs os::TRegistry against a JSON file in the scratch folder, which the constructor selects
// before a test body starts. Tests go through the class and then look at the file with StoredJson,
// or write the file by hand and see how the class reacts. Using several registry objects in one
// test shows that values pass between them. The last test does the same across processes.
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
    EXPECT_EQ(reg.CurrentPath(), "CoSymUndoAsq");
    EXPECT_EQ(reg.ReadString("CusVerM"), "token-1");
    reg.WriteString("CusVerM", "");
    reg.CloseKey();

    os::TRegistry again;
    ASSERT_TRUE(again.OpenKey("cosymundoasq", false));  // names ignore letter case
    EXPECT_TRUE(again.ValueExists("cusverm"));
    EXPECT_EQ(again.ReadString("CUSVERM"), "");
    EXPECT_EQ(StoredJson(), nlohmann::json::parse(R"({"CoSymUndoAsq": {"CusVerM": ""}})"));
}

TEST_F(RegistryTest, AMissingValueReadsEmptyAndWritingCreatesIt) {
    os::TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("CoSymUndoAsq", true));
    EXPECT_FALSE(reg.ValueExists("CusVerM"));
    EXPECT_EQ(reg.ReadString("CusVerM"), "");
    reg.WriteString("CusVerM", "");
    EXPECT_TRUE(reg.ValueExists("CusVerM"));
    EXPECT_THROW(reg.ReadInteger("Missing"), os::ERegistryException);
}

TEST_F(RegistryTest, AKeyIsNotCreatedUnlessAsked) {
    os::TRegistry reg;
    EXPECT_FALSE(reg.KeyExists("CoSymUndoAsq"));
    EXPECT_FALSE(reg.OpenKey("CoSymUndoAsq", false));
    EXPECT_FALSE(reg.HasCurrentKey());
    EXPECT_FALSE(std::filesystem::exists(Store()));  // reading writes nothing
    EXPECT_FALSE(reg.ValueExists("CusVerM"));
}

TEST_F(RegistryTest, KeysNestAbsoluteAndRelative) {
    os::TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(R"(\Software\Tolvane\)", true));
    ASSERT_TRUE(reg.OpenKey("Morvex", true));  // below the open key
    EXPECT_EQ(reg.CurrentPath(), R"(Software\Tolvane\Morvex)");
    reg.WriteInteger("Ventanas", 3);
    reg.WriteString("Nombre", "Nómina ñ");
    ASSERT_TRUE(reg.OpenKey(R"(\Software)", false));
    EXPECT_TRUE(reg.KeyExists(R"(Tolvane\MORVEX)"));
    EXPECT_FALSE(reg.KeyExists("Morvex"));

    os::TRegistry reader;
    ASSERT_TRUE(reader.OpenKeyReadOnly(R"(Software\Tolvane\Morvex)"));
    EXPECT_EQ(reader.ReadInteger("Ventanas"), 3);
    EXPECT_EQ(reader.ReadString("Nombre"), "Nómina ñ");
    EXPECT_THROW(reader.ReadString("Ventanas"), os::ERegistryException);
    EXPECT_THROW(reader.ReadInteger("Nombre"), os::ERegistryException);
    EXPECT_THROW(reader.WriteString("Nombre", "x"), os::ERegistryException);

    EXPECT_TRUE(reg.DeleteKey(R"(\Software\Tolvane)"));
    EXPECT_FALSE(reg.KeyExists(R"(\Software\Tolvane\Morvex)"));
    EXPECT_FALSE(reg.DeleteKey(R"(\Software\Tolvane)"));
}

TEST_F(RegistryTest, ValuesCanBeRemoved) {
    os::TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("CoSymUndoAsq", true));
    reg.WriteString("CusVerM", "x");
    EXPECT_TRUE(reg.DeleteValue("cusverm"));
    EXPECT_FALSE(reg.ValueExists("CusVerM"));
    EXPECT_FALSE(reg.DeleteValue("CusVerM"));
}

TEST_F(RegistryTest, OtherRootKeysHaveNoStore) {
    os::TRegistry launcher;
    // The key is made under the current user first, so that not finding it below shows that the
    // roots are kept apart.
    ASSERT_TRUE(launcher.OpenKey("CoSymUndoAsq", true));
    os::TRegistry reg;
    reg.SetRootKey(os::HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(reg.KeyExists("CoSymUndoAsq"));
    // Asking to create does not help under this root, and the write that follows raises instead of
    // losing the value silently.
    EXPECT_FALSE(reg.OpenKey("CoSymUndoAsq", true));
    EXPECT_EQ(reg.ReadString("CusVerM"), "");
    EXPECT_THROW(reg.WriteString("CusVerM", "x"), os::ERegistryException);
}

TEST_F(RegistryTest, WritingToAKeyRemovedMeanwhileFails) {
    os::TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("CoSymUndoAsq", true));
    os::TRegistry other;
    ASSERT_TRUE(other.DeleteKey("CoSymUndoAsq"));
    try {
        reg.WriteString("CusVerM", "x");
        FAIL() << "no exception";
    } catch (const os::ERegistryException& e) {
        EXPECT_EQ(e.Message(), "Failed to set data for 'CusVerM': the key no longer exists");
    }
}

TEST_F(RegistryTest, TheStoreIsPrivateAndInTheConfigurationFolderByDefault) {
    // Without the override the store falls back to XDG_CONFIG_HOME, which the base fixture has
    // pointed into the scratch folder.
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
    // This is valid JSON, but a boolean is not a kind of value the store accepts.
    const std::string broken = R"({"CoSymUndoAsq": {"CusVerM": true}})";
    WriteFile(Store(), broken);
    os::TRegistry reg;
    EXPECT_THROW(reg.KeyExists("CoSymUndoAsq"), os::ERegistryException);
    // Even creating an unrelated key has to fail, since rewriting the file would lose the content
    // that could not be understood.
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
    // The file had to be removed first, because a folder cannot be created over it.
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
                    reg.WriteInteger("w" + std::to_string(w) + "v" + std::to_string(v), w * 1000 + v);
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
    EXPECT_EQ(reg.ReadInteger("w3v39"), 3039);
}

} // namespace
