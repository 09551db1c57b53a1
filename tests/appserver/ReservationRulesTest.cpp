#include "ReservationFixture.h"

#include "proxies/ReceiveRuleClient.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace reservation_rules_test {

class ReservationRulesTest : public ReservationTest
{
};

} // namespace reservation_rules_test

using reservation_rules_test::ReservationRulesTest;

// The reservation window saves a new reservation with two technicians and no reminders; a
// second station reads it back.
TEST_P(ReservationRulesTest, ANewReservationWithTwoTechniciansIsSeenByAnotherStation)
{
    auto destine = newReservations();
    appendReservation(*destine, u"D1"_s, at(10, 14));
    auto workers = newTechnicians();
    // Entered second, the technician named first: the window's order is F_AutoID's.
    appendTechnician(*workers, u"W1"_s, u"D1"_s, u"081-0001"_s, 2);
    appendTechnician(*workers, u"W2"_s, u"D1"_s, u"081-0002"_s, 1);
    int count = -1;
    QString message;
    TDestineRuleClient().Save(destine->Delta(), workers->Delta(), OleVariant(), count, message);
    ASSERT_EQ(count, 0) << message.toStdString();

    const auto other = otherStation();
    TDestineRuleClient second(other.get());
    EXPECT_EQ(rowsOf(second.GetWorkerIDByID(u"D1"_s), {u"F_WORKERID"_s}),
              (QStringList{u"081-0002"_s, u"081-0001"_s}));
    EXPECT_EQ(rowsOf(second.GetByID(u"D1"_s), {u"F_NAME"_s, u"F_STATE"_s}),
              QStringList{u"王先生|正常"_s});
    EXPECT_TRUE(rowsOf(second.GetByID(u"-1"_s), {u"F_ID"_s}).isEmpty());
    // The day list carries the room's number and a row for each technician, first first.
    EXPECT_EQ(rowsOf(second.GetOneDayAllDestineData(u"2026-03-10 00:00:00"_s,
                                                    u"2026-03-10 23:59:59"_s, u"'081'"_s),
                     {u"F_ID"_s, u"F_ROOMSHOWID"_s, u"F_WORKERID"_s, u"F_ShowWORKERID"_s}),
              (QStringList{u"D1|101|081-0002|2"_s, u"D1|101|081-0001|1"_s}));
    // The boards' packet: one row per technician.
    EXPECT_EQ(rowsOf(second.GetOneDayDataByCurTime(u"2026-03-10 08:00:00"_s,
                                                   u"2026-03-11 02:00:00"_s, u"081"_s),
                     {u"F_WORKERID"_s, u"F_ROOMID"_s, u"F_TIME"_s}),
              (QStringList{u"081-0001|R101|14:00:00"_s, u"081-0002|R101|14:00:00"_s}));
}

// A save is one transaction: a technician row of a reservation that does not exist takes the
// reservation saved with it back too.
TEST_P(ReservationRulesTest, ASaveWithABadSideStoresNothing)
{
    auto destine = newReservations();
    appendReservation(*destine, u"D1"_s, at(10, 14));
    auto workers = newTechnicians();
    appendTechnician(*workers, u"W1"_s, u"D9"_s, u"081-0001"_s, 1);
    int count = -1;
    QString message;
    TDestineRuleClient().Save(destine->Delta(), workers->Delta(), OleVariant(), count, message);
    EXPECT_GE(count, 1);
    EXPECT_TRUE(message.contains(u"D9"_s)) << message.toStdString();
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_DESTINE"_s).toInt(), 0);
}

