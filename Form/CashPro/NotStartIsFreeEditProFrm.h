#pragma once

#include "BaseFrm.h"
#include "Kiv.CashPro.Routines.h"
#include "dataset/ClientDataSet.h"

#include <memory>

class QLabel;
class QPushButton;
class TDataSetGrid;

// The decision of the not-started items dialog, apart from the window.
class TNotStartIsFreeLogic
{
public:
    TNotStartIsFreeLogic() = delete;
    // The layout of the dialog's items: F_FLAG ("继续收费", 1 = keep charging), F_CONSUMEID,
    // F_GOODSID, F_GOODSNAME, F_REMARK.
    static void CreateConsume(TClientDataSet& aConsume);
    // The line ids of the items not ticked to be charged (flag other than 1), into aIds.
    static void CollectFreeConsumeIds(TClientDataSet& aConsume, TSortedStrings& aIds);
};

// "未做项目处理": before a checkout, the cashier ticks which items a technician never started
// are still charged. The checkout window fills cdsConsume with one row per item it offers
// (flag 0) and shows the dialog only when there is one. "确定(&Y)" closes with 1 and hands
// back in FreeConsumeIds the lines to free; "取消(&C)" closes with 2 and every item stays
// charged. The dialog changes nothing itself: the window removes the freed lines, saves the
// bill and journals them once the save has succeeded.
class TNotStartIsFreeEditProForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TNotStartIsFreeEditProForm(QWidget* parent = nullptr);
    ~TNotStartIsFreeEditProForm() override;

    TClientDataSet& cdsConsume() { return m_consume; }
    // One offered item, not ticked.
    void AppendItem(const QString& aConsumeID, const QString& aGoodsID, const QString& aGoodsName,
                    const QString& aRemark);
    // The lines to free, ascending, "," between them; filled by "确定(&Y)".
    const TSortedStrings& FreeConsumeIds() const { return *FFreeConsumeIds; }

    void btnOKClick();
    void reject() override;

private:
    TClientDataSet m_consume;
    std::unique_ptr<TSortedStrings> FFreeConsumeIds;
    QLabel* lblHint;
    TDataSetGrid* cxGrid1;
    QPushButton* btnOK;
    QPushButton* btnCancel;
};
