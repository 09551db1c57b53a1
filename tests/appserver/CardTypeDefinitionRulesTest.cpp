/*
 * Drives the rules for defining card types, coupon types and recharge packages through RPC
 * clients, then checks the outcome both by reading it back over RPC and by counting rows in the
 * store with plain SQL. A typical test fills client datasets, sends their deltas to a rule's Save,
 * and looks at the error count and message that come back. The shared fixture pins the clock,
 * opens one station connection and offers a helper that saves a complete card type "77", which
 * several tests build on. Other tests write rows straight into the store to set up a holding, a
 * locked day or old tables. The rights test opens further stations, each for a user with a narrow
 * set of rights.
 */
#include "DialectStore.h"

#include "DateTime.h"
#include "Kiv.Exception.Define.h"
#include "dataset/ClientDataSet.h"
#include "methods/BaseInfoRuleMethods.h"
#include "methods/PackageTicketRuleMethods.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/CardTypeRuleClient.h"
#include "proxies/DayLockRuleClient.h"
#include "proxies/PackageTicketRuleClient.h"
#include "rpc/RpcClient.h"
#include "store/StoreSchema.h"
#include "store/UserPassword.h"

#include <QSqlQuery>

#include <functional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace card_type_definition_rules_test {

// Card types with their time-card items and recharge package, coupon types and packages on
// the real server over SQLite and PostgreSQL, the demo chain built.
class CardTypeDefinitionRulesTest : public DialectServerTest
{
protected:
    void SetUp() override
    {
        // The clock is pinned before the base SetUp runs, so the server is started under the fixed
        // time and not under the machine's. The locked day of December 14 to 15 used below
        // therefore lies in the past.
        Clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
        DialectServerTest::SetUp();
        if (IsSkipped())
            return;
        // A skip raised in the base SetUp ends that function and not this one, so the early return
        // above keeps a skipped test from using a server that may not be there.
        conn = server->openClient();
    }
    // The clock is process-wide state, so the pinned time has to be taken out again, or tests run
    // later in the same process would still see December 16.
    void TearDown() override { Clock::setSource({}); }

