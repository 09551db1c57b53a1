/*
 * Builds the log window and runs its query. The constructor lays out the filter bar and a grid
 * over cdsExpenseCardLog, fills the shop box and a default period, then calls RefreshLog so that
 * the window opens with rows. The refresh button runs the same method, which reads the filter from
 * the widgets at each call, so no copy of the filter is kept between queries.
 */
#include "ExpenseCardLogFrm.h"

#include "ExpenseCardHubLogic.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "WorkerQueueQueryWidgets.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TExpenseCardLogForm::TExpenseCardLogForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"ExpenseCardLogForm"_s);
    setWindowTitle(u"消费卡日志"_s);
    auto* root = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    edtStart = new QLineEdit(this);
    edtEnd = new QLineEdit(this);
    edtStart->setPlaceholderText(u"YYYY-MM-DD HH:MM:SS"_s);
    edtEnd->setPlaceholderText(u"YYYY-MM-DD HH:MM:SS"_s);
    cxccbShop = new TCheckComboBox(this);
    btnRefresh = new QPushButton(u"刷新(&F)"_s, this);
    btnReturn = new QPushButton(u"返回(&R)"_s, this);
    bar->addWidget(new QLabel(u"开始时间"_s, this));
    bar->addWidget(edtStart, 1);
    bar->addWidget(new QLabel(u"结束时间"_s, this));
    bar->addWidget(edtEnd, 1);
    bar->addWidget(new QLabel(u"店号"_s, this));
    bar->addWidget(cxccbShop, 1);
    bar->addWidget(btnRefresh);
    bar->addWidget(btnReturn);
    root->addLayout(bar);
    grdLog = new TDataSetGrid(&cdsExpenseCardLog, this);
    grdLog->model()->setColumns({{u"F_ExpenseCardID"_s, u"消费卡卡号"_s},
                                 {u"F_UniqueCode"_s, u"唯一码"_s},
                                 {u"F_Content"_s, u"内容"_s},
                                 {u"F_UserID"_s, u"操作员"_s},
                                 {u"F_DATETIME"_s, u"操作时间"_s},
                                 {u"F_Remark"_s, u"备注"_s},
                                 {u"F_SHOPID"_s, u"店号"_s}});
    grdLog->model()->setFooters({{u"F_ExpenseCardID"_s, TGridFooter::Count, u"合计:0"_s}});
    grdLog->updateStrips();
    root->addWidget(grdLog, 1);

    FillShopCheckCombo(cxccbShop);
    // From the start of the day three days ago to the end of tomorrow.
    const QDateTime now = Clock::currentDateTime();
    // Opened on 10 May at 14:00, the fields hold 7 May 00:00:00 and 11 May 23:59:59; date() drops
    // the time of day, so the hour of opening does not move the bounds.
    edtStart->setText(now.addSecs(-72 * 3600).date().toString(u"yyyy-MM-dd"_s) + u" 00:00:00"_s);
    edtEnd->setText(now.addSecs(24 * 3600).date().toString(u"yyyy-MM-dd"_s) + u" 23:59:59"_s);
    cdsShop.SetData(ExpenseCardHub::Shops());
    connect(btnRefresh, &QPushButton::clicked, this, [this] { RefreshLog(); });
    connect(btnReturn, &QPushButton::clicked, this, [this] { close(); });
    // Must stay after the shop box and both dates are filled, since the query reads them from the
    // widgets.
    RefreshLog();
}

void TExpenseCardLogForm::RefreshLog()
{
    const QString start = edtStart->text().trimmed();
    const QString end = edtEnd->text().trimmed();
    // The rows are fetched before the old ones are closed, so a query that throws leaves the grid
    // as it was. A blank bound becomes a far past or far future date, which leaves that side of
    // the period open.
    const OleVariant rows =
        ExpenseCardHub::CardLog(start.isEmpty() ? u"1900-01-01 00:00:00"_s : start,
                                end.isEmpty() ? u"2300-12-12 23:59:59"_s : end,
                                WorkerQueueQueryWidgets::CheckedShops(cxccbShop));
    cdsExpenseCardLog.Close();
    cdsExpenseCardLog.SetData(rows);
    grdLog->model()->refresh();
    WorkerQueueQueryWidgets::WidenColumnsToContents(*grdLog);
}
