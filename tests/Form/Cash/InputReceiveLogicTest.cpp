/*
 * Exercises the rules behind the dialog without any widgets: timing of a swipe, finding bills by
 * key, joining them into one checkout, taking them out again and editing the header. A look-up
 * reads open bills from the server, checks them against the member or card already in the
 * checkout, and copies bills, lines and technicians into shared datasets as one unit. The logic
 * object remembers the checkout's member between calls, so cases that must be independent use a
 * new object as well as closed datasets. Header tests build on a checkout that already holds R1,
 * and compare the row, the message box and the journal after each attempt.
 */
#include "InputReceiveFixture.h"

#include "Cash/InputReceiveLogic.h"

using namespace Qt::StringLiterals;

namespace {

class InputReceiveLogicTest : public InputReceiveFixture
{
protected:
    // Built together with the fixture, hence before SetUp has filled the tables; it is first used
    // in the test bodies.
    TInputReceiveLogic logic{host};
};

using K = TReceiveKeyKind;

} // namespace

TEST(TypingSpeedTest, OnlyAWholeNumberWithinTheWaitCountsAsSwiped)
{
    struct Case
    {
        const char* name;
        std::function<void(TTypingSpeedTest&)> keys;
        qint64 leaveAt;
        bool swiped;
    };
    // The limit is 500 ms, counted from the first key to leaving the field. From 1000 to 1500 is
    // exactly 500 and passes; 1501 fails although the last key came only 101 ms earlier. A paste
    // spoils the entry even when keys came first and 2 ms passed in all, and an entry without keys
    // is not a swipe.
    const std::vector<Case> cases = {
        {"reader", [](TTypingSpeedTest& t) { t.KeyDown(1000); t.KeyDown(1100); }, 1300, true},
        {"justInTime", [](TTypingSpeedTest& t) { t.KeyDown(1000); }, 1500, true},
        {"slowHand", [](TTypingSpeedTest& t) { t.KeyDown(1000); t.KeyDown(1400); }, 1501, false},
        {"paste", [](TTypingSpeedTest& t) { t.Paste(1000); }, 1000, false},
        {"pasteAfterKeys", [](TTypingSpeedTest& t) { t.KeyDown(1000); t.Paste(1001); }, 1002,
         false},
        {"noKeyAtAll", [](TTypingSpeedTest&) {}, 1000, false},
    };
    for (const Case& c : cases) {
        TTypingSpeedTest test(500);
        c.keys(test);
        EXPECT_EQ(test.Leave(c.leaveAt), c.swiped) << c.name;
        // Leaving clears the start time, so the next entry is measured from its own first key.
        EXPECT_EQ(test.KeydownDatetime(), 0) << c.name;
    }
}

TEST_F(InputReceiveLogicTest, AKeyThatFindsNoBillSaysWhy)
{
    struct Case
    {
        K kind;
        QString text;
        QString message;
    };
    // Tag 005 has only the closed bill R9, so its checkout time is reported. C6 is a card number,
    // yet the message names the tag by its show number 006. An unknown tag or worker number is
    // reported as such, while a room without bills stays silent.
    const std::vector<Case> cases = {
        {K::HandBrand, u"005"_s,
         u"【手牌:005】没有接待信息！\n最近结账时间:03/10 10:00"_s},
        {K::HandBrand, u"C6"_s, u"【手牌:006】24小时之内没有接待信息！"_s},
        {K::HandBrand, u"009"_s, u"【手牌:009】不存在！"_s},
        {K::WorkerId, u"77"_s, u"【工号:77】不存在！"_s},
        {K::Room, u"109"_s, QString()},
    };
    for (const Case& c : cases) {
        box.clear();
        logic.AddToCheckOut(c.kind, c.text);
        EXPECT_EQ(box.lastText(), c.message) << c.text.toStdString();
        // One logic object serves the whole table because no case adds a bill or a member.
        EXPECT_TRUE(bills().isEmpty()) << c.text.toStdString();
    }
}

