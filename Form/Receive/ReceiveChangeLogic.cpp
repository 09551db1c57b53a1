/*
 * Backs a dialog that moves consumption lines between open bills: it turns typed room or hand tag
 * numbers into ids, lists the open bills, tracks ticks and builds the rows to pick from and to
 * print. Text goes through ResolveSourceIds to a quoted id list, LoadSourceReceives fills the bill
 * list from it, and LoadConsumeLines fetches the lines and rebuilds the pick list. LoadBaseData
 * has to run first, because both resolvers refuse while the room or hand tag list is empty. All
 * steps share the public datasets, so a reload replaces what earlier steps chose.
 */
#include "ReceiveChangeLogic.h"

#include "AppInfo.h"
#include "Kiv.Cash.Behavior.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/ExpenseCardRuleClient.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/HandBrandRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/RoomRuleClient.h"

#include <QHash>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// Passed in place of real bill ids to get packets that carry the server's columns but no bill's
// rows. The inner quotes are part of the value, as in the lists rclQuoted builds.
const QString kRclNoBill = u"'-1'"_s;

// A closed dataset, a missing field and a null value all come back as empty text, so callers
// cannot tell these cases apart.
QString rclText(const TClientDataSet& ds, const QString& aField)
{
    const TField* f = ds.Active() ? ds.FindField(aField) : nullptr;
    return f && !f->IsNull() ? f->AsString() : QString();
}

// The value of aResult in the first row whose fields equal the values; empty when none.
QString rclLookup(const TClientDataSet& ds, const QString& aKeys,
                  const std::vector<OleVariant>& aValues, const QString& aResult)
{
    if (!ds.Active() || ds.IsEmpty())
        return {};
    // One empty key value ends the search, so an unset id does not match a row whose key field
    // happens to be blank.
    for (const OleVariant& v : aValues) {
        if (v.toString().isEmpty())
            return {};
    }
    // The search runs on a cursor of its own, so the current row of ds, which a grid or a calling
    // loop may depend on, stays where it is.
    TClientDataSet look;
    look.CloneCursor(const_cast<TClientDataSet*>(&ds), true);
    const OleVariant v = look.Lookup(aKeys, aValues, aResult);
    return v.isNull() ? QString() : v.toString();
}

// Builds the id list the server calls take: 12 and 13 become '12','13', and a quote inside an id
// is doubled. An empty list gives an empty text.
QString rclQuoted(const QStringList& aIDs)
{
    QStringList quoted;
    for (QString id : aIDs)
        quoted << u'\'' + id.replace(u'\'', u"''"_s) + u'\'';
    return quoted.join(u',');
}

// A copy of a shared list when the station has it loaded, else the server's (a list not
// downloaded yet is asked for rather than taken for a shop without rooms).
void rclTakeList(TClientDataSet& aInto, TClientDataSet* TCdsDSSM::*aShared,
                 const std::function<OleVariant()>& aFromServer)
{
    // The shared pointer may be null, and a shared list that is closed or empty counts as not
    // loaded. The server callback runs only in those cases.
    TClientDataSet* shared = CdsDataSet(aShared);
    if (shared && shared->Active() && !shared->IsEmpty())
        aInto.SetData(shared->Data());
    else
        aInto.SetData(aFromServer());
}

// The text is built at the first call and handed out by reference afterwards; both resolvers use
// it for an empty room list.
const QString& rclNoRooms()
{
    static const QString text =
        u"当前店内没有设置房间信息，请检查！\r可尝试重新下载数据再进行操作。"_s;
    return text;
}

const QString& rclNoHandBrands()
{
    static const QString text =
        u"当前店内没有设置手牌信息，请检查！\r可尝试重新下载数据再进行操作。"_s;
    return text;
}

} // namespace

