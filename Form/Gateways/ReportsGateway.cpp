#include "ReportsGateway.h"

#include "Log4Kiv.h"

using namespace Qt::StringLiterals;

namespace ReportsGateway {

TReportsGateway::TakingReportEntry& takingReport()
{
    static TReportsGateway::TakingReportEntry e;
    return e;
}

TReportsGateway::ConsumeDetailEntry& consumeDetail()
{
    static TReportsGateway::ConsumeDetailEntry e;
    return e;
}

} // namespace ReportsGateway

bool TReportsGateway::ShowConsumeDetail(QWidget* aOwner, const QString& aStart, const QString& aEnd,
                                        const QString& aShops, const QString& aCheckOutID)
{
    if (!ReportsGateway::consumeDetail()) {
        LogInfo(u"消费明细报表尚未接入, 结账单 %1 无法查看"_s.arg(aCheckOutID));
        return false;
    }
    ReportsGateway::consumeDetail()(aOwner, aStart, aEnd, aShops, aCheckOutID);
    return true;
}

void TReportsGateway::InstallConsumeDetail(ConsumeDetailEntry aEntry)
{
    ReportsGateway::consumeDetail() = std::move(aEntry);
}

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

TScopedReportsGateway::TScopedReportsGateway(TReportsGateway::TakingReportEntry aEntry)
    : m_saved(std::move(ReportsGateway::takingReport()))
{
    ReportsGateway::takingReport() = std::move(aEntry);
}

TScopedReportsGateway::~TScopedReportsGateway()
{
    ReportsGateway::takingReport() = std::move(m_saved);
}
