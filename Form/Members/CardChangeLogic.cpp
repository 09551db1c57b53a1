/*
 * Carries out one card change, either a replacement (a new number takes over the member) or a
 * transfer (money and points move to another member). LookUpOld and LookUpNew read the members
 * into datasets and fill the open change record, Check tests the typed entry against them, and
 * Save builds the change set once and sends it. Save does not call Check, so the caller must have
 * passed it first. The built set is kept in m_set, so a repeated Save sends the same numbers and
 * rows again. Reads and the save go either to the shop's server or, with the online member
 * service, to the platform, and only the server road runs the after-commit notice.
 */
#include "CardChangeLogic.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "GetSaveAllRule.h"
#include "ICCard.h"
#include "ICCardLogic.h"
#include "Kiv.Checkout.AfterCommit.h"
#include "Kiv.MoneyLog.h"
#include "KivAppInfo.h"
#include "KivDataSetJson.h"
#include "KivSystem.h"
#include "MemberOwnCard.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "TorvixPlatformClient.h"
#include "WindowServices.h"
#include "catalogue/CatalogueDataSets.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/CardChangeRuleClient.h"
#include "proxies/CardMangerRuleClient.h"
#include "proxies/CardTypeRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/ExpenseCardRuleClient.h"
#include "report/Report.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace card_change_edit {
namespace {

// The table numbers of the id counters.
constexpr int kTimedItemsTable = 20;
// ccNewNumber takes each of these three together with the table's name: the shop's server counts
// by the number, the platform by the name. Both must therefore point to the same table.
constexpr int kChangeTable = 32;
constexpr int kClientTable = 33;
constexpr int kStateLogTable = 66;

// This text is stored data as well as wording: lookups compare F_STATE with it and the build
// writes it there, so changing it would make stopped members pass as active.
const QString kStopped = u"停用"_s;
const QString kNotFound = u"您输入的会员卡号不存在或已停用,请检查!"_s;

// A closed dataset, a missing field and a null all give an empty text, so callers need no checks
// of their own. The value is trimmed, which lets numbers stored with padding compare equal to
// typed ones.
QString ccText(const TClientDataSet& ds, const char16_t* aField)
{
    TField* f = ds.Active() ? ds.FindField(aField) : nullptr;
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}
// Zero stands for a missing row as well as for a true zero. Where the difference matters, the
// callers ask ccHasRow first, as the consumption-card comparisons do.
Currency ccMoney(const TClientDataSet& ds, const char16_t* aField)
{
    TField* f = ds.Active() ? ds.FindField(aField) : nullptr;
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}
// A missing or null time comes back as an invalid QDateTime, which the callers test with isValid.
QDateTime ccTime(const TClientDataSet& ds, const char16_t* aField)
{
    TField* f = ds.Active() ? ds.FindField(aField) : nullptr;
    return f && !f->IsNull() ? f->AsDateTime().toDateTime() : QDateTime();
}
// Sets a field the layout has; a layout without it keeps nothing of the value.
void ccSet(TClientDataSet& ds, const char16_t* aField, const OleVariant& aValue)
{
    if (TField* f = ds.FindField(aField))
        f->SetValue(aValue);
}
// The Active test comes first so that IsEmpty is asked only of an open dataset.
bool ccHasRow(const TClientDataSet& ds)
{
    return ds.Active() && !ds.IsEmpty();
}
void ccPost(TClientDataSet& ds)
{
    if (ds.State() == dsEdit || ds.State() == dsInsert)
        ds.Post();
}
// A row still being edited is posted first, because until then its values are not part of the
// change log. A closed or unchanged dataset gives a null variant, which build() takes as a table
// to leave out of the set.
OleVariant ccDelta(TClientDataSet& ds)
{
    if (!ds.Active())
        return {};
    ccPost(ds);
    return ds.ChangeCount() > 0 ? ds.Delta() : OleVariant();
}

// While the shop's members live on the online platform, the members, their timed items and
// stock rows are read there and the change goes there in one request.
bool ccOnline()
{
    return gShopWorkerQueueParameter.EnableOnlineMemberService;
}

// The platform's rows into aInto, laid out as the shared dataset aLayout.
void ccLoadRows(TClientDataSet& aInto, const QString& aLayout, const QJsonArray& aRows)
{
    // The platform's JSON carries no field definitions, so an empty dataset of the named layout
    // supplies the types and sizes before the rows are read in. With no rows the result is still
    // open, only empty.
    auto layout = createDataSet(u"TCdsDSSM"_s, aLayout);
    layout->CreateDataSet();
    aInto.SetData(layout->Data());
    JsonArrayToDataSet(aInto, aRows);
}

// Replaces whatever aInto held, pending edits included. A card nobody has is recognised by
// ccHasRow afterwards, not by an error from here.
void ccReadMember(TClientDataSet& aInto, const QString& aCard)
{
    if (ccOnline())
        ccLoadRows(aInto, u"cdsClient"_s, TTorvixPlatformClient().GetClientByID(aCard));
    else
        aInto.SetData(TClientRuleClient().GetByID(aCard));
}

void ccReadTimes(TClientDataSet& aInto, const QString& aCard)
{
    if (ccOnline())
        ccLoadRows(aInto, u"cdsMemberByTime"_s, TTorvixPlatformClient().GetClientByTimeByID(aCard));
    else
        aInto.SetData(TClientRuleClient().GetMemberByTimeByID(aCard));
}

void ccReadStock(TClientDataSet& aInto, const QString& aCard)
{
    if (ccOnline())
        ccLoadRows(aInto, u"cdsCardManger"_s, TTorvixPlatformClient().GetCardManagerData(aCard));
    else
        aInto.SetData(TCardMangerRuleClient().GetCardDataByID(aCard));
}

// A new row number: online the platform's counter of the table, else the server's.
int ccNewNumber(int aTable, const QString& aTableName)
{
    if (ccOnline())
        return TTorvixPlatformClient().GetNewAutoId(aTableName, gShopID);
    return TAutoIDRuleClient().GetNewAutoID(aTable, 1);
}

// Room-board shops keep the member's money on his own consumption card (the shop's server
// only: the platform has none).
bool ccRoomBoard()
{
    return gShopWorkerQueueParameter.IsUseVODMode && !ccOnline();
}

// Whether the member's shop has stopped recharges (F_ALLOWRECHARGED 0 in the shop list).
bool ccShopPaused(const QString& aShop)
{
    // Every unknown counts as not paused: no shop on the member, the shop list not loaded, a shop
    // not in it, or a null flag. Only a stored 0 pauses.
    if (aShop.isEmpty() || !CdsDSSM || !CdsDSSM->cdsShop->Active())
        return false;
    TClientDataSet shops;
    // The search runs on a cursor of its own, so Locate does not move the current row of the
    // shared shop list under other windows.
    shops.CloneCursor(CdsDSSM->cdsShop, true);
    if (!shops.Locate(u"F_ID"_s, OleVariant(aShop)))
        return false;
    TField* f = shops.FindField(u"F_ALLOWRECHARGED");
    return f && !f->IsNull() && f->AsInteger() == 0;
}

// A type that is empty, unknown or without times yields a period with two invalid times, which
// IsSamePeriod treats as no period at all.
TCardChangeLogic::Period ccPeriodOf(const QString& aType)
{
    if (aType.isEmpty() || !CdsDSSM || !CdsDSSM->cdsVCardType->Active())
        return {};
    TClientDataSet types;
    types.CloneCursor(CdsDSSM->cdsVCardType, true);
    if (!types.Locate(u"F_ID"_s, OleVariant(aType)))
        return {};
    return {ccTime(types, u"F_STARTPERIODTIME").time(), ccTime(types, u"F_ENDPERIODTIME").time()};
}

// Times of day, an empty one earlier than any.
bool ccLater(const QTime& a, const QTime& b)
{
    // An invalid time is never later than another, and a valid one is later than an invalid one. A
    // period with a start but no end therefore counts as crossing midnight in ccCrosses, just as
    // 18:00 to 02:00 does.
    if (!a.isValid())
        return false;
    return !b.isValid() || a > b;
}
bool ccCrosses(const TCardChangeLogic::Period& p)
{
    return ccLater(p.start, p.end);
}

// The notice as the after-commit step reads it back.
QVariantMap ccNoticeMap(const TCardChangeSMS& n)
{
    // The keys are shared with ccNoticeOf by spelling alone, Opeartion included; a key changed on
    // one side would silently read back as empty. Amounts travel as text and are parsed back, so
    // no floating-point step touches them.
    return {{u"CardId1"_s, n.CardId1},
            {u"CardId2"_s, n.CardId2},
            {u"Telephone1"_s, n.Telephone1},
            {u"Telephone2"_s, n.Telephone2},
            {u"Datetime"_s, n.Datetime},
            {u"Money"_s, n.Money.toString()},
            {u"CancostMoney1"_s, n.CancostMoney1.toString()},
            {u"CancostMoney2"_s, n.CancostMoney2.toString()},
            {u"Opeartion"_s, n.Opeartion},
            {u"IfSMS1"_s, n.IfSMS1},
            {u"IfSMS2"_s, n.IfSMS2}};
}
TCardChangeSMS ccNoticeOf(const QVariantMap& m)
{
    TCardChangeSMS n;
    // Init runs before the fields are read so that the record starts in its defined state.
    n.Init();
    n.CardId1 = m.value(u"CardId1"_s).toString();
    n.CardId2 = m.value(u"CardId2"_s).toString();
    n.Telephone1 = m.value(u"Telephone1"_s).toString();
    n.Telephone2 = m.value(u"Telephone2"_s).toString();
    n.Datetime = m.value(u"Datetime"_s).toDateTime();
    n.Money = Currency::fromString(m.value(u"Money"_s).toString());
    n.CancostMoney1 = Currency::fromString(m.value(u"CancostMoney1"_s).toString());
    n.CancostMoney2 = Currency::fromString(m.value(u"CancostMoney2"_s).toString());
    n.Opeartion = m.value(u"Opeartion"_s).toString();
    n.IfSMS1 = m.value(u"IfSMS1"_s).toBool();
    n.IfSMS2 = m.value(u"IfSMS2"_s).toBool();
    return n;
}

// The card change road's step: the notice, once per change number.
void ccInstallRoad()
{
    // The static initialiser installs the step once per process, however many changes are saved.
    static const bool installed = [] {
        TCheckoutAfterCommit::Install(
            u"cardchange.sms"_s,
            [](const TCommittedCheckout& c) {
                // The step captures nothing and rebuilds the notice from Extra, because it runs in
                // the background and may outlive the logic object and its m_notice. The program
                // folder falls back to the executable's own when no folder function is set.
                const QString folder = windowServices().programFolder
                                           ? windowServices().programFolder()
                                           : QCoreApplication::applicationDirPath();
                ccNoticeOf(c.Extra.value(u"Notice"_s).toMap()).Send(TAppInfo(folder));
            },
            TCheckoutAfterCommit::Thread::Background, TCheckoutRoad::CardChange);
        return true;
    }();
    (void)installed;
}

} // namespace
} // namespace card_change_edit

