/*
 * Checks the catalogue of data set layouts, both the shared instance and small texts given to
 * Catalogue::parse. Lookups go from module to data set to field, and the shared instance is only
 * read, so the tests do not depend on their order. Fixed counts guard against entries that vanish,
 * sweeps over all data sets check rules that hold between them, and spot checks compare single
 * fields in full. The parser tests at the end cover refused texts and quoting.
 */
#include "catalogue/Catalogue.h"

#include "Exception.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const Catalogue& cat()
{
    return Catalogue::instance();
}

// Throws when a name is missing, which googletest reports as a failure of that one case, so a
// mistyped table entry does not end the run. The reference points into the shared catalogue and
// stays usable after the return.
const CatalogueField& fieldOf(const QString& module, const QString& ds, const QString& field)
{
    const CatalogueDataSet* d = cat().find(module, ds);
    if (!d)
        throw std::runtime_error("no dataset " + ds.toStdString());
    const CatalogueField* f = d->field(field);
    if (!f)
        throw std::runtime_error("no field " + ds.toStdString() + "." + field.toStdString());
    return *f;
}

} // namespace

TEST(Catalogue, HoldsEveryDataSetOfTheThreeModules)
{
    EXPECT_EQ(cat().dataSets().size(), 262);
    EXPECT_EQ(cat().modules(), (QStringList{u"TBaseDSSM"_s, u"TCdsDSSM"_s, u"TRoomStateDSSM"_s}));
    // The three parts add up to the total above, 37 + 216 + 9 = 262, so no data set belongs to a
    // fourth module.
    EXPECT_EQ(cat().dataSetsOf(u"TBaseDSSM"_s).size(), 37);
    EXPECT_EQ(cat().dataSetsOf(u"TCdsDSSM"_s).size(), 216);
    EXPECT_EQ(cat().dataSetsOf(u"TRoomStateDSSM"_s).size(), 9);
}

TEST(Catalogue, DataSetsAndFieldsKeepTheirDeclarationOrder)
{
    const CatalogueDataSet* d = cat().find(u"TBaseDSSM"_s, u"cdsT_UNIT"_s);
    ASSERT_TRUE(d);
    QStringList names;
    for (const CatalogueField& f : d->fields)
        names << f.name;
    // The order is that of the declaration, not sorted by name: F_ID comes third here.
    EXPECT_EQ(names, (QStringList{u"F_ORDERINDEX"_s, u"F_AVAILABLE"_s, u"F_ID"_s, u"F_NAME"_s}));
    // The first and last entries come from the first and last module, which pins the order of the
    // modules too.
    EXPECT_EQ(cat().dataSets().first().name, u"cdsT_DEPOT"_s);
    EXPECT_EQ(cat().dataSets().last().name, u"cdsLockingHandBrand"_s);
}

// One expected field. The pointers refer to string literals, which live as long as the program, so
// googletest can copy the cases freely.
struct FieldCase
{
    const char16_t* module;
    const char16_t* dataSet;
    const char16_t* field;
    CatalogueFieldType type;
    // 0 for types that have no length, and also for a text field declared without one, such as
    // F_SHOPID of cdsWorkerNameList.
    int size;
    // -1 in precision or scale marks a value the layout leaves open. That differs from a declared
    // 0, as in the scale of F_REALLIMITMONEY.
    int precision;
    int scale;
    bool required;
    const char16_t* defaultValue; // null: none
    CatalogueFieldKind kind;
};

class CatalogueFieldTest : public testing::TestWithParam<FieldCase>
{};

