/*
 * Shows a card's balance log and opens, from a chosen row, the records behind it. TakeLog rebuilds
 * the dataset from a packet and WorkOut fills the in, out and remark columns that the grid
 * displays and sums. From the popup menu, c1Click asks JumpOf for a target, rights, period and
 * filter and passes them to a jump method, while N3Click asks CaptureOf for a group and hands the
 * filtered log to the capture viewer. JumpOf and CaptureOf touch neither windows nor data, so the
 * meaning of each action text is kept in those two. ShowJump, CaptureViewer and UploadLog are
 * replaceable hooks, the last two empty until set.
 */
#include "MoneyLogTab.h"

#include "CardChangeFrm.h"
#include "CreditFrm.h"
#include "IntegralChangeBrowseFrm.h"
#include "SupplementBrowseFrm.h"

#include "AppInfo.h"
#include "Exception.h"
#include "Log4Kiv.h"
#include "MessageBox.h"
#include "ReportsGateway.h"
#include "Rights.h"
#include "WindowServices.h"
#include "dataset/DataPacket.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "grid/GridExport.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace money_log_tab {

// Fractions of a second are dropped by this format, which is why period ends go through
// mltWholeSecondUp first.
const QString kStamp = u"yyyy-MM-dd HH:mm:ss"_s;

// These four actions share one jump target and one capture group.
const QStringList kCardChanges{u"转卡转入"_s, u"转卡转出"_s, u"换卡转出"_s, u"换卡转入"_s};

void addCalc(TClientDataSet& aLog, const QString& aName, TFieldType aType, int aSize)
{
    // The packet may already bring a column of this name; that one is kept and WorkOut overwrites
    // its values.
    if (aLog.FindField(aName))
        return;
    TFieldDef d;
    d.Name = aName;
    d.DataType = aType;
    d.Size = aSize;
    d.FieldKind = fkInternalCalc;
    if (aType == ftCurrency)
        d.DisplayFormat = u"0.00"_s;
    aLog.AddField(d);
}

Currency moneyOf(const TField* aField)
{
    // Null and missing count as zero, so a row without an old balance and with a new one of 50
    // shows 50 coming in.
    return aField && !aField->IsNull() ? aField->AsCurrency() : Currency();
}

QString text(TClientDataSet& aLog, const char16_t* aField)
{
    const TField* f = aLog.FindField(aField);
    return f ? f->AsString().trimmed() : QString();
}

QDateTime timeOf(TClientDataSet& aLog, const char16_t* aField)
{
    const TField* f = aLog.FindField(aField);
    // Null gives an invalid time, which JumpOf tests for with isValid().
    return f && !f->IsNull() ? f->AsDateTime().toDateTime() : QDateTime();
}

// The periods go to the windows as texts of whole seconds: an end within a second reaches
// to the end of it, so a record stored in the same second as its log row is not cut off.
QDateTime mltWholeSecondUp(const QDateTime& aTime)
{
    if (!aTime.isValid() || aTime.time().msec() == 0)
        return aTime;
    // 10:15:30.250 gains 750 ms and becomes 10:15:31.000; a time already on a whole second was
    // returned above.
    return aTime.addMSecs(1000 - aTime.time().msec());
}

// One of the rights, else its message shown; true when granted.
bool mltGranted(const QList<int>& aRights)
{
    QString message;
    // One granted right is enough. If all are refused the user sees the first refusal's message;
    // an empty list grants nothing and has no message, so callers rule it out beforehand.
    for (int r : aRights) {
        QString m;
        if (CheckRightWithMessage(gPopedomValue, r, m))
            return true;
        if (message.isEmpty())
            message = m;
    }
    MsgBox(message, MB::ICONINFORMATION);
    return false;
}

// The rows a filter leaves on a list.
int mltRowsLeft(TClientDataSet& aList, const QString& aFilter)
{
    // The old filter is switched off before its text is replaced, and the new one takes effect in
    // one step. A list that is not open counts as no rows.
    aList.SetFiltered(false);
    aList.SetFilter(aFilter);
    aList.SetFiltered(true);
    return aList.Active() ? aList.RecordCount() : 0;
}

} // namespace money_log_tab

