/*
 * Lays a report template out into prepared pages by walking the bound datasets row by row. run
 * compiles first: buildPlan sorts a page's bands into regions, then compileBand parses their texts
 * and resolve binds names to fields, variables, system values or aggregates. fillPass then walks
 * the plans, with placeBand rendering a band, breaking the page when it does not fit and
 * committing its objects. The steps share m_ctx, m_page and m_y, so the order of placing,
 * accumulating and resetting decides what footers print. A template that uses the total page count
 * is filled twice.
 */
#include "ReportEngine.h"

#include "ReportBarcode.h"
#include "ReportFormat.h"
#include "ReportPainter.h"
#include "dataset/ClientDataSet.h"

#include <QGuiApplication>
#include <QTextLayout>

#include <algorithm>

using namespace Qt::StringLiterals;
using report::TAggregate;
using report::TExprNode;

namespace {

// Text is measured at a resolution fine enough that hinting plays no part, so
// that a page breaks its lines alike on every device that later draws it.
constexpr double kLayoutDpi = 720;
// Device pixels per millimetre, about 28.35, so 50 mm of text width is about 1417 pixels. Template
// sizes are in millimetres and are converted only to measure text.
constexpr double kPxPerMm = kLayoutDpi / 25.4;
// Data rows between two progress calls; beginPage reports every new page besides.
constexpr int kProgressEvery = 100;

// The kinds in which resolve accepts an aggregate. They are placed after the rows they cover, so
// the totals are complete when their text is evaluated.
bool isFooterKind(TBandKind kind)
{
    return kind == TBandKind::GroupFooter || kind == TBandKind::MasterFooter ||
           kind == TBandKind::DetailFooter || kind == TBandKind::ReportSummary ||
           kind == TBandKind::PageFooter;
}

bool isDataKind(TBandKind kind)
{
    return kind == TBandKind::MasterData || kind == TBandKind::DetailData;
}

[[noreturn]] void structureError(const QString& source, const QString& band, const QString& what)
{
    throw EReportError(u"报表\"%1\"中数据带\"%2\"有误: %3"_s.arg(source, band, what));
}

// resolve looks here last, so a field in scope or a variable named "Date" hides the system value.
const std::pair<QString, report::TSystemValue> kSystemNames[] = {
    {u"Date"_s, report::TSystemValue::Date}, {u"Time"_s, report::TSystemValue::Time},
    {u"Page"_s, report::TSystemValue::Page}, {u"TotalPages"_s, report::TSystemValue::TotalPages},
    {u"Line"_s, report::TSystemValue::Line},
};

TAggregate::Func aggregateFunc(const QString& name)
{
    if (name == u"COUNT"_s)
        return TAggregate::Func::Count;
    if (name == u"AVG"_s)
        return TAggregate::Func::Avg;
    if (name == u"MIN"_s)
        return TAggregate::Func::Min;
    if (name == u"MAX"_s)
        return TAggregate::Func::Max;
    return TAggregate::Func::Sum;
}

// The format applies to numbers and date-times only. A text value in a memo with a number format
// prints unchanged instead of failing.
QString displayText(const TReportValue& v, const QString& format)
{
    if (!format.isEmpty()) {
        if (v.isNumber())
            return ReportFormat::formatFloat(format, v.toMoney());
        if (v.kind() == TReportValue::Kind::DateTime)
            return ReportFormat::formatDateTime(format, v.toDateTime());
    }
    return v.toText();
}

} // namespace

// Puts every walked dataset's cursor back where the window left it, masters
// before their details, whatever way the preparation ends.
class TReportEngine::PositionGuard
{
public:
    explicit PositionGuard(std::vector<TClientDataSet*> dataSets)
    {
        // Moving a master can move the cursor of its details, so a detail restored first could
        // lose its row again.
        std::stable_sort(dataSets.begin(), dataSets.end(),
                         [](TClientDataSet* a, TClientDataSet* b) { return depth(a) < depth(b); });
        for (TClientDataSet* ds : dataSets) {
            // Several bands may walk one dataset. It is saved once, with one DisableControls and
            // the one EnableControls that undoes it.
            if (std::any_of(m_saved.begin(), m_saved.end(),
                            [ds](const auto& s) { return s.first == ds; }))
                continue;
            // A closed or empty dataset keeps an invalid mark; the destructor then leaves its
            // cursor alone but still enables its controls.
            TBookmark mark;
            if (ds->Active() && !ds->IsEmpty())
                mark = ds->GetBookmark();
            ds->DisableControls();
            m_saved.emplace_back(ds, mark);
        }
    }
    ~PositionGuard()
    {
        for (auto& [ds, mark] : m_saved) {
            // The destructor can run while an EReportError or EAbort is unwinding. An exception
            // leaving it would end the program, and the datasets still to come would keep their
            // controls disabled.
            try {
                if (mark.isValid() && ds->Active() && ds->BookmarkValid(mark))
                    ds->GotoBookmark(mark);
            } catch (...) {
                // A row that went away meanwhile: the cursor stays where it is.
            }
            ds->EnableControls();
        }
    }
    PositionGuard(const PositionGuard&) = delete;
    PositionGuard& operator=(const PositionGuard&) = delete;

private:
    // The number of masters above ds: 0 for a dataset of its own, 1 for its detail. The limit of
    // 16 ends the walk should the links form a ring.
    static int depth(const TClientDataSet* ds)
    {
        int d = 0;
        for (const TClientDataSet* m = ds->MasterSource(); m && d < 16; m = m->MasterSource())
            ++d;
        return d;
    }
    std::vector<std::pair<TClientDataSet*, TBookmark>> m_saved;
};

