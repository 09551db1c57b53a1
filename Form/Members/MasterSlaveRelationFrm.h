#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

class QLineEdit;
class QMenu;
class QPushButton;
class TDataSetGrid;

// "主从卡管理": every master and slave binding of the shop, searched by card number; new
// bindings and a master's bindings open the edit window; a slave, or a master with all its
// slaves, is unbound once no hand tag and no open bill is left on it (the server leaves an
// unbound slave disabled without the group's code).
class TMasterSlaveRelationForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TMasterSlaveRelationForm(QWidget* parent = nullptr);

    // "刷新": the shop's bindings, the search emptied.
    void RefreshList();
    // Enter in the search field.
    void Search();
    // Pop-up "从卡解绑" and "主卡解绑" on the selected row; true when unbound.
    bool UnbindSlave();
    bool UnbindMaster();
    // Selects the row of a slave; false when it is not listed.
    bool SelectSlave(const QString& aSlaveID);

    TClientDataSet cdsMasterSlaveRelation;
    TClientDataSet cdsDeleteMasterSlaveRelation;

    QLineEdit* edtSearch = nullptr;
    TDataSetGrid* grdList = nullptr;
    QMenu* pmList = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnReturn = nullptr;

private:
    void load();
    void applySearch();
    QString selected(const QString& aField);
    // The slave's tag and open bills allow its unbinding (asking to check its bills out).
    bool slaveFree(const QString& aSlave);
    bool billsCheckedOut(const QString& aCard);
    QString unbindText(const QString& aMaster, const QString& aUnique);
    void openEdit(const QString& aMaster);
    // After an unbinding: the failure said, or the log line written and the list reloaded.
    bool unbound(bool aDone, const QString& aFailure, const QString& aMaster,
                 const QString& aUnique, const QString& aLog);
};
