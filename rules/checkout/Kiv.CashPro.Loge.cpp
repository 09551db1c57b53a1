// The newer checkout's engine: its working state, the entry point and the preparation of
// the rebate entries from the payment list, and the promotions in force at a moment.

#include "Kiv.CashPro.Loge.h"

#include "Kiv.CashBehavior.Calc.Rows.h"
#include "Kiv.CashPro.Loge.State.h"

#include "Log4Kiv.h"
#include "SharedLookups.h"
#include "catalogue/CatalogueDataSets.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/ClientRuleClient.h"

using namespace Qt::StringLiterals;
using namespace calcrows;

namespace cashpro {

// One state serves the whole process and is built on the first call; the static methods of
// TCashProLoge and the steps in the other units all work on it.
TLogeState& loge()
{
    static TLogeState state;
    return state;
}

// The pointer leads into the hash itself, so it must not be kept across Init or Reset, which drop
// the copy.
const TLogeGoods* logeGoods(const QString& aGoodsID)
{
    const auto it = loge().goods.constFind(aGoodsID);
    return it == loge().goods.cend() ? nullptr : &*it;
}

// Also false before Init, when there is no member record yet, and after Prepare has closed the
// record without loading a new one.
bool logeHasMember()
{
    const TClientDataSet* member = loge().member.get();
    return member && crRows(member);
}

QString logeMemberCardType()
{
    return logeHasMember() ? crStr(*loge().member, u"F_CARDTYPEID") : QString();
}

// Text is trimmed and converted, so " 1 " gives 1 and text that is no number gives 0. A missing
// field gives 0 too: a misspelt name reads as a flag that is off.
int logeInt(const TClientDataSet& ds, QStringView f)
{
    const TField* field = ds.FindField(f);
    if (!field || field->IsNull())
        return 0;
    if (field->DataType() == ftString || field->DataType() == ftWideString)
        return field->AsString().trimmed().toInt();
    return field->AsInteger();
}

namespace {

// The rebate entries, one row per rebate source of the payment list.
std::unique_ptr<TClientDataSet> newEntries()
{
    // The field definitions have to be complete before CreateDataSet builds the table from them.
    // Booleans that appendEntry does not set stay null.
    auto entries = std::make_unique<TClientDataSet>(u"cdsProRebate"_s);
    entries->AddFieldDef(u"F_CONSUMEID"_s, ftString, 20);
    for (const char16_t* f : {u"F_ISREBATE", u"F_ISPRICE", u"F_ISRECEIVABLESUM"})
        entries->AddFieldDef(QString::fromUtf16(f), ftBoolean);
    entries->AddFieldDef(u"F_REBATE"_s, ftCurrency);
    entries->AddFieldDef(u"F_NOWPRICE"_s, ftCurrency);
    for (const char16_t* f : {u"F_CANBEOVERRIDE", u"F_ISTICKET", u"F_ISPRESENT", u"F_ISTIME",
                              u"F_ISCONSUME", u"F_ISRECEIVE"})
        entries->AddFieldDef(QString::fromUtf16(f), ftBoolean);
    entries->AddFieldDef(u"F_RECEIVEID"_s, ftString, 20);
    entries->AddFieldDef(u"F_ISPROMOTION"_s, ftBoolean);
    entries->AddFieldDef(u"F_PROMOTIONID"_s, ftString, 20);
    entries->AddFieldDef(u"F_ISCLIENT"_s, ftBoolean);
    entries->AddFieldDef(u"F_CLIENTID"_s, ftString, 20);
    entries->SetLogChanges(false);
    entries->CreateDataSet();
    return entries;
}

// goodsLoaded tells a list that was not open from a goods that is not in it; GetRebateFieldNames
// logs only the former. If an id occurs twice, the later row replaces the earlier one.
void copyGoods()
{
    TLogeState& s = loge();
    s.goods.clear();
    s.goodsLoaded = false;
    TClientDataSet* source = CdsDataSet(&TCdsDSSM::cdsVGoods);
    if (!crOpen(source))
        return;
    TClientDataSet walk;
    walk.CloneCursor(source, true);
    s.goods.reserve(walk.RecordCount());
    for (walk.First(); !walk.Eof(); walk.Next()) {
        TLogeGoods g;
        // An empty price is kept apart from a price of 0, because the price step refuses goods
        // without a VIP price.
        g.hasVipPrice = !crNull(walk, u"F_VIPPRICE");
        g.vipPrice = crCur(walk, u"F_VIPPRICE");
        g.typeName = crStr(walk, u"F_GOODSTYPENAME");
        g.isInputDeduct = logeInt(walk, u"F_ISINPUTDEDUCT") == 1;
        g.isSmall = logeInt(walk, u"F_ISSMALL") == 1;
        g.goodsType1ID = crStr(walk, u"F_GOODSTYPE1ID");
        s.goods.insert(crStr(walk, u"F_ID"), g);
    }
    s.goodsLoaded = true;
}

// Groups the prices by goods and card type. The row order is kept within each group, since
// GetVipPriceInWindow takes the first window that holds the time.
void copyMemberPrices()
{
    TLogeState& s = loge();
    s.prices.clear();
    TClientDataSet* source = CdsDataSet(&TCdsDSSM::cdsVClientPrice);
    s.pricesOpen = crOpen(source);
    if (!s.pricesOpen)
        return;
    TClientDataSet walk;
    walk.CloneCursor(source, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        TLogePriceWindow w;
        w.hasStart = !crNull(walk, u"F_STARTTIME");
        w.start = crSeconds(crWhen(walk, u"F_STARTTIME"));
        w.end = crSeconds(crWhen(walk, u"F_ENDTIME"));
        w.price = crCur(walk, u"F_VIPPRICE");
        // The separator keeps the two ids apart: without it goods 1 with card type 23 and goods 12
        // with card type 3 would share the key 123. GetVipPriceInWindow builds the same key.
        s.prices[crStr(walk, u"F_GOODSID") + u'\x1f' + crStr(walk, u"F_CARDTYPEID")].push_back(w);
    }
}

// Turns one payment row into one entry, at line level through F_ISCONSUME or at receive level
// through F_ISRECEIVE. Prepare passes only the types handled in the switch. Types 1 and 8 also set
// the current member id.
void appendEntry(TClientDataSet& aEntries, const TClientDataSet& aPay, int aType)
{
    const auto flag = [&aEntries](const char16_t* f, bool v) {
        aEntries.FieldByName(f)->SetAsBoolean(v);
    };
    // An empty text leaves the field null. For F_RECEIVEID that makes the entry apply to every
    // receive.
    const auto text = [&aEntries](const char16_t* f, const QString& v) {
        if (!v.isEmpty())
            aEntries.FieldByName(f)->SetAsString(v);
    };
    const auto line = [&](Currency aRebate) {
        flag(u"F_ISCONSUME", true);
        text(u"F_CONSUMEID", crStr(aPay, u"F_CONSUMEID"));
        aEntries.FieldByName(u"F_REBATE")->SetAsCurrency(aRebate);
    };
    const auto receive = [&](const QString& aReceiveID, Currency aRebate) {
        flag(u"F_ISRECEIVE", true);
        text(u"F_RECEIVEID", aReceiveID);
        aEntries.FieldByName(u"F_REBATE")->SetAsCurrency(aRebate);
    };
    const Currency hundred(100);
    aEntries.Append();
    flag(u"F_ISREBATE", true);
    flag(u"F_ISPRICE", false);
    flag(u"F_CANBEOVERRIDE", true);
    switch (aType) {
    case 1:
        // The 0 is only a placeholder; calcLineRebate finds the member's percentage for each
        // goods. The promotion entry below works the same way.
        receive(QString(), Currency());
        flag(u"F_ISCLIENT", true);
        text(u"F_CLIENTID", crStr(aPay, u"F_CLIENTID"));
        loge().currentMemberID = crStr(aPay, u"F_CLIENTID");
        break;
    case 3:
        receive(QString(), Currency());
        flag(u"F_ISPROMOTION", true);
        text(u"F_PROMOTIONID", crStr(aPay, u"F_KEYID"));
        break;
    case 4:
        flag(u"F_ISTICKET", true);
        // An empty ticket type reads as 0 and so counts as a money coupon. One of 30 is stored as
        // rebate 100 with F_NOWPRICE 30; type 1 becomes a receive-level percentage and the others
        // a line-level one.
        switch (logeInt(aPay, u"F_TICKETTYPE")) {
        case 0:
            line(hundred);
            flag(u"F_ISRECEIVABLESUM", true);
            aEntries.FieldByName(u"F_NOWPRICE")->SetAsCurrency(crCur(aPay, u"F_MONEY"));
            break;
        case 1:
            receive(crStr(aPay, u"F_RECEIVEID"), crCur(aPay, u"F_REBATE", hundred));
            break;
        default:
            line(crCur(aPay, u"F_REBATE", hundred));
            break;
        }
        break;
    case 6:
        receive(crStr(aPay, u"F_RECEIVEID"), crCur(aPay, u"F_REBATE", hundred));
        break;
    case 8:
        // The rebate of 100 leaves the percentage alone; F_ISTIME is what makes the price step set
        // the gathering sum to 0. As a line-level entry it brings no member rebate, despite
        // F_ISCLIENT.
        line(hundred);
        flag(u"F_ISTIME", true);
        flag(u"F_ISCLIENT", true);
        text(u"F_CLIENTID", crStr(aPay, u"F_CLIENTID"));
        loge().currentMemberID = crStr(aPay, u"F_CLIENTID");
        break;
    case 9:
        line(hundred);
        flag(u"F_ISPRESENT", true);
        flag(u"F_CANBEOVERRIDE", false);
        break;
    }
    aEntries.Post();
}

// Member and flags from the payment list; the member is read only when exactly one
// member-card row names him.
void prepareProMember(TClientDataSet& aPayments)
{
    TLogeState& s = loge();
    TClientDataSet walk;
    walk.CloneCursor(&aPayments, true);
    bool cash = false;
    int cards = 0;
    QString cardMember;
    s.hasConsumeType1Coupon = false;
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const int type = logeInt(walk, u"F_TYPE");
        if (type == 0 || type == 7)
            cash = true;
        if (type == 1) {
            ++cards;
            cardMember = crStr(walk, u"F_CLIENTID");
        }
        if (type == 4 && logeInt(walk, u"F_TICKETCONSUMETYPE") == 1)
            s.hasConsumeType1Coupon = true;
    }
    // An open list without rows of type 0 or 7 counts as paid without cash, and so does one with
    // no rows.
    s.isNoCashPayment = !cash;
    // With no card row or several, the record stays closed as Prepare left it, so logeHasMember is
    // false and the price step uses the list price.
    if (cards == 1) {
        s.currentMemberID = cardMember;
        s.member->SetData(TClientRuleClient().GetVProByID(cardMember));
    }
    s.isMemberPriceOn = false;
    if (!s.hasConsumeType1Coupon && logeHasMember()) {
        const TClientDataSet& m = *s.member;
        const bool vip = logeInt(m, u"F_ISVIPPRICE") == 1;
        const bool vipByNoCash = logeInt(m, u"F_IsVipPriceByNoCash") == 1;
        // Without cash F_ISVIPPRICE decides, with cash F_IsVipPriceByNoCash does. A member with
        // only the first flag set loses the member rebate as soon as the list holds a cash row.
        if (vip || vipByNoCash)
            s.isMemberPriceOn = s.isNoCashPayment ? vip : vipByNoCash;
    }
}

// The datasets belong to the caller and may be gone after the run, so no pointer to them may stay
// behind. Entries, member and flags remain for the accessors.
void clearRun()
{
    TLogeState& s = loge();
    s.receive = s.consume = s.consumeWorker = s.paymentList = nullptr;
}

} // namespace
} // namespace cashpro

