#pragma once
// Demo stores: deterministic payroll data for trying and testing the module.
//
// Sizes, by the number of accumulated payroll rows (NM_ACUMU):
//   "tiny"    2 companies, 4 employees each, 3 months, 6 concepts (kinds I, E
//             and P), 3 group types with 8 groups: 144 rows
//   "small"   10 000 rows      "medium"  100 000 rows
//   "large"   1 000 000 rows   or a row count given as digits
// Every store has cost centres, employees with Spanish names, company logos
// (24-bit .bmp), concept groups and group types, the pre-payroll (NM_PRENO:
// one row per employee, month and concept), contract extensions (NM_PRORR)
// and one note.  The same size and seed give the same content; only the
// demo user's secret and its hash differ from one build to the next.
//
// The demo user "DEMO" (type D, every flag "S", every company and program, no
// launch token) gets a fresh random secret, written to <store>.secret (one
// line, mode 0600); the secret itself is printed nowhere.
#include <cstdint>
#include <string>
#include <string_view>

namespace appserver {

constexpr std::string_view kDemoUser = "DEMO";

struct TDemoStore {
    std::string StorePath;
    std::string SecretPath;
    long long AccumulationRows = 0;
    long long PrePayrollRows = 0;
    int Companies = 0;
    int EmployeesPerCompany = 0;
};

// Raises rtl::EConvertError for an unknown size, rtl::EFCreateError when the
// store exists and overwrite is false, and EDatabaseError on database
// failures; nothing is left behind on failure.
TDemoStore CreateDemoStore(const std::string& path, std::string_view size, std::uint64_t seed,
                           bool overwrite = false);

} // namespace appserver
