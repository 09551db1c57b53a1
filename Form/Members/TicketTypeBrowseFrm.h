#pragma once

#include "BaseFrm.h"
#include "TicketTypeLogic.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class TDataSetGrid;

// "消费券类型管理": the coupon types of a shop with the items each may be used on.
class TTicketTypeBrowseFrom : public TBaseForm
{
    Q_OBJECT
public:
    explicit TTicketTypeBrowseFrom(QWidget* parent = nullptr);
    ~TTicketTypeBrowseFrom() override;

    TTicketTypeLogic& Logic() { return m_logic; }
    void Refresh();
    QString CurrentID() const;
    // "删除(&D)": refused with "此类型有消费券！不能删除" while coupons name the type.
    bool DeleteCurrent();

    QLineEdit* edtShop = nullptr;
    QCheckBox* chkShowStopped = nullptr;
    TDataSetGrid* grdTypes = nullptr;
    TDataSetGrid* grdGoods = nullptr;

private:
    void showGoods();
    void openEdit(bool aNew);
    TTicketTypeLogic m_logic;
};
