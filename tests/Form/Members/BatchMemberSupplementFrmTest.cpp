/*
 * Checks how a run of new members is made, first by the number rules of TBatchMemberLogic alone
 * and then through the window saving to a test server. The fixture replaces the process-wide
 * parameters, shop, user and rights before a window is built, then restores or clears them. A
 * window test fills the edits, queues the answer to the confirmation box and calls the save
 * handler itself. The outcome is then counted with SQL in the server's own store, so the checks
 * rest on stored rows and not only on what the window says.
 */
#include "BatchMemberSupplementFrm.h"

#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "datamodules/SharedDataModules.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace batch_member_frm_test {

// Shop 001 on loopback, the administrator logged in; card type 02 (1000, with two time items).
class BatchMemberSupplementFrmTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The pool goes in before the data modules are built and comes out after they are gone, so
        // their whole life lies within it.
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        // The whole record is copied before the first change below, so TearDown can put it back
        // without knowing which fields a test touched.
        savedSystem = gSystemParameter;
        gSystemParameter.IsDataUpLoad = false;
        gSystemParameter.DefaultPassWord = u"888888"_s;
        gSystemParameter.GTServe = u"服务"_s;
        gSystemParameter.GTGoods = u"商品"_s;
        gSystemParameter.ShowGTServe = true;
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        // One character stands for one right, so 400 equal characters give the administrator the
        // same value at each position.
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return dir.path(); };
        // Both items cost 50; the amount is the id times 5, so item 1 holds 5 and item 2 holds 10.
        for (const auto& [id, goods] : {std::pair{1, u"G01"_s}, {2, u"G02"_s}})
            store().exec(u"INSERT INTO T_CARDTYPEBYTIME (F_AUTOID, F_CARDTYPEID, F_GOODSID, "
                         u"F_PRICE, F_AMOUNT) VALUES (?, '02', ?, ?, ?)"_s,
                         {id, goods, store().driver().moneyValue(Currency(50)),
                          store().driver().moneyValue(Currency(id * 5))});
    }
    void TearDown() override
    {
        // The hook captures this fixture. Left in place, it would point at a destroyed object once
        // the test is over.
        windowServices().programFolder = {};
        gSystemParameter = savedSystem;
        gShopID.clear();
        gUserName.clear();
        gPopedomValue.clear();
        modules.reset();
        TestServer::removePool();
    }
    Store& store() { return server.server().store(); }
    // Gives the first column of the first row, or -1 when no row comes back, so a query without a
    // result can't pass for an expected count of 0.
    int count(const QString& sql)
    {
        QSqlQuery q = store().exec(sql);
        return q.next() ? q.value(0).toInt() : -1;
    }

    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    TSystemParameter savedSystem;
    // It is part of the fixture, so it is in place before a test builds its window and it records
    // the boxes of the whole test.
    RecordingMessageBox boxes;
};

} // namespace batch_member_frm_test

using namespace batch_member_frm_test;