using namespace cashpro;

// Init leaves these ids as they are and only Reset clears them. The commission step hands them on
// with each run.
void TCashProLoge::SetTechHeadShipIDs(const QString& aIDs)
{
    loge().techHeadShipIDs = aIDs;
}

QString TCashProLoge::TechHeadShipIDs()
{
    return loge().techHeadShipIDs;
}

// Takes fresh copies of goods and prices; later changes to the lists show only after another Init.
// It also replaces the entry and member datasets, so references from RebateEntries and
// MemberRecord end here.
void TCashProLoge::Init()
{
    TLogeState& s = loge();
    s.entries = newEntries();
    copyGoods();
    copyMemberPrices();
    s.member = std::make_unique<TClientDataSet>(u"cdsProClient"_s);
    s.currentMemberID.clear();
    s.isNoCashPayment = false;
    s.hasConsumeType1Coupon = false;
    s.isMemberPriceOn = false;
    // A promotion set that exists is kept, and with it the row the window has chosen.
    if (!s.promotion) {
        CreatePromotionCds();
        GetPromotion(Clock::now());
    }
}

// The order of the steps matters: Prepare builds the entries, the rebate step writes the
// percentages and flags that the price step reads, and commissions come last. If a step throws,
// the lines already posted keep their new values.
void TCashProLoge::Calc(TClientDataSet& pvCdsReceive, TClientDataSet& pvCdsConsume,
                        TClientDataSet& pvCdsConsumeWorker, TClientDataSet& pvCdsPaymentList)
{
    if (!loge().entries)
        Init();
    TLogeState& s = loge();
    s.receive = &pvCdsReceive;
    s.consume = &pvCdsConsume;
    s.consumeWorker = &pvCdsConsumeWorker;
    s.paymentList = &pvCdsPaymentList;
    try {
        Prepare();
        CalcProRebates();
        CalcProPrices();
        CalcProWorkerDeducts();
    } catch (...) {
        clearRun();
        throw;
    }
    clearRun();
}

