/*
 * Reads the members with their timed items, tickets and totals, and prepares the records and texts
 * that a grid shows, without touching any window. A query is flattened into task parameters and
 * rebuilt in the background, where LoadDataSource reads the application server and posts each
 * result as a message. OnlineLoad is the way through the platform: it fills the data sets directly
 * and returns totals and paging. Both kinds of member rows suit TakeMembers, which rebuilds the
 * fields and adds the calculated columns. Display texts hang on those fields, so they must be set
 * after it, not before.
 */
#include "ClientBrowseLogic.h"

#include "BackgroundTask.h"
#include "Exception.h"
#include "KivDataSetJson.h"
#include "Rights.h"
#include "TorvixBase.h"
#include "TorvixPlatformClient.h"
#include "catalogue/CatalogueDataSets.h"
#include "dataset/DataPacket.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/ExpenseCardRuleClient.h"
#include "proxies/PayOrderRuleClient.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>

using namespace Qt::StringLiterals;

namespace client_browse_logic {

TFieldDef calcField(const QString& aName, TFieldType aType, const QString& aLabel, int aSize = 0)
{
    TFieldDef d;
    d.Name = aName;
    d.DataType = aType;
    d.Size = aSize;
    // Held in the record, so that the grid's own cursor reads it too.
    d.FieldKind = fkInternalCalc;
    d.DisplayLabel = aLabel;
    return d;
}

// A missing column and a null value both give the zero date, which NotComeDays takes as "no date".
TDateTime dateOf(const TField* aField)
{
    return aField && !aField->IsNull() ? aField->AsDateTime() : TDateTime();
}

// The members of one load, as the rights and the search text choose the read.
template <class Proxy>
OleVariant members(Proxy& aProxy, const TClientBrowseQuery& q, bool aOwnShopSearch)
{
    // Four cases in order: no list right, a search text, the whole list, one page. With neither
    // the list nor the search right the result is a null variant, which TakeMembers turns into an
    // empty list.
    const TClientBrowseRights& r = q.Rights;
    const QString value = q.SearchValue.trimmed();
    const auto search = [&] {
        // Decided at compile time, because the search limited to one shop is called on the
        // consumption cards' proxy alone; the other proxy need not have such a method.
        if constexpr (std::is_same_v<Proxy, TExpenseCardRuleClient>) {
            if (aOwnShopSearch)
                return aProxy.GetVByIDNamePhoneMoveTel(value, q.LoginShop);
        }
        return aProxy.GetVByIDNamePhoneMoveTelOtherShop(value, q.LoginShop, r.OtherShops);
    };
    // The search runs here even with an empty text, since this user has no list to fall back on.
    if (!r.List)
        return r.Search ? search() : OleVariant();
    if (!value.isEmpty())
        return aProxy.GetVByIDNamePhoneMoveTelOtherShop(value, q.LoginShop, r.OtherShops);
    // Without the right to balances LoadDataSource sends null totals, which leaves no member count
    // to work out pages from, so the shops are read whole.
    if (!r.Balances || q.IsShowAllClient)
        return aProxy.GetVByShopID(q.Shops);
    return aProxy.GetVPageByShopID(q.TopCount, q.NextPageCount, q.Shops, q.IsOnlyNormal);
}

// Platform rows read into a dataset of the station's layout: the members with the browser's
// calculated columns, the timed items as they come.
void fillFromPlatform(TClientDataSet& aTarget, const char16_t* aLayout, const QJsonArray& aRows,
                      bool aMembers)
{
    // The rows pass through a temporary data set first, which gives the JSON values the station's
    // field types. Its packet can then be taken like one from the application server; an empty
    // array yields an empty list with its columns intact.
    auto rows = createDataSet(u"TCdsDSSM"_s, QString::fromUtf16(aLayout));
    rows->CreateDataSet();
    JsonArrayToDataSet(*rows, aRows);
    if (aMembers)
        TClientBrowseLogic::TakeMembers(aTarget, rows->Data(),
                                        TDateTime::fromDateTime(Clock::currentDateTime()));
    else
        aTarget.SetData(rows->Data());
}

void setText(TClientDataSet& ds, const char16_t* aName,
             std::function<void(TField&, QString&, bool)> aText)
{
    // Columns the list lacks are skipped, so one set of names serves lists of different layouts.
    if (TField* f = ds.FindField(aName))
        f->OnGetText = std::move(aText);
}

} // namespace client_browse_logic

using namespace client_browse_logic;

