/*
 * Carries out the cashier's actions on the lines of a bill: start, finish, added clock,
 * technician, amount, price, deletion and return. Attach binds an instance to a form, fills the
 * form's popup menu and sets the callbacks; each menu action runs one method and then Changed. The
 * methods work on the current row of m_logic.cdsConsume, whose technicians are the
 * cdsConsumeWorker rows with the same F_CONSUMEID. Calls into the engine can move that row, so a
 * method notes the line id first and locates it again afterwards. For some added clocks
 * AddClockSteps leaves a technician and a line id in two members that OpenInputWorker uses and
 * clears.
 */
#include "CashProLineOps.h"

#include "CashProFrm.h"
#include "CashProLogic.h"
#include "EditConsumeFrm.h"
#include "InputWorkerProFrm.h"

#include "AppInfo.h"
#include "DataSetRoutines.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "Kiv.Cash.Behavior.h"
#include "Kiv.CashBehavior.h"
#include "Kiv.CashPro.FormHelper.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "dataset/ClientDataSet.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/ReceiveRuleClient.h"

#include <QAction>
#include <QDialog>
#include <QMap>
#include <QScopeGuard>
#include <QMenu>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A one-time authorisation of a right the user lacks; none without the shell's dialog.
bool cploAuthorize(int aNo, const QString& aFromForm, const QString& aSummary)
{
    const auto& ask = TCashProForm::TempAuthorization();
    return ask && ask(aNo, aFromForm, aSummary);
}

const QString kCploPrior = u"预结项目不能修改"_s;

QDateTime cploTime(const TField* f)
{
    return f && !f->IsNull() ? f->AsDateTime().toDateTime() : QDateTime();
}

// Counterpart of cploTime: an invalid time stands for null, so it empties the field instead of
// being written as a date.
void cploSetTime(TField* f, const QDateTime& t)
{
    if (t.isValid())
        f->SetAsDateTime(TDateTime::fromDateTime(t));
    else
        f->Clear();
}

// Only the text 1 counts as set; a missing field, a null and any other value are all false.
bool cploIs(const TField* f)
{
    return f && !f->IsNull() && f->AsString() == u"1"_s;
}

} // namespace

TCashProLineOps::TCashProLineOps(TCashProLogic& aLogic, QObject* parent)
    : QObject(parent), m_logic(aLogic)
{
    // EditAmount shows its dialog through this function, so whoever replaces it can answer the
    // dialog without a modal loop.
    RunModal = [](QDialog& d) { return d.exec(); };
}

TClientDataSet& TCashProLineOps::lines() const
{
    return m_logic.cdsConsume;
}

TClientDataSet& TCashProLineOps::workers() const
{
    return m_logic.cdsConsumeWorker;
}

TClientDataSet* TCashProLineOps::goods() const
{
    // A table set on the object goes before the shared one. The result can be null, which
    // goodsValue checks.
    if (cdsGoods)
        return cdsGoods;
    return CdsDataSet(&TCdsDSSM::cdsVGoods);
}

// Gives a null value when the goods table is absent or closed or lacks the column. Callers test
// isNull() before they use the result, and AddClockSteps looks up F_ID this way just to learn
// whether the item is known.
OleVariant TCashProLineOps::goodsValue(const QString& aGoodsID, const QString& aField) const
{
    TClientDataSet* g = goods();
    if (!g || !g->Active() || !g->FindField(aField))
        return {};
    return g->Lookup(u"F_ID"_s, {OleVariant(aGoodsID)}, aField);
}

bool TCashProLineOps::hasLines() const
{
    return lines().Active() && !lines().IsEmpty();
}

QString TCashProLineOps::lineID() const
{
    return hasLines() ? lines().FieldByName(u"F_ID"_s)->AsString() : QString();
}

bool TCashProLineOps::isNewLine() const
{
    // A temporary id marks a line added in this session of the bill. EditAmount and the grid edits
    // ask no right for such a line, and DeleteLine skips the payment query.
    return hasLines() && TCashProFormHelper::IsTemporaryID(lineID());
}

bool TCashProLineOps::locateLine(const QString& aID) const
{
    return lines().Locate(u"F_ID"_s, OleVariant(aID));
}

bool TCashProLineOps::HasRightOrAuthorized(int aNo) const
{
    // The user's own right is tried first, and only without it is a one-time authorisation asked
    // for, with bill and card number in its summary. Places that call HasRight directly never ask
    // for one.
    if (HasRight(aNo))
        return true;
    TClientDataSet& r = m_logic.cdsReceive;
    const QString bill = r.Active() && !r.IsEmpty() ? r.FieldByName(u"F_ID"_s)->AsString()
                                                    : QString();
    const TField* card = r.Active() ? r.FindField(u"F_CLIENTID") : nullptr;
    return cploAuthorize(aNo, u"开单收银"_s,
                         u"接待单:"_s + bill + u"卡号:"_s +
                             (card && !r.IsEmpty() ? card->AsString() : QString()));
}

