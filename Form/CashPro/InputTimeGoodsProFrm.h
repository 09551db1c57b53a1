#pragma once

#include "Kiv.CashPro.Types.h"
#include "QuorBaseFrm.h"

#include "dataset/ClientDataSet.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

// "次卡": the member's remaining counts of per-count items, to pay one line by a count. The
// record comes in with the item to pay (GoodsID, GoodsName) and goes out, on 1, with the
// member and the count's unit price; nothing is counted off here, the checkout's commit
// does that. 2: "取消".
class TInputTimeGoodsProForm : public TQuorBaseForm
{
    Q_OBJECT
public:
    explicit TInputTimeGoodsProForm(QWidget* parent = nullptr);
    ~TInputTimeGoodsProForm() override;

    void SetClientID(const QString& aValue) { fClientID = aValue; }
    const QString& ClientID() const { return fClientID; }
    void SetCashProTimeGoods(const TOutClientInfo& aValue) { fCashProTimeGoods = aValue; }
    const TOutClientInfo& CashProTimeGoods() const { return fCashProTimeGoods; }
    TClientDataSet& cdsVMemberByTime() { return m_counts; }

    // Reads the member's per-count items; only those of the item to pay unless
    // "显示会员所有按次项目" is ticked.
    void LoadClientTimeGoods();
    void btnOKClick();

private:
    void showRows();

    QString fClientID;
    TOutClientInfo fCashProTimeGoods;
    QString fFilterStr;
    TClientDataSet m_counts;

    QCheckBox* chkShowAll;
    QTableWidget* grid;
    QLabel* lblFooter;
    QPushButton* btnOK;
    QPushButton* btnCancel;
};
