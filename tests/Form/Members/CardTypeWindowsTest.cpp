/*
 * Drives the card type, coupon type, package, discount sync and promotion log windows against a
 * test server and checks what reaches its database. A shared fixture installs the connection pool,
 * builds the shared data modules, logs the station in through global variables and undoes all of
 * that afterwards. The tests fill a window's controls, call its save or delete methods directly,
 * and compare the returned step with the text of the last recorded message box. Rows are then read
 * back by SQL from the server's own store, and the window is often reopened to see that loading
 * gives the same values and counts as no change. Shared lists and global settings have to be in
 * place before the window that uses them is opened.
 */
#include "CardTypeBrowseFrm.h"
#include "CardTypeEditFrm.h"
#include "CardTypeRebateSyncFrm.h"
#include "PackageTicketBrowseFrm.h"
#include "PackageTicketEditFrm.h"
#include "PromoteClientLogFrm.h"
#include "TicketTypeBrowseFrm.h"
#include "TicketTypeEditFrm.h"
#include "TicketTypeGoodsFrm.h"

#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/CardTypeRuleClient.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/ShopRuleClient.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace card_type_windows_test {

// The demo chain's shop 001 on loopback, the station logged in as the administrator with
// every right: its items "0001".., coupon types "01" and "02" (coupons of both issued), card
// types held by the demo members.
class CardTypeWindowsTest : public ::testing::Test
{
protected:
    // The order matters: the proxies reach the server through the pool, so it is installed first,
    // and the shop list is loaded last because it needs both the pool and the data modules. The
    // two parameter records are copied before this method or a test changes them, so that TearDown
    // can put them back.
    void SetUp() override
    {
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        savedShop = gShopWorkerQueueParameter;
        savedSystem = gSystemParameter;
        gSystemParameter.IsDataUpLoad = false;
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        // Points the program folder at the temporary directory, so files such as the grid layouts
        // land there. The lambda captures the fixture, which is why TearDown has to clear it
        // before the fixture is destroyed.
        windowServices().programFolder = [this] { return dir.path(); };
        CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(true));
    }
    // Undoes SetUp so that the next test in the same process starts with clean globals. The data
    // modules are released while the pool still exists, and the pool goes last.
    void TearDown() override
    {
        windowServices().programFolder = {};
        gShopWorkerQueueParameter = savedShop;
        gSystemParameter = savedSystem;
        gShopID.clear();
        gUserName.clear();
        gPopedomValue.clear();
        modules.reset();
        TestServer::removePool();
    }
    Store& store() { return server.server().store(); }
    // Returns -1 when the query yields no row, so a query without a result cannot pass for a count
    // of zero. The binds fill the question marks in order.
    int count(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0).toInt() : -1;
    }
    // Gives an empty string both for no row and for a NULL value. A check against an empty string
    // therefore needs another check that the row exists.
    QString text(const QString& sql)
    {
        QSqlQuery q = store().exec(sql);
        return q.next() ? q.value(0).toString() : QString();
    }
    // Shows the window at the screenshot size and lets its deferred focus settle.
    static void showAt1366(QWidget& w)
    {
        // The events are processed once to carry out the show, then 20 ms are left for short
        // timers, and what those queued is processed too. The tests that compare the focus widget
        // rely on this having run.
        w.resize(1366, 768);
        w.show();
        QApplication::processEvents();
        QTest::qWait(20);
        QApplication::processEvents();
    }

    // Members are destroyed in reverse order, so the server and the directory outlive the data
    // modules even if TearDown has not released them.
    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    TShopWorkerQueueParameter savedShop;
    TSystemParameter savedSystem;
    // Stands in for the real message boxes: it keeps the texts shown and gives the answers queued
    // with answerNext, so no test waits for a user.
    RecordingMessageBox boxes;
};

} // namespace card_type_windows_test

using card_type_windows_test::CardTypeWindowsTest;

