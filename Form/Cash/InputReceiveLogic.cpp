/*
 * Finds open bills by room, hand tag, bill id, group or worker and gathers them, with their
 * consumption, prepay and ticket rows, into shared datasets that make up the cashier's checkout.
 * AddToCheckOut is the main path: LookUp turns the typed text into a server query, AddReceives
 * checks and appends the result, then the member is loaded and the prices are recalculated. Start
 * seeds the member and master card that later bills are compared with, so it belongs before the
 * first add. Two datasets share a name: irlShared(&TCdsDSSM::cdsReceive) is the checkout, while
 * the plain member cdsReceive is the list of open bills still to choose from. The rest loads a
 * single bill, handles cabinet cards and edits the header of the current bill.
 */
#include "InputReceiveLogic.h"

#include "CashHost.h"

#include "AppInfo.h"
#include "HandBrandSwitchRoutines.h"
#include "Kiv.Cash.Behavior.h"
#include "MessageBox.h"
#include "NewRowIds.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/ExpenseCardRuleClient.h"
#include "proxies/HandBrandRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/TicketRuleClient.h"

#include <QDateTime>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

TClientDataSet* irlShared(TClientDataSet* TCdsDSSM::*aMember)
{
    return CdsDataSet(aMember);
}

// A missing field, a null and an empty string all come back as an empty string, so the comparisons
// in this code treat them alike.
QString irlText(const TClientDataSet& ds, const QString& aField)
{
    const TField* f = ds.FindField(aField);
    return f && !f->IsNull() ? f->AsString() : QString();
}

// A look-up over all rows of a shared dataset, whatever its filter and cursor.
QString irlLookUp(TClientDataSet* ds, const QString& aKey, const QString& aValue,
                  const QString& aResult)
{
    // An empty value never matches a row with a blank key. Callers read an empty result as "not
    // found", and asking for the key field itself serves as an existence test.
    if (!ds || !ds->Active() || aValue.isEmpty())
        return {};
    // The clone shares the rows but has its own cursor, and the true argument starts it without
    // the source's filter, so the current row of the shared dataset does not move.
    TClientDataSet all(ds->Name());
    all.CloneCursor(ds, true);
    const OleVariant v = all.Lookup(aKey, {OleVariant(aValue)}, aResult);
    return v.isNull() ? QString() : v.toString();
}

// Makes a quoted literal for the id lists sent to the server: A1 becomes 'A1', and an inner quote
// is doubled, so A'1 becomes 'A''1'.
QString irlQuoted(const QString& aID)
{
    QString s = aID;
    return u'\'' + s.replace(u'\'', u"''"_s) + u'\'';
}

// A dataset takes the packet as its data when it has none, else appends its rows.
void irlTakeOrAppend(TClientDataSet* ds, const OleVariant& aPacket)
{
    if (!ds || aPacket.isNull())
        return;
    // SetData replaces everything, so it must not run on a dataset that holds rows of other bills.
    // IsEmpty respects an active filter, so callers whose dataset may be filtered switch the
    // filter off first.
    if (!ds->Active() || ds->IsEmpty())
        ds->SetData(aPacket);
    else
        ds->AppendData(aPacket);
}

bool irlIsOpen(const TClientDataSet* ds)
{
    return ds && ds->Active();
}

// Deletes the rows of aReceiveID without a trace in the change log: the bill only leaves
// the checkout, and the other bills' pending changes stay as they are.
void irlDropRows(TClientDataSet* ds, const QString& aField, const QString& aReceiveID)
{
    if (!irlIsOpen(ds))
        return;
    const QString filter = ds->Filter();
    const bool filtered = ds->Filtered();
    // With the filter on, hidden rows of the bill would be skipped and stay behind. Filter and
    // logging are put back at the end; the cursor is not.
    ds->SetFiltered(false);
    const bool log = ds->LogChanges();
    ds->SetLogChanges(false);
    // Delete already moves to the following row, so Next runs just when a row is kept; calling
    // both would skip a row.
    for (ds->First(); !ds->Eof();) {
        if (irlText(*ds, aField) == aReceiveID)
            ds->Delete();
        else
            ds->Next();
    }
    ds->SetLogChanges(log);
    ds->SetFilter(filter);
    ds->SetFiltered(filtered);
}

} // namespace

// Keeps the time of the first key since the last Leave; 0 means no key yet, and later keys do not
// restart the clock.
void TTypingSpeedTest::KeyDown(qint64 aNow)
{
    if (m_keydown == 0)
        m_keydown = aNow;
}

void TTypingSpeedTest::Paste(qint64 aNow)
{
    // Backdates the start so that the limit is already exceeded. With m_wait at 200 and a paste at
    // 1000 the start becomes 790, and leaving at once gives 210, which is over 200 and so not a
    // swipe.
    m_keydown = aNow - m_wait - 10;
}

