/*
 * Takes one served item from typed text to a stored bill line: it loads the open bill, makes
 * technician slots from the item's commission rows, fills them from typed numbers, prices the line
 * and saves it with its technicians. The look-up lists must be loaded first, as item ids,
 * technician numbers and prices are all resolved from them. The bill kind and text last loaded and
 * the item the slots were made for are remembered, so that a save can tell when the boxes have
 * moved on. New rows carry temporary ids until a save succeeds, after which the bill is read
 * again. The window's settings are read and written at the end.
 */
#include "WorkerInputConsumeLogic.h"

#include "AppInfo.h"
#include "DataSetRoutines.h"
#include "DateTime.h"
#include "Exception.h"
#include "IniSetting.h"
#include "Kiv.CashPro.FormHelper.h"
#include "Log4Kiv.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "WindowServices.h"
#include "catalogue/CatalogueDataSets.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/GoodsType1RuleClient.h"
#include "proxies/PromotionRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"
#include "proxies/WorkerRuleClient.h"
#include "report/Report.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace {

const QString kWicNoBill = u"您输入的手牌/接待单号未开单或不存在,请检查!"_s;
// Stands in F_CONSUMEID of a slot while it belongs to no line; appendSlots replaces it with the
// line's id.
const QString kWicPendingSlot = u"-10000"_s;
constexpr int kWicHeadShipBaseInfo = 2;

// Makes a filter literal. Inner quotes are doubled, so a'b becomes 'a''b' and cannot end the
// literal early. Text put into a filter has to pass through here.
QString wicQuoted(QString aText)
{
    aText.replace(u'\'', u"''"_s);
    return u'\'' + aText + u'\'';
}

// Reads a field that the data set may not have: a missing field gives an empty text, the same
// answer as an empty value.
QString wicText(const TClientDataSet& aDataSet, const QString& aField)
{
    const TField* f = aDataSet.FindField(aField);
    return f ? f->AsString() : QString();
}

// The first row whose aKey is aValue, as a look-up of the row's aResult; empty when none.
QString wicLookup(TClientDataSet& aDataSet, const QString& aKey, const QString& aValue,
                  const QString& aResult)
{
    // An empty value is never looked up, so a blank box cannot match a row whose key is blank too.
    if (!aDataSet.Active() || aValue.isEmpty())
        return QString();
    const OleVariant v = aDataSet.Lookup(aKey, {OleVariant(aValue)}, aResult);
    return v.isNull() ? QString() : v.toString();
}

// Gives the data set the fields of a named catalogue layout. A name the catalogue does not know
// leaves it as it was, without a message.
void wicSetUp(TClientDataSet& aDataSet, const QString& aLayout)
{
    const CatalogueDataSet* layout = Catalogue::instance().find(u"TCdsDSSM"_s, aLayout);
    if (layout)
        setUpCatalogueDataSet(aDataSet, *layout);
}

// Copies the current row of aFrom into the current row of aTo by field name. Fields not stored on
// both sides, such as look-ups, are passed over, and a field aFrom lacks keeps its value. The
// caller must have aTo in insert or edit state and posts it afterwards.
void wicCopyStored(const TClientDataSet& aFrom, TClientDataSet& aTo)
{
    for (int i = 0; i < aTo.FieldCount(); ++i) {
        TField* to = aTo.Field(i);
        if (!to->Def().isStored())
            continue;
        if (const TField* from = aFrom.FindField(to->FieldName()); from && from->Def().isStored())
            to->SetValue(from->Value());
    }
}

// The settings of the window, each key declared once.
constexpr QStringView kWicIni = u"GridIni/WorkerInputConsume.ini";
constexpr QStringView kWicSection = u"TWorkerInputConsumeForm";
constexpr IniSetting<IniKind::Boolean> kWicAwokeNoWorker{kWicIni, kWicSection,
                                                         u"cbAwokeNoWorker.Checked", false};
constexpr IniSetting<IniKind::Boolean> kWicPrint{kWicIni, kWicSection, u"cbPrint.Checked", false};
constexpr IniSetting<IniKind::Text> kWicGoodsTypes1{kWicIni, kWicSection,
                                                    u"cxccbGoodsType1.Checked", u""};
constexpr IniSetting<IniKind::Text> kWicColumnWidths{kWicIni, kWicSection, u"cxgrdConsume.Widths",
                                                     u""};
constexpr IniSetting<IniKind::Text> kWicPrintPages{kWicIni, kWicSection, u"edtPrintPages.Text",
                                                   u"1"};
constexpr IniSetting<IniKind::Integer> kWicType{kWicIni, kWicSection, u"rgType.ItemIndex", 0};
// Sub-category names are kept one after another with this between them.
const QString kWicListSeparator = u"|"_s;

} // namespace

