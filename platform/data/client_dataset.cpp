/*
 * Fills a dataset's record store from one of three sources: local field definitions, a data packet
 * handed over by the caller, or rows requested from a remote server's provider. nextSource_
 * selects the source; it is set just before opening, and OpenCursor reads it and puts it back to
 * Provider, so a plain Open asks the server. Packet and provider rows both pass through TFiller,
 * which checks them against the columns and builds the store.
 */
#include "platform/data/client_dataset.h"

#include "platform/data/datapacket_xml.h"
#include "platform/data/db_error.h"
#include "platform/rtl/strings.h"

namespace data {

TFieldType FieldTypeOfPacket(remote::TPacketType type) {
    switch (type) {
    case remote::TPacketType::SmallInt: return TFieldType::ftSmallint;
    case remote::TPacketType::Integer: return TFieldType::ftInteger;
    case remote::TPacketType::LargeInt: return TFieldType::ftLargeint;
    case remote::TPacketType::Float: return TFieldType::ftFloat;
    case remote::TPacketType::DateTime: return TFieldType::ftDateTime;
    case remote::TPacketType::String: return TFieldType::ftString;
    case remote::TPacketType::FixedString: return TFieldType::ftFixedChar;
    case remote::TPacketType::Blob: return TFieldType::ftBlob;
    case remote::TPacketType::Boolean: return TFieldType::ftBoolean;
    }
    // Reached only by a value outside the listed enumerators. Without a default label, compilers
    // can warn when a new packet type is not handled.
    return TFieldType::ftUnknown;
}

// Not an exact inverse of FieldTypeOfPacket: ftWord travels as Integer and comes back as
// ftInteger, ftCurrency comes back as ftFloat, and ftDate and ftTime as ftDateTime. Types without
// a case travel as String.
remote::TPacketType PacketTypeOfField(TFieldType type) {
    switch (type) {
    case TFieldType::ftSmallint: return remote::TPacketType::SmallInt;
    case TFieldType::ftInteger: case TFieldType::ftWord: return remote::TPacketType::Integer;
    case TFieldType::ftLargeint: return remote::TPacketType::LargeInt;
    case TFieldType::ftFloat: case TFieldType::ftCurrency: return remote::TPacketType::Float;
    case TFieldType::ftDate: case TFieldType::ftTime: case TFieldType::ftDateTime: return remote::TPacketType::DateTime;
    case TFieldType::ftFixedChar: return remote::TPacketType::FixedString;
    case TFieldType::ftBlob: return remote::TPacketType::Blob;
    case TFieldType::ftBoolean: return remote::TPacketType::Boolean;
    default: return remote::TPacketType::String;
    }
}

TClientDataSet::TClientDataSet(classes::TComponent* owner) : TDataSet(owner) {}
TClientDataSet::~TClientDataSet() = default;

void TClientDataSet::SetCommandText(std::string text) {
    // Setting the same text again leaves the parameters as they are.
    if (text == commandText_) return;
    commandText_ = std::move(text);
    // During loading the parameters are left to the resource's own Params property.
    if (!Loading() && ParamCheck) params_.ParseSQL(commandText_, true);
}

std::vector<remote::TPacketParam> TClientDataSet::PacketParams() const {
    std::vector<remote::TPacketParam> out;
    for (const TParam& p : params_) out.push_back({p.Name(), p.TypedValue()});
    return out;
}

// Both settings are checked before the server is used. Rows go straight to the receiver and are
// not collected here first.
void TClientDataSet::DoGetRecords(remote::IRowReceiver& receiver) {
    if (providerName_.empty()) DatabaseError(dbmsg::MissingDataPacket(), this);
    if (!remoteServer_) DatabaseError("No remote server for the provider '" + providerName_ + "'", this);
    remoteServer_->GetRecordsInto(providerName_, commandText_, PacketParams(), receiver);
}

// Puts an answer's rows into a record store as they come, so that a large
// answer is held once, in the store's compact form.
class TClientDataSet::TFiller final : public remote::IRowReceiver {
public:
    explicit TFiller(const TClientDataSet& owner) : owner_(owner) {}

    // Must come before the first Row, since it creates the store that the rows go into. A size is
    // kept for text types only; other types get 0. A refusal by the store is raised again with the
    // dataset attached.
    void Columns(const std::vector<remote::TPacketColumn>& columns) override {
        std::vector<TFieldDef> defs;
        for (const remote::TPacketColumn& c : columns) {
            TFieldType type = FieldTypeOfPacket(c.Type);
            defs.push_back({c.Name, type, IsTextType(type) ? c.Size : 0, c.Required});
        }
        try {
            rows_ = TRecordStore(std::move(defs));
        } catch (const rtl::EDatabaseError& e) {
            DatabaseError(e.Message(), &owner_);
        }
        started_ = true;
    }

    void Row(std::vector<rtl::Variant>& values) override {
        const int columns = rows_.ColumnCount();
        // Counted before the checks, so messages number rows from 1.
        ++count_;
        // The loop below indexes the values by column, so the counts must agree before a row is
        // added.
        if (static_cast<int>(values.size()) != columns)
            DatabaseError("Row " + std::to_string(count_) + " of the data packet holds " +
                              std::to_string(values.size()) + " values for " + std::to_string(columns) + " columns",
                          &owner_);
        int row = 0;
        try {
            row = rows_.AppendRow();
        } catch (const rtl::EDatabaseError& e) {
            DatabaseError(e.Message(), &owner_);
        }
        for (int c = 0; c < columns; ++c) {
            try {
                rows_.Set(row, c, values[static_cast<std::size_t>(c)]);
            } catch (const rtl::EVariantError&) {
                const TFieldDef& def = rows_.Columns()[static_cast<std::size_t>(c)];
                DatabaseError("The value " + values[static_cast<std::size_t>(c)].AsString() + " of row " +
                                  std::to_string(count_) + " does not fit the " + FieldTypeName(def.DataType) +
                                  " column " + def.Name,
                              &owner_);
            }
        }
    }

