#pragma once

#include "BaseFrm.h"
#include "CashProLogic.h"

#include <QPointer>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class TDataSetGrid;

// The order entry window ("录单"): the header of one bill, its lines, the
// item-number box and the save. One instance is reused (closing hides it);
// what it decides is in TCashProLogic.
class TCashProForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TCashProForm(QWidget* parent = nullptr);
    ~TCashProForm() override;

    // Room or hand tag a new bill is opened for; consumed by the new bill row.
    QString aRoomId;
    QString aHandBrandId;
    // Called after a successful save and on close, then dropped on close.
    std::function<void()> CallBack;

    // The bill shown; writing it loads the bill, empty text opens a new one.
    QString ReceiveID() const { return m_logic.ReceiveID(); }
    void SetReceiveID(const QString& aReceiveID);

    TCashProLogic& Logic() { return m_logic; }
    // Adds the item on sale with that number or id at its list price; an
    // unknown number answers "您添加的的项目不存在,请检查!".
    bool AddGoodsByNumber(const QString& aNumber);
    // "保存(F6)": true when the bill is stored (or nothing was to store).
    bool Save();
    // Shows the bill's records again after a change made through the logic.
    void RefreshBill();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void rebuildLineGrid();

    TCashProLogic m_logic;
    QLabel* lblReceiveID;
    QLabel* lblHandBrand;
    QLabel* lblRoom;
    QLabel* lblJoin;
    QLabel* lblAmount;
    QLabel* lblMemorandum;
    QLabel* lblTotal;
    QLineEdit* edtGoodsNo;
    QVBoxLayout* m_lineBox;
    QPointer<TDataSetGrid> m_lineGrid;
    QCheckBox* chkInputWorker;
    QCheckBox* chkCloseAfterSave;
    QCheckBox* chkShowReceiveInfo;
    QPushButton* btnSave;
    QPushButton* btnClose;
    QPushButton* btnCheckOut;
};

// The program's one order entry window; null until first used.
extern TCashProForm* CashProForm;
