/*
 * Runs the rules of the cash form through TCashLogic's static functions without opening a form,
 * comparing results with hand-written expectations. Most tests walk a table of cases, one row per
 * combination of inputs, and stream some of the inputs into the failure message so that the row
 * can be found. The button tests share two helpers: one turns a set of right numbers into the
 * callback the logic asks, the other folds the resulting flags into a short string. Tests that
 * need rows build their own in-memory dataset, so no state passes between tests and their order
 * doesn't matter.
 */
#include "Cash/CashLogic.h"

#include "dataset/ClientDataSet.h"

#include <gtest/gtest.h>

#include <set>

using namespace Qt::StringLiterals;

namespace {

// The controls that follow the bill's state, as letters: S save, C cash, V stored-value
// card, B bank card, K credit, O other checkout, J joined checkout, R card read, M change.
QString clStates(const TCashButtonStates& b)
{
    QString s;
    // The array order fixes the letter order, so an expected string must list its letters as S C V
    // B K O J R M. With just Save and Change on, the result is "SM"; "MS" in a table would never
    // match.
    const std::pair<char16_t, bool> flags[] = {
        {u'S', b.Save},           {u'C', b.CheckOut}, {u'V', b.CheckOutByVIPCard},
        {u'B', b.CheckoutByBank}, {u'K', b.Credit},   {u'O', b.CheckOutOther},
        {u'J', b.JoinCheckOut},   {u'R', b.ReadCard}, {u'M', b.Change}};
    for (const auto& [letter, on] : flags)
        if (on)
            s += letter;
    return s;
}

std::function<bool(int)> clRights(std::set<int> aRights)
{
    // The set is moved into the lambda, so the callback owns its rights and stays valid after the
    // argument is gone.
    return [aRights = std::move(aRights)](int aRight) { return aRights.count(aRight) > 0; };
}

// Full only as far as these tests go: a right that the logic starts to ask for reads as denied
// until its number is added here, and the rows using this set would then lose letters.
const std::set<int> kAllRights = {4, 33, 34, 67, 80, 89, 119, 156, 163, 176, 255};

} // namespace

TEST(CashLogicTest, ButtonsFollowTheBillStateAndTheRights)
{
    using S = TCashBillState;
    // Rows that differ in one right show what that right opens. For a new receive, {4} gives "SM"
    // and adding 34 gives "SCVBJM", while 33, 34, 80 and 156 without 4 leave just "M". For a saved
    // receive, 33 with 34 is enough for "SCVBJM", so the two states hang on different rights. A
    // checked-out bill drops even J and M, which NoBill keeps with no rights at all.
    const struct
    {
        S state;
        std::set<int> rights;
        const char16_t* expected;
    } cases[] = {
        {S::NoBill, kAllRights, u"SCVBKOJRM"},
        {S::NoBill, {}, u"JM"},
        {S::NoBill, {156}, u"KJM"},
        {S::NewReceive, kAllRights, u"SCVBKOJRM"},
        {S::NewReceive, {4}, u"SM"},
        {S::NewReceive, {4, 34}, u"SCVBJM"},
        {S::NewReceive, {33, 34, 80, 156}, u"M"},
        {S::SavedReceive, {33, 34}, u"SCVBJM"},
        {S::SavedReceive, {33, 34, 80, 156}, u"SCVBKOJM"},
        {S::SavedReceive, {4}, u"SM"},
        {S::SavedReceive, {255}, u"RM"},
        {S::CheckedOut, kAllRights, u"S"},
        {S::CheckedOut, {4, 33, 34}, u""},
        {S::PriorPending, kAllRights, u"SBRM"},
        {S::PriorPending, {34}, u"M"},
    };
    for (const auto& c : cases) {
        const TCashButtonStates b =
            TCashLogic::ButtonStates(c.state, clRights(c.rights), false, false, false);
        // The label carries the number of rights, not the rights themselves, so the SavedReceive
        // rows {4} and {255} print the same one; the compared strings tell them apart.
        EXPECT_EQ(clStates(b), QString::fromUtf16(c.expected))
            << int(c.state) << " rights " << c.rights.size();
    }
}

