#include "TileList.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

TTileList::TTileList(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(20);
}

void TTileList::setTileSize(const QSize& aSize)
{
    if (aSize == m_tileSize || aSize.isEmpty())
        return;
    m_tileSize = aSize;
    updateScrollBars();
    updateAll();
}

void TTileList::setRowGap(int aGap)
{
    if (qMax(0, aGap) == m_rowGap)
        return;
    m_rowGap = qMax(0, aGap);
    updateScrollBars();
    updateAll();
}

void TTileList::setCount(int aCount)
{
    m_count = qMax(0, aCount);
    if (m_current >= m_count)
        m_current = -1;
    updateScrollBars();
    updateAll();
}

void TTileList::setCurrentIndex(int aIndex)
{
    const int next = aIndex >= 0 && aIndex < m_count ? aIndex : -1;
    if (next == m_current)
        return;
    const int old = m_current;
    m_current = next;
    updateTile(old);
    updateTile(next);
    if (next >= 0)
        ensureVisible(next);
    emit currentChanged(next);
}

int TTileList::columns() const
{
    return qMax(1, viewport()->width() / qMax(1, m_tileSize.width()));
}

QRect TTileList::tileRect(int aIndex) const
{
    if (aIndex < 0 || aIndex >= m_count)
        return {};
    const int cols = columns();
    return QRect((aIndex % cols) * m_tileSize.width(),
                 (aIndex / cols) * rowHeight() - verticalScrollBar()->value(), m_tileSize.width(),
                 m_tileSize.height());
}

int TTileList::indexAt(const QPoint& aPos) const
{
    if (aPos.x() < 0 || aPos.y() < 0)
        return -1;
    const int col = aPos.x() / qMax(1, m_tileSize.width());
    const int y = aPos.y() + verticalScrollBar()->value();
    const int row = y / qMax(1, rowHeight());
    if (col >= columns() || y % rowHeight() >= m_tileSize.height())
        return -1;
    const int index = row * columns() + col;
    return index < m_count ? index : -1;
}

void TTileList::updateTile(int aIndex)
{
    const QRect r = tileRect(aIndex);
    if (r.isValid())
        viewport()->update(r);
}

void TTileList::updateAll()
{
    viewport()->update();
}

void TTileList::ensureVisible(int aIndex)
{
    const QRect r = tileRect(aIndex);
    if (!r.isValid())
        return;
    QScrollBar* bar = verticalScrollBar();
    if (r.top() < 0)
        bar->setValue(bar->value() + r.top());
    else if (r.bottom() > viewport()->height())
        bar->setValue(bar->value() + r.bottom() - viewport()->height() + 1);
}

void TTileList::updateScrollBars()
{
    const int rows = (m_count + columns() - 1) / columns();
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, qMax(0, rows * rowHeight() - viewport()->height()));
}

void TTileList::paintEvent(QPaintEvent* event)
{
    if (!m_painter || m_count == 0)
        return;
    QPainter p(viewport());
    const QRect dirty = event->rect();
    const int cols = columns();
    const int top = verticalScrollBar()->value();
    const int firstRow = qMax(0, (dirty.top() + top) / rowHeight());
    const int lastRow = (dirty.bottom() + top) / rowHeight();
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int col = 0; col < cols; ++col) {
            const int index = row * cols + col;
            if (index >= m_count)
                return;
            const QRect r = tileRect(index);
            // The region, not its bounding box: two tiles far apart leave the ones
            // between them alone.
            if (event->region().intersects(r))
                m_painter(p, index, r, index == m_current);
        }
    }
}

void TTileList::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void TTileList::mousePressEvent(QMouseEvent* event)
{
    m_pressIndex = indexAt(event->position().toPoint());
    m_pressPos = event->position().toPoint();
    m_dragging = false;
    if (m_pressIndex >= 0)
        setCurrentIndex(m_pressIndex);
    QAbstractScrollArea::mousePressEvent(event);
}

void TTileList::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) && m_pressIndex >= 0 && !m_dragging &&
        (event->position().toPoint() - m_pressPos).manhattanLength() >=
            QApplication::startDragDistance()) {
        m_dragging = true;
        emit dragStarted(m_pressIndex);
    }
    QAbstractScrollArea::mouseMoveEvent(event);
}

void TTileList::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressIndex = -1;
    m_dragging = false;
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void TTileList::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int index = indexAt(event->position().toPoint());
    if (index >= 0)
        emit activated(index);
}

void TTileList::keyPressEvent(QKeyEvent* event)
{
    emit keyTyped(event);
    const int cols = columns();
    int next = m_current;
    switch (event->key()) {
    case Qt::Key_Left:
        next = m_current - 1;
        break;
    case Qt::Key_Right:
        next = m_current + 1;
        break;
    case Qt::Key_Up:
        next = m_current - cols;
        break;
    case Qt::Key_Down:
        next = m_current < 0 ? 0 : m_current + cols;
        break;
    case Qt::Key_Home:
        next = 0;
        break;
    case Qt::Key_End:
        next = m_count - 1;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_current >= 0)
            emit activated(m_current);
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    if (m_count > 0)
        setCurrentIndex(qBound(0, next, m_count - 1));
}

void TTileList::contextMenuEvent(QContextMenuEvent* event)
{
    const int index = indexAt(event->pos());
    if (index >= 0)
        setCurrentIndex(index);
    emit contextMenuRequested(index, event->globalPos());
}
