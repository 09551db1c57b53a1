/*
 * Works on the consume lines of the cashier's current bill: it decides what a line allows and how
 * it looks, runs the line menu and takes values typed into grid cells. The lines, technicians,
 * receive and tickets are shared TCdsDSSM datasets, so the current row of cdsConsume is the
 * implied argument of nearly all the methods, and a Locate changes what the next call sees. A menu
 * action typically checks rights and line state, edits and posts the row, then lets the
 * TCashBehavior family recalculate charges and prices. Dialogs are reached through Hooks, while
 * new lines and the added-clock state go through m_cash.
 */
#include "CashLineOps.h"

#include "CashLogic.h"

#include "CashPro/CashProLineOps.h"
#include "CashPro/EditConsumeFrm.h"

#include "AppInfo.h"
#include "DataSetRoutines.h"
#include "DateTime.h"
#include "Kiv.Cash.Behavior.h"
#include "Kiv.CashBehavior.h"
#include "Log4Kiv.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "dataset/ClientDataSet.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/ExpenseCardRuleClient.h"
#include "proxies/ReportPrintRuleClient.h"
#include "relay/KivServiceDefineUnt.h"

#include <QDialog>
#include <QMap>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

// The result can be null, which is why loOpen and loRows accept a null pointer. Code that has
// already passed hasLines() uses the cdsConsume pointer without testing it again.
TClientDataSet* loShared(TClientDataSet* TCdsDSSM::*aMember)
{
    return CdsDataSet(aMember);
}

// Weaker than loRows: an open but empty dataset passes. It suits places that filter, loop or look
// up, where finding no rows is a normal outcome.
bool loOpen(const TClientDataSet* d)
{
    return d && d->Active();
}

bool loRows(const TClientDataSet* d)
{
    return d && d->Active() && !d->IsEmpty();
}

// A field the dataset lacks reads as empty text, so a packet with fewer columns makes comparisons
// fail quietly instead of raising an error.
QString loText(const TClientDataSet& d, QStringView aField)
{
    const TField* f = d.FindField(aField);
    return f ? f->AsString() : QString();
}

// Flags are compared as text, so an integer 1 and a string "1" both count as set. Null, a missing
// field and any other value, 2 for example, count as not set.
bool loIsOne(const TClientDataSet& d, QStringView aField)
{
    const TField* f = d.FindField(aField);
    return f && !f->IsNull() && f->AsString() == u"1"_s;
}

bool loIsSet(const TClientDataSet& d, QStringView aField)
{
    const TField* f = d.FindField(aField);
    return f && !f->IsNull() && !f->AsString().isEmpty();
}

// Builds a string literal for a dataset filter. Inner quotes are doubled so that they cannot end
// the literal early: ab'c becomes 'ab''c'.
QString loQuoted(const QString& aText)
{
    QString t = aText;
    t.replace(u'\'', u"''"_s);
    return u'\'' + t + u'\'';
}

// A null or missing time comes back as an invalid QDateTime, and loSetTime turns an invalid one
// into a cleared field. Together they carry "no time" from one line to another without inventing a
// date.
QDateTime loTime(const TClientDataSet& d, QStringView aField)
{
    const TField* f = d.FindField(aField);
    return f && !f->IsNull() ? f->AsDateTime().toDateTime() : QDateTime();
}

void loSetTime(TField* f, const QDateTime& t)
{
    if (t.isValid())
        f->SetAsDateTime(TDateTime::fromDateTime(t));
    else
        f->Clear();
}

// Cancel is called only while an edit or insert is pending, so a refusal can call this whether or
// not the grid had already begun editing the row.
void loCancel(TClientDataSet* d)
{
    if (d && (d->State() == dsEdit || d->State() == dsInsert))
        d->Cancel();
}

// Answers a null variant when the goods dataset is closed or lacks the field. Callers therefore
// test isNull() before toInt(), and an unknown item is treated as having no such property. Lookup
// reads the value without moving the goods cursor.
OleVariant loGoods(TClientDataSet* aGoods, const QString& aGoodsID, const QString& aField)
{
    if (!loOpen(aGoods) || !aGoods->FindField(aField))
        return {};
    return aGoods->Lookup(u"F_ID"_s, {OleVariant(aGoodsID)}, aField);
}

// The engine's delete and return work on its technician rows; the classic cashier lends it a
// snapshot of the stored rows there (the save compares the two for the queue statistics), so
// for these two the bill's own rows are put in place, or a return line would lose its
// technicians and a deleted line leave its own behind.
class TLoBillWorkers
{
public:
    // The previous rows are remembered before the new ones are set. When there is no
    // cdsConsumeWorker nothing is swapped, and the destructor just sets the same pointer again.
    TLoBillWorkers() : m_previous(TCashBaseBehavior::ConsumeWorkerCds())
    {
        if (TClientDataSet* rows = CdsDataSet(&TCdsDSSM::cdsConsumeWorker))
            TCashBaseBehavior::SetConsumeWorkerCds(rows);
    }
    // Runs on every way out of the enclosing scope, so the borrowed rows are handed back even when
    // the engine call returns early or throws.
    ~TLoBillWorkers() { TCashBaseBehavior::SetConsumeWorkerCds(m_previous); }
    // Not copyable, because a second copy would put the previous rows back while the first is
    // still in use.
    TLoBillWorkers(const TLoBillWorkers&) = delete;
    TLoBillWorkers& operator=(const TLoBillWorkers&) = delete;

private:
    TClientDataSet* m_previous;
};

QColor loRgb(int r, int g, int b)
{
    return QColor(r, g, b);
}

} // namespace

TCashLineOps::TCashLineOps(TCashLogic& aCash) : m_cash(aCash)
{
    // Runs a dialog the ordinary way unless the owner replaces the hook. An emptied RunModal is
    // treated by EditConsumeValue as a rejected dialog.
    Hooks.RunModal = [](QDialog& d) { return d.exec(); };
}

// ---- Decisions ----

TCashPopupState TCashLineOps::PopupState(const TCashLineFacts& aLine,
                                         const std::function<bool(int)>& aHasRight)
{
    // Without a line, just the two right-based entries are filled in and the rest keep their
    // initial values.
    TCashPopupState s;
    s.AddClock = aHasRight(185);
    s.CancelStart = aHasRight(195);
    if (!aLine.HasLine)
        return s;
    s.PresentChecked = aLine.IsPresent;
    s.StorageChecked = aLine.IsStorage;
    // Package, prior-checked-out and online-booked lines are closed to ordinary changes. Delete is
    // the exception for a line not saved yet: an unsaved package line has plain false, so Back and
    // EditPrice stay off, but Delete is on.
    const bool plain = !aLine.IsPackage && !aLine.IsPrior && !aLine.IsOnline;
    s.Present = plain && aHasRight(162);
    s.Storage = plain;
    s.EditPrice = plain;
    s.EditAmount = plain;
    s.Delete = plain || aLine.IsNew;
    s.Back = plain;
    return s;
}

QString TCashLineOps::GetClockTypeText(bool aIsNamed, bool aIsAddClock)
{
    if (aIsNamed && aIsAddClock)
        return u"点加钟"_s;
    if (aIsNamed)
        return u"点钟"_s;
    if (aIsAddClock)
        return u"加钟"_s;
    return u"排钟"_s;
}

