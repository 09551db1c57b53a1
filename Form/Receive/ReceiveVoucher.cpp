#include "ReceiveVoucher.h"

#include "MessageBox.h"
#include "WindowServices.h"
#include "report/Report.h"
#include "report/ReportPreviewFrm.h"

#include <QDir>

#include <stdexcept>

using namespace Qt::StringLiterals;

bool PrintReceiveVoucher(QWidget* aParent, const QString& aReportName, const QString& aTemplate,
                         const QString& aDataSetName, TClientDataSet* aDataSet, bool aPreview,
                         const TReportPrintOptions& aOptions,
                         const std::function<void()>& aPrepare)
{
    try {
        if (aPrepare)
            aPrepare();
        TReport report(aReportName);
        report.LoadFromFile(stationFolder() + u"/Report/"_s + aTemplate);
        report.BindDataSet(aDataSetName, aDataSet);
        report.PrepareReport();
        if (aPreview) {
            TReportPreviewForm preview(&report, aParent);
            preview.exec();
        } else if (!PrintPreparedReport(report.Prepared(), aOptions, aParent)) {
            throw std::runtime_error("not printed");
        }
        QDir::setCurrent(stationFolder());
        return true;
    } catch (...) {
        QDir::setCurrent(stationFolder());
        MsgBox(u"打印转单票据出错，请检查打印机是否正确！"_s, MB::ICONINFORMATION);
        return false;
    }
}