TEST_F(InputReceiveLogicTest, EveryKeyKindFindsItsBills)
{
    // The last row uses a valid bill id with no key kind: the kind alone decides where to search,
    // so nothing is found.
    const std::vector<std::tuple<K, QString, QStringList>> cases = {
        {K::HandBrand, u"001"_s, {u"R1"_s}},   // show number
        {K::HandBrand, u"C4"_s, {u"R4"_s}},    // card in the tag
        {K::Room, u"101"_s, {u"R1"_s}},        // room show number
        {K::ReceiveID, u"R4"_s, {u"R4"_s}},
        {K::WorkerId, u"12"_s, {u"R1"_s}},     // through the technician's archive id
        {K::None, u"R1"_s, {}},
    };
    for (const auto& [kind, text, expected] : cases) {
        if (cds().cdsReceive->Active())
            cds().cdsReceive->Close();
        // The first case leaves member M1 remembered, and R4 in the next belongs to M2; the old
        // object would refuse it.
        TInputReceiveLogic fresh(host);
        fresh.AddToCheckOut(kind, text);
        EXPECT_EQ(bills(), expected) << text.toStdString();
    }
}

TEST_F(InputReceiveLogicTest, ABillOfAGroupBringsTheWholeGroupUnlessTheShopCancelsGroups)
{
    struct Case
    {
        K kind;
        QString text;
        bool cancelGroup;
        QStringList bills;
    };
    // R2 and R3 share group G1. Either bill brings the other unless the shop cancels groups, but
    // asking for G1 itself returns both even then, because the group is the key.
    const std::vector<Case> cases = {
        {K::HandBrand, u"002"_s, false, {u"R2"_s, u"R3"_s}},
        {K::ReceiveID, u"R3"_s, false, {u"R2"_s, u"R3"_s}},
        {K::HandBrand, u"002"_s, true, {u"R2"_s}},
        {K::JoinID, u"G1"_s, true, {u"R2"_s, u"R3"_s}},
    };
    for (const Case& c : cases) {
        if (cds().cdsReceive->Active())
            cds().cdsReceive->Close();
        // Lines are compared as well here, so those of the previous case must go too.
        if (cds().cdsConsume->Active())
            cds().cdsConsume->Close();
        gShopWorkerQueueParameter.IsCheckoutingCancelGroup = c.cancelGroup;
        TInputReceiveLogic fresh(host);
        fresh.AddToCheckOut(c.kind, c.text);
        EXPECT_EQ(bills(), c.bills) << c.text.toStdString() << c.cancelGroup;
        // Line numbers follow bill numbers: R2 and R3 must bring L2 and L3, and no line of another
        // bill.
        QStringList expectedLines;
        for (const QString& b : c.bills)
            expectedLines << u"L"_s + b.mid(1);
        EXPECT_EQ(lines(), expectedLines) << c.text.toStdString();
    }
}

TEST_F(InputReceiveLogicTest, ABillAddedTwiceIsKeptOnceWithItsSideData)
{
    // Three different keys lead to the same bill, so duplicates have to be recognised by bill id,
    // not by the text that was typed.
    logic.AddToCheckOut(K::HandBrand, u"001"_s);
    logic.AddToCheckOut(K::ReceiveID, u"R1"_s);
    logic.AddToCheckOut(K::Room, u"101"_s);
    EXPECT_EQ(bills(), QStringList{u"R1"_s});
    EXPECT_EQ(lines(), QStringList{u"L1"_s});
    EXPECT_EQ(workers(), QStringList{u"W1"_s});
    // The cashier's own technician dataset is filled next to the shared one and must stay free of
    // duplicates as well.
    EXPECT_EQ(column(&host.consumeWorker, u"F_ID"_s), QStringList{u"W1"_s});
    // The caption is refreshed on every look-up, also when the bill was already there. The id
    // arrives in quotes.
    EXPECT_EQ(host.of(u"Caption"_s), (QStringList{u"'R1'"_s, u"'R1'"_s, u"'R1'"_s}));
    // The member of the checkout came with the first bill.
    EXPECT_EQ(logic.OldClientID, u"M1"_s);
    EXPECT_EQ(column(cds().cdsClient, u"F_ID"_s), QStringList{u"M1"_s});
}