// The numbered steps run in order and a later one overwrites the colours of an earlier one, so
// their order is the priority. Step 2 is the exception: it returns at once, and a current receive
// never gets the card, return or discount colours below it.
TCashLineColors TCashLineOps::LineColors(const TCashLineLook& l)
{
    // A default-constructed result means no special colour. Brush and Font are set independently,
    // so a step that changes only the brush leaves the font alone.
    TCashLineColors c;
    // 1. Not saved yet; a free-before-start category without times.
    if (l.ID < u"0"_s) {
        c.Brush = loRgb(192, 220, 192);
    } else if (!l.GoodsType1ID.isEmpty() &&
               IsInCommaList(l.NotStartIsFreedGoodType, l.GoodsType1ID) && !l.HasStart &&
               !l.HasEnd) {
        c.Brush = loRgb(255, 128, 0);
    }
    // 2. The current receive among several in the receipt-input dialog.
    if (l.IsCurrentReceiveOfMany) {
        c.Brush = loRgb(97, 142, 215);
        if (l.IsTicketColumn && l.TicketMoney > Currency()) {
            c.Brush = loRgb(255, 0, 0);
            c.Font = loRgb(255, 255, 255);
        }
        return c;
    }
    // 3. Prior checkout; count-card lines; goods outside the member's card.
    if (l.IsPrior) {
        // The three cases exclude one another: a prior line is grey even when its goods are
        // outside the card, and a count-card line skips the card check altogether.
        c.Brush = loRgb(128, 128, 128);
    } else if (l.IsTimeText.contains(u"√"_s)) {
        // nothing further for count-card lines
    } else if (!l.CardGoodsTypes.isEmpty()) {
        // Maps the goods type name to the one-digit code used in CardGoodsTypes. With card types
        // "1,3", an item of type 产品 has code 2 and turns dark red, while 服务项目1 has code 3 and does
        // not. A type name outside the table has no code and is left uncoloured.
        static const QMap<QString, QString> codes = {
            {u"产品"_s, u"2"_s},      {u"产品1"_s, u"6"_s},     {u"服务项目"_s, u"1"_s},
            {u"服务项目1"_s, u"3"_s}, {u"服务项目2"_s, u"4"_s}, {u"服务项目3"_s, u"5"_s}};
        const QString code = codes.value(l.GoodsTypeName.trimmed());
        if (!code.isEmpty() && !l.CardGoodsTypes.contains(code))
            c.Brush = loRgb(139, 0, 0);
    }
    // 4. A returned line.
    if (!l.BackConsumeID.trimmed().isEmpty()) {
        c.Font = loRgb(0, 0, 255);
        c.Brush = loRgb(255, 228, 225);
    }
    // 5. The coupon column: a discount coupon, money coupons winning.
    if (l.IsTicketColumn) {
        // 100 means no discount, and both empty and unreadable text fall back to it. A rebate of
        // "80" gives purple; if TicketMoney is above zero as well, the red set afterwards replaces
        // it.
        Currency rebate(100);
        if (!l.TicketRebate.trimmed().isEmpty())
            rebate = Currency::fromString(l.TicketRebate.trimmed(), Currency(100));
        if (rebate < Currency(100)) {
            c.Brush = loRgb(128, 0, 128);
            c.Font = loRgb(255, 255, 255);
        }
        if (l.TicketMoney > Currency()) {
            c.Brush = loRgb(255, 0, 0);
            c.Font = loRgb(255, 255, 255);
        }
    }
    return c;
}

QString TCashLineOps::TicketHint(TClientDataSet& aTickets, const QString& aGoodsName)
{
    if (!loRows(&aTickets))
        return {};
    QString hint = u"所选项目使用的消费券:\r\n"_s +
                   u"类型         金额/折扣   折扣方式  归属项目    消费编号\r\n"_s;
    // Walks a cursor of its own, so building the hint does not move the current row of the tickets
    // shown on screen.
    TClientDataSet walk;
    walk.CloneCursor(&aTickets, true, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const int kind = walk.FieldByName(u"F_FACTORTYPE"_s)->AsInteger();
        const QString kindText = kind == 0   ? u"抵金"_s
                                 : kind == 1 ? u"整单折扣"_s
                                             : u"单品折扣"_s;
        hint += QStringLiteral("%1        %2         %3    %4  %5")
                    .arg(loText(walk, u"F_TYPENAME"), loText(walk, u"F_MONEY"), kindText,
                         aGoodsName, loText(walk, u"F_CONSUMEID")) +
                u"\r\n"_s;
    }
    return hint;
}

// The keys are the pay kinds that SaveCheckOut of the cashier host accepts. Any other text gives
// an empty name, so a new pay kind needs an entry here too.
QString TCashLineOps::ContinueButton(const QString& aPayKind)
{
    static const QMap<QString, QString> buttons = {{u"现金"_s, u"bbtnCheckOut"_s},
                                                   {u"储值卡"_s, u"bbtnCheckOutByVIPCard"_s},
                                                   {u"银行卡"_s, u"bbtnCheckoutByBank"_s},
                                                   {u"挂账"_s, u"bbtnCredit"_s},
                                                   {u"other"_s, u"bbtnCheckOutOther"_s}};
    return buttons.value(aPayKind);
}

// Turns single tickets into one row per issuing id and ticket type with a count. Detail rows A/t1,
// A/t1, A/t2, B/t1 become A/t1 with 2, A/t2 with 1 and B/t1 with 1. The detail must come ordered
// by issuing id, because a change of id from the previous row opens a new group. UsePackageTicket
// later takes these counts down.
void TCashLineOps::GroupPackageTickets(TClientDataSet& aDetail, TClientDataSet& oTickets)
{
    // The dataset is rebuilt from scratch, so it can be passed in again after an earlier use. It
    // ends up open and empty when the detail is not open.
    if (oTickets.Active())
        oTickets.Close();
    oTickets.ClearFields();
    oTickets.FieldDefs().clear();
    oTickets.AddFieldDef(u"F_PackageTicketIssuingID"_s, ftString, 30);
    oTickets.AddFieldDef(u"F_TYPEID"_s, ftString, 30);
    oTickets.AddFieldDef(u"F_TYPENAME"_s, ftString, 50);
    oTickets.AddFieldDef(u"F_AMOUNT"_s, ftInteger);
    oTickets.AddFieldDef(u"F_ENDDATE"_s, ftDateTime);
    oTickets.CreateDataSet();
    if (!loOpen(&aDetail))
        return;
    QString previous;
    bool first = true;
    TClientDataSet walk;
    walk.CloneCursor(&aDetail, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const QString issuing = loText(walk, u"F_PackageTicketIssuingID");
        const QString type = loText(walk, u"F_TYPE");
        const auto add = [&] {
            oTickets.Append();
            oTickets.FieldByName(u"F_PackageTicketIssuingID"_s)->SetAsString(issuing);
            oTickets.FieldByName(u"F_TYPEID"_s)->SetAsString(type);
            oTickets.FieldByName(u"F_TYPENAME"_s)->SetAsString(loText(walk, u"F_TYPENAME"));
            oTickets.FieldByName(u"F_AMOUNT"_s)->SetAsInteger(1);
            // The group carries the end date of the ticket that opened it; tickets counted in
            // later do not change it.
            if (const TField* end = walk.FindField(u"F_ENDDATE"); end && !end->IsNull())
                oTickets.FieldByName(u"F_ENDDATE"_s)->SetAsDateTime(end->AsDateTime());
            oTickets.Post();
        };
        if (first || issuing != previous) {
            // Both fields are needed in the search, since the same ticket type can occur under
            // another issuing id.
            add();
        } else if (oTickets.Locate(u"F_TYPEID;F_PackageTicketIssuingID"_s,
                                   {OleVariant(type), OleVariant(issuing)})) {
            oTickets.Edit();
            TField* amount = oTickets.FieldByName(u"F_AMOUNT"_s);
            amount->SetAsInteger(amount->AsInteger() + 1);
            oTickets.Post();
        } else {
            add();
        }
        first = false;
        previous = issuing;
    }
    // The rows built here become the unchanged base state, so the dataset does not start out with
    // pending inserts.
    oTickets.MergeChangeLog();
    oTickets.First();
}