bool TCashProLineOps::isStopped(const QString& aLineID) const
{
    TClientDataSet* s = cdsConsumeStop;
    if (!s || !s->Active() || s->IsEmpty())
        return false;
    // The two findings are gathered over all stop rows and need not come from the same one. If a
    // closed row names the line and another row is still open, the line counts as stopped.
    bool named = false;
    bool open = false;
    TClientDataSet walk;
    walk.CloneCursor(s, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        named = named || walk.FieldByName(u"F_DELAYID"_s)->AsString() == aLineID;
        open = open || walk.FieldByName(u"F_ENDDATETIME"_s)->IsNull();
    }
    return named && open;
}

void TCashProLineOps::deleteStops(const QString& aLineID)
{
    TClientDataSet* s = cdsConsumeStop;
    // Without a stop row that names this line nothing is deleted, whatever other stops the bill
    // has.
    if (!s || !s->Active() || !s->Locate(u"F_DELAYID"_s, OleVariant(aLineID)))
        return;
    // The stop records are the bill's: once one names the line they all go.
    while (!s->IsEmpty()) {
        s->First();
        s->Delete();
    }
}

void TCashProLineOps::endStops(const QString& aLineID)
{
    TClientDataSet* s = cdsConsumeStop;
    if (!s || !s->Active() || !s->Locate(u"F_DELAYID"_s, OleVariant(aLineID)))
        return;
    // As in deleteStops, one row naming the line is enough to reach all of them: every stop still
    // open is closed, and those that already have an end keep it.
    for (s->First(); !s->Eof(); s->Next()) {
        if (!s->FieldByName(u"F_ENDDATETIME"_s)->IsNull())
            continue;
        s->Edit();
        s->FieldByName(u"F_ENDDATETIME"_s)->SetAsDateTime(Clock::now());
        s->Post();
    }
}

QMenu* TCashProLineOps::BuildPopup(QWidget* aParent)
{
    auto* menu = new QMenu(aParent);
    menu->setObjectName(u"pmConsume"_s);
    FillPopup(*menu);
    return menu;
}

void TCashProLineOps::FillPopup(QMenu& aMenu)
{
    QMenu* menu = &aMenu;
    // Only the menu filled last is remembered, and PopupOpening ignores any other.
    m_popup = TPopupItems{menu, {}, {}, {}, {}, {}};
    struct Item
    {
        const char16_t* name;
        const char16_t* caption;
        std::function<void()> run;
        // Names the slot of m_popup that receives the action, for items that PopupOpening switches
        // on and off. It stays null for the others.
        QPointer<QAction> TPopupItems::*keep = nullptr;
    };
    const std::vector<Item> items = {
        {u"pmiStart", u"开始",
         [this] {
             // StartConsume answers true only when the start time is to be entered by hand;
             // otherwise the line is already stamped or was refused, and there is nothing to show.
             if (StartConsume() && ShowStartTime)
                 ShowStartTime();
         }},
        {u"pmiCancelStart", u"取消开始", [this] { CancelStart(); }, &TPopupItems::CancelStart},
        {u"pmiAddClock", u"加钟", [this] { AddClock(); }, &TPopupItems::AddClock},
        {u"pmiFinish", u"完成项目", [this] { FinishConsume(); }},
        {u"pmiFinishAll", u"完成所有项目", [this] { FinishAllConsume(); }},
        {u"pmiCancelFinish", u"取消完成项目", [this] { CancelFinish(); }},
        {u"", u"", {}},
        {u"pmiChangeWorker", u"改员工(/)", [this] { ChangeWorker(false); }},
        {u"pmiEditAmount", u"改数量(+)", [this] { EditAmount(); }, &TPopupItems::EditAmount},
        {u"pmiDelete", u"删除消费(-)", [this] { DeleteLine(); }, &TPopupItems::Delete},
        {u"pmiBack", u"退消费", [this] { BackLine(); }, &TPopupItems::Back},
    };
    for (const Item& i : items) {
        // An entry without a function to run is the separator.
        if (!i.run) {
            menu->addSeparator();
            continue;
        }
        QAction* a = menu->addAction(QString::fromUtf16(i.caption));
        a->setObjectName(QString::fromUtf16(i.name));
        if (i.keep)
            m_popup.*i.keep = a;
        guardedConnect(a, &QAction::triggered, this, [this, run = i.run] {
            // The guard calls Changed when the action ends, also after an early return or an
            // exception, so the view is brought up to date in each case.
            const auto tell = qScopeGuard([this] {
                if (Changed)
                    Changed();
            });
            run();
        });
    }
    guardedConnect(menu, &QMenu::aboutToShow, this, [this, menu] { PopupOpening(*menu); });
}

