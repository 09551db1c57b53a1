#pragma once

#include "Currency.h"
#include "OleVariant.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// One technician line of a checkout, as the rating reads it.
struct TRatingLine
{
    QString ConsumeWorkerID;
    QString HeadshipID;
    QString GoodsID;
    QString GoodName;
    QString ShowWorkerID;
    QString WorkerID;
    bool IsNamed = false;
};

// One satisfaction card: it pays Money for the rating Effect on the items listed in
// ContactItem ("&" between the ids).
struct TSatisfyReward
{
    QString ContactItem;
    Currency Money;
    QString Effect;
};

// How the guest rates, chosen each time the rating panel is built.
enum class TEvaluationMode
{
    WholeBill,           // one rating, stored on the checkout
    WholeBillWithReward, // one rating for every technician line, with satisfaction rewards
    PerItem,             // one rating per technician line, with satisfaction rewards
    Keep                 // the panel keeps the buttons it had
};

// What the guest rating decides and the server calls it makes. The decisions are plain
// functions of their arguments; the calls go through the proxies, one created per call.
class TEvaluationLogic
{
public:
    static TEvaluationMode Mode(bool aIsEvaluationCombineDeduct, int aEvaluationType);

    // The rows of a consumption-worker view packet (Null: none).
    static QList<TRatingLine> Lines(const OleVariant& aPacket);
    // The lines that take part in a rating: not served under a recommend headship (aRecommend
    // as GetRecommendHeadshipIDs gives it, quoted ids joined by ","; compared with the quotes
    // stripped, exactly), and for an item whose start times (aStartTimes) are not 0.
    static QList<TRatingLine> Rated(const QList<TRatingLine>& aLines, const QString& aRecommend,
                                    const std::function<int(const QString&)>& aStartTimes);
    // The reward of a line's item for the rating: the Money of the last card of that rating
    // whose trimmed item list names the item; 0 when none does.
    static Currency Reward(const QList<TSatisfyReward>& aCards, const QString& aEffect,
                           const QString& aGoodsID);
    // A bad rating: its name holds "不" or "差".
    static bool IsBadRating(const QString& aEffect);
    // Technician numbers ("+" when named) and item names of the lines with a worker.
    static QString TechnicianText(const QList<TRatingLine>& aLines);
    // The manager's message: the template's markers (letter case ignored) replaced.
    static QString BadRatingMessage(const QString& aTemplate, const QString& aCheckOutID,
                                    const QList<TRatingLine>& aLines, const QDateTime& aAt,
                                    const QString& aEffect, const QString& aShopID);
    // "感谢您对我们的评价%s!" with aEffect.
    static QString ThanksText(const QString& aEffect);

    // ---- the station's shared data
    // The names of the rating options (the base module's T_EFFECT), in dataset order.
    static QStringList EffectNames();
    static QList<TSatisfyReward> SatisfyCards();
    // F_STARTTIMES of the item in the shared goods list, 0 when not found.
    static int GoodsStartTimes(const QString& aGoodsID);
    static QString RecommendHeadshipIDs();

    // ---- server calls
    // The rated lines of the checkout; with aPriorToo, those of the prior checkout of that id
    // when the checkout itself has none.
    static QList<TRatingLine> RatedLinesOf(const QString& aCheckOutID, bool aPriorToo);
    // Saves the reward of one line: an existing record is updated, otherwise one is
    // inserted; an insert the server refuses (another display saved the line meanwhile)
    // becomes the update, so a line never gets two records.
    static void SaveReward(const QString& aConsumeWorkerID, Currency aMoney);
    // The rating on the checkout, on the server and in the shared checkout row when open.
    static void StoreEffect(const QString& aCheckOutID, const QString& aEffect);
    // The bad-rating message to the numbers of "SMSSetup.ini", when it is switched on there
    // and the rating is bad. Without a number nothing is sent (logged). True when handed on.
    static bool SendBadRating(const QString& aAppPath, const QString& aCheckOutID,
                              const QString& aEffect);
    // The "评价" announcement of the relay (nothing for an empty text).
    static void Announce(const QString& aText);

    // Where the manager's message goes (the station's SMS outbox by default); tests record.
    using SmsSender = std::function<void(const QString& aNumbers, const QString& aText)>;
    static void SetSmsSender(SmsSender aSender);
};

// The receipts the classic checkout held back while the guest rates (its "HoldReceipt"), and
// their print when the rating ends.
struct THeldReceipt
{
    QString CheckOutID;
    QString MemoGathering;
    QString MemoChange;
    QString Type;
    int Pages = 1;
};

class TEvaluationReceipts
{
public:
    TEvaluationReceipts() = delete;
    static void Hold(const THeldReceipt& aReceipt);
    static QList<THeldReceipt> Held();
    // Prints every held receipt once and forgets it, then runs the cashier's hook (which
    // resets its window); nothing held: only the hook. Printing failures are logged.
    static void EffectPrint();
    static void SetAfterEffectPrint(std::function<void()> aHook);
    // How a receipt prints (the checkout receipt by id by default); tests record.
    static void SetPrinter(std::function<void(const THeldReceipt&)> aPrinter);
    static void Clear();
};
