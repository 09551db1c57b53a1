#include "Destine/DestineFrm.h"
#include "Destine/DestineLogic.h"

#include "DemoShopWindowTest.h"
#include "Screenshot.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "DestineGateway.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/DestineRuleClient.h"
#include "proxies/HandBrandRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "proxies/WorkerRuleClient.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace destine_frm_test {

// The demo shop "001" at 13:00 on 2026-03-10, reservations held 30 minutes after their start,
// its technicians 1001 to 1004 (archive numbers 001-0001 ...) off every clock but the one a
// test gives them, the shared lists of workers, rooms and hand tags loaded as at start-up.
class DestineTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        clock = std::make_unique<ScopedFixedClock>(QDateTime(QDate(2026, 3, 10), QTime(13, 0)));
        gShopWorkerQueueParameter.DestineDelayMinutes = 30;
        gShopWorkerQueueParameter.IsUseWorkerQueue = true;
        store().exec(u"DELETE FROM T_CONSUMEWORKER"_s);
        store().exec(
            u"UPDATE T_WORKER SET F_TELEPHONE = '1390000' || F_ID WHERE F_SHOPID = '001'"_s);
        CdsDSSM->cdsVWorkerAllNatural->SetData(TWorkerRuleClient().GetVAllNatural(true));
        CdsDSSM->cdsWorkerAllNatural->SetData(TWorkerRuleClient().GetAllNatural(true));
        CdsDSSM->cdsRoomByShop->SetData(TRoomRuleClient().GetByShopID(u"001"_s));
        CdsDSSM->cdsRoom->SetData(TRoomRuleClient().GetByShopID(u"001"_s));
        CdsDSSM->cdsHandBrand->SetData(THandBrandRuleClient().GetByShopIDForSearch(QString()));
    }
    void TearDown() override
    {
        clock.reset();
        DemoShopWindowTest::TearDown();
    }

    QString one(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0).toString() : QString();
    }
    QStringList column(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    // An open reservation of a technician (archive number), stored as another station left it.
    void storeReservation(const QString& id, const QString& archive, const QDateTime& start)
    {
        store().exec(
            u"INSERT INTO T_DESTINE (F_ID, F_NAME, F_DATETIME, F_USERID, F_STATE, "
            u"F_SHOPID, F_STARTDATETIME, F_ENDDATETIME, F_ISCHECKED) VALUES (?, "
            u"'李先生', ?, 'admin', '正常', '001', ?, ?, 0)"_s,
            {id, QVariant(start.addDays(-1)), QVariant(start), QVariant(start.addSecs(3600))});
        store().exec(u"INSERT INTO T_DESTINEWORKER (F_ID, F_DESTINEID, F_WORKERID, F_AutoID) "
                     u"VALUES (?, ?, ?, 1)"_s,
                     {QString(id + u"W"_s), id, archive});
    }
    // A running clock of the technician on a bill of its own, in room 0010001 or on hand tag
    // 003; answers the show number the warning names.
    QString putOnClock(const QString& archive, bool aHandTag)
    {
        const QString bill = u"B-"_s + archive;
        const QVariant one = store().driver().moneyValue(Currency(1));
        const QVariant price = store().driver().moneyValue(Currency(98));
        const QDateTime now = Clock::currentDateTime();
        store().exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_HANDBRANDID, "
                     u"F_DATETIME, F_AMOUNT, F_MALEAMOUNT, F_EARNEST, F_USERID, "
                     u"F_ISSTROKECARD, F_CASHTYPE, F_IsContinuous) VALUES (?, '001', ?, ?, ?, "
                     u"1, 0, ?, 'admin', 0, 0, 0)"_s,
                     {bill, aHandTag ? QVariant() : QVariant(u"0010001"_s),
                      aHandTag ? QVariant(u"00100003"_s) : QVariant(), QVariant(now.addSecs(-600)),
                      store().driver().moneyValue(Currency(0))});
        store().exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_STARTDATETIME, "
                     u"F_ENTERDATETIME, F_AMOUNT, F_PRICE, F_OLDPRICE, F_GATHERINGSUM, "
                     u"F_RECEIVABLESUM, F_OLDSUM, F_USERID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                     u"?, ?, 'admin')"_s,
                     {QString(bill + u"C"_s), bill, this->one(u"SELECT MIN(F_ID) FROM T_GOODS"_s),
                      QVariant(now.addSecs(-600)), QVariant(now.addSecs(-600)), one, price, price,
                      price, price, price});
        store().exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, "
                     u"F_HEADSHIPID, F_WORKERID, F_ISNAMED, F_MONEYFACTOR, F_DEDUCTFACTOR, "
                     u"F_DEDUCTTYPE) VALUES (?, ?, ?, '01', ?, 0, ?, ?, '1')"_s,
                     {QString(bill + u"W"_s), QString(bill + u"C"_s), bill, archive, one, one});
        return aHandTag ? u"003"_s
                        : this->one(u"SELECT F_SHOWID FROM T_ROOM WHERE F_ID = '0010001'"_s);
    }
    // A new reservation of Mr. Zhang for 14:00 with the technicians of the box.
    void enter(TDestineLogic& logic, const QString& workers, const QString& room = {})
    {
        logic.Open(u"09:00:00"_s, u"02:00:00"_s);
        logic.SetID(QString());
        logic.SetText(u"F_NAME"_s, u"张先生"_s);
        logic.SetText(u"F_TELEPHONE"_s, u"13911112222"_s);
        logic.SetText(u"F_SURETEL"_s, u"13911112222"_s);
        if (!room.isEmpty())
            logic.SetText(u"F_ROOMID"_s, room);
        logic.SetStart(TDateTime::fromDateTime(QDateTime(QDate(2026, 3, 10), QTime(14, 0))));
        logic.WorkersText = workers;
    }
    // What went to the relay since the test began: spoken reservations ("worker|time|state")
    // and smart reminders ("worker|forward room|room|value|type").
    QStringList spoken() const
    {
        QStringList out;
        for (const QString& line : client->queuedLines()) {
            const TKivServiceData d = TKivService::DecKivServiceData(line);
            if (d.Command == KivServiceCommandTTSData) {
                const TTTSData t = TKivService::DecTTSData(d.Content);
                out << t.WorkerID + u'|' + t.RoomShowID + u'|' + t.ClockState;
            }
        }
        return out;
    }
    QStringList reminders() const
    {
        QStringList out;
        for (const QString& line : client->queuedLines()) {
            const TKivServiceData d = TKivService::DecKivServiceData(line);
            if (d.Command == KivServiceCommandSmartRemindData) {
                const TSmartRemindData r = TKivService::DecSmartRemindData(d.Content);
                out << QStringList{r.WorkerID, r.ForwardRoomID, r.RoomID, r.Value,
                                   QString::number(int(r.RemindType))}
                           .join(u'|');
            }
        }
        return out;
    }
    // The notices to the outside services, recorded.
    void record(TDestineLogic& logic)
    {
        logic.Notices.WeChat = [this](const QString& aArchive, const QString& aName,
                                      const QString& aTel, const QString& aStart,
                                      const QString& aEvent) {
            wechat << QStringList{aArchive, aName, aTel, aStart, aEvent}.join(u'|');
        };
        logic.Notices.Sms = [this](const QString& aNumbers, const QString& aText) {
            texts << aNumbers + u'|' + aText;
        };
    }

    std::unique_ptr<ScopedFixedClock> clock;
    QStringList wechat;
    QStringList texts;
};

} // namespace destine_frm_test

