/*
 * Lists the consumption lines of a period and narrows them on the station. A search picks its
 * period from the editors or from the day-lock entry, stores it in m_searchPeriod and calls
 * Refresh; LoadData uses that period once and starts a background read that also works out cost
 * and minutes. AfterLoad sets the display texts and applies the checkout and price filter, which
 * works on the loaded rows without a new read. The window can open the worker flow for the current
 * line, and ShowForCheckout opens the window itself for one checkout.
 */
#include "ConsumeDetailReportFrm.h"

#include "AppInfo.h"
#include "BaseFrm.h"
#include "CheckComboBox.h"
#include "ConsumeReportLogic.h"
#include "ConsumeWorkerReportFrm.h"
#include "ControlRoutines.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "WindowServices.h"
#include "grid/DataSetGrid.h"
#include "grid/cxGridMenuUnt.h"
#include "methods/ConsumeRuleMethods.h"
#include "report/Report.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace consume_detail_report_frm {
namespace {

// Gives one field a display text without touching its value. A field the rows do not have is
// passed over, and the handler keeps its own copy of aText, so the caller's lambda may be a
// temporary.
void cdrShown(TClientDataSet& aRows, const QString& aField,
              std::function<QString(const TField&)> aText)
{
    if (TField* f = aRows.FindField(aField))
        f->OnGetText = [aText](TField& aCell, QString& aShown, bool) { aShown = aText(aCell); };
}

// How the flags, the category and the date read in the grid.
void cdrDisplay(TClientDataSet& aRows)
{
    for (const QString& field :
         {u"F_ISPRESENT"_s, u"F_CANREBATE"_s, u"F_ISNAMED"_s, u"F_ISADDCLOCK"_s})
        cdrShown(aRows, field, [](const TField& f) {
            return !f.IsNull() && f.AsInteger() == 1 ? u"√"_s : QString();
        });
    cdrShown(aRows, u"F_ISTIME"_s, [](const TField& f) {
        return !f.IsNull() && f.AsInteger() == 1 ? u"是"_s : QString();
    });
    // CategoryName looks the number up in the system parameters; a value that is no number from 1
    // to 6 shows as an empty cell.
    cdrShown(aRows, u"F_GOODSTYPEID"_s,
             [](const TField& f) { return TConsumeDetailReportLogic::CategoryName(f.AsString()); });
    cdrShown(aRows, u"F_DATETIME"_s, [](const TField& f) {
        return f.IsNull() ? QString() : f.AsDateTime().toDateTime().toString(u"yyyy-MM-dd HH:mm"_s);
    });
}

} // namespace
} // namespace consume_detail_report_frm

using namespace consume_detail_report_frm;