namespace CC = card_change_edit;

TCardChangeLogic::TCardChangeLogic(const QString& aMode)
    : m_mode(aMode), m_change(std::make_unique<TClientDataSet>()),
      m_old(std::make_unique<TClientDataSet>()), m_new(std::make_unique<TClientDataSet>()),
      m_oldTimes(std::make_unique<TClientDataSet>()),
      m_newTimes(std::make_unique<TClientDataSet>()), m_stock(std::make_unique<TClientDataSet>()),
      m_stateLog(std::make_unique<TClientDataSet>()), m_cards(std::make_unique<TClientDataSet>()),
      m_tags(std::make_unique<TClientDataSet>())
{
    // The change record is opened at once, so constructing the object already asks the shop's
    // server for its layout, and the lookups can rely on a row to fill.
    newChangeRecord();
}

TCardChangeLogic::~TCardChangeLogic() = default;

void TCardChangeLogic::newChangeRecord()
{
    // Number 0 is asked for the sake of the fields, as ChangesBetween does. The appended row stays
    // open through the lookups until build() posts it. F_DATETIME is the moment the record was
    // opened; build() does not set it again.
    m_change->SetData(TCardChangeRuleClient().GetByAutoID(0));
    m_change->Append();
    CC::ccSet(*m_change, u"F_DATETIME",
              OleVariant(TDateTime::fromDateTime(QDateTime::currentDateTime())));
    CC::ccSet(*m_change, u"F_USERID", OleVariant(gUserName));
    CC::ccSet(*m_change, u"F_EXPENSE", OleVariant(Currency()));
    m_notice.Init();
}

// Not symmetric: it asks whether the new card's period lies inside the old one's. From 08:00-18:00
// to 09:00-17:00 passes, the other way round fails because 08:00 is before 09:00. An old period
// past midnight, 18:00-02:00, takes 19:00-01:00 by both limits, and 20:00-23:00 by its start
// alone, since an end before midnight cannot run over. A period against none fails, none against
// none passes.
bool TCardChangeLogic::IsSamePeriod(const Period& aOld, const Period& aNew)
{
    if (aOld.start == aNew.start && aOld.end == aNew.end)
        return true;
    const bool oldEmpty = !aOld.start.isValid() && !aOld.end.isValid();
    const bool newEmpty = !aNew.start.isValid() && !aNew.end.isValid();
    if (oldEmpty != newEmpty)
        return false;
    const bool startInside = !CC::ccLater(aOld.start, aNew.start);
    if (!CC::ccCrosses(aOld))
        return !CC::ccCrosses(aNew) && !CC::ccLater(aNew.end, aOld.end) && startInside;
    if (CC::ccCrosses(aNew))
        return !CC::ccLater(aNew.end, aOld.end) && startInside;
    return startInside;
}

bool TCardChangeLogic::IsSamePeriodCardType(const QString& aOldType, const QString& aNewType)
{
    // Equal types pass without a look at the type list, so they pass even when the list is not
    // loaded. Two different types without periods pass as well.
    if (aOldType == aNewType)
        return true;
    return IsSamePeriod(CC::ccPeriodOf(aOldType), CC::ccPeriodOf(aNewType));
}

bool TCardChangeLogic::IsWithinNotComeDays(int aLimit, const QDateTime& aLast,
                                           const QDateTime& aLastSupplement, const QDateTime& aNow)
{
    // A limit of 0 or less switches the rule off. The last visit counts, else the last supplement;
    // with neither, the days are 0 and the member passes. daysTo counts midnights, not full days:
    // with a limit of 30, a visit on 1 May at 23:00 still passes on 31 May at 01:00 (30) and fails
    // on 1 June (31).
    if (aLimit <= 0)
        return true;
    const QDateTime from = aLast.isValid() ? aLast : aLastSupplement;
    const qint64 days = from.isValid() ? from.daysTo(aNow) : 0;
    return days <= aLimit;
}

// Averages the two rebates by the money each stands for: 100 moved at 80 onto 300 held at 100
// gives (8000 + 30000) / 400 = 95. The test for a total near nothing comes before the division, so
// a total of 0 never becomes the divisor and yields 100 instead.
Currency TCardChangeLogic::WeightedRebate(Currency aAmount, Currency aOldRebate,
                                          Currency aNewBefore, Currency aNewRebate)
{
    const Currency after = aAmount + aNewBefore;
    // Rounded to a whole number, halves to the even one: nothing left at or within 0.5.
    const Currency half = Currency::fromString(u"0.5");
    if (after <= half && after >= -half)
        return Currency(100);
    // Kept to the two decimals the member's rebate is stored with.
    const Currency weighted = (aAmount * aOldRebate + aNewBefore * aNewRebate) / after;
    return Currency::fromString(weighted.toString(2));
}

