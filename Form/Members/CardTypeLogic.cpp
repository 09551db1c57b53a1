#include "CardTypeLogic.h"

#include "AppInfo.h"
#include "CardTypeWindowParts.h"
#include "DateTime.h"
#include "DefineUnt.h"
#include "Exception.h"
#include "MoneyRounding.h"
#include "NewRowIds.h"
#include "datamodules/SharedMemoryDataUnt.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/CardTypeRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/PackageTicketRuleClient.h"
#include "proxies/PromotePlanRuleClient.h"

using namespace Qt::StringLiterals;

namespace card_type_logic {

const QString kRecharge = u"充值"_s;

bool changed(const TClientDataSet& ds)
{
    return ds.Active() && ds.ChangeCount() > 0;
}

OleVariant deltaOf(const TClientDataSet& ds)
{
    return changed(ds) ? ds.Delta() : OleVariant();
}

// Posts the row being edited; an inserted row without aRequired is dropped instead.
void settle(TClientDataSet& ds, const QString& aRequired)
{
    if (ds.State() != dsInsert && ds.State() != dsEdit)
        return;
    if (ds.FieldByName(aRequired)->AsString().trimmed().isEmpty()) {
        if (ds.State() == dsInsert)
            ds.Cancel();
        else {
            ds.Cancel();
            ds.Delete();
        }
        return;
    }
    ds.Post();
}

} // namespace card_type_logic

TCardTypeLogic::TCardTypeLogic() : ShopID(gShopID), UserID(gUserName) {}

const QList<TCardTypeLogic::TGoodsClass>& TCardTypeLogic::GoodsClasses()
{
    static const QList<TGoodsClass> classes = {
        {u"1"_s, u"F_SERVEREBATE"_s},  {u"3"_s, u"F_SERVEREBATE1"_s}, {u"4"_s, u"F_SERVEREBATE2"_s},
        {u"5"_s, u"F_SERVEREBATE3"_s}, {u"2"_s, u"F_GOODSREBATE"_s},  {u"6"_s, u"F_GOODSREBATE1"_s},
    };
    return classes;
}

QString TCardTypeLogic::CommissionAmountText(Currency aPrice, Currency aPercent, int aRoundMode)
{
    if (aPrice <= Currency() || aPercent <= Currency())
        return u"0"_s;
    return RoundMoneyByMode(aRoundMode, aPrice * aPercent / Currency(100)).toString();
}

std::optional<QString> TCardTypeLogic::CommissionPercentText(Currency aPrice, Currency aAmount)
{
    if (aAmount <= Currency())
        return std::nullopt;
    if (RoundMoneyByMode(4, aPrice) <= Currency())
        return u"0"_s;
    return (aAmount * Currency(100) / aPrice).toString(4);
}

QString TCardTypeLogic::CanGoodsType(const QList<bool>& aAllowed)
{
    QString out;
    for (qsizetype i = 0; i < GoodsClasses().size() && i < aAllowed.size(); ++i)
        if (aAllowed[i])
            out += GoodsClasses()[i].Code;
    return out;
}

Currency TCardTypeLogic::Rebate(Currency aPrice, Currency aCanCostMoney)
{
    if (aCanCostMoney == Currency())
        return Currency(100);
    return aPrice * Currency(100) / aCanCostMoney;
}

void TCardTypeLogic::LoadLists()
{
    cdsGoods.SetData(TGoodsRuleClient().GetVAll(false, false));
    cdsTicketType.SetData(TBaseInfoRuleClient().GetAll(int(T_TICKETTYPE), true, false));
    cdsTicketType.SetFilter(u"F_SHOPID = "_s + CardTypeWindowParts::FilterQuoted(ShopID));
    cdsTicketType.SetFiltered(!ShopID.isEmpty());
}

