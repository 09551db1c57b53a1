/*
 * Drives the reservation day list and the two online reservation windows against the demo shop,
 * from tab counts to stored bills and prepayments. The tests write rows by SQL, load them through
 * the logic, put the dataset on one row and call an action, which works on that focused row; the
 * outcome is read back by SQL. Confirmation questions take the answer queued with answerNext()
 * before the call. Completing a reservation leaves its bill in the static cashier gateway until
 * cashierSaves() stores it, while handling an online one stores it directly. OnlineHandlingTest
 * builds on the same fixture for the web reservations.
 */
#include "Destine/DestineDayList.h"
#include "Destine/DestineLogic.h"
#include "Destine/OnlineDestineCheckLogic.h"
#include "Destine/OnlineDestineFrm.h"
#include "Destine/OnlineDestineLogic.h"

#include "DemoShopWindowTest.h"
#include "FakeDestineService.h"
#include "Screenshot.h"

#include "AppInfo.h"
#include "CheckoutGateway.h"
#include "DataSetRoutines.h"
#include "DateTime.h"
#include "DestineHttpOrder.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "proxies/WorkerRuleClient.h"
#include "report/Report.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;

// Texts in the failures as text.
static void PrintTo(const QString& aText, std::ostream* aOut)
{
    *aOut << '"' << aText.toStdString() << '"';
}

namespace destine_day_list_test {

// Passed both to the order client in SetUp() and to the fake service, so the two sides work with
// the same value.
const QString kSalt = u"AbCdEfGh12345678"_s;

// The demo shop "001" at 13:00 on 2026-03-10, reservations held 30 minutes, due 30 minutes
// ahead; the item lists and the technicians as at start-up; the classic cashier is the
// gateway's stand-in (the order entry's bill and save road).
class DayListTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        clock = std::make_unique<ScopedFixedClock>(QDateTime(QDate(2026, 3, 10), QTime(13, 0)));
        gShopWorkerQueueParameter.DestineDelayMinutes = 30;
        gShopWorkerQueueParameter.DestinePresetMinutes = 30;
        gShopWorkerQueueParameter.IsUseWorkerQueue = true;
        // The bills of reservations come without hand tag or room.
        gShopWorkerQueueParameter.IsAllowSetHandBrandNull = true;
        gShopWorkerQueueParameter.IsAllowSetRoomNull = true;
        // Online lines name technicians without a headship; the stand-in cashier does not
        // look theirs up.
        gShopWorkerQueueParameter.IsNullConsumeWorker = true;
        CdsDSSM->cdsVWorkerAllNatural->SetData(TWorkerRuleClient().GetVAllNatural(true));
        CdsDSSM->cdsWorkerAllNatural->SetData(TWorkerRuleClient().GetAllNatural(true));
        CdsDSSM->cdsRoomByShop->SetData(TRoomRuleClient().GetByShopID(u"001"_s));
        CdsDSSM->cdsVGoodsIsSale->SetData(TGoodsRuleClient().GetVByIsSale(u"001"_s, false));
        CdsDSSM->cdsVGoods->SetData(TGoodsRuleClient().GetVAll(true, false));
        CdsDSSM->cdsVGoodsDeductDetailIsSale->SetData(
            TGoodsRuleClient().GetVGoodsDeductDetailByIsSale(u"001"_s));
        // Has to be loaded before the search for the default item, because the recommending
        // headships are worked out from this list.
        BaseDSSM->cdsT_HEADSHIP->SetData(TBaseInfoRuleClient().GetAll(2, true, false));
        // The default item: the first sold item with a commission row of a headship that
        // recommends no one.
        const QString recommended = GetRecommendHeadshipIDs(BaseDSSM->cdsT_HEADSHIP);
        TClientDataSet& deduct = *CdsDSSM->cdsVGoodsDeductDetailIsSale;
        // Stops at the first match, so goods and headship come from the same commission row; the
        // expected bill lines rely on that pair.
        for (deduct.First(); !deduct.Eof() && goods.isEmpty(); deduct.Next()) {
            const QString h = deduct.FieldByName(u"F_HEADSHIPID"_s)->AsString();
            // The id is looked up with its quotes, as it stands in the list. Without them an id
            // such as 1 would also be found inside '10'. A row without a headship is passed over
            // too.
            if (h.isEmpty() || recommended.contains(u'\'' + h + u'\''))
                continue;
            goods = deduct.FieldByName(u"F_GOODSID"_s)->AsString();
            headship = h;
        }
        gSystemParameter.DefaultGoodsId = goods;
        // The gateway and the order client keep static state, so whatever an earlier test left
        // open or configured is dropped before this test sets its own.
        TClassicCashierGateway::Close();
        TDestineHttpOrder::Reset();
        TDestineHttpOrder::Configure(QString(), kSalt);
        gShopWorkerQueueParameter.OnlineDestineService2Api = service.base();
        gShopWorkerQueueParameter.OnlineDestineTenantCode = u"S01"_s;
        // The same code as the tenant code set for the client; the order inserted by the intake
        // test carries it as its shop code as well.
        service.setShopCode(u"S01"_s);
        logic = std::make_unique<TDestineLogic>();
        // Messages to technicians end up in a list as "archive|start|event". The hook captures the
        // fixture, so the logic must not outlive it.
        logic->Notices.WeChat = [this](const QString& aArchive, const QString&, const QString&,
                                       const QString& aStart, const QString& aEvent) {
            wechat << aArchive + u'|' + aStart + u'|' + aEvent;
        };
        list = std::make_unique<TDestineDayList>(*logic);
    }
    void TearDown() override
    {
        // The list was built on a reference to the logic and therefore goes first. The clock is
        // released after both, before the base fixture is taken down.
        list.reset();
        logic.reset();
        TClassicCashierGateway::Close();
        TDestineHttpOrder::Reset();
        clock.reset();
        DemoShopWindowTest::TearDown();
    }

    QString one(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        // No row and a NULL both read as an empty string. Tests that go on to use a bill id
        // therefore assert first that it is not empty.
        return q.next() ? q.value(0).toString() : QString();
    }
    QStringList rows(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        QStringList out;
        while (q.next()) {
            // A NULL cell becomes an empty text between two bars, so a bill line without a
            // headship reads "item|technician||1".
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << q.value(i).toString();
            out << cells.join(u'|');
        }
        return out;
    }
    // A reservation as another station stored it: state, start and keep-until minutes, its
    // technicians (archive numbers), an online prepayment and item when given.
    void reserve(const QString& id, const QString& state, QTime start, int keepMinutes,
                 const QStringList& archives = {}, const QString& room = {},
                 Currency paid = Currency(), const QString& uid = {})
    {
        // Start and keep-until are stored as two times: 11:00 with 60 minutes is kept until 12:00,
        // which the fixed 13:00 has already passed. A given uid is what makes the row an online
        // one: it also sets F_SOURCE to 1.
        const QDateTime at(QDate(2026, 3, 10), start);
        store().exec(u"INSERT INTO T_DESTINE (F_ID, F_NAME, F_DATETIME, F_USERID, F_STATE, "
                     u"F_SHOPID, F_STARTDATETIME, F_ENDDATETIME, F_ISCHECKED, F_ROOMID, "
                     u"F_GOODSID, F_SOURCE, F_payMoney, F_uid, F_SURETEL) VALUES (?, '王女士', "
                     u"?, 'admin', ?, '001', ?, ?, 0, ?, ?, ?, ?, ?, '13900001111')"_s,
                     {id, QVariant(at.addDays(-1)), state, QVariant(at),
                      QVariant(at.addSecs(keepMinutes * 60)),
                      room.isEmpty() ? QVariant() : QVariant(room), QVariant(goods),
                      uid.isEmpty() ? 0 : 1, store().driver().moneyValue(paid),
                      uid.isEmpty() ? QVariant() : QVariant(uid)});
        // The values in braces are evaluated from left to right, so the key uses n before it is
        // raised: the first technician of D-2 is stored as "D-2W0" with F_AutoID 1, the second as
        // "D-2W1" with 2.
        int n = 0;
        for (const QString& a : archives)
            store().exec(u"INSERT INTO T_DESTINEWORKER (F_ID, F_DESTINEID, F_WORKERID, "
                         u"F_AutoID) VALUES (?, ?, ?, ?)"_s,
                         {QString(id + u"W"_s + QString::number(n)), id, a, ++n});
    }
    void open()
    {
        // The order matters: the day's range is set from the business hours, then the rows are
        // read, then the filter is opened so that focus() can find a row of any state. The end
        // 02:00 lies on the next day.
        logic->Open(u"09:00:00"_s, u"02:00:00"_s);
        list->LoadOneDayDestine();
        list->ApplyDestinePageFilter(TDestineDayList::All);
    }
    // Puts the list on the row of that reservation (and technician, when given).
    void focus(const QString& id, const QString& archive = {})
    {
        // A reservation with two technicians has two rows in the list, so the id alone finds just
        // one of them and the archive number picks a particular one. A failed assertion here is
        // recorded but leaves this helper only; the test that called it goes on.
        TClientDataSet& d = logic->cdsOneDayDestine;
        ASSERT_TRUE(archive.isEmpty()
                        ? d.Locate(u"F_ID"_s, OleVariant(id))
                        : d.Locate(u"F_ID;F_WORKERID"_s, {OleVariant(id), OleVariant(archive)}));
    }
    // Amounts are bound in the form the driver uses for money, the same as in reserve(), so that
    // an equality in SQL compares like with like.
    QVariant money(int aYuan) { return store().driver().moneyValue(Currency(aYuan)); }
    // The cashier saves the bill the road left open, as the window's "保存" does.
    bool cashierSaves(QString& oMessage)
    {
        // The gateway wants this flag as a variable, but the tests judge a save by its result and
        // message alone.
        bool added = false;
        return TClassicCashierGateway::SaveReceiveAndConsume(false, added, false, QString(),
                                                             oMessage);
    }
    // The named technicians of a bill's lines: item|technician|headship|named.
    QStringList billLines(const QString& receive)
    {
        // The left join keeps a line that has no technician as a row with empty cells; an inner
        // join would hide it and make such a bill look as if it had no lines.
        return rows(u"SELECT c.F_GOODSID, w.F_WORKERID, w.F_HEADSHIPID, w.F_ISNAMED FROM "
                    u"T_CONSUME c LEFT JOIN T_CONSUMEWORKER w ON w.F_CONSUMEID = c.F_ID WHERE "
                    u"c.F_RECEIVEID = ? ORDER BY w.F_WORKERID"_s,
                    {receive});
    }

    std::unique_ptr<ScopedFixedClock> clock;
    FakeDestineService service{kSalt};
    std::unique_ptr<TDestineLogic> logic;
    std::unique_ptr<TDestineDayList> list;
    // Filled by the hook from SetUp() and not emptied in between, so a comparison covers the
    // messages of the whole test so far.
    QStringList wechat;
    // The default item and the headship of its commission row; reserve() also stores the item on
    // each reservation.
    QString goods, headship;
};

} // namespace destine_day_list_test

