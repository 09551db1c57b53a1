/*
 * Loads on-account bills and consumption lines for a query, settles one bill and takes a
 * settlement back. Both loaders branch on EnableOnlineMemberService: platform rows become a
 * dataset with a fixed column list, otherwise the rule clients return the data. Settling narrows
 * the caller's dataset to its current row and hands that to the batch logic, while cancelling
 * calls the credit rule client directly. The caller must therefore have the wanted bill as the
 * current row before settling or cancelling.
 */
#include "CreditLogic.h"

#include "proxies/ClientRuleClient.h"

#include "BatchClearCreditLogic.h"
#include "SupplementBrowseLogic.h"

#include "TorvixPlatformClient.h"

#include "ParameterRecord.h"
#include "Rights.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/CreditRuleClient.h"

#include "AppInfo.h"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace Credit {

// A blank end becomes a far bound, so two blanks span 1900 to 3000. A start of "2024-03-31
// 00:00:00" with an end of "2024-03-01 00:00:00" comes back swapped.
void CreditPeriod(const QString& aStart, const QString& aEnd, QString& oStart, QString& oEnd)
{
    oStart = aStart.trimmed().isEmpty() ? u"1900-01-01 00:00:00"_s : aStart.trimmed();
    oEnd = aEnd.trimmed().isEmpty() ? u"3000-01-01 00:00:00"_s : aEnd.trimmed();
    // The texts are "yyyy-MM-dd hh:mm:ss": their order is the times' order.
    if (oStart > oEnd)
        std::swap(oStart, oEnd);
}

namespace {

OleVariant loadCreditsOnline(const TCreditQuery& aQuery, const QString& aStart, const QString& aEnd)
{
    // The flag is inverted here: the query takes "include settled bills", whereas the caller holds
    // "only unpaid".
    const QString query =
        ClientsQuery::BuildQuery(aQuery.ClientID.trimmed(), TTorvixBase::GetShopID(aQuery.Shops),
                                 aStart, aEnd, !aQuery.OnlyUnpaid, false);
    TTorvixPlatformClient platform;
    const QJsonArray rows =
        aQuery.OneMember ? platform.GetCreditsByClient(query) : platform.GetCredits(query);
    // CancelSettlement and creditOneBill look fields up by these names, so a column renamed here
    // must be renamed there too.
    return SupplementBrowse::PlatformRows(rows, {{u"F_ID"_s, ftString, 20},
                                                 {u"F_CHECKOUTID"_s, ftString, 20},
                                                 {u"F_CLIENTID"_s, ftString, 20},
                                                 {u"F_CREDITDATE"_s, ftDateTime, 0},
                                                 {u"F_CLEARCREDITDATE"_s, ftDateTime, 0},
                                                 {u"F_USERID"_s, ftString, 20},
                                                 {u"F_SHOPID"_s, ftString, 10},
                                                 {u"F_TYPE"_s, ftString, 10},
                                                 {u"F_CREDITMONEY"_s, ftCurrency, 0},
                                                 {u"F_NAME"_s, ftString, 20},
                                                 {u"F_MOVETEL"_s, ftString, 20},
                                                 {u"F_CLIENTREBATE"_s, ftCurrency, 0},
                                                 {u"F_GATHERING"_s, ftCurrency, 0},
                                                 {u"F_DATETIME"_s, ftDateTime, 0},
                                                 {u"F_IsSucceed"_s, ftInteger, 0}});
}

} // namespace

OleVariant LoadCredits(const TCreditQuery& aQuery)
{
    if (gShopWorkerQueueParameter.EnableOnlineMemberService) {
        QString start, end;
        CreditPeriod(aQuery.Start, aQuery.End, start, end);
        return loadCreditsOnline(aQuery, start, end);
    }
    // For one member the rule client gets neither period nor shops; the online branch above sends
    // both even then.
    TCreditRuleClient credits;
    if (aQuery.OneMember)
        return credits.GetVByClientID(aQuery.ClientID, aQuery.OnlyUnpaid);
    QString start, end;
    CreditPeriod(aQuery.Start, aQuery.End, start, end);
    // The server reads the bills of one shop or of every shop of the user's group: a
    // choice of several shops asks for every shop. One member's open bills are looked for
    // in every shop.
    QStringList chosen;
    // The shop list may arrive quoted: "'01'" yields 01 and is sent as that shop, while
    // "'01','02'" yields two entries and so an empty text.
    for (const QString& shop : aQuery.Shops.split(u',', Qt::SkipEmptyParts))
        chosen << shop.trimmed().remove(u'\'');
    QString shops = chosen.size() == 1 ? chosen.first() : QString();
    // This overrides even a single chosen shop, but only when both the unpaid filter and a member
    // are set.
    if (aQuery.OnlyUnpaid && !aQuery.ClientID.trimmed().isEmpty())
        shops.clear();
    return credits.GetVByDate(start, end, shops, aQuery.ClientID.trimmed(), aQuery.OnlyUnpaid);
}