TWorkerInputConsumeLogic::TWorkerInputConsumeLogic()
{
    // The lines and the slots carry the bill records' layouts, so that the slip finds the
    // item names and the slots their headship names.
    wicSetUp(cdsConsume, u"cdsConsume"_s);
    // These look into the unfiltered item copy, so the lines keep their item names while the item
    // list is narrowed to other items.
    for (const char16_t* f : {u"F_GoodsName", u"F_GoodsTypeName", u"F_GoodsType1Name",
                              u"F_GOODSTYPE1ID", u"F_STARTTIMES", u"F_HUMANAMOUT", u"F_FULLTIME"}) {
        if (TField* look = cdsConsume.FindField(QString::fromUtf16(f)))
            look->SetLookupDataSet(&cdsVGoods1);
    }
    cdsConsume.CreateDataSet();
    wicSetUp(cdsConsumeWorker, u"cdsConsumeWorker"_s);
    if (TField* look = cdsConsumeWorker.FindField(u"F_HEADSHIPNAME"))
        look->SetLookupDataSet(&cdsHeadShip);
    if (TField* look = cdsConsumeWorker.FindField(u"F_SHOWWORKERID"))
        look->SetLookupDataSet(&cdsWorker);
    cdsConsumeWorker.CreateDataSet();
}

// Tries AppPath, then the window services, then the executable's folder. The answer ends in "/",
// because callers append a relative path such as "Report/..." directly to it.
QString TWorkerInputConsumeLogic::folder() const
{
    QString f = AppPath;
    if (f.isEmpty())
        f = windowServices().programFolder ? windowServices().programFolder()
                                           : QCoreApplication::applicationDirPath();
    if (!f.endsWith(u'/'))
        f += u'/';
    return f;
}

void TWorkerInputConsumeLogic::LoadData()
{
    cdsHeadShip.SetData(TBaseInfoRuleClient().GetAll(kWicHeadShipBaseInfo, false, false));
    cdsGoodsType1.SetData(TGoodsType1RuleClient().GetAll(false, false));
    cdsVGoods.SetData(TGoodsRuleClient().GetVByIsSale(gShopID, false));
    // Filled from the set just loaded, so both hold the same items; FilterGoods later narrows
    // cdsVGoods and leaves this one whole for IsGoodsID and appendLine.
    cdsVGoods1.SetData(cdsVGoods.Data());
    cdsWorker.SetData(TWorkerRuleClient().GetNaturalByShopID(gShopID));
    if (cdsWorker.FindField(u"F_INDEX"))
        cdsWorker.SetIndexFieldNames(u"F_INDEX"_s);
    LoadPromotions();
}

void TWorkerInputConsumeLogic::LoadPromotions()
{
    const QString now = Clock::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
    cdsPromotion.SetData(TPromotionRuleClient().GetByDate(now, gShopID));
    // PromotionPrice takes its rebate from the first row, so the order in which the server answers
    // decides which promotion counts.
    cdsPromotion.First();
}

// Called by the save as well as for a bill box that was left, so it must work with any typed text.
// The promotions come first, so that a line added next is priced with those in force at that
// moment.
bool TWorkerInputConsumeLogic::LoadBill(BillKind aKind, const QString& aText)
{
    LoadPromotions();
    const QString text = aText.trimmed();
    TReceiveRuleClient receives;
    if (aKind == BillKind::ReceiveID) {
        cdsReceive.SetData(receives.GetNotCheckOutID(gShopID, text, false));
    } else {
        // The tag's number as people read it, else the id or card number typed.
        const QString tag = GetHandBrandID(CdsDataSet(&TCdsDSSM::cdsHandBrand), text, gShopID);
        // A text that resolves to no hand tag is sent to the server as typed, which is how a tag
        // id or card number still finds its bill.
        cdsReceive.SetData(receives.GetNotCheckOutHandBrand(gShopID, tag.isEmpty() ? text : tag));
    }
    cdsReceive.First();
    m_billKind = aKind;
    // The trimmed text as typed is kept, not the tag id it was resolved to, because
    // SaveConsumeLine compares it with the box. It is kept for a failed load too; HasBill is false
    // then, so the next save loads again anyway.
    m_billText = text;
    if (HasBill()) {
        const QString id = ReceiveID();
        TConsumeRuleClient consume;
        cdsConsume.SetData(consume.GetByReceiveID(id));
        cdsBillWorker.SetData(consume.GetConsumeWorkerByRecieveID(id));
        return true;
    }
    cdsConsume.EmptyDataSet();
    // Leaves the change log empty, so the lines just cleared away do not count as changes waiting
    // to be saved.
    cdsConsume.MergeChangeLog();
    cdsBillWorker.Close();
    MsgBox(kWicNoBill, MB::ICONINFORMATION);
    return false;
}

bool TWorkerInputConsumeLogic::HasBill() const
{
    return cdsReceive.Active() && !cdsReceive.IsEmpty();
}

QString TWorkerInputConsumeLogic::ReceiveID() const
{
    return HasBill() ? wicText(cdsReceive, u"F_ID"_s) : QString();
}

