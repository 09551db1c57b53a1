/*
 * Shows the schemes due today above the coupons generated from them, and lets the user generate
 * and then save those coupons. Refresh fills the upper grid through LoadDueSchemes,
 * btnGenerateClick fills the lower one from the rows shown above, and btnSaveClick sends the
 * result. Both grids are read-only views of datasets owned by m_logic. Generated coupons exist
 * only in memory until they are saved, and generating again starts the list afresh.
 */
#include "ClientPromotionProcessFrm.h"

#include "DateTime.h"
#include "Exception.h"
#include "MessageBox.h"
#include "WorkerQueueQueryWidgets.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace client_promotion_process_frm {

// Shared with the scheme editing window, so a change here shows in both grids. The card type and
// coupon type columns name the id fields; the handlers set in LoadSchemes turn the ids into names
// for display.
QList<TGridColumn> schemeColumns()
{
    return {{u"F_ID"_s, u"编号"_s},
            {u"F_NAME"_s, u"方案名称"_s},
            {u"F_SHOPID"_s, u"店号"_s},
            {u"F_STARTDATE"_s, u"开始日期"_s},
            {u"F_ENDDATE"_s, u"结束日期"_s},
            {u"F_CARDTYPEID"_s, u"会员卡类型"_s},
            {u"F_TicketTypeID"_s, u"券类型"_s},
            {u"F_TicketUseTiming"_s, u"使用日期"_s},
            {u"F_RemittalTiming"_s, u"可用日期"_s},
            {u"F_RemittalCount"_s, u"返还次数"_s},
            {u"F_RemindDay"_s, u"提醒日期"_s},
            {u"F_REMARK"_s, u"备注"_s}};
}

} // namespace client_promotion_process_frm

TClientPromotionProcessForm::TClientPromotionProcessForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"ClientPromotionProcessForm"_s);
    setWindowTitle(u"充值促销操作"_s);
    btnGenerate = new QPushButton(u"生成促销券"_s, this);
    btnSave = new QPushButton(u"保 存"_s, this);
    btnRefresh = new QPushButton(u"刷 新"_s, this);
    btnReturn = new QPushButton(u"返 回"_s, this);
    auto* bar = new QHBoxLayout;
    for (QPushButton* b : {btnGenerate, btnSave, btnRefresh, btnReturn}) {
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    bar->addStretch(1);

    grdScheme = new TDataSetGrid(&m_logic.cdsScheme, this);
    grdScheme->model()->setColumns(client_promotion_process_frm::schemeColumns());
    grdScheme->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Bound once, to the list that m_logic's constructor has already made; later runs refill that
    // same dataset.
    grdTicket = new TDataSetGrid(&m_logic.cdsTicket(), this);
    grdTicket->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    bindTickets();

    auto* whole = new QVBoxLayout(this);
    whole->addLayout(bar);
    whole->addWidget(new QLabel(u"今天需要发券的充值促销方案"_s, this));
    whole->addWidget(grdScheme, 2);
    whole->addWidget(new QLabel(u"生成的促销券"_s, this));
    whole->addWidget(grdTicket, 3);
    resize(1100, 640);

    connect(btnGenerate, &QPushButton::clicked, this, [this] { btnGenerateClick(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnRefresh, &QPushButton::clicked, this, [this] { Refresh(); });
    connect(btnReturn, &QPushButton::clicked, this, &QDialog::reject);
    // Loads the due schemes as the window opens, so that the button focused next has rows to work
    // on.
    Refresh();
    btnGenerate->setFocus();
}

void TClientPromotionProcessForm::bindTickets()
{
    // F_TYPENAME is not written by the generator; it is looked up from the coupon's F_TYPE among
    // the shop's coupon types.
    grdTicket->model()->setColumns({{u"F_ID"_s, u"编号"_s},
                                    {u"F_SNID"_s, u"券号"_s},
                                    {u"F_TYPENAME"_s, u"券类型"_s},
                                    {u"F_MONEY"_s, u"金额/折扣%"_s},
                                    {u"F_CLIENTID"_s, u"会员卡号"_s},
                                    {u"F_STARTDATE"_s, u"开始日期"_s},
                                    {u"F_ENDDATE"_s, u"结束日期"_s},
                                    {u"F_ClientPromotionID"_s, u"方案编号"_s},
                                    {u"F_SENDUSER"_s, u"发券人"_s},
                                    {u"F_SENDDATE"_s, u"发券时间"_s},
                                    {u"F_SENDSHOPID"_s, u"发券店号"_s}});
    grdTicket->model()->setFooters({{u"F_ID"_s, TGridFooter::Count, u"合计:0"_s}});
}

void TClientPromotionProcessForm::Refresh()
{
    try {
        // The day is fixed when the schemes are loaded; the filter goes on using it until the next
        // Refresh.
        m_logic.LoadDueSchemes(Clock::currentDate());
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::ICONINFORMATION);
    }
    // Only the scheme grid is concerned: coupons already generated stay in the lower list and can
    // still be saved.
    grdScheme->model()->refresh();
}

void TClientPromotionProcessForm::btnGenerateClick()
{
    QString refusal;
    try {
        refusal = m_logic.GenerateCoupons(Clock::currentDateTime());
    } catch (const std::exception& e) {
        // A thrown error and a refusal returned by GenerateCoupons end up in the same text and are
        // shown the same way.
        refusal = exceptionMessage(e);
    }
    // Done before the message, so the coupons made ahead of a refusal are already visible behind
    // it. The widths are measured after the refresh because they depend on the new contents.
    grdTicket->model()->refresh();
    WorkerQueueQueryWidgets::WidenColumnsToContents(*grdTicket);
    if (!refusal.isEmpty())
        MsgBox(refusal, MB::ICONINFORMATION);
}

TClientPromotionLogic::SaveStep TClientPromotionProcessForm::btnSaveClick()
{
    QString message;
    // Stays Refused when SaveCoupons throws, so the exception's text appears as the reason for the
    // failed save.
    TClientPromotionLogic::SaveStep step = TClientPromotionLogic::SaveStep::Refused;
    try {
        step = m_logic.SaveCoupons(message);
    } catch (const std::exception& e) {
        message = exceptionMessage(e);
    }
    switch (step) {
    case TClientPromotionLogic::SaveStep::Unchanged:
        // Said aloud here, unlike in the scheme window: the user learns that no coupons are
        // waiting, because none were generated or they have been saved already.
        MsgBox(u"不需要保存!"_s, MB::ICONINFORMATION);
        break;
    case TClientPromotionLogic::SaveStep::Refused:
        MsgBox(u"保存失败:"_s + message, MB::ICONINFORMATION);
        break;
    case TClientPromotionLogic::SaveStep::Saved:
        MsgBox(u"保存成功!"_s, MB::ICONINFORMATION);
        break;
    }
    // Saved coupons remain listed until the next generation empties the list.
    grdTicket->model()->refresh();
    return step;
}