void TCashProLineOps::PopupOpening(QMenu& aMenu)
{
    if (m_popup.Menu != &aMenu)
        return;
    // A callback that was never set leaves its item enabled.
    if (m_popup.AddClock)
        m_popup.AddClock->setEnabled(!CanAddClock || CanAddClock());
    if (m_popup.CancelStart)
        m_popup.CancelStart->setEnabled(!CanCancelStart || CanCancelStart());
    if (!hasLines())
        return;
    // A prior line and a line booked online are both closed to changes of amount, deletion and
    // return.
    const bool fixed = cploIs(lines().FindField(u"F_ISPRIOR")) ||
                       cploIs(lines().FindField(u"F_ISONLINEDESTINE"));
    // All three are set at every opening, so an earlier prior line leaves no item off.
    for (QAction* a : {m_popup.EditAmount.data(), m_popup.Delete.data(), m_popup.Back.data()})
        if (a)
            a->setEnabled(!fixed);
}

TCashProLineOps* TCashProLineOps::Attach(TCashProForm& aForm)
{
    // The form is the parent and so owns the object. That is why the callbacks below may hold a
    // plain pointer to the form.
    auto* ops = new TCashProLineOps(aForm.Logic(), &aForm);
    ops->setObjectName(u"CashProLineOps"_s);
    ops->FillPopup(*aForm.linePopup());
    ops->cdsConsumeStop = &aForm.Logic().cdsConsumeStop;
    TCashProForm* form = &aForm;
    // The form's technician entry takes no argument, so the close-after-post flag is dropped here.
    ops->InputWorker = [form](bool) { form->InputWorkers(); };
    ops->Changed = [form] { form->RefreshBill(); };
    ops->CanAddClock = [form] { return form->CanAddClock(); };
    ops->CanCancelStart = [form] { return form->CanCancelStart(); };
    return ops;
}

// False has two meanings, refused or already done. With right 195 the line is left untouched and
// true sends the caller to ask for a time; without it the current time is written at once.
bool TCashProLineOps::StartConsume()
{
    if (!HasRightOrAuthorized(216))
        return false;
    if (HasRight(195) && hasLines())
        return true;
    if (!hasLines())
        return false;
    lines().Edit();
    lines().FieldByName(u"F_STARTDATETIME"_s)->SetAsDateTime(Clock::now());
    lines().Post();
    return false;
}

bool TCashProLineOps::ConfirmStartTime(bool aYesterday, const QString& aTime)
{
    if (!hasLines())
        return true;
    // The entry holds only a time of day, so the day comes from the clock. With aYesterday,
    // 23:50:00 typed shortly after midnight lands on the evening before. Seconds are required:
    // 23:50 alone is refused.
    const QDate day = Clock::currentDateTime().date().addDays(aYesterday ? -1 : 0);
    const QDateTime at = QDateTime::fromString(
        day.toString(u"yyyy-MM-dd"_s) + u' ' + aTime.trimmed(), u"yyyy-MM-dd HH:mm:ss"_s);
    if (!at.isValid()) {
        MsgBox(u"请输入正确的时间!"_s);
        return false;
    }
    lines().Edit();
    cploSetTime(lines().FieldByName(u"F_STARTDATETIME"_s), at);
    lines().Post();
    return true;
}

void TCashProLineOps::CancelStart()
{
    if (!HasRight(195) || !hasLines() || lines().FieldByName(u"F_STARTDATETIME"_s)->IsNull())
        return;
    lines().Edit();
    lines().FieldByName(u"F_STARTDATETIME"_s)->Clear();
    lines().Post();
}

// Works out when the old line ends (End) and the added one starts (Start). It reads only its
// input, so the rules stay apart from the datasets. Without a start time, or with neither an end
// nor the setting, both values stay invalid.
TCashProLineOps::TAddClockValues TCashProLineOps::AddClockValues(const TAddClockInput& in)
{
    TAddClockValues v;
    const bool ended = in.End.isValid();
    if (!(in.IsEndAndStartAddClock || ended) || !in.Start.isValid())
        return v;
    v.Start = in.Now;
    // A free or time-charged line, or one with a negative length, gives no planned end, so the
    // added clock just starts now.
    if (in.IsFreeOrTime || in.PerMinutes < 0)
        return v;
    const Currency total = Currency(in.PerMinutes) * in.Amount;
    // A line that is already finished keeps its own end, and the added clock starts now.
    if (ended) {
        v.End = in.End;
        return v;
    }
    // Integer division drops the part of a minute. 45 minutes times an amount of 1.5 is 67.5, so a
    // start at 10:00 gives a planned end of 11:07.
    const qint64 whole = total.raw() / Currency::Scale;
    const QDateTime planned = in.Start.addSecs(whole * 60);
    v.End = planned;
    const qint64 m = in.Start.secsTo(planned) / 60;
    if (total >= Currency(m)) {
        // The left-over half minute is cut to 0 and then raised to the minimum of 1, so the added
        // clock starts at 11:08. With an amount of 2 the total is 90: the end is 11:30 and the
        // next start 11:31.
        const qint64 extra = (total - Currency(m)).raw() / Currency::Scale;
        v.Start = planned.addSecs(qMax<qint64>(1, extra) * 60);
    }
    return v;
}

