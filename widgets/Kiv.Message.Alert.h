#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

class QLabel;
class QPropertyAnimation;
class QTimer;

// A short notice that slides down at the top centre of the screen and closes by itself
// after two seconds, or at a right click.
class TAlertWindow : public QWidget
{
    Q_OBJECT
public:
    TAlertWindow(const QString& aCaption, const QString& aText);

    static constexpr int Width = 600;
    static constexpr int DisplayTime = 2000;
    static constexpr int ShowingTime = 500;
    static constexpr int HidingTime = 200;

    // Where a window of this height sits on a screen: centred at the very top.
    static QRect placeOnScreen(const QRect& aScreen, int aHeight);

    void popUp();
    void hideAndClose();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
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
    QList<TAlertWindow*> openWindows() const;

private:
    QList<QPointer<TAlertWindow>> m_windows;
};

TAlertWindowManager* GetAlertManager();
void FreeAlertManager();