using destine_day_list_test::DayListTest;
using P = TDestineDayList;

TEST_F(DayListTest, TabsCountTheStatesAndTheDerivedViewsAtTheClock)
{
    reserve(u"D-LATER"_s, u"正常"_s, QTime(14, 0), 30); // open, not due yet
    reserve(u"D-DUE"_s, u"正常"_s, QTime(13, 20), 30);  // due within 30 minutes
    reserve(u"D-OVER"_s, u"正常"_s, QTime(11, 0), 60);  // kept until 12:00: overdue
    reserve(u"D-DONE"_s, u"完成"_s, QTime(10, 0), 30);
    reserve(u"D-CANCEL"_s, u"取消"_s, QTime(10, 30), 30);
    reserve(u"D-VOID"_s, u"作废"_s, QTime(15, 0), 30);
    open();
    struct Case
    {
        int page, count;
        bool actions; // "延时", "取消", "完成预约"
    };
    // The open page counts D-LATER, D-DUE and D-OVER, since an overdue row is still open. The
    // cancelled page takes "取消" and "作废" together. P::All has to stay last, because the rows
    // looked up after the loop must not be filtered away.
    const Case cases[] = {{P::Normal, 3, true},  {P::Done, 1, false}, {P::Cancelled, 2, false},
                          {P::Overdue, 1, true}, {P::Due, 1, true},   {P::All, 6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // Count() works on the whole list whatever page is shown; applying the filter afterwards
        // must leave the same number of rows.
        EXPECT_EQ(list->Count(c.page), c.count);
        list->ApplyDestinePageFilter(c.page);
        EXPECT_EQ(logic->cdsOneDayDestine.RecordCount(), c.count);
        if (c.page != P::All) {
            EXPECT_EQ(list->ShowsRowActions(), c.actions);
        }
    }
    // On "全部" they follow the row: shown on an open one, hidden on a completed one.
    focus(u"D-LATER"_s);
    EXPECT_TRUE(list->ShowsRowActions());
    focus(u"D-DONE"_s);
    EXPECT_FALSE(list->ShowsRowActions());
    // Ten minutes ahead the 13:20 guest is not due yet; at 13:31 the overdue one is later.
    gShopWorkerQueueParameter.DestinePresetMinutes = 10;
    // 13:00 plus ten minutes is 13:10, so the 13:20 start falls outside the window it was in with
    // thirty.
    EXPECT_EQ(list->Count(P::Due), 0);
    // D-DUE started at 13:20 and is kept for 30 minutes, until 13:50. One minute later it joins
    // D-OVER, which makes two, without the list being read again.
    Clock::setFixed(QDateTime(QDate(2026, 3, 10), QTime(13, 51)));
    EXPECT_EQ(list->Count(P::Overdue), 2);
    // The tabs in the window's order.
    QStringList captions;
    for (const P::TTab& t : P::Tabs())
        captions << QString::fromUtf16(t.caption);
    EXPECT_EQ(captions, (QStringList{u"全部"_s, u"正常"_s, u"已完成"_s, u"已取消"_s, u"预约中"_s,
                                     u"已超时"_s}));
}

TEST_F(DayListTest, DelayMustBeLaterThanTheStart)
{
    reserve(u"D-1"_s, u"正常"_s, QTime(14, 0), 30, {u"001-0001"_s});
    open();
    focus(u"D-1"_s);
    using R = P::TDelayResult;
    // Rejected before any question is asked, which is why no answer is queued for these two calls.
    EXPECT_EQ(list->Delay(QDateTime(QDate(2026, 3, 10), QTime(13, 30))), R::NotLater);
    // Seconds do not count: 14:00:40 is the same minute as the stored 14:00 and so is not later.
    EXPECT_EQ(list->Delay(QDateTime(QDate(2026, 3, 10), QTime(14, 0, 40))), R::NotLater);
    EXPECT_EQ(boxes.lastText(), u"延时时间必须大于原预约时间！"_s);
    boxes.answerNext(IDNO);
    EXPECT_EQ(list->Delay(QDateTime(QDate(2026, 3, 10), QTime(14, 1))), R::NotConfirmed);
    // After the "no" the row still has its old start; the text is cut to 16 characters to compare
    // down to the minute.
    EXPECT_EQ(one(u"SELECT F_STARTDATETIME FROM T_DESTINE WHERE F_ID = 'D-1'"_s).left(16),
              u"2026-03-10T14:00"_s);
    boxes.answerNext(IDYES);
    EXPECT_EQ(list->Delay(QDateTime(QDate(2026, 3, 10), QTime(14, 1))), R::Delayed);
    // The keep-until time moves along with the start: 14:01 plus 30 minutes.
    EXPECT_EQ(one(u"SELECT F_ENDDATETIME FROM T_DESTINE WHERE F_ID = 'D-1'"_s).left(16),
              u"2026-03-10T14:31"_s);
    // One entry for four calls to Delay() would be wrong from here on; so far three attempts
    // without effect have sent nothing and the successful one sent a single message with the new
    // start.
    EXPECT_EQ(wechat, QStringList{u"001-0001|2026-03-10 14:01:00|延时预约"_s});

    // Cancelled meanwhile by another station: the server refuses, the row stays.
    store().exec(u"UPDATE T_DESTINE SET F_STATE = '取消' WHERE F_ID = 'D-1'"_s);
    // The list was not read again, so its row still looks open. The question is asked as usual and
    // the refusal comes from the stored state.
    focus(u"D-1"_s);
    boxes.answerNext(IDYES);
    EXPECT_EQ(list->Delay(QDateTime(QDate(2026, 3, 10), QTime(15, 0))), R::Refused);
    EXPECT_TRUE(boxes.lastText().startsWith(u"延时预定失败!请检查!"_s));
    EXPECT_EQ(one(u"SELECT F_ENDDATETIME FROM T_DESTINE WHERE F_ID = 'D-1'"_s).left(16),
              u"2026-03-10T14:31"_s);
}

TEST_F(DayListTest, CancelMessagesOnlyTheFocusedRowsTechnician)
{
    const QString room = one(u"SELECT MIN(F_ID) FROM T_ROOM WHERE F_SHOPID = '001'"_s);
    const QString show = one(u"SELECT F_SHOWID FROM T_ROOM WHERE F_ID = ?"_s, {room});
    reserve(u"D-2"_s, u"正常"_s, QTime(14, 0), 30, {u"001-0001"_s, u"001-0002"_s}, room);
    open();
    // One reservation, but two rows, one for each technician; the count is of rows.
    ASSERT_EQ(list->Count(P::Normal), 2);
    focus(u"D-2"_s, u"001-0002"_s);
    boxes.answerNext(IDNO);
    // Answering no must leave the reservation open and send nothing; the single message checked
    // further down confirms the second part.
    EXPECT_FALSE(list->Cancel());
    EXPECT_EQ(one(u"SELECT F_STATE FROM T_DESTINE WHERE F_ID = 'D-2'"_s), u"正常"_s);
    boxes.answerNext(IDYES);
    EXPECT_TRUE(list->Cancel());
    EXPECT_EQ(boxes.shown().last().text, u"您真的要取消该记录吗？"_s);
    // The state belongs to the reservation, so the cancellation holds for both technicians
    // although one of them is told.
    EXPECT_EQ(one(u"SELECT F_STATE FROM T_DESTINE WHERE F_ID = 'D-2'"_s), u"取消"_s);
    // Compared with a list of one entry, so a second message for 001-0001 would fail. The text
    // names the room by F_SHOWID and not by its key, and the reservation's id is stored as the
    // correlation.
    EXPECT_EQ(rows(u"SELECT F_WORKERID, F_TYPE, F_MESSAGE, F_CORRELATIONID FROM T_SMARTMESSAGE"_s),
              QStringList{u"001-0002|1|您在[%1]房,[14:00:00]的预约已取消.|D-2"_s.arg(show)});
    EXPECT_FALSE(one(u"SELECT F_ID FROM T_SMARTMESSAGE"_s).startsWith(u'-'));
    EXPECT_EQ(wechat, QStringList{u"001-0002|2026-03-10 14:00:00|取消预约"_s});
    // The other row keeps its state in the window until the list is read again.
    list->ApplyDestinePageFilter(P::Normal);
    EXPECT_EQ(logic->cdsOneDayDestine.RecordCount(), 1);
}

TEST_F(DayListTest, CompletingOpensABillWithOneNamedLinePerTechnician)
{
    reserve(u"D-3"_s, u"正常"_s, QTime(14, 0), 30, {u"001-0001"_s, u"001-0002"_s});
    reserve(u"D-4"_s, u"正常"_s, QTime(15, 0), 30);
    open();
    focus(u"D-3"_s);
    // Without the default item, or without a commission row of it, nothing is made.
    gSystemParameter.DefaultGoodsId.clear();
    // Both checks of the default item come before the cashier is touched, as HasCashier() shows
    // below. The row stays open and focused, so the same call succeeds once the setting is right.
    EXPECT_FALSE(list->CompleteDestine());
    EXPECT_EQ(boxes.lastText(), u"默认项目编号没有设置"_s);
    gSystemParameter.DefaultGoodsId = u"NO-SUCH"_s;
    EXPECT_FALSE(list->CompleteDestine());
    EXPECT_EQ(boxes.lastText(), u"默认项目没有设置职务提成"_s);
    EXPECT_FALSE(TClassicCashierGateway::HasCashier());
    gSystemParameter.DefaultGoodsId = goods;

    ASSERT_TRUE(list->CompleteDestine()) << boxes.lastText().toStdString();
    EXPECT_TRUE(TClassicCashierGateway::IsSave());
    // Not stored before the cashier saves the bill.
    EXPECT_EQ(one(u"SELECT F_STATE FROM T_DESTINE WHERE F_ID = 'D-3'"_s), u"正常"_s);
    QString message;
    ASSERT_TRUE(cashierSaves(message)) << message.toStdString() << boxes.lastText().toStdString();
    const QString bill = one(u"SELECT F_RECEIVEID FROM T_DESTINE WHERE F_ID = 'D-3'"_s);
    EXPECT_EQ(one(u"SELECT F_STATE FROM T_DESTINE WHERE F_ID = 'D-3'"_s), u"完成"_s);
    ASSERT_FALSE(bill.isEmpty());
    // Two technicians give two lines of the default item, each marked as named and carrying the
    // headship found in SetUp().
    EXPECT_EQ(billLines(bill), (QStringList{goods + u"|001-0001|"_s + headship + u"|1"_s,
                                            goods + u"|001-0002|"_s + headship + u"|1"_s}));

    // No technician: a bill without lines, still completed.
    TClassicCashierGateway::Close();
    // The bill of D-3 was closed just above, so this one starts with no cashier left over from it.
    focus(u"D-4"_s);
    ASSERT_TRUE(list->CompleteDestine());
    ASSERT_TRUE(cashierSaves(message)) << message.toStdString();
    const QString empty = one(u"SELECT F_RECEIVEID FROM T_DESTINE WHERE F_ID = 'D-4'"_s);
    EXPECT_EQ(one(u"SELECT F_STATE FROM T_DESTINE WHERE F_ID = 'D-4'"_s), u"完成"_s);
    // Also proves that the reservation got a real bill id: an empty one would count no row here.
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_RECEIVE WHERE F_ID = ?"_s, {empty}), u"1"_s);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_RECEIVEID = ?"_s, {empty}), u"0"_s);
}