void TCashProLineOps::AddClock()
{
    if (!hasLines())
        return;
    if (isStopped(lineID())) {
        MsgBox(u"该技师当前正处于停钟状态,请先结束停钟！"_s);
        return;
    }
    TClientDataSet* onSale = CdsDataSet(&TCdsDSSM::cdsVGoodsIsSale);
    const QString item = lines().FieldByName(u"F_GOODSID"_s)->AsString();
    // The item must still be among those on sale; otherwise no clock is added and no message
    // appears.
    if (!onSale || !onSale->Active() || !onSale->Locate(u"F_ID"_s, OleVariant(item)))
        return;
    // While this is set, ChangeGoods passes it on to the engine and doesn't open the technician
    // entry. The guard resets it on each way out of the steps.
    FIsSeries = true;
    const auto off = qScopeGuard([this] { FIsSeries = false; });
    AddClockSteps();
}

void TCashProLineOps::AddClockSteps(const QString& aGoodsID)
{
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    TClientDataSet& c = lines();
    // The old line's values are all read up front, because c is the same dataset that
    // AppendConsume adds to, and after that call the current row is the new line.
    const QString lId = lineID();
    const QString item = c.FieldByName(u"F_GOODSID"_s)->AsString();
    // The added line's item: a dragged one, else L's own.
    const QString nItem = aGoodsID.isEmpty() ? item : aGoodsID;
    const QDateTime lStart = cploTime(c.FieldByName(u"F_STARTDATETIME"_s));
    const QDateTime lEnd = cploTime(c.FieldByName(u"F_ENDDATETIME"_s));
    QString worker;
    QString headship;
    bool named = false;
    {
        // Takes the first technician row of the old line; further technicians on it are not
        // carried over.
        TClientDataSet w;
        w.CloneCursor(&workers(), true);
        for (w.First(); !w.Eof(); w.Next()) {
            if (w.FieldByName(u"F_CONSUMEID"_s)->AsString() != lId)
                continue;
            worker = w.FieldByName(u"F_WORKERID"_s)->AsString();
            headship = w.FieldByName(u"F_HEADSHIPID"_s)->AsString();
            named = w.FieldByName(u"F_ISNAMED"_s)->AsInteger() == 1;
            break;
        }
    }
    TAddClockInput in;
    in.Now = Clock::currentDateTime();
    in.Start = lStart;
    in.End = lEnd;
    in.IsEndAndStartAddClock = shop.IsEndAndStartAddClock;
    in.IsFreeOrTime = cploIs(c.FindField(u"F_ISPRESENT")) || cploIs(c.FindField(u"F_ISTIME"));
    in.Amount = c.FieldByName(u"F_AMOUNT"_s)->AsCurrency();
    // For an item not in the goods table PerMinutes keeps its default value.
    if (!goodsValue(item, u"F_ID"_s).isNull())
        in.PerMinutes = GetGoodsStartTimes(
            item, lStart.isValid() ? lStart.time().toString(u"HH:mm:ss"_s) : QString(), goods(),
            CdsDataSet(&TCdsDSSM::cdsGoodsTime), gSystemParameter.IsUserGoodsTime);
    const TAddClockValues v = AddClockValues(in);

    // The price comes from the goods table for the added item, and the old line's price is used
    // only when there is none.
    const OleVariant price = goodsValue(nItem, u"F_PRICE"_s);
    const QString nId = m_logic.AppendConsume(
        nItem, price.isNull() ? c.FieldByName(u"F_PRICE"_s)->AsCurrency() : price.toCurrency(),
        Currency(1));
    // Nothing has been written to the old line up to here, so a refused append leaves the bill as
    // it was.
    if (nId.isEmpty())
        return;
    locateLine(nId);
    c.Edit();
    c.FieldByName(u"F_ISADDCLOCK"_s)->SetAsInteger(1);
    c.Post();
    // The technician goes on a slot of the item's own commission rules, as the technician
    // entry makes them, so the added clock earns what the item pays.
    QString nWorker;
    if (!worker.isEmpty()) {
        // The entry form is never shown; it is used only to fill the slot. The line is located
        // again afterwards, and the slot's id is then looked up through F_CONSUMEID.
        TInputWorkerProForm fill(m_logic);
        fill.FillFirstWorker(worker, headship, false);
        locateLine(nId);
        TClientDataSet w;
        w.CloneCursor(&workers(), true);
        for (w.First(); !w.Eof() && nWorker.isEmpty(); w.Next())
            if (w.FieldByName(u"F_CONSUMEID"_s)->AsString() == nId)
                nWorker = w.FieldByName(u"F_ID"_s)->AsString();
    }

    const OleVariant small = goodsValue(nItem, u"F_ISSMALL"_s);
    const OleVariant times = goodsValue(nItem, u"F_STARTTIMES"_s);
    const bool isSmall = !small.isNull() && small.toString() != u"0"_s;
    const bool timed = !times.isNull() && times.toString() != u"0"_s;
    // A small timed item added while the old line is still running gets no times yet. It is tied
    // to the old line by F_DELAYID, and OpenInputWorker stamps it once the technician is
    // confirmed.
    if (isSmall && timed && lStart.isValid() && !lEnd.isValid()) {
        c.Edit();
        c.FieldByName(u"F_DELAYID"_s)->SetAsString(lId);
        c.Post();
        FAddClockWorker = worker;
        FAddClockConsumeAutoID = nId;
    } else if (timed) {
        // Other timed items get their times at once. Each write needs its own line to be current,
        // hence the change to the old line and back to the new one.
        c.Edit();
        cploSetTime(c.FieldByName(u"F_STARTDATETIME"_s), v.Start);
        c.Post();
        locateLine(lId);
        c.Edit();
        cploSetTime(c.FieldByName(u"F_ENDDATETIME"_s), v.End);
        c.Post();
        locateLine(nId);
    }
    if (!nWorker.isEmpty() && workers().Locate(u"F_ID"_s, OleVariant(nWorker))) {
        workers().Edit();
        workers().FieldByName(u"F_ISADDCLOCK"_s)->SetAsInteger(1);
        // Whether the added clock counts as named depends on the old line: one setting applies if
        // its technician was named, another if not.
        const bool nNamed =
            named ? shop.IsNamedByAddClcokByNamed : shop.IsNamedByAddClcokByPlan;
        workers().FieldByName(u"F_ISNAMED"_s)->SetAsInteger(nNamed ? 1 : 0);
        workers().Post();
        m_logic.UpdateWorkerDeduct(nId);
    }
    locateLine(nId);
    if (cploIs(c.FindField(u"F_ISPRIOR"))) {
        MsgBox(kCploPrior);
        return;
    }
    OpenInputWorker(true);
}

