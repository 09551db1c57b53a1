/*
 * Plays a shop's reward rules from setup to payout: windows are opened through the menu
 * dispatcher, worked by handlers registered beforehand, and the results read back from the
 * database. The fixture supplies a finished bill and a pseudo terminal, and bytes written to its
 * master side reach the station as if a scanner had sent them. The first test needs its order
 * kept: rule, open port, card, then the list and the log.
 */
#include "EveningDesk.h"

#include "Currency.h"
#include "DateTime.h"
#include "FormRegistry.h"
#include "MainCommandDispatcher.h"
#include "Worker/SatisfyCardFrm.h"
#include "Worker/SatisfyRuleFrm.h"
#include "dataset/ClientDataSet.h"
#include "grid/DataSetGrid.h"
#include "store/Store.h"
#include "store/StoreDriver.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTreeWidget>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace EveningSatisfyCardSteps {

// A guest's bill checked out today with technician 1001 (archive 001-0001) on item 0001; the
// scanner on a pty whose slave side is the station's port 1.
class EveningSatisfyCard : public EveningDesk
{
protected:
    // The three rows form a chain that a card is traced along: technician line SW1 belongs to
    // consumption SC1, which belongs to bill SR1, checked out as SK1. The scanner's ini is written
    // only if the pty could be opened and unlocked.
    void SetUp() override
    {
        EveningDesk::SetUp();
        const QDateTime opened = Clock::currentDateTime().addSecs(-3600);
        // Turns whole units into the value the current store driver expects for a money column, so
        // the same inserts serve either dialect.
        const auto money = [this](qint64 units) {
            return server->server().store().driver().moneyValue(Currency(units));
        };
        exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, F_EARNEST, "
             u"F_USERID, F_ISSTROKECARD, F_CHECKOUTID) "
             u"VALUES ('SR1', '001', '0010001', ?, 1, ?, 'admin', 0, 'SK1')"_s,
             {opened, money(0)});
        // The service starts with the bill an hour ago and lasts 3000 seconds, so it ended ten
        // minutes before now. Its item 0001 is the one the rule S1 will name.
        exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_STARTDATETIME, "
             u"F_ENDDATETIME, F_ENTERDATETIME, F_AMOUNT, F_PRICE, F_GATHERINGSUM, F_USERID) "
             u"VALUES ('SC1', 'SR1', '0001', ?, ?, ?, ?, ?, ?, 'admin')"_s,
             {opened, opened.addSecs(3000), opened, money(1), money(98), money(98)});
        exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_HEADSHIPID, F_WORKERID, "
             u"F_ISNAMED, F_MONEYFACTOR, F_DEDUCTFACTOR, F_DEDUCTTYPE) "
             u"VALUES ('SW1', 'SC1', '01', '001-0001', 0, ?, ?, '1')"_s,
             {money(1), money(1)});
        // O_NOCTTY keeps the pty from becoming the test process's controlling terminal.
        master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0) {
            QDir().mkpath(station + u"BackgroundGridIni"_s);
            QFile ini(station + u"BackgroundGridIni/I2DCodeForm.INI"_s);
            // ptsname gives the path of the slave side, which the station opens as port 1; it has
            // to be on disk before the scanner window reads its ports.
            if (ini.open(QIODevice::WriteOnly))
                ini.write("[Ports]\n1=" + QByteArray(ptsname(master)) + "\n");
        }
    }
    void TearDown() override
    {
        if (master >= 0)
            ::close(master);
        EveningDesk::TearDown();
    }
    // The first money column of a query as the store keeps it, on either dialect.
    Currency storedMoney(const QString& sql)
    {
        // A missing row or an unreadable amount comes back as -1, which no check here expects, so
        // it cannot pass for a real sum such as 0 or 5.
        Store& store = server->server().store();
        QSqlQuery q = store.exec(sql);
        return q.next() ? store.driver().readMoney(q.value(0)).value_or(Currency(-1))
                        : Currency(-1);
    }
    // Stays -1 until a pty is opened; TearDown closes only a descriptor that is zero or above.
    int master = -1;
};

} // namespace EveningSatisfyCardSteps

using EveningSatisfyCardSteps::EveningSatisfyCard;

