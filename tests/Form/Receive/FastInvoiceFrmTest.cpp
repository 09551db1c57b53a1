/*
 * Drives the fast invoice window over the demo shop and checks what it leaves in the database, in
 * its two tables and in the queue of voice announcements. The fixture prepares voice texts, tags
 * and rooms before a test builds its form; a test then fills the edits or puts a card in the fake
 * issuer and calls the form's handlers directly. A new bill is known by the id in column 0 of
 * vleReceive, and that id is the key for the queries that follow. The rules for open tags, group
 * numbers and deletion limits are tested on TFastInvoiceLogic without a window.
 */
#include "Receive/FastInvoiceFrm.h"
#include "Cash/CashFrm.h"
#include "Receive/FastInvoiceLogic.h"
#include "ScopedClassicCashier.h"

#include "DemoShopWindowTest.h"
#include "Screenshot.h"

#include "AppInfo.h"
#include "CardReaders.h"
#include "CheckoutGateway.h"
#include "DateTime.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "datamodules/SharedDataModules.h"
#include "datamodules/SharedMemoryDataUnt.h"
#include "proxies/HandBrandRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "relay/KivServiceDefineUnt.h"
#include "relay/KivSpeakOption.h"
#include "relay/KivTcpClientUnt.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The window over the demo shop; its announcements stay queued for reading (nobody listens
// on the relay port) and card readers are fakes.
class FastInvoiceTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        // The base goes first because the statements below already use its store.
        DemoShopWindowTest::SetUp();
        // The bracketed part is a placeholder for the tag's short number: with tag 003 this text
        // is queued as "003开单".
        gSpeakOption.FastInvoiceReceiveOpen = u"[手牌号]开单"_s;
        gSpeakOption.FastInvoiceReceiveOpened = u"[手牌号]已开单"_s;
        gSpeakOption.FastInvoiceCheckout = u"[手牌号]已结帐"_s;
        gSoundDeviceList.load({{u"1"_s, u"前台电脑"_s, u"扬声器A"_s}});
        gPlaySoundList.load(
            {{u"快速开单_已开单"_s, u"1"_s, 1, 0}, {u"快速开单_已结帐"_s, u"1"_s, 1, 0}});
        // Gives each tag a lock card made of L and its short number, so card L006 means tag 006 in
        // the swipe tests. It has to run before the tag list is fetched below, or the list would
        // hold the earlier card ids.
        store().exec(u"UPDATE T_HANDBRAND SET F_CABINETLOCKCARDID = 'L' || F_SHOWID"_s);
        THandBrandRuleClient tags;
        CdsDSSM->cdsHandBrandByShop->SetData(tags.GetByShopIDForSearch(u"001"_s));
        TRoomRuleClient rooms;
        CdsDSSM->cdsRoom->SetData(rooms.GetByShopID(u"001"_s));
        CdsDSSM->cdsRoomByShop->SetData(rooms.GetByShopID(u"001"_s));
    }
    // Returns the first column of the first row, or -1 when the query yields no row, so a missing
    // result cannot pass for a count of 0.
    int count(const QString& sql, const QVariantList& args = {})
    {
        QSqlQuery q = store().exec(sql, args);
        return q.next() ? q.value(0).toInt() : -1;
    }
    // The voices sent since the last call: "command:text".
    QStringList voices()
    {
        // The queue is read without being emptied, so the reading resumes at the position kept in
        // seen. A line with command 26 and content "003开单" comes out as "26:003开单".
        QStringList out;
        const QStringList lines = client->queuedLines();
        for (qsizetype i = seen; i < lines.size(); ++i) {
            const TKivServiceData d = TKivService::DecKivServiceData(lines.at(i));
            out << QString::number(int(d.Command)) + u':' + d.Content;
        }
        seen = lines.size();
        return out;
    }
    // Opens a bill as the OK button does and returns its id, or an empty string when no row was
    // added, which is how the tests recognise a refusal. Both edits are overwritten, so an empty
    // room argument also removes a room kept from the bill before.
    QString open(TFastInvoiceForm& form, const QString& room, const QString& tag)
    {
        form.edtRoomID->setText(room);
        form.edtHandBrand->setText(tag);
        const int before = form.vleReceive->rowCount();
        form.bbtnOKClick();
        if (form.vleReceive->rowCount() == before)
            return {};
        // New bills are expected at the end of the table, hence the last row.
        return form.vleReceive->item(form.vleReceive->rowCount() - 1, 0)->text();
    }

    // Number of queued lines already handed out by voices(); it starts at 0 in each test because
    // gtest builds a new fixture object for each.
    qsizetype seen = 0;
};