TEST_F(InputReceiveLogicTest, ABillOfAnotherMemberIsRefusedAndNothingOfItsLookUpIsAdded)
{
    logic.AddToCheckOut(K::HandBrand, u"001"_s);
    box.clear();
    // The group brings R2 (no member) and R3 (member M2): neither joins.
    logic.AddToCheckOut(K::HandBrand, u"002"_s);
    EXPECT_EQ(box.lastText(), u"对不起,不是同一会员的两张单不能同时结帐!"_s);
    EXPECT_EQ(bills(), QStringList{u"R1"_s});
    EXPECT_EQ(lines(), QStringList{u"L1"_s});
    EXPECT_EQ(workers(), QStringList{u"W1"_s});
    // The refused bill must not replace the remembered member, or the next bill of M2 would be let
    // in beside R1.
    EXPECT_EQ(logic.OldClientID, u"M1"_s);
}

TEST_F(InputReceiveLogicTest, ARefusedLookUpLeavesTheCheckoutFreeForAnotherMember)
{
    // R2 and R3 come as one group; R3 is M2's and sets the member only when the group joins.
    gShopWorkerQueueParameter.IsCheckoutingCancelGroup = true;
    // Two bills of one group with different members, so the conflict lies inside a single look-up
    // while the checkout is still empty.
    bill(u"R5"_s, u"T6"_s, u"0010003"_s, u"G5"_s, u"M1"_s);
    bill(u"R6"_s, u"T6"_s, u"0010003"_s, u"G5"_s, u"M2"_s);
    logic.AddToCheckOut(K::JoinID, u"G5"_s);
    EXPECT_EQ(box.lastText(), u"对不起,不是同一会员的两张单不能同时结帐!"_s);
    EXPECT_TRUE(bills().isEmpty());
    // M1 was met first within the refused group, but a member may be remembered only once the
    // bills have joined.
    EXPECT_TRUE(logic.OldClientID.isEmpty());
    // R4 belongs to M2 and would be refused here if M1 had been kept.
    logic.AddToCheckOut(K::ReceiveID, u"R4"_s);
    EXPECT_EQ(bills(), QStringList{u"R4"_s});
}

TEST_F(InputReceiveLogicTest, BillsOfTwoMasterCardsAreRefusedInConsumptionCardMode)
{
    gShopWorkerQueueParameter.IsUseVODMode = true;
    // The members are cleared because R1 and R4 belong to M1 and M2; with them the member rule
    // would apply and the card rule could not be told apart.
    server.store().exec(u"UPDATE T_RECEIVE SET F_ExpenseCardID = 'E1', F_CLIENTID = NULL "
                        u"WHERE F_ID = 'R1'"_s);
    server.store().exec(u"UPDATE T_RECEIVE SET F_ExpenseCardID = 'E2', F_CLIENTID = NULL "
                        u"WHERE F_ID = 'R4'"_s);
    for (const char16_t* card : {u"E1", u"E2"})
        server.store().exec(u"INSERT INTO T_EXPENSECARD (F_ID, F_CARDID, F_TYPE, "
                            u"F_CANCOSTMONEY, F_CURRENTUSEDMONEY, F_SUPPLEMENTTOTALMONEY, "
                            u"F_STATE, F_IsAvaliable, F_Version) "
                            u"VALUES (?, ?, '普通', ?, ?, ?, '可用', 1, 1)"_s,
                            {QString::fromUtf16(card), QString::fromUtf16(card), money(0),
                             money(0), money(0)});
    logic.AddToCheckOut(K::ReceiveID, u"R1"_s);
    logic.AddToCheckOut(K::ReceiveID, u"R4"_s);
    EXPECT_EQ(box.lastText(), u"对不起,不是同一消费卡主卡的两张单不能同时结帐!"_s);
    EXPECT_EQ(bills(), QStringList{u"R1"_s});
    // A slave of E1 is paid by E1 and joins.
    server.store().exec(u"INSERT INTO T_MASTERSLAVERELATION (F_ID, F_MasterCARDID, "
                        u"F_SlaveCARDID) VALUES ('1', 'E1', 'E2')"_s);
    // The same call that was refused above now succeeds, so the card relation has to be looked up
    // afresh at each attempt.
    logic.AddToCheckOut(K::ReceiveID, u"R4"_s);
    EXPECT_EQ(bills(), (QStringList{u"R1"_s, u"R4"_s}));
}

