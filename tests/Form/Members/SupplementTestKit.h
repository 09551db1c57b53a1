#pragma once

#include "FingerPrint.h"
#include "MemberFinger.h"
#include "WindowServices.h"
#include "report/Report.h"
#include "report/ReportOutput.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QStringList>
#include <QTableWidget>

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

// The goods drop-down open in the timed-item grid (after its Insert), or null.
inline QComboBox* timeGoodsBox(QTableWidget& aGrid)
{
    // The editor open in the current cell (closed ones linger until they are deleted).
    return qobject_cast<QComboBox*>(aGrid.indexWidget(aGrid.currentIndex()));
}

// The cashier picks the drop-down's entry aIndex; the grid takes it when the events ran.
inline void pickTimeGoods(QComboBox& aBox, int aIndex)
{
    aBox.setCurrentIndex(aIndex);
    emit aBox.activated(aIndex);
    QApplication::processEvents();
}

// The window's picture with the list of aBox drawn open under it (a popup is a window of its
// own, which the window's grab leaves out), saved when KIV_SCREENSHOTS names a folder.
inline void saveScreenshotWithList(QWidget& aWindow, QComboBox& aBox, const QString& aName)
{
    const QString folder = qEnvironmentVariable("KIV_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QPixmap picture = aWindow.grab();
    if (QWidget* popup = aBox.view()->window(); popup && popup != &aWindow && popup->isVisible()) {
        QPainter painter(&picture);
        painter.drawPixmap(aBox.mapTo(&aWindow, QPoint(0, aBox.height())), popup->grab());
    }
    QDir().mkpath(folder);
    picture.save(folder + QLatin1Char('/') + aName + QStringLiteral(".png"));
}

} // namespace supplement_test_kit
