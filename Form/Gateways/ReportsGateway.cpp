/*
 * Lets other areas open report windows, send the hand-over SMS and quit the program through
 * entries installed at run time. Each entry lives in its own slot, which starts empty and is
 * replaced by its Install method. Calls go straight to the installed entry; with an empty slot
 * they log a line and give a negative answer, except QuitProgram, which ends the event loop
 * itself. The scoped doubles swap a single slot and restore it afterwards.
 */
#include "ReportsGateway.h"

#include "Log4Kiv.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace ReportsGateway {

TReportsGateway::TakingReportEntry& takingReport()
{
    // A function-local static is constructed on the first call, so an entry can be installed even
    // during another file's static initialisation without depending on the order of the two.
    static TReportsGateway::TakingReportEntry e;
    return e;
}

TReportsGateway::DesignerEntry& designer()
{
    static TReportsGateway::DesignerEntry e;
    return e;
}

TReportsGateway::ConsumeDetailEntry& consumeDetail()
{
    static TReportsGateway::ConsumeDetailEntry e;
    return e;
}

TReportsGateway::EntryStatisticEntry& entryStatistic()
{
    static TReportsGateway::EntryStatisticEntry e;
    return e;
}

TReportsGateway::HandOverSmsEntry& handOverSms()
{
    static TReportsGateway::HandOverSmsEntry e;
    return e;
}

TReportsGateway::QuitProgramEntry& quitProgram()
{
    static TReportsGateway::QuitProgramEntry e;
    return e;
}

} // namespace ReportsGateway

TReportsGateway::TCheckOutShown
TReportsGateway::ShowTakingReportCheckOut(QWidget* aOwner, const QDateTime& aStart,
                                          const QDateTime& aEnd, const QString& aCheckOutID)
{
    if (!ReportsGateway::takingReport()) {
        LogInfo(u"营业流水报表尚未接入, 结账单 %1 无法查看"_s.arg(aCheckOutID));
        return TCheckOutShown::Absent;
    }
    return ReportsGateway::takingReport()(aOwner, aStart, aEnd, aCheckOutID);
}

void TReportsGateway::InstallTakingReport(TakingReportEntry aEntry)
{
    ReportsGateway::takingReport() = std::move(aEntry);
}

bool TReportsGateway::HasTakingReport()
{
    return bool(ReportsGateway::takingReport());
}

bool TReportsGateway::DesignTemplate(QWidget* aOwner, const QString& aFileName)
{
    if (!ReportsGateway::designer()) {
        LogInfo(u"报表设计器尚未接入, 模板 %1 无法设计"_s.arg(aFileName));
        return false;
    }
    // The designer's own false is passed on unchanged, so false does not prove that none is
    // installed; HasDesigner tells the two cases apart.
    return ReportsGateway::designer()(aOwner, aFileName);
}

void TReportsGateway::InstallDesigner(DesignerEntry aEntry)
{
    ReportsGateway::designer() = std::move(aEntry);
}

bool TReportsGateway::HasDesigner()
{
    return bool(ReportsGateway::designer());
}

// Moving out leaves the slot in an unspecified state, so the body must assign it at once, even
// when aEntry is empty. An empty aEntry lets a test run the absent case.
TScopedReportsGateway::TScopedReportsGateway(TReportsGateway::TakingReportEntry aEntry)
    : m_saved(std::move(ReportsGateway::takingReport()))
{
    ReportsGateway::takingReport() = std::move(aEntry);
}

TScopedReportsGateway::~TScopedReportsGateway()
{
    // Scopes on the same slot must end in reverse order, otherwise an outer scope's entry is put
    // back too late and stays installed.
    ReportsGateway::takingReport() = std::move(m_saved);
}

bool TReportsGateway::ShowConsumeDetail(QWidget* aOwner, const QDateTime& aStart,
                                        const QDateTime& aEnd, const QString& aShops,
                                        const QString& aCheckOutID)
{
    if (!ReportsGateway::consumeDetail()) {
        LogInfo(u"消费明细报表尚未接入, 结账单 %1 无法查看"_s.arg(aCheckOutID));
        return false;
    }
    ReportsGateway::consumeDetail()(aOwner, aStart, aEnd, aShops, aCheckOutID);
    // The entry returns nothing, so true says only that it was called, not that the checkout was
    // found.
    return true;
}

QString TReportsGateway::ConsumeDetailAbsentText()
{
    return u"本程序未包含消费明细报表，无法查看！"_s;
}

void TReportsGateway::InstallConsumeDetail(ConsumeDetailEntry aEntry)
{
    ReportsGateway::consumeDetail() = std::move(aEntry);
}

// Only the consumption detail slot is touched, so this can overlap freely with a
// TScopedReportsGateway.
TScopedConsumeDetailGateway::TScopedConsumeDetailGateway(TReportsGateway::ConsumeDetailEntry aEntry)
    : m_saved(std::move(ReportsGateway::consumeDetail()))
{
    ReportsGateway::consumeDetail() = std::move(aEntry);
}

TScopedConsumeDetailGateway::~TScopedConsumeDetailGateway()
{
    ReportsGateway::consumeDetail() = std::move(m_saved);
}

bool TReportsGateway::ShowEntryStatistic(QWidget* aOwner)
{
    if (!ReportsGateway::entryStatistic()) {
        LogInfo(u"客流统计报表尚未接入"_s);
        return false;
    }
    ReportsGateway::entryStatistic()(aOwner);
    return true;
}

void TReportsGateway::InstallEntryStatistic(EntryStatisticEntry aEntry)
{
    ReportsGateway::entryStatistic() = std::move(aEntry);
}

QString TReportsGateway::EntryStatisticAbsentText()
{
    return u"本程序未包含客流统计报表，无法查看！"_s;
}

bool TReportsGateway::SendHandOverSms()
{
    if (!ReportsGateway::handOverSms()) {
        LogInfo(u"交班短信的营业报表尚未接入"_s);
        return false;
    }
    ReportsGateway::handOverSms()();
    // True means the entry has returned; the message itself goes out later, once the report's data
    // has arrived.
    return true;
}

bool TReportsGateway::HasHandOverSms()
{
    return bool(ReportsGateway::handOverSms());
}

void TReportsGateway::InstallHandOverSms(HandOverSmsEntry aEntry)
{
    ReportsGateway::handOverSms() = std::move(aEntry);
}

void TReportsGateway::QuitProgram()
{
    if (ReportsGateway::quitProgram()) {
        ReportsGateway::quitProgram()();
        // Without this return the event loop would also be told to stop, on top of the shell's own
        // ordered closing.
        return;
    }
    LogInfo(u"交班后退出: 主窗体尚未接入, 结束事件循环"_s);
    // exit only asks the loop to end and then returns, so the caller's remaining code still runs.
    QCoreApplication::exit(0);
}

void TReportsGateway::InstallQuitProgram(QuitProgramEntry aEntry)
{
    ReportsGateway::quitProgram() = std::move(aEntry);
}