TEST_P(CatalogueFieldTest, MatchesTheLayout)
{
    const FieldCase& c = GetParam();
    const CatalogueField& f = fieldOf(QString::fromUtf16(c.module), QString::fromUtf16(c.dataSet),
                                      QString::fromUtf16(c.field));
    EXPECT_EQ(f.type, c.type);
    EXPECT_EQ(f.size, c.size);
    EXPECT_EQ(f.precision, c.precision);
    EXPECT_EQ(f.scale, c.scale);
    EXPECT_EQ(f.required, c.required);
    // Checked apart from the text, because a null QString compares equal to an empty one and could
    // not tell "no default" from an empty default.
    EXPECT_EQ(f.hasDefault, c.defaultValue != nullptr);
    if (c.defaultValue) {
        // The default is kept as written: F_CANDEBTMONEY has 0.0, not 0, and text defaults come
        // without their quotes.
        EXPECT_EQ(f.defaultValue, QString::fromUtf16(c.defaultValue));
    }
    EXPECT_EQ(f.kind, c.kind);
}

using T = CatalogueFieldType;
using K = CatalogueFieldKind;
// Each row runs as a test of its own. Settings belong to the layout and not to the field name:
// F_VALUE is text of 3000 characters in cdsSystem but a blob in cdsUpdate, so a row must name its
// data set exactly.
INSTANTIATE_TEST_SUITE_P(
    SpotChecks, CatalogueFieldTest,
    testing::Values(
        FieldCase{u"TBaseDSSM", u"cdsT_TICKETTYPE", u"F_GivingCount", T::Integer, 0, -1, -1, true, u"0", K::Data},
        FieldCase{u"TBaseDSSM", u"cdsT_TICKETTYPE", u"F_MONEY", T::Decimal, 0, -1, -1, false, nullptr, K::Data},
        FieldCase{u"TBaseDSSM", u"cdsT_TICKETTYPE", u"F_AskForEndDate", T::Date, 0, -1, -1, false, nullptr, K::Data},
        FieldCase{u"TBaseDSSM", u"cdsFingerPrintsWorker", u"F_FINGERPRINT", T::Memo, 0, -1, -1, true, nullptr, K::Data},
        FieldCase{u"TBaseDSSM", u"cdsT_GOODSTYPE", u"F_GoodsShowCaption", T::String, 20, -1, -1, false, nullptr, K::Calculated},
        FieldCase{u"TCdsDSSM", u"cdsSystem", u"F_VALUE", T::String, 3000, -1, -1, false, nullptr, K::Data},
        FieldCase{u"TCdsDSSM", u"cdsUpdate", u"F_VALUE", T::Blob, 0, -1, -1, false, nullptr, K::Data},
        FieldCase{u"TCdsDSSM", u"cdsUser", u"F_Selected", T::WideString, 2, -1, -1, false, nullptr, K::InternalCalc},
        FieldCase{u"TCdsDSSM", u"cdsCalMoneyFunction", u"F_FUNCTION", T::Memo, 0, -1, -1, true, nullptr, K::Data},
        FieldCase{u"TCdsDSSM", u"cdsList", u"F_PRICE", T::Decimal, 0, 9, 5, true, nullptr, K::Data},
        FieldCase{u"TCdsDSSM", u"cdsList", u"F_AMOUNT", T::Decimal, 0, 9, 2, true, u"1", K::Data},
        FieldCase{u"TCdsDSSM", u"cdsCardTypeByTime", u"F_CARDTYPEID", T::String, 10, -1, -1, false, u"1", K::Data},
        FieldCase{u"TCdsDSSM", u"cdsCardTypeByTime", u"F_AUTOID", T::Integer, 0, -1, -1, false, u"-1", K::Data},
        FieldCase{u"TCdsDSSM", u"cdsClient", u"F_CANDEBTMONEY", T::Decimal, 0, 9, 2, true, u"0.0", K::Data},
        FieldCase{u"TCdsDSSM", u"cdsClient", u"F_REALLIMITMONEY", T::Decimal, 0, -1, 0, false, nullptr, K::InternalCalc},
        FieldCase{u"TCdsDSSM", u"cdsClient", u"F_Money", T::Currency, 0, -1, -1, false, nullptr, K::Calculated},
        FieldCase{u"TCdsDSSM", u"cdsStockInDetail", u"F_UNITAMOUNT", T::Decimal, 0, -1, 4, false, nullptr, K::Data},
        FieldCase{u"TCdsDSSM", u"cdsCheckOut", u"F_Gatheringed", T::Decimal, 0, 9, -1, false, nullptr, K::Calculated},
        FieldCase{u"TCdsDSSM", u"cdsCardType", u"F_ENDPERIODTIME", T::Time, 0, -1, -1, true, nullptr, K::Data},
        FieldCase{u"TCdsDSSM", u"cdsWorkerNameList", u"F_SHOPID", T::String, 0, -1, -1, false, nullptr, K::Data},
        FieldCase{u"TCdsDSSM", u"cdsConsume", u"F_TotalGatheringSum", T::Aggregate, 0, -1, -1, false, u"0", K::Aggregate},
        FieldCase{u"TCdsDSSM", u"cdsConsume", u"F_ISTIME", T::SmallInt, 0, -1, -1, true, u"0", K::Data},
        FieldCase{u"TCdsDSSM", u"cdsWorkerQueueChangeLog", u"F_STARTFILE", T::Memo, 0, -1, -1, false, nullptr, K::Data},
        FieldCase{u"TRoomStateDSSM", u"cdsHeadShip", u"F_NAME", T::String, 10, -1, -1, true, nullptr, K::Data},
        FieldCase{u"TRoomStateDSSM", u"cdsLockingHandBrand", u"F_RecieveLockingTime", T::DateTime, 0, -1, -1, false, nullptr, K::Data}));

