#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QMenu;
class QTimer;

// What the notice bar decides.
class TAfficheLogic
{
public:
    static bool acceptsStep(int aStep) { return aStep >= 1 && aStep <= 99; }
    // The label's next left edge: it moves left by aStep and starts again at the right edge
    // once it has left the bar completely.
    static int nextLeft(int aLeft, int aLabelWidth, int aBarWidth, int aStep);
    // The bar along the bottom of its owner's client area.
    static QRect placeOn(const QRect& aOwner, int aOwnerClientHeight, int aBarHeight);
};

// A borderless notice bar whose text scrolls from right to left along the bottom of its
// owner window; only the text shows over the owner.
class TAfficheForm : public QWidget
{
    Q_OBJECT
public:
    explicit TAfficheForm(QWidget* parent = nullptr);
    ~TAfficheForm() override;

    QString Noties() const;
    void SetNoties(const QString& aValue);
    QWidget* OwnerF() const { return FOwnerF; }
    void SetOwnerF(QWidget* aValue) { FOwnerF = aValue; }
    int Step() const { return FStep; }
    void SetStep(int aValue);
    // The file under "GridIni\" in the station's folder that remembers the label's font; read
    // at once, written when the bar goes (a failed write is logged).
    void SetIniFileName(const QString& aValue);
    QString IniFileName() const { return FIniFileName; }

    QLabel* label() const { return lblCaption; }
    void tmrStepTimer();
    void setLabelFont(const QFont& aFont);

protected:
    void showEvent(QShowEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void place();

    QPointer<QWidget> FOwnerF;
    int FStep = 10;
    QString FIniFileName;
    QLabel* lblCaption;
    QTimer* tmrStep;
    QMenu* popMain;
};
