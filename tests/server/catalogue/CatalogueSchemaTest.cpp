/*
 * Tests how a database schema is derived from the catalogue's layouts. Layouts that name the same
 * table are merged into one set of columns, and where their sizes or types differ the roomier one
 * is chosen and the conflict is listed. Views are described by a base table plus numbered joins,
 * from which the SELECT text is made. Most tests read the shared schema, while the refusal test
 * builds small ones from its own text through Catalogue::parse and CatalogueSchema::build.
 */
#include "catalogue/CatalogueSchema.h"

#include "Exception.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {
const CatalogueSchema& schema()
{
    return CatalogueSchema::instance();
}
} // namespace

TEST(CatalogueSchema, TablesHoldEveryFieldOfAllTheirLayouts)
{
    const SchemaTable* depot = schema().table(u"T_DEPOT"_s);
    ASSERT_TRUE(depot);
    QStringList names;
    for (const SchemaColumn& c : depot->columns)
        names << c.name;
    // The lists are compared in order, so this pins the column order of the merged table as well
    // as its content.
    EXPECT_EQ(names, (QStringList{u"F_ID"_s, u"F_NAME"_s, u"F_ORDERINDEX"_s, u"F_AVAILABLE"_s,
                                  u"F_SHOPID"_s}));
    EXPECT_EQ(depot->key, QStringList{u"F_ID"_s});
    EXPECT_EQ(depot->layouts, (QStringList{u"TBaseDSSM.cdsT_DEPOT"_s, u"TCdsDSSM.cdsDepot"_s}));

    const SchemaTable* param = schema().table(u"T_WORKERQUEUEPARAMETER"_s);
    EXPECT_EQ(param->key, (QStringList{u"F_SHOPID"_s, u"F_ID"_s}));
}

TEST(CatalogueSchema, TheLargerSizeAndTheWiderTypeWin)
{
    // cdsT_POINT says 20 characters, cdsPoint 30.
    EXPECT_EQ(schema().table(u"T_POINT"_s)->column(u"F_NAME"_s)->size, 30);
    // cdsWorkerNameList declares F_SHOPID with no size at all.
    EXPECT_EQ(schema().table(u"T_WORKER"_s)->column(u"F_SHOPID"_s)->size, 10);
    // a date in cdsTicket, a date and time in cdsTicketClone
    EXPECT_EQ(schema().table(u"T_TICKET"_s)->column(u"F_STARTDATE"_s)->type,
              CatalogueFieldType::DateTime);

    // If the column were not listed at all, the checks inside the loop would never run. The flag
    // turns that into a failure.
    bool pointListed = false;
    for (const SchemaDisagreement& d : schema().disagreements()) {
        if (d.object == u"T_POINT"_s && d.column == u"F_NAME"_s) {
            pointListed = true;
            EXPECT_EQ(d.chosen, u"text 30"_s);
            EXPECT_EQ(d.declarations, (QStringList{u"cdsT_POINT: text 20"_s, u"cdsPoint: text 30"_s}));
        }
    }
    EXPECT_TRUE(pointListed);
}

TEST(CatalogueSchema, ViewsSelectTheirColumnsThroughTheJoinsTheyName)
{
    const SchemaView* goods = schema().view(u"V_GOODS"_s);
    ASSERT_TRUE(goods);
    const SchemaViewColumn* unit = goods->column(u"F_UNITNAME"_s);
    ASSERT_TRUE(unit);
    // Source 0 is the base table, aliased b, and source n is the nth join, aliased jn. Here 1 is
    // T_UNIT, which the SELECT below calls j1.
    EXPECT_EQ(unit->source, 1);
    EXPECT_EQ(unit->sourceColumn, u"F_NAME"_s);
    EXPECT_EQ(goods->column(u"F_STATE"_s)->source, 3);
    EXPECT_EQ(goods->column(u"F_PRICE"_s)->source, 0);
    // A view column no join offers is kept in the base table.
    EXPECT_TRUE(schema().table(u"T_GOODS"_s)->column(u"F_ShowID"_s));
    const QString sql = schema().viewSelect(*goods);
    EXPECT_TRUE(sql.contains(u"LEFT JOIN T_UNIT j1 ON j1.F_ID = b.F_UNITID"_s)) << sql.toStdString();

    const SchemaView* room = schema().view(u"V_ROOM"_s);
    // A join need not match on F_ID: the second one of this view pairs F_AUTOID with the base
    // table's F_FLOORAUTOID.
    EXPECT_TRUE(schema().viewSelect(*room).contains(u"j2.F_AUTOID = b.F_FLOORAUTOID"_s));
}

TEST(CatalogueSchema, EveryLayoutOfTheServerIsCovered)
{
    for (const CatalogueDataSet& ds : Catalogue::instance().dataSets()) {
        // A layout without a schema object belongs to no table or view, so there is nothing to
        // compare.
        if (ds.schemaObject.isEmpty())
            continue;
        if (ds.isViewLayout) {
            const SchemaView* v = schema().view(ds.schemaObject);
            // ASSERT leaves the whole test at the first unknown object, because v is used next.
            // Missing columns are only recorded, so one run shows them all.
            ASSERT_TRUE(v) << ds.name.toStdString();
            for (const CatalogueField* f : ds.dataFields())
                EXPECT_TRUE(v->column(f->name)) << ds.name.toStdString() << "." << f->name.toStdString();
        } else {
            const SchemaTable* t = schema().table(ds.schemaObject);
            ASSERT_TRUE(t) << ds.name.toStdString();
            for (const CatalogueField* f : ds.dataFields())
                EXPECT_TRUE(t->column(f->name)) << ds.name.toStdString() << "." << f->name.toStdString();
        }
    }
}

TEST(CatalogueSchema, ViewsThatNameMissingObjectsAreRefused)
{
    // Names V_A but does not define it; each case below appends its own definition.
    const QString base = u"module M\ndataset cdsA\n  @view V_A\n  F_ID text 10\n"_s;
    EXPECT_THROW(CatalogueSchema::build(Catalogue::parse(
                     base + u"view V_A from T_A\n  join V_NONE on F_ID take F_X\n"_s)),
                 EConvertError);
    EXPECT_THROW(CatalogueSchema::build(Catalogue::parse(
                     base + u"view V_A from T_A\n  join T_B on F_NOPE take F_ID\n"_s)),
                 EConvertError);
    // T_A has no layout of its own either, yet this is accepted: a base table can get its columns
    // from the view, whereas a joined object has to be known already.
    EXPECT_NO_THROW(CatalogueSchema::build(Catalogue::parse(base + u"view V_A from T_A\n"_s)));
}

TEST(CatalogueSchema, ListsTheSizeDisagreements)
{
    // Only the presence of the variable counts, not its value. Printing is an aid for reading the
    // list; the check after it runs either way.
    if (qEnvironmentVariableIsSet("KIV_PRINT_SCHEMA")) {
        for (const SchemaDisagreement& d : schema().disagreements())
            std::printf("%s.%s -> %s  (%s)\n", qPrintable(d.object), qPrintable(d.column),
                        qPrintable(d.chosen), qPrintable(d.declarations.join(u"; "_s)));
    }
    EXPECT_FALSE(schema().disagreements().isEmpty());
}