void TCashProLineOps::OpenInputWorker(bool aCloseAfterPost)
{
    // The two add-clock members serve one entry only. They are cleared on each way out, so a later
    // technician change can't stamp times on that line.
    const auto clear = qScopeGuard([this] {
        FAddClockWorker.clear();
        FAddClockConsumeAutoID.clear();
    });
    if (!hasLines())
        return;
    TClientDataSet* rules = CdsDataSet(&TCdsDSSM::cdsVGoodsDeductDetailIsSale);
    const QString item = lines().FieldByName(u"F_GOODSID"_s)->AsString();
    // An item without a commission rule among those on sale has no technician entry, so nothing
    // opens.
    if (!rules || !rules->Active() || !rules->Locate(u"F_GOODSID"_s, OleVariant(item)))
        return;
    if (InputWorker)
        InputWorker(aCloseAfterPost);
    // Empty unless AddClockSteps has just left a small timed line to be stamped; an ordinary
    // technician change ends here.
    if (FAddClockConsumeAutoID.isEmpty())
        return;
    TClientDataSet w;
    w.CloneCursor(&workers(), true);
    bool confirmed = false;
    // Confirmed means that a row of the added line still holds the technician carried over. If
    // someone else was chosen, the line gets no times here.
    for (w.First(); !w.Eof() && !confirmed; w.Next())
        confirmed = w.FieldByName(u"F_CONSUMEID"_s)->AsString() == FAddClockConsumeAutoID &&
                    w.FieldByName(u"F_WORKERID"_s)->AsString() == FAddClockWorker;
    if (!confirmed || !locateLine(FAddClockConsumeAutoID))
        return;
    // The end is the start plus the item's F_STARTTIMES in minutes: 45 entered at 10:00 gives
    // 10:45. A null counts as 0, which makes both times equal.
    const OleVariant times =
        goodsValue(lines().FieldByName(u"F_GOODSID"_s)->AsString(), u"F_STARTTIMES"_s);
    const QDateTime now = Clock::currentDateTime();
    lines().Edit();
    cploSetTime(lines().FieldByName(u"F_STARTDATETIME"_s), now);
    cploSetTime(lines().FieldByName(u"F_ENDDATETIME"_s),
                now.addSecs(qint64(times.isNull() ? 0 : times.toInt()) * 60));
    lines().Post();
}

void TCashProLineOps::ChangeWorker(bool aFromDoubleClick)
{
    if (!hasLines())
        return;
    // This right works the other way round: whoever holds it may not change the technician.
    if (HasRight(268)) {
        MsgBox(aFromDoubleClick ? u"对不起!您[不允许录单改员工]，请检查!"_s
                                : u"对不起!您[录单不允许改员工]，请检查!"_s);
        return;
    }
    if (isStopped(lineID())) {
        MsgBox(u"该技师当前正处于停钟状态,不允许换技师,请先结束停钟！"_s);
        return;
    }
    if (cploIs(lines().FindField(u"F_ISPRIOR"))) {
        MsgBox(kCploPrior);
        return;
    }
    OpenInputWorker(false);
}