TEST_F(InputReceiveLogicTest, RemovingABillAndAddingItAgainRestoresItsLinesFromTheServer)
{
    // Keeps group G1 from pulling R3 in with R2, which leaves R3 in the open list for the checks
    // below.
    gShopWorkerQueueParameter.IsCheckoutingCancelGroup = true;
    logic.AddToCheckOut(K::ReceiveID, u"R2"_s);
    logic.AddToCheckOut(K::ReceiveID, u"R1"_s);
    // The open list leaves out bills already in the checkout, so of the four only R3 and R4
    // remain.
    logic.LoadOpenBills();
    EXPECT_EQ(column(&logic.cdsReceive, u"F_ID"_s), (QStringList{u"R3"_s, u"R4"_s}));
    // A pending change of another bill's line survives the removal.
    TClientDataSet& consume = *cds().cdsConsume;
    ASSERT_TRUE(consume.Locate(u"F_ID"_s, OleVariant(u"L2"_s)));
    consume.Edit();
    consume.FieldByName(u"F_REMARK")->SetAsString(u"改"_s);
    // Posting fails on required fields that are null, so these get a zero; calculated and lookup
    // fields are skipped because they are not stored data.
    for (int i = 0; i < consume.FieldCount(); ++i) {
        TField* f = consume.Field(i);
        if (f->FieldKind() == fkData && f->Def().Required && f->IsNull())
            f->SetAsInteger(0);
    }
    consume.Post();

    // Takes the bill with its lines and technicians out of the local datasets, the cashier's copy
    // included, and returns it to the open list.
    logic.RemoveBill(u"R1"_s);
    EXPECT_EQ(bills(), QStringList{u"R2"_s});
    EXPECT_EQ(lines(), QStringList{u"L2"_s});
    EXPECT_TRUE(workers().isEmpty());
    EXPECT_TRUE(column(&host.consumeWorker, u"F_ID"_s).isEmpty());
    ASSERT_TRUE(consume.Locate(u"F_ID"_s, OleVariant(u"L2"_s)));
    // The edit must still be pending, not merged into the loaded data; otherwise a later save
    // would not send it.
    EXPECT_EQ(consume.UpdateStatus(), usModified);
    EXPECT_EQ(consume.FieldByName(u"F_REMARK")->AsString(), u"改"_s);
    // Nothing that reaches the server deletes the bill's rows there.
    for (const QString& id : {u"L1"_s, u"W1"_s}) {
        // The first letter picks the dataset: L1 is searched among the pending line changes, W1
        // among those of the technicians.
        const OleVariant changes =
            id.startsWith(u'L') ? consume.Delta() : cds().cdsConsumeWorker->Delta();
        // A null delta means nothing is pending, so there can be no deletion in it.
        if (changes.isNull())
            continue;
        TClientDataSet delta;
        delta.SetData(changes);
        EXPECT_FALSE(delta.Locate(u"F_ID"_s, OleVariant(id))) << id.toStdString();
    }
    // L1 to L4 and the technicians W1 and W3 are still on the server.
    EXPECT_EQ(server.count(u"T_CONSUME"_s), 4);
    EXPECT_EQ(server.count(u"T_CONSUMEWORKER"_s), 2);
    EXPECT_EQ(column(&logic.cdsReceive, u"F_ID"_s), (QStringList{u"R1"_s, u"R3"_s, u"R4"_s}));

    // The local rows of R1 are gone by now, so its line and technician can come back only from the
    // server.
    logic.AddToCheckOut(K::ReceiveID, u"R1"_s);
    EXPECT_EQ(bills(), (QStringList{u"R1"_s, u"R2"_s}));
    EXPECT_EQ(lines(), (QStringList{u"L1"_s, u"L2"_s}));
    EXPECT_EQ(workers(), QStringList{u"W1"_s});
    EXPECT_EQ(column(&host.consumeWorker, u"F_ID"_s), QStringList{u"W1"_s});

    // The reverse of removing one bill: the named bill stays and the others leave with their
    // lines.
    logic.RemoveOtherBills(u"R1"_s);
    EXPECT_EQ(bills(), QStringList{u"R1"_s});
    EXPECT_EQ(lines(), QStringList{u"L1"_s});
}

