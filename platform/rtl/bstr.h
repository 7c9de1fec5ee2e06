#pragma once
// The counted COM string (BSTR) that crosses module boundaries: a UTF-16
// buffer preceded by its length in bytes (32 bits) and followed by a NUL.
// The pointer designates the first character.  Allocated and freed only
// through these routines, so that whoever receives one can free it.
// The host runtime's counted wide string uses the same layout here.
#include <cstdint>
#include <string>
#include <string_view>

namespace rtl {

using BSTR = char16_t*;

BSTR SysAllocString(const char16_t* z);                  // null gives null
BSTR SysAllocStringLen(const char16_t* s, std::uint32_t chars);
void SysFreeString(BSTR s);                               // null is fine
std::uint32_t SysStringLen(BSTR s);                       // in characters; null is 0

BSTR BstrFromUtf8(std::string_view s);
std::string BstrToUtf8(BSTR s);                           // null is ""

// Owns one BSTR.
class TBstr {
public:
    TBstr() = default;
    explicit TBstr(std::string_view utf8) : p_(BstrFromUtf8(utf8)) {}
    TBstr(const TBstr&) = delete;
    TBstr& operator=(const TBstr&) = delete;
    TBstr(TBstr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    ~TBstr() { SysFreeString(p_); }
    BSTR get() const { return p_; }
    BSTR* out() { SysFreeString(p_); p_ = nullptr; return &p_; }
    BSTR release() { BSTR r = p_; p_ = nullptr; return r; }
    std::string str() const { return BstrToUtf8(p_); }

private:
    BSTR p_ = nullptr;
};

} // namespace rtl