using destine_frm_test::DestineTest;
using Result = TDestineLogic::TSaveResult;

// The day list covers the shop's business day whether its times are kept with seconds or
// without, one that passes midnight still running until its end.
TEST_F(DestineTest, TheDayListCoversTheBusinessDay)
{
    storeReservation(u"D-TODAY"_s, u"001-0001"_s, QDateTime(QDate(2026, 3, 10), QTime(14, 0)));
    storeReservation(u"D-NIGHT"_s, u"001-0002"_s, QDateTime(QDate(2026, 3, 11), QTime(1, 0)));
    struct Case
    {
        QString start, end;
        QTime now;
        QString from, to;
        QStringList shown;
    };
    const Case cases[] = {
        {u"09:00:00"_s,
         u"02:00:00"_s,
         QTime(13, 0),
         u"2026-03-10 09:00:00"_s,
         u"2026-03-11 02:00:00"_s,
         {u"D-NIGHT"_s, u"D-TODAY"_s}},
        // Hours kept without seconds give whole moments all the same.
        {u"08:00"_s,
         u"03:00"_s,
         QTime(13, 0),
         u"2026-03-10 08:00:00"_s,
         u"2026-03-11 03:00:00"_s,
         {u"D-NIGHT"_s, u"D-TODAY"_s}},
        {u"08:00"_s,
         u"03:00"_s,
         QTime(2, 0),
         u"2026-03-09 08:00:00"_s,
         u"2026-03-10 03:00:00"_s,
         {}},
        {u"08:00"_s,
         u"23:00"_s,
         QTime(13, 0),
         u"2026-03-10 08:00:00"_s,
         u"2026-03-10 23:00:00"_s,
         {u"D-TODAY"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(c.start + u'-' + c.end + u' ' + c.now.toString()).toStdString());
        Clock::setFixed(QDateTime(QDate(2026, 3, 10), c.now));
        TDestineLogic logic;
        logic.Open(c.start, c.end);
        EXPECT_EQ(logic.DayStart, c.from);
        EXPECT_EQ(logic.DayEnd, c.to);
        QStringList shown;
        for (logic.cdsOneDayDestine.First(); !logic.cdsOneDayDestine.Eof();
             logic.cdsOneDayDestine.Next())
            shown << logic.cdsOneDayDestine.FieldByName(u"F_ID"_s)->AsString();
        shown.sort();
        EXPECT_EQ(shown, c.shown);
    }
}

// The technicians box is checked piece by piece: a foreign or unknown technician stops the
// save at once; overlapping and overdue reservations and a running clock give warning lines
// in the box's order; all of them come together before the one question.
TEST_F(DestineTest, TheChecksStopOrWarnInTheOrderOfTheBox)
{
    storeReservation(u"D-OVER"_s, u"001-0001"_s, QDateTime(QDate(2026, 3, 10), QTime(14, 10)));
    storeReservation(u"D-LATE"_s, u"001-0002"_s, QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
    const QString room = putOnClock(u"001-0003"_s, false);
    ASSERT_FALSE(room.isEmpty());
    const QString overlap = u"员工: 1001 在[2026-03-10 14:10:00] 已经有预约!"_s;
    const QString overdue = u"员工: 1002 在[2026-03-10 10:00:00] 曾有过期预约!"_s;
    const QString clock = u"技师正在房间["_s + room + u"]上钟"_s;
    struct Case
    {
        QString workers;
        QString stop;
        QStringList lines;
    };
    const Case cases[] = {
        {u"2001"_s, u"员工[2001]非本店员工！"_s, {}},
        {u"1001/9999"_s, u"员工[9999]不存在！请检查"_s, {}},
        {u"1001"_s, {}, {overlap}},
        {u"1002"_s, {}, {overdue}},
        {u"1003"_s, {}, {clock}},
        {u"1004"_s, {}, {}},
        {u"1003//1002/1001"_s, {}, {clock, overdue, overlap}},
    };
    TDestineLogic logic;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.workers.toStdString());
        enter(logic, c.workers);
        QString stop;
        EXPECT_EQ(logic.CheckWorkers(stop), c.lines);
        EXPECT_EQ(stop, c.stop);
    }

    // On a hand tag the tag's number stands for the room.
    store().exec(u"DELETE FROM T_CONSUMEWORKER"_s);
    store().exec(u"DELETE FROM T_CONSUME"_s);
    store().exec(u"DELETE FROM T_RECEIVE WHERE F_ID LIKE 'B-%'"_s);
    EXPECT_EQ(putOnClock(u"001-0004"_s, true), u"003"_s);
    enter(logic, u"1004"_s);
    QString stop;
    EXPECT_EQ(logic.CheckWorkers(stop), QStringList{u"技师正在房间[003]上钟"_s});

    // The question joins the lines by "\r"; No (the default) leaves everything unsaved.
    enter(logic, u"1001/1002"_s);
    record(logic);
    EXPECT_EQ(logic.Save(), Result::NotConfirmed);
    EXPECT_EQ(boxes.lastText(), overlap + u'\r' + overdue + u"\r您确认要继续预约吗？"_s);
    EXPECT_EQ(boxes.shown().last().flags, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_DESTINE WHERE F_NAME = '张先生'"_s), u"0"_s);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_DESTINEWORKER"_s), u"2"_s);
    EXPECT_EQ(logic.cdsDestineWorker.RecordCount(), 0);
    EXPECT_TRUE(wechat.isEmpty());

    // A foreign technician stops before anything is asked.
    enter(logic, u"2001"_s);
    boxes.clear();
    EXPECT_EQ(logic.Save(), Result::WorkerRefused);
    EXPECT_EQ(boxes.lastText(), u"员工[2001]非本店员工！"_s);
}