TEST_F(InputReceiveLogicTest, AHandTagBringsItsRoomsOtherBillsByTheShopsRule)
{
    struct Case
    {
        const char* name;
        int byRoom;
        int smartType; // 0: the room has no smart box
        QStringList bills;
    };
    // R2 and R3 both stand in room 0010002. Setting 0 takes the tag's bill alone, 1 adds the
    // room's other bills, and 2 lets the type of the room's smart box decide: with 7 only R2
    // comes, with 3 both do.
    const std::vector<Case> cases = {
        {"tagOnly", 0, 0, {u"R2"_s}},
        {"byRoom", 1, 0, {u"R2"_s, u"R3"_s}},
        {"byRoomSmartBox", 2, 7, {u"R2"_s}},
        {"byRoomOtherBox", 2, 3, {u"R2"_s, u"R3"_s}},
    };
    // R2 and R3 are also one group; without this R3 would come in every case and hide the effect
    // of the room rule.
    gShopWorkerQueueParameter.IsCheckoutingCancelGroup = true;
    for (const Case& c : cases) {
        if (cds().cdsReceive->Active())
            cds().cdsReceive->Close();
        // Removes the box row of the previous case, since a second row for the same room would
        // make the type ambiguous.
        if (cds().cdsSmartList->Active())
            cds().cdsSmartList->EmptyDataSet();
        if (c.smartType)
            row(*cds().cdsSmartList, {{u"F_ROOMID", u"0010002"_s}, {u"F_TYPE", c.smartType}});
        gShopWorkerQueueParameter.IsLoadReceiveByRoom = c.byRoom;
        TInputReceiveLogic fresh(host);
        fresh.AddToCheckOut(K::HandBrand, u"002"_s);
        EXPECT_EQ(bills(), c.bills) << c.name;
    }
}

TEST_F(InputReceiveLogicTest, LoadingOneBillAsksWhenSeveralMatch)
{
    struct Case
    {
        K kind;
        QString text;
        int answer; // 0: no question
        QString message;
        QStringList loaded;
    };
    // Room 102 holds R2 and R3, so a question is asked: No loads nothing, Yes takes R2, the first.
    // A single match loads without asking, and an unknown id is reported.
    const std::vector<Case> cases = {
        {K::ReceiveID, u"R4"_s, 0, QString(), {u"R4"_s}},
        {K::ReceiveID, u"R7"_s, 0, u"没有符合条件的接待单,请检查!可能是没有开单!"_s, {}},
        {K::Room, u"102"_s, IDNO, u"有多条符合条件的接待单，只取得第一张单吗？"_s, {}},
        {K::Room, u"102"_s, IDYES, u"有多条符合条件的接待单，只取得第一张单吗？"_s, {u"R2"_s}},
    };
    for (const Case& c : cases) {
        host.calls.clear();
        box.clear();
        // An answer is queued only where a question is expected.
        if (c.answer)
            box.answerNext(c.answer);
        // The result is true exactly when an id was handed to the cashier.
        EXPECT_EQ(logic.LoadOne(c.kind, c.text), !c.loaded.isEmpty()) << c.text.toStdString();
        EXPECT_EQ(box.lastText(), c.message) << c.text.toStdString();
        EXPECT_EQ(host.of(u"ReceiveID"_s), c.loaded) << c.text.toStdString();
    }
}

