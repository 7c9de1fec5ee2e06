#pragma once
// The data grid: the rows of a data source's dataset in columns.  The
// columns are the grid's own (from its resource or added in code); a grid
// without them shows one default column per visible field of the open
// dataset.  There is no screen: DrawCurrentRow paints the current record's
// cells on the grid's canvas (through OnDrawColumnCell when DefaultDrawing
// is off), which keeps what was drawn.
#include <memory>
#include <string>
#include <vector>

#include "platform/data/datasource.h"
#include "platform/data/field.h"
#include "platform/vcl/canvas.h"
#include "platform/vcl/control.h"

namespace vcl {

enum TDBGridOption {
    dgEditing,
    dgAlwaysShowEditor,
    dgTitles,
    dgIndicator,
    dgColumnResize,
    dgColLines,
    dgRowLines,
    dgTabs,
    dgRowSelect,
    dgAlwaysShowSelection,
    dgConfirmDelete,
    dgCancelOnExit,
    dgMultiSelect,
    dgTitleClick,
    dgTitleHotTrack
};
using TDBGridOptions = TSet<TDBGridOption>;

enum TGridDrawStateItem { gdSelected, gdFocused, gdFixed, gdHotTrack, gdPressed };
using TGridDrawState = TSet<TGridDrawStateItem>;

class TCustomDBGrid;

struct TColumnTitle {
    std::string Caption;  // empty: the field's display label
    TAlignment Alignment = taLeftJustify;
};

class TColumn : public classes::TPersistent {
public:
    explicit TColumn(TCustomDBGrid* grid) : grid_(grid) {}
    const std::string& FieldName() const { return fieldName_; }
    void SetFieldName(std::string name);
    // The field of that name of the grid's open dataset; null otherwise.
    data::TField* Field() const;
    // The title's caption, or the field's display label when it has none.
    std::string TitleCaption() const;
    TColumnTitle Title;
    int Width = 64;
    bool Visible = true;
    bool ReadOnly = false;
    TAlignment Alignment = taLeftJustify;
    TColor Color = clWindow;
    TCustomDBGrid* Grid() const { return grid_; }

private:
    TCustomDBGrid* grid_;
    std::string fieldName_;
};

class TDBGridColumns {
public:
    enum TState { csDefault, csCustomized };
    explicit TDBGridColumns(TCustomDBGrid* grid) : grid_(grid) {}
    // A new column at the end; the columns become the grid's own.
    TColumn& Add();
    int Count() const { return static_cast<int>(items_.size()); }
    // Raises EListError "List index out of bounds (n)" for a bad index.
    TColumn& Items(int index) const;
    TColumn& operator[](int index) const { return Items(index); }
    void Delete(int index);
    void Clear();
    TState State() const { return state_; }
    // Default columns again: one per visible field of the open dataset.
    void RebuildDefault();

private:
    TCustomDBGrid* grid_;
    std::vector<std::unique_ptr<TColumn>> items_;
    TState state_ = csDefault;
};

class TCustomDBGrid : public TWinControl {
public:
    explicit TCustomDBGrid(classes::TComponent* owner);
    ~TCustomDBGrid() override;

    data::TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(data::TDataSource* source);
    data::TDataSet* DataSet() const { return link_.DataSet(); }

    TDBGridColumns Columns{this};
    TDBGridOptions Options{dgEditing, dgTitles, dgIndicator, dgColumnResize, dgColLines,
                           dgRowLines, dgTabs, dgConfirmDelete, dgCancelOnExit};
    bool DefaultDrawing = true;
    bool ReadOnly = false;
    TFont TitleFont;
    TColor FixedColor = clBtnFace;
    int DefaultRowHeight = 17;
    // The column of the current cell.
    int SelectedIndex = 0;

    TCanvas& Canvas() { return canvas_; }
    // Writes the field's display text of the current record in the cell.
    void DefaultDrawColumnCell(const TRect& rect, int dataCol, TColumn* column, TGridDrawState state);
    // Paints the current record's cells, one per visible column.
    void DrawCurrentRow();
    // How often the grid heard of a change of its data (for tests).
    int DataChanges() const { return dataChanges_; }

    classes::TEvent<rtl::TObject*, const TRect&, int, TColumn*, TGridDrawState> OnDrawColumnCell;
    classes::TEvent<TColumn*> OnTitleClick;
    classes::TEvent<TColumn*> OnCellClick;
    classes::TNotifyEvent OnColEnter;
    classes::TNotifyEvent OnColExit;

    static void DescribeClass(classes::TClassBuilder<TCustomDBGrid>& b);

private:
    class TGridLink : public data::TDataLink {
    public:
        explicit TGridLink(TCustomDBGrid* grid) : grid_(grid) {}

    protected:
        void ActiveChanged() override;
        void LayoutChanged() override;
        void RecordChanged(data::TField* field) override;

    private:
        TCustomDBGrid* grid_;
    };
    void DataChanged();

    TGridLink link_{this};
    TCanvas canvas_;
    int dataChanges_ = 0;
};

class TDBGrid : public TCustomDBGrid {
public:
    using TCustomDBGrid::TCustomDBGrid;
    static void DescribeClass(classes::TClassBuilder<TDBGrid>&) {}
};

} // namespace vcl
