#pragma once

#include "Report.h"
#include "ReportExpression.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>

#include <memory>
#include <vector>

class TClientDataSet;
class TField;

// The process-wide variables every report sees, by lower-case name.
QHash<QString, std::pair<QString, TReportValue>>& reportGlobalVariables();

// Fills the pages of a report from its template, bound datasets and
// variables. Internal to TReport.
class TReportEngine
{
public:
    TReportEngine(TReport& aReport, const TReportProgress& aProgress);
    ~TReportEngine();

    std::unique_ptr<TPreparedReport> run();

    // The band order rules alone (which header belongs to which data band),
    // so that a template is refused when it is loaded. Raises EReportError.
    static void checkStructure(const TReportTemplate& aTemplate, const QString& aSource);

private:
    struct CompiledObject
    {
        const TReportObject* object = nullptr;
        std::vector<report::TTemplateText> lines;
        report::TTemplateText data;
        int font = 0;
    };
    struct Band
    {
        const TReportBand* band = nullptr;
        std::vector<CompiledObject> objects;
        TClientDataSet* dataSet = nullptr; // data bands; not owned
        Band* owner = nullptr;      // headers, footers, groups: their data band; detail: its master
        report::TExprPtr condition; // group header
        std::vector<std::pair<const TField*, const TField*>> link;   // detail, master
        std::vector<std::unique_ptr<report::TAggregate>> aggregates; // footers: theirs
        int line = 0;
    };
    struct Group
    {
        Band* header = nullptr;
        Band* footer = nullptr;
    };
    struct Detail
    {
        Band* header = nullptr;
        Band* data = nullptr;
        Band* footer = nullptr;
    };
    struct Region
    {
        Band* header = nullptr;
        std::vector<Group> groups;
        Band* data = nullptr;
        std::vector<Detail> details;
        Band* footer = nullptr;
    };
    struct Plan
    {
        const TReportPage* page = nullptr;
        Band* title = nullptr;
        Band* pageHeader = nullptr;
        Band* pageFooter = nullptr;
        Band* summary = nullptr;
        std::vector<Region> regions;
        std::vector<std::unique_ptr<Band>> bands;
    };
    struct Output
    {
        double height = 0;
        std::vector<TPreparedObject> objects;
    };
    class PositionGuard;

    static void buildPlan(Plan& plan, const TReportPage& page, const QString& source);

    // Compiling: parse every text, resolve its names, attach aggregates.
    void compile();
    void compileBand(Plan& plan, Band& band);
    void resolve(report::TExprNode& root, const Band* context, Band& band, Plan& plan,
                 const QString& objectName, const QString& source);
    std::vector<TClientDataSet*> chainOf(const Band* band) const;
    Band* findDataBand(Plan& plan, const QString& name) const;
    bool hasAbsentDataSet(const Band* band) const;
    Band* defaultAggregateSource(Plan& plan, Band& band) const;

    // Filling
    void fillPass();
    void fillPlan(Plan& plan);
    void fillRegion(Plan& plan, Region& region);
    void fillDetail(Plan& plan, Region& region, Detail& detail);
    void placeBand(Plan& plan, Band& band);
    void commit(const Band& band, Output& out, double top);
    Output render(Band& band);
    void shiftBelowStretched(const Band& band, Output& out) const;
    void renderMemo(const CompiledObject& c, TPreparedObject& out);
    void beginPage(Plan& plan, bool first);
    void finishPage(Plan& plan);
    void newPage(Plan& plan);
    void resetAggregates(Band* footer);
    void accumulate(Band& dataBand);
    bool linkMatches(const Band& detail) const;
    void progress();

    QString evalText(const CompiledObject& c, const report::TTemplateText& text,
                     bool* numeric = nullptr);
    [[noreturn]] void failAt(const QString& objectName, const QString& expression,
                             const QString& reason) const;
    QString sourceName() const;

    const QFontMetricsF& metrics(int font);
    QFont qfont(int font) const;
    int fontIndex(const TReportFont& font);

    TReport& m_report;
    TReportProgress m_progress;
    std::vector<std::unique_ptr<Plan>> m_plans;
    QHash<QString, TReportValue> m_variables;
    QHash<const Band*, std::vector<report::TAggregate*>> m_sources; // data band -> aggregates fed
    // Where each aggregate is written (object, expression), for the messages.
    QHash<const report::TAggregate*, std::pair<QString, QString>> m_aggregateSources;
    std::vector<TReportFont> m_fonts;
    bool m_usesTotalPages = false;

    std::unique_ptr<TPreparedReport> m_out;
    report::TEvalContext m_ctx;
    TPreparedPage* m_page = nullptr;
    const TReportPage* m_pageTemplate = nullptr;
    double m_y = 0;
    bool m_pageHasBody = false;
    int m_rows = 0;

    QImage m_device;
    std::vector<std::unique_ptr<QFontMetricsF>> m_metrics;
    QHash<QString, std::shared_ptr<const TBarcodeShape>> m_barcodes;
};
