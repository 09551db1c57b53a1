/*
 * Shows a read-only grid of the rows that tie a WeChat user to a member card, for the ticked shops
 * and the picked days. The constructor builds the widgets, binds the grid to the form's own
 * dataset, presets the dates and runs the first query itself, so the window opens with rows in
 * place. A refresh refills that dataset and then tells the grid model. The printed preview is
 * handed the same grid, so it shows the result of the last query.
 */
#include "GetClientIdBrowseFrm.h"

#include "ClientBrowseLogic.h"
#include "ReminderWindowParts.h"

#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "WindowServices.h"
#include "WorkerQueueQueryWidgets.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TGetClientIdBrowseForm::TGetClientIdBrowseForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"GetClientIdBrowseForm"_s);
    setWindowTitle(u"微信获取会员卡号浏览"_s);
    cxccbShop = new TCheckComboBox(this);
    cxccbShop->setObjectName(u"cxccbShop"_s);
    cxccbShop->setMinimumWidth(160);
    dtpStart = ReminderWindowParts::NewDateEdit(u"dtpStart"_s, this);
    dtpEnd = ReminderWindowParts::NewDateEdit(u"dtpEnd"_s, this);
    bbtnRefresh = new QPushButton(u"刷新(&F)"_s, this);
    bbtnPrint = new QPushButton(u"打印表格"_s, this);
    bbtnReturn = new QPushButton(u"返回(&R)"_s, this);
    // The grid is given the address of the member dataset, so a query has to refill this same
    // object instead of putting another in its place.
    cxgrdList = new TDataSetGrid(&cdsGetClientIdBrowse, this);
    cxgrdList->setObjectName(u"cxgrdList"_s);
    cxgrdList->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxgrdList->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cxgrdList->model()->setColumns({{u"F_ID"_s, u"编号"_s},
                                    {u"F_SHOPID"_s, u"店号"_s},
                                    {u"F_DATETIME"_s, u"时间"_s},
                                    {u"F_CLIENTID"_s, u"会员卡"_s},
                                    {u"F_OPENID"_s, u"微信编号"_s},
                                    {u"F_SOURCE"_s, u"来源"_s},
                                    {u"F_NONCESTR"_s, u"识别码"_s},
                                    {u"F_ENDTIME"_s, u"结束时间"_s},
                                    {u"F_USER"_s, u"操作员"_s},
                                    {u"F_REMARK"_s, u"备注"_s}});
    cxgrdList->model()->setFooters({{u"F_ID"_s, TGridFooter::Count, u"合计:0"_s}});

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(u"店号"_s, this));
    bar->addWidget(cxccbShop);
    bar->addWidget(dtpStart);
    bar->addWidget(new QLabel(u"-->"_s, this));
    bar->addWidget(dtpEnd);
    for (QPushButton* b : {bbtnRefresh, bbtnPrint, bbtnReturn}) {
        // Qt makes push buttons in a dialog auto-default. With that off, Enter in a date box does
        // not press one of them.
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    bar->addStretch(1);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(bar);
    whole->addWidget(cxgrdList, 1);
    resize(1100, 600);

    // The shops and both dates have to be in their boxes before bbtnRefreshClick runs below,
    // because the query reads them from there.
    FillShopCheckCombo(cxccbShop);
    const QDateTime now = Clock::currentDateTime();
    dtpStart->setDate(now.date());
    dtpEnd->setDate(now.addSecs(24 * 3600).date());
    guardedConnect(bbtnRefresh, &QPushButton::clicked, this,
                   &TGetClientIdBrowseForm::bbtnRefreshClick);
    // The preview is a hook that may be unset. The button then does nothing.
    connect(bbtnPrint, &QPushButton::clicked, this, [this] {
        if (const auto& preview = windowServices().printPreview)
            preview(*cxgrdList);
    });
    connect(bbtnReturn, &QPushButton::clicked, this, [this] { close(); });
    bbtnRefreshClick();
    cxgrdList->view()->setFocus();
}

void TGetClientIdBrowseForm::bbtnRefreshClick()
{
    // Closed before the query runs, so if the query throws, the former rows are not left open
    // under the new choices.
    cdsGetClientIdBrowse.Close();
    // Both dates go to the query as text without a time of day, such as 2024-03-05.
    cdsGetClientIdBrowse.SetData(TClientBrowseLogic::WeChatMembers(
        WorkerQueueQueryWidgets::CheckedShops(cxccbShop),
        dtpStart->date().toString(u"yyyy-MM-dd"_s), dtpEnd->date().toString(u"yyyy-MM-dd"_s)));
    // The model can be refreshed once the new rows are in. The columns come last, because their
    // width follows the contents.
    cxgrdList->model()->refresh();
    WorkerQueueQueryWidgets::WidenColumnsToContents(*cxgrdList);
}