// True when the whole entry, from first key to leaving the box, took no longer than m_wait. The
// start time is cleared either way, so each call closes one entry.
bool TTypingSpeedTest::Leave(qint64 aNow)
{
    // A box left without a key pressed (text set by the program) counts as typed by hand too.
    const bool swiped = m_keydown != 0 && aNow - m_keydown <= m_wait;
    m_keydown = 0;
    return swiped;
}

TInputReceiveLogic::TInputReceiveLogic(TCashHost& aHost) : m_host(aHost) {}

// Takes the member and master card from the current row of the checkout, so that bills added later
// are held against what is already there.
void TInputReceiveLogic::Start()
{
    FIsGetMasterCardId = false;
    FOldMasterCardId.clear();
    TClientDataSet* receive = irlShared(&TCdsDSSM::cdsReceive);
    if (!irlIsOpen(receive) || receive->IsEmpty())
        return;
    OldClientID = irlText(*receive, u"F_CLIENTID"_s);
    OldClientPassword = irlText(*receive, u"F_PASSWORD"_s);
    if (gShopWorkerQueueParameter.IsUseVODMode) {
        // The flag means the master card is known, even if it is known to be empty. It is set
        // before the tag is examined, so a first bill without a tag fixes an empty master card for
        // the checkout.
        FIsGetMasterCardId = true;
        const QString tag = irlText(*receive, u"F_HANDBRANDID"_s);
        if (!tag.isEmpty()) {
            TExpenseCardRuleClient proxy;
            FOldMasterCardId = proxy.GetMasterCardIdByHandBeandId(tag);
        }
    }
}

// Resolves the typed text to an id and picks the matching query code: room 1, hand tag 2, group 3,
// bill 4, worker 5. A null result means nothing was asked; for an unknown tag or worker, or a tag
// not handed out, the user has been told by then.
OleVariant TInputReceiveLogic::LookUp(TReceiveKeyKind aKind, const QString& aText)
{
    QString key = aText;
    int prior = 0;
    switch (aKind) {
    case TReceiveKeyKind::Room: {
        // An unknown room number is not refused: the text itself goes to the server, so a room's
        // own id works as well.
        const QString id = irlLookUp(irlShared(&TCdsDSSM::cdsRoomByShop), u"F_SHOWID"_s, aText,
                                     u"F_ID"_s);
        key = id.isEmpty() ? aText : id;
        prior = 1;
        break;
    }
    case TReceiveKeyKind::HandBrand: {
        TClientDataSet* tags = irlShared(&TCdsDSSM::cdsHandBrand);
        // The first hit wins: the card id, then the number shown on the tag in this shop, then the
        // tag's own id. A text that matches several of these resolves by that order.
        key = irlLookUp(tags, u"F_CARDID"_s, aText, u"F_ID"_s);
        if (key.isEmpty())
            key = irlLookUp(irlShared(&TCdsDSSM::cdsHandBrandByShop), u"F_SHOWID"_s, aText,
                            u"F_ID"_s);
        if (key.isEmpty())
            key = irlLookUp(tags, u"F_ID"_s, aText, u"F_ID"_s);
        if (key.isEmpty()) {
            MsgBox(u"【手牌:"_s + aText + u"】不存在！"_s, MB::ICONINFORMATION);
            return {};
        }
        if (!IsHandBrandActivated(key)) {
            MsgBox(u"手牌 未发牌！"_s, MB::ICONINFORMATION);
            return {};
        }
        prior = 2;
        break;
    }
    case TReceiveKeyKind::ReceiveID:
        prior = 4;
        break;
    case TReceiveKeyKind::JoinID:
        prior = 3;
        break;
    case TReceiveKeyKind::WorkerId:
        // The query takes the worker's F_ARCHIVESID, not the number typed, so a worker row where
        // that field is blank gets the same message as an unknown number.
        key = irlLookUp(irlShared(&TCdsDSSM::cdsWorker), u"F_ID"_s, aText, u"F_ARCHIVESID"_s);
        if (key.isEmpty()) {
            MsgBox(u"【工号:"_s + aText + u"】不存在！"_s, MB::ICONINFORMATION);
            return {};
        }
        prior = 5;
        break;
    case TReceiveKeyKind::None:
        return {};
    }
    TReceiveRuleClient proxy;
    return proxy.GetNotCheckOutByPriorType(gShopID, key, prior);
}

// Tests the checkout, not the open-bill list of the same name, and sees bills that a filter hides.
bool TInputReceiveLogic::isSharedBill(const QString& aReceiveID) const
{
    return !irlLookUp(irlShared(&TCdsDSSM::cdsReceive), u"F_ID"_s, aReceiveID, u"F_ID"_s)
                .isEmpty();
}