// Goes from a blank form through two refused saves to a stored card type, then reads it back three
// ways: by SQL, in a second edit form and in the browse window.
TEST_F(CardTypeWindowsTest, ANewCardTypeIsSavedWithItemsAndPackageAndReadBack)
{
    // Coupon type "01" is the shop's, "02" is not.
    store().exec(u"UPDATE T_TICKETTYPE SET F_ShopID = '001' WHERE F_ID = '01'"_s);
    TCardTypeEdiTForm form;
    form.SetID(QString());
    showAt1366(form);
    EXPECT_EQ(QApplication::focusWidget(), form.edtID);
    // Every class is ticked for a new card type; the code is still missing.
    for (QCheckBox* c : std::as_const(form.chkClasses))
        EXPECT_TRUE(c->isChecked());
    // The refusals come one at a time. With no code the save stops at NoCode, and only once the
    // code and the other fields are filled does it get as far as the missing class.
    EXPECT_EQ(form.bbtnSaveClick(), TCardTypeLogic::SaveStep::NoCode);
    EXPECT_EQ(boxes.lastText(), u"编号不能为空！"_s);

    form.edtID->setText(u"88"_s);
    form.edtName->setText(u"金卡八八"_s);
    form.edtPrice->setText(u"800"_s);
    form.edtCanCostMoney->setText(u"1000"_s);
    form.edtFirstLimitMoney->setText(u"5000"_s); // above the spendable: saved as 0
    form.edtValidityDay->setText(u"30"_s);
    for (QCheckBox* c : std::as_const(form.chkClasses))
        c->setChecked(false);
    EXPECT_EQ(form.bbtnSaveClick(), TCardTypeLogic::SaveStep::NoClass);
    EXPECT_EQ(boxes.lastText(), u"请至少勾选一项可消费类型！"_s);
    // A refused save must leave nothing behind, not even a row without classes.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CARDTYPE WHERE F_ID = '88'"_s), 0);

    // Boxes 0 and 4 are the only ones ticked, and the column read back below holds "12". The
    // stored text is thus made of class codes, not of the box positions.
    form.chkClasses[0]->setChecked(true);
    form.chkClasses[4]->setChecked(true);
    // Items and coupon types are picked from their lists and added with their buttons; the
    // coupon types offered are the shop's.
    const auto press = [&form](const QString& aCaption) {
        // Buttons are found by their caption, and a caption that matches nothing clicks nothing.
        // The record counts further down are what prove that the clicks had an effect.
        for (QPushButton* b : form.findChildren<QPushButton*>())
            if (b->text() == aCaption)
                QTest::mouseClick(b, Qt::LeftButton);
    };
    for (const QString& goods : {u"0001"_s, u"0002"_s}) {
        const int at = form.cbbNewGoods->findData(goods);
        // Index 0 is the empty entry and findData gives -1 for a missing one, so only an index
        // above zero is a real item.
        ASSERT_GT(at, 0) << goods.toStdString();
        form.cbbNewGoods->setCurrentIndex(at);
        press(u"添加项目"_s);
    }
    EXPECT_TRUE(
        form.cbbNewGoods->itemText(form.cbbNewGoods->findData(u"0001"_s)).endsWith(u" 98"_s))
        << form.cbbNewGoods->itemText(1).toStdString();
    // Type "02" was left out of the update at the start of the test, so it does not belong to shop
    // 001 and is not offered.
    EXPECT_EQ(form.cbbNewTicketType->findData(u"02"_s), -1);
    const int cash = form.cbbNewTicketType->findData(u"01"_s);
    ASSERT_GT(cash, 0);
    EXPECT_EQ(form.cbbNewTicketType->itemText(cash), u"01 50元抵用券 金额 50"_s);
    form.cbbNewTicketType->setCurrentIndex(cash);
    press(u"添加券"_s);
    press(u"添加券"_s); // the picker went back to empty: nothing more
    EXPECT_EQ(form.Logic().cdsCardTypeByTime.RecordCount(), 2);
    ASSERT_EQ(form.Logic().cdsPackageTicket.RecordCount(), 1);
    EXPECT_EQ(form.Logic().cdsPackageTicket.FieldByName(u"F_NAME"_s)->AsString(), u"50元抵用券"_s);
    // These calls bypass the picker, so "02" is accepted although it was not offered. With the
    // coupon already added, the list holds "01", "02" and "01" again: three rows, because a
    // repeated type gets its own row and the numbers 2 and 3 do not add rows.
    form.AddPackageTicket(u"02"_s, 2);
    form.AddPackageTicket(u"01"_s, 3);
    // The rules a recharge and a checkout read, each from its own control.
    form.chkCanChangeMoney->setChecked(true);
    form.chkIsLeastMoney->setChecked(true);
    form.edtLeastMoney->setText(u"300"_s);
    form.chkIsHundred->setChecked(true);
    // The plain copy is ticked first on purpose: ticking the scaled one must then clear it.
    form.chkIsCopyMoney->setChecked(true);
    form.chkIsCopyWithScale->setChecked(true);
    EXPECT_FALSE(form.chkIsCopyMoney->isChecked()) << "the scaled copy excludes the plain one";
    form.chkIsVipPriceNoCash->setChecked(true);
    form.chkIsRoomCostFree->setChecked(true);
    form.edtClientPrefix->setText(u"J"_s);
    form.tmStartPeriod->setTime(QTime(10, 0));
    form.tmEndPeriod->setTime(QTime(18, 30));
    form.edtRemark->setText(u"白天卡"_s);
    saveScreenshot(form, u"CardTypeEditForm"_s);
    // Forgets the two refusals above, so that an empty list after the save proves the successful
    // save showed no message.
    boxes.clear();
    ASSERT_EQ(form.bbtnSaveClick(), TCardTypeLogic::SaveStep::Saved)
        << boxes.lastText().toStdString();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();

    EXPECT_EQ(text(u"SELECT F_CANGOODSTYPE FROM T_CARDTYPE WHERE F_ID = '88'"_s), u"12"_s);
    // The digits follow the order of the columns. The zeros are the plain copy, cleared by the
    // scaled one, the member price, which was not touched, and the integral type, left at its
    // first choice. The six ones are the boxes ticked above.
    EXPECT_EQ(text(u"SELECT F_CANCHANGEMONEY || F_ISLEASTMONEY || F_ISHUNDRED || F_ISCOPYMONEY "
                   u"|| F_ISCOPYMONEYWITHSCALE || F_ISVIPPRICE || F_ISVIPPRICEBYNOCASH || "
                   u"F_ISROOMCOSTFREE || F_INTEGRALTYPE FROM T_CARDTYPE WHERE F_ID = '88'"_s),
              u"111010110"_s);
    EXPECT_EQ(text(u"SELECT F_CLIENTPREFIX || ':' || F_REMARK FROM T_CARDTYPE WHERE F_ID = '88'"_s),
              u"J:白天卡"_s);
    EXPECT_EQ(text(u"SELECT F_NAME FROM T_CARDTYPE WHERE F_ID = '88'"_s), u"金卡八八"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CARDTYPEBYTIME WHERE F_CARDTYPEID = '88' AND "
                    u"F_AUTOID > 0"_s),
              2);
    // The coupons hang on a single package row of the recharge type, which takes its 30 days from
    // the card type's validity box.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PackageTicket WHERE F_CARDTYPEID = '88' AND "
                    u"F_TYPE = '充值' AND F_ValidityDay = 30 AND F_ID NOT LIKE '-%'"_s),
              1);
    // The join finds a coupon row only if it carries the id the package was stored under, so this
    // also proves that the link between the two tables was kept on saving.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PackageTicketType t JOIN T_PackageTicket p ON "
                    u"p.F_ID = t.F_PackageTicketID WHERE p.F_CARDTYPEID = '88'"_s),
              3);
    // An added card type is followed by a blank new one.
    EXPECT_TRUE(form.edtID->text().isEmpty());

    // Opened again it shows what was saved; saving without a change sends nothing.
    TCardTypeEdiTForm again;
    again.FCanChangeID = true;
    again.SetID(u"88"_s);
    EXPECT_EQ(again.Logic().cdsCardTypeByTime.RecordCount(), 2);
    EXPECT_EQ(again.Logic().cdsPackageTicket.RecordCount(), 3);
    EXPECT_EQ(again.edtValidityDay->text(), u"30"_s);
    EXPECT_TRUE(again.chkClasses[0]->isChecked());
    EXPECT_FALSE(again.chkClasses[1]->isChecked());
    EXPECT_TRUE(again.chkIsHundred->isChecked());
    EXPECT_TRUE(again.chkIsLeastMoney->isChecked());
    EXPECT_TRUE(again.chkIsCopyWithScale->isChecked());
    EXPECT_FALSE(again.chkIsCopyMoney->isChecked());
    EXPECT_EQ(again.edtClientPrefix->text(), u"J"_s);
    EXPECT_EQ(again.tmStartPeriod->time(), QTime(10, 0));
    EXPECT_EQ(again.tmEndPeriod->time(), QTime(18, 30));
    EXPECT_EQ(again.cbbIntegralType->currentIndex(), 0);
    // Filling the controls in SetID must not count as an edit. A value that came back from the
    // controls in another form than it was loaded would make this a second save.
    EXPECT_EQ(again.bbtnSaveClick(), TCardTypeLogic::SaveStep::Unchanged);

    // The browse window lists it with its items and coupons.
    TCardTypeBrowseForm browse;
    // Selecting the card type must also bring the two detail grids to it: two items and three
    // coupon rows, as saved above.
    ASSERT_TRUE(browse.SelectID(u"88"_s));
    EXPECT_EQ(browse.grdItems->model()->rowCount(), 2);
    EXPECT_EQ(browse.grdTickets->model()->rowCount(), 3);
    showAt1366(browse);
    saveScreenshot(browse, u"CardTypeBrowseForm"_s);
}