OleVariant TCardChangeLogic::ChangesBetween(const QString& aStart, const QString& aEnd,
                                            const QString& aShops)
{
    if (!CC::ccOnline())
        return TCardChangeRuleClient().GetBetweenDate(aStart, aEnd, aShops);
    // The platform's changes of the shops and period, with the balances they imply as the
    // server's list gives them.
    TClientDataSet layout;
    // The field definitions come from the shop's server even though the rows come from the
    // platform. The three extra columns have to be added before CreateDataSet, which fixes the
    // structure the rows are read into.
    layout.SetData(TCardChangeRuleClient().GetByAutoID(0));
    TClientDataSet rows;
    for (int i = 0; i < layout.FieldCount(); ++i)
        rows.AddField(layout.Field(i)->Def());
    for (const auto& [name, type, size] : {std::tuple{u"F_PNEWCANCOSTMONEY"_s, ftCurrency, 0},
                                           std::tuple{u"F_NOLDCANCOSTMONEY"_s, ftCurrency, 0},
                                           std::tuple{u"F_ISSTOPFLAG"_s, ftString, 10}}) {
        TFieldDef def;
        def.Name = name;
        def.DataType = type;
        def.Size = size;
        rows.AddField(def);
    }
    rows.CreateDataSet();
    JsonArrayToDataSet(rows, TTorvixPlatformClient().GetCardChage(ClientsQuery::BuildQuery(
                                 TTorvixBase::GetShopID(aShops), aStart, aEnd)));
    for (rows.First(); !rows.Eof(); rows.Next()) {
        // Only one balance per card is stored, and the other follows from the amount. With 50
        // moved, a new card holding 80 afterwards had 30 before, and an old card holding 120
        // before has 70 left.
        const Currency moved = CC::ccMoney(rows, u"F_MONEY");
        rows.Edit();
        CC::ccSet(rows, u"F_PNEWCANCOSTMONEY",
                  OleVariant(CC::ccMoney(rows, u"F_CLIENTCANCOSTMONEY") - moved));
        CC::ccSet(rows, u"F_NOLDCANCOSTMONEY",
                  OleVariant(CC::ccMoney(rows, u"F_OLDCANCOSTMONEY") - moved));
        CC::ccSet(rows, u"F_ISSTOPFLAG",
                  OleVariant(CC::ccText(rows, u"F_ISOLDSTOP") == u"1"_s ? u"√"_s : QString()));
        rows.Post();
    }
    // Folds the computed columns into the base data, so the list reaches its caller without
    // pending changes.
    rows.MergeChangeLog();
    return rows.Data();
}

void TCardChangeLogic::SetReceiptTexts(TReport& aReport, const QString& aType)
{
    // Any type other than the transfer's gets the replacement's words. The memos are addressed by
    // name, so a receipt layout must keep these four names for the texts to land.
    const bool transfer = aType == kTransfer;
    aReport.SetMemoFirstLine(u"TitleName", transfer ? u"转卡票据"_s : u"换卡票据"_s);
    aReport.SetMemoFirstLine(u"oldId", transfer ? u"转出卡号:"_s : u"原卡号:"_s);
    aReport.SetMemoFirstLine(u"newId", transfer ? u"转入卡号:"_s : u"新卡号:"_s);
    aReport.SetMemoFirstLine(u"money", transfer ? u"转号金额:"_s : u"原金额:"_s);
}

bool TCardChangeLogic::OldLoaded() const
{
    return CC::ccHasRow(*m_old);
}

bool TCardChangeLogic::NewLoaded() const
{
    return CC::ccHasRow(*m_new);
}

QString TCardChangeLogic::NewCardNumber() const
{
    // Filled only when LookUpNew finds the typed card in the stock list, and emptied at the start
    // of each lookup. For a replacement build() takes the new number from the Entry, not from
    // here.
    return m_stockNumber;
}

bool TCardChangeLogic::WritesCard(bool aSaveDataInCard) const
{
    if (!OldLoaded())
        return false;
    // With mode 1 only a replacement writes the card. With mode 3 either kind does, if the caller
    // asks for it, and every other mode writes nothing. Without a loaded old member the answer is
    // no.
    const int mode = gSystemParameter.IsMoneySaveCard;
    return (mode == 1 && !IsTransfer()) || (mode == 3 && aSaveDataInCard);
}

// Call it after Save: the transfer's new balance, F_CLIENTCANCOSTMONEY, is put into the change
// record by build(). A false return always comes with a message for the user.
bool TCardChangeLogic::WriteMemberCard(QString& oMessage) const
{
    oMessage.clear();
    const QString key = TKivSystem::PowerDecry(
        gSystemParameter.CardPassword, TKivAppInfo(stationFolder() + u'/').SettingsCipherKey());
    IICCardReader& reader = ICCardReader();
    QStringList lines;
    if (!IsTransfer()) {
        // A replacement composes the whole card from the member row and then puts the new number
        // in slot 0 and the moved amount in slot 6, because the member row may still show the old
        // card's values.
        lines = TICCardLogic::MemberCardLines(*m_old);
        lines[0] = CC::ccText(*m_change, u"F_NEWCLIENTID");
        lines[6] = CC::ccMoney(*m_change, u"F_MONEY").toString();
    } else {
        QString text;
        QString why;
        // A transfer writes to a card already in use, so its content is read first and only slot
        // 6, the balance, is exchanged; the other lines go back as they were. If the read or the
        // split into lines fails, nothing is written.
        if (!reader.ReadEncryptAsciiData(text, key) ||
            !TICCardLogic::CardLines(text, gShopID, lines, why)) {
            oMessage = u"读储值卡错误,请检查!"_s;
            return false;
        }
        lines[6] = CC::ccMoney(*m_change, u"F_CLIENTCANCOSTMONEY").toString();
    }
    if (!reader.WriteEncryptAsciiData(TICCardLogic::CardText(lines), key)) {
        oMessage = u"写储值卡错误,请检查!"_s;
        return false;
    }
    return true;
}

bool TCardChangeLogic::WriteVisualCardNumber(QString& oMessage) const
{
    oMessage.clear();
    // True here means that nothing went wrong, not that something was written: a transfer, or a
    // station set up without card writing or visual cards, has no number to write.
    if (IsTransfer() || gSystemParameter.IsSaveDataToICCard == 0 ||
        !gShopWorkerQueueParameter.IsUseViewCard)
        return true;
    if (ICCardReader().WriteAsciiData(CC::ccText(*m_change, u"F_NEWCLIENTID")))
        return true;
    oMessage = u"写可视卡号出错,请检查可视卡设备是否正常!"_s;
    return false;
}

bool TCardChangeLogic::NeedsInternalCode() const
{
    // Meaningful only after LookUpNew, which sets both values tested here. A card found in the
    // stock list is not asked for its chip code, and neither is a number not yet accepted into the
    // change record.
    return !IsTransfer() && gSystemParameter.IsUseInternalCard && m_stockNumber.isEmpty() &&
           !CC::ccText(*m_change, u"F_NEWCLIENTID").isEmpty();
}

bool TCardChangeLogic::InternalCodeFree(const QString& aCode, QString& oHolder) const
{
    // oHolder is emptied first, so a name left from an earlier question cannot be shown for a free
    // chip.
    oHolder.clear();
    if (CC::ccOnline()) {
        // No object: nobody holds the chip; else its "id" is the holder.
        const QJsonObject holder = TTorvixPlatformClient().CheckInternalCardId(aCode);
        oHolder = holder.value(u"id"_s).toString();
        return holder.isEmpty();
    }
    return TClientRuleClient().CheckInternalCardID(aCode, oHolder);
}