TEST(CashLogicTest, ACheckedOutBillLocksItsLinesAndAPendingPriorCheckoutShowsItsNotice)
{
    const auto all = clRights(kAllRights);
    const TCashButtonStates out =
        TCashLogic::ButtonStates(TCashBillState::CheckedOut, all, false, false, false);
    EXPECT_FALSE(out.ItemPages);
    EXPECT_TRUE(out.LineGrid);
    EXPECT_FALSE(out.LinePopup);
    EXPECT_FALSE(out.PriceEdit);
    EXPECT_FALSE(out.AmountEdit);
    // Comparing with an optional that holds false demands a value that is present and false. A
    // plain EXPECT_FALSE on the optional would test for presence instead and reject this result.
    EXPECT_EQ(out.MicroPay, std::optional<bool>(false));
    EXPECT_EQ(out.GoodsEdit, std::optional<bool>(false));
    EXPECT_EQ(out.TicketEdit, std::optional<bool>(false));
    // Here the optional must be empty, which is a different answer from the false expected for a
    // saved receive below.
    EXPECT_FALSE(out.PriorPanel.has_value());

    const TCashButtonStates saved =
        TCashLogic::ButtonStates(TCashBillState::SavedReceive, all, false, false, false);
    EXPECT_TRUE(saved.ItemPages);
    EXPECT_TRUE(saved.PriceEdit);
    EXPECT_FALSE(saved.MicroPay.has_value());
    EXPECT_FALSE(saved.TicketEdit.has_value());
    EXPECT_EQ(saved.PriorPanel, std::optional<bool>(false));

    // The last argument changes one thing among those checked: HidePrintExpenceCard is its
    // opposite, while the notice panel and the ticket edit stay the same for both values.
    for (const bool vod : {false, true}) {
        const TCashButtonStates prior =
            TCashLogic::ButtonStates(TCashBillState::PriorPending, all, false, false, vod);
        EXPECT_EQ(prior.PriorPanel, std::optional<bool>(true));
        EXPECT_EQ(prior.TicketEdit, std::optional<bool>(false));
        EXPECT_EQ(prior.HidePrintExpenceCard, !vod);
    }
}

TEST(CashLogicTest, CheckoutByHandTagOpensThePayButtonsOnlyAfterASwipeAndNeverPastTheRights)
{
    // The first three rows share the rights that open the buttons. With byHandBrand on and no
    // swipe they shrink to "SM"; either a swipe or right 176 brings back "SCVBKOJM". With
    // byHandBrand off the swipe isn't needed. The last row lacks 34, so even after a swipe it
    // stays at "SM".
    const struct
    {
        std::set<int> rights;
        bool byHandBrand;
        bool swiped;
        const char16_t* expected;
    } cases[] = {
        {{4, 33, 34, 80, 156}, true, false, u"SM"},
        {{4, 33, 34, 80, 156}, true, true, u"SCVBKOJM"},
        {{4, 33, 34, 80, 156, 176}, true, false, u"SCVBKOJM"},
        {{4, 33, 34, 80, 156}, false, false, u"SCVBKOJM"},
        // A swipe never lends what the rights withhold.
        {{4, 33}, true, true, u"SM"},
    };
    for (const auto& c : cases) {
        const TCashButtonStates b = TCashLogic::ButtonStates(
            TCashBillState::SavedReceive, clRights(c.rights), c.byHandBrand, c.swiped, false);
        EXPECT_EQ(clStates(b), QString::fromUtf16(c.expected))
            << c.byHandBrand << c.swiped << " rights " << c.rights.size();
    }
}

