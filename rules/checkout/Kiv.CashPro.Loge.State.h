#pragma once

// Shared by the units of the newer checkout's engine only: its working state between Init,
// Calc and the window's promotion loading, and the reading helpers of its steps.

#include "Currency.h"
#include "dataset/ClientDataSet.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

namespace cashpro {

// What the steps read of a goods of the goods list.
struct TLogeGoods
{
    bool hasVipPrice = false;
    Currency vipPrice;
    QString typeName;
    bool isInputDeduct = false;
    bool isSmall = false;
    QString goodsType1ID;
};

// A card type's price of a goods for a window of the day; no start: the all-day price.
struct TLogePriceWindow
{
    bool hasStart = false;
    int start = 0;
    int end = 0;
    Currency price;
};

struct TLogeState
{
    // The copies Init makes: the goods list by id, the member prices by goods and card
    // type in the copy's order.
    QHash<QString, TLogeGoods> goods;
    bool goodsLoaded = false;
    QHash<QString, std::vector<TLogePriceWindow>> prices;
    bool pricesOpen = false;

    std::unique_ptr<TClientDataSet> entries;
    std::unique_ptr<TClientDataSet> member;
    std::unique_ptr<TClientDataSet> promotion;
    QString currentMemberID;
    QString techHeadShipIDs;
    bool isNoCashPayment = false;
    bool hasConsumeType1Coupon = false;
    bool isMemberPriceOn = false;

    // The window's datasets of the running calculation; none is owned.
    TClientDataSet* receive = nullptr;
    TClientDataSet* consume = nullptr;
    TClientDataSet* consumeWorker = nullptr;
    TClientDataSet* paymentList = nullptr;
};

TLogeState& loge();

// The goods of the copy, null when it is not there.
const TLogeGoods* logeGoods(const QString& aGoodsID);
// Whether a member is on the bill: the member record holds the member's row.
bool logeHasMember();
QString logeMemberCardType();

// a x r / 100 with the rounding of every product and quotient to 4 decimals.
inline Currency percentOf(Currency a, Currency r)
{
    return a * r / Currency(100);
}

// A flag or a code that the window may keep as text or as a number; 0 when empty.
int logeInt(const TClientDataSet& ds, QStringView f);

} // namespace cashpro
