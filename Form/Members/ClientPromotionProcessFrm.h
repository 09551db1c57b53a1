#pragma once

#include "BaseFrm.h"
#include "ClientPromotionLogic.h"

#include <QList>

class QPushButton;
class TDataSetGrid;
struct TGridColumn;

namespace client_promotion_process_frm {
// The scheme columns both promotion windows show.
QList<TGridColumn> schemeColumns();
} // namespace client_promotion_process_frm

// "充值促销操作" (right 264, also from the main window's reminder label): the recharge
// promotion schemes due today, the coupons they return and their save.
class TClientPromotionProcessForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TClientPromotionProcessForm(QWidget* parent = nullptr);

    TClientPromotionLogic& Logic() { return m_logic; }

    // "刷 新": the schemes due today.
    void Refresh();
    // "生成促销券".
    void btnGenerateClick();
    // "保 存".
    TClientPromotionLogic::SaveStep btnSaveClick();

    QPushButton* btnGenerate = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnReturn = nullptr;
    TDataSetGrid* grdScheme = nullptr;
    TDataSetGrid* grdTicket = nullptr;

private:
    void bindTickets();
    TClientPromotionLogic m_logic;
};