// Adds the packet's bills to the checkout. Returns the room whose other open bills should follow,
// or an empty string when there is nothing more to add or the packet was refused.
QString TInputReceiveLogic::AddReceives(const OleVariant& aPacket, TReceiveKeyKind aKind,
                                        const QString& aText)
{
    if (aPacket.isNull())
        return {};
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    TClientDataSet bills;
    bills.SetData(aPacket);
    // Bills of a group are paid together: if the first bill found has a group, the packet is
    // replaced by that group's open bills. For example, a tag that finds one bill of group G
    // continues with the bills of G. A group look-up has them already and skips this.
    if (!shop.IsCheckoutingCancelGroup && !bills.IsEmpty() && aKind != TReceiveKeyKind::JoinID) {
        bills.First();
        const QString join = irlText(bills, u"F_JOINID"_s);
        if (!join.isEmpty())
            bills.SetData(TReceiveRuleClient().GetNotCheckOutJoinID(gShopID, join,
                                                                    shop.IsAutoLoadByJoinId));
    }

    if (bills.IsEmpty()) {
        // Explains an empty result for a hand tag. The packet no longer says which tag was meant,
        // so the typed text is resolved again, and the message shows the last checkout within 24
        // hours if there was one.
        if (aKind == TReceiveKeyKind::HandBrand) {
            TClientDataSet* tags = irlShared(&TCdsDSSM::cdsHandBrand);
            QString tag;
            for (const QString& key : {u"F_CARDID"_s, u"F_SHOWID"_s, u"F_ID"_s}) {
                tag = irlLookUp(tags, key, aText, u"F_ID"_s);
                if (!tag.isEmpty())
                    break;
            }
            if (!tag.isEmpty()) {
                const QString show = irlLookUp(tags, u"F_ID"_s, tag, u"F_SHOWID"_s);
                const QString last =
                    TReceiveRuleClient().GetLastCheckoutTimeByHandBrand(tag, 24);
                const QDateTime at = QDateTime::fromString(last, u"yyyy-MM-dd HH:mm:ss"_s);
                if (!last.isEmpty())
                    MsgBox(u"【手牌:"_s + show + u"】没有接待信息！"_s + u'\n' +
                               u"最近结账时间:"_s +
                               (at.isValid() ? at.toString(u"MM/dd HH:mm"_s) : last),
                           MB::ICONINFORMATION);
                else
                    MsgBox(u"【手牌:"_s + show + u"】24小时之内没有接待信息！"_s,
                           MB::ICONINFORMATION);
            }
        }
        // FocusValue is an optional callback, so it is tested before each call.
        if (FocusValue)
            FocusValue();
        return {};
    }

    // Every bill is checked before any is added; the member and master card of the checkout
    // change only when the whole look-up is taken.
    QString client = OldClientID;
    QString password = OldClientPassword;
    bool haveMaster = FIsGetMasterCardId;
    QString master = FOldMasterCardId;
    // Each proxy holds a connection of the pool while it lives: one at a time here.
    for (bills.First(); !bills.Eof(); bills.Next()) {
        m_host.LoadHangReceiveCaption(irlQuoted(irlText(bills, u"F_ID"_s)));
        if (shop.IsUseVODMode) {
            const QString card = irlText(bills, u"F_ExpenseCardID"_s);
            const QString billMaster =
                card.isEmpty() ? QString() : TExpenseCardRuleClient().GetMasterCardIdByCardId(card);
            // An empty master card counts as a value here. Once the first bill has fixed master
            // card M, a bill without a card is refused, as is one with another master card.
            if (!haveMaster) {
                haveMaster = true;
                master = billMaster;
            } else if (billMaster != master) {
                MsgBox(u"对不起,不是同一消费卡主卡的两张单不能同时结帐!"_s, MB::ICONINFORMATION);
                return {};
            }
        }
        const QString member = irlText(bills, u"F_CLIENTID"_s);
        // Unlike the master card, a missing member fits with anyone. Bills with members none, A,
        // none pass and make A the member of the checkout; a further bill of member B is refused.
        if (member.isEmpty())
            continue;
        if (client.isEmpty()) {
            client = member;
            password = irlText(bills, u"F_PASSWORD"_s);
        } else if (member != client) {
            MsgBox(u"对不起,不是同一会员的两张单不能同时结帐!"_s, MB::ICONINFORMATION);
            return {};
        }
    }
    OldClientID = client;
    OldClientPassword = password;
    FIsGetMasterCardId = haveMaster;
    FOldMasterCardId = master;

    // Bills already collected stay once.
    bills.SetLogChanges(false);
    // Logging is off so the dropped rows do not travel as deletions in the packet handed over
    // below. Dropping them before the detail rows are fetched also keeps the collected bills'
    // lines from being appended twice.
    for (bills.First(); !bills.Eof();) {
        if (isSharedBill(irlText(bills, u"F_ID"_s)))
            bills.Delete();
        else
            bills.Next();
    }
    QStringList quoted;
    for (bills.First(); !bills.Eof(); bills.Next()) {
        const QString id = irlText(bills, u"F_ID"_s);
        quoted << irlQuoted(id);
        irlTakeOrAppend(irlShared(&TCdsDSSM::cdsReceivePrepay),
                        TReceiveRuleClient().GetReceivePerpayByID(id));
        irlTakeOrAppend(irlShared(&TCdsDSSM::cdsBathAmount), TConsumeRuleClient().GetBathAmount(id));
        irlTakeOrAppend(irlShared(&TCdsDSSM::cdsOverNightAmount),
                        TConsumeRuleClient().GetOverNightAmount(id));
        // One fetch fills both ticket datasets, so they receive the same rows.
        const OleVariant ticket = TTicketRuleClient().GetByReceiveID(id);
        irlTakeOrAppend(irlShared(&TCdsDSSM::cdsTicketEdit), ticket);
        irlTakeOrAppend(irlShared(&TCdsDSSM::cdsTicketClone), ticket);
    }
    if (!bills.IsEmpty()) {
        // The rows are handed over without pending changes. ChangeHeader tells a new bill by its
        // inserted status, and these bills exist on the server.
        bills.MergeChangeLog();
        irlTakeOrAppend(irlShared(&TCdsDSSM::cdsReceive), bills.Data());
    }
    // Lines and workers are fetched once for all new bills with a list such as 'A1','A2'. If each
    // bill was already collected the list is empty and no query is made.
    if (!quoted.isEmpty()) {
        const QString list = quoted.join(u',');
        if (TClientDataSet* lines = irlShared(&TCdsDSSM::cdsConsume)) {
            // irlTakeOrAppend asks IsEmpty, which sees just the filtered rows. A filter hiding
            // every row would make the dataset look empty, and the lines of the bills already
            // collected would be replaced.
            lines->SetFiltered(false);
            irlTakeOrAppend(lines, TConsumeRuleClient().GetByReceiveIDS(list));
        }
        const OleVariant workers = TConsumeRuleClient().GetConsumeWorkerByRecieveIDS(list);
        if (TClientDataSet* shared = irlShared(&TCdsDSSM::cdsConsumeWorker)) {
            shared->SetFiltered(false);
            irlTakeOrAppend(shared, workers);
        }
        TClientDataSet& own = m_host.CashConsumeWorker();
        own.SetFiltered(false);
        irlTakeOrAppend(&own, workers);
    }

    // Further bills of the room are suggested just for a hand tag. The follow-up call passes Room
    // as its kind and ends here, so the chain stops after one extra round.
    if (aKind != TReceiveKeyKind::HandBrand || bills.IsEmpty())
        return {};
    // When several bills were added, the room of the last one decides.
    bills.Last();
    const QString room = irlText(bills, u"F_ROOMID"_s);
    if (room.isEmpty())
        return {};
    bool report =
        irlLookUp(irlShared(&TCdsDSSM::cdsRoom), u"F_ID"_s, room, u"F_ISCHECKOUTALL"_s) == u"1"_s;
    const int byRoom = shop.IsLoadReceiveByRoom;
    if (byRoom == 1 || byRoom == 2)
        report = true;
    // This can also overrule the room's own flag: F_ISCHECKOUTALL of 1 with the setting at 2 and a
    // type 7 row for the room returns an empty string. With the setting at 1 the smart boxes are
    // not examined.
    if (byRoom == 2) {
        // A room with a smart box of these kinds keeps its other guests' bills apart.
        TClientDataSet* smart = irlShared(&TCdsDSSM::cdsSmartList);
        if (irlIsOpen(smart)) {
            TClientDataSet all(smart->Name());
            all.CloneCursor(smart, true);
            for (all.First(); !all.Eof(); all.Next()) {
                const int type = irlText(all, u"F_TYPE"_s).toInt();
                if (irlText(all, u"F_ROOMID"_s) == room && (type == 7 || type == 12))
                    report = false;
            }
        }
    }
    return report ? room : QString();
}