TConsumeDetailReporTForm::TConsumeDetailReporTForm(QWidget* parent, bool aLoadNow)
    : TReportFrameForm(parent)
{
    setObjectName(u"ConsumeDetailReporTForm"_s);
    setWindowTitle(u"消费明细报表"_s);
    SetOriginCaption(windowTitle());
    bbtnSearch->setText(u"刷新(&S)"_s);
    cdsConsume.SetName(u"cdsConsume"_s);
    // "刷新" is the search with its own conditions, not the plain load.
    disconnect(bbtnSearch, &QPushButton::clicked, this, nullptr);
    guardedConnect(bbtnSearch, &QPushButton::clicked, this,
                   &TConsumeDetailReporTForm::bbtnSearchClick);

    auto* conditions = new QWidget(this);
    auto* row = new QHBoxLayout(conditions);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(u"结帐单号"_s, conditions));
    edtCheckOutID = new QLineEdit(conditions);
    edtCheckOutID->setObjectName(u"edtCheckOutID"_s);
    edtCheckOutID->setMaximumWidth(140);
    row->addWidget(edtCheckOutID);
    cbPriceChange = new QCheckBox(u"只显示价格已变动"_s, conditions);
    cbPriceChange->setObjectName(u"cbPriceChange"_s);
    row->addWidget(cbPriceChange);
    grpDayLock = new QGroupBox(conditions);
    grpDayLock->setObjectName(u"grpDayLock"_s);
    auto* lockRow = new QHBoxLayout(grpDayLock);
    lockRow->setContentsMargins(4, 0, 4, 0);
    rbBusinessTime = new QRadioButton(u"营业时间"_s, grpDayLock);
    rbBusinessTime->setObjectName(u"rbBusinessTime"_s);
    rbDayLock = new QRadioButton(u"日结时间"_s, grpDayLock);
    rbDayLock->setObjectName(u"rbDayLock"_s);
    cbbDate = new QComboBox(grpDayLock);
    cbbDate->setObjectName(u"cbbDate"_s);
    cbbDate->setMinimumWidth(280);
    lockRow->addWidget(rbBusinessTime);
    lockRow->addWidget(rbDayLock);
    lockRow->addWidget(cbbDate);
    row->addWidget(grpDayLock);
    bbtnDetail = new QPushButton(u"明细(&M)"_s, conditions);
    bbtnDetail->setObjectName(u"bbtnDetail"_s);
    row->addWidget(bbtnDetail);
    row->addStretch(1);
    Body()->addWidget(conditions);
    connect(rbBusinessTime, &QRadioButton::toggled, this, [this] { dayLockChanged(); });
    connect(rbDayLock, &QRadioButton::toggled, this, [this] { dayLockChanged(); });
    // The box narrows the rows already loaded, so no read follows. The checkout box has no such
    // connection: a changed number takes effect with the next load or the next click on this check
    // box.
    connect(cbPriceChange, &QCheckBox::clicked, this, [this] { applyLocalFilter(); });
    guardedConnect(bbtnDetail, &QPushButton::clicked, this,
                   &TConsumeDetailReporTForm::bbtnDetailClick);

    cxgdbbtvMain = AddGrid(&cdsConsume, u"cxgdbbtvMain"_s, u"ConsumeDetailReporTForm"_s);
    const QString fixed = u"结帐"_s;
    const QString lines = u"消费明细"_s;
    // The order here is the order of the columns after the two checkout columns. F_GoodsCost,
    // F_REALYMinutes and F_GlomMinutes are filled by WithWorkedOutFields during the load, so their
    // names must match the ones used there.
    const std::pair<const char16_t*, const char16_t*> shown[] = {{u"F_ID", u"消费序号"},
                                                                 {u"F_RECEIVEID", u"接待单号"},
                                                                 {u"F_HANDWORKID", u"手工单号"},
                                                                 {u"F_DATETIME", u"日期"},
                                                                 {u"F_GOODSID", u"项目编号"},
                                                                 {u"F_GOODSSHOWID", u"项目编号"},
                                                                 {u"F_GOODSNAME", u"消费项目"},
                                                                 {u"F_UNITNAME", u"单位"},
                                                                 {u"F_GOODSTYPEID", u"大类"},
                                                                 {u"F_GOODSTYPE1NAME", u"小类"},
                                                                 {u"F_OLDPRICE", u"原价"},
                                                                 {u"F_PRICE", u"单价"},
                                                                 {u"F_AMOUNT", u"数量"},
                                                                 {u"F_SUM", u"金额"},
                                                                 {u"F_GATHERINGSUM", u"实收"},
                                                                 {u"F_PRACTICESUM", u"实刷"},
                                                                 {u"F_TICKETMONEY", u"券金额"},
                                                                 {u"F_GoodsCost", u"成本"},
                                                                 {u"F_REBATE", u"折扣"},
                                                                 {u"F_CLIENTREBATE", u"实际折扣"},
                                                                 {u"F_ISPRESENT", u"赠送"},
                                                                 {u"F_CANREBATE", u"可打折"},
                                                                 {u"F_ISTIME", u"按次"},
                                                                 {u"F_TIMEMEMBERID", u"按次会员"},
                                                                 {u"F_ISNAMED", u"指定"},
                                                                 {u"F_ISADDCLOCK", u"加钟"},
                                                                 {u"F_STARTDATETIME", u"开始时间"},
                                                                 {u"F_ENDDATETIME", u"结束时间"},
                                                                 {u"F_STARTTIMES", u"钟长(分)"},
                                                                 {u"F_REALYMinutes", u"上钟(分)"},
                                                                 {u"F_GlomMinutes", u"偷钟(分)"},
                                                                 {u"F_WORKERDEDUCT", u"职员"},
                                                                 {u"F_MINISTERSHOWID", u"领班"},
                                                                 {u"F_HANDBRANDSHOWID", u"手牌号"},
                                                                 {u"F_ROOMSHOWID", u"房间号"},
                                                                 {u"F_CLIENTID", u"结帐卡号"},
                                                                 {u"F_ALLAMOUNT", u"浴资人数"},
                                                                 {u"F_GiveAmount", u"赠送人数"},
                                                                 {u"F_ManJianAmount", u"满减人数"},
                                                                 {u"f_turnremark", u"转单记录"},
                                                                 {u"F_REMARK", u"备注"},
                                                                 {u"F_USERID", u"操作员"},
                                                                 {u"F_SHOPID", u"店号"}};
    QList<TGridColumn> columns{{u"F_CHECKOUTID"_s, u"结帐单号"_s, fixed},
                               {u"F_CARDNAME"_s, u"卡类型"_s, fixed}};
    for (const auto& [field, caption] : shown)
        columns.append({QString::fromUtf16(field), QString::fromUtf16(caption), lines});
    cxgdbbtvMain->model()->setColumns(columns);
    QList<TGridFooter> footers{{u"F_CHECKOUTID"_s, TGridFooter::Count, u"合计:0"_s}};
    for (const QString& field :
         {u"F_SUM"_s, u"F_GoodsCost"_s, u"F_GATHERINGSUM"_s, u"F_PRACTICESUM"_s, u"F_AMOUNT"_s,
          u"F_TICKETMONEY"_s, u"F_OLDPRICE"_s, u"F_PRICE"_s, u"F_ALLAMOUNT"_s, u"F_ManJianAmount"_s,
          u"F_GiveAmount"_s})
        footers.append({field, TGridFooter::Sum, u"0.00"_s});
    cxgdbbtvMain->model()->setFooters(footers);
    cxgdbbtvMain->updateStrips();

    UseTemplates(u"Report"_s, u"ConsumeDetailReport.frf"_s);
    UseReportLimitDay();
    // LoadData looks at this flag: without right 18 the read is limited to the lines of the
    // signed-in user.
    IsCanSeeAllUserReport = HasRight(18);
    // With day reports in use the period comes from a day-lock entry by default, so the list is
    // filled before its radio button is checked. Otherwise the whole group is disabled and the
    // business time stays chosen, which makes the search read the two editors.
    if (gShopWorkerQueueParameter.IsUseDayReport) {
        grpDayLock->setEnabled(true);
        FillDayLockUsedTimes(cbbDate);
        rbDayLock->setChecked(true);
    } else {
        grpDayLock->setEnabled(false);
        rbBusinessTime->setChecked(true);
    }
    dayLockChanged();
    DropBrokenLayout(TReportFrameLogic::LayoutFile(stationFolder(), u"ConsumeDetailReporTForm"_s));
    // A caller that passes false sets its own conditions and then runs the search, so a load at
    // creation would only read rows that are replaced at once. The choice is handed over before
    // InitFrame runs.
    SetLoadsAtCreation(aLoadNow);
    InitFrame();
}