TEST_F(DayListTest, AReservationCompletedElsewhereGivesOneBill)
{
    reserve(u"D-5"_s, u"正常"_s, QTime(14, 0), 30, {u"001-0001"_s});
    open();
    // Taken before anything is done and compared at the end, so a bill left behind by either
    // failed attempt would show.
    const QString bills = one(u"SELECT COUNT(*) FROM T_RECEIVE"_s);
    // Another station completed it before this one asked: the list is read again.
    store().exec(u"UPDATE T_DESTINE SET F_STATE = '完成', F_RECEIVEID = 'OTHER' "
                 u"WHERE F_ID = 'D-5'"_s);
    focus(u"D-5"_s);
    // The stored state is checked again before a bill is opened. The refusal also reloads the
    // list, so the row has to be looked up once more, and it then shows the other station's state.
    EXPECT_FALSE(list->CompleteDestine());
    EXPECT_EQ(boxes.lastText(), u"预约状态已被其他人更新"_s);
    focus(u"D-5"_s);
    EXPECT_EQ(list->FocusedState(), u"完成"_s);

    // Both stations took it as open; the first bill saved wins, the second stores nothing.
    store().exec(u"UPDATE T_DESTINE SET F_STATE = '正常', F_RECEIVEID = NULL WHERE F_ID = 'D-5'"_s);
    // The list shows the row as completed after the refusal above; without reading it again the
    // reset in the store would not be seen.
    list->LoadOneDayDestine();
    focus(u"D-5"_s);
    // Passes because the row is open at this moment. The other station then completes it while
    // this bill is still unsaved, so the conflict can only be found during the save.
    ASSERT_TRUE(list->CompleteDestine());
    store().exec(u"UPDATE T_DESTINE SET F_STATE = '完成', F_RECEIVEID = 'FIRST' "
                 u"WHERE F_ID = 'D-5'"_s);
    QString message;
    EXPECT_FALSE(cashierSaves(message));
    // The failed save must take its bill back as a whole and must not overwrite the id "FIRST".
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_RECEIVE"_s), bills);
    EXPECT_EQ(one(u"SELECT F_RECEIVEID FROM T_DESTINE WHERE F_ID = 'D-5'"_s), u"FIRST"_s);
}