// Cancelling: the state first, then the reminder alone under its temporary id; a second
// cancel is refused with its reason.
TEST_P(ReservationRulesTest, CancellingSetsTheStateAndSavesTheReminderUnderANewId)
{
    storeReservation(u"D1"_s, at(10, 14));
    TDestineRuleClient proxy;
    QString message;
    ASSERT_TRUE(proxy.UpdateState(u"D1"_s, u"取消"_s, message)) << message.toStdString();
    for (int round = 0; round < 2; ++round) {
        auto reminders = createDataSet(u"TCdsDSSM"_s, u"cdsSmartMessage"_s);
        reminders->CreateDataSet();
        reminders->Append();
        reminders->FieldByName(u"F_ID"_s)->SetAsString(u"-9999999"_s);
        reminders->FieldByName(u"F_SHOPID"_s)->SetAsString(u"081"_s);
        reminders->FieldByName(u"F_WORKERID"_s)->SetAsString(u"081-0001"_s);
        reminders->FieldByName(u"F_TYPE"_s)->SetAsInteger(1);
        reminders->FieldByName(u"F_MESSAGE"_s)->SetAsString(u"预约已取消"_s);
        reminders->Post();
        int count = -1;
        proxy.Save(OleVariant(), OleVariant(), reminders->Delta(), count, message);
        ASSERT_EQ(count, 0) << message.toStdString();
    }
    EXPECT_EQ(value(u"SELECT F_STATE FROM T_DESTINE WHERE F_ID = 'D1'"_s).toString(), u"取消"_s);
    EXPECT_EQ(value(u"SELECT COUNT(DISTINCT F_ID) FROM T_SMARTMESSAGE WHERE F_TYPE = 1 AND "
                    u"F_ID <> '-9999999'"_s)
                  .toInt(),
              2);
    EXPECT_FALSE(proxy.UpdateState(u"D1"_s, u"取消"_s, message));
    EXPECT_EQ(message, u"预约单[D1]已经是取消状态"_s);
    EXPECT_FALSE(proxy.UpdateState(u"D404"_s, u"取消"_s, message));
    EXPECT_EQ(message, u"预约单[D404]不存在"_s);
    EXPECT_FALSE(proxy.UpdateState(u"D1"_s, u"随便"_s, message));
    // Opened again by the checkout when its bill lets it go.
    EXPECT_TRUE(proxy.UpdateState(u"D1"_s, u"正常"_s, message)) << message.toStdString();
    EXPECT_EQ(value(u"SELECT F_STATE FROM T_DESTINE WHERE F_ID = 'D1'"_s).toString(), u"正常"_s);
}

// The window's delay: a later start to the minute, never an earlier one nor a bad text.
TEST_P(ReservationRulesTest, MovingAReservationOnlyToALaterStart)
{
    storeReservation(u"D1"_s, at(10, 14));
    TDestineRuleClient proxy;
    QString message;
    EXPECT_TRUE(proxy.UpdateStartDateTime(u"D1"_s, u"2026-03-10 15:30"_s, u"2026-03-10 16:30:00"_s,
                                          message))
        << message.toStdString();
    EXPECT_EQ(storedTime(u"SELECT F_STARTDATETIME FROM T_DESTINE WHERE F_ID = 'D1'"_s),
              at(10, 15).addSecs(1800));
    struct Case
    {
        QString start, end, refusal;
    };
    const Case cases[] = {
        {u"2026-03-10 15:00"_s, u"2026-03-10 16:00:00"_s, u"延时时间必须大于原预约时间！"_s},
        {u"2026/03/10 16:00"_s, u"2026-03-10 17:00:00"_s, u"日期格式错误: 2026/03/10 16:00"_s},
        {u"2026-03-10 18:00"_s, u"2026-03-10 17:00:00"_s, u"结束时间不能早于开始时间"_s},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(proxy.UpdateStartDateTime(u"D1"_s, c.start, c.end, message));
        EXPECT_EQ(message, c.refusal);
    }
}