TReportEngine::TReportEngine(TReport& aReport, const TReportProgress& aProgress)
    : m_report(aReport), m_progress(aProgress), m_device(1, 1, QImage::Format_RGB32)
{
    // The image is a single pixel because only its resolution counts: 720 / 0.0254 rounds to 28346
    // dots per metre. Font metrics and text layouts take their scale from it.
    const int dpm = qRound(kLayoutDpi / 0.0254);
    m_device.setDotsPerMeterX(dpm);
    m_device.setDotsPerMeterY(dpm);
}

TReportEngine::~TReportEngine() = default;

// The file name goes first, then the template's own name, then the component name. Error messages
// use the result, and the prepared report takes it as its name.
QString TReportEngine::sourceName() const
{
    if (!m_report.m_fileName.isEmpty())
        return m_report.m_fileName;
    if (!m_report.m_template.name.isEmpty())
        return m_report.m_template.name;
    return m_report.m_name;
}

// Always throws, and the callers count on that: resolve uses a field pointer right after the check
// that would have ended here.
void TReportEngine::failAt(const QString& objectName, const QString& expression,
                           const QString& reason) const
{
    throw EReportError(u"报表\"%1\"中对象\"%2\"的表达式\"%3\"有误: %4"_s.arg(
        sourceName(), objectName, expression, reason));
}

// ---------------------------------------------------------------- structure

void TReportEngine::buildPlan(Plan& plan, const TReportPage& page, const QString& source)
{
    // The plan points into the template, to the page, its bands and later their objects, so the
    // template must outlive the plan and stay unchanged while the plan is in use.
    plan.page = &page;
    // Headers stand before the data band they belong to, so they wait in these pending slots until
    // it arrives. One still waiting after the last band is an error.
    Band* pendingHeader = nullptr;
    std::vector<Band*> pendingGroups;
    Band* pendingDetailHeader = nullptr;
    int current = -1;
    size_t footersSeen = 0;
    auto single = [&](Band*& slot, Band* b, const QString& what) {
        if (slot)
            structureError(source, b->band->name, u"%1只能有一个"_s.arg(what));
        slot = b;
    };
    // The reference holds only until another region is appended, so each case asks for it anew.
    auto region = [&](Band* b) -> Region& {
        if (current < 0)
            structureError(source, b->band->name, u"它之前没有主数据带(masterData)"_s);
        return plan.regions[size_t(current)];
    };
    for (const TReportBand& tb : page.bands) {
        // Each Band is allocated on its own, so the pointers kept in regions, owners and m_sources
        // stay valid while plan.bands grows.
        plan.bands.push_back(std::make_unique<Band>());
        Band* b = plan.bands.back().get();
        b->band = &tb;
        switch (tb.kind) {
        case TBandKind::ReportTitle:
            single(plan.title, b, u"报表标题带"_s);
            break;
        case TBandKind::PageHeader:
            single(plan.pageHeader, b, u"页眉带"_s);
            break;
        case TBandKind::PageFooter:
            single(plan.pageFooter, b, u"页脚带"_s);
            break;
        case TBandKind::ReportSummary:
            single(plan.summary, b, u"报表汇总带"_s);
            break;
        case TBandKind::MasterHeader:
            single(pendingHeader, b, u"主数据头"_s);
            break;
        case TBandKind::GroupHeader:
            pendingGroups.push_back(b);
            break;
        case TBandKind::MasterData: {
            Region r;
            r.header = pendingHeader;
            r.data = b;
            for (Band* g : pendingGroups)
                r.groups.push_back({g, nullptr});
            if (r.header)
                r.header->owner = b;
            // The owner is the data band whose dataset a header or footer reads; chainOf follows
            // it to find the fields in scope.
            for (Band* g : pendingGroups)
                g->owner = b;
            pendingHeader = nullptr;
            pendingGroups.clear();
            plan.regions.push_back(std::move(r));
            current = int(plan.regions.size()) - 1;
            footersSeen = 0;
            break;
        }
        case TBandKind::DetailHeader:
            // Called only for its error: a detail header needs a master data band above it.
            region(b);
            single(pendingDetailHeader, b, u"明细数据头"_s);
            break;
        case TBandKind::DetailData: {
            Region& r = region(b);
            b->owner = r.data;
            if (pendingDetailHeader)
                pendingDetailHeader->owner = b;
            r.details.push_back({pendingDetailHeader, b, nullptr});
            pendingDetailHeader = nullptr;
            break;
        }
        case TBandKind::DetailFooter: {
            Region& r = region(b);
            // A detail footer closes the nearest detail above it, and each detail takes one at
            // most.
            if (r.details.empty() || r.details.back().footer)
                structureError(source, tb.name, u"它之前没有对应的明细数据带(detailData)"_s);
            r.details.back().footer = b;
            b->owner = r.details.back().data;
            break;
        }
        case TBandKind::GroupFooter: {
            Region& r = region(b);
            if (footersSeen >= r.groups.size())
                structureError(source, tb.name, u"它没有对应的分组头(groupHeader)"_s);
            // Footers close the groups from the inside out. With two groups, the first footer goes
            // to index 2 - 1 - 0 = 1, the inner group, and the second to index 0; a third is
            // refused above.
            r.groups[r.groups.size() - 1 - footersSeen].footer = b;
            ++footersSeen;
            b->owner = r.data;
            break;
        }
        case TBandKind::MasterFooter: {
            Region& r = region(b);
            if (r.footer)
                structureError(source, tb.name, u"主数据脚只能有一个"_s);
            r.footer = b;
            b->owner = r.data;
            break;
        }
        }
    }
    if (pendingHeader)
        structureError(source, pendingHeader->band->name, u"它之后没有主数据带(masterData)"_s);
    if (!pendingGroups.empty())
        structureError(source, pendingGroups.front()->band->name,
                       u"它之后没有主数据带(masterData)"_s);
    if (pendingDetailHeader)
        structureError(source, pendingDetailHeader->band->name,
                       u"它之后没有明细数据带(detailData)"_s);
}

