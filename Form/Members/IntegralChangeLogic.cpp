/*
 * Exchanges a member's points for gifts or stored value, undoes such an exchange and prints its
 * slip. Save and Delete take the same path: they load the member afresh, work out points and
 * money, change local datasets, and hand the deltas to the server together through sendExchange.
 * The stock helpers leave the cursor on the row they changed, and later steps rely on that.
 * Take-out rows belong to an exchange by its number and are recognised by their remark, which is
 * how deletion and reprinting find the gifts again. Shop, user and open month come from global
 * settings as they stand at the call.
 */
#include "IntegralChangeLogic.h"

#include "ExpenseCardDeskLogic.h"
#include "Kiv.Logger.h"
#include "KivAppInfo.h"
#include "KivSystem.h"
#include "WindowServices.h"
#include "journal/KivLog.h"

#include "AppInfo.h"
#include "Exception.h"
#include "Kiv.MoneyLog.h"
#include "ParameterRecord.h"
#include "PointsExchange.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/GetParameterUnt.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacketCodec.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/IntegralChangeRuleClient.h"
#include "proxies/IntegralProjectRuleClient.h"
#include "proxies/StockInDetailRuleClient.h"
#include "proxies/StorageRuleClient.h"

using namespace Qt::StringLiterals;

namespace {

// Table numbers of the key counters.
constexpr int kExchangeTable = 3;
constexpr int kTakeOutTable = 9;
constexpr int kStorageTable = 11;

// Save writes this remark on the take-out rows of an exchange; Delete and GiftsOfExchange pick the
// rows out by it. Rows already stored carry this wording, so a changed text would no longer find
// them, and GiftsOfExchange spells the same text out for itself.
const QString kGiftRemark = u"积分兑换礼品"_s;
const QString kSaveFailed = u"保存信息时有错误产生，请检查！"_s;

// A field that is missing or null reads as an empty text and blanks are trimmed, so callers
// compare without null checks. They cannot tell a missing field from an empty one.
QString exchangeText(TClientDataSet& aDs, const char16_t* aName)
{
    TField* f = aDs.FindField(QString::fromUtf16(aName));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// The money counterpart of exchangeText: a missing or null field counts as zero, so sums such as
// F_OUT plus an amount work on rows that were never filled.
Currency exchangeMoney(TClientDataSet& aDs, const char16_t* aName)
{
    TField* f = aDs.FindField(QString::fromUtf16(aName));
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

// The member of a money operation: refused when his balance's word does not match.
bool loadExchangeMember(TClientDataSet& oMember, const QString& aID, QString& oMessage)
{
    oMember.SetData(TClientRuleClient().GetByID(aID));
    if (oMember.IsEmpty()) {
        oMessage = u"该会员记录不存在，请检查！"_s;
        return false;
    }
    // The word is checked over the member's number and his balance as text, the same two parts
    // moveMember builds it from. With the setting off the check is skipped and the member is
    // accepted as loaded.
    if (gShopWorkerQueueParameter.IsCompelVerificationClinetCanMoney &&
        !CheckVerificationWord(
            exchangeText(oMember, u"F_ID"), exchangeMoney(oMember, u"F_CANCOSTMONEY").toString(),
            exchangeText(oMember, u"F_VerificationWord"), VerificationWordKey())) {
        oMessage = u"会员余额校验出错,请通知管理员!"_s;
        return false;
    }
    return true;
}

// Moves the member's points and balance, with the balance's log row and word.
void moveMember(TClientDataSet& aMember, Currency aPoints, Currency aMoney, TMoneyLog& ioLog,
                const QString& aAction, const QString& aKey, const QString& aReversed)
{
    // Read before the edit, because the log row needs the old balance beside the new one. Both
    // amounts passed in are added, so a deduction comes in negative: 500 points with aPoints of
    // -120 become 380, and a deletion passing 120 brings them back to 500.
    const Currency before = exchangeMoney(aMember, u"F_CANCOSTMONEY");
    aMember.Edit();
    aMember.FieldByName(u"F_INTEGRAL")
        ->SetAsCurrency(exchangeMoney(aMember, u"F_INTEGRAL") + aPoints);
    // Without a money movement the balance and its word stay as they are and no log row is
    // written, so an exchange for gifts leaves the log empty.
    if (!aMoney.isZero()) {
        const Currency after = before + aMoney;
        aMember.FieldByName(u"F_CANCOSTMONEY")->SetAsCurrency(after);
        // The word covers the balance, so it has to be rebuilt from the new one in the same edit.
        // Otherwise loadExchangeMember would refuse this member at his next exchange.
        if (gShopWorkerQueueParameter.IsCompelVerificationClinetCanMoney)
            if (TField* word = aMember.FindField(u"F_VerificationWord"))
                word->SetAsString(BuildVerificationWord(exchangeText(aMember, u"F_ID"),
                                                        after.toString(), VerificationWordKey()));
        TMoneyLogEntry e;
        e.action = aAction;
        e.oldMoney = before;
        e.curMoney = after;
        e.keyId = aKey;
        e.memberId = exchangeText(aMember, u"F_ID");
        e.memberName = exchangeText(aMember, u"F_NAME");
        e.shopId = gShopID;
        e.userId = gUserName;
        e.unSupplementId = aReversed;
        ioLog.Append(e);
    }
    aMember.Post();
}

// The stock row of a goods in the depot, appended (nothing moved yet) when the month has none.
void locateStorage(TClientDataSet& aStorage, const QString& aGoods, const QString& aDepot)
{
    // The search compares goods and depot only; shop and month were already narrowed by the query
    // that loaded the dataset. On a match the return leaves the cursor on that row, which is the
    // row moveOut then edits.
    for (aStorage.First(); !aStorage.Eof(); aStorage.Next())
        if (exchangeText(aStorage, u"F_GOODSID") == aGoods &&
            exchangeText(aStorage, u"F_DEPOTID") == aDepot)
            return;
    aStorage.Append();
    // A new row needs its own key from the stock counter, taken from the server at once, even if
    // the save fails later.
    aStorage.FieldByName(u"F_AUTOID")
        ->SetValue(OleVariant(TAutoIDRuleClient().GetNewAutoID(kStorageTable, 1)));
    aStorage.FieldByName(u"F_GOODSID")->SetValue(OleVariant(aGoods));
    if (!gShopID.isEmpty())
        aStorage.FieldByName(u"F_SHOPID")->SetValue(OleVariant(gShopID));
    aStorage.FieldByName(u"F_MONTH")->SetValue(OleVariant(gCurMonth));
    aStorage.FieldByName(u"F_DEPOTID")->SetValue(OleVariant(aDepot));
    // The quantity fields start at zero instead of null; those the dataset does not have are
    // passed over.
    for (const char16_t* f : {u"F_INITIAL", u"F_IN", u"F_OUT", u"F_ADJUST", u"F_ATTEMPER"})
        if (TField* field = aStorage.FindField(QString::fromUtf16(f)))
            field->SetAsCurrency(Currency());
    aStorage.Post();
}

// Adds to the month's outgoing quantity; a negative aBy brings goods back. With F_OUT at 7,
// handing out 2 gives 9, and deleting that exchange passes -2 and gives 7 again. The cursor stays
// on the row, which Delete needs for its journal entry.
void moveOut(TClientDataSet& aStorage, const QString& aGoods, const QString& aDepot, Currency aBy)
{
    locateStorage(aStorage, aGoods, aDepot);
    aStorage.Edit();
    aStorage.FieldByName(u"F_OUT")->SetAsCurrency(exchangeMoney(aStorage, u"F_OUT") + aBy);
    aStorage.Post();
}

// Packs the changes of several tables into one dataset, a row per table with its name and its
// encoded delta. Null deltas are left out, which also keeps packet() from being read on an empty
// variant. With nothing to send the result is a null variant, not an empty dataset.
OleVariant stockSet(const OleVariant& aLines, const OleVariant& aStorage,
                    const OleVariant& aJournal = {})
{
    TClientDataSet set;
    set.AddFieldDef(u"F_Table"_s, ftString, 50);
    set.AddFieldDef(u"F_Delta"_s, ftBlob);
    set.CreateDataSet();
    for (const auto& [table, delta] :
         {std::pair{u"T_TAKEOUTDETAIL"_s, aLines}, std::pair{u"T_STORAGE"_s, aStorage},
          std::pair{u"T_DATAUPLOADLOG"_s, aJournal}})
        if (!delta.isNull())
            set.AppendRecord(
                {OleVariant(table), OleVariant(DataPacketCodec::encode(*delta.packet()))});
    return set.IsEmpty() ? OleVariant() : set.Data();
}

// The one place where an exchange, its member, the money log and the stock changes go to the
// server, so Save and Delete report their outcome alike.
TIntegralChangeLogic::TAnswer sendExchange(const OleVariant& aExchange, TClientDataSet& aMember,
                                           const TMoneyLog& aLog, const OleVariant& aStock)
{
    TIntegralChangeLogic::TAnswer a;
    // Starts as a failure, so a call that returns without setting the count is not taken for a
    // success; only an explicit 0 is.
    int errors = -1;
    TIntegralChangeRuleClient().Save(aExchange, aMember.Delta(), aLog.Delta(), aStock, errors,
                                     a.message);
    a.ok = errors == 0;
    if (!a.ok)
        a.message = kSaveFailed + a.message;
    // These figures come from the local member row after moveMember, not from the server's reply.
    // They are filled in on failure too, so a caller should look at ok before showing them as the
    // new state.
    a.pointsLeft = exchangeMoney(aMember, u"F_INTEGRAL");
    a.balance = exchangeMoney(aMember, u"F_CANCOSTMONEY");
    return a;
}

} // namespace

// Falls back to false when the data module does not exist yet or the parameter cannot be read, so
// a caller can ask at any time without handling exceptions.
bool TIntegralChangeLogic::VenueMode()
{
    if (!CdsDSSM)
        return false;
    try {
        return TGetShopParameter(CdsDSSM).GetBooleanByID(u"IsUsePelmMode"_s);
    } catch (const std::exception&) {
        return false; // no parameter rows loaded
    }
}

TPointsSchemeValues TIntegralChangeLogic::Scheme()
{
    TIntegralProjectRuleClient c;
    // The values are matched to the members of TPointsSchemeValues by position, so the order of
    // these calls must follow the order declared there.
    return {c.GetIntegralToMoney(), c.GetIntegralMod(), c.GetIntegralMoney()};
}

OleVariant TIntegralChangeLogic::SchemeRecord()
{
    return TIntegralProjectRuleClient().GetAll(true);
}

bool TIntegralChangeLogic::SaveScheme(const OleVariant& aDelta, QString& oMessage)
{
    // As in sendExchange, -1 stands until the server reports its count, and only 0 counts as
    // saved.
    int errors = -1;
    TIntegralProjectRuleClient().Save(aDelta, errors, oMessage);
    return errors == 0;
}

OleVariant TIntegralChangeLogic::Member(const QString& aID)
{
    return TClientRuleClient().GetByID(aID);
}

OleVariant TIntegralChangeLogic::Exchange(int aAutoID)
{
    return TIntegralChangeRuleClient().GetByAutoID(aAutoID);
}

OleVariant TIntegralChangeLogic::Exchanges(const QString& aStart, const QString& aEnd,
                                           const QString& aShops)
{
    return TIntegralChangeRuleClient().GetVByDate(aStart, aEnd, aShops);
}

OleVariant TIntegralChangeLogic::Gifts()
{
    return TGoodsRuleClient().GetVByIsStorage(gShopID, false);
}

// Gives only a yes or no; the text the server supplies with a refusal is dropped here.
bool TIntegralChangeLogic::PasswordMatches(const QString& aMember, const QString& aTyped)
{
    QString message;
    return TClientRuleClient().CheckPassword(aMember, aTyped, message);
}

// Keeps one line per goods. Adding 3 of a gift already listed with 2 makes one line of 5, and the
// name, points and price of the first line stay.
void TIntegralChangeLogic::AddGift(QList<TGiftLine>& ioLines, const TGiftLine& aLine)
{
    for (TGiftLine& l : ioLines)
        if (l.id == aLine.id) {
            l.amount += aLine.amount;
            return;
        }
    ioLines.append(aLine);
}

// Sums points times amount: 2 gifts of 100 points and 3 of 50 make 350. An empty list gives zero,
// which Save refuses as an exchange.
Currency TIntegralChangeLogic::GiftPoints(const QList<TGiftLine>& aLines)
{
    Currency sum;
    for (const TGiftLine& l : aLines)
        sum += l.points * std::int64_t(l.amount);
    return sum;
}

void TIntegralChangeLogic::FillSelectedGifts(const QList<TGiftLine>& aLines, TClientDataSet& oGifts)
{
    // The old structure is cleared first, so the same dataset can be filled again and again
    // without the fields being defined twice.
    oGifts.Close();
    oGifts.ClearFields();
    oGifts.FieldDefs().clear();
    oGifts.AddFieldDef(u"F_ID"_s, ftString, 30);
    oGifts.AddFieldDef(u"F_NAME"_s, ftString, 100);
    oGifts.AddFieldDef(u"F_PRICE"_s, ftCurrency);
    oGifts.AddFieldDef(u"F_INTEGRAL"_s, ftCurrency);
    oGifts.AddFieldDef(u"F_AMOUNT"_s, ftInteger);
    oGifts.CreateDataSet();
    // The values follow the field definitions above, with the price before the points. TGiftLine
    // is filled the other way round, points before price, so the two orders must not be mixed up.
    for (const TGiftLine& g : aLines)
        oGifts.AppendRecord({OleVariant(g.id), OleVariant(g.name), OleVariant(g.price),
                             OleVariant(g.points), OleVariant(g.amount)});
    // Makes the rows the dataset's base state, so they do not count as pending inserts.
    oGifts.MergeChangeLog();
    oGifts.First();
}

// Rebuilds the gift list of a stored exchange from its take-out rows. Amounts come from those
// rows; name, points and price come from the current gift list. An exchange saved without stock
// has no such rows and gives an empty list.
QList<TGiftLine> TIntegralChangeLogic::GiftsOfExchange(int aAutoID)
{
    TClientDataSet gifts;
    gifts.SetData(Gifts());
    TClientDataSet lines;
    lines.SetData(TStockInDetailRuleClient().GetByID(u"TAKEOUTDETAIL"_s, QString::number(aAutoID)));
    QList<TGiftLine> found;
    if (!lines.Active() || !gifts.Active())
        return found;
    for (lines.First(); !lines.Eof(); lines.Next()) {
        // Rows with another remark are not gifts of an exchange, and goods that the gift list no
        // longer holds are passed over, as there is nothing to take their name and points from.
        // Locate also places the gift cursor for the reads below.
        if (!exchangeText(lines, u"F_REMARK").contains(u"积分兑换礼品"_s) ||
            !gifts.Locate(u"F_ID"_s, OleVariant(exchangeText(lines, u"F_GOODSID"))))
            continue;
        AddGift(found, {exchangeText(gifts, u"F_ID"), exchangeText(gifts, u"F_NAME"),
                        exchangeMoney(gifts, u"F_INTEGRAL"), exchangeMoney(gifts, u"F_PRICE"),
                        int(exchangeMoney(lines, u"F_AMOUNT").truncated())});
    }
    return found;
}

namespace {

// The datasets both exchange receipts print over.
struct TExchangeReceiptData
{
    TClientDataSet exchange;
    TClientDataSet member;
    TClientDataSet gifts;
    // The exchange is loaded first because its F_CLIENTID names the member to load. A missing
    // exchange or member gives false, while an empty gift list does not stop the print.
    bool load(int aAutoID, const QList<TGiftLine>& aGifts)
    {
        exchange.SetData(TIntegralChangeLogic::Exchange(aAutoID));
        if (!exchange.Active() || exchange.IsEmpty())
            return false;
        member.SetData(TIntegralChangeLogic::Member(exchangeText(exchange, u"F_CLIENTID")));
        TIntegralChangeLogic::FillSelectedGifts(aGifts, gifts);
        return member.Active() && !member.IsEmpty();
    }
    // The receipt only points at the datasets in this struct, so the struct must stay alive until
    // PrintReceipt has returned.
    ExpenseCardDesk::TDeskReceipt receipt(const QString& aTemplate)
    {
        ExpenseCardDesk::TDeskReceipt r;
        r.Template = aTemplate;
        r.DataName = u"cdsIntegralChange"_s;
        r.Data = &exchange;
        r.MoreData = {{u"cdsClient"_s, &member}, {u"cdsSelGift"_s, &gifts}};
        return r;
    }
};

} // namespace

bool TIntegralChangeLogic::PrintExchange(int aAutoID, const QMap<QString, QString>& aMemos,
                                         bool aPreview, const QList<TGiftLine>* aGifts)
{
    TExchangeReceiptData data;
    // A caller that still has the chosen gifts passes them in, which also covers exchanges that
    // left no take-out rows. With a null pointer they are read back from the stored rows.
    if (!data.load(aAutoID, aGifts ? *aGifts : GiftsOfExchange(aAutoID)))
        return false;
    ExpenseCardDesk::TDeskReceipt r = data.receipt(u"IntegralChange.fr3"_s);
    r.Memos = aMemos;
    // Inserted after the caller's memos are copied, so the exchange's number replaces an mmoID the
    // caller may have supplied.
    r.Memos.insert(u"mmoID"_s, QString::number(aAutoID));
    r.Preview = aPreview;
    // The exchange's slip comes out where the checkout's receipts do.
    r.Printer = ExpenseCardDesk::CheckoutPrinter();
    r.FailureText = u"打印积分兑换票据出错，请检查打印机是否正确！"_s;
    ExpenseCardDesk::PrintReceipt(r);
    return true;
}

bool TIntegralChangeLogic::PrintGifts(int aAutoID)
{
    TExchangeReceiptData data;
    if (!data.load(aAutoID, GiftsOfExchange(aAutoID)))
        return false;
    // Uses a template of its own and sets no memos, preview or printer, so the receipt's defaults
    // apply to those.
    ExpenseCardDesk::TDeskReceipt r = data.receipt(u"IntegralChangeFix.fr3"_s);
    r.FailureText = u"打印积分兑换票据出错，请检查打印机是否正确！"_s;
    ExpenseCardDesk::PrintReceipt(r);
    return true;
}

// The card password is held enciphered in the system parameters and is deciphered with the
// settings key belonging to the station's folder. aOld picks OldCardPassword in place of
// CardPassword.
QString TIntegralChangeLogic::CardKey(bool aOld)
{
    return TKivSystem::PowerDecry(aOld ? gSystemParameter.OldCardPassword
                                       : gSystemParameter.CardPassword,
                                  TKivAppInfo(stationFolder() + u'/').SettingsCipherKey());
}

bool TIntegralChangeLogic::ShopHonoursCards(const QString& aShopID)
{
    TClientDataSet* shops = CdsDSSM ? CdsDSSM->cdsShop : nullptr;
    if (!shops || !shops->Active())
        return false;
    TClientDataSet walk;
    // The clone shares the rows but has its own cursor, so the search does not move the shop list
    // that other code shares. An unknown shop or a missing F_CANVIP means no.
    walk.CloneCursor(shops, true);
    if (!walk.Locate(u"F_ID"_s, OleVariant(aShopID)))
        return false;
    TField* f = walk.FindField(u"F_CANVIP"_s);
    return f && f->AsInteger() != 0;
}

// Notes the exchange row and the member row for upload. The member is entered as modified in both
// cases, since a deletion changes his points too. With the upload off nothing happens, and an
// exception ends in the log instead of reaching the caller, so a journal failure does not undo a
// finished exchange.
void TIntegralChangeLogic::JournalExchange(int aAutoID, const QString& aMember, bool aDeleted)
{
    if (!gSystemParameter.IsDataUpLoad)
        return;
    const QString remark = aDeleted ? u"删除积分记录"_s : u"积分兑换"_s;
    try {
        TKivLog::Start();
        TKivLog::CreateDataUploadLog(u"T_INTEGRALCHANGE"_s, QString::number(aAutoID),
                                     aDeleted ? u"删除"_s : u"新增"_s, remark);
        TKivLog::CreateDataUploadLog(u"T_CLIENT"_s, aMember, u"修改"_s, remark);
        TKivLog::Commit();
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"IntegralChange"_s);
    }
}

// io is changed on purpose: the number taken for the exchange is written back into it, so a caller
// that retries with the same object saves under the same number.
TIntegralChangeLogic::TAnswer TIntegralChangeLogic::Save(TExchange& io)
{
    TAnswer a;
    try {
        TClientDataSet member;
        if (!loadExchangeMember(member, io.member, a.message))
            return a;
        const Currency points = exchangeMoney(member, u"F_INTEGRAL");
        if (io.points > points) {
            a.message = u"您的积分已不够，请检查"_s;
            return a;
        }
        if (io.points <= Currency()) {
            a.message = u"使用积分必须大于零！"_s;
            return a;
        }
        Currency credited;
        // Points for gifts go off as asked. For stored value the scheme can take more than was
        // asked, so the amount deducted is kept apart from io.points.
        Currency off = io.points;
        if (io.mode == kPointsForMoney) {
            const TPointsSchemeValues s = Scheme();
            const auto f =
                StoredValueExchangeFigures(io.points, s.pointsPerYuan, s.yuanPerPoint, s.whole);
            if (!f) {
                a.message = u"积分方案的积分兑换现金不大于零，不能兑换充值！"_s;
                return a;
            }
            credited = f->money;
            off = f->pointsOff(io.points);
            // A second check is needed because the extra points came in after the first one. A
            // member with 100 points who exchanges 100 passes above, but is refused here if the
            // scheme takes 5 more.
            if (off > points) {
                a.message = u"您的积分已不够，请检查（兑换充值另扣 %1 积分）"_s.arg(
                    f->extraPoints.toString());
                return a;
            }
        }
        if (io.fromStock && io.depot.trimmed().isEmpty()) {
            a.message = u"默认出库仓库未设置！"_s;
            return a;
        }
        // The number is taken only after the checks above have passed, so a refused exchange uses
        // none. A number that is already set is kept.
        if (io.autoId <= 0)
            io.autoId = TAutoIDRuleClient().GetNewAutoID(kExchangeTable, 1);
        const QString key = QString::number(io.autoId);

        TClientDataSet exchange;
        // Called with -1 to obtain the dataset, with its fields, that the new row is appended to.
        exchange.SetData(Exchange(-1));
        exchange.Append();
        exchange.FieldByName(u"F_AUTOID")->SetValue(OleVariant(io.autoId));
        exchange.FieldByName(u"F_DATE")->SetValue(OleVariant(io.date));
        exchange.FieldByName(u"F_CLIENTID")->SetValue(OleVariant(io.member));
        exchange.FieldByName(u"F_CHANGEMODE")->SetValue(OleVariant(io.mode));
        // Records the points asked for, not the points deducted; Delete therefore works out the
        // deduction again for stored value.
        exchange.FieldByName(u"F_INTEGRAL")->SetAsCurrency(io.points);
        exchange.FieldByName(u"F_CHANGEMONEY")->SetAsCurrency(credited);
        exchange.FieldByName(u"F_REMARK")->SetValue(OleVariant(io.remark));
        exchange.FieldByName(u"F_USERNAME")->SetValue(OleVariant(gUserName));
        if (!gShopID.isEmpty())
            exchange.FieldByName(u"F_SHOPID")->SetValue(OleVariant(gShopID));
        if (TField* last = member.FindField(u"F_LASTDATE"); last && !last->IsNull())
            if (TField* f = exchange.FindField(u"F_LastDATE"))
                f->SetValue(last->Value());
        // Stock moves only for a gift exchange with at least one gift. The result is stored in
        // F_ISSTORAGE, which Delete reads to decide whether goods have to come back.
        const bool stock = io.fromStock && io.mode == kPointsForGifts && !io.gifts.isEmpty();
        exchange.FieldByName(u"F_ISSTORAGE")->SetValue(OleVariant(stock ? 1 : 0));
        exchange.Post();

        TMoneyLog log;
        // The deduction is negated because moveMember adds. credited is zero for gifts, so the
        // action text and key matter only when stored value was credited.
        moveMember(member, Currency() - off, credited, log, kPointsForMoney, key, {});

        OleVariant stockChanges;
        if (stock) {
            TClientDataSet lines;
            lines.SetData(TStockInDetailRuleClient().GetByID(u"TAKEOUTDETAIL"_s, key));
            TClientDataSet storage;
            storage.SetData(
                TStorageRuleClient().GetByMonthAndShopIDAndDepotID(gCurMonth, gShopID, io.depot));
            // as_const keeps the loop from detaching the shared list, which would copy it.
            for (const TGiftLine& g : std::as_const(io.gifts)) {
                lines.Append();
                // Each take-out row has a key of its own, while F_ID holds the exchange's number
                // and ties the rows together for GetByID.
                lines.FieldByName(u"F_AUTOID")
                    ->SetValue(OleVariant(TAutoIDRuleClient().GetNewAutoID(kTakeOutTable, 1)));
                lines.FieldByName(u"F_ID")->SetValue(OleVariant(key));
                lines.FieldByName(u"F_DATE")->SetValue(OleVariant(io.date));
                lines.FieldByName(u"F_MONTH")->SetValue(OleVariant(gCurMonth));
                lines.FieldByName(u"F_USERNAME")->SetValue(OleVariant(gUserName));
                lines.FieldByName(u"F_GOODSID")->SetValue(OleVariant(g.id));
                lines.FieldByName(u"F_PRICE")->SetAsCurrency(g.price);
                if (TField* f = lines.FindField(u"F_GOODUNITPRICE"))
                    f->SetAsCurrency(g.price);
                lines.FieldByName(u"F_AMOUNT")->SetAsCurrency(Currency(g.amount));
                if (TField* f = lines.FindField(u"F_UNITAMOUNT"))
                    f->SetAsCurrency(Currency(g.amount));
                lines.FieldByName(u"F_DEPOTID")->SetValue(OleVariant(io.depot));
                if (!gShopID.isEmpty())
                    lines.FieldByName(u"F_SHOPID")->SetValue(OleVariant(gShopID));
                lines.FieldByName(u"F_REMARK")->SetValue(OleVariant(kGiftRemark));
                lines.Post();
                moveOut(storage, g.id, io.depot, Currency(g.amount));
            }
            // Taken after the loop, so that the deltas hold the changes of every gift line.
            stockChanges = stockSet(lines.Delta(), storage.Delta());
        }
        // Until here the rows were changed only in local datasets; what the server has already
        // given out are key numbers. Returning early or throwing before this call therefore leaves
        // the stored points and stock untouched.
        a = sendExchange(exchange.Delta(), member, log, stockChanges);
    } catch (const std::exception& e) {
        a.ok = false;
        a.message = kSaveFailed + exceptionMessage(e);
    }
    return a;
}

TIntegralChangeLogic::TAnswer TIntegralChangeLogic::Delete(int aAutoID)
{
    TAnswer a;
    try {
        TClientDataSet exchange;
        exchange.SetData(Exchange(aAutoID));
        if (exchange.IsEmpty()) {
            a.message = u"该积分兑换记录已不存在，请刷新！"_s;
            return a;
        }
        TClientDataSet member;
        if (!loadExchangeMember(member, exchangeText(exchange, u"F_CLIENTID"), a.message))
            return a;
        const Currency points = exchangeMoney(exchange, u"F_INTEGRAL");
        const Currency credited = exchangeMoney(exchange, u"F_CHANGEMONEY");
        // The stored row lacks any extra points taken, so for stored value the deduction is worked
        // out again with the figures Save uses. If the scheme gives no figures, the recorded
        // points go back.
        Currency back = points;
        if (exchangeText(exchange, u"F_CHANGEMODE") == kPointsForMoney) {
            const TPointsSchemeValues s = Scheme();
            if (const auto f =
                    StoredValueExchangeFigures(points, s.pointsPerYuan, s.yuanPerPoint, s.whole))
                back = f->pointsOff(points);
        }
        const bool stock = exchangeText(exchange, u"F_ISSTORAGE") == u"1"_s;
        TMoneyLog log;
        const QString card = exchangeText(exchange, u"F_CLIENTID");
        // Save in reverse: points are added and the credited money is taken off. An exchange that
        // credited 10 passes -10, and the log row names the reversed exchange by its number.
        moveMember(member, back, Currency() - credited, log, u"删除积分充值"_s, card,
                   QString::number(aAutoID));
        // Deleted only after its member, points, money, mode and stock flag have been read, since
        // the cursor no longer stands on it afterwards.
        exchange.Delete();

        OleVariant stockChanges;
        if (stock) {
            // The gifts go back on the open month's stock rows, a row the month lacks made
            // for them: a returned gift is never lost to the count.
            TClientDataSet lines;
            lines.SetData(
                TStockInDetailRuleClient().GetByID(u"TAKEOUTDETAIL"_s, QString::number(aAutoID)));
            TClientDataSet storage;
            // Loaded without a depot, unlike in Save, because each take-out row names the depot
            // its goods return to.
            storage.SetData(TStorageRuleClient().GetByMonthAndShopID(gCurMonth, gShopID, {}));
            // The rows that came with the upload leave their change in its journal, sent with
            // the stock rows.
            const bool upload = gSystemParameter.IsDataUpLoad;
            if (upload)
                TKivLog::Start();
            const auto journal = [upload](TClientDataSet& aRow, const QString& aTable,
                                          const QString& aOperation) {
                // Rows with an empty F_TRANSMITGROUP get no entry. The row is read at its cursor,
                // so the caller must have placed it first.
                if (upload && !exchangeText(aRow, u"F_TRANSMITGROUP").isEmpty())
                    TKivLog::CreateDataUploadLog(aTable, exchangeText(aRow, u"F_AUTOID"),
                                                 aOperation, u"删积分兑换记录"_s);
            };
            // The loop has no step of its own: deleting a row brings the next one under the
            // cursor, and an extra Next would skip it. Only rows that are kept move on explicitly.
            for (lines.First(); !lines.Eof();) {
                if (!exchangeText(lines, u"F_REMARK").contains(kGiftRemark)) {
                    lines.Next();
                    continue;
                }
                moveOut(storage, exchangeText(lines, u"F_GOODSID"),
                        exchangeText(lines, u"F_DEPOTID"),
                        Currency() - exchangeMoney(lines, u"F_AMOUNT"));
                // The stock entry must follow moveOut, which places the cursor on the changed row,
                // and the take-out entry must come before the delete, while its key can still be
                // read.
                journal(storage, u"T_STORAGE"_s, u"修改"_s);
                journal(lines, u"T_TAKEOUTDETAIL"_s, u"删除"_s);
                lines.Delete();
            }
            stockChanges = stockSet(lines.Delta(), storage.Delta(),
                                    upload ? TKivLog::TakePending() : OleVariant());
        }
        a = sendExchange(exchange.Delta(), member, log, stockChanges);
    } catch (const std::exception& e) {
        a.ok = false;
        a.message = kSaveFailed + exceptionMessage(e);
    }
    return a;
}
