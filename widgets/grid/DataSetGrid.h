#pragma once

#include "DataSetModel.h"

#include <QWidget>

class QMenu;
class QTableView;

// A strip above or below the grid's table that follows its columns: the band captions
// over groups of neighbouring columns, or the footer cells.
class TGridStrip : public QWidget
{
    Q_OBJECT
public:
    enum Kind { Bands, Footers };
    TGridStrip(Kind aKind, QTableView* aView, QWidget* parent);
    // The texts painted, by visual position: (caption, first logical column, last one).
    QStringList texts() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind m_kind;
    QTableView* m_view;
};

// The dataset grid: a table over a TDataSetModel with banded column captions, a footer,
// several rows selectable at once and sorting by a click on a caption.
class TDataSetGrid : public QWidget
{
    Q_OBJECT
public:
    explicit TDataSetGrid(TClientDataSet* aDataSet, QWidget* parent = nullptr);

    TDataSetModel* model() const { return m_model; }
    QTableView* view() const { return m_view; }
    TGridStrip* bands() const { return m_bands; }
    TGridStrip* footers() const { return m_footers; }

    // Shows the strips when the columns have bands or footers.
    void updateStrips();
    // aMenu pops up at the mouse on a right click in the table (aMenu is not owned).
    void setPopupMenu(QMenu* aMenu);
    // The selected rows, in order; the focused row when nothing is selected.
    QList<int> selectedRows() const;
    // Puts the dataset's own cursor on the grid's current row, whatever the grid's sort and
    // filter; false when the grid has no current row.
    bool gotoCurrentRow();
    // The visible columns in their visual order.
    QList<int> visibleColumns() const;

private:
    TDataSetModel* m_model;
    QTableView* m_view;
    TGridStrip* m_bands;
    TGridStrip* m_footers;
};