    Store& store() { return server->server().store(); }
    // Returns the first column of the first row as an integer, or -1 when the query gives no row.
    // The -1 keeps "no result" apart from a true count of 0, which many checks below expect.
    int count(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0).toInt() : -1;
    }
    // Loads the packet into a throwaway dataset, for checks that need the number of rows but no
    // field of them.
    static int rowCount(const OleVariant& packet)
    {
        TClientDataSet ds;
        ds.SetData(packet);
        return ds.RecordCount();
    }

    // Card type "77" with two time-card items and a recharge package "77P" of three coupon
    // rows, as the card type window sends them.
    void saveCardType(int& errors, QString& message)
    {
        // The proxies borrow the connection by raw pointer, so conn must outlive them. Each
        // dataset below first loads a packet from the matching read call, which gives it the
        // fields that Append and FieldByName then work on.
        TCardTypeRuleClient cardTypes(conn.get());
        TPackageTicketRuleClient packages(conn.get());
        TClientDataSet card;
        card.SetData(cardTypes.GetByID(u""_s));
        card.Append();
        card.FieldByName(u"F_ID")->SetAsString(u"77"_s);
        card.FieldByName(u"F_NAME")->SetAsString(u"次卡七七"_s);
        card.FieldByName(u"F_PRICE")->SetAsCurrency(Currency(800));
        card.FieldByName(u"F_CANCOSTMONEY")->SetAsCurrency(Currency(1000));
        card.FieldByName(u"F_REBATE")->SetAsCurrency(Currency(80));
        card.FieldByName(u"F_ISTIME")->SetAsInteger(1);
        card.Post();
        TClientDataSet items;
        items.SetData(cardTypes.GetCardTypeByTimeByID(u""_s));
        // The first element spells out std::pair and so fixes the element type of the list; the
        // plain braces after it are converted to that type. The coupon list below works the same
        // way with std::tuple.
        for (const auto& [autoId, goods] : {std::pair{9501, u"0001"_s}, {9502, u"0002"_s}}) {
            items.Append();
            items.FieldByName(u"F_AUTOID")->SetAsInteger(autoId);
            items.FieldByName(u"F_CARDTYPEID")->SetAsString(u"77"_s);
            items.FieldByName(u"F_GOODSID")->SetAsString(goods);
            items.FieldByName(u"F_PRICE")->SetAsCurrency(Currency(10));
            items.FieldByName(u"F_AMOUNT")->SetAsCurrency(Currency(5));
            items.Post();
        }
        TClientDataSet package;
        package.SetData(packages.GetByCardTypeId(u""_s));
        package.Append();
        package.FieldByName(u"F_ID")->SetAsString(u"77P"_s);
        package.FieldByName(u"F_CARDTYPEID")->SetAsString(u"77"_s);
        package.FieldByName(u"F_TYPE")->SetAsString(u"充值"_s);
        package.FieldByName(u"F_ValidityDay")->SetAsInteger(30);
        package.FieldByName(u"F_AVAILABLE")->SetAsInteger(1);
        package.Post();
        TClientDataSet coupons;
        coupons.SetData(packages.GetTicketsByPackageId(u""_s));
        // Coupon type "01" appears twice on purpose: rows are told apart by F_ID, so 77C1 with
        // amount 1 and 77C3 with amount 3 stay two rows, and tests expect three in all.
        for (const auto& [id, type, amount] : {std::tuple{u"77C1"_s, u"01"_s, 1},
                                               {u"77C2"_s, u"02"_s, 2},
                                               {u"77C3"_s, u"01"_s, 3}}) {
            coupons.Append();
            coupons.FieldByName(u"F_ID")->SetAsString(id);
            coupons.FieldByName(u"F_PackageTicketID")->SetAsString(u"77P"_s);
            coupons.FieldByName(u"F_TicketTypeID")->SetAsString(type);
            coupons.FieldByName(u"F_Amount")->SetAsInteger(amount);
            coupons.Post();
        }
        // The four deltas travel in one call, in the order card type, time-card items, package,
        // coupon rows. The items and the package name card type "77" and the coupons name package
        // "77P", so the parts refer to each other inside the same save. The outcome comes back
        // through errors and message, which the caller must check.
        cardTypes.Save(card.Delta(), items.Delta(), package.Delta(), coupons.Delta(), errors,
                       message);
    }

    // Opened in SetUp once the server runs, and lent to every proxy as a raw pointer.
    std::unique_ptr<RpcClient> conn;
};

} // namespace card_type_definition_rules_test

using card_type_definition_rules_test::CardTypeDefinitionRulesTest;