void TCashProLoge::Prepare()
{
    TLogeState& s = loge();
    if (!s.entries)
        Init();
    // Entries and member come from this payment list alone, also when Calc runs again
    // without a fresh Init.
    s.entries->EmptyDataSet();
    s.member->Close();
    s.currentMemberID.clear();
    s.isNoCashPayment = false;
    s.hasConsumeType1Coupon = false;
    s.isMemberPriceOn = false;
    if (!s.paymentList || !crOpen(s.paymentList))
        return;
    // This runs before the entries are added, and appendEntry may then replace the current member
    // id: the last row of type 1 or 8 wins.
    prepareProMember(*s.paymentList);
    TClientDataSet walk;
    walk.CloneCursor(s.paymentList, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const int type = logeInt(walk, u"F_TYPE");
        // Other types, cash among them, bring no rebate. The entries follow the list's order,
        // which is the order calcLineRebate multiplies in.
        if (type == 1 || type == 3 || type == 4 || type == 6 || type == 8 || type == 9)
            appendEntry(*s.entries, walk, type);
    }
}

// Later calls return the same dataset with its rows; only Reset drops it.
TClientDataSet& TCashProLoge::CreatePromotionCds()
{
    TLogeState& s = loge();
    if (s.promotion)
        return *s.promotion;
    s.promotion = createDataSet(u"TCdsDSSM"_s, u"cdsVPromotion"_s);
    // A copy to choose from: what the shop's row left empty stays empty.
    for (int i = 0; i < s.promotion->FieldCount(); ++i)
        s.promotion->Field(i)->SetRequired(false);
    s.promotion->SetLogChanges(false);
    s.promotion->CreateDataSet();
    return *s.promotion;
}