// Brings the shared member record in line with the checkout. In VOD mode an open record is kept as
// it is; otherwise it is fetched again on each call, or closed when there is no member.
void TInputReceiveLogic::loadClient()
{
    TClientDataSet* client = irlShared(&TCdsDSSM::cdsClient);
    if (!client)
        return;
    if (gShopWorkerQueueParameter.IsUseVODMode) {
        TClientDataSet* receive = irlShared(&TCdsDSSM::cdsReceive);
        const QString card =
            irlIsOpen(receive) && !receive->IsEmpty() ? irlText(*receive, u"F_ExpenseCardID"_s)
                                                      : QString();
        if (!client->Active() && !card.isEmpty()) {
            int errors = 0;
            const OleVariant member = TExpenseCardRuleClient().GetClientByCardId(card, errors);
            if (errors == 0) {
                client->SetData(member);
                // A special card does not count as the member's own record, so the dataset is
                // closed again. After that, as after a failed card query, the look-up by
                // OldClientID below gets its turn.
                const QString type = irlText(*client, u"F_CARDTYPEID"_s);
                if (irlLookUp(irlShared(&TCdsDSSM::cdsVCardType), u"F_ID"_s, type,
                              u"F_IsSpecialCard"_s) == u"1"_s)
                    client->Close();
            }
        }
        if (!client->Active() && !OldClientID.isEmpty())
            client->SetData(TClientRuleClient().GetByID(OldClientID));
        return;
    }
    // Without this the member of an earlier bill would stay loaded.
    if (OldClientID.isEmpty()) {
        client->Close();
        return;
    }
    if (gShopWorkerQueueParameter.EnableOnlineMemberService) {
        // Emptied first, because a null reply leaves the dataset untouched and the previous member
        // would remain.
        if (client->Active())
            client->EmptyDataSet();
        irlTakeOrAppend(client, m_host.OnlineClientByID(OldClientID));
        return;
    }
    client->SetData(TClientRuleClient().GetByID(OldClientID));
}