TEST_F(DayListTest, AnOnlineReservationBooksItsPrepaymentOnce)
{
    reserve(u"D-6"_s, u"正常"_s, QTime(14, 0), 30, {u"001-0001"_s, u"001-0002"_s}, {}, Currency(88),
            u"ORDER-6"_s);
    reserve(u"D-7"_s, u"正常"_s, QTime(15, 0), 30, {}, {}, Currency(), u"ORDER-7"_s);
    open();

    // The service refuses: no bill.
    const QString bills = one(u"SELECT COUNT(*) FROM T_RECEIVE"_s);
    service.answer("/destine-service2/api/order/confirm/online/V2", 500, "busy");
    focus(u"D-6"_s, u"001-0001"_s);
    // The order is confirmed with the service before a bill is made, so an error answer such as
    // 500 leaves the store as it was and the reservation can be handled again.
    EXPECT_THROW(list->HandleDestine(), EHttpDestineError);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_RECEIVE"_s), bills);
    // Takes the error answer away; otherwise the second attempt would meet it again.
    service.clear("/destine-service2/api/order/confirm/online/V2");

    focus(u"D-6"_s, u"001-0001"_s);
    ASSERT_TRUE(list->HandleDestine()) << boxes.lastText().toStdString();
    const auto& confirmed = service.requests().last();
    // The confirmation ties the service's order number to the reservation's own id and the
    // signed-in user.
    EXPECT_EQ(confirmed.json.value(u"orderNo"_s).toString(), u"ORDER-6"_s);
    EXPECT_EQ(confirmed.json.value(u"destineId"_s).toString(), u"D-6"_s);
    EXPECT_EQ(confirmed.json.value(u"userName"_s).toString(), u"admin"_s);
    // Read straight after HandleDestine(): no cashierSaves() is needed here, unlike after
    // CompleteDestine().
    const QString bill = one(u"SELECT F_RECEIVEID FROM T_DESTINE WHERE F_ID = 'D-6'"_s);
    ASSERT_FALSE(bill.isEmpty());
    EXPECT_EQ(one(u"SELECT F_STATE FROM T_DESTINE WHERE F_ID = 'D-6'"_s), u"完成"_s);
    // The key of the prepayment is the reservation's id. The query fixes the amount at 88 and the
    // count that follows has no such limit, so a second row with another amount would be noticed.
    EXPECT_EQ(rows(u"SELECT F_TYPE, F_REMARK, F_KEYID, F_PAYMENTTYPE FROM T_RECEIVE_PREPAY "
                   u"WHERE F_RECEIVEID = ? AND F_GATHERING = ?"_s,
                   {bill, money(88)}),
              QStringList{u"2|在线预约处理|D-6|线上预约"_s});
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_RECEIVE_PREPAY WHERE F_RECEIVEID = ?"_s, {bill}),
              u"1"_s);
    // The headship cell is empty, unlike on the lines made by CompleteDestine(). Saving such lines
    // is what IsNullConsumeWorker in SetUp() is for. Two technicians mean two lines but still a
    // single prepayment.
    EXPECT_EQ(billLines(bill), (QStringList{goods + u"|001-0001||1"_s, goods + u"|001-0002||1"_s}));

    // No prepayment and no technician: one line without a technician, no prepayment row.
    TClassicCashierGateway::Close();
    focus(u"D-7"_s);
    ASSERT_TRUE(list->HandleDestine());
    const QString second = one(u"SELECT F_RECEIVEID FROM T_DESTINE WHERE F_ID = 'D-7'"_s);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_RECEIVE_PREPAY WHERE F_RECEIVEID = ?"_s, {second}),
              u"0"_s);
    // An online reservation without a technician gets one line for its item, whereas
    // CompleteDestine() makes a bill with none for such a row.
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_RECEIVEID = ?"_s, {second}), u"1"_s);
    // Handled: a second handling finds it no longer open.
    focus(u"D-7"_s);
    // Refused by the state check, so neither a second confirmation by the user nor a double click
    // can bill the reservation twice.
    EXPECT_FALSE(list->HandleDestine());
    EXPECT_EQ(boxes.lastText(), u"预约状态已被其他人更新"_s);
}