// Each flag is one numbered right in the user's string of rights. They are read once here, so a
// later change of that string needs a new call.
TClientBrowseRights TClientBrowseRights::Of(const QString& aPopedomValue)
{
    TClientBrowseRights r;
    r.List = HasRightChar(aPopedomValue, 167);
    r.Search = HasRightChar(aPopedomValue, 6);
    r.OtherShops = HasRightChar(aPopedomValue, 111);
    r.Balances = HasRightChar(aPopedomValue, 108);
    r.Contacts = HasRightChar(aPopedomValue, 91);
    r.TotalsGroup = HasRightChar(aPopedomValue, 155);
    return r;
}

QVariantMap TClientBrowseQuery::Params() const
{
    // The names must match those in FromParams letter for letter, "topCount" with its small t
    // included. Contacts and TotalsGroup do not travel, as the load does not look at them.
    return {{u"SearchValue"_s, SearchValue},
            {u"IsShowAllClient"_s, IsShowAllClient},
            {u"topCount"_s, TopCount},
            {u"nextPageCount"_s, NextPageCount},
            {u"IsOnlyNormal"_s, IsOnlyNormal},
            {u"Shops"_s, Shops},
            {u"LoginShop"_s, LoginShop},
            {u"VODMode"_s, VODMode},
            {u"List"_s, Rights.List},
            {u"Search"_s, Rights.Search},
            {u"OtherShops"_s, Rights.OtherShops},
            {u"Balances"_s, Rights.Balances}};
}

// The counterpart of Params on the background side. A field added to one must be added to the
// other, or the load works without it.
TClientBrowseQuery TClientBrowseQuery::FromParams(const TTaskContext& c)
{
    TClientBrowseQuery q;
    q.SearchValue = c.param(u"SearchValue"_s).toString();
    q.IsShowAllClient = c.param(u"IsShowAllClient"_s).toBool();
    q.TopCount = c.param(u"topCount"_s).toInt();
    q.NextPageCount = c.param(u"nextPageCount"_s).toInt();
    q.IsOnlyNormal = c.param(u"IsOnlyNormal"_s).toBool();
    q.Shops = c.param(u"Shops"_s).toString();
    q.LoginShop = c.param(u"LoginShop"_s).toString();
    q.VODMode = c.param(u"VODMode"_s).toBool();
    q.Rights.List = c.param(u"List"_s).toBool();
    q.Rights.Search = c.param(u"Search"_s).toBool();
    q.Rights.OtherShops = c.param(u"OtherShops"_s).toBool();
    q.Rights.Balances = c.param(u"Balances"_s).toBool();
    return q;
}

// Returns false on the last page and changes nothing, so the caller knows there is nothing to
// load.
bool TClientBrowsePager::Next()
{
    if (Page >= MaxPage)
        return false;
    // NextPageCount is the number of rows before the page, (Page - 1) * TopCount. It is computed
    // before Page moves: from page 1 with 50 rows it becomes 50, and the page 2.
    NextPageCount = Page * TopCount;
    ++Page;
    return true;
}

bool TClientBrowsePager::Prior()
{
    if (Page <= 1)
        return false;
    // Also computed from the old page: from page 3 with 50 rows it becomes 50, the rows before
    // page 2.
    NextPageCount = (Page - 2) * TopCount;
    --Page;
    return true;
}

// Goes back to the first page and leaves the page size and MaxPage as they are.
void TClientBrowsePager::Reset()
{
    NextPageCount = 0;
    Page = 1;
}

int TClientBrowseLogic::PageSize(int aPageTypeTopCount)
{
    // A setting of zero or below means 50 rows, which also keeps the divisor in PageCount
    // positive.
    return aPageTypeTopCount < 1 ? 50 : aPageTypeTopCount;
}

int TClientBrowseLogic::PageCount(int aAllCount, int aStopCount, bool aOnlyNormal, int aTopCount)
{
    // Stopped members are taken off only when the list leaves them out. The subtraction is done in
    // 64 bits so that it cannot overflow.
    const qint64 count = aOnlyNormal ? qint64(aAllCount) - aStopCount : aAllCount;
    // No members give 0 pages, where Next refuses at once; an unusable page size gives 1.
    // Otherwise the division rounds up: 120 members with 15 stopped leave 105, and (105 + 49) / 50
    // is 3 pages.
    if (count <= 0 || aTopCount <= 0)
        return aTopCount <= 0 ? 1 : 0;
    return int((count + aTopCount - 1) / aTopCount);
}

