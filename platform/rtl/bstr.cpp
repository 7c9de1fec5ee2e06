/*
 * Allocates, frees, measures and converts BSTRs. The pointer handed out lies 4 bytes into the
 * malloc block, just past the byte length, so freeing and measuring step back by 4 and work only
 * on pointers made here.
 */
#include "platform/rtl/bstr.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/rtl/strings.h"

namespace rtl {

BSTR SysAllocStringLen(const char16_t* s, std::uint32_t chars) {
    // For "abc" this is 4 + (3 + 1) * 2 = 12 bytes, and the stored length is 6, without the NUL.
    std::size_t bytes = sizeof(std::uint32_t) + (static_cast<std::size_t>(chars) + 1) * sizeof(char16_t);
    auto* block = static_cast<unsigned char*>(std::malloc(bytes));
    if (!block) throw std::bad_alloc();
    std::uint32_t len = chars * sizeof(char16_t);
    std::memcpy(block, &len, sizeof len);
    auto* text = reinterpret_cast<char16_t*>(block + sizeof(std::uint32_t));
    if (s) std::memcpy(text, s, chars * sizeof(char16_t));
    else std::memset(text, 0, chars * sizeof(char16_t));
    text[chars] = 0;
    return text;
}

BSTR SysAllocString(const char16_t* z) {
    if (!z) return nullptr;
    std::uint32_t n = 0;
    while (z[n]) ++n;
    return SysAllocStringLen(z, n);
}

void SysFreeString(BSTR s) {
    if (s) std::free(reinterpret_cast<unsigned char*>(s) - sizeof(std::uint32_t));
}

std::uint32_t SysStringLen(BSTR s) {
    if (!s) return 0;
    std::uint32_t len;
    std::memcpy(&len, reinterpret_cast<unsigned char*>(s) - sizeof(std::uint32_t), sizeof len);
    // The length comes from the prefix, so embedded NULs count as characters.
    return len / sizeof(char16_t);
}

BSTR BstrFromUtf8(std::string_view s) {
    std::u16string w = Utf8ToUtf16(s);
    // An empty text gives an allocated empty string, not null.
    return SysAllocStringLen(w.data(), static_cast<std::uint32_t>(w.size()));
}

std::string BstrToUtf8(BSTR s) {
    if (!s) return {};
    return Utf16ToUtf8(std::u16string_view(s, SysStringLen(s)));
}

} // namespace rtl