TEST_F(DayListTest, ARefusedPrepaymentIsBookedOnceOnTheRetry)
{
    reserve(u"D-8"_s, u"正常"_s, QTime(14, 0), 30, {}, {}, Currency(50), u"ORDER-8"_s);
    QString bill;
    // A bill without lines is enough here, since the prepayment only needs a stored bill to hang
    // on.
    ASSERT_TRUE(TClassicCashierGateway::AppendAndSaveReceive({}, {}, {}, {}, bill));
    // A bill under a prior checkout takes no prepayment: refused, the row stays pending.
    store().exec(u"UPDATE T_RECEIVE SET F_PRIORCHECKOUTID = 'P1' WHERE F_ID = ?"_s, {bill});
    // One call books two amounts: 50 paid and 5 of discount. The refusal must store neither of
    // them, not just the first.
    EXPECT_FALSE(P::AppendReceivePrepay(bill, u"D-8"_s, u"线上预约"_s, Currency(50), Currency(5)));
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_RECEIVE_PREPAY"_s), u"0"_s);
    store().exec(u"UPDATE T_RECEIVE SET F_PRIORCHECKOUTID = NULL WHERE F_ID = ?"_s, {bill});
    // With the obstacle removed, the same arguments now succeed. The row left pending by the
    // refusal must not be sent in addition to a new one, which the final count of two shows.
    EXPECT_TRUE(P::AppendReceivePrepay(bill, u"D-8"_s, u"线上预约"_s, Currency(50), Currency(5)));
    // And again: nothing more.
    EXPECT_TRUE(P::AppendReceivePrepay(bill, u"D-8"_s, u"线上预约"_s, Currency(50), Currency(5)));
    // The discount has its own row under the type "优惠折扣", and the amount paid keeps the type
    // passed in. Both share the bill.
    EXPECT_EQ(rows(u"SELECT F_PAYMENTTYPE FROM T_RECEIVE_PREPAY WHERE F_RECEIVEID = ? AND "
                   u"(F_GATHERING = ? OR F_GATHERING = ?) ORDER BY F_PAYMENTTYPE"_s,
                   {bill, money(5), money(50)}),
              (QStringList{u"优惠折扣"_s, u"线上预约"_s}));
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_RECEIVE_PREPAY"_s), u"2"_s);

    // A station that does not know of the stored row (its list read before) is refused by the
    // server.
    TClientDataSet& prepay = *CdsDSSM->cdsReceivePrepay;
    // Goes around AppendReceivePrepay(), which would notice the stored row, and writes into the
    // client dataset directly. The new row has its own F_ID but repeats the bill, key and payment
    // type already stored, so the server has to catch it.
    prepay.Append();
    prepay.FieldByName(u"F_ID"_s)->SetAsString(u"X-1"_s);
    prepay.FieldByName(u"F_RECEIVEID"_s)->SetAsString(bill);
    prepay.FieldByName(u"F_TYPE"_s)->SetAsString(u"2"_s);
    prepay.FieldByName(u"F_GATHERING"_s)->SetAsCurrency(Currency(50));
    prepay.FieldByName(u"F_KEYID"_s)->SetAsString(u"D-8"_s);
    prepay.FieldByName(u"F_PAYMENTTYPE"_s)->SetAsString(u"线上预约"_s);
    prepay.Post();
    int errors = 0;
    QString message;
    // Sends the pending change alone; the outcome comes back through the error count and the
    // message.
    TReceiveRuleClient().SaveReceivePrepay(prepay.Delta(), errors, message);
    EXPECT_NE(errors, 0);
    EXPECT_TRUE(message.contains(u"线上预付款"_s)) << message.toStdString();
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_RECEIVE_PREPAY"_s), u"2"_s);
}

