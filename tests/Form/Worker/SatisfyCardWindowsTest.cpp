#include "Screenshot.h"
#include "WorkerWindowFixture.h"

#include "CheckComboBox.h"
#include "CheckoutGateway.h"
#include "FormRegistry.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "Worker/SatisfyCardFrm.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "proxies/RoomRuleClient.h"
#include "proxies/ShopRuleClient.h"
#include "proxies/WorkerRuleClient.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTreeWidget>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray scan(const QString& aLine, const QString& aWorker, bool aStatistic)
{
    const QString payload = aLine + u',' + aWorker + u',' + (aStatistic ? u"1"_s : u"0"_s);
    return "<Kiv Command=\"SatisfyCard\">" + payload.toUtf8().toBase64() + "</Kiv>";
}

// The satisfaction cards on shop 001: bill R1 (room 0010001) with technician 1001 (archive
// 001-0001) on item 0001, a rule covering 0001 with the reward 5, and 0002 the shop's
// satisfaction item. The scanner is a fake fed by the test unless a test opens a pty.
class SatisfyCardWindowsTest : public WorkerWindowFixture
{
protected:
    void SetUp() override
    {
        WorkerWindowFixture::SetUp();
        saved = gShopWorkerQueueParameter;
        gShopWorkerQueueParameter.SatisfyCardGoodsID = u"0002"_s;
        gShopWorkerQueueParameter.SatisfyCardType = 0;
        TFormRegistry::RegisterOnce<TShowSatisfyCardForm>();
        exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_HANDBRANDID, F_DATETIME, "
             u"F_AMOUNT, F_EARNEST, F_USERID, F_ISSTROKECARD) "
             u"VALUES ('R1', '001', '0010001', '00100001', ?, 1, ?, 'admin', 0)"_s,
             {QDateTime(QDate(2024, 3, 10), QTime(10, 0)), moneyOf(0)});
        exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_STARTDATETIME, "
             u"F_ENDDATETIME, F_ENTERDATETIME, F_AMOUNT, F_PRICE, F_GATHERINGSUM, F_USERID) "
             u"VALUES ('C1', 'R1', '0001', ?, ?, ?, ?, ?, ?, 'admin')"_s,
             {QDateTime(QDate(2024, 3, 10), QTime(10, 0)),
              QDateTime(QDate(2024, 3, 10), QTime(10, 50)),
              QDateTime(QDate(2024, 3, 10), QTime(10, 0)), moneyOf(1), moneyOf(98), moneyOf(98)});
        exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_HEADSHIPID, F_WORKERID, "
             u"F_ISNAMED, F_MONEYFACTOR, F_DEDUCTFACTOR, F_DEDUCTTYPE) "
             u"VALUES ('CW1', 'C1', '01', '001-0001', 0, ?, ?, '1')"_s,
             {moneyOf(1), moneyOf(1)});
        exec(u"INSERT INTO T_SATISFYCARD (F_ID, F_SHOPID, F_CONTACTITEM, F_MONEY) "
             u"VALUES ('S1', '001', '0001', ?)"_s,
             {moneyOf(5)});
        exec(u"UPDATE T_WORKERQUEUEPARAMETER SET F_VALUE = '0002' "
             u"WHERE F_SHOPID = '001' AND F_ID = 'SatisfyCardGoodsID'"_s);
        TI2DCodeForm::SetScannerFactory([this](const QString&) {
            auto fake = std::make_unique<TFakeSatisfyScanner>();
            scanner = fake.get();
            return fake;
        });
    }
    void TearDown() override
    {
        TI2DCodeForm::SetScannerFactory({});
        TClassicCashierGateway::Close();
        gShopWorkerQueueParameter = saved;
        WorkerWindowFixture::TearDown();
    }
    QVariant moneyOf(qint64 units) { return store().driver().moneyValue(Currency(units)); }
    void exec(const QString& sql, const QVariantList& binds = {}) { store().exec(sql, binds); }
    int count(const QString& sql)
    {
        QSqlQuery q = store().exec(sql);
        return q.next() ? q.value(0).toInt() : -1;
    }
    QStringList logTexts() const
    {
        QStringList texts;
        for (const QStringList& row : TSatisfyDayLog(dir.path()).Load(Clock::currentDate()))
            texts << row.value(1);
        return texts;
    }

    TShopWorkerQueueParameter saved;
    TFakeSatisfyScanner* scanner = nullptr;
};

