// The error-display library, loaded at run time by its Windows name as the
// module loads it, shows the error through the shared driver.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include "libs/MSdError/MSdError.h"
#include "platform/os/dynlib.h"
#include "platform/rtl/bstr.h"
#include "vcl_fixture.h"

using namespace vcltest;

// Loads the library afresh for each test and resolves its routine, so the tests call it through a
// pointer and not through a link-time symbol.
class MSdErrorTest : public TVclTest {
protected:
    void SetUp() override {
        TVclTest::SetUp();
        library = os::LoadLibrary("MSdError.dll");
        ASSERT_NE(library, 0u) << os::LastLibraryError();
        // The cast is unchecked: TPGnMostrarError has to match the exported routine's real
        // signature.
        show = reinterpret_cast<TPGnMostrarError>(os::GetProcAddress(library, "PGnMostrarError"));
        ASSERT_NE(show, nullptr);
    }
    void TearDown() override {
        // googletest runs TearDown even after a failed ASSERT in SetUp, so the handle may still be
        // 0 here.
        if (library) os::FreeLibrary(library);
        TVclTest::TearDown();
    }
    os::HMODULE library = 0;
    TPGnMostrarError show = nullptr;
};

TEST_F(MSdErrorTest, ShowsTitleKindClassAndMessageThroughTheDriver) {
    TTestForm& f = CreateTestForm();
    // Drops what creating the form logged, so the count at the end covers the displays alone.
    f.log.clear();
    struct Case {
        const char* kind;
        std::unique_ptr<rtl::Exception> error;
        const char* className;
    };
    Case cases[] = {
        {"D", std::make_unique<rtl::EDatabaseError>("Field 'COD_EMPR' not found"), "EDatabaseError"},
        {"C", std::make_unique<rtl::EConvertError>("'12a' is not a valid integer value"), "EConvertError"},
        {"R", std::make_unique<rtl::EOutOfResources>("Out of system resources"), "EOutOfResources"},
        {"X", std::make_unique<rtl::Exception>("Tipo de Usuario Invalido"), "Exception"},
        {"G", nullptr, ""},
    };
    rtl::TBstr title("Reporte de Grupos de Conceptos por Valos y Cantidad");
    for (Case& c : cases) {
        rtl::TBstr kind(c.kind);
        show(f.Handle(), title.get(), kind.get(), 0, c.error.get());
    }
    auto shown = driver.RecordOf(vcl::TUiInteraction::Error);
    ASSERT_EQ(shown.size(), std::size(cases));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].Caption, "Reporte de Grupos de Conceptos por Valos y Cantidad");
        EXPECT_EQ(shown[i].Kind, cases[i].kind);
        // The errors are held as rtl::Exception pointers, so the derived name has to be found at
        // run time. The "G" case has no error object and expects an empty class and text.
        EXPECT_EQ(shown[i].ClassName, cases[i].className);
        EXPECT_EQ(shown[i].Text, cases[i].error ? cases[i].error->Message() : "");
    }
    // The display is modal.
    EXPECT_EQ(f.log.size(), 2 * std::size(cases));
    EXPECT_EQ(f.log.front(), "modal begin");
}

TEST_F(MSdErrorTest, TheLibraryIsANativeSharedObjectExportingTheRoutineUnmangled) {
    std::string path = std::string(MORVEX_BIN_DIR) + "/libMSdError.so";
    EXPECT_EQ(os::FindLibrary("MSdError.dll"), path);
    void* handle = dlopen(path.c_str(), RTLD_NOW);
    ASSERT_NE(handle, nullptr) << dlerror();
    // The library is already loaded by the fixture, so dlopen returns that same instance and the
    // two addresses must agree.
    EXPECT_EQ(dlsym(handle, "PGnMostrarError"), reinterpret_cast<void*>(show));
    // Gives back this test's own reference; the fixture's stays until TearDown.
    dlclose(handle);
}

TEST_F(MSdErrorTest, NullTextsReadAsEmptyAndADriverFailureStaysInside) {
    show(0, nullptr, nullptr, 0, nullptr);
    ASSERT_EQ(driver.Record().size(), 1u);
    EXPECT_EQ(driver.Record()[0].Caption, "");
    EXPECT_EQ(driver.Record()[0].Kind, "");
    // A driver that fails does not take the caller down.
    struct TFailingDriver : vcl::TScriptedDriver {
        void ShowError(const std::string&, const std::string&, const std::string&, const std::string&) override {
            throw rtl::EInvalidOperation("no display");
        }
    } failing;
    // Replaces the fixture's driver until the end of the test, so the next call meets the one that
    // throws.
    vcl::TUiDriverScope scope(failing);
    rtl::TBstr kind("X");
    rtl::Exception e("x");
    EXPECT_NO_THROW(show(0, nullptr, kind.get(), 0, &e));
    // The modal level must return to 0 on the failing path as well, or the application would still
    // count as being in a modal display.
    EXPECT_EQ(vcl::Application().ModalLevel(), 0);
}
