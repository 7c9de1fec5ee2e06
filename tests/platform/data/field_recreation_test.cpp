// Replacing a field of a client dataset by a field of another class, as the
// row detail does when the column type depends on the database engine.
#include <gtest/gtest.h>

#include "data_fixtures.h"

using namespace data;
using namespace datatest;

namespace {

// The steps of the shell's re-creation routine, against the layer's API.
TField* Recreate(TDataSet& ds, const std::string& name, TFieldClass cls, int size) {
    std::string label;
    if (TField* old = ds.FindField(name)) {
        label = old->DisplayLabel();
        ds.Fields().Remove(old);
    }
    TField* fresh = CreateField(cls, &ds);
    fresh->SetFieldName(name);
    fresh->SetFieldKind(TFieldKind::fkData);
    fresh->SetSize(size);
    if (!label.empty()) fresh->SetDisplayLabel(label);
    fresh->SetDataSet(&ds);
    return fresh;
}

struct TDetail {
    TDetail() {
        ds = new TClientDataSet(&owner);
        ds->SetName("QryAgrupado2");
        const char* names[] = {"COD_EMPL", "COD_GRUC", "COD_TGRU", "COD_CCOS"};
        for (const char* n : names) {
            TField* f = std::string(n) == "COD_EMPL" ? static_cast<TField*>(new TFloatField(&owner))
                                                     : new TSmallintField(&owner);
            f->SetFieldName(n);
            f->SetDataSet(ds);
        }
        ds->FieldByName("COD_TGRU")->SetDisplayLabel("Tipo de grupo");
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (TField* f : ds->Fields()) out.push_back(f->FieldName());
        return out;
    }
    classes::TComponent owner{nullptr};
    TClientDataSet* ds = nullptr;
};

} // namespace

TEST(FieldRecreation, OnAClosedDatasetSwapsTheClassAndCarriesTheLabel) {
    TDetail d;
    TField* old = d.ds->FieldByName("COD_TGRU");
    TField* fresh = Recreate(*d.ds, "cod_tgru", FieldClassOf<TFloatField>(), 0);
    EXPECT_TRUE(rtl::Is<TFloatField>(fresh));
    EXPECT_EQ(fresh->Owner(), d.ds);
    EXPECT_EQ(fresh->DisplayLabel(), "Tipo de grupo");
    EXPECT_EQ(d.ds->FieldByName("COD_TGRU"), fresh);
    // The old field is out of the list, detached, still owned by its owner.
    EXPECT_EQ(old->DataSet(), nullptr);
    EXPECT_EQ(old->Owner(), &d.owner);
    EXPECT_EQ(d.Names(), (std::vector<std::string>{"COD_EMPL", "COD_GRUC", "COD_CCOS", "cod_tgru"}));
    // A field whose label was never set passes its name on as the label.
    TField* ccos = Recreate(*d.ds, "COD_CCOS", FieldClassOf<TFloatField>(), 0);
    EXPECT_EQ(ccos->DisplayLabel(), "COD_CCOS");
    // A name the dataset lacks simply adds the field.
    TField* nuevo = Recreate(*d.ds, "COD_NUEVO", FieldClassOf<TSmallintField>(), 0);
    EXPECT_EQ(d.ds->FieldCount(), 5);
    d.ds->Fields().Remove(nuevo);

    d.ds->SetDataPacket(GroupedRows());
    EXPECT_EQ(fresh->Value().VarType(), rtl::TVarType::Double);
    EXPECT_DOUBLE_EQ(d.ds->FieldByName("COD_TGRU")->AsFloat(), 1.0);
    EXPECT_EQ(d.ds->FieldByName("COD_CCOS")->AsString(), "10");
    d.ds->Close();
}

TEST(FieldRecreation, ACompleteReopenPerRowKeepsWorking) {
    TDetail d;
    for (int row = 0; row < 3; ++row) {
        d.ds->Close();
        Recreate(*d.ds, "COD_TGRU", row % 2 ? FieldClassOf<TFloatField>() : FieldClassOf<TSmallintField>(), 0);
        Recreate(*d.ds, "COD_CCOS", row % 2 ? FieldClassOf<TFloatField>() : FieldClassOf<TSmallintField>(), 0);
        d.ds->SetDataPacket(GroupedRows());
        EXPECT_EQ(d.ds->FieldByName("COD_TGRU")->AsInteger(), 1);
        EXPECT_EQ(d.ds->FieldByName("COD_CCOS")->Value().VarType(),
                  row % 2 ? rtl::TVarType::Double : rtl::TVarType::SmallInt);
    }
}

TEST(FieldRecreation, OnAnOpenDatasetTheAttachFailsAfterTheRemoval) {
    TDetail d;
    d.ds->SetDataPacket(GroupedRows());
    TField* old = d.ds->FieldByName("COD_TGRU");
    const int ownedBefore = d.ds->ComponentCount();
    try {
        Recreate(*d.ds, "COD_TGRU", FieldClassOf<TFloatField>(), 0);
        ADD_FAILURE() << "attached a field to an open dataset";
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "QryAgrupado2: Cannot perform this operation on an open dataset");
    }
    // The old field is already out of the list; the new one exists unattached.
    EXPECT_EQ(d.ds->FindField("COD_TGRU"), nullptr);
    EXPECT_EQ(old->DataSet(), nullptr);
    ASSERT_EQ(d.ds->ComponentCount(), ownedBefore + 1);
    auto* orphan = dynamic_cast<TFloatField*>(d.ds->Components(ownedBefore));
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(orphan->DataSet(), nullptr);
    // Other operations that need a closed dataset say the same.
    EXPECT_THROW(d.ds->FieldByName("COD_CCOS")->SetFieldName("OTRO"), rtl::EDatabaseError);
    EXPECT_THROW(d.ds->FieldByName("COD_CCOS")->SetDataSet(nullptr), rtl::EDatabaseError);
}

TEST(FieldRecreation, ClassesThatAreNoFieldsAreRefused) {
    TDetail d;
    EXPECT_THROW(CreateField(classes::ClassInfoOf(typeid(TClientDataSet)), d.ds), rtl::EDatabaseError);
    EXPECT_THROW(CreateField(FieldClassOf<TField>(), d.ds), rtl::EDatabaseError);  // abstract
    EXPECT_THROW(CreateField(nullptr, d.ds), rtl::EDatabaseError);
    // A second field of a name the dataset has is refused.
    auto* twin = new TSmallintField(&d.owner);
    twin->SetFieldName("cod_gruc");
    EXPECT_THROW(twin->SetDataSet(d.ds), rtl::EDatabaseError);
    EXPECT_EQ(twin->DataSet(), nullptr);
}