// The history tab asks for five of a member's eight reservations, newest first.
TEST_P(ReservationRulesTest, TheHistoryGivesAtMostTheCountAskedNewestFirst)
{
    for (int i = 1; i <= 8; ++i)
        storeReservation(u"H%1"_s.arg(i), at(i, 10), u"正常"_s, u"M01"_s, u"13900000000"_s);
    storeReservation(u"X1"_s, at(9, 10), u"正常"_s, u"M02"_s, u"13911111111"_s);
    TDestineRuleClient proxy;
    EXPECT_EQ(rowsOf(proxy.GetDestineByClientID(u"M01"_s, u"081"_s, 5), {u"F_ID"_s}),
              (QStringList{u"H8"_s, u"H7"_s, u"H6"_s, u"H5"_s, u"H4"_s}));
    EXPECT_EQ(rowsOf(proxy.GetDestineByTelephone(u"13911111111"_s, u"'081'"_s, 5), {u"F_ID"_s}),
              QStringList{u"X1"_s});
    EXPECT_TRUE(rowsOf(proxy.GetDestineByClientID(u""_s, u"081"_s, 5), {u"F_ID"_s}).isEmpty());
    EXPECT_TRUE(rowsOf(proxy.GetDestineByClientID(u"M01"_s, u"082"_s, 5), {u"F_ID"_s}).isEmpty());
}