TEST_F(InputReceiveLogicTest, ACabinetCardAddsItsHandTagOnce)
{
    // Opens the checkout with no bills, so the cards are tested against an empty one.
    cds().cdsReceive->CreateDataSet();
    // No bill on T6: told, nothing collected.
    EXPECT_TRUE(logic.CabinetCard(u"K6"_s, 0).isEmpty());
    EXPECT_EQ(box.lastText(), u"手牌[006]没有接待单"_s);
    // Returns the tag's show number, 001 for lock card K1; the test passes it on as the key that
    // adds the bill.
    EXPECT_EQ(logic.CabinetCard(u"K1"_s, 0), u"001"_s);
    EXPECT_EQ(host.of(u"CollectCards"_s), QStringList{u"K1"_s});
    logic.AddToCheckOut(K::HandBrand, u"001"_s);
    // Already collected: nothing more for the reader types that collect the card.
    EXPECT_TRUE(logic.CabinetCard(u"K1"_s, 1).isEmpty());
    host.boxQRCode = u"QR1"_s;
    // Type 2 still answers for a tag whose bill is in the checkout, and prints the code that the
    // host returned for the box.
    EXPECT_EQ(logic.CabinetCard(u"K1"_s, 2), u"001"_s);
    EXPECT_EQ(host.of(u"PrintQRCode"_s), QStringList{u"QR1,001"_s});
    EXPECT_TRUE(logic.CabinetCard(u"K9"_s, 0).isEmpty());
    // K9 belongs to no tag, and the repeated reads of K1 took other paths, so the one collection
    // from the start is still the only entry.
    EXPECT_EQ(host.of(u"CollectCards"_s), QStringList{u"K1"_s});
}

TEST_F(InputReceiveLogicTest, ADoubleClickOnTheOpenListTakesTheBillWithItsGroup)
{
    logic.LoadOpenBills();
    // Taking from the list works on its current row, so the test moves there first, as a click
    // would.
    ASSERT_TRUE(logic.cdsReceive.Locate(u"F_ID"_s, OleVariant(u"R2"_s)));
    EXPECT_EQ(logic.TakeFromOpenList(K::HandBrand), u"R2"_s);
    // R3 has left the open list together with R2 because both belong to G1.
    EXPECT_EQ(column(&logic.cdsReceive, u"F_ID"_s), (QStringList{u"R1"_s, u"R4"_s}));
    EXPECT_EQ(bills(), (QStringList{u"R2"_s, u"R3"_s}));
    // A worker-number kind has no key field: the row alone leaves.
    ASSERT_TRUE(logic.cdsReceive.Locate(u"F_ID"_s, OleVariant(u"R4"_s)));
    box.clear();
    EXPECT_EQ(logic.TakeFromOpenList(K::WorkerId), u"R4"_s);
    EXPECT_EQ(column(&logic.cdsReceive, u"F_ID"_s), QStringList{u"R1"_s});
}

namespace {

// The header edit of the cashier's current bill R1 (room 101, tag T1, no group).
class ReceiveHeaderTest : public InputReceiveLogicTest
{
protected:
    void SetUp() override
    {
        // The base setup must come first: the server rows have to exist before R1 can be loaded.
        InputReceiveLogicTest::SetUp();
        logic.AddToCheckOut(K::ReceiveID, u"R1"_s);
        // After this, a text in the box can come only from the header change under test.
        box.clear();
    }
    // Copies the current row into an input that by itself changes nothing, so a test alters just
    // the fields it is about. The amount 1 equals the one the bills were inserted with.
    TReceiveHeaderInput current()
    {
        TReceiveHeaderInput in;
        in.ID = field(u"F_ID"_s);
        in.HandBrandID = field(u"F_HANDBRANDID"_s);
        in.RoomID = field(u"F_ROOMID"_s);
        in.JoinID = field(u"F_JOINID"_s);
        in.Amount = 1;
        return in;
    }
    QString field(const QString& name)
    {
        // Null reads as an empty string, so an unset field and an emptied one compare alike.
        const TField* f = cds().cdsReceive->FieldByName(name);
        return f->IsNull() ? QString() : f->AsString();
    }
    // Counts the whole journal on the server; 0 shows that nothing at all was logged.
    int journal() { return server.count(u"T_DATAUPLOADLOG"_s); }
    using F = TInputReceiveLogic::THeaderFocus;
};

} // namespace