// Defines the columns of the two bill lists and the pick list and creates them empty, so they can
// be emptied and walked before anything is loaded. The line and technician datasets get their
// columns later, from server packets.
TReceiveChangeLogic::TReceiveChangeLogic()
{
    FCurShopID = gSystemParameter.IsSingelStoreChain ? QString() : gShopID;
    const QString receiveFields =
        u"F_ID S20, F_JOINID S10, F_ROOMID S10, F_HANDBRANDID S10, F_SHOPID S10, F_AMOUNT I, "
        u"F_DATETIME DT, F_UPDATETIME DT, F_REMARK S250, F_ExpenseCardID S20, "
        u"F_ContinuousId S20, F_IsContinuous I, F_FLAG I, f_turnamount I, F_ROOMSHOWID S10, "
        u"F_HANDBRANDSHOWID S10"_s;
    // The formats belong to the stored fields: the grids read through cursors of their own.
    const auto withFormats = [](TFieldDefList aDefs, const QString& aFormat) {
        // aDefs is a copy, so the format is set on it and the changed list returned; fields that
        // are not date-times keep theirs.
        for (TFieldDef& d : aDefs) {
            if (d.DataType == ftDateTime)
                d.DisplayFormat = aFormat;
        }
        return aDefs;
    };
    // Source and target bills have identical columns, which lets copyReceives fill either list.
    for (TClientDataSet* ds : {&cdsNoCheckOutReceive, &cdsNoCheckOutReceiveIN}) {
        ds->AddFields(withFormats(parseFieldDefs(receiveFields), u"MM-dd hh:nn"_s));
        ds->CreateDataSet();
    }
    cdsConsumeTemp.AddFields(withFormats(
        parseFieldDefs(
            u"F_ID S20, F_FLAG I, F_RECEIVEID S20, F_GOODSNAME S100, F_AMOUNT C, F_PRICE C, "
            u"F_GATHERINGSUM C, F_WORKERDEDUCT S200, F_ISPRESENT S2, F_RoomID S10, "
            u"F_HandBrandID S10, F_REMARK S250, F_STARTDATETIME DT, F_ENDDATETIME DT"_s),
        u"hh:nn"_s));
    cdsConsumeTemp.CreateDataSet();
    // Starts in hand tag mode, so MsgCaption is never empty in a message even if no mode is set
    // later.
    SetReceiveChangeModal(cRMHandbrand);
}

// Only the caption and the question flag follow the mode here. Bills already listed stay as they
// are, so the mode belongs before any loading.
void TReceiveChangeLogic::SetReceiveChangeModal(TReceiveChangeModal aModal)
{
    FReceiveChangeModal = aModal;
    if (aModal == cRMRoom) {
        MsgCaption = u"房间"_s;
        IsShowOpenNewReceive = false;
    } else {
        MsgCaption = u"手牌"_s;
        // Keeping a hand tag in use is offered only when the system parameters name start goods
        // for check-in; rooms never offer it.
        IsShowOpenNewReceive = !gSystemParameter.CheckInStartGoods.isEmpty();
    }
}

void TReceiveChangeLogic::LoadBaseData()
{
    const QString shop = FCurShopID;
    rclTakeList(cdsRoom, &TCdsDSSM::cdsRoomByShop,
                [&shop] { return TRoomRuleClient().GetByShopID(shop); });
    rclTakeList(cdsHandBrand, &TCdsDSSM::cdsHandBrandByShop,
                [&shop] { return THandBrandRuleClient().GetByShopIDForSearch(shop); });
    rclTakeList(cdsRoomCostType, &TCdsDSSM::cdsRoomCostType,
                [&shop] { return TRoomRuleClient().GetRoomCostType(shop); });
    rclTakeList(cdsGoods, &TCdsDSSM::cdsVGoodsIsSale,
                [&shop] { return TGoodsRuleClient().GetVByIsSale(shop, false); });
    rclTakeList(cdsGoodsTime, &TCdsDSSM::cdsGoodsTime,
                [] { return TGoodsRuleClient().GetAllGoodsTime(false); });
    // These four datasets receive their columns from the packets. LoadSourceReceives may empty the
    // line datasets before any real line was loaded, so they need to be open by then.
    TConsumeRuleClient consume;
    cdsConsume.SetData(consume.GetInReceiveID(kRclNoBill));
    cdsConsumeWorker.SetData(consume.GetConsumeWorkerInRecieveID(kRclNoBill));
    cdsBathAmount.SetData(consume.GetBathAmount(kRclNoBill));
    cdsOverNightAmount.SetData(consume.GetOverNightAmount(u"-1"_s));
}

// The station's list is asked first; an id it does not hold, such as one outside the loaded shop,
// falls back to the general lookup.
QString TReceiveChangeLogic::roomShow(const QString& aRoomID) const
{
    const QString show = rclLookup(cdsRoom, u"F_ID"_s, {OleVariant(aRoomID)}, u"F_SHOWID"_s);
    return show.isEmpty() ? GetRoomShowIDByID(aRoomID) : show;
}

QString TReceiveChangeLogic::handBrandShow(const QString& aHandBrandID) const
{
    const QString show =
        rclLookup(cdsHandBrand, u"F_ID"_s, {OleVariant(aHandBrandID)}, u"F_SHOWID"_s);
    return show.isEmpty() ? GetHandBrandShowIDByID(aHandBrandID) : show;
}

