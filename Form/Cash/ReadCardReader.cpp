/*
 * Finds a member by card number or by search, puts him in the dataset the caller gives, and runs
 * the checks that may drop him again. Load tries the exact id first, falls back to a search when
 * allowed, and ends with the verification word of the balance. The swipe limit, the days not come
 * and the shop check are called apart from Load; they refuse through RefuseEntry on the shared
 * cdsClient, whereas Load closes the dataset it was given. Rights, shop settings and the shop's id
 * come from globals, while messages, grants and the pick list go through the host.
 */
#include "ReadCardReader.h"

#include "ReadCardLogic.h"
#include "ReadCardRows.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "Kiv.Core.JsonDB.h"
#include "Kiv.MoneyLog.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "TorvixClient.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"

using namespace Qt::StringLiterals;

namespace read_card_reader {

using L = TReadCardLogic;

using namespace read_card_rows;

// The online answers are JSON rows; they are read into the member layout of the shop's own
// server, so that a field the answer lacks stays empty rather than unknown.
OleVariant onlineRows(const QByteArray& aJson)
{
    TClientDataSet rows;
    rows.SetData(TReadCardServer::MemberByID(QString()));
    // The query above serves only for its field layout, so a row it may have returned must go
    // before the answer's rows are added.
    rows.EmptyDataSet();
    TJSONDB::JsonToCDS(QString::fromUtf8(aJson), rows);
    return rows.Data();
}

} // namespace read_card_reader

namespace R = read_card_reader;

// Returns a reference to one function-local static, so assigning to the result replaces the check
// for every later Load in the process.
std::function<bool(const QString&, const QString&, const QString&)>&
TReadCardReader::VerificationWordCheck()
{
    // The word the server wrote with the member's balance; the server checks it again before
    // any balance moves, this only stops the cashier early.
    static std::function<bool(const QString&, const QString&, const QString&)> check =
        [](const QString& aMemberID, const QString& aBalance, const QString& aWord) {
            return CheckVerificationWord(aMemberID, aBalance, aWord, VerificationWordKey());
        };
    return check;
}

bool TReadCardReader::otherShopRefused(TClientDataSet& aClient)
{
    if (HasRight(111) || R::textOf(aClient, u"F_SHOPID") == gShopID)
        return false;
    aClient.Close();
    m_host.Inform(u"您无权限输入其他店会员，请检查后再试！"_s);
    return true;
}

bool TReadCardReader::takeSearchResult(TClientDataSet& aClient,
                                       const std::function<OleVariant(const QString&)>& aReadAlone)
{
    // Without right 111 the rows of other shops are hidden before they are counted: two matches of
    // which one is foreign count as one and load directly, with no pick list. Quotes in the shop
    // id are doubled because it stands inside a quoted filter literal.
    if (!HasRight(111)) {
        aClient.SetFilter(u"F_SHOPID = '"_s + QString(gShopID).replace(u'\'', u"''"_s) + u'\'');
        aClient.SetFiltered(true);
    }
    const int found = aClient.RecordCount();
    if (found >= 2) {
        // The rows are closed as soon as the host returns, so it must have taken what it shows by
        // then. The false result means no member is loaded yet, not that the search failed.
        m_host.ShowPickList(aClient);
        aClient.Close();
        return false;
    }
    if (found == 0) {
        aClient.Close();
        m_host.Inform(u"您输入的会员不存在，请检查后再试！"_s);
        return false;
    }
    // One found by name or telephone: read alone by its id, so that no row the filter hid
    // stays behind it (and a search answer carries no password).
    aClient.First();
    // The id is copied out first, because SetData below replaces the rows it is read from. The
    // filter is cleared too, so that it can't hide the row read by id.
    const QString only = R::textOf(aClient, u"F_ID");
    aClient.SetFiltered(false);
    aClient.SetFilter(QString());
    aClient.SetData(aReadAlone(only));
    // The member may have gone between the search and this second read, so the count is tested
    // again.
    if (aClient.RecordCount() != 1) {
        aClient.Close();
        m_host.Inform(u"您输入的会员不存在，请检查后再试！"_s);
        return false;
    }
    return true;
}