// The commission as money and as a percentage of the price, each kept from the other.
TEST_F(CardTypeWindowsTest, TheCommissionAmountAndPercentageFollowEachOther)
{
    // One conversion from percentage to amount. The mode decides the fraction: 12.5 percent of 99
    // is 12.375, which mode 0 keeps, mode 1 turns into 12 and mode 2 raises to 13. A zero price, a
    // zero percentage and a negative percentage all give 0.
    struct Case
    {
        const char* price;
        const char* percent;
        int mode;
        const char* amount;
    } amounts[] = {
        {"200", "15", 0, "30"},  {"99", "12.5", 0, "12.375"}, {"99", "12.5", 1, "12"},
        {"99", "12.5", 2, "13"}, {"0", "15", 0, "0"},         {"200", "0", 0, "0"},
        {"200", "-5", 0, "0"},
    };
    // The parsed values are dereferenced without a check, so each text in the table has to be a
    // valid amount.
    for (const Case& c : amounts)
        EXPECT_EQ(TCardTypeLogic::CommissionAmountText(
                      *Currency::parse(QString::fromUtf8(c.price)),
                      *Currency::parse(QString::fromUtf8(c.percent)), c.mode),
                  QString::fromUtf8(c.amount))
            << c.price << " " << c.percent << " mode " << c.mode;
    // The other direction, written with four decimals: 30 of 200 is 15.0000 and 100 of 300 is
    // 33.3333. At a price of 0.5 the result is "0" and not 600. An amount of zero gives no value
    // at all, which is different from a percentage of "0".
    EXPECT_EQ(TCardTypeLogic::CommissionPercentText(Currency(200), Currency(30)), u"15.0000"_s);
    EXPECT_EQ(TCardTypeLogic::CommissionPercentText(Currency(300), Currency(100)), u"33.3333"_s);
    EXPECT_EQ(TCardTypeLogic::CommissionPercentText(*Currency::parse(u"0.5"), Currency(3)), u"0"_s);
    EXPECT_EQ(TCardTypeLogic::CommissionPercentText(Currency(200), Currency()), std::nullopt);

    // Mode 0 keeps fractions, so the amounts the form works out below are not rounded. TearDown
    // restores the setting.
    gSystemParameter.DeductOddmentType = 0;
    TCardTypeEdiTForm form;
    form.SetID(QString());
    showAt1366(form);
    EXPECT_EQ(form.edtDeductMoney->text(), u"0"_s);
    form.edtPrice->setText(u"200"_s);
    form.edtDeduct->setText(u"15"_s);
    // Changing the percentage is enough to update the amount: 15 percent of 200 is 30.
    EXPECT_EQ(form.edtDeductMoney->text(), u"30"_s);
    // An amount left in its box gives the percentage.
    form.edtDeductMoney->setText(u"50"_s);
    // Setting the text from code does not emit editingFinished, so the test emits it as leaving
    // the box would. 50 of 200 then gives 25 percent.
    emit form.edtDeductMoney->editingFinished();
    EXPECT_EQ(form.edtDeduct->text(), u"25.0000"_s);
    EXPECT_EQ(form.edtDeductMoney->text(), u"50"_s);
    // Text that is no amount is refused and the worked-out amount comes back.
    form.edtDeductMoney->setText(u"五十"_s);
    emit form.edtDeductMoney->editingFinished();
    EXPECT_EQ(boxes.lastText(), u"金额输入错误！"_s);
    // The amount is worked out again from the percentage still held, 25 percent of 200, so the
    // refused text changes neither value.
    EXPECT_EQ(form.edtDeductMoney->text(), u"50"_s);
    EXPECT_EQ(form.edtDeduct->text(), u"25.0000"_s);
    // An amount not above zero leaves the percentage.
    form.edtDeductMoney->setText(u"-3"_s);
    emit form.edtDeductMoney->editingFinished();
    // Unlike unreadable text, a negative number does not bring 50 back: the box shows 0 and the
    // percentage stays at 25.
    EXPECT_EQ(form.edtDeductMoney->text(), u"0"_s);
    EXPECT_EQ(form.edtDeduct->text(), u"25.0000"_s);
}