// A new reservation with two technicians is one server call: the reservation, two rows and
// two box messages with server keys. Then the desk is told: the voice with "HH点NN分", the
// smart reminder only to the technician on a clock, the text offer only to a resting one,
// WeChat to each, and the guest's text with every placeholder filled whatever its case.
TEST_F(DestineTest, ANewReservationIsOneCallAndEveryoneIsTold)
{
    gShopWorkerQueueParameter.IsSendSmart = true;
    gShopWorkerQueueParameter.SmartMessageRemindType = 1;
    gSpeakOption.IsDestine = true;
    gSpeakOption.IsSendToSmart = true;
    gSpeakOption.Destine = u"[工号]号技师[房间]有预约"_s;
    const QString clockRoom = putOnClock(u"001-0001"_s, false);
    store().exec(u"UPDATE T_WORKERQUEUE SET F_WORKERSTATE = 3 WHERE F_WORKERID = '001-0002'"_s);
    TAppInfo settings(dir.path() + u'/');
    settings.setIsUnClientDestineSucceed(true);
    settings.setUnClientDestineSucceedMsg(u"[姓名]您好,[房间]房[时间]已预约,[卡号]."_s);
    const QString roomID = one(u"SELECT F_ID FROM T_ROOM WHERE F_SHOPID = '001' ORDER BY F_ID"_s);
    const QString roomShow = one(u"SELECT F_SHOWID FROM T_ROOM WHERE F_ID = ?"_s, {roomID});

    TDestineLogic logic;
    record(logic);
    logic.SmsToRestingWorkers = true;
    enter(logic, u"1001/1002"_s, roomID);
    // The clock of 1001 is only a warning: Yes goes on; Yes again texts the resting 1002.
    boxes.answerNext(IDYES);
    boxes.answerNext(IDYES);
    const auto saves = server.countCalls(u"TDestineRule.Save"_s);
    ASSERT_EQ(logic.Save(), Result::Saved) << boxes.lastText().toStdString();
    EXPECT_EQ(saves->load(), 1);

    const QString id = one(u"SELECT F_ID FROM T_DESTINE WHERE F_NAME = '张先生'"_s);
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(one(u"SELECT F_STATE || '|' || F_ROOMID || '|' || F_SURETEL || '|' || F_USERID "
                  u"FROM T_DESTINE WHERE F_ID = ?"_s,
                  {id}),
              u"正常|"_s + roomID + u"|13911112222|admin"_s);
    const QStringList rowIds = column(
        u"SELECT F_ID FROM T_DESTINEWORKER WHERE F_DESTINEID = ? ORDER BY F_WORKERID"_s, {id});
    ASSERT_EQ(rowIds.size(), 2);
    for (const QString& r : rowIds)
        EXPECT_FALSE(r.startsWith(u'-')) << r.toStdString();
    const QString message = u"您在["_s + roomShow + u"]房,[2026-03-10 14:00:00]有预约."_s;
    EXPECT_EQ(column(u"SELECT F_WORKERID || '|' || F_ISREADED || '|' || F_TYPE || '|' || "
                     u"F_MESSAGE FROM T_SMARTMESSAGE WHERE F_CORRELATIONID = ? "
                     u"ORDER BY F_WORKERID"_s,
                     {id}),
              (QStringList{u"001-0001|1|1|"_s + message, u"001-0002|1|1|"_s + message}));
    EXPECT_EQ(column(u"SELECT COUNT(*) FROM T_SMARTMESSAGE WHERE F_ID LIKE '-%'"_s),
              QStringList{u"0"_s});

    EXPECT_EQ(spoken(), (QStringList{u"1001|14点00分|预约"_s, u"1002|14点00分|预约"_s}));
    EXPECT_EQ(reminders(),
              QStringList{u"001-0001|0010001|"_s + roomID + u"|2026-03-10 14:00:00|"_s +
                          QString::number(int(SRTDestine))});
    EXPECT_FALSE(clockRoom.isEmpty());
    EXPECT_EQ(boxes.lastText(), u"需要为职员[001-0002]吗?"_s);
    EXPECT_EQ(wechat, (QStringList{u"001-0001|张先生|13911112222|2026-03-10 14:00:00|新预约"_s,
                                   u"001-0002|张先生|13911112222|2026-03-10 14:00:00|新预约"_s}));
    EXPECT_EQ(texts,
              (QStringList{u"13900001002|"_s + message, u"13911112222|张先生您好,"_s + roomID +
                                                            u"房2026-03-10 14:00:00已预约,."_s}));

    // The desk starts the next reservation.
    EXPECT_TRUE(logic.WorkersText.isEmpty());
    EXPECT_TRUE(logic.Text(u"F_NAME"_s).isEmpty());
    EXPECT_NE(logic.Text(u"F_ID"_s), id);
}