void TCashProLineOps::FinishConsume()
{
    if (!HasRightOrAuthorized(217) || !hasLines())
        return;
    // A line that already has an end is stamped again only after a yes, and the preselected button
    // is the second one, no.
    if (!lines().FieldByName(u"F_ENDDATETIME"_s)->IsNull() &&
        MsgBox(u"该项目已经完成,要修改完成时间吗？"_s,
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return;
    const QString id = lineID();
    lines().Edit();
    lines().FieldByName(u"F_ENDDATETIME"_s)->SetAsDateTime(Clock::now());
    lines().Post();
    // A room of a charged type owes its room fee once its first item is done.
    if (m_logic.AddRoomCharge())
        locateLine(id);
    // The id was noted before the room fee, so the stops closed are those of the finished line,
    // whichever row is current by now.
    endStops(id);
}

void TCashProLineOps::FinishAllConsume()
{
    if (!HasRightOrAuthorized(217) || !hasLines())
        return;
    const QString current = lineID();
    // Runs before the walk, so a line it adds is visited with the rest.
    m_logic.AddRoomCharge();
    // Read once, so all lines finished together carry the same end time.
    const TDateTime now = Clock::now();
    for (lines().First(); !lines().Eof(); lines().Next()) {
        // Lines that already have an end keep it, and prior lines are passed over.
        if (!lines().FieldByName(u"F_ENDDATETIME"_s)->IsNull() ||
            cploIs(lines().FindField(u"F_ISPRIOR")))
            continue;
        lines().Edit();
        lines().FieldByName(u"F_ENDDATETIME"_s)->SetAsDateTime(now);
        lines().Post();
    }
    locateLine(current);
}

void TCashProLineOps::CancelFinish()
{
    if (!hasLines())
        return;
    const QString id = lineID();
    // The technician rows below are handled even when the line has no end time, since their
    // F_BACKDATETIME may be filled on its own.
    if (!lines().FieldByName(u"F_ENDDATETIME"_s)->IsNull()) {
        lines().Edit();
        lines().FieldByName(u"F_ENDDATETIME"_s)->Clear();
        lines().Post();
    }
    TClientDataSet& w = workers();
    if (!w.FindField(u"F_BACKDATETIME"))
        return;
    for (w.First(); !w.Eof(); w.Next()) {
        if (w.FieldByName(u"F_CONSUMEID"_s)->AsString() != id ||
            w.FieldByName(u"F_BACKDATETIME"_s)->IsNull())
            continue;
        w.Edit();
        w.FieldByName(u"F_BACKDATETIME"_s)->Clear();
        w.Post();
    }
}

void TCashProLineOps::repriceAll()
{
    // A changed quantity or price prices every line again through the engine.
    const QString current = lineID();
    TCashCalcBehavior::CalcConsumeSumPrice(u"-1"_s, false);
    locateLine(current);
}

void TCashProLineOps::EditAmount()
{
    if (!hasLines())
        return;
    if (m_logic.IsCheckOut()) {
        MsgBox(u"您不能修改已结账单的消费项目单价！"_s);
        return;
    }
    // A new line may be changed freely, while a stored one needs right 163 or a one-time
    // authorisation for it.
    if (!isNewLine() && !HasRightOrAuthorized(163))
        return;
    TEditConsumeForm form(lines(), CdsDataSet(&TCdsDSSM::cdsVGoodsIsSale));
    form.SetKind(TEditConsumeForm::TKind::Amount);
    if (RunModal(form) == QDialog::Accepted)
        repriceAll();
}

// Takes an amount typed straight into the grid. The checks run from the line's state to the rights
// and then the value, and the first that fails shows its message and gives false.
bool TCashProLineOps::SetGridAmount(const Currency& aValue)
{
    if (!hasLines())
        return false;
    TClientDataSet& c = lines();
    auto refuse = [&](const QString& text) {
        MsgBox(text);
        // Cancel drops the edit the grid has begun, so the cell shows the old value again. It is
        // called only while the dataset really is in edit or insert state.
        if (c.State() == dsEdit || c.State() == dsInsert)
            c.Cancel();
        return false;
    };
    const QString item = c.FieldByName(u"F_GOODSID"_s)->AsString();
    if (cploIs(c.FindField(u"F_ISPRIOR")))
    {
        const OleVariant name = goodsValue(item, u"F_NAME"_s);
        return refuse(u"【项目:"_s + (name.isNull() ? GetGoodsNameByID(item) : name.toString()) +
                      u"】已经预结！不能进行修改。"_s);
    }
    if (cploIs(c.FindField(u"F_ISONLINEDESTINE")))
        return refuse(u"在线预约项目不能进行修改"_s);
    // Stricter than EditAmount: no one-time authorisation is offered here.
    if (!isNewLine() && !HasRight(163))
        return refuse(u"您无权限修改消费项目的数量！"_s);
    // A negative amount needs right 295, held or lent, and even then is refused for a package.
    // Zero does not count as negative.
    if (aValue < Currency()) {
        const bool allowed = HasRight(295) || cploAuthorize(295, u"可改负数量"_s, u"改数量操作"_s);
        if (!allowed)
            return refuse(u"您没有权限进行改负数量操作!"_s);
        const OleVariant package = goodsValue(item, u"F_ISPACKAGE"_s);
        if (!package.isNull() && package.toString() == u"1"_s)
            return refuse(u"套票项目不允许进行改负数量操作!"_s);
    }
    // Exactly 10000 is still accepted.
    if (aValue > Currency(10000))
        return refuse(u"数量不能大于一万!"_s);
    c.Edit();
    c.FieldByName(u"F_AMOUNT"_s)->SetAsCurrency(aValue);
    c.Post();
    repriceAll();
    return true;
}

bool TCashProLineOps::SetGridPrice(const Currency& aValue)
{
    if (!hasLines())
        return false;
    TClientDataSet& c = lines();
    auto refuse = [&](const QString& text) {
        MsgBox(text);
        if (c.State() == dsEdit || c.State() == dsInsert)
            c.Cancel();
        return false;
    };
    if (!isNewLine() && !HasRight(67))
        return refuse(u"您无权限修改消费项目的单价！"_s);
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    const QString item = c.FieldByName(u"F_GOODSID"_s)->AsString();
    const OleVariant timing = goodsValue(item, u"F_TIMINGTYPE"_s);
    const bool timed = !timing.isNull() && timing.toString() != u"0"_s;
    // Timed items have a fixed price, with one exception: the two items named in the settings for
    // the hand-brand minimum may be changed while that setting is on.
    const bool least = shop.HandBrandIsLeast != 0 && (item == shop.HandBrandLeastGoodsID ||
                                                      item == shop.ChildrenHandBrandLestGoodsID);
    if (timed && !least)
        return refuse(u"您不能修改计时消费项目单价！"_s);
    c.Edit();
    c.FieldByName(u"F_PRICE"_s)->SetAsCurrency(aValue);
    c.Post();
    repriceAll();
    return true;
}

// An empty text means that no payment stands in the way. Any row refuses; the type of the first
// row only chooses between the two texts.
QString TCashProLineOps::PaymentRefusal(const OleVariant& aPayments)
{
    TClientDataSet rows;
    rows.SetData(aPayments);
    if (!rows.Active() || rows.IsEmpty())
        return {};
    rows.First();
    const QString type = rows.FindField(u"F_TYPE") ? rows.FieldByName(u"F_TYPE"_s)->AsString()
                                                   : QString();
    if (type == u"4"_s || type == u"8"_s || type == u"9"_s)
        return u"项目/消费记录包含以下:\r\n 1. 使用了单品消费券\r\n 2. 次卡\r\n 3. 项目赠送\r\n"
               u"请先至结账界面进行处理后再继续操作"_s;
    return u"项目/消费记录存在其他情况阻止了当前操作.\r\n请先至结账界面进行处理后再继续操作!"_s;
}

bool TCashProLineOps::paymentsRefuse(const QString& aLineID)
{
    TReceiveRuleClient proxy;
    // Fetched from the server at each call, so payments made elsewhere since the bill was loaded
    // count too.
    const QString refusal = PaymentRefusal(proxy.GetPayment(aLineID));
    if (refusal.isEmpty())
        return false;
    MsgBox(refusal);
    return true;
}

void TCashProLineOps::DeleteLine()
{
    if (!hasLines())
        return;
    // Noted before the deletion, because the line that returned this one can be found only by this
    // id.
    const QString id = lineID();
    if (!isNewLine() && paymentsRefuse(id))
        return;
    deleteStops(id);
    DeleteConsume();
    // A return line goes with the line it returned.
    if (lines().Active() && lines().Locate(u"F_BACKCONSUMEID"_s, OleVariant(id)))
        DeleteConsume();
}

// The engine deletes the current line and asks its rights questions through the scope object set
// up here, so that object must exist before the call and last until it ends.
void TCashProLineOps::DeleteConsume()
{
    if (!hasLines())
        return;
    // The engine deletes; a right lent for this bill stays lent for its other lines.
    const TCashBehavior::TAuthorizationScope lent(
        [this](int aPopedom, const QString&, const QString&, bool) {
            return HasRightOrAuthorized(aPopedom);
        });
    TCashBehavior::DeleteConsume();
}

void TCashProLineOps::BackLine()
{
    if (!hasLines() || !HasRightOrAuthorized(166))
        return;
    TClientDataSet& c = lines();
    const QString id = lineID();
    if (paymentsRefuse(id))
        return;
    deleteStops(id);
    locateLine(id);
    QString refusal;
    const QString item = c.FieldByName(u"F_GOODSID"_s)->AsString();
    const TField* satisfy = c.FindField(u"F_SATISFYCOMSUMEWORKERID");
    {
        TClientDataSet walk;
        // Searched on a clone, because BackConsume later works on the current line and that must
        // not move.
        walk.CloneCursor(&c, true);
        if (walk.Locate(u"F_BACKCONSUMEID"_s, OleVariant(id)))
            refusal = u"不允许多次退消费"_s;
    }
    const OleVariant package = goodsValue(item, u"F_ISPACKAGE"_s);
    // The empty branch keeps the first reason found, so a line that was already returned gets that
    // message even if it is also a package.
    if (!refusal.isEmpty()) {
    } else if (!c.FieldByName(u"F_BACKCONSUMEID"_s)->AsString().isEmpty())
        refusal = u"退消费项目不允许退消费"_s;
    else if (satisfy && !satisfy->AsString().isEmpty())
        refusal = u"满意卡项目不允许退消费"_s;
    else if (!package.isNull() && package.toString() == u"1"_s)
        refusal = u"套票项目不允许退消费"_s;
    if (!refusal.isEmpty()) {
        MsgBox(refusal);
        return;
    }
    BackConsume();
}

bool TCashProLineOps::ChangeGoods(const QString& aGoodsID)
{
    if (!hasLines() ||
        !TCashAssistBehavior::CheckIsCanModifyConsume(
            lines().FieldByName(u"F_GOODSID"_s)->AsString()))
        return false;
    const QString id = lineID();
    bool showWorker = false;
    // The engine also reports through showWorker whether the new item needs a technician entry.
    if (!TCashBehavior::AppendConsume(true, aGoodsID, false, showWorker, FIsSeries, true))
        return false;
    TCashCalcBehavior::CalcConsumeRebate(id);
    repriceAll();
    locateLine(id);
    // Within an added clock the entry is left out, as AddClockSteps opens it itself at its end.
    if (showWorker && !FIsSeries && InputWorker)
        InputWorker(true);
    if (Changed)
        Changed();
    // Reads the item back from the line, so true means that the line now really carries the
    // requested goods.
    return lines().FieldByName(u"F_GOODSID"_s)->AsString() == aGoodsID;
}

void TCashProLineOps::BackConsume()
{
    if (!hasLines())
        return;
    TCashAssistBehavior::BackConsume();
}

TCashProLineOps::TLineColors TCashProLineOps::LineColors(const QString& aCardGoodsTypes) const
{
    if (!hasLines())
        return {};
    return RowColors(lines(), aCardGoodsTypes);
}

// The rules run from weak to strong and a later one overwrites the brush of an earlier one, so the
// order of the blocks is the priority. The row is passed in so that rows other than the current
// line can be coloured.
TCashProLineOps::TLineColors TCashProLineOps::RowColors(TClientDataSet& aRow,
                                                        const QString& aCardGoodsTypes) const
{
    TLineColors colors;
    TClientDataSet& c = aRow;
    if (!c.Active() || c.IsEmpty())
        return colors;
    const QString id = c.FieldByName(u"F_ID"_s)->AsString();
    const QString item = c.FieldByName(u"F_GOODSID"_s)->AsString();
    // Colours as the stored settings give them ($BBGGRR).
    auto bgr = [](quint32 v) { return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int(v >> 16)); };
    // This is a text comparison: an id such as -1 sorts before 0 because the minus sign comes
    // before the digits.
    if (id < u"0"_s) {
        colors.Brush = bgr(0xC0DCC0);
    } else {
        const OleVariant sub = goodsValue(item, u"F_GOODSTYPE1ID"_s);
        if (!sub.isNull() && !sub.toString().isEmpty() &&
            gShopWorkerQueueParameter.NotStartIsFreedGoodType.contains(sub.toString()) &&
            c.FieldByName(u"F_STARTDATETIME"_s)->IsNull() &&
            c.FieldByName(u"F_ENDDATETIME"_s)->IsNull())
            colors.Brush = bgr(0x0080FF);
    }
    if (cploIs(c.FindField(u"F_ISPRIOR")))
        colors.Brush = bgr(0x808080);
    const TField* isTime = c.FindField(u"F_ISTIME");
    // Returns at once, so a line ticked as time-charged keeps the colour found so far and gets
    // neither the card colour nor the return colours.
    if (isTime && isTime->DisplayText().contains(u"√"_s))
        return colors;
    if (!aCardGoodsTypes.isEmpty()) {
        static const QMap<QString, QString> codes = {
            {u"产品"_s, u"2"_s},      {u"产品1"_s, u"6"_s},     {u"服务项目"_s, u"1"_s},
            {u"服务项目1"_s, u"3"_s}, {u"服务项目2"_s, u"4"_s}, {u"服务项目3"_s, u"5"_s}};
        const OleVariant type = goodsValue(item, u"F_TYPE"_s);
        const QString code = type.isNull() ? QString() : codes.value(type.toString());
        // Marks goods the card doesn't cover. Type 产品1 has code 6, so a card with the codes 12
        // gives dark red. A type outside the table has no code and changes nothing.
        if (!code.isEmpty() && !aCardGoodsTypes.contains(code))
            colors.Brush = bgr(0x00008B);
    }
    const TField* back = c.FindField(u"F_BACKCONSUMEID");
    if (back && !back->AsString().isEmpty()) {
        colors.Brush = bgr(0xE1E4FF);
        // The low byte is red, so this value is blue text, and the brush above, with red FF, green
        // E4 and blue E1, is a light pink.
        colors.Font = bgr(0xFF0000);
    }
    return colors;
}
