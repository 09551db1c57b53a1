#pragma once

#include "BaseFrm.h"
#include "ChangeWorkerLogic.h"
#include "DispatchFrm.h"

#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TRadioGroup;

// "换员工": takes the returned technician off his running clock and puts the replacement on
// it (typed, a placeholder "男"/"女"/"随意", or the first fitting one of the waiting queue),
// with a penalty clock or as a named clock. The server makes the change; the dialog then
// journals and announces it. A new dialog for each use (OpenChangeWorkerForm).
class TChangeWorkerForm : public TBaseForm
{
    Q_OBJECT
    Q_PROPERTY(QString edtReturnWorkerID READ ReturnWorkerID WRITE SetReturnWorkerID)
    Q_PROPERTY(QString HeadShipID READ HeadShipID WRITE SetHeadShipID)
public:
    explicit TChangeWorkerForm(QWidget* parent = nullptr);

    QString ReturnWorkerID() const;
    void SetReturnWorkerID(const QString& aNumber);
    // The id of the chosen headship; setting it chooses that headship.
    QString HeadShipID() const;
    void SetHeadShipID(const QString& aID);

    // The board the dialog reads and writes; the filter board when empty.
    std::function<TDispatchBoardLink()> Board;

    // Empties the choices and numbers, lists the board's headships, takes the returned
    // technician and chooses his headship.
    void Prepare(const QString& aReturnNumber, const QString& aHeadShipID);
    // A choice of sex in rgWorkerByChangeWorker: the replacement from the queue.
    void rgWorkerByChangeWorkerClick();
    // "确认(&O)": accepts the dialog when the server made the change.
    void bbtnOKClick();

    TRadioGroup* rgHeadShipByChangeWorker = nullptr;
    QLineEdit* edtReturnWorkerID = nullptr;
    QComboBox* edtReplaceWorkerID = nullptr;
    TRadioGroup* rgWorkerByChangeWorker = nullptr;
    QCheckBox* cbPunish = nullptr;
    QCheckBox* cbReplaceWorkerIsNamed = nullptr;
    QLabel* lblChangeWorkerList = nullptr;
    QPushButton* bbtnOK = nullptr;
    QPushButton* bbtnCancel = nullptr;

private:
    TDispatchBoardLink board() const;
    TChangeWorkerSources sources(const TDispatchBoardLink& aBoard) const;
    QString headShipIdOfName(const TDispatchBoardLink& aBoard, const QString& aName) const;
};

// The boards' change of technician (the tile menu, a double click in the queue, a late clock
// in the lines): refused with "您没有设置基础信息[职务]，请检查！" without headships; else a new
// dialog, shown modally with the board's refresh paused (aPauseRefresh), and the stations told
// after OK. aExec shows the dialog (tests answer it); exec() when empty. True after a change.
bool OpenChangeWorkerForm(QWidget* aOwner, const TDispatchBoardLink& aBoard,
                          const QString& aReturnNumber, const QString& aHeadShipID,
                          const std::function<void(bool aPause)>& aPauseRefresh,
                          const std::function<int(QDialog&)>& aExec = {});