// With one reservation per technician two technicians make two reservations, one row each.
TEST_F(DestineTest, OneReservationPerTechnicianCopiesTheReservation)
{
    gShopWorkerQueueParameter.IsDestineIDMulti = true;
    store().exec(u"UPDATE T_WORKERQUEUEPARAMETER SET F_VALUE = '1' WHERE F_SHOPID = '001' "
                 u"AND F_ID = 'IsDestineIDMulti'"_s);
    TDestineLogic logic;
    record(logic);
    enter(logic, u"1001/1004"_s);
    ASSERT_EQ(logic.Save(), Result::Saved) << boxes.lastText().toStdString();
    EXPECT_EQ(column(u"SELECT w.F_WORKERID || '|' || d.F_NAME || '|' || d.F_SURETEL FROM "
                     u"T_DESTINE d JOIN T_DESTINEWORKER w ON w.F_DESTINEID = d.F_ID "
                     u"ORDER BY w.F_WORKERID"_s),
              (QStringList{u"001-0001|张先生|13911112222"_s, u"001-0004|张先生|13911112222"_s}));
    EXPECT_EQ(one(u"SELECT COUNT(DISTINCT F_DESTINEID) FROM T_DESTINEWORKER"_s), u"2"_s);
    EXPECT_EQ(wechat.size(), 2);
}

