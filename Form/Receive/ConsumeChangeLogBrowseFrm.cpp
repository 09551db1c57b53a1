/*
 * Fetches the item change log for two days and the checked shops and shows it in a grid. The rows
 * go into the shared data module's table if there is one, else into a table the form owns; m_log
 * points at the one in use. The constructor creates the filter boxes and the grid before it runs
 * the first refresh, because the refresh reads the former and fills the latter. Later refreshes
 * come from the button and replace the rows.
 */
#include "ConsumeChangeLogBrowseFrm.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "GuardedConnect.h"
#include "SharedLookups.h"
#include "dataset/ClientDataSet.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "proxies/ConsumeRuleClient.h"

#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TConsumeChangeLogBrowseForm::TConsumeChangeLogBrowseForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"ConsumeChangeLogBrowseForm"_s);
    setWindowTitle(u"项目拆单转单日志"_s);
    // Must be settled before the grid is made, since the grid is handed this pointer. The shared
    // table is borrowed; only m_ownLog is freed with the form.
    m_log = CdsDataSet(&TCdsDSSM::cdsConsumeChangeLog);
    if (!m_log) {
        m_ownLog = std::make_unique<TClientDataSet>();
        m_log = m_ownLog.get();
    }
    const QDateTime now = Clock::currentDateTime();
    auto moment = [this](const QString& name, const QDateTime& at) {
        auto* e = new QDateTimeEdit(at, this);
        e->setObjectName(name);
        e->setDisplayFormat(u"yyyy-MM-dd HH:mm:ss"_s);
        e->setCalendarPopup(true);
        return e;
    };
    // One day either side of now. Only the dates are sent, so a form opened on the 10th at 15:00
    // asks for the 9th to the 11th.
    cxdtedtStart = moment(u"cxdtedtStart"_s, now.addSecs(-24 * 3600));
    cxdtedtEnd = moment(u"cxdtedtEnd"_s, now.addSecs(24 * 3600));
    cxccbShop = new TCheckComboBox(this);
    cxccbShop->setObjectName(u"cxccbShop"_s);
    FillShopCheckCombo(cxccbShop);
    bbtnRefrush = new QPushButton(u"刷新(&F)"_s, this);
    bbtnRefrush->setObjectName(u"bbtnRefrush"_s);
    bbtnClose = new QPushButton(u"返回(&R)"_s, this);
    bbtnClose->setObjectName(u"bbtnClose"_s);
    cxgrdMain = new TDataSetGrid(m_log, this);
    cxgrdMain->setObjectName(u"cxgrdMain"_s);
    cxgrdMain->model()->setColumns({{u"F_ID"_s, u"编号"_s},
                                    {u"F_SHOPID"_s, u"店号"_s},
                                    {u"F_DATETIME"_s, u"时间"_s},
                                    {u"F_CONSUMEID"_s, u"项目编号"_s},
                                    {u"F_OLDRECEIVEID"_s, u"原接待单"_s},
                                    {u"F_NEWRECEIVEID"_s, u"新接待单"_s},
                                    {u"F_TYPE"_s, u"类型"_s},
                                    {u"F_USERNAME"_s, u"操作员"_s},
                                    {u"F_REMARK"_s, u"备注"_s}});
    cxgrdMain->model()->setFooters({{u"F_ID"_s, TGridFooter::Count, u"合计:0"_s}});
    cxgrdMain->updateStrips();

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(u"开始"_s, this));
    bar->addWidget(cxdtedtStart);
    bar->addWidget(new QLabel(u"结束"_s, this));
    bar->addWidget(cxdtedtEnd);
    bar->addWidget(new QLabel(u"店号"_s, this));
    bar->addWidget(cxccbShop, 1);
    bar->addWidget(bbtnRefrush);
    bar->addWidget(bbtnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(cxgrdMain, 1);
    resize(900, 500);

    guardedConnect(bbtnRefrush, &QPushButton::clicked, this,
                   &TConsumeChangeLogBrowseForm::bbtnRefrushClick);
    connect(bbtnClose, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    runGuarded(u"TConsumeChangeLogBrowseForm.FormCreate"_s, [this] { bbtnRefrushClick(); });
}

// Defined here because the header only forward-declares TClientDataSet, and unique_ptr needs the
// complete type to delete it.
TConsumeChangeLogBrowseForm::~TConsumeChangeLogBrowseForm() = default;

QString TConsumeChangeLogBrowseForm::DayText(const QDateTime& aMoment)
{
    return aMoment.date().toString(u"yyyy-MM-dd"_s);
}

// Takes the ShortDescription of each checked entry in list order and leaves building the text to
// TAppInfo::GetShopID.
QString TConsumeChangeLogBrowseForm::ShopText() const
{
    QStringList shops;
    for (int i = 0; i < cxccbShop->ItemCount(); ++i) {
        if (cxccbShop->Checked(i))
            shops << cxccbShop->ShortDescription(i);
    }
    return TAppInfo::GetShopID(shops);
}

void TConsumeChangeLogBrowseForm::bbtnRefrushClick()
{
    // Fetched before the grid is touched, so a call that throws leaves the old rows in place and
    // painting switched on.
    const OleVariant rows = TConsumeRuleClient().GetConsumeChangeLog(
        ShopText(), DayText(cxdtedtStart->dateTime()), DayText(cxdtedtEnd->dateTime()));
    // Painting stays off until the model has been refreshed, so the grid does not draw its old
    // state over the new rows.
    cxgrdMain->setUpdatesEnabled(false);
    m_log->SetData(rows);
    cxgrdMain->model()->refresh();
    cxgrdMain->updateStrips();
    cxgrdMain->setUpdatesEnabled(true);
}
