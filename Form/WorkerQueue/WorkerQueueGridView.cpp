/*
 * Copies a ready-made queue layout into a merged-cell grid and supplies the colours and extra
 * drawing while the grid paints. Show stores the layout and fills the grid; look and paintOver
 * then read that stored layout, the filter flags and the focus cell at paint time. A change of
 * filter or focus therefore needs only a repaint, not a new layout.
 */
#include "WorkerQueueGridView.h"

#include "MergedCellGrid.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>

using namespace Qt::StringLiterals;

TWorkerQueueGridView::TWorkerQueueGridView(TMergedCellGrid* aGrid) : m_grid(aGrid)
{
    // Both functions capture this, so the view has to live as long as the grid may paint with
    // them.
    m_grid->setLookFunction([this](int c, int r, TMergedCellGrid::TCellLook& l) {
        look(c, r, l.Brush, l.Pen, l.Bold, l.Align);
    });
    m_grid->setAfterPaint(
        [this](QPainter& p, int c, int r, const QRect& rect) { paintOver(p, c, r, rect); });
}

void TWorkerQueueGridView::SetSexFilter(bool aOnlyMen, bool aOnlyWomen)
{
    m_onlyMen = aOnlyMen;
    m_onlyWomen = aOnlyWomen;
    m_grid->viewport()->update();
}

void TWorkerQueueGridView::SetFocusCell(const QPoint& aCell)
{
    m_focus = aCell;
    // (-1,-1) skips the scroll, and the repaint then removes the old frame.
    if (aCell.x() >= 0)
        m_grid->scrollToCell(aCell.x(), aCell.y());
    m_grid->viewport()->update();
}

void TWorkerQueueGridView::Show(TWorkerQueueLayout aLayout)
{
    m_layout = std::move(aLayout);
    const TWorkerQueueLayout& L = m_layout;
    m_grid->beginUpdate();
    m_grid->clear();
    m_grid->setDefaultColWidth(L.ColWidth);
    m_grid->setColCount(L.ColCount);
    // The counts come before the heights, merges and texts, which address rows and columns by
    // index.
    m_grid->setRowCount(L.RowCount);
    m_grid->setFixedCols(1);
    m_grid->setFixedRows(4);
    m_grid->setColWidth(0, L.FixedColWidth);
    for (int r = 0; r < L.RowHeights.size(); ++r)
        m_grid->setRowHeight(r, L.RowHeights[r]);
    for (const QueueGrid::TMerge& m : L.Merges)
        m_grid->mergeCells(m.Col, m.Row, m.Cols, m.Rows);
    for (auto it = L.Texts.cbegin(); it != L.Texts.cend(); ++it)
        m_grid->setCell(it.key().x(), it.key().y(), it.value());
    // The old focus is a position in the previous layout, so a caller sets the focus after Show,
    // not before it.
    m_focus = QPoint(-1, -1);
    m_grid->endUpdate();
}

const TWorkerQueueCell* TWorkerQueueGridView::CellAt(int aCol, int aRow) const
{
    // Cells are keyed by the top-left of their block, so a covered cell is mapped there first. The
    // returned pointer leads into m_layout and ends with the next Show.
    const QPoint base = m_grid->baseCell(aCol, aRow);
    const auto it = m_layout.Cells.constFind(base);
    return it == m_layout.Cells.constEnd() ? nullptr : &*it;
}

void TWorkerQueueGridView::look(int c, int r, QColor& brush, QColor& pen, bool& bold,
                                Qt::Alignment& align) const
{
    align = Qt::AlignHCenter |
            (r < 4 || c == 0 || c == m_layout.ColCount - 1 ? Qt::AlignVCenter : Qt::AlignTop);
    // The title is painted over its cell in its own font.
    if (c == 0 && r == 0)
        pen = Qt::transparent;
    const auto it = m_layout.Cells.constFind(QPoint(c, r));
    if (it == m_layout.Cells.constEnd())
        return;
    if (TWorkerQueueBoardLogic::IsBlanked(*it, m_onlyMen, m_onlyWomen)) {
        // White on white hides the name while the block keeps its place in the grid.
        brush = Qt::white;
        pen = Qt::white;
        return;
    }
    brush = it->Brush;
    if (m_override) {
        const QColor o = m_override(*it);
        if (o.isValid())
            brush = o;
    }
    pen = Qt::black;
    bold = it->Male;
}

void TWorkerQueueGridView::paintOver(QPainter& p, int c, int r, const QRect& rect) const
{
    if (c == 0 && r == 0) {
        QFont f = p.font();
        f.setPointSize(m_layout.TitleFontSize);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(rect, Qt::AlignCenter, m_layout.Cell(0, 0));
        return;
    }
    if (c == 1 && r == 2) {
        const QFontMetrics fm(p.font());
        for (const TWorkerQueueLegendItem& item : m_legend) {
            // With rect.left() 100 and X 0 the patch covers 100 to 111 and the text starts at 114,
            // 35 pixels wide.
            const QRect patch(rect.left() + item.X, rect.top() + 3, 12, rect.height() - 6);
            p.fillRect(patch, item.Color);
            p.setPen(Qt::black);
            p.drawRect(patch);
            p.drawText(QRect(patch.right() + 3, rect.top(), 50 - 15, rect.height()),
                       Qt::AlignLeft | Qt::AlignVCenter, item.Text);
        }
        return;
    }
    // Tested before the cell lookup, so the frame also shows on a blanked cell.
    if (QPoint(c, r) == m_focus) {
        p.setPen(QPen(QColor(0, 0, 192), 3));
        // For a cell 50 wide the outline runs from 1 to 48, and the 3-pixel pen fills 0 to 49
        // without leaving the cell.
        p.drawRect(rect.adjusted(1, 1, -2, -2));
    }
    const auto it = m_layout.Cells.constFind(QPoint(c, r));
    if (it == m_layout.Cells.constEnd() ||
        TWorkerQueueBoardLogic::IsBlanked(*it, m_onlyMen, m_onlyWomen))
        return;
    QString marks;
    // Empty parts add no space: "2", "" and "A" give "2 A".
    for (const QString& part : {it->TurnText, it->ScheduleText, it->FlagText})
        if (!part.isEmpty())
            marks += (marks.isEmpty() ? QString() : u" "_s) + part;
    if (marks.isEmpty())
        return;
    QFont f = p.font();
    f.setPointSize(10);
    f.setBold(false);
    p.setFont(f);
    p.setPen(Qt::red);
    p.drawText(rect.adjusted(1, 0, -1, -1), Qt::AlignHCenter | Qt::AlignBottom, marks);
}