using namespace money_log_tab;

void MoneyLog::TakeLog(TClientDataSet& aLog, const OleVariant& aData)
{
    // Holding the shared pointer keeps the packet's field list alive while it is read below.
    const std::shared_ptr<const DataPacket> packet = aData.packet();
    aLog.Close();
    // A filter left from the previous log could hide rows of the new one or name a column it does
    // not have.
    aLog.SetFiltered(false);
    aLog.SetFilter(QString());
    aLog.ClearFields();
    if (packet)
        // The server's own columns of in, out and remark are worked out again below.
        for (const TFieldDef& def : packet->fields())
            aLog.AddField(def);
    // Added while the dataset is closed and before the data arrives, so the columns exist when
    // WorkOut fills them.
    addCalc(aLog, u"F_IN"_s, ftCurrency, 0);
    addCalc(aLog, u"F_OUT"_s, ftCurrency, 0);
    addCalc(aLog, u"F_REMARK1"_s, ftWideString, 100);
    if (!packet) {
        // The layout of an empty log (the platform's rows are read into it too).
        const auto field = [&aLog](const char16_t* aName, TFieldType aType, int aSize) {
            TFieldDef d;
            d.Name = QString::fromUtf16(aName);
            d.DataType = aType;
            d.Size = aSize;
            aLog.AddField(d);
        };
        for (const char16_t* f : {u"F_DATETIME", u"F_OLDDATETIME"})
            field(f, ftDateTime, 0);
        for (const char16_t* f : {u"F_OLDMONEY", u"F_CURMONEY"})
            field(f, ftCurrency, 0);
        for (const char16_t* f :
             {u"F_ID", u"F_ACTION", u"F_KEYID", u"F_UNSUPPLEMENTID", u"F_MEMBERID", u"F_MEMBERNAME",
              u"F_USERID", u"F_SHOPID", u"F_REMARK"})
            field(f, ftWideString, 100);
        // Opens the dataset with no rows, so there is nothing to work out and the grid still finds
        // its columns.
        aLog.CreateDataSet();
        return;
    }
    aLog.SetData(aData);
    WorkOut(aLog);
}

void MoneyLog::WorkOut(TClientDataSet& aLog)
{
    if (!aLog.Active())
        return;
    const bool logging = aLog.LogChanges();
    // The computed values must not appear as changes to the log, so change logging is off during
    // the pass and put back as it was afterwards.
    aLog.SetLogChanges(false);
    TField* in = aLog.FieldByName(u"F_IN");
    TField* out = aLog.FieldByName(u"F_OUT");
    TField* remark = aLog.FieldByName(u"F_REMARK1");
    const TField* oldMoney = aLog.FindField(u"F_OLDMONEY");
    const TField* curMoney = aLog.FindField(u"F_CURMONEY");
    for (aLog.First(); !aLog.Eof(); aLog.Next()) {
        const Currency was = moneyOf(oldMoney);
        const Currency now = moneyOf(curMoney);
        const QString action = text(aLog, u"F_ACTION");
        aLog.Edit();
        // Both are emptied first, so values sent by the server do not survive; if the balance did
        // not move, both stay empty.
        in->Clear();
        out->Clear();
        // From 100 to 150 gives 50 in, and a purchase from 150 to 100 gives 50 out. A recharge
        // reversal from 150 to 100 is booked as -50 in instead, so the sum of the in column nets
        // out against the recharge.
        if (was < now)
            in->SetAsCurrency(now - was);
        else if (was > now && action == u"反充值"_s)
            in->SetAsCurrency(now - was);
        else if (was > now)
            out->SetAsCurrency(was - now);
        // The three values go in through a single arg() call, so a "%1" inside one of them is not
        // replaced by the next. A missing balance column leaves empty brackets.
        remark->SetAsString(
            u"[%1]  ->  [%2]  ->  [%3]"_s.arg(oldMoney ? oldMoney->AsString() : QString(), action,
                                              curMoney ? curMoney->AsString() : QString()));
        aLog.Post();
    }
    aLog.SetLogChanges(logging);
    aLog.First();
}

