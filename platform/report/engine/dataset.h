#pragma once
// What the report engine needs of a dataset: a cursor it can walk from the
// first row to the end, the values of the current row's fields, and a look
// at the next row that does not move the cursor.  The look-ahead lets the
// engine close a group while the dataset still stands on the group's last
// row: footers and their handlers see that row, and the dataset moves only
// once per row, so whatever follows its moves (detail datasets reopened for
// the row) runs once per row too.
#include <string>

#include "platform/rtl/variant.h"

namespace report {

class IReportDataSet {
public:
    virtual ~IReportDataSet() = default;

    // The name templates and scripts use for the dataset ("QryAgrupado").
    virtual std::string UserName() const = 0;

    virtual void First() = 0;
    virtual void Next() = 0;
    // True once Next has moved past the last row, and for an empty dataset.
    virtual bool Eof() const = 0;
    virtual int RecordCount() const = 0;

    // The value of a field of the current row (field names without regard to
    // case).  Past the end the last row stays current; a dataset without rows
    // gives Null.  An unknown field raises.
    virtual rtl::Variant Value(const std::string& field) const = 0;

    // The value of a field in the row after the current one, without moving
    // the cursor or firing anything; false when the current row is the last
    // one (or there is none).  An unknown field raises.
    virtual bool PeekNextValue(const std::string& field, rtl::Variant& value) const = 0;

    // A run of a report that lists the dataset starts, and has ended (also
    // when it failed): the moments to open and close what lies behind it.
    virtual void BeginRun() {}
    virtual void EndRun() {}
};

} // namespace report