// Neither the member nor the unpaid filter narrows these lines; F_CHECKOUTID is what ties a line
// to its bill.
OleVariant LoadConsumes(const TCreditQuery& aQuery)
{
    QString start, end;
    CreditPeriod(aQuery.Start, aQuery.End, start, end);
    if (gShopWorkerQueueParameter.EnableOnlineMemberService) {
        // The user's own lines without right 18.
        QString query = ClientsQuery::BuildQuery(TTorvixBase::GetShopID(aQuery.Shops), start, end);
        // Encoding keeps a name containing "&" or non-ASCII characters from breaking the query
        // string.
        if (!HasRight(18))
            query += u"&userId="_s + QString::fromUtf8(QUrl::toPercentEncoding(gUserName));
        return SupplementBrowse::PlatformRows(TTorvixPlatformClient().GetConsumes(query),
                                              {{u"F_CHECKOUTID"_s, ftString, 20},
                                               {u"F_DATETIME"_s, ftDateTime, 0},
                                               {u"F_GOODSID"_s, ftString, 30},
                                               {u"F_GOODSNAME"_s, ftString, 50},
                                               {u"F_PRICE"_s, ftCurrency, 0},
                                               {u"F_AMOUNT"_s, ftCurrency, 0},
                                               {u"F_SUM"_s, ftCurrency, 0},
                                               {u"F_ROOMID"_s, ftString, 20}});
    }
    TConsumeRuleClient consumes;
    // Unlike in LoadCredits, the shop list goes to the server unchanged, quotes and several shops
    // included.
    return HasRight(18) ? consumes.GetVByDate(start, end, aQuery.Shops)
                        : consumes.GetVByDateUserID(start, end, aQuery.Shops, gUserName);
}

namespace {

// The batch settlement's logic over the one bill (aBill's current row).
void creditOneBill(TBatchClearCreditLogic& aLogic, const TClientDataSet& aBill)
{
    const QString id = aBill.FieldByName(u"F_ID"_s)->AsString();
    TClientDataSet one;
    one.SetData(aBill.Data());
    // Delete leaves the cursor on the following row, so Next runs only for a kept row. With A, B,
    // C and B wanted, A goes, B is stepped over, C goes and the loop ends.
    for (one.First(); !one.Eof();) {
        if (one.FieldByName(u"F_ID"_s)->AsString() != id)
            one.Delete();
        else
            one.Next();
    }
    // Folds the deletions into the data, so the batch logic gets one plain row without pending
    // changes.
    one.MergeChangeLog();
    aLogic.SetCredits(one);
    aLogic.SelectAll(true);
}

} // namespace

bool SettleDirect(const TClientDataSet& aBill, const QString& aWay)
{
    TBatchClearCreditLogic logic;
    creditOneBill(logic, aBill);
    // One bill was loaded and selected, so only a result of exactly 1 counts as settled.
    return logic.SettleDirect(aWay) == 1;
}

bool SettleByCard(const TClientDataSet& aBill, const QString& aTyped, const TAskPassword& aAsk,
                  const TTell& aTell, bool aFingerVerified)
{
    TBatchClearCreditLogic logic;
    // Must be set before SettleByCard runs, since it is passed as state of the logic and not as an
    // argument.
    logic.FingerVerified = aFingerVerified;
    creditOneBill(logic, aBill);
    return logic.SettleByCard(aTyped, aAsk, aTell) == 1;
}

OleVariant Member(const QString& aMemberID)
{
    return TClientRuleClient().GetByID(aMemberID);
}

// Returns an empty text on success, otherwise the message for the user. The right, the card mode
// and the bill's state are checked in that order before the server is called.
QString CancelSettlement(const TClientDataSet& aBill)
{
    if (!HasRight(225))
        return u"您没有取消还帐的权限！"_s;
    if (gSystemParameter.IsMoneySaveCard == 1)
        return u"IC卡以卡为准的还帐不允许取消!"_s;
    // A null settlement date marks a bill as still open, so there is nothing to take back.
    if (aBill.FieldByName(u"F_CLEARCREDITDATE"_s)->IsNull())
        return u"记录还没有还帐!"_s;
    // Tells the server whether the bill was paid from stored value; trimming lets a padded type
    // text still match.
    const bool byCard = aBill.FieldByName(u"F_TYPE"_s)->AsString().trimmed() == u"储值卡"_s;
    if (!TCreditRuleClient().UpdateCancelClearCreditData(
            aBill.FieldByName(u"F_ID"_s)->AsString(),
            aBill.FieldByName(u"F_CLIENTID"_s)->AsString(),
            aBill.FieldByName(u"F_CREDITMONEY"_s)->AsCurrency(), byCard))
        return u"取消还帐失败!"_s;
    return {};
}

} // namespace Credit
