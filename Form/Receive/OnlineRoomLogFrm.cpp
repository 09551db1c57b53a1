/*
 * Shows the log rows of a period and bill in a grid. Query reads the three input fields, asks the
 * server and swaps the result into cdsLog; it runs from the button and each time the window is
 * shown. An opener therefore fills in the fields before showing the window.
 */
#include "OnlineRoomLogFrm.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "grid/DataSetGrid.h"
#include "proxies/DataUploadLogRuleClient.h"

#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TOnlineRoomLogForm::TOnlineRoomLogForm(QWidget* parent)
    : TBaseForm(parent), cdsLog(u"cdsLog"_s)
{
    setObjectName(u"OnlineRoomLogForm"_s);
    setWindowTitle(u"房间日志"_s);
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    root->addLayout(top);
    // The period defaults to the last 24 hours up to now, and the opener may overwrite both ends.
    dtpStartDate = new QDateTimeEdit(Clock::currentDateTime().addDays(-1), this);
    dtpStartDate->setObjectName(u"dtpStartDate"_s);
    dtpStartDate->setDisplayFormat(u"yyyy-MM-dd HH:mm:ss"_s);
    dtpEndDate = new QDateTimeEdit(Clock::currentDateTime(), this);
    dtpEndDate->setObjectName(u"dtpEndDate"_s);
    dtpEndDate->setDisplayFormat(u"yyyy-MM-dd HH:mm:ss"_s);
    edtReceiveId = new QLineEdit(this);
    edtReceiveId->setObjectName(u"edtReceiveId"_s);
    btnQuery = new QPushButton(u"查询"_s, this);
    btnQuery->setObjectName(u"btnQuery"_s);
    top->addWidget(new QLabel(u"时间"_s, this));
    top->addWidget(dtpStartDate);
    top->addWidget(new QLabel(u"至"_s, this));
    top->addWidget(dtpEndDate);
    top->addWidget(new QLabel(u"接待单号"_s, this));
    top->addWidget(edtReceiveId);
    top->addWidget(btnQuery);
    m_grid = new TDataSetGrid(&cdsLog, this);
    m_grid->setObjectName(u"cxgrdbtblvwLog"_s);
    m_grid->model()->setColumns({{u"F_DATETIME"_s, u"时间"_s},
                                 {u"F_OPERATION"_s, u"操作"_s},
                                 {u"F_USERNAME"_s, u"操作员"_s},
                                 {u"F_RECEIVEID"_s, u"接待单号"_s},
                                 {u"F_ROOMID"_s, u"房间"_s},
                                 {u"F_TABLENAME"_s, u"表"_s},
                                 {u"F_REMARK"_s, u"备注"_s}});
    root->addWidget(m_grid, 1);
    guardedConnect(btnQuery, &QPushButton::clicked, this, [this] { Query(); });
    resize(900, 500);
}

// The room argument is passed empty, so the request carries the shop, the bill number and the
// period. The bill number is trimmed and may be empty.
void TOnlineRoomLogForm::Query()
{
    // With no AM/PM marker in the format, Qt writes hh as a 24-hour value, so 2 in the afternoon
    // is sent as 14, just as the pickers show it with HH.
    const QString format = u"yyyy-MM-dd hh:mm:ss"_s;
    TDataUploadLogRuleClient p;
    const OleVariant rows = p.GetDataByRoomIDAndDate(
        gShopID, QString(), edtReceiveId->text().trimmed(),
        dtpStartDate->dateTime().toString(format), dtpEndDate->dateTime().toString(format));
    // The old rows are dropped after the server call has returned, so a call that throws leaves
    // the grid as it was.
    cdsLog.Close();
    cdsLog.SetData(rows);
    m_grid->model()->refresh();
}

void TOnlineRoomLogForm::showEvent(QShowEvent* event)
{
    TBaseForm::showEvent(event);
    // A show event has no guardedConnect around it, so the query is wrapped here by hand.
    runGuarded(u"TOnlineRoomLogForm.Show"_s, [this] { Query(); });
}
