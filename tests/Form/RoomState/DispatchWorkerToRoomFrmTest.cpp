/*
 * Drives the dialogs that send technicians to a room against a fake HTTP service and checks the
 * posted requests, the message boxes and the dialog results. The fixture fills the shared data
 * sets from a test server, points the global queue parameters at the fake service and looks up a
 * room without an open bill. A test scripts answers by method name, acts on a form, then reads the
 * recorded calls back. The last test calls the queue rule directly, with no dialog. The parameters
 * are process-wide, so TearDown has to put them back.
 */
#include "RoomState/DispatchWorkerToRoomFrm.h"

#include "../../support/FakeClockService.h"
#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "SOAClient.h"
#include "WindowServices.h"
#include "WorkerQueueStatisticsRule.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "grid/DataSetGrid.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "proxies/WorkerRuleClient.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Builds the outer envelope of an answer. The result is a QJsonValue because some methods answer
// with a number (200, 300) and others with a bool, and the key of the message varies: the
// next-work call uses "oMsg".
QByteArray wtrAnswer(const QJsonValue& aResult, const QString& aMessage,
                     const QString& aOut = u"oMessage"_s)
{
    return QJsonDocument(QJsonObject{{u"result"_s, aResult}, {aOut, aMessage}}).toJson();
}

// Returned as text, not as an object, because it travels as a string inside the envelope's
// message: JSON within JSON, which the receiver has to parse a second time.
QString wtrResult(int aState, const QString& aMessage, const QJsonArray& aInfo = {})
{
    QJsonObject o{{u"ResultState"_s, aState}, {u"ResultMsg"_s, aMessage}};
    // With no vacancies the key is left out altogether rather than sent as an empty array.
    if (!aInfo.isEmpty())
        o.insert(u"WaitWorkerInfo"_s, aInfo);
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

class DispatchWorkerToRoomTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        // Saved before the reset below, which gives each test default parameters whatever ran
        // earlier.
        savedShop = gShopWorkerQueueParameter;
        gShopWorkerQueueParameter = TShopWorkerQueueParameter{};
        gShopWorkerQueueParameter.HTTPHost = u"127.0.0.1"_s;
        // The port comes from the running fake service and is stored as text, which lets a later
        // test put a value there that is no number.
        gShopWorkerQueueParameter.HTTPPort = QString::number(service.port());
        gShopWorkerQueueParameter.OnlineDestineTenantId = u"T1"_s;
        gShopWorkerQueueParameter.OnlineDestineTenantCode = u"S1"_s;
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        CdsDSSM->cdsRoom->SetData(TRoomRuleClient().GetByShopID(QString()));
        CdsDSSM->cdsVGoodsIsSale->SetData(TGoodsRuleClient().GetVByIsSale(u"001"_s, false));
        CdsDSSM->cdsWorkerAllNatural->SetData(TWorkerRuleClient().GetAllNatural(true));
        // A bill counts as open while its F_CHECKOUTID is null or empty, and NOT EXISTS keeps the
        // rooms without one. The ordering makes the first row, and so the chosen room, the same on
        // each run.
        QSqlQuery q = server.server().store().exec(
            u"SELECT m.F_SHOWID, m.F_ID FROM T_ROOM m WHERE m.F_SHOPID = '001' AND NOT EXISTS "
            u"(SELECT 1 FROM T_RECEIVE r WHERE r.F_ROOMID = m.F_ID AND "
            u"(r.F_CHECKOUTID IS NULL OR r.F_CHECKOUTID = '')) ORDER BY m.F_SHOWID"_s);
        // Without a free room both strings stay empty; the first test asserts on that before it
        // relies on the room.
        if (q.next())
            freeRoom = {q.value(0).toString(), q.value(1).toString()};
    }
    void TearDown() override
    {
        gShopWorkerQueueParameter = savedShop;
        gShopID.clear();
        // The modules go before the pool, the reverse of the order in SetUp.
        modules.reset();
        TestServer::removePool();
    }
    // The dialog on the free room with two lines: one man of the first goods, two women of
    // the second.
    void fill(TDispatchWorkerToRoomForm& form)
    {
        // The form takes the room's F_ID, while the requests and the caption carry its F_SHOWID,
        // the first half of the pair.
        form.fRoomId = freeRoom.second;
        form.fHandBrandId.clear();
        form.LoadReceive();
        // Each tuple is grid row, men, women. The amounts are char16_t literals, hence fromUtf16
        // when they are typed in.
        for (const auto& [row, male, female] : {std::tuple{0, u"1", u"0"}, std::tuple{1, u"0", u"2"}}) {
            // The order matters: the row is selected, its goods taken, the amounts typed, and
            // AddLine comes last to turn the entries into a line.
            form.grdGoodsList->view()->selectRow(row);
            form.TakeGoods();
            form.edtMale->setText(QString::fromUtf16(male));
            form.edtFemale->setText(QString::fromUtf16(female));
            form.edtAny->setText(u"0"_s);
            form.AddLine();
        }
    }
    // Gives the body of the first recorded call of that method, not the latest. If there was no
    // such call, or its body is no JSON object, the result is empty and the expectations on its
    // values fail instead of crashing.
    QJsonObject posted(const QString& aMethod)
    {
        for (const FakeClockService::Call& c : service.calls())
            if (c.method == aMethod)
                return QJsonDocument::fromJson(c.body).object();
        return {};
    }

    FakeClockService service;
    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    TShopWorkerQueueParameter savedShop;
    // F_SHOWID first, F_ID second.
    std::pair<QString, QString> freeRoom;
};

} // namespace