// Splits the text at slashes and resolves each part in turn, stopping at the first one not found.
// oIds is filled only after all parts resolved, so a refusal leaves it empty. Text made only of
// blanks and slashes succeeds with an empty list.
bool TReceiveChangeLogic::ResolveSourceIds(const QString& aText, QString& oIds,
                                           TReceiveChangeRefusal& oRefusal) const
{
    oIds.clear();
    oRefusal = {};
    const bool rooms = FReceiveChangeModal == cRMRoom;
    const TClientDataSet& list = rooms ? cdsRoom : cdsHandBrand;
    if (!list.Active() || list.IsEmpty()) {
        oRefusal = {rooms ? rclNoRooms() : rclNoHandBrands(), TReceiveChangeRefusal::Source};
        return false;
    }
    QStringList ids;
    qsizetype from = 0;
    // The bound includes the text's size so that the last part, which has no slash after it, is
    // handled too. For "101/102" the parts start at 0 and 4; the next start is 8, past the size of
    // 7, and the loop ends.
    while (from <= aText.size()) {
        qsizetype end = aText.indexOf(u'/', from);
        if (end < 0)
            end = aText.size();
        const QString raw = aText.mid(from, end - from);
        const QString part = raw.trimmed();
        // Position of the trimmed part within the whole text, for the selection in the box. In
        // "101/ 102" the second piece starts at 4 and has one leading blank, so the selection
        // starts at 5 with length 3.
        const qsizetype at = from + raw.indexOf(part);
        from = end + 1;
        if (part.isEmpty())
            continue;
        QString id;
        if (rooms) {
            // Show numbers repeat across shops: the station's own shop first.
            for (const auto& [keys, values] :
                 std::initializer_list<std::pair<QString, std::vector<OleVariant>>>{
                     {u"F_SHOWID;F_SHOPID"_s, {OleVariant(part), OleVariant(gShopID)}},
                     {u"F_SHOWID"_s, {OleVariant(part)}},
                     {u"F_ID"_s, {OleVariant(part)}}}) {
                id = rclLookup(cdsRoom, keys, values, u"F_ID"_s);
                if (!id.isEmpty())
                    break;
            }
        } else {
            // The first key that matches wins: id, then card id, then show number. The show number
            // counts only together with the station's shop, and unlike for rooms there is no
            // search across shops.
            for (const auto& [keys, values] :
                 std::initializer_list<std::pair<QString, std::vector<OleVariant>>>{
                     {u"F_ID"_s, {OleVariant(part)}},
                     {u"F_CARDID"_s, {OleVariant(part)}},
                     {u"F_SHOWID;F_SHOPID"_s, {OleVariant(part), OleVariant(gShopID)}}}) {
                id = rclLookup(cdsHandBrand, keys, values, u"F_ID"_s);
                if (!id.isEmpty())
                    break;
            }
        }
        if (id.isEmpty()) {
            oRefusal = {u"【"_s + MsgCaption + u':' + part + u"】不存在请检查！"_s,
                        TReceiveChangeRefusal::Source, int(at), int(part.size())};
            return false;
        }
        // The same room or tag typed twice, or once by number and once by id, is listed once, in
        // the order of first appearance.
        if (!ids.contains(id))
            ids << id;
    }
    oIds = rclQuoted(ids);
    return true;
}

// Replaces the rows of aInto with those of the packet, matching fields by name. Columns the packet
// lacks stay null unless they are filled below.
void TReceiveChangeLogic::copyReceives(const OleVariant& aPacket, TClientDataSet& aInto)
{
    TClientDataSet from;
    from.SetData(aPacket);
    // Emptied before the packet is looked at, so a packet that opens no dataset leaves an empty
    // list and not the previous bills.
    aInto.EmptyDataSet();
    if (from.Active()) {
        for (from.First(); !from.Eof(); from.Next()) {
            aInto.Append();
            for (int i = 0; i < aInto.FieldCount(); ++i) {
                TField* to = aInto.Field(i);
                if (const TField* f = from.FindField(to->FieldName()); f && !f->IsNull())
                    to->SetValue(f->Value());
            }
            // A missing tick or transfer count becomes 0, meaning not ticked and not transferred
            // before.
            for (const QString& flag : {u"F_FLAG"_s, u"f_turnamount"_s}) {
                if (aInto.FieldByName(flag)->IsNull())
                    aInto.FieldByName(flag)->SetAsInteger(0);
            }
            // The show numbers are worked out from the ids and overwrite whatever the packet held
            // under these names.
            aInto.FieldByName(u"F_ROOMSHOWID"_s)
                ->SetAsString(roomShow(rclText(aInto, u"F_ROOMID"_s)));
            aInto.FieldByName(u"F_HANDBRANDSHOWID"_s)
                ->SetAsString(handBrandShow(rclText(aInto, u"F_HANDBRANDID"_s)));
            aInto.Post();
        }
    }
    // Folds the appended rows into the base data, so they no longer count as pending changes.
    aInto.MergeChangeLog();
    aInto.First();
}