// Commission mode: the first scan records the rule's reward, the second sets it again; a
// half-arrived scan waits for its end; the window of commissions lists the line and shows
// each scan's line as it comes.
TEST_F(SatisfyCardWindowsTest, ScansCreditTheLineAndTheWindowShowsThem)
{
    TI2DCodeForm form;
    form.StartDevice();
    ASSERT_TRUE(scanner->IsOpen());
    EXPECT_EQ(form.btnPort->text(), u"关闭端口"_s);
    EXPECT_FALSE(form.cbbPort->isEnabled());
    EXPECT_EQ(form.cbbBaudRate->currentText(), u"9600"_s);
    EXPECT_EQ(scanner->Opened.DataBits, 8);

    const QByteArray card = scan(u"CW1"_s, u"1001"_s, true);
    scanner->Feed(card.left(12));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_WORKERSATISFIED"_s), 0);
    scanner->Feed(card.mid(12));
    ASSERT_EQ(count(u"SELECT COUNT(*) FROM T_WORKERSATISFIED WHERE F_CONSUMEWORKERID = 'CW1'"_s),
              1);
    // The station's shops, as the start-up loads them for the shop box.
    CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(false));
    CdsDSSM->cdsRoom->SetData(TRoomRuleClient().GetByShopID(QString()));
    {
        TShowSatisfyCardForm shown;
        shown.show();
        scanner->Feed(card);
        ASSERT_EQ(shown.lvLog->topLevelItemCount(), 2);
        EXPECT_EQ(shown.lvLog->topLevelItem(1)->text(1),
                  u"提成编号:CW1;工号:1001;员工满意提成更新成功!"_s);
        // The bill is not checked out: its line is not a commission of the period yet.
        EXPECT_EQ(shown.Lines().RecordCount(), 0);
        exec(u"UPDATE T_RECEIVE SET F_CHECKOUTID = 'K1' WHERE F_ID = 'R1'"_s);
        shown.RefreshClick();
        ASSERT_EQ(shown.Lines().RecordCount(), 1);
        EXPECT_EQ(shown.Lines().FieldByName(u"F_CONSUMEWORKERID"_s)->AsString(), u"CW1"_s);
        EXPECT_EQ(shown.Lines().FieldByName(u"F_SATISFIEDMONEY"_s)->AsCurrency(), Currency(5));
        EXPECT_EQ(shown.Lines().FieldByName(u"F_SATISFIEDMONEY"_s)->DisplayText(), u"5.00"_s);
        EXPECT_EQ(shown.Lines().FieldByName(u"F_ROOMID"_s)->DisplayText(),
                  GetRoomShowIDByID(u"0010001"_s));
        EXPECT_FALSE(shown.cbbShop->DisplayText().isEmpty());
        shown.resize(1366, 768);
        saveScreenshot(shown, u"ShowSatisfyCardForm"_s);
    }
    EXPECT_EQ(logTexts(), (QStringList{u"提成编号:CW1;工号:1001;员工满意提成展示成功!"_s,
                                       u"提成编号:CW1;工号:1001;员工满意提成更新成功!"_s}));
    // Not that line's technician; a card of no line; noise.
    scanner->Feed(scan(u"CW1"_s, u"2001"_s, false));
    scanner->Feed(QByteArray(10 * 1024, 'x'));
    EXPECT_EQ(logTexts().last(), u"提成编号:CW1;工号:2001;数据库视图中不存在!"_s);
    EXPECT_EQ(logTexts().size(), 3);

    // A server lost inside a scan is the scan's line; the scanner keeps running.
    TestServer::removePool();
    scanner->Feed(card);
    EXPECT_TRUE(logTexts().last().startsWith(u"提成编号:CW1;工号:1001;出错:"_s))
        << logTexts().last().toStdString();
    server.installPool(4, 5000);
    scanner->Feed(card);
    EXPECT_EQ(logTexts().last(), u"提成编号:CW1;工号:1001;员工满意提成更新成功!"_s);

    form.PortClick();
    EXPECT_FALSE(scanner->IsOpen());
    EXPECT_EQ(form.btnPort->text(), u"打开端口"_s);
    EXPECT_TRUE(form.cbbPort->isEnabled());
}