void TReportEngine::checkStructure(const TReportTemplate& aTemplate, const QString& aSource)
{
    // The plans are built only for the errors buildPlan raises and are then dropped. No dataset or
    // expression is looked at here.
    for (const TReportPage& page : aTemplate.pages) {
        Plan plan;
        buildPlan(plan, page, aSource);
    }
}

// ---------------------------------------------------------------- compiling

std::vector<TClientDataSet*> TReportEngine::chainOf(const Band* band) const
{
    // The innermost dataset comes first. A detail band, its header or its footer gives detail then
    // master, so a detail field hides a master field of the same name. A band without an owner,
    // such as the report summary, gives an empty chain.
    std::vector<TClientDataSet*> chain;
    const Band* data = band && isDataKind(band->band->kind) ? band : (band ? band->owner : nullptr);
    while (data) {
        if (data->dataSet)
            chain.push_back(data->dataSet);
        data = data->band->kind == TBandKind::DetailData ? data->owner : nullptr;
    }
    return chain;
}

bool TReportEngine::hasAbsentDataSet(const Band* band) const
{
    // One missing dataset anywhere on the way up is enough: a detail under an absent optional
    // master counts as absent too.
    const Band* data = band && isDataKind(band->band->kind) ? band : (band ? band->owner : nullptr);
    for (; data; data = data->band->kind == TBandKind::DetailData ? data->owner : nullptr)
        if (!data->dataSet)
            return true;
    return false;
}

TReportEngine::Band* TReportEngine::findDataBand(Plan& plan, const QString& name) const
{
    for (auto& b : plan.bands)
        if (isDataKind(b->band->kind) && b->band->name.compare(name, Qt::CaseInsensitive) == 0)
            return b.get();
    return nullptr;
}

TReportEngine::Band* TReportEngine::defaultAggregateSource(Plan& plan, Band& band) const
{
    // These bands have no owner, so an aggregate that names no band covers the last master data
    // band of the page.
    if (band.band->kind == TBandKind::ReportSummary || band.band->kind == TBandKind::PageFooter) {
        Band* last = nullptr;
        for (auto& b : plan.bands)
            if (b->band->kind == TBandKind::MasterData)
                last = b.get();
        return last;
    }
    return band.owner;
}