// The manager sets up the rule "S1" in "满意卡提成设置": item 0001 found by its number and
// moved with Enter, the reward 5. The cashier opens the scanner's port in "二维码扫描枪设置";
// the guest's card arrives in two halves; its technician line is credited the rule's 5,
// "满意卡提成浏览" lists it with the scan's line, and the day log holds that line.
TEST_F(EveningSatisfyCard, AScannedCardCreditsTheTechnician)
{
    ASSERT_GE(master, 0);
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    QWidget desk;
    TMainCommandDispatcher menu{&desk};
    answer({u"SatisfyCardBrowseForm"_s, u"108-SatisfyCardBrowseForm"_s, [](QWidget& aWindow) {
                // This click opens the editor, which the handler registered next fills, saves and
                // closes; only then is the rule count below read, and it must be 1.
                QTest::mouseClick(button(aWindow, u"新增"_s), Qt::LeftButton);
                auto* w = qobject_cast<TSatisfyCardBrowseForm*>(&aWindow);
                ASSERT_NE(w, nullptr);
                ASSERT_EQ(w->Rules().RecordCount(), 1);
                EXPECT_EQ(w->Rules().FieldByName(u"F_CONTACTITEM"_s)->AsString(), u"0001"_s);
                shot(aWindow, u"108-SatisfyCardBrowseForm"_s);
                aWindow.close();
            }});
    answer({u"SatisfyCardEdiTForm"_s, u"109-SatisfyCardEdiTForm"_s, [](QWidget& aWindow) {
                auto* w = qobject_cast<TSatisfyCardEdiTForm*>(&aWindow);
                ASSERT_NE(w, nullptr);
                QTest::keyClicks(w->edtID, u"S1"_s);
                // Selecting first makes the typed 5 replace whatever the field holds instead of
                // being added to it.
                w->edtMoney->selectAll();
                QTest::keyClicks(w->edtMoney, u"5"_s);
                QTest::keyClicks(w->picker->edtGoodsID, u"0001"_s);
                QTest::keyClick(w->picker->edtGoodsID, Qt::Key_Return);
                ASSERT_EQ(w->picker->lbSelected->count(), 1);
                shot(aWindow, u"109-SatisfyCardEdiTForm"_s);
                QTest::mouseClick(w->btnSave, Qt::LeftButton);
                EXPECT_TRUE(w->edtID->text().isEmpty()) << "the next new rule";
                aWindow.close();
            }});
    menu.Run(u"mmiSatisfyCardClick"_s, u"满意卡提成设置"_s);
    EXPECT_TRUE(answered());
    EXPECT_EQ(text(u"SELECT F_CONTACTITEM FROM T_SATISFYCARD WHERE F_ID = 'S1'"_s), u"0001"_s);
    EXPECT_EQ(storedMoney(u"SELECT F_MONEY FROM T_SATISFYCARD WHERE F_ID = 'S1'"_s), Currency(5));
    // The scanner's window is the run's one window, shown beside the desk; one an earlier road
    // left behind read another station's ports, so this desk's is made afresh.
    TMainCommandDispatcher::Free(TMainCommandDispatcher::MenuWindow(u"N104Click"_s));
    menu.Run(u"N104Click"_s, u"二维码扫描枪设置"_s);
    // Ensure is asked for the same menu window that Run has just shown, which gives the test a
    // pointer to it.
    auto* scanner = qobject_cast<TI2DCodeForm*>(
        TMainCommandDispatcher::Ensure(TMainCommandDispatcher::MenuWindow(u"N104Click"_s), &desk));
    ASSERT_NE(scanner, nullptr);
    EXPECT_EQ(scanner->windowTitle(), u"二维码扫描枪设置"_s);
    QTest::mouseClick(scanner->btnPort, Qt::LeftButton);
    EXPECT_EQ(scanner->btnPort->text(), u"关闭端口"_s);
    shot(*scanner, u"110-I2DCodeForm"_s);
    // Closing only hides the window: the pointer is still used on the next line, and the card sent
    // afterwards must still be read through the open port.
    scanner->close();
    EXPECT_FALSE(scanner->isVisible());

    // The payload names the technician line first and the number 1001 second, and travels as
    // Base64 inside the Kiv element.
    const QByteArray card =
        "<Kiv Command=\"SatisfyCard\">" + QByteArray("SW1,1001,1").toBase64() + "</Kiv>";
    // Fifteen bytes end just after the S of SatisfyCard, in the middle of the attribute value, so
    // the reader must keep the piece until the rest arrives.
    ASSERT_EQ(::write(master, card.constData(), 15), 15);
    // Runs the event loop so that the first piece can be delivered on its own; written back to
    // back, the two could arrive as one.
    QTest::qWait(50);
    ASSERT_EQ(::write(master, card.constData() + 15, card.size() - 15), card.size() - 15);
    ASSERT_TRUE(waitFor([this] {
        return text(u"SELECT COUNT(*) FROM T_WORKERSATISFIED WHERE F_CONSUMEWORKERID = 'SW1'"_s) ==
               u"1"_s;
    }));
    // The amount follows from the chain: SW1 leads to SC1, whose item 0001 is the contact item of
    // rule S1, whose reward is 5.
    EXPECT_EQ(
        storedMoney(u"SELECT F_MONEY FROM T_WORKERSATISFIED WHERE F_CONSUMEWORKERID = 'SW1'"_s),
        Currency(5));

    // One expected text serves both the window's log list and the day's file. The handler holds it
    // by reference, which is sound because it runs within the menu call below.
    const QString line = u"提成编号:SW1;工号:1001;员工满意提成展示成功!"_s;
    answer({u"ShowSatisfyCardForm"_s, u"111-ShowSatisfyCardForm"_s, [&line](QWidget& aWindow) {
                auto* w = qobject_cast<TShowSatisfyCardForm*>(&aWindow);
                ASSERT_NE(w, nullptr);
                EXPECT_EQ(w->windowTitle(), u"满意卡提成浏览"_s);
                TClientDataSet& lines = w->Lines();
                ASSERT_EQ(lines.RecordCount(), 1);
                EXPECT_EQ(lines.FieldByName(u"F_CONSUMEWORKERID"_s)->AsString(), u"SW1"_s);
                EXPECT_EQ(lines.FieldByName(u"F_CHECKOUTID"_s)->AsString(), u"SK1"_s);
                EXPECT_EQ(lines.FieldByName(u"F_SATISFIEDMONEY"_s)->AsCurrency(), Currency(5));
                ASSERT_EQ(w->lvLog->topLevelItemCount(), 1);
                EXPECT_EQ(w->lvLog->topLevelItem(0)->text(1), line);
                shot(*w, u"111-ShowSatisfyCardForm"_s);
                w->close();
            }});
    menu.Run(u"mmiShowSatisfyClick"_s, u"满意卡提成浏览"_s);
    EXPECT_TRUE(answered());

    QFile log(station + u"LocalData/Satisfy "_s + Clock::currentDate().toString(u"yyyy-MM-dd"_s) +
              u".Log"_s);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    // The entry is matched together with the separator before it; what stands ahead of that
    // separator is not compared.
    EXPECT_TRUE(logged.contains(u'|' + line)) << logged.toStdString();
}

