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

    // The report subsystem's template designer, modal on the template aFileName; false when
    // this program has none (logged). Windows offer their design command only when it is there.
    using DesignerEntry = std::function<bool(QWidget* aOwner, const QString& aFileName)>;
    static bool DesignTemplate(QWidget* aOwner, const QString& aFileName);
    static void InstallDesigner(DesignerEntry aEntry);
    static bool HasDesigner();
    // The consumption detail report "消费明细" over aStart..aEnd of the shops aShops (the
    // shop check list's text), searched for the checkout aCheckOutID and shown modally; false
    // when this program has no such window (logged).
    using ConsumeDetailEntry =
        std::function<void(QWidget* aOwner, const QDateTime& aStart, const QDateTime& aEnd,
                           const QString& aShops, const QString& aCheckOutID)>;
    static bool ShowConsumeDetail(QWidget* aOwner, const QDateTime& aStart, const QDateTime& aEnd,
                                  const QString& aShops, const QString& aCheckOutID);
    static void InstallConsumeDetail(ConsumeDetailEntry aEntry);
    // What every window tells the user when ShowConsumeDetail answers false: one wording
    // wherever a checkout's detail is asked for.
    static QString ConsumeDetailAbsentText();
    // The customer-flow statistics (entries and guests present) that the filter board's
    // hand-tag counters open in bath-house mode, modal on aOwner; false when this program has
    // none (logged), and the caller tells the user EntryStatisticAbsentText.
    using EntryStatisticEntry = std::function<void(QWidget* aOwner)>;
    static bool ShowEntryStatistic(QWidget* aOwner);
    static void InstallEntryStatistic(EntryStatisticEntry aEntry);
    static QString EntryStatisticAbsentText();
    // The cashier's hand-over SMS of the main window's daily notice: the taking report set up
    // unseen, which sends the message once its data has arrived.
    // False while the reports area has not installed it (logged): the notice waits.
    using HandOverSmsEntry = std::function<void()>;
    static bool SendHandOverSms();
    static bool HasHandOverSms();
    static void InstallHandOverSms(HandOverSmsEntry aEntry);
    // The end of the program the hand-over's "交班完成，退出系统吗？" asks for: the main window
    // closes as its own exit does, without asking again, so the pool, the journal and the log
    // close in order. Until the shell installs it the event loop is left (logged).
    using QuitProgramEntry = std::function<void()>;
    static void QuitProgram();
    static void InstallQuitProgram(QuitProgramEntry aEntry);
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

// The same for the consumption detail report.
class TScopedConsumeDetailGateway
{
public:
    explicit TScopedConsumeDetailGateway(TReportsGateway::ConsumeDetailEntry aEntry);
    ~TScopedConsumeDetailGateway();
    TScopedConsumeDetailGateway(const TScopedConsumeDetailGateway&) = delete;
    TScopedConsumeDetailGateway& operator=(const TScopedConsumeDetailGateway&) = delete;

private:
    TReportsGateway::ConsumeDetailEntry m_saved;
};