// A bill's text is room/tag/group, and only the middle part may match as a whole. In "101/12/" the
// tag is 12, so 1 and 2 are refused although they occur in it, and so is the room 101. In
// "/7/0930K" the room is empty, 7 is the tag and 0930K the group.
TEST(FastInvoiceLogicTest, AHandTagIsOpenOnlyWhenItsOwnPartMatches)
{
    TFastInvoiceLogic logic;
    logic.AddBill(u"B1"_s, u"101/12/"_s);
    logic.AddBill(u"B2"_s, u"/7/0930K"_s);
    const std::pair<QString, bool> cases[] = {{u"12"_s, true}, {u"1"_s, false},
                                              {u"2"_s, false}, {u"7"_s, true},
                                              {u"101"_s, false}, {u"0930K"_s, false},
                                              {QString(), false}};
    for (const auto& [tag, open] : cases)
        EXPECT_EQ(logic.IsHandBrandInBillList(tag), open) << tag.toStdString();
}

TEST(FastInvoiceLogicTest, GroupNumbersAndDeletionLimits)
{
    // Hour and minute are padded to two digits each, then comes the letter: 9:05 with Q gives
    // 0905Q. The call without arguments has no fixed time or letter, so only its shape is checked.
    EXPECT_EQ(TFastInvoiceLogic::NewJoinID(QTime(9, 5), u'Q'), u"0905Q"_s);
    EXPECT_TRUE(QRegularExpression(u"^\\d{4}[A-Z]$"_s).match(TFastInvoiceLogic::NewJoinID()).hasMatch());
    const TDateTime opened = TDateTime::fromDateTime(QDateTime(QDate(2026, 5, 1), QTime(10, 0)));
    struct Case {
        int limit;
        int minutesLater;
        QString refusal;
    };
    // An empty refusal means the bill may be deleted. A limit of 0 or below forbids deletion
    // altogether; with a limit of 5 the fifth minute still passes and the sixth is refused.
    const Case cases[] = {
        {0, 0, u"系统不允许删除接待单，如有需要删除，请联系管理员设置."_s},
        {-3, 0, u"系统不允许删除接待单，如有需要删除，请联系管理员设置."_s},
        {5, 5, QString()},
        {5, 6, u"接待时间已经超过系统设置的可删除时间[5]分钟，不可以删除."_s},
    };
    // addSecs takes seconds, so 6 minutes later becomes 360.
    for (const Case& c : cases)
        EXPECT_EQ(TFastInvoiceLogic::DeleteRefusal(c.limit, opened,
                                                   opened.addSecs(c.minutesLater * 60)),
                  c.refusal)
            << c.limit << " " << c.minutesLater;
}