// ---- The focused line ----

bool TCashLineOps::hasLines() const
{
    return loRows(loShared(&TCdsDSSM::cdsConsume));
}

QString TCashLineOps::LineID() const
{
    TClientDataSet* c = loShared(&TCdsDSSM::cdsConsume);
    return loRows(c) ? loText(*c, u"F_ID") : QString();
}

// A line is new when its id starts with a minus sign or the dataset still holds it as inserted.
// The second test also covers an inserted row whose id has no minus sign.
bool TCashLineOps::lineIsNew() const
{
    TClientDataSet* c = loShared(&TCdsDSSM::cdsConsume);
    return loRows(c) && (LineID().startsWith(u'-') || c->UpdateStatus() == usInserted);
}

TCashLineFacts TCashLineOps::CurrentFacts() const
{
    TCashLineFacts f;
    TClientDataSet* c = loShared(&TCdsDSSM::cdsConsume);
    if (!loRows(c))
        return f;
    f.HasLine = true;
    f.IsNew = lineIsNew();
    f.IsPrior = loIsOne(*c, u"F_ISPRIOR");
    f.IsOnline = loIsOne(*c, u"F_ISONLINEDESTINE");
    f.IsPresent = loIsOne(*c, u"F_ISPRESENT");
    f.IsStorage = loIsOne(*c, u"F_ISSTORAGE");
    // This is a service call, so it is made only in VOD mode and only for a stored line, whose id
    // the service can look up. In other cases IsPackage keeps its initial value.
    if (gShopWorkerQueueParameter.IsUseVODMode && !f.IsNew)
        f.IsPackage = TExpenseCardRuleClient().CheckIsPackageTicket(LineID());
    return f;
}

QString TCashLineOps::summary()
{
    TClientDataSet* r = loShared(&TCdsDSSM::cdsReceive);
    TClientDataSet* m = loShared(&TCdsDSSM::cdsClient);
    return u"接待单:"_s + (loRows(r) ? loText(*r, u"F_ID") : QString()) + u"卡号:"_s +
           (loRows(m) ? loText(*m, u"F_ID") : QString());
}

// The authorization request is reached only when the user lacks the right, because of the short
// circuit. The summary passes on the receive and member card numbers, with blanks where there is
// no row.
bool TCashLineOps::HasRightOrAuthorized(int aNo)
{
    return HasRight(aNo) ||
           TCashBehavior::RequestTempAuthorization(aNo, u"开单收银"_s, summary(), true);
}

// Reads the current technician row, so the answer follows the cursor of cdsConsumeWorker.
// PrintWorkerConsume relies on this while it loops. With no technician rows the text is 排钟.
QString TCashLineOps::GetClockTypeText() const
{
    TClientDataSet* w = loShared(&TCdsDSSM::cdsConsumeWorker);
    if (!loRows(w))
        return GetClockTypeText(false, false);
    return GetClockTypeText(loIsOne(*w, u"F_ISNAMED"), loIsOne(*w, u"F_ISADDCLOCK"));
}

// True when the stop rows include one for this line (F_DelayID) and a stop without an end time
// exists. AddClock and ChangeWorker refuse to go on in that state.
bool TCashLineOps::CheckIsStopByConusmeId(const QString& aConsumeId) const
{
    TClientDataSet& s = m_cash.cdsConsumeStop;
    if (!loRows(&s))
        return false;
    bool ofLine = false;
    bool running = false;
    TClientDataSet walk;
    walk.CloneCursor(&s, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        if (loText(walk, u"F_DelayID") == aConsumeId)
            ofLine = true;
        if (!loIsSet(walk, u"F_ENDDATETIME"))
            running = true;
    }
    return ofLine && running;
}

// One row belonging to the line is enough for the whole stop dataset to be emptied. If no row
// matches, nothing is touched.
void TCashLineOps::DeleteStopByConusmeId(const QString& aConsumeId)
{
    TClientDataSet& s = m_cash.cdsConsumeStop;
    if (!loRows(&s) || !s.Locate(u"F_DelayID"_s, OleVariant(aConsumeId)))
        return;
    s.First();
    // Each Delete leaves the cursor on the following row, so the loop must test for emptiness and
    // must not call Next, which would skip rows.
    while (!s.IsEmpty())
        s.Delete();
}

// A changed price of a hand-tag minimum item goes through the minimum calculation; other changes
// recalculate the sum price with the line argument "-1". Both work on posted rows, so callers post
// first.
void TCashLineOps::reprice(bool aHandBrandLeast)
{
    if (aHandBrandLeast)
        TCashCalcBehavior::CalHandBrandLeast(QString());
    else
        TCashCalcBehavior::CalcConsumeSumPrice(u"-1"_s, false);
}

// ---- The menu ----

void TCashLineOps::StartConsume()
{
    // Right 216, or an authorization for it, is needed to start at all. Right 195 then decides
    // how: with it the start dialog opens, prefilled with the current date and time, and
    // ApplyStartTime writes the choice; without it the line is stamped with the current time at
    // once.
    LogInfo(u"TCashLineOps.StartConsume"_s);
    if (!HasRightOrAuthorized(216) || !hasLines())
        return;
    if (HasRight(195)) {
        if (Hooks.ShowStartTime)
            Hooks.ShowStartTime(u"当日日期:"_s + Clock::currentDateTime().toString(u"yyyy-MM-dd"_s),
                                Clock::currentDateTime().toString(u"HH:mm:ss"_s));
        return;
    }
    TClientDataSet* c = loShared(&TCdsDSSM::cdsConsume);
    c->Edit();
    loSetTime(c->FieldByName(u"F_STARTDATETIME"_s), Clock::currentDateTime());
    c->Post();
}

// Answers false and leaves the line alone when the text is not a valid time, such as 25:00:00, or
// when there is no line. aYesterday serves work that began before midnight: at 00:30 on the 2nd,
// 23:50:00 with the flag set is stored as 23:50 on the 1st.
bool TCashLineOps::ApplyStartTime(bool aYesterday, const QString& aTime)
{
    const QTime time = QTime::fromString(aTime.trimmed(), u"HH:mm:ss"_s);
    if (!time.isValid()) {
        MsgBox(u"请输入正确的时间!"_s);
        return false;
    }
    if (!hasLines())
        return false;
    QDate day = Clock::currentDateTime().date();
    if (aYesterday)
        day = day.addDays(-1);
    TClientDataSet* c = loShared(&TCdsDSSM::cdsConsume);
    c->Edit();
    loSetTime(c->FieldByName(u"F_STARTDATETIME"_s), QDateTime(day, time));
    c->Post();
    return true;
}