// Runs as a background task and talks to the window only through messages. Start comes first and
// Finish last, also after a Failure, so the receiver can end its loading state on Finish alone.
void TClientBrowseLogic::LoadDataSource(TTaskContext& aContext)
{
    aContext.post(ClientBrowseMsg::Start, u"START"_s);
    const TClientBrowseQuery q = TClientBrowseQuery::FromParams(aContext);
    const auto send = [&](int aId, const OleVariant& aData) {
        aContext.post(aId, QVariant::fromValue(aData));
    };
    // Results are posted as they arrive. When a later read fails, the lists sent before it have
    // already gone out, and the Failure message follows them.
    try {
        if (q.VODMode) {
            // The consumption cards: no package tickets, and a search without the list's
            // right stays in the station's own shop.
            TExpenseCardRuleClient cards;
            send(ClientBrowseMsg::Members, members(cards, q, true));
            // A totals message goes out even without the right to balances, with a null variant in
            // it.
            send(ClientBrowseMsg::Totals,
                 q.Rights.Balances ? cards.GetVTotalDataByShopID(q.Shops) : OleVariant());
            send(ClientBrowseMsg::Times, cards.GetVMemberByTimeAll());
        } else {
            TClientRuleClient clients;
            // The details are sent ahead of the members here, so they are already on their way
            // when the member list arrives; the consumption cards send them last.
            send(ClientBrowseMsg::Times, clients.GetVMemberByTimeAll());
            send(ClientBrowseMsg::Tickets, clients.GetVClientTicketByAll());
            send(ClientBrowseMsg::Members, members(clients, q, false));
            send(ClientBrowseMsg::Totals,
                 q.Rights.Balances ? clients.GetVTotalDataByShopID(q.Shops) : OleVariant());
        }
    } catch (const std::exception& e) {
        aContext.post(ClientBrowseMsg::Failure, exceptionMessage(e));
    }
    aContext.post(ClientBrowseMsg::Finish, u"FINISH"_s);
}

// The last visit counts, and the last supplement only when there was no visit. The distance is
// absolute, so a date ahead of the clock counts the same as one behind it: 3.9 days either way
// give 3. The tiny addition lifts 2.9999999999 to 3 and leaves 2.9 at 2.
std::optional<int> TClientBrowseLogic::NotComeDays(const TDateTime& aLastDate,
                                                   const TDateTime& aLastSupplement,
                                                   const TDateTime& aNow)
{
    const TDateTime from = !aLastDate.isZero() ? aLastDate : aLastSupplement;
    // No date at all gives no number, and TakeMembers then leaves the field null instead of
    // showing 0 days.
    if (from.isZero())
        return std::nullopt;
    // Whole days; a hair of rounding in the stored fraction does not lose a day.
    return int(std::floor(std::abs(aNow.value() - from.value()) + 1e-9));
}

Currency TClientBrowseLogic::Scaled(Currency aValue, int aBusinessPercentage)
{
    // Multiplies before it divides, so small amounts lose nothing to an early rounding: 200 at 80
    // percent is 160.
    return aValue * aBusinessPercentage / 100;
}

// Replaces the whole content of the list, its fields included, and leaves the cursor on the first
// member. Handlers set on the old fields are gone afterwards.
void TClientBrowseLogic::TakeMembers(TClientDataSet& aList, const OleVariant& aData,
                                     const TDateTime& aNow)
{
    const std::shared_ptr<const DataPacket> packet = aData.packet();
    if (!packet) {
        // Without a packet the columns known so far stay and only the rows go. A list that has no
        // fields yet is left closed.
        if (aList.Active())
            aList.EmptyDataSet();
        else if (aList.FieldCount() > 0)
            aList.CreateDataSet();
        return;
    }
    // The fields are rebuilt from the packet because the reads may return different columns.
    aList.Close();
    aList.ClearFields();
    for (const TFieldDef& def : packet->fields())
        aList.AddField(def);
    TFieldDef money = calcField(u"F_Money"_s, ftCurrency, u"剩余实际金额"_s);
    money.DisplayFormat = u"0.00"_s;
    // The calculated fields have to be there before SetData, so that each record gets room for
    // them. A packet that already carries one keeps its own. F_ISREGFINGER only gets its place
    // here; the loop below does not fill it.
    for (const TFieldDef& def : {money, calcField(u"F_NotComeDays"_s, ftInteger, u"未到天数"_s),
                                 calcField(u"F_ISREGFINGER"_s, ftString, u"指纹"_s, 10)})
        if (!aList.FindField(def.Name))
            aList.AddField(def);
    aList.SetData(aData);
    // The change log is off while the values are worked out, since otherwise every member would
    // count as edited. The former setting is put back after the loop.
    const bool logging = aList.LogChanges();
    aList.SetLogChanges(false);
    TField* moneyField = aList.FieldByName(u"F_Money");
    TField* days = aList.FieldByName(u"F_NotComeDays");
    const TField* balance = aList.FindField(u"F_CANCOSTMONEY");
    const TField* rebate = aList.FindField(u"F_REBATE");
    const TField* last = aList.FindField(u"F_LASTDATE");
    const TField* supplement = aList.FindField(u"F_LASTSUPPLEMENTDATETIME");
    for (aList.First(); !aList.Eof(); aList.Next()) {
        aList.Edit();
        // The balance times the rebate in percent: 300 at 80 gives 240. If either is missing or
        // null the amount stays null and is not taken as zero.
        if (balance && rebate && !balance->IsNull() && !rebate->IsNull())
            moneyField->SetAsCurrency(
                Currency::mulDiv(balance->AsCurrency(), rebate->AsCurrency(), Currency(100)));
        if (const auto d = NotComeDays(dateOf(last), dateOf(supplement), aNow))
            days->SetAsInteger(*d);
        aList.Post();
    }
    aList.SetLogChanges(logging);
    // The loop ended behind the last row, so the cursor goes back to the start.
    aList.First();
}

