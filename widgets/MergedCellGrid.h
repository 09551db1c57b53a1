#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QHash>
#include <QPoint>
#include <QVector>

#include <functional>

// A grid of text cells in which a rectangle of cells can be merged into one: reading or
// writing any cell of a merged block addresses the block's top-left cell. The owner gives
// each cell its brush, font weight and alignment and may paint over a cell after the text;
// the grid turns mouse positions into cells and reports presses, releases, moves and the
// start of a drag. Fixed rows and columns are painted as headers.
class TMergedCellGrid : public QAbstractScrollArea
{
    Q_OBJECT
public:
    struct TCellLook
    {
        QColor Brush; // invalid: the base colour (the header colour for fixed cells)
        QColor Pen;   // invalid: the text colour
        bool Bold = false;
        Qt::Alignment Align = Qt::AlignLeft | Qt::AlignTop;
    };
    using LookFunction = std::function<void(int aCol, int aRow, TCellLook& aLook)>;
    using AfterPaint = std::function<void(QPainter& aPainter, int aCol, int aRow, const QRect& aRect)>;

    explicit TMergedCellGrid(QWidget* parent = nullptr);

    // Empties every cell and merge; sizes stay.
    void clear();
    void setColCount(int aCount);
    void setRowCount(int aCount);
    int colCount() const { return m_colWidths.size(); }
    int rowCount() const { return m_rowHeights.size(); }
    void setFixedCols(int aCount) { m_fixedCols = aCount; }
    void setFixedRows(int aCount) { m_fixedRows = aCount; }
    void setDefaultColWidth(int aWidth);
    void setDefaultRowHeight(int aHeight);
    void setColWidth(int aCol, int aWidth);
    void setRowHeight(int aRow, int aHeight);
    int colWidth(int aCol) const;
    int rowHeight(int aRow) const;

    void mergeCells(int aCol, int aRow, int aCols, int aRows);
    // The top-left cell of the block that holds the cell (the cell itself when unmerged).
    QPoint baseCell(int aCol, int aRow) const;
    QString cell(int aCol, int aRow) const;
    void setCell(int aCol, int aRow, const QString& aText);

    // Inside a begin/end pair nothing is painted; the end paints once.
    void beginUpdate() { ++m_updating; }
    void endUpdate();

    void setLookFunction(LookFunction f) { m_look = std::move(f); }
    void setAfterPaint(AfterPaint f) { m_after = std::move(f); }

    // The cell under a viewport point, (-1,-1) outside the cells.
    QPoint cellAt(const QPoint& aPos) const;
    // Where a cell (its whole merged block) lies in the viewport.
    QRect cellRect(int aCol, int aRow) const;
    QSize contentSize() const;
    // Scrolls the least needed to show the cell whole.
    void scrollToCell(int aCol, int aRow);
    // Paints the whole grid (all rows and columns) into an image, as a picture of it.
    QImage renderAll() const;

signals:
    void cellPressed(int aCol, int aRow, Qt::MouseButton aButton, bool aDouble);
    void cellReleased(int aCol, int aRow, Qt::MouseButton aButton);
    void cellClicked(int aCol, int aRow);
    void cellDoubleClicked(int aCol, int aRow);
    // The mouse, held down, left the pressed cell.
    void dragStartRequested(int aCol, int aRow);
    void keyTyped(QKeyEvent* aEvent);
    void mouseLeft();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void paintCells(QPainter& p, const QPoint& aOffset, const QRect& aClip) const;
    void updateScrollBars();
    int colLeft(int aCol) const;
    int rowTop(int aRow) const;

    QVector<int> m_colWidths;
    QVector<int> m_rowHeights;
    int m_defaultColWidth = 64;
    int m_defaultRowHeight = 24;
    int m_fixedCols = 0;
    int m_fixedRows = 0;
    QHash<QPoint, QString> m_text;
    QHash<QPoint, QPoint> m_base;  // every merged cell -> its block's top-left cell
    QHash<QPoint, QSize> m_span;   // top-left cell -> block size in cells
    LookFunction m_look;
    AfterPaint m_after;
    int m_updating = 0;
    QPoint m_pressed{-1, -1};
    bool m_mouseDown = false;
};