TEST(Catalogue, DataSetsOfTheSameNameInTwoModulesAreDistinct)
{
    const CatalogueDataSet* cds = cat().find(u"TCdsDSSM"_s, u"cdsHeadShip"_s);
    const CatalogueDataSet* room = cat().find(u"TRoomStateDSSM"_s, u"cdsHeadShip"_s);
    ASSERT_TRUE(cds && room);
    // The two field counts differ, so they prove that find goes by the module as well as the name
    // and does not return the first match.
    EXPECT_EQ(cds->fields.size(), 10);
    EXPECT_EQ(room->fields.size(), 3);
    EXPECT_TRUE(cat().find(u"TCdsDSSM"_s, u"cdsvroomcall"_s)) << "names match without case";
}

TEST(Catalogue, LookupFieldsNameTheirDataSetKeyAndResult)
{
    const CatalogueDataSet* client = cat().find(u"TCdsDSSM"_s, u"cdsClient"_s);
    ASSERT_TRUE(client);
    const CatalogueField* f = client->field(u"F_CardTypeName"_s);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->kind, K::Lookup);
    EXPECT_EQ(f->lookup.dataSet, u"cdsVCardType"_s);
    // keyFields lies in the data set itself, while lookupKeyFields and resultField lie in the
    // target. For a client, the value of F_CARDTYPEID is searched in F_ID of cdsVCardType, and the
    // F_NAME found there is shown.
    EXPECT_EQ(f->lookup.keyFields, u"F_CARDTYPEID"_s);
    EXPECT_EQ(f->lookup.lookupKeyFields, u"F_ID"_s);
    EXPECT_EQ(f->lookup.resultField, u"F_NAME"_s);
    EXPECT_EQ(f->jsonName, u"cardTypeName"_s);

    const CatalogueDataSet* ticket = cat().find(u"TCdsDSSM"_s, u"cdsTicket"_s);
    const CatalogueField* typeName = ticket->field(u"F_TYPENAME"_s);
    // A look-up may reach into another module: cdsTicket belongs to TCdsDSSM, its target to
    // TBaseDSSM. lookupTarget has to follow that module name, which is why it takes the data set
    // and the field together.
    EXPECT_EQ(typeName->lookup.module, u"TBaseDSSM"_s);
    EXPECT_EQ(cat().lookupTarget(*ticket, *typeName)->name, u"cdsT_TICKETTYPE"_s);
}