// Answers false only when the whole chain resolves: a card id, a member found without error, and a
// loaded card type whose F_IsSpecialCard is not 1. Each gap in that chain gives true, so a failed
// lookup does not block the transfer.
bool TReceiveChangeLogic::CheckExpenseCard(const QString& aExpenseCardID)
{
    if (aExpenseCardID.isEmpty())
        return true;
    int errors = 0;
    TClientDataSet member;
    member.SetData(TExpenseCardRuleClient().GetClientByCardId(aExpenseCardID, errors));
    if (errors != 0 || !member.Active() || member.IsEmpty())
        return true;
    const QString type = rclText(member, u"F_CARDTYPEID"_s);
    TClientDataSet* types = CdsDataSet(&TCdsDSSM::cdsVCardType);
    if (!types || !types->Active() || !types->FindField(u"F_IsSpecialCard"))
        return true;
    // The card types are shared by the station, so the search uses a separate cursor and leaves
    // their current row alone.
    TClientDataSet look;
    look.CloneCursor(types, true);
    if (!look.Locate(u"F_ID"_s, OleVariant(type)))
        return true;
    return look.FieldByName(u"F_IsSpecialCard"_s)->AsInteger() == 1;
}

QString TReceiveChangeLogic::LoadSourceReceives(const QString& aIds)
{
    TReceiveRuleClient receives;
    copyReceives(FReceiveChangeModal == cRMRoom
                     ? receives.GetNotCheckOutRoomAddFlag(FCurShopID, aIds)
                     : receives.GetNotCheckOutHandBrandAddFlag(FCurShopID, aIds),
                 cdsNoCheckOutReceive);
    QString refusal;
    cdsNoCheckOutReceive.First();
    // The card is checked only in this mode, and the first listed bill's card stands for the list.
    // A refusal empties the list, which leads into the branch below that also clears the lines.
    if (gShopWorkerQueueParameter.IsUseVODMode && !cdsNoCheckOutReceive.IsEmpty() &&
        !CheckExpenseCard(rclText(cdsNoCheckOutReceive, u"F_ExpenseCardID"_s))) {
        refusal = u"非招待卡不能转单~!"_s;
        cdsNoCheckOutReceive.EmptyDataSet();
    }
    if (cdsNoCheckOutReceive.RecordCount() != 1) {
        // Nothing listed, or several bills the cashier ticks himself.
        cdsConsume.EmptyDataSet();
        cdsConsumeWorker.EmptyDataSet();
        cdsConsumeTemp.EmptyDataSet();
        return refusal;
    }
    cdsNoCheckOutReceive.First();
    // f_turnamount counts earlier transfers. A bill with 1 stays unticked unless the shop allows
    // repeated transfers; a bill with 0 is ticked either way.
    if (gSystemParameter.IsTurnReceiveChangeAgain ||
        cdsNoCheckOutReceive.FieldByName(u"f_turnamount"_s)->AsInteger() == 0) {
        cdsNoCheckOutReceive.Edit();
        cdsNoCheckOutReceive.FieldByName(u"F_FLAG"_s)->SetAsInteger(1);
        cdsNoCheckOutReceive.Post();
        cdsNoCheckOutReceive.MergeChangeLog();
    }
    // Runs whether or not the bill was ticked above, so a bill that may not be transferred again
    // still shows its lines.
    LoadConsumeLines(rclQuoted({rclText(cdsNoCheckOutReceive, u"F_ID"_s)}));
    return refusal;
}