TEST_F(FastInvoiceTest, AHandTagOpensASavedBillAndIsAnnounced)
{
    TFastInvoiceForm form;
    form.resize(460, 365);
    form.show();
    // Three identifiers of one tag meet here: the card number typed in, the id 00100003 stored in
    // the bill and the short number 003 shown and spoken.
    const QString bill = open(form, QString(), u"0010000003"_s); // swiped by its card
    ASSERT_FALSE(bill.isEmpty());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECEIVE WHERE F_ID = ? AND F_HANDBRANDID = ?"_s,
                    {bill, u"00100003"_s}),
              1);
    // The slashes stay when room and group are empty, so the tag keeps its middle place.
    EXPECT_EQ(form.vleReceive->item(0, 1)->text(), u"/003/"_s);
    EXPECT_EQ(voices(), QStringList{u"26:003开单"_s});
    EXPECT_TRUE(form.edtHandBrand->text().isEmpty());

    // Into one room with a group, the room kept for the next tag.
    form.chkClearRoomID->setChecked(true);
    // Plus in the room edit makes a group number, and a second Plus drops it again. Without a
    // group edtJoinID holds its hint text, not an empty string, as the check after the second key
    // shows.
    QTest::keyClick(form.edtRoomID, Qt::Key_Plus);
    const QString group = form.edtJoinID->text();
    EXPECT_TRUE(QRegularExpression(u"^\\d{4}[A-Z]$"_s).match(group).hasMatch());
    ASSERT_FALSE(open(form, u"101"_s, u"004"_s).isEmpty());
    EXPECT_EQ(form.edtRoomID->text(), u"101"_s);
    ASSERT_FALSE(open(form, form.edtRoomID->text(), u"005"_s).isEmpty());
    // Row 2 is the third bill; tags 003 and 004 took rows 0 and 1. It carries the kept room as
    // well as the group.
    EXPECT_EQ(form.vleReceive->item(2, 1)->text(), u"101/005/"_s + group);
    QTest::keyClick(form.edtRoomID, Qt::Key_Plus);
    EXPECT_EQ(form.edtJoinID->text(), u"按小键盘[+]号组团"_s);
    QTest::keyClick(form.edtRoomID, Qt::Key_Asterisk);
    EXPECT_TRUE(form.edtRoomID->text().isEmpty());
    saveScreenshot(form, u"FastInvoiceForm"_s);

    // Wrong input is refused with its text and opens nothing.
    EXPECT_TRUE(open(form, u"999"_s, QString()).isEmpty());
    EXPECT_EQ(boxes.lastText(), u"您输入的房间店号错误,请检查!"_s);
    EXPECT_TRUE(open(form, QString(), u"nope"_s).isEmpty());
    EXPECT_EQ(boxes.lastText(), u"您输入的手牌错误,请检查! \r可下载数据再重试。"_s);
}

TEST_F(FastInvoiceTest, ASwipedTagCheckedOutMeanwhileIsAnnouncedInsteadOfOpened)
{
    // Declared before the form so that the fake devices are destroyed after it.
    TFakeCardDevices fakes;
    gShopWorkerQueueParameter.CabinetLockType = 1;
    TFastInvoiceForm form;
    // Tag 006 was checked out a minute ago.
    store().exec(u"INSERT INTO T_CHECKOUT (F_ID, F_SHOPID, F_DATETIME) VALUES ('K1', '001', ?)"_s,
                 {Clock::currentDateTime().addSecs(-60)});
    store().exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_HANDBRANDID, F_CHECKOUTID, "
                 u"F_DATETIME) VALUES ('R6', '001', '00100006', 'K1', ?)"_s,
                 {Clock::currentDateTime().addSecs(-600)});
    // The timer's handler is called directly, so the test does not wait for a tick.
    form.tmrGetCheckoutHandbrandTimer();
    ASSERT_EQ(form.vleChekcout->rowCount(), 1);
    EXPECT_EQ(form.vleChekcout->item(0, 0)->text(), u"006"_s);
    form.tmrGetCheckoutHandbrandTimer(); // once per tag, the watch moved on
    EXPECT_EQ(form.vleChekcout->rowCount(), 1);

    // This card resolves to tag 006 through the lock card ids written in SetUp. The swipe takes
    // the tag off the checked-out list and announces it with command 25, and no bill is opened.
    fakes.rfCardIssuer->card = u"L006"_s;
    form.ReadCabinetLockCard(true, 1);
    EXPECT_EQ(form.edtHandBrand->text(), u"006"_s);
    EXPECT_EQ(form.vleChekcout->rowCount(), 0);
    EXPECT_EQ(form.vleReceive->rowCount(), 0);
    EXPECT_EQ(voices(), QStringList{u"25:006已结帐"_s});

    // A tag opened here is announced as open, not opened twice.
    ASSERT_FALSE(open(form, QString(), u"007"_s).isEmpty());
    // Discards the announcement of the opening, so the last check sees just the one caused by the
    // swipe.
    voices();
    form.edtHandBrand->clear();
    fakes.rfCardIssuer->card = u"L007"_s;
    form.ReadCabinetLockCard(true, 1);
    EXPECT_EQ(form.vleReceive->rowCount(), 1);
    EXPECT_EQ(voices(), QStringList{u"26:007已开单"_s});
}

