#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

#include <functional>

class QDateEdit;
class QPushButton;
class TCheckComboBox;
class TDataSetGrid;
class TFlowAwayEdiTForm;

// "客户流失管理": the churn records of a period and shops, added and edited in the edit
// window, deleted from the list until saved, printed.
class TFlowAwayBrowseForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TFlowAwayBrowseForm(QWidget* parent = nullptr);
    ~TFlowAwayBrowseForm() override;

    // Shows the edit window modally; a test puts its own.
    static std::function<void(TFlowAwayEdiTForm&)>& Editor();

    // Public so that tests press them as the buttons do.
    void bbtnRefreshClick();
    void bbtnAddClick();
    void bbtnEditClick();
    void bbtnDelClick();
    bool bbtnSaveClick();

    TClientDataSet cdsFlowAway;
    TCheckComboBox* cbbShop = nullptr;
    QDateEdit* dtpStart = nullptr;
    QDateEdit* dtpEnd = nullptr;
    TDataSetGrid* grdFlowAwayBrowse = nullptr;
    QPushButton* bbtnRefresh = nullptr;
    QPushButton* bbtnAdd = nullptr;
    QPushButton* bbtnEdit = nullptr;
    QPushButton* bbtnDel = nullptr;
    QPushButton* bbtnSave = nullptr;
    QPushButton* bbtnPrint = nullptr;
    QPushButton* bbtnReturn = nullptr;

private:
    void openEditor(const QString& aID);
};
