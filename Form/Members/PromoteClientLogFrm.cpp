/*
 * Builds the log window in code and fills its grid with one query. The constructor lays out the
 * shop picker, the two date boxes and the button, binds the grid to cdsLog and then runs Refresh
 * once, so the window opens with rows in it. Refresh takes the filter from the widgets at the
 * moment of the call, replaces the rows of cdsLog and lets the grid model follow. Changing a shop
 * or a date loads nothing by itself; the button does.
 */
#include "PromoteClientLogFrm.h"

#include "CardTypeLogic.h"
#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "WorkerQueueQueryWidgets.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TPromoteClientLogForm::TPromoteClientLogForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"PromoteClientLogForm"_s);
    setWindowTitle(u"卡类型升级日志"_s);
    auto* root = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    cbbShop = new TCheckComboBox(this);
    cbbShop->setObjectName(u"cbbShop"_s);
    // The period opens one day either side of today: on the 10th the boxes show the 9th and the
    // 11th.
    dtpStart = new QDateEdit(Clock::currentDate().addDays(-1), this);
    dtpEnd = new QDateEdit(Clock::currentDate().addDays(1), this);
    for (QDateEdit* d : {dtpStart, dtpEnd}) {
        d->setDisplayFormat(u"yyyy-MM-dd"_s);
        d->setCalendarPopup(true);
    }
    auto* refresh = new QPushButton(u"刷 新"_s, this);
    bar->addWidget(new QLabel(u"店号"_s, this));
    bar->addWidget(cbbShop, 1);
    bar->addWidget(new QLabel(u"开始日期"_s, this));
    bar->addWidget(dtpStart);
    bar->addWidget(new QLabel(u"结束日期"_s, this));
    bar->addWidget(dtpEnd);
    bar->addWidget(refresh);
    root->addLayout(bar);
    grdLog = new TDataSetGrid(&cdsLog, this);
    grdLog->model()->setColumns({{u"F_ID"_s, u"编号"_s},
                                 {u"F_CLIENTID"_s, u"会员卡号"_s},
                                 {u"F_NAME"_s, u"会员姓名"_s},
                                 {u"F_MOVETEL"_s, u"手机"_s},
                                 {u"F_DATETIME"_s, u"升级日期"_s},
                                 {u"F_SHOPID"_s, u"店号"_s},
                                 {u"F_OLDCARDID"_s, u"升级前卡类型"_s},
                                 {u"F_NEWCARDID"_s, u"升级后卡类型"_s},
                                 {u"F_USERID"_s, u"操作员"_s},
                                 {u"F_ISAUTO"_s, u"类型"_s},
                                 {u"F_REMARK"_s, u"备注"_s}});
    grdLog->model()->setFooters({{u"F_ID"_s, TGridFooter::Count, u"合计:0"_s}});
    root->addWidget(grdLog, 1);
    resize(1100, 600);
    // The picker has to be filled before the first Refresh below, which reads the checked shops
    // from it.
    FillShopCheckCombo(cbbShop);
    connect(refresh, &QPushButton::clicked, this, [this] { Refresh(); });
    Refresh();
}

void TPromoteClientLogForm::Refresh()
{
    cdsLog.SetData(TCardTypeLogic::PromoteLog(WorkerQueueQueryWidgets::CheckedShops(cbbShop),
                                              dtpStart->date().toString(u"yyyy-MM-dd"_s),
                                              dtpEnd->date().toString(u"yyyy-MM-dd"_s)));
    // The rows were swapped underneath the grid, so the model has to be told.
    grdLog->model()->refresh();
}