// Builds the two conditions apart and joins those that exist. For "ab" and sub-category X the
// result is (F_ID like 'ab%' or F_Name like 'ab%' or F_NameABC like 'AB%') and
// (F_GoodsType1Name='X').
QString TWorkerInputConsumeLogic::GoodsFilter(const QString& aText, const QStringList& aGoodsTypes1)
{
    QStringList types;
    for (const QString& name : aGoodsTypes1)
        types << u"F_GoodsType1Name="_s + wicQuoted(name);
    const QString typePart = types.join(u" or "_s);
    QString textPart;
    if (!aText.isEmpty()) {
        textPart = u"F_ID like "_s + wicQuoted(aText + u'%') + u" or F_Name like "_s +
                   wicQuoted(aText + u'%') + u" or F_NameABC like "_s +
                   wicQuoted(aText.toUpper() + u'%');
    }
    // The brackets are needed because "and" binds tighter than "or": without them a match on the
    // id alone would pass whatever its sub-category.
    if (!textPart.isEmpty() && !typePart.isEmpty())
        return u'(' + textPart + u") and ("_s + typePart + u')';
    if (!textPart.isEmpty())
        return textPart;
    if (!typePart.isEmpty())
        return typePart;
    return u"1=1"_s;
}

// Before the items are loaded the filter is answered but not applied.
QString TWorkerInputConsumeLogic::FilterGoods(const QString& aText, const QStringList& aGoodsTypes1)
{
    const QString filter = GoodsFilter(aText, aGoodsTypes1);
    if (cdsVGoods.Active())
        SetCdsFilter(&cdsVGoods, filter);
    return filter;
}

// Asks for the whole id, where the item list accepts the start of one, and looks in the unfiltered
// copy, so an item hidden by the list's filter still counts. The cast is there because wicLookup
// takes a data set that is not const.
bool TWorkerInputConsumeLogic::IsGoodsID(const QString& aID) const
{
    auto& goods = const_cast<TClientDataSet&>(cdsVGoods1);
    return !aID.isEmpty() && !wicLookup(goods, u"F_ID"_s, aID, u"F_ID"_s).isEmpty();
}

// Throws away the present slots, with any technicians typed into them, and builds new ones. Call
// it only when the item changes or the line is stored.
void TWorkerInputConsumeLogic::PrepareConsumeWorkers(const QString& aGoodsID)
{
    if (!cdsConsumeWorker.Active())
        cdsConsumeWorker.CreateDataSet();
    // A save stopped at the "no technician" question leaves a filter on the slots; it goes off
    // before they are rebuilt, or the new slots would be seen through it.
    cdsConsumeWorker.SetFiltered(false);
    cdsConsumeWorker.EmptyDataSet();
    cdsConsumeWorker.MergeChangeLog();
    // Set before the early return, so an empty id resets it too. After a save it is empty, and
    // entering the same item again therefore gets fresh slots.
    m_slotsGoodsID = aGoodsID;
    TClientDataSet* shared = CdsDataSet(&TCdsDSSM::cdsVGoodsDeductDetailIsSale);
    if (aGoodsID.isEmpty() || !shared || !shared->Active())
        return;
    // Our own cursor: the shared rows keep their filter and position for everybody else.
    TClientDataSet rules;
    rules.CloneCursor(shared, true);
    rules.SetFilter(u"F_GOODSID = "_s + wicQuoted(aGoodsID));
    rules.SetFiltered(true);
    // Counts up from here: -10000, -9999 and so on. These ids only tell the slots apart;
    // appendSlots gives a row its own id when it joins the bill.
    int id = -10000;
    const TDateTime now = Clock::now();
    for (rules.First(); !rules.Eof(); rules.Next()) {
        cdsConsumeWorker.Append();
        cdsConsumeWorker.FieldByName(u"F_ID")->SetAsString(QString::number(id++));
        cdsConsumeWorker.FieldByName(u"F_CONSUMEID")->SetAsString(kWicPendingSlot);
        cdsConsumeWorker.FieldByName(u"F_GOODSDEDUCTAUTOID")
            ->SetValue(rules.FieldByName(u"F_AUTOID")->Value());
        cdsConsumeWorker.FieldByName(u"F_DEDUCT")->SetAsCurrency(Currency());
        cdsConsumeWorker.FieldByName(u"F_MONEY")->SetAsCurrency(Currency());
        cdsConsumeWorker.FieldByName(u"F_ISNAMED")->SetAsInteger(0);
        cdsConsumeWorker.FieldByName(u"F_HEADSHIPID")
            ->SetAsString(rules.FieldByName(u"F_HEADSHIPID")->AsString());
        cdsConsumeWorker.FieldByName(u"F_MONEYFACTOR")
            ->SetAsCurrency(rules.FieldByName(u"F_MONEYFACTOR")->AsCurrency());
        // The names cross here: the rule's F_DEDUCT goes into the slot's F_DEDUCTFACTOR, while the
        // slot's own F_DEDUCT starts at zero.
        cdsConsumeWorker.FieldByName(u"F_DEDUCTFACTOR")
            ->SetAsCurrency(rules.FieldByName(u"F_DEDUCT")->AsCurrency());
        cdsConsumeWorker.FieldByName(u"F_DEDUCTTYPE")
            ->SetAsString(rules.FieldByName(u"F_DEDUCTTYPE")->AsString());
        cdsConsumeWorker.FieldByName(u"F_ENTERDATETIME")->SetAsDateTime(now);
        cdsConsumeWorker.Post();
    }
    cdsConsumeWorker.MergeChangeLog();
    cdsConsumeWorker.First();
}