QString TReceiveChangeLogic::TickSource(const QString& aReceiveID, bool aTicked)
{
    if (!cdsNoCheckOutReceive.Locate(u"F_ID"_s, OleVariant(aReceiveID)))
        return {};
    TField* flag = cdsNoCheckOutReceive.FieldByName(u"F_FLAG"_s);
    // Only ticking can be refused; unticking passes whatever the transfer count is.
    const bool again = aTicked && !gSystemParameter.IsTurnReceiveChangeAgain &&
                       cdsNoCheckOutReceive.FieldByName(u"f_turnamount"_s)->AsInteger() > 0;
    // The grid may have written the tick already: a refused one is taken back.
    const int want = aTicked && !again ? 1 : 0;
    if (flag->AsInteger() != want) {
        cdsNoCheckOutReceive.Edit();
        flag->SetAsInteger(want);
        cdsNoCheckOutReceive.Post();
        cdsNoCheckOutReceive.MergeChangeLog();
    }
    // Returns before the lines are reloaded, so a refused tick leaves the pick list and the
    // choices in it unchanged.
    if (again)
        return u"【 账单:"_s + aReceiveID + u"】有转单记录！"_s + u'\r' +
               u" 不能再转，请直接买单。"_s;
    loadSourceLinesOfTicks();
    return {};
}

void TReceiveChangeLogic::ClearSources()
{
    cdsNoCheckOutReceive.EmptyDataSet();
    cdsConsume.EmptyDataSet();
    cdsConsumeWorker.EmptyDataSet();
    cdsConsumeTemp.EmptyDataSet();
}

// Rebuilds the lines from the server for the whole set of ticks, so each accepted tick change
// makes all pick list rows chosen again. With no tick left the server is not asked and the
// datasets are only emptied.
void TReceiveChangeLogic::loadSourceLinesOfTicks()
{
    const QStringList ticked = GetCheckedSourceIds();
    if (!ticked.isEmpty()) {
        LoadConsumeLines(rclQuoted(ticked));
        return;
    }
    cdsConsume.EmptyDataSet();
    cdsConsumeWorker.EmptyDataSet();
    cdsConsumeTemp.EmptyDataSet();
}

QStringList TReceiveChangeLogic::GetCheckedSourceIds(QString* oRoomID, QString* oHandBrandID) const
{
    QStringList ids;
    if (oRoomID)
        oRoomID->clear();
    if (oHandBrandID)
        oHandBrandID->clear();
    if (!cdsNoCheckOutReceive.Active())
        return ids;
    TClientDataSet walk;
    walk.CloneCursor(const_cast<TClientDataSet*>(&cdsNoCheckOutReceive), true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        if (walk.FieldByName(u"F_FLAG"_s)->AsInteger() == 1)
            ids << rclText(walk, u"F_ID"_s);
    }
    // This counts the listed bills, not the ticked ones: a single bill gives its room and hand tag
    // even when unticked, while two listed bills with one ticked leave both outputs empty.
    if (walk.RecordCount() == 1) {
        walk.First();
        if (oRoomID)
            *oRoomID = rclText(walk, u"F_ROOMID"_s);
        if (oHandBrandID)
            *oHandBrandID = rclText(walk, u"F_HANDBRANDID"_s);
    }
    return ids;
}

