#pragma once

#include "WorkerQueueBoardLogic.h"

#include <functional>

class TMergedCellGrid;
class QWidget;

// Shows a queue layout in a merged-cell grid and paints it: state colours, bold for men, the
// sex filter, the small red texts at the foot of a cell, the legend and the title. The board
// and both history grids use it; a history grid adds its difference colours.
class TWorkerQueueGridView
{
public:
    explicit TWorkerQueueGridView(TMergedCellGrid* aGrid);

    // The brush that overrides a technician's state colour, invalid for none.
    using Override = std::function<QColor(const TWorkerQueueCell& aCell)>;
    void SetOverride(Override aOverride) { m_override = std::move(aOverride); }
    void SetLegend(QList<TWorkerQueueLegendItem> aLegend) { m_legend = std::move(aLegend); }
    void SetSexFilter(bool aOnlyMen, bool aOnlyWomen);

    void Show(TWorkerQueueLayout aLayout);
    // The cell the search found: framed and scrolled into view; (-1,-1) for none.
    void SetFocusCell(const QPoint& aCell);
    QPoint FocusCell() const { return m_focus; }
    const TWorkerQueueLayout& Layout() const { return m_layout; }
    TMergedCellGrid* Grid() const { return m_grid; }
    // The technician cell under a grid cell (a merged block's top-left), null for others.
    const TWorkerQueueCell* CellAt(int aCol, int aRow) const;

private:
    void look(int aCol, int aRow, QColor& aBrush, QColor& aPen, bool& aBold,
              Qt::Alignment& aAlign) const;
    void paintOver(QPainter& aPainter, int aCol, int aRow, const QRect& aRect) const;

    TMergedCellGrid* m_grid; // not owned
    TWorkerQueueLayout m_layout;
    QList<TWorkerQueueLegendItem> m_legend;
    Override m_override;
    bool m_onlyMen = false;
    bool m_onlyWomen = false;
    QPoint m_focus{-1, -1};
};
