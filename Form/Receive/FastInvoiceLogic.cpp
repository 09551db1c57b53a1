/*
 * Turns typed or swiped text into room and hand-tag ids, keeps in-memory lists of opened bills and
 * checked-out hand tags, and carries out deletions and cabinet card writes. Room and tag lookups
 * scan clones of the shared datasets, while hand-tag approval, checkout polling, deletion and
 * state updates go through rule clients. The two lists belong to the object: bills enter through
 * AddBill and leave through RemoveBill, which DeleteBill calls once the server has stored the
 * deletion. LastCheckoutTime carries over from one checkout poll to the next, so it decides what
 * the next poll asks for.
 */
#include "FastInvoiceLogic.h"

#include "CardReaders.h"
#include "CheckoutGateway.h"

#include "AppInfo.h"
#include "Kiv.Log.Analysis.h"
#include "Kiv.Logger.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "proxies/CheckOutRuleClient.h"
#include "proxies/HandBrandRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "relay/KivServiceDefineUnt.h"

#include <QRandomGenerator>

using namespace Qt::StringLiterals;

namespace {

// The first row of a shared dataset whose aKeyField equals aKey, in a clone so the shared
// cursor stays; false when there is none.
bool fivFind(TClientDataSet* TCdsDSSM::*aMember, const QString& aKeyField, const QString& aKey,
             TClientDataSet& oRow)
{
    TClientDataSet* rows = CdsDataSet(aMember);
    // A dataset that is missing, closed or lacks the key field counts as "not found", so callers
    // can try several keys in a row without checking each one.
    if (!rows || !rows->Active() || !rows->FindField(aKeyField))
        return false;
    oRow.CloneCursor(rows, true);
    // Linear scan with an exact, case-sensitive comparison; on a hit oRow stays on the matching
    // row, which is where callers read their fields.
    for (oRow.First(); !oRow.Eof(); oRow.Next()) {
        if (oRow.FieldByName(aKeyField)->AsString() == aKey)
            return true;
    }
    return false;
}

// A dataset that was never loaded counts as empty, so the user gets the "download again" text
// instead of being told the input is wrong.
bool fivIsEmpty(TClientDataSet* TCdsDSSM::*aMember)
{
    TClientDataSet* rows = CdsDataSet(aMember);
    return !rows || !rows->Active() || rows->IsEmpty();
}

// Makes a quoted literal with inner quotes doubled: A'1 becomes 'A''1'.
QString fivQuoted(const QString& aText)
{
    QString t = aText;
    t.replace(u'\'', u"''"_s);
    return u'\'' + t + u'\'';
}

} // namespace

TFastInvoiceLogic::AppendAndSaveReceive TFastInvoiceLogic::DefaultAppendAndSaveReceive()
{
    // The classic cashier opens the bill unseen, with what its new bill gets: the check-in
    // item, the room's charges and the promotions of the day.
    return [](const QString& aRoomID, const QString& aHandBrandID, const QString& aJoinID,
              QString& oReceiveID) {
        // The gateway call has to stay left of the &&, because it fills oReceiveID before the
        // emptiness test reads it; success without an id counts as not saved.
        return TClassicCashierGateway::AppendAndSaveReceive(aRoomID, aHandBrandID, aJoinID,
                                                            QString(), oReceiveID) &&
               !oReceiveID.isEmpty();
    };
}

bool TFastInvoiceLogic::CheckRoomInput(const QString& aText, QString& oRoomID, QString& oShow,
                                       QString& oError)
{
    // Outputs are cleared first, so empty input passes with an empty id and not one left from an
    // earlier call.
    oRoomID.clear();
    oShow.clear();
    oError.clear();
    const QString text = aText.trimmed();
    if (text.isEmpty())
        return true;
    if (fivIsEmpty(&TCdsDSSM::cdsRoom)) {
        oError = u"当前店内没有设置房间请检查！\r可尝试重新下载数据再进行操作。"_s;
        return false;
    }
    TClientDataSet row;
    // The || stops at the first hit, leaving row on it; a show number therefore wins over another
    // room's equal id.
    if (fivFind(&TCdsDSSM::cdsRoomByShop, u"F_SHOWID"_s, text, row) ||
        fivFind(&TCdsDSSM::cdsRoom, u"F_ID"_s, text, row)) {
        oRoomID = row.FieldByName(u"F_ID"_s)->AsString();
        oShow = row.FieldByName(u"F_SHOWID"_s)->AsString();
        return true;
    }
    oError = u"您输入的房间店号错误,请检查!"_s;
    return false;
}

