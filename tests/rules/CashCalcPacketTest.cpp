/*
 * Checks the calculations that go beyond plain line prices: goods packets, full-reduction offers,
 * package tickets, tea bills and add-on rows for workers. Tests load small tables through the
 * fixture, run an engine step and compare marks, amounts or texts. Several run the step twice and
 * compare the datasets' XML, so a step that adds its effect again is caught. The ticket and add-on
 * classes reuse the packet class's row helper and bring an in-process server, whose store is used
 * for tickets and tea bills.
 */
#include "CashCalcFixture.h"

#include "../server/journal/InProcessServer.h"

using namespace Qt::StringLiterals;
using namespace calctest;

namespace {

class CashCalcPacketTest : public CashCalcFixture
{
public:
    // "id:packet" of every consume row, in row order (no packet: "id:").
    QStringList marks()
    {
        QStringList out;
        TClientDataSet walk;
        // The clone shares the bill's data but has a cursor of its own, so collecting the marks
        // does not move the row a test has located.
        walk.CloneCursor(&consume(), true);
        for (walk.First(); !walk.Eof(); walk.Next())
            out << walk.FieldByName(u"F_ID"_s)->AsString() + u':' +
                       walk.FieldByName(u"F_PACKETID"_s)->AsString();
        return out;
    }
    // Packet P1 consists of A and B, with 5 off A and 3 off B; both rows repeat the total of 8. So
    // A falls from 50 to 45 and B from 40 to 37. C is sold but belongs to no packet.
    void packetAB()
    {
        gShopWorkerQueueParameter.IsUseGoodsPacket = true;
        goods({{{u"F_ID"_s, u"A"_s}, {u"F_PRICE"_s, money("50")}},
               {{u"F_ID"_s, u"B"_s}, {u"F_PRICE"_s, money("40")}},
               {{u"F_ID"_s, u"C"_s}, {u"F_PRICE"_s, money("30")}}});
        fillRows(cds().cdsVGoodsPacket,
                 {{{u"F_ID"_s, u"1"_s}, {u"F_PACKETID"_s, u"P1"_s}, {u"F_GOODSID"_s, u"A"_s},
                   {u"F_PREFERENTIAL"_s, money("5")}, {u"F_TOTALPREFERENTIAL"_s, money("8")}},
                  {{u"F_ID"_s, u"2"_s}, {u"F_PACKETID"_s, u"P1"_s}, {u"F_GOODSID"_s, u"B"_s},
                   {u"F_PREFERENTIAL"_s, money("3")}, {u"F_TOTALPREFERENTIAL"_s, money("8")}}});
    }
    static RowValues row(const char* aGoods, const char* aPrice, RowValues aExtra = {})
    {
        RowValues r{{u"F_GOODSID"_s, QString::fromLatin1(aGoods)}, {u"F_PRICE"_s, money(aPrice)}};
        // Extras go behind goods and price, and lines() puts its defaults in front of both, so an
        // extra such as F_AMOUNT comes last.
        r += aExtra;
        return r;
    }
};

TEST_F(CashCalcPacketTest, PacketsTakeAsManyRowsAsTheirScarcestGoodsHas)
{
    packetAB();
    lines({row("A", "50"), row("A", "50"), row("A", "50"), row("B", "40"), row("B", "40")});
    priceAll();
    EXPECT_EQ(marks(), (QStringList{u"1:P1"_s, u"2:P1"_s, u"3:"_s, u"4:P1"_s, u"5:P1"_s}));
    EXPECT_EQ(value(u"1"_s, u"F_PRICE"), cash("45"));
    EXPECT_EQ(value(u"4"_s, u"F_GATHERINGSUM"), cash("37"));
    EXPECT_EQ(text(u"1"_s, u"F_REMARK"), u"套餐优惠(5)"_s);
    EXPECT_EQ(value(u"3"_s, u"F_PRICE"), cash("50"));
    // Priced again, the preference is taken off the goods' price once, not once more.
    const QByteArray once = consume().XMLData();
    // Taking the preference off the current price instead of the goods' price would give 45 - 5 =
    // 40 here. Comparing the whole XML also catches changes in fields not checked by name.
    priceAll();
    EXPECT_EQ(consume().XMLData(), once);
    EXPECT_EQ(value(u"1"_s, u"F_PRICE"), cash("45"));

    struct Case
    {
        const char* name;
        QList<RowValues> rows;
        QStringList want;
    };
    const std::vector<Case> cases = {
        {"noB", {row("A", "50"), row("A", "50"), row("C", "30")}, {u"1:"_s, u"2:"_s, u"3:"_s}},
        {"quantityTwo",
         {row("A", "50", {{u"F_AMOUNT"_s, money("2")}}), row("B", "40")},
         {u"1:"_s, u"2:"_s}},
        {"returnedAndReversed",
         {row("A", "50"), row("A", "-50", {{u"F_BACKCONSUMEID"_s, u"1"_s}}), row("B", "40"),
          row("A", "50")},
         {u"1:"_s, u"2:"_s, u"3:P1"_s, u"4:P1"_s}},
        {"priorRowsStayOut",
         {row("A", "50", {{u"F_ISPRIOR"_s, 1}}), row("B", "40")},
         {u"1:"_s, u"2:"_s}},
    };
    for (const Case& c : cases) {
        // Loads a new bill for the case, numbered from "1" again, so the ids in want are
        // independent of the case before.
        lines(c.rows);
        priceAll();
        EXPECT_EQ(marks(), c.want) << c.name;
    }
    // A packet that no longer holds loses its marks and its preference.
    lines({row("A", "50"), row("B", "40")});
    priceAll();
    EXPECT_EQ(value(u"1"_s, u"F_PRICE"), cash("45"));
    // The bill's cursor has to stand on B before Delete, hence the fatal check: on a miss the test
    // stops instead of removing another line.
    ASSERT_TRUE(to(u"2"_s));
    consume().Delete();
    priceAll();
    EXPECT_EQ(marks(), QStringList{u"1:"_s});
    EXPECT_EQ(value(u"1"_s, u"F_PRICE"), cash("50"));
    EXPECT_EQ(text(u"1"_s, u"F_REMARK"), QString());
}

// Offers "满100减10" and "满200减30" on the sub-categories 01 and 02: the best one reached
// applies, on one money-off row per receive.
TEST_F(CashCalcPacketTest, FullReductionBooksTheBestOfferReachedOnOneRowPerReceive)
{
    // A and B lie in sub-categories the offers cover, X in one they do not. OFF is the zero-priced
    // item under which the money-off row is booked.
    goods({{{u"F_ID"_s, u"A"_s}, {u"F_PRICE"_s, money("50")}, {u"F_GOODSTYPE1ID"_s, u"01"_s}},
           {{u"F_ID"_s, u"B"_s}, {u"F_PRICE"_s, money("50")}, {u"F_GOODSTYPE1ID"_s, u"02"_s}},
           {{u"F_ID"_s, u"X"_s}, {u"F_PRICE"_s, money("500")}, {u"F_GOODSTYPE1ID"_s, u"09"_s}},
           {{u"F_ID"_s, u"OFF"_s}, {u"F_PRICE"_s, money("0")}}});
    TClientDataSet offers;
    fillRows(&offers, {{{u"F_ID"_s, u"1"_s}, {u"F_GoodsTypeIds"_s, u"01,02"_s},
                        {u"F_FullMoney"_s, u"100"_s}, {u"F_ManJianMoney"_s, u"10"_s},
                        {u"F_GOODSID"_s, u"OFF"_s}},
                       {{u"F_ID"_s, u"2"_s}, {u"F_GoodsTypeIds"_s, u"01,02"_s},
                        {u"F_FullMoney"_s, u"200"_s}, {u"F_ManJianMoney"_s, u"30"_s},
                        {u"F_GOODSID"_s, u"OFF"_s}}});
    // The engine gets the address of this local dataset, so it has to stay alive through the calls
    // of CalcGoodsManJian below.
    TCashBaseBehavior::SetManJianCds(&offers);
    // Lists the amount of every OFF row, so a second money-off row would show up as a second entry
    // and fail the comparison.
    const auto off = [this] {
        QStringList out;
        TClientDataSet walk;
        walk.CloneCursor(&consume(), true);
        for (walk.First(); !walk.Eof(); walk.Next())
            if (walk.FieldByName(u"F_GOODSID"_s)->AsString() == u"OFF"_s)
                out << walk.FieldByName(u"F_GATHERINGSUM"_s)->AsCurrency().toString();
        return out;
    };
    struct Case
    {
        const char* name;
        QList<RowValues> rows;
        QStringList want;
    };
    // In "below" only A's 50 counts, as X's 500 is outside the categories. In "first" 50 + 50 =
    // 100 meets the threshold exactly and gives -10. In "second" the sum is 200, and the better
    // offer replaces the smaller one: -30, not -40.
    const std::vector<Case> cases = {
        {"below", {row("A", "50"), row("X", "500")}, {}},
        {"first", {row("A", "50"), row("B", "50")}, {u"-10"_s}},
        {"second", {row("A", "50"), row("B", "50"), row("B", "50"), row("A", "50")}, {u"-30"_s}},
    };
    for (const Case& c : cases) {
        lines(c.rows);
        priceAll();
        TCashCalcBehavior::CalcGoodsManJian();
        EXPECT_EQ(off(), c.want) << c.name;
        const QByteArray once = consume().XMLData();
        // The second call has to find the existing money-off row and leave it as it is; neither
        // another row nor a changed amount is accepted.
        TCashCalcBehavior::CalcGoodsManJian();
        EXPECT_EQ(consume().XMLData(), once) << c.name;
    }
    // No longer reached: the row goes.
    ASSERT_TRUE(to(u"1"_s));
    consume().Delete();
    ASSERT_TRUE(to(u"2"_s));
    consume().Delete();
    ASSERT_TRUE(to(u"3"_s));
    consume().Delete();
    TCashCalcBehavior::CalcGoodsManJian();
    EXPECT_EQ(off(), QStringList());
}

// Adds a server holding ticket TK1, worth 50 and of type PK, which is valid for goods X and A but
// not for C. The local ticket datasets start empty and are registered with the engine, so tickets
// found there later were put there by the calls under test.
class CashCalcTicketTest : public CashCalcPacketTest
{
public:
    void SetUp() override
    {
        // The base set-up resets the engine context, so it has to run before the ticket datasets
        // are registered below.
        CashCalcPacketTest::SetUp();
        Store& s = server.store();
        s.exec(u"INSERT INTO T_TICKET (F_ID, F_MONEY, F_OLDMONEY, F_STATE, F_TYPE, F_SENDUSER, "
               u"F_PackageTicketIssuingID) VALUES ('TK1', ?, ?, 0, 'PK', 'admin', 'ISS1')"_s,
               {s.driver().moneyValue(Currency(50)), s.driver().moneyValue(Currency(50))});
        s.exec(u"INSERT INTO T_TicketTypeGoods (F_ID, F_TicketTypeID, F_GOODSID) VALUES "
               u"('1', 'PK', 'X'), ('2', 'PK', 'A')"_s);
        goods({{{u"F_ID"_s, u"A"_s}, {u"F_PRICE"_s, money("30")}},
               {{u"F_ID"_s, u"C"_s}, {u"F_PRICE"_s, money("20")}}});
        useTickets({});
        fillRows(cds().cdsTicketClone, {});
        TCashBaseBehavior::SetTicketCloneCds(cds().cdsTicketClone);
    }