QString TCardChangeLogic::MemberQrText(const QString& aTemplate, const QString& aBaseUri,
                                       const QString& aShopID, const QString& aNonce,
                                       const QString& aCrmID)
{
    // The placeholders are replaced one after the other in this order, every occurrence of each. A
    // value put in early is searched again for the later ones, so a base address containing
    // [ShopID] has that filled too.
    QString text = aTemplate;
    for (const auto& [key, value] :
         {std::pair{u"[BASEURI]"_s, aBaseUri}, std::pair{u"[ShopID]"_s, aShopID},
          std::pair{u"[noncestr]"_s, aNonce}, std::pair{u"[source]"_s, u"CardChangeEdit"_s},
          std::pair{u"[state]"_s, u"8"_s}, std::pair{u"[CrmID]"_s, aCrmID}})
        text.replace(key, value);
    return text;
}

// On success m_old holds the member, m_oldTimes his timed items, and the change record his number,
// points and amount. An empty number returns early and leaves a member read before in place. Each
// refusal closes m_old, and that is what OldLoaded and the later steps go by, since the change
// record may already have been filled.
TCardChangeLogic::Outcome TCardChangeLogic::LookUpOld(const QString& aCard, const QDateTime& aNow)
{
    m_creditOffer.clear();
    m_arrearsOffer.clear();
    const QString card = aCard.trimmed();
    if (card.isEmpty())
        return {};
    CC::ccReadMember(*m_old, card);
    if (CC::ccHasRow(*m_old)) {
        m_change->Edit();
        CC::ccSet(*m_change, u"F_CLIENTID", OleVariant(CC::ccText(*m_old, u"F_ID")));
        if (const QDateTime last = CC::ccTime(*m_old, u"F_LASTDATE"); last.isValid())
            CC::ccSet(*m_change, u"F_LastDATE", OleVariant(TDateTime::fromDateTime(last)));
        CC::ccSet(*m_change, u"F_Integral", OleVariant(CC::ccMoney(*m_old, u"F_INTEGRAL")));
        m_roomBoardInfo.clear();
        if (CC::ccRoomBoard()) {
            // The money stays on the consumption card: the change moves none and leaves the
            // old card usable; what the card holds apart from the member is said.
            CC::ccSet(*m_change, u"F_MONEY", OleVariant(Currency()));
            CC::ccSet(*m_change, u"F_ISOLDSTOP", OleVariant(0));
            TClientDataSet summary;
            summary.SetData(TExpenseCardRuleClient().GetExpenseCardInfoByCardID(card));
            const Currency member = CC::ccMoney(*m_old, u"F_CANCOSTMONEY");
            const Currency left = CC::ccMoney(summary, u"F_CANCOSTMONEY");
            // The gap between the two balances is what open bills hold. With 100 on the member and
            // 70 on the card, the text says 30 withheld and 70 left. A sub-card, recognised by its
            // name, shows only what it has left, because the member's balance is not its own.
            if (CC::ccHasRow(summary) && member != left) {
                const QString name = CC::ccText(summary, u"F_NAME");
                if (name.contains(u"子卡"_s))
                    m_roomBoardInfo = name + u" - 剩余["_s + left.toString() + u"]元"_s;
                else
                    m_roomBoardInfo = CC::ccText(*m_old, u"F_ID") + u"预扣款["_s +
                                      (member - left).toString() + u"]元\n剩余["_s +
                                      left.toString() + u"]元"_s;
            }
        } else {
            CC::ccSet(*m_change, u"F_MONEY", OleVariant(CC::ccMoney(*m_old, u"F_CANCOSTMONEY")));
            CC::ccSet(*m_change, u"F_ISOLDSTOP", OleVariant(1));
        }
    }
    // Comes after the change record is filled and covers both a card nobody has and a stopped one,
    // with the same message for the two.
    if (!CC::ccHasRow(*m_old) || CC::ccText(*m_old, u"F_STATE") == CC::kStopped) {
        m_old->Close();
        return {false, CC::kNotFound, Focus::OldCard, true};
    }
    const Currency credit = CC::ccMoney(*m_old, u"F_CREDITMONEY");
    const Currency arrears = CC::ccMoney(*m_old, u"F_ARREARAGEMONEY");
    // The two texts are offers for the window to put to the user and do not stop the lookup. Both
    // were emptied at the start, so an offer never carries over to the next member.
    if (credit > Currency())
        m_creditOffer = u"该会员还有挂账【"_s + credit.toString() + u"】，是否进行还账处理？"_s;
    if (arrears > Currency())
        m_arrearsOffer = u"该会员还有欠款【"_s + arrears.toString() + u"】，是否进行还款处理？"_s;
    CC::ccReadTimes(*m_oldTimes, card);
    const int limit = gShopWorkerQueueParameter.ClientNotComeDaysLimit;
    if (limit >= 1 && !IsWithinNotComeDays(limit, CC::ccTime(*m_old, u"F_LASTDATE"),
                                           CC::ccTime(*m_old, u"F_LASTSUPPLEMENTDATETIME"), aNow)) {
        m_old->Close();
        return {false, u"会员已超过%1天没来消费了, 无法进行转换卡操作!"_s.arg(limit),
                Focus::OldCard};
    }
    // A negative balance does not stop a replacement, since the member takes it along to the new
    // number. A transfer is refused, as there is no money to move.
    if (CC::ccMoney(*m_old, u"F_CANCOSTMONEY") < Currency()) {
        if (!IsTransfer())
            return {true, {}, Focus::None, true};
        m_old->Close();
        return {false, u"金额小于0的卡！不能进行转卡"_s, Focus::OldCard};
    }
    // A paused shop blocks only transfers, where a balance changes hands; LookUpNew applies the
    // same rule to the receiving member.
    if (IsTransfer()) {
        const QString shop = CC::ccText(*m_old, u"F_SHOPID");
        if (CC::ccShopPaused(shop)) {
            m_old->Close();
            return {false, shop + u"店会员已暂停充值，不能进行转卡操作！"_s, Focus::OldCard};
        }
    }
    return {true};
}

TCardChangeLogic::Outcome TCardChangeLogic::LookUpNew(const QString& aCard)
{
    const QString card = aCard.trimmed();
    // Emptied before anything can return, so a stock number never belongs to an earlier card.
    m_stockNumber.clear();
    if (card.isEmpty())
        return {};
    // Compares with the number LookUpOld stored in the change record, so the old card must be
    // looked up first for this to catch a repeat.
    if (card == CC::ccText(*m_change, u"F_CLIENTID"))
        return {false, m_mode + u"卡号不能相同,请检查!"_s, Focus::NewCard};
    CC::ccReadMember(*m_new, card);
    // The same read is judged in opposite ways: a replacement needs a number nobody has, a
    // transfer an existing member who is not stopped.
    if (!IsTransfer()) {
        if (CC::ccHasRow(*m_new))
            return {false, u"会员卡号已存在,请检查!"_s, Focus::NewCard};
        m_change->Edit();
        CC::ccSet(*m_change, u"F_NEWCLIENTID", OleVariant(card));
        const int stock = gShopWorkerQueueParameter.IsUseCardManger;
        // With 0 the stock list is not asked. With 1 the card must be in it, and with any other
        // value a card missing from it is still accepted under the typed number. A stock row
        // replaces the typed number by its own F_ID.
        if (stock != 0) {
            CC::ccReadStock(*m_stock, card);
            if (CC::ccHasRow(*m_stock)) {
                m_stockNumber = CC::ccText(*m_stock, u"F_ID");
                CC::ccSet(*m_change, u"F_NEWCLIENTID", OleVariant(m_stockNumber));
            } else if (stock == 1) {
                return {false, u"该卡未进行发卡或已被其他会员使用,请检查！"_s, Focus::NewCard};
            }
        }
        return {true};
    }
    if (!CC::ccHasRow(*m_new) || CC::ccText(*m_new, u"F_STATE") == CC::kStopped) {
        m_new->Close();
        return {false, CC::kNotFound, Focus::NewCard};
    }
    const QString shop = CC::ccText(*m_new, u"F_SHOPID");
    if (CC::ccShopPaused(shop)) {
        m_new->Close();
        return {false, shop + u"店会员已暂停充值，不能进行转卡操作！"_s, Focus::NewCard};
    }
    m_change->Edit();
    CC::ccSet(*m_change, u"F_NEWCLIENTID", OleVariant(CC::ccText(*m_new, u"F_ID")));
    CC::ccReadTimes(*m_newTimes, card);
    return {true};
}