TWorkerInputConsumeLogic::TWorkerNumber
TWorkerInputConsumeLogic::ParseWorkerNumber(const QString& aText)
{
    // " 12 + " gives number 12, named. One "+" is taken off, so "12++" leaves "12+", and a lone
    // "+" leaves an empty number, which SetSlotWorker treats as an emptied slot.
    TWorkerNumber n;
    n.Number = aText.trimmed();
    if (n.Number.endsWith(u'+')) {
        n.Named = true;
        n.Number.chop(1);
        n.Number = n.Number.trimmed();
    }
    return n;
}

bool TWorkerInputConsumeLogic::SetSlotWorker(int aRecNo, const QString& aText)
{
    if (!cdsConsumeWorker.Active() || aRecNo < 1 || aRecNo > cdsConsumeWorker.RecordCount())
        return false;
    const TWorkerNumber typed = ParseWorkerNumber(aText);
    cdsConsumeWorker.SetRecNo(aRecNo);
    if (typed.Number.isEmpty()) {
        cdsConsumeWorker.Edit();
        cdsConsumeWorker.FieldByName(u"F_WORKERID")->Clear();
        cdsConsumeWorker.FieldByName(u"F_ISNAMED")->SetAsInteger(0);
        cdsConsumeWorker.Post();
        return true;
    }
    // The rows carry the technician's archive id, never his number: the shop's own list
    // first (numbers repeat across shops), then the shared worker list.
    QString archive;
    // A number that is not in the shop's list counts as unknown, whatever the shared list holds.
    // The shared list is asked only for the archive id when the shop's own row has none.
    if (!wicLookup(cdsWorker, u"F_ID"_s, typed.Number, u"F_ID"_s).isEmpty()) {
        archive = wicLookup(cdsWorker, u"F_ID"_s, typed.Number, u"F_ARCHIVESID"_s);
        if (archive.isEmpty())
            archive = GetArchivesIDByWorkerID(typed.Number);
    }
    cdsConsumeWorker.SetRecNo(aRecNo);
    cdsConsumeWorker.Edit();
    if (archive.isEmpty()) {
        // The refused slot is cleared and posted before the message appears, so no edit is open
        // while the box is up. The named mark becomes null here, not 0, and the next accepted
        // number without "+" turns it into 0.
        cdsConsumeWorker.FieldByName(u"F_WORKERID")->Clear();
        cdsConsumeWorker.FieldByName(u"F_ISNAMED")->Clear();
        cdsConsumeWorker.Post();
        MsgBox(u"您输入的["_s + typed.Number + u"]员工编号不存在，请检查！"_s, MB::ICONINFORMATION);
        return false;
    }
    cdsConsumeWorker.FieldByName(u"F_WORKERID")->SetAsString(archive);
    // A number without "+" does not take an existing mark away: a slot already marked named stays
    // named when its technician is changed. Emptying the slot or SetSlotNamed removes the mark.
    if (typed.Named)
        cdsConsumeWorker.FieldByName(u"F_ISNAMED")->SetAsInteger(1);
    else if (cdsConsumeWorker.FieldByName(u"F_ISNAMED")->IsNull())
        cdsConsumeWorker.FieldByName(u"F_ISNAMED")->SetAsInteger(0);
    cdsConsumeWorker.Post();
    return true;
}

bool TWorkerInputConsumeLogic::SetSlotNamed(int aRecNo, bool aNamed)
{
    if (!cdsConsumeWorker.Active() || aRecNo < 1 || aRecNo > cdsConsumeWorker.RecordCount())
        return false;
    cdsConsumeWorker.SetRecNo(aRecNo);
    if (cdsConsumeWorker.FieldByName(u"F_WORKERID")->AsString().isEmpty())
        return false;
    cdsConsumeWorker.Edit();
    cdsConsumeWorker.FieldByName(u"F_ISNAMED")->SetAsInteger(aNamed ? 1 : 0);
    cdsConsumeWorker.Post();
    return true;
}

