/*
 * Checks that catalogue layouts turn into working client data sets. createDataSet finds a layout
 * by module and name and builds the data set, while catalogueFieldDef translates a single
 * catalogue field into a definition that can be inspected on its own. The tests move from building
 * every layout, through the settings of chosen fields, to a live data set whose defaults and
 * totals are exercised.
 */
#include "catalogue/CatalogueDataSets.h"

#include "Exception.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(CatalogueDataSets, EveryDataSetIsCreatedWithItsFields)
{
    int created = 0;
    for (const CatalogueDataSet& layout : Catalogue::instance().dataSets()) {
        std::unique_ptr<TClientDataSet> ds;
        // This has to be an ASSERT: after an exception ds would still be null, and the next lines
        // dereference it.
        ASSERT_NO_THROW(ds = createDataSet(layout.module, layout.name)) << layout.name.toStdString();
        // The loop below uses one index for both lists, so the counts must agree before it starts.
        ASSERT_EQ(ds->FieldCount(), layout.fields.size()) << layout.name.toStdString();
        for (int i = 0; i < ds->FieldCount(); ++i)
            EXPECT_EQ(ds->Field(i)->FieldName(), layout.fields[i].name);
        // A layout marked packetFields lists no fields of its own, so its data set must have no
        // persistent ones.
        EXPECT_EQ(ds->HasPersistentFields(), !layout.packetFields) << layout.name.toStdString();
        EXPECT_EQ(ds->AggregatesActive(), layout.aggregatesActive);
        ++created;
    }
    // Without this count an empty or shortened catalogue would pass the loop unnoticed.
    EXPECT_EQ(created, 262);
}

TEST(CatalogueDataSets, FieldSettingsFollowTheCatalogue)
{
    const CatalogueDataSet* layout = Catalogue::instance().find(u"TCdsDSSM"_s, u"cdsClient"_s);
    auto def = [&](const QString& name) {
        return catalogueFieldDef(*layout->field(name), *layout);
    };
    EXPECT_EQ(def(u"F_ID"_s).DataType, ftString);
    EXPECT_EQ(def(u"F_ID"_s).Size, 20);
    EXPECT_TRUE(def(u"F_ID"_s).Required);
    EXPECT_EQ(def(u"F_REBATE"_s).DataType, ftFMTBcd);
    // For this type Precision counts all digits and Size the decimals: 9 and 2 reach up to
    // 9999999.99.
    EXPECT_EQ(def(u"F_REBATE"_s).Precision, 9);
    EXPECT_EQ(def(u"F_REBATE"_s).Size, 2);
    EXPECT_EQ(def(u"F_REBATE"_s).DefaultExpression, u"100"_s);
    EXPECT_EQ(def(u"F_LIMITMONEY"_s).Precision, 19);
    EXPECT_EQ(def(u"F_LIMITMONEY"_s).Size, 4);
    EXPECT_EQ(def(u"F_CardTypeName"_s).FieldKind, fkLookup);
    EXPECT_EQ(def(u"F_CardTypeName"_s).LookupDataSetName, u"cdsVCardType"_s);
    // The catalogue's JSON name for the field travels in ConstraintErrorMessage.
    EXPECT_EQ(def(u"F_CardTypeName"_s).ConstraintErrorMessage, u"cardTypeName"_s);
    EXPECT_EQ(def(u"F_Money"_s).FieldKind, fkCalculated);
    EXPECT_EQ(def(u"F_REALLIMITMONEY"_s).FieldKind, fkInternalCalc);
    EXPECT_EQ(def(u"F_BORNDATE"_s).EditMask, u"0000/99/99;1;_"_s);

    const CatalogueDataSet* byTime = Catalogue::instance().find(u"TCdsDSSM"_s, u"cdsCardTypeByTime"_s);
    // Defaults are expressions, so the text default 1 becomes the quoted literal '1', while the
    // number 100 above stays bare.
    EXPECT_EQ(catalogueFieldDef(*byTime->field(u"F_CARDTYPEID"_s), *byTime).DefaultExpression,
              u"'1'"_s);
    const CatalogueDataSet* state = Catalogue::instance().find(u"TCdsDSSM"_s, u"cdsVConsumeState"_s);
    EXPECT_EQ(catalogueFieldDef(*state->field(u"F_STARTDATETIME"_s), *state).DisplayFormat,
              u"hh:mm"_s);
    EXPECT_THROW(createDataSet(u"TCdsDSSM"_s, u"cdsNothing"_s), EDatabaseError);
}

TEST(CatalogueDataSets, ANewConsumeLineStartsWithItsDefaultsAndAggregatesSum)
{
    auto consume = createDataSet(u"TCdsDSSM"_s, u"cdsConsume"_s);
    consume->CreateDataSet();
    consume->Append();
    // Read between Append and Post, so the defaults must be in place as soon as the line is
    // started.
    EXPECT_EQ(consume->FieldValue(u"F_AMOUNT").toCurrency(), Currency(1));
    EXPECT_EQ(consume->FieldValue(u"F_REBATE").toCurrency(), Currency(100));
    EXPECT_EQ(consume->FieldValue(u"F_CLIENTREBATE").toCurrency(), Currency(100));
    EXPECT_EQ(consume->FieldValue(u"F_ISPRESENT").toInt(), 0);
    consume->SetFieldValue(u"F_ID", u"1"_s);
    consume->SetFieldValue(u"F_RECEIVEID", u"R1"_s);
    consume->SetFieldValue(u"F_GOODSID", u"0001"_s);
    consume->SetFieldValue(u"F_USERID", u"admin"_s);
    consume->SetFieldValue(u"F_RECEIVABLESUM", Currency(98));
    consume->SetFieldValue(u"F_GATHERINGSUM", Currency(90));
    consume->Post();
    consume->Append();
    consume->SetFieldValue(u"F_ID", u"2"_s);
    consume->SetFieldValue(u"F_RECEIVEID", u"R1"_s);
    consume->SetFieldValue(u"F_GOODSID", u"0002"_s);
    consume->SetFieldValue(u"F_USERID", u"admin"_s);
    consume->SetFieldValue(u"F_RECEIVABLESUM", Currency(10));
    consume->SetFieldValue(u"F_GATHERINGSUM", Currency(10));
    consume->Post();
    EXPECT_EQ(consume->FieldValue(u"F_TotalReceivablesum").toCurrency(), Currency(108));
    // The aggregate sums receivable minus gathered over the posted lines: (98 - 90) + (10 - 10) =
    // 8.
    EXPECT_EQ(consume->FieldValue(u"F_TotalRebateMoney").toCurrency(), Currency(8));
}
