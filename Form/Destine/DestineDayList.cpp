/*
 * Works the day's reservation rows held in the logic object's cdsOneDayDestine: loads them,
 * narrows them to a state tab, and carries out the actions on the row the cursor stands on. The
 * dataset's cursor is the shared state, so a caller must put it on the wanted row before an action
 * runs, and side scans use cloned cursors. Delay and cancel ask the server first and change the
 * local row after it agrees. The two roads into a bill re-read the stored reservation, then drive
 * the cashier gateway in a fixed order, closing it again when a step after its opening fails.
 * Results reach the caller as return values, while the reasons are mostly shown in message boxes
 * here.
 */
#include "DestineDayList.h"

#include "DestineLogic.h"

#include "AppInfo.h"
#include "CheckoutGateway.h"
#include "DefineUnt.h"
#include "DestineHttpOrder.h"
#include "Exception.h"
#include "Kiv.Logger.h"
#include "MessageBox.h"
#include "NewRowIds.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/DestineRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "proxies/SmartMessageRuleClient.h"
#include "report/Report.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace DestineDayListParts {

// These state texts are compared with and written into F_STATE, so they must match the stored
// values exactly; PageFilter spells the same words inside its filter strings.
const QString kOpen = u"正常"_s;
const QString kDone = u"完成"_s;
const QString kFormat = u"yyyy-MM-dd HH:mm:ss"_s;

// Gives a date as a quoted literal for a dataset filter. The year-first, zero-padded format keeps
// the order of the texts the same as the order of the times.
QString quoted(const QDateTime& aValue)
{
    return u'\'' + aValue.toString(kFormat) + u'\'';
}

// Reads a field without raising: a closed or empty dataset and an unknown field all give an empty
// string. Callers therefore can't tell a missing field from an empty one.
QString text(const TClientDataSet& aDataSet, const QString& aField)
{
    if (!aDataSet.Active() || aDataSet.IsEmpty())
        return {};
    const TField* f = aDataSet.FindField(aField);
    return f ? f->AsString() : QString();
}

// Replaces the whole content of a dataset with a packet. Pending changes of the old content are
// not saved first, so callers that must keep them have to check before calling.
void load(TClientDataSet& aDataSet, const OleVariant& aPacket)
{
    aDataSet.Close();
    aDataSet.SetData(aPacket);
    aDataSet.Open();
}

// The reservation's one stored row is open: "正常" and no bill yet.
bool isOpen(const TClientDataSet& aDestine)
{
    return text(aDestine, u"F_STATE"_s) == kOpen && text(aDestine, u"F_RECEIVEID"_s).isEmpty();
}

// Writes the arrival time and the done state into the first row and leaves the change in the log.
// It is deliberately not merged: the pending change is what the cashier's save picks up, and
// CancelUpdates can still take it back. The dataset must hold a row.
void markDone(TClientDataSet& aDestine)
{
    aDestine.First();
    aDestine.Edit();
    aDestine.FieldByName(u"F_COMEDATETIME"_s)->SetAsDateTime(Clock::now());
    aDestine.FieldByName(u"F_STATE"_s)->SetAsString(kDone);
    aDestine.FieldByName(u"F_ISCHECKED"_s)->SetAsInteger(0);
    aDestine.Post();
}

// The recommended headships as the window keeps them: quoted ids joined by ",".
QStringList headshipIds(const QString& aQuoted)
{
    // The text '12','15' becomes the two entries 12 and 15. The size test keeps a lone quote
    // character from being treated as an opening and a closing quote at once.
    QStringList out;
    for (QString id : aQuoted.split(u',', Qt::SkipEmptyParts)) {
        id = id.trimmed();
        if (id.startsWith(u'\'') && id.endsWith(u'\'') && id.size() >= 2)
            id = id.mid(1, id.size() - 2);
        out << id;
    }
    return out;
}

// Notifies the row's technician through the WeChat hook. A row without a technician or an unset
// hook is passed over, and an exception is only logged, because the reservation has already been
// changed on the server when this runs.
void wechat(const TDestineLogic& aLogic, const TClientDataSet& aRow, const QString& aStart,
            const QString& aEvent)
{
    const QString archive = text(aRow, u"F_WORKERID"_s);
    if (archive.isEmpty() || !aLogic.Notices.WeChat)
        return;
    try {
        aLogic.Notices.WeChat(archive, text(aRow, u"F_NAME"_s), text(aRow, u"F_SURETEL"_s), aStart,
                              aEvent);
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"TDestineForm.PushDestineInfoToWeChat"_s);
    }
}

} // namespace DestineDayListParts

