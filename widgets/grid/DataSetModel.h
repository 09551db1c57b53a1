#pragma once

#include "dataset/ClientDataSet.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>

#include <functional>
#include <memory>
#include <optional>

// One column of a dataset grid.
struct TGridColumn {
    QString fieldName;
    QString caption;
    QString band = {};     // the caption of the band above the column, empty for none
    bool checkBox = false; // shown and toggled as a check box (1/0)
    bool editable = false;
};

// A footer cell: the count of the shown rows or the sum of a column, shown through a
// format such as "合计:0.00" or "#,##0" (Delphi float-format patterns), or a text shown as
// it is (Text: the format is the text).
struct TGridFooter {
    enum Kind
    {
        Count,
        Sum,
        Text
    };
    QString fieldName;
    Kind kind = Sum;
    QString format;
};

// The grid's model over a client dataset. It reads through its own clone of the dataset,
// so the grid's sort and filter never move the window's cursor, and it copies no rows:
// every cell is read from the dataset when the view asks for it. It shows what the dataset
// shows: the rows the dataset's filter (its text and OnFilterRecord) lets through, followed
// as the filter changes, and the texts of the dataset's OnGetText hooks.
class TDataSetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TDataSetModel(TClientDataSet* aDataSet, QObject* parent = nullptr);
    ~TDataSetModel() override;

    TClientDataSet* DataSet() const { return m_source; }
    // The grid's own cursor over the same rows.
    TClientDataSet& cursor() { return *m_cursor; }

    void setColumns(const QList<TGridColumn>& aColumns);
    const QList<TGridColumn>& columns() const { return m_columns; }
    int columnOf(const QString& aFieldName) const;

    void setFooters(const QList<TGridFooter>& aFooters);
    const QList<TGridFooter>& footers() const { return m_footers; }
    // Whether a footer cell stands under the column (its text may still be empty).
    bool hasFooter(int aColumn) const;
    QString footerText(int aColumn) const;

    // Colours of single cells; the cursor stands on the cell's row when it is called.
    using CellColor = std::function<std::optional<QColor>(TClientDataSet& aRow, int aColumn,
                                                          int aRole)>;
    // Setting it drops the row colours below.
    void setCellColor(CellColor aColor)
    {
        m_cellColor = std::move(aColor);
        m_rowColors = nullptr;
    }
    // Colours decided once per row: the row's background and text, and the cells whose
    // colours are other than the row's (both of theirs stand for the cell; an invalid colour
    // is none, as a cell colour not given). The cursor stands on the row when it is called.
    // Within one painting of a TDataSetGrid a row is asked once; elsewhere once per cell.
    // Setting it drops the cell colour above.
    struct TCellColors {
        int Column = -1;
        QColor Background;
        QColor Text;
    };
    struct TRowColors {
        QColor Background;
        QColor Text;
        QList<TCellColors> Cells;
    };
    using RowColors = std::function<TRowColors(TClientDataSet& aRow)>;
    void setRowColors(RowColors aColors)
    {
        m_rowColors = std::move(aColors);
        m_cellColor = nullptr;
        m_rowMemo.slot = -1;
    }
    // A painting of the grid begins: rows' colours are decided afresh (the grid calls it).
    void beginPaint() { ++m_paintPass; }
    // Whole rows in a colour of the row (none: the view's), their text in aText.
    void setRowColor(std::function<std::optional<QColor>(TClientDataSet& aRow)> aBackground,
                     const QColor& aText);
    // The standard look: read-only cells grey, captions of editable columns maroon.
    void setStandardStyle(bool aOn) { m_standardStyle = aOn; }

    // One column of the grid's sort.
    struct SortKey {
        int column = -1;
        Qt::SortOrder order = Qt::AscendingOrder;
        friend bool operator==(const SortKey&, const SortKey&) = default;
    };
    // The grid's order, through the cursor's index: the group columns first (outermost
    // first, so the rows of one group stand together, each in its own sort order when it has
    // one, else ascending), then the other sort keys, the most significant first. Nothing of
    // either restores the dataset's order.
    void setOrder(const QList<int>& aGroupColumns, const QList<SortKey>& aSortKeys);
    const QList<int>& groupColumns() const { return m_groupColumns; }
    const QList<SortKey>& sortKeys() const { return m_sortKeys; }
    // Sorts on one column alone (a click on its caption), groups kept; -1 drops the sort.
    void sortBy(int aColumn, Qt::SortOrder aOrder);
    // The most significant sort column, -1 when unsorted, and its order.
    int sortColumn() const { return m_sortKeys.isEmpty() ? -1 : m_sortKeys.first().column; }
    Qt::SortOrder sortOrder() const
    {
        return m_sortKeys.isEmpty() ? Qt::AscendingOrder : m_sortKeys.first().order;
    }
    // The grid's own filter, in the dataset's filter language, over the rows the dataset's
    // filter lets through; empty adds none. A text the dataset cannot evaluate raises its
    // error and adds none.
    void setFilterText(const QString& aFilter);
    QString filterText() const { return m_gridFilter; }

    // The cell as shown: the dataset's OnGetText of the column's field, else its display
    // format.
    QString cellText(int aRow, int aColumn) const;
    // The rows as text: a caption line, then one line per row, tab-separated, CR LF each.
    QString rowsText(const QList<int>& aRows, const QList<int>& aColumns) const;

    // Reloads after the dataset changed outside the grid, and filters again (an
    // OnFilterRecord of the dataset may answer otherwise now).
    void refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // A value the dataset refuses is reported through the exception window (once the event
    // loop is back) and answered false, so the view keeps its editor state sane.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void sort(int column, Qt::SortOrder order) override { sortBy(column, order); }