void TCardTypeLogic::Load(const QString& aID)
{
    m_id = aID.trimmed();
    TCardTypeRuleClient cardTypes;
    TPackageTicketRuleClient packages;
    cdsCardType.SetData(cardTypes.GetByID(m_id));
    cdsCardTypeByTime.SetData(cardTypes.GetCardTypeByTimeByID(m_id));
    cdsPackage.SetData(packages.GetByCardTypeId(m_id));
    const QString packageID =
        cdsPackage.IsEmpty() ? QString() : cdsPackage.FieldByName(u"F_ID")->AsString();
    cdsPackageTicket.SetData(packages.GetTicketsByPackageId(packageID));
    detailAutoID = -10000;
    detailTicketAutoID = -10000;
    packageAutoID = -10000;
    if (m_id.isEmpty() || cdsCardType.IsEmpty())
        newCardType();
    if (cdsPackage.IsEmpty())
        ensurePackage();
}

void TCardTypeLogic::newCardType()
{
    m_id.clear();
    cdsCardType.Append();
    for (const char16_t* f : {u"F_PRICE", u"F_CANCOSTMONEY", u"F_DEDUCT", u"F_INTEGRAL",
                              u"F_FIRSTLIMITMONEY", u"F_LEASTMONEY", u"F_CREDITMONEY"})
        if (TField* field = cdsCardType.FindField(f))
            field->SetAsCurrency(Currency());
    for (const char16_t* f : {u"F_REBATE", u"F_SERVEREBATE", u"F_SERVEREBATE1", u"F_SERVEREBATE2",
                              u"F_SERVEREBATE3", u"F_GOODSREBATE", u"F_GOODSREBATE1"})
        if (TField* field = cdsCardType.FindField(f))
            field->SetAsCurrency(Currency(100));
    for (const char16_t* f :
         {u"F_CANCHANGEMONEY", u"F_ISTIME", u"F_STATE", u"F_ISFIXED", u"F_INTEGRALTYPE",
          u"F_ISLEASTMONEY", u"F_ISCOPYMONEY", u"F_ISVIPPRICE", u"F_ISVIPPRICEBYNOCASH"})
        if (TField* field = cdsCardType.FindField(f))
            field->SetAsInteger(0);
    if (TField* f = cdsCardType.FindField(u"F_ISGENERAL"))
        f->SetAsInteger(1);
    if (TField* f = cdsCardType.FindField(u"F_STARTPERIODTIME"))
        f->SetAsString(u"00:00:00"_s);
    if (TField* f = cdsCardType.FindField(u"F_ENDPERIODTIME"))
        f->SetAsString(u"23:59:59"_s);
    if (TField* f = cdsCardType.FindField(u"F_CANGOODSTYPE"))
        f->SetAsString(u"134526"_s);
    if (TField* f = cdsCardType.FindField(u"F_SHOPID"); f && !ShopID.isEmpty())
        f->SetAsString(ShopID);
}

void TCardTypeLogic::ensurePackage()
{
    cdsPackage.Append();
    cdsPackage.FieldByName(u"F_ID")->SetAsString(QString::number(packageAutoID++));
    cdsPackage.FieldByName(u"F_TYPE")->SetAsString(card_type_logic::kRecharge);
    if (TField* f = cdsPackage.FindField(u"F_ValidityDay"))
        f->SetAsInteger(1);
}

void TCardTypeLogic::AppendItem(const QString& aGoodsID)
{
    cdsCardTypeByTime.Append();
    cdsCardTypeByTime.FieldByName(u"F_AUTOID")->SetAsInteger(detailAutoID++);
    cdsCardTypeByTime.FieldByName(u"F_GOODSID")->SetAsString(aGoodsID);
    if (cdsGoods.Active() && cdsGoods.Locate(u"F_ID"_s, OleVariant(aGoodsID)))
        cdsCardTypeByTime.FieldByName(u"F_PRICE")
            ->SetAsCurrency(cdsGoods.FieldByName(u"F_PRICE")->AsCurrency());
    cdsCardTypeByTime.FieldByName(u"F_AMOUNT")->SetAsCurrency(Currency(1));
    cdsCardTypeByTime.Post();
}