// A room without an open bill dispatches as "-1"; the lines travel in list order.
TEST_F(DispatchWorkerToRoomTest, ARoomWithoutABillDispatchesItsLinesInOrder)
{
    ASSERT_FALSE(freeRoom.first.isEmpty());
    service.answer(u"CheckPlanClockB"_s, wtrAnswer(200, QString()));
    // The state 200 inside the message is what makes this a success; the "|" in the text becomes a
    // line break in the box, so "101号|102号" is shown as two lines.
    service.answer(u"AddPlanClock"_s, wtrAnswer(true, wtrResult(200, u"101号|102号"_s)));
    RecordingMessageBox box;
    TDispatchWorkerToRoomForm form;
    fill(form);
    form.show();
    // Lets the pending show and focus events run before the picture is taken and the focus is
    // checked.
    QApplication::processEvents();
    saveScreenshot(form, u"DispatchWorkerToRoomForm"_s);
    EXPECT_TRUE(form.edtGoodsNew->hasFocus());
    EXPECT_EQ(form.ReceiveID(), u"-1"_s);
    EXPECT_EQ(form.lblCaption->text(),
              u"  接待单:[未开单] 房间[%1] 手牌[] 未开单"_s.arg(freeRoom.first));
    form.SendDispatch();
    // The check has to go out before the booking, and each exactly once.
    EXPECT_EQ(service.methods(), (QStringList{u"CheckPlanClockB"_s, u"AddPlanClock"_s}));
    const QJsonObject add = posted(u"AddPlanClock"_s);
    EXPECT_EQ(add.value(u"receiveId"_s).toString(), u"-1"_s);
    EXPECT_EQ(add.value(u"roomId"_s).toString(), freeRoom.first);
    EXPECT_EQ(add.value(u"platformType"_s).toString(), u"主程序"_s);
    EXPECT_EQ(add.value(u"crmId"_s).toString(), u"T1"_s);
    EXPECT_TRUE(add.value(u"isKivWorker"_s).toBool());
    // Amounts travel as text with four decimals, so zero is "0.0000".
    EXPECT_EQ(add.value(u"payMoney"_s).toString(), u"0.0000"_s);
    // The lines are a JSON array packed into a string field, so they need a parse of their own.
    const QJsonArray lines =
        QJsonDocument::fromJson(add.value(u"dispatchWorkerMsg"_s).toString().toUtf8()).array();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0][u"maleAmount"_s].toInt(), 1);
    EXPECT_EQ(lines[0][u"femaleAmount"_s].toInt(), 0);
    EXPECT_EQ(lines[1][u"femaleAmount"_s].toInt(), 2);
    // Both requests must carry identical lines, so that what is booked is what was checked.
    EXPECT_EQ(posted(u"CheckPlanClockB"_s).value(u"dispatchWorkerMsg"_s),
              add.value(u"dispatchWorkerMsg"_s));
    EXPECT_EQ(box.lastText(), u"排钟成功\r\n101号\r\n102号"_s);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(form.cdsDispatchWorkerInfo.IsEmpty());
}

