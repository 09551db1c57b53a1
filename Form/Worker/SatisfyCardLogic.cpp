/*
 * Works out the period the commission list opens on, fetches commission lines for a period and
 * shops from the server, and adds one item to a bill through a newly made cashier object. The
 * functions do not call each other; the query alone reads shared state, the global user name.
 */
#include "SatisfyCardLogic.h"

#include "CheckoutGateway.h"
#include "proxies/WorkerRuleClient.h"

#include "AppInfo.h"

using namespace Qt::StringLiterals;

TSatisfyPeriod SatisfyCommissionPeriod(const QDateTime& aNow, const QString& aBusinessStart,
                                       const QString& aBusinessEnd)
{
    QTime start = QTime::fromString(aBusinessStart.trimmed(), u"HH:mm:ss"_s);
    if (!start.isValid())
        start = QTime::fromString(aBusinessStart.trimmed(), u"H:mm"_s);
    QTime end = QTime::fromString(aBusinessEnd.trimmed(), u"HH:mm:ss"_s);
    if (!end.isValid())
        end = QTime::fromString(aBusinessEnd.trimmed(), u"H:mm"_s);
    if (!start.isValid())
        start = QTime(0, 0);
    if (!end.isValid())
        end = QTime(23, 59, 59);
    const bool crossesMidnight = start >= end;
    QDate business = aNow.date();
    // With hours 10:00 to 02:00, a call on the 10th at 01:30 counts as the 9th and gives the 6th
    // 10:00 to the 10th 02:00; at 11:00 it gives the 7th 10:00 to the 11th 02:00.
    if (crossesMidnight && aNow.time() <= end)
        business = business.addDays(-1);
    return {QDateTime(business.addDays(-3), start),
            QDateTime(crossesMidnight ? business.addDays(1) : business, end)};
}

OleVariant SatisfiedLines(QString aStart, QString aEnd, const QString& aShops, bool aCanSeeAllUsers)
{
    if (aStart.trimmed().isEmpty())
        aStart = u"1900-01-01 00:00:00"_s;
    if (aEnd.trimmed().isEmpty())
        aEnd = u"3000-01-01 00:00:00"_s;
    // The bounds are compared as text, which follows time order only while both share one
    // zero-padded, year-first layout.
    if (aStart > aEnd)
        std::swap(aStart, aEnd);
    return TWorkerRuleClient().GetConsumeWorker(aStart, aEnd, aShops,
                                                aCanSeeAllUsers ? QString() : gUserName);
}

bool AddSatisfyItemOnOwnCashier(const QString& aReceiveID, const QString& aGoodsID,
                                const QString& aArchivesID, const QString& aHeadShipID,
                                const QString& aConsumeWorkerID, QString& oMessage)
{
    const std::unique_ptr<IClassicCashier> cashier = TClassicCashierGateway::NewCashier();
    cashier->SetReceiveID(aReceiveID);
    if (cashier
            ->AppendConsume(aGoodsID, true, aArchivesID, aHeadShipID, false, false, false,
                            aConsumeWorkerID)
            .isEmpty()) {
        oMessage = u"项目[%1]不能添加"_s.arg(aGoodsID);
        return false;
    }
    bool isAddReceive = false;
    return cashier->SaveReceiveAndConsume(false, isAddReceive, false, {}, oMessage);
}