void TReportEngine::resolve(TExprNode& node, const Band* context, Band& band, Plan& plan,
                            const QString& objectName, const QString& source)
{
    const std::vector<TClientDataSet*> chain = chainOf(context);
    const bool absent = hasAbsentDataSet(context);
    auto fail = [&](const QString& reason) { failAt(objectName, source, reason); };
    std::function<void(TExprNode&, const std::vector<TClientDataSet*>&, bool)> visit;
    visit = [&](TExprNode& n, const std::vector<TClientDataSet*>& scope, bool inAggregate) {
        if (n.kind == TExprNode::Kind::Name) {
            // A qualified name skips the scope and may read any bound dataset, at whatever row its
            // cursor stands when the text is evaluated.
            if (!n.member.isEmpty()) {
                TClientDataSet* ds = m_report.BoundDataSet(n.name);
                if (!ds)
                    fail(u"数据集\"%1\"不存在"_s.arg(n.name));
                TField* f = ds->FindField(n.member);
                if (!f)
                    fail(u"数据集\"%1\"没有字段\"%2\""_s.arg(n.name, n.member));
                n.resolved = TExprNode::Resolved::Field;
                n.field = f;
                return;
            }
            // Unqualified names are tried as fields in scope, then variables, then system values;
            // the first match wins.
            for (TClientDataSet* ds : scope) {
                if (TField* f = ds->FindField(n.name)) {
                    n.resolved = TExprNode::Resolved::Field;
                    n.field = f;
                    return;
                }
            }
            if (auto it = m_variables.constFind(n.name.toLower()); it != m_variables.constEnd()) {
                n.resolved = TExprNode::Resolved::Variable;
                // The node keeps an address inside m_variables, so the hash must not change once
                // names are being resolved. compile fills it completely beforehand.
                n.variable = &it.value();
                return;
            }
            for (const auto& [name, value] : kSystemNames) {
                if (name.compare(n.name, Qt::CaseInsensitive) == 0) {
                    n.resolved = TExprNode::Resolved::System;
                    n.system = value;
                    // Noted here so that run knows a second pass is needed; without such a name
                    // one pass will do.
                    if (value == report::TSystemValue::TotalPages)
                        m_usesTotalPages = true;
                    return;
                }
            }
            // A closed or absent dataset prints no rows; its names stay empty.
            if (absent || std::any_of(scope.begin(), scope.end(),
                                      [](TClientDataSet* ds) { return !ds->Active(); })) {
                n.kind = TExprNode::Kind::Literal;
                n.value = TReportValue();
                return;
            }
            fail(u"未知的字段或变量\"%1\""_s.arg(n.name));
        }
        if (n.kind == TExprNode::Kind::Aggregate) {
            if (inAggregate)
                fail(u"汇总函数不能嵌套"_s);
            if (!isFooterKind(band.band->kind))
                fail(u"汇总函数%1只能用在数据脚、分组脚、报表汇总或页脚带中"_s.arg(n.name));
            Band* sourceBand = nullptr;
            TExprNode* argument = n.args.empty() ? nullptr : n.args[0].get();
            auto bandArgument = [&](TExprNode* a) -> Band* {
                if (!a || a->kind != TExprNode::Kind::Name || !a->member.isEmpty())
                    return nullptr;
                return findDataBand(plan, a->name);
            };
            // Two arguments, as in SUM(Amount, Band1), name the band to cover. COUNT(Band1) names
            // it with its only argument; if that is no data band's name, it stays an expression.
            if (n.args.size() == 2) {
                sourceBand = bandArgument(n.args[1].get());
                if (!sourceBand)
                    fail(u"汇总函数%1的第二个参数应为数据带名称"_s.arg(n.name));
            } else if (n.name == u"COUNT"_s && argument) {
                if (Band* b = bandArgument(argument)) {
                    sourceBand = b;
                    argument = nullptr;
                }
            }
            if (!sourceBand)
                sourceBand = defaultAggregateSource(plan, band);
            if (!sourceBand)
                fail(u"汇总函数%1没有可汇总的数据带"_s.arg(n.name));
            // The argument is resolved in the scope of the band being summed, not of the footer,
            // so a report summary can total a field its own empty chain would not find.
            if (argument)
                visit(*argument, chainOf(sourceBand), true);
            band.aggregates.push_back(
                std::make_unique<TAggregate>(aggregateFunc(n.name), argument));
            // The band owns the aggregate and three others point to it: the node reads the result,
            // m_sources feeds it rows, and m_aggregateSources says which object and expression to
            // name in an error.
            n.aggregate = band.aggregates.back().get();
            m_sources[sourceBand].push_back(n.aggregate);
            m_aggregateSources.insert(n.aggregate, {objectName, source});
            return;
        }
        for (auto& a : n.args)
            visit(*a, scope, inAggregate);
    };
    visit(node, chain, false);
}

void TReportEngine::compileBand(Plan& plan, Band& band)
{
    const TReportBand& tb = *band.band;
    const QString source = sourceName();
    if (!tb.link.isEmpty() && band.dataSet) {
        TClientDataSet* master = band.owner ? band.owner->dataSet : nullptr;
        // The detail field stands left and the master field right, with pairs split by semicolons:
        // "OrderId=Id;Year=Year" gives two pairs, and both must match.
        for (const QString& pair : tb.link.split(u';', Qt::SkipEmptyParts)) {
            const QStringList sides = pair.split(u'=');
            const TField* detail =
                sides.size() == 2 ? band.dataSet->FindField(sides[0].trimmed()) : nullptr;
            const TField* masterField =
                sides.size() == 2 && master ? master->FindField(sides[1].trimmed()) : nullptr;
            // With its optional master absent the link stays empty. That does no harm, as
            // fillRegion returns before it reaches the detail.
            if (!master && band.owner && band.owner->band->optional)
                break;
            if (!detail || !masterField)
                structureError(source, tb.name, u"关联\"%1\"中的字段不存在"_s.arg(pair));
            band.link.emplace_back(detail, masterField);
        }
    }
    const Band* context = tb.kind == TBandKind::GroupHeader ? band.owner : &band;
    if (tb.kind == TBandKind::GroupHeader) {
        try {
            band.condition = report::parseExpression(tb.condition);
        } catch (const EReportError& e) {
            failAt(tb.name, tb.condition, e.message());
        }
        resolve(*band.condition, band.owner, band, plan, tb.name, tb.condition);
    }
    for (const TReportObject& o : tb.objects) {
        CompiledObject c;
        c.object = &o;
        // Fonts are registered while compiling, because fillPass copies m_fonts into the output
        // before the first band is rendered.
        c.font = fontIndex(o.font);
        auto parse = [&](const QString& text) {
            report::TTemplateText t;
            try {
                t = report::parseTemplateText(text);
            } catch (const EReportError& e) {
                failAt(o.name, text, e.message());
            }
            // Parts without an expression are literal text and need no resolving.
            for (report::TTextPart& part : t)
                if (part.expr)
                    resolve(*part.expr, context, band, plan, o.name, part.text);
            return t;
        };
        if (o.kind == TObjectKind::Memo)
            for (const QString& line : o.lines)
                c.lines.push_back(parse(line));
        if (o.kind == TObjectKind::Barcode || o.kind == TObjectKind::QRCode)
            c.data = parse(o.data);
        band.objects.push_back(std::move(c));
    }
}