// Needs right 195 held by the user; unlike StartConsume it does not ask for a temporary
// authorization.
void TCashLineOps::CancelStart()
{
    if (!HasRight(195) || !hasLines())
        return;
    TClientDataSet* c = loShared(&TCdsDSSM::cdsConsume);
    if (!loIsSet(*c, u"F_STARTDATETIME"))
        return;
    c->Edit();
    c->FieldByName(u"F_STARTDATETIME"_s)->Clear();
    c->Post();
}

void TCashLineOps::AddClock()
{
    if (!hasLines())
        return;
    // A technician on a running stop cannot take an added clock, so the stop has to be ended
    // first.
    if (CheckIsStopByConusmeId(LineID())) {
        MsgBox(u"该技师当前正处于停钟状态,请先结束停钟！"_s);
        return;
    }
    TClientDataSet* c = loShared(&TCdsDSSM::cdsConsume);
    TClientDataSet* onSale = loShared(&TCdsDSSM::cdsVGoodsIsSale);
    // An item that is no longer in the on-sale list ends the action without a message.
    if (!loOpen(onSale) || !onSale->Locate(u"F_ID"_s, OleVariant(loText(*c, u"F_GOODSID"))))
        return;
    m_cash.FIsSeries = true;
    // FIsSeries marks the append as an added clock while it runs. The guard clears it on every
    // exit, since a flag left on would turn the next DropGoods on a row into another added clock.
    const auto off = qScopeGuard([this] { m_cash.FIsSeries = false; });
    AppendAddClockConsume();
}

