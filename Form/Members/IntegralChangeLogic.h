#pragma once

#include "Currency.h"
#include "DateTime.h"
#include "OleVariant.h"

#include <QList>
#include <QString>

// The points scheme as the exchange windows read it: R points buy one yuan, whole points
// when rounding, Q yuan of consumption earn one point.
struct TPointsSchemeValues
{
    Currency pointsPerYuan;
    bool whole = false;
    Currency yuanPerPoint;
};

// One line of the selected gifts ("cdsSelGift").
struct TGiftLine
{
    QString id;
    QString name;
    Currency points; // per unit
    Currency price;
    int amount = 0;
};

// What the points exchange windows ("积分兑换", "积分兑换查询", "积分方案设置") ask of the
// server. An exchange or its deletion is one server call: the exchange, the member's points
// and balance, the balance-log row and the gifts' stock rows stand or fall together.
class TIntegralChangeLogic
{
public:
    static TPointsSchemeValues Scheme();
    // The shop parameter IsUsePelmMode (the venue mode): the gifts are the shop's stock goods
    // and leave the default depot. Read from the shop's parameter rows; without them, off.
    static bool VenueMode();
    static OleVariant SchemeRecord();
    // Saves the edited scheme record's delta; false with the server's message.
    static bool SaveScheme(const OleVariant& aDelta, QString& oMessage);

    static OleVariant Member(const QString& aID);
    static OleVariant Exchange(int aAutoID);
    static OleVariant Exchanges(const QString& aStart, const QString& aEnd, const QString& aShops);
    static OleVariant Gifts();
    // Whether the member's typed card password is his; a member without a password needs
    // none (aTyped empty). The server keeps the password and decides.
    static bool PasswordMatches(const QString& aMember, const QString& aTyped);

    // Adds a gift to the selection: a gift selected already counts aLine's amount more.
    static void AddGift(QList<TGiftLine>& ioLines, const TGiftLine& aLine);
    static Currency GiftPoints(const QList<TGiftLine>& aLines);

    struct TExchange
    {
        QString member;
        QString mode; // kPointsForGifts or kPointsForMoney
        Currency points;
        QString remark;
        TDateTime date;
        QList<TGiftLine> gifts;
        bool fromStock = false; // the venue mode: gifts leave the default depot's stock
        QString depot;
        // The exchange's number: taken once, at the first attempt, and kept for every retry
        // of the same exchange, so that the server stores it once.
        int autoId = 0;
    };
    struct TAnswer
    {
        bool ok = false;
        QString message;
        Currency pointsLeft;
        Currency balance;
    };
    static TAnswer Save(TExchange& ioExchange);
    // Deletes a stored exchange and gives back its points (with the extra points of a
    // stored-value exchange by today's scheme), takes back its money and returns its gifts to
    // stock.
    static TAnswer Delete(int aAutoID);
};