// Fetches lines and amounts, lets the charge calculations work on them, then rebuilds the pick
// list. cdsNoCheckOutReceive must already hold these bills, since the calculations and the show
// numbers read it.
void TReceiveChangeLogic::LoadConsumeLines(const QString& aQuotedIds)
{
    TConsumeRuleClient consume;
    cdsConsume.SetData(consume.GetInReceiveID(aQuotedIds));
    cdsBathAmount.SetData(consume.GetBathAmount(aQuotedIds));
    // This call takes the ids without quotes: '12','13' is sent as 12,13.
    cdsOverNightAmount.SetData(consume.GetOverNightAmount(QString(aQuotedIds).remove(u'\'')));
    // The charges due so far move with the lines.
    TClientDataSet* goods = CdsDataSet(&TCdsDSSM::cdsVGoods);
    // Both calculations need the lines and amounts loaded above, and they run before the pick list
    // is built so that what they change in cdsConsume appears there too.
    TCashCalcBehavior::CalHandBrandLeast_Plus(
        cdsNoCheckOutReceive, goods, cdsConsume, CdsDataSet(&TCdsDSSM::cdsHandBrand),
        CdsDataSet(&TCdsDSSM::cdsHandBrandType), &cdsBathAmount, QString());
    TCashCalcBehavior::CalOverNight_Plus(cdsConsume, cdsNoCheckOutReceive, goods,
                                         &cdsOverNightAmount);
    cdsConsumeWorker.SetData(consume.GetConsumeWorkerInRecieveID(aQuotedIds));

    cdsConsumeTemp.EmptyDataSet();
    TClientDataSet walk;
    walk.CloneCursor(&cdsConsume, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const QString bill = rclText(walk, u"F_RECEIVEID"_s);
        cdsConsumeTemp.Append();
        // These fields have the same name and meaning on both sides and are copied as they are;
        // the remaining columns are derived below.
        for (const QString& f :
             {u"F_ID"_s, u"F_RECEIVEID"_s, u"F_AMOUNT"_s, u"F_PRICE"_s, u"F_GATHERINGSUM"_s,
              u"F_WORKERDEDUCT"_s, u"F_REMARK"_s, u"F_STARTDATETIME"_s, u"F_ENDDATETIME"_s}) {
            if (const TField* from = walk.FindField(f); from && !from->IsNull())
                cdsConsumeTemp.FieldByName(f)->SetValue(from->Value());
        }
        cdsConsumeTemp.FieldByName(u"F_ISPRESENT"_s)
            ->SetAsString(rclText(walk, u"F_ISPRESENT"_s) == u"1"_s ? u"√"_s : QString());
        // The name comes from the general item lookup, then from the items on sale, and as a last
        // resort the item id is shown, so the row is not left without a label.
        const QString goodsID = rclText(walk, u"F_GOODSID"_s);
        const QString name = GetGoodsNameByID(goodsID);
        const QString onSale =
            rclLookup(cdsGoods, u"F_ID"_s, {OleVariant(goodsID)}, u"F_NAME"_s);
        cdsConsumeTemp.FieldByName(u"F_GOODSNAME"_s)
            ->SetAsString(!name.isEmpty() ? name : !onSale.isEmpty() ? onSale : goodsID);
        // A line knows only its bill, so the room's show number is fetched from the bill list by
        // that id; the hand tag's is found the same way.
        cdsConsumeTemp.FieldByName(u"F_RoomID"_s)
            ->SetAsString(rclLookup(cdsNoCheckOutReceive, u"F_ID"_s, {OleVariant(bill)},
                                    u"F_ROOMSHOWID"_s));
        cdsConsumeTemp.FieldByName(u"F_HandBrandID"_s)
            ->SetAsString(rclLookup(cdsNoCheckOutReceive, u"F_ID"_s, {OleVariant(bill)},
                                    u"F_HANDBRANDSHOWID"_s));
        // Each line starts out chosen, and the cashier removes what should stay behind.
        cdsConsumeTemp.FieldByName(u"F_FLAG"_s)->SetAsInteger(1);
        cdsConsumeTemp.Post();
    }
    cdsConsumeTemp.MergeChangeLog();
    cdsConsumeTemp.First();
}

// Takes the whole text as one room or hand tag, without splitting at slashes. On failure both
// outputs are empty.
TReceiveChangeRefusal TReceiveChangeLogic::ResolveTargetId(const QString& aText, QString& oID,
                                                           QString& oShowID) const
{
    oID.clear();
    oShowID.clear();
    const bool rooms = FReceiveChangeModal == cRMRoom;
    const TClientDataSet& list = rooms ? cdsRoom : cdsHandBrand;
    if (!list.Active() || list.IsEmpty())
        return {rooms ? rclNoRooms() : rclNoHandBrands(), TReceiveChangeRefusal::Target};
    using Key = std::pair<QString, std::vector<OleVariant>>;
    // Order decides when a text fits several keys. A hand tag is tried by card number first, then
    // by show number in the station's shop, then by id, whereas the source box tries the id first.
    const std::vector<Key> keys =
        rooms ? std::vector<Key>{{u"F_SHOWID;F_SHOPID"_s, {OleVariant(aText), OleVariant(gShopID)}},
                                 {u"F_ID"_s, {OleVariant(aText)}}}
              : std::vector<Key>{{u"F_CARDID"_s, {OleVariant(aText)}},
                                 {u"F_SHOWID;F_SHOPID"_s, {OleVariant(aText), OleVariant(gShopID)}},
                                 {u"F_ID"_s, {OleVariant(aText)}}};
    for (const auto& [fields, values] : keys) {
        oID = rclLookup(list, fields, values, u"F_ID"_s);
        if (!oID.isEmpty()) {
            oShowID = rclLookup(list, fields, values, u"F_SHOWID"_s);
            return {};
        }
    }
    return {u"【"_s + MsgCaption + u':' + aText + u"】不存在请检查！"_s,
            TReceiveChangeRefusal::Target};
}