// Runs after bills are added or removed. The prices come first, so the pay code is requested after
// the lines have been recalculated.
void TInputReceiveLogic::repriceAndPayCode()
{
    TClientDataSet* lines = irlShared(&TCdsDSSM::cdsConsume);
    if (irlIsOpen(lines))
        TCashCalcBehavior::CalcConsumeSumPrice(u"-1"_s, false);
    if (gShopWorkerQueueParameter.IsClientCashWeChatCode && irlIsOpen(lines) &&
        m_host.IsClientCashOpen())
        m_host.CreateQRCode();
}

void TInputReceiveLogic::AddToCheckOut(TReceiveKeyKind aKind, const QString& aText)
{
    TClientDataSet* receive = irlShared(&TCdsDSSM::cdsReceive);
    // Loading moves the cursor, so the current bill is remembered here and found again at the end.
    // With an empty checkout there is nothing to return to.
    const QString at = irlIsOpen(receive) && !receive->IsEmpty()
                           ? irlText(*receive, u"F_ID"_s)
                           : QString();
    // A failed look-up gives a null packet, which AddReceives ignores; the member and prices are
    // still refreshed. When a room comes back, its open bills are added in a second round, where
    // the bill just added is dropped as a duplicate.
    const QString room = AddReceives(LookUp(aKind, aText), aKind, aText);
    if (!room.isEmpty())
        AddReceives(TReceiveRuleClient().GetNotCheckOutByPriorType(gShopID, room, 1),
                    TReceiveKeyKind::Room, room);
    loadClient();
    repriceAndPayCode();
    if (!at.isEmpty() && irlIsOpen(receive))
        receive->Locate(u"F_ID"_s, OleVariant(at));
}

// Puts the bill back on the open-bill list, then takes its rows out of the checkout. Unknown and
// empty ids are ignored.
void TInputReceiveLogic::RemoveBill(const QString& aReceiveID)
{
    TClientDataSet* receive = irlShared(&TCdsDSSM::cdsReceive);
    // Locate also makes the bill the current row, which the copy below reads. The copy therefore
    // has to come before irlDropRows.
    if (!irlIsOpen(receive) || aReceiveID.isEmpty() ||
        !receive->Locate(u"F_ID"_s, OleVariant(aReceiveID)))
        return;
    // Skipped when the open-bill list has not been loaded or already shows the bill, so it is not
    // listed twice.
    if (cdsReceive.Active() && !cdsReceive.Locate(u"F_ID"_s, OleVariant(aReceiveID))) {
        cdsReceive.Append();
        for (int i = 0; i < cdsReceive.FieldCount(); ++i) {
            TField* to = cdsReceive.Field(i);
            // Other kinds, such as calculated and look-up fields, have no stored value to write.
            if (to->FieldKind() != fkData)
                continue;
            if (const TField* from = receive->FindField(to->FieldName()))
                to->SetValue(from->Value());
        }
        cdsReceive.Post();
    }
    // The bill row and its detail rows go together; lines left behind would still take part in the
    // repricing that follows.
    irlDropRows(receive, u"F_ID"_s, aReceiveID);
    irlDropRows(irlShared(&TCdsDSSM::cdsConsume), u"F_RECEIVEID"_s, aReceiveID);
    irlDropRows(irlShared(&TCdsDSSM::cdsReceivePrepay), u"F_RECEIVEID"_s, aReceiveID);
    irlDropRows(irlShared(&TCdsDSSM::cdsConsumeWorker), u"F_RECEIVEID"_s, aReceiveID);
    irlDropRows(&m_host.CashConsumeWorker(), u"F_RECEIVEID"_s, aReceiveID);
    repriceAndPayCode();
}

