#include "ReportOutput.h"

#include "Report.h"
#include "ReportValue.h"

#include <QMutex>

using namespace Qt::StringLiterals;

namespace {

QMutex gOutputMutex;
TReportOutput::Output gOutput;
QString gSelectedPrinter;

} // namespace

void TReportOutput::SetOutput(Output aOutput)
{
    QMutexLocker lock(&gOutputMutex);
    gOutput = std::move(aOutput);
}

bool TReportOutput::HasOutput()
{
    QMutexLocker lock(&gOutputMutex);
    return bool(gOutput);
}

bool TReportOutput::Run(TReport& aReport, const TReportJob& aJob)
{
    Output output;
    TReportJob job = aJob;
    {
        QMutexLocker lock(&gOutputMutex);
        output = gOutput;
        if (job.printerName.isEmpty())
            job.printerName = gSelectedPrinter;
    }
    if (!output)
        throw EReportError(u"没有可用的打印输出"_s);
    return output(aReport, job);
}

QString TReportOutput::SelectedPrinter()
{
    QMutexLocker lock(&gOutputMutex);
    return gSelectedPrinter;
}

void TReportOutput::SetSelectedPrinter(const QString& aName)
{
    QMutexLocker lock(&gOutputMutex);
    gSelectedPrinter = aName;
}

TPrinterSelection::TPrinterSelection(const QString& aName)
    : m_previous(TReportOutput::SelectedPrinter())
{
    TReportOutput::SetSelectedPrinter(aName);
}

TPrinterSelection::~TPrinterSelection()
{
    TReportOutput::SetSelectedPrinter(m_previous);
}