QString MoneyLog::LastBalance(TClientDataSet& aLog)
{
    if (!aLog.Active() || aLog.IsEmpty())
        return {};
    // The last row is taken as the latest, so the log has to run from oldest to newest. The cursor
    // ends on the first row, wherever it stood before.
    aLog.Last();
    const TField* f = aLog.FindField(u"F_CURMONEY");
    const QString balance = f ? f->AsString() : QString();
    aLog.First();
    return balance;
}

QString MoneyLog::EqualsAny(const QString& aField, const QStringList& aValues)
{
    QStringList parts;
    // Quotes inside a value are doubled to keep the filter text valid: F_ID with A1 and O'B gives
    // F_ID='A1' or F_ID='O''B'. An empty list gives an empty filter.
    for (const QString& v : aValues)
        parts << aField + u"='"_s + QString(v).replace(u"'"_s, u"''"_s) + u'\'';
    return parts.join(u" or "_s);
}

MoneyLog::TJump MoneyLog::JumpOf(const QString& aAction, const QString& aKey,
                                 const QString& aUnSupplementID, const QDateTime& aTime,
                                 const QDateTime& aOldTime)
{
    TJump j;
    j.Key = aKey;
    const QString action = aAction.trimmed();
    const auto set = [&](TTarget aTarget, QList<int> aRights, QDateTime aStart, QDateTime aEnd,
                         QString aFilter) {
        j.Target = aTarget;
        j.Rights = std::move(aRights);
        j.Start = std::move(aStart);
        // Only the end is rounded up; the start loses its fraction when it is written as text,
        // which already widens the period.
        j.End = mltWholeSecondUp(aEnd);
        j.Filter = std::move(aFilter);
    };
    const QString byKey = EqualsAny(u"F_ID"_s, {aKey});
    // The period reaches back from the log row: a card change at 10:15:30 is searched from
    // 10:05:30, a recharge from 10:14:30. A refund is found by the second number. A reversal spans
    // both records, so a recharge of 09:00:00 reversed two days later at 14:00:00 is searched from
    // 08:59:00 on the first day to 14:01:00 on the last. Upload log and credit get no period and
    // rely on the key alone.
    if (kCardChanges.contains(action))
        set(TTarget::CardChange, {117, 118}, aTime.addSecs(-600), aTime,
            EqualsAny(u"F_AUTOID"_s, {aKey}));
    else if (action == u"会员充值"_s)
        set(TTarget::Supplement, {8}, aTime.addSecs(-60), aTime, byKey);
    else if (action == u"退卡返现"_s)
        set(TTarget::Supplement, {8}, aTime.addSecs(-60), aTime,
            EqualsAny(u"F_ID"_s, {aUnSupplementID}));
    else if (action == u"反充值"_s)
        // From the reversed recharge to the reversal: both records.
        set(TTarget::Supplement, {8}, (aOldTime.isValid() ? aOldTime : aTime).addSecs(-60),
            aTime.addSecs(60), EqualsAny(u"F_ID"_s, {aKey, aUnSupplementID}));
    else if (action == u"批量新增充值"_s)
        set(TTarget::Supplement, {8}, aTime.addSecs(-60), aTime.addSecs(60), byKey);
    else if (action == u"兑换充值"_s)
        set(TTarget::Integral, {30}, aTime.addSecs(-600), aTime, byKey);
    else if (action == u"删除积分充值"_s)
        set(TTarget::UploadLog, {90}, {}, {}, EqualsAny(u"F_KEYID"_s, {aKey}));
    else if (action == u"刷卡消费"_s || action == u"改单/删单"_s)
        set(TTarget::TakingReport, {60}, aTime.addSecs(-600), aTime, byKey);
    else if (action == u"储值卡还账"_s)
        set(TTarget::Credit, {157}, {}, {}, byKey);
    // An action without a branch comes back with just its key filled in.
    return j;
}