// Repeats the lookups' rules on what is in the fields at the moment of saving, as they may have
// changed since. It stops at the first failure and names the field to go to, so the order below is
// the order in which the user meets the messages. It changes none of the object's data.
TCardChangeLogic::Outcome TCardChangeLogic::Check(const Entry& aEntry) const
{
    const QString oldCard = aEntry.oldCard.trimmed();
    const QString newCard = aEntry.newCard.trimmed();
    if (oldCard.isEmpty())
        return {false, u"原卡号不能为空！"_s, Focus::OldCard};
    if (newCard.isEmpty())
        return {false, u"新卡号不能为空！"_s, Focus::NewCard};
    if (!m_old->Active())
        return {};
    // The loaded member must still be the one typed. A number changed without a new lookup is
    // refused here, before the balance of a different member is used for the limits.
    if (CC::ccText(*m_old, u"F_ID") != oldCard)
        return {false, CC::kNotFound, Focus::OldCard, true};
    if (oldCard == newCard)
        return {false, m_mode + u"卡号不能相同,请检查!"_s, Focus::NewCard};
    const auto money = Currency::parse(aEntry.money.trimmed());
    if (!money)
        return {false, u"金额错误！请重新输入"_s, Focus::Money};
    // The sign is tested only while the field can be edited. A replacement of a card at -20
    // proposes -20 in a locked field; it passes here and also the next test, since -20 is not
    // below -20.
    if (aEntry.moneyEnabled && *money < Currency())
        return {false, u"金额不能小于0，请重新输入！"_s, Focus::Money};
    if (CC::ccMoney(*m_old, u"F_CANCOSTMONEY") < *money)
        return {false, u"金额不能大于原卡金额，请重新输入！"_s, Focus::Money};
    const auto points = Currency::parse(aEntry.points.trimmed());
    if (!points)
        return {false, u"积分错误！请重新输入"_s, Focus::Points};
    if (aEntry.pointsEnabled && *points < Currency())
        return {false, u"积分不能小于0，请重新输入！"_s, Focus::Points};
    // Points follow the same three steps as the money: readable, not negative while editable, and
    // not above what the old card has.
    if (CC::ccMoney(*m_old, u"F_INTEGRAL") < *points)
        return {false, u"积分不能大于原卡积分，请重新输入！"_s, Focus::Points};
    if (!IsTransfer()) {
        // Read again into a dataset of its own, because another station may have given the number
        // to a member since LookUpNew.
        TClientDataSet taken;
        CC::ccReadMember(taken, newCard);
        if (CC::ccHasRow(taken))
            return {false, u"会员卡号已存在,请检查!"_s, Focus::NewCard};
        // Right 267 matters only when the old card belongs to a shop other than this station's.
        if (!HasRight(267) && CC::ccText(*m_old, u"F_SHOPID") != gShopID)
            return {false, u"对不起!您没有对其它店会员换卡的权限，请检查!"_s};
        // A room-board card whose money is partly held by open bills is not replaced: the
        // new number's card would start without what those bills still take.
        if (CC::ccRoomBoard()) {
            TClientDataSet summary;
            summary.SetData(TExpenseCardRuleClient().GetExpenseCardInfoByCardID(oldCard));
            if (CC::ccHasRow(summary) &&
                CC::ccMoney(summary, u"F_CANCOSTMONEY") != CC::ccMoney(*m_old, u"F_CANCOSTMONEY"))
                return {false, u"会员卡有预扣款,不允许换卡!"_s};
        }
        return {true};
    }
    if (!CC::ccHasRow(*m_new) || CC::ccText(*m_new, u"F_ID") != newCard)
        return {false, CC::kNotFound, Focus::NewCard};
    const QString oldType = CC::ccText(*m_old, u"F_CARDTYPEID");
    const QString newType = CC::ccText(*m_new, u"F_CARDTYPEID");
    if (!gShopWorkerQueueParameter.IsChangedCardByConsumptionPeriod &&
        !IsSamePeriodCardType(oldType, newType))
        return {false, u"对不起!您不能对不同时段卡进行转卡操作!"_s};
    // Here the two members' shops are compared with each other, not with the station's. Right 143
    // lifts the rule.
    if (!HasRight(143) && CC::ccText(*m_new, u"F_SHOPID") != CC::ccText(*m_old, u"F_SHOPID"))
        return {false, u"对不起!您没有对其它店会员转卡的权限，请检查!"_s};
    // Only a change of type is examined. If the new type is listed, it must not be marked fixed.
    // If it is missing from the list it counts as stopped, but this refuses the transfer only when
    // the old card has a type.
    if (!newType.isEmpty() && newType != oldType) {
        TClientDataSet types;
        types.SetData(TCardTypeRuleClient().GetVAll(false));
        if (types.Locate(u"F_ID"_s, OleVariant(newType))) {
            TField* fixed = types.FindField(u"F_ISFIXED");
            if (fixed && !fixed->IsNull() && fixed->AsInteger() == 1)
                return {false, u"您输入的新卡是固定卡型，不能进行转卡！"_s};
        } else if (!oldType.isEmpty()) {
            return {false, u"您输入的新卡所属卡类型已停用，不能进行转卡！"_s};
        }
    }
    // On a room board what the card itself has left bounds the transfer.
    if (CC::ccRoomBoard()) {
        // The member's balance was already tested above, but open bills may hold part of it. With
        // 100 on the member and 70 left on the card, a transfer of 80 passes the first test and
        // fails here.
        TClientDataSet summary;
        summary.SetData(TExpenseCardRuleClient().GetExpenseCardInfoByCardID(oldCard));
        const Currency left = CC::ccMoney(summary, u"F_CANCOSTMONEY");
        if (CC::ccHasRow(summary) && left < *money)
            return {false, u"金额不能大于"_s + left.toString() + u"，请重新输入！"_s, Focus::Money};
    }
    return {true};
}

bool TCardChangeLogic::NeedsPassword() const
{
    // The platform keeps the password sealed in the member row it answers; no shop's server
    // knows its members.
    if (CC::ccOnline())
        return !CC::ccText(*m_old, u"F_PASSWORD").isEmpty();
    QString message;
    // The server is asked with an empty password: if it accepts that, the member has none and need
    // not be asked; if it refuses, one is set.
    return !TClientRuleClient().CheckPassword(CC::ccText(*m_old, u"F_ID"), QString(), message);
}

bool TCardChangeLogic::CheckPassword(const QString& aTyped) const
{
    // Online the typed text is sealed with the same key and compared with the sealed one in the
    // member row, so both sides must be produced by the same routine and key.
    if (CC::ccOnline())
        return TKivSystem::PowerEncry(aTyped,
                                      TKivAppInfo(stationFolder() + u'/').SettingsCipherKey()) ==
               CC::ccText(*m_old, u"F_PASSWORD");
    QString message;
    return TClientRuleClient().CheckPassword(CC::ccText(*m_old, u"F_ID"), aTyped, message);
}