// Changing the technicians from 1001 and 1002 to 1002 and 1004 removes the row and message of
// 1001, keeps 1002, adds 1004, and tells 1001 "取消预约" and 1004 "新预约" only; the same
// reservation, cancelled meanwhile by another station, is refused with the server's words
// and nothing is stored or sent.
TEST_F(DestineTest, ChangingTheTechniciansTellsOnlyThoseConcerned)
{
    gShopWorkerQueueParameter.IsSendSmart = true;
    TDestineLogic logic;
    record(logic);
    enter(logic, u"1001/1002"_s);
    ASSERT_EQ(logic.Save(), Result::Saved) << boxes.lastText().toStdString();
    const QString id = one(u"SELECT F_ID FROM T_DESTINE WHERE F_NAME = '张先生'"_s);
    wechat.clear();

    logic.SetID(id);
    EXPECT_EQ(logic.WorkersText, u"1001/1002"_s);
    logic.WorkersText = u"1002/1004"_s;
    logic.SetText(u"F_REMARK"_s, u"靠窗"_s);
    ASSERT_EQ(logic.Save(), Result::Saved) << boxes.lastText().toStdString();
    EXPECT_EQ(column(u"SELECT F_WORKERID FROM T_DESTINEWORKER WHERE F_DESTINEID = ? "
                     u"ORDER BY F_WORKERID"_s,
                     {id}),
              (QStringList{u"001-0002"_s, u"001-0004"_s}));
    EXPECT_EQ(column(u"SELECT F_WORKERID FROM T_SMARTMESSAGE WHERE F_CORRELATIONID = ? "
                     u"ORDER BY F_WORKERID"_s,
                     {id}),
              (QStringList{u"001-0002"_s, u"001-0004"_s}));
    EXPECT_EQ(one(u"SELECT F_REMARK FROM T_DESTINE WHERE F_ID = ?"_s, {id}), u"靠窗"_s);
    EXPECT_EQ(wechat, (QStringList{u"001-0004|张先生|13911112222|2026-03-10 14:00:00|新预约"_s,
                                   u"001-0001|张先生|13911112222|2026-03-10 14:00:00|取消预约"_s}));
    EXPECT_EQ(logic.WorkersText, u"1002/1004"_s);

    // Another station cancels it; the desk's next change is refused, not written over it.
    QString why;
    ASSERT_TRUE(TDestineRuleClient(server.openClient().get()).UpdateState(id, u"取消"_s, why));
    wechat.clear();
    const qsizetype lines = client->queuedLines().size();
    logic.WorkersText = u"1004"_s;
    logic.SetText(u"F_NAME"_s, u"张总"_s);
    EXPECT_EQ(logic.Save(), Result::Failed);
    EXPECT_TRUE(boxes.lastText().startsWith(u"有错误产生，请检查！"_s));
    EXPECT_TRUE(boxes.lastText().contains(u"T_DESTINE"_s)) << boxes.lastText().toStdString();
    EXPECT_EQ(boxes.shown().last().flags & MB::ICONMASK, MB::ICONERROR);
    EXPECT_EQ(one(u"SELECT F_NAME || '|' || F_STATE FROM T_DESTINE WHERE F_ID = ?"_s, {id}),
              u"张先生|取消"_s);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_DESTINEWORKER WHERE F_DESTINEID = ?"_s, {id}), u"2"_s);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_SMARTMESSAGE WHERE F_CORRELATIONID = ?"_s, {id}),
              u"2"_s);
    EXPECT_TRUE(wechat.isEmpty());
    EXPECT_EQ(client->queuedLines().size(), lines);
}

