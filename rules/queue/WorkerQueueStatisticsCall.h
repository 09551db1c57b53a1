#pragma once

#include "WorkerQueueStatisticsParameters.h"
#include "WorkerQueueStatisticsRule.h"

#include "DateTime.h"
#include "SharedLookups.h"
#include "dataset/ClientDataSet.h"
#include "proxies/WorkerQueueRuleClient.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

// One call of the statistics rule: what it reads of a technician row and its line, and how it
// changes the records of that row. For the rule's own files.
namespace WorkerQueueStatisticsDetail {

using namespace Qt::StringLiterals;
using WorkerQueueStatisticsParameters::queue;

inline constexpr int kFirstTemporaryId = -10000;

// A field's text, or empty when the dataset has no such field; intOf: 0 for null or none.
QString textOf(const TClientDataSet& ds, QStringView field);
int intOf(const TClientDataSet& ds, QStringView field);
// Ids of a comma list, their single quotes taken off.
QStringList unquotedList(const QString& aList);
// A cursor of its own over the list (null for a list not given or closed).
std::unique_ptr<TClientDataSet> cursorOn(TClientDataSet* aSource);
// The turn-time rule over a headship list cursor (may be null).
void turnTimeRule(const QString& aType, const QString& aKind, const QString& aHeadShipId,
                  bool aPlanAddClock, TClientDataSet* aHeadShips, int& ioTurnTime);

struct TWorkerState
{
    QString WorkerState = u"1"_s;
    QString QueueState = u"2"_s;
    bool IsOverTime = false;
};

// One technician row as the rule reads it.
struct TRow
{
    QString Id;
    QString Worker;
    QString OldWorker;
    QString HeadShip;
    QString ConsumeId;
    QString ReceiveId;
    bool Named = false;
    bool Add = false;
    bool Select = false;
    TUpdateStatus Status = usUnmodified;

    QString kindCode() const
    {
        QString kind = Select ? u"7"_s : Named ? u"3"_s : Add ? u"6"_s : u"2"_s;
        if (queue().shop.IsNamedAddClockEnqueAddClock && Named && Add)
            kind = u"6"_s;
        return kind;
    }
    // The notice's words keep the named clock a named clock.
    QString kindText() const
    {
        return Select ? u"选钟"_s : Named ? u"点钟"_s : Add ? u"加钟"_s : u"排钟"_s;
    }
    bool planAddClock() const { return Add && !Named; }
};

// What one consumption line brings to its technicians' records.
struct TLineFacts
{
    int GoodsTurnTime = 0;
    int Units = 0;
    bool IsTimeGoods = false;
    bool IsReturn = false;
    bool IsRetiming = false;
    bool GoodsNotOverTime = false; // the goods' F_ISOVERTIME is 0
    QString GoodsId;
    QString GoodsText;
};

class TStatisticsCall
{
public:
    TStatisticsCall(const QString& aShop, const QString& aUser, bool aIsCheckOut,
                    TClientDataSet& aConsume, TClientDataSet& aStats, TClientDataSet& aHistory,
                    TClientDataSet& aVirtual, TClientDataSet* aGoods, TClientDataSet* aMixed,
                    TClientDataSet* aHeadShip, const TWorkerQueueStatisticsCall& aCall)
        : m_shop(aShop), m_user(aUser.isEmpty() ? queue().AutoUserName : aUser),
          m_isCheckOut(aIsCheckOut), m_consume(aConsume), m_stats(aStats), m_history(aHistory),
          m_virtual(aVirtual), m_goods(cursorOn(aGoods)), m_mixed(cursorOn(aMixed)),
          m_headShip(cursorOn(aHeadShip)), m_receive(cursorOn(aCall.Receive)), m_call(aCall),
          m_now(Clock::currentDateTime()), m_nowStamp(TDateTime::fromDateTime(m_now)),
          m_nowText(m_now.toString(u"yyyy-MM-dd HH:mm:ss"_s))
    {
    }

    void row(TClientDataSet& cw);
    // The technicians (archive numbers) whose states the rows may ask: their states come in
    // one answer with the shop's refresh.
    void expectWorkers(const QStringList& aWorkers) { m_workers = aWorkers; }

private:
    TDateTime receiveTime(const TRow& r, QString& oRoom);
    TWorkerState workerState(const TRow& r);
    bool goodsFromList(const QString& aGoodsId, std::pair<int, bool>& oFacts) const;
    bool lineFacts(const TRow& r, TLineFacts& oFacts);
    int turnTime(const QString& aType, const TRow& r, const TLineFacts& f) const;
    QString reportType(const QString& aType, const TLineFacts& f) const;
    void append(const TRow& r, const TLineFacts& f, const TWorkerState& s, TDateTime at,
                const QString& room);
    void update(TClientDataSet& ds, const TRow& r, const TLineFacts& f, bool changed,
                const TWorkerState& s, const QString& room);
    void setTimes(TClientDataSet& ds, const TLineFacts& f);
    void virtualRows(const TRow& r, const TLineFacts& f, bool inHistory, bool inCurrent);
    void notice(const QString& aWorker, const QString& aRoom, const QString& aGoods,
                const QString& aInfo);
    QString workerNumber(const QString& aArchivesID) const
    {
        return FindWorkerIDByArchivesID(aArchivesID);
    }

    QString m_shop;
    QString m_user;
    bool m_isCheckOut;
    TClientDataSet& m_consume; // a cursor of the rule's own over the caller's lines
    TClientDataSet& m_stats;
    TClientDataSet& m_history;
    TClientDataSet& m_virtual;
    // Cursors of the call's own over the caller's lists (null for a list not given or closed),
    // so that their look-ups move nothing of the caller's and keep their indexes for the call.
    std::unique_ptr<TClientDataSet> m_goods;
    std::unique_ptr<TClientDataSet> m_mixed;
    std::unique_ptr<TClientDataSet> m_headShip;
    std::unique_ptr<TClientDataSet> m_receive;
    const TWorkerQueueStatisticsCall& m_call;
    TWorkerQueueRuleClient m_proxy;
    int m_statId = kFirstTemporaryId;
    int m_virtualId = kFirstTemporaryId;
    int m_ms = 0;
    // One moment for the whole call: every record, entry time and notice of one save carries
    // the same now (each local-time conversion costs the C library a look at the zone file).
    QDateTime m_now;
    TDateTime m_nowStamp;
    QString m_nowText;
    // A bill's time as a plain local clock reading with its UTC offset, and whether that
    // offset holds for the next minute, so that the records' milliseconds after it are added
    // without a time-zone look-up.
    struct TReceiveClock
    {
        QDateTime Local;
        QDateTime Plain;
        bool SteadyOffset = false;
    };
    QHash<double, TReceiveClock> m_receiveClocks;
    TDateTime recordTime(TDateTime aAt, int aMs);
    // The server's answers, asked once per call.
    QHash<QString, std::pair<TDateTime, QString>> m_receives;
    QHash<QString, std::pair<int, bool>> m_goodsFacts;
    QHash<QString, TWorkerState> m_states;
    bool m_timeTold = false;
    QStringList m_workers;
    QHash<QString, QString> m_headShips;

public:
    TWorkerQueueRuleClient& proxy() { return m_proxy; }
};

} // namespace WorkerQueueStatisticsDetail