TEST_F(ReceiveHeaderTest, TheChecksRefuseInTheirOrderBeforeAnythingChanges)
{
    struct Case
    {
        const char* name;
        std::function<void(TReceiveHeaderInput&)> change;
        std::function<void()> setup;
        QString refusal;
        TInputReceiveLogic::THeaderFocus focus;
    };
    // Some cases carry a second change to show the order and that nothing is half done. With tag
    // and room both emptied, the tag's message comes, so it is checked before the room. A free
    // number check would not be enough for R4 in the local data, which holds only R1; the server
    // knows it. T2 is in use by the open bill R2.
    const std::vector<Case> cases = {
        {"emptyNumber",
         [](TReceiveHeaderInput& in) {
             in.ID.clear();
             in.RoomID = u"0010002"_s;
         },
         {}, u"单号不能为空,请检查!"_s, F::ID},
        {"tagEmptied",
         [](TReceiveHeaderInput& in) {
             in.HandBrandID.clear();
             in.RoomID.clear();
         },
         {}, u"手牌不允许修改为空,请检查!"_s, F::HandBrand},
        {"roomEmptied", [](TReceiveHeaderInput& in) { in.RoomID.clear(); },
         [] { gShopWorkerQueueParameter.IsAllowSetHandBrandNull = true; },
         u"房号不允许修改为空,请检查!"_s, F::Room},
        {"cardModeTag", [](TReceiveHeaderInput& in) { in.HandBrandID = u"T6"_s; },
         [] { gShopWorkerQueueParameter.IsUseVODMode = true; },
         u"消费卡模式下手牌不允许修改,请检查!"_s, F::HandBrand},
        {"tagTaken",
         [](TReceiveHeaderInput& in) {
             in.HandBrandID = u"T2"_s;
             in.RoomID = u"0010002"_s;
         },
         {}, QString(), F::HandBrandTaken},
        {"numberTaken",
         [](TReceiveHeaderInput& in) {
             in.ID = u"R4"_s;
             in.JoinID = u"G9"_s;
         },
         {}, u"您输入的接待单已经存在,请检查!"_s, F::ID},
    };
    for (const Case& c : cases) {
        // Setups switch shop rules on, and these would otherwise stay on for the next case.
        gShopWorkerQueueParameter = savedShop;
        if (c.setup)
            c.setup();
        box.clear();
        TReceiveHeaderInput in = current();
        c.change(in);
        F focus = F::None;
        EXPECT_FALSE(logic.ChangeHeader(in, focus)) << c.name;
        // An empty expectation leaves the wording open and asks only that some message was shown.
        if (!c.refusal.isEmpty())
            EXPECT_EQ(box.lastText(), c.refusal) << c.name;
        else
            EXPECT_FALSE(box.lastText().isEmpty()) << c.name;
        EXPECT_EQ(focus, c.focus) << c.name;
        // A refused header leaves the row as it was, even where the other change in the same
        // input, such as the room, would have been valid.
        EXPECT_EQ(field(u"F_ID"_s), u"R1"_s) << c.name;
        EXPECT_EQ(field(u"F_ROOMID"_s), u"0010001"_s) << c.name;
        EXPECT_EQ(field(u"F_HANDBRANDID"_s), u"T1"_s) << c.name;
        EXPECT_TRUE(field(u"F_REMARK"_s).isEmpty()) << c.name;
        EXPECT_EQ(journal(), 0) << c.name;
    }
}