// The member search by the guest's number: one member is chosen with his history; several
// choose the first; none shows the reservations made under the number.
TEST_F(DestineTest, TheGuestsNumberFindsTheMemberOrTheNumbersHistory)
{
    TDestineLogic logic;
    logic.Open(u"09:00:00"_s, u"02:00:00"_s);
    logic.SetID(QString());
    EXPECT_FALSE(logic.FindMemberByPhone(QString()));
    ASSERT_TRUE(logic.FindMemberByPhone(u"13800000003"_s));
    EXPECT_EQ(logic.ChosenClientID, u"A0000004"_s);
    EXPECT_EQ(logic.Text(u"F_CLIENTID"_s), u"A0000004"_s);
    EXPECT_EQ(logic.cdsVMember.FieldByName(u"F_MOVETEL"_s)->AsString(), u"13800000003"_s);
    EXPECT_EQ(logic.HistoryCaption(), u"历史记录(0)"_s);

    EXPECT_FALSE(logic.FindMemberByPhone(u"1380000000"_s));
    EXPECT_GT(logic.cdsClientLike.RecordCount(), 1);
    EXPECT_EQ(logic.ChosenClientID, logic.cdsClientLike.FieldByName(u"F_ID"_s)->AsString());

    store().exec(u"INSERT INTO T_DESTINE (F_ID, F_NAME, F_TELEPHONE, F_DATETIME, F_USERID, "
                 u"F_STATE, F_SHOPID, F_STARTDATETIME, F_ENDDATETIME, F_ISCHECKED) VALUES "
                 u"('D-OLD', '王小姐', '02088886666', ?, 'admin', '完成', '001', ?, ?, 0)"_s,
                 {QVariant(QDateTime(QDate(2026, 3, 1), QTime(9, 0))),
                  QVariant(QDateTime(QDate(2026, 3, 1), QTime(15, 0))),
                  QVariant(QDateTime(QDate(2026, 3, 1), QTime(16, 0)))});
    EXPECT_FALSE(logic.FindMemberByPhone(u"02088886666"_s));
    EXPECT_TRUE(logic.ChosenClientID.isEmpty());
    EXPECT_EQ(logic.HistoryCaption(), u"历史记录(1)"_s);
    EXPECT_EQ(logic.Text(u"F_NAME"_s), u"王小姐"_s);
}