void TReportEngine::compile()
{
    // Later inserts replace earlier ones under the same key: the template's value gives way to the
    // process-wide one, and that to the report's own.
    m_variables.clear();
    for (const TReportVariable& v : m_report.m_template.variables)
        m_variables.insert(v.name.toLower(), TReportValue::fromText(v.value));
    for (auto it = reportGlobalVariables().cbegin(); it != reportGlobalVariables().cend(); ++it)
        m_variables.insert(it.key(), it.value().second);
    for (auto it = m_report.m_variables.cbegin(); it != m_report.m_variables.cend(); ++it)
        m_variables.insert(it.key(), it.value().second);
    for (const TReportPage& page : m_report.m_template.pages) {
        auto plan = std::make_unique<Plan>();
        buildPlan(*plan, page, sourceName());
        // Every data band knows its dataset before any name is resolved:
        // a group header stands before the band whose fields it reads.
        for (auto& band : plan->bands) {
            const TReportBand& tb = *band->band;
            if (!isDataKind(tb.kind))
                continue;
            band->dataSet = m_report.BoundDataSet(tb.dataSet);
            // An optional band may lack its dataset. It stays in the plan, resolve turns the names
            // it cannot find into empty values, and the fill skips its rows.
            if (!band->dataSet && tb.optional)
                continue;
            if (!band->dataSet)
                throw EReportError(u"报表\"%1\"中数据带\"%2\"使用的数据集\"%3\"不存在"_s.arg(
                    sourceName(), tb.name, tb.dataSet));
        }
        for (auto& band : plan->bands)
            compileBand(*plan, *band);
        m_plans.push_back(std::move(plan));
    }
}

// ---------------------------------------------------------------- filling

void TReportEngine::progress()
{
    // EAbort passes up through fillPass and run, so no pages are returned and PositionGuard puts
    // the cursors back.
    if (m_progress && !m_progress(int(m_out->pages.size()), m_rows))
        throw EAbort(u"报表生成已取消"_s);
}

void TReportEngine::resetAggregates(Band* footer)
{
    // A group, detail or page without a footer passes null here.
    if (!footer)
        return;
    for (auto& a : footer->aggregates)
        a->reset();
}

void TReportEngine::accumulate(Band& dataBand)
{
    // Called after the row's band is placed. If that placing breaks the page, the old page's
    // footer prints without the row, beginPage resets the footer's totals, and the row then counts
    // on the page where it stands.
    const auto it = m_sources.constFind(&dataBand);
    if (it == m_sources.constEnd())
        return;
    for (TAggregate* a : it.value()) {
        try {
            a->add(m_ctx);
        } catch (const EReportError& e) {
            const auto& [object, expression] = m_aggregateSources.value(a);
            failAt(object, expression, e.message());
        }
    }
}

bool TReportEngine::linkMatches(const Band& detail) const
{
    // A detail without link pairs matches each row, which leaves the choice of rows to the
    // dataset's own filter and master link.
    for (const auto& [d, m] : detail.link)
        if (TReportValue::compare(TReportValue::fromField(*d), TReportValue::fromField(*m)) != 0)
            return false;
    return true;
}

QString TReportEngine::evalText(const CompiledObject& c, const report::TTemplateText& text,
                                bool* numeric)
{
    QString out;
    for (const report::TTextPart& part : text) {
        if (!part.expr) {
            out += part.text;
            continue;
        }
        TReportValue v;
        try {
            v = report::evaluate(*part.expr, m_ctx);
        } catch (const EReportError& e) {
            failAt(c.object->name, part.text, e.message());
        }
        if (numeric)
            *numeric = text.size() == 1 && v.isNumber();
        out += displayText(v, c.object->format);
    }
    return out;
}

int TReportEngine::fontIndex(const TReportFont& font)
{
    // Equal fonts share one index, which also selects the entry in m_metrics and in the fonts of
    // the prepared report.
    const auto it = std::find(m_fonts.begin(), m_fonts.end(), font);
    if (it != m_fonts.end())
        return int(it - m_fonts.begin());
    m_fonts.push_back(font);
    return int(m_fonts.size() - 1);
}

QFont TReportEngine::qfont(int font) const
{
    const TReportFont& f = m_fonts[size_t(font)];
    return ReportPainter::font(f, f.size);
}