TEST(BatchMemberLogicTest, CardNumbersFollowTheRuleAndItsRefusals)
{
    struct Case
    {
        const char* what;
        QString prefix, length, start, count, skipDigit, skipEnding;
        QStringList numbers;
        QString error;
    };
    // A skipped number doesn't use up the count: from 3 with digit 4 skipped, 804 drops out and
    // 806 makes up the three. With length 2 and no prefix, 95 to 99 are only five numbers for the
    // ten asked. Prefix 888 at length 3 leaves no digit for the serial.
    const Case cases[] = {
        {"plain", u"8"_s, u"3"_s, u"1"_s, u"3"_s, {}, {}, {u"801"_s, u"802"_s, u"803"_s}, {}},
        {"skipped digit",
         u"8"_s,
         u"3"_s,
         u"3"_s,
         u"3"_s,
         u"4"_s,
         {},
         {u"803"_s, u"805"_s, u"806"_s},
         {}},
        {"skipped ending",
         {},
         u"2"_s,
         u"11"_s,
         u"3"_s,
         {},
         u"13"_s,
         {u"11"_s, u"12"_s, u"14"_s},
         {}},
        {"digit in prefix",
         u"84"_s,
         u"5"_s,
         u"1"_s,
         u"3"_s,
         u"4"_s,
         {},
         {},
         u"前缀中不能有跳过的数！"_s},
        {"numbers run out",
         {},
         u"2"_s,
         u"95"_s,
         u"10"_s,
         {},
         {},
         {},
         u"此卡号长度内的可用会员数量不足！请检查！"_s},
        {"empty count",
         u"8"_s,
         u"3"_s,
         u"1"_s,
         {},
         {},
         {},
         {},
         u"起始编号、卡号长度和数量不能为空!"_s},
        {"prefix too long",
         u"888"_s,
         u"3"_s,
         u"1"_s,
         u"1"_s,
         {},
         {},
         {},
         u"卡号长度必须比前缀位数大！"_s},
    };
    for (const Case& c : cases) {
        TCardNumberRunInput run{c.prefix, c.length,      c.start,
                                c.count,  {c.skipDigit}, {c.skipEnding}};
        // Declared inside the loop so that a message from an earlier case can't satisfy a later
        // one.
        QString error;
        EXPECT_EQ(TBatchMemberLogic::Numbers(run, error), c.numbers) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
    TCardNumberRunInput run{u"8"_s, u"3"_s, u"1"_s, u"3"_s, {}, {}};
    EXPECT_EQ(TBatchMemberLogic::Question(run, {u"801"_s, u"802"_s, u"803"_s}),
              u"共增加了3个会员, 编号为801到803, 真的要保存数据吗？"_s);
    // The rebate is the first amount as a percentage of the second: 900 of 1000 gives 90. With a
    // second amount of 0 there is nothing to divide by, and the result is 100.
    EXPECT_EQ(TBatchMemberLogic::MemberRebate(Currency(900), Currency(1000)),
              Currency::fromString(u"90"));
    EXPECT_EQ(TBatchMemberLogic::MemberRebate(Currency(5), Currency()), Currency(100));
}

// A card type with two time items and a count of 3: three members named by their numbers,
// three recharges, six time items each way, three payments and three balance-log rows, the
// default password kept as the server's digest; the ledger holds.
TEST_F(BatchMemberSupplementFrmTest, ACardTypeRunStoresEveryRowWithItsLogRow)
{
    TBatchMemberSupplemenTForm w;
    w.resize(1366, 768);
    w.show();
    QApplication::processEvents();
    w.edtFirst->setText(u"9"_s);
    // Length 6 less the one-digit prefix leaves five digits for the serial, so start 1 becomes
    // 900001.
    w.edtDigit->setText(u"6"_s);
    w.edtStart->setText(u"1"_s);
    w.edtAmount->setText(u"3"_s);
    w.edtRemark->setText(u"开业批量"_s);
    w.dblcCardType->setCurrentIndex(w.dblcCardType->findData(u"02"_s));
    w.dblcCardTypeClick();
    EXPECT_EQ(w.edtMoney->text(), u"1000"_s);
    EXPECT_EQ(w.grdItems->model()->rowCount(), 2);
    // The save asks its question in the middle of the call, so the answer has to be queued
    // beforehand.
    boxes.answerNext(IDYES);
    w.btnSaveClick();
    ASSERT_FALSE(boxes.shown().isEmpty());
    EXPECT_EQ(boxes.shown().first().text,
              u"共增加了3个会员, 编号为900001到900003, 真的要保存数据吗？"_s);
    // The question is the one box expected; a second one would be an error report, and its text is
    // printed.
    ASSERT_EQ(boxes.shown().size(), 1) << boxes.lastText().toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CLIENT WHERE F_ID LIKE '90000%' AND F_NAME = F_ID"_s),
              3);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SUPPLEMENT WHERE F_CLIENTID LIKE '90000%'"_s), 3);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MEMBERBYTIME WHERE F_MEMBERID LIKE '90000%'"_s), 6);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SUPPLEMENTBYTIME b JOIN T_SUPPLEMENT s ON "
                    u"s.F_AUTOID = b.F_SUPPLEMENTAUTOID WHERE s.F_CLIENTID LIKE '90000%'"_s),
              6);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SUPPLEMENTPAYMENT p JOIN T_SUPPLEMENT s ON "
                    u"CAST(s.F_AUTOID AS VARCHAR(20)) = p.F_SUPPLEMENTID WHERE s.F_CLIENTID LIKE "
                    u"'90000%'"_s),
              3);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MONEYLOG WHERE F_MEMBERID LIKE '90000%' AND "
                    u"F_ACTION = '批量新增充值' AND F_MEMBERNAME = F_MEMBERID"_s),
              3);
    // Counts members whose balance differs from the sum of their logged changes. A member without
    // log rows gives a null sum and isn't counted, which is why the three log rows are checked
    // first.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CLIENT c WHERE c.F_ID LIKE '90000%' AND "
                    u"c.F_CANCOSTMONEY <> (SELECT SUM(l.F_CURMONEY - l.F_OLDMONEY) FROM "
                    u"T_MONEYLOG l WHERE l.F_MEMBERID = c.F_ID)"_s),
              0);
    // The default 888888 stored as typed would not match this prefix.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CLIENT WHERE F_ID LIKE '90000%' AND "
                    u"F_PASSWORD LIKE '$p$%'"_s),
              3);
    // After a stored run the start number is emptied while the prefix stays for the next run.
    EXPECT_TRUE(w.edtStart->text().isEmpty());
    EXPECT_EQ(w.edtFirst->text(), u"9"_s);
    saveScreenshot(w, u"BatchMemberSupplementForm"_s);
}

// Without a card type only the members are stored: balance 0, rebate 100, no recharge and
// no log row. A refused set (the numbers exist already) is shown and stores nothing.
TEST_F(BatchMemberSupplementFrmTest, MembersOnlyAndARefusedRun)
{
    TBatchMemberSupplemenTForm w;
    w.edtDigit->setText(u"4"_s);
    w.edtStart->setText(u"7001"_s);
    w.edtAmount->setText(u"2"_s);
    w.edtName->setText(u"散客"_s);
    boxes.answerNext(IDYES);
    w.btnSaveClick();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CLIENT WHERE F_ID IN ('7001', '7002') AND "
                    u"F_NAME = '散客' AND F_CANCOSTMONEY = 0"_s),
              2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MONEYLOG WHERE F_MEMBERID IN ('7001', '7002')"_s), 0);
    // 7002 exists by now but 7003 is free. That 7003 is missing afterwards shows that the run is
    // stored whole or not at all.
    w.edtStart->setText(u"7002"_s);
    w.edtAmount->setText(u"2"_s);
    boxes.answerNext(IDYES);
    w.btnSaveClick();
    EXPECT_TRUE(boxes.lastText().startsWith(u"有错误产生,请检查!"_s))
        << boxes.lastText().toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CLIENT WHERE F_ID = '7003'"_s), 0);
}
