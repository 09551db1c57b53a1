#pragma once

#include "dataset/ClientDataSet.h"

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>

class QCheckBox;
class QPushButton;
class TDataSetGrid;

// What a board asks to show in the state hint: the clocks and reservations of a technician
// (kind 0, archive id) or of a room or hand tag (kind 1, show number).
struct TStateHintRequest
{
    QString Id;
    int Kind = 0;
    bool Rooms = true; // kind 1: rooms shown, else hand tags
    QString MinisterCostHeadShipIds;
    QString ShopId;
    TClientDataSet* Lines = nullptr;     // the board's open consumption lines
    TClientDataSet* HintLines = nullptr; // filled with the matching lines
    TClientDataSet* Destine = nullptr;   // recreated with the matching reservations
};

class TStateHintLogic
{
public:
    // The filter of the lines for the request.
    static QString Condition(const TStateHintRequest& aRequest);
    // Recreates aHint empty with the hint's reservation fields.
    static void CreateDestine(TClientDataSet& aHint);
    // Copies the rows of aDestine (a server packet) of this technician (kind 0, by archive
    // id) or room (kind 1, by show number) into aHint, the start as "HH:NN".
    static void CopyDestine(TClientDataSet& aHint, const OleVariant& aDestine, int aKind,
                            const QString& aId);
    // Fills the request's hint lines and reservations (the reservations of the queue day
    // come from the server); true when either has rows.
    static bool Prepare(const TStateHintRequest& aRequest);
    // The window's place at the mouse: shifted left by its width when it would pass the
    // board's right edge, up by its height when it would pass the bottom.
    static QPoint Place(const QPoint& aMouse, const QSize& aSize, const QRect& aBoard);
    // "不再显示本窗口": the tile setup option is set to the opposite of the box and stored.
    static void StoreDontShow(const QString& aProgramFolder, bool aDontShow);
};

// The floating state hint: a borderless, half-transparent window over the board with the
// clock lines of a technician, room or hand tag and their reservations. The grids show the
// board's datasets, which stay bound until HideMe.
class TStateHinTForm : public QWidget
{
    Q_OBJECT
public:
    TStateHinTForm(int aStateType, QWidget* aOwner);
    ~TStateHinTForm() override;

    void SetClient(TClientDataSet* aDataSet);
    void SetDestine(TClientDataSet* aDataSet);
    void SetStateType(int aStateType);
    int StateType() const { return FStateType; }
    // Unbinds both grids and hides the window.
    void HideMe();

    // The board in use: whether it shows hints, and how it stops showing them.
    std::function<bool()> IsShowStateHintForm;
    std::function<void()> StopShowingHints;

    TDataSetGrid* WorkerGrid() const { return grdWorker1; }
    TDataSetGrid* DestineGrid() const { return cxgrdDestine; }
    QCheckBox* DontShowBox() const { return cbDontShow; }
    void cbDontShowClick();

protected:
    void showEvent(QShowEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* aEvent) override;
    void changeEvent(QEvent* aEvent) override;
    void closeEvent(QCloseEvent* aEvent) override;
    bool eventFilter(QObject* aObject, QEvent* aEvent) override;

private:
    void rebuildGrid(TDataSetGrid*& aGrid, TClientDataSet* aDataSet, const QString& aName);
    void arrange();

    int FStateType = 0;
    QCheckBox* cbDontShow = nullptr;
    QPushButton* btnClose = nullptr;
    TDataSetGrid* grdWorker1 = nullptr;
    TDataSetGrid* cxgrdDestine = nullptr;
    TClientDataSet* m_client = nullptr;  // the board's, not owned
    TClientDataSet* m_destine = nullptr; // the board's, not owned
    QPoint m_dragOffset;
};

// The one hint window of the program, created with aBoard as owner on first use.
TStateHinTForm* StateHinTForm(QWidget* aBoard, int aStateType);
// The window when it exists.
TStateHinTForm* ExistingStateHinTForm();
void HideStateHinTForm();

// The board's hint (steps after the label check): fills the request's datasets and shows the
// window at the mouse, or hides it when there is nothing to show.
void ShowBoardStateHint(QWidget* aBoard, const TStateHintRequest& aRequest, const QPoint& aMouse,
                        std::function<bool()> aIsShowing, std::function<void()> aStopShowing);