const QFontMetricsF& TReportEngine::metrics(int font)
{
    if (m_metrics.size() <= size_t(font))
        m_metrics.resize(size_t(font) + 1);
    // The metrics are built on first use and held by pointer, so a reference given out earlier
    // survives a later resize.
    auto& m = m_metrics[size_t(font)];
    if (!m)
        m = std::make_unique<QFontMetricsF>(qfont(font), &m_device);
    return *m;
}

void TReportEngine::renderMemo(const CompiledObject& c, TPreparedObject& out)
{
    const TReportObject& o = *c.object;
    QString text;
    // Only a memo of one template line can be marked numeric; several lines are joined as plain
    // text.
    if (c.lines.size() == 1) {
        text = evalText(c, c.lines[0], &out.numeric);
    } else {
        QStringList parts;
        for (const auto& line : c.lines)
            parts.append(evalText(c, line));
        text = parts.join(u'\n');
    }
    out.text = text;
    out.font = c.font;
    out.frame = o.frame;
    out.align = o.align;
    out.fill = o.fill;
    const QFontMetricsF& fm = metrics(c.font);
    // The padding is taken off both sides, and a memo narrower than that gets width 0 instead of a
    // negative one.
    const double width = qMax(0.0, o.rect.width() - 2 * kMemoPaddingX) * kPxPerMm;
    // Line breaks inside a field's value split here too, just like the lines of the template.
    for (const QString& paragraph : text.split(u'\n')) {
        if (!o.wordWrap || paragraph.isEmpty() || fm.horizontalAdvance(paragraph) <= width) {
            out.lines.append(paragraph);
            continue;
        }
        QTextLayout layout(paragraph, qfont(c.font), &m_device);
        QTextOption option;
        // Breaks between words where it can, and inside a word that is wider than the memo.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        while (true) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(width);
            QString piece = paragraph.mid(line.textStart(), line.textLength());
            // Spaces left at the break would otherwise count in the width of a right-aligned or
            // centred line.
            while (piece.endsWith(u' '))
                piece.chop(1);
            out.lines.append(piece);
        }
        layout.endLayout();
    }
    out.lineHeight = fm.height() / kPxPerMm;
    // Three lines of 4 mm need 12 mm plus the padding above and below. A stretching memo only
    // grows; with less text it keeps its template height.
    const double needed = out.lines.size() * out.lineHeight + 2 * kMemoPaddingY;
    if (o.stretch && needed > out.rect.height())
        out.rect.setHeight(needed);
}

TReportEngine::Output TReportEngine::render(Band& band)
{
    Output result;
    result.height = band.band->height;
    for (const CompiledObject& c : band.objects) {
        const TReportObject& o = *c.object;
        TPreparedObject p;
        p.kind = o.kind;
        p.name = o.name;
        // Still relative to the band; commit moves it to its place on the page.
        p.rect = o.rect;
        switch (o.kind) {
        case TObjectKind::Memo:
            renderMemo(c, p);
            break;
        case TObjectKind::Line:
        case TObjectKind::Rect:
            p.lineWidth = o.lineWidth;
            p.lineColor = o.lineColor;
            p.fill = o.fill;
            break;
        case TObjectKind::Picture:
        case TObjectKind::Chart:
            p.picture = o.picture;
            p.keepAspect = o.keepAspect;
            p.frame = o.frame;
            break;
        case TObjectKind::Barcode:
        case TObjectKind::QRCode: {
            p.text = evalText(c, c.data);
            p.font = c.font;
            p.showText = o.showText;
            p.lineHeight = metrics(c.font).height() / kPxPerMm;
            // Type and text together identify a symbol, so a band rendered again after a page
            // break, or in the second pass, reuses the shape instead of encoding it anew.
            const QString key = o.barcodeType + u'\n' + p.text;
            auto it = m_barcodes.constFind(key);
            if (it == m_barcodes.constEnd()) {
                try {
                    it = m_barcodes.insert(key, ReportBarcode::encode(o.barcodeType, p.text));
                } catch (const EReportError& e) {
                    failAt(o.name, o.data, e.message());
                }
            }
            p.barcode = it.value();
            break;
        }
        }
        result.objects.push_back(std::move(p));
    }
    shiftBelowStretched(band, result);
    return result;
}

