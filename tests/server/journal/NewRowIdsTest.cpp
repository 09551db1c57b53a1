/*
 * Tests how the new rows of a client data set get their keys. The fill functions count the
 * inserted rows, fetch a block of numbers from the server in one call and write them in row order,
 * as integers or as text with an optional shop prefix. Some tests use the in-process server's own
 * counters, others a fixed answer that makes the resulting text predictable. The last tests cover
 * join ids and the number formats themselves.
 */
#include "InProcessServer.h"

#include "AppInfo.h"
#include "DefineUnt.h"
#include "Exception.h"
#include "NewRowIds.h"
#include "dataset/ClientDataSet.h"
#include "proxies/AutoIDRuleClient.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// F_AUTOID, F_ID, F_NAME: two saved rows, then the given new ones.
std::unique_ptr<TClientDataSet> rows(const QStringList& newNames)
{
    auto ds = std::make_unique<TClientDataSet>(u"cdsRows"_s);
    ds->AddFieldDef(u"F_AUTOID"_s, ftInteger);
    ds->AddFieldDef(u"F_ID"_s, ftString, 30);
    ds->AddFieldDef(u"F_NAME"_s, ftString, 20);
    ds->CreateDataSet();
    // The saved keys run 7, 3 on purpose, so that sorting by F_AUTOID gives another order than the
    // rows have.
    ds->AppendRecord({OleVariant(7), OleVariant(u"S7"_s), OleVariant(u"saved7"_s)});
    ds->AppendRecord({OleVariant(3), OleVariant(u"S3"_s), OleVariant(u"saved3"_s)});
    // Clears the change log so that these two count as saved. It must come before the loop, whose
    // rows have to stay marked as inserted with null keys.
    ds->MergeChangeLog();
    for (const QString& name : newNames)
        ds->AppendRecord({OleVariant(), OleVariant(), OleVariant(name)});
    return ds;
}

QStringList column(TClientDataSet& ds, const char16_t* field)
{
    QStringList out;
    for (ds.First(); !ds.Eof(); ds.Next())
        out << ds.FieldByName(field)->AsString();
    return out;
}

// Answers GetNewStringIDSByShop with a fixed last number and format, counting calls.
std::shared_ptr<int> fixedBlock(InProcessServer& server, int last, const QString& format)
{
    // Shared with the handler, so the caller can read the count for as long as it likes.
    auto calls = std::make_shared<int>(0);
    server.replace(u"TAutoIDRule.GetNewStringIDSByShop"_s,
                   [=](RpcSession&, const RpcParams&, RpcParams& out) {
                       ++*calls;
                       out.push_back(rpcParam<QString>(4, format));
                       // The number sent is the last of the block, not the first; with one new row
                       // the two are the same.
                       out.push_back(rpcParam<int>(5, last));
                   });
    return calls;
}

} // namespace

TEST(NewRowIds, ABlockKeysTheNewRowsInRowOrderAndLeavesSavedRowsAndTheOrderAlone)
{
    InProcessServer server;
    // Moves the counter of T_CLIENT to 999, so that the next block starts at 1000.
    TAutoIDRuleClient().GetNewAutoID(T_CLIENT, 999);
    auto ds = rows({u"a"_s, u"b"_s, u"c"_s});
    // Sorted by the very field that gets filled, a row would move as soon as its key is written.
    // The fill therefore has to work in row order and put the index back afterwards.
    ds->SetIndexFieldNames(u"F_AUTOID"_s);
    FillNewAutoIDs(*ds, T_CLIENT, 1);
    EXPECT_EQ(ds->IndexFieldNames(), u"F_AUTOID"_s);
    EXPECT_FALSE(ds->ControlsDisabled());
    // Without an index the rows show in their stored order, which is what the next check compares.
    ds->SetIndexFieldNames(QString());
    EXPECT_EQ(column(*ds, u"F_AUTOID"),
              (QStringList{u"7"_s, u"3"_s, u"1000"_s, u"1001"_s, u"1002"_s}));

    // Text keys: one id per row, in the table's width.
    auto texts = rows({u"x"_s, u"y"_s});
    // The text keys draw on the same counter as the integers, so after 1000 to 1002 they go on at
    // 1003, padded to six digits.
    FillNewAutoIDs(*texts, T_CLIENT, 2);
    EXPECT_EQ(column(*texts, u"F_ID"),
              (QStringList{u"S7"_s, u"S3"_s, u"001003"_s, u"001004"_s}));
}

TEST(NewRowIds, NoNewRowMeansNoServerCallAndAOneFieldDataSetIsRefused)
{
    InProcessServer server;
    auto calls = fixedBlock(server, 1, QString());
    auto ds = rows({});
    ds->First();
    // An edited row is modified, not inserted, so it keeps its key and needs no number.
    ds->Edit();
    ds->FieldByName(u"F_NAME")->SetAsString(u"changed"_s);
    ds->Post();
    FillNewAutoIDsByShop(*ds, T_RECEIVE, 2, u"0003"_s);
    EXPECT_EQ(*calls, 0);
    EXPECT_EQ(column(*ds, u"F_ID"), (QStringList{u"S7"_s, u"S3"_s}));

    TClientDataSet one(u"cdsOne"_s);
    one.AddFieldDef(u"F_ID"_s, ftString, 20);
    one.CreateDataSet();
    // The row is new, so the refusal is not just the case of nothing to fill. It comes before the
    // server is asked, and the controls must be enabled again despite the exception.
    one.AppendRecord({OleVariant()});
    try {
        FillNewAutoIDsByShop(one, T_RECEIVE, 2, u"0003"_s);
        FAIL() << "no failure";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), u"计算自动编号时出错,只有一个字段"_s);
    }
    EXPECT_EQ(*calls, 0);
    EXPECT_FALSE(one.ControlsDisabled());
}

