// The names given for the form's choices, checked against what it offers.
#include <gtest/gtest.h>

#include <stdexcept>

#include "host/form_choices.h"

namespace {

// Salario stands at 0 and at 3 on purpose: a name may select several items.
const std::vector<std::string> kGroups = {"Salario", "Auxilios", "Bonos", "Salario", "Seguridad social"};

TEST(FormChoices, AGroupNameSelectsEveryItemBearingIt) {
    // Indexes follow the order of the names given, then that of the items: "auxilios" gives 1
    // before "SALARIO" gives 0 and 3.
    struct TCase {
        std::vector<std::string> names;
        std::vector<int> indexes;
    } cases[] = {
        {{"Salario"}, {0, 3}},                // the name stands in two types
        {{"auxilios", "SALARIO"}, {1, 0, 3}},  // without regard to case
        {{"Bonos", "Bonos"}, {2}},             // a name given twice selects once
        {{}, {}},
    };
    for (const TCase& c : cases) EXPECT_EQ(host::GroupItemIndexes(kGroups, c.names), c.indexes);
}

// The refusal's message; empty when the names were taken.
std::string RefusalOf(const std::vector<std::string>& items, const std::vector<std::string>& names) {
    // Only a runtime_error counts as a refusal; an exception of another kind leaves this function
    // and fails the test.
    try {
        host::GroupItemIndexes(items, names);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return {};
}

TEST(FormChoices, AnUnknownGroupIsRefusedWithTheNamesThereAre) {
    // Bonos is known and so isn't blamed, the unknown names keep their order, and Salario is
    // listed once although two items bear it.
    EXPECT_EQ(RefusalOf(kGroups, {"Salarios", "Bonos", "Primas"}),
              "--group: the company has no concept group Salarios, Primas; its groups are Salario, Auxilios, Bonos, "
              "Seguridad social");
    // With no groups at all the message ends in words instead of an empty list.
    EXPECT_EQ(RefusalOf({}, {"Salario"}), "--group: the company has no concept group Salario; it has none");
}

TEST(FormChoices, SelectFieldsMustBeFieldsOfTheSource) {
    // nlohmann::json reads a braced list of pairs that start with a string as an object, and other
    // lists as arrays, so "fields" is an array of objects.
    const nlohmann::json payload = {
        {"fields",
         {{{"name", "COD_EMPL"}, {"label", "Identificación"}}, {{"name", "VAL_ACUM"}, {"label", "Valor"}}}}};
    // cod_empl matches a field name whatever its case. Valor is only the label of VAL_ACUM, and a
    // label doesn't count as a name.
    const nlohmann::json selection = {
        {"conditions",
         {{{"field", "cod_empl"}, {"operator", "="}}, {{"field", "FOO"}}, {{"field", "Valor"}}}}};
    const std::vector<std::string> unknown = host::UnknownSelectFields(selection, payload);
    EXPECT_EQ(unknown, (std::vector<std::string>{"FOO", "Valor"}));
    // The fields are offered with their labels, which helps someone who typed a label find the
    // name.
    EXPECT_EQ(host::UnknownSelectFieldsText(unknown, payload),
              "--select: the source has no field FOO, Valor; its fields are COD_EMPL (Identificación), VAL_ACUM (Valor)");
    // A selection without conditions names no field, so nothing is unknown.
    EXPECT_TRUE(host::UnknownSelectFields({{"conditions", nlohmann::json::array()}}, payload).empty());
}

} // namespace
