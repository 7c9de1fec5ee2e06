#pragma once
// An in-memory report dataset for the engine's tests: named columns, rows
// of variants, a cursor with the usual end-of-data behaviour, a count of
// the moves made and a hook run after every move (as a data module reopens
// the datasets that follow a row).
#include <functional>
#include <string>
#include <vector>

#include "platform/report/engine/dataset.h"
#include "platform/report/engine/report_error.h"
#include "platform/rtl/strings.h"

class TMemoryDataSet : public report::IReportDataSet {
public:
    using TRow = std::vector<rtl::Variant>;

    TMemoryDataSet(std::string userName, std::vector<std::string> fields, std::vector<TRow> rows = {})
        : userName_(std::move(userName)), fields_(std::move(fields)), rows_(std::move(rows)) {}

    std::string UserName() const override { return userName_; }
    void First() override {
        row_ = 0;
        eof_ = rows_.empty();
        ++moves;
        if (AfterScroll) AfterScroll();
    }
    void Next() override {
        if (eof_) return;
        if (row_ + 1 >= rows_.size()) {
            eof_ = true;  // the last row stays current
            return;
        }
        ++row_;
        ++moves;
        if (AfterScroll) AfterScroll();
    }
    bool Eof() const override { return eof_; }
    int RecordCount() const override { return static_cast<int>(rows_.size()); }
    rtl::Variant Value(const std::string& field) const override {
        std::size_t col = Column(field);
        if (rows_.empty()) return rtl::Variant::Null();
        return rows_[row_][col];
    }
    bool PeekNextValue(const std::string& field, rtl::Variant& value) const override {
        std::size_t col = Column(field);
        if (rows_.empty() || row_ + 1 >= rows_.size()) return false;
        value = rows_[row_ + 1][col];
        return true;
    }

    void BeginRun() override { ++runsBegun; }
    void EndRun() override { ++runsEnded; }

    // The current row, from 0.
    int RecNo() const { return static_cast<int>(row_); }
    void SetRows(std::vector<TRow> rows) {
        rows_ = std::move(rows);
        row_ = 0;
        eof_ = rows_.empty();
    }

    int moves = 0;
    int runsBegun = 0, runsEnded = 0;
    std::function<void()> AfterScroll;

private:
    std::size_t Column(const std::string& field) const {
        for (std::size_t i = 0; i < fields_.size(); ++i)
            if (rtl::SameText(fields_[i], field)) return i;
        throw report::EReportError("Field '" + field + "' not found in " + userName_);
    }

    std::string userName_;
    std::vector<std::string> fields_;
    std::vector<TRow> rows_;
    std::size_t row_ = 0;
    bool eof_ = true;
};