// Turns the single row of m_old into two, so that the old and the new number travel in one delta.
// With a balance of 200 and 150 moved, the old row keeps 50 and the new one gets 150. Points,
// credit and arrears are set to 0 on the old row and reach the new one through the copied values.
void TCardChangeLogic::buildReplacementRows(const Entry& aEntry, Currency aAmount, int aNewRow)
{
    TClientDataSet& m = *m_old;
    // The old card's values as read, for the new row.
    std::vector<OleVariant> read;
    // The values are taken before the first edit; read later, they would already show the reduced
    // balance, the cleared points and perhaps the stopped state.
    for (int i = 0; i < m.FieldCount(); ++i)
        read.push_back(m.Field(i)->Value());
    const Currency balance = CC::ccMoney(m, u"F_CANCOSTMONEY");
    m.Edit();
    m.FieldByName(u"F_CANCOSTMONEY")->SetAsCurrency(balance - aAmount);
    // Points, credit and arrears go with the card: the old card keeps none of them.
    for (const char16_t* f : {u"F_ARREARAGEMONEY", u"F_INTEGRAL", u"F_CREDITMONEY"})
        CC::ccSet(m, f, OleVariant(Currency()));
    if (aEntry.stopOld)
        m.FieldByName(u"F_STATE")->SetAsString(CC::kStopped);
    m.Post();
    m.Append();
    for (int i = 0; i < m.FieldCount(); ++i) {
        TField* f = m.Field(i);
        const OleVariant& v = read[size_t(i)];
        // Empty texts of dates, shops and types are stored as null.
        if (v.isNull() || (f->DataType() == ftString && v.toString().trimmed().isEmpty()))
            continue;
        f->SetValue(v);
    }
    // These assignments must follow the copy loop, which has just filled the row with the old
    // card's number, balance, state and row number.
    m.FieldByName(u"F_ID")->SetAsString(aEntry.newCard.trimmed());
    m.FieldByName(u"F_CANCOSTMONEY")->SetAsCurrency(aAmount);
    m.FieldByName(u"F_STATE")->SetAsString(u"正常"_s);
    CC::ccSet(m, u"F_AUTOID", OleVariant(aNewRow));
    // The shop's server writes the card password and the balance word of the new card; the
    // platform keeps the sealed password the new row carries over.
    if (!CC::ccOnline())
        CC::ccSet(m, u"F_PASSWORD", OleVariant());
    CC::ccSet(m, u"F_VerificationWord", OleVariant());
    CC::ccSet(m, u"F_INTERNALCARDID",
              aEntry.internalCode.isEmpty() ? OleVariant() : OleVariant(aEntry.internalCode));
    m.Post();
    // Only a card that LookUpNew found in stock has a row here; it is marked as in use in the same
    // change set as the new member.
    if (CC::ccHasRow(*m_stock)) {
        m_stock->Edit();
        m_stock->FieldByName(u"F_STATE")->SetAsString(u"使用"_s);
        m_stock->Post();
    }
    if (!CC::ccRoomBoard())
        return;
    // The old number's consumption card is disabled; the new number gets its own at 0 and
    // its hidden hand tag.
    m_cards->SetData(TExpenseCardRuleClient().GetByCardID(CC::ccText(*m_change, u"F_CLIENTID")));
    // When the server answers without a dataset, an empty one of the same layout is opened,
    // because the new card's row is added to it in any case.
    if (!m_cards->Active()) {
        auto layout = createDataSet(u"TCdsDSSM"_s, u"cdsExpenseCard"_s);
        layout->CreateDataSet();
        m_cards->SetData(layout->Data());
    }
    if (CC::ccHasRow(*m_cards)) {
        m_cards->First();
        m_cards->Edit();
        m_cards->FieldByName(u"F_STATE")->SetAsString(u"禁用"_s);
        m_cards->Post();
    }
    const QString newID = aEntry.newCard.trimmed();
    // The cursor of m still stands on the new row, so the name and telephone are the ones copied
    // from the old card.
    AppendMemberOwnCard(*m_cards, newID, aEntry.internalCode, CC::ccText(m, u"F_NAME"),
                        CC::ccText(m, u"F_MOVETEL"));
    auto tags = createDataSet(u"TCdsDSSM"_s, u"cdsHandBrand"_s);
    tags->CreateDataSet();
    m_tags->SetData(tags->Data());
    AppendMemberOwnTag(*m_tags, newID, aEntry.internalCode);
}

void TCardChangeLogic::buildTransferRows(const Entry& aEntry, Currency aAmount, Currency aPoints)
{
    // Everything needed from both members is read before the first edit, since the rows are then
    // changed and both end up in m_old. The rebate in particular must be weighted with the balance
    // the new card had before the money arrived.
    const QString oldID = CC::ccText(*m_old, u"F_ID");
    const QString newID = CC::ccText(*m_new, u"F_ID");
    const Currency newBefore = CC::ccMoney(*m_new, u"F_CANCOSTMONEY");
    const Currency newRebate = CC::ccMoney(*m_new, u"F_REBATE");
    const Currency oldRebate = CC::ccMoney(*m_old, u"F_REBATE");
    const QString oldType = CC::ccText(*m_old, u"F_CARDTYPEID");
    TClientDataSet& m = *m_old;
    // With 100 on the old card, 10 on the new one and 40 moved, the rows end at 60 and 50. Points
    // move in the same way with their own amount.
    m.Edit();
    m.FieldByName(u"F_CANCOSTMONEY")->SetAsCurrency(CC::ccMoney(m, u"F_CANCOSTMONEY") - aAmount);
    m.FieldByName(u"F_INTEGRAL")->SetAsCurrency(CC::ccMoney(m, u"F_INTEGRAL") - aPoints);
    if (aEntry.stopOld)
        m.FieldByName(u"F_STATE")->SetAsString(CC::kStopped);
    m.Post();
    // The receiving member is added to the old member's dataset so that both edits go out in one
    // delta. The cursor has to be moved to that row by its number before it is edited; if it is
    // not found, the build is abandoned with an exception.
    m.AppendData(m_new->Data());
    if (!m.Locate(u"F_ID"_s, OleVariant(newID)))
        throw EDatabaseError(CC::kNotFound);
    m.Edit();
    m.FieldByName(u"F_CANCOSTMONEY")->SetAsCurrency(newBefore + aAmount);
    m.FieldByName(u"F_INTEGRAL")->SetAsCurrency(CC::ccMoney(m, u"F_INTEGRAL") + aPoints);
    CC::ccSet(m, u"F_REBATE", OleVariant(WeightedRebate(aAmount, oldRebate, newBefore, newRebate)));
    // A receiving member without a card type takes over the old card's; an existing type is never
    // replaced.
    if (CC::ccText(m, u"F_CARDTYPEID").isEmpty() && !oldType.isEmpty())
        CC::ccSet(m, u"F_CARDTYPEID", OleVariant(oldType));
    m.Post();
    if (!aEntry.moveTimes || !CC::ccHasRow(*m_oldTimes))
        return;
    struct Item
    {
        QString id, goods, remark, group;
        Currency price, amount;
    };
    QList<Item> items;
    TClientDataSet& old = *m_oldTimes;
    for (old.First(); !old.Eof(); old.Next())
        items << Item{CC::ccText(old, u"F_ID"),     CC::ccText(old, u"F_GOODSID"),
                      CC::ccText(old, u"F_REMARK"), CC::ccText(old, u"F_TRANSMITGROUP"),
                      CC::ccMoney(old, u"F_PRICE"), CC::ccMoney(old, u"F_AMOUNT")};
    TClientDataSet& t = *m_newTimes;
    if (!t.Active())
        CC::ccReadTimes(t, newID);
    // The old card's items are put beside the new card's, so additions and removals form one delta
    // of one table. Where LookUpNew left no open dataset, the new card's items are read just
    // before.
    t.AppendData(old.Data());
    for (const Item& item : items) {
        // Items are matched by goods. If the new card has 5 of one and the old card brings 3, the
        // row becomes 8 and keeps its own price. Otherwise a row with a new id is added. Two old
        // rows of the same goods, 3 and 2, end in one row of 5, because the second finds the row
        // added for the first.
        if (t.Locate(u"F_MEMBERID;F_GOODSID"_s, {OleVariant(newID), OleVariant(item.goods)})) {
            t.Edit();
            t.FieldByName(u"F_AMOUNT")->SetAsCurrency(CC::ccMoney(t, u"F_AMOUNT") + item.amount);
            t.Post();
        } else {
            t.Append();
            t.FieldByName(u"F_ID")->SetAsString(
                TAutoIDRuleClient().GetNewStringIDByShop(CC::kTimedItemsTable, gShopID));
            t.FieldByName(u"F_MEMBERID")->SetAsString(newID);
            t.FieldByName(u"F_GOODSID")->SetAsString(item.goods);
            t.FieldByName(u"F_AMOUNT")->SetAsCurrency(item.amount);
            t.FieldByName(u"F_PRICE")->SetAsCurrency(item.price);
            CC::ccSet(t, u"F_REMARK", OleVariant(item.remark));
            CC::ccSet(t, u"F_TRANSMITGROUP", OleVariant(item.group));
            t.Post();
        }
        // The old card's row is searched by id and member together, so the row just credited to
        // the new card cannot be hit in its place.
        if (t.Locate(u"F_ID;F_MEMBERID"_s, {OleVariant(item.id), OleVariant(oldID)})) {
            // The platform takes the rows it is sent: the old card's row goes as empty there,
            // the shop's server deletes it.
            if (CC::ccOnline()) {
                t.Edit();
                t.FieldByName(u"F_AMOUNT")->SetAsCurrency(Currency());
                t.Post();
            } else {
                t.Delete();
            }
        }
    }
}