private:
    bool moveTo(int aRow) const;
    TField* fieldOf(int aColumn) const;
    QString shownText(TField& aField) const;
    // A look-up field of the dataset has no place on its clone: its text for the row the
    // cursor stands on, looked up as the dataset does; null when the column is none.
    std::optional<QString> sourceLookupText(int aColumn) const;
    void reload(bool aRefilter);
    // The cursor's filter: the dataset's and the grid's own.
    void applyFilters();
    QString sourceFilterState() const;
    void rebuildTotals();
    Currency footerSum(int aFooter) const;

    TClientDataSet* m_source; // not owned
    std::weak_ptr<const void> m_sourceLife;
    std::unique_ptr<TClientDataSet> m_cursor;
    QList<TGridColumn> m_columns;
    mutable QList<TField*> m_fields;
    QList<TGridFooter> m_footers;
    // The sums of the footers. Over all rows they are the engine's aggregates on a cursor of
    // their own, which every change keeps up to date; a filtered view, or a field the dataset
    // does not store, is summed once after a change and kept until the next.
    std::unique_ptr<TClientDataSet> m_totals;
    QList<TField*> m_totalFields; // per footer; nullptr where no aggregate serves
    mutable std::optional<QList<Currency>> m_scannedSums; // per footer
    CellColor m_cellColor;
    RowColors m_rowColors;
    // The colours of the row last asked, for the other cells of the row in the same painting:
    // the same record (slot) with the same contents (version).
    struct RowMemo {
        int slot = -1;
        quint64 version = 0;
        quint64 pass = 0;
        TRowColors colors;
    };
    // The colour of a cell in role aRole, the cursor standing on its row.
    QVariant colourOf(int aColumn, int aRole) const;
    const TRowColors& rowColors() const;
    mutable RowMemo m_rowMemo;
    quint64 m_paintPass = 0;
    bool m_standardStyle = false;
    void applyOrder();

    QList<int> m_groupColumns;
    QList<SortKey> m_sortKeys;
    QString m_gridFilter;
    QString m_appliedSourceFilter; // the dataset's filter the cursor last took over
    int m_listener = -1;
    bool m_resetting = false;
};

// Delphi's FormatFloat for the patterns grids use: literal text around one number pattern of
// "0", "#", "," and "."; an empty pattern gives the plain number.
QString formatFloatPattern(const QString& aFormat, const Currency& aValue);