TEST(CashLogicTest, TheBillStateComesFromTheReceiveRow)
{
    TClientDataSet receive;
    // Three ways of having no receive must give the same answer: a null pointer, a dataset with
    // neither fields nor data, and, after CreateDataSet, an open one without rows.
    EXPECT_EQ(TCashLogic::BillState(nullptr), TCashBillState::NoBill);
    EXPECT_EQ(TCashLogic::BillState(&receive), TCashBillState::NoBill);
    // The field order must match the value order in AppendRecord below, which fills the row by
    // position.
    receive.AddFieldDef(u"F_ID"_s, ftString, 20);
    receive.AddFieldDef(u"F_CHECKOUTID"_s, ftString, 20);
    receive.AddFieldDef(u"F_PRIORCHECKOUTID"_s, ftString, 20);
    receive.CreateDataSet();
    EXPECT_EQ(TCashLogic::BillState(&receive), TCashBillState::NoBill);

    // A row counts as saved only when its id isn't 新增 and its insert has been merged: "001-1"
    // unmerged is still NewReceive, and so is 新增 after a merge. For a saved row the checkout id is
    // looked at before the prior one, so C1 with P1 gives CheckedOut, not PriorPending. A checkout
    // id of two blanks counts as empty.
    const struct
    {
        const char16_t* id;
        const char16_t* checkout;
        const char16_t* prior;
        bool merged;
        TCashBillState expected;
    } cases[] = {
        {u"新增", u"", u"", false, TCashBillState::NewReceive},
        {u"新增", u"", u"", true, TCashBillState::NewReceive},
        {u"001-1", u"", u"", false, TCashBillState::NewReceive},
        {u"001-1", u"", u"", true, TCashBillState::SavedReceive},
        {u"001-1", u"C1", u"", true, TCashBillState::CheckedOut},
        {u"001-1", u"C1", u"P1", true, TCashBillState::CheckedOut},
        {u"001-1", u"", u"P1", true, TCashBillState::PriorPending},
        {u"001-1", u"  ", u"", true, TCashBillState::SavedReceive},
    };
    for (const auto& c : cases) {
        // Emptying and then merging removes both the previous case's row and its logged changes,
        // so the next row starts from a clean log.
        receive.EmptyDataSet();
        receive.MergeChangeLog();
        receive.AppendRecord({OleVariant(QString::fromUtf16(c.id)),
                              OleVariant(QString::fromUtf16(c.checkout)),
                              OleVariant(QString::fromUtf16(c.prior))});
        // Without this merge the appended row remains a pending insert, which is the difference
        // between the two "001-1" rows that have no other ids.
        if (c.merged)
            receive.MergeChangeLog();
        EXPECT_EQ(TCashLogic::BillState(&receive), c.expected)
            << QString::fromUtf16(c.id).toStdString() << c.merged;
    }
}