TEST(NewRowIds, ShopKeysTakeTheTablesWidthAndZAwayFromTheMiddlewareServer)
{
    struct Case
    {
        int table;
        int kind;
        QString shop;
        bool middleWare;
        QString serverFormat;
        QString key;
    };
    // With 57 as the number, the key is the shop, a hyphen and the padded number. Kind 2 puts a Z
    // in front when the server is not the middleware. A format from the server beats the table's
    // own width: %.4d gives 0057 where T_CLIENT would give 000057. Without a shop the hyphen goes
    // too.
    const Case cases[] = {
        {T_RECEIVE, 2, u"0003"_s, true, {}, u"0003-00000057"_s},
        {T_RECEIVE, 2, u"0003"_s, false, {}, u"Z0003-00000057"_s},
        {T_RECEIVE, 1, u"0003"_s, false, {}, u"0003-00000057"_s}, // kind 1 never asks
        {T_ATTLOG, 2, u"0003"_s, true, {}, u"0003-0000000057"_s},
        {T_CLIENT, 2, u"0003"_s, true, {}, u"0003-000057"_s},
        {T_CLIENT, 2, u"0003"_s, true, u"%.4d"_s, u"0003-0057"_s},
        {T_RECEIVE, 2, QString(), true, {}, u"00000057"_s},
        {T_RECEIVE, 2, QString(), false, {}, u"Z00000057"_s},
    };
    for (const Case& c : cases) {
        InProcessServer server(c.middleWare);
        auto calls = fixedBlock(server, 57, c.serverFormat);
        auto ds = rows({u"n"_s});
        FillNewAutoIDsByShop(*ds, c.table, c.kind, c.shop);
        // The new row follows the two saved ones.
        ds->Last();
        EXPECT_EQ(ds->FieldByName(u"F_ID")->AsString(), c.key) << c.key.toStdString();
        EXPECT_EQ(*calls, 1);
    }
}

TEST(NewRowIds, WithoutAShopKindOneTakesIntegersAndTheServersOwnFormatIsUsed)
{
    InProcessServer server;
    auto ds = rows({u"a"_s, u"b"_s});
    // Kind 1 without a shop fills the integer field, and a counter not used before starts at 1.
    FillNewAutoIDsByShop(*ds, T_SOUND, 1, QString());
    EXPECT_EQ(column(*ds, u"F_AUTOID"), (QStringList{u"7"_s, u"3"_s, u"1"_s, u"2"_s}));

    auto bills = rows({u"a"_s});
    FillNewAutoIDsByShop(*bills, T_RECEIVE, 2, u"001"_s);
    bills->Last();
    EXPECT_EQ(bills->FieldByName(u"F_ID")->AsString(), u"001-00000001"_s);

    gShopID = u"001"_s;
    // The bill above took number 1 of this shop's counter, so this call gets 2.
    EXPECT_EQ(GetNewShopStringID(T_RECEIVE), u"001-00000002"_s);
    EXPECT_EQ(GetNewJoinID(), u"0010000001"_s);
    EXPECT_TRUE(IsDataSnapMiddleWare());
    // The shop is global, so it is cleared for the tests that follow.
    gShopID.clear();
}

// F_JOINID holds ten characters; the server's join ids carry the shop in front.
TEST(NewRowIds, AJoinIdFitsTheGroupNumberOfABill)
{
    // An empty joinId marks a case that has to raise.
    struct Case
    {
        QString server;
        QString shop;
        QString joinId;
    };
    // Shop 001 leaves seven places, so 12 becomes 0010000012. For shop 0000001, and for a
    // nine-digit number, the number goes alone. Another shop's prefix, eleven digits or a letter
    // is refused, never cut to fit.
    const Case cases[] = {
        {u"001-00000012"_s, u"001"_s, u"0010000012"_s},
        {u"0003-00000012"_s, u"0003"_s, u"0003000012"_s},
        {u"0000001-00000012"_s, u"0000001"_s, u"12"_s},
        {u"001-123456789"_s, u"001"_s, u"123456789"_s},
        {u"1234567890"_s, u"001"_s, u"1234567890"_s},
        {u"002-00000012"_s, u"001"_s, QString()},
        {u"001-12345678901"_s, u"001"_s, QString()},
        {u"001-x"_s, u"001"_s, QString()},
    };
    for (const Case& c : cases) {
        if (c.joinId.isEmpty()) {
            EXPECT_THROW(FitJoinID(c.server, c.shop), EConvertError) << c.server.toStdString();
        } else {
            EXPECT_EQ(FitJoinID(c.server, c.shop), c.joinId) << c.server.toStdString();
        }
    }

    InProcessServer server;
    gShopID = u"001"_s;
    const QString first = GetNewJoinID();
    const QString second = GetNewJoinID();
    gShopID.clear();
    EXPECT_LE(first.size(), cJoinIDSize);
    EXPECT_NE(first, second);
}

TEST(NewRowIds, OnlyIntegerKeyFormatsAreAccepted)
{
    EXPECT_EQ(FormatKeyNumber(u"%.8d"_s, 57), u"00000057"_s);
    EXPECT_EQ(FormatKeyNumber(u"%06d"_s, 57), u"000057"_s);
    EXPECT_EQ(FormatKeyNumber(u"%d"_s, 57), u"57"_s);
    // A format may hold one integer conversion and nothing else: another conversion or leading
    // text is refused before any formatting.
    for (const QString& bad : {u"%s"_s, u"%.8d%s"_s, u"%n"_s, u"x%.8d"_s})
        EXPECT_THROW(FormatKeyNumber(bad, 1), EConvertError) << bad.toStdString();
}
