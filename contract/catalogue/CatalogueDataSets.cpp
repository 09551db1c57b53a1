/*
 * Turns a catalogue layout into a dataset with fields, indexes and sort order. createDataSet finds
 * the layout and makes the dataset, setUpCatalogueDataSet fills it, and catalogueFieldDef
 * translates one field at a time for it. The helpers before them map the catalogue's enums to the
 * dataset's own and pick out the layouts whose dates get an input mask.
 */
#include "CatalogueDataSets.h"

#include "Exception.h"

using namespace Qt::StringLiterals;

namespace {

// There is no default label, so a compiler can warn when a type is added to the enum but not here.
// Decimals and aggregates share one field type.
TFieldType fieldType(CatalogueFieldType t)
{
    switch (t) {
    case CatalogueFieldType::String: return ftString;
    case CatalogueFieldType::WideString: return ftWideString;
    case CatalogueFieldType::Integer: return ftInteger;
    case CatalogueFieldType::SmallInt: return ftSmallint;
    case CatalogueFieldType::Decimal: return ftFMTBcd;
    case CatalogueFieldType::Currency: return ftCurrency;
    case CatalogueFieldType::DateTime: return ftDateTime;
    case CatalogueFieldType::Date: return ftDate;
    case CatalogueFieldType::Time: return ftTime;
    case CatalogueFieldType::Blob: return ftBlob;
    case CatalogueFieldType::Memo: return ftMemo;
    case CatalogueFieldType::Aggregate: return ftFMTBcd;
    }
    return ftUnknown;
}

TFieldKind fieldKind(CatalogueFieldKind k)
{
    switch (k) {
    case CatalogueFieldKind::Data: return fkData;
    case CatalogueFieldKind::Lookup: return fkLookup;
    case CatalogueFieldKind::Calculated: return fkCalculated;
    case CatalogueFieldKind::InternalCalc: return fkInternalCalc;
    case CatalogueFieldKind::Aggregate: return fkAggregate;
    }
    return fkData;
}

// Matches the word anywhere in the name and in any case, so a new dataset with "Client" in its
// name gets the date masks too.
bool isPersonLayout(const QString& dataSet)
{
    return dataSet.contains(u"Worker"_s, Qt::CaseInsensitive)
           || dataSet.contains(u"Client"_s, Qt::CaseInsensitive)
           || dataSet.contains(u"Member"_s, Qt::CaseInsensitive);
}

} // namespace

TFieldDef catalogueFieldDef(const CatalogueField& f, const CatalogueDataSet& layout)
{
    TFieldDef d;
    d.Name = f.name;
    d.DataType = fieldType(f.type);
    d.FieldKind = fieldKind(f.kind);
    d.Required = f.required;
    if (f.type == CatalogueFieldType::String || f.type == CatalogueFieldType::WideString) {
        d.Size = f.size;
    } else if (f.type == CatalogueFieldType::Decimal || f.type == CatalogueFieldType::Aggregate) {
        d.Precision = f.effectivePrecision();
        // For decimals Size is the scale, which must not exceed the precision: precision 3 with no
        // scale given would take 4 and is cut to 3.
        d.Size = std::min(f.effectiveScale(), d.Precision);
    }
    if (f.hasDefault) {
        const bool text = f.type == CatalogueFieldType::String
                          || f.type == CatalogueFieldType::WideString;
        // A text default becomes a quoted literal with inner quotes doubled, so O'Neil is passed
        // as 'O''Neil'. Other types go in as written. The copy is needed because replace changes
        // the string it is called on.
        d.DefaultExpression =
            text ? u"'"_s + QString(f.defaultValue).replace(u"'"_s, u"''"_s) + u"'"_s
                 : f.defaultValue;
    }
    // This property carries the JSON name, empty where the catalogue gives none.
    d.ConstraintErrorMessage = f.jsonName;
    if (f.kind == CatalogueFieldKind::Lookup) {
        // Only the dataset's name is passed on, not the look-up's module.
        d.LookupDataSetName = f.lookup.dataSet;
        d.KeyFields = f.lookup.keyFields;
        d.LookupKeyFields = f.lookup.lookupKeyFields;
        d.LookupResultField = f.lookup.resultField;
    }
    d.Expression = f.expression;
    // Dates people type in: birth, joining, leaving and registration.
    static const QStringList maskedDates = {u"F_BORNDATE"_s, u"F_JOINDATE"_s,
                                            u"F_DIMISSIONDATE"_s, u"F_DATE"_s};
    if ((f.type == CatalogueFieldType::Date) && isPersonLayout(layout.name)
        && maskedDates.contains(f.name.toUpper()))
        d.EditMask = u"0000/99/99;1;_"_s;
    if (layout.name.startsWith(u"cdsVConsumeState"_s)) {
        if (f.name.compare(u"F_STARTDATETIME"_s, Qt::CaseInsensitive) == 0)
            d.DisplayFormat = u"hh:mm"_s;
        else if (f.name.compare(u"F_ENTERDATETIME"_s, Qt::CaseInsensitive) == 0)
            d.DisplayFormat = u"hh:mm:ss"_s;
    }
    return d;
}

void setUpCatalogueDataSet(TClientDataSet& ds, const CatalogueDataSet& layout)
{
    ds.SetName(layout.name);
    // Clearing first keeps a second set-up from adding the fields twice.
    ds.ClearFields();
    for (const CatalogueField& f : layout.fields)
        ds.AddField(catalogueFieldDef(f, layout));
    for (const CatalogueIndex& i : layout.indexes) {
        TIndexOptions options = 0;
        if (i.descending)
            options |= ixDescending;
        if (i.caseInsensitive)
            options |= ixCaseInsensitive;
        if (i.unique)
            options |= ixUnique;
        ds.AddIndex(i.name, i.fields.join(u';'), options, i.descFields.join(u';'));
    }
    // A named index wins over sort fields, and it is chosen only after the loop above has added
    // it.
    if (!layout.activeIndex.isEmpty())
        ds.SetIndexName(layout.activeIndex);
    else if (!layout.sortFields.isEmpty())
        ds.SetIndexFieldNames(layout.sortFields.join(u';'));
    ds.SetAggregatesActive(layout.aggregatesActive);
}

std::unique_ptr<TClientDataSet> createDataSet(const QString& module, const QString& name)
{
    const CatalogueDataSet* layout = Catalogue::instance().find(module, name);
    if (!layout)
        throw EDatabaseError(u"数据集目录中没有 %1.%2"_s.arg(module, name));
    // Takes the catalogue's spelling of the name, since find ignores case.
    auto ds = std::make_unique<TClientDataSet>(layout->name);
    setUpCatalogueDataSet(*ds, *layout);
    return ds;
}