void TCardChangeLogic::build(const Entry& aEntry)
{
    const QDateTime now = QDateTime::currentDateTime();
    // fromString is used without a test of its own, so the entry must have passed Check, which
    // refuses texts that are not amounts.
    const Currency amount = Currency::fromString(aEntry.money.trimmed());
    // A replacement moves all points with the card; a transfer the points typed.
    const Currency points = IsTransfer() ? Currency::fromString(aEntry.points.trimmed())
                                         : CC::ccMoney(*m_old, u"F_INTEGRAL");
    const QString oldID = CC::ccText(*m_old, u"F_ID");
    const QString newID = IsTransfer() ? CC::ccText(*m_new, u"F_ID") : aEntry.newCard.trimmed();

    // Its fields are defined here, so the log needs no read from the server. It gets a row only
    // when the old card is stopped; otherwise it stays empty and is left out of what is sent.
    m_stateLog->Close();
    m_stateLog->FieldDefs().clear();
    m_stateLog->AddFieldDef(u"F_AUTOID"_s, ftInteger);
    m_stateLog->AddFieldDef(u"F_CLIENTID"_s, ftString, 20);
    m_stateLog->AddFieldDef(u"F_USERID"_s, ftString, 20);
    m_stateLog->AddFieldDef(u"F_CONTENT"_s, ftString, 100);
    m_stateLog->AddFieldDef(u"F_DATETIME"_s, ftDateTime);
    m_stateLog->AddFieldDef(u"F_SHOPID"_s, ftString, 10);
    m_stateLog->CreateDataSet();
    if (aEntry.stopOld)
        m_stateLog->AppendRecord(
            {OleVariant(CC::ccNewNumber(CC::kStateLogTable, u"T_CLIENTSTATECHANGELOG"_s)),
             OleVariant(oldID), OleVariant(gUserName), OleVariant(u"由于["_s + m_mode + u"]停卡"_s),
             OleVariant(TDateTime::fromDateTime(now)), OleVariant(gShopID)});

    // This number ties the whole change together: it is the key of the change record, the keyId of
    // both money rows and the checkout id of the after-commit step.
    m_changeNumber = CC::ccNewNumber(CC::kChangeTable, u"T_CARDCHANGELOG"_s);
    const int newRow = IsTransfer() ? 0 : CC::ccNewNumber(CC::kClientTable, u"T_CLIENT"_s);
    // Balances, points and names are copied out now, because the row builders at the end alter
    // m_old. A replacement's new number starts from 0, so its balance afterwards is exactly the
    // amount moved.
    const Currency oldBalance = CC::ccMoney(*m_old, u"F_CANCOSTMONEY");
    const Currency newBefore = IsTransfer() ? CC::ccMoney(*m_new, u"F_CANCOSTMONEY") : Currency();
    const Currency newAfter = newBefore + amount;
    const Currency oldPoints = CC::ccMoney(*m_old, u"F_INTEGRAL");
    const Currency newPoints = IsTransfer() ? CC::ccMoney(*m_new, u"F_INTEGRAL") : Currency();
    const QString oldName = CC::ccText(*m_old, u"F_NAME");
    const QString newName = IsTransfer() ? CC::ccText(*m_new, u"F_NAME") : QString();

    TClientDataSet& c = *m_change;
    // The record is normally still open from the constructor; one that was already posted is
    // opened again before it is filled.
    if (c.State() != dsInsert && c.State() != dsEdit)
        c.Edit();
    CC::ccSet(c, u"F_AUTOID", OleVariant(m_changeNumber));
    CC::ccSet(c, u"F_CLIENTID", OleVariant(oldID));
    CC::ccSet(c, u"F_NEWCLIENTID", OleVariant(newID));
    CC::ccSet(c, u"F_TYPE", OleVariant(m_mode));
    CC::ccSet(c, u"F_MONEY", OleVariant(amount));
    CC::ccSet(c, u"F_Integral", OleVariant(points));
    CC::ccSet(c, u"F_EXPENSE", OleVariant(aEntry.expense));
    CC::ccSet(c, u"F_REMARK", OleVariant(aEntry.remark));
    CC::ccSet(c, u"F_ISOLDSTOP", OleVariant(aEntry.stopOld ? 1 : 0));
    CC::ccSet(c, u"F_OLDCANCOSTMONEY", OleVariant(oldBalance));
    // The amount weighted by the old card's rebate in percent: 200 moved at a rebate of 90 is
    // stored as 180.
    CC::ccSet(c, u"F_FACTMONEY",
              OleVariant(amount * CC::ccMoney(*m_old, u"F_REBATE") / Currency(100)));
    if (!gShopID.isEmpty())
        CC::ccSet(c, u"F_CURSHOPID", OleVariant(gShopID));
    CC::ccSet(c, u"F_OLDNAME", OleVariant(oldName));
    CC::ccSet(c, u"F_NEWNAME", OleVariant(newName));
    CC::ccSet(c, u"F_CLIENTCANCOSTMONEY", OleVariant(newAfter));
    // Only a transfer has points before and after on both sides. With 500 and 50 held and 200
    // moved, the old card goes from 500 to 300 and the new one from 50 to 250. A replacement
    // leaves these four fields unset.
    if (IsTransfer()) {
        CC::ccSet(c, u"F_OldBeforeIntegral", OleVariant(oldPoints));
        CC::ccSet(c, u"F_OldAfterIntegral", OleVariant(oldPoints - points));
        CC::ccSet(c, u"F_NewBeforeIntegral", OleVariant(newPoints));
        CC::ccSet(c, u"F_NewAfterIntegral", OleVariant(newPoints + points));
    }
    const QDateTime last = CC::ccTime(*m_old, u"F_LASTDATE");
    // Without a last visit the field is null rather than 0, so that an unknown gap is not read as
    // a visit today.
    CC::ccSet(c, u"F_NotComeDays",
              last.isValid() ? OleVariant(int(last.daysTo(now))) : OleVariant());
    c.Post();

    // In a replacement only the first telephone and its SMS flag are filled, as both numbers
    // belong to the same member; the old card's balance is then given as zero.
    m_notice.Init();
    m_notice.CardId1 = oldID;
    m_notice.CardId2 = newID;
    m_notice.Datetime = now;
    m_notice.Telephone1 = CC::ccText(*m_old, u"F_MOVETEL");
    m_notice.Telephone2 = IsTransfer() ? CC::ccText(*m_new, u"F_MOVETEL") : QString();
    m_notice.IfSMS1 = CC::ccText(*m_old, u"F_ISSMSAWOKE") == u"1"_s;
    m_notice.IfSMS2 = IsTransfer() && CC::ccText(*m_new, u"F_ISSMSAWOKE") == u"1"_s;
    m_notice.Money = amount;
    m_notice.Opeartion = IsTransfer() ? kTransfer : kReplacement;
    m_notice.CancostMoney1 = IsTransfer() ? oldBalance - amount : Currency();
    m_notice.CancostMoney2 = newAfter;

    const QString key = QString::number(m_changeNumber);
    TMoneyLog log;
    // The money is logged twice, once leaving and once arriving. Moving 40 from 100 to 10 gives
    // the rows 100 to 60 and 10 to 50, both with the same keyId. In a replacement the arriving row
    // carries the old member's name, since newName is empty there.
    log.Append({.action = m_mode + u"转出"_s,
                .oldMoney = oldBalance,
                .curMoney = oldBalance - amount,
                .keyId = key,
                .memberId = oldID,
                .memberName = oldName,
                .shopId = gShopID,
                .userId = gUserName});
    log.Append({.action = m_mode + u"转入"_s,
                .oldMoney = newBefore,
                .curMoney = newAfter,
                .keyId = key,
                .memberId = newID,
                .memberName = IsTransfer() ? newName : oldName,
                .shopId = gShopID,
                .userId = gUserName});

    // Comes last among the row work: these calls change m_old, from which the values above were
    // taken.
    if (IsTransfer())
        buildTransferRows(aEntry, amount, points);
    else
        buildReplacementRows(aEntry, amount, newRow);

    if (CC::ccOnline()) {
        // The platform's request, made once: a retry sends the same texts.
        for (TClientDataSet* d :
             {m_old.get(), m_newTimes.get(), m_stock.get(), m_change.get(), m_stateLog.get()})
            if (d->Active())
                CC::ccPost(*d);
        // The platform receives whole rows rather than deltas, so a dataset without changes has to
        // be held back explicitly; its text then stays empty.
        const auto changed = [](TClientDataSet& d) { return d.Active() && d.ChangeCount() > 0; };
        m_online = {};
        if (changed(*m_old))
            m_online.client = DataSetToJsonArrayText(*m_old);
        if (IsTransfer() && aEntry.moveTimes && changed(*m_newTimes))
            m_online.memberByTime = DataSetToJsonArrayText(*m_newTimes);
        if (changed(*m_stock))
            m_online.cardManger = DataSetToJsonObjectText(*m_stock);
        m_online.cardChangeLog = DataSetToJsonObjectText(*m_change);
        // Both balance rows, the card's out and the card's in.
        m_online.moneyLog = DataSetToJsonArrayText(log.ClientDataSet());
        if (CC::ccHasRow(*m_stateLog))
            m_online.clientStateChangeLog = DataSetToJsonObjectText(*m_stateLog);
        // Online the set itself is not sent. It is given a value so that Save sees the build as
        // done and reuses the texts in m_online.
        m_set = OleVariant(m_online.cardChangeLog);
        return;
    }

    // Lists each table with its delta. Timed items belong only to a transfer that moves them, the
    // stock row only to a replacement, and the consumption card and hand tag only to a room-board
    // replacement.
    QList<std::pair<QString, OleVariant>> parts{{u"T_CLIENT"_s, CC::ccDelta(*m_old)}};
    if (IsTransfer()) {
        if (aEntry.moveTimes)
            parts.append({u"T_MEMBERBYTIME"_s, CC::ccDelta(*m_newTimes)});
    } else {
        parts.append({u"T_CARDMANGER"_s, CC::ccDelta(*m_stock)});
    }
    parts.append({u"T_CARDCHANGELOG"_s, CC::ccDelta(*m_change)});
    parts.append({u"T_MONEYLOG"_s, log.Delta()});
    parts.append({u"T_CLIENTSTATECHANGELOG"_s, CC::ccDelta(*m_stateLog)});
    if (!IsTransfer() && CC::ccRoomBoard()) {
        parts.append({u"T_EXPENSECARD"_s, CC::ccDelta(*m_cards)});
        parts.append({u"T_HANDBRAND"_s, CC::ccDelta(*m_tags)});
    }
    TClientDataSet set;
    set.SetData(TGetSaveAllRule::GetSaveStructure());
    set.Open();
    for (const auto& [table, delta] : parts) {
        // A table without changes is dropped here, so the parts above can be listed without asking
        // first whether each has any.
        if (delta.isNull())
            continue;
        set.Append();
        set.FieldByName(u"F_Table")->SetAsString(table);
        set.FieldByName(u"F_Delta")->SetValue(delta);
        set.Post();
    }
    m_set = set.Data();
}