TEST(Catalogue, EveryLookupNamesAnExistingDataSetAndFields)
{
    // Counted so that the test cannot pass merely because no field was recognised as a look-up.
    int lookups = 0;
    for (const CatalogueDataSet& ds : cat().dataSets()) {
        for (const CatalogueField& f : ds.fields) {
            if (f.kind != K::Lookup)
                continue;
            ++lookups;
            // cdstmpConsume lists its look-ups without their key field.
            if (ds.name != u"cdstmpConsume"_s) {
                // The key has to be a data field of the same layout, not another look-up or a
                // calculated value.
                EXPECT_TRUE(ds.field(f.lookup.keyFields) && ds.field(f.lookup.keyFields)->isData())
                    << ds.name.toStdString() << "." << f.name.toStdString();
            }
            const CatalogueDataSet* target = cat().lookupTarget(ds, f);
            ASSERT_TRUE(target) << ds.name.toStdString() << "." << f.name.toStdString();
            // Both names are resolved in the target, so renaming a field there fails here for each
            // look-up that relies on it.
            EXPECT_TRUE(target->field(f.lookup.lookupKeyFields))
                << ds.name.toStdString() << "." << f.name.toStdString();
            EXPECT_TRUE(target->field(f.lookup.resultField))
                << ds.name.toStdString() << "." << f.name.toStdString();
        }
    }
    EXPECT_EQ(lookups, 36);
}

TEST(Catalogue, AggregatesIndexesAndSourcesAreRead)
{
    const CatalogueDataSet* consume = cat().find(u"TCdsDSSM"_s, u"cdsConsume"_s);
    ASSERT_TRUE(consume);
    EXPECT_TRUE(consume->aggregatesActive);
    // The catalogue keeps the expression as plain text. It is evaluated only once a client data
    // set has been built from the layout.
    EXPECT_EQ(consume->field(u"F_TotalRebateMoney"_s)->expression,
              u"sum(F_RECEIVABLESUM-F_GATHERINGSUM)"_s);
    EXPECT_EQ(consume->field(u"F_TotalRebateMoney"_s)->jsonName, u"totalRebateMoney"_s);
    // ASSERT, because the next line reads the third entry.
    ASSERT_EQ(consume->indexes.size(), 3);
    EXPECT_EQ(consume->indexes[2].fields, (QStringList{u"F_RECEIVEID"_s, u"F_GOODSID"_s}));
    // Declaring indexes does not switch one on. cdsHeadShipSchedule below, in contrast, names its
    // active index.
    EXPECT_TRUE(consume->activeIndex.isEmpty());

    const CatalogueDataSet* schedule = cat().find(u"TCdsDSSM"_s, u"cdsHeadShipSchedule"_s);
    EXPECT_EQ(schedule->activeIndex, u"HeadShipScheduleF_CONDITION"_s);
    // Descending order is visible twice, as the list of descending fields and as a flag on the
    // index, and the two must agree.
    EXPECT_EQ(schedule->indexes[0].descFields, QStringList{u"F_CONDITION"_s});
    EXPECT_TRUE(schedule->indexes[0].descending);

    const CatalogueDataSet* roomType = cat().find(u"TBaseDSSM"_s, u"cdsT_ROOMTYPE"_s);
    EXPECT_EQ(roomType->source.proxyClass, u"TBaseInfoRuleClient"_s);
    EXPECT_EQ(roomType->source.method, u"GetAllByShopID"_s);
    // Arguments are matched by position, so their number is settled before single ones are read.
    ASSERT_EQ(roomType->source.arguments.size(), 4);
    EXPECT_EQ(roomType->source.arguments[0].intValue, 4);
    // The shop has a kind of its own and is not stored as an ordinary text or number.
    EXPECT_EQ(roomType->source.arguments[3].kind, CatalogueArgument::Kind::ShopId);

    const CatalogueDataSet* room = cat().find(u"TCdsDSSM"_s, u"cdsRoom"_s);
    ASSERT_EQ(room->source.arguments.size(), 1);
    EXPECT_EQ(room->source.arguments[0].kind, CatalogueArgument::Kind::String);
    // One empty text argument is not the same as no argument: cdsRoom passes one, while cdsDepot
    // further down passes none.
    EXPECT_TRUE(room->source.arguments[0].stringValue.isEmpty());

    const CatalogueDataSet* tmp = cat().find(u"TCdsDSSM"_s, u"cdsVGoodsDeductDetailIsSaleTmp"_s);
    EXPECT_EQ(tmp->source.copyOf, u"cdsVGoodsDeductDetailIsSale"_s);
    // A data set filled as a copy of another has no call of its own, so code that loads from the
    // server must test isServerCall first.
    EXPECT_FALSE(tmp->source.isServerCall());

    const CatalogueDataSet* depot = cat().find(u"TCdsDSSM"_s, u"cdsDepot"_s);
    EXPECT_EQ(depot->source.method, u"GetAll"_s);
    EXPECT_TRUE(depot->source.arguments.isEmpty());
}

