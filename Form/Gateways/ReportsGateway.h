#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

class QWidget;

// The report windows as the other areas open them. The business flow report "营业流水报表"
// ("TTakingReporTForm") is reached from the member history's balance log: its period set, its
// search run, and once its list has arrived the list kept to one checkout. Until the reports
// area installs it the entry is empty: the caller is told so and a line is logged.
class TReportsGateway
{
public:
    enum class TCheckOutShown
    {
        Absent,   // no report window in this program
        Shown,    // the checkout was in the list; returns when the window closes
        NotFound, // the list held no such checkout (the window is closed unshown)
    };
    // aOwner's "营业流水报表" over aStart..aEnd, its list filtered to aCheckOutID.
    using TakingReportEntry =
        std::function<TCheckOutShown(QWidget* aOwner, const QDateTime& aStart,
                                     const QDateTime& aEnd, const QString& aCheckOutID)>;

    static TCheckOutShown ShowTakingReportCheckOut(QWidget* aOwner, const QDateTime& aStart,
                                                   const QDateTime& aEnd,
                                                   const QString& aCheckOutID);
    static void InstallTakingReport(TakingReportEntry aEntry);
    static bool HasTakingReport();

    // "消费明细报表" ("TConsumeDetailReporTForm") with its period, its shops (quoted ids joined
    // by ",") and its checkout number box set, its search run, shown modally over aOwner.
    // False (and a line logged) while the reports area has not installed it.
    using ConsumeDetailEntry =
        std::function<void(QWidget* aOwner, const QString& aStart, const QString& aEnd,
                           const QString& aShops, const QString& aCheckOutID)>;
    static bool ShowConsumeDetail(QWidget* aOwner, const QString& aStart, const QString& aEnd,
                                  const QString& aShops, const QString& aCheckOutID);
    static void InstallConsumeDetail(ConsumeDetailEntry aEntry);
};

// Test double: puts its entry in place for its lifetime and the former one back after.
class TScopedReportsGateway
{
public:
    explicit TScopedReportsGateway(TReportsGateway::TakingReportEntry aEntry);
    ~TScopedReportsGateway();
    TScopedReportsGateway(const TScopedReportsGateway&) = delete;
    TScopedReportsGateway& operator=(const TScopedReportsGateway&) = delete;

private:
    TReportsGateway::TakingReportEntry m_saved;
};
