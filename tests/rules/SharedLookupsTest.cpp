/*
 * Checks the lookups that answer from the shared client datasets instead of asking a server. The
 * fixture fills those datasets and the global shop, user shop and rights values, which the
 * routines read on their own rather than take as arguments. Each test adds the rows it needs,
 * calls the routines and compares the answers. Several tests also look at the filter or cursor
 * afterwards, because windows share the same datasets and must not see them move.
 */
#include "SharedLookups.h"

#include "AppInfo.h"
#include "../server/routines/RoutinesFixture.h"
#include "datamodules/SharedDataModules.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Gives each test fresh data modules over a temporary directory, with a station in shop 001 and
// small tables whose rows differ just where a lookup has to choose. The globals outlive a test, so
// they are set or cleared before it and cleared again after it.
class SharedLookupsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gShopID = u"001"_s;
        gUserShopID.clear();
        gPopedomValue.clear();
        // Worker 8 has every id filled and worker 9 only the archives id.
        fillRows(cds.cdsWorkerAllNatural,
                 {{{u"F_ID"_s, u"8"_s}, {u"F_ARCHIVESID"_s, u"A08"_s}, {u"F_OPENID"_s, u"wx8"_s},
                   {u"F_KIVUSERID"_s, u"k8"_s}, {u"F_HEADSHIPID"_s, u"H1"_s}},
                  {{u"F_ID"_s, u"9"_s}, {u"F_ARCHIVESID"_s, u"A09"_s}}});
        // The view adds the shop: worker 8 belongs to the station's shop 001 and worker 9 to 002,
        // which is what the shop lookups tell apart.
        fillRows(cds.cdsVWorkerAllNatural,
                 {{{u"F_ID"_s, u"8"_s}, {u"F_ARCHIVESID"_s, u"A08"_s}, {u"F_SHOPID"_s, u"001"_s}},
                  {{u"F_ID"_s, u"9"_s}, {u"F_ARCHIVESID"_s, u"A09"_s}, {u"F_SHOPID"_s, u"002"_s}}});
        // Show number 101 exists in both shops, with the other shop's room first, so a search by
        // number alone would stop at R1.
        fillRows(cds.cdsRoom,
                 {{{u"F_ID"_s, u"R1"_s}, {u"F_SHOWID"_s, u"101"_s}, {u"F_SHOPID"_s, u"002"_s}},
                  {{u"F_ID"_s, u"R2"_s}, {u"F_SHOWID"_s, u"101"_s}, {u"F_SHOPID"_s, u"001"_s}},
                  {{u"F_ID"_s, u"R3"_s}, {u"F_SHOWID"_s, u"102"_s}, {u"F_SHOPID"_s, u"002"_s}}});
        fillRows(cds.cdsHandBrand,
                 {{{u"F_ID"_s, u"T1"_s}, {u"F_SHOWID"_s, u"1"_s}, {u"F_CARDID"_s, u"C900"_s}},
                  {{u"F_ID"_s, u"T2"_s}, {u"F_SHOWID"_s, u"2"_s}, {u"F_CARDID"_s, u"C901"_s}}});
        // Holds tag T2 alone, so T1 is known to the full list but not to the shop's.
        fillRows(cds.cdsHandBrandByShop,
                 {{{u"F_ID"_s, u"T2"_s}, {u"F_SHOWID"_s, u"2"_s}, {u"F_CARDID"_s, u"C901"_s}}});
        fillRows(cds.cdsVGoodsList,
                 {{{u"F_ID"_s, u"G1"_s}, {u"F_ShowID"_s, u"801"_s}, {u"F_NAME"_s, u"足浴"_s}}});
    }
    void TearDown() override
    {
        gShopID.clear();
        gUserShopID.clear();
        gPopedomValue.clear();
    }

    // The order of these members matters: the modules are built from the directory's path and cds
    // refers into the modules, and destruction in reverse order removes the directory last.
    QTemporaryDir dir;
    TSharedDataModules modules{dir.path()};
    TCdsDSSM& cds = modules.Cds();
};

} // namespace