// Empties the target list first, so each refusal leaves no target bill behind. If either box is
// empty there is nothing to check, and the result is no refusal with an empty list.
TReceiveChangeRefusal TReceiveChangeLogic::LoadTarget(const QString& aSourceText,
                                                      const QString& aTargetText,
                                                      QString& oShownTarget)
{
    // The box keeps the typed text until the target is resolved; from then on it shows the show
    // number, even if a later check refuses.
    oShownTarget = aTargetText;
    cdsNoCheckOutReceiveIN.EmptyDataSet();
    const QString target = aTargetText.trimmed();
    const QString source = aSourceText.trimmed();
    if (target.isEmpty() || source.isEmpty())
        return {};
    const TReceiveChangeRefusal same{u"原"_s + MsgCaption + u"编号 和转入"_s + MsgCaption +
                                         u"编号 不能相同!"_s,
                                     TReceiveChangeRefusal::Target};
    if (target == source)
        return same;
    QString id;
    QString show;
    if (TReceiveChangeRefusal r = ResolveTargetId(target, id, show); r.refused())
        return r;
    oShownTarget = show;
    // The second comparison catches a target typed as a card number or id: if it resolves to show
    // number 8 and the source box says 8, it is the same tag although the typed texts differed.
    if (show == source)
        return same;
    TReceiveRuleClient receives;
    copyReceives(FReceiveChangeModal == cRMRoom
                     ? receives.GetNotCheckOutRoomAddFlag(FCurShopID, rclQuoted({id}))
                     : receives.GetNotCheckOutHandBrandAddFlag(FCurShopID, rclQuoted({id})),
                 cdsNoCheckOutReceiveIN);
    cdsNoCheckOutReceiveIN.First();
    if (gShopWorkerQueueParameter.IsUseVODMode && !cdsNoCheckOutReceiveIN.IsEmpty() &&
        !CheckExpenseCard(rclText(cdsNoCheckOutReceiveIN, u"F_ExpenseCardID"_s))) {
        cdsNoCheckOutReceiveIN.EmptyDataSet();
        return {u"不是招待卡不能转单~!"_s, TReceiveChangeRefusal::Target};
    }
    if (cdsNoCheckOutReceiveIN.IsEmpty())
        return {u"【"_s + MsgCaption + u':' + show + u"】没有接待信息 无法转入！请检查"_s,
                TReceiveChangeRefusal::Target};
    // A single open bill is ticked at once; with several the cashier has to choose through
    // TickTarget. Earlier transfers of the target bill are not considered.
    if (cdsNoCheckOutReceiveIN.RecordCount() == 1) {
        cdsNoCheckOutReceiveIN.Edit();
        cdsNoCheckOutReceiveIN.FieldByName(u"F_FLAG"_s)->SetAsInteger(1);
        cdsNoCheckOutReceiveIN.Post();
        cdsNoCheckOutReceiveIN.MergeChangeLog();
    }
    return {};
}

void TReceiveChangeLogic::TickTarget(const QString& aReceiveID, bool aTicked)
{
    TClientDataSet& in = cdsNoCheckOutReceiveIN;
    if (!in.Active())
        return;
    for (in.First(); !in.Eof(); in.Next()) {
        const bool self = rclText(in, u"F_ID"_s) == aReceiveID;
        // Ticking B while A is ticked sets B to 1 and A to 0. Unticking B sets only B to 0 and
        // leaves the others as they were, so no target may remain ticked.
        const int want = self ? (aTicked ? 1 : 0)
                              : (aTicked ? 0 : in.FieldByName(u"F_FLAG"_s)->AsInteger());
        if (in.FieldByName(u"F_FLAG"_s)->AsInteger() == want)
            continue;
        in.Edit();
        in.FieldByName(u"F_FLAG"_s)->SetAsInteger(want);
        in.Post();
    }
    in.MergeChangeLog();
    // The loop moved the current row to the end, so it is put back on the bill the cashier
    // touched.
    in.Locate(u"F_ID"_s, OleVariant(aReceiveID));
}

// An unknown line or an unchanged choice does nothing. Only the flag in the pick list changes; the
// line in cdsConsume is left alone.
void TReceiveChangeLogic::SetChosen(const QString& aConsumeID, bool aChosen)
{
    if (!cdsConsumeTemp.Locate(u"F_ID"_s, OleVariant(aConsumeID)))
        return;
    if ((cdsConsumeTemp.FieldByName(u"F_FLAG"_s)->AsInteger() == 1) == aChosen)
        return;
    cdsConsumeTemp.Edit();
    cdsConsumeTemp.FieldByName(u"F_FLAG"_s)->SetAsInteger(aChosen ? 1 : 0);
    cdsConsumeTemp.Post();
}