namespace DD = DestineDayListParts;

TDestineDayList::TDestineDayList(TDestineLogic& aLogic) : m_logic(aLogic) {}

const QList<TDestineDayList::TTab>& TDestineDayList::Tabs()
{
    // The position in this list is the tab index, which differs from the page number: the first
    // tab carries page 5 (All) and the last one page 3 (Overdue). Code that goes between the two
    // has to look the page up here.
    static const QList<TTab> tabs = {{u"全部", All},    {u"正常", Normal},
                                     {u"已完成", Done}, {u"已取消", Cancelled},
                                     {u"预约中", Due},  {u"已超时", Overdue}};
    return tabs;
}

// Builds the filter from the time passed in, so Due and Overdue are snapshots that age until the
// filter is applied again. With now at 14:00 and 30 preset minutes, Due takes open rows that start
// by 14:30 and are held until 14:00 or later; an open row held until 13:59 is Overdue. An open row
// starting at 15:00 is in neither.
QString TDestineDayList::PageFilter(int aPage, const QDateTime& aNow, int aPresetMinutes)
{
    switch (aPage) {
    case Normal:
        return u"F_STATE = '正常'"_s;
    case Done:
        return u"F_STATE = '完成'"_s;
    case Cancelled:
        return u"(F_STATE = '取消' or F_STATE = '作废')"_s;
    case Overdue:
        return u"F_STATE = '正常' and F_ENDDATETIME < "_s + DD::quoted(aNow);
    case Due:
        return u"F_STATE = '正常' and F_STARTDATETIME <= "_s +
               DD::quoted(aNow.addSecs(qint64(aPresetMinutes) * 60)) + u" and F_ENDDATETIME >= "_s +
               DD::quoted(aNow);
    default:
        return {};
    }
}

void TDestineDayList::LoadOneDayDestine()
{
    // A failure here leaves the method by its exception, since there is no list to show without
    // these rows.
    DD::load(m_logic.cdsOneDayDestine, TDestineRuleClient().GetOneDayAllDestineData(
                                           m_logic.DayStart, m_logic.DayEnd, gShopID));
    // The messages are secondary to the list: if they can't be read, the error is logged and the
    // rows loaded above stay usable.
    try {
        DD::load(cdsDayMessage, TSmartMessageRuleClient().GetDataByDateTime(
                                    gShopID, m_logic.DayStart, m_logic.DayEnd));
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"TDestineForm.LoadOneDayDestine"_s);
    }
}

void TDestineDayList::ApplyDestinePageFilter(int aPage)
{
    // The page is remembered even while the list is closed, so the next call after loading uses
    // it. Normal and All are the lowest and highest page numbers, 0 and 5.
    if (aPage >= Normal && aPage <= All)
        m_page = aPage;
    TClientDataSet& list = m_logic.cdsOneDayDestine;
    if (!list.Active())
        return;
    const QString filter = PageFilter(m_page, Clock::currentDateTime(),
                                      gShopWorkerQueueParameter.DestinePresetMinutes);
    // Filtering is switched off while the text changes and on again only for a non-empty text.
    // Moving to the first row afterwards means the focused row is lost, so callers must read what
    // they need from it beforehand.
    list.SetFiltered(false);
    list.SetFilter(filter);
    list.SetFiltered(!filter.isEmpty());
    list.First();
}

int TDestineDayList::Count(int aPage) const
{
    TClientDataSet& list = m_logic.cdsOneDayDestine;
    if (!list.Active())
        return 0;
    // The count is taken on a clone with its own filter and position, so asking for another tab's
    // number moves neither the visible list nor its focused row.
    TClientDataSet view;
    view.CloneCursor(&list, true);
    const QString filter =
        PageFilter(aPage, Clock::currentDateTime(), gShopWorkerQueueParameter.DestinePresetMinutes);
    view.SetFilter(filter);
    view.SetFiltered(!filter.isEmpty());
    return view.RecordCount();
}

QString TDestineDayList::FocusedState() const
{
    return DD::text(m_logic.cdsOneDayDestine, u"F_STATE"_s);
}