    InProcessServer server;
};

TEST_F(CashCalcTicketTest, PackageTicketPaysAtMostItsRowsAmount)
{
    lines({row("C", "20"), row("A", "30")});
    ASSERT_TRUE(TCashCalcBehavior::AppendPackageTicketToConsume(QString(), u"TK1"_s));
    TClientDataSet& tickets = *cds().cdsTicketEdit;
    ASSERT_EQ(tickets.RecordCount(), 1);
    tickets.First();
    EXPECT_EQ(tickets.FieldByName(u"F_MONEY"_s)->AsCurrency(), cash("30"));
    EXPECT_EQ(tickets.FieldByName(u"F_ConsumeID"_s)->AsString(), u"2"_s);
    EXPECT_EQ(tickets.FieldByName(u"F_STATE"_s)->AsInteger(), 1);
    EXPECT_EQ(cds().cdsTicketClone->RecordCount(), 1);
    EXPECT_EQ(cds().cdsTicketClone->FieldByName(u"F_MONEY"_s)->AsCurrency(), cash("50"));
    EXPECT_EQ(value(u"2"_s, u"F_TICKETMONEY"), cash("30"));

    // The row's goods changed: the ticket is released at the next pricing.
    gShopWorkerQueueParameter.IsUseTicketPacket = true;
    fillRows(cds().cdsTicketGoods, {{{u"F_TICKETTYPEID"_s, u"PK"_s}, {u"F_GOODSID"_s, u"A"_s}}});
    // A check before the change: with A still on the line and listed for PK, pricing keeps the
    // ticket bound. The release further down is thus due to the changed goods, not to the switch.
    priceAll();
    EXPECT_EQ(tickets.FieldByName(u"F_STATE"_s)->AsInteger(), 1);
    ASSERT_TRUE(to(u"2"_s));
    consume().Edit();
    consume().FieldByName(u"F_GOODSID"_s)->SetAsString(u"C"_s);
    consume().Post();
    // C is not among PK's goods, so the ticket goes back to state 0, loses its line and regains
    // its full 50. It stays in the dataset until it is removed explicitly.
    priceAll();
    tickets.First();
    EXPECT_EQ(tickets.FieldByName(u"F_STATE"_s)->AsInteger(), 0);
    EXPECT_EQ(tickets.FieldByName(u"F_ConsumeID"_s)->AsString(), QString());
    EXPECT_EQ(tickets.FieldByName(u"F_MONEY"_s)->AsCurrency(), cash("50"));
    EXPECT_TRUE(TCashCalcBehavior::RemovePackageTicketFromConsume(u"TK1"_s));
    EXPECT_TRUE(tickets.IsEmpty());
}

TEST_F(CashCalcTicketTest, UnboundPackageTicketStillRepricesTheBill)
{
    // The sum of 999 is deliberately stale. No line takes the ticket, so the call returns false
    // and adds none, yet the sum becomes 20, which shows that the bill was priced all the same.
    lines({row("C", "20", {{u"F_GATHERINGSUM"_s, money("999")}})});
    EXPECT_FALSE(TCashCalcBehavior::AppendPackageTicketToConsume(QString(), u"TK1"_s));
    EXPECT_TRUE(cds().cdsTicketEdit->IsEmpty());
    EXPECT_EQ(value(u"1"_s, u"F_GATHERINGSUM"), cash("20"));
    // A ticket id that the server does not hold is answered with false as well.
    EXPECT_FALSE(TCashCalcBehavior::AppendPackageTicketToConsume(QString(), u"NOPE"_s));
}

TEST_F(CashCalcTicketTest, ATeaItemOpensOneTeaBillPerReceive)
{
    gShopWorkerQueueParameter.IsUseTeaBill = true;
    // The tea types form a comma-separated list; TEA's sub-category T2 is its second entry, so an
    // entry after the comma has to match too.
    gShopWorkerQueueParameter.DefaultTeaType = u"T1,T2"_s;
    goods({{{u"F_ID"_s, u"TEA"_s}, {u"F_PRICE"_s, money("8")}, {u"F_GOODSTYPE1ID"_s, u"T2"_s}},
           {{u"F_ID"_s, u"C"_s}, {u"F_PRICE"_s, money("20")}}});
    lines({row("C", "20")});
    TClientDataSet& teaBills = *cds().cdsTeaBill;
    // Appends through the dataset, so the line is a pending insert, unlike the rows that lines()
    // loads.
    const auto addTea = [this](const QString& id) {
        consume().Append();
        consume().FieldByName(u"F_ID"_s)->SetAsString(id);
        consume().FieldByName(u"F_RECEIVEID"_s)->SetAsString(u"R1"_s);
        consume().FieldByName(u"F_GOODSID"_s)->SetAsString(u"TEA"_s);
        consume().FieldByName(u"F_USERID"_s)->SetAsString(u"admin"_s);
        consume().Post();
    };
    // Nothing new of the tea subtypes: no tea bill.
    TCashCalcBehavior::AddChargeTeabill(*cds().cdsVGoods, teaBills, consume());
    // The dataset may still be closed at this point; IsEmpty is asked only once it is active.
    EXPECT_FALSE(teaBills.Active() && !teaBills.IsEmpty());
    addTea(u"7"_s);
    addTea(u"8"_s);
    TCashCalcBehavior::AddChargeTeabill(*cds().cdsVGoods, teaBills, consume());
    // Two tea lines and two calls still have to end in one tea bill, because both lines belong to
    // receive R1.
    TCashCalcBehavior::AddChargeTeabill(*cds().cdsVGoods, teaBills, consume());
    ASSERT_EQ(teaBills.RecordCount(), 1);
    EXPECT_EQ(teaBills.FieldByName(u"F_RECEIVEID"_s)->AsString(), u"R1"_s);
    EXPECT_TRUE(teaBills.FieldByName(u"F_ID"_s)->AsString().startsWith(u"001-"_s));
    // An open tea bill on the server prevents a new one.
    server.store().exec(u"INSERT INTO T_TEABILL (F_ID, F_RECEIVEID) VALUES ('TB1', 'R1')"_s);
    // With the local dataset closed, the bill made above no longer answers for R1. The next call
    // has to turn up TB1 from the server and create nothing beside it.
    teaBills.Close();
    TCashCalcBehavior::AddChargeTeabill(*cds().cdsVGoods, teaBills, consume());
    ASSERT_EQ(teaBills.RecordCount(), 1);
    EXPECT_EQ(teaBills.FieldByName(u"F_ID"_s)->AsString(), u"TB1"_s);
}

// Sets up add-on rules for headship HS: P asks for level 3 and Q for level 2, and both lead to the
// item PLUS. Level n matches bit n - 1 of a worker's trait: worker 101 has 4 (binary 100), which
// is level 3; worker 102 has 6 (binary 110), which is levels 2 and 3.
class CashCalcGoodsPlusTest : public CashCalcPacketTest
{
public:
    void SetUp() override
    {
        CashCalcPacketTest::SetUp();
        gShopWorkerQueueParameter.IsUseHeadShipPlus = true;
        goods({{{u"F_ID"_s, u"P"_s}, {u"F_PRICE"_s, money("100")}},
               {{u"F_ID"_s, u"Q"_s}, {u"F_PRICE"_s, money("100")}},
               {{u"F_ID"_s, u"PLUS"_s}, {u"F_PRICE"_s, money("10")}}});
        fillRows(cds().cdsGoodsPlus,
                 {{{u"F_ID"_s, u"1"_s}, {u"F_GOODSID"_s, u"P"_s}, {u"F_HEADSHIPID"_s, u"HS"_s},
                   {u"F_LEVELID"_s, 3}, {u"F_GOODSPLUSID"_s, u"PLUS"_s}},
                  {{u"F_ID"_s, u"2"_s}, {u"F_GOODSID"_s, u"Q"_s}, {u"F_HEADSHIPID"_s, u"HS"_s},
                   {u"F_LEVELID"_s, 2}, {u"F_GOODSPLUSID"_s, u"PLUS"_s}}});
        fillRows(cds().cdsWorkerNameList,
                 {{{u"F_ID"_s, u"101"_s}, {u"F_ARCHIVESID"_s, u"A1"_s}, {u"F_HEADSHIPTRAIT"_s, 4}},
                  {{u"F_ID"_s, u"102"_s}, {u"F_ARCHIVESID"_s, u"A2"_s}, {u"F_HEADSHIPTRAIT"_s, 6}}});
        fillRows(cds().cdsHeadShip, {{{u"F_ID"_s, u"HS"_s}, {u"F_NAME"_s, u"技师"_s}}});
        fillRows(cds().cdsVGoodsDeductDetailIsSale,
                 {{{u"F_AUTOID"_s, 7}, {u"F_GOODSID"_s, u"PLUS"_s}, {u"F_HEADSHIPID"_s, u"HS"_s},
                   {u"F_MONEYFACTOR"_s, money("10")}, {u"F_DEDUCT"_s, money("5")},
                   {u"F_DEDUCTTYPE"_s, u"元"_s}}});
    }
    // Takes pairs of bill line id and worker. The worker is given by archive id, such as A1, not
    // by the number 101 that appears in the add-on text.
    void workerLines(const QList<std::pair<QString, QString>>& aLines)
    {
        QList<RowValues> rows;
        int n = 0;
        for (const auto& [line, worker] : aLines)
            rows << RowValues{{u"F_ID"_s, u"w%1"_s.arg(++n)}, {u"F_CONSUMEID"_s, line},
                              {u"F_RECEIVEID"_s, u"R1"_s}, {u"F_WORKERID"_s, worker},
                              {u"F_HEADSHIPID"_s, u"HS"_s}};
        fillRows(cds().cdsConsumeWorker, rows);
    }
    void run()
    {
        TCdsDSSM& c = cds();
        TCashCalcBehavior::CalWokerHeadShipGoodsPlusMoney_singer(
            *c.cdsConsume, *c.cdsConsumeWorker, *c.cdsGoodsPlus, *c.cdsVGoods,
            *c.cdsVGoodsDeductDetailIsSale, *c.cdsWorkerNameList);
    }
    // "parent item>add-on text" of every add-on row, by its parent's link.
    QStringList addOns()
    {
        QStringList out;
        TClientDataSet walk;
        // Two clones are needed because Locate moves the cursor: walk goes through the possible
        // parents while plus looks up the add-on row.
        walk.CloneCursor(&consume(), true);
        TClientDataSet plus;
        plus.CloneCursor(&consume(), true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            // The link sits on the parent, whose F_GOODSPLUSPARENTID holds the F_ID of its add-on
            // row. A parent whose linked row no longer exists is skipped.
            const QString link = walk.FieldByName(u"F_GOODSPLUSPARENTID"_s)->AsString();
            if (link.isEmpty() || !plus.Locate(u"F_ID"_s, OleVariant(link)))
                continue;
            out << walk.FieldByName(u"F_GOODSID"_s)->AsString() + u'>' +
                       plus.FieldByName(u"F_WORKERDEDUCT"_s)->AsString();
        }
        return out;
    }
    int linesOn(const QString& aConsumeID)
    {
        int n = 0;
        TClientDataSet walk;
        walk.CloneCursor(cds().cdsConsumeWorker, true);
        // The comparison adds 1 or 0, so the result is the number of worker lines on this bill
        // line, and 0 for an unknown id.
        for (walk.First(); !walk.Eof(); walk.Next())
            n += walk.FieldByName(u"F_CONSUMEID"_s)->AsString() == aConsumeID;
        return n;
    }

