#pragma once

#include "DSProxyClient.h"

// The months of the books, the month-end closing, and the clearing and resuming of history.
class TMonthRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // Every month row (F_NAME "yyyymm", F_ISCURMONTH, F_LASTMONTH).
    OleVariant GetAll();
    // The shop's open month; the chain's for an empty shop.
    QString GetCurMonth(const QString& aShopID);
    // Closes the shop's current month: a change set of "T_STORAGEDELTA", "T_MONTHFINANCIAL" and
    // "T_MONTH".
    void SaveMonthFinished(const OleVariant& aAllData, int& oErrorCount, QString& oMessage);
    QString GetLastMonth(const QString& aShopID);
    // No window calls it.
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    bool ClearConsumeByTime(const QString& aStartDateTime, const QString& aEndDateTime,
                            const QString& aShopID, const QString& aMemberID,
                            bool WhetherClearHistory, QString& oMessage);
    bool ClearDestine(const QString& aStartDateTime, const QString& aEndDateTime,
                      const QString& aShopID, const QString& aMemberID, bool WhetherClearHistory,
                      QString& oMessage);
    // aGatheringType 0: every checkout, 1: those of no member.
    bool ClearGathering(const QString& aStartDateTime, const QString& aEndDateTime,
                        const QString& aShopID, const QString& aMemberID, bool WhetherClearHistory,
                        int aGatheringType, QString& oMessage);
    bool ClearSupplement(const QString& aStartDateTime, const QString& aEndDateTime,
                         const QString& aShopID, const QString& aMemberID, bool WhetherClearHistory,
                         QString& oMessage);
    bool ClearAttendance(const QString& aStartDateTime, const QString& aEndDateTime,
                         const QString& aShopID, QString& oMessage);
    bool ClearIntegralChange(const QString& aStartDateTime, const QString& aEndDateTime,
                             const QString& aShopID, const QString& aMemberID,
                             bool WhetherClearHistory, QString& oMessage);
    bool ClearMemberCost(const QString& aStartDateTime, const QString& aEndDateTime,
                         const QString& aShopID, const QString& aMemberID, bool WhetherClearHistory,
                         QString& oMessage);
    bool ClearSupplementAmount(const QString& aStartDateTime, const QString& aEndDateTime,
                               const QString& aShopID, const QString& aMemberID,
                               bool WhetherClearHistory, QString& oMessage);
    bool ClearStockIn(const QString& aStartDateTime, const QString& aEndDateTime,
                      const QString& aShopID, QString& oMessage);
    bool ClearTakeOut(const QString& aStartDateTime, const QString& aEndDateTime,
                      const QString& aShopID, QString& oMessage);
    bool ClearAdjust(const QString& aStartDateTime, const QString& aEndDateTime,
                     const QString& aShopID, QString& oMessage);
    // No window calls it.
    bool ClearDataUpLoadLog(const QString& aStartDateTime, const QString& aEndDateTime,
                            const QString& aShopID, QString& oMessage);
    bool ClearAttemper(const QString& aStartDateTime, const QString& aEndDateTime,
                       const QString& aShopID, QString& oMessage);
    bool ClearCardChangeData(const QString& aStartDateTime, const QString& aEndDateTime,
                             const QString& aShopID, bool WhetherClearHistory, QString& oMessage);
    // Every shop's arrears of the period.
    bool ClearArrearage(const QString& aStartDateTime, const QString& aEndDateTime,
                        QString& oMessage);
    // Puts cleared recharges of the period back.
    bool ResumeSupplement(const QString& aStartDateTime, const QString& aEndDateTime,
                          const QString& aShopID, const QString& aMemberID, QString& oMessage);
    bool ResumeGathering(const QString& aStartDateTime, const QString& aEndDateTime,
                         const QString& aShopID, const QString& aMemberID, QString& oMessage);
    OleVariant GetMonthFinancialAll();
    OleVariant GetMonthByBetweenMonth(const QString& aStartMonth, const QString& aEndMonth);
    bool ClearStopCard(const QString& aStartDateTime, const QString& aEndDateTime,
                       const QString& aShopID, const QString& aMemberID, bool WhetherClearHistory,
                       QString& oMessage);
};