void TReportEngine::shiftBelowStretched(const Band& band, Output& out) const
{
    // What stands below a memo that grew moves down with it, so that a
    // two-line address does not run into the line under it.
    std::vector<size_t> order(out.objects.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Objects are taken from top to bottom by their template position, so whatever can push an
    // object down has been dealt with before it. Objects at the same height keep their order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return band.objects[a].object->rect.top() < band.objects[b].object->rect.top();
    });
    std::vector<std::pair<double, double>> grown; // original bottom, its shift plus growth
    // Takes the largest shift among the grown objects that ended at or above y, not the sum: two
    // memos side by side growing by 5 and 3 push what follows down by 5.
    auto shiftAt = [&](double y) {
        double shift = 0;
        for (const auto& [bottom, total] : grown)
            if (bottom <= y + 1e-6)
                shift = qMax(shift, total);
        return shift;
    };
    for (size_t i : order) {
        const QRectF& original = band.objects[i].object->rect;
        TPreparedObject& o = out.objects[i];
        const double shift = shiftAt(original.top());
        const double growth = o.rect.height() - original.height();
        o.rect.translate(0, shift);
        // A memo from 0 to 5 that grows to 10 records bottom 5 and total 5, so a line at 5 moves
        // to 10, while an object beside it at 0 stays. The shift is included so that growth adds
        // up down a column.
        if (growth > 1e-6)
            grown.emplace_back(original.bottom(), shift + growth);
    }
    // The gap below the lowest object is kept: a band of 8 with that memo becomes 13. The loop
    // after it extends the band to any object that still reaches lower.
    out.height = band.band->height + shiftAt(band.band->height);
    for (const TPreparedObject& o : out.objects)
        out.height = qMax(out.height, o.rect.bottom());
}

void TReportEngine::placeBand(Plan& plan, Band& band)
{
    const TReportPage& page = *plan.page;
    // Skipped on a page without body bands, so a first band that asks for a new page does not
    // leave an empty one behind.
    if (band.band->startNewPage && m_pageHasBody)
        newPage(plan);
    Output out = render(band);
    // The space for the page footer is held back: on a page of 297 with a bottom margin of 10 and
    // a footer of 15, the body ends at 272.
    const double bottom =
        page.height - page.marginBottom - (plan.pageFooter ? plan.pageFooter->band->height : 0);
    // A band taller than the page is placed anyway once the page is empty, as another break would
    // gain nothing. A roll page has no bottom and never breaks here.
    if (!page.roll && m_pageHasBody && m_y + out.height > bottom + 1e-6) {
        newPage(plan);
        // Rendered again because the page number has changed and the texts may show it.
        out = render(band);
    }
    commit(band, out, m_y);
    m_y += out.height;
    m_pageHasBody = true;
}

void TReportEngine::commit(const Band& band, Output& out, double top)
{
    const TReportPage& page = *m_pageTemplate;
    // The band records where its objects start and how many there are, so this must be built
    // before they are appended.
    TPreparedBand pb{
        band.band->kind,        band.band->name, top, out.height, int(m_page->objects.size()),
        int(out.objects.size())};
    m_page->bands.push_back(pb);
    for (TPreparedObject& o : out.objects) {
        o.rect.translate(page.marginLeft, top);
        m_page->objects.push_back(std::move(o));
    }
}

void TReportEngine::beginPage(Plan& plan, bool first)
{
    const TReportPage& page = *plan.page;
    m_out->pages.emplace_back();
    m_page = &m_out->pages.back();
    m_pageTemplate = &page;
    m_page->size = QSizeF(page.width, page.height);
    m_page->landscape = page.landscape;
    // The number runs on across the template's pages; only fillPass sets it back.
    ++m_ctx.page;
    m_y = page.marginTop;
    m_pageHasBody = false;
    // Page footer totals cover one page. The reset must come after finishPage has printed the old
    // footer, which is the order newPage keeps.
    resetAggregates(plan.pageFooter);
    progress();
    // The title stands above the page header, on the first page of each template page only. It
    // cannot break the page, since m_pageHasBody is still false.
    if (first && plan.title)
        placeBand(plan, *plan.title);
    if (plan.pageHeader) {
        // Committed directly, not through placeBand, so the header does not count as body and
        // cannot start a page from within beginPage.
        Output out = render(*plan.pageHeader);
        commit(*plan.pageHeader, out, m_y);
        m_y += out.height;
    }
}

void TReportEngine::finishPage(Plan& plan)
{
    const TReportPage& page = *plan.page;
    if (plan.pageFooter) {
        Output out = render(*plan.pageFooter);
        // On a sheet the footer sits on the bottom margin however short the body is; on a roll it
        // follows the last band.
        const double top = page.roll ? m_y : page.height - page.marginBottom - out.height;
        commit(*plan.pageFooter, out, top);
        if (page.roll)
            m_y += out.height;
    }
    // A roll grows to fit its content, but is never shorter than the template's height.
    if (page.roll)
        m_page->size.setHeight(qMax(page.height, m_y + page.marginBottom));
}

void TReportEngine::newPage(Plan& plan)
{
    // The old page is finished first, while the page number and the footer totals are still its
    // own.
    finishPage(plan);
    beginPage(plan, false);
}

void TReportEngine::fillDetail(Plan& plan, Region& region, Detail& detail)
{
    Q_UNUSED(region);
    TClientDataSet* ds = detail.data->dataSet;
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    // Totals and line numbers of a detail start afresh for each master row.
    resetAggregates(detail.footer);
    detail.data->line = 0;
    bool any = false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        if (!linkMatches(*detail.data))
            continue;
        // The header waits for the first matching row, so a master row without details prints
        // neither header nor footer.
        if (!any) {
            any = true;
            if (detail.header)
                placeBand(plan, *detail.header);
        }
        ++m_rows;
        // Set before placing, because the band's own text may show the line number.
        m_ctx.line = ++detail.data->line;
        placeBand(plan, *detail.data);
        accumulate(*detail.data);
        if (m_rows % kProgressEvery == 0)
            progress();
    }
    if (any && detail.footer)
        placeBand(plan, *detail.footer);
}