void TInputReceiveLogic::RemoveOtherBills(const QString& aKeepID)
{
    TClientDataSet* receive = irlShared(&TCdsDSSM::cdsReceive);
    if (!irlIsOpen(receive))
        return;
    // The ids are collected first because RemoveBill deletes from the same rows the clone walks
    // through.
    QStringList others;
    TClientDataSet all(receive->Name());
    all.CloneCursor(receive, true);
    for (all.First(); !all.Eof(); all.Next())
        if (irlText(all, u"F_ID"_s) != aKeepID)
            others << irlText(all, u"F_ID"_s);
    for (const QString& id : others)
        RemoveBill(id);
}

// Fills the open-bill list from the server, leaving out bills already in the checkout. The work is
// done on a local dataset, and the list receives the finished result with no pending changes.
void TInputReceiveLogic::LoadOpenBills()
{
    TReceiveRuleClient proxy;
    TClientDataSet open;
    open.SetData(proxy.GetNotCheckOut(gShopID));
    open.SetLogChanges(false);
    for (open.First(); !open.Eof();) {
        if (isSharedBill(irlText(open, u"F_ID"_s)))
            open.Delete();
        else
            open.Next();
    }
    open.MergeChangeLog();
    cdsReceive.SetData(open.Data());
}

// Moves the current row of the open-bill list towards the checkout, along with listed rows that
// share its key. Returns the bill id, or an empty string if the list is closed or empty.
QString TInputReceiveLogic::TakeFromOpenList(TReceiveKeyKind aKind)
{
    if (!cdsReceive.Active() || cdsReceive.IsEmpty())
        return {};
    // Read before the loop, which moves the cursor and deletes this very row.
    const QString id = irlText(cdsReceive, u"F_ID"_s);
    const QString join = irlText(cdsReceive, u"F_JOINID"_s);
    QString field;
    switch (aKind) {
    case TReceiveKeyKind::Room:
        field = u"F_ROOMID"_s;
        break;
    case TReceiveKeyKind::HandBrand:
        field = u"F_HANDBRANDID"_s;
        break;
    case TReceiveKeyKind::JoinID:
        field = u"F_JOINID"_s;
        break;
    default:
        field = u"F_ID"_s;
        break;
    }
    QString value = irlText(cdsReceive, field);
    // A blank key would match each row where that field is blank, so the bill id stands in and
    // just this bill leaves the list.
    if (value.isEmpty()) {
        field = u"F_ID"_s;
        value = id;
    }
    // A group outranks the chosen kind. With kind Room, a bill in room 12 and group G removes the
    // rows of G, while bills in room 12 outside G stay listed.
    if (!join.isEmpty()) {
        field = u"F_JOINID"_s;
        value = join;
    }
    cdsReceive.SetLogChanges(false);
    for (cdsReceive.First(); !cdsReceive.Eof();) {
        if (irlText(cdsReceive, field) == value || irlText(cdsReceive, u"F_ID"_s) == id)
            cdsReceive.Delete();
        else
            cdsReceive.Next();
    }
    cdsReceive.SetLogChanges(true);
    // The add goes by bill id whatever kind was chosen; AddReceives brings in the rest of the
    // group if the shop settings allow it.
    AddToCheckOut(TReceiveKeyKind::ReceiveID, id);
    return id;
}