TEST(CashLogicTest, CommandTextsNeedTheFastKeysAndLineCommandsNeedLines)
{
    using C = TCashCommand;
    // Text is trimmed and letter case ignored, so " 6 " saves and "a" equals "A". The whole text
    // must be one command: "12" yields None. With fastKeys off even "4" yields None, and the signs
    // + and / are refused when there are no lines.
    const struct
    {
        const char16_t* text;
        bool fastKeys;
        bool hasLines;
        C expected;
    } cases[] = {
        {u"4", true, false, C::CheckOut},
        {u"4", false, true, C::None},
        {u"a", true, false, C::CheckOutOther},
        {u"A", true, true, C::CheckOutOther},
        {u" 6 ", true, false, C::Save},
        {u"0", true, false, C::Change},
        {u"e", true, false, C::StartItem},
        {u"p", true, false, C::Print},
        {u"+", true, false, C::None},
        {u"+", true, true, C::EditAmount},
        {u"*", true, true, C::EditPrice},
        {u"-", true, true, C::DeleteLine},
        {u"/", true, true, C::InputWorker},
        {u"/", true, false, C::None},
        {u"12", true, true, C::None},
        {u"x", true, true, C::None},
        {u"", true, true, C::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TCashLogic::ParseCommand(QString::fromUtf16(c.text), c.fastKeys, c.hasLines),
                  c.expected)
            << QString::fromUtf16(c.text).toStdString() << c.fastKeys << c.hasLines;

    EXPECT_EQ(TCashLogic::CommandOfKey(Qt::Key_F4), C::CheckOut);
    EXPECT_EQ(TCashLogic::CommandOfKey(Qt::Key_F10), C::Change);
    EXPECT_EQ(TCashLogic::CommandOfKey(Qt::Key_F11), C::None);
    // The hint is checked at one entry and at its end, so entries in between can change without
    // failing here. Each checked entry closes with a carriage return.
    const QString hint = TCashLogic::CommandHint();
    EXPECT_TRUE(hint.contains(u"4:现金结帐\r"_s));
    EXPECT_TRUE(hint.endsWith(u"-:删除项目\r"_s));

    // Enter adds at once for a count of 1. For 3 the flag decides between moving to the list and
    // doing nothing, and for 0 the flag makes no difference.
    EXPECT_EQ(TCashLogic::LookUpAfterEnter(1, false), TCashLookUp::Add);
    EXPECT_EQ(TCashLogic::LookUpAfterEnter(3, true), TCashLookUp::FocusList);
    EXPECT_EQ(TCashLogic::LookUpAfterEnter(3, false), TCashLookUp::Nothing);
    EXPECT_EQ(TCashLogic::LookUpAfterEnter(0, true), TCashLookUp::Nothing);
}

TEST(CashLogicTest, TheGoodsFiltersJoinTextCategoriesAndHiddenGoods)
{
    // Each group of alternatives is joined with "or", so as soon as a second condition follows
    // with "and" the groups need brackets, because "and" binds tighter. A single group stays bare.
    // With no text and no category the filter is "1=1", which gives the hidden-goods conditions
    // something to attach to. A quote in the text is doubled, and the text is upper-cased just for
    // F_NameABC.
    const struct
    {
        const char16_t* text;
        QStringList categories;
        QStringList hidden;
        const char16_t* expected;
    } cases[] = {
        {u"", {}, {}, u"1=1"},
        {u"zl", {}, {}, u"F_ShowID like '%zl%' or F_Name like '%zl%' or F_NameABC like '%ZL%'"},
        {u"", {u"茶水"_s, u"足浴"_s}, {}, u"F_GoodsType1Name='茶水' or F_GoodsType1Name='足浴'"},
        {u"足",
         {u"茶水"_s},
         {},
         u"(F_ShowID like '%足%' or F_Name like '%足%' or F_NameABC like '%足%') and "
         u"(F_GoodsType1Name='茶水')"},
        {u"o'k",
         {},
         {},
         u"F_ShowID like '%o''k%' or F_Name like '%o''k%' or F_NameABC like '%O''K%'"},
        {u"", {}, {u"0900"_s, u"0901"_s}, u"(1=1) and F_ID <> '0900' and F_ID <> '0901'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TCashLogic::GoodsFilter(QString::fromUtf16(c.text), c.categories, c.hidden),
                  QString::fromUtf16(c.expected));
    // Unlike GoodsFilter, an empty text isn't shortened to "1=1" here; the three patterns are
    // still written out, as '%%'.
    EXPECT_EQ(TCashLogic::TimeGoodsFilter(QString()),
              u"F_GOODSID like '%%' or F_GOODSName like '%%' or F_GOODSABC like '%%'"_s);
    EXPECT_EQ(TCashLogic::TimeGoodsFilter(u"ab"_s),
              u"F_GOODSID like '%ab%' or F_GOODSName like '%ab%' or F_GOODSABC like '%AB%'"_s);
}

TEST(CashLogicTest, DetailLevelsFollowTheOverNightGoodsAndTheBathCharge)
{
    // OverNight follows a non-empty goods id and BathAmount follows the number, which is off at 2
    // and on at 3. The tabs need both: "0009" with 0, or no id with 3, shows none.
    const struct
    {
        const char16_t* overNight;
        int least;
        bool bath, night, tabs, top;
    } cases[] = {
        {u"", 0, false, false, false, false}, {u"0009", 0, false, true, false, false},
        {u"", 3, true, false, false, false},  {u"0009", 3, true, true, true, true},
        {u"", 2, false, false, false, false},
    };
    for (const auto& c : cases) {
        const TCashDetailLevels d =
            TCashLogic::DetailLevels(QString::fromUtf16(c.overNight), c.least);
        EXPECT_EQ(d.BathAmount, c.bath);
        EXPECT_EQ(d.OverNight, c.night);
        EXPECT_EQ(d.TabsVisible, c.tabs);
        EXPECT_EQ(d.TabsOnTop, c.top);
    }
}

TEST(CashLogicTest, TheCaptionShowsEveryOpenHangMarkInOrder)
{
    TClientDataSet hangs;
    // A dataset that was never opened has to give the plain caption rather than fail on missing
    // fields.
    EXPECT_EQ(TCashLogic::HangCaption(hangs), TCashLogic::PlainCaption());
    hangs.AddFieldDef(u"F_WORKER"_s, ftString, 20);
    hangs.AddFieldDef(u"F_REASON"_s, ftString, 40);
    hangs.AddFieldDef(u"F_ISCANCELED"_s, ftInteger);
    hangs.CreateDataSet();
    hangs.AppendRecord({OleVariant(u"张三"_s), OleVariant(u"等朋友"_s), OleVariant(0)});
    hangs.AppendRecord({OleVariant(u"李四"_s), OleVariant(u"已取消"_s), OleVariant(1)});
    hangs.AppendRecord({OleVariant(u"王五"_s), OleVariant(u"去取钱"_s), OleVariant(0)});
    EXPECT_EQ(
        TCashLogic::HangCaption(hangs),
        u"开单收银 双击项目或在项目上按回车键可增加消费项目  |挂-张三-等朋友|挂-王五-去取钱"_s);
    // Cancelling the first mark and deleting the last leaves two rows, both cancelled. The caption
    // must therefore go back to plain although the dataset isn't empty.
    hangs.First();
    hangs.Edit();
    hangs.FieldByName(u"F_ISCANCELED"_s)->SetAsInteger(1);
    hangs.Post();
    hangs.Last();
    hangs.Delete();
    EXPECT_EQ(TCashLogic::HangCaption(hangs), TCashLogic::PlainCaption());
}

TEST(CashLogicTest, ALockedBillAsksBeforeAnItemIsAddedAndMayNeedRight270)
{
    // A hand lock asks one question, and right 270 must be lent if the user lacks it. With timing
    // on, state 1 needs it lent even when the user holds it, state 0 asks only if recentOver is
    // set, and state 2 asks nothing. When both locks apply, the hand lock's question comes first,
    // giving {false, true} in the last row.
    const struct
    {
        bool handLocked, timing;
        int state;
        bool recentOver, r270;
        QList<bool> asks; // one entry per question: whether right 270 must be lent
    } cases[] = {
        {false, false, 0, false, false, {}},         {true, false, 0, false, true, {false}},
        {true, false, 0, false, false, {true}},      {false, true, 1, false, true, {true}},
        {false, true, 0, true, true, {false}},       {false, true, 0, true, false, {true}},
        {false, true, 0, false, false, {}},          {false, true, 2, true, false, {}},
        {true, true, 1, false, true, {false, true}},
    };
    for (const auto& c : cases) {
        const QList<TCashAppendLock> locks =
            TCashLogic::AppendLocks(c.handLocked, c.timing, c.state, c.recentOver, c.r270);
        // This has to be an ASSERT: the loop indexes both lists by the size of one, and first()
        // below needs an entry. A wrong count ends the test at that row.
        ASSERT_EQ(locks.size(), c.asks.size()) << c.handLocked << c.timing << c.state;
        for (qsizetype i = 0; i < locks.size(); ++i)
            EXPECT_EQ(locks[i].NeedAuthorization, c.asks[i]);
        if (c.handLocked) {
            EXPECT_EQ(locks.first().Question, u"本接待单锁定,确定需要添加项目吗?"_s);
        }
        // The two questions differ by one character, 已, and position tells them apart. A new row
        // with both handLocked and timing set must therefore expect a question from each, or
        // last() would return the hand lock's text.
        if (c.timing && !locks.isEmpty()) {
            EXPECT_EQ(locks.last().Question, u"本接待单已锁定,确定需要添加项目吗?"_s);
        }
    }
}

TEST(CashLogicTest, ASaveTouchesTheOldAndNewRoomsAndTagsAndIssuesACardForANewTag)
{
    // Old comes before new, empty names are skipped and an unchanged name is listed once, so R1 to
    // R1 gives one room. The card flag needs a tag that is non-empty and different from the old
    // one: H1 to H2 sets it, H1 to nothing doesn't.
    const struct
    {
        bool isNew;
        const char16_t *oldRoom, *room, *oldTag, *tag;
        QStringList rooms, tags;
        bool card;
    } cases[] = {
        {true, u"", u"R1", u"", u"", {u"R1"_s}, {}, false},
        {true, u"", u"R1", u"", u"H1", {u"R1"_s}, {u"H1"_s}, true},
        {false, u"R1", u"R1", u"H1", u"H1", {u"R1"_s}, {u"H1"_s}, false},
        {false, u"R1", u"R2", u"", u"", {u"R1"_s, u"R2"_s}, {}, false},
        {false, u"", u"R2", u"H1", u"H2", {u"R2"_s}, {u"H1"_s, u"H2"_s}, true},
        {false, u"R1", u"", u"H1", u"", {u"R1"_s}, {u"H1"_s}, false},
    };
    for (const auto& c : cases) {
        const TCashFollowUps f = TCashLogic::SaveFollowUps(
            c.isNew, QString::fromUtf16(c.oldRoom), QString::fromUtf16(c.room),
            QString::fromUtf16(c.oldTag), QString::fromUtf16(c.tag));
        EXPECT_EQ(f.Rooms, c.rooms);
        EXPECT_EQ(f.HandBrands, c.tags);
        EXPECT_EQ(f.CabinetCard, c.card);
    }
}

TEST(CashLogicTest, AChangedReceiveNamesTheOldRoomAlsoWhenOnlyThePeopleCountChanged)
{
    // Unlike SaveFollowUps, an unchanged tag is left out here (H1 to H1 gives no tags), while an
    // unchanged room is still listed. The old room is recorded when the room or the amount
    // changed, so R1 to R1 with amount set records R1 and without it records nothing.
    const struct
    {
        bool isNew;
        const char16_t *oldRoom, *room;
        bool amount;
        const char16_t *oldTag, *tag;
        QStringList rooms, tags;
        const char16_t* oldRecorded;
    } cases[] = {
        {true, u"", u"R1", false, u"", u"H1", {u"R1"_s}, {u"H1"_s}, u""},
        {false, u"R1", u"R1", true, u"", u"", {u"R1"_s}, {}, u"R1"},
        {false, u"R1", u"R1", false, u"H1", u"H1", {u"R1"_s}, {}, u""},
        {false, u"R1", u"R2", false, u"H1", u"H2", {u"R1"_s, u"R2"_s}, {u"H1"_s, u"H2"_s}, u"R1"},
        {false, u"", u"R2", true, u"", u"H2", {u"R2"_s}, {u"H2"_s}, u""},
    };
    for (const auto& c : cases) {
        const TCashReceiveChange r = TCashLogic::ReceiveChanges(
            c.isNew, QString::fromUtf16(c.oldRoom), QString::fromUtf16(c.room), c.amount,
            QString::fromUtf16(c.oldTag), QString::fromUtf16(c.tag));
        EXPECT_EQ(r.Rooms, c.rooms);
        EXPECT_EQ(r.HandBrands, c.tags);
        EXPECT_EQ(r.OldRoom, QString::fromUtf16(c.oldRecorded));
    }
    // The same room on both sides still produces a full remark, with its leading space, matching
    // the case above where the old room is recorded though the room stayed the same.
    EXPECT_EQ(TCashLogic::ChangeRoomRemark(u"101"_s, u"101"_s), u" 换房间【101】->【101】"_s);
}