// Tries the shop's own list, then the shared one. The id itself is the last resort, so a row with
// a technician never shows up blank.
QString TWorkerInputConsumeLogic::WorkerNumber(const QString& aArchivesID) const
{
    if (aArchivesID.isEmpty())
        return QString();
    auto& own = const_cast<TClientDataSet&>(cdsWorker);
    QString number = wicLookup(own, u"F_ARCHIVESID"_s, aArchivesID, u"F_ID"_s);
    if (number.isEmpty())
        number = FindWorkerIDByArchivesID(aArchivesID);
    return number.isEmpty() ? aArchivesID : number;
}

QString TWorkerInputConsumeLogic::HeadShipName(const QString& aHeadShipID) const
{
    auto& own = const_cast<TClientDataSet&>(cdsHeadShip);
    const QString name = wicLookup(own, u"F_ID"_s, aHeadShipID, u"F_NAME"_s);
    return name.isEmpty() ? aHeadShipID : name;
}

// The type name must match exactly: "产品" and "产品1" lead to different rebates. A type not listed
// gives an empty name, and PromotionPrice then leaves the price alone.
QString TWorkerInputConsumeLogic::PromotionRebateField(const QString& aGoodsTypeName)
{
    static const std::pair<QString, QString> fields[] = {
        {u"产品"_s, u"F_GOODSREBATE"_s},       {u"服务项目"_s, u"F_SERVEREBATE"_s},
        {u"产品1"_s, u"F_GOODSREBATE1"_s},     {u"服务项目1"_s, u"F_SERVEREBATE1"_s},
        {u"服务项目2"_s, u"F_SERVEREBATE2"_s}, {u"服务项目3"_s, u"F_SERVEREBATE3"_s},
    };
    for (const auto& [type, field] : fields) {
        if (type == aGoodsTypeName)
            return field;
    }
    return QString();
}

Currency TWorkerInputConsumeLogic::PromotionPrice(Currency aPrice, bool aCanRebate,
                                                  const QString& aGoodsTypeName,
                                                  TClientDataSet& aPromotion)
{
    if (!aCanRebate || !aPromotion.Active() || aPromotion.IsEmpty())
        return aPrice;
    const QString field = PromotionRebateField(aGoodsTypeName);
    const TField* rebate = field.isEmpty() ? nullptr : aPromotion.FindField(field);
    aPromotion.First();
    if (!rebate || rebate->IsNull())
        return aPrice;
    // The rebate is the percentage that is paid, not the part taken off: 20 at a rebate of 90
    // gives 20 * 90 / 100 = 18. A rebate of 0 is not null, so it makes the price 0.
    return Currency::mulDiv(aPrice, rebate->AsCurrency(), Currency(100));
}

// Adds one unit of the item to cdsConsume under the temporary id aLineID. The item must be known
// to exist, which SaveConsumeLine checks with IsGoodsID, and a bill must be loaded for
// F_RECEIVEID.
void TWorkerInputConsumeLogic::appendLine(const QString& aLineID, const QString& aGoodsID)
{
    TClientDataSet item;
    // A cursor of its own, so finding the item does not move cdsVGoods1 for its other users.
    item.CloneCursor(&cdsVGoods1, true);
    item.Locate(u"F_ID"_s, OleVariant(aGoodsID));
    const Currency listPrice = item.FieldByName(u"F_PRICE")->AsCurrency();
    const bool canRebate = item.FieldByName(u"F_CANREBATE")->AsInteger() == 1;
    const Currency price =
        PromotionPrice(listPrice, canRebate, wicText(item, u"F_GOODSTYPENAME"_s), cdsPromotion);
    const Currency cost = item.FieldByName(u"F_COST")->AsCurrency();
    const TDateTime now = Clock::now();
    cdsConsume.Append();
    cdsConsume.FieldByName(u"F_ID")->SetAsString(aLineID);
    cdsConsume.FieldByName(u"F_RECEIVEID")->SetAsString(ReceiveID());
    cdsConsume.FieldByName(u"F_GOODSID")->SetAsString(aGoodsID);
    cdsConsume.FieldByName(u"F_OLDPRICE")->SetAsCurrency(listPrice);
    cdsConsume.FieldByName(u"F_ENTERDATETIME")->SetAsDateTime(now);
    cdsConsume.FieldByName(u"F_PRICE")->SetAsCurrency(price);
    cdsConsume.FieldByName(u"F_CANREBATE")->SetAsInteger(canRebate ? 1 : 0);
    cdsConsume.FieldByName(u"F_STATE")->SetAsString(wicText(item, u"F_STATE"_s));
    cdsConsume.FieldByName(u"F_ISSTORAGE")
        ->SetAsInteger(item.FieldByName(u"F_ISSTORAGE")->AsInteger());
    // A cost in percent of a promotion price (90 % of 18 at 6 % is 0.972) is kept in cents,
    // as the bill's cost column holds it; more decimals make the server refuse the line.
    const Currency lineCost = wicText(item, u"F_COSTTYPE"_s) != u"元"_s
                                  ? Currency::mulDiv(price, cost, Currency(100))
                                  : cost;
    // Going through a text with two decimals cuts the cost to cents: 0.972 comes back as 0.97. A
    // cost type other than "元", an empty one included, has been taken as a percentage of the
    // promotion price.
    cdsConsume.FieldByName(u"F_COST")->SetAsCurrency(Currency::fromString(lineCost.toString(2)));
    cdsConsume.FieldByName(u"F_AMOUNT")->SetAsCurrency(Currency(1));
    // The sums of one unit, as order entry writes them: the board and the bill lists show
    // them until checkout prices the bill.
    cdsConsume.FieldByName(u"F_OLDSUM")->SetAsCurrency(listPrice);
    cdsConsume.FieldByName(u"F_GATHERINGSUM")->SetAsCurrency(price);
    cdsConsume.FieldByName(u"F_RECEIVABLESUM")->SetAsCurrency(price);
    // The promotion is already in F_PRICE and the sums, so the line's rebate is written as 100
    // whatever the promotion's rate.
    cdsConsume.FieldByName(u"F_REBATE")->SetAsCurrency(Currency(100));
    cdsConsume.FieldByName(u"F_USERID")->SetAsString(gUserName);
    cdsConsume.FieldByName(u"F_ISPRESENT")->SetAsInteger(0);
    cdsConsume.FieldByName(u"F_STARTDATETIME")->SetAsDateTime(now);
    cdsConsume.Post();
}