TEST_F(ReceiveHeaderTest, ARoomMoveAndGroupChangesGoToTheRemarkAndTheJournalEachAlone)
{
    TReceiveHeaderInput in = current();
    in.RoomID = u"0010002"_s;
    in.JoinID = u"G7"_s;
    in.Memorandum = u"靠窗"_s;
    F focus = F::None;
    ASSERT_TRUE(logic.ChangeHeader(in, focus));
    EXPECT_EQ(field(u"F_ROOMID"_s), u"0010002"_s);
    // The remark holds show numbers, not the ids the row stores, and leaves the group change out;
    // that goes to the journal under its own operation.
    EXPECT_EQ(field(u"F_REMARK"_s), u" 换房间[101]->[102]"_s);
    EXPECT_EQ(field(u"F_MEMORANDUM"_s), u"靠窗"_s);
    EXPECT_EQ(cds().cdsReceive->State(), dsBrowse);
    EXPECT_EQ(journalRows(u"换房间"_s, u" 换房间[101]->[102]"_s), 1);
    EXPECT_EQ(journalRows(u"组团"_s, u" 组团[]->[G7]"_s), 1);

    in = current();
    // Starts from the row as changed above, so this time the group is dropped and the room moves
    // from 102 to 103.
    in.JoinID.clear();
    in.RoomID = u"0010003"_s;
    ASSERT_TRUE(logic.ChangeHeader(in, focus));
    // The second move is appended to the first, so the remark keeps the whole path of the bill.
    EXPECT_EQ(field(u"F_REMARK"_s), u" 换房间[101]->[102] 换房间[102]->[103]"_s);
    EXPECT_TRUE(field(u"F_JOINID"_s).isEmpty());
    EXPECT_EQ(journalRows(u"取消组团"_s, u" 取消组团[G7]->[]"_s), 1);
    // The bill itself waits for the cashier's save.
    QSqlQuery q = server.store().exec(u"SELECT F_ROOMID FROM T_RECEIVE WHERE F_ID = 'R1'"_s);
    // The journal rows are already on the server at this point, while the bill there still shows
    // room 0010001.
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"0010001"_s);
}

TEST_F(ReceiveHeaderTest, ANewBillMayNotTakeTheIdOfABillTheServerHas)
{
    TClientDataSet& receive = *cds().cdsReceive;
    receive.Append();
    receive.FieldByName(u"F_ID")->SetAsString(u"-1"_s);
    receive.FieldByName(u"F_DATETIME")->SetAsDateTime(Clock::now());
    receive.FieldByName(u"F_USERID")->SetAsString(u"admin"_s);
    // After posting, the new row is the current one, so the input below is taken from it and not
    // from R1.
    receive.Post();
    TReceiveHeaderInput in = current();
    // R4 is not among the local rows, so the clash can be found only by asking the server.
    in.ID = u"R4"_s;
    F focus = F::None;
    EXPECT_FALSE(logic.ChangeHeader(in, focus));
    EXPECT_EQ(box.lastText(), u"您输入的接待单已经存在,请检查!"_s);
    EXPECT_EQ(field(u"F_ID"_s), u"-1"_s);
    // The same input passes with an unused number, which shows that the number was the one
    // obstacle.
    in.ID = u"R8"_s;
    EXPECT_TRUE(logic.ChangeHeader(in, focus));
    EXPECT_EQ(field(u"F_ID"_s), u"R8"_s);
}

TEST_F(ReceiveHeaderTest, AValueTheBillCannotHoldLeavesTheRowAndTheJournalAlone)
{
    TReceiveHeaderInput in = current();
    in.RoomID = u"0010002"_s;
    // Twelve characters. The room change beside it is valid, which lets the checks below show that
    // it was not kept by itself.
    in.JoinID = u"001-00000001"_s; // longer than a group number may be
    F focus = F::None;
    EXPECT_ANY_THROW(logic.ChangeHeader(in, focus));
    // The exception must not leave the row in edit mode, or the half-made change could be posted
    // by a later step.
    EXPECT_EQ(cds().cdsReceive->State(), dsBrowse);
    EXPECT_EQ(field(u"F_ROOMID"_s), u"0010001"_s);
    EXPECT_TRUE(field(u"F_REMARK"_s).isEmpty());
    // No entry may describe a move that did not take place.
    EXPECT_EQ(journal(), 0);
}