// The manager gives item 0001 two points for a named clock in "PK积分设置浏览", and card type
// 01 three points for a recharge; a second recharge rule of that card type is refused.
TEST_F(EveningSatisfyCard, PKPointsRules)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    QWidget desk;
    TMainCommandDispatcher menu{&desk};
    answer({u"GoodsScoreRuleBrowseForm"_s, u"112-GoodsScoreRuleBrowseForm"_s,
            [this](QWidget& aWindow) {
                auto* w = qobject_cast<TGoodsScoreRuleBrowseForm*>(&aWindow);
                ASSERT_NE(w, nullptr);
                // Opens the rule editor, which is answered by the second handler; the goods rule
                // must be listed before the test moves to the card type tab.
                QTest::mouseClick(button(aWindow, u"新增"_s), Qt::LeftButton);
                ASSERT_EQ(w->Rules().RecordCount(), 1);
                w->tabs->setCurrentIndex(1);
                const QString type = w->cbbCardType->itemText(1);
                // Both passes enter the same card type and score. The first is stored, the second
                // must bring the refusal, and the count of 1 at the end shows that nothing was
                // added.
                for (int i = 0; i < 2; ++i) {
                    QTest::mouseClick(button(aWindow, u"新增"_s), Qt::LeftButton);
                    w->cbbCardType->setCurrentIndex(1);
                    // Setting the index from code does not emit activated, which Qt sends only for
                    // a user's choice, so the signal is raised by hand.
                    w->cbbCardType->activated(1);
                    QTest::keyClicks(w->edtSupplementScore, u"3"_s);
                    QTest::mouseClick(button(aWindow, u"保存"_s), Qt::LeftButton);
                }
                EXPECT_TRUE(
                    boxes.lastText().endsWith(u"卡类型: "_s + type + u"\r已经存在不能重复添加！"_s))
                    << boxes.lastText().toStdString();
                // Drops the entry the refused second save left open before the window is closed.
                QTest::mouseClick(button(aWindow, u"取消"_s), Qt::LeftButton);
                shot(aWindow, u"112-GoodsScoreRuleBrowseForm"_s);
                aWindow.close();
            }});
    answer({u"GoodsScoreRuleEditForm"_s, u"113-GoodsScoreRuleEditForm"_s, [](QWidget& aWindow) {
                auto* w = qobject_cast<TGoodsScoreRuleEditForm*>(&aWindow);
                ASSERT_NE(w, nullptr);
                w->cbbClockType->setCurrentText(u"点钟"_s);
                // As with the card type, a text set from code emits no textActivated, so the form
                // is told explicitly.
                w->cbbClockType->textActivated(u"点钟"_s);
                QTest::keyClicks(w->edtScore, u"2"_s);
                QTest::keyClicks(w->picker->edtGoodsID, u"0001"_s);
                QTest::keyClick(w->picker->edtGoodsID, Qt::Key_Return);
                shot(aWindow, u"113-GoodsScoreRuleEditForm"_s);
                QTest::mouseClick(w->btnSave, Qt::LeftButton);
                aWindow.close();
            }});
    menu.Run(u"mmPKRuleClick"_s, u"PK积分设置浏览"_s);
    EXPECT_TRUE(answered());
    EXPECT_EQ(text(u"SELECT F_GoodsID || '|' || F_ClockType FROM T_GoodsScoreRule"_s),
              u"0001|点钟"_s);
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_SupplementScoreRule"_s), u"1"_s);
}
