#pragma once

#include "Currency.h"
#include "DateTime.h"
#include "OleVariant.h"
#include "dataset/ClientDataSet.h"

#include <QString>
#include <QVariantMap>

#include <optional>

class TTaskContext;

// What the member browser ("会员管理") decides apart from its controls: which reads a load
// makes for the user's rights, the page arithmetic, the display texts and calculated
// columns, and the online platform's load. The window holds the controls and the datasets'
// grids; the background load (LoadDataSource) runs here and talks to it only by messages.
namespace ClientBrowseMsg {
enum : int
{
    Members = 1,
    Totals = 2,
    Times = 3,
    Tickets = 4,
    Finish = 997,
    Start = 998,
    Failure = 999
};
} // namespace ClientBrowseMsg

// The rights the browser is set up by.
struct TClientBrowseRights
{
    bool List = false;        // 167: the member list by pages
    bool Search = false;      // 6: finding members by text
    bool OtherShops = false;  // 111: every shop
    bool Balances = false;    // 108: true balances, totals and footers
    bool Contacts = false;    // 91: telephone, mobile and address
    bool TotalsGroup = false; // 155: the totals group above the list

    static TClientBrowseRights Of(const QString& aPopedomValue);
};

// One load's question, as the background task takes it.
struct TClientBrowseQuery
{
    QString SearchValue;
    bool IsShowAllClient = false;
    int TopCount = 50;
    int NextPageCount = 0;
    bool IsOnlyNormal = false;
    QString Shops;     // the quoted shop selection
    QString LoginShop; // the station's shop
    bool VODMode = false;
    TClientBrowseRights Rights;

    QVariantMap Params() const;
    static TClientBrowseQuery FromParams(const TTaskContext& aContext);
};

// The pager: the page shown (from 1), the rows to skip and the number of pages.
struct TClientBrowsePager
{
    int TopCount = 50;
    int NextPageCount = 0;
    int Page = 1;
    int MaxPage = 1;

    // "下一页"/"上一页": false (nothing to load) on the last or the first page.
    bool Next();
    bool Prior();
    void Reset();
};

class TClientBrowseLogic
{
public:
    // The page size of the shop parameter PageTypeTopCount: 50 when below 1.
    static int PageSize(int aPageTypeTopCount);
    // The pages of the totals: every member, or those in state "正常" only; never below 0.
    static int PageCount(int aAllCount, int aStopCount, bool aOnlyNormal, int aTopCount);

    // The background load ("LoadDataSource"): START, the timed items, the package tickets
    // (not in VOD mode), the members and the totals, each under its message, a failed read
    // as its text under 999, FINISH last.
    static void LoadDataSource(TTaskContext& aContext);

    // The whole days between the last visit (else the last recharge) and aNow; none
    // without either.
    static std::optional<int> NotComeDays(const TDateTime& aLastDate,
                                          const TDateTime& aLastSupplement, const TDateTime& aNow);
    // The balance a user without right 108 sees.
    static Currency Scaled(Currency aValue, int aBusinessPercentage);

    // Loads a member packet into the list with the browser's calculated columns (F_Money,
    // F_NotComeDays, F_ISREGFINGER) filled; a null packet empties the list and keeps its
    // fields.
    static void TakeMembers(TClientDataSet& aList, const OleVariant& aData, const TDateTime& aNow);
    // The display texts of the list's columns for the user (masks, scaled balances,
    // rebates, flags).
    static void SetDisplayTexts(TClientDataSet& aList, bool aContacts, bool aBalances,
                                int aBusinessPercentage);
    static void SetTicketTexts(TClientDataSet& aTimes, TClientDataSet* aGoods);

    // One member as the browser lists him, from the application server.
    static OleVariant MemberByID(const QString& aID);
    // "微信获取会员卡号浏览": the members matched to WeChat users in the shops (quoted list)
    // from aStart to aEnd ("yyyy-MM-dd").
    static OleVariant WeChatMembers(const QString& aShops, const QString& aStart,
                                    const QString& aEnd);

    // The online platform's load, on the user-interface thread: totals (the six label
    // texts in the order of the totals group), timed items and a page of members (or every
    // member with aShowAll, or the matches of aSearch). False when the platform refused
    // the member read. oTotalPages and oFirst/oLast describe the page read.
    struct TOnlineResult
    {
        QStringList TotalTexts;
        int TotalPages = 1;
        bool First = true;
        bool Last = true;
        bool Paged = false;
    };
    static TOnlineResult OnlineLoad(TClientDataSet& aMembers, TClientDataSet& aTimes,
                                    const TClientBrowseQuery& aQuery, int aPage);
};