// The lists' positions and a typed baud rate are kept; closing only hides the window.
TEST_F(SatisfyCardWindowsTest, TheSettingsAreKeptAndClosingHides)
{
    {
        TI2DCodeForm form;
        form.show();
        form.cbbPort->setCurrentIndex(2);
        form.cbbBaudRate->setEditText(u"19200"_s);
        form.cbbParity->setCurrentIndex(2);
        form.SaveClick();
        EXPECT_EQ(boxes.lastText(), u"保存本次配置结果成功！"_s);
        form.resize(1366, 768);
        saveScreenshot(form, u"I2DCodeForm"_s);
        form.close();
        EXPECT_FALSE(form.isVisible());
    }
    EXPECT_TRUE(QFile::exists(dir.filePath(u"BackgroundGridIni/I2DCodeForm.INI"_s)));
    TI2DCodeForm again;
    EXPECT_EQ(again.cbbPort->currentText(), u"3"_s);
    EXPECT_EQ(again.cbbBaudRate->currentText(), u"19200"_s);
    EXPECT_EQ(again.cbbParity->currentText(), u"偶校验"_s);
    again.StartDevice();
    EXPECT_EQ(scanner->Opened.Port, 3);
    EXPECT_EQ(scanner->Opened.BaudRate, u"19200"_s);
    EXPECT_EQ(scanner->Opened.Parity, 2);
}

// Item mode: the satisfaction item goes on the guest's bill through a cashier of its own; the
// cashier the desk has open keeps its unsaved line, and a second scan adds nothing.
TEST_F(SatisfyCardWindowsTest, ItemModeLeavesTheDesksCashierAlone)
{
    gShopWorkerQueueParameter.SatisfyCardType = 1;
    // The station's worker list names the technician's headship.
    CdsDSSM->cdsWorkerAllNatural->SetData(TWorkerRuleClient().GetAllNatural(true));
    IClassicCashier& desk = TClassicCashierGateway::Cashier();
    desk.SetReceiveID(u"R1"_s);
    ASSERT_FALSE(
        desk.AppendConsume(u"0003"_s, true, u"001-0002"_s, u"01"_s, false, false, false, {})
            .isEmpty());
    const int deskLines = desk.Consume().RecordCount();

    TI2DCodeForm form;
    form.StartDevice();
    scanner->Feed(scan(u"CW1"_s, u"1001"_s, true) + scan(u"CW1"_s, u"1001"_s, true));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_RECEIVEID = 'R1' AND "
                    u"F_GOODSID = '0002' AND F_SATISFYCOMSUMEWORKERID = 'CW1'"_s),
              1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_GOODSID = '0003'"_s), 0);
    EXPECT_EQ(desk.Consume().RecordCount(), deskLines);
    EXPECT_EQ(logTexts(),
              (QStringList{u"提成编号:CW1;工号:1001;新增满意项目成功"_s,
                           u"提成编号:CW1;工号:1001;新增满意项目出错: 满意项目已经存在"_s}));
    // A card that is not a statistic card still works in commission mode.
    scanner->Feed(scan(u"CW1"_s, u"1001"_s, false));
    EXPECT_EQ(logTexts().last(), u"提成编号:CW1;工号:1001;已经存在非常满意提成"_s);
}

// The serial port itself: a pty stands in for the scanner, the window's port on its slave
// side; a scan written in two halves is one scan.
TEST_F(SatisfyCardWindowsTest, AScanSplitOnTheSerialLineIsOneScan)
{
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const QString slave = QString::fromLocal8Bit(ptsname(master));
    QDir().mkpath(dir.filePath(u"BackgroundGridIni"_s));
    {
        QFile ini(dir.filePath(u"BackgroundGridIni/I2DCodeForm.INI"_s));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Ports]\n1=" + slave.toUtf8() + "\n");
    }
    TI2DCodeForm::SetScannerFactory({});
    TI2DCodeForm form;
    form.StartDevice();
    ASSERT_EQ(form.btnPort->text(), u"关闭端口"_s) << slave.toStdString();
    const QByteArray card = scan(u"CW1"_s, u"1001"_s, false);
    ASSERT_EQ(::write(master, card.constData(), 20), 20);
    QTest::qWait(100);
    ASSERT_EQ(::write(master, card.constData() + 20, card.size() - 20), card.size() - 20);
    const QString credited =
        u"SELECT COUNT(*) FROM T_WORKERSATISFIED WHERE F_CONSUMEWORKERID = 'CW1'"_s;
    for (int waited = 0; waited < 5000 && count(credited) == 0; waited += 20)
        QTest::qWait(20);
    EXPECT_EQ(count(credited), 1);
    EXPECT_EQ(logTexts(), QStringList{u"提成编号:CW1;工号:1001;员工满意提成展示成功!"_s});
    form.PortClick();
    ::close(master);
}

} // namespace