TEST_F(FastInvoiceTest, TheCabinetCardIsWrittenAgainUntilTheIssuerTakesIt)
{
    TFakeCardDevices fakes;
    gShopWorkerQueueParameter.IsUseCabinetLock = true;
    gShopWorkerQueueParameter.CabinetLockType = 2;
    // Two failures followed by a success make three identical calls, each with the lock card and
    // the short number of tag 008.
    fakes.rfCardIssuer->failures = 2;
    TFastInvoiceForm form;
    form.show();
    ASSERT_FALSE(open(form, QString(), u"008"_s).isEmpty());
    EXPECT_EQ(fakes.rfCardIssuer->calls,
              (QStringList{u"issue:L008:008"_s, u"issue:L008:008"_s, u"issue:L008:008"_s}));
    EXPECT_TRUE(form.lblError->isHidden());
    EXPECT_FALSE(form.pnlAWoke->isHidden());
}

TEST_F(FastInvoiceTest, DeletingTakesTheBillAndItsLinesWithinTheLimit)
{
    TFastInvoiceForm form;
    const QString bill = open(form, u"101"_s, u"009"_s);
    ASSERT_FALSE(bill.isEmpty());
    // The worker row refers to the consumption line C9 and not to the bill, so deleting the bill
    // has to reach it through that line.
    store().exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID) VALUES ('C9', ?, '0003')"_s,
                 {bill});
    store().exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_WORKERID) "
                 u"VALUES ('W9', 'C9', '001-0001')"_s);
    // The delete handler works on the current row, so the bill must be selected first.
    form.vleReceive->setCurrentCell(0, 0);
    gShopWorkerQueueParameter.ShoesBarDelReceiveMinute = 0;
    form.pmmiDeleteClick();
    EXPECT_EQ(boxes.lastText(), u"系统不允许删除接待单，如有需要删除，请联系管理员设置."_s);
    EXPECT_EQ(form.vleReceive->rowCount(), 1);

    // The bill was opened moments ago, well inside 10 minutes, so the same click now succeeds.
    gShopWorkerQueueParameter.ShoesBarDelReceiveMinute = 10;
    form.pmmiDeleteClick();
    EXPECT_EQ(form.vleReceive->rowCount(), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECEIVE WHERE F_ID = ?"_s, {bill}), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_ID = 'C9'"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CONSUMEWORKER WHERE F_ID = 'W9'"_s), 0);
}

