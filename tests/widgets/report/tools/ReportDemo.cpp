// report_demo <folder> [template]: the demo shop's checkout receipt as files:
// CheckOut.pdf, .xlsx, .csv and .html exported, CheckOut-printed.pdf through
// the PDF printer, and the prepared pages as text on the standard output.

#include "../../../server/routines/RoutinesFixture.h"
#include "../DemoReceipt.h"
#include "AppInfo.h"
#include "datamodules/SharedDataModules.h"
#include "report/ReportExport.h"
#include "report/ReportPrint.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: report_demo <folder> [template]\n");
        return 2;
    }
    const QDir out(args[1]);
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(out.path()));
        return 1;
    }
    const QString templateFile =
        args.size() > 2 ? args[2] : QStringLiteral(KIV_REPORT_TEMPLATES_DIR "/CheckOut.frf");
    try {
        QTemporaryDir station;
        TSharedDataModules modules(station.path());
        gShopID = u"001"_s;
        fillRows(modules.Cds().cdsShop, {{{u"F_ID"_s, u"001"_s},
                                          {u"F_NAME"_s, u"总店"_s},
                                          {u"F_ADDRESS"_s, u"人民路88号"_s},
                                          {u"F_PHONE"_s, u"0755-88000000"_s},
                                          {u"F_TITLE"_s, u"悦心保健沐足"_s}}});
        TDemoReceipt demo;
        TReport report(u"frReportCheckOut"_s);
        report.LoadFromFile(templateFile);
        demo.bind(report);
        TDemoReceipt::fillMemos(report);
        FillReportShopInfo(report);
        report.PrepareReport();
        const std::pair<const char*, ReportExport::Format> files[] = {
            {"CheckOut.pdf", ReportExport::Format::Pdf},
            {"CheckOut.xlsx", ReportExport::Format::Xlsx},
            {"CheckOut.csv", ReportExport::Format::Csv},
            {"CheckOut.html", ReportExport::Format::Html},
        };
        for (const auto& [name, format] : files)
            ReportExport::toFile(report.Prepared(), out.filePath(QString::fromLatin1(name)),
                                 format);
        TReportPrintOptions print;
        print.outputFileName = out.filePath(u"CheckOut-printed.pdf"_s);
        if (!PrintPreparedReport(report.Prepared(), print))
            return 1;
        std::fputs(report.Prepared().dump().toUtf8().constData(), stdout);
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