// The quick time panel keeps typed hours and minutes within range and sets both times.
TEST_F(DestineTest, TheQuickTimeKeepsItsBoxesInRange)
{
    EXPECT_EQ(TDestineLogic::ClampHour(u"30"_s), u"23"_s);
    EXPECT_EQ(TDestineLogic::ClampHour(u"9"_s), u"9"_s);
    EXPECT_EQ(TDestineLogic::ClampMinute(u"75"_s), u"59"_s);
    EXPECT_EQ(TDestineLogic::ClampMinute(u"-5"_s), u"00"_s);
    EXPECT_THROW(TDestineLogic::ClampMinute(u"半"_s), EConvertError);
    EXPECT_EQ(TDestineLogic::MinuteItems().size(), 11);
    EXPECT_FALSE(TDestineLogic::MinuteItems().contains(u"50"_s));
    EXPECT_EQ(TDestineLogic::HourItems().first(), u"10"_s);
    EXPECT_EQ(TDestineLogic::HourItems().last(), u"09"_s);

    TDestineLogic logic;
    enter(logic, QString());
    logic.ApplyQuickTime(QDate(2026, 3, 11), u"16"_s, u"75"_s);
    EXPECT_EQ(TDestineLogic::DateTimeText(logic.Start()), u"2026-03-11 16:59:00"_s);
    EXPECT_EQ(logic.Text(u"F_ENDDATETIME"_s).left(16), u"2026-03-11 17:29"_s);
}

