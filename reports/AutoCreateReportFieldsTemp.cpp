/*
 * Builds a one-page report template from a dataset's fields and opens it in a modal designer.
 * SetClientDataSet runs the whole chain: BuildTemplate lays out the memos, the report is bound
 * under the same name that the memo expressions use, and the function held by opener() shows the
 * result. That function is shared by the whole program, and a ScopedOpener swaps it for its own
 * lifetime.
 */
#include "AutoCreateReportFieldsTemp.h"

#include "ReportDesignerForm.h"

#include "dataset/ClientDataSet.h"

using namespace Qt::StringLiterals;

namespace auto_create_report_fields_temp {

constexpr double px(double aPixels)
{
    return aPixels * TAutoCreateReportFieldsTemp::kMillimetresPerPixel;
}

// Eight columns would end at 8 * 100 * 0.25 = 200 mm, beyond the 190 mm left between the margins
// of an A4 page.
constexpr int kFieldsPerRow = 7;

TReportObject memo(const QString& aName, double aLeft, double aTop, double aWidth, double aHeight,
                   const QString& aText)
{
    TReportObject m;
    m.kind = TObjectKind::Memo;
    m.name = aName;
    m.rect = QRectF(px(aLeft), px(aTop), px(aWidth), px(aHeight));
    m.lines = {aText};
    return m;
}

// Returns a reference to one static function, so that ScopedOpener can replace what
// SetClientDataSet calls. The default hands the designer the template as text, so edits made there
// do not reach aReport.
TAutoCreateReportFieldsTemp::DesignerOpener& opener()
{
    static TAutoCreateReportFieldsTemp::DesignerOpener o =
        [](TReport& aReport, TClientDataSet& aDataSet, const QString& aCdsName, QWidget* aParent) {
            TReportDesignerForm designer(aParent);
            designer.BindDataSet(aCdsName, &aDataSet);
            designer.SetTemplateText(ReportFile::write(aReport.Template()));
            designer.exec();
        };
    return o;
}

} // namespace auto_create_report_fields_temp

TAutoCreateReportFieldsTemp::TAutoCreateReportFieldsTemp() : FReport(u"frxReport"_s) {}

TAutoCreateReportFieldsTemp::~TAutoCreateReportFieldsTemp() = default;

TReportTemplate TAutoCreateReportFieldsTemp::BuildTemplate(const TClientDataSet& aDataSet,
                                                           const QString& aCdsName,
                                                           const QString& aFileredFields,
                                                           bool aIsHaveShopIDField)
{
    using namespace auto_create_report_fields_temp;
    int memos = 0;
    // Counts memos in order of creation: the first field's caption is Memo2, or Memo4 when the
    // title band has the two extra memos.
    const auto nextName = [&memos] { return u"Memo%1"_s.arg(++memos); };

    TReportTemplate t;
    t.name = u"默认模板"_s;
    TReportPage page; // A4 portrait, margins of 10 mm
    page.name = u"Page1"_s;
    const double bandWidth = page.width - page.marginLeft - page.marginRight;

    TReportBand title;
    title.kind = TBandKind::ReportTitle;
    title.name = u"ReportTitle1"_s;
    title.height = px(50);
    TReportObject caption = memo(nextName(), 0, 0, 0, 30, u"默认模板"_s);
    caption.rect.setWidth(bandWidth); // stretched across the band
    caption.font.size = 20;
    caption.align = Qt::AlignHCenter | Qt::AlignTop;
    title.objects.push_back(caption);
    if (aIsHaveShopIDField) {
        title.objects.push_back(memo(nextName(), 0, 30, 150, 20, u"[ShopID]"_s));
        title.objects.push_back(memo(nextName(), 500, 30, 300, 20, u"[DateTime]"_s));
        // Values the window sets before printing; declared so that the template reads alone.
        t.variables.push_back({u"ShopID"_s, QString()});
        t.variables.push_back({u"DateTime"_s, QString()});
    }
    page.bands.push_back(std::move(title));

    TReportBand data;
    data.kind = TBandKind::MasterData;
    data.name = u"MasterData1"_s;
    data.dataSet = aCdsName;
    data.height = px(1000);
    int placed = 0;
    for (int i = 0; i < aDataSet.FieldCount(); ++i) {
        const TField* field = aDataSet.Field(i);
        // The commas around the name keep F_A from matching inside ",F_AB,"; a list without its
        // outer commas would miss its first and last names.
        if (aFileredFields.contains(QString(u',' + field->FieldName() + u',')))
            continue;
        // placed counts the fields shown, not i, so a field left out makes no gap. The eighth one
        // shown has placed = 7 and goes to left 0, top 40, with its value at top 60.
        const double left = (placed % kFieldsPerRow) * 100.0;
        const double top = (placed / kFieldsPerRow) * 40.0;
        ++placed;
        TReportObject label = memo(nextName(), left, top, 100, 20, field->DisplayLabel());
        label.align = Qt::AlignRight | Qt::AlignTop;
        label.fill = QColor(255, 0, 0);
        data.objects.push_back(label);
        TReportObject value = memo(nextName(), left, top + 20, 100, 20,
                                   u'[' + aCdsName + u".\""_s + field->FieldName() + u"\"]"_s);
        value.align = Qt::AlignRight | Qt::AlignTop;
        data.objects.push_back(value);
    }
    page.bands.push_back(std::move(data));
    t.pages.push_back(std::move(page));
    return t;
}

void TAutoCreateReportFieldsTemp::SetClientDataSet(TClientDataSet* aDataSet, QWidget* aParent)
{
    if (!aDataSet)
        return;
    FClientDataSet = aDataSet;
    FReport.Clear();
    FReport.Template() = BuildTemplate(*aDataSet, FCdsName, FFileredFields, FIsHaveShopIDField);
    FReport.BindDataSet(FCdsName, aDataSet);
    auto_create_report_fields_temp::opener()(FReport, *aDataSet, FCdsName, aParent);
}

// Scopes must end in reverse order of creation, since each puts back the function it found.
TAutoCreateReportFieldsTemp::ScopedOpener::ScopedOpener(DesignerOpener aOpener)
    : m_saved(std::move(auto_create_report_fields_temp::opener()))
{
    auto_create_report_fields_temp::opener() = std::move(aOpener);
}

TAutoCreateReportFieldsTemp::ScopedOpener::~ScopedOpener()
{
    auto_create_report_fields_temp::opener() = std::move(m_saved);
}
