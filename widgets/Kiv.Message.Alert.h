#pragma once

#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

class QLabel;
class QPropertyAnimation;
class QTimer;

// How a notice looks and moves. The default is the shell's notice: red text centred at the
// top of the screen, sliding down.
struct TAlertStyle {
    enum Place {
        TopCentre, // slides down from above the screen
        TopRight,  // stacked down the right edge; slides in from the left, out to the right
    };
    Place place = TopCentre;
    int width = 600;
    int minHeight = 0;
    int displayTime = 2000; // ms on screen before it goes
    int showingTime = 500;  // ms of the slide in
    int hidingTime = 200;   // ms of the slide out
    bool redText = true;
    // How many notices of this place show at once; further ones wait for a free place.
    // 0: no limit.
    int maxCount = 0;
};

// A short notice that slides in, closes by itself after its display time, or at a right
// click.
class TAlertWindow : public QWidget
{
    Q_OBJECT
public:
    TAlertWindow(const QString& aCaption, const QString& aText,
                 const TAlertStyle& aStyle = TAlertStyle(), const QIcon& aIcon = QIcon());

    static constexpr int Width = 600;
    static constexpr int DisplayTime = 2000;
    static constexpr int ShowingTime = 500;
    static constexpr int HidingTime = 200;
    static constexpr int Margin = 4; // between notices stacked at the right

    // Where a window of this height sits on a screen: centred at the very top.
    static QRect placeOnScreen(const QRect& aScreen, int aHeight);
    // Where a window stacked at the top right sits, below aAbove pixels of other notices.
    static QRect placeTopRight(const QRect& aScreen, int aWidth, int aAbove, int aHeight);

    const TAlertStyle& style() const { return m_style; }
    int displayInterval() const;
    // Shows the window at its place; aAbove is the height taken by notices over it.
    void popUp(int aAbove = 0);
    void hideAndClose();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    TAlertStyle m_style;
    QLabel* m_caption;
    QLabel* m_text;
    QTimer* m_displayTimer;
    bool m_closing = false;
};

// The one manager of the notices.
class TAlertWindowManager : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // Shows a notice; aImageIndex is kept for the callers' form and shows no picture.
    TAlertWindow* Show(const QString& aCaption, const QString& aText, int aImageIndex = -1);
    // Shows a notice in a style of its own; null while it waits for a free place.
    TAlertWindow* Show(const TAlertStyle& aStyle, const QString& aCaption, const QString& aText,
                       const QIcon& aIcon);
    QList<TAlertWindow*> openWindows() const;
    int waitingCount() const { return int(m_waiting.size()); }

private:
    struct Waiting {
        TAlertStyle style;
        QString caption;
        QString text;
        QIcon icon;
    };
    TAlertWindow* open(const Waiting& aNotice);
    int countAt(TAlertStyle::Place aPlace) const;
    void showWaiting();

    QList<QPointer<TAlertWindow>> m_windows;
    QList<Waiting> m_waiting;
};

TAlertWindowManager* GetAlertManager();
void FreeAlertManager();
