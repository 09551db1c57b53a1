#pragma once

#include <QWidget>

class QTimer;

// The borderless "loading" window shown while a window loads data: a turning ring painted
// on a transparent background, always on top, centred on the main window.
class TDataWatingForm : public QWidget
{
    Q_OBJECT
public:
    explicit TDataWatingForm(QWidget* parent = nullptr);

    int frame() const { return m_frame; }
    // Moves the window to the topmost band at its own place and size.
    void bringToTop();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer* m_timer;
    int m_frame = 0;
};

// Shows the one waiting window (creating it once) and paints it at once, because the
// caller blocks the event loop right afterwards.
void ShowDataWaitingForm();
void FreeDataWaitingForm();
// The waiting window when it exists, else nullptr.
TDataWatingForm* dataWaitingForm();
