// The filter language of datasets: any text either filters the rows or is
// refused with the data layer's error, on rows with every kind of value.
#include <limits>

#include "fuzz_input.h"
#include "platform/data/db.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/exceptions.h"

namespace {

// Cells match Columns by position, so a column added or moved here has to be added or moved in
// each of the four rows as well.
remote::TDataPacket Rows() {
    using T = remote::TPacketType;
    using rtl::Variant;
    remote::TDataPacket p;
    p.Columns = {{"COD_GRUC", T::SmallInt}, {"COD_EMPL", T::Integer},   {"COD_LARGO", T::LargeInt},
                 {"VALOR", T::Float},       {"FEC_ACUM", T::DateTime},  {"NOM_GRUC", T::String, 40},
                 {"NOM_CCOS", T::FixedString, 10}, {"ACTIVO", T::Boolean}};
    auto date = [](const char* iso) {
        rtl::TDateTime d = 0;
        rtl::TryIsoToDateTime(iso, d);
        return Variant::FromDate(d);
    };
    // An ordinary row, one at the low limits, one all NULL and one at the high limits with
    // infinity. "Planta" carries four spaces to fill the ten characters of its FixedString column.
    p.Rows = {
        {Variant(std::int16_t(3)), Variant(1001), Variant(static_cast<long long>(1) << 40), Variant(100.5),
         date("2024-01-31"), Variant("Salario"), Variant("Ventas"), Variant(true)},
        {Variant(std::int16_t(-32768)), Variant(std::numeric_limits<int>::min()),
         Variant(std::numeric_limits<long long>::min()), Variant(-1e308), date("1899-12-30"), Variant(""),
         Variant("Planta    "), Variant(false)},
        {Variant::Null(), Variant::Null(), Variant::Null(), Variant::Null(), Variant::Null(), Variant::Null(),
         Variant::Null(), Variant::Null()},
        {Variant(std::int16_t(32767)), Variant(std::numeric_limits<int>::max()),
         Variant(std::numeric_limits<long long>::max()), Variant(std::numeric_limits<double>::infinity()),
         date("9999-12-31"), Variant("Ñandú 'x' *"), Variant("*"), Variant(true)},
    };
    return p;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Both statics are built on the first input and reused by later ones, so the packet is loaded
    // once. The owner is declared first because the dataset is constructed with its address.
    static classes::TComponent owner(nullptr);
    static data::TClientDataSet* ds = [] {
        auto* d = new data::TClientDataSet(&owner);
        d->SetName("Qry");
        d->SetDataPacket(Rows());
        d->SetFiltered(true);
        return d;
    }();
    // Broken aborts instead of throwing, so this catch cannot hide a failed property. An exception
    // outside rtl::Exception is not caught and ends the run.
    try {
        ds->SetFilter(std::string(fuzz::Text(data, size)));
        int seen = 0;
        for (ds->First(); !ds->Eof(); ds->Next()) ++seen;
        if (seen != ds->RecordCount()) fuzz::Broken("the walk and RecordCount disagree", fuzz::Text(data, size));
    } catch (const rtl::Exception&) {
        // A refused filter: the data layer's error.
    }
    // Runs after accepted and refused filters alike, so the next input does not start with this
    // one's filter on the shared dataset.
    try {
        ds->SetFilter("");
    } catch (const rtl::Exception&) {
        fuzz::Broken("an empty filter is refused after a refused one", fuzz::Text(data, size));
    }
    return 0;
}
