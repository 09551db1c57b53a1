#pragma once

#include "BaseFrm.h"
#include "RoomTileDispatch.h"

#include "dataset/ClientDataSet.h"

#include <QDateTime>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class TDataSetGrid;

// What "技师查询" decides over the server's answers.
class TFindWorkerLogic
{
public:
    TFindWorkerLogic() = delete;

    // The leave line of the first leave already begun at aNow (F_BEGINTIME not after it):
    // aNumber + "已请假", ",原因:" + the reason when there is one, ",时间:" + begin "~" end as
    // "MM-DD HH:mm"; empty when no leave has begun.
    static QString LeaveText(TClientDataSet& aLeaves, const QString& aNumber,
                             const QDateTime& aNow);
    // The technician's lines outside the recommending headships (quoted ids, may be empty).
    static QString LinesFilter(const QString& aArchivesId, const QString& aRecommendHeadShipIds);
};

// "技师查询": where a technician is and what she does: name and phone, shift and queue state,
// a current leave, the cause of her last queue change today, the lines she serves and her
// reservations of the business day. Opened modally by the filter board ("查技师(F11)").
class TFindWorkerForm : public TBaseForm, public IBoardConsumeStateViewer
{
    Q_OBJECT
public:
    explicit TFindWorkerForm(QWidget* parent = nullptr);

    // A copy of the board's consumption lines; the worker list is taken from the shared one.
    void SetConsumeStateHint(TClientDataSet& aLines) override;
    // The shop asked; the station's when empty.
    std::function<QString()> ShopId;

    // Enter in the input or "查询": the search for the typed job number.
    void Search();

    TClientDataSet cdsVConsumeStateHint{QStringLiteral("cdsVConsumeStateHint")};
    TClientDataSet cdsWorkerHint{QStringLiteral("cdsWorkerHint")};
    TClientDataSet cdsDetineHint{QStringLiteral("cdsDetineHint")};

    QLineEdit* edtWorkerID = nullptr;
    QPushButton* btnQuery = nullptr;
    QLabel* lblWorkerID = nullptr;
    QLabel* lblName = nullptr;
    QLabel* lblTelephone = nullptr;
    QLabel* lblSchedule = nullptr;
    QLabel* lblTime = nullptr;
    QLabel* lblState = nullptr;
    QLabel* lblRemark = nullptr;
    QLabel* lblLeaveInfo = nullptr;
    TDataSetGrid* grdConsume = nullptr;
    TDataSetGrid* grdDestine = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString shopId() const;
    void bindConsumeColumns();
};