// Returns a reference to one function-local static, so assigning to it changes how the windows are
// shown for the whole process. The callers here pass a dialog that lives on their stack; exec
// blocks until it is closed, and a replacement must likewise not keep the reference after it
// returns.
std::function<void(QDialog&)>& TConsumeDetailReporTForm::ModalShow()
{
    static std::function<void(QDialog&)> show = [](QDialog& aWindow) {
        aWindow.setWindowState(aWindow.windowState() | Qt::WindowMaximized);
        aWindow.exec();
    };
    return show;
}

bool TConsumeDetailReporTForm::DropBrokenLayout(const QString& aFile)
{
    // An empty path, a missing file and a readable file all need no action and count as success.
    if (aFile.isEmpty() || !QFileInfo::exists(aFile) || TGridLayoutIni::IsReadable(aFile))
        return true;
    // What matters is that the file is gone, not who removed it: when remove fails because the
    // file has disappeared in the meantime, the second test still reports success.
    if (QFile::remove(aFile) || !QFileInfo::exists(aFile))
        return true;
    // The station starts no other program: the user is told where the file lies.
    MsgBox(u"删除配置文件GridIni\\ConsumeDetailReporTForm.ini失败，请手动删除"_s,
           MB::ICONINFORMATION);
    return false;
}

void TConsumeDetailReporTForm::dayLockChanged()
{
    cbbDate->setVisible(rbDayLock->isChecked());
}

void TConsumeDetailReporTForm::SetShops(const QString& aShops)
{
    // An empty list leaves the chooser as it stands instead of clearing every shop.
    if (aShops.trimmed().isEmpty())
        return;
    // The quotes are part of the search text, so a number cannot match inside a longer one: '01'
    // is not found in "'001','012'", though 001 contains 01. Shops that are not in the list are
    // unchecked.
    for (int i = 0; i < cxccbShop->ItemCount(); ++i)
        cxccbShop->SetChecked(i, aShops.contains(u'\'' + cxccbShop->ShortDescription(i) + u'\''));
}

void TConsumeDetailReporTForm::bbtnSearchClick()
{
    // Without the business figures a user sees one checkout's lines only.
    if (!HasRight(108) && edtCheckOutID->text().isEmpty())
        return;
    // The chosen period is left in m_searchPeriod for the LoadData that Refresh brings about. An
    // entry such as "A->B" is split at its arrow; one without an arrow gives two empty texts.
    if (rbDayLock->isChecked())
        m_searchPeriod = TConsumeWorkerReportLogic::DayLockPeriod(cbbDate->currentText());
    else
        m_searchPeriod = std::pair{dbdtehStart->Text(), dbdtehEnd->Text()};
    Refresh();
}

