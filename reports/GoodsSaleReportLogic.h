#pragma once

#include "Currency.h"
#include "OleVariant.h"

#include <QString>
#include <QStringList>

struct RpcMethodInfo;
struct TSystemParameter;

// What the goods sales report does without its window: which server read a mode makes, the
// system goods types' captions, the statistics' filter, the gross profit and the files.
class TGoodsSaleReportLogic
{
public:
    // ShowType 1: "产品消费明细报表"; 3: "当天未结消费明细报表"; any other: "产品消费排行榜".
    static bool IsDetail(int aShowType) { return aShowType == 1 || aShowType == 3; }
    static QString Caption(int aShowType);

    struct TRequest
    {
        int showType = 2;
        bool roomArea = false;       // the room-area class
        bool byCheckoutTime = false; // the shop parameter IsGoodsSaleReportUseCheckOutTime
        QString start;
        QString end;
        QString shops;
        bool showAllNoCheckout = true;
        QString userID; // the detail's operator
        int option = 0; // the statistics' display option
    };
    // The server method the request reads through.
    static const RpcMethodInfo& Method(const TRequest& aRequest);
    // Whether "显示所有未结账" is offered (and sent).
    static bool OffersAllNoCheckout(int aShowType, bool aByCheckoutTime);
    // The read itself, on any thread: its own proxy.
    static OleVariant Read(const TRequest& aRequest);
    static OleVariant ReadCustomTypes(const QString& aShops);

    // The system goods types "1".."6": their captions from the system parameters, and which
    // are shown.
    static QString TypeCaption(const TSystemParameter& aParams, const QString& aTypeID);
    // The id of the first type whose caption is aCaption, in the order 1, 2, 3, 4, 5, 6 of
    // GTServe, GTGoods, GTServe1, GTServe2, GTServe3, GTGoods1; empty for none.
    static QString TypeIDOfCaption(const TSystemParameter& aParams, const QString& aCaption);
    // "F_ID <> '3' and F_ID <> '1'": the hidden types, in the order 6, 3, 4, 5, 1.
    static QString GoodsTypeFilter(const TSystemParameter& aParams);
    // The statistics' filter: the goods id typed, the ids of the ticked type captions and the
    // ticked subclass names; "1=1" for none. Quotes are doubled.
    static QString StatFilter(const QString& aGoodsID, const QStringList& aTypeIDs,
                              const QStringList& aSubclasses);
    static Currency GrossProfit(Currency aPrice, Currency aCost, Currency aAmount);

    // The layout of a mode ("GoodsSaleReporTFormbtvGoods" / "...btvGoods1") and its template.
    static QString LayoutName(int aShowType);
    static QString TemplateFile(int aShowType);
};