bool TReadCardReader::Load(TClientDataSet& aClient, const QString& aText, bool aMaySearch,
                           bool aOnline)
{
    // The dataset is handed in and may still carry the filter of an earlier search, which would
    // hide the member about to be read.
    aClient.SetFilter(QString());
    aClient.SetFiltered(false);
    // The same source serves the first lookup and the reread after a search, so an online search
    // is never completed from the shop's own server.
    const auto byId = [aOnline](const QString& aID) {
        return aOnline ? R::onlineRows(TTorvixClient::GetClientByID(aID))
                       : TReadCardServer::MemberByID(aID);
    };
    aClient.SetData(byId(aText));
    bool exact = true;
    if (aClient.RecordCount() >= 1) {
        if (otherShopRefused(aClient))
            return false;
    } else if (!aMaySearch) {
        // No message is told on this path; the dataset stays open without rows.
        return false;
    } else {
        exact = false;
        if (aOnline) {
            aClient.SetData(R::onlineRows(TTorvixClient::GetClientFuzzy(aText)));
        } else {
            // Only ASCII letters are raised, other characters go through as typed: "zhang李" is
            // searched as "ZHANG李". The online search above gets the text unchanged.
            QString upper = aText;
            for (QChar& c : upper)
                if (c.unicode() < 128)
                    c = c.toUpper();
            aClient.SetData(TReadCardServer::SearchMembers(upper, gShopID));
        }
        if (!takeSearchResult(aClient, byId))
            return false;
    }
    if (gShopWorkerQueueParameter.IsCompelVerificationClinetCanMoney) {
        // An empty function installed here switches the check off. The balance is passed as the
        // text Currency gives, so a word must have been made from that same form to match.
        const auto& check = VerificationWordCheck();
        const QString word = R::textOf(aClient, u"F_VerificationWord");
        if (check && !check(R::textOf(aClient, u"F_ID"),
                            R::moneyOf(aClient, u"F_CANCOSTMONEY").toString(), word)) {
            aClient.Close();
            // The online service tells an empty word from a wrong one.
            m_host.Inform(!aOnline || !exact ? u"会员余额校验出错,请通知管理员!"_s
                          : word.isEmpty()   ? u"会员余额校验出错,余额校验码为空!"_s
                                           : u"会员余额校验未通过,请通知管理员!"_s);
            m_host.FocusEntry(aOnline);
            return false;
        }
    }
    return true;
}

void TReadCardReader::RefuseEntry(TClientDataSet* aClient, const QString& aMessage)
{
    // The member is closed before the message, so he is no longer loaded while the cashier reads
    // it. A null or already closed dataset is accepted.
    if (aClient && aClient->Active())
        aClient->Close();
    if (!aMessage.isEmpty())
        m_host.Inform(aMessage);
    m_host.ClearEntry();
}

bool TReadCardReader::DailyLimitPasses(const QString& aCard, const QString& aBillID,
                                       const QString& aTyped, const QString& aDayStart,
                                       const QString& aDayEnd)
{
    // A limit below 1 turns the check off. With a limit of 3, counts 0 to 2 pass and a count of 3
    // needs right 260 or a grant.
    const int limit = gShopWorkerQueueParameter.ClientOneDayUseCount;
    if (limit < 1)
        return true;
    QString from, to;
    L::UseCountRange(aDayStart, aDayEnd, Clock::currentDateTime(), from, to);
    const bool online = gShopWorkerQueueParameter.EnableOnlineMemberService;
    const int count = online ? TTorvixClient::GetClientUseCount(aCard, from, to)
                             : TReadCardServer::UseCountByDay(aCard, from, to);
    if (count < limit || HasRight(260))
        return true;
    TClientDataSet* client = R::shared(&TCdsDSSM::cdsClient);
    // Checkout by time asks for a grant of right 7 instead of 260, but a cashier who holds 260
    // himself has already passed above.
    if (gShopWorkerQueueParameter.IsUseAuthorizedCheckoutByTime) {
        if (m_host.Authorize(7, u"接待单["_s + aBillID + u"]会员卡号:"_s + aTyped))
            return true;
        RefuseEntry(client, online ? u"对不起！会员卡当天刷卡次数已超过设定，请授权或换卡！"_s
                                   : u"会员卡当天刷卡次数已超过设定，请换卡或重新授权!"_s);
        return false;
    }
    if (m_host.Authorize(260, u"会员卡号:"_s + aCard))
        return true;
    RefuseEntry(client, u"会员卡当天刷卡次数已超过设定,请授权或换卡."_s);
    return false;
}

