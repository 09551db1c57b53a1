#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// The catalogue of the station's shared client datasets, read from
// catalogue.txt (compiled in as a resource). The station sets up its
// persistent fields from it and the application server builds its schema
// from it, so both sides agree on names, types and sizes by construction.

enum class CatalogueFieldType {
    String,     // ANSI text, size = characters
    WideString, // UTF-16 text, size = characters
    Integer,
    SmallInt,
    Decimal,    // fixed point, precision and scale
    Currency,   // an amount shown as money
    DateTime,
    Date,
    Time,
    Blob,
    Memo,
    Aggregate,  // a maintained aggregate, no stored value
};

enum class CatalogueFieldKind { Data, Lookup, Calculated, InternalCalc, Aggregate };

// A look-up field shows resultField of the row of dataSet (in module, the
// dataset's own module when empty) whose lookupKeyFields equal keyFields.
struct CatalogueLookup
{
    QString module;
    QString dataSet;
    QString keyFields;
    QString lookupKeyFields;
    QString resultField;
};

struct CatalogueField
{
    // Decimals given without precision or scale take these.
    static constexpr int DefaultPrecision = 19;
    static constexpr int DefaultScale = 4;

    QString name;
    CatalogueFieldType type = CatalogueFieldType::String;
    CatalogueFieldKind kind = CatalogueFieldKind::Data;
    int size = 0;       // characters of text fields
    int precision = -1; // decimals: -1 where the catalogue leaves it out
    int scale = -1;
    bool required = false;
    bool hasDefault = false;
    QString defaultValue = {}; // as written, quotes removed from text
    CatalogueLookup lookup = {};
    QString expression = {};   // aggregates
    QString jsonName = {};     // empty: the name without "F_", in lower case

    bool isData() const { return kind == CatalogueFieldKind::Data; }
    int effectivePrecision() const { return precision < 0 ? DefaultPrecision : precision; }
    int effectiveScale() const { return scale < 0 ? DefaultScale : scale; }
};

struct CatalogueIndex
{
    QString name;
    QStringList fields;
    QStringList descFields;
    bool descending = false;
    bool caseInsensitive = false;
    bool unique = false;
};

// An argument of the server method that fills a dataset.
struct CatalogueArgument
{
    enum class Kind { Bool, Int, String, ShopId, ShopList };
    Kind kind = Kind::String;
    bool boolValue = false;
    int intValue = 0;
    QString stringValue;
};

struct CatalogueSource
{
    QString proxyClass; // empty: not filled from the server
    QString method;
    QList<CatalogueArgument> arguments;
    QString copyOf; // filled with a copy of this dataset
    QString note;   // how it is filled otherwise

    bool isServerCall() const { return !proxyClass.isEmpty(); }
};

struct CatalogueDataSet
{
    QString module;
    QString area;
    QString name;
    CatalogueSource source;
    bool aggregatesActive = false;
    bool packetFields = false; // no persistent fields: takes its packet's
    QList<CatalogueIndex> indexes;
    QString activeIndex;
    QStringList sortFields;
    QList<CatalogueField> fields;
    // The server table or view this dataset is a layout of; empty when it
    // lives on the station only.
    QString schemaObject;
    bool isViewLayout = false;

    const CatalogueField* field(const QString& name) const; // case-insensitive
    const CatalogueIndex* index(const QString& name) const;
    QList<const CatalogueField*> dataFields() const;
};

// A view of the server: its base table and the joins its columns imply.
struct CatalogueViewJoin
{
    QString object; // a table, or a view defined earlier
    QStringList localFields;
    QStringList remoteFields;
    QList<std::pair<QString, QString>> take; // view column, column there
};

struct CatalogueViewDef
{
    QString name;
    QString base;
    QList<CatalogueViewJoin> joins;
};

struct CatalogueTableDef
{
    QString name;
    QStringList key;
    QList<QStringList> indexes; // secondary indexes of the server table
    QList<CatalogueField> columns; // of a table no station layout follows
    // Who a row names (the table block's "user", "person" and "shop" lines).
    QStringList actingUser{};
    QStringList persons{};
    QString shopThrough{};      // a row's column naming the row that gives its shop
    QString shopThroughTable{}; // that row's "table.column"
    // The columns no report or custom query may show (the block's "secret" lines).
    QStringList secrets{};
};

class Catalogue
{
public:
    // The built-in catalogue, parsed once.
    static const Catalogue& instance();
    // Throws EConvertError naming the line when the text is not well formed.
    static Catalogue parse(const QString& text);

    const QList<CatalogueDataSet>& dataSets() const { return m_dataSets; }
    QStringList modules() const;
    QList<const CatalogueDataSet*> dataSetsOf(const QString& module) const;
    // Exact module, name case-insensitive; null when there is none.
    const CatalogueDataSet* find(const QString& module, const QString& name) const;
    // The dataset a look-up of from names.
    const CatalogueDataSet* lookupTarget(const CatalogueDataSet& from,
                                         const CatalogueField& field) const;

    const QList<CatalogueViewDef>& viewDefs() const { return m_views; }
    const QList<CatalogueTableDef>& tableDefs() const { return m_tables; }

private:
    QList<CatalogueDataSet> m_dataSets;
    QList<CatalogueViewDef> m_views;
    QList<CatalogueTableDef> m_tables;
};

QString catalogueFieldTypeName(CatalogueFieldType type);
