#include "MergedCellGrid.h"

#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

TMergedCellGrid::TMergedCellGrid(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(false);
}

void TMergedCellGrid::clear()
{
    m_text.clear();
    m_base.clear();
    m_span.clear();
    if (!m_updating)
        viewport()->update();
}

void TMergedCellGrid::setColCount(int n)
{
    m_colWidths.resize(std::max(0, n), m_defaultColWidth);
    updateScrollBars();
}

void TMergedCellGrid::setRowCount(int n)
{
    m_rowHeights.resize(std::max(0, n), m_defaultRowHeight);
    updateScrollBars();
}

void TMergedCellGrid::setDefaultColWidth(int w)
{
    m_defaultColWidth = w;
    m_colWidths.fill(w);
    updateScrollBars();
}

void TMergedCellGrid::setDefaultRowHeight(int h)
{
    m_defaultRowHeight = h;
    m_rowHeights.fill(h);
    updateScrollBars();
}

void TMergedCellGrid::setColWidth(int c, int w)
{
    if (c >= 0 && c < m_colWidths.size())
        m_colWidths[c] = w;
    updateScrollBars();
}

void TMergedCellGrid::setRowHeight(int r, int h)
{
    if (r >= 0 && r < m_rowHeights.size())
        m_rowHeights[r] = h;
    updateScrollBars();
}

int TMergedCellGrid::colWidth(int c) const
{
    return c >= 0 && c < m_colWidths.size() ? m_colWidths[c] : 0;
}

int TMergedCellGrid::rowHeight(int r) const
{
    return r >= 0 && r < m_rowHeights.size() ? m_rowHeights[r] : 0;
}

void TMergedCellGrid::mergeCells(int c, int r, int cols, int rows)
{
    if (cols < 1 || rows < 1)
        return;
    const QPoint base(c, r);
    for (int i = 0; i < cols; ++i)
        for (int j = 0; j < rows; ++j)
            m_base.insert(QPoint(c + i, r + j), base);
    m_span.insert(base, QSize(cols, rows));
}

QPoint TMergedCellGrid::baseCell(int c, int r) const
{
    return m_base.value(QPoint(c, r), QPoint(c, r));
}

QString TMergedCellGrid::cell(int c, int r) const
{
    return m_text.value(baseCell(c, r));
}

void TMergedCellGrid::setCell(int c, int r, const QString& t)
{
    m_text.insert(baseCell(c, r), t);
    if (!m_updating)
        viewport()->update();
}

void TMergedCellGrid::endUpdate()
{
    if (m_updating > 0 && --m_updating == 0) {
        updateScrollBars();
        viewport()->update();
    }
}

int TMergedCellGrid::colLeft(int c) const
{
    int x = 0;
    for (int i = 0; i < c && i < m_colWidths.size(); ++i)
        x += m_colWidths[i];
    return x;
}

int TMergedCellGrid::rowTop(int r) const
{
    int y = 0;
    for (int i = 0; i < r && i < m_rowHeights.size(); ++i)
        y += m_rowHeights[i];
    return y;
}

QSize TMergedCellGrid::contentSize() const
{
    return QSize(colLeft(int(m_colWidths.size())), rowTop(int(m_rowHeights.size())));
}

void TMergedCellGrid::scrollToCell(int c, int r)
{
    const QRect cell(colLeft(c), rowTop(r), colWidth(c), rowHeight(r));
    const QSize view = viewport()->size();
    auto show = [](QScrollBar* bar, int start, int end, int size) {
        if (start < bar->value())
            bar->setValue(start);
        else if (end > bar->value() + size)
            bar->setValue(end - size);
    };
    show(horizontalScrollBar(), cell.left(), cell.left() + cell.width(), view.width());
    show(verticalScrollBar(), cell.top(), cell.top() + cell.height(), view.height());
}

QRect TMergedCellGrid::cellRect(int c, int r) const
{
    const QPoint b = baseCell(c, r);
    const QSize span = m_span.value(b, QSize(1, 1));
    int w = 0;
    for (int i = 0; i < span.width(); ++i)
        w += colWidth(b.x() + i);
    int h = 0;
    for (int j = 0; j < span.height(); ++j)
        h += rowHeight(b.y() + j);
    return QRect(colLeft(b.x()) - horizontalScrollBar()->value(),
                 rowTop(b.y()) - verticalScrollBar()->value(), w, h);
}

QPoint TMergedCellGrid::cellAt(const QPoint& pos) const
{
    const int x = pos.x() + horizontalScrollBar()->value();
    const int y = pos.y() + verticalScrollBar()->value();
    if (x < 0 || y < 0)
        return {-1, -1};
    int c = -1;
    for (int i = 0, left = 0; i < m_colWidths.size(); left += m_colWidths[i], ++i)
        if (x < left + m_colWidths[i]) {
            c = i;
            break;
        }
    int r = -1;
    for (int j = 0, top = 0; j < m_rowHeights.size(); top += m_rowHeights[j], ++j)
        if (y < top + m_rowHeights[j]) {
            r = j;
            break;
        }
    if (c < 0 || r < 0)
        return {-1, -1};
    return {c, r};
}