// Expired is open and held until a time now past; the online reads split open from handled.
TEST_P(ReservationRulesTest, ExpiredAndOnlineReadsFollowTheirWords)
{
    std::optional<ScopedFixedClock> noon(std::in_place,
                                         QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
    storeReservation(u"E1"_s, at(10, 9));            // held until 10:00: expired
    storeReservation(u"E2"_s, at(10, 13));           // still ahead
    storeReservation(u"E3"_s, at(10, 8), u"取消"_s); // cancelled
    for (const QString& id : {u"E1"_s, u"E2"_s, u"E3"_s})
        store().exec(u"INSERT INTO T_DESTINEWORKER (F_ID, F_DESTINEID, F_WORKERID) "
                     u"VALUES (?, ?, '081-0001')"_s,
                     {QVariant(u"W"_s + id), QVariant(id)});
    TDestineRuleClient proxy;
    EXPECT_EQ(rowsOf(proxy.GetExpiredByWorker(u"081-0001"_s), {u"F_ID"_s}), QStringList{u"E1"_s});
    noon.reset();

    store().exec(u"UPDATE T_DESTINE SET F_SOURCE = 2, F_uid = F_ID WHERE F_ID IN ('E2', 'E3')"_s);
    EXPECT_EQ(rowsOf(proxy.GetNeedHandle(u"081"_s, u"2026-03-10"_s, u"2026-03-10"_s),
                     {u"F_ID"_s, u"F_uid"_s}),
              QStringList{u"E2|E2"_s});
    EXPECT_EQ(rowsOf(proxy.GetComplete(u"081"_s, u"2026-03-10"_s, u"2026-03-10"_s), {u"F_ID"_s}),
              QStringList{u"E3"_s});
    EXPECT_THROW(proxy.GetNeedHandle(u"081"_s, u"10.03.2026"_s, u""_s), EKivException);
}

// The board button counts the waiting web reservations; the online window narrows by code,
// and a handled one cannot be handled twice.
TEST_P(ReservationRulesTest, WebReservationsAreCountedListedAndHandledOnce)
{
    TDestineRuleClient proxy;
    EXPECT_EQ(proxy.GetHttpDestineCount(u"081"_s, 0), 0);
    feedWebReservation(u"T1"_s, u"C1"_s, u"081"_s, 0);
    feedWebReservation(u"T2"_s, u"C2"_s, u"081"_s, 0);
    feedWebReservation(u"T3"_s, u"C3"_s, u"081"_s, 1);
    feedWebReservation(u"T4"_s, u"C4"_s, u"082"_s, 0);
    EXPECT_EQ(proxy.GetHttpDestineCount(u"081"_s, 0), 2);
    EXPECT_EQ(proxy.GetHttpDestineCount(u"'081','082'"_s, 0), 3);
    EXPECT_EQ(rowsOf(proxy.GetHttpDestineInfoByShop(u"081"_s, u" C2 "_s, 0), {u"tradeNo"_s}),
              QStringList{u"T2"_s});
    EXPECT_EQ(
        rowsOf(proxy.GetHttpDestineInfoByShop(u"081"_s, u""_s, 0), {u"tradeNo"_s, u"payMoney"_s}),
        (QStringList{u"T1|12.5"_s, u"T2|12.5"_s}));
    EXPECT_EQ(rowsOf(proxy.GetHttpDestineGoods(u"081"_s, 1), {u"tradeNo"_s, u"goodsName"_s}),
              QStringList{u"T3|足浴"_s});
    EXPECT_EQ(rowsOf(proxy.GetHttpDestineInfoByDate(u"081"_s, u"2026-03-01"_s, u"2026-03-31"_s, 1),
                     {u"tradeNo"_s}),
              QStringList{u"T3"_s});

    QString message;
    EXPECT_TRUE(proxy.UpdateDestineState(u"T1"_s, 1, message)) << message.toStdString();
    EXPECT_FALSE(proxy.UpdateDestineState(u"T1"_s, 1, message));
    EXPECT_EQ(message, u"网络预约[T1]当前状态为1, 不能改为1"_s);
    EXPECT_TRUE(proxy.UpdateDestineState(u"T2"_s, -1, message));
    // The handled list holds the voided ones too, to be restored from there.
    EXPECT_EQ(rowsOf(proxy.GetHttpDestineInfoByDate(u"081"_s, u"2026-03-01"_s, u"2026-03-31"_s, 1),
                     {u"tradeNo"_s}),
              (QStringList{u"T1"_s, u"T2"_s, u"T3"_s}));
    EXPECT_EQ(rowsOf(proxy.GetHttpDestineInfoByShop(u"081"_s, u"C2"_s, 1), {u"tradeNo"_s}),
              QStringList{u"T2"_s});
    EXPECT_TRUE(proxy.UpdateDestineState(u"T2"_s, 0, message));
    EXPECT_FALSE(proxy.UpdateDestineState(u"T9"_s, 1, message));
    EXPECT_EQ(message, u"网络预约[T9]不存在"_s);
    EXPECT_FALSE(proxy.UpdateDestineState(u"T2"_s, 7, message));
    EXPECT_EQ(proxy.GetHttpDestineCount(u"081"_s, 0), 1);
}

// Taking an online order makes its one reservation; refunding finds it by the order number
// and cancels it with the server's words in the var parameter.
TEST_P(ReservationRulesTest, AnOnlineOrderIsTakenOnceAndRefundedByItsNumber)
{
    feedOrder(u"U1"_s, u"N1"_s, u"KIV001"_s, 1, u"081-0003"_s);
    TDestineRuleClient proxy;
    EXPECT_EQ(rowsOf(proxy.GetDestineOrderNeedHandle(u"KIV001"_s, 1, 5), {u"uuid"_s}),
              QStringList{u"U1"_s});
    EXPECT_EQ(rowsOf(proxy.GetOneDestineOrderWorkerByUUID(u"U1"_s), {u"workerId"_s}),
              QStringList{u"081-0003"_s});
    QString destineId = u"stale"_s;
    EXPECT_FALSE(proxy.CheckByUuid(u"N1"_s, destineId));
    EXPECT_TRUE(destineId.isEmpty());

    int count = -1;
    QString message;
    auto first = newReservations();
    appendReservation(*first, u"D7"_s, at(10, 14), u"U1"_s);
    proxy.Save(first->Delta(), OleVariant(), OleVariant(), count, message);
    ASSERT_EQ(count, 0) << message.toStdString();
    // A second station taking the same order makes no second reservation.
    auto again = newReservations();
    appendReservation(*again, u"D8"_s, at(10, 14), u"U1"_s);
    proxy.Save(again->Delta(), OleVariant(), OleVariant(), count, message);
    EXPECT_GE(count, 1);
    EXPECT_EQ(message, u"该线上预约已经生成预约单[D7]"_s);

    const OleVariant order = proxy.GetOneDestineOrderByUUID(u"U1"_s);
    EXPECT_EQ(rowsOf(order, {u"orderNo"_s, u"destineID"_s, u"version"_s}),
              QStringList{u"N1|D7|3"_s});
    store().exec(u"UPDATE T_DESTINEORDER SET state = 5 WHERE uuid = 'U1'"_s);
    ASSERT_TRUE(proxy.CheckByUuid(u"N1"_s, destineId));
    EXPECT_EQ(destineId, u"D7"_s);
    message = u"线上预约退款"_s;
    ASSERT_TRUE(proxy.UpdateOnlineCanceled(destineId, message));
    EXPECT_EQ(message, u"预约单[D7]已取消"_s);
    EXPECT_EQ(value(u"SELECT F_STATE FROM T_DESTINE WHERE F_ID = 'D7'"_s).toString(), u"取消"_s);
    EXPECT_TRUE(value(u"SELECT F_REMARK FROM T_DESTINE WHERE F_ID = 'D7'"_s)
                    .toString()
                    .endsWith(u"线上预约退款"_s));
    message = u"线上预约退款"_s;
    EXPECT_FALSE(proxy.UpdateOnlineCanceled(destineId, message));
    EXPECT_EQ(message, u"预约单[D7]已经是取消状态"_s);

    EXPECT_FALSE(proxy.CheckByUuid(u"nope"_s, destineId));
    EXPECT_TRUE(destineId.isEmpty());
}

// Completing travels with the bill's save: a reservation another station cancelled since it
// was read is refused there, naming the table, and stays cancelled.
TEST_P(ReservationRulesTest, TheBillsSaveRefusesAReservationChangedSinceItWasRead)
{
    storeReservation(u"D1"_s, at(10, 14));
    auto loaded = newReservations();
    loaded->SetData(TDestineRuleClient().GetByID(u"D1"_s));
    loaded->Open();
    loaded->Edit();
    loaded->FieldByName(u"F_STATE"_s)->SetAsString(u"完成"_s);
    loaded->FieldByName(u"F_RECEIVEID"_s)->SetAsString(u"081-00000001"_s);
    loaded->Post();

    const auto other = otherStation();
    QString message;
    ASSERT_TRUE(TDestineRuleClient(other.get()).UpdateState(u"D1"_s, u"取消"_s, message));

    int count = -1;
    TReceiveRuleClient().Save(OleVariant(), loaded->Delta(), count, message);
    EXPECT_GE(count, 1);
    EXPECT_TRUE(message.contains(u"T_DESTINE"_s)) << message.toStdString();
    EXPECT_EQ(value(u"SELECT F_STATE FROM T_DESTINE WHERE F_ID = 'D1'"_s).toString(), u"取消"_s);
}

// A shop that keeps one reservation per technician stores none with two technician rows,
// whatever the station sent; a reservation changed by the desk keeps its old values checked.
TEST_P(ReservationRulesTest, OneTechnicianPerReservationIsHeldByTheServer)
{
    store().exec(u"INSERT INTO T_WORKERQUEUEPARAMETER (F_ID, F_VALUE, F_SHOPID) "
                 u"VALUES ('IsDestineIDMulti', '1', ?)"_s,
                 {shop()});
    auto destine = newReservations();
    appendReservation(*destine, u"D1"_s, at(10, 14));
    auto workers = newTechnicians();
    appendTechnician(*workers, u"W1"_s, u"D1"_s, u"081-0001"_s, 1);
    appendTechnician(*workers, u"W2"_s, u"D1"_s, u"081-0002"_s, 2);
    int count = -1;
    QString message;
    TDestineRuleClient().Save(destine->Delta(), workers->Delta(), OleVariant(), count, message);
    EXPECT_GE(count, 1);
    EXPECT_TRUE(message.contains(u"D1"_s)) << message.toStdString();
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_DESTINE"_s).toInt(), 0);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_DESTINEWORKER"_s).toInt(), 0);

    // A second technician added later to a stored reservation is refused the same way.
    workers->Delete();
    TDestineRuleClient().Save(destine->Delta(), workers->Delta(), OleVariant(), count, message);
    ASSERT_EQ(count, 0) << message.toStdString();
    auto more = newTechnicians();
    appendTechnician(*more, u"W3"_s, u"D1"_s, u"081-0002"_s, 3);
    TDestineRuleClient().Save(OleVariant(), more->Delta(), OleVariant(), count, message);
    EXPECT_GE(count, 1);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_DESTINEWORKER"_s).toInt(), 1);
}

