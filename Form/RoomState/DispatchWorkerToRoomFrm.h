#pragma once

#include "BaseFrm.h"
#include "RoomTileDispatch.h"

#include "ClockService.h"
#include "dataset/ClientDataSet.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class TDataSetGrid;

// What the dialogs that hand the choice of technicians to the worker-queue service decide:
// the request texts, the calls through TSOAClient and the reading of the result texts.
class TRoomClockLogic
{
public:
    TRoomClockLogic() = delete;

    // "dispatchWorkerMsg": one object per line in list order ("goodsId", "maleAmount",
    // "femaleAmount", "anyAmount").
    static QString DispatchWorkerMsg(TClientDataSet& aLines);
    // The dispatch: with aCheck first CheckPlanClockB, AddPlanClock only on 200. The result
    // text {"ResultState", "ResultMsg", ...}; 400 with "HTTP服务不可用" or "排钟接口实例化失败"
    // when the service cannot be reached.
    static QString SendDispatch(const TAddPlanClockDTO& aRequest, bool aCheck);
    // The query of a technician for a named ("点钟") or selected clock; oState takes what the
    // kind uses of the answer's data.
    static QString QueryWorkerState(const TQueryWorkerStateDTO& aRequest, bool aNamed,
                                    TNamedWorkerState& oState);
    // The appointment; oText is the service's text to show.
    static bool AppointClock(const TAppointClockDTO& aRequest, QString& oText);

    // A result text as the dialogs read it (ReadClockResult).
    using TResult = TClockResult;
    static bool ReadResult(const QString& aText, TResult& oResult, QString& oReason);
    // The question of a 300 answer.
    static QString ShortageQuestion(const TResult& aResult);
    static QString ResultText(int aState, const QString& aMessage);
};

// "选择手牌": one of several open bills of a room.
class TSelectHandBrandForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TSelectHandBrandForm(QWidget* parent = nullptr);
    // The choice list from a JSON array of objects ("roomId", "handBrandId", "receiveId",
    // "datetime", "handBrandShowId", "roomShowId"), in array order; clears ReceiveId.
    void SetDataJson(const QByteArray& aJson);
    QString ReceiveId() const { return m_receiveId; }
    // "确认": the current row's bill, closing with Yes.
    void Confirm();

    TClientDataSet cdsHandBrandList;
    TDataSetGrid* grdList = nullptr;

private:
    QString m_receiveId;
};

// What both service dialogs share: the room's bill (LoadReceive), the goods list and its
// search, the caption panel.
class TRoomClockDialog : public TBaseForm, public IBoardRoomClockDialog
{
    Q_OBJECT
    Q_PROPERTY(QString fRoomId MEMBER fRoomId)
    Q_PROPERTY(QString fHandBrandId MEMBER fHandBrandId)
    Q_PROPERTY(QString fReceiveID MEMBER fReceiveID)
    Q_PROPERTY(bool fIsShow MEMBER fIsShow)
public:
    TRoomClockDialog(QWidget* parent, bool aDispatchCaption);

    void LoadReceive() override;
    QString ReceiveID() const { return fReceiveID; }
    QString GoodsId() const { return fGoodsID; }
    bool IsShow() const { return fIsShow; }
    // Takes the current row of the goods list.
    void TakeGoods();
    // Chooses one of several open bills; the receipt id, empty when cancelled. Tests answer.
    std::function<QString(const QByteArray& aDataJson)> ChooseReceive;

    QString fRoomId;
    QString fHandBrandId;
    QString fReceiveID;
    QString fGoodsID;
    bool fIsShow = true;
    TClientDataSet cdsVGoodsIsSale;
    QLabel* lblCaption = nullptr;
    QLineEdit* edtGoodsNew = nullptr;
    TDataSetGrid* grdGoodsList = nullptr;
    QLabel* lblHeadShip = nullptr;

protected:
    void addGoodsPanel(class QBoxLayout* aLayout);
    void goodsSearch(const QString& aText);
    // The goods' headship (id, name), empty when the goods has none.
    std::pair<QString, QString> goodsHeadShip() const;

private:
    bool m_dispatchCaption;
};

// "派工" (board menu "排钟"): goods with counts of men, women and "随意"; the service picks the
// technicians and adds the clocks to the room's bill.
class TDispatchWorkerToRoomForm : public TRoomClockDialog
{
    Q_OBJECT
public:
    explicit TDispatchWorkerToRoomForm(QWidget* parent = nullptr);

    void AddLine();
    void RemoveLine();
    // "确定派工".
    void SendDispatch();

    TClientDataSet cdsDispatchWorkerInfo;
    QLineEdit* edtMale = nullptr;
    QLineEdit* edtFemale = nullptr;
    QLineEdit* edtAny = nullptr;
    TDataSetGrid* grdLines = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnRemove = nullptr;
    QPushButton* btnSend = nullptr;
    QPushButton* btnClose = nullptr;

private:
    void showOutcome(const QString& aText, const TAddPlanClockDTO& aRequest);
};

// "点/选钟": one technician for one goods, as a named ("点钟") or selected ("选钟") clock.
class TSelectOrNamedWorkerToRoomForm : public TRoomClockDialog
{
    Q_OBJECT
public:
    explicit TSelectOrNamedWorkerToRoomForm(QWidget* parent = nullptr);

    // aNamed: "点钟", else "选钟".
    void Appoint(bool aNamed);

    QLineEdit* lbledtWorker = nullptr;
    QPushButton* btnNamed = nullptr;
    QPushButton* btnSelect = nullptr;
    QPushButton* btnClose = nullptr;
};