// "打印报表": the template over the rows the tab shows, the range's dates in its memos; a
// template without them prints without them; a missing one is said.
TEST_F(DayListTest, PrintingShowsTheListAsTheTabFiltersIt)
{
    reserve(u"D-A"_s, u"正常"_s, QTime(14, 0), 30);
    reserve(u"D-B"_s, u"正常"_s, QTime(15, 0), 30);
    reserve(u"D-GONE"_s, u"取消"_s, QTime(16, 0), 30);
    open();
    list->ApplyDestinePageFilter(P::Normal);
    focus(u"D-B"_s);
    QString pages;
    // Stands in for the preview: it prepares the report and keeps its text, and since it replaces
    // the earlier text, each check sees the latest printing.
    const auto show = [&](TReport& aReport) {
        aReport.PrepareReport();
        pages = aReport.Prepared().dump();
    };
    // The template is looked for in the Report folder under the given path, which does not have
    // the file yet.
    EXPECT_FALSE(list->PrintDayList(dir.path(), show));
    EXPECT_TRUE(boxes.lastText().startsWith(u"报表文件不存在"_s)) << boxes.lastText().toStdString();

    QDir().mkpath(dir.path() + u"/Report"_s);
    ASSERT_TRUE(QFile::copy(QStringLiteral(KIV_RECEIVE_REPORT_DIR) + u"/DestineBrowse.frf"_s,
                            dir.path() + u"/Report/DestineBrowse.frf"_s));
    ASSERT_TRUE(list->PrintDayList(dir.path(), show)) << boxes.lastText().toStdString();
    EXPECT_TRUE(pages.contains(u"预约列表"_s));
    EXPECT_TRUE(pages.contains(u"D-A"_s));
    EXPECT_TRUE(pages.contains(u"D-B"_s));
    // The cancelled row is in the loaded list but hidden by the filter, and the printed total of 2
    // has to agree with that.
    EXPECT_FALSE(pages.contains(u"D-GONE"_s));
    EXPECT_TRUE(pages.contains(u"13900001111"_s));
    EXPECT_TRUE(pages.contains(u"2026-03-10 15:00"_s));
    EXPECT_TRUE(pages.contains(logic->DayStart.left(10)));
    EXPECT_TRUE(pages.contains(logic->DayEnd.left(10)));
    EXPECT_TRUE(pages.contains(u"合计: 2"_s)) << pages.toStdString();
    // The list stays on its row.
    EXPECT_EQ(list->FocusedID(), u"D-B"_s);

    // Replaces the copied template by a minimal one with a single memo and no place for the dates.
    // The old file is removed first and written anew under the same name.
    QFile own(dir.path() + u"/Report/DestineBrowse.frf"_s);
    ASSERT_TRUE(own.remove());
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<report name="own" version="1"><page name="Page1" paper="A4">
<band kind="masterData" name="Rows" dataset="cdsOneDayDestine" height="5">
<memo name="Cell0" left="0" top="0" width="60" height="5"><text>[F_ID]</text></memo>
</band></page></report>)");
    own.close();
    ASSERT_TRUE(list->PrintDayList(dir.path(), show));
    EXPECT_TRUE(pages.contains(u"D-A"_s));
    // The range's dates are filled in where the template has memos for them; their absence must
    // neither fail the printing nor put the dates elsewhere.
    EXPECT_FALSE(pages.contains(logic->DayStart.left(10)));
}

TEST_F(DayListTest, WorkersTextOfListsTheOpenRowsTechnicians)
{
    reserve(u"D-9"_s, u"正常"_s, QTime(14, 0), 30, {u"001-0001"_s, u"001-0003"_s});
    open();
    // The text is asked for the reservation that is open in the logic, so its id is set first.
    logic->SetID(u"D-9"_s);
    // Archive numbers are turned into the numbers shown to people and joined by a slash: 001-0001
    // and 001-0003 become 1001 and 1003.
    EXPECT_EQ(list->WorkersTextOf(u"D-9"_s), u"1001/1003"_s);
}

namespace destine_day_list_test {

// The handling window's web reservations as the online channel writes them.
class OnlineHandlingTest : public DayListTest
{
protected:
    void SetUp() override
    {
        DayListTest::SetUp();
        handling = std::make_unique<TOnlineDestineLogic>();
        // Replaces the check of the coupon at the online channel. The member coupon is read when
        // the call comes, so a test can change the result after set-up, and each call is noted as
        // "code|trade number".
        handling->VerifyCoupon = [this](const QString& aCode, const QString& aTradeNo) {
            coupons << aCode + u'|' + aTradeNo;
            return coupon;
        };
    }
    void TearDown() override
    {
        // The hook captures this fixture and the logic works on the store, so it goes before the
        // base fixture is taken down.
        handling.reset();
        DayListTest::TearDown();
    }
    // Stores one reservation for 14:00, entered at 09:30, with a single item. The state is 0 while
    // it waits, 1 once handled and -1 when voided. The code is the trade number with "CODE-" in
    // front.
    void web(const QString& tradeNo, int state, Currency paid, Currency reduced)
    {
        store().exec(u"INSERT INTO T_HTTPDESTINE (tradeNo, code, shopId, datetime, destinetime, "
                     u"clientName, moveTel, state, paymentType, payMoney, reduceMoney) VALUES "
                     u"(?, ?, '001', ?, ?, '钱女士', '13600001111', ?, '微信支付', ?, ?)"_s,
                     {tradeNo, QString(u"CODE-"_s + tradeNo),
                      QVariant(QDateTime(QDate(2026, 3, 10), QTime(9, 30))),
                      QVariant(QDateTime(QDate(2026, 3, 10), QTime(14, 0))), state,
                      store().driver().moneyValue(paid), store().driver().moneyValue(reduced)});
        store().exec(u"INSERT INTO T_HTTPDESTINEGOODS (tradeNo, goodsId, goodsName, goodsAmount) "
                     u"VALUES (?, ?, '足浴', 1)"_s,
                     {tradeNo, goods});
    }
    void load(const QString& state, const QString& tradeNo = {})
    {
        // The state text chooses the page: "正常" fills the waiting dataset, any other text the
        // handled one. It is set with the range before LoadData(), which takes its conditions from
        // these fields.
        handling->aState = state;
        handling->StartText = u"2026-03-10 00:00:00"_s;
        handling->EndText = u"2026-03-10 23:59:59"_s;
        handling->LoadData();
        TClientDataSet& list = state == u"正常"_s ? handling->cdshttpDestineInfoTODO
                                                  : handling->cdshttpDestineInfoDONE;
        if (!tradeNo.isEmpty()) {
            ASSERT_TRUE(list.Locate(u"tradeNo"_s, OleVariant(tradeNo)));
        }
    }
    QString billOf(const QString& tradeNo)
    {
        // Finds the bill by way of the prepayment, so it gives an empty string for a reservation
        // without money. A discount row carries the same key and bill, so it does not matter which
        // row comes first.
        return one(u"SELECT F_RECEIVEID FROM T_RECEIVE_PREPAY WHERE F_KEYID = ?"_s, {tradeNo});
    }

