/*
 * Carries one member recharge from the card number to the platform's answer, holding it in
 * in-memory datasets of which m_supplement's single row is the centre. ExitCardNumber, or
 * ReadMemberCard followed by TakeCardMember, loads the member; ChooseCardType, LeavePaid and the
 * other setters then change the row and recompute rebates and frozen money from it. Save runs the
 * refusals and questions, sends the recharge through sendRecharge, and on success runs the
 * after-save steps that StationSteps or PlatformSteps prepared. Two things outlive a single
 * attempt: m_payOrderID, a payment already taken, and m_unsure, a send whose result is not known.
 * Platform reads and station settings come in through TReads and TSettings, so the class works on
 * whatever functions and values it is given.
 */
#include "SupplementOnlineRecharge.h"

#include "AppInfo.h"
#include "CardLogRoutines.h"
#include "CardMangerLogic.h"
#include "Exception.h"
#include "ICCard.h"
#include "ICCardLogic.h"
#include "Kiv.CashBehavior.h"
#include "Kiv.SupplementLogicOnline.h"
#include "KivAppInfo.h"
#include "KivDataSetJson.h"
#include "KivDeskRoutines.h"
#include "KivSystem.h"
#include "Log4Kiv.h"
#include "MemberGateway.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "SmsOutbox.h"
#include "SmsTemplate.h"
#include "SupplementBrowseLogic.h"
#include "SupplementLocalRecharge.h"
#include "TorvixCouponGift.h"
#include "TorvixPlatformClient.h"
#include "WindowServices.h"
#include "catalogue/CatalogueDataSets.h"
#include "datamodules/CdsDSSMReports.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "proxies/MicroPayRuleClient.h"
#include "report/Report.h"
#include "report/ReportOutput.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonObject>
#include <QProcess>

using namespace Qt::StringLiterals;
namespace L = TSupplementOnlineWindowLogic;