void TMergedCellGrid::paintCells(QPainter& p, const QPoint& off, const QRect& clip) const
{
    const QColor header = palette().color(QPalette::Button);
    const QColor base = palette().color(QPalette::Base);
    const QColor line = palette().color(QPalette::Mid);
    const QFont normal = font();
    for (int r = 0; r < m_rowHeights.size(); ++r) {
        for (int c = 0; c < m_colWidths.size(); ++c) {
            const QPoint here(c, r);
            const QPoint b = baseCell(c, r);
            if (b != here)
                continue; // covered by its block's top-left cell
            const QSize span = m_span.value(b, QSize(1, 1));
            int w = 0;
            for (int i = 0; i < span.width(); ++i)
                w += colWidth(c + i);
            int h = 0;
            for (int j = 0; j < span.height(); ++j)
                h += rowHeight(r + j);
            const QRect rect(colLeft(c) - off.x(), rowTop(r) - off.y(), w, h);
            if (!rect.intersects(clip))
                continue;
            const bool fixed = c < m_fixedCols || r < m_fixedRows;
            TCellLook look;
            if (fixed)
                look.Align = Qt::AlignCenter;
            if (m_look)
                m_look(c, r, look);
            p.fillRect(rect, look.Brush.isValid() ? look.Brush : (fixed ? header : base));
            p.setPen(line);
            p.drawRect(rect.adjusted(0, 0, -1, -1));
            const QString text = m_text.value(here);
            if (!text.isEmpty()) {
                QFont f = normal;
                f.setBold(look.Bold);
                p.setFont(f);
                p.setPen(look.Pen.isValid() ? look.Pen : palette().color(QPalette::Text));
                const QRect inner = rect.adjusted(2, 1, -2, -1);
                // A header too long for its cell (a headship's name with its sex) goes on two
                // lines instead of being cut at the cell's edge.
                const int wrap = fixed && QFontMetrics(f).horizontalAdvance(text) > inner.width()
                                     ? int(Qt::TextWordWrap)
                                     : 0;
                p.drawText(inner, int(look.Align) | wrap, text);
                p.setFont(normal);
            }
            if (m_after) {
                p.save();
                m_after(p, c, r, rect);
                p.restore();
            }
        }
    }
}

void TMergedCellGrid::paintEvent(QPaintEvent* event)
{
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), palette().color(QPalette::Window));
    paintCells(p, QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()),
               viewport()->rect());
    Q_UNUSED(event);
}

QImage TMergedCellGrid::renderAll() const
{
    const QSize size = contentSize().expandedTo(QSize(1, 1));
    QImage image(size, QImage::Format_RGB32);
    image.fill(palette().color(QPalette::Window));
    QPainter p(&image);
    paintCells(p, QPoint(0, 0), QRect(QPoint(0, 0), size));
    return image;
}

void TMergedCellGrid::updateScrollBars()
{
    const QSize content = contentSize();
    const QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - view.width()));
    verticalScrollBar()->setRange(0, std::max(0, content.height() - view.height()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setPageStep(view.height());
}

void TMergedCellGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void TMergedCellGrid::mousePressEvent(QMouseEvent* e)
{
    QPoint c = cellAt(e->position().toPoint());
    c = QPoint(std::max(0, c.x()), std::max(0, c.y()));
    m_pressed = c;
    m_mouseDown = true;
    setFocus();
    emit cellPressed(c.x(), c.y(), e->button(), false);
}

void TMergedCellGrid::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_mouseDown)
        return;
    const QPoint c = cellAt(e->position().toPoint());
    if (baseCell(c.x(), c.y()) != baseCell(m_pressed.x(), m_pressed.y()))
        emit dragStartRequested(m_pressed.x(), m_pressed.y());
}

void TMergedCellGrid::mouseReleaseEvent(QMouseEvent* e)
{
    m_mouseDown = false;
    const QPoint c = cellAt(e->position().toPoint());
    emit cellReleased(c.x(), c.y(), e->button());
    if (c == m_pressed && e->button() == Qt::LeftButton)
        emit cellClicked(c.x(), c.y());
}

void TMergedCellGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    const QPoint c = cellAt(e->position().toPoint());
    m_pressed = QPoint(std::max(0, c.x()), std::max(0, c.y()));
    emit cellPressed(m_pressed.x(), m_pressed.y(), e->button(), true);
    if (c.x() >= 0)
        emit cellDoubleClicked(c.x(), c.y());
}

void TMergedCellGrid::keyPressEvent(QKeyEvent* e)
{
    emit keyTyped(e);
    QAbstractScrollArea::keyPressEvent(e);
}

void TMergedCellGrid::leaveEvent(QEvent* e)
{
    emit mouseLeft();
    QAbstractScrollArea::leaveEvent(e);
}