bool TFastInvoiceLogic::CheckHandBrandInput(const QString& aText, QString& oHandBrandID,
                                            QString& oShow, QString& oError)
{
    oHandBrandID.clear();
    oShow.clear();
    oError.clear();
    const QString text = aText.trimmed();
    if (text.isEmpty())
        return true;
    if (fivIsEmpty(&TCdsDSSM::cdsHandBrandByShop)) {
        oError = u"当前店内没有设置手牌，请检查！\r可尝试重新下载数据再进行操作。"_s;
        return false;
    }
    TClientDataSet row;
    // Card number, then show number, then id: text that is one tag's card number and another's
    // show number resolves to the card's tag.
    if (!fivFind(&TCdsDSSM::cdsHandBrandByShop, u"F_CARDID"_s, text, row) &&
        !fivFind(&TCdsDSSM::cdsHandBrandByShop, u"F_SHOWID"_s, text, row) &&
        !fivFind(&TCdsDSSM::cdsHandBrandByShop, u"F_ID"_s, text, row)) {
        oError = u"您输入的手牌错误,请检查! \r可下载数据再重试。"_s;
        return false;
    }
    // Both outputs are filled before the server is asked, so after a refusal they still name the
    // tag; only the return value says whether it may be opened.
    oHandBrandID = row.FieldByName(u"F_ID"_s)->AsString();
    oShow = row.FieldByName(u"F_SHOWID"_s)->AsString();
    THandBrandRuleClient proxy;
    QString message;
    if (!proxy.CheckHandBrand(gShopID, QString(), oHandBrandID, message)) {
        oError = message;
        return false;
    }
    return true;
}

QString TFastInvoiceLogic::NewJoinID(const QTime& aTime, QChar aLetter)
{
    // 09:05 with K gives "0905K"; the hour and minute are zero-padded, so the length is fixed.
    return aTime.toString(u"HHmm"_s) + aLetter;
}

QString TFastInvoiceLogic::NewJoinID()
{
    // bounded(26) yields 0 to 25, which maps to A through Z.
    const QChar letter(char16_t(u'A' + QRandomGenerator::global()->bounded(26)));
    return NewJoinID(Clock::currentDateTime().time(), letter);
}

bool TFastInvoiceLogic::IsHandBrandInBillList(const QString& aHandBrand) const
{
    const QString tag = aHandBrand.trimmed();
    // A bill without a hand tag has an empty middle part, as in "301//0905K", and would otherwise
    // match an empty tag.
    if (tag.isEmpty())
        return false;
    for (const TBillRow& row : m_bills) {
        // room/hand tag/group: only the hand-tag part names the tag.
        if (row.Value.section(u'/', 1, 1) == tag)
            return true;
    }
    return false;
}

void TFastInvoiceLogic::AddBill(const QString& aReceiveID, const QString& aValue)
{
    // Adding an id that is already listed changes nothing; the first value stays.
    if (!HasBill(aReceiveID))
        m_bills << TBillRow{aReceiveID, aValue};
}

bool TFastInvoiceLogic::HasBill(const QString& aReceiveID) const
{
    for (const TBillRow& row : m_bills)
        if (row.ReceiveID == aReceiveID)
            return true;
    return false;
}

void TFastInvoiceLogic::RemoveBill(const QString& aReceiveID)
{
    m_bills.removeIf([&](const TBillRow& r) { return r.ReceiveID == aReceiveID; });
}

bool TFastInvoiceLogic::RefreshCheckoutHandBrands()
{
    TCheckOutRuleClient proxy;
    TClientDataSet rows;
    rows.SetData(proxy.GetCheckoutHandBrands(
        LastCheckoutTime.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s), gShopID));
    // With no rows LastCheckoutTime stays put, so the next poll asks from the same moment.
    if (!rows.Active() || rows.IsEmpty())
        return false;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString show = rows.FieldByName(u"F_SHOWID"_s)->AsString();
        const TDateTime at = rows.FieldByName(u"F_DATETIME"_s)->AsDateTime();
        bool listed = false;
        for (const TCheckoutRow& r : m_checkouts)
            listed = listed || r.HandBrand == show;
        if (!listed)
            m_checkouts << TCheckoutRow{show, rows.FieldByName(u"F_ID"_s)->AsString() + u' ' +
                                                  at.toDateTime().toString(u"HH:mm:ss"_s)};
        // Moves on for tags already listed too. A last row at 14:05:09 makes the next request
        // start at 14:05:10, the request text being precise to the second.
        LastCheckoutTime = at.addSecs(1);
    }
    return true;
}

bool TFastInvoiceLogic::TakeCheckedOut(const QString& aHandBrand)
{
    const QString tag = aHandBrand.trimmed();
    for (qsizetype i = 0; i < m_checkouts.size(); ++i) {
        // Removing one entry is enough, since the refresh lists each number once.
        if (m_checkouts.at(i).HandBrand == tag) {
            m_checkouts.removeAt(i);
            return true;
        }
    }
    return false;
}