MoneyLog::TCaptureGroup MoneyLog::CaptureOf(const QString& aAction)
{
    TCaptureGroup g;
    const QString action = aAction.trimmed();
    const auto set = [&](const QString& aCaption, QList<int> aRights, const QStringList& aActions,
                         int aKind) {
        g.Caption = u"青鸾瞭望 - "_s + aCaption;
        g.Rights = std::move(aRights);
        // The filter may name more actions than the clicked one, so the viewer can step through
        // related rows of the log as well.
        g.Filter = EqualsAny(u"F_ACTION"_s, aActions);
        g.SourceKind = aKind;
    };
    // Clicking any one of the four card changes selects all four. A deleted points recharge has no
    // group: its menu entry is hidden and its rights are not filled in. An unknown or empty action
    // returns the group as it was constructed.
    if (kCardChanges.contains(action))
        set(u"转卡换卡"_s, {117, 118}, kCardChanges, 2);
    else if (action == u"会员充值"_s || action == u"退卡返现"_s || action == u"反充值"_s ||
             action == u"批量新增充值"_s)
        set(u"充值反充值"_s, {273}, {u"会员充值"_s, u"退卡返现"_s, u"反充值"_s}, 3);
    else if (action == u"兑换充值"_s)
        set(u"积分兑换"_s, {273}, {action}, 5);
    else if (action == u"删除积分充值"_s)
        g.Visible = false;
    else if (action == u"刷卡消费"_s)
        set(u"消费结账"_s, {60}, {action}, 1);
    else if (action == u"改单/删单"_s)
        set(u"改单删单"_s, {60}, {action}, 6);
    else if (action == u"储值卡还账"_s)
        set(u"挂账还账"_s, {157}, {action}, 4);
    return g;
}

TMoneyLogTab::TShowJump& TMoneyLogTab::ShowJump()
{
    // The default runs the window modally, so the jump methods can keep it on the stack until it
    // closes. Returning a reference lets the hook be replaced for the whole process.
    static TShowJump show = [](QDialog& aWindow) { aWindow.exec(); };
    return show;
}

TMoneyLogTab::TCaptureViewer& TMoneyLogTab::CaptureViewer()
{
    // Empty until assigned, so N3Click tests it before use.
    static TCaptureViewer viewer;
    return viewer;
}

TMoneyLogTab::TUploadLog& TMoneyLogTab::UploadLog()
{
    // Empty until assigned; without it a request for the upload log is written to the program log
    // instead.
    static TUploadLog log;
    return log;
}

TMoneyLogTab::TMoneyLogTab(QWidget* parent) : QWidget(parent)
{
    setObjectName(u"tslMoneyLog"_s);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    btnExport = new QPushButton(u"导出Excel"_s, this);
    bar->addWidget(btnExport);
    bar->addStretch(1);
    root->addLayout(bar);
    // An empty packet opens the log with its standard columns, so the grid below is bound to an
    // open dataset from the start.
    MoneyLog::TakeLog(cdsMoneyLog, OleVariant());
    dbgrdMoneyLog = new TDataSetGrid(&cdsMoneyLog, this);
    dbgrdMoneyLog->setObjectName(u"dbgrdMoneyLog"_s);
    dbgrdMoneyLog->model()->setColumns({
        {u"F_DATETIME"_s, u"时间"_s},
        {u"F_ACTION"_s, u"事件"_s},
        {u"F_OLDMONEY"_s, u"期初"_s},
        {u"F_IN"_s, u"借"_s},
        {u"F_OUT"_s, u"贷"_s},
        {u"F_CURMONEY"_s, u"余额"_s},
        {u"F_KEYID"_s, u"单号"_s},
        {u"F_UNSUPPLEMENTID"_s, u"单号2"_s},
        {u"F_REMARK1"_s, u"备注"_s},
        {u"F_REMARK"_s, u"说明"_s},
    });
    // Each balance follows from the row before it, so the rows stay in log order.
    dbgrdMoneyLog->view()->setSortingEnabled(false);
    dbgrdMoneyLog->model()->setCellColor([this](TClientDataSet& aRow, int aColumn,
                                                int aRole) -> std::optional<QColor> {
        // A fall booked as income (a reversal) stands out in red.
        if (aRole != Qt::BackgroundRole || aColumn != dbgrdMoneyLog->model()->columnOf(u"F_IN"_s))
            return std::nullopt;
        const TField* in = aRow.FindField(u"F_IN");
        // Matches the negative amounts that WorkOut books for a reversal, such as -50.
        if (in && !in->IsNull() && in->AsCurrency() < Currency())
            return QColor(Qt::red);
        return std::nullopt;
    });
    root->addWidget(dbgrdMoneyLog, 1);
    // Sets the footers for the first time, so the grid and its columns have to exist by now.
    SetLastBalance(QString());

    pmJump = new QMenu(this);
    c1 = pmJump->addAction(u"查看明细"_s);
    pmJump->addSeparator();
    N3 = pmJump->addAction(u"青鸾瞭望"_s);
    // This right is asked once, while caption and visibility are renewed each time the menu opens.
    // N3Click still checks the rights of the row's own group.
    N3->setEnabled(HasRight(273));
    connect(pmJump, &QMenu::aboutToShow, this, [this] { pmJumpPopup(); });
    connect(c1, &QAction::triggered, this, [this] { c1Click(); });
    connect(N3, &QAction::triggered, this, [this] { N3Click(); });
    connect(btnExport, &QPushButton::clicked, this, [this] { btnExportClick(); });
    dbgrdMoneyLog->setPopupMenu(pmJump);
}