// Deleting must be refused while a member holds the card type, and the same held type then serves
// for the sync, which needs members to update.
TEST_F(CardTypeWindowsTest, ACardTypeMembersHoldIsNotDeletedAndTheSyncAsksFirst)
{
    TCardTypeBrowseForm browse;
    const QString held =
        text(u"SELECT F_CARDTYPEID FROM T_CLIENT WHERE F_CARDTYPEID IS NOT NULL"_s);
    ASSERT_TRUE(browse.SelectID(held));
    EXPECT_FALSE(browse.DeleteCurrent(false));
    EXPECT_TRUE(boxes.lastText().startsWith(u"删除失败！"_s)) << boxes.lastText().toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CARDTYPE WHERE F_ID = '"_s + held + u"'"_s), 1);

    // The discount sync: a "no" changes nothing, a "yes" shows the server's answer.
    TCardTypeRebateSyncForm sync;
    // Rebate kind 2 is the product discount. That is the label shown here and, after the sync, the
    // column F_GOODSREBATE that holds the 90.
    sync.SetValue(held, u"卡"_s, 2, Currency(90));
    EXPECT_EQ(sync.lblRebateType->text(), u"产品折扣"_s);
    // The answer is queued before the call because the question is asked inside it. After a "no"
    // the method returns an empty text; after a "yes" it returns the text that was also shown.
    boxes.answerNext(IDNO);
    EXPECT_TRUE(sync.btnSyncClick().isEmpty());
    boxes.answerNext(IDYES);
    const QString answer = sync.btnSyncClick();
    EXPECT_EQ(boxes.lastText(), answer);
    // The amount is converted by the store's driver, so that it is compared in the form in which
    // the database keeps money.
    EXPECT_GT(count(u"SELECT COUNT(*) FROM T_CLIENT WHERE F_CARDTYPEID = ? AND F_GOODSREBATE = ?"_s,
                    {held, store().driver().moneyValue(Currency(90))}),
              0)
        << answer.toStdString();

    showAt1366(sync);
    saveScreenshot(sync, u"CardTypeRebateSyncForm"_s);

    TPromoteClientLogForm log;
    EXPECT_EQ(log.grdLog->model()->rowCount(), 0);
    showAt1366(log);
    saveScreenshot(log, u"PromoteClientLogForm"_s);
}

