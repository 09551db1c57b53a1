#pragma once

#include "BaseFrm.h"
#include "DispatchLogic.h"

#include "dataset/ClientDataSet.h"

#include <QFont>
#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;
class TDataSetGrid;
class TRoomStateBoardLogic;

// The bold, larger font of the dispatch windows' captions (the base font may be sized in
// pixels or in points).
QFont DispatchCaptionFont(QFont aBase);

// What the dispatch windows take from the room board in use: its lists, its shop and the
// redraw of its technician grid.
struct TDispatchBoardLink
{
    TRoomStateBoardLogic* Logic = nullptr; // null: no board is open
    QString CurShopId;
    std::function<void()> DrawGrid;
    // The filter board when it is open (the classic board is not part of the station):
    // aOwner when it is the board, else the registry's.
    static TDispatchBoardLink FilterBoard(QWidget* aOwner = nullptr);
};

// "派工": sends technicians to a room or hand tag. Typed numbers ("101/102+/103"), counts of
// women, men and "随意" taken from the waiting queue (placeholders for the shortfall) become
// rows of the board's selection list; OK opens or extends the bill through the classic
// cashier with one line of the goods per row, then asks for the surcharges and tells the
// other stations. One instance; the board presets it (docs/station/room-board-commands.md).
class TDispatchForm : public TBaseForm
{
    Q_OBJECT
    Q_PROPERTY(QString FReceiveID READ ReceiveID WRITE SetReceiveID)
    Q_PROPERTY(QString edtHeadShip READ HeadShipText WRITE SetHeadShipText)
    Q_PROPERTY(QString edtGoods READ GoodsId WRITE PresetGoods)
public:
    explicit TDispatchForm(QWidget* parent = nullptr);
    ~TDispatchForm() override;

    QString ReceiveID() const { return FReceiveID; }
    void SetReceiveID(const QString& aID) { FReceiveID = aID; }
    QString GoodsId() const { return FGoodsID; }
    // Positions the goods list on the goods (an id) and takes it as the goods dispatched.
    void PresetGoods(const QString& aGoodsID);
    QString HeadShipText() const;
    void SetHeadShipText(const QString& aName);

    // The board the dialog reads and writes; the filter board when empty.
    std::function<TDispatchBoardLink()> Board;

    // The handlers of leaving the inputs (aTo: where the focus goes, may be null).
    void edtRoomIDExit();
    void edtHandBrandExit();
    // aSex "女", "男" or "随意".
    void CountExit(const QString& aSex, QWidget* aTo);
    void edtWorkerIdExit(QWidget* aTo);
    void GoodsTaken();
    bool RefreshDispatchList(const QString& aSex);
    // OK: the bill and its lines; accepts the dialog unless it stays open.
    void SaveDispatch();
    void ApplyInputStops();
    void ResetDispatchInputs();

    QLineEdit* edtRoomID = nullptr;
    QLineEdit* edtHandBrand = nullptr;
    QLineEdit* edtJoinID = nullptr;
    QLineEdit* edtGoodsNew = nullptr;
    // The chosen item, shown and not typed into.
    QComboBox* m_goodsShown = nullptr;
    QComboBox* cbxHeadShip = nullptr;
    QComboBox* cbbHeadShipLevel = nullptr;
    QLineEdit* edtFemale = nullptr;
    QLineEdit* edtMale = nullptr;
    QLineEdit* edtAny = nullptr;
    QLineEdit* edtWorkerId = nullptr;
    QLineEdit* edtAutoWorkId = nullptr;
    QTimeEdit* dbdtedtF_STARTDATETIME = nullptr;
    QCheckBox* cbRoomID = nullptr;
    QCheckBox* cbHandBrand = nullptr;
    QCheckBox* cbJoin = nullptr;
    QCheckBox* cbGoods = nullptr;
    QCheckBox* cbHeadShip = nullptr;
    QCheckBox* chkLevel = nullptr;
    QCheckBox* cbFemale = nullptr;
    QCheckBox* cbMale = nullptr;
    QCheckBox* cbAny = nullptr;
    QCheckBox* cbWorkerId = nullptr;
    QCheckBox* cbTime = nullptr;
    QCheckBox* cbIsStart = nullptr;
    QCheckBox* chkAwaysShow = nullptr;
    QLabel* lblCaption = nullptr;
    QLabel* lblTotalAmount = nullptr;
    QLabel* lblExplain = nullptr;
    QLabel* dbtxtF_NAME = nullptr;
    TDataSetGrid* grdGoodsList = nullptr;
    QPushButton* bbtnOK = nullptr;
    QPushButton* bbtnCancel = nullptr;

    // The private copy of the goods on sale.
    TClientDataSet cdsVGoodsIsSale;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The window's height for the goods list shown or not, within the screen.
    void fitToScreen(bool aWithList);
    // One of the inputs Enter walks through, in use (its box ticked) and enabled.
    bool isInputStop(const QWidget* aWidget) const;
    TDispatchBoardLink board() const;
    TDispatchSources sources(const TDispatchBoardLink& aBoard) const;
    QString headShipID(const TDispatchBoardLink& aBoard) const;
    QString roomIdOfText(const TDispatchBoardLink& aBoard) const;
    QString handBrandIdOfText(const TDispatchBoardLink& aBoard, bool aRewrite);
    bool checkHandBrandInput(const QString& aShopID, const QString& aHandBrandID,
                             QString& oMessage) const;
    void showTotal(int aCount);
    void selectNumber(const QString& aNumber);
    void goodsFilter(const QString& aText);
    void showGoods(const QString& aGoodsID);
    void loadLevels();
    QString iniFile() const;
    void readChecks();
    void writeChecks() const;

    QString FReceiveID;
    QString FGoodsID;
    int m_restHeight = 560;
};
