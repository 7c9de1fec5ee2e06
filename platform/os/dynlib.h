#pragma once
// Dynamic libraries by their Windows names.  The module loads its helper
// libraries as "MSdError.dll" and "MSdParams.dll"; here a name "Name.dll"
// (or a bare "Name", as Windows adds ".dll") stands for the native
// "libName.so".  A name with any other extension ("libm.so.6") is taken as
// it is.
//
// A bare name is searched, in this order, in
//   1. each folder of $MORVEX_LIBRARY_PATH (colon-separated),
//   2. the folder of the platform library itself (the host, the module and
//      the helper libraries are installed side by side),
//   3. the system's own search (LD_LIBRARY_PATH, the cache, ...).
// The first folder that has the file decides: when that file fails to load
// the call fails, as on Windows.  A name with a folder (a Windows or native
// path) is mapped (winpath.h) and opened there only.
//
// Handles are opaque, 0 on failure like the Windows calls; loading a library
// again gives the same handle and needs one more FreeLibrary.
#include <cstdint>
#include <string>
#include <string_view>

namespace os {

using HMODULE = std::uintptr_t;

HMODULE LoadLibrary(std::string_view name);
// The exported routine or object of that name; nullptr when missing or when
// the handle is 0.
void* GetProcAddress(HMODULE module, const std::string& procName);
bool FreeLibrary(HMODULE module);

// The native file name for a library name: "MSdError.dll" -> "libMSdError.so".
std::string LibraryFileName(std::string_view name);
// The native path LoadLibrary would open for a name: the mapped path for a
// name with a folder, the first search folder that has the file, else the
// bare file name left to the system's search.
std::string FindLibrary(std::string_view name);
// The folder that holds the platform library.
std::string PlatformLibraryFolder();
// Why the last failed LoadLibrary of this thread failed.
std::string LastLibraryError();

} // namespace os