void TMoneyLogTab::SetLastBalance(const QString& aText)
{
    m_lastBalance = aText;
    // The balance is fixed text inside a footer, so the whole set is handed over again whenever it
    // changes.
    dbgrdMoneyLog->model()->setFooters({
        {u"F_DATETIME"_s, TGridFooter::Count, u"合计：0"_s},
        {u"F_IN"_s, TGridFooter::Sum, u"0.00"_s},
        {u"F_OUT"_s, TGridFooter::Sum, u"0.00"_s},
        {u"F_CURMONEY"_s, TGridFooter::Text, u"最新余额:"_s + aText},
    });
    dbgrdMoneyLog->updateStrips();
}

void TMoneyLogTab::Refresh()
{
    // Needed after cdsMoneyLog was changed directly, as N3Click does with its filter.
    dbgrdMoneyLog->model()->refresh();
    dbgrdMoneyLog->updateStrips();
}

bool TMoneyLogTab::currentRow()
{
    // Callers read fields of cdsMoneyLog right after this, so success has to mean that the dataset
    // stands on the row selected in the grid.
    return cdsMoneyLog.Active() && !cdsMoneyLog.IsEmpty() && dbgrdMoneyLog->gotoCurrentRow();
}

void TMoneyLogTab::pmJumpPopup()
{
    // With no row selected the action is empty and CaptureOf falls through to its defaults.
    const QString action = currentRow() ? text(cdsMoneyLog, u"F_ACTION") : QString();
    const MoneyLog::TCaptureGroup g = MoneyLog::CaptureOf(action);
    N3->setText(g.Caption);
    N3->setVisible(g.Visible);
}

void TMoneyLogTab::openUploadLog(const QString& aFilter)
{
    // Asked here because the callers came in with the right for another target, such as 30 or 60.
    if (!mltGranted({90}))
        return;
    if (UploadLog())
        UploadLog()(this, aFilter);
    else
        LogInfo(u"更新日志窗口尚未接入, 无法查看 %1"_s.arg(aFilter));
}

bool TMoneyLogTab::jumpCardChange(const MoneyLog::TJump& aJump)
{
    TCardChangeForm w(window());
    // The window takes its period as typed text, so the times are written in the stamp format
    // before the refresh reads them.
    w.dbDateEhStart->setText(aJump.Start.toString(kStamp));
    w.dbDateEhEnd->setText(aJump.End.toString(kStamp));
    w.bbtnRefreshClick();
    // The filter goes on after loading and narrows the period's rows to the one record; the grid
    // is refreshed afterwards to show it.
    mltRowsLeft(w.List(), aJump.Filter);
    w.cxGrid->model()->refresh();
    ShowJump()(w);
    return true;
}

