#pragma once

#include "FingerPrint.h"
#include "MemberFinger.h"
#include "WindowServices.h"
#include "report/Report.h"
#include "report/ReportOutput.h"

#include <QDir>
#include <QStringList>

#include <memory>

// What the recharge windows' tests share: the receipts printed with the shipped templates,
// and a finger reader whose engine says when it is ended.
namespace supplement_test_kit {

// Every report printed while it lives, as its prepared pages' dump, with the templates of
// "Report" as the station ships them.
struct PrintedPages
{
    QStringList pages;
    QList<TReportJob> jobs;
    PrintedPages()
    {
        TReportOutput::SetOutput([this](TReport& aReport, const TReportJob& aJob) {
            if (!aReport.IsPrepared())
                aReport.PrepareReport();
            pages << aReport.Prepared().dump();
            jobs << aJob;
            return true;
        });
        windowServices().programFolder = [] {
            return QDir(QStringLiteral(KIV_RECEIVE_REPORT_DIR))
                .absoluteFilePath(QStringLiteral(".."));
        };
    }
    ~PrintedPages()
    {
        windowServices().programFolder = {};
        TReportOutput::SetOutput({});
    }
};

// The station's finger reader while it lives: the members' templates given, the engine of
// the last search (null before one starts) and whether it was ended.
struct FingerReader
{
    FakeFingerPrintIdentifier* engine = nullptr;
    bool ended = false;
    explicit FingerReader(const QList<TMemberFingerFinder::Template>& aTemplates)
    {
        struct Engine : FakeFingerPrintIdentifier
        {
            bool* ended = nullptr;
            ~Engine() override { *ended = true; }
        };
        fingerPrintDevices().identifier = [this]() -> std::unique_ptr<IFingerPrintIdentifier> {
            auto made = std::make_unique<Engine>();
            made->ended = &ended;
            ended = false;
            engine = made.get();
            return made;
        };
        TMemberFingerFinder::SetTemplateSource([aTemplates] { return aTemplates; });
    }
    ~FingerReader()
    {
        TMemberFingerFinder::SetTemplateSource({});
        fingerPrintDevices().identifier = {};
    }
};

} // namespace supplement_test_kit
