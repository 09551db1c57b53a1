/*
 * Builds the query window in code and runs its search on request. The constructor lays out the
 * inputs, binds the grid to cdsHangReceives, fills in the opening period and restores the saved
 * column layout. Choosing a period only rewrites the two date edits; rows are fetched when Query
 * sends those dates, the text boxes and the two check boxes to the server and loads the answer
 * into the dataset behind the grid. The destructor writes the layout back for the next window.
 */
#include "CheckHangReceiveFrm.h"

#include "ReceiveQueryLogic.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "grid/DataSetGrid.h"
#include "grid/cxGridMenuUnt.h"
#include "proxies/ReceiveRuleClient.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Loading and saving the layout both take the path from here, so they cannot drift apart.
QString chrIniFile()
{
    return stationFolder() + u"/GridIni/CheckHangReceiveForm.ini"_s;
}

} // namespace

// The shop id and business hours are copied once, so a later change of the globals does not reach
// an open window.
TCheckHangReceiveForm::TCheckHangReceiveForm(QWidget* parent)
    : TBaseForm(parent), FCurShopId(gShopID), cdsHangReceives(u"cdsHangReceives"_s)
{
    setObjectName(u"CheckHangReceiveForm"_s);
    setWindowTitle(u"挂单查询"_s);
    m_businessStart = gSystemParameter.BusinessStartTime;
    m_businessEnd = gSystemParameter.BusinessEndTime;

    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    root->addLayout(top);
    cbbTime = new QComboBox(this);
    cbbTime->setObjectName(u"cbbTime"_s);
    cbbTime->addItems({u"当日"_s, u"昨日"_s, u"本月"_s});
    // Entry 2 is "本月" and has to agree with the 2 passed to HangPeriod below.
    cbbTime->setCurrentIndex(2);
    cxdtdtStart = new QDateTimeEdit(this);
    cxdtdtStart->setObjectName(u"cxdtdtStart"_s);
    cxdtdtStart->setDisplayFormat(u"yyyy-MM-dd HH:mm:ss"_s);
    cxdtdtEnd = new QDateTimeEdit(this);
    cxdtdtEnd->setObjectName(u"cxdtdtEnd"_s);
    cxdtdtEnd->setDisplayFormat(u"yyyy-MM-dd HH:mm:ss"_s);
    auto* options = new QGroupBox(u"选项"_s, this);
    options->setObjectName(u"cxCheckGroup1"_s);
    auto* optionBox = new QVBoxLayout(options);
    chkCanceled = new QCheckBox(u"已取消挂单"_s, options);
    chkCanceled->setObjectName(u"chkCanceled"_s);
    chkCheckOuted = new QCheckBox(u"已结账挂单"_s, options);
    chkCheckOuted->setObjectName(u"chkCheckOuted"_s);
    optionBox->addWidget(chkCanceled);
    optionBox->addWidget(chkCheckOuted);
    auto* boxes = new QFormLayout;
    lbledtWorker = new QLineEdit(this);
    lbledtWorker->setObjectName(u"lbledtWorker"_s);
    lbledtHandBrand = new QLineEdit(this);
    lbledtHandBrand->setObjectName(u"lbledtHandBrand"_s);
    lbledtRoom = new QLineEdit(this);
    lbledtRoom->setObjectName(u"lbledtRoom"_s);
    boxes->addRow(u"挂单人"_s, lbledtWorker);
    boxes->addRow(u"手牌"_s, lbledtHandBrand);
    boxes->addRow(u"房间"_s, lbledtRoom);
    btnRefresh = new QPushButton(u"查询"_s, this);
    btnRefresh->setObjectName(u"btnRefresh"_s);
    btnClose = new QPushButton(u"关闭"_s, this);
    btnClose->setObjectName(u"btnClose"_s);
    auto* period = new QFormLayout;
    period->addRow(u"时间"_s, cbbTime);
    period->addRow(u"开始"_s, cxdtdtStart);
    period->addRow(u"结束"_s, cxdtdtEnd);
    top->addLayout(period);
    top->addWidget(options);
    top->addLayout(boxes);
    top->addWidget(btnRefresh);
    top->addWidget(btnClose);

    m_grid = new TDataSetGrid(&cdsHangReceives, this);
    m_grid->setObjectName(u"cxgrdbtblvwMain"_s);
    m_grid->model()->setColumns(
        {{u"F_ID"_s, u"编号"_s},          {u"F_DATETIME"_s, u"挂单时间"_s},
         {u"F_RECEIVEID"_s, u"接待单号"_s}, {u"F_HANDBRANDID"_s, u"手牌"_s},
         {u"F_ROOMID"_s, u"房间"_s},       {u"F_WORKER"_s, u"挂单人"_s},
         {u"F_REASON"_s, u"原因"_s},       {u"F_REMARK"_s, u"备注"_s},
         {u"F_USERID"_s, u"操作员"_s},     {u"F_ISCANCELED"_s, u"取消"_s, {}, true},
         {u"F_CANCELID"_s, u"取消单号"_s},  {u"F_SHOPID"_s, u"挂单店号"_s},
         {u"F_CHECKOUTID"_s, u"结帐单号"_s}});
    // The footer counts the rows through F_ID; its text starts at "数量:0" because nothing is
    // queried on opening.
    m_grid->model()->setFooters({{u"F_ID"_s, TGridFooter::Count, u"数量:0"_s}});
    m_grid->updateStrips();
    root->addWidget(m_grid, 1);

    // The period the window opens with is this month's, counted from the business date.
    const TBrowsePeriod p = TReceiveQueryLogic::HangPeriod(2, true, m_businessStart,
                                                           m_businessEnd, Clock::currentDateTime());
    cxdtdtStart->setDateTime(p.Start);
    cxdtdtEnd->setDateTime(p.End);
    // Without a stored file, as on a first run, the columns set above stay as they are.
    if (QFile::exists(chrIniFile()))
        TGridLayoutIni::LoadIni(*m_grid, chrIniFile());

    // The activated signal comes from the user's choice only, even when the same entry is picked
    // again, so picking "本月" once more resets dates edited by hand.
    guardedConnect(cbbTime, &QComboBox::activated, this, [this](int i) { ChoosePeriod(i); });
    guardedConnect(btnRefresh, &QPushButton::clicked, this, [this] { Query(); });
    guardedConnect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    resize(1000, 560);
}