    // An answer that never announced columns still yields a valid store with none. The caller's
    // store is replaced only here, so an error while rows arrive leaves it untouched.
    void Finish(TRecordStore& store) {
        if (!started_) Columns({});
        rows_.ShrinkToFit();
        store = std::move(rows_);
    }

private:
    const TClientDataSet& owner_;
    TRecordStore rows_;
    int count_ = 0;
    bool started_ = false;
};

void TClientDataSet::OpenCursor(TRecordStore& store) {
    const TSource source = nextSource_;
    // Reset before any work, so a failure below does not carry a one-time choice over to the next
    // Open.
    nextSource_ = TSource::Provider;
    switch (source) {
    case TSource::Local: {
        // Explicit field definitions win. Failing those, they are derived from the dataset's
        // fields, taking fkData fields only because the other kinds are not stored columns.
        std::vector<TFieldDef> defs = FieldDefs().Items();
        if (defs.empty())
            for (TField* f : Fields())
                if (f->FieldKind() == TFieldKind::fkData)
                    defs.push_back(
                        {f->FieldName(), f->DataType(), IsTextType(f->DataType()) ? f->Size() : 0, f->Required});
        if (defs.empty()) DatabaseError("Cannot create a dataset without field definitions", this);
        store = TRecordStore(std::move(defs));
        break;
    }
    case TSource::Packet: {
        // The packet serves one opening. It is moved out to avoid a copy, and the member is then
        // assigned afresh because a moved-from object has no guaranteed content.
        remote::TDataPacket packet = std::move(pendingPacket_);
        pendingPacket_ = remote::TDataPacket();
        TFiller filler(*this);
        remote::DeliverPacket(std::move(packet), filler);
        filler.Finish(store);
        break;
    }
    case TSource::Provider: {
        TFiller filler(*this);
        DoGetRecords(filler);
        filler.Finish(store);
        break;
    }
    }
}

void TClientDataSet::CreateDataSet() {
    CheckInactive();
    nextSource_ = TSource::Local;
    try {
        Open();
    } catch (...) {
        // Open may fail before OpenCursor is reached; without this the next plain Open would
        // create a local table instead of asking the provider.
        nextSource_ = TSource::Provider;
        throw;
    }
}

void TClientDataSet::SetDataPacket(remote::TDataPacket packet) {
    // Closing first lets a new packet replace the contents of a dataset that is already open.
    Close();
    pendingPacket_ = std::move(packet);
    nextSource_ = TSource::Packet;
    try {
        Open();
    } catch (...) {
        nextSource_ = TSource::Provider;
        // A packet that could not be opened is dropped, so its rows are not kept in memory.
        pendingPacket_ = remote::TDataPacket();
        throw;
    }
}


void TClientDataSet::SaveToFile(const std::string& fileName) const {
    CheckActive();
    SaveXmlDataPacket(Store(), fileName);
}

void TClientDataSet::Loaded() {
    // A local table that the resource declares active starts empty.
    if (StreamedActive() && providerName_.empty() && !remoteServer_) nextSource_ = TSource::Local;
    try {
        TDataSet::Loaded();
    } catch (...) {
        nextSource_ = TSource::Provider;
        throw;
    }
    // Needed on the normal path too: if the base call does not open the dataset, OpenCursor has
    // not reset the choice.
    nextSource_ = TSource::Provider;
}

void TClientDataSet::DescribeClass(classes::TClassBuilder<TClientDataSet>& b) {
    using Set = std::function<void(TClientDataSet&, const classes::TResValue&, classes::TReader&)>;
    // Params is read directly into params_, while CommandText goes through SetCommandText and its
    // loading check. StoreDefs has a setter only so that SetProperty accepts the name; its value
    // must still be True or False.
    b.Setter("Params", Set([](TClientDataSet& d, const classes::TResValue& v, classes::TReader&) {
         d.params_.ReadResource(v);
     }))
        .Setter("ProviderName", &TClientDataSet::SetProviderName)
        .Setter("CommandText", Set([](TClientDataSet& d, const classes::TResValue& v, classes::TReader&) {
            d.SetCommandText(v.AsString());
        }))
        .Ref<TCustomRemoteServer>("RemoteServer",
                                  std::function<void(TClientDataSet&, TCustomRemoteServer*)>(
                                      [](TClientDataSet& d, TCustomRemoteServer* s) { d.SetRemoteServer(s); }))
        .Prop("ParamCheck", &TClientDataSet::ParamCheck)
        // Written beside FieldDefs; the definitions are always kept.
        .Setter("StoreDefs",
                Set([](TClientDataSet&, const classes::TResValue& v, classes::TReader&) { (void)v.AsBoolean(); }));
}

MORVEX_REGISTER_CLASS(TCustomRemoteServer, classes::TComponent, nullptr)
MORVEX_REGISTER_CLASS(TClientDataSet, TDataSet, nullptr)

} // namespace data
