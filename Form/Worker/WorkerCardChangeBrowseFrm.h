#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

#include <functional>

class QDateEdit;
class QPushButton;
class TCheckComboBox;
class TDataSetGrid;
class TWorkerCardChangeForm;

// "职员换卡浏览": the card changes of a period and shops, added and edited in the edit window,
// deleted on the server, printed.
class TWorkerCardChangeBrowseForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TWorkerCardChangeBrowseForm(QWidget* parent = nullptr);
    ~TWorkerCardChangeBrowseForm() override;

    // Shows the edit window modally; a test puts its own.
    static std::function<void(TWorkerCardChangeForm&)>& Editor();

    void bbtnRefreshClick();
    void bbtnAddClick();
    void bbtnEditClick();
    // True when deleted.
    bool bbtnDeleteClick();

    TClientDataSet cdsCardChange{QStringLiteral("cdsWorkerCardChange")};
    TCheckComboBox* cxccbShop = nullptr;
    QDateEdit* dtpStart = nullptr;
    QDateEdit* dtpEnd = nullptr;
    TDataSetGrid* grdWorkerCardChangeBrowse = nullptr;
    QPushButton* bbtnRefresh = nullptr;
    QPushButton* bbtnAdd = nullptr;
    QPushButton* bbtnEdit = nullptr;
    QPushButton* bbtnDelete = nullptr;
    QPushButton* bbtnPrint = nullptr;
    QPushButton* bbtnReturn = nullptr;

private:
    void openEditor(const QString& aID);
    QString currentID();
};