    std::unique_ptr<TOnlineDestineLogic> handling;
    // Accepted with no message, unless a test puts in a refusal.
    TOnlineDestineLogic::TCouponResult coupon{true, {}};
    QStringList coupons;
};

} // namespace destine_day_list_test

using destine_day_list_test::OnlineHandlingTest;

TEST_F(OnlineHandlingTest, AProcessedReservationOpensABillWithItsPrepaymentAndDiscount)
{
    web(u"T1"_s, 0, Currency(60), Currency(10));
    load(u"正常"_s, u"T1"_s);
    boxes.answerNext(IDYES);
    ASSERT_TRUE(handling->ProcessDestine(false)) << boxes.lastText().toStdString();
    // The flag passed to ProcessDestine() changes the wording of the question: false says "客人",
    // while true, in the next test, says "顾客".
    EXPECT_EQ(boxes.shown().first().text,
              u"客人【钱女士】\r2026-03-10 09:30:00的预约记录确定要处理吗？"_s);
    const QString bill = billOf(u"T1"_s);
    ASSERT_FALSE(bill.isEmpty());
    // The 60 paid keeps the payment type of the web reservation and the 10 taken off is booked
    // apart as "优惠折扣".
    EXPECT_EQ(rows(u"SELECT F_TYPE, F_REMARK, F_PAYMENTTYPE, F_GATHERING FROM T_RECEIVE_PREPAY "
                   u"WHERE F_RECEIVEID = ? ORDER BY F_PAYMENTTYPE"_s,
                   {bill}),
              (QStringList{u"2|在线预约处理|优惠折扣|"_s + money(10).toString(),
                           u"2|在线预约处理|微信支付|"_s + money(60).toString()}));
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_RECEIVEID = ? AND F_GOODSID = ?"_s,
                  {bill, goods}),
              u"1"_s);
    EXPECT_EQ(one(u"SELECT state FROM T_HTTPDESTINE WHERE tradeNo = 'T1'"_s), u"1"_s);
    // Verified once, and with the trade number next to the code.
    EXPECT_EQ(coupons, QStringList{u"CODE-T1|T1"_s});
    EXPECT_TRUE(handling->cdshttpDestineInfoTODO.IsEmpty());
}

TEST_F(OnlineHandlingTest, NoMoneyMeansNoPrepaymentAndACouponRefusalIsShown)
{
    web(u"T2"_s, 0, Currency(), Currency());
    coupon = {false, u"券码已使用"_s};
    load(u"正常"_s, u"T2"_s);
    boxes.answerNext(IDYES);
    // Succeeds although the coupon is refused: by then the handling is done and stays done, with
    // state 1. The channel's reason is appended to the text so that the user can settle it there.
    ASSERT_TRUE(handling->ProcessDestine(true));
    EXPECT_TRUE(boxes.shown().first().text.startsWith(u"顾客【钱女士】"_s));
    EXPECT_EQ(boxes.lastText(), u"线下预约核销成功,核销线上预约失败：\r\n券码已使用"_s);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_RECEIVE_PREPAY"_s), u"0"_s);
    EXPECT_EQ(one(u"SELECT state FROM T_HTTPDESTINE WHERE tradeNo = 'T2'"_s), u"1"_s);
}

TEST_F(OnlineHandlingTest, AFailedStateChangeIsShownAndTheRetryMakesNoSecondBill)
{
    web(u"T3"_s, 0, Currency(30), Currency());
    load(u"正常"_s, u"T3"_s);
    // Voided at another station after this one loaded it.
    store().exec(u"UPDATE T_HTTPDESTINE SET state = -1 WHERE tradeNo = 'T3'"_s);
    const QString bills = one(u"SELECT COUNT(*) FROM T_RECEIVE"_s);
    boxes.answerNext(IDYES);
    EXPECT_FALSE(handling->ProcessDestine(false));
    EXPECT_TRUE(boxes.lastText().startsWith(u"预约状态更新失败:"_s));
    // The bill and its prepayment are made before the state is changed, so the failure leaves one
    // bill behind. Anyone changing that order has to keep the retry below from billing twice.
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_RECEIVE"_s).toInt(), bills.toInt() + 1);
    // The coupon must not be used up for a reservation whose state change failed.
    EXPECT_TRUE(coupons.isEmpty());

    store().exec(u"UPDATE T_HTTPDESTINE SET state = 0 WHERE tradeNo = 'T3'"_s);
    boxes.answerNext(IDYES);
    // Repeated on the same loaded row after the state is back to 0. The bill from the first
    // attempt is kept, so the count stays at one more than at the start, with a single prepayment.
    EXPECT_TRUE(handling->ProcessDestine(false));
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_RECEIVE"_s).toInt(), bills.toInt() + 1);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_RECEIVE_PREPAY"_s), u"1"_s);
    EXPECT_EQ(one(u"SELECT state FROM T_HTTPDESTINE WHERE tradeNo = 'T3'"_s), u"1"_s);
}