bool TReadCardReader::NotComePasses(const TClientDataSet* aClient, const QString& aCard,
                                    const QString& aBillID)
{
    const int limit = gShopWorkerQueueParameter.ClientNotComeDayForAuthorized;
    if (limit <= 0 || !R::hasRows(aClient))
        return true;
    // The limit itself already counts as too long: with a limit of 30, 29 days pass and 30 ask for
    // right 8.
    const int days =
        L::NotComeDays(Clock::currentDateTime(), R::dateTimeOf(*aClient, u"F_LASTDATE"));
    if (days < limit)
        return true;
    const QString note = u"超过"_s + QString::number(days) + u"天未来消费"_s;
    if (m_host.Authorize(8, u"接待单["_s + aBillID + u"]会员卡号:"_s + aCard + u' ' + note))
        return true;
    // The dataset checked is const here, so the drop is made on the shared member dataset.
    RefuseEntry(R::shared(&TCdsDSSM::cdsClient), u"对不起, 授权["_s + note + u"]失败!"_s);
    return false;
}

bool TReadCardReader::ShopUsable(const TClientDataSet* aClient, const TClientDataSet* aCheckout)
{
    L::TShopUse in;
    in.MemberLoaded = R::hasRows(aClient);
    in.MemberShop = in.MemberLoaded ? R::textOf(*aClient, u"F_SHOPID") : QString();
    in.StationShop = gShopID;
    in.HasBill = R::hasRows(aCheckout);
    // The lookups are gathered only for a member of another shop with a bill open; otherwise the
    // fields keep their defaults and the rule decides from the shops and flags set above.
    if (in.MemberLoaded && in.HasBill && in.MemberShop != in.StationShop) {
        in.CardTypeID = R::textOf(*aClient, u"F_CARDTYPEID");
        if (TClientDataSet* types = R::shared(&TCdsDSSM::cdsVCardType); R::hasRows(types)) {
            TClientDataSet walk;
            // The clone has its own cursor, so searching it leaves the shared dataset on its
            // current row. The walks below do the same.
            walk.CloneCursor(types, true);
            if (walk.Locate(u"F_ID"_s, in.CardTypeID)) {
                in.CardGeneral = R::textOf(walk, u"F_ISGENERAL").toInt() == 1;
                in.CardTypeName = R::textOf(walk, u"F_NAME");
            }
        }
        if (TClientDataSet* detail = R::shared(&TCdsDSSM::cdsShopGroupDetail); R::hasRows(detail)) {
            TClientDataSet walk;
            walk.CloneCursor(detail, true);
            for (walk.First(); !walk.Eof(); walk.Next())
                in.GroupOfShop.insert(R::textOf(walk, u"F_SHOPID"), R::textOf(walk, u"F_GROUPID"));
        }
        if (TClientDataSet* groups = R::shared(&TCdsDSSM::cdsShopGroup); R::hasRows(groups)) {
            TClientDataSet walk;
            walk.CloneCursor(groups, true);
            for (walk.First(); !walk.Eof(); walk.Next())
                in.GroupType.insert(R::textOf(walk, u"F_ID"),
                                    R::textOf(walk, u"F_UNIVERSALLYTYPE").toInt());
        }
        in.StoredValue = R::textOf(*aCheckout, u"F_TYPE") == u"储值卡"_s;
        in.Chain = gIsChain;
        // The kind of bill picks the field, and both shops are judged by that same field: F_CANVIP
        // for a 储值卡 bill, F_CANREBATE for others. A shop without a row counts as not allowed.
        const char16_t* flag = in.StoredValue ? u"F_CANVIP" : u"F_CANREBATE";
        if (TClientDataSet* shops = R::shared(&TCdsDSSM::cdsShop); R::hasRows(shops)) {
            TClientDataSet walk;
            walk.CloneCursor(shops, true);
            in.StationFlag =
                walk.Locate(u"F_ID"_s, in.StationShop) && R::textOf(walk, flag).toInt() == 1;
            in.MemberFlag =
                walk.Locate(u"F_ID"_s, in.MemberShop) && R::textOf(walk, flag).toInt() == 1;
        }
    }
    QString message;
    if (L::ShopUsable(in, message))
        return true;
    RefuseEntry(R::shared(&TCdsDSSM::cdsClient), message);
    return false;
}