// The browser exports its card types and keeps the layouts of its grids across windows.
TEST_F(CardTypeWindowsTest, TheBrowserExportsAndKeepsItsLayouts)
{
    const QString exported = dir.filePath(u"card-types.xlsx"_s);
    {
        // The inner block closes the first window before the layout files are looked for and the
        // second window is opened, as the widths are expected to carry over from one window to the
        // next.
        TCardTypeBrowseForm browse;
        QString proposed;
        // Takes the place of the file dialog: it notes the proposed name and returns a path in the
        // temporary directory.
        browse.ChooseExportFile = [&](const QString& aName, const QString&) {
            proposed = aName;
            return exported;
        };
        browse.btnExport->click();
        EXPECT_EQ(proposed, u"会员卡类型浏览.xlsx"_s);
        // QFileInfo reports size 0 for a file that does not exist, so this covers both a missing
        // and an empty export.
        EXPECT_GT(QFileInfo(exported).size(), 0);
        browse.grdCardType->view()->horizontalHeader()->resizeSection(1, 222);
    }
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(u"GridIni/CardTypeBrowse.Ini"_s)));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(u"GridIni/CardTypeBrowse1.Ini"_s)));
    TCardTypeBrowseForm again;
    EXPECT_EQ(again.grdCardType->view()->horizontalHeader()->sectionSize(1), 222);
}