    InProcessServer server;
};

TEST_F(CashCalcGoodsPlusTest, QualifyingWorkersGetLinesOnOneAddOnRowPerParent)
{
    lines({row("P", "100"), row("Q", "100"), row("P", "100")});
    workerLines({{u"1"_s, u"A1"_s}, {u"1"_s, u"A2"_s}, {u"1"_s, u"A1"_s}, {u"2"_s, u"A1"_s},
                 {u"2"_s, u"A2"_s}});
    run();
    // Trait 4 holds level 3 only, trait 6 levels 2 and 3; a worker serving twice gets one line.
    EXPECT_EQ(addOns(), (QStringList{u"P>101技师10%|102技师10%"_s, u"Q>102技师10%"_s}));
    // The rows took server ids, their worker lines with them.
    TClientDataSet walk;
    walk.CloneCursor(&consume(), true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const QString id = walk.FieldByName(u"F_ID"_s)->AsString();
        EXPECT_TRUE(id.startsWith(u"001-"_s)) << id.toStdString();
        if (walk.FieldByName(u"F_GOODSID"_s)->AsString() == u"PLUS"_s) {
            EXPECT_GE(linesOn(id), 1);
        }
    }
    EXPECT_EQ(linesOn(u"1"_s), 0);
    // The parent without workers keeps its link to the removed add-on row: not tried again.
    EXPECT_EQ(consume().RecordCount(), 5);
    const QByteArray once = consume().XMLData() + cds().cdsConsumeWorker->XMLData();
    // Both datasets are compared, as a repeated run could add bill rows as well as worker lines.
    run();
    EXPECT_EQ(consume().XMLData() + cds().cdsConsumeWorker->XMLData(), once);
}

TEST_F(CashCalcGoodsPlusTest, ABillWithoutAddOnItemsIsLeftUnchanged)
{
    goods({{{u"F_ID"_s, u"C"_s}, {u"F_PRICE"_s, money("100")}}});
    // The line already has an id in the form the server gives, overriding the default "1", so a
    // mere change of id would also show as a difference.
    lines({{{u"F_ID"_s, u"001-00000009"_s}, {u"F_GOODSID"_s, u"C"_s}}});
    workerLines({{u"001-00000009"_s, u"A1"_s}});
    const QByteArray before = consume().XMLData() + cds().cdsConsumeWorker->XMLData();
    // The rules for P and Q are still loaded, but C has none, so neither the bill nor its worker
    // line may change, even though a worker with a matching trait serves it.
    run();
    EXPECT_EQ(consume().XMLData() + cds().cdsConsumeWorker->XMLData(), before);
}

} // namespace