// Works in two passes: the ids to add are collected from the choice as it stood, then set through
// SetChosen. This moves the current row of cdsConsumeTemp.
void TReceiveChangeLogic::ExpandAddOnSelection()
{
    struct Line
    {
        QString id;
        QString parent;
    };
    // The choice before widening it, so that a line chosen by widening widens nothing.
    QSet<QString> chosen;
    QSet<QString> listed;
    for (cdsConsumeTemp.First(); !cdsConsumeTemp.Eof(); cdsConsumeTemp.Next()) {
        const QString id = rclText(cdsConsumeTemp, u"F_ID"_s);
        listed.insert(id);
        if (cdsConsumeTemp.FieldByName(u"F_FLAG"_s)->AsInteger() == 1)
            chosen.insert(id);
    }
    // The parent ids exist only in cdsConsume, not in the pick list, so the pairs are read from
    // there.
    QList<Line> lines;
    {
        TClientDataSet walk;
        walk.CloneCursor(&cdsConsume, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            lines << Line{rclText(walk, u"F_ID"_s), rclText(walk, u"F_GOODSPLUSPARENTID"_s)};
    }
    QSet<QString> widen;
    for (const Line& l : std::as_const(lines)) {
        if (!chosen.contains(l.id))
            continue;
        // An add-on brings its parent but not its siblings. With parent P and add-ons A and B,
        // choosing only A adds P and leaves B out; choosing P adds both.
        if (!l.parent.isEmpty()) {
            widen.insert(l.parent);
            continue;
        }
        for (const Line& child : std::as_const(lines)) {
            if (child.parent == l.id)
                widen.insert(child.id);
        }
    }
    // A parent id that matches no row of the pick list is passed over, so the choice cannot grow
    // beyond the loaded lines.
    for (const QString& id : std::as_const(widen)) {
        if (listed.contains(id) && !chosen.contains(id))
            SetChosen(id, true);
    }
}

void TReceiveChangeLogic::BuildPrintRows()
{
    // The columns are derived anew on each call, so those of the previous call have to go before
    // fields are added again.
    cdsConsumePrint.Close();
    cdsConsumePrint.ClearFields();
    for (int i = 0; i < cdsConsume.FieldCount(); ++i) {
        const TField* f = cdsConsume.Field(i);
        // Only stored fields are taken over; calculated and lookup fields have no data of their
        // own to copy.
        if (f->FieldKind() != fkData)
            continue;
        TFieldDef def = f->Def();
        // Nulls are skipped when the rows are copied, so a required field could otherwise stop the
        // row from being posted.
        def.Required = false;
        cdsConsumePrint.AddField(def);
    }
    for (const QString& extra : {u"F_GoodsName S200"_s, u"F_HandBrandID S20"_s, u"F_RoomID S20"_s}) {
        const TFieldDefList defs = parseFieldDefs(extra);
        // cdsConsume may already supply a column of this name, and adding it twice would clash.
        if (!cdsConsumePrint.FindField(defs.front().Name))
            cdsConsumePrint.AddFields(defs);
    }
    cdsConsumePrint.CreateDataSet();
    TClientDataSet pick;
    pick.CloneCursor(&cdsConsumeTemp, true);
    TClientDataSet lines;
    lines.CloneCursor(&cdsConsume, true);
    for (pick.First(); !pick.Eof(); pick.Next()) {
        // Locate runs only for chosen rows and leaves the lines cursor on the matching line, which
        // the copy loop below reads. A chosen row without a matching line is left out of the
        // print.
        if (pick.FieldByName(u"F_FLAG"_s)->AsInteger() != 1 ||
            !lines.Locate(u"F_ID"_s, OleVariant(rclText(pick, u"F_ID"_s))))
            continue;
        cdsConsumePrint.Append();
        for (int i = 0; i < lines.FieldCount(); ++i) {
            const TField* from = lines.Field(i);
            if (from->FieldKind() != fkData || from->IsNull())
                continue;
            if (TField* to = cdsConsumePrint.FindField(from->FieldName()))
                to->SetValue(from->Value());
        }
        // Set after the copy, so the item name and the show numbers from the pick list replace any
        // value the line brought under the same field names.
        cdsConsumePrint.FieldByName(u"F_GoodsName"_s)->SetAsString(rclText(pick, u"F_GOODSNAME"_s));
        cdsConsumePrint.FieldByName(u"F_HandBrandID"_s)
            ->SetAsString(rclText(pick, u"F_HandBrandID"_s));
        cdsConsumePrint.FieldByName(u"F_RoomID"_s)->SetAsString(rclText(pick, u"F_RoomID"_s));
        cdsConsumePrint.Post();
    }
    cdsConsumePrint.MergeChangeLog();
    cdsConsumePrint.First();
}