// Follows coupon type "03" from creation through a change of shop to its bound items, then tries
// to delete the used type "01".
TEST_F(CardTypeWindowsTest, CouponTypesAreEditedTheirItemsBoundAndUsedOnesKept)
{
    // The coupon styles, as the shared lists hold them.
    store().exec(u"INSERT INTO T_TICKETTYPESTYLE (F_ID, F_NAME) VALUES ('S1', '节日券')"_s);
    // The style is inserted first and the shared list loaded after it, both before the form opens,
    // so that the form can offer it.
    BaseDSSM->cdsT_TicketTypeStyle->SetData(TBaseInfoRuleClient().GetAll(31, true, false));
    TTicketTypeEditForm form;
    // The code for the new type is handed over before SetID, and "-1" opens a new record here,
    // where the card type and package forms take an empty id.
    form.FNewID = u"03"_s;
    form.SetID(u"-1"_s);
    showAt1366(form);
    EXPECT_EQ(QApplication::focusWidget(), form.edtName);
    EXPECT_EQ(form.edtID->text(), u"03"_s);
    EXPECT_EQ(form.bbtnSaveClick(), TTicketTypeLogic::SaveStep::NoName);
    EXPECT_EQ(boxes.lastText(), u"名称不能为空!"_s);
    form.edtName->setText(u"三十元券"_s);
    form.edtMoney->setText(u"30"_s);
    // The third factor type switches the consume type to index 1, which is also the value stored
    // below. The hidden rebate choice can be tested only because the form is on screen: before a
    // window is shown, its children all report as not visible.
    form.cbbFactorType->setCurrentIndex(2); // one item: no member prices with it
    EXPECT_EQ(form.cbbConsumeType->currentIndex(), 1);
    EXPECT_FALSE(form.cbbMoneyRebateType->isVisible());
    // The styles are looked up by name, not by the id "S1", and the name is what F_StyleName
    // stores.
    form.cbbStyle->setCurrentIndex(form.cbbStyle->findData(u"节日券"_s));
    saveScreenshot(form, u"TicketTypeEditForm"_s);
    ASSERT_EQ(form.bbtnSaveClick(), TTicketTypeLogic::SaveStep::Saved)
        << boxes.lastText().toStdString();
    EXPECT_EQ(text(u"SELECT F_NAME FROM T_TICKETTYPE WHERE F_ID = '03'"_s), u"三十元券"_s);
    EXPECT_EQ(text(u"SELECT F_StyleName FROM T_TICKETTYPE WHERE F_ID = '03'"_s), u"节日券"_s);
    EXPECT_EQ(text(u"SELECT F_CONSUMETYPE FROM T_TICKETTYPE WHERE F_ID = '03'"_s), u"1"_s);
    // A new type is issued by the station's shop; reopened untouched, it holds no change.
    EXPECT_EQ(text(u"SELECT F_SHOPID FROM T_TICKETTYPE WHERE F_ID = '03'"_s), u"001"_s);
    form.SetID(u"03"_s);
    EXPECT_EQ(form.cbbShop->currentData().toString(), u"001"_s);
    EXPECT_EQ(form.cbbStyle->currentText(), u"节日券"_s);
    EXPECT_EQ(form.bbtnSaveClick(), TTicketTypeLogic::SaveStep::Unchanged);
    // Another issuing shop chosen from the shop list is stored.
    const int other = form.cbbShop->findData(u"002"_s);
    ASSERT_GT(other, 0);
    form.cbbShop->setCurrentIndex(other);
    ASSERT_EQ(form.bbtnSaveClick(), TTicketTypeLogic::SaveStep::Saved)
        << boxes.lastText().toStdString();
    EXPECT_EQ(text(u"SELECT F_SHOPID FROM T_TICKETTYPE WHERE F_ID = '03'"_s), u"002"_s);
    // Loads the stored record again and gives the type back to shop 001 for the rest of the test.
    form.SetID(u"03"_s);
    form.cbbShop->setCurrentIndex(form.cbbShop->findData(u"001"_s));
    ASSERT_EQ(form.bbtnSaveClick(), TTicketTypeLogic::SaveStep::Saved);

    // The items window binds every item, and back and forth binds the same ones again.
    TTicketTypeGoodsForm goods;
    goods.SetTicketTypeID(u"03"_s);
    // The count is taken before anything is moved, since moving all items empties this list. It is
    // the number of bindings expected in the table.
    const int candidates = goods.cdsCandidates.RecordCount();
    ASSERT_GT(candidates, 0);
    // True moves the whole list. The round trip must neither lose an item nor bind one twice,
    // which the comparison of the stored rows with the first count shows.
    goods.MoveToChosen(true);
    goods.MoveBack(true);
    goods.MoveToChosen(true);
    EXPECT_EQ(goods.cdsCandidates.RecordCount(), 0);
    ASSERT_EQ(goods.bbtnSaveClick(), TTicketTypeLogic::GoodsStep::Saved)
        << boxes.lastText().toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TicketTypeGoods WHERE F_TicketTypeID = '03' AND "
                    u"F_ID NOT LIKE '-%'"_s),
              candidates);
    EXPECT_EQ(goods.bbtnSaveClick(), TTicketTypeLogic::GoodsStep::Unchanged);
    showAt1366(goods);
    saveScreenshot(goods, u"TicketTypeGoodsForm"_s);

    // A type coupons were made out of stays; the new one, never used, goes.
    TTicketTypeBrowseFrom browse;
    // Stopped types are included and the shop filter is emptied before the refresh, so the list
    // holds "01", "02" and "03" and the next code is "04".
    browse.chkShowStopped->setChecked(true);
    browse.edtShop->clear();
    browse.Refresh();
    EXPECT_EQ(browse.Logic().NextCode(), u"04"_s);
    TDataSetModel* model = browse.grdTypes->model();
    // Deleting acts on the current row, so the row whose first column holds the code is looked up
    // and made current first.
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->cellText(r, 0) == u"01"_s)
            browse.grdTypes->view()->setCurrentIndex(model->index(r, 0));
    EXPECT_FALSE(browse.DeleteCurrent());
    EXPECT_EQ(boxes.lastText(), u"此类型有消费券！不能删除"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TICKETTYPE WHERE F_ID = '01'"_s), 1);
    showAt1366(browse);
    saveScreenshot(browse, u"TicketTypeBrowseFrom"_s);
}

