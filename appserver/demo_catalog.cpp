/*
 * Holds the demo catalogue in constant arrays and hands them out as spans. The arrays live as long
 * as the program, so a span can be kept without copying. Position matters as much as content: the
 * demo builder takes the first few companies, cost centres and concepts for a smaller store, and
 * picks groups by a highest code.
 */
#include "appserver/demo_catalog.h"

#include <array>

namespace appserver::demo {
namespace {

// Stores take the first two or all three. The code also goes into employee numbers and contract
// texts, so changing one changes that generated data.
constexpr std::array kCompanies{
    TCompany{1, "CANDINA", "Comercial Andina S.A.S.", 900123456, 0x1F4E79},
    TCompany{2, "TEXVALLE", "Textiles del Valle Ltda.", 800987654, 0x7B2C3F},
    TCompany{3, "SERLOGCA", "Servicios Logísticos del Caribe S.A.", 901456789, 0x2E6B30},
};

// These have no code of their own; the builder derives it from the position, 10 for the first up
// to 60 for the last. Inserting a name in the middle renumbers those after it.
constexpr std::array<std::string_view, 6> kCostCentres{
    "Gerencia general", "Administración y finanzas", "Producción", "Ventas y mercadeo", "Logística", "Tecnología",
};

// Codes must run from 1 to the number of entries, because the builder uses them as indexes into a
// list of that size plus one.
constexpr std::array kGroupTypes{
    TGroupType{1, "Devengados"},
    TGroupType{2, "Deducciones"},
    TGroupType{3, "Provisiones"},
    TGroupType{4, "Bases de seguridad social"},
};

// The third value must be a code of kGroupTypes. Stores hold the groups up to code 8 or up to 14,
// so a new group's code decides which sizes include it.
constexpr std::array kGroups{
    TGroup{1, "Salario", 1},
    TGroup{2, "Horas extra y recargos", 1},
    TGroup{3, "Auxilios", 1},
    TGroup{4, "Bonificaciones", 1},
    TGroup{5, "Seguridad social", 2},
    TGroup{6, "Impuestos", 2},
    TGroup{7, "Préstamos y embargos", 2},
    TGroup{8, "Prestaciones sociales", 3},
    TGroup{9, "Vacaciones", 3},
    TGroup{10, "Incapacidades", 1},
    TGroup{11, "Aportes voluntarios", 2},
    TGroup{12, "Base salarial", 4},
    TGroup{13, "Base no salarial", 4},
    TGroup{14, "Comisiones", 1},
};

// Stores use the first 6, 10, 16 or 20 entries, so a new concept in the middle moves others out of
// the smaller ones. Concept 1 is treated by its code as the plain salary: its value ignores the
// weight.
constexpr std::array kConcepts{
    TConcept{1, "Sueldo básico", 'I', 1.0, {1, 12}},
    TConcept{2, "Horas extra diurnas", 'I', 0.06, {2, 12}},
    TConcept{3, "Auxilio de transporte", 'I', 0.08, {3, 13}},
    TConcept{4, "Aporte salud empleado", 'E', 0.04, {5, 0}},
    TConcept{5, "Aporte pensión empleado", 'E', 0.04, {5, 0}},
    TConcept{6, "Provisión cesantías", 'P', 0.0833, {8, 0}},
    TConcept{7, "Recargo nocturno", 'I', 0.035, {2, 12}},
    TConcept{8, "Retención en la fuente", 'E', 0.05, {6, 0}},
    TConcept{9, "Bonificación por desempeño", 'I', 0.1, {4, 13}},
    TConcept{10, "Préstamo de vivienda", 'E', 0.07, {7, 0}},
    TConcept{11, "Comisiones por ventas", 'I', 0.12, {14, 12}},
    TConcept{12, "Provisión prima de servicios", 'P', 0.0833, {8, 0}},
    TConcept{13, "Horas extra nocturnas", 'I', 0.04, {2, 12}},
    TConcept{14, "Fondo de solidaridad pensional", 'E', 0.01, {5, 0}},
    TConcept{15, "Auxilio de alimentación", 'I', 0.05, {3, 13}},
    TConcept{16, "Provisión vacaciones", 'P', 0.0417, {9, 0}},
    TConcept{17, "Incapacidad por enfermedad general", 'I', 0.02, {10, 12}},
    TConcept{18, "Embargo judicial", 'E', 0.03, {7, 0}},
    TConcept{19, "Dominicales y festivos", 'I', 0.05, {2, 12}},
    TConcept{20, "Aporte voluntario a pensión", 'E', 0.02, {11, 0}},
};

// Names are drawn by position modulo the count, so adding or reordering entries gives other
// employees for the same seed. The size is written out: with fewer entries than 24 the rest would
// be empty names.
constexpr std::array<std::string_view, 24> kGivenNames{
    "José",    "María",  "Andrés",    "Sofía",  "Julián", "Lucía",   "Camilo",  "Valentina",
    "Sebastián", "Mónica", "Óscar",   "Ángela", "Iván",   "Natalia", "Hernán",  "Paola",
    "Raúl",    "Verónica", "Tomás",   "Inés",   "Martín", "Salomé",  "Joaquín", "Begoña",
};

constexpr std::array<std::string_view, 24> kSurnames{
    "Gómez",    "Rodríguez", "Martínez", "Pérez",   "Sánchez", "Ramírez", "Hernández", "Díaz",
    "Muñoz",    "Álvarez",   "Jiménez",  "Peña",    "Núñez",   "Castaño", "Londoño",   "Suárez",
    "Ordóñez",  "Ibáñez",    "Galán",    "Cortés",  "Quiñónez", "Beltrán", "Avendaño", "Montaño",
};

} // namespace

std::span<const TCompany> Companies() { return kCompanies; }
std::span<const std::string_view> CostCentres() { return kCostCentres; }
std::span<const TGroupType> GroupTypes() { return kGroupTypes; }
std::span<const TGroup> Groups() { return kGroups; }
std::span<const TConcept> Concepts() { return kConcepts; }
std::span<const std::string_view> GivenNames() { return kGivenNames; }
std::span<const std::string_view> Surnames() { return kSurnames; }

} // namespace appserver::demo