QString TFastInvoiceLogic::DeleteRefusal(int aLimitMinutes, TDateTime aOpened, TDateTime aNow)
{
    // A limit of zero or less turns deletion off altogether.
    if (aLimitMinutes < 1)
        return u"系统不允许删除接待单，如有需要删除，请联系管理员设置."_s;
    // The limit itself is still allowed: with 30 minutes and a bill opened at 10:00:00, 10:30:00
    // passes and 10:30:01 is refused. Widening before the multiplication keeps a large limit from
    // overflowing int.
    if (aNow > aOpened.addSecs(qint64(aLimitMinutes) * 60))
        return u"接待时间已经超过系统设置的可删除时间["_s + QString::number(aLimitMinutes) +
               u"]分钟，不可以删除."_s;
    return {};
}

bool TFastInvoiceLogic::DeleteBill(const QString& aReceiveID, QString& oMessage)
{
    oMessage.clear();
    TReceiveRuleClient receives;
    TClientDataSet bill(u"cdsReceive"_s);
    bill.SetData(receives.GetByID(aReceiveID));
    // A bill that can't be loaded returns false with oMessage empty, unlike a refusal or a failed
    // save.
    if (!bill.Active() || !bill.Locate(u"F_ID"_s, OleVariant(aReceiveID)))
        return false;
    oMessage = DeleteRefusal(gShopWorkerQueueParameter.ShoesBarDelReceiveMinute,
                             bill.FieldByName(u"F_DATETIME"_s)->AsDateTime(), Clock::now());
    if (!oMessage.isEmpty())
        return false;
    // Room, tag and the full snapshot are taken while the cursor is still on the bill; after
    // Delete they could no longer be read from it.
    const QString room = bill.FieldByName(u"F_ROOMID"_s)->AsString();
    const QString tag = bill.FieldByName(u"F_HANDBRANDID"_s)->AsString();
    const OleVariant before = bill.Data();
    bill.Delete();
    int errors = 0;
    QString message;
    receives.Save(bill.Delta(), OleVariant(), errors, message);
    // Both a positive count and -1 mean failure. Returning here leaves the bill listed and its
    // room and hand tag untouched.
    if (errors > 0 || errors == -1) {
        oMessage = u"有错误产生，请检查！"_s + message;
        return false;
    }
    bill.MergeChangeLog();
    RemoveBill(aReceiveID);
    if (gSystemParameter.IsDataUpLoad) {
        TKivLogAnalysis log;
        log.SetOperating(u"【快速开单】"_s);
        log.SetcdsReceive(before);
        // The deletion is stored: a journal that cannot be sent keeps its rows for later.
        try {
            // MergeChangeLog has already emptied the bill's own delta, so the deletion is replayed
            // on a copy of the snapshot to give the journal one.
            TClientDataSet again(u"cdsReceive"_s);
            again.SetData(before);
            again.Locate(u"F_ID"_s, OleVariant(aReceiveID));
            again.Delete();
            log.AnalyseLog(again.Delta(), {u"T_RECEIVE"_s});
        } catch (const std::exception& e) {
            TKivLogger::LogException(e, u"TFastInvoiceLogic.DeleteReceive journal"_s);
        }
    }
    // The bill is already gone from here on, so a failed room or hand-tag update only shows a
    // message and the result stays true.
    if (!room.isEmpty()) {
        TRoomRuleClient rooms;
        // The notifications go out only after the room's state was updated.
        if (rooms.UpdateStateByID(fivQuoted(room), false)) {
            rooms.AsyncNotifyGenerateRoom(gShopID);
            TKivService::SendUpdateRoomStateToSmart(fivQuoted(room));
        } else {
            MsgBox(u"更新房间时出错，请检查！"_s, MB::ICONINFORMATION);
        }
    }
    if (!tag.isEmpty()) {
        THandBrandRuleClient tags;
        if (!tags.UpdateStateByID(fivQuoted(tag)))
            MsgBox(u"更新手牌时出错，请检查！"_s, MB::ICONINFORMATION);
    }
    return true;
}

QString TFastInvoiceLogic::CabinetCardOf(const QString& aHandBrandShow)
{
    TClientDataSet row;
    // An unknown tag, a dataset without the card field and a tag with no card all give an empty
    // string.
    if (!fivFind(&TCdsDSSM::cdsHandBrandByShop, u"F_SHOWID"_s, aHandBrandShow, row) ||
        !row.FindField(u"F_CABINETLOCKCARDID"))
        return {};
    return row.FieldByName(u"F_CABINETLOCKCARDID"_s)->AsString();
}

bool TFastInvoiceLogic::IssueCabinetCard(int aCabinetLockType, const QString& aCardID,
                                         const QString& aHandBrandShow, QString& oMessage)
{
    switch (aCabinetLockType) {
    case 1:
        return RFCardIssuer().IssueRF003Card(aCardID, oMessage);
    case 2:
        // Only type 2 also passes the tag's show number, as the box id.
        return RFCardIssuer().IssueRF003CardWithBoxId(aCardID, aHandBrandShow, oMessage);
    case 3:
        return DoorLockEncoder().MakeSlockGuestCard(aCardID, oMessage);
    default:
        // Any other type has no encoder to write to, so it succeeds without touching oMessage.
        return true;
    }
}
