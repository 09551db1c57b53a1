/*
 * Appends one consumption card row or one hand tag row for a member card to the caller's dataset.
 * The ids are drawn from the server's counters for gShopID while the row is being filled, and the
 * row is then posted locally; sending it to the server is left to the caller. The two functions
 * are independent of each other and take the same card number and internal code.
 */
#include "MemberOwnCard.h"

#include "AppInfo.h"
#include "Currency.h"
#include "ParameterRecord.h"
#include "dataset/ClientDataSet.h"
#include "proxies/AutoIDRuleClient.h"

using namespace Qt::StringLiterals;

namespace member_own_card {

// The id counters of the consumption cards, their unique codes and the hand tags.
constexpr int kCardTable = 166;
constexpr int kUniqueCodeTable = 169;
constexpr int kTagTable = 117;

// A column the dataset's layout lacks is skipped without a message.
void mocSet(TClientDataSet& ds, const char16_t* aField, const OleVariant& aValue)
{
    if (TField* f = ds.FindField(QString::fromUtf16(aField)))
        f->SetValue(aValue);
}

} // namespace member_own_card

void AppendMemberOwnCard(TClientDataSet& aCards, const QString& aCardID,
                         const QString& aInternalCode, const QString& aName, const QString& aMobile)
{
    using member_own_card::mocSet;
    TAutoIDRuleClient ids;
    aCards.Append();
    mocSet(aCards, u"F_ID",
           OleVariant(ids.GetNewStringIDByShop(member_own_card::kCardTable, gShopID)));
    // Drawn once and written to both fields, so the clone starts equal to the code; a second draw
    // would give a different value.
    const QString code = ids.GetNewStringIDByShop(member_own_card::kUniqueCodeTable, gShopID);
    mocSet(aCards, u"F_UniqueCode", OleVariant(code));
    mocSet(aCards, u"F_UniqueCodeClone", OleVariant(code));
    mocSet(aCards, u"F_STATE", OleVariant(u"可用"_s));
    mocSet(aCards, u"F_SHOPID", OleVariant(gShopID));
    mocSet(aCards, u"F_TYPE", OleVariant(u"会员"_s));
    // Written as explicit zeros, so these amounts do not start as null.
    for (const char16_t* f : {u"F_CANCOSTMONEY", u"F_CURRENTUSEDMONEY", u"F_SUPPLEMENTTOTALMONEY",
                              u"F_MoneyIn", u"F_MoneyOut"})
        mocSet(aCards, f, OleVariant(Currency()));
    mocSet(aCards, u"F_IsAvaliable", OleVariant(1));
    mocSet(aCards, u"F_Version", OleVariant(0));
    mocSet(aCards, u"F_CARDID", OleVariant(aCardID));
    mocSet(aCards, u"F_INTERNALCARDID", OleVariant(aInternalCode));
    mocSet(aCards, u"F_NAME", OleVariant(aName));
    mocSet(aCards, u"F_MOVETEL", OleVariant(aMobile));
    aCards.Post();
}

void AppendMemberOwnTag(TClientDataSet& aTags, const QString& aCardID, const QString& aInternalCode)
{
    using member_own_card::mocSet;
    aTags.Append();
    mocSet(
        aTags, u"F_ID",
        OleVariant(TAutoIDRuleClient().GetNewStringIDByShop(member_own_card::kTagTable, gShopID)));
    // The fields differ from the card row: here the card number goes to F_SHOWID and the internal
    // code to F_CARDID, whereas the card row keeps the card number in F_CARDID.
    mocSet(aTags, u"F_SHOWID", OleVariant(aCardID));
    mocSet(aTags, u"F_CARDID", OleVariant(aInternalCode));
    mocSet(aTags, u"F_STATE", OleVariant(u"空闲"_s));
    mocSet(aTags, u"F_SHOPID", OleVariant(gShopID));
    mocSet(aTags, u"F_TYPE", OleVariant(u"随意"_s));
    mocSet(aTags, u"F_ISHIDE", OleVariant(1));
    aTags.Post();
}
