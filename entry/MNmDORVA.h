#pragma once
// The library's entry unit: the exported entry points the host calls, the
// creation of the module's forms and the tokeniser of the eighth launch
// argument.
#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/rtl/bstr.h"
#include "platform/rtl/stringlist.h"

namespace UPARAREP { class TfrmFormaReporte; }

namespace MNmDORVA {

// The parameter form as the load and resize entry points see it: set only
// once every object of a load exists.
extern UPARAREP::TfrmFormaReporte* gFrmReporte;
// The tokens of the eighth launch argument left by SepararParametros.
extern rtl::TStringList* gLsParametros;

void CrearFormas();
// Tokenises the eighth launch argument into gLsParametros and leaves in it
// the first token, in text order, that starts with "AND" in any letter case
// (empty when there is none).
void SepararParametros(std::string& pStArgumento);

// The load steps shared by both load entry points, on UTF-8 copies of the
// nine launch arguments; returns the parameter form's window handle.
std::uintptr_t CargarModulo(const std::string (&args)[9]);

} // namespace MNmDORVA

// The types of the exported entry points, for a host that finds them by
// name in the loaded library; each is checked against its declaration below.
namespace MNmDORVA::entry {
using TLoadDll = std::uintptr_t(rtl::BSTR, rtl::BSTR, rtl::BSTR, rtl::BSTR, rtl::BSTR, rtl::BSTR, rtl::BSTR,
                                rtl::BSTR, rtl::BSTR);
using TLoadDllW = std::uintptr_t(const char16_t*, const char16_t*, const char16_t*, const char16_t*,
                                 const char16_t*, const char16_t*, const char16_t*, const char16_t*,
                                 const char16_t*);
using TUnLoadDll = void();
using TServerQuery = void(rtl::BSTR*);
using TServerQueryW = const char16_t*(const char16_t**);
using TCambiarAltura = void(std::int32_t);
using TCambiarTamano = void(std::int32_t, std::int32_t);
using TCambiarTamanoW = void(rtl::BSTR, rtl::BSTR);

// Every exported entry point, by name.
inline constexpr const char* kNames[] = {"MSdLoadDll",       "MSdLoadDllW",       "MSdUnLoadDll",
                                         "getServerGuidNet",  "getServerNameNet",  "getServerPublicT",
                                         "getServerGuidNetW", "getServerNameNetW", "getServerPublicTW",
                                         "CambiarAltura",     "CambiarTamano",     "CambiarTamanoW"};
} // namespace MNmDORVA::entry

// The exported entry points.  On this platform both calling conventions of
// the host are the one C convention.
#define MORVEX_EXPORT extern "C" __attribute__((visibility("default")))

MORVEX_EXPORT std::uintptr_t MSdLoadDll(rtl::BSTR a1, rtl::BSTR a2, rtl::BSTR a3, rtl::BSTR a4, rtl::BSTR a5,
                                        rtl::BSTR a6, rtl::BSTR a7, rtl::BSTR a8, rtl::BSTR a9);
MORVEX_EXPORT std::uintptr_t MSdLoadDllW(const char16_t* a1, const char16_t* a2, const char16_t* a3,
                                         const char16_t* a4, const char16_t* a5, const char16_t* a6,
                                         const char16_t* a7, const char16_t* a8, const char16_t* a9);
MORVEX_EXPORT void MSdUnLoadDll();
MORVEX_EXPORT void getServerGuidNet(rtl::BSTR* result);
MORVEX_EXPORT void getServerNameNet(rtl::BSTR* result);
MORVEX_EXPORT void getServerPublicT(rtl::BSTR* result);
MORVEX_EXPORT const char16_t* getServerGuidNetW(const char16_t** out);
MORVEX_EXPORT const char16_t* getServerNameNetW(const char16_t** out);
MORVEX_EXPORT const char16_t* getServerPublicTW(const char16_t** out);
MORVEX_EXPORT void CambiarAltura(std::int32_t Alto);
MORVEX_EXPORT void CambiarTamano(std::int32_t Alto, std::int32_t Ancho);
MORVEX_EXPORT void CambiarTamanoW(rtl::BSTR Alto, rtl::BSTR Ancho);

static_assert(std::is_same_v<decltype(MSdLoadDll), MNmDORVA::entry::TLoadDll>);
static_assert(std::is_same_v<decltype(MSdLoadDllW), MNmDORVA::entry::TLoadDllW>);
static_assert(std::is_same_v<decltype(MSdUnLoadDll), MNmDORVA::entry::TUnLoadDll>);
static_assert(std::is_same_v<decltype(getServerGuidNet), MNmDORVA::entry::TServerQuery>);
static_assert(std::is_same_v<decltype(getServerNameNet), MNmDORVA::entry::TServerQuery>);
static_assert(std::is_same_v<decltype(getServerPublicT), MNmDORVA::entry::TServerQuery>);
static_assert(std::is_same_v<decltype(getServerGuidNetW), MNmDORVA::entry::TServerQueryW>);
static_assert(std::is_same_v<decltype(getServerNameNetW), MNmDORVA::entry::TServerQueryW>);
static_assert(std::is_same_v<decltype(getServerPublicTW), MNmDORVA::entry::TServerQueryW>);
static_assert(std::is_same_v<decltype(CambiarAltura), MNmDORVA::entry::TCambiarAltura>);
static_assert(std::is_same_v<decltype(CambiarTamano), MNmDORVA::entry::TCambiarTamano>);
static_assert(std::is_same_v<decltype(CambiarTamanoW), MNmDORVA::entry::TCambiarTamanoW>);