QString TDestineDayList::FocusedID() const
{
    return DD::text(m_logic.cdsOneDayDestine, u"F_ID"_s);
}

bool TDestineDayList::FocusedIsOpen() const
{
    return FocusedState() == DD::kOpen;
}

// For All the answer depends on the focused row, since that tab mixes states. Done and Cancelled
// hold no open rows, and the remaining pages filter on the open state already.
bool TDestineDayList::ShowsRowActions() const
{
    switch (m_page) {
    case All:
        return FocusedIsOpen();
    case Done:
    case Cancelled:
        return false;
    default:
        return true;
    }
}

// Moves the focused open reservation to a later start and sets a new end. The server is updated
// first; the local row follows only on success, so a refusal leaves the list as it was.
TDestineDayList::TDelayResult TDestineDayList::Delay(const QDateTime& aNewStart)
{
    TClientDataSet& row = m_logic.cdsOneDayDestine;
    const QString id = FocusedID();
    if (id.isEmpty() || !FocusedIsOpen())
        return TDelayResult::NoRow;
    // Seconds are cut from both times before the comparison, because the user enters hours and
    // minutes. A stored 14:30:45 counts as 14:30, so entering 14:30 is refused and 14:31 is
    // accepted.
    const auto toMinute = [](QDateTime t) {
        t.setTime(QTime(t.time().hour(), t.time().minute()));
        return t;
    };
    const QDateTime start = toMinute(aNewStart);
    const QDateTime old =
        toMinute(row.FieldByName(u"F_STARTDATETIME"_s)->AsDateTime().toDateTime());
    if (start <= old) {
        MsgBox(u"延时时间必须大于原预约时间！"_s, MB::ICONINFORMATION);
        return TDelayResult::NotLater;
    }
    if (MsgBox(u"您真的要延时该预约吗？"_s, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return TDelayResult::NotConfirmed;
    // The hold time is counted from the new start, not from the old end: a new start of 15:00 with
    // 20 delay minutes is held until 15:20.
    const QDateTime end = start.addSecs(qint64(gShopWorkerQueueParameter.DestineDelayMinutes) * 60);
    QString message;
    if (!TDestineRuleClient().UpdateStartDateTime(id, start.toString(DD::kFormat),
                                                  end.toString(DD::kFormat), message)) {
        MsgBox(u"延时预定失败!请检查!"_s + message, MB::ICONINFORMATION);
        return TDelayResult::Refused;
    }
    row.Edit();
    row.FieldByName(u"F_STARTDATETIME"_s)->SetAsDateTime(TDateTime::fromDateTime(start));
    row.FieldByName(u"F_ENDDATETIME"_s)->SetAsDateTime(TDateTime::fromDateTime(end));
    row.Post();
    // The server already has these values, so the edit is merged into the base data; left in the
    // change log, it would be taken for an unsaved change.
    row.MergeChangeLog();
    DD::wechat(m_logic, row, start.toString(DD::kFormat), u"延时预约"_s);
    ApplyDestinePageFilter(m_page);
    return TDelayResult::Delayed;
}

// Cancels in a fixed order: confirmation, server state, reminder for the technician, WeChat
// notice, local row, then queue and room notifications. Once the server has accepted the state,
// later failures of the reminder, the notice or the room call are reported or logged and the
// result is still true.
bool TDestineDayList::Cancel()
{
    TClientDataSet& row = m_logic.cdsOneDayDestine;
    const QString id = FocusedID();
    if (id.isEmpty() || !FocusedIsOpen())
        return false;
    if (MsgBox(u"您真的要取消该记录吗？"_s, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return false;
    QString message;
    if (!TDestineRuleClient().UpdateState(id, u"取消"_s, message)) {
        MsgBox(u"取消预定失败!请检查!"_s + message, MB::ICONINFORMATION);
        return false;
    }
    // The technician and the start are read while the cursor still stands on the row. Further down
    // the state changes and the filter is applied again, which moves the cursor.
    const QString archive = DD::text(row, u"F_WORKERID"_s);
    const QString start =
        row.FieldByName(u"F_STARTDATETIME"_s)->AsDateTime().toDateTime().toString(u"HH:mm:ss"_s);
    // The technician's box hears of it: one reminder, for this row's technician only.
    if (!archive.isEmpty()) {
        TClientDataSet& messages = m_logic.cdsSmartMessage;
        // Emptying and merging clears both the rows and their change log, so the delta sent below
        // holds this one reminder and no deletions or leftovers of an earlier cancel.
        messages.EmptyDataSet();
        messages.MergeChangeLog();
        const QString room = DD::text(row, u"F_ROOMID"_s);
        // The message names the room by its show number. When the room list is closed or has no
        // such room, the stored room id is used instead.
        QString roomShow = room;
        if (!room.isEmpty() && m_logic.cdsDestineRoom.Active()) {
            const OleVariant show =
                m_logic.cdsDestineRoom.Lookup(u"F_ID"_s, {OleVariant(room)}, u"F_SHOWID"_s);
            if (!show.isNull() && !show.toString().isEmpty())
                roomShow = show.toString();
        }
        messages.Append();
        messages.FieldByName(u"F_ID"_s)->SetAsString(u"-9999999"_s);
        messages.FieldByName(u"F_SHOPID"_s)->SetAsString(gShopID);
        messages.FieldByName(u"F_DATETIME"_s)->SetAsDateTime(Clock::now());
        messages.FieldByName(u"F_WORKERID"_s)->SetAsString(archive);
        messages.FieldByName(u"F_TYPE"_s)->SetAsInteger(1);
        messages.FieldByName(u"F_MESSAGE"_s)
            ->SetAsString(room.isEmpty()
                              ? TDestineLogic::FillPercentS(u"您在时间[%s]的预约已取消."_s, {start})
                              : TDestineLogic::FillPercentS(u"您在[%s]房,[%s]的预约已取消."_s,
                                                            {roomShow, start}));
        // The comparison gives 0 or 1: a remind type of 0 stores 0, and any other type stores 1.
        messages.FieldByName(u"F_ISREADED"_s)
            ->SetAsInteger(gShopWorkerQueueParameter.SmartMessageRemindType != 0);
        messages.FieldByName(u"F_CORRELATIONID"_s)->SetAsString(id);
        messages.Post();
        int errors = 0;
        QString why;
        try {
            // The ids have to be filled in before Delta is read, because the delta is what gets
            // stored.
            FillNewAutoIDsByShop(messages, T_SmartMessage, 2, gShopID);
            TDestineRuleClient().Save(OleVariant(), OleVariant(), messages.Delta(), errors, why);
        } catch (const std::exception& e) {
            // An exception is turned into an error count, so that a thrown failure and a reported
            // one both reach the same message below.
            errors = -1;
            TKivLogger::LogException(e, u"TDestineForm.CancelReminder"_s);
        }
        if (errors != 0)
            MsgBox(u"取消预约的澜穹盒房间提醒未保存成功!"_s, MB::ICONINFORMATION);
        else
            messages.MergeChangeLog();
    }
    // Sent before the new state is posted. On a tab that filters on the open state, the row no
    // longer matches afterwards.
    DD::wechat(
        m_logic, row,
        row.FieldByName(u"F_STARTDATETIME"_s)->AsDateTime().toDateTime().toString(DD::kFormat),
        u"取消预约"_s);
    row.Edit();
    row.FieldByName(u"F_STATE"_s)->SetAsString(u"取消"_s);
    row.Post();
    row.MergeChangeLog();
    ApplyDestinePageFilter(m_page);
    m_logic.UpdateWorkerQueue();
    try {
        TRoomRuleClient().AsyncNotifyGenerateRoom(gShopID);
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"TDestineForm.AsyncNotifyGenerateRoom"_s);
    }
    return true;
}

// Joins the worker numbers with "/", the form the entry box uses, such as 8/12. Both datasets are
// walked through clones, so the focused row of the day list stays put. Closed datasets give an
// empty text.
QString TDestineDayList::WorkersTextOf(const QString& aID) const
{
    TClientDataSet& workers = m_logic.cdsDestineWorker;
    if (!workers.Active() || !m_logic.cdsOneDayDestine.Active())
        return {};
    TClientDataSet list;
    list.CloneCursor(&m_logic.cdsOneDayDestine, true);
    TClientDataSet rows;
    rows.CloneCursor(&workers, true);
    QStringList numbers;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        if (DD::text(rows, u"F_DESTINEID"_s) != aID)
            continue;
        const QString archive = DD::text(rows, u"F_WORKERID"_s);
        if (list.Locate(u"F_WORKERID"_s, OleVariant(archive)) &&
            DD::text(list, u"F_STATE"_s) == DD::kOpen)
            numbers << FindWorkerIDByArchivesID(archive);
    }
    return numbers.join(u'/');
}

// Loads the stored reservation into aDestine and returns true when it is no longer open, after
// reloading the list and telling the user. False means the caller may go on and that aDestine
// holds the current stored row.
bool TDestineDayList::reloadIfChanged(TClientDataSet& aDestine, const QString& aID)
{
    DD::load(aDestine, TDestineRuleClient().GetByID(aID));
    if (DD::isOpen(aDestine))
        return false;
    LoadOneDayDestine();
    ApplyDestinePageFilter(m_page);
    MsgBox(u"预约状态已被其他人更新"_s, MB::ICONINFORMATION);
    return true;
}

// Everything that can be checked without the cashier is checked first: state, default item,
// headship, then the stored row. The gateway is opened after that, so a refusal up to there has
// nothing to close.
bool TDestineDayList::CompleteDestine()
{
    if (!FocusedIsOpen())
        return false;
    const QString id = FocusedID();
    const QString card = DD::text(m_logic.cdsOneDayDestine, u"F_CLIENTID"_s);
    const QString goods = gSystemParameter.DefaultGoodsId;
    if (goods.isEmpty()) {
        MsgBox(u"默认项目编号没有设置"_s, MB::ICONINFORMATION);
        return false;
    }
    // The lines' headship: the item's first commission row of a headship that is not a
    // recommending one.
    TClientDataSet* deduct = CdsDataSet(&TCdsDSSM::cdsVGoodsDeductDetailIsSale);
    const QStringList recommended = DD::headshipIds(m_logic.MinisterCostHeadShipIds);
    bool found = false;
    QString headship;
    if (deduct && deduct->Active()) {
        TClientDataSet rows;
        // The clone keeps this search from moving the cursor of the shared commission dataset,
        // which other windows may use too.
        rows.CloneCursor(deduct, true);
        for (rows.First(); !rows.Eof() && !found; rows.Next()) {
            if (DD::text(rows, u"F_GOODSID"_s) != goods ||
                recommended.contains(DD::text(rows, u"F_HEADSHIPID"_s)))
                continue;
            // Finding a row and reading its headship are kept apart: no matching row gives the
            // message below, while a matching row with an empty headship ends without one.
            found = true;
            headship = DD::text(rows, u"F_HEADSHIPID"_s);
        }
    }
    if (!found) {
        MsgBox(u"默认项目没有设置职务提成"_s, MB::ICONINFORMATION);
        return false;
    }
    if (headship.isEmpty())
        return false;
    TClientDataSet stored;
    if (reloadIfChanged(stored, id))
        return false;
    if (!TClassicCashierGateway::NewReceive(card, DD::text(stored, u"F_ROOMID"_s)))
        return false;
    TClientDataSet* destine = TClassicCashierGateway::Destine();
    if (!destine) {
        TClassicCashierGateway::Close();
        return false;
    }
    // Pending in the cashier: the bill's save writes "完成" with the bill, or nothing.
    DD::load(*destine, stored.Data());
    DD::markDone(*destine);
    TClientDataSet list;
    list.CloneCursor(&m_logic.cdsOneDayDestine, true);
    // The list has one row for each technician of a reservation, so a reservation with three
    // technicians gives three bill lines. The clone is not bound to the cursor position of the
    // focused row, which stays unchanged.
    for (list.First(); !list.Eof(); list.Next()) {
        const QString archive = DD::text(list, u"F_WORKERID"_s);
        if (DD::text(list, u"F_ID"_s) != id || archive.isEmpty())
            continue;
        TClassicCashierGateway::AppendConsume(goods, true, archive, headship, true, false, false,
                                              QString());
    }
    TClassicCashierGateway::SetIsSave(true);
    TClassicCashierGateway::ShowForChange();
    return true;
}

bool TDestineDayList::HandleDestine()
{
    if (!FocusedIsOpen())
        return false;
    TClientDataSet* shared = CdsDataSet(&TCdsDSSM::cdsDestine);
    TClientDataSet own;
    // Works directly on the shared reservation dataset when there is one; the local dataset stands
    // in otherwise and lives until this method returns.
    TClientDataSet& destine = shared ? *shared : own;
    if (reloadIfChanged(destine, FocusedID()))
        return false;
    return OnlineDestineToReceive(destine);
}

// Turns an open online reservation into a saved bill in this order: confirm the online order, save
// an empty bill, book the prepayment on it, append the lines, mark the reservation done, save
// lines and state together. The bill number has to exist before the prepayment, since the
// prepayment rows carry it.
bool TDestineDayList::OnlineDestineToReceive(TClientDataSet& aDestine)
{
    if (!DD::isOpen(aDestine))
        return false;
    const QString id = DD::text(aDestine, u"F_ID"_s);
    // The order is handled before any bill is created, so an exception raised here leaves no bill
    // behind.
    TDestineHttpOrder::HandleOrder(id, DD::text(aDestine, u"F_uid"_s));
    QString bill;
    if (!TClassicCashierGateway::AppendAndSaveReceive(QString(), QString(), QString(), QString(),
                                                      bill) ||
        bill.isEmpty()) {
        TClassicCashierGateway::Close();
        return false;
    }
    const Currency paid = aDestine.FieldByName(u"F_payMoney"_s)->AsCurrency();
    // The discount is passed as zero, and AppendReceivePrepay skips zero amounts, so this books at
    // most one row.
    if (!AppendReceivePrepay(bill, id, u"线上预约"_s, paid, Currency())) {
        // Nothing is left pending for another bill: the handling can be repeated.
        if (TClientDataSet* prepay = CdsDataSet(&TCdsDSSM::cdsReceivePrepay))
            prepay->CancelUpdates();
        MsgBox(u"线上预约的预付款未保存成功!请重新处理该预约."_s, MB::ICONINFORMATION);
        TClassicCashierGateway::Close();
        return false;
    }
    TClassicCashierGateway::SetReceiveID(bill);
    TClientDataSet workers;
    DD::load(workers, TDestineRuleClient().GetWorkerIDByID(id));
    const QString goods = DD::text(aDestine, u"F_GOODSID"_s);
    // A reservation without technicians still gets one line for its item, with no worker. The loop
    // after it then runs zero times.
    if (workers.IsEmpty()) {
        TClassicCashierGateway::AppendConsume(goods, true, QString(), QString(), true, false, false,
                                              QString());
    }
    for (workers.First(); !workers.Eof(); workers.Next())
        TClassicCashierGateway::AppendConsume(goods, true, DD::text(workers, u"F_WORKERID"_s),
                                              QString(), true, false, false, QString());
    // The reservation's "完成" travels with the lines: both are stored, or neither.
    if (TClientDataSet* pending = TClassicCashierGateway::Destine()) {
        // The cashier's dataset may be the very one passed in; copying is needed only when they
        // differ.
        if (pending != &aDestine)
            DD::load(*pending, aDestine.Data());
        DD::markDone(*pending);
    }
    bool added = false;
    QString message;
    if (!TClassicCashierGateway::SaveReceiveAndConsume(false, added, false, QString(), message)) {
        // Takes back the pending done state, so that a later save in the cashier can't store it
        // without this bill's lines.
        if (TClientDataSet* pending = TClassicCashierGateway::Destine())
            pending->CancelUpdates();
        if (!message.isEmpty())
            MsgBox(message, MB::ICONINFORMATION);
        TClassicCashierGateway::Close();
        return false;
    }
    // A separate dataset hasn't seen the saved state, so it is read again; the shared one was
    // changed in place.
    if (&aDestine != TClassicCashierGateway::Destine())
        DD::load(aDestine, TDestineRuleClient().GetByID(id));
    TClassicCashierGateway::SetIsSave(true);
    TClassicCashierGateway::ShowForChange();
    return true;
}

// Books up to two rows, payment and discount, and saves them in one call. True also covers the
// case that nothing had to be added. On failure the rows stay pending in the shared dataset, and
// the caller decides whether to drop them with CancelUpdates.
bool TDestineDayList::AppendReceivePrepay(const QString& aReceiveID, const QString& aKeyID,
                                          const QString& aPaymentType, Currency aAmount,
                                          Currency aDiscount)
{
    TClientDataSet* shared = CdsDataSet(&TCdsDSSM::cdsReceivePrepay);
    if (!shared)
        return false;
    TClientDataSet& prepay = *shared;
    // Rows left pending by a failed save go with this one; otherwise the bill's stored rows
    // are read, so that a row booked before is not booked again.
    if (!prepay.Active() || prepay.ChangeCount() == 0)
        DD::load(prepay, TReceiveRuleClient().GetReceivePerpayByID(aReceiveID));
    const auto add = [&](const QString& aType, Currency aMoney) {
        // A zero amount makes no row: 200.00 paid with a discount of 0 adds the payment row alone.
        if (aMoney == Currency())
            return;
        TClientDataSet rows;
        // The same bill, type, key and payment type together make a duplicate, whatever the
        // amount. A repeated call for a bill whose row is already stored adds nothing, finds an
        // empty change log and returns true without saving.
        rows.CloneCursor(&prepay, true);
        for (rows.First(); !rows.Eof(); rows.Next())
            if (DD::text(rows, u"F_RECEIVEID"_s) == aReceiveID &&
                DD::text(rows, u"F_TYPE"_s) == u"2" && DD::text(rows, u"F_KEYID"_s) == aKeyID &&
                DD::text(rows, u"F_PAYMENTTYPE"_s) == aType)
                return;
        prepay.Append();
        prepay.FieldByName(u"F_ID"_s)->SetAsString(
            TAutoIDRuleClient().GetNewStringIDByShop(T_RECEIVE_PREPAY, gShopID));
        prepay.FieldByName(u"F_RECEIVEID"_s)->SetAsString(aReceiveID);
        prepay.FieldByName(u"F_TYPE"_s)->SetAsString(u"2"_s);
        prepay.FieldByName(u"F_GATHERING"_s)->SetAsCurrency(aMoney);
        prepay.FieldByName(u"F_REMARK"_s)->SetAsString(u"在线预约处理"_s);
        prepay.FieldByName(u"F_KEYID"_s)->SetAsString(aKeyID);
        prepay.FieldByName(u"F_PAYMENTTYPE"_s)->SetAsString(aType);
        prepay.Post();
    };
    add(aPaymentType, aAmount);
    add(u"优惠折扣"_s, aDiscount);
    if (prepay.ChangeCount() == 0)
        return true;
    int errors = 0;
    QString message;
    try {
        TReceiveRuleClient().SaveReceivePrepay(prepay.Delta(), errors, message);
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"TDestineForm.AppendReceivePrepay"_s);
        return false;
    }
    if (errors != 0)
        return false;
    // Merged only after the server reported no errors. An empty log is also what makes the next
    // call read the stored rows afresh.
    prepay.MergeChangeLog();
    return true;
}

// Binds the live list to the report, so the report covers the rows of the current tab. Exceptions
// from loading the template and from aShow are both caught here and give false.
bool TDestineDayList::PrintDayList(const QString& aProgramFolder,
                                   const std::function<void(TReport&)>& aShow)
{
    const QString file = aProgramFolder + u"/Report/DestineBrowse.frf"_s;
    if (!QFileInfo::exists(file)) {
        MsgBox(u"报表文件不存在: "_s + QDir::toNativeSeparators(file), MB::ICONINFORMATION);
        return false;
    }
    TClientDataSet& rows = m_logic.cdsOneDayDestine;
    // The report walks the rows from the first; the list keeps the focused one.
    const int place = rows.Active() ? rows.RecNo() : 0;
    bool shown = false;
    try {
        TReport report(u"预约列表"_s);
        report.LoadFromFile(file);
        // The dates of the range, where the template has a place for them.
        report.SetMemoFirstLine(u"StartDate", m_logic.DayStart.left(10));
        report.SetMemoFirstLine(u"EndDate", m_logic.DayEnd.left(10));
        report.BindDataSet(u"cdsOneDayDestine"_s, &rows);
        aShow(report);
        shown = true;
    } catch (const std::exception& e) {
        MsgBox(u"打印失败:"_s + exceptionMessage(e), MB::ICONINFORMATION);
    }
    // Record numbers start at 1, and 0 means there was no row to return to. The number is capped
    // at the current count: place 7 in a list that now has 5 rows goes to row 5.
    if (place > 0 && rows.Active() && !rows.IsEmpty())
        rows.SetRecNo(qMin(place, rows.RecordCount()));
    // Runs after success and after a caught failure alike, so relative paths used later don't
    // depend on where the report code left the working folder.
    QDir::setCurrent(aProgramFolder);
    return shown;
}