// A technician taken off a reservation loses his row and his box message in the same call;
// a second station that removes the same message afterwards is refused and changes nothing.
TEST_P(ReservationRulesTest, ATechnicianTakenOffLosesRowAndMessageOnce)
{
    auto destine = newReservations();
    appendReservation(*destine, u"D1"_s, at(10, 14));
    auto workers = newTechnicians();
    appendTechnician(*workers, u"W1"_s, u"D1"_s, u"081-0001"_s, 1);
    appendTechnician(*workers, u"W2"_s, u"D1"_s, u"081-0002"_s, 2);
    auto reminders = createDataSet(u"TCdsDSSM"_s, u"cdsSmartMessage"_s);
    reminders->CreateDataSet();
    for (const char16_t* w : {u"081-0001", u"081-0002"}) {
        reminders->Append();
        reminders->FieldByName(u"F_ID"_s)->SetAsString(QString::fromUtf16(w) + u"M"_s);
        reminders->FieldByName(u"F_SHOPID"_s)->SetAsString(shop());
        reminders->FieldByName(u"F_WORKERID"_s)->SetAsString(QString::fromUtf16(w));
        reminders->FieldByName(u"F_TYPE"_s)->SetAsInteger(1);
        reminders->FieldByName(u"F_CORRELATIONID"_s)->SetAsString(u"D1"_s);
        reminders->FieldByName(u"F_MESSAGE"_s)->SetAsString(u"您在[101]房,[14:00]有预约."_s);
        reminders->Post();
    }
    int count = -1;
    QString message;
    TDestineRuleClient().Save(destine->Delta(), workers->Delta(), reminders->Delta(), count,
                              message);
    ASSERT_EQ(count, 0) << message.toStdString();
    workers->MergeChangeLog();
    reminders->MergeChangeLog();

    ASSERT_TRUE(workers->Locate(u"F_ID"_s, OleVariant(u"W1"_s)));
    workers->Delete();
    ASSERT_TRUE(reminders->Locate(u"F_WORKERID"_s, OleVariant(u"081-0001"_s)));
    reminders->Delete();
    const OleVariant rows = workers->Delta();
    const OleVariant messages = reminders->Delta();
    TDestineRuleClient().Save(OleVariant(), rows, messages, count, message);
    ASSERT_EQ(count, 0) << message.toStdString();
    EXPECT_EQ(rowsOf(TDestineRuleClient().GetWorkerIDByID(u"D1"_s), {u"F_WORKERID"_s}),
              QStringList{u"081-0002"_s});
    EXPECT_EQ(value(u"SELECT F_WORKERID FROM T_SMARTMESSAGE"_s).toString(), u"081-0002"_s);

    const auto other = otherStation();
    TDestineRuleClient(other.get()).Save(OleVariant(), OleVariant(), messages, count, message);
    EXPECT_GE(count, 1);
    EXPECT_TRUE(message.contains(u"T_SMARTMESSAGE"_s)) << message.toStdString();
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_SMARTMESSAGE"_s).toInt(), 1);
}

KIV_INSTANTIATE_FOR_DIALECTS(ReservationRulesTest);