// Meets the package form's refusals one after another, saves a checkout package with two coupon
// rows, reopens it and deletes it from the browse window.
TEST_F(CardTypeWindowsTest, APackageIsCheckedSavedAndDeleted)
{
    // The shop's coupon types, and one of another shop that the package does not offer.
    store().exec(u"UPDATE T_TICKETTYPE SET F_ShopID = '001'"_s);
    // Inserted after the update, which has no condition and would otherwise move this type to shop
    // 001 as well.
    store().exec(u"INSERT INTO T_TICKETTYPE (F_ID, F_NAME, F_ISCHECKSHOPID, F_IsVirtualCard, "
                 u"F_FollowAdd, F_SelfApply, F_OnceMore, F_GivingCount, F_ShopID) VALUES ('98', "
                 u"'他店券', 0, 0, 0, 0, 0, 0, '002')"_s);
    // The shared lists of items for sale and card types, as the station's download fills them.
    CdsDSSM->cdsVGoodsIsSale->SetData(TGoodsRuleClient().GetVByIsSale(u"001"_s, true));
    CdsDSSM->cdsVCardType->SetData(TCardTypeRuleClient().GetVAll(true));
    TPackageTicketEditForm form;
    form.SetID(QString());
    showAt1366(form);
    EXPECT_EQ(QApplication::focusWidget(), form.edtID);
    EXPECT_EQ(form.bbtnSaveClick(), TPackageTicketLogic::SaveStep::NoCode);
    EXPECT_EQ(boxes.lastText(), u"套票编号不能为空！"_s);
    form.edtID->setText(u"P01"_s);
    EXPECT_EQ(form.bbtnSaveClick(), TPackageTicketLogic::SaveStep::NoGoods);
    EXPECT_EQ(boxes.lastText(), u"关联项目不能为空！"_s);
    // The item and the card type are chosen by name from the shared lists.
    ASSERT_GT(form.cbbGoods->count(), 1);
    ASSERT_GT(form.cbbCardType->count(), 1);
    // Entry 0 is the empty one, so entry 1 is the first real item. Its data is the id to be
    // stored, while its text must show something other than the bare id.
    const QString goods = form.cbbGoods->itemData(1).toString();
    EXPECT_NE(form.cbbGoods->itemText(1), goods);
    // A recharge package needs its card type even when an item is chosen.
    form.cbbGoods->setCurrentIndex(1);
    // With an item already chosen, the missing card type is the only reason left for the refusal.
    // Back on the first type, the same empty card type no longer stops the save, which gets as far
    // as the validity check.
    form.cbbType->setCurrentIndex(1);
    EXPECT_EQ(form.bbtnSaveClick(), TPackageTicketLogic::SaveStep::NoCardType);
    EXPECT_EQ(boxes.lastText(), u"关联卡类型不能为空！"_s);
    form.cbbType->setCurrentIndex(0);
    form.edtValidityDay->clear();
    EXPECT_EQ(form.bbtnSaveClick(), TPackageTicketLogic::SaveStep::NoValidity);
    form.edtValidityDay->setText(u"7"_s);
    // A coupon type is picked from the list by its name and worth; "添加券" adds one of it.
    const int cash = form.cbbNewTicketType->findData(u"01"_s);
    ASSERT_GT(cash, 0);
    EXPECT_EQ(form.cbbNewTicketType->itemText(cash), u"01 50元抵用券 金额 50"_s);
    EXPECT_TRUE(form.cbbNewTicketType->itemText(form.cbbNewTicketType->findData(u"02"_s))
                    .startsWith(u"02 整单88折券 折扣 88"_s));
    EXPECT_EQ(form.cbbNewTicketType->findData(u"98"_s), -1);
    form.cbbNewTicketType->setCurrentIndex(cash);
    QPushButton* addCoupon = nullptr;
    for (QPushButton* b : form.findChildren<QPushButton*>())
        if (b->text() == u"添加券"_s)
            addCoupon = b;
    // Stops here if no button carries the caption, because the clicks below need a real widget.
    ASSERT_NE(addCoupon, nullptr);
    QTest::mouseClick(addCoupon, Qt::LeftButton);
    QTest::mouseClick(addCoupon, Qt::LeftButton); // the picker went back to empty: nothing
    ASSERT_EQ(form.Logic().cdsPackageTicket.RecordCount(), 1);
    EXPECT_EQ(form.Logic().cdsPackageTicket.FieldByName(u"F_NAME"_s)->AsString(), u"50元抵用券"_s);
    form.AddTicket(u"02"_s, 2);
    saveScreenshot(form, u"PackageTicketEditForm"_s);
    ASSERT_EQ(form.bbtnSaveClick(), TPackageTicketLogic::SaveStep::Saved)
        << boxes.lastText().toStdString();
    EXPECT_EQ(text(u"SELECT F_TYPE FROM T_PackageTicket WHERE F_ID = 'P01'"_s), u"结账"_s);
    EXPECT_EQ(text(u"SELECT F_GOODSID FROM T_PackageTicket WHERE F_ID = 'P01'"_s), goods);
    // An empty text could also mean no row, but the two checks before it have already found the
    // package. The card type is empty because none was chosen.
    EXPECT_EQ(text(u"SELECT F_CARDTYPEID FROM T_PackageTicket WHERE F_ID = 'P01'"_s), QString());
    // Reopened, the stored item is the one shown.
    form.SetID(u"P01"_s);
    EXPECT_EQ(form.cbbGoods->currentData().toString(), goods);
    EXPECT_EQ(form.bbtnSaveClick(), TPackageTicketLogic::SaveStep::Unchanged);
    // The user recorded is the one SetUp put into gUserName.
    EXPECT_EQ(text(u"SELECT F_MODIFYUSERID FROM T_PackageTicket WHERE F_ID = 'P01'"_s), u"admin"_s);
    // One row for the coupon added with the button and one for the direct call. The 2 passed to
    // AddTicket does not make two rows.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PackageTicketType WHERE F_PackageTicketID = 'P01' "
                    u"AND F_ID NOT LIKE '-%'"_s),
              2);

    // Created after the save, so its list already contains the package.
    TPackageTicketBrowseForm browse;
    TDataSetModel* model = browse.grdPackages->model();
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->cellText(r, 0) == u"P01"_s)
            browse.grdPackages->view()->setCurrentIndex(model->index(r, 0));
    // The loop above makes no row current when the code is missing, so this stops the test before
    // another package could be deleted.
    ASSERT_EQ(browse.CurrentID(), u"P01"_s);
    EXPECT_EQ(browse.grdTickets->model()->rowCount(), 2);
    showAt1366(browse);
    saveScreenshot(browse, u"PackageTicketBrowseForm"_s);
    EXPECT_TRUE(browse.DeleteCurrent(false)) << boxes.lastText().toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PackageTicket WHERE F_ID = 'P01'"_s), 0);
}
