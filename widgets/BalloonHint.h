#pragma once

#include <QFrame>
#include <QTimer>

class QLabel;

// The program's one balloon hint: a bold title over a description, shown beside a place on
// the screen and hiding itself after HideAfter milliseconds.
class TBalloonHint : public QFrame
{
    Q_OBJECT
public:
    static constexpr int HideAfter = 5000;

    explicit TBalloonHint(QWidget* parent = nullptr);

    QString Title() const;
    void SetTitle(const QString& aValue);
    QString Description() const;
    void SetDescription(const QString& aValue);

    // Shows the hint just below aRect (screen coordinates), kept on the rect's screen, and
    // starts the hide timer again.
    void ShowHint(const QRect& aRect);
    void HideHint();
    bool Showing() const { return isVisible(); }

private:
    QLabel* m_title;
    QLabel* m_description;
    QTimer m_hideTimer;
};

// The shared hint, made on first use; it goes with the application.
TBalloonHint& BalloonHint1();
// Hides the shared hint when it is showing, without making one (windows call it as they
// close).
void HideBalloonHint();

// The shared hint at aRect (screen coordinates), titled with the window's caption.
void ShowBalloonHint(QWidget* aForm, const QRect& aRect, const QString& aText);
// The same at the empty rectangle of a screen point.
void ShowBalloonHintAtPoint(QWidget* aForm, const QPoint& aPoint, const QString& aText);
void ShowBalloonHintAtCursor(QWidget* aForm, const QString& aText);
// The same at a control, titled with the short part of its hint (the text before "|");
// nothing without a control.
void ShowControlBalloonHint(QWidget* aForm, QWidget* aControl, const QString& aText);