TClientDataSet* TCashProLoge::PromotionCds()
{
    return loge().promotion.get();
}

void TCashProLoge::GetPromotion(TDateTime aStartDatetime)
{
    TClientDataSet* promotion = PromotionCds();
    if (!promotion)
        return;
    static const char16_t* const kWeekdays[] = {
        u"F_ISMONDAYTOUSE", u"F_ISTUESDAYTOUSE",  u"F_ISWEDNESDAYTOUSE", u"F_ISTHURSDAYTOUSE",
        u"F_ISFRIDAYTOUSE", u"F_ISSATURDAYTOUSE", u"F_ISSUNDAYTOUSE"};
    // Emptying comes before the checks below, so a closed list or a zero time leaves no promotion
    // rather than the earlier ones.
    if (promotion->Active())
        promotion->EmptyDataSet();
    else
        promotion->CreateDataSet();
    TClientDataSet* source = CdsDataSet(&TCdsDSSM::cdsVPromotion);
    if (!crOpen(source) || aStartDatetime.isZero())
        return;
    const QDate day = aStartDatetime.date();
    // dayOfWeek counts from 1 for Monday, so Wednesday, 3, takes index 2. An invalid date falls
    // back to Monday.
    const char16_t* weekday = kWeekdays[day.isValid() ? day.dayOfWeek() - 1 : 0];
    const int t = crSeconds(aStartDatetime);
    // The shop's list on a cursor of its own: other windows read it meanwhile.
    TClientDataSet walk;
    walk.CloneCursor(source, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        // An empty bound is open, and a moment equal to either bound is still inside.
        if (!crNull(walk, u"F_STARTTIME") && crWhen(walk, u"F_STARTTIME") > aStartDatetime)
            continue;
        if (!crNull(walk, u"F_ENDTIME") && crWhen(walk, u"F_ENDTIME") < aStartDatetime)
            continue;
        if (logeInt(walk, weekday) != 1 || !promotionValidAt(walk, t))
            continue;
        // AppendPromotionRow: every field of the shop's promotion by name.
        promotion->Append();
        for (int i = 0; i < walk.FieldCount(); ++i) {
            const TField* from = walk.Field(i);
            // Fields the working set lacks, fields that are not plain data and empty values are
            // passed over.
            if (TField* to = promotion->FindField(from->FieldName());
                to && to->FieldKind() == fkData && !from->IsNull())
                to->SetValue(from->Value());
        }
        promotion->Post();
    }
    // The rebate step applies the row under the cursor, so the last promotion in force counts
    // unless the window moves to another.
    if (!promotion->IsEmpty())
        promotion->Last();
}