TEST(Catalogue, PacketDataSetsHaveNoPersistentFields)
{
    int packets = 0;
    for (const CatalogueDataSet& ds : cat().dataSets()) {
        if (ds.packetFields) {
            ++packets;
            // Checked in both directions: a marked layout must list no fields, and an unmarked one
            // without fields is an error too.
            EXPECT_TRUE(ds.fields.isEmpty()) << ds.name.toStdString();
        } else {
            EXPECT_FALSE(ds.fields.isEmpty()) << ds.name.toStdString();
        }
    }
    // 21 of the 262 layouts, which leaves 241 with fields of their own.
    EXPECT_EQ(packets, 21);
    EXPECT_TRUE(cat().find(u"TCdsDSSM"_s, u"cdsDayLockFreeTimes"_s)->packetFields);
}

TEST(Catalogue, JsonNamesAndFieldCountsOfTheBigLayouts)
{
    const CatalogueDataSet* log = cat().find(u"TCdsDSSM"_s, u"cdsDataUpLoadLog"_s);
    EXPECT_EQ(log->fields.size(), 18);
    EXPECT_EQ(log->field(u"F_TABLENAME"_s)->jsonName, u"tableName"_s);
    // A field without a JSON name has an empty jsonName. It is not derived from the field name,
    // although tableName above might suggest that.
    EXPECT_TRUE(log->field(u"F_REMARK"_s)->jsonName.isEmpty());
    EXPECT_EQ(cat().find(u"TCdsDSSM"_s, u"cdsConsume"_s)->fields.size(), 71);
    // With the treatment plan's stamp (F_POINTLASTMODITYDATE, F_POINTLASTMODITYUSERNAME)
    // the car plate, the QQ number, the own-shop card types flag and the WeChat fields.
    const CatalogueDataSet* client = cat().find(u"TCdsDSSM"_s, u"cdsClient"_s);
    EXPECT_EQ(client->fields.size(), 83);
    EXPECT_EQ(client->field(u"F_CARID"_s)->jsonName, u"carId"_s);
    // The spellings on both sides are fixed one by one because they follow no single rule:
    // F_IsNongenericCard becomes isNonGenericCard, with a capital G.
    for (const auto& [field, json] :
         {std::pair{u"F_QQ"_s, u"qq"_s}, std::pair{u"F_IsNongenericCard"_s, u"isNonGenericCard"_s},
          std::pair{u"F_ISWeiClient"_s, u"isWeiClient"_s},
          std::pair{u"F_IsAllowWeiXinCheckConsume"_s, u"isAllowWeiXinCheckConsume"_s}})
        EXPECT_EQ(client->field(field)->jsonName, json) << field.toStdString();
    // The shared card-type list carries every rule the recharge window obeys.
    const CatalogueDataSet* types = cat().find(u"TCdsDSSM"_s, u"cdsVCardType"_s);
    // Only the presence of each field is tested here, and the message names the one that is
    // missing.
    for (const QString& rule :
         {u"F_LEASTMONEY"_s, u"F_ISLEASTMONEY"_s, u"F_ISHUNDRED"_s, u"F_ISCOPYMONEY"_s,
          u"F_ISCOPYMONEYWITHSCALE"_s, u"F_CANCHANGEMONEY"_s, u"F_INTEGRAL"_s, u"F_INTEGRALTYPE"_s,
          u"F_FIRSTLIMITMONEY"_s, u"F_CREDITMONEY"_s, u"F_CLIENTPREFIX"_s})
        EXPECT_NE(types->field(rule), nullptr) << rule.toStdString();
    EXPECT_EQ(cat().find(u"TCdsDSSM"_s, u"cdsVGoods"_s)->fields.size(), 44);
}

