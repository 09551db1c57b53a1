#pragma once

#include "Currency.h"
#include "DateTime.h"
#include "OleVariant.h"

#include <QList>
#include <QMap>
#include <QString>

// The points scheme as the exchange windows read it: R points buy one yuan, whole points
// when rounding, Q yuan of consumption earn one point.
class TClientDataSet;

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
    // The gifts as the receipts' "cdsSelGift" (F_ID, F_NAME, F_PRICE, F_INTEGRAL, F_AMOUNT).
    static void FillSelectedGifts(const QList<TGiftLine>& aLines, TClientDataSet& oGifts);
    // The gifts that left stock with a stored exchange: its "积分兑换礼品" stock lines, named
    // and pointed from the shop's gifts.
    static QList<TGiftLine> GiftsOfExchange(int aAutoID);
    // The exchange receipt "IntegralChange.fr3" of a stored exchange (aMemos: the texts of
    // its memos a reprint sets), and the gift receipt "IntegralChangeFix.fr3"; false when the
    // exchange or its member is not found.
    // aGifts: the gifts chosen, for a receipt right after the exchange; else its stock lines.
    static bool PrintExchange(int aAutoID, const QMap<QString, QString>& aMemos, bool aPreview,
                              const QList<TGiftLine>* aGifts = nullptr);
    static bool PrintGifts(int aAutoID);
    // With the system parameter IsDataUpLoad, the data-change journal of a stored exchange
    // or its deletion: the exchange row and its member's, sent after the exchange stood (a
    // failed send is kept by the journal for its next send, the exchange stays).
    static void JournalExchange(int aAutoID, const QString& aMember, bool aDeleted);
    // The key the member cards are enciphered with (the older key for cards written before
    // it changed). Never logged or shown.
    static QString CardKey(bool aOld);
    // Whether the cards of that shop may be used here (its F_CANVIP in the shop list).
    static bool ShopHonoursCards(const QString& aShopID);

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