// Saves card type "77" once, then follows it through each read call that should show it, a refused
// addition and finally its deletion. The steps build on one another, so their order matters.
TEST_P(CardTypeDefinitionRulesTest, ACardTypeWithItemsAndPackageReadsBackAsSaved)
{
    // Starts at -1 so that a save which leaves the variable untouched cannot pass for a success,
    // which is 0.
    int errors = -1;
    QString message;
    saveCardType(errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();

    TCardTypeRuleClient cardTypes(conn.get());
    TPackageTicketRuleClient packages(conn.get());
    TClientDataSet card;
    card.SetData(cardTypes.GetByID(u"77"_s));
    // ASSERT stops the test here if the row is missing, so the field checks after it do not read
    // from an empty dataset.
    ASSERT_EQ(card.RecordCount(), 1);
    EXPECT_EQ(card.FieldByName(u"F_NAME")->AsString(), u"次卡七七"_s);
    EXPECT_EQ(card.FieldByName(u"F_REBATE")->AsCurrency(), Currency(80));
    TClientDataSet items;
    items.SetData(cardTypes.GetCardTypeByTimeByID(u"77"_s));
    ASSERT_EQ(items.RecordCount(), 2);
    // No row is sought first: the fields come from the row the dataset stands on after loading.
    // The test thus also expects item 9501 ahead of 9502.
    EXPECT_EQ(items.FieldByName(u"F_GOODSID")->AsString(), u"0001"_s);
    EXPECT_EQ(items.FieldByName(u"F_AUTOID")->AsInteger(), 9501);

    // The package the card type saved is the one the package reads and a recharge find.
    TClientDataSet package;
    package.SetData(packages.GetByCardTypeId(u"77"_s));
    ASSERT_EQ(package.RecordCount(), 1);
    EXPECT_EQ(package.FieldByName(u"F_ID")->AsString(), u"77P"_s);
    EXPECT_EQ(package.FieldByName(u"F_TYPE")->AsString(), u"充值"_s);
    EXPECT_EQ(package.FieldByName(u"F_ValidityDay")->AsInteger(), 30);
    EXPECT_EQ(rowCount(packages.GetTicketsByPackageId(u"77P"_s)), 3);
    EXPECT_EQ(rowCount(packages.GetById(u"77P"_s)), 1);

    TClientDataSet all;
    // The result covers more than this card type, so a client-side filter narrows it to "77", and
    // RecordCount then counts the filtered rows. The first one is expected to be 77C1, joining
    // three sources: the name of coupon type "01", the 30 days of package "77P" and the coupon's
    // own amount of 1.
    all.SetData(cardTypes.GetVCardTypeByTicketAll(true));
    all.SetFilter(u"F_CARDTYPEID = '77'"_s);
    all.SetFiltered(true);
    ASSERT_EQ(all.RecordCount(), 3);
    EXPECT_EQ(all.FieldByName(u"F_TYPENAME")->AsString(), u"50元抵用券"_s);
    EXPECT_EQ(all.FieldByName(u"F_ValidityDay")->AsInteger(), 30);
    EXPECT_EQ(all.FieldByName(u"F_AMOUNT")->AsInteger(), 1);

    // A second recharge package of the same card type is refused, nothing of it kept.
    TClientDataSet second;
    second.SetData(packages.GetByCardTypeId(u""_s));
    second.Append();
    second.FieldByName(u"F_ID")->SetAsString(u"77Q"_s);
    second.FieldByName(u"F_CARDTYPEID")->SetAsString(u"77"_s);
    second.FieldByName(u"F_TYPE")->SetAsString(u"充值"_s);
    second.Post();
    // Just the package slot is filled; an empty OleVariant stands for a part without changes. The
    // rule must therefore find the existing package "77P" in the store, as nothing in this call
    // mentions it. errors is still 0 from the first save, so a nonzero value can come from this
    // call alone.
    cardTypes.Save(OleVariant(), OleVariant(), second.Delta(), OleVariant(), errors, message);
    EXPECT_NE(errors, 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PackageTicket WHERE F_ID = '77Q'"_s), 0);

    // Deleting the card type takes its package and items along.
    EXPECT_TRUE(cardTypes.DeleteByID(u"77"_s, message)) << message.toStdString();
    // The coupon rows carry the package's ID and not the card type's, so the delete has to reach
    // two levels down, from "77" to "77P" to its coupons.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PackageTicketType WHERE F_PackageTicketID = "
                    u"'77P'"_s),
              0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CARDTYPEBYTIME WHERE F_CARDTYPEID = '77'"_s), 0);
}

// Pairs refused deletes with allowed ones, so a rule that refused everything would fail here as
// surely as one that refused nothing.
TEST_P(CardTypeDefinitionRulesTest, DeletesThatWouldOrphanAHoldingAreRefused)
{
    int errors = -1;
    QString message;
    saveCardType(errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();

    // A coupon type that coupons name (the demo issued "01" coupons) stays.
    TBaseInfoRuleClient baseInfo(conn.get());
    TClientDataSet types;
    // Table number 14 selects the coupon types, as the row checks on T_TICKETTYPE below show.
    types.SetData(baseInfo.GetAll(14, true, false));
    // Locate moves the cursor and Delete removes the row under it. Without the assertion, a failed
    // search would send the delete of whichever row happened to be current.
    ASSERT_TRUE(types.Locate(u"F_ID"_s, OleVariant(u"01"_s)));
    types.Delete();
    baseInfo.Save(14, types.Delta(), errors, message);
    EXPECT_NE(errors, 0);
    EXPECT_TRUE(message.contains(u"此类型有消费券！不能删除"_s)) << message.toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TICKETTYPE WHERE F_ID = '01'"_s), 1);

    // A coupon type nothing names goes.
    store().exec(u"INSERT INTO T_TICKETTYPE (F_ID, F_NAME, F_ISCHECKSHOPID, F_IsVirtualCard, "
                 u"F_FollowAdd, F_SelfApply, F_OnceMore, F_GivingCount) VALUES ('99', '空券', 0, "
                 u"0, 0, 0, 0, 0)"_s);
    // Row "99" was written straight to the store after the first read, so the dataset has to be
    // loaded again before it can be found.
    types.SetData(baseInfo.GetAll(14, true, false));
    ASSERT_TRUE(types.Locate(u"F_ID"_s, OleVariant(u"99"_s)));
    types.Delete();
    baseInfo.Save(14, types.Delta(), errors, message);
    EXPECT_EQ(errors, 0) << message.toStdString();

    // The card type's package goes only with its card type.
    TPackageTicketRuleClient packages(conn.get());
    // The package is asked for directly here, without its card type. The refusal must name the
    // owning card type, so the message is searched for that name and not for "77P".
    EXPECT_FALSE(packages.DeleteByID(u"77P"_s, message));
    EXPECT_TRUE(message.contains(u"次卡七七"_s)) << message.toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PackageTicket WHERE F_ID = '77P'"_s), 1);

    // A time-card item a member of the type holds counts of keeps its row.
    store().exec(u"UPDATE T_CLIENT SET F_CARDTYPEID = '77' WHERE F_ID = 'A0000001'"_s);
    // A holding takes two facts. This row says that member A0000001 has 3 counts of goods "0001"
    // but names no card type; the update above makes that member one of type "77". Together they
    // tie the count to the time-card item for "0001".
    store().exec(u"INSERT INTO T_MEMBERBYTIME (F_AUTOID, F_ID, F_MEMBERID, F_GOODSID, "
                 u"F_AMOUNT) VALUES (9001, 'MB9001', 'A0000001', '0001', 3)"_s);
    TCardTypeRuleClient cardTypes(conn.get());
    TClientDataSet items;
    items.SetData(cardTypes.GetCardTypeByTimeByID(u"77"_s));
    ASSERT_TRUE(items.Locate(u"F_GOODSID"_s, OleVariant(u"0001"_s)));
    items.Delete();
    // The items delta sits in the second slot, and the card type itself is left out, so the
    // refusal has to come from the item delete.
    cardTypes.Save(OleVariant(), items.Delta(), OleVariant(), OleVariant(), errors, message);
    EXPECT_NE(errors, 0);
    EXPECT_TRUE(message.contains(u"次卡项目"_s)) << message.toStdString();
    // Two rows means that neither the held item nor its neighbour was lost in the refused save.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CARDTYPEBYTIME WHERE F_CARDTYPEID = '77'"_s), 2);
    // The item nobody holds goes.
    items.SetData(cardTypes.GetCardTypeByTimeByID(u"77"_s));
    // Goods "0002" belongs to the same card type, but the holding added above does not name it, so
    // the same call that was refused for "0001" succeeds.
    ASSERT_TRUE(items.Locate(u"F_GOODSID"_s, OleVariant(u"0002"_s)));
    items.Delete();
    cardTypes.Save(OleVariant(), items.Delta(), OleVariant(), OleVariant(), errors, message);
    EXPECT_EQ(errors, 0) << message.toStdString();
}

// Takes a picture of balances, logs and issued coupons, runs a save, a delete and a rename of
// definitions, and expects the same picture afterwards.
TEST_P(CardTypeDefinitionRulesTest, DefinitionsMoveNoMoney)
{
    // Collects two balance totals and three row counts as text, in a fixed order, so one list
    // comparison covers all five. COALESCE turns the NULL that SUM gives on an empty table into 0.
    const auto money = [this] {
        QStringList out;
        for (const QString& sql :
             {u"SELECT COALESCE(SUM(F_CANCOSTMONEY), 0) FROM T_CLIENT"_s,
              u"SELECT COALESCE(SUM(F_CANCOSTMONEY), 0) FROM T_EXPENSECARD"_s,
              u"SELECT COUNT(*) FROM T_MONEYLOG"_s, u"SELECT COUNT(*) FROM T_EXPENSECARDLOG"_s,
              u"SELECT COUNT(*) FROM T_TICKET"_s}) {
            QSqlQuery q = store().exec(sql);
            // A query without a row still adds an entry, which keeps the positions of the two
            // lists aligned.
            out << (q.next() ? q.value(0).toString() : QString());
        }
        return out;
    };
    const QStringList before = money();
    int errors = -1;
    QString message;
    saveCardType(errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    TCardTypeRuleClient(conn.get()).DeleteByID(u"77"_s, message);
    TBaseInfoRuleClient baseInfo(conn.get());
    TClientDataSet types;
    types.SetData(baseInfo.GetAll(14, true, false));
    ASSERT_TRUE(types.Locate(u"F_ID"_s, OleVariant(u"02"_s)));
    types.Edit();
    types.FieldByName(u"F_NAME")->SetAsString(u"整单八八折"_s);
    types.Post();
    // The delta holds one edited name, so this covers a change to an existing definition besides
    // the insert and delete done before it.
    baseInfo.Save(14, types.Delta(), errors, message);
    EXPECT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(money(), before);
}

// Builds one locked day with a recharge on either side of its end, then asks about both with day
// reports switched on and off.
TEST_P(CardTypeDefinitionRulesTest, ARechargeInsideALockedDayIsLocked)
{
    const QString shop = u"001"_s;
    // Locks that are already there go first, so the single period inserted next decides every
    // answer below.
    store().exec(u"DELETE FROM T_DAYLOCK"_s);
    store().exec(u"INSERT INTO T_DAYLOCK (F_SHOPID, F_DAYSTARTDATETIME, F_DAYENDDATETIME) "
                 u"VALUES (?, ?, ?)"_s,
                 {shop, QDateTime(QDate(2026, 12, 14), QTime(8, 0)),
                  QDateTime(QDate(2026, 12, 15), QTime(8, 0))});
    // The lock ends on December 15 at 08:00. R-IN, at 20:00 on the 14th, falls inside; R-OUT, at
    // 09:00 on the 15th, falls one hour after the end.
    for (const auto& [autoId, id, at] :
         {std::tuple{9101, u"R-IN"_s, QDateTime(QDate(2026, 12, 14), QTime(20, 0))},
          {9102, u"R-OUT"_s, QDateTime(QDate(2026, 12, 15), QTime(9, 0))}})
        store().exec(u"INSERT INTO T_SUPPLEMENT (F_AUTOID, F_ID, F_CLIENTID, F_DATETIME, "
                     u"F_MONEY, F_CANCOSTMONEY, F_USERID, F_DEDUCT, F_CLIENTCANCOSTMONEY, "
                     u"F_SHOPID) VALUES (?, ?, 'A0000001', ?, 0, 0, 'admin', 0, 0, ?)"_s,
                     {autoId, id, at, shop});
    // Switches the day report on for this shop. An UPDATE changes nothing where no row matches, so
    // the setting's row must already exist for the shop.
    store().exec(u"UPDATE T_WORKERQUEUEPARAMETER SET F_VALUE = '1' WHERE F_ID = 'IsUseDayReport' "
                 u"AND F_SHOPID = ?"_s,
                 {shop});

    TDayLockRuleClient locks(conn.get());
    EXPECT_TRUE(locks.GetSupplentIdIsLock(shop, u"R-IN"_s));
    // The same recharge R-IN asked for by its F_AUTOID written as text; both forms have to find
    // the row.
    EXPECT_TRUE(locks.GetSupplentIdIsLock(shop, u"9101"_s));
    EXPECT_FALSE(locks.GetSupplentIdIsLock(shop, u"R-OUT"_s));
    // An unknown recharge is an error while days are locked, never "not locked".
    EXPECT_THROW(locks.GetSupplentIdIsLock(shop, u"R-NONE"_s), EKivException);

    store().exec(u"UPDATE T_WORKERQUEUEPARAMETER SET F_VALUE = '0' WHERE F_ID = 'IsUseDayReport' "
                 u"AND F_SHOPID = ?"_s,
                 {shop});
    // With the setting at 0 the lock row is still in the store, yet R-IN counts as open, and the
    // unknown R-NONE gives false where it threw before.
    EXPECT_FALSE(locks.GetSupplentIdIsLock(shop, u"R-IN"_s));
    EXPECT_FALSE(locks.GetSupplentIdIsLock(shop, u"R-NONE"_s));
}

// Recreates the two old tables by hand, runs a single migration step on them and reads the result
// through the ordinary package calls.
TEST_P(CardTypeDefinitionRulesTest, PackagesOfTheOldCardTypeTablesMoveToThePackages)
{
    store().exec(u"CREATE TABLE T_CARDTYPEPACKAGE (F_ID VARCHAR(20), F_CARDTYPEID VARCHAR(10), "
                 u"F_TYPE VARCHAR(20), F_AVAILABLE INTEGER, F_CREATETIME TIMESTAMP, "
                 u"F_CREATEUSERID VARCHAR(20), F_MODIFYTIME TIMESTAMP, F_MODIFYUSERID "
                 u"VARCHAR(20))"_s);
    store().exec(u"CREATE TABLE T_CARDTYPEPACKAGETICKET (F_ID VARCHAR(20), F_PackageTicketID "
                 u"VARCHAR(20), F_TICKETTYPEID VARCHAR(10), F_AMOUNT INTEGER, F_REMARK "
                 u"VARCHAR(250))"_s);
    // The creation and modification columns are left out and so stay NULL; the migration has to
    // cope with old packages that lack them.
    store().exec(u"INSERT INTO T_CARDTYPEPACKAGE (F_ID, F_CARDTYPEID, F_TYPE, F_AVAILABLE) "
                 u"VALUES ('OLD1', '02', '充值', 1)"_s);
    store().exec(u"INSERT INTO T_CARDTYPEPACKAGETICKET (F_ID, F_PackageTicketID, "
                 u"F_TICKETTYPEID, F_AMOUNT) VALUES ('OLD1-1', 'OLD1', '01', 2)"_s);
    // The server's store is already up when the old tables are created, so the step is picked out
    // by its version and applied directly. If no step carried that version the loop would do
    // nothing, and the record count below would fail.
    for (const StoreMigration& m : StoreSchema::migrations())
        if (m.version == 140)
            m.apply(store());

    TPackageTicketRuleClient packages(conn.get());
    TClientDataSet package;
    package.SetData(packages.GetByCardTypeId(u"02"_s));
    ASSERT_EQ(package.RecordCount(), 1);
    EXPECT_EQ(package.FieldByName(u"F_ID")->AsString(), u"OLD1"_s);
    TClientDataSet coupons;
    coupons.SetData(packages.GetTicketsByPackageId(u"OLD1"_s));
    ASSERT_EQ(coupons.RecordCount(), 1);
    EXPECT_EQ(coupons.FieldByName(u"F_Amount")->AsInteger(), 2);
    // The old table must be gone and not just copied. The comparison ignores case because
    // PostgreSQL folds unquoted table names to lower case.
    EXPECT_FALSE(store().database().tables().contains(u"T_CARDTYPEPACKAGE"_s, Qt::CaseInsensitive));
}

// The definitions' saves ask the rights of their windows: coupon types their window's 145
// (not the base setup's 11, which every other base table keeps), packages the item setup's
// 25 (not the checkout's 34 or the bill delete's 17).
TEST_P(CardTypeDefinitionRulesTest, DefinitionsAreSavedWithTheRightsOfTheirWindows)
{
    // Each user gets a separate station. These objects must live until the cases have run, since
    // the cases take raw pointers from them.
    auto couponClerk = userWithOnlyRights(*server, u"couponsetup"_s, {145});
    auto baseClerk = userWithOnlyRights(*server, u"basesetup"_s, {11});
    auto goodsClerk = userWithOnlyRights(*server, u"goodssetup"_s, {25});
    auto cashier = userWithOnlyRights(*server, u"desk34"_s, {34, 17});
    // Shared by reference with baseRow, so each call makes a fresh ID (R1, R2 and so on) and no
    // case can fail on a duplicate of an earlier one.
    int n = 0;
    // A new coupon type or coupon style row, as the base-information window sends it.
    const auto baseRow = [&](int aType) {
        TClientDataSet rows;
        // The starting rows are read through the fixture's own station, so a clerk's missing right
        // can show in the save but not in this preparation.
        rows.SetData(TBaseInfoRuleClient(conn.get()).GetAll(aType, true, false));
        rows.Append();
        const QString id = u"R%1"_s.arg(++n);
        rows.FieldByName(u"F_ID"_s)->SetAsString(id);
        rows.FieldByName(u"F_NAME"_s)->SetAsString(u"权限"_s + id);
        // These columns are filled just where the table has them, which lets one lambda serve both
        // table numbers, 14 and 31.
        for (const char16_t* f : {u"F_ISCHECKSHOPID", u"F_IsVirtualCard", u"F_FollowAdd",
                                  u"F_SelfApply", u"F_OnceMore", u"F_GivingCount"})
            if (TField* field = rows.FindField(f))
                field->SetAsInteger(0);
        rows.Post();
        return rows.Delta();
    };
    const auto saveBase = [&](RpcClient* aStation, int aType) {
        // The delta is built before saveAnswer is entered, so the captured answer is that of the
        // Save call alone.
        const OleVariant delta = baseRow(aType);
        return saveAnswer(
            [&](int& e, QString& m) { aStation->invoke(TBaseInfoRule::Save, aType, delta, e, m); });
    };
    const auto deletePackage = [&](RpcClient* aStation) {
        return saveAnswer([&](int& e, QString& m) {
            // DeleteByID reports by a bool, so it is turned into an error count, 0 or 1, to fit
            // saveAnswer. The ID matches no package, so even an admitted user deletes nothing.
            e = aStation->invoke(TPackageTicketRule::DeleteByID, u"NO-SUCH"_s, m) ? 0 : 1;
        });
    };
    const QString refused = u"对不起，您没有该权限！"_s;
    // One attempt: its label for failure output, the call that returns the server's answer, and
    // whether the rights check should let it pass. The call is stored and runs later, in the loop.
    struct Case
    {
        const char* what;
        std::function<QString()> call;
        bool admitted;
    };
    // Each operation is tried by a user who holds the right window's permission and by one who
    // holds another's, so a check on the wrong right fails in at least one of the two.
    const Case cases[] = {
        {"coupon type by the coupon setup", [&] { return saveBase(couponClerk.get(), 14); }, true},
        {"coupon type by the base setup", [&] { return saveBase(baseClerk.get(), 14); }, false},
        {"coupon style by the base setup", [&] { return saveBase(baseClerk.get(), 31); }, true},
        {"coupon style by the coupon setup", [&] { return saveBase(couponClerk.get(), 31); },
         false},
        {"package delete by the item setup", [&] { return deletePackage(goodsClerk.get()); }, true},
        {"package delete by the desk", [&] { return deletePackage(cashier.get()); }, false},
    };
    for (const Case& c : cases) {
        // All cases share the same two EXPECT lines, so the trace is what tells which case failed.
        SCOPED_TRACE(c.what);
        const QString got = c.call();
        // Admitted means any answer except the refusal text. Deleting the missing package may fail
        // for another reason and still show that the right was accepted.
        if (c.admitted)
            EXPECT_NE(got, refused);
        else
            EXPECT_EQ(got, refused);
    }
    // Rows R1 and R2 were sent for coupon types and R3 and R4 for styles. One stored row in each
    // table shows that the admitted save really wrote and the refused one did not.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TICKETTYPE WHERE F_NAME LIKE '权限%'"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TICKETTYPESTYLE WHERE F_NAME LIKE '权限%'"_s), 1);
}

// TEST_P bodies run through an instantiation; this one covers every test of the fixture, including
// ones added later.
KIV_INSTANTIATE_FOR_DIALECTS(CardTypeDefinitionRulesTest);