void TCashLineOps::FinishConsume()
{
    LogInfo(u"TCashLineOps.FinishConsume"_s);
    if (!HasRightOrAuthorized(217) || !hasLines())
        return;
    TClientDataSet* c = loShared(&TCdsDSSM::cdsConsume);
    // The question is asked only when an end time exists, and its default button is the second
    // one, so a stray Enter keeps the recorded time.
    if (loIsSet(*c, u"F_ENDDATETIME") &&
        MsgBox(u"该项目已经完成,要修改完成时间吗？"_s,
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return;
    // The id is kept because the room charge calculation works on the shared lines and may leave
    // the cursor elsewhere. Without the Locate that follows, the end time could land on another
    // line.
    const QString line = LineID();
    TCashCalcBehavior::CalcRoomCharge(QString());
    if (!c->Locate(u"F_ID"_s, OleVariant(line)))
        return;
    // The clock is read once, so the line and the stops closed with it get exactly the same end
    // time.
    const QDateTime now = Clock::currentDateTime();
    c->Edit();
    loSetTime(c->FieldByName(u"F_ENDDATETIME"_s), now);
    c->Post();
    TClientDataSet& stops = m_cash.cdsConsumeStop;
    if (loRows(&stops) && stops.Locate(u"F_DelayID"_s, OleVariant(line))) {
        for (stops.First(); !stops.Eof(); stops.Next()) {
            // Stops that already ended keep their own time.
            if (loIsSet(stops, u"F_ENDDATETIME"))
                continue;
            stops.Edit();
            loSetTime(stops.FieldByName(u"F_ENDDATETIME"_s), now);
            stops.Post();
        }
    }
}

void TCashLineOps::FinishAllConsume()
{
    if (!HasRightOrAuthorized(217))
        return;
    // The room charge is calculated before the end times are written, the same order as in
    // FinishConsume.
    TCashCalcBehavior::CalcRoomCharge(QString());
    TCashAssistBehavior::UpdateConsumeEndTime(false);
}

void TCashLineOps::CancelFinish()
{
    if (!hasLines())
        return;
    TClientDataSet* c = loShared(&TCdsDSSM::cdsConsume);
    if (loIsSet(*c, u"F_ENDDATETIME")) {
        c->Edit();
        c->FieldByName(u"F_ENDDATETIME"_s)->Clear();
        c->Post();
    }
    // Reopening the line also reopens its technicians: their F_BACKDATETIME is cleared. This
    // happens even when the line itself had no end time.
    TClientDataSet* w = loShared(&TCdsDSSM::cdsConsumeWorker);
    if (!loOpen(w))
        return;
    w->SetFilter(u"F_CONSUMEID = "_s + loQuoted(LineID()));
    w->SetFiltered(true);
    for (w->First(); !w->Eof(); w->Next()) {
        if (!loIsSet(*w, u"F_BACKDATETIME"))
            continue;
        w->Edit();
        w->FieldByName(u"F_BACKDATETIME"_s)->Clear();
        w->Post();
    }
}

void TCashLineOps::PrintConsumeSheet()
{
    if (!hasLines()) {
        MsgBox(u"没有需要打印的数据."_s);
        return;
    }
    // The print count is logged under the line's id, so a line without a stored id has to be saved
    // first.
    if (lineIsNew()) {
        MsgBox(u"项目核对单支持打印次数,打印请保存以后再操作."_s);
        return;
    }
    PrintWorkerConsume();
}

// Sends one sheet for each technician row of the line whose headship is in the shop's print list.
// Headships outside the list get no sheet, and with no matching technicians nothing is sent.
void TCashLineOps::PrintWorkerConsume()
{
    TClientDataSet* c = loShared(&TCdsDSSM::cdsConsume);
    TClientDataSet* w = loShared(&TCdsDSSM::cdsConsumeWorker);
    TClientDataSet* r = loShared(&TCdsDSSM::cdsReceive);
    if (!loRows(c) || !loOpen(w))
        return;
    // The filter belongs to a dataset other code uses too, so its text and its on/off state are
    // both saved and put back however the method ends.
    const QString oldFilter = w->Filter();
    const bool oldFiltered = w->Filtered();
    const auto restore = qScopeGuard([&] {
        w->SetFilter(oldFilter);
        w->SetFiltered(oldFiltered);
    });
    const QString line = LineID();
    w->SetFilter(u"F_CONSUMEID = "_s + loQuoted(line));
    w->SetFiltered(true);
    const QString headships = gShopWorkerQueueParameter.WorkerConsumePrintHeadShipIDs;
    const QStringList fields = {
        u"F_DATETIME"_s,      u"F_SHOWWORKERID"_s, u"F_GOODNAME"_s,    u"F_CLOCKTYPE"_s,
        u"F_AMOUNT"_s,        u"F_DEDUCT"_s,       u"F_CONSUMEID"_s,   u"F_ROOMSHOWID"_s,
        u"F_ENTERDATETIME"_s, u"F_HANDBRANDSHOWID"_s, u"F_RECEIVEID"_s, u"F_MINISTERID"_s,
        u"f_startdatetime"_s, u"f_enddatetime"_s,  u"F_PRINTCOUNT"_s};
    // A missing time prints as an empty cell.
    const auto timeText = [](const TClientDataSet& d, QStringView f) {
        const QDateTime t = loTime(d, f);
        return t.isValid() ? t.toString(u"yyyy-MM-dd HH:mm:ss"_s) : QString();
    };
    for (w->First(); !w->Eof(); w->Next()) {
        if (!IsInCommaList(headships, loText(*w, u"F_HEADSHIPID")))
            continue;
        TRelayTable sheet(fields);
        const int row = sheet.appendRow();
        sheet.setValue(row, u"F_DATETIME"_s,
                       Clock::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s));
        sheet.setValue(row, u"F_SHOWWORKERID"_s, loText(*w, u"F_SHOWWORKERID"));
        sheet.setValue(row, u"F_GOODNAME"_s, loText(*c, u"F_GoodsName"));
        // The type is taken from the technician row the loop stands on, so two technicians on one
        // line can print different clock types.
        sheet.setValue(row, u"F_CLOCKTYPE"_s, GetClockTypeText());
        sheet.setValue(row, u"F_AMOUNT"_s, loText(*c, u"F_AMOUNT"));
        sheet.setValue(row, u"F_DEDUCT"_s, loText(*w, u"F_DEDUCT"));
        sheet.setValue(row, u"F_CONSUMEID"_s, line);
        if (loRows(r)) {
            sheet.setValue(row, u"F_ROOMSHOWID"_s, loText(*r, u"F_ROOMSHOWID"));
            sheet.setValue(row, u"F_HANDBRANDSHOWID"_s, loText(*r, u"F_HANDBRANDSHOWID"));
            sheet.setValue(row, u"F_RECEIVEID"_s, loText(*r, u"F_ID"));
        }
        sheet.setValue(row, u"F_ENTERDATETIME"_s, timeText(*c, u"F_ENTERDATETIME"));
        sheet.setValue(row, u"F_MINISTERID"_s,
                       GetWorkerIDByArchivesID(loText(*c, u"F_MINISTERID")));
        sheet.setValue(row, u"f_startdatetime"_s, timeText(*c, u"F_STARTDATETIME"));
        sheet.setValue(row, u"f_enddatetime"_s, timeText(*c, u"F_ENDDATETIME"));
        // AddPrintLog writes to the log and returns the number printed on the sheet, so it must be
        // called once per sheet and only when the shop counts prints. The key joins the line id
        // with the technician row id, giving each technician a separate count.
        if (gShopWorkerQueueParameter.IsUseReportPrintCount)
            sheet.setValue(row, u"F_PRINTCOUNT"_s,
                           QString::number(TReportPrintRuleClient().AddPrintLog(
                               gShopID, u"ConsumeWorkerID"_s, line, loText(*w, u"F_ID"),
                               gUserName)));
        TKivService::SendMsgToPrint(u"项目核对单"_s, QString(),
                                    TKivService::EncWorkerReportPrint(sheet, QString()),
                                    loText(*c, u"F_GOODSID"), QString());
    }
}

void TCashLineOps::Present()
{
    if (!hasLines())
        return;
    TClientDataSet* c = loShared(&TCdsDSSM::cdsConsume);
    const QString line = LineID();
    c->Edit();
    // Toggles the flag; a null counts as off, so the first click sets 1. The row is posted before
    // the engine runs, and the rebate is worked out before the sum price, as in
    // ConfirmAuditOverNight.
    c->FieldByName(u"F_ISPRESENT"_s)->SetAsInteger(loIsOne(*c, u"F_ISPRESENT") ? 0 : 1);
    c->Post();
    TCashCalcBehavior::CalcConsumeRebate(line);
    TCashCalcBehavior::CalcConsumeSumPrice(line, false);
}

// Toggles the flag in the same way as Present, but without recalculating any price.
void TCashLineOps::Storage()
{
    if (!hasLines())
        return;
    TClientDataSet* c = loShared(&TCdsDSSM::cdsConsume);
    c->Edit();
    c->FieldByName(u"F_ISSTORAGE"_s)->SetAsInteger(loIsOne(*c, u"F_ISSTORAGE") ? 0 : 1);
    c->Post();
}

void TCashLineOps::ChangeWorker()
{
    // This right is a restriction: whoever holds it is refused, the opposite of the other right
    // checks here.
    if (HasRight(268)) {
        MsgBox(u"对不起!您[录单不允许改员工]，请检查!"_s);
        return;
    }
    if (hasLines() && CheckIsStopByConusmeId(LineID())) {
        MsgBox(u"该技师当前正处于停钟状态,不允许换技师,请先结束停钟！"_s);
        return;
    }
    if (Hooks.ShowInputWorker)
        Hooks.ShowInputWorker();
}

// Kind 1 edits the price, any other kind the amount. The dialog writes into the line's dataset
// itself; this method decides whether it may open and reprices the line after it was accepted.
void TCashLineOps::EditConsumeValue(int aKind)
{
    LogInfo(u"TCashLineOps.EditConsumeValue"_s);
    if (!hasLines())
        return;
    TClientDataSet* c = loShared(&TCdsDSSM::cdsConsume);
    TClientDataSet* r = loShared(&TCdsDSSM::cdsReceive);
    if (loRows(r) && loIsSet(*r, u"F_CHECKOUTID")) {
        MsgBox(u"您不能修改已结账单的消费项目单价！"_s);
        return;
    }
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    const QString goods = loText(*c, u"F_GOODSID");
    // Recognises the hand-tag minimum item for adults or children. An empty goods id is excluded
    // first, because it would match a shop parameter that is not filled in.
    const bool least = !goods.isEmpty() && (goods == shop.HandBrandLeastGoodsID ||
                                            goods == shop.ChildrenHandBrandLestGoodsID);
    if (aKind == 1) {
        if (!HasRightOrAuthorized(67))
            return;
        // Timed items have no editable price. The exemption needs both conditions: the goods are a
        // minimum item and HandBrandIsLeast is not 0. With the parameter at 0 a timed minimum item
        // is refused like the rest.
        if (shop.HandBrandIsLeast == 0 || !least) {
            const OleVariant timing =
                loGoods(loShared(&TCdsDSSM::cdsVGoods), goods, u"F_TIMINGTYPE"_s);
            if (!timing.isNull() && timing.toInt() != 0) {
                MsgBox(u"您不能修改计时消费项目单价！"_s);
                loCancel(c);
                return;
            }
        }
    } else if (!lineIsNew() && !HasRightOrAuthorized(163)) {
        return;
    }
    TEditConsumeForm form(*c, loShared(&TCdsDSSM::cdsVGoodsIsSale));
    form.SetKind(aKind == 1 ? TEditConsumeForm::TKind::Price : TEditConsumeForm::TKind::Amount);
    // Without a runner the dialog counts as rejected, so nothing changes. Focus goes back to the
    // entry field before the result is looked at, which covers a cancelled dialog too.
    const int result = Hooks.RunModal ? Hooks.RunModal(form) : int(QDialog::Rejected);
    if (Hooks.FocusEntry)
        Hooks.FocusEntry();
    if (result != QDialog::Accepted)
        return;
    reprice(aKind == 1 && least);
}

void TCashLineOps::DeleteLine()
{
    LogInfo(u"TCashLineOps.DeleteLine"_s);
    if (!hasLines())
        return;
    const QString line = LineID();
    TClientDataSet* tickets = loShared(&TCdsDSSM::cdsTicketEdit);
    // Lines paid by an online group-purchase coupon cannot be deleted. The check comes before
    // anything is removed, so a refusal leaves the stops and the line as they were.
    if (loRows(tickets)) {
        TClientDataSet walk;
        walk.CloneCursor(tickets, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            if (loIsOne(walk, u"F_IsECoupon") && loText(walk, u"F_ConsumeID") == line) {
                MsgBox(u"线上团购项目不能直接删除"_s);
                return;
            }
    }
    DeleteStopByConusmeId(line);
    TClientDataSet* c = loShared(&TCdsDSSM::cdsConsume);
    // Lives until the end of the method, so the second delete for the return line also works on
    // the bill's own technician rows.
    const TLoBillWorkers billWorkers;
    TCashBehavior::DeleteConsume();
    // The return line of the deleted one goes with it.
    const bool gone = !c->Locate(u"F_ID"_s, OleVariant(line));
    // The return line is removed only if the first delete really took the line away. When the
    // engine kept it, its return line stays as well. The successful Locate makes the return line
    // current for the second DeleteConsume.
    if (gone && c->Locate(u"F_BACKCONSUMEID"_s, OleVariant(line)))
        TCashBehavior::DeleteConsume();
    if (Hooks.FocusEntry)
        Hooks.FocusEntry();
}

void TCashLineOps::BackLine()
{
    LogInfo(u"TCashLineOps.BackLine"_s);
    if (!hasLines() || !HasRightOrAuthorized(166))
        return;
    TClientDataSet* c = loShared(&TCdsDSSM::cdsConsume);
    const QString line = LineID();
    DeleteStopByConusmeId(line);
    // A line already returned is recognised by another line that names it in F_BACKCONSUMEID. When
    // none is found the cursor stays on the line, which the checks below depend on.
    if (c->Locate(u"F_BACKCONSUMEID"_s, OleVariant(line))) {
        MsgBox(u"不允许多次退消费"_s);
        return;
    }
    if (loIsSet(*c, u"F_BACKCONSUMEID")) {
        MsgBox(u"退消费项目不允许退消费"_s);
        return;
    }
    if (loIsSet(*c, u"F_SATISFYCOMSUMEWORKERID")) {
        MsgBox(u"满意卡项目不允许退消费"_s);
        return;
    }
    const OleVariant package =
        loGoods(loShared(&TCdsDSSM::cdsVGoodsIsSale), loText(*c, u"F_GOODSID"), u"F_ISPACKAGE"_s);
    if (!package.isNull() && package.toInt() == 1) {
        MsgBox(u"套票项目不允许退消费"_s);
        return;
    }
    const TLoBillWorkers billWorkers;
    TCashAssistBehavior::BackConsume();
}

void TCashLineOps::InputTicketForConsume()
{
    if (!hasLines())
        return;
    TClientDataSet* c = loShared(&TCdsDSSM::cdsConsume);
    const QString line = LineID();
    // Covers both sides of a return: the line is itself a return, or another line returns it.
    if (loIsSet(*c, u"F_BACKCONSUMEID") || c->Locate(u"F_BACKCONSUMEID"_s, OleVariant(line))) {
        MsgBox(u"退消费项目不允许输入消费券"_s);
        return;
    }
    if (loIsOne(*c, u"F_ISONLINEDESTINE")) {
        MsgBox(u"在线预约项目不允许输入消费券"_s);
        loCancel(c);
        return;
    }
    if (TClientDataSet* tickets = loShared(&TCdsDSSM::cdsTicketEdit); loRows(tickets)) {
        QString type;
        bool mixed = false;
        TClientDataSet walk;
        walk.CloneCursor(tickets, true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            if (loText(walk, u"F_ConsumeID") != line)
                continue;
            const QString t = loText(walk, u"F_TYPE");
            // Tickets of one type pass however many there are; a second type sets the flag. Types
            // A, A are accepted, A, B are refused and left to the checkout screen.
            if (!type.isNull() && t != type)
                mixed = true;
            type = t;
        }
        if (mixed) {
            MsgBox(u"快捷消费券不支持同一项目不同类型消费券\n\r请到结账界面进行更多操作~！"_s);
            return;
        }
    }
    TClientDataSet* r = loShared(&TCdsDSSM::cdsReceive);
    // The receive id is handed to the cashier logic before the ticket entry opens, and it is empty
    // when no bill is loaded.
    m_cash.CurReceiveID = loRows(r) ? loText(*r, u"F_ID") : QString();
    if (Hooks.FastInputTicket)
        Hooks.FastInputTicket();
}

// ---- The added clock ----

void TCashLineOps::AppendAddClockConsume()
{
    TClientDataSet* c = loShared(&TCdsDSSM::cdsConsume);
    TClientDataSet* w = loShared(&TCdsDSSM::cdsConsumeWorker);
    TClientDataSet* goods = loShared(&TCdsDSSM::cdsVGoods);
    if (!loRows(c))
        return;
    // 1. The old line.
    const QString oldID = LineID();
    // The old line's values are read now because AppendConsume and the Locate calls below move the
    // cursor to the new line.
    const QDateTime oldStart = loTime(*c, u"F_STARTDATETIME");
    const QDateTime oldEnd = loTime(*c, u"F_ENDDATETIME");
    // 2. Its first technician.
    QString worker, headship;
    bool named = false;
    if (loOpen(w)) {
        TClientDataSet walk;
        // The technician is searched on a separate cursor, so an existing filter or position of
        // cdsConsumeWorker is not disturbed. With no match the worker and headship stay empty.
        walk.CloneCursor(w, true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            if (loText(walk, u"F_CONSUMEID") != oldID)
                continue;
            worker = loText(walk, u"F_WORKERID");
            headship = loText(walk, u"F_HEADSHIPID");
            named = loIsOne(walk, u"F_ISNAMED");
            break;
        }
    }
    // 3. Where the new line starts, and where the old one ends.
    TCashProLineOps::TAddClockValues times;
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    // Times are worked out when the shop ends and starts in one step, or when the old line has
    // already ended. The input flag is set to true for both reasons, so a finished line is
    // calculated in the same way as under the shop option.
    if (shop.IsEndAndStartAddClock || oldEnd.isValid()) {
        TCashProLineOps::TAddClockInput in;
        in.Now = Clock::currentDateTime();
        in.Start = oldStart;
        in.End = oldEnd;
        in.IsEndAndStartAddClock = true;
        in.IsFreeOrTime = loIsOne(*c, u"F_ISPRESENT") || loIsOne(*c, u"F_ISTIME");
        const QString goodsID = loText(*c, u"F_GOODSID");
        // Minutes come from the goods entry and, where the system uses them, the time-of-day
        // rules, looked up by the old line's start time.
        if (loOpen(goods) && goods->Locate(u"F_ID"_s, OleVariant(goodsID)))
            in.PerMinutes = GetGoodsStartTimes(
                goodsID, oldStart.isValid() ? oldStart.toString(u"HH:mm:ss"_s) : QString(), goods,
                loShared(&TCdsDSSM::cdsGoodsTime), gSystemParameter.IsUserGoodsTime);
        in.Amount = c->FieldByName(u"F_AMOUNT"_s)->AsCurrency();
        times = TCashProLineOps::AddClockValues(in);
    }
    // 4. The new line with the old one's technician.
    const QString newID =
        m_cash.AppendConsume(QString(), true, worker, headship, false, true, false, QString());
    // An empty id means that no line was appended. The old line has not been changed yet at this
    // point, so stopping here leaves the bill as it was.
    if (newID.isEmpty() || !c->Locate(u"F_ID"_s, OleVariant(newID)))
        return;
    // 5. Its goods.
    const QString newGoods = loText(*c, u"F_GOODSID");
    const OleVariant small = loGoods(goods, newGoods, u"F_ISSMALL"_s);
    const OleVariant minutes = loGoods(goods, newGoods, u"F_STARTTIMES"_s);
    // The new line's own goods decide the branch below, read back after the append. Zero or null
    // minutes mean that the item is not timed.
    const bool isSmall = !small.isNull() && small.toInt() != 0;
    const bool timed = !minutes.isNull() && minutes.toCurrency() != Currency();
    // A small timed item added to a line that started and has not ended gets no start time here.
    // It is linked to the running line through F_DELAYID instead. If the old line has an end, or
    // the item is not small, the second branch applies.
    if (isSmall && oldStart.isValid() && timed && !oldEnd.isValid()) {
        // 6. A small timed item follows the running line.
        m_cash.FAddClockWorker = worker;
        // Both values stay set after this method returns in this branch; DropGoods clears them
        // before it handles the next item.
        m_cash.FAddClockConsumeAutoID = newID;
        c->Edit();
        c->FieldByName(u"F_DELAYID"_s)->SetAsString(oldID);
        c->Post();
    } else {
        // 7. It starts where the old one ends.
        m_cash.FAddClockConsumeAutoID = newID;
        // Here the id is held just while the two lines are written and is cleared again below.
        if (timed) {
            c->Edit();
            loSetTime(c->FieldByName(u"F_STARTDATETIME"_s), times.Start);
            c->Post();
            if (c->Locate(u"F_ID"_s, OleVariant(oldID))) {
                c->Edit();
                // With no calculated end the old line keeps its own. For example, an old end of
                // 15:00 is written back as 15:00 when times.End is invalid.
                loSetTime(c->FieldByName(u"F_ENDDATETIME"_s), times.End.isValid() ? times.End
                                                                                 : oldEnd);
                c->Post();
            }
        }
        // Writing the old line moved the cursor, so the new line is made current again for the
        // worker dialog that opens at the end.
        c->Locate(u"F_ID"_s, OleVariant(newID));
        m_cash.FAddClockConsumeAutoID.clear();
    }
    // 8. Its technician rows are an added clock, named by the shop's rules.
    if (loOpen(w)) {
        w->SetFilter(u"F_CONSUMEID = "_s + loQuoted(newID));
        w->SetFiltered(true);
        // Two shop rules apply, chosen by whether the old technician was named. If the chosen rule
        // is on, the row is marked named and GetClockTypeText gives 点加钟. If it is off, F_ISNAMED
        // keeps the value it got from the append.
        const bool makeNamed = named ? shop.IsNamedByAddClcokByNamed : shop.IsNamedByAddClcokByPlan;
        if (!w->IsEmpty()) {
            w->Edit();
            w->FieldByName(u"F_ISADDCLOCK"_s)->SetAsInteger(1);
            if (makeNamed)
                w->FieldByName(u"F_ISNAMED"_s)->SetAsInteger(1);
            w->Post();
        }
    }
    // 9. The worker dialog for the new line.
    if (Hooks.ShowInputWorker)
        Hooks.ShowInputWorker();
}

// ---- The grid's cells ----

bool TCashLineOps::refusePrior()
{
    TClientDataSet* c = loShared(&TCdsDSSM::cdsConsume);
    if (!loRows(c) || !loIsOne(*c, u"F_ISPRIOR"))
        return false;
    MsgBox(u"【项目:"_s + loText(*c, u"F_GoodsName") + u"】已经预结！不能进行修改。"_s);
    // True means refused: the message has been shown and the pending edit undone, so callers
    // simply return false or leave.
    loCancel(c);
    return true;
}

bool TCashLineOps::SetGoodsCell(const QString& aText, bool aFromTimeCards)
{
    if (!hasLines() || refusePrior())
        return false;
    TClientDataSet* c = loShared(&TCdsDSSM::cdsConsume);
    const TField* goodsField = c->FieldByName(u"F_GOODSID"_s);
    // The check concerns the item the line had before the cell was edited. If A was overtyped with
    // B, OldValue still gives A. An inserted row has no old value, so its current one is used.
    // This must be read before loCancel discards the edit.
    const OleVariant old = goodsField->OldValue();
    const QString previous = old.isNull() ? goodsField->AsString() : old.toString();
    loCancel(c);
    if (!TCashAssistBehavior::CheckIsCanModifyConsume(previous))
        return false;
    TClientDataSet* list =
        loShared(aFromTimeCards ? &TCdsDSSM::cdsVMemberByTime : &TCdsDSSM::cdsVGoodsIsSale);
    if (!loRows(list) || aText.trimmed().isEmpty())
        return false;
    // A filter left on the list would hide items, so it is switched off before the typed code is
    // searched.
    list->SetFiltered(false);
    if (!list->Locate(u"F_ShowID"_s, OleVariant(aText.trimmed()))) {
        MsgBox(u"您添加的的项目不存在,请检查!"_s);
        return false;
    }
    // For time cards no goods id is passed; the located row of cdsVMemberByTime marks the choice.
    // An empty id from AppendConsume is reported as failure.
    const QString goods = aFromTimeCards ? QString() : loText(*list, u"F_ID");
    return !m_cash.AppendConsume(goods, false, QString(), QString(), false, false, false, QString())
                .isEmpty();
}

bool TCashLineOps::SetPriceCell(const QString& aText)
{
    if (!hasLines() || refusePrior())
        return false;
    TClientDataSet* c = loShared(&TCdsDSSM::cdsConsume);
    // Each refusal also cancels the grid's pending edit, so the cell falls back to the stored
    // value.
    const auto refuse = [&](const QString& aMessage) {
        MsgBox(aMessage);
        loCancel(c);
        return false;
    };
    if (!lineIsNew() && !HasRight(67))
        return refuse(u"您无权限修改消费项目的单价！"_s);
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    const QString goods = loText(*c, u"F_GOODSID");
    const bool least = !goods.isEmpty() && (goods == shop.HandBrandLeastGoodsID ||
                                            goods == shop.ChildrenHandBrandLestGoodsID);
    const OleVariant timing = loGoods(loShared(&TCdsDSSM::cdsVGoods), goods, u"F_TIMINGTYPE"_s);
    // Timed goods are refused unless they are a hand-tag minimum item and HandBrandIsLeast is not
    // 0, the same exemption as in EditConsumeValue.
    if (!timing.isNull() && timing.toInt() != 0 && !(least && shop.HandBrandIsLeast != 0))
        return refuse(u"您不能修改计时消费项目单价！"_s);
    Currency price;
    // The validation is borrowed from the edit dialog class, so a typed price obeys that class's
    // rule. The result is a message, empty when the price is accepted.
    const QString refusal = TEditConsumeForm::CheckValue(TEditConsumeForm::TKind::Price, aText,
                                                         false, price);
    if (!refusal.isEmpty())
        return refuse(refusal);
    // The grid may already have put the row into edit or insert state, and Edit is called only
    // when it has not.
    if (c->State() != dsEdit && c->State() != dsInsert)
        c->Edit();
    c->FieldByName(u"F_PRICE"_s)->SetAsCurrency(price);
    c->Post();
    reprice(least);
    return true;
}

bool TCashLineOps::SetAmountCell(const QString& aText)
{
    if (!hasLines() || refusePrior())
        return false;
    TClientDataSet* c = loShared(&TCdsDSSM::cdsConsume);
    const auto refuse = [&](const QString& aMessage) {
        if (!aMessage.isEmpty())
            MsgBox(aMessage);
        loCancel(c);
        return false;
    };
    if (loIsOne(*c, u"F_ISONLINEDESTINE"))
        return refuse(u"在线预约项目不能进行修改"_s);
    // A new line can be changed freely; a stored one needs right 163.
    if (!lineIsNew() && !HasRight(163))
        return refuse(u"您无权限修改消费项目的数量！"_s);
    const std::optional<Currency> typed = Currency::parse(aText.trimmed());
    if (!typed)
        return refuse(u"请输入正确的数量!"_s);
    const Currency amount = *typed;
    // Negative amounts need right 295 or an authorization for it, and package items are refused
    // even then. An amount of 0 does not enter this block and is accepted.
    if (amount < Currency()) {
        const bool allowed =
            HasRight(295) ||
            TCashBehavior::RequestTempAuthorization(295, u"可改负数量"_s, u"改数量操作"_s, false);
        if (!allowed)
            return refuse(u"您没有权限进行改负数量操作!"_s);
        const OleVariant package = loGoods(loShared(&TCdsDSSM::cdsVGoodsIsSale),
                                           loText(*c, u"F_GOODSID"), u"F_ISPACKAGE"_s);
        if (!package.isNull() && package.toInt() == 1)
            return refuse(u"套票项目不允许进行改负数量操作!"_s);
    }
    // Compared as money: 10000 passes, 10000.0001 does not.
    if (amount > Currency(10000))
        return refuse(u"数量不能大于一万!"_s);
    if (c->State() != dsEdit && c->State() != dsInsert)
        c->Edit();
    c->FieldByName(u"F_AMOUNT"_s)->SetAsCurrency(amount);
    c->Post();
    TCashCalcBehavior::CalcConsumeSumPrice(u"-1"_s, false);
    return true;
}

void TCashLineOps::DropGoods(const QString& aGoodsID, bool aOnRow, const QString& aRowID)
{
    // Values left by an earlier added clock are dropped first, so that they do not attach to this
    // item.
    m_cash.FAddClockWorker.clear();
    m_cash.FAddClockConsumeAutoID.clear();
    TClientDataSet* c = loShared(&TCdsDSSM::cdsConsume);
    // Dropped outside a row, or onto an empty bill, the item becomes a new line. On a row it
    // replaces that line's goods, or adds a clock when FIsSeries is set.
    if (!aOnRow || !loRows(c)) {
        m_cash.AppendConsume(aGoodsID, true, QString(), QString(), false, true, false, QString());
        return;
    }
    if (gShopWorkerQueueParameter.IsUseVODMode && c->UpdateStatus() == usModified &&
        !lineIsNew()) {
        const OleVariant package =
            loGoods(loShared(&TCdsDSSM::cdsVGoods), loText(*c, u"F_GOODSID"), u"F_ISPACKAGE"_s);
        if (!package.isNull() && package.toInt() == 1) {
            MsgBox(u"套票不能修改"_s);
            return;
        }
    }
    if (!c->Locate(u"F_ID"_s, OleVariant(aRowID)))
        return;
    if (m_cash.FIsSeries) {
        AppendAddClockConsume();
        // The flag serves a single drop and is cleared here, so the next one replaces goods again.
        m_cash.FIsSeries = false;
        return;
    }
    if (refusePrior())
        return;
    const TField* goodsField = c->FieldByName(u"F_GOODSID"_s);
    const OleVariant old = goodsField->OldValue();
    const QString previous = old.isNull() ? goodsField->AsString() : old.toString();
    if (TCashAssistBehavior::CheckIsCanModifyConsume(previous))
        m_cash.AppendConsume(aGoodsID, false, QString(), QString(), false, true, false, QString());
}

// Uses one ticket of the selected group. The first detail ticket with the same issuing id and type
// and F_STATE 0 is taken. With a count of 2, the first call leaves 1 and sets that ticket's state
// to 1, so the next call finds the following one.
void TCashLineOps::UsePackageTicket(TClientDataSet& aTickets, TClientDataSet& aDetail)
{
    if (!loRows(&aTickets) || aTickets.FieldByName(u"F_AMOUNT"_s)->AsInteger() == 0 ||
        !loOpen(&aDetail))
        return;
    const QString issuing = loText(aTickets, u"F_PackageTicketIssuingID");
    const QString type = loText(aTickets, u"F_TYPEID");
    QString ticket;
    for (aDetail.First(); !aDetail.Eof(); aDetail.Next()) {
        if (loText(aDetail, u"F_PackageTicketIssuingID") == issuing &&
            loText(aDetail, u"F_TYPE") == type && aDetail.FieldByName(u"F_STATE"_s)->AsInteger() == 0) {
            ticket = loText(aDetail, u"F_ID");
            break;
        }
    }
    if (ticket.isEmpty())
        return;
    // Count and state are changed only after the engine has applied the ticket; a refusal leaves
    // both datasets as they were.
    if (!TCashCalcBehavior::AppendPackageTicketToConsume(issuing, ticket)) {
        MsgBox(u"没有该套票可抵用的项目~!"_s);
        return;
    }
    aTickets.Edit();
    TField* amount = aTickets.FieldByName(u"F_AMOUNT"_s);
    amount->SetAsInteger(amount->AsInteger() - 1);
    aTickets.Post();
    // The break in the search loop left aDetail on the chosen ticket, so this edit marks that row.
    aDetail.Edit();
    aDetail.FieldByName(u"F_STATE"_s)->SetAsInteger(1);
    aDetail.Post();
}

// ---- The overnight audit ----

QString TCashLineOps::BeginAuditOverNight(const QString& aFeeID)
{
    TClientDataSet* fees = loShared(&TCdsDSSM::cdsOverNightAmount);
    // The Locate also selects the fee for ConfirmAuditOverNight, which takes no id and edits the
    // current row. This method must therefore run first, and an empty answer means that the audit
    // may go on.
    if (!loRows(fees) || !fees->Locate(u"F_ID"_s, OleVariant(aFeeID)))
        return u"没有需要审核的过夜费."_s;
    TClientDataSet* r = loShared(&TCdsDSSM::cdsReceive);
    if (loRows(r) && (loIsSet(*r, u"F_PRIORCHECKOUTID") || loIsSet(*r, u"F_CHECKOUTID")))
        return u"预结账或已结帐单不允许修改!"_s;
    return {};
}

void TCashLineOps::ConfirmAuditOverNight(bool aCharge, const QString& aRemark)
{
    TClientDataSet* fees = loShared(&TCdsDSSM::cdsOverNightAmount);
    if (!loRows(fees))
        return;
    // Read before the edit overwrites F_CANCEL, since the old state decides whether the line's
    // amount has to change.
    const bool wasCancelled = loIsOne(*fees, u"F_CANCEL");
    fees->Edit();
    fees->FieldByName(u"F_CANCEL"_s)->SetAsInteger(aCharge ? 0 : 1);
    if (TField* remark = fees->FindField(u"F_REMARK"))
        remark->SetAsString(aRemark);
    fees->FieldByName(u"F_USERID"_s)->SetAsString(gUserName);
    loSetTime(fees->FieldByName(u"F_AUDITINGTIME"_s), Clock::currentDateTime());
    fees->Post();
    // Confirming the same decision again updates the remark, user and time but not the amount. A
    // charged fee that is cancelled takes 1 off the line, so 3 becomes 2, and charging it again
    // adds 1 back to give 3.
    if (wasCancelled == !aCharge)
        return;
    TClientDataSet* c = loShared(&TCdsDSSM::cdsConsume);
    const QString line = loText(*fees, u"F_CONSUMEID");
    if (!loRows(c) || !c->Locate(u"F_ID"_s, OleVariant(line)))
        return;
    c->Edit();
    TField* amount = c->FieldByName(u"F_AMOUNT"_s);
    amount->SetAsCurrency(amount->AsCurrency() + (aCharge ? Currency(1) : Currency(-1)));
    c->Post();
    // Priced through the engine, so the line keeps the member's rebate, member price and
    // coupon money a plain amount times price would lose.
    TCashCalcBehavior::CalcConsumeRebate(line);
    TCashCalcBehavior::CalcConsumeSumPrice(line, false);
}