// Both names are empty whenever the answer is false. A goods that is unknown or whose type has no
// rebate class gives false without a log entry, and callers then use 100.
bool TCashProLoge::GetRebateFieldNames(const QString& aGoodsID, QString& oRebateField,
                                       QString& oUseFlag)
{
    oRebateField.clear();
    oUseFlag.clear();
    if (!loge().goodsLoaded || aGoodsID.isEmpty()) {
        LogError(u"GetRebateFieldNames: 项目表未加载或项目编号为空 [%1]"_s.arg(aGoodsID));
        return false;
    }
    const TLogeGoods* goods = logeGoods(aGoodsID);
    const int cls = goods ? rebateClassIndex(goods->typeName) : -1;
    if (cls < 0)
        return false;
    oRebateField = QString::fromUtf16(kRebateClasses[size_t(cls)].rebate);
    oUseFlag = QString::fromUtf16(kRebateClasses[size_t(cls)].useSwitch);
    return true;
}

TClientDataSet& TCashProLoge::RebateEntries()
{
    if (!loge().entries)
        loge().entries = newEntries();
    return *loge().entries;
}

TClientDataSet& TCashProLoge::MemberRecord()
{
    if (!loge().member)
        loge().member = std::make_unique<TClientDataSet>(u"cdsProClient"_s);
    return *loge().member;
}

// An id here does not mean that MemberRecord holds a row: two card rows set the id but load no
// record.
QString TCashProLoge::CurrentMemberID()
{
    return loge().currentMemberID;
}

bool TCashProLoge::IsNoCashPayment()
{
    return loge().isNoCashPayment;
}

bool TCashProLoge::HasConsumeType1Coupon()
{
    return loge().hasConsumeType1Coupon;
}

bool TCashProLoge::IsMemberPriceOn()
{
    return loge().isMemberPriceOn;
}

// Drops the promotion set and the technician ids as well, so the next Calc goes through Init and
// loads the promotions again. References handed out earlier are no longer valid.
void TCashProLoge::Reset()
{
    TLogeState& s = loge();
    s = TLogeState();
}