bool TMoneyLogTab::jumpSupplement(const MoneyLog::TJump& aJump)
{
    TSupplementBrowseForm w(window());
    // Any filter the window set up itself is off before the load, and the jump's own follows once
    // the rows are there.
    w.cdsVSupplement.SetFiltered(false);
    // The period as typed times, whatever the window's day-lock choice.
    w.rbBusinessTime->setChecked(true);
    w.dbdtehStart->setText(aJump.Start.toString(kStamp));
    w.dbdtehEnd->setText(aJump.End.toString(kStamp));
    w.LoadSupplements();
    mltRowsLeft(w.cdsVSupplement, aJump.Filter);
    w.cxgdbtvSupplement->model()->refresh();
    ShowJump()(w);
    return true;
}

bool TMoneyLogTab::jumpIntegral(const MoneyLog::TJump& aJump, const QString& aMemberID)
{
    // Kept outside the block so that the exchange window is already destroyed when the message and
    // the upload log appear.
    int left = 0;
    {
        TIntegralChangeBrowseForm w(window());
        // This window takes whole days, so the ten minutes widen to full dates; a row logged at
        // 00:05 also brings in the day before. The key filter then picks the record.
        w.dtpStart->setDate(aJump.Start.date());
        w.dtpEnd->setDate(aJump.End.date());
        w.LoadExchanges();
        left = mltRowsLeft(w.cdsVIntegralChange, aJump.Filter);
        w.cxgrdIntegralChange->model()->refresh();
        // The window is not shown at all when the filter leaves nothing.
        if (left > 0)
            ShowJump()(w);
    }
    if (left > 0)
        return true;
    MsgBox(u"未找到相应的积分兑换记录"_s + aJump.Key +
               u"，可能已被删除，点击确定将跳转至更新日志查看当前会员的相关记录"_s,
           MB::ICONINFORMATION);
    // Searches by member instead of by the exchange's key, as the message has just announced.
    openUploadLog(MoneyLog::EqualsAny(u"F_KEYID"_s, {aMemberID}));
    return true;
}

bool TMoneyLogTab::jumpTakingReport(const MoneyLog::TJump& aJump)
{
    const TReportsGateway::TCheckOutShown shown =
        TReportsGateway::ShowTakingReportCheckOut(window(), aJump.Start, aJump.End, aJump.Key);
    // Shown ends the jump; the other results explain themselves in a message and then go on to the
    // upload log with the bill's key.
    if (shown == TReportsGateway::TCheckOutShown::Shown)
        return true;
    // Without the business-flow report the bill is looked up where its upload log keeps it,
    // and the user is told why; a click never does nothing.
    if (shown == TReportsGateway::TCheckOutShown::Absent)
        MsgBox(u"营业流水报表尚未安装，点击确定将跳转至更新日志查看结账单"_s + aJump.Key,
               MB::ICONINFORMATION);
    else
        MsgBox(u"未找到相应的结账单号"_s + aJump.Key +
                   u"，可能被改单或已删除，点击确定将跳转至更新日志查看"_s,
               MB::ICONINFORMATION);
    openUploadLog(MoneyLog::EqualsAny(u"F_KEYID"_s, {aJump.Key}));
    return true;
}

bool TMoneyLogTab::jumpCredit(const MoneyLog::TJump& aJump)
{
    TCrediTForm w(window());
    w.SetShowType(u"1"_s);
    // Both choices are made before the load, which reads them. No period is passed, since JumpOf
    // gives none for this target, and the key filter alone finds the entry.
    w.chkOnlyCredit->setChecked(false);
    w.LoadCredits();
    mltRowsLeft(w.cdsVCredit, aJump.Filter);
    w.grdCredit->model()->refresh();
    ShowJump()(w);
    return true;
}