// Changes what is shown, never what is stored, so sorting and calculating by value still work. The
// handlers outlive this call; a change of rights or percentage needs another one.
void TClientBrowseLogic::SetDisplayTexts(TClientDataSet& aList, bool aContacts, bool aBalances,
                                         int aBusinessPercentage)
{
    // The mask has a fixed length and also covers empty cells, so it does not tell whether a
    // number or address is there.
    if (!aContacts)
        for (const char16_t* f : {u"F_TELEPHONE", u"F_MOVETEL", u"F_ADDRESS"})
            setText(aList, f, [](TField&, QString& aText, bool) { aText = QString(9, u'*'); });
    // Without the right to balances the amounts appear scaled: 200 at 50 percent is shown as 100.
    // The percentage is captured by value because the handler runs long after this method has
    // returned.
    if (!aBalances)
        for (const char16_t* f : {u"F_CANCOSTMONEY", u"F_ARREARAGEMONEY", u"F_SUPPLEMENTTOTALMONEY",
                                  u"F_CONSUMETOTALMONEY", u"F_CANDEBTMONEY"})
            setText(aList, f, [aBusinessPercentage](TField& aField, QString& aText, bool) {
                aText = aField.IsNull()
                            ? QString()
                            : Scaled(aField.AsCurrency(), aBusinessPercentage).toString();
            });
    // A stored 85 is shown as 85%, and a null stays blank instead of a lone percent sign.
    for (const char16_t* f : {u"F_REBATE", u"F_GOODSREBATE", u"F_GOODSREBATE1", u"F_SERVEREBATE",
                              u"F_SERVEREBATE1", u"F_SERVEREBATE2", u"F_SERVEREBATE3"})
        setText(aList, f, [](TField& aField, QString& aText, bool) {
            aText = aField.IsNull() ? QString() : aField.AsString() + u'%';
        });
    // Tells only whether a password is set; its text does not reach the grid.
    setText(aList, u"F_PASSWORD", [](TField& aField, QString& aText, bool) {
        aText = aField.AsString().isEmpty() ? u"未设置"_s : u"已设置"_s;
    });
    for (const char16_t* f : {u"F_ISSMSAWOKE", u"F_ISSMSMonthFee", u"F_ISVIPPRICE"})
        setText(aList, f, [](TField& aField, QString& aText, bool) {
            // Only the value 1 gets the tick; 0, null and other numbers stay blank.
            aText = !aField.IsNull() && aField.AsInteger() == 1 ? u"√"_s : QString();
        });
    setText(aList, u"F_IsAllowWeiXinCheckConsume", [](TField& aField, QString& aText, bool) {
        // Null is told apart from 0, which has a text of its own: a member without a setting shows
        // nothing.
        if (aField.IsNull()) {
            aText.clear();
            return;
        }
        switch (aField.AsInteger()) {
        case 0:
            aText = u"微信不能访问消费明细"_s;
            break;
        case 1:
            aText = u"微信可以访问消费明细"_s;
            break;
        case 2:
            aText = u"微信凭密码访问消费明细"_s;
            break;
        default:
            aText = u"其它"_s;
        }
    });
}

