#include "CashProLogic.h"
#include "QueueGrid.h"

#include "TestServer.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "ParameterRecord.h"
#include "WeChatPushMessages.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"
#include "proxies/WorkerRuleClient.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The rotation's road through the demo shop on the real server: order entry saves a bill with
// two chiropodists (the demo's foot-bath and massage headships recommend items and count in no
// rotation), one of them ends his clock, and the server's turns and
// the queue board's order follow the clock records the save carried.
class QueueStatisticsRoadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        savedShop = gShopWorkerQueueParameter;
        gShopWorkerQueueParameter = TShopWorkerQueueParameter{};
        gShopWorkerQueueParameter.IsUseWorkerQueue = true;
        gShopWorkerQueueParameter.WorkerQueueType = 1;
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        CdsDSSM->cdsVGoods->SetData(TGoodsRuleClient().GetVAll(true, false));
        CdsDSSM->cdsWorkerAllNatural->SetData(TWorkerRuleClient().GetAllNatural(true));
        CdsDSSM->cdsRoom->SetData(TRoomRuleClient().GetByShopID(QString()));
        BaseDSSM->cdsT_HEADSHIP->SetData(TBaseInfoRuleClient().GetAll(2, true, false));
    }
    void TearDown() override
    {
        TWeChatPushGateway::WaitForIdle();
        gShopWorkerQueueParameter = savedShop;
        gShopID.clear();
        gUserName.clear();
        modules.reset();
        TestServer::removePool();
    }

    QStringList column(const QString& sql, const QVariantList& binds = {})
    {
        QStringList out;
        QSqlQuery q = server.server().store().exec(sql, binds);
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << q.value(i).toString();
            out << cells.join(u'|');
        }
        return out;
    }
    // The technician numbers of the chiropodists' rows of the queue board, in the board's order.
    QStringList boardOrder()
    {
        TClientDataSet queue;
        queue.SetData(TWorkerQueueRuleClient().GetWorkerQueueByDynamic(u"001"_s));
        TClientDataSet heads;
        heads.AddFieldDef(u"F_ID"_s, ftWideString, 10);
        heads.AddFieldDef(u"F_NAME"_s, ftWideString, 20);
        heads.AddFieldDef(u"F_ORDERINDEX"_s, ftInteger);
        heads.CreateDataSet();
        heads.AppendRecord({OleVariant(u"03"_s), OleVariant(u"修脚师"_s), OleVariant(1)});
        QueueGrid::TParams p;
        p.DefaultColWidth = 60;
        p.ScreenWidth = 60 + 60 + 40 * 60;
        p.IsUseWorkerQueue = true;
        const QueueGrid::TLayout layout = QueueGrid::Build(p, {&queue, &heads});
        QStringList order;
        for (int row = 0; row < layout.RowCount; ++row)
            for (int col = 1; col <= layout.A; ++col) {
                const QString text = layout.Cell(col, row);
                if (!text.isEmpty() && layout.RowBlockNames.value(row) == u"修脚师")
                    order << QueueGrid::WorkerNumberOfCell(text);
            }
        return order;
    }

    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    TShopWorkerQueueParameter savedShop;
};

