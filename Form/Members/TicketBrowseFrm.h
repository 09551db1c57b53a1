#pragma once

#include "BaseFrm.h"

#include "dataset/ClientDataSet.h"

#include <memory>

class QCheckBox;
class QDateTimeEdit;
class QPushButton;
class TCheckComboBox;
class TDataSetGrid;
class TSearchFrame;
class TColumnPanel;

// "消费券管理": the coupons issued or used in a period, with their state worked out, and the
// doors to making out, editing and deleting them.
class TTicketBrowseFrom : public TBaseForm
{
    Q_OBJECT
public:
    explicit TTicketBrowseFrom(QWidget* parent = nullptr);
    ~TTicketBrowseFrom() override;

    TClientDataSet& Tickets() { return *cdsTicket; }

    void bbtnRefreshClick();
    void bbtnEditClick();
    void bbtnDeleteClick();
    // "查看账单明细" of the current coupon.
    void ShowCheckoutDetail();
    // The shops of the list: the checked ones, else the user's, as a quoted list.
    QString Shops() const;

    TCheckComboBox* cxccbShop = nullptr;
    QDateTimeEdit* dtpStart = nullptr;
    QDateTimeEdit* dtpEnd = nullptr;
    // The menu table ticks these two by name for "当日已用" and "当日发出".
    QCheckBox* chkSendTime = nullptr;
    QCheckBox* chkCheckOutTime = nullptr;
    QPushButton* bbtnAdd = nullptr;
    QPushButton* bbtnBatchAdd = nullptr;
    QPushButton* bbtnContinuationAdd = nullptr;
    QPushButton* bbtnEdit = nullptr;
    QPushButton* bbtnDelete = nullptr;
    QPushButton* bbtnRefresh = nullptr;
    QPushButton* bbtnPrint = nullptr;
    QPushButton* bbtnReturn = nullptr;
    TDataSetGrid* cxgrdTicket = nullptr;
    TSearchFrame* SearchFrame = nullptr;

protected:
    void keyPressEvent(QKeyEvent* aEvent) override;
    void showEvent(QShowEvent* aEvent) override;

private:
    void openEdit(int aMode, const QString& aAutoId);
    void setDisplayTexts();
    QString current(QStringView aField) const;

    std::unique_ptr<TClientDataSet> cdsTicket;
    TColumnPanel* pnlSetup = nullptr;
    bool m_loaded = false;
};