// Copies the filled slots into the bill's technician rows and answers their text for
// F_WORKERDEDUCT. A named technician 12 with headship A and factor 50, then 15 with headship B and
// factor 30, read "12+A50%|15B30%". With no slot filled the text is empty.
QString TWorkerInputConsumeLogic::appendSlots(const QString& aLineID)
{
    QStringList parts;
    TClientDataSet slotRows;
    slotRows.CloneCursor(&cdsConsumeWorker, true);
    for (slotRows.First(); !slotRows.Eof(); slotRows.Next()) {
        const QString archive = wicText(slotRows, u"F_WORKERID"_s);
        // A slot without technician is left out.
        if (archive.isEmpty())
            continue;
        cdsBillWorker.Append();
        wicCopyStored(slotRows, cdsBillWorker);
        // These ids must be set after the copy, which has just brought over the slot's own F_ID
        // and its placeholder F_CONSUMEID.
        cdsBillWorker.FieldByName(u"F_ID")->SetAsString(QString::number(ConsumeWorkerAutoID++));
        cdsBillWorker.FieldByName(u"F_CONSUMEID")->SetAsString(aLineID);
        cdsBillWorker.FieldByName(u"F_RECEIVEID")->SetAsString(ReceiveID());
        cdsBillWorker.Post();
        // The text shows the number people know the technician by.
        parts << WorkerNumber(archive) +
                     (slotRows.FieldByName(u"F_ISNAMED")->AsInteger() == 1 ? u"+"_s : QString()) +
                     HeadShipName(wicText(slotRows, u"F_HEADSHIPID"_s)) +
                     slotRows.FieldByName(u"F_MONEYFACTOR")->AsCurrency().toString() + u'%';
    }
    return parts.join(u'|');
}

// Takes back everything unsaved in the bill's three data sets, not just the last line, so no other
// pending change may be kept in them. The slots are not touched, and the user can try again with
// them.
void TWorkerInputConsumeLogic::dropPendingLine()
{
    for (TClientDataSet* ds : {&cdsConsume, &cdsBillWorker, &cdsReceive}) {
        if (!ds->Active())
            continue;
        // An open edit is ended first, as a failure can come between Append and Post; after that
        // the posted changes are undone from the log.
        if (ds->State() == dsEdit || ds->State() == dsInsert)
            ds->Cancel();
        if (ds->ChangeCount() > 0)
            ds->CancelUpdates();
    }
}