// The guest's text and the technicians' message are filled in one pass: a name holding a
// placeholder or "%s" is not expanded again.
TEST(DestineTexts, PlaceholdersAreFilledOnceInAnyCase)
{
    EXPECT_EQ(TDestineLogic::FillGuestTemplate(u"[姓名]/[卡号]/[房间]/[时间]/[姓名]"_s, u"A1"_s,
                                               u"张[时间]"_s, u"R1"_s, u"14:00"_s),
              u"张[时间]/A1/R1/14:00/张[时间]"_s);
    EXPECT_EQ(TDestineLogic::FillPercentS(u"您在[%s]房,[%s]有预约."_s, {u"1%s"_s, u"14:00"_s}),
              u"您在[1%s]房,[14:00]有预约."_s);
    EXPECT_EQ(TDestineLogic::SpokenTime(
                  TDateTime::fromDateTime(QDateTime(QDate(2026, 3, 10), QTime(9, 5)))),
              u"09点05分"_s);
}

// The window: opened from a room it carries the room; a number of one member fills the member
// panel off the user-interface thread; the picture shows the entry tab with the member chosen
// and the focus where the desk types.
TEST_F(DestineTest, TheWindowTakesAReservationForAMember)
{
    const QString roomID = one(u"SELECT F_ID FROM T_ROOM WHERE F_SHOPID = '001' ORDER BY F_ID"_s);
    TDestineForm form;
    TDestineOpening opening;
    opening.RoomID = roomID;
    form.Apply(opening);
    form.setWindowState(Qt::WindowNoState);
    form.resize(1366, 768);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.cbRoom->currentData().toString(), roomID);
    EXPECT_EQ(QApplication::focusWidget(), form.edtTelephone);

    QTest::keyClicks(form.edtTelephone, u"13800000003"_s);
    EXPECT_EQ(form.lblTelephoneCount->text(), u"11"_s);
    form.edtName->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.IsLookingUp(); }, 5000));
    QApplication::processEvents();
    EXPECT_EQ(form.edtSureTel->text(), u"13800000003"_s);
    EXPECT_EQ(form.cbClient->currentData().toString(), u"A0000004"_s);
    EXPECT_FALSE(form.edtName->text().isEmpty());
    EXPECT_EQ(form.lblMember[7]->text(), u"13800000003"_s);
    form.edtWorkers->setFocus();
    QTest::keyClicks(form.edtWorkers, u"1004"_s);
    saveScreenshot(form, u"DestineForm"_s);

    form.bbtnSaveClick();
    EXPECT_EQ(one(u"SELECT F_CLIENTID || '|' || F_ROOMID FROM T_DESTINE WHERE F_CLIENTID = "
                  u"'A0000004'"_s),
              u"A0000004|"_s + roomID);
    EXPECT_EQ(one(u"SELECT w.F_WORKERID FROM T_DESTINEWORKER w JOIN T_DESTINE d ON d.F_ID = "
                  u"w.F_DESTINEID WHERE d.F_CLIENTID = 'A0000004'"_s),
              u"001-0004"_s);
    // Ready for the next guest, the room preset kept.
    EXPECT_TRUE(form.edtTelephone->text().isEmpty());
    EXPECT_TRUE(form.edtWorkers->text().isEmpty());
    EXPECT_EQ(form.cbRoom->currentData().toString(), roomID);
}

// Every opener reaches the window through the gateway with its preset.
TEST_F(DestineTest, TheGatewayOpensTheWindowWithItsPreset)
{
    TRecordingDestineGateway recording;
    TDestineOpening opening;
    opening.WorkerIDs = u"1003"_s;
    EXPECT_TRUE(TDestineGateway::Open(nullptr, opening));
    ASSERT_EQ(recording.Openings.size(), 1);
    EXPECT_EQ(recording.Openings[0].WorkerIDs, u"1003"_s);
    EXPECT_TRUE(recording.Openings[0].ID.isEmpty());

    TDestineForm form;
    form.Apply(opening);
    EXPECT_EQ(form.edtWorkers->text(), u"1003"_s);
    EXPECT_TRUE(form.cbRoom->currentData().toString().isEmpty());
}