void TReportEngine::fillRegion(Plan& plan, Region& region)
{
    TClientDataSet* ds = region.data->dataSet;
    // A region without rows prints nothing at all, not even its header and footer.
    if (!ds || !ds->Active() || ds->IsEmpty())
        return;
    // Reset once for the region, so a master footer that sums a detail band totals it over all
    // master rows.
    resetAggregates(region.footer);
    region.data->line = 0;
    if (region.header)
        placeBand(plan, *region.header);
    const size_t levels = region.groups.size();
    std::vector<TReportValue> keys(levels);
    std::vector<TReportValue> next(levels);
    bool first = true;
    auto groupKey = [&](const Group& g) {
        try {
            return report::evaluate(*g.header->condition, m_ctx);
        } catch (const EReportError& e) {
            failAt(g.header->band->name, g.header->band->condition, e.message());
        }
    };
    auto closeGroups = [&](size_t from) {
        // Closes the inner groups first: with three levels and from 1, the footers of level 2 and
        // then 1 are placed.
        for (size_t k = levels; k-- > from;)
            if (region.groups[k].footer)
                placeBand(plan, *region.groups[k].footer);
    };
    for (ds->First(); !ds->Eof(); ds->Next()) {
        for (size_t k = 0; k < levels; ++k)
            next[k] = groupKey(region.groups[k]);
        // The outermost level that changed; levels means none did. With keys (A, 1) followed by
        // (A, 2) it is 1, and followed by (B, 1) it is 0, so the inner group restarts although its
        // own key is the same.
        size_t level = first ? 0 : levels;
        for (size_t k = 0; !first && k < levels; ++k) {
            if (TReportValue::compare(next[k], keys[k]) != 0) {
                level = k;
                break;
            }
        }
        if (!first && level < levels) {
            // Group footers show the last row of their group.
            ds->Prior();
            // The new row has not been accumulated yet, so the totals hold just the group that
            // ends.
            closeGroups(level);
            ds->Next();
        }
        // The cursor is back on the new row, so the headers read the group that begins. Their
        // footer totals are cleared before its first row is added.
        for (size_t k = level; k < levels; ++k) {
            resetAggregates(region.groups[k].footer);
            placeBand(plan, *region.groups[k].header);
        }
        keys = next;
        first = false;
        ++m_rows;
        m_ctx.line = ++region.data->line;
        placeBand(plan, *region.data);
        accumulate(*region.data);
        for (Detail& d : region.details)
            fillDetail(plan, region, d);
        // fillDetail left its own line number in the context.
        m_ctx.line = region.data->line;
        if (m_rows % kProgressEvery == 0)
            progress();
    }
    // The loop closes a group only when a differing row follows, so the last group of each level
    // is still open here.
    closeGroups(0);
    if (region.footer)
        placeBand(plan, *region.footer);
}

void TReportEngine::fillPlan(Plan& plan)
{
    beginPage(plan, true);
    for (Region& r : plan.regions)
        fillRegion(plan, r);
    if (plan.summary)
        placeBand(plan, *plan.summary);
    finishPage(plan);
}

void TReportEngine::fillPass()
{
    // Each pass builds a new report from nothing, which drops the pages of the pass before.
    m_out = std::make_unique<TPreparedReport>();
    m_out->name = sourceName();
    m_out->fonts = m_fonts;
    m_rows = 0;
    m_ctx.page = 0;
    m_ctx.line = 0;
    // Clears what the previous pass summed. Totals of the report summary are reset nowhere else,
    // so a second pass would double them without this.
    for (auto& plan : m_plans)
        for (auto& band : plan->bands)
            resetAggregates(band.get());
    for (auto& plan : m_plans)
        fillPlan(*plan);
}

std::unique_ptr<TPreparedReport> TReportEngine::run()
{
    // Measuring fonts needs a QGuiApplication; a console program gets this error instead of
    // failing inside Qt.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw EReportError(u"报表\"%1\"无法生成: 程序没有图形环境"_s.arg(sourceName()));
    if (m_report.m_template.pages.empty())
        throw EReportError(u"报表\"%1\"没有页面"_s.arg(sourceName()));
    compile();
    std::vector<TClientDataSet*> walked;
    for (auto& plan : m_plans)
        for (auto& band : plan->bands)
            if (band->dataSet)
                walked.push_back(band->dataSet);
    // Must exist before the first pass moves a cursor. It covers both passes and restores the rows
    // on success, error and cancelling alike.
    PositionGuard guard(walked);
    // Taken once, so both passes and all pages show the same date and time.
    m_ctx.now = Clock::now();
    // A placeholder for the first pass, whose pages serve only to be counted when a text asks for
    // the total.
    m_ctx.totalPages = 1;
    fillPass();
    if (m_usesTotalPages) {
        m_ctx.totalPages = int(m_out->pages.size());
        fillPass();
    }
    // m_out is a member, so it has to be moved explicitly to hand the pages to the caller.
    return std::move(m_out);
}