void TCardTypeLogic::AppendPackageTicket(const QString& aTicketTypeID, int aAmount)
{
    CardTypeWindowParts::AppendPackageCoupon(cdsPackageTicket, cdsTicketType, cdsPackage,
                                             detailTicketAutoID, aTicketTypeID, aAmount);
}

bool TCardTypeLogic::Modified() const
{
    const auto editing = [](const TClientDataSet& ds) {
        return ds.State() == dsInsert || ds.State() == dsEdit;
    };
    // The empty package a card type without one is given counts only once it has coupons.
    return editing(cdsCardType) || card_type_logic::changed(cdsCardType) ||
           card_type_logic::changed(cdsCardTypeByTime) ||
           card_type_logic::changed(cdsPackageTicket);
}

TCardTypeLogic::SaveStep TCardTypeLogic::Save(const QString& aCanGoodsType, QString& oMessage)
{
    oMessage.clear();
    TClientDataSet& card = cdsCardType;
    if (card.State() != dsInsert && card.State() != dsEdit)
        card.Edit();
    // 1. The daily limit stays within what the card may spend.
    const Currency canCost = card.FieldByName(u"F_CANCOSTMONEY")->AsCurrency();
    TField* limit = card.FieldByName(u"F_FIRSTLIMITMONEY");
    if (limit->AsCurrency() < Currency() || limit->AsCurrency() > canCost)
        limit->SetAsCurrency(Currency());
    // 2. The code.
    const QString id = card.FieldByName(u"F_ID")->AsString().trimmed();
    if (id.isEmpty())
        return SaveStep::NoCode;
    // 3. The classes.
    if (aCanGoodsType.isEmpty())
        return SaveStep::NoClass;
    if (card.FieldByName(u"F_CANGOODSTYPE")->AsString() != aCanGoodsType)
        card.FieldByName(u"F_CANGOODSTYPE")->SetAsString(aCanGoodsType);
    // 4. The rebate; of the two copy flags only the scaled one stays.
    const Currency rebate = Rebate(card.FieldByName(u"F_PRICE")->AsCurrency(), canCost);
    if (card.FieldByName(u"F_REBATE")->AsCurrency() != rebate)
        card.FieldByName(u"F_REBATE")->SetAsCurrency(rebate);
    TField* copy = card.FindField(u"F_ISCOPYMONEY");
    TField* scaled = card.FindField(u"F_ISCOPYMONEYWITHSCALE");
    if (copy && scaled && copy->AsInteger() == 1 && scaled->AsInteger() == 1)
        copy->SetAsInteger(0);
    card.Post();
    // 5. The time-card items.
    card_type_logic::settle(cdsCardTypeByTime, u"F_GOODSID"_s);
    // 7. The package's coupons (before the package: their package id follows its key).
    card_type_logic::settle(cdsPackageTicket, u"F_TicketTypeID"_s);
    const bool packageChanged =
        card_type_logic::changed(cdsPackage) || card_type_logic::changed(cdsPackageTicket);
    if (!card_type_logic::changed(card) && !card_type_logic::changed(cdsCardTypeByTime) &&
        !packageChanged)
        return SaveStep::Unchanged;

    try {
        if (card_type_logic::changed(cdsCardTypeByTime)) {
            for (cdsCardTypeByTime.First(); !cdsCardTypeByTime.Eof(); cdsCardTypeByTime.Next())
                if (cdsCardTypeByTime.FieldByName(u"F_CARDTYPEID")->AsString() != id) {
                    cdsCardTypeByTime.Edit();
                    cdsCardTypeByTime.FieldByName(u"F_CARDTYPEID")->SetAsString(id);
                    cdsCardTypeByTime.Post();
                }
            FillNewAutoIDs(cdsCardTypeByTime, T_CARDTYPEBYTIME, 1);
        }
        // 6. and 8. The package: tied to the card type, a new one keyed by the server, and
        // stamped whenever it or its coupons changed.
        if (packageChanged) {
            cdsPackage.First();
            cdsPackage.Edit();
            cdsPackage.FieldByName(u"F_CARDTYPEID")->SetAsString(id);
            cdsPackage.FieldByName(u"F_TYPE")->SetAsString(card_type_logic::kRecharge);
            cdsPackage.FieldByName(u"F_AVAILABLE")->SetAsInteger(1);
            if (cdsPackage.FieldByName(u"F_CREATETIME")->IsNull()) {
                cdsPackage.FieldByName(u"F_CREATETIME")->SetAsDateTime(Clock::now());
                cdsPackage.FieldByName(u"F_CREATEUSERID")->SetAsString(UserID);
            }
            if (!ShopID.isEmpty())
                cdsPackage.FieldByName(u"F_SHOPID")->SetAsString(ShopID);
            cdsPackage.FieldByName(u"F_MODIFYTIME")->SetAsDateTime(Clock::now());
            cdsPackage.FieldByName(u"F_MODIFYUSERID")->SetAsString(UserID);
            cdsPackage.Post();
            FillNewAutoIDsByShop(cdsPackage, T_PackageTicket, 2, ShopID);
            const QString packageID = cdsPackage.FieldByName(u"F_ID")->AsString();
            for (cdsPackageTicket.First(); !cdsPackageTicket.Eof(); cdsPackageTicket.Next())
                if (cdsPackageTicket.FieldByName(u"F_PackageTicketID")->AsString() != packageID) {
                    cdsPackageTicket.Edit();
                    cdsPackageTicket.FieldByName(u"F_PackageTicketID")->SetAsString(packageID);
                    cdsPackageTicket.Post();
                }
            FillNewAutoIDsByShop(cdsPackageTicket, T_PackageTicketType, 2, ShopID);
        }
        int errors = 0;
        TCardTypeRuleClient().Save(card_type_logic::deltaOf(card),
                                   card_type_logic::deltaOf(cdsCardTypeByTime),
                                   card_type_logic::deltaOf(cdsPackage),
                                   card_type_logic::deltaOf(cdsPackageTicket), errors, oMessage);
        if (errors > 0 || errors == -1)
            return SaveStep::Refused;
    } catch (const std::exception& e) {
        oMessage = exceptionMessage(e);
        return SaveStep::Refused;
    }
    for (TClientDataSet* ds : {&cdsCardType, &cdsCardTypeByTime, &cdsPackage, &cdsPackageTicket})
        ds->MergeChangeLog();
    // An edited card type stays shown; an added one is followed by a blank new one.
    if (m_id.isEmpty())
        Load(QString());
    else
        m_id = id;
    detailAutoID = -10000;
    return SaveStep::Saved;
}

bool TCardTypeLogic::Delete(const QString& aID, QString& oMessage)
{
    return TCardTypeRuleClient().DeleteByID(aID, oMessage);
}

QString TCardTypeLogic::SyncRebate(const QString& aCardTypeID, const QString& aField,
                                   Currency aValue, const QString& aShops)
{
    QString message;
    TClientRuleClient().ModifyClientRebateByCardTypeAndRebateFieldName(aCardTypeID, aField, aValue,
                                                                       aShops, message);
    return message;
}

OleVariant TCardTypeLogic::CardTypes()
{
    return TCardTypeRuleClient().GetVAll(true);
}

OleVariant TCardTypeLogic::TimeItems()
{
    return TCardTypeRuleClient().GetVCardTypeByTimeAll(true);
}

OleVariant TCardTypeLogic::PackageTickets()
{
    return TCardTypeRuleClient().GetVCardTypeByTicketAll(true);
}

OleVariant TCardTypeLogic::PromoteLog(const QString& aShops, const QString& aStart,
                                      const QString& aEnd)
{
    return TPromotePlanRuleClient().GetPromoteClientLogData(aShops, aStart, aEnd);
}

void TCardTypeLogic::PushCardTypes()
{
    TSharedMemoryDataRule::PushCardType();
}