// "Not enough waiting": the vacancies are asked about the same in either key spelling; Yes
// sends again without the check.
TEST_F(DispatchWorkerToRoomTest, AShortageAsksInEitherKeySpelling)
{
    for (const bool upper : {true, false}) {
        SCOPED_TRACE(upper ? "HeadShipName" : "headShipName");
        // Only the men's vacancy has a number. The women's is an empty string and must add nothing
        // to the question, which therefore reads "足疗技师-1".
        const QJsonObject info =
            upper ? QJsonObject{{u"HeadShipName"_s, u"足疗技师"_s}, {u"MaleVacancy"_s, u"1"_s},
                                {u"FeMaleVacancy"_s, u""_s}}
                  : QJsonObject{{u"headShipName"_s, u"足疗技师"_s}, {u"maleVacancy"_s, u"1"_s},
                                {u"feMaleVacancy"_s, u""_s}};
        service.answer(u"CheckPlanClockB"_s,
                       wtrAnswer(300, wtrResult(300, u"待钟技师不足"_s, QJsonArray{info})));
        service.answer(u"AddPlanClock"_s, wtrAnswer(true, wtrResult(200, u"已派"_s)));
        RecordingMessageBox box;
        // Lined up before SendDispatch, because the question is asked inside that call.
        box.answerNext(IDYES);
        TDispatchWorkerToRoomForm form;
        fill(form);
        form.SendDispatch();
        // The question and the closing message; the assertion also guards the index access below.
        ASSERT_GE(box.shown().size(), 2);
        EXPECT_EQ(box.shown()[0].text, u"\r\n待钟技师不足\r\n足疗技师-1\r\n是否继续派工操作? "_s);
        EXPECT_EQ(box.shown()[0].caption, u"询问"_s);
        EXPECT_EQ(box.lastText(), u"已派"_s);
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
}

// The service's answers are outside input: text that is no answer saves nothing and says so.
TEST_F(DispatchWorkerToRoomTest, AGarbageAnswerFailsTheDispatchWithItsReason)
{
    service.answer(u"CheckPlanClockB"_s, QByteArrayLiteral("<html>oops"));
    RecordingMessageBox box;
    TDispatchWorkerToRoomForm form;
    fill(form);
    form.SendDispatch();
    EXPECT_EQ(service.methods(), QStringList{u"CheckPlanClockB"_s}) << "nothing added";
    EXPECT_EQ(box.lastText(), u"派工失败:服务应答无效"_s);
    EXPECT_NE(form.result(), QDialog::Accepted);

    // A result object without its state.
    service.answer(u"CheckPlanClockB"_s, wtrAnswer(200, QString()));
    // The envelope reports true, so the failure can come only from the inner text, which has a
    // ResultMsg but no ResultState.
    service.answer(u"AddPlanClock"_s, wtrAnswer(true, u"{\"ResultMsg\":\"x\"}"_s));
    // The same form sends again without its lines being entered anew, so a failed dispatch must
    // leave the list usable.
    form.SendDispatch();
    EXPECT_EQ(box.lastText(), u"派工失败:应答缺少ResultState"_s);
    EXPECT_NE(form.result(), QDialog::Accepted);

    // No service at that address.
    gShopWorkerQueueParameter.HTTPHost.clear();
    // The host was cleared after the form was built, so this passes only if the address is read at
    // the time of sending.
    form.SendDispatch();
    EXPECT_EQ(box.lastText(), u"排钟失败\r\nHTTP服务不可用"_s);
}

// Runs the appointment through three outcomes: a number that is refused locally, a technician who
// must be waited for, and a query answer that cannot be read.
TEST_F(DispatchWorkerToRoomTest, ANamedClockChecksTheTechnicianThenBooksHim)
{
    RecordingMessageBox box;
    TSelectOrNamedWorkerToRoomForm form;
    form.fRoomId = freeRoom.second;
    form.LoadReceive();
    form.grdGoodsList->view()->selectRow(0);
    form.TakeGoods();
    form.show();
    QApplication::processEvents();
    saveScreenshot(form, u"SelectOrNamedWorkerToRoomForm"_s);
    form.lbledtWorker->setText(u"9999"_s);
    form.Appoint(true);
    EXPECT_EQ(box.lastText(), u"员工未找到:9999"_s);
    EXPECT_TRUE(service.calls().isEmpty()) << "refused before any call";

    // Must be waited for: asked; on OK the appointment carries the state of the query.
    const QByteArray state = QJsonDocument(QJsonObject{
        {u"result_code"_s, 300}, {u"error_code"_s, 1}, {u"error_code_des"_s, u"需等待|10分钟"_s},
        {u"data"_s, QJsonObject{{u"isWaited"_s, true}, {u"isChangeWorker"_s, false},
                               {u"changeWorkerHeadShipId"_s, u""_s}, {u"isDetined"_s, false},
                               {u"waitMinutes"_s, 10}, {u"waitRoomId"_s, u"R9"_s}}}}).toJson();
    // The state goes in as a string, the same nesting as in the dispatch answers.
    service.answer(u"QueryWorkerState"_s, wtrAnswer(true, QString::fromUtf8(state)));
    service.answer(u"AppointClock"_s, wtrAnswer(true, u"点钟成功"_s));
    form.lbledtWorker->setText(u"1001"_s);
    box.answerNext(IDOK);
    form.Appoint(true);
    // The box has recorded the refusal of 9999 at index 0, the waiting question at 1 and the final
    // message after it.
    ASSERT_GE(box.shown().size(), 3);
    EXPECT_EQ(box.shown()[1].text, u"需等待\r\n10分钟"_s);
    EXPECT_EQ(box.lastText(), u"点钟成功"_s);
    const QJsonObject appoint = posted(u"AppointClock"_s);
    EXPECT_EQ(appoint.value(u"appointWorkerId"_s).toString(), u"1001"_s);
    EXPECT_TRUE(appoint.value(u"isNamedClock"_s).toBool());
    // The query's number 10 is sent on as text with four decimals.
    EXPECT_EQ(appoint.value(u"waitMinutes"_s).toString(), u"10.0000"_s);
    EXPECT_EQ(appoint.value(u"waitRoomId"_s).toString(), u"R9"_s);
    // This flag is not passed through: the query said true, the appointment says false.
    EXPECT_FALSE(appoint.value(u"isWaited"_s).toBool());
    EXPECT_EQ(form.result(), QDialog::Accepted);

    // A query answer that is no record.
    service.answer(u"QueryWorkerState"_s, wtrAnswer(true, u"{\"result_code\":\"x\"}"_s));
    // A fresh form, since the first one is already accepted. Its bill is set by hand to "-1", the
    // value for a room without an open bill, instead of being loaded.
    TSelectOrNamedWorkerToRoomForm second;
    second.fReceiveID = u"-1"_s;
    second.lbledtWorker->setText(u"1001"_s);
    second.Appoint(false);
    EXPECT_EQ(box.lastText(), u"JSON反序列化失败 CheckWorkerStateSOA"_s);
}

// The automatic pre-arrangement through the service: its request, and no service.
TEST_F(DispatchWorkerToRoomTest, TheNextWorkDecisionGoesToTheServiceWhenItIsReachable)
{
    // Fills a process-wide slot through which the rule reaches the service; the last line of the
    // test empties it again.
    InstallNextWalkthroughService();
    service.answer(u"CheckNextWorkByWalkthrough"_s, wtrAnswer(false, u"没有待派项目"_s, u"oMsg"_s));
    QString message;
    EXPECT_FALSE(TWorkerQueueStatisticsRule::CheckNextWorkByWalkthroughSOA(u"001-0001"_s,
                                                                           u"主程序"_s,
                                                                           u"admin"_s, message));
    EXPECT_EQ(message, u"没有待派项目"_s);
    const QJsonObject request = posted(u"CheckNextWorkByWalkthrough"_s);
    // QJsonObject returns its keys sorted, so this compares the complete set: an extra or a
    // missing field fails it.
    EXPECT_EQ(request.keys(), (QStringList{u"crmId"_s, u"platformType"_s, u"shopCode"_s,
                                           u"userId"_s, u"workerSysId"_s}));
    EXPECT_EQ(request.value(u"workerSysId"_s).toString(), u"001-0001"_s);
    EXPECT_EQ(request.value(u"shopCode"_s).toString(), u"S1"_s);
    // "x" is no port number, so the call must end as unavailable and replace the text that message
    // still holds from the first call.
    gShopWorkerQueueParameter.HTTPPort = u"x"_s;
    EXPECT_FALSE(TWorkerQueueStatisticsRule::CheckNextWorkByWalkthroughSOA(u"001-0001"_s,
                                                                           u"主程序"_s,
                                                                           u"admin"_s, message));
    EXPECT_EQ(message, u"HTTP服务不可用"_s);
    // The checks above are EXPECTs, which do not end the test, so the slot is emptied even when
    // one of them fails.
    TWorkerQueueStatisticsRule::NextWalkthroughService() = {};
}
