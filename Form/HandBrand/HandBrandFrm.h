#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

#include <QString>

#include <functional>

class QComboBox;
class QPushButton;
class TDataSetGrid;
class THandBrandEditForm;

// "手牌管理": the hand tags of a shop, with adding, editing, deleting and bringing their
// states up to date. Closing it hands the changed lists to the rest of the program.
class THandBrandForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit THandBrandForm(QWidget* parent = nullptr);
    ~THandBrandForm() override;

    // How the edit dialog is shown; tests fill it in instead.
    std::function<void(THandBrandEditForm& aDialog)> ShowEdit;

    void LoadData();
    void bbtnAddClick();
    void bbtnEditClick();
    // True when the row was deleted on the server.
    bool bbtnDeleteClick();
    void btnUpdateClick();

    TClientDataSet cdsHandBrand{QStringLiteral("cdsHandBrand")};
    QComboBox* dblcehFilterShop = nullptr;
    TDataSetGrid* grdHandBrand = nullptr;
    QPushButton* bbtnAdd = nullptr;
    QPushButton* bbtnEdit = nullptr;
    QPushButton* bbtnDelete = nullptr;
    QPushButton* bbtnRefresh = nullptr;
    QPushButton* btnUpdate = nullptr;
    QPushButton* bbtnClose = nullptr;

protected:
    void closeEvent(QCloseEvent* aEvent) override;

private:
    QString shopID() const;
    void edit(const QString& aID);
};
