#pragma once

#include <QAbstractScrollArea>
#include <QSize>

#include <functional>

// A list of equal tiles in rows, painted by its owner: one scroll area, no widget per tile.
// It knows only how many tiles there are, their size and which one is current; the owner's
// painter draws each tile that needs it. Clicks and keys move the current tile; a press held
// past the system's drag distance starts a drag of the tile under it.
class TTileList : public QAbstractScrollArea
{
    Q_OBJECT
public:
    // Paints tile aIndex into aRect; aSelected is true for the current tile.
    using TilePainter =
        std::function<void(QPainter& aPainter, int aIndex, const QRect& aRect, bool aSelected)>;

    explicit TTileList(QWidget* parent = nullptr);

    void setTilePainter(TilePainter aPainter) { m_painter = std::move(aPainter); }
    void setTileSize(const QSize& aSize);
    QSize tileSize() const { return m_tileSize; }
    // The gap under each row of tiles.
    void setRowGap(int aGap);

    int count() const { return m_count; }
    // A new number of tiles: everything is painted again; the current tile stays when it
    // still exists.
    void setCount(int aCount);
    int currentIndex() const { return m_current; }
    // -1 clears the selection.
    void setCurrentIndex(int aIndex);

    // The tile under a point of the viewport, -1 for none.
    int indexAt(const QPoint& aPos) const;
    // Where a tile lies in the viewport.
    QRect tileRect(int aIndex) const;
    // Paints one tile again, the others stay as they are.
    void updateTile(int aIndex);
    void updateAll();
    void ensureVisible(int aIndex);

signals:
    void currentChanged(int aIndex);
    // Double click or Enter on a tile.
    void activated(int aIndex);
    void contextMenuRequested(int aIndex, const QPoint& aGlobalPos);
    void dragStarted(int aIndex);
    // Any key typed while the list has the focus (the board notes when).
    void keyTyped(QKeyEvent* aEvent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    int columns() const;
    int rowHeight() const { return m_tileSize.height() + m_rowGap; }
    void updateScrollBars();

    TilePainter m_painter;
    QSize m_tileSize{104, 87};
    int m_rowGap = 10;
    int m_count = 0;
    int m_current = -1;
    int m_pressIndex = -1;
    QPoint m_pressPos;
    bool m_dragging = false;
};