TEST_F(SharedLookupsTest, TextLookupsAnswerTheFoundRowOrEmptyText)
{
    struct Case
    {
        QString (*routine)(const QString&);
        QString argument;
        QString expected;
    };
    // A missing row gives empty text. One answer differs: worker 9 exists but in another shop and
    // gets a message instead of an id, while the unknown worker 77 gets empty text. The tag
    // lookups take either the tag's own key or its card number.
    const Case cases[] = {
        {&GetArchivesIDByWorkerID, u"8"_s, u"A08"_s},
        {&GetArchivesIDByWorkerID, u"7"_s, QString()},
        {&FindWorkerIDByArchivesID, u"A09"_s, u"9"_s},
        {&GetWorkerIDByArchivesID, u"a09"_s, QString()}, // exact, case-sensitive
        {&GetWorkerOpenIDByArchivesID, u"A08"_s, u"wx8"_s},
        {&GetWorkerKivUserIDByArchivesID, u"A08"_s, u"k8"_s},
        {&GetWorkerHeadShipIDByArchivesID, u"A08"_s, u"H1"_s},
        {&GetGoodsShowIDByID, u"G1"_s, u"801"_s},
        {&GetGoodsNameByID, u"G1"_s, u"足浴"_s},
        {&GetRoomShowIDByID, u"R3"_s, u"102"_s},
        {&GetHandBrandShowIDByID, u"T1"_s, u"1"_s},
        {&GetHandBrandShowIDByID, u"C901"_s, u"2"_s}, // by the card in it
        {&GetHandBrandShowIDByID, QString(), QString()},
        {&GetHandBrandIDByShowID, u"2"_s, u"T2"_s},
        {&GetHandBrandIDByShowID, u"C900"_s, u"T1"_s},
        {&GetShopHandBrandShowIDByID, u"T1"_s, QString()}, // another shop's tag
        {&GetShopHandBrandIDByShowID, u"C901"_s, u"T2"_s},
        {&GetShopArchivesIDByWorkerID, u"8"_s, u"A08"_s},
        {&GetShopArchivesIDByWorkerID, u"9"_s, u"非本店员工"_s},
        {&GetShopArchivesIDByWorkerID, u"77"_s, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.routine(c.argument), c.expected) << c.argument.toStdString();
}

TEST_F(SharedLookupsTest, LookupsSearchEveryRowAndLeaveTheFilterAndCursorAlone)
{
    // A window has the shared rooms filtered to another shop and stands on a row.
    cds.cdsRoom->SetFilter(u"F_SHOPID = '002'"_s);
    // The filter leaves R1 and R3 visible and Last() stands on R3, so R2 can be found only by a
    // search that passes over the filter.
    cds.cdsRoom->SetFiltered(true);
    cds.cdsRoom->Last();
    const int recNo = cds.cdsRoom->RecNo();

    EXPECT_EQ(GetRoomShowIDByID(u"R2"_s), u"101"_s);
    // Show numbers repeat across shops: the station's shop's room.
    EXPECT_EQ(GetRoomIDByShowID(u"101"_s), u"R2"_s);
    // Room 102 exists only in shop 002, and the station's shop is 001, so there is no answer even
    // though the row is visible under the filter.
    EXPECT_EQ(GetRoomIDByShowID(u"102"_s), QString());

    // Filter text, filter state, row count and position are all compared, since a lookup that
    // switched the filter off and on again could still leave the cursor on another row.
    EXPECT_TRUE(cds.cdsRoom->Filtered());
    EXPECT_EQ(cds.cdsRoom->Filter(), u"F_SHOPID = '002'"_s);
    EXPECT_EQ(cds.cdsRoom->RecordCount(), 2);
    EXPECT_EQ(cds.cdsRoom->RecNo(), recNo);
    EXPECT_EQ(cds.cdsRoom->FieldByName(u"F_ID")->AsString(), u"R3"_s);

    // Nothing loaded yet: empty text, no failure.
    cds.cdsHandBrand->Close();
    EXPECT_EQ(GetHandBrandShowIDByID(u"T1"_s), QString());
}

TEST_F(SharedLookupsTest, PaymentTypeNeedsAuthorisationOnlyWhenMarked)
{
    fillRows(modules.Base().cdsT_CHECKOUTTYPE,
             {{{u"F_NAME"_s, u"挂账"_s}, {u"F_IsNeedAuthorize"_s, 1}},
              {{u"F_NAME"_s, u"现金"_s}, {u"F_IsNeedAuthorize"_s, 0}}});
    EXPECT_TRUE(IsCheckOutTypeNeedAuthorize(u"挂账"_s));
    EXPECT_FALSE(IsCheckOutTypeNeedAuthorize(u"现金"_s));
    // A payment type without a row needs no authorisation.
    EXPECT_FALSE(IsCheckOutTypeNeedAuthorize(u"微信"_s));
}

TEST_F(SharedLookupsTest, IdListsBecomeNamesWhereTheyHaveAny)
{
    TClientDataSet names(u"cdsNames"_s);
    names.AddFieldDef(u"F_ID"_s, ftInteger);
    names.AddFieldDef(u"F_NAME"_s, ftString, 20);
    names.CreateDataSet();
    for (int id : {3, 5, 7})
        names.AppendRecord({OleVariant(id), OleVariant(u"名"_s + QString::number(id))});
    TClientDataSet row(u"cdsRow"_s);
    row.AddFieldDef(u"F_LIST"_s, ftString, 100);
    row.CreateDataSet();
    row.AppendRecord({OleVariant()});
    // A reference to the field of the one row, used again for each case.
    TField& field = *row.FieldByName(u"F_LIST");

    // Ids may be parted by a full stop, its full-width form, a space or a full-width space. Parts
    // without a name are left out when another part has one: in " 3.x.9.5 " x and 9 disappear and
    // 3 and 5 become names. If no part has a name, as with "9" or "a.b", the value stays as it
    // was.
    const std::pair<QString, QString> cases[] = {
        {u"3．5 7"_s, u"名3,名5,名7"_s},
        {u" 3.x.9.5 "_s, u"名3,名5"_s},
        {u"null"_s, u"null"_s},
        {u"a.b"_s, u"a.b"_s},
        {u"9"_s, u"9"_s},
        {u"3　7"_s, u"名3,名7"_s},
    };
    for (const auto& [value, expected] : cases) {
        // The conversion writes into the field, so it runs between Edit and Post; it returns true
        // even when the text stays unchanged.
        row.Edit();
        field.SetAsString(value);
        EXPECT_TRUE(ConvertIDListToNames(names, field));
        row.Post();
        EXPECT_EQ(field.AsString(), expected) << value.toStdString();
    }
}

TEST_F(SharedLookupsTest, AWorkerMayDoAGoodsWithEveryTraitItAsksAndNoExclusion)
{
    // Traits are bits. G2 asks 0b101: A08 with 0b111 has both bits, A09 with 0b001 lacks 0b100.
    fillRows(cds.cdsVGoods, {{{u"F_ID"_s, u"G1"_s}, {u"F_HEADSHIPTRAIT"_s, 0}},
                             {{u"F_ID"_s, u"G2"_s}, {u"F_HEADSHIPTRAIT"_s, 0b101}}});
    fillRows(cds.cdsWorkerNameList, {{{u"F_ARCHIVESID"_s, u"A08"_s}, {u"F_HEADSHIPTRAIT"_s, 0b111}},
                                     {{u"F_ARCHIVESID"_s, u"A09"_s}, {u"F_HEADSHIPTRAIT"_s, 0b001}}});
    // This row excludes A09 from G1 although G1 asks no trait at all.
    fillRows(cds.cdsWorkerSkill, {{{u"F_WORKERID"_s, u"A09"_s}, {u"F_unGOODSID"_s, u"G1"_s}}});
    // The cursor stands on a worker who has every trait.
    cds.cdsWorkerNameList->First();

    struct Case
    {
        QString worker, goods;
        int trait;
        bool expected;
    };
    // The third value adds traits to those the goods asks: 0b1000 is not in A08's 0b111, so even
    // G1, which asks nothing, is refused.
    const Case cases[] = {
        {u"A08"_s, u"G1"_s, 0, true},
        {u"A09"_s, u"G1"_s, 0, false},  // excluded by skill
        {u"A08"_s, u"G2"_s, 0, true},
        {u"A09"_s, u"G2"_s, 0, false},  // lacks a trait
        {u"A08"_s, u"G1"_s, 0b1000, false},
        {u"A77"_s, u"G2"_s, 0, false},  // not in the list: no traits
        {u"A77"_s, u"G1"_s, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CanWorkerDoGoods(c.worker, c.goods, c.trait), c.expected)
            << c.worker.toStdString() << ' ' << c.goods.toStdString() << ' ' << c.trait;
}

TEST_F(SharedLookupsTest, DayLockPeriodsStartAfterTheirStartAndRunOpenWithoutAnEnd)
{
    const TDateTime d1 = TDateTime::fromDateTime(QDateTime(QDate(2026, 3, 1), QTime(8, 0)));
    const TDateTime d2 = TDateTime::fromDateTime(QDateTime(QDate(2026, 3, 2), QTime(8, 0)));
    const TDateTime d3 = TDateTime::fromDateTime(QDateTime(QDate(2026, 3, 5), QTime(8, 0)));
    TClientDataSet* free = cds.cdsDayLockFreeTimes;
    // The dataset is closed and its old fields and definitions removed first, so that it can be
    // created again with just the two time columns.
    free->Close();
    free->ClearFields();
    free->FieldDefs().clear();
    free->AddFieldDef(u"F_DAYSTARTDATETIME"_s, ftDateTime);
    free->AddFieldDef(u"F_DAYENDDATETIME"_s, ftDateTime);
    free->CreateDataSet();
    free->AppendRecord({OleVariant(d1), OleVariant(d2)});
    // A null end leaves the period open, so a time a hundred days after d3 still falls in it.
    free->AppendRecord({OleVariant(d3), OleVariant()});
    free->First();

    EXPECT_FALSE(IsInDayLockFreeTime(d1)); // equal to the start
    EXPECT_TRUE(IsInDayLockFreeTime(d1.addDays(0.5)));
    // The end is outside the period as well, so d1 to d2 covers only the times strictly between
    // them.
    EXPECT_FALSE(IsInDayLockFreeTime(d2));
    EXPECT_TRUE(IsInDayLockFreeTime(d3.addDays(100)));
    // The search went through the rows but left the cursor on the first.
    EXPECT_EQ(free->RecNo(), 1);

    TClientDataSet* used = cds.cdsDayLockUsedTimes;
    used->Close();
    used->ClearFields();
    used->FieldDefs().clear();
    used->AddFieldDef(u"F_DAYSTARTDATETIME"_s, ftDateTime);
    used->AddFieldDef(u"F_DAYENDDATETIME"_s, ftDateTime);
    used->CreateDataSet();
    used->AppendRecord({OleVariant(d1), OleVariant(d2)});
    used->AppendRecord({OleVariant(d3), OleVariant()});
    const QStringList lines = DayLockUsedTimeTexts();
    ASSERT_EQ(lines.size(), 2);
    // A closed period has text after the arrow; an open one stops at the arrow.
    EXPECT_TRUE(lines[0].contains(u" -> "_s));
    EXPECT_FALSE(lines[0].endsWith(u" -> "_s));
    EXPECT_TRUE(lines[1].endsWith(u" -> "_s));
}

TEST_F(SharedLookupsTest, ShopSelectorChecksByRightAndShops)
{
    fillRows(cds.cdsShop, {{{u"F_ID"_s, u"001"_s}, {u"F_NAME"_s, u"总店"_s}},
                           {{u"F_ID"_s, u"002"_s}, {u"F_NAME"_s, u"分店"_s}}});
    // Twenty-three characters of which only the last differs; the cases with this value are the
    // ones that can enable the selector.
    const QString withRight = QString(22, u'5') + u'6';
    struct Case
    {
        QString rights, stationShop, userShop;
        bool enabled;
        int checked;
    };
    // The checked number is the index in the shop list: 001 is 0, 002 is 1 and -1 means none.
    // Without the right the user's shop is checked, or the station's when the user has none. With
    // the right the station's shop comes first and the user's is used if the station's is not in
    // the list.
    const Case cases[] = {
        {QString(), u"001"_s, u"002"_s, false, 1}, // the user's own shop, disabled
        {QString(), u"001"_s, u"001"_s, false, 0},
        {QString(), u"001"_s, QString(), false, 0},
        {withRight, u"002"_s, u"001"_s, true, 1},  // the station's shop
        {withRight, u"009"_s, u"001"_s, true, 0},  // station's shop unknown: the user's
        {withRight, u"009"_s, QString(), true, -1},
        {withRight, QString(), u"001"_s, false, -1},
    };
    for (const Case& c : cases) {
        gPopedomValue = c.rights;
        gShopID = c.stationShop;
        gUserShopID = c.userShop;
        // The plan takes no arguments, so the three globals must be set before this call.
        const TShopCheckComboPlan plan = ShopCheckComboPlan();
        EXPECT_EQ(plan.enabled, c.enabled) << c.stationShop.toStdString();
        EXPECT_EQ(plan.checkedIndex, c.checked) << c.stationShop.toStdString();
        if (!c.stationShop.isEmpty()) {
            ASSERT_EQ(plan.items.size(), 2);
            EXPECT_EQ(plan.items[1].description, u"002 分店"_s);
            EXPECT_EQ(plan.items[1].shortDescription, u"002"_s);
        } else {
            // Without a station shop the list itself stays empty, whatever the rights are.
            EXPECT_TRUE(plan.items.isEmpty());
        }
    }
}