// The checks run in a fixed order: bill text, open bill, slots, missing technicians, item. The
// question about technicians therefore comes before a message about the item. Nothing is added to
// the bill until all of them have passed.
TWorkerInputConsumeLogic::TSaveResult
TWorkerInputConsumeLogic::SaveConsumeLine(BillKind aKind, const QString& aBillText,
                                          const QString& aGoodsText, bool aAwokeNoWorker)
{
    TSaveResult result;
    // The slots shown without technician after a "No" are all slots again.
    if (cdsConsumeWorker.Filtered())
        SetCdsFilter(&cdsConsumeWorker, QString());
    const QString billText = aBillText.trimmed();
    if (billText.isEmpty()) {
        MsgBox(u"请输入手牌或接待单号!"_s, MB::ICONINFORMATION);
        result.Step = SaveStep::NoBillText;
        return result;
    }
    // F5 does not leave the box: a bill typed since the last load is loaded now, so the line
    // never lands on the previous guest's bill.
    if (!HasBill() || aKind != m_billKind || billText != m_billText) {
        // LoadBill has already told the user, so no second message follows here.
        if (!LoadBill(aKind, billText)) {
            result.Step = SaveStep::NoOpenBill;
            return result;
        }
    }
    const QString goodsID = aGoodsText.trimmed();
    // Likewise the slots belong to the item in the box.
    if (IsGoodsID(goodsID) && goodsID != m_slotsGoodsID)
        PrepareConsumeWorkers(goodsID);
    if (aAwokeNoWorker) {
        // One empty slot among filled ones is enough to ask. An item without commission rows has
        // no slots, so the filter finds nothing and no question comes.
        SetCdsFilter(&cdsConsumeWorker, u"F_WORKERID is null"_s);
        if (!cdsConsumeWorker.IsEmpty() &&
            MsgBox(u"您没有输入工号,确定要继续吗？"_s,
                   MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES) {
            // The slots without technician stay on view until the next save.
            result.Step = SaveStep::NoWorkerStop;
            return result;
        }
        // After a "Yes" the filter must go, or the filled slots would stay hidden from the grid.
        SetCdsFilter(&cdsConsumeWorker, QString());
    }
    if (goodsID.isEmpty()) {
        MsgBox(u"请输入项目编号!"_s, MB::ICONINFORMATION);
        result.Step = SaveStep::NoGoods;
        return result;
    }
    if (!IsGoodsID(goodsID)) {
        MsgBox(u"您输入的项目编号不存在,请检查!"_s, MB::ICONINFORMATION);
        result.Step = SaveStep::UnknownGoods;
        return result;
    }

    // The number is used up even when the save fails, so a second try gets another temporary id:
    // -10000 first, then -9999.
    const QString lineID = QString::number(ConsumeAutoID++);
    TCashProSaveResult saved;
    TBookmark line;
    try {
        appendLine(lineID, goodsID);
        // The save replaces the temporary id with the server's, so lineID would no longer find the
        // row afterwards. The bookmark does.
        line = cdsConsume.GetBookmark();
        const QString workers = appendSlots(lineID);
        // The text is known only once the slots are copied, and they need the line's id, so the
        // line is posted first and edited a second time here. Without technicians the field is
        // left as it is.
        if (!workers.isEmpty() && cdsConsume.Locate(u"F_ID"_s, OleVariant(lineID))) {
            cdsConsume.Edit();
            cdsConsume.FieldByName(u"F_WORKERDEDUCT")->SetAsString(workers);
            cdsConsume.Post();
        }
        TCashProBillSets sets;
        sets.Receive = &cdsReceive;
        sets.Consume = &cdsConsume;
        sets.ConsumeWorker = &cdsBillWorker;
        saved = TCashProFormHelper::SaveReceiveAndConsume(sets, false, gShopID, ConsumeAutoID,
                                                          ConsumeWorkerAutoID);
    } catch (...) {
        // Nothing of a failed save may travel with the next one.
        dropPendingLine();
        throw;
    }
    if (!saved.Saved) {
        // A refusal comes back as a result, not an exception, so the catch above does not see it
        // and the line has to be dropped here as well.
        dropPendingLine();
        MsgBox(saved.Message.isEmpty() ? u"保存消费信息时有错误产生，请检查！"_s : saved.Message,
               MB::ICONERROR);
        // A bill another station changed meanwhile is read again for the next try; the boxes
        // and the slots stay as typed.
        try {
            // Must come after the line is dropped. If this load fails it is only logged, and the
            // caller still gets Refused as the outcome of the save.
            LoadBill(aKind, billText);
        } catch (const std::exception& e) {
            LogError(u"员工自助录单: 重新读取接待单失败: "_s + exceptionMessage(e));
        }
        result.Step = SaveStep::Refused;
        return result;
    }
    // Has to happen before afterSave, which reads the bill again and replaces the rows the
    // bookmark belongs to.
    if (cdsConsume.BookmarkValid(line)) {
        cdsConsume.GotoBookmark(line);
        result.LineID = wicText(cdsConsume, u"F_ID"_s);
    }
    result.Step = SaveStep::Saved;
    afterSave(aKind, billText);
    return result;
}

void TWorkerInputConsumeLogic::afterSave(BillKind aKind, const QString& aBillText)
{
    // The line is stored: the slots go first, so that nothing below can send it twice.
    PrepareConsumeWorkers(QString());
    // Each step has its own catch, so a failed notice does not keep the bill from being read
    // again, and an error here does not make a stored line look like a failed save.
    const auto step = [](const QString& aWhat, const auto& aStep) {
        try {
            aStep();
        } catch (const std::exception& e) {
            LogError(u"员工自助录单: "_s + aWhat + u": "_s + exceptionMessage(e));
        }
    };
    step(u"通知其他站点"_s, [] { TConsumeRuleClient().AsyncNotifyGenerateRoom(gShopID); });
    step(u"重新读取接待单"_s, [&] { LoadBill(aKind, aBillText); });
    step(u"更新技师状态"_s, [] { TWorkerQueueRuleClient().UpdateState(gShopID); });
}

QString TWorkerInputConsumeLogic::SlipPrinter() const
{
    const QString wanted = TAppInfo(folder()).WorkerInputConsumePrinter();
    return !wanted.isEmpty() && ReportPrinterNames().contains(wanted) ? wanted : QString();
}

// False when there is no line to print, otherwise what PrintReport answers. The line must be among
// those loaded in cdsConsume.
bool TWorkerInputConsumeLogic::PrintConsumeLine(const QString& aLineID, int aCopies)
{
    if (aLineID.isEmpty() || !cdsConsume.Active())
        return false;
    TReport report(u"frReport"_s);
    report.LoadFromFile(folder() + u"Report/WorkerInputConsume.frf"_s);
    // The slip shows the one line, then the list shows every line again.
    struct Filter
    {
        TClientDataSet& ds;
        // Runs on every way out from here, the early return and exceptions included, so the list
        // cannot stay narrowed to one line.
        ~Filter() { SetCdsFilter(&ds, u"1=1"_s); }
    } restore{cdsConsume};
    SetCdsFilter(&cdsConsume, u"F_ID = "_s + wicQuoted(aLineID));
    if (cdsConsume.IsEmpty())
        return false;
    // The slip names the hand tag and the room by the numbers people read on them.
    const QString tag = wicText(cdsReceive, u"F_HANDBRANDID"_s);
    const QString room = wicText(cdsReceive, u"F_ROOMID"_s);
    const QString tagShow = GetHandBrandShowIDByID(tag);
    const QString roomShow = GetRoomShowIDByID(room);
    TClientDataSet bill(u"cdsReceive"_s);
    bill.AddFieldDef(u"F_ID"_s, ftString, 50);
    bill.AddFieldDef(u"F_HANDBRANDID"_s, ftString, 50);
    bill.AddFieldDef(u"F_ROOMID"_s, ftString, 50);
    bill.CreateDataSet();
    // Where no readable number is found, the stored id is printed in its place.
    bill.AppendRecord({OleVariant(ReceiveID()), OleVariant(tagShow.isEmpty() ? tag : tagShow),
                       OleVariant(roomShow.isEmpty() ? room : roomShow)});
    report.BindDataSet(u"cdsConsume"_s, &cdsConsume);
    report.BindDataSet(u"cdsReceive"_s, &bill);
    // A copy, so the copies and the printer chosen for this slip do not stay in Print for the next
    // one.
    TReportPrintOptions options = Print;
    options.copies = aCopies > 0 ? aCopies : 1;
    // The station's printer is used only when Print names neither a printer nor an output file;
    // printing into a file therefore stays in the file.
    if (options.printerName.isEmpty() && options.outputFileName.isEmpty())
        options.printerName = SlipPrinter();
    return PrintReport(report, options);
}

TWorkerInputConsumeSettings TWorkerInputConsumeSettings::Read(const QString& aFolder)
{
    TWorkerInputConsumeSettings s;
    s.AwokeNoWorker = kWicAwokeNoWorker.read(aFolder);
    s.Print = kWicPrint.read(aFolder);
    // Empty parts are skipped, so an empty stored text means no sub-category ticked. One empty
    // name would make GoodsFilter ask for items without a sub-category.
    s.GoodsTypes1 = kWicGoodsTypes1.read(aFolder).split(kWicListSeparator, Qt::SkipEmptyParts);
    for (const QString& w : kWicColumnWidths.read(aFolder).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int width = w.trimmed().toInt(&ok);
        // A width that cannot be read, or is not above zero, becomes 0 and is not dropped, so the
        // widths after it stay with their columns: "80,x,-5,120" gives 80, 0, 0, 120.
        s.ColumnWidths << (ok && width > 0 ? width : 0);
    }
    s.PrintPages = kWicPrintPages.read(aFolder);
    // Anything but 1 is read as 0, so a damaged entry still selects one of the two bill kinds.
    s.Type = kWicType.read(aFolder) == 1 ? 1 : 0;
    return s;
}

// Must write the lists in the form Read takes apart: the names joined with the list separator, the
// widths with commas.
void TWorkerInputConsumeSettings::Write(const QString& aFolder) const
{
    kWicAwokeNoWorker.write(aFolder, AwokeNoWorker);
    kWicPrint.write(aFolder, Print);
    kWicGoodsTypes1.write(aFolder, GoodsTypes1.join(kWicListSeparator));
    QStringList widths;
    for (int w : ColumnWidths)
        widths << QString::number(w);
    kWicColumnWidths.write(aFolder, widths.join(u','));
    kWicPrintPages.write(aFolder, PrintPages);
    kWicType.write(aFolder, Type);
}