void TConsumeDetailReporTForm::LoadData()
{
    // The first load, the quick picks and the callers' search: the editors' texts as they
    // stand, unless the search chose the day-lock entry.
    const auto [start, end] =
        m_searchPeriod.value_or(std::pair{dbdtehStart->Text(), dbdtehEnd->Text()});
    // The period serves one load. start and end are copies, so they outlive the reset, and a later
    // load that does not come from the search button goes back to the editors.
    m_searchPeriod.reset();
    const QVariantMap params{{u"StartDate"_s, start}, {u"EndDate"_s, end}, {u"ShopId"_s, ShopID()}};
    const QString user = IsCanSeeAllUserReport ? QString() : gUserName;
    TReportLoad load;
    // Read makes the same choice from the same empty or filled user name. Both have to change
    // together, or Method would name another call than the one Fetch makes.
    if (user.isEmpty())
        load.Method = &TConsumeRule::GetVByDate;
    else
        load.Method = &TConsumeRule::GetVByDateUserID;
    load.Params = params;
    // Parameters and user are captured by value because this runs in the background while the
    // editors stay open to change. Working out the cost and the minutes here as well keeps that
    // loop over the lines off the window's thread.
    load.Fetch = [params, user](const TTaskContext&) {
        return TConsumeDetailReportLogic::WithWorkedOutFields(TConsumeDetailReportLogic::Read(
            params.value(u"StartDate"_s).toString(), params.value(u"EndDate"_s).toString(),
            params.value(u"ShopId"_s).toString(), user));
    };
    load.Target = &cdsConsume;
    LoadInBackground(std::move(load));
}

void TConsumeDetailReporTForm::AfterLoad(TClientDataSet& aTarget)
{
    // The display handlers sit on the field objects of a data set, so the loaded rows and the grid
    // model's cursor are both given them. The filter comes last, so that freshly loaded rows are
    // narrowed by the conditions still set in the boxes.
    cdrDisplay(aTarget);
    cdrDisplay(cxgdbbtvMain->model()->cursor());
    applyLocalFilter();
}

void TConsumeDetailReporTForm::applyLocalFilter()
{
    // The check box can be clicked before any load has finished; there is nothing to filter then,
    // and AfterLoad applies the condition later.
    if (!cdsConsume.Active())
        return;
    cdsConsume.SetFilter(
        TConsumeDetailReportLogic::LocalFilter(edtCheckOutID->text(), cbPriceChange->isChecked()));
    // Filtering can stay switched on even with no condition set, because LocalFilter then returns
    // "1=1", which keeps all the rows. The grid is refreshed after that, once the new filter is in
    // force.
    cdsConsume.SetFiltered(true);
    cxgdbbtvMain->model()->refresh();
}

void TConsumeDetailReporTForm::bbtnDetailClick()
{
    // gotoCurrentRow stands last, after the tests for an open and filled data set, and must
    // succeed before F_ID is read below, so that the line taken is the one the user has selected
    // in the grid.
    if (!cdsConsume.Active() || cdsConsume.IsEmpty() || !cxgdbbtvMain->gotoCurrentRow())
        return;
    const QString line = cdsConsume.FieldByName(u"F_ID"_s)->AsString();
    // Built without a load of its own. Period, shops and line number must be in its controls
    // before bbtnSearchClick, which starts the one read this window needs.
    TConsumeWorkerReporTForm flow(this, false);
    flow.dbdtehStart->SetText(dbdtehStart->Text());
    flow.dbdtehEnd->SetText(dbdtehEnd->Text());
    flow.SetShops(ShopID());
    flow.edtConsumeAutoID->setText(line);
    flow.bbtnSearchClick();
    ModalShow()(flow);
}

void TConsumeDetailReporTForm::ShowForCheckout(QWidget* aOwner, const QDateTime& aStart,
                                               const QDateTime& aEnd, const QString& aShops,
                                               const QString& aCheckOutID)
{
    TConsumeDetailReporTForm form(aOwner, false);
    const QString format = TReportFrameLogic::DateTimeFormat;
    form.dbdtehStart->SetText(aStart.toString(format));
    form.dbdtehEnd->SetText(aEnd.toString(format));
    form.SetShops(aShops);
    // The number has to be in the box before the search: for a user without right 108 an empty box
    // ends bbtnSearchClick without a read. The number does not go into the read itself; AfterLoad
    // filters the loaded lines by it.
    form.edtCheckOutID->setText(aCheckOutID);
    form.bbtnSearchClick();
    // The search has only started its background load at this point; the rows arrive while the
    // modal window runs its event loop. form lives until the window is closed.
    ModalShow()(form);
}

void TConsumeDetailReporTForm::PrepareTemplate(TReport& aReport)
{
    aReport.BindDataSet(u"cdsConsume"_s, &cdsConsume);
    aReport.SetMemoFirstLine(u"StartDate", dbdtehStart->Text());
    aReport.SetMemoFirstLine(u"EndDate", dbdtehEnd->Text());
}
