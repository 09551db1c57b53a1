#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

#include <QMap>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TDataSetGrid;

// "主从卡编辑": new slave cards bound to a master card. A slave that still holds money gives
// it to the master at the binding (after a question); the save sends the bindings, the card
// change set and the transfer rows in one server call, which moves exactly what each slave
// holds then and logs every balance change. The rows' ids are taken once and kept while the
// answer is lost, so a retry binds nothing twice.
class TMasterSlaveEditForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TMasterSlaveEditForm(QWidget* parent = nullptr);
    ~TMasterSlaveEditForm() override;

    // The master's number: put into the master field with its bindings loaded.
    void SetID(const QString& aCardID);
    // Leaving the master and slave fields; false when refused.
    bool CheckMasterCard();
    bool CheckSlaveCard();
    // Double-click on a new binding: it goes again, with its slave's rows.
    void RemoveNewBinding(const QString& aSlaveID);
    // "清空新增".
    void ClearNew();
    // "确定绑定"; true when stored.
    bool SaveBinding();

    TClientDataSet cdsExpenseCard;
    TClientDataSet cdsMasterSlaveRelation;
    TClientDataSet cdsSlaveAdd;

    QLineEdit* edtMasterCardID = nullptr;
    QLineEdit* edtSlaveCardID = nullptr;
    QLabel* lblType = nullptr;
    QLabel* lblState = nullptr;
    QLabel* lblName = nullptr;
    QLabel* lblPhone = nullptr;
    QLabel* lblMoney = nullptr;
    TDataSetGrid* grdBound = nullptr;
    TDataSetGrid* grdNew = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnClear = nullptr;
    QPushButton* btnReturn = nullptr;
    QFrame* pnlTip = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void defineNew();
    void loadBindings(const QString& aMaster);
    void showMaster();
    bool refuseSlave(const QString& aMessage);
    void resetAll();

    // The slaves' card rows as loaded, and which of them give money to the master.
    QMap<QString, OleVariant> m_slaveRows;
    QMap<QString, Currency> m_moving;
    // Ids kept across a lost answer: the bindings' (in cdsSlaveAdd) and the transfers'.
    QMap<QString, QString> m_moveIds;
    int m_newKey = -10000;
};