TEST_F(QueueStatisticsRoadTest, ASavedBillsClocksMoveItsTechniciansTurns)
{
    const QString openBills =
        u"SELECT F_ID FROM T_RECEIVE WHERE F_CHECKOUTID IS NULL OR F_CHECKOUTID = ''"_s;
    // Two waiting chiropodists with no open line, a timed item and a free room.
    const QStringList technicians = column(
        u"SELECT q.F_WORKERID, w.F_ID FROM T_WORKERQUEUE q JOIN T_WORKER w ON "
        u"w.F_ARCHIVESID = q.F_WORKERID WHERE q.F_SHOPID = '001' AND q.F_HEADSHIPID = '03' AND "
        u"q.F_WORKERID NOT IN (SELECT w.F_WORKERID FROM T_CONSUMEWORKER w JOIN T_CONSUME c ON "
        u"c.F_ID = w.F_CONSUMEID WHERE c.F_RECEIVEID IN ("_s +
        openBills + u") AND w.F_WORKERID IS NOT NULL) ORDER BY q.F_NEXTINDEX"_s);
    ASSERT_GE(technicians.size(), 3);
    const QStringList first = technicians[0].split(u'|');
    const QStringList second = technicians[1].split(u'|');
    const QStringList goods =
        column(u"SELECT F_ID, F_FALLTIME FROM T_GOODS WHERE F_FALLTIME > 0 ORDER BY F_ID"_s)
            .first()
            .split(u'|');
    const QString room = column(u"SELECT F_ID FROM T_ROOM WHERE F_SHOPID = '001' AND F_ID NOT IN "
                                u"(SELECT F_ROOMID FROM T_RECEIVE WHERE F_ROOMID IS NOT NULL AND "
                                u"F_ID IN ("_s +
                                openBills + u")) ORDER BY F_ID"_s)
                             .first();
    const QStringList before = boardOrder();
    ASSERT_TRUE(before.contains(first[1]) && before.contains(second[1]));

    TCashProLogic bill;
    bill.NewBill(room, QString());
    const QString a = bill.AppendConsume(goods[0], Currency(98), Currency(1));
    bill.AppendWorker(a, u"03"_s, first[0], false);
    const QString b = bill.AppendConsume(goods[0], Currency(98), Currency(1));
    bill.AppendWorker(b, u"03"_s, second[0], false);
    const TCashProSaveResult saved = bill.SaveReceiveAndConsume();
    ASSERT_TRUE(saved.Saved) << saved.Message.toStdString();
    const QString receive = bill.ReceiveID();
    const QString turns = goods[1];
    EXPECT_EQ(
        column(u"SELECT s.F_WORKERID, s.F_TURNTIME, s.F_QUEUESTATE FROM "
               u"T_WORKERQUEUESTATISTICS s JOIN T_CONSUMEWORKER w ON w.F_ID = s.F_CONSUMEWORKERID "
               u"JOIN T_CONSUME c ON c.F_ID = w.F_CONSUMEID WHERE c.F_RECEIVEID = ? "
               u"ORDER BY s.F_DATETIME"_s,
               {receive}),
        (QStringList{first[0] + u'|' + turns + u"|2"_s, second[0] + u'|' + turns + u"|2"_s}));

    // The first technician works his clock through; the second is still on his.
    const QString firstLine =
        column(u"SELECT w.F_CONSUMEID FROM T_CONSUMEWORKER w JOIN T_CONSUME c ON "
               u"c.F_ID = w.F_CONSUMEID WHERE c.F_RECEIVEID = ? AND w.F_WORKERID = ?"_s,
               {receive, first[0]})
            .first();
    QString message;
    TConsumeRuleClient lines;
    ASSERT_TRUE(
        lines.UpdateTimeByAutoIdList(u'\'' + firstLine + u'\'', first[0], true, false, message))
        << message.toStdString();
    ASSERT_TRUE(
        lines.UpdateTimeByAutoIdList(u'\'' + firstLine + u'\'', first[0], false, false, message))
        << message.toStdString();
    EXPECT_EQ(column(u"SELECT F_WORKERID, F_TRUNTIMES, F_WORKERSTATE FROM T_WORKERQUEUE WHERE "
                     u"F_SHOPID = '001' AND F_HEADSHIPID = '03' AND F_WORKERID IN (?, ?) "
                     u"ORDER BY F_WORKERID"_s,
                     {first[0], second[0]}),
              (QStringList{first[0] + u'|' + turns + u"|1"_s, second[0] + u'|' + turns + u"|2"_s}));
    // Both counted their turns: the board shows them behind everybody who has none.
    const QStringList after = boardOrder();
    ASSERT_EQ(after.size(), before.size());
    QStringList others = before;
    others.removeAll(first[1]);
    others.removeAll(second[1]);
    EXPECT_EQ(after.mid(0, after.size() - 2), others);
    EXPECT_TRUE(after.mid(after.size() - 2).contains(first[1]));
    EXPECT_TRUE(after.mid(after.size() - 2).contains(second[1]));
}

} // namespace