TCheckHangReceiveForm::~TCheckHangReceiveForm()
{
    // Destructors are noexcept by default, so an exception leaving this one would end the program.
    // The grid still exists here, since child widgets are deleted later by the base class.
    try {
        QDir().mkpath(stationFolder() + u"/GridIni"_s);
        TGridLayoutIni::SaveIni(*m_grid, chrIniFile());
    } catch (...) {
        // A layout that cannot be written must not keep the window.
    }
}

// aIndex is the position in cbbTime: 0 "当日", 1 "昨日", 2 "本月"; reordering the entries changes what
// HangPeriod is asked for. The clock is read anew at each choice.
void TCheckHangReceiveForm::ChoosePeriod(int aIndex)
{
    const TBrowsePeriod p = TReceiveQueryLogic::HangPeriod(aIndex, false, m_businessStart,
                                                           m_businessEnd, Clock::currentDateTime());
    cxdtdtStart->setDateTime(p.Start);
    cxdtdtEnd->setDateTime(p.End);
}

void TCheckHangReceiveForm::Query()
{
    // Without an AM/PM mark, Qt's "hh" counts 24 hours: three in the afternoon is sent as
    // "15:00:00".
    const QString format = u"yyyy-MM-dd hh:mm:ss"_s;
    TReceiveRuleClient p;
    // The rows are fetched before the dataset is closed, so a call that throws leaves the previous
    // result on display.
    const OleVariant rows = p.GetHangedReceiveByDateTime(
        FCurShopId, cxdtdtStart->dateTime().toString(format),
        cxdtdtEnd->dateTime().toString(format), lbledtWorker->text().trimmed(),
        lbledtHandBrand->text().trimmed(), lbledtRoom->text().trimmed(), chkCanceled->isChecked(),
        chkCheckOuted->isChecked());
    cdsHangReceives.Close();
    cdsHangReceives.SetData(rows);
    // The refresh comes last because the grid's model has to pick up the newly loaded rows.
    m_grid->model()->refresh();
}