namespace KivSupplementOnlineRecharge {

// One column for rows(). The size matters for string columns only and stays 0 for the numeric and
// date ones; the name is a pointer to a literal, not a copy.
struct FieldSpec
{
    const char16_t* name;
    TFieldType type;
    int size = 0;
};

// The field definitions must all be added before CreateDataSet, which builds the columns from
// them. The table comes back open and empty, owned by the caller.
std::unique_ptr<TClientDataSet> rows(std::initializer_list<FieldSpec> aFields)
{
    auto ds = std::make_unique<TClientDataSet>();
    for (const FieldSpec& f : aFields)
        ds->AddFieldDef(QString::fromUtf16(f.name), f.type, f.size);
    ds->CreateDataSet();
    return ds;
}

// Reads the current record. A missing column, a null and a blank text all give an empty string, so
// a caller cannot tell them apart; a platform answer that leaves a column out therefore reads like
// an empty one.
QString textOf(const TClientDataSet& ds, QStringView aField)
{
    const TField* f = ds.FindField(aField);
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// Same tolerance as textOf, with zero for a missing or null field. Integer flags are read through
// it as well, which is why they are compared with Currency(1) or tested with isZero().
Currency moneyOf(const TClientDataSet& ds, QStringView aField)
{
    const TField* f = ds.FindField(aField);
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

// An empty value is stored as null, not as an empty string. The dataset must already be in edit or
// insert state, and an unknown column is passed over without a word.
void setText(TClientDataSet& ds, QStringView aField, const QString& aValue)
{
    if (TField* f = ds.FindField(aField)) {
        if (aValue.isEmpty())
            f->Clear();
        else
            f->SetAsString(aValue);
    }
}

void setMoney(TClientDataSet& ds, QStringView aField, Currency aValue)
{
    if (TField* f = ds.FindField(aField))
        f->SetAsCurrency(aValue);
}

// Setters wrap their changes in editRow and postRow. Calling it on a row that is already open does
// no harm: the row stays in its state and earlier unposted changes are kept.
void editRow(TClientDataSet& ds)
{
    if (ds.State() != dsEdit && ds.State() != dsInsert)
        ds.Edit();
}

// Does nothing on a row that is not being edited, so Save and the setters can call it without
// knowing the state.
void postRow(TClientDataSet& ds)
{
    if (ds.State() == dsEdit || ds.State() == dsInsert)
        ds.Post();
}

// A new seller row with its share preset; its commission is worked out by the save.
void appendSeller(TClientDataSet& ds, Currency aShare)
{
    ds.Append();
    setMoney(ds, u"F_MONEYFACTOR", aShare);
    setText(ds, u"F_SUPPLEMENTIID", u"-10000"_s);
    // Keys are negative placeholders, for example a record count of 2 gives -9998, so they cannot
    // be mistaken for a stored seller row's positive number.
    setText(ds, u"F_ID", QString::number(ds.RecordCount() - 10000));
    setMoney(ds, u"F_DEDUCT", Currency(-10000));
    ds.Post();
}

// An empty answer becomes an empty object, whose figures jsonMoney then reads as zero. A member
// without any recharge thus counts 0 instead of failing.
QJsonObject firstObject(const QJsonArray& aRows)
{
    return aRows.isEmpty() ? QJsonObject() : aRows.first().toObject();
}

// Accepts a figure sent either as a JSON number or as text, so 12.5 and "12.5" give the same
// amount. A missing key or text that does not parse gives zero.
Currency jsonMoney(const QJsonObject& o, const char* aKey)
{
    const QJsonValue v = o.value(QLatin1StringView(aKey));
    if (v.isDouble())
        return Currency::fromDouble(v.toDouble());
    return Currency::parse(v.toString()).value_or(Currency());
}

// The platform's card number search takes the letters in upper case.
QString fuzzyText(const QString& aText)
{
    // Only a to z are shifted, by the 32 places between the two ASCII cases: "vip8a" becomes
    // "VIP8A". Digits, Chinese characters and other letters pass through unchanged.
    QString t = aText;
    for (QChar& c : t)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return t;
}

QString dateText(TDateTime aAt)
{
    return aAt.toDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s);
}

const QString kOnlineBadAmount = u"您输入的数据不合法,请检查!"_s;

} // namespace KivSupplementOnlineRecharge

using namespace KivSupplementOnlineRecharge;

// Binds each read to a call that creates its own platform client, so no connection object is
// shared between reads. Most users of these functions test them for being set first, but
// loadMember calls ClientByID directly, so that one has to be present.
TSupplementOnlineRecharge::TReads TSupplementOnlineRecharge::TReads::Platform()
{
    TReads r;
    r.ClientByID = [](const QString& a) { return TTorvixPlatformClient().GetClientByID(a); };
    r.ClientFuzzy = [](const QString& a) { return TTorvixPlatformClient().GetClientFuzzy(a); };
    r.ClientByTime = [](const QString& a) {
        return TTorvixPlatformClient().GetClientByTimeByID(a);
    };
    r.VisitCount = [](const QString& a) { return TTorvixPlatformClient().GetVVisitCountByID(a); };
    r.SupplementCount = [](const QString& a) {
        return TTorvixPlatformClient().GetVSupplementCount(a);
    };
    // Consumption cards live on the application server whatever keeps the members: read as
    // the local recharge reads them.
    const TSupplementLocalRecharge::TLocalReads server =
        TSupplementLocalRecharge::TLocalReads::Server();
    r.ExpenseCardByID = server.ExpenseCardByID;
    r.ExpenseCardsByUniqueCode = server.ExpenseCardsByUniqueCode;
    r.MasterOfSlave = server.MasterOfSlave;
    r.SupplementByID = [](const QString& a) {
        return TTorvixPlatformClient().GetSupplementById(a);
    };
    r.SupplementByTimeByID = [](const QString& a) {
        return TTorvixPlatformClient().GetSupplementByTimeById(a);
    };
    r.SupplementWorkersByID = [](const QString& a) {
        return TTorvixPlatformClient().GetSupplementWorkerById(a);
    };
    r.SupplementPaymentsByID = [](const QString& a) {
        return TTorvixPlatformClient().GetSupplementPaymentById(a);
    };
    return r;
}

// Takes a snapshot of the station's parameters. Later changes to the global parameters do not
// reach a form that is already open, except through hasRight and inOpenPeriod, which ask again on
// each call.
TSupplementOnlineRecharge::TSettings TSupplementOnlineRecharge::TSettings::FromStation()
{
    TSettings s;
    s.readCardWaitMs = gSystemParameter.ReadCardWaitMillisecond;
    s.presentMoney = gSystemParameter.EnableClientPresentMoney;
    s.averagedRebate = gSystemParameter.IsAerageRebate;
    s.vodMode = gShopWorkerQueueParameter.IsUseVODMode;
    s.differCardTypeOk = gSystemParameter.IsSupplementForDifferCardType;
    s.cardDeductType = gSystemParameter.CardDeductType;
    s.smsCardDigits = TAppInfo().FormatClientCardByMsg();
    s.ownShop = gShopID;
    s.userID = gUserName;
    // A shop can rename the six rebate groups; a blank name falls back to the default. A blank
    // first name gives "商品(%)".
    const auto caption = [](const QString& aName, const QString& aDefault) {
        return (aName.isEmpty() ? aDefault : aName) + u"(%)"_s;
    };
    s.rebateCaptions = {caption(gSystemParameter.GTGoods, u"商品"_s),
                        caption(gSystemParameter.GTGoods1, u"商品1"_s),
                        caption(gSystemParameter.GTServe, u"服务"_s),
                        caption(gSystemParameter.GTServe1, u"服务1"_s),
                        caption(gSystemParameter.GTServe2, u"服务2"_s),
                        caption(gSystemParameter.GTServe3, u"服务3"_s)};
    // The order is the same as in rebateCaptions and in the rebate arrays: goods, goods1, serve,
    // serve1, serve2, serve3. The first group has no switch and always shows.
    s.rebateVisible = {true,
                       gSystemParameter.ShowGTGoods1,
                       gSystemParameter.ShowGTServe,
                       gSystemParameter.ShowGTServe1,
                       gSystemParameter.ShowGTServe2,
                       gSystemParameter.ShowGTServe3};
    s.hasRight = [](int aNo) { return HasRight(aNo); };
    // Without the shared data module the group list stays empty, and ShopRefusal then works with
    // no groups.
    if (CdsDSSM)
        s.shopGroups = ShopGroupsOf(CdsDSSM->cdsShopGroup, CdsDSSM->cdsShopGroupDetail);
    s.nongenericCard = gShopWorkerQueueParameter.IsUseNongenericCard;
    s.moneySaveCard = gSystemParameter.IsMoneySaveCard;
    s.saveDataToICCard = gSystemParameter.IsSaveDataToICCard;
    // Only modes 1 and 3 read and write encrypted cards, so the keys are fetched for these modes
    // alone. The old key is kept beside the current one for cards that ReadMemberCard cannot read
    // with the new one.
    if (s.moneySaveCard == 1 || s.moneySaveCard == 3) {
        s.cardKey = TCardMangerLogic::CardKey();
        s.oldCardKey =
            TKivSystem::PowerDecry(gSystemParameter.OldCardPassword,
                                   TKivAppInfo(stationFolder() + u'/').SettingsCipherKey());
    }
    // A recharge dated in a closed day is refused before it is sent.
    s.useDayReport = gShopWorkerQueueParameter.IsUseDayReport;
    s.inOpenPeriod = [](TDateTime aAt) { return IsInDayLockFreeTime(aAt); };
    return s;
}

// Creates all datasets up front, because data() later hands out raw pointers to them and the
// setters expect them to be open. The card types are kept twice: m_types is what may be chosen and
// can be narrowed for a member, m_allTypes remains the full list given here.
TSupplementOnlineRecharge::TSupplementOnlineRecharge(TReads aReads, TSettings aSettings,
                                                     const QList<TOnlineCardType>& aCardTypes,
                                                     const QList<TOnlineWorker>& aWorkers)
    : m_reads(std::move(aReads)), m_settings(std::move(aSettings)), m_types(aCardTypes),
      m_allTypes(aCardTypes), m_workers(aWorkers)
{
    // Without a rights function every right counts as missing, so callers can use hasRight without
    // testing it and the refusals stay on the strict side.
    if (!m_settings.hasRight)
        m_settings.hasRight = [](int) { return false; };
    OldCardKey = m_settings.oldCardKey;
    SaveDataToICCard = m_settings.saveDataToICCard;
    m_client = createDataSet(u"TCdsDSSM"_s, u"cdsClient"_s);
    m_client->CreateDataSet();
    m_supplement = rows({{u"F_AUTOID", ftInteger},
                         {u"F_ID", ftString, 20},
                         {u"F_CLIENTID", ftString, 20},
                         {u"F_SHOPID", ftString, 10},
                         {u"F_DATETIME", ftDateTime},
                         {u"F_MONEY", ftCurrency},
                         {u"F_CANCOSTMONEY", ftCurrency},
                         {u"F_PRESENTMONEY", ftCurrency},
                         {u"F_NOTCANCOSTMONEY", ftCurrency},
                         {u"F_CREDITMONEY", ftCurrency},
                         {u"F_INTEGRAL", ftCurrency},
                         {u"F_TYPE", ftString, 50},
                         {u"F_SUPPLEMENTTYPE", ftString, 10},
                         {u"F_CARDTYPEID", ftString, 10},
                         {u"F_REMARK", ftString, 250},
                         {u"F_USERID", ftString, 20},
                         {u"F_DEDUCT", ftCurrency},
                         {u"F_WORKERID", ftString, 10},
                         {u"F_WORKERDEDUCT", ftString, 200},
                         {u"F_FACTMONEY", ftCurrency},
                         {u"F_CLIENTCANCOSTMONEY", ftCurrency},
                         {u"F_CARDMONEY", ftCurrency},
                         {u"F_CARDCANCOSTMONEY", ftCurrency},
                         {u"F_TRADENO", ftString, 50},
                         {u"F_UNSUPPLEMENTID", ftInteger},
                         {u"F_UNSUPPLEMENTIID", ftString, 20}});
    // A small stand-alone shop table for CheckClientIsUsed. It holds the station's own shop alone,
    // with all three permissions on, and stays empty when the station has no shop number.
    m_shop = rows({{u"F_ID", ftString, 10},
                   {u"F_CANVIP", ftInteger},
                   {u"F_CANREBATE", ftInteger},
                   {u"F_ALLOWRECHARGED", ftInteger}});
    if (!m_settings.ownShop.isEmpty())
        m_shop->AppendRecord(
            {OleVariant(m_settings.ownShop), OleVariant(1), OleVariant(1), OleVariant(1)});
    m_byTime = rows({{u"F_AUTOID", ftInteger},
                     {u"F_ID", ftString, 20},
                     {u"F_SUPPLEMENTID", ftString, 20},
                     {u"F_GOODSID", ftString, 30},
                     {u"F_PRICE", ftCurrency},
                     {u"F_AMOUNT", ftCurrency},
                     {u"F_REMARK", ftString, 250},
                     {u"F_TRANSMITGROUP", ftString, 20}});
    m_cardTypeByTime = rows({{u"F_CARDTYPEID", ftString, 10},
                             {u"F_GOODSID", ftString, 30},
                             {u"F_GOODSNAME", ftString, 50},
                             {u"F_PRICE", ftCurrency},
                             {u"F_AMOUNT", ftCurrency},
                             {u"F_REMARK", ftString, 250},
                             {u"F_AUTOID", ftString, 20}});
    // What the member already holds of each item. afterLoaded fills it, and TimeItemsSmsDetail
    // looks up the remaining uses in it.
    m_memberByTime = rows({{u"F_ID", ftString, 20},
                           {u"F_MEMBERID", ftString, 20},
                           {u"F_GOODSID", ftString, 30},
                           {u"F_PRICE", ftCurrency},
                           {u"F_AMOUNT", ftCurrency},
                           {u"F_REMARK", ftString, 250},
                           {u"F_TRANSMITGROUP", ftString, 20}});
    m_arrearage = std::make_unique<TClientDataSet>();
    m_worker = rows({{u"F_AUTOID", ftInteger},
                     {u"F_ID", ftString, 20},
                     {u"F_WORKERID", ftString, 10},
                     {u"F_SUPPLEMENTIID", ftString, 20},
                     {u"F_SUPPLEMENTID", ftInteger},
                     {u"F_DEDUCTFACTOR", ftCurrency},
                     {u"F_MONEYFACTOR", ftCurrency},
                     {u"F_DEDUCT", ftCurrency}});
    // The card types once more as a dataset, since the shared save logic and its minimum-amount
    // check take datasets. AppendRecord below fills it by position, so a column added or moved
    // here needs the same change in the value list.
    m_cardType = rows({{u"F_ID", ftString, 10},
                       {u"F_NAME", ftString, 20},
                       {u"F_ISTIME", ftInteger},
                       {u"F_DEDUCT", ftCurrency},
                       {u"F_PRICE", ftCurrency},
                       {u"F_CANCOSTMONEY", ftCurrency},
                       {u"F_FIRSTLIMITMONEY", ftCurrency},
                       {u"F_ISLEASTMONEY", ftInteger},
                       {u"F_LEASTMONEY", ftCurrency},
                       {u"F_STATE", ftInteger},
                       {u"F_INTEGRALTYPE", ftInteger},
                       {u"F_INTEGRAL", ftCurrency},
                       {u"F_CREDITMONEY", ftCurrency}});
    for (const TOnlineCardType& t : std::as_const(m_types))
        m_cardType->AppendRecord(
            {OleVariant(t.id), OleVariant(t.name), OleVariant(t.isTime ? 1 : 0),
             OleVariant(t.deduct), OleVariant(t.price), OleVariant(t.canCostMoney),
             OleVariant(Currency()), OleVariant(0), OleVariant(Currency()),
             OleVariant(t.stopped ? 1 : 0), OleVariant(t.givesIntegral ? 1 : 0),
             OleVariant(t.integral), OleVariant(t.creditMoney)});
    // Turns the rows just appended into the unchanged baseline, so that the lookup table carries
    // no pending inserts.
    m_cardType->MergeChangeLog();
    m_payment = rows({{u"F_ID", ftString, 20},
                      {u"F_SUPPLEMENTID", ftString, 20},
                      {u"F_TYPE", ftString, 50},
                      {u"F_MONEY", ftCurrency}});
    m_pay = rows({{u"F_TYPE", ftString, 50}, {u"F_MONEY", ftCurrency}});
    // Rebates are percentages kept as text, and 100 means no reduction. This is also the starting
    // value when no member is loaded.
    m_rebates.fill(u"100"_s);
    // These two calls come last because they work on the datasets created above: the filter reads
    // the card type from m_supplement, and NewRecharge empties several tables and appends the one
    // row the setters edit.
    filterTimeItems();
    NewRecharge();
}

TSupplementOnlineRecharge::~TSupplementOnlineRecharge() = default;

// Turns the shared card type list into plain values, walking a clone so that the list's own
// position does not move. A missing or closed list gives an empty result, not an error.
QList<TOnlineCardType> TSupplementOnlineRecharge::CardTypesOf(TClientDataSet* aCardTypes)
{
    QList<TOnlineCardType> out;
    if (!aCardTypes || !aCardTypes->Active())
        return out;
    TClientDataSet walk;
    walk.CloneCursor(aCardTypes, true);
    // A flag is set only when the field is exactly 1. F_STATE and F_CANCHANGEMONEY are read
    // differently: there any value other than zero counts.
    const auto flag = [&walk](QStringView aField) { return moneyOf(walk, aField) == Currency(1); };
    for (walk.First(); !walk.Eof(); walk.Next()) {
        TOnlineCardType t;
        // Stopped types are left out altogether, so a type in the returned list can be offered
        // without testing its state again.
        t.stopped = !moneyOf(walk, u"F_STATE").isZero();
        if (t.stopped)
            continue;
        t.id = textOf(walk, u"F_ID");
        t.name = textOf(walk, u"F_NAME");
        t.price = moneyOf(walk, u"F_PRICE");
        t.canCostMoney = moneyOf(walk, u"F_CANCOSTMONEY");
        const char16_t* rebates[6] = {u"F_GOODSREBATE",  u"F_GOODSREBATE1", u"F_SERVEREBATE",
                                      u"F_SERVEREBATE1", u"F_SERVEREBATE2", u"F_SERVEREBATE3"};
        // A dataset without the rebate column means 100, no reduction. A column that is there but
        // null goes through moneyOf and gives 0, so the two cases are not the same.
        for (int i = 0; i < 6; ++i)
            t.rebates[size_t(i)] =
                walk.FindField(rebates[i]) ? moneyOf(walk, rebates[i]) : Currency(100);
        t.deduct = moneyOf(walk, u"F_DEDUCT");
        t.canGoodsType = textOf(walk, u"F_CANGOODSTYPE");
        t.canChangeMoney = !moneyOf(walk, u"F_CANCHANGEMONEY").isZero();
        t.isTime = flag(u"F_ISTIME");
        t.isFixed = flag(u"F_ISFIXED");
        t.creditMoney = moneyOf(walk, u"F_CREDITMONEY");
        t.integral = moneyOf(walk, u"F_INTEGRAL");
        t.givesIntegral = flag(u"F_INTEGRALTYPE");
        t.copyMoney = flag(u"F_ISCOPYMONEY");
        t.copyMoneyWithScale = flag(u"F_ISCOPYMONEYWITHSCALE");
        t.hundreds = flag(u"F_ISHUNDRED");
        t.shopID = textOf(walk, u"F_SHOPID");
        // The struct's own default stands when the column is missing or null; only a real value
        // overrides it.
        if (const TField* general = walk.FindField(u"F_ISGENERAL"); general && !general->IsNull())
            t.general = general->AsInteger() == 1;
        t.clientPrefix = walk.FindField(u"F_CLIENTPREFIX")
                             ? walk.FieldByName(u"F_CLIENTPREFIX")->AsString()
                             : QString();
        out << t;
    }
    return out;
}

// Cash and bank card are offered in every case, even without a list. A further type joins them
// when it is not stopped, is marked for recharges with exactly 1, has a name, is not "挂账" (on
// account) and is not in the list yet, so a row named "现金" does not appear twice.
QStringList TSupplementOnlineRecharge::PaymentTypesOf(TClientDataSet* aTypes)
{
    QStringList out{u"现金"_s, u"银行卡"_s};
    if (!aTypes || !aTypes->Active())
        return out;
    TClientDataSet walk;
    walk.CloneCursor(aTypes, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const QString name = textOf(walk, u"F_NAME");
        if (!moneyOf(walk, u"F_IsStop").isZero() || moneyOf(walk, u"F_IsSupplent") != Currency(1) ||
            name.isEmpty() || name == u"挂账"_s || out.contains(name))
            continue;
        out << name;
    }
    return out;
}

// Joins groups and their shops by F_AUTOID. A group without shops is kept with an empty list, and
// a missing shop list leaves all groups empty.
QList<TShopGroup> TSupplementOnlineRecharge::ShopGroupsOf(TClientDataSet* aGroups,
                                                          TClientDataSet* aShops)
{
    QList<TShopGroup> out;
    if (!aGroups || !aGroups->Active())
        return out;
    TClientDataSet groups;
    groups.CloneCursor(aGroups, true);
    for (groups.First(); !groups.Eof(); groups.Next()) {
        TShopGroup g;
        g.autoID = textOf(groups, u"F_AUTOID");
        g.universallyType = int(moneyOf(groups, u"F_UNIVERSALLYTYPE").truncated());
        if (aShops && aShops->Active()) {
            // A clone: the shared list's own filter and cursor stay as they are.
            TClientDataSet shops;
            shops.CloneCursor(aShops, true);
            for (shops.First(); !shops.Eof(); shops.Next())
                if (textOf(shops, u"F_SHOPGROUPAUTOID") == g.autoID)
                    g.shops << textOf(shops, u"F_SHOPID");
        }
        out << g;
    }
    return out;
}

// The seven rates are stored by position: goods, goods1, server, server1, server2, server3 and the
// F_MULDEDUCT rate. CommissionRate receives this array as it stands, so the order here is part of
// the contract.
QList<TOnlineWorker> TSupplementOnlineRecharge::WorkersOf(TClientDataSet* aWorkers)
{
    QList<TOnlineWorker> out;
    if (!aWorkers || !aWorkers->Active())
        return out;
    TClientDataSet walk;
    walk.CloneCursor(aWorkers, true);
    for (walk.First(); !walk.Eof(); walk.Next())
        out << TOnlineWorker{textOf(walk, u"F_ID"),
                             textOf(walk, u"F_NAME"),
                             textOf(walk, u"F_ARCHIVESID"),
                             {moneyOf(walk, u"F_GOODSDEDUCT"), moneyOf(walk, u"F_GOODS1DEDUCT"),
                              moneyOf(walk, u"F_SERVERDEDUCT"), moneyOf(walk, u"F_SERVER1DEDUCT"),
                              moneyOf(walk, u"F_SERVER2DEDUCT"), moneyOf(walk, u"F_SERVER3DEDUCT"),
                              moneyOf(walk, u"F_MULDEDUCT")}};
    return out;
}

// Starts a blank recharge for the member who is already loaded: m_client is not emptied, and its
// id goes straight into the new row. The pay order, the card lines, the rebates and the typed time
// items are left alone as well; restart() depends on the member and the pay order surviving.
void TSupplementOnlineRecharge::NewRecharge()
{
    m_supplement->EmptyDataSet();
    m_worker->EmptyDataSet();
    m_byTime->EmptyDataSet();
    m_payment->EmptyDataSet();
    m_pay->EmptyDataSet();
    m_morePayment.clear();
    m_split = {};
    m_arrears.clear();
    m_cardTypeText.clear();
    TSupplementLogic::AppendData(m_supplement.get(), nullptr);
    TClientDataSet& s = *m_supplement;
    // AppendData may leave the row in any state, so it is opened through editRow. The row must
    // exist after this method, because all the setters edit the current record without appending
    // one.
    editRow(s);
    setText(s, u"F_USERID", m_settings.userID);
    setText(s, u"F_SHOPID", m_settings.ownShop);
    setMoney(s, u"F_PRESENTMONEY", Currency());
    setText(s, u"F_CLIENTID", textOf(*m_client, u"F_ID"));
    s.Post();
}

Currency TSupplementOnlineRecharge::Money() const
{
    return moneyOf(*m_supplement, u"F_MONEY");
}
Currency TSupplementOnlineRecharge::Credited() const
{
    return moneyOf(*m_supplement, u"F_CANCOSTMONEY");
}
Currency TSupplementOnlineRecharge::Present() const
{
    return moneyOf(*m_supplement, u"F_PRESENTMONEY");
}
Currency TSupplementOnlineRecharge::Frozen() const
{
    return moneyOf(*m_supplement, u"F_NOTCANCOSTMONEY");
}
QString TSupplementOnlineRecharge::CardTypeID() const
{
    return textOf(*m_supplement, u"F_CARDTYPEID");
}
QString TSupplementOnlineRecharge::SupplementType() const
{
    return textOf(*m_supplement, u"F_SUPPLEMENTTYPE");
}

bool TSupplementOnlineRecharge::HasMember() const
{
    return m_client->Active() && m_client->RecordCount() > 0;
}

// Builds a value copy from the first member row through a clone, so m_client's position is not
// disturbed. Without a member the result is a default TOnlineMember with an empty id, which is why
// comparisons with Member().id need no HasMember() test first.
TOnlineMember TSupplementOnlineRecharge::Member() const
{
    TOnlineMember m;
    if (!HasMember())
        return m;
    TClientDataSet walk;
    walk.CloneCursor(m_client.get(), true);
    walk.First();
    m.id = textOf(walk, u"F_ID");
    m.name = textOf(walk, u"F_NAME");
    m.shopID = textOf(walk, u"F_SHOPID");
    m.state = textOf(walk, u"F_STATE");
    m.cardTypeID = textOf(walk, u"F_CARDTYPEID");
    m.sex = textOf(walk, u"F_SEX");
    m.mobile = textOf(walk, u"F_MOVETEL");
    m.smsAwoke = moneyOf(walk, u"F_ISSMSAWOKE") == Currency(1);
    m.canCostMoney = moneyOf(walk, u"F_CANCOSTMONEY");
    m.rebate = moneyOf(walk, u"F_REBATE");
    const char16_t* names[6] = {u"F_GOODSREBATE",  u"F_GOODSREBATE1", u"F_SERVEREBATE",
                                u"F_SERVEREBATE1", u"F_SERVEREBATE2", u"F_SERVEREBATE3"};
    // Unlike the card types, a null rebate of a member counts as 100, the same as a missing
    // column.
    for (int i = 0; i < 6; ++i) {
        const TField* f = walk.FindField(names[i]);
        m.rebates[size_t(i)] = f && !f->IsNull() ? f->AsCurrency().toString() : u"100"_s;
    }
    m.internalCardID = textOf(walk, u"F_INTERNALCARDID");
    return m;
}

// Searches the full list, since m_types can be narrowed to one shop's own types and the member's
// current type need not be among them.
QString TSupplementOnlineRecharge::MemberCardTypeName() const
{
    const QString id = Member().cardTypeID;
    for (const TOnlineCardType& t : m_allTypes)
        if (t.id == id)
            return t.name;
    return {};
}

// Points into m_types, so the pointer holds only until that list is assigned again, as
// acceptMember does. Null means that no type is chosen or that the chosen id is not among the
// offered types.
const TOnlineCardType* TSupplementOnlineRecharge::CardType() const
{
    const QString id = CardTypeID();
    if (id.isEmpty())
        return nullptr;
    for (const TOnlineCardType& t : m_types)
        if (t.id == id)
            return &t;
    return nullptr;
}

// Tries the exact number first and searches by part of it only when that finds nobody. One fuzzy
// hit is taken as the member; with several, their ids go to m_candidates and m_client is emptied
// again, so HasMember() is false and the caller lets the cashier choose.
void TSupplementOnlineRecharge::loadMember(const QString& aCardNo)
{
    m_candidates.clear();
    m_client->EmptyDataSet();
    const QJsonArray found = m_reads.ClientByID(aCardNo);
    // The member's one-shop mark is not a column of the member rows: it is read off the
    // platform's answer.
    m_memberNongeneric = false;
    for (const QJsonValue& row : found) {
        const QJsonObject o = row.toObject();
        // The key can come in two spellings and in either case, so the names are compared without
        // regard to case. Only the first row is looked at; the break below ends the loop after it.
        for (auto it = o.begin(); it != o.end(); ++it)
            if (it.key().compare(u"isNongenericCard"_s, Qt::CaseInsensitive) == 0 ||
                it.key().compare(u"F_IsNongenericCard"_s, Qt::CaseInsensitive) == 0)
                m_memberNongeneric = it.value().toVariant().toInt() == 1;
        break;
    }
    JsonArrayToDataSet(*m_client, found);
    if (m_client->RecordCount() == 0 && m_reads.ClientFuzzy) {
        JsonArrayToDataSet(*m_client, m_reads.ClientFuzzy(fuzzyText(aCardNo)));
        if (m_client->RecordCount() > 1) {
            for (m_client->First(); !m_client->Eof(); m_client->Next())
                m_candidates << textOf(*m_client, u"F_ID");
            m_client->EmptyDataSet();
            return;
        }
    }
    if (HasMember())
        afterLoaded();
}

// Reads everything that hangs on the member: his held time items and his visit and recharge
// figures. A read that is not set counts as an empty answer and gives zeros.
void TSupplementOnlineRecharge::afterLoaded()
{
    m_client->First();
    TSupplementLogicOnline::ProcessClient(m_client.get(), m_supplement.get(), Currency());
    const QString id = textOf(*m_client, u"F_ID");
    m_memberByTime->EmptyDataSet();
    if (m_reads.ClientByTime)
        JsonArrayToDataSet(*m_memberByTime, m_reads.ClientByTime(id));
    const QJsonObject visits =
        m_reads.VisitCount ? firstObject(m_reads.VisitCount(id)) : QJsonObject();
    m_visitCount = int(jsonMoney(visits, "count").truncated());
    m_consumeTotal = jsonMoney(visits, "sumConsume");
    const QJsonObject recharges =
        m_reads.SupplementCount ? firstObject(m_reads.SupplementCount(id)) : QJsonObject();
    // These two figures serve twice: the count decides the kind of recharge in acceptMember, and
    // count and total together are the "before" picture that unsureSendRefusal compares with after
    // a lost answer.
    m_supplementCount = int(jsonMoney(recharges, "count").truncated());
    m_supplementTotal = jsonMoney(recharges, "money");
}

// Handles a typed card number: load, then state, typing and shop refusals, then acceptMember. The
// result is the message to show; an empty one means accepted, nothing typed, or several candidates
// waiting in m_candidates, so the caller has to look at HasMember() and the candidates too.
QString TSupplementOnlineRecharge::ExitCardNumber(const QString& aCardNo, std::int64_t aKeydownMs,
                                                  std::int64_t aNowMs)
{
    const QString no = aCardNo.trimmed();
    if (no.isEmpty())
        return {};
    // The pay order of a member before is his; a new member starts without one.
    if (m_payOrderID.isEmpty() || Member().id != no)
        m_payOrderID.clear();
    // The comparison above still sees the member loaded before, so it has to come ahead of this
    // call, which empties m_client. Loading the same member again, as restart() does, keeps his
    // pay order.
    loadMember(no);
    if (!HasMember())
        return m_candidates.isEmpty() ? u"您输入的会员不存在，请检查！"_s : QString();
    // A refused member must not stay half loaded: both the member rows and the number in the
    // recharge row are cleared, so a later Save finds no card number and stops.
    const auto refuse = [this](const QString& aMessage) {
        m_client->EmptyDataSet();
        editRow(*m_supplement);
        setText(*m_supplement, u"F_CLIENTID", QString());
        postRow(*m_supplement);
        return aMessage;
    };
    {
        // The member's own row decides, also when his introducer was loaded beside him.
        m_client->First();
        const TResultValue used =
            TSupplementLogicOnline::CheckClientIsUsed(m_client.get(), m_shop.get());
        if (used.ErrorType == etCheckUsedIsStop)
            return refuse(u"该会员已停用，不能进行充值操作！"_s);
        if (used.ErrorType == etCheckUsedNoSupplent)
            return refuse(Member().shopID + u"店会员已暂停充值，不能进行充值操作！"_s);
    }
    // The copy is taken after the used and stopped checks and serves all the checks below. own
    // stays null when the member's type is not in the full list, and MemberStateRefusal and
    // acceptMember are given that null.
    const TOnlineMember m = Member();
    const TOnlineCardType* own = nullptr;
    for (const TOnlineCardType& t : std::as_const(m_allTypes))
        if (t.id == m.cardTypeID)
            own = &t;
    if (const QString refusal = L::MemberStateRefusal(m, own); !refusal.isEmpty())
        return refuse(refusal);
    // Gathers what the typing check needs: when the key went down, when the field was left, the
    // station's card reading time and whether the number agrees with the card last read. The times
    // are passed in rather than taken here, so restart() can pass the same moment twice.
    L::TTypingCheck typing;
    typing.keydownMs = aKeydownMs;
    typing.exitMs = aNowMs;
    typing.waitMs = m_settings.readCardWaitMs;
    typing.otherShop = m.shopID != m_settings.ownShop;
    typing.right152 = m_settings.hasRight(152);
    typing.right153 = m_settings.hasRight(153);
    typing.cardLinesMatch = !m_cardLines.isEmpty() && m_cardLines.first().trimmed() == no;
    if (const QString refusal = L::TypingRefusal(typing); !refusal.isEmpty())
        return refuse(refusal);
    if (const QString refusal = L::ShopRefusal(m_settings.hasRight(110), m_settings.shopGroups,
                                               m_settings.ownShop, m.shopID);
        !refusal.isEmpty())
        return refuse(refusal);
    acceptMember(own);
    return {};
}

// The common end of both ways to load a member. The order counts: the recharge kind first, then
// the card type, then the rebates, because fillRebates leaves them alone once a card type is set.
void TSupplementOnlineRecharge::acceptMember(const TOnlineCardType* aOwn)
{
    editRow(*m_supplement);
    setText(*m_supplement, u"F_SUPPLEMENTTYPE", L::SupplementTypeFor(m_supplementCount));
    postRow(*m_supplement);
    // A fixed type is always the member's own again, whatever was chosen before. The guess from
    // the number's prefix is weaker and applies only while no type has been chosen.
    if (aOwn && aOwn->isFixed)
        ChooseCardType(aOwn->id);
    else if (const QString byPrefix = L::CardTypeByPrefix(m_types, Member().id);
             !byPrefix.isEmpty() && CardTypeID().isEmpty())
        ChooseCardType(byPrefix);
    fillRebates();
    // With IsUseNongenericCard a member of a card that serves one shop only gets this shop's
    // own card types; any other member the whole list again.
    if (m_settings.nongenericCard)
        m_types = m_memberNongeneric ? L::NongenericCardTypes(m_allTypes, m_settings.ownShop)
                                     : m_allTypes;
}

// Takes the member from the first line of m_cardLines, so ReadMemberCard has to run first. With no
// lines, for instance after the cashier declined the balance question, it returns quietly and
// changes nothing.
QString TSupplementOnlineRecharge::TakeCardMember()
{
    const QString no = m_cardLines.value(0).trimmed();
    if (no.isEmpty())
        return {};
    // As with a typed number, the pay order stays only when the card belongs to the member already
    // loaded; it must be decided before loadMember replaces him.
    if (m_payOrderID.isEmpty() || Member().id != no)
        m_payOrderID.clear();
    loadMember(no);
    // The number is the card's own: no name list of a fuzzy search stands for it.
    m_candidates.clear();
    if (!HasMember()) {
        m_client->EmptyDataSet();
        return u"您输入的会员不存在，请检查！"_s;
    }
    m_client->First();
    const QString cardType = Member().cardTypeID;
    const TOnlineCardType* own = nullptr;
    for (const TOnlineCardType& t : std::as_const(m_allTypes))
        if (t.id == cardType)
            own = &t;
    acceptMember(own);
    return {};
}

// Shows the member's own rebates while no card type decides them. With averaged rebates or a
// chosen type it leaves m_rebates as applyCredited worked them out.
void TSupplementOnlineRecharge::fillRebates()
{
    if ((m_settings.averagedRebate) || CardType())
        return;
    m_rebates = HasMember() ? Member().rebates : TRebates{};
    if (!HasMember())
        m_rebates.fill(u"100"_s);
}

// Writes the type and its preset amounts into the row and derives the rest from them. An empty or
// unknown id clears the type and the credit money but leaves the amounts as they are. A non-empty
// result is a message about differing rebates, not an undo: the type and its amounts stay in the
// row.
QString TSupplementOnlineRecharge::ChooseCardType(const QString& aID)
{
    const TOnlineCardType* t = nullptr;
    for (const TOnlineCardType& c : std::as_const(m_types))
        if (c.id == aID)
            t = &c;
    TClientDataSet& s = *m_supplement;
    editRow(s);
    setText(s, u"F_CARDTYPEID", t ? t->id : QString());
    m_cardTypeText = t ? t->id + u"  "_s + t->name : QString();
    if (!t) {
        setMoney(s, u"F_CREDITMONEY", Currency());
        postRow(s);
        filterTimeItems();
        return {};
    }
    setMoney(s, u"F_INTEGRAL", t->givesIntegral ? t->integral : Currency());
    const TOnlineAmounts a = L::AmountsOfCardType(*t, m_settings.presentMoney);
    setMoney(s, u"F_MONEY", a.money);
    setMoney(s, u"F_CANCOSTMONEY", a.canCostMoney);
    if (m_settings.presentMoney)
        setMoney(s, u"F_PRESENTMONEY", a.present);
    postRow(s);
    // The row is posted before this, because the filter takes the new type from it. applyCredited
    // then needs the credited amount written above, and the comparison after it needs the rebates
    // that applyCredited sets.
    filterTimeItems();
    applyCredited();
    // Save makes the same comparison again and refuses there, so a cashier who goes on after this
    // message does not get past it.
    if (!m_settings.differCardTypeOk)
        if (const QString diff = rebateDifference(); !diff.isEmpty())
            return L::RebateDifferenceMessage(m_cardTypeText, Member().id, diff, false);
    editRow(s);
    setMoney(s, u"F_CREDITMONEY", t->creditMoney);
    postRow(s);
    return {};
}

// Empty means nothing to object to. That is also the answer without a member, for a member without
// a type, when topUp() holds, without a chosen type and for a time card, none of which are
// compared.
QString TSupplementOnlineRecharge::rebateDifference() const
{
    const TOnlineCardType* t = CardType();
    if (!HasMember() || Member().cardTypeID.isEmpty() || topUp() || !t || t->isTime)
        return {};
    return L::RebateDifference(Member().rebates, m_rebates, m_settings.rebateCaptions,
                               m_settings.rebateVisible);
}

// Call it whenever the credited amount or the card type changes. It works out the rebates anew,
// copies them into m_full, which sendRecharge gives to the request, and finishes with the frozen
// money, so a caller needs no separate recomputeFrozen.
void TSupplementOnlineRecharge::applyCredited()
{
    const TOnlineMember m = Member();
    L::TRebateContext c;
    c.averaged = m_settings.averagedRebate;
    c.hasCardNumber = !textOf(*m_supplement, u"F_CLIENTID").isEmpty();
    c.credited = Credited();
    m_rebates = L::RebatesAfterCredit(c, CardType(), HasMember() ? &m : nullptr, m_rebates);
    // Index and field must match: 0 and 1 are the goods groups, 2 to 5 the service groups, as in
    // the captions and in uiValue.
    m_full.OldGoods = m_rebates[0];
    m_full.OldGoods1 = m_rebates[1];
    m_full.OldServe = m_rebates[2];
    m_full.OldServe1 = m_rebates[3];
    m_full.OldServe2 = m_rebates[4];
    m_full.OldServe3 = m_rebates[5];
    recomputeFrozen();
}

// FrozenMoney decides from the payment type, the arrears text and the amounts whether there is a
// new value at all. When it gives none, the field keeps what it had.
void TSupplementOnlineRecharge::recomputeFrozen()
{
    const auto f = L::FrozenMoney(!textOf(*m_supplement, u"F_TYPE").isEmpty(), m_arrears,
                                  Credited(), Money(), Frozen(), true);
    if (!f)
        return;
    editRow(*m_supplement);
    setMoney(*m_supplement, u"F_NOTCANCOSTMONEY", f->value);
    postRow(*m_supplement);
}

// Called with the amount the guest pays. If the card type can derive the credited amount from it,
// that and the present are written too; otherwise the credited amount stays and only the frozen
// money is brought up to date.
void TSupplementOnlineRecharge::LeavePaid(Currency aPaid)
{
    editRow(*m_supplement);
    setMoney(*m_supplement, u"F_MONEY", aPaid);
    postRow(*m_supplement);
    if (const TOnlineCardType* t = CardType())
        if (const auto a = L::CreditedFromPaid(*t, aPaid, m_settings.presentMoney)) {
            editRow(*m_supplement);
            setMoney(*m_supplement, u"F_CANCOSTMONEY", a->canCostMoney);
            if (m_settings.presentMoney)
                setMoney(*m_supplement, u"F_PRESENTMONEY", a->present);
            postRow(*m_supplement);
            // applyCredited ends with recomputeFrozen itself, hence the return before the call at
            // the end of the method.
            applyCredited();
            return;
        }
    recomputeFrozen();
}

void TSupplementOnlineRecharge::SetCredited(Currency aCredited)
{
    editRow(*m_supplement);
    setMoney(*m_supplement, u"F_CANCOSTMONEY", aCredited);
    postRow(*m_supplement);
    applyCredited();
}

void TSupplementOnlineRecharge::SetCreditMoney(Currency aCredit)
{
    editRow(*m_supplement);
    setMoney(*m_supplement, u"F_CREDITMONEY", aCredit);
    postRow(*m_supplement);
}

// An invalid time leaves the old one in place. Whether a valid one is acceptable, not in the
// future and not in a closed day, is decided in Save.
void TSupplementOnlineRecharge::SetRechargeTime(const QDateTime& aAt)
{
    if (!aAt.isValid())
        return;
    editRow(*m_supplement);
    m_supplement->FieldByName(u"F_DATETIME")->SetAsDateTime(TDateTime::fromDateTime(aAt));
    postRow(*m_supplement);
}

void TSupplementOnlineRecharge::SetShop(const QString& aShopID)
{
    editRow(*m_supplement);
    setText(*m_supplement, u"F_SHOPID", aShopID.trimmed());
    postRow(*m_supplement);
}

// The text is kept outside the row, in m_arrears, and goes to the save through uiValue.
// NewRecharge clears it.
void TSupplementOnlineRecharge::SetArrears(const QString& aText)
{
    m_arrears = aText.trimmed();
    recomputeFrozen();
}

void TSupplementOnlineRecharge::SetRemark(const QString& aText)
{
    editRow(*m_supplement);
    setText(*m_supplement, u"F_REMARK", aText);
    postRow(*m_supplement);
}

// Replaces the time items and the goods list together; a missing or closed source leaves its side
// empty. Items typed before are lost, so this belongs before the cashier starts on the grid.
void TSupplementOnlineRecharge::LoadTimeItemLookups(TClientDataSet* aTimeItems,
                                                    TClientDataSet* aGoods)
{
    // The filter is off while all types' rows are copied, and filterTimeItems at the end narrows
    // the view to the chosen type again.
    m_cardTypeByTime->SetFiltered(false);
    m_cardTypeByTime->EmptyDataSet();
    if (aTimeItems && aTimeItems->Active()) {
        TClientDataSet walk;
        walk.CloneCursor(aTimeItems, true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            m_cardTypeByTime->Append();
            for (const char16_t* f :
                 {u"F_CARDTYPEID", u"F_GOODSID", u"F_GOODSNAME", u"F_REMARK", u"F_AUTOID"})
                setText(*m_cardTypeByTime, f, textOf(walk, f));
            m_cardTypeByTime->FieldByName(u"F_PRICE")->SetAsCurrency(moneyOf(walk, u"F_PRICE"));
            m_cardTypeByTime->FieldByName(u"F_AMOUNT")->SetAsCurrency(moneyOf(walk, u"F_AMOUNT"));
            m_cardTypeByTime->Post();
        }
    }
    m_goods.clear();
    if (aGoods && aGoods->Active()) {
        TClientDataSet walk;
        walk.CloneCursor(aGoods, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            m_goods << TGoods{textOf(walk, u"F_ID"), textOf(walk, u"F_NAME"),
                              moneyOf(walk, u"F_PRICE")};
    }
    filterTimeItems();
}

// Empty text passes, so a caller that needs an amount has to test for that itself, as
// SetTimeItemPrice does.
QString TSupplementOnlineRecharge::AmountRefusal(const QString& aText)
{
    const QString t = aText.trimmed();
    if (t.isEmpty())
        return {};
    const std::optional<Currency> v = Currency::parse(t);
    // Two decimals at most: the columns keep cents, a third decimal would be lost unseen.
    const bool cents = v && v->raw() % 100 == 0;
    // The upper limit, 99999999900 ten-thousandths, is 9999999.99. Zero is allowed and negative
    // amounts are not.
    const bool inRange = v && *v >= Currency() && *v <= Currency::fromRaw(99999999900LL);
    return cents && inRange ? QString() : kOnlineBadAmount;
}

// Builds one "[item]充值n次剩余m次" part per time item, without a separator. Where the member's held
// items have no row for it, the remaining count is the amount just bought: 10 bought gives
// "充值10次剩余10次". Rows without an item are passed over.
QString TSupplementOnlineRecharge::TimeItemsSmsDetail() const
{
    QString detail;
    for (const TTimeItem& t : TimeItems()) {
        if (t.goodsID.isEmpty())
            continue;
        Currency left = t.amount;
        TClientDataSet held;
        held.CloneCursor(m_memberByTime.get(), true);
        if (held.Active() && held.Locate(u"F_GOODSID"_s, {OleVariant(t.goodsID)}, {}))
            left = moneyOf(held, u"F_AMOUNT");
        detail += u"["_s + t.goodsName + u"]充值"_s + t.amount.toString() + u"次剩余"_s +
                  left.toString() + u"次"_s;
    }
    return detail;
}

// "-1" stands for "no card type". SetTimeItemGoods writes the same value into new rows, so both
// sides have to take it from here.
QString TSupplementOnlineRecharge::timeItemsCardType() const
{
    const QString chosen = CardTypeID();
    return chosen.isEmpty() ? u"-1"_s : chosen;
}

void TSupplementOnlineRecharge::filterTimeItems()
{
    // A renewal chooses no card type: the grid shows the items typed for it, never a card
    // type's own package, which would be sold with every top-up.
    const QString type = timeItemsCardType();
    m_cardTypeByTime->SetFilter(u"F_CARDTYPEID = '%1'"_s.arg(type));
    m_cardTypeByTime->SetFiltered(true);
}

// Walks m_cardTypeByTime itself, not a clone, so the active filter decides which rows are listed.
// Their order gives the row numbers the other time item methods take. The walk leaves the
// dataset's position at the end, although the method is const.
QList<TSupplementOnlineRecharge::TTimeItem> TSupplementOnlineRecharge::TimeItems() const
{
    QList<TTimeItem> out;
    TClientDataSet& ds = *m_cardTypeByTime;
    for (ds.First(); !ds.Eof(); ds.Next())
        out << TTimeItem{textOf(ds, u"F_AUTOID"),    textOf(ds, u"F_GOODSID"),
                         textOf(ds, u"F_GOODSNAME"), moneyOf(ds, u"F_PRICE"),
                         moneyOf(ds, u"F_AMOUNT"),   textOf(ds, u"F_REMARK")};
    return out;
}

// Row numbers start at 0 and count the filtered rows only. False for a negative number or one past
// the end, and callers then change nothing.
bool TSupplementOnlineRecharge::moveToTimeItem(int aRow)
{
    TClientDataSet& ds = *m_cardTypeByTime;
    ds.First();
    for (int i = 0; i < aRow && !ds.Eof(); ++i)
        ds.Next();
    return aRow >= 0 && !ds.Eof();
}

// A negative row appends, any other replaces the item of that row. The item must be in m_goods; an
// unknown one is refused before the dataset is touched. A row that does not exist is ignored
// without a message.
QString TSupplementOnlineRecharge::SetTimeItemGoods(int aRow, const QString& aGoodsID)
{
    const QString id = aGoodsID.trimmed();
    const TGoods* goods = nullptr;
    for (const TGoods& g : std::as_const(m_goods))
        if (g.id == id)
            goods = &g;
    if (!goods)
        return u"您输入的消费项目不存在,请检查!"_s;
    TClientDataSet& ds = *m_cardTypeByTime;
    if (aRow < 0) {
        ds.Append();
    } else {
        if (!moveToTimeItem(aRow))
            return {};
        ds.Edit();
    }
    // The row follows the item: its own price, one use, a temporary key, and the card type
    // the grid shows ("-1" while none is chosen), so that it stays in the grid.
    setText(ds, u"F_GOODSID", goods->id);
    ds.FieldByName(u"F_PRICE")->SetAsCurrency(goods->price);
    setText(ds, u"F_CARDTYPEID", timeItemsCardType());
    // The counter only goes up, so rows typed in this form get different keys even after some have
    // been removed.
    setText(ds, u"F_AUTOID", QString::number(m_tmpAutoID++));
    // Changing the item of an existing row also puts its count back to 1 and its price to the
    // item's own; the old figures belonged to another item.
    ds.FieldByName(u"F_AMOUNT")->SetAsCurrency(Currency(1));
    setText(ds, u"F_GOODSNAME", goods->name);
    ds.Post();
    return {};
}

QString TSupplementOnlineRecharge::AddTimeItem(const QString& aGoodsID)
{
    return SetTimeItemGoods(-1, aGoodsID);
}

QString TSupplementOnlineRecharge::SetTimeItemAmount(int aRow, const QString& aText)
{
    const std::optional<Currency> v = Currency::parse(aText.trimmed());
    // Lets negative numbers through to the next test for a clearer message: "1.234" is reported as
    // invalid, while "-5" and "0" get the "greater than 0" text. Without the second half of the
    // condition "-5" would be called invalid, too.
    if (!v || (!AmountRefusal(aText).isEmpty() && *v >= Currency()))
        return kOnlineBadAmount;
    if (*v <= Currency())
        return u"请确认您输入的数据大于0!"_s;
    if (!moveToTimeItem(aRow))
        return {};
    m_cardTypeByTime->Edit();
    m_cardTypeByTime->FieldByName(u"F_AMOUNT")->SetAsCurrency(*v);
    m_cardTypeByTime->Post();
    return {};
}

// A price of 0 is allowed here, unlike the count. Empty text has to be refused separately, since
// AmountRefusal lets it pass.
QString TSupplementOnlineRecharge::SetTimeItemPrice(int aRow, const QString& aText)
{
    if (aText.trimmed().isEmpty() || !AmountRefusal(aText).isEmpty())
        return kOnlineBadAmount;
    if (!moveToTimeItem(aRow))
        return {};
    m_cardTypeByTime->Edit();
    // The dereference relies on the check above: text that AmountRefusal accepted and that is not
    // empty has already been parsed once.
    m_cardTypeByTime->FieldByName(u"F_PRICE")->SetAsCurrency(*Currency::parse(aText.trimmed()));
    m_cardTypeByTime->Post();
    return {};
}

void TSupplementOnlineRecharge::SetTimeItemRemark(int aRow, const QString& aText)
{
    if (!moveToTimeItem(aRow))
        return;
    m_cardTypeByTime->Edit();
    setText(*m_cardTypeByTime, u"F_REMARK", aText);
    m_cardTypeByTime->Post();
}

void TSupplementOnlineRecharge::RemoveTimeItem(int aRow)
{
    if (moveToTimeItem(aRow))
        m_cardTypeByTime->Delete();
}

int TSupplementOnlineRecharge::SellerCount() const
{
    return m_worker->RecordCount();
}

// Reads through a clone, so it can be called while m_worker is being edited elsewhere. A row past
// the end gives a default TSellerRow, whose moneyFactor is also what a null share gives.
TSellerRow TSupplementOnlineRecharge::Seller(int aRow) const
{
    TClientDataSet walk;
    walk.CloneCursor(m_worker.get(), true);
    walk.First();
    for (int i = 0; i < aRow && !walk.Eof(); ++i)
        walk.Next();
    if (walk.Eof())
        return {};
    TSellerRow r;
    r.workerID = textOf(walk, u"F_WORKERID");
    if (const TField* f = walk.FindField(u"F_MONEYFACTOR"); f && !f->IsNull())
        r.moneyFactor = f->AsCurrency();
    return r;
}

// A row number at or past the count means a new seller, who is given the share the others leave.
// If nothing can be given, the row is not created.
QString TSupplementOnlineRecharge::SetSellerWorker(int aRow, const QString& aWorkerID)
{
    const QString id = aWorkerID.trimmed();
    const TOnlineWorker* w = nullptr;
    for (const TOnlineWorker& x : std::as_const(m_workers))
        if (x.id == id)
            w = &x;
    TClientDataSet& ds = *m_worker;
    if (aRow >= ds.RecordCount()) {
        QList<TSellerRow> others;
        for (int i = 0; i < ds.RecordCount(); ++i)
            others << Seller(i);
        const std::optional<Currency> rest = L::NewSellerShare(others);
        if (!rest)
            return u"您输入的数据不合法,请检查!"_s;
        appendSeller(ds, *rest);
    }
    ds.First();
    for (int i = 0; i < aRow; ++i)
        ds.Next();
    editRow(ds);
    // An unknown number still leaves the row, with its seller cleared, so the cashier can correct
    // it in place. Save removes rows that are still without a seller.
    if (!w) {
        setText(ds, u"F_WORKERID", QString());
        ds.Post();
        return u"您输入的工号不存在,请检查!"_s;
    }
    // The archive number, where the worker has one, is stored instead of the typed number, so
    // F_WORKERID need not equal what the cashier entered.
    setText(ds, u"F_WORKERID", w->archivesID.isEmpty() ? w->id : w->archivesID);
    setMoney(ds, u"F_DEDUCTFACTOR",
             L::CommissionRate(m_settings.cardDeductType, CardType(), w->rates));
    ds.Post();
    return {};
}

// ShareExit judges the text against the other sellers' shares. Only AppendRest and FocusSave store
// it; with any other action the row keeps its old share and the caller reacts to the action
// returned.
L::TShareExit TSupplementOnlineRecharge::SetSellerShare(int aRow, const QString& aText)
{
    QList<TSellerRow> others;
    for (int i = 0; i < SellerCount(); ++i)
        if (i != aRow)
            others << Seller(i);
    const TSellerRow row = Seller(aRow);
    const L::TShareExit exit = L::ShareExit(others, aText, row.workerID, false);
    if (exit.action != L::TShareExit::AppendRest && exit.action != L::TShareExit::FocusSave)
        return exit;
    TClientDataSet& ds = *m_worker;
    ds.First();
    for (int i = 0; i < aRow; ++i)
        ds.Next();
    editRow(ds);
    setMoney(ds, u"F_MONEYFACTOR", *Currency::parse(aText.trimmed()));
    ds.Post();
    if (exit.action == L::TShareExit::AppendRest) {
        // Seller(aRow) is read after the post, so the sum holds the new share and not the old one.
        // The appended row then takes what is left, or zero when nothing can be worked out.
        const std::optional<Currency> rest = L::NewSellerShare(others << Seller(aRow));
        appendSeller(ds, rest.value_or(Currency()));
    }
    return exit;
}

void TSupplementOnlineRecharge::SetSplit(const TPaymentParts& aParts, const QString& aMorePayment)
{
    m_split = aParts;
    m_morePayment = aMorePayment;
}

void TSupplementOnlineRecharge::SetPaymentType(const QString& aType)
{
    editRow(*m_supplement);
    setText(*m_supplement, u"F_TYPE", aType);
    postRow(*m_supplement);
}

// Records a payment the guest has already made by scanning. An empty order id means no payment and
// changes nothing; otherwise the payment type, the remark and the text for the confirmation follow
// from it, and the id stays until a save succeeds or another member is loaded.
void TSupplementOnlineRecharge::SetPayOrder(const QString& aOrderID, const QString& aPayCompany,
                                            Currency aPaid)
{
    if (aOrderID.isEmpty())
        return;
    m_payOrderID = aOrderID;
    editRow(*m_supplement);
    setText(*m_supplement, u"F_TYPE", L::MicroPayType(aPayCompany));
    setText(*m_supplement, u"F_REMARK",
            L::RemarkWithPayOrder(textOf(*m_supplement, u"F_REMARK"), aOrderID));
    postRow(*m_supplement);
    m_morePayment = u"微支付"_s + aPaid.toString();
}

// Collects the values the save logic expects from the screen. Rebates and captions are matched by
// index, so both blocks must keep the same order of groups.
TUIValue TSupplementOnlineRecharge::uiValue() const
{
    TUIValue ui;
    ui.ID = textOf(*m_supplement, u"F_CLIENTID");
    ui.GoodsRebate = m_rebates[0];
    ui.GoodsRebate1 = m_rebates[1];
    ui.ServerRebate = m_rebates[2];
    ui.ServerRebate1 = m_rebates[3];
    ui.ServerRebate2 = m_rebates[4];
    ui.ServerRebate3 = m_rebates[5];
    ui.lblGoods = m_settings.rebateCaptions[0];
    ui.lblGoods1 = m_settings.rebateCaptions[1];
    ui.lblServe = m_settings.rebateCaptions[2];
    ui.lblService1 = m_settings.rebateCaptions[3];
    ui.lblService2 = m_settings.rebateCaptions[4];
    ui.lblService3 = m_settings.rebateCaptions[5];
    ui.ArrearageMoney = m_arrears;
    ui.CardType = m_cardTypeText;
    ui.MorePayVisible = !m_morePayment.isEmpty() && m_pay->RecordCount() > 0;
    return ui;
}

// Lends the datasets to the save logic by position; the order must follow TSupplementData. The
// pointers belong to this object and must not be used after it is gone.
TSupplementData TSupplementOnlineRecharge::data()
{
    return {m_client.get(),         m_supplement.get(),   m_shop.get(),      m_byTime.get(),
            m_cardTypeByTime.get(), m_memberByTime.get(), m_arrearage.get(), m_worker.get(),
            m_cardType.get(),       m_payment.get(),      m_pay.get(),       nullptr};
}

QString TSupplementOnlineRecharge::ConfirmText() const
{
    L::TConfirm c;
    c.member = Member();
    c.memberCardTypeName = MemberCardTypeName();
    c.cardTypeText = m_cardTypeText;
    c.credited = Credited();
    c.paid = Money();
    c.presentMoney = m_settings.presentMoney;
    c.presentText = Present().toString();
    c.splitText = m_morePayment;
    return L::ConfirmText(c);
}

// Rebuilds the form after a save that calls for it. Values are read out first because NewRecharge
// wipes the row. Member and card type come back, and through the type its preset amounts; amounts
// the cashier typed do not.
void TSupplementOnlineRecharge::restart()
{
    const QString type = CardTypeID();
    const QString member = Member().id;
    const QString payType = textOf(*m_supplement, u"F_TYPE");
    const QString remark = textOf(*m_supplement, u"F_REMARK");
    NewRecharge();
    if (!member.isEmpty()) {
        // The member was accepted once: his reload is no typing of a number.
        const std::int64_t now = Clock::currentDateTime().toMSecsSinceEpoch();
        ExitCardNumber(member, now, now);
    }
    if (!type.isEmpty())
        ChooseCardType(type);
    // A payment already taken from the guest stays this recharge's payment.
    if (!m_payOrderID.isEmpty()) {
        SetPaymentType(payType);
        SetRemark(remark);
    }
}

// Asks the platform whether a recharge that got no answer was stored after all. Empty means the
// new save may go on; any text stops it, so the guest is not charged twice for one recharge.
QString TSupplementOnlineRecharge::unsureSendRefusal()
{
    if (!m_unsure)
        return {};
    if (m_unsure->clientID != Member().id || !m_reads.SupplementCount) {
        // Another member now: the unsure recharge stays for the cashier to look up.
        m_unsure.reset();
        return {};
    }
    QJsonObject now;
    try {
        now = firstObject(m_reads.SupplementCount(m_unsure->clientID));
    } catch (const std::exception&) {
        // m_unsure stays set here, so the next save asks again. Sending without knowing could
        // store the recharge twice.
        return u"无法确认上一次充值是否已在平台保存,请检查网络后再保存!"_s;
    }
    const int count = int(jsonMoney(now, "count").truncated());
    const Currency total = jsonMoney(now, "money");
    // Count and total are compared with the figures loaded before the send. With 3 recharges
    // totalling 500 before a lost 100, an answer of 3 and 500 means nothing was stored and the
    // save goes on, while 4 and 600 means it was, and the save is stopped.
    if (count == m_unsure->count && total == m_unsure->total) {
        m_unsure.reset();
        return {};
    }
    // Stored after all: its payment went with it, and the member's figures are read again.
    m_unsure.reset();
    // Cleared before restart(), which would otherwise carry the payment over to the fresh
    // recharge, although it has been used up by the stored one.
    m_payOrderID.clear();
    restart();
    return u"上一次充值已在平台保存(未收到平台的回复),请在充值记录中核对,不要重复充值!"_s;
}

// Freezes the result of the save for the after-save steps, so they work on the same values even if
// a step changes the row, as the numbering in PlatformSteps does.
TSupplementOnlineRecharge::TDone TSupplementOnlineRecharge::doneOf() const
{
    TDone done;
    done.member = Member();
    done.clientID = done.member.id;
    done.money = Money();
    done.credited = Credited();
    if (const TField* f = m_supplement->FindField(u"F_DATETIME"); f && !f->IsNull())
        done.dateTime = dateText(f->AsDateTime());
    if (const TOnlineCardType* t = CardType())
        done.cardTypeName = t->name;
    done.supplementType = SupplementType();
    done.remark = textOf(*m_supplement, u"F_REMARK");
    done.payOrderID = m_payOrderID;
    done.rechargeID = textOf(*m_supplement, u"F_ID");
    done.openID = textOf(*m_client, u"F_OPENID");
    done.kivUserID = textOf(*m_client, u"F_KIVUSERID");
    done.clientBalanceAfter = moneyOf(*m_supplement, u"F_CLIENTCANCOSTMONEY");
    return done;
}

// The recharge is already stored when this runs, so a failing step must not stop the others. Each
// exception is turned into text, and the joined text is shown as a warning beside a successful
// save. The card is written first, then the list below in its order; steps that are not set are
// skipped.
QString TSupplementOnlineRecharge::runAfter(const TAfterSteps& aAfter)
{
    const TDone done = doneOf();
    QString errors;
    if (aAfter.WriteCard) {
        try {
            aAfter.WriteCard(done);
        } catch (const std::exception& e) {
            errors = exceptionMessage(e);
        }
    }
    for (const auto* step :
         {&aAfter.TiePayOrder, &aAfter.Print, &aAfter.ViewCard, &aAfter.CouponGift, &aAfter.Refresh,
          &aAfter.Door, &aAfter.Sms, &aAfter.WeChat}) {
        if (!*step)
            continue;
        try {
            (*step)(done);
        } catch (const std::exception& e) {
            errors = L::AfterSaveError(errors, exceptionMessage(e));
        }
    }
    return errors;
}

// The checks run from the cheap local ones to those that need a card, a platform read or the
// cashier. Leaving with saved false and no message means that the cashier said no somewhere, and
// the caller should simply stay on the form.
TSupplementOnlineRecharge::TSaveOutcome
TSupplementOnlineRecharge::Save(const TQuestions& aQuestions, const TAfterSteps& aAfter)
{
    TSaveOutcome out;
    const auto refuse = [&out](const QString& aMessage) {
        out.message = aMessage;
        out.reaction.message = true;
        return out;
    };
    TClientDataSet& s = *m_supplement;
    postRow(s);
    const TField* at = s.FindField(u"F_DATETIME");
    // A row without a time is judged by the current moment, for both the closed-day check and the
    // future check.
    const TDateTime when = at && !at->IsNull() ? at->AsDateTime() : Clock::now();
    if (m_settings.useDayReport && m_settings.inOpenPeriod && !m_settings.inOpenPeriod(when))
        return refuse(u"充值时间不能在已日结时间范围,请确认充值时间是否正确!"_s);
    if (!textOf(s, u"F_TRADENO").isEmpty())
        return refuse(u"通过微信充值的金额不允许修改!"_s);
    // One minute of tolerance for seconds and small clock differences: at 10:00:00 a time of
    // 10:00:45 passes and 10:01:30 is refused.
    if (when.toDateTime() > Clock::currentDateTime().addSecs(60))
        return refuse(u"充值时间不允许比当前时间更晚!"_s);
    if (textOf(s, u"F_CLIENTID").isEmpty() || !HasMember()) {
        out.reaction.errorIcon = true;
        return refuse(u"卡号不能为空！"_s);
    }
    // A payment type the shop marks as needing authorisation asks another user's right 303
    // first; the server holds the right (or its one-time grant) again.
    if (const QString payType = textOf(s, u"F_TYPE");
        !HasRight(303) && IsCheckOutTypeNeedAuthorize(payType) &&
        !TCashBehavior::RequestTempAuthorization(
            303, u"充值"_s, u"支付方式["_s + payType + u"]操作员["_s + gUserName + u"]"_s, true))
        return out;
    // The card written after the save must be this member's.
    if (WritesCard()) {
        // The card is read afresh here instead of trusting the lines from the member's loading,
        // since another card may lie on the reader by now.
        QString data;
        if (!ICCardReader().ReadEncryptAsciiData(data, m_settings.cardKey))
            return refuse(u"读储值卡错误,保存失败,请检查!"_s);
        m_cardLines = data.split(u'\r');
        const QString first = m_cardLines.value(0).trimmed();
        // The first line may hold the member's number or his internal card number. The test for a
        // blank line matters: a member without an internal number would otherwise match an empty
        // card, blank against blank.
        if (first != Member().id && (first.isEmpty() || first != Member().internalCardID))
            return refuse(u"不能将其他卡的信息保存到本卡上,请检查!"_s);
        // Kept for the WriteCard step, which writes these lines back with the new figures. If they
        // cannot be completed, the lines stay as they were read.
        if (const auto full = L::FullCardLines(m_cardLines))
            m_cardLines = *full;
    }
    // Puts the card type table on the chosen type, because the minimum check and its message read
    // the current record.
    if (m_cardType->RecordCount() > 0 && !CardTypeID().isEmpty())
        m_cardType->Locate(u"F_ID"_s, {OleVariant(CardTypeID())}, {});
    if (!TSupplementLogicOnline::CheckLeastMoney(m_cardType.get(), m_supplement.get(), false))
        return refuse(u"本卡型不允许充值金额小于最低充值额"_s +
                      moneyOf(*m_cardType, u"F_LEASTMONEY").toString());
    const TOnlineMember m = Member();
    if (!m_settings.differCardTypeOk)
        if (const QString diff = rebateDifference(); !diff.isEmpty())
            return refuse(L::RebateDifferenceMessage(m_cardTypeText, m.id, diff, true));
    // Asked only when no card type accounts for the rebates, that is, when they may differ from
    // the member's own. A "no" puts the member's rebates back and ends the save without a message.
    if (!m_settings.averagedRebate && !CardType()) {
        const QString question = L::RebateChangeQuestion(
            m.rebates, m_rebates, m_settings.rebateCaptions, m_settings.rebateVisible);
        if (!question.isEmpty() && aQuestions.RebateChange && !aQuestions.RebateChange(question)) {
            m_rebates = m.rebates;
            return out;
        }
    }
    // This may restart the form, so it has to come before the confirmation; the cashier would
    // otherwise confirm amounts that are then replaced.
    if (const QString refusal = unsureSendRefusal(); !refusal.isEmpty()) {
        out.reaction.errorIcon = true;
        return refuse(refusal);
    }
    if (aQuestions.Confirm && !aQuestions.Confirm(ConfirmText()))
        return out;

    // Rows without a seller are the strip's empty rest, not sellers.
    for (m_worker->First(); !m_worker->Eof();)
        if (textOf(*m_worker, u"F_WORKERID").isEmpty())
            m_worker->Delete();
        else
            m_worker->Next();
    TSupplementFlags flags;
    flags.MicroPayID = m_payOrderID;
    flags.OldCardType = MemberCardTypeName();
    // Without a chosen type the member keeps his card type, so the new name is the old one.
    flags.NewCardType = CardType() ? CardType()->name : flags.OldCardType;
    const TUIValue ui = uiValue();
    TResultValue answer;
    bool unanswered = false;
    try {
        answer = sendRecharge(ui, flags);
    } catch (const std::exception& e) {
        // The platform did not answer: nothing is known to be stored, the payment is kept.
        answer = {exceptionMessage(e), SaveWrong};
        unanswered = true;
    }
    out.reaction = L::ReactionTo(answer.ErrorType);
    out.message = answer.ErrorMsg;
    if (answer.ErrorType == etSuccessAndClose) {
        out.saved = true;
        // Runs before m_payOrderID is cleared, because the steps take the order id from it.
        // Clearing it afterwards keeps a paid order from being attached to the next recharge.
        out.afterErrors = runAfter(aAfter);
        m_payOrderID.clear();
        return out;
    }
    // Without an answer the recharge may be stored: the row keeps its ids, so that "保存"
    // again sends the same recharge and the server answers it "already done".
    if (out.reaction.restart && !(unanswered && m_keepRowWhenUnanswered))
        restart();
    return out;
}

// When no request could be built, the answer holds the reason, nothing has been sent, and m_unsure
// is not touched.
TResultValue TSupplementOnlineRecharge::sendRecharge(const TUIValue& aUI,
                                                     const TSupplementFlags& aFlags)
{
    std::unique_ptr<TAddSupplementDTO> dto;
    TResultValue answer = TSupplementLogicOnline::BuildAddDTO(data(), aUI, aFlags, m_full, dto);
    if (!dto)
        return answer;
    // Anything but a 200 may still have been stored (a lost answer, a gateway's error page):
    // until one comes, the next save checks first.
    m_unsure = TUnsureSend{Member().id, m_supplementCount, m_supplementTotal};
    answer = TSupplementLogicOnline::SaveAdd(std::move(dto));
    if (answer.ErrorType == etSuccessAndClose)
        m_unsure.reset();
    return answer;
}

TSupplementOnlineRecharge::TSmsSettings TSupplementOnlineRecharge::TSmsSettings::FromStation()
{
    const TAppInfo info;
    TSmsSettings s;
    s.callMan = info.CallMan();
    s.callWoman = info.CallWoman();
    s.cardDigits = info.FormatClientCardByMsg();
    s.timeFormat = info.FormatDateTimeByMsg();
    s.supplementSend = info.IsCanSupplementSend();
    s.timeCardSend = info.TimeCardIsCanSupplementSend();
    s.supplementMsg = info.SupplementMsg();
    s.timeCardMsg = info.TimeCardSupplementMsg();
    s.timeCardAndSupplementMsg = info.TimeCardAndSupplementMsg();
    return s;
}

// Empty means that no message is to be sent: the member does not want any, has no mobile number,
// or the settings have no template for this recharge. The time item detail counts only if the shop
// sends messages for time cards, and it also takes part in choosing the template.
QString TSupplementOnlineRecharge::SmsText(const TDone& d, const TSmsSettings& s,
                                           const QString& aDetail, const QDateTime& aNow)
{
    if (!d.member.smsAwoke || d.member.mobile.isEmpty())
        return {};
    const QString detail = s.timeCardSend ? aDetail : QString();
    const QString tmpl = L::ChooseSmsTemplate(
        {s.supplementSend, s.supplementMsg, s.timeCardMsg, s.timeCardAndSupplementMsg}, d.credited,
        detail);
    if (tmpl.isEmpty())
        return {};
    return TSmsTemplate::Fill(
        tmpl, {{u"[卡号]"_s, TSmsTemplate::FormatCardID(d.member.id, s.cardDigits)},
               {u"[姓名]"_s, d.member.name},
               {u"[时间]"_s, TSmsTemplate::FormatDateTime(aNow, s.timeFormat)},
               {u"[金额]"_s, d.money.toString()},
               {u"[可消费金额]"_s, d.credited.toString()},
               {u"[余额]"_s, d.member.canCostMoney.toString()},
               {u"[充值明细]"_s, detail},
               {u"[称呼]"_s, TSmsTemplate::Salutation(d.member.sex, s.callMan, s.callWoman)}});
}

// The steps hold a pointer to this object, so they must not be run after it is destroyed. Whether
// the card is written is decided now, not when the step runs; in mode 3 the card must therefore
// have been read before this is called.
TSupplementOnlineRecharge::TAfterSteps TSupplementOnlineRecharge::StationSteps(bool aPrint,
                                                                               int aCopies)
{
    TAfterSteps steps;
    if (WritesCard())
        steps.WriteCard = [this](const TDone& d) {
            L::TCardWrite w;
            w.member = d.member;
            w.integral = moneyOf(*m_client, u"F_INTEGRAL");
            w.recharged = d.dateTime;
            w.ownShop = m_settings.ownShop;
            w.credited = d.credited;
            // A failed write is thrown, not returned, so that runAfter adds it to the warning and
            // carries on with the other steps.
            if (!ICCardReader().WriteEncryptAsciiData(L::CardLinesToWrite(m_cardLines, w),
                                                      m_settings.cardKey))
                throw Exception(u"写储值卡错误,请检查IC卡设置"_s);
        };
    if (aPrint)
        steps.Print = [this, aCopies](const TDone&) {
            PrintReceipt(m_supplement.get(), m_client.get(), m_worker.get(), aCopies);
        };
    steps.Sms = [this](const TDone& d) {
        // The text can carry the balance: it goes to the member's own mobile only.
        const QString text =
            SmsText(d, TSmsSettings::FromStation(), TimeItemsSmsDetail(), Clock::currentDateTime());
        if (!text.isEmpty())
            TSmsOutbox::Instance().Send(d.member.mobile, text, 1);
    };
    return steps;
}

// The receipt template depends on the kind of recharge; a missing or closed dataset counts as an
// empty kind. The print count is only passed through to printTemplate.
void TSupplementOnlineRecharge::PrintReceipt(TClientDataSet* aSupplement, TClientDataSet* aClient,
                                             TClientDataSet* aWorkers, int aCopies, int aPrintCount)
{
    // A refund of card cash has its own receipt.
    const QString type = aSupplement && aSupplement->Active()
                             ? textOf(*aSupplement, u"F_SUPPLEMENTTYPE")
                             : QString();
    printTemplate(SupplementBrowse::ReceiptTemplate(type, false), TAppInfo().SupplementPrinter(),
                  aSupplement, aClient, aWorkers, aCopies, aPrintCount);
}

void TSupplementOnlineRecharge::printTemplate(const QString& aFile, const QString& aPrinter,
                                              TClientDataSet* aSupplement, TClientDataSet* aClient,
                                              TClientDataSet* aWorkers, int aCopies,
                                              int aPrintCount)
{
    // The program folder comes from the window services if they supply one, otherwise from where
    // the application runs. The templates are expected in its Report folder.
    const QString folder = windowServices().programFolder ? windowServices().programFolder()
                                                          : QCoreApplication::applicationDirPath();
    TReport report(u"frReport"_s);
    report.LoadFromFile(folder + u"/Report/"_s + aFile);
    FillReportShopInfo(report);
    // The names are the ones the report templates refer to, so changing one here breaks the
    // templates that use it.
    report.BindDataSet(u"cdsSupplement"_s, aSupplement);
    report.BindDataSet(u"cdsClient"_s, aClient);
    report.BindDataSet(u"cdsSupplementWorker"_s, aWorkers);
    // Only a reprint is marked: 2 gives "第2次打印", while 0 (not counted) and 1 (the first print)
    // leave the line as the template has it. Likewise, a copy count of 0 or less prints one copy.
    if (aPrintCount > 1)
        report.SetMemoFirstLine(u"PrintCount", u"第%1次打印"_s.arg(aPrintCount));
    TReportJob job;
    job.printerName = aPrinter;
    job.copies = aCopies > 0 ? aCopies : 1;
    TReportOutput::Run(report, job);
}

namespace supplement_online_steps {

// A platform or WeChat id that names someone: not blank, not the platform's "null".
bool sosUsable(const QString& aID)
{
    // The comparison ignores case and outer blanks, so " NULL " does not count as an id either.
    const QString id = aID.trimmed();
    return !id.isEmpty() && id.compare(u"null"_s, Qt::CaseInsensitive) != 0;
}

// The current shop's name and phone, read from a copy so the shared list keeps its place.
std::pair<QString, QString> sosShopNameAndPhone()
{
    // Both texts are empty when the shop list is not open or does not hold this shop. The member's
    // message then still goes out, only with these places blank.
    if (!CdsDSSM || !CdsDSSM->cdsShop->Active())
        return {};
    TClientDataSet shops;
    shops.SetData(CdsDSSM->cdsShop->Data());
    if (!shops.Locate(u"F_ID"_s, OleVariant(gShopID)))
        return {};
    return {textOf(shops, u"F_NAME"), textOf(shops, u"F_PHONE")};
}

} // namespace supplement_online_steps

bool TSupplementOnlineRecharge::SupplementMsg(const TDone& aDone, const QString& aShopName,
                                              const QString& aShopPhone, TSupplementMsgNew& oMsg)
{
    using namespace supplement_online_steps;
    oMsg = {};
    // The line breaks travel in the JSON as "\n", as the relay's templates expect.
    if (sosUsable(aDone.kivUserID))
        oMsg.KivUserId = aDone.kivUserID.trimmed();
    else if (sosUsable(aDone.openID))
        oMsg.UserOpenId = aDone.openID.trimmed();
    else
        return false;
    oMsg.Title = u"您好，您已成功进行会员卡充值。\n充值时间:"_s + aDone.dateTime +
                 u"\n充值单号:"_s + aDone.rechargeID + u"\n卡类型:"_s + aDone.cardTypeName;
    oMsg.AccountType = u"会员卡号"_s;
    oMsg.Account = aDone.clientID;
    oMsg.Amount = aDone.supplementType + u"  "_s + aDone.credited.toString() + u"元"_s;
    oMsg.Result = u"充值成功"_s;
    oMsg.Remark = u"账户余额:"_s + aDone.member.canCostMoney.toString() + u"元"_s +
                  u"\n\n------["_s + aShopName + u"]------"_s + u"\n------[电话:"_s + aShopPhone +
                  u"]------"_s + u"\n------[技术支持:岚朔软件]------"_s;
    return true;
}

// Starts from StationSteps and replaces or adds the steps that need the platform.
// ioShoppingCodeJson is kept as a pointer, so the caller's string has to live until the steps have
// run.
TSupplementOnlineRecharge::TAfterSteps
TSupplementOnlineRecharge::PlatformSteps(bool aPrint, int aCopies, QString* ioShoppingCodeJson,
                                         bool aViewCard)
{
    using namespace supplement_online_steps;
    // The local recharge shares the window: its receipt and notices follow the application
    // server's after-commit road (its own StationSteps), never these.
    if (dynamic_cast<const TSupplementLocalRecharge*>(this))
        return StationSteps(aPrint, aCopies);
    TAfterSteps steps = StationSteps(aPrint, aCopies);
    // The add request carries no id and its answer gives none, so a new recharge is "-999"
    // to the station. The gift, the print count and the member's message each need the
    // number of this one recharge: one is taken from the platform's numbering once, after
    // the platform took the recharge, and kept in the row for all of them.
    auto known = std::make_shared<QString>();
    const auto rechargeID = [this, known](const TDone& d) {
        if (!known->isEmpty())
            return *known;
        QString id = d.rechargeID.trimmed();
        // A number starting with a minus, such as "-999", is a placeholder and not a stored
        // recharge. When no number can be obtained, the result is empty and known stays empty, so
        // the next step that needs one asks again.
        if (id.isEmpty() || id.startsWith(u'-')) {
            id.clear();
            try {
                const int next = TTorvixPlatformClient().GetNewAutoId(u"T_SUPPLEMENT"_s, gShopID);
                if (next > 0)
                    id = QString::number(next);
            } catch (const std::exception& e) {
                LogInfo(u"[充值] 取充值单号失败: "_s + exceptionMessage(e));
            }
            // Written into the row at once, so a receipt printed right after shows the number,
            // since the report is bound to m_supplement.
            if (!id.isEmpty() && m_supplement->Active() && !m_supplement->IsEmpty()) {
                m_supplement->Edit();
                setText(*m_supplement, u"F_ID", id);
                m_supplement->Post();
            }
        }
        *known = id;
        return id;
    };
    if (aPrint)
        steps.Print = [this, aCopies, rechargeID](const TDone& d) {
            const QString id = rechargeID(d);
            // Without a number the prints cannot be counted; 0 is passed and the receipt carries
            // no reprint mark.
            PrintReceipt(m_supplement.get(), m_client.get(), m_worker.get(), aCopies,
                         id.isEmpty() ? 0 : SupplementBrowse::CountReceiptPrint(id));
        };
    // The visual card: printed on its own printer (its port released first), else pushed out
    // of a visual-card reader.
    if (aViewCard)
        steps.ViewCard = [this](const TDone&) {
            CloseVisualCardPort();
            printTemplate(u"ViewCardSupplementEdit.frf"_s, TAppInfo().ViewCardPrinter(),
                          m_supplement.get(), m_client.get(), m_worker.get(), 1, 0);
        };
    else if (gShopWorkerQueueParameter.IsUseViewCard)
        steps.ViewCard = [](const TDone&) { EjectVisualCard(); };
    if (gShopWorkerQueueParameter.EnableSlashCodePresent)
        steps.CouponGift = [ioShoppingCodeJson, rechargeID](const TDone& d) {
            const QString id = rechargeID(d);
            if (ioShoppingCodeJson && !ioShoppingCodeJson->isEmpty()) {
                // Takes the code and empties the caller's string in one go, before sending. The
                // same code is therefore not used for a second gift, even when the call fails.
                const QString code = std::exchange(*ioShoppingCodeJson, QString());
                SendRechargeCouponGiftByShoppingCode(code, id);
                return;
            }
            SendRechargeCouponGift(gSystemParameter.TenantId,
                                   gShopWorkerQueueParameter.OnlineDestineTenantCode, d.kivUserID,
                                   id);
        };
    // The guest's scan-to-pay order belongs to this recharge now, under its number.
    steps.TiePayOrder = [rechargeID](const TDone& d) {
        if (d.payOrderID.isEmpty())
            return;
        const QString id = rechargeID(d);
        if (id.isEmpty() || !TMicroPayRuleClient().SetProcessID(d.payOrderID, id, QString()))
            throw Exception(u"扫码支付记录["_s + d.payOrderID + u"]未能关联充值单,请通知管理员!"_s);
    };
    // Tells whoever has registered with the member gateway that this member's data has changed;
    // without a registered function nothing happens.
    steps.Refresh = [](const TDone& d) {
        if (const auto& saved = memberGateway().MemberSaved)
            saved(d.clientID);
    };
    steps.Door = [](const TDone&) {
        RunOpenDoor(windowServices().programFolder ? windowServices().programFolder()
                                                   : QCoreApplication::applicationDirPath());
    };
    steps.WeChat = [rechargeID](const TDone& aDone) {
        TDone d = aDone;
        // The copy is given the drawn number, so the message shows it instead of the placeholder
        // that aDone may carry.
        d.rechargeID = rechargeID(aDone);
        const auto [name, phone] = sosShopNameAndPhone();
        TSupplementMsgNew msg;
        if (!SupplementMsg(d, name, phone, msg)) {
            LogInfo(u"[微信推送]卡号:"_s + d.clientID + u" OpenId.KivUserID为空 "_s);
            return;
        }
        const QString json = WeChatPushJson::SupplementMsg(msg);
        // The shop's setting chooses between storing the message in the push log table and posting
        // it directly; it goes one way, not both.
        if (gShopWorkerQueueParameter.IsPushWeChatByTable)
            SaveWeChatPushLog(json);
        else
            TWeChatPushGateway::Post(json);
    };
    return steps;
}

// Returned by reference to a single static function, so assigning to it changes how RunOpenDoor
// starts programs for the whole process. The default starts the program detached and in its own
// folder, and the recharge does not wait for it.
std::function<bool(const QString&)>& TSupplementOnlineRecharge::ProgramStarter()
{
    static std::function<bool(const QString&)> start = [](const QString& aProgram) {
        return QProcess::startDetached(aProgram, {}, QFileInfo(aProgram).absolutePath());
    };
    return start;
}

QString TSupplementOnlineRecharge::RunOpenDoor(const QString& aFolder)
{
    return StartDoorProgram(aFolder, ProgramStarter());
}

// Two reads decide whether there can be a master at all: the card itself, then the cards with the
// same F_UniqueCode. A card that is alone under its code has no master, and aMasterOfSlave is not
// asked. Empty also means an unknown card or a missing read function.
QString masterOfSlaveCard(const std::function<OleVariant(const QString&)>& aCardByID,
                          const std::function<OleVariant(const QString&)>& aCardsByUniqueCode,
                          const std::function<QString(const QString&)>& aMasterOfSlave,
                          const QString& aCardNo)
{
    if (!aCardByID || !aCardsByUniqueCode || !aMasterOfSlave)
        return {};
    TClientDataSet card;
    card.SetData(aCardByID(aCardNo.trimmed()));
    if (!card.Active() || card.IsEmpty())
        return {};
    card.First();
    TClientDataSet family;
    family.SetData(aCardsByUniqueCode(textOf(card, u"F_UniqueCode")));
    if (!family.Active() || family.RecordCount() <= 1)
        return {};
    return aMasterOfSlave(aCardNo.trimmed()).trimmed();
}

QString TSupplementOnlineRecharge::SlaveCardMaster(const QString& aCardNo)
{
    if (!m_settings.vodMode)
        return {};
    return masterOfSlaveCard(m_reads.ExpenseCardByID, m_reads.ExpenseCardsByUniqueCode,
                             m_reads.MasterOfSlave, aCardNo);
}

// Loads a stored recharge into the form's datasets. The row is read before anything is emptied, so
// an unknown id leaves the form as it was and only returns the message.
QString TSupplementOnlineRecharge::LoadSaved(const QString& aID)
{
    const QString id = aID.trimmed();
    if (id.isEmpty() || !m_reads.SupplementByID)
        return u"未找到充值单 %1"_s.arg(id);
    const QJsonObject row = m_reads.SupplementByID(id);
    if (row.isEmpty())
        return u"未找到充值单 %1"_s.arg(id);
    for (TClientDataSet* ds : {m_supplement.get(), m_byTime.get(), m_worker.get(), m_payment.get()})
        ds->EmptyDataSet();
    JsonObjectToDataSet(*m_supplement, row);
    m_supplement->First();
    // An unset read leaves its table empty, which is why the tables are emptied beforehand and not
    // in here.
    const auto rowsOf = [&id](const std::function<QJsonArray(const QString&)>& aRead,
                              TClientDataSet& aTarget) {
        if (aRead)
            JsonArrayToDataSet(aTarget, aRead(id));
    };
    rowsOf(m_reads.SupplementByTimeByID, *m_byTime);
    rowsOf(m_reads.SupplementWorkersByID, *m_worker);
    rowsOf(m_reads.SupplementPaymentsByID, *m_payment);
    const QString member = textOf(*m_supplement, u"F_CLIENTID");
    m_client->EmptyDataSet();
    if (m_reads.ClientByID && !member.isEmpty())
        JsonArrayToDataSet(*m_client, m_reads.ClientByID(member));
    m_client->First();
    return {};
}

// Applies only to mode 1, with a loaded member and a complete card of 19 lines; any other case
// answers IDNO without comparing. Reading the card and loading the member both have to come first.
int TSupplementOnlineRecharge::CompareCardWithMember()
{
    if (m_settings.moneySaveCard != 1 || !HasMember() || m_cardLines.size() != 19)
        return IDNO;
    bool rewrite = false;
    const int answer = TICCardLogic::SyncCardAndMember(m_cardLines, *m_client, rewrite);
    // The comparison receives the member's row itself and may leave it in edit state, so it is
    // posted before anyone reads it.
    postRow(*m_client);
    // The card is written after the save from the member as the platform holds him.
    return answer;
}

// Mode 1 writes the card at every save. In mode 3 it depends on whether ReadMemberCard has read a
// card, so a member typed in by hand can be recharged without one.
bool TSupplementOnlineRecharge::WritesCard() const
{
    return m_settings.moneySaveCard == 1 || (m_settings.moneySaveCard == 3 && m_isReadICCard);
}

// Reads without a question for the cashier. A card that holds only a number then ends with no
// lines and no message, since ReadMemberCard needs the confirmation for it.
QString TSupplementOnlineRecharge::ReadCard()
{
    bool showReader = false;
    return ReadMemberCard({}, showReader);
}

// Expands a card that holds just the member's number. It loads into a dataset of its own, so the
// member on the form is not touched, and ioLines stays unchanged when false is returned.
bool TSupplementOnlineRecharge::onlyIDToMoneySave(QStringList& ioLines)
{
    // The member as the platform holds him, in the card's 19 lines.
    const QString id = ioLines.value(0).trimmed();
    if (id.isEmpty() || !m_reads.ClientByID)
        return false;
    const std::unique_ptr<TClientDataSet> member = createDataSet(u"TCdsDSSM"_s, u"cdsClient"_s);
    member->CreateDataSet();
    JsonArrayToDataSet(*member, m_reads.ClientByID(id));
    if (member->RecordCount() < 1)
        return false;
    member->First();
    ioLines = TICCardLogic::MemberCardLines(*member);
    if (ioLines.value(0).isEmpty())
        ioLines[0] = id;
    return true;
}

// Fills m_cardLines and the row's card number according to the station's mode: 2 reads a plain
// number, 1 and 3 read the encrypted lines, and any other mode returns at once. It does not load
// the member; TakeCardMember does that next. oShowReader is set only when an encrypted read fails.
QString TSupplementOnlineRecharge::ReadMemberCard(
    const std::function<bool(const QString&)>& aConfirmBalance, bool& oShowReader)
{
    oShowReader = false;
    IICCardReader& reader = ICCardReader();
    const int mode = m_settings.moneySaveCard;
    QString data;
    if (mode == 2) {
        if (!reader.ReadAsciiData(data))
            return u"读卡错误,请检查!"_s;
        m_cardLines = {data.trimmed()};
    } else if (mode == 1 || mode == 3) {
        if (!reader.ReadEncryptAsciiData(data, m_settings.cardKey)) {
            oShowReader = true;
            return u"读卡错误,请检查!"_s;
        }
        QStringList items = data.split(u'\r');
        // Written under the previous key.
        if (items.size() < 10) {
            if (!reader.ReadEncryptAsciiData(data, OldCardKey)) {
                oShowReader = true;
                return u"读卡错误,请检查!"_s;
            }
            items = data.split(u'\r');
        }
        if (items.size() < 10 && SaveDataToICCard == 2 && reader.ReadAsciiData(data)) {
            items = QStringList{data.trimmed()};
            if (!onlyIDToMoneySave(items))
                return u"会员不存在,请检查!"_s;
            if (!aConfirmBalance ||
                !aConfirmBalance(L::CardBalanceQuestion(items.value(0), items.value(6)))) {
                // A declined question returns empty text, just like a successful read. The cleared
                // lines make the difference: TakeCardMember finds no number and loads nobody.
                m_cardLines.clear();
                return {};
            }
        }
        const std::optional<QStringList> full = L::FullCardLines(items);
        if (!full)
            return u"卡内数据格式错误,请检查!"_s;
        // Set only after the lines have proved complete, so m_isReadICCard, which lets mode 3
        // write the card at the save, is not raised by a card that could not be understood.
        m_cardLines = *full;
        m_isReadICCard = true;
    } else {
        return {};
    }
    editRow(*m_supplement);
    setText(*m_supplement, u"F_CLIENTID", m_cardLines.first().trimmed());
    postRow(*m_supplement);
    return {};
}