// Finds one bill and passes its id to the cashier, without collecting anything into the checkout.
// False means that no bill was chosen.
bool TInputReceiveLogic::LoadOne(TReceiveKeyKind aKind, const QString& aText)
{
    const OleVariant packet = LookUp(aKind, aText);
    if (packet.isNull())
        return false;
    TClientDataSet bills;
    bills.SetData(packet);
    if (bills.IsEmpty()) {
        MsgBox(u"没有符合条件的接待单,请检查!可能是没有开单!"_s, MB::ICONINFORMATION);
        if (FocusValue)
            FocusValue();
        return false;
    }
    bills.First();
    // With several matches the user must agree to take the first; the default button is No, so a
    // stray Enter loads nothing.
    if (bills.RecordCount() > 1 &&
        MsgBox(u"有多条符合条件的接待单，只取得第一张单吗？"_s,
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES) {
        if (FocusValue)
            FocusValue();
        return false;
    }
    m_host.SetReceiveID(irlText(bills, u"F_ID"_s));
    return true;
}

// Returns the number shown on the tag when the card was dealt with. It is empty for an unknown
// lock card, a closed checkout, a tag without a bill, or a tag already collected when the lock
// type is not 2.
QString TInputReceiveLogic::CabinetCard(const QString& aCardID, int aCabinetLockType)
{
    TClientDataSet* tags = irlShared(&TCdsDSSM::cdsHandBrand);
    TClientDataSet* receive = irlShared(&TCdsDSSM::cdsReceive);
    const QString tag = irlLookUp(tags, u"F_CABINETLOCKCARDID"_s, aCardID, u"F_ID"_s);
    if (tag.isEmpty() || !irlIsOpen(receive))
        return {};
    const QString show = irlLookUp(tags, u"F_ID"_s, tag, u"F_SHOWID"_s);
    const bool collected =
        !irlLookUp(receive, u"F_HANDBRANDID"_s, tag, u"F_HANDBRANDID"_s).isEmpty();
    if (!collected) {
        THandBrandRuleClient proxy;
        QString message;
        // True from CheckHandBrand means the tag is free, which here means there is no bill to
        // collect. ChangeHeader reads the same answer as permission to use the tag.
        if (proxy.CheckHandBrand(gShopID, QString(), tag, message)) {
            MsgBox(u"手牌["_s + show + u"]没有接待单"_s, MB::ICONINFORMATION);
            if (FocusValue)
                FocusValue();
            return {};
        }
    }
    // Type 2 handles a tag even if its bill is already in the checkout; the other types pass on
    // the card just for a tag not yet collected.
    if (aCabinetLockType == 2) {
        const QString qr = m_host.CollectCardsWithBoxId(aCardID, show);
        if (!qr.isEmpty())
            m_host.PrintCabinetQRCode(qr, show);
    } else if (collected) {
        return {};
    } else {
        m_host.CollectCards(aCardID);
    }
    return show;
}

// Checks the whole input before writing any of it. On a refusal it returns false and oFocus names
// the box to return to; with no current bill it returns false and leaves oFocus at None.
bool TInputReceiveLogic::ChangeHeader(const TReceiveHeaderInput& aInput, THeaderFocus& oFocus)
{
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    TClientDataSet* receive = irlShared(&TCdsDSSM::cdsReceive);
    oFocus = THeaderFocus::None;
    if (!irlIsOpen(receive) || receive->IsEmpty())
        return false;
    auto refuse = [&oFocus](const QString& aText, THeaderFocus aFocus) {
        MsgBox(aText, MB::ICONINFORMATION);
        oFocus = aFocus;
        return false;
    };
    const TReceiveHeaderInput& in = aInput;
    if (in.ID.isEmpty())
        return refuse(u"单号不能为空,请检查!"_s, THeaderFocus::ID);
    // A bill the server already has; a new one waits in the checkout as an inserted row.
    const bool existing = receive->UpdateStatus() != usInserted;
    const QString oldID = irlText(*receive, u"F_ID"_s);
    const QString oldTag = irlText(*receive, u"F_HANDBRANDID"_s);
    const QString oldRoom = irlText(*receive, u"F_ROOMID"_s);
    const QString oldJoin = irlText(*receive, u"F_JOINID"_s);
    // These rules protect values the server already holds; a new bill may leave tag and room
    // blank.
    if (existing) {
        if (!shop.IsAllowSetHandBrandNull && !oldTag.isEmpty() && in.HandBrandID.isEmpty())
            return refuse(u"手牌不允许修改为空,请检查!"_s, THeaderFocus::HandBrand);
        if (!shop.IsAllowSetRoomNull && !oldRoom.isEmpty() && in.RoomID.isEmpty())
            return refuse(u"房号不允许修改为空,请检查!"_s, THeaderFocus::Room);
        if (shop.IsUseVODMode && in.HandBrandID != oldTag)
            return refuse(u"消费卡模式下手牌不允许修改,请检查!"_s, THeaderFocus::HandBrand);
    }
    // An unchanged or cleared tag needs no check.
    if (in.HandBrandID != oldTag && !in.HandBrandID.isEmpty()) {
        if (!IsHandBrandActivated(in.HandBrandID))
            return refuse(u"手牌 未发牌！"_s, THeaderFocus::HandBrand);
        THandBrandRuleClient proxy;
        QString message;
        if (!proxy.CheckHandBrand(gShopID, oldID, in.HandBrandID, message)) {
            // The offer to join rooms is made in VOD mode, where an existing bill with a changed
            // tag was refused above, so the question can come up just for a new bill. Any answer
            // but Yes refuses the tag.
            const bool join =
                shop.IsUseVODMode &&
                MsgBox(u"该手牌已经登记过,是否进行联房操作?"_s,
                       MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) == IDYES;
            if (!join)
                return refuse(message, THeaderFocus::HandBrandTaken);
        }
    }
    // A changed id must not belong to another bill on the server; keeping the old id skips the
    // query.
    if (in.ID != oldID) {
        TReceiveRuleClient proxy;
        TClientDataSet found;
        found.SetData(proxy.GetByID(in.ID));
        if (found.Active() && !found.IsEmpty())
            return refuse(u"您输入的接待单已经存在,请检查!"_s, THeaderFocus::ID);
    }

    // Every check passed: the row first (a value it cannot hold leaves it as it was and
    // journals nothing), then the journal rows, each committed alone.
    const bool upload = gSystemParameter.IsDataUpLoad;
    QString remark = irlText(*receive, u"F_REMARK"_s);
    QString move;
    // The move is added to the remark and journalled too: going from room 101 to 102 appends "
    // 换房间[101]->[102]".
    if (in.RoomID != oldRoom) {
        move = u" 换房间["_s + GetRoomShowIDByID(oldRoom) + u"]->["_s +
               GetRoomShowIDByID(in.RoomID) + u"]"_s;
        remark += move;
    }
    const QString persons =
        shop.IsUseInputPersonAmountFlow ? u"F_PersonAmount"_s : u"F_AMOUNT"_s;
    WriteReceiveHeader(*receive, in, remark, persons, !shop.AutoUpdateTotalAmount);
    // Clearing the room also counts as a move, so with upload on it leaves two journal rows, this
    // one and the one below. Both carry the new bill id, since the row has been written by now.
    if (existing && !oldRoom.isEmpty() && in.RoomID.isEmpty() && shop.IsAllowSetRoomNull &&
        upload)
        JournalReceiveHeader(in.ID, u"修改房间"_s, u"接待单房间被清空"_s);
    if (!move.isEmpty())
        JournalReceiveHeader(in.ID, u"换房间"_s, move);
    JournalJoinChange(in.ID, oldJoin, in.JoinID);
    return true;
}

// Resolves a swiped or typed text to the tag's id and shown number; both are empty when the tag is
// refused or unknown.
std::pair<QString, QString> TInputReceiveLogic::ReadCard(const QString& aText)
{
    TClientDataSet* tags = irlShared(&TCdsDSSM::cdsHandBrandByShop);
    THandBrandRuleClient proxy;
    // In this mode each read asks the server, even for a tag in the shared list, because the card
    // binding decides whether the tag may be used.
    if (gShopWorkerQueueParameter.IsUseVODMode) {
        TClientDataSet fetched;
        fetched.SetData(proxy.GetByShowID(aText, gShopID));
        const bool found = fetched.Active() && !fetched.IsEmpty();
        if (found)
            fetched.First();
        // A tag that was not found counts as visible, so it falls into the refusal below. A hidden
        // tag, with F_ISHIDE other than 0, passes without a bound card.
        const bool visible = !found || irlText(fetched, u"F_ISHIDE"_s).toInt() == 0;
        if (visible && (!found || irlText(fetched, u"F_BindExpenseCardID"_s).isEmpty())) {
            MsgBox(u"手牌["_s + aText + u"]未绑定消费卡,不允许消费!"_s, MB::ICONINFORMATION);
            return {};
        }
        const QString id = irlText(fetched, u"F_ID"_s);
        if (tags && tags->Active()) {
            tags->MergeChangeLog();
            // Appended just when missing, so repeated reads do not list the tag twice.
            if (irlLookUp(tags, u"F_ID"_s, id, u"F_ID"_s).isEmpty())
                tags->AppendData(fetched.Data());
        }
        return {id, irlText(fetched, u"F_SHOWID"_s)};
    }
    // The shared list is tried first, by id, then card, then shown number, and the first hit wins.
    for (const QString& key : {u"F_ID"_s, u"F_CardID"_s, u"F_ShowID"_s}) {
        const QString id = irlLookUp(tags, key, aText, u"F_ID"_s);
        if (!id.isEmpty())
            return {id, irlLookUp(tags, u"F_ID"_s, id, u"F_SHOWID"_s)};
    }
    TClientDataSet fetched;
    fetched.SetData(proxy.GetByShowID(aText, gShopID));
    if (!fetched.Active() || fetched.IsEmpty())
        return {};
    fetched.First();
    // Kept in the shared list so the next read of this tag can be answered without the server.
    irlTakeOrAppend(tags, fetched.Data());
    return {irlText(fetched, u"F_ID"_s), irlText(fetched, u"F_SHOWID"_s)};
}