void TMoneyLogTab::c1Click()
{
    if (!currentRow())
        return;
    // The row's values are copied before any window opens, so the jump no longer depends on where
    // the log's cursor stands.
    const MoneyLog::TJump jump =
        MoneyLog::JumpOf(text(cdsMoneyLog, u"F_ACTION"), text(cdsMoneyLog, u"F_KEYID"),
                         text(cdsMoneyLog, u"F_UNSUPPLEMENTID"), timeOf(cdsMoneyLog, u"F_DATETIME"),
                         timeOf(cdsMoneyLog, u"F_OLDDATETIME"));
    // None is tested first because its list of rights is empty and mltGranted would show a blank
    // message.
    if (jump.Target == MoneyLog::TTarget::None || !mltGranted(jump.Rights))
        return;
    const QString member = text(cdsMoneyLog, u"F_MEMBERID");
    // Loading the target windows may throw; Qt does not support exceptions leaving a slot, so they
    // end here as a message.
    try {
        switch (jump.Target) {
        case MoneyLog::TTarget::CardChange:
            jumpCardChange(jump);
            break;
        case MoneyLog::TTarget::Supplement:
            jumpSupplement(jump);
            break;
        case MoneyLog::TTarget::Integral:
            jumpIntegral(jump, member);
            break;
        case MoneyLog::TTarget::UploadLog:
            // Calls the hook directly instead of openUploadLog, because right 90 was already
            // checked with the jump's rights; going through it would ask twice.
            if (UploadLog())
                UploadLog()(this, jump.Filter);
            else
                LogInfo(u"更新日志窗口尚未接入, 无法查看 %1"_s.arg(jump.Filter));
            break;
        case MoneyLog::TTarget::TakingReport:
            jumpTakingReport(jump);
            break;
        case MoneyLog::TTarget::Credit:
            jumpCredit(jump);
            break;
        case MoneyLog::TTarget::None:
            break;
        }
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::ICONERROR);
    }
}

void TMoneyLogTab::N3Click()
{
    if (!currentRow())
        return;
    const MoneyLog::TCaptureGroup g = MoneyLog::CaptureOf(text(cdsMoneyLog, u"F_ACTION"));
    // Empty rights mean that the action has no capture group.
    if (g.Rights.isEmpty() || !mltGranted(g.Rights))
        return;
    // Tested before the filter is set, so a missing viewer leaves the log as it was.
    if (!CaptureViewer()) {
        LogInfo(u"青鸾瞭望尚未接入, 无法查看 %1"_s.arg(g.Filter));
        return;
    }
    // The tab's own dataset is filtered, so while the viewer runs the grid is limited to the group
    // as well.
    cdsMoneyLog.SetFiltered(false);
    cdsMoneyLog.SetFilter(g.Filter);
    cdsMoneyLog.SetFiltered(true);
    CaptureViewer()(this, cdsMoneyLog, *dbgrdMoneyLog, g.SourceKind, u"F_KEYID"_s);
    // The log is shown in full again once the viewer returns, and the refresh brings the grid back
    // in line with it.
    cdsMoneyLog.SetFilter(QString());
    cdsMoneyLog.SetFiltered(false);
    Refresh();
}

void TMoneyLogTab::btnExportClick()
{
    if (!cdsMoneyLog.Active())
        return;
    // The workbook stands in for the old ".xls".
    const QString proposed = u"余额日志-"_s + m_clientID + u".xlsx"_s;
    QString file;
    // A save dialog supplied by the window services takes the place of Qt's own.
    if (windowServices().saveDialog) {
        QString filter;
        file = windowServices().saveDialog(u"Excel文件(*.xlsx)"_s, filter);
    } else {
        file = QFileDialog::getSaveFileName(this, u"导出Excel"_s, proposed, u"Excel文件(*.xlsx)"_s);
    }
    // A cancelled dialog gives an empty name, and nothing is written.
    if (file.isEmpty())
        return;
    try {
        // Exports the columns currently visible in the grid; a failed write is reported to the
        // user instead of leaving the slot as an exception.
        GridExport::toXlsx(*dbgrdMoneyLog->model(), dbgrdMoneyLog->visibleColumns(), file);
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::ICONERROR);
    }
}