void TClientBrowseLogic::SetTicketTexts(TClientDataSet& aTimes, TClientDataSet* aGoods)
{
    // The goods' shown id where the shared goods list knows the item.
    if (!aGoods || !aGoods->Active() || !aGoods->FindField(u"F_ShowId"))
        return;
    // The handler keeps the pointer to the goods list, so that list must live as long as the
    // fields of aTimes can be shown.
    setText(aTimes, u"F_GOODSID", [aGoods](TField& aField, QString& aText, bool) {
        aText = aField.AsString();
        if (aText.isEmpty())
            return;
        // An item that is not found, or has an empty shown id, keeps the stored id as its text.
        const OleVariant shown = aGoods->Lookup(u"F_ID"_s, {OleVariant(aText)}, u"F_ShowId"_s);
        if (!shown.isNull() && !shown.toString().isEmpty())
            aText = shown.toString();
    });
}

OleVariant TClientBrowseLogic::MemberByID(const QString& aID)
{
    // Reads on the calling thread; an exception from the rule passes through to the caller.
    return TClientRuleClient().GetVByID(aID);
}

TClientBrowseLogic::TOnlineResult TClientBrowseLogic::OnlineLoad(TClientDataSet& aMembers,
                                                                 TClientDataSet& aTimes,
                                                                 const TClientBrowseQuery& aQuery,
                                                                 int aPage)
{
    // Runs in one go on the caller's thread and catches nothing. Totals and timed items are read
    // in every case, then the members by exactly one of three ways: search, whole list or page.
    TOnlineResult result;
    TTorvixPlatformClient platform;
    const QStringList shops = TTorvixBase::GetShopID(aQuery.Shops);
    const QJsonObject totals = platform.GetTotalData(
        ClientsQuery::BuildQuery(shops, aQuery.Rights.OtherShops, aQuery.IsOnlyNormal));
    // The order of the keys is the order of TotalTexts, so a reader can go by index; a missing key
    // leaves an empty text in its place.
    for (const char* key :
         {"allCount", "allMoney", "stopCount", "stopMoney", "allIntegral", "stopIntegral"}) {
        // Sixteen digits keep large sums readable: with the default of six, 1234567.89 would
        // become 1.23457e+06.
        const QJsonValue v = totals.value(QLatin1StringView(key));
        result.TotalTexts << (v.isDouble() ? QString::number(v.toDouble(), 'g', 16)
                                           : v.toVariant().toString());
    }
    fillFromPlatform(aTimes, u"cdsVMemberByTime",
                     platform.GetByTime(ClientsQuery::BuildQuery(shops, 1, 0, false, false)),
                     false);
    const QString value = aQuery.SearchValue.trimmed();
    if (!value.isEmpty()) {
        // The search right alone decides here, and without it the result is an empty list. The
        // right to other shops chooses between a search everywhere and one in the station's shop.
        const QJsonArray found = !aQuery.Rights.Search ? QJsonArray()
                                 : aQuery.Rights.OtherShops
                                     ? platform.GetClientFuzzy(value)
                                     : platform.GetClientFuzzyByShopId(value, aQuery.LoginShop);
        fillFromPlatform(aMembers, u"cdsVClient", found, true);
        // A search returns without touching the paging fields of the result, as the whole list
        // below does.
        return result;
    }
    // Shared by the whole list and the page; which of them is read depends on the method called,
    // not on the query.
    const QString query = ClientsQuery::BuildQuery(shops, aPage, aQuery.TopCount,
                                                   aQuery.Rights.OtherShops, aQuery.IsOnlyNormal);
    if (aQuery.IsShowAllClient) {
        QJsonArray rows;
        platform.Get(query, rows);
        fillFromPlatform(aMembers, u"cdsVClient", rows, true);
        return result;
    }
    QJsonObject page;
    // The query already leaves out stopped members when asked to, and a filter left on the list
    // would hide rows of the new page.
    aMembers.SetFilter(QString());
    aMembers.SetFiltered(false);
    if (platform.GetByPage(query, page)) {
        fillFromPlatform(aMembers, u"cdsVClient", page.value(u"content"_s).toArray(), true);
        result.Paged = true;
        // At least one page is reported, even for an empty shop.
        result.TotalPages = qMax(1, page.value(u"totalPages"_s).toInt());
        // When the answer lacks these flags the page counts as both first and last, so no step to
        // a neighbouring page is offered on a guess.
        result.First = page.value(u"first"_s).toBool(true);
        result.Last = page.value(u"last"_s).toBool(true);
    } else {
        // A failed read empties the list, so the rows of the previous page do not stand under the
        // new one.
        fillFromPlatform(aMembers, u"cdsVClient", {}, true);
    }
    return result;
}

OleVariant TClientBrowseLogic::WeChatMembers(const QString& aShops, const QString& aStart,
                                             const QString& aEnd)
{
    return TPayOrderRuleClient().GetClientDataByWeiXin(aShops, aStart, aEnd);
}