// With the classic cashier in the program the fast bill is its new bill, opened unseen: the
// check-in item and the room's charge, line for line as the cashier opens a bill on the room.
TEST_F(FastInvoiceTest, TheBillIsTheClassicCashiersNewBillOfTheRoom)
{
    // The charge rule below is keyed by room type, so the type of room 0010003 is read from the
    // shop's own data.
    const QString roomType = [&] {
        QSqlQuery q = store().exec(u"SELECT F_ROOMTYPEID FROM T_ROOM WHERE F_ID = '0010003'"_s);
        return q.next() ? q.value(0).toString() : QString();
    }();
    ASSERT_FALSE(roomType.isEmpty());
    // The rule spans minutes 0 to 1440, a full day, and charges goods 0037.
    store().exec(u"INSERT INTO T_ROOMCOSTTYPE (F_AUTOID, F_GOODSID, F_ROOMTYPEID, F_STARTMINUTE, "
                 u"F_ENDMINUTE, F_SHOPID) VALUES (1, '0037', ?, 0, 1440, '001')"_s,
                 {roomType});
    GetLocalData({}, dir.path());
    gSystemParameter.IsRoomCost = true;
    gSystemParameter.CheckInStartGoods = u"0001"_s;
    gShopWorkerQueueParameter.EnableNewCheckout = true;
    gShopWorkerQueueParameter.IsAllowSetHandBrandNull = true;
    gShopWorkerQueueParameter.IsNullConsumeWorker = true;
    gShopWorkerQueueParameter.IsUseCabinetLock = false;
    // The technician entry the check-in item asks for is closed unanswered.
    const TScopedClassicCashier installedCashier;
    // Turns a bill's lines into text such as "0001 98x1=98" followed by the room charge flag.
    // Sorting by goods makes two bills comparable whatever order their lines were inserted in.
    const auto linesOf = [&](const QString& aBill) {
        QStringList out;
        QSqlQuery q = store().exec(
            u"SELECT F_GOODSID, F_PRICE, F_AMOUNT, F_GATHERINGSUM, F_ISROOMCOST FROM T_CONSUME "
            u"WHERE F_RECEIVEID = ? ORDER BY F_GOODSID"_s,
            {aBill});
        while (q.next())
            out << u"%1 %2x%3=%4 %5"_s.arg(
                q.value(0).toString(), store().driver().readMoney(q.value(1))->toString(),
                store().driver().readMoney(q.value(2))->toString(),
                store().driver().readMoney(q.value(3))->toString(), q.value(4).toString());
        return out;
    };
    TFastInvoiceForm form;
    form.show();
    const QString fast = open(form, u"103"_s, QString());
    ASSERT_FALSE(fast.isEmpty()) << boxes.lastText().toStdString();
    // The cashier window may exist by now, but it must not be visible.
    EXPECT_FALSE(TCashForm::Instance() && TCashForm::Instance()->isVisible());

    IClassicCashierBill* cashier = TClassicCashierGateway::BillWindow();
    ASSERT_TRUE(cashier);
    cashier->SetTile(true, u"0010003"_s);
    ASSERT_TRUE(cashier->OpenBill(QString(), false));
    auto* cash = dynamic_cast<TCashForm*>(cashier);
    ASSERT_TRUE(cash);
    bool added = false;
    ASSERT_TRUE(cash->SaveReceiveAndConsume(false, added, false, QString()))
        << boxes.lastText().toStdString();
    const QString classic = cashier->ReceiveID();
    // Two different ids prove that the comparison below is not of one bill with itself.
    ASSERT_NE(classic, fast);
    const QStringList lines = linesOf(fast);
    EXPECT_EQ(lines, linesOf(classic));
    // Stops the test before lines[0] and lines[1] are read from a shorter list.
    ASSERT_EQ(lines.size(), 2) << lines.join(u", "_s).toStdString();
    EXPECT_TRUE(lines[0].startsWith(u"0001 98x1=98"_s)) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(u"0037 "_s) && lines[1].endsWith(u" 1"_s))
        << lines[1].toStdString();
}

TEST_F(FastInvoiceTest, TheTicksAreKeptPerStation)
{
    {
        // The block destroys the first window before the second is built, so the second must get
        // its ticks from something kept outside the first.
        TFastInvoiceForm form;
        EXPECT_TRUE(form.cbHandBrand->isChecked());
        EXPECT_TRUE(form.cbRoomID->isChecked());
        EXPECT_FALSE(form.cbJoinID->isChecked());
        // Click focus leaves the group edit out of the Tab order while its box is unticked; strong
        // focus puts it back.
        EXPECT_EQ(form.edtJoinID->focusPolicy(), Qt::ClickFocus);
        // Both boxes are set to the opposite of their starting state, so a window that merely
        // shows its defaults would fail below.
        form.cbJoinID->setChecked(true);
        form.cbRoomID->setChecked(false);
        EXPECT_EQ(form.edtJoinID->focusPolicy(), Qt::StrongFocus);
        form.show();
        form.close();
    }
    TFastInvoiceForm again;
    EXPECT_TRUE(again.cbJoinID->isChecked());
    EXPECT_FALSE(again.cbRoomID->isChecked());
}

} // namespace