TEST_F(OnlineHandlingTest, AVoidedReservationIsRestoredFromTheHandledPageOnly)
{
    web(u"T4"_s, 0, Currency(), Currency());
    web(u"T5"_s, 1, Currency(), Currency());
    load(u"正常"_s, u"T4"_s);
    boxes.answerNext(IDYES);
    // Voiding asks one question and shows nothing after it, which is why the last text below is
    // the question itself.
    ASSERT_TRUE(handling->CancelDestine());
    EXPECT_EQ(boxes.lastText(), u"确定要作废,顾客【钱女士】\r2026-03-10 09:30:00的预约记录吗？"_s);
    EXPECT_EQ(one(u"SELECT state FROM T_HTTPDESTINE WHERE tradeNo = 'T4'"_s), u"-1"_s);

    load(u"完成"_s, u"T5"_s);
    // The handled page lists voided reservations too: T5 with state 1 and T4, which has just
    // become -1.
    EXPECT_EQ(handling->cdshttpDestineInfoDONE.RecordCount(), 2);
    // Emptied so that the count after the call shows a single box: the refusal itself, with no
    // question before it.
    boxes.clear();
    // load() left the dataset on T5, which is handled and not voided.
    EXPECT_FALSE(handling->SetNormal());
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.lastText(), u"只能取消作废的预约记录！"_s);

    ASSERT_TRUE(handling->cdshttpDestineInfoDONE.Locate(u"tradeNo"_s, OleVariant(u"T4"_s)));
    EXPECT_EQ(handling->cdshttpDestineInfoDONE.FieldByName(u"state"_s)->DisplayText(), u"作废"_s);
    boxes.answerNext(IDYES);
    // Goes back to 0 and not to 1, so the reservation waits for handling again.
    ASSERT_TRUE(handling->SetNormal());
    EXPECT_EQ(one(u"SELECT state FROM T_HTTPDESTINE WHERE tradeNo = 'T4'"_s), u"0"_s);
}

TEST_F(OnlineHandlingTest, TheWindowListsTheWaitingReservationsWithTheirItemsAndNarrowsByCode)
{
    // The business hours give the window its default range: at the fixed 13:00 the start field
    // reads 09:00 of the same day, as checked at the end.
    gSystemParameter.BusinessStartTime = u"09:00:00"_s;
    gSystemParameter.BusinessEndTime = u"02:00:00"_s;
    web(u"T1"_s, 0, Currency(60), Currency(10));
    web(u"T2"_s, 0, Currency(), Currency());
    web(u"T3"_s, 1, Currency(), Currency());
    // The window has its own logic, reached through form.logic(). The fixture's handling and its
    // coupon hook play no part here.
    TOnlineDestineForm form;
    form.resize(1366, 768);
    form.show();
    QCoreApplication::processEvents();
    auto* code = form.findChild<QLineEdit*>(u"edtOnlineDestineCode"_s);
    EXPECT_EQ(QApplication::focusWidget(), code);
    auto* grid = form.findChild<TDataSetGrid*>(u"tsTODOGrid"_s);
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(grid->model()->cellText(0, 6), u"待处理"_s);
    // Two reservations with one item each are waiting, so a single row shows that the items are
    // limited to the focused reservation.
    EXPECT_EQ(form.findChild<TDataSetGrid*>(u"tsTODOGoods"_s)->model()->rowCount(), 1);
    saveScreenshot(form, u"OnlineDestineForm"_s);

    code->setText(u"CODE-T2"_s);
    // Setting the text does not narrow the list here; the Return key does.
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(form.logic().cdshttpDestineInfoTODO.FieldByName(u"tradeNo"_s)->AsString(), u"T2"_s);

    code->clear();
    auto* pages = form.findChild<QTabWidget*>(u"pgcMain"_s);
    pages->setCurrentIndex(1);
    // Changing the page switches the state in the logic and loads the other dataset, so T3 appears
    // without a further click.
    EXPECT_EQ(form.logic().aState, u"完成"_s);
    EXPECT_EQ(form.findChild<TDataSetGrid*>(u"tsDoneGrid"_s)->model()->rowCount(), 1);
    EXPECT_FALSE(form.findChild<QPushButton*>(u"btnDealDestine"_s)->isEnabled());
    EXPECT_EQ(form.findChild<QDateTimeEdit*>(u"dbdtehStart"_s)->dateTime(),
              QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
}

// The intake window's "处理预约": an online order taken into a reservation becomes a bill with
// its prepayment when the guest comes, and leaves the waiting list.
TEST_F(DayListTest, TheIntakeHandlesATakenOrderIntoABill)
{
    store().exec(u"INSERT INTO T_DESTINEORDER (uuid, orderNo, dateTime, clientName, moveTel, "
                 u"payMoney, destineDateTime, state, shopCode, version) VALUES ('U9', 'NO9', ?, "
                 u"'周先生', '13300001111', ?, ?, 1, 'S01', 1)"_s,
                 {QVariant(QDateTime(QDate(2026, 3, 10), QTime(12, 0))), money(40),
                  QVariant(QDateTime(QDate(2026, 3, 10), QTime(13, 30)))});
    store().exec(u"INSERT INTO T_DESTINEORDERWORKER (uuid, workerId, goodsId) VALUES "
                 u"('U9', '001-0001', ?)"_s,
                 {goods});
    // A logic of its own, separate from the day list in the fixture, working on the same store.
    // Its alerts are collected instead of shown.
    TOnlineDestineCheckLogic intake;
    QStringList alerts;
    intake.Hooks.Alert = [&alerts](const QString&, const QString& aText) { alerts << aText; };
    // The steps build on each other: an order has to be loaded to be taken, and the reservation
    // made from it appears among those to handle after LoadNeedHandle().
    intake.LoadOrders();
    ASSERT_TRUE(intake.TakeOrder()) << boxes.lastText().toStdString();
    intake.LoadNeedHandle();
    ASSERT_EQ(intake.cdsNeedHandle.RecordCount(), 1);
    ASSERT_TRUE(intake.HandleReservation()) << boxes.lastText().toStdString();
    // The reservation keeps the order number "NO9" in F_uid, not the order's uuid "U9".
    const QString id = one(u"SELECT F_ID FROM T_DESTINE WHERE F_uid = 'NO9'"_s);
    EXPECT_EQ(one(u"SELECT F_STATE FROM T_DESTINE WHERE F_ID = ?"_s, {id}), u"完成"_s);
    const QString bill = one(u"SELECT F_RECEIVEID FROM T_DESTINE WHERE F_ID = ?"_s, {id});
    ASSERT_FALSE(bill.isEmpty());
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_RECEIVE_PREPAY WHERE F_RECEIVEID = ? AND "
                  u"F_GATHERING = ?"_s,
                  {bill, money(40)}),
              u"1"_s);
    // Technician and item come from the order's own worker row, and as with other online lines the
    // headship stays empty.
    EXPECT_EQ(billLines(bill), QStringList{goods + u"|001-0001||1"_s});
    EXPECT_EQ(alerts, (QStringList{u"接单成功"_s, u"处理预约成功"_s}));
    EXPECT_TRUE(intake.cdsNeedHandle.IsEmpty());
}
