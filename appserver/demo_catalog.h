#pragma once
// The fixed catalogue the demo stores are built from: companies, cost
// centres, payroll concepts, concept groups and group types, and the given
// names and surnames of the employees.
#include <cstdint>
#include <span>
#include <string_view>

namespace appserver::demo {

struct TCompany {
    int Code;
    std::string_view Initials;
    std::string_view Name;
    double Nit;
    std::uint32_t Colour;  // of the logo, 0xRRGGBB
};

struct TGroupType {
    int Code;
    std::string_view Name;
};

struct TGroup {
    int Code;
    std::string_view Name;
    int Type;
};

// A payroll concept, its kind (I income, E deduction, P provision) and the
// groups it counts in (0 ends the list).
struct TConcept {
    int Code;
    std::string_view Name;
    char Kind;
    double Weight;  // share of the monthly salary it usually amounts to
    int Groups[2];
};

std::span<const TCompany> Companies();
std::span<const std::string_view> CostCentres();
std::span<const TGroupType> GroupTypes();
std::span<const TGroup> Groups();
// The first six concepts are three incomes, two deductions and one
// provision, so the smallest store holds every kind.
std::span<const TConcept> Concepts();
std::span<const std::string_view> GivenNames();
std::span<const std::string_view> Surnames();

} // namespace appserver::demo
