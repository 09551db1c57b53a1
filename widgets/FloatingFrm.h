#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>

// A frameless tool window that never takes the activation: dragged from any point, put
// back fully on the screen when a drag ends, and accepting drags (as copies) while
// ignoring what is dropped. Windows that float over the others derive from it.
class TFloatingForm : public QWidget
{
    Q_OBJECT
public:
    explicit TFloatingForm(QWidget* parent = nullptr);

    // The frame moved so that it lies on the screen: a right or bottom edge past the
    // screen moves it back to that edge, a negative left or top becomes 0.
    static QRect KeptOnScreen(const QRect& aFrame, const QRect& aScreen);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QPoint m_grab;
    bool m_dragging = false;
};