TCardChangeLogic::SaveResult TCardChangeLogic::Save(const Entry& aEntry)
{
    // The set is built on the first call only. After a failed answer the next call sends the same
    // change number and rows, which lets the server recognise a change it has already stored
    // instead of making a second one.
    if (m_set.isNull())
        build(aEntry);
    if (CC::ccOnline()) {
        const bool replacement = !IsTransfer();
        // Both numbers are passed only for a replacement, where one member's number changes into
        // another; a transfer sends empty texts. SaveAndModifyClient makes the same distinction on
        // the server road.
        if (!TTorvixPlatformClient().SaveChangeCard(
                m_online.client, m_online.memberByTime, m_online.cardManger, m_online.cardChangeLog,
                m_online.moneyLog, m_online.clientStateChangeLog,
                replacement ? aEntry.oldCard.trimmed() : QString(),
                replacement ? aEntry.newCard.trimmed() : QString()))
            return {false, false, u"有错误产生，请检查！"_s};
        // The platform sends no notice of its changes.
        return {true, false, {}};
    }
    int errors = 0;
    QString message;
    TCardChangeRuleClient proxy;
    if (IsTransfer())
        proxy.Save(m_set, errors, message);
    else
        proxy.SaveAndModifyClient(m_set, CC::ccText(*m_change, u"F_CLIENTID"),
                                  CC::ccText(*m_change, u"F_NEWCLIENTID"), errors, message);
    // Any error count other than 0 is a failure. m_set is kept, so the user can try again, and
    // nothing after this point has run.
    if (errors != 0)
        return {false, false, u"有错误产生，请检查！"_s + message};
    // The step has to be installed before Run below, or the notice of the first change would have
    // no handler.
    CC::ccInstallRoad();
    TCommittedCheckout done;
    done.Road = TCheckoutRoad::CardChange;
    done.CheckoutID = QString::number(m_changeNumber);
    done.ClientID = CC::ccText(*m_change, u"F_CLIENTID");
    // This answer means that an earlier attempt was stored although its reply did not arrive. It
    // counts as success, and the flag goes both to the after-commit steps and to the caller.
    done.AlreadyDone = message == u"already done"_s;
    done.ChangeSet = m_set;
    done.Extra.insert(u"Notice"_s, CC::ccNoticeMap(m_notice));
    TCheckoutAfterCommit::Run(done);
    return {true, done.AlreadyDone, {}};
}