struct BadText
{
    const char* text;
};

class CatalogueParseErrorTest : public testing::TestWithParam<BadText>
{};

TEST_P(CatalogueParseErrorTest, NamesTheLine)
{
    const QString text = QString::fromUtf8(GetParam().text);
    try {
        Catalogue::parse(text);
        // Reached only when parse accepts the text. FAIL also leaves the function, and an
        // exception of another type passes the handler and fails the test as well.
        FAIL() << "accepted: " << GetParam().text;
    } catch (const EConvertError& e) {
        // 第 is the word that precedes an ordinal number in Chinese, so its presence shows that the
        // message gives a position. The number itself is not compared.
        EXPECT_TRUE(e.message().contains(u"第"_s)) << e.message().toStdString();
    }
}

// In order: a data set before any module, the type word blob, text without a size, an unknown word
// after the type, two fields that differ only in case, a repeated data set, a field outside a data
// set, @from without a method, an unclosed quote, an aggregate without an expression, and a packet
// layout that lists a field.
INSTANTIATE_TEST_SUITE_P(
    Errors, CatalogueParseErrorTest,
    testing::Values(BadText{"dataset cdsA\n"}, BadText{"module M\ndataset cdsA\n  F_ID blob\n"},
                    BadText{"module M\ndataset cdsA\n  F_ID text\n"},
                    BadText{"module M\ndataset cdsA\n  F_ID int sometimes\n"},
                    BadText{"module M\ndataset cdsA\n  F_ID int\n  F_id int\n"},
                    BadText{"module M\ndataset cdsA\ndataset cdsA\n"},
                    BadText{"module M\n  F_ID int\n"},
                    BadText{"module M\ndataset cdsA\n  @from Nothing\n"},
                    BadText{"module M\ndataset cdsA\n  F_X text 5 ='open\n"},
                    BadText{"module M\ndataset cdsA\n  F_X agg\n"},
                    BadText{"module M\ndataset cdsA\n  @packet\n  F_ID int\n"}));

TEST(Catalogue, ParsesQuotedDefaultsAndEmptyTextArguments)
{
    // A doubled quote inside quotes stands for one, so 'it''s x' is read as it's x.
    const Catalogue c = Catalogue::parse(
        u"module M\ndataset cdsA\n  @from TX.Get('', shop, 3, true)\n  F_A text 5 ='it''s x'\n"_s);
    const CatalogueDataSet* a = c.find(u"M"_s, u"cdsA"_s);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->field(u"F_A"_s)->defaultValue, u"it's x"_s);
    // The empty text in front must count as an argument. If it were dropped, the list would have
    // three entries and true would move from index 3 to 2.
    ASSERT_EQ(a->source.arguments.size(), 4);
    EXPECT_EQ(a->source.arguments[0].kind, CatalogueArgument::Kind::String);
    EXPECT_TRUE(a->source.arguments[3].boolValue);
}
