/*
 * Lets the manager of shop 002 set up a member price, a package and a batch of schemes, and
 * follows the price and the package through to a member's signed bill. Each test makes the station
 * one of shop 002 before the login, installs a modal runner that works the window in place of its
 * modal loop, and then runs the menu command that opens it. creditBill() plays the cashier for the
 * two tests that need a bill. The modal runner and the package switch are global state shared by
 * the tests, so TearDown() puts them back.
 */
#include "EveningDesk.h"

#include "Cash/CashFrm.h"
#include "MainCommandDispatcher.h"
#include "Stock/ClientPriceFrm.h"
#include "Stock/GoodsPacketEditFrm.h"
#include "Stock/GoodsPakcetBrowseFrm.h"
#include "Stock/GoodsSchemeFrm.h"
#include "Stock/GoodsSchemeMultiAddFrm.h"
#include "Stock/GoodsSchemeTimeSettingFrm.h"

#include "ParameterRecord.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace EveningPriceSteps {

class EveningPrice : public EveningDesk
{
protected:
    void TearDown() override
    {
        // The runners capture locals of the test by reference, so none may stay installed once the
        // test body is gone. TearDown() runs after a failed ASSERT too, which a reset at the end
        // of the test would not.
        TMainCommandDispatcher::SetModalRunner({});
        // Left on, packages would also apply to bills in tests that run later in the same process.
        gShopWorkerQueueParameter.IsUseGoodsPacket = false;
        EveningDesk::TearDown();
    }
    // The cashier's bill of a free room of shop 002 with one item, signed for by the member;
    // answers the stored checkout's id.
    QString creditBill(const QString& aMember, const QString& aGoods, const QString& aShot)
    {
        // Room, worker and tag are looked up by shop and by state or post, so the bill does not
        // hang on particular ids in the test data.
        const QString room = text(u"SELECT F_ID FROM T_ROOM WHERE F_SHOPID = '002' AND F_STATE "
                                  u"= '空闲' ORDER BY F_SHOWID"_s);
        const QString worker = text(u"SELECT F_ARCHIVESID FROM T_WORKER WHERE F_SHOPID = '002' "
                                    u"AND F_HEADSHIPID = '01' ORDER BY F_ID"_s);
        const QString tag = text(u"SELECT F_ID FROM T_HANDBRAND WHERE F_SHOPID = '002' AND "
                                 u"F_STATE = '空闲' ORDER BY F_SHOWID"_s);
        // Fatal assertions need a function returning void; this one returns the id, so it can only
        // note the failure and go on.
        EXPECT_FALSE(room.isEmpty());
        EXPECT_FALSE(tag.isEmpty());
        // If the form deletes itself along the way, the pointer turns null and the guard's delete
        // does nothing; otherwise the guard closes the cashier on every return.
        QPointer<TCashForm> cash = new TCashForm();
        const auto closeCashier = qScopeGuard([&cash] { delete cash.data(); });
        cash->resize(1366, 768);
        cash->show();
        cash->OpenReceive(QString());
        // Room and tag go straight into the shared receive dataset instead of through the
        // controls, and are posted before the item is added to the bill.
        CdsDSSM->cdsReceive->Edit();
        CdsDSSM->cdsReceive->FieldByName(u"F_ROOMID"_s)->SetAsString(room);
        CdsDSSM->cdsReceive->FieldByName(u"F_HANDBRANDID"_s)->SetAsString(tag);
        CdsDSSM->cdsReceive->Post();
        cash->AppendConsume(aGoods, true, worker, u"01"_s, false, false, false, {});
        shot(*cash, aShot);
        // The card window opens from inside the credit click, so its script has to be queued
        // before that click.
        answer({u"ReadCardForm"_s, u"98b-ReadCardForm-member"_s, [aMember](QWidget& d) {
                    auto* id = d.findChild<QLineEdit*>(u"edtID"_s);
                    id->setFocus();
                    QTest::keyClicks(id, aMember);
                    QTest::keyClick(id, Qt::Key_Return);
                    QTest::mouseClick(d.findChild<QPushButton*>(u"bbtnOK"_s), Qt::LeftButton);
                }});
        QPushButton* credit = cash->Button(u"bbtnCredit"_s);
        EXPECT_TRUE(credit && credit->isEnabled());
        // The EXPECT above does not stop the method, so this keeps a missing button from being
        // clicked. The empty id returned then fails the caller's own ASSERT.
        if (!credit || !credit->isEnabled())
            return {};
        QTest::mouseClick(credit, Qt::LeftButton);
        EXPECT_TRUE(answered()) << boxes.lastText().toStdString();
        // Only member and shop identify the checkout, so the result is clear as long as a test
        // makes one bill per member.
        return text(u"SELECT F_ID FROM T_CHECKOUT WHERE F_CLIENTID = ? AND F_SHOPID = '002'"_s,
                    {aMember});
    }
};

} // namespace EveningPriceSteps

using EveningPriceSteps::EveningPrice;

// The manager of the second shop opens "会员价管理" from the item button's menu and prices the
// foot massage for the card type of the shop's credit member A0000022 at 70; closing the
// window reloads the desk's lists. The cashier then opens a bill with a foot massage on the
// classic cashier and the member signs for it: the line is charged at 70.
TEST_F(EveningPrice, AMemberPriceKeptByTheManagerPricesTheMembersLine)
{
    // The shop is written before the login, so that the manager logs in at a station of shop 002.
    writeStation(u"002"_s, -1);
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    const QString member = u"A0000022"_s;
    const QString card = text(u"SELECT F_CARDTYPEID FROM T_CLIENT WHERE F_ID = ?"_s, {member});
    const QString cardName = text(u"SELECT F_NAME FROM T_CARDTYPE WHERE F_ID = ?"_s, {card});
    ASSERT_FALSE(cardName.isEmpty());
    const QString goodsName = text(u"SELECT F_NAME FROM T_GOODS WHERE F_ID = '0001'"_s);

    // Stays false when no window or a different one reaches the runner; the runner's early return
    // alone would let the test carry on.
    bool shown = false;
    TMainCommandDispatcher::SetModalRunner([&](QWidget& aWindow) {
        auto* w = qobject_cast<TClientPriceForm*>(&aWindow);
        // The runner returns an int, which rules out ASSERT, hence the EXPECT followed by a
        // return.
        EXPECT_NE(w, nullptr) << aWindow.metaObject()->className();
        if (!w)
            return 0;
        shown = true;
        w->resize(1366, 768);
        w->show();
        EXPECT_EQ(w->windowTitle(), u"会员时段价管理"_s);
        EXPECT_EQ(w->cxcbShop->currentText(), u"002"_s);
        QTest::mouseClick(w->bbtnAdd, Qt::LeftButton);
        // findText() gives -1 for a name that is not listed, which leaves the combo without a
        // selection; the record count after the save is the check that the entry was complete.
        w->cxlcbGoods->setCurrentIndex(w->cxlcbGoods->findText(goodsName));
        w->cxlcbCardType->setCurrentIndex(w->cxlcbCardType->findText(cardName));
        w->edtPrice->setFocus();
        QTest::keyClicks(w->edtPrice, u"70"_s);
        QTest::mouseClick(w->bbtnSave, Qt::LeftButton);
        shot(*w, u"98-ClientPriceForm"_s);
        EXPECT_EQ(w->Logic().cdsVClientPrice.RecordCount(), 1) << boxes.lastText().toStdString();
        QTest::mouseClick(w->bbtnReturn, Qt::LeftButton);
        return 0;
    });
    TMainCommandDispatcher dispatcher(nullptr);
    dispatcher.Run(u"pmmiClientPriceClick"_s, u"会员价管理"_s);
    ASSERT_TRUE(shown) << boxes.lastText().toStdString();
    // The price was entered without a time period, so the third part is expected to be empty.
    // COALESCE is needed because joining a NULL with || would make the whole text NULL.
    EXPECT_EQ(text(u"SELECT F_SHOPID || '|' || F_CARDTYPEID || '|' || COALESCE("
                   u"CAST(F_TIMEQUANTUMAUTOID AS TEXT), '') FROM T_CLIENTPRICE WHERE F_GOODSID = "
                   u"'0001'"_s),
              u"002|"_s + card + u"|"_s);
    EXPECT_EQ(money(u"SELECT F_VIPPRICE FROM T_CLIENTPRICE WHERE F_GOODSID = '0001'"_s),
              Currency(70));

    // The cashier's bill of a free room with the foot massage, signed for by the member.
    const QString checkout = creditBill(member, u"0001"_s, u"98c-CashForm-member-price"_s);
    ASSERT_FALSE(checkout.isEmpty()) << boxes.lastText().toStdString();
    // The bill line is reached from the checkout through its receive record, and its own stored
    // price is compared, not the price list.
    EXPECT_EQ(money(u"SELECT c.F_PRICE FROM T_CONSUME c JOIN T_RECEIVE r ON r.F_ID = "
                    u"c.F_RECEIVEID WHERE r.F_CHECKOUTID = ? AND c.F_GOODSID = '0001'"_s,
                    {checkout}),
              Currency(70));
}

// The manager of the second shop, which sells packages, opens "套餐管理" and keeps a package
// of the herbal foot soak with 10 off; closing the list reloads the desk's packages. The
// cashier's bill of a soak signed for by the shop's member carries the package and its 10 off.
TEST_F(EveningPrice, APackageKeptByTheManagerTakesItsDiscountOffTheBill)
{
    writeStation(u"002"_s, -1);
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    // This switches packages on in memory only; no parameter row is written.
    gShopWorkerQueueParameter.IsUseGoodsPacket = true;
    const QString member = u"A0000022"_s;
    const QString soak = u"0002"_s;
    const Currency price = money(u"SELECT F_PRICE FROM T_GOODS WHERE F_ID = ?"_s, {soak});
    // The package takes 10 off, so a price of 10 or less would leave nothing sensible to compare
    // at the end.
    ASSERT_GT(price, Currency(10));

    bool shown = false;
    TMainCommandDispatcher::SetModalRunner([&](QWidget& aWindow) {
        auto* list = qobject_cast<TGoodsPakcetBrowseForm*>(&aWindow);
        EXPECT_NE(list, nullptr) << aWindow.metaObject()->className();
        if (!list)
            return 0;
        shown = true;
        list->resize(1366, 768);
        list->show();
        EXPECT_EQ(list->windowTitle(), u"项目套餐浏览"_s);
        // Takes the place of showing the editor, so all the editing below happens inside the click
        // on bbtnAdd. The cast is unchecked and relies on this list handing over a
        // TGoodsPacketEditForm.
        list->ShowEdit = [&](TRecordEditForm& aEditor) {
            auto& w = static_cast<TGoodsPacketEditForm&>(aEditor);
            w.resize(1366, 768);
            w.show();
            w.dbeName->setText(u"泡脚套餐"_s);
            // setText() does not raise textEdited, which Qt keeps for input by the user, so it is
            // raised by hand.
            emit w.dbeName->textEdited(w.dbeName->text());
            w.cbGoods->setCurrentIndex(w.cbGoods->findData(soak));
            QTest::mouseClick(w.btnAddGoods, Qt::LeftButton);
            TClientDataSet& items = w.Logic().cdsGoodsPacketDetail;
            ASSERT_EQ(items.RecordCount(), 1);
            // The add button has made the detail row; the discount is written into it and posted,
            // so no edit is still open when the package is saved.
            items.Edit();
            items.FieldByName(u"F_PREFERENTIAL"_s)->SetAsCurrency(Currency(10));
            items.Post();
            shot(w, u"98d-GoodsPacketEditForm"_s);
            // Called directly instead of clicked, because its result tells whether the save went
            // through.
            EXPECT_TRUE(w.bbtnSaveClick()) << boxes.lastText().toStdString();
            w.close();
        };
        QTest::mouseClick(list->bbtnAdd, Qt::LeftButton);
        list->close();
        return 0;
    });
    TMainCommandDispatcher dispatcher(nullptr);
    dispatcher.Run(u"pmGoodsPacketClick"_s, u"套餐管理"_s);
    ASSERT_TRUE(shown) << boxes.lastText().toStdString();
    const QString packet = text(u"SELECT F_ID FROM T_GOODSPACKET WHERE F_NAME = '泡脚套餐' AND "
                                u"F_SHOPID = '002'"_s);
    ASSERT_FALSE(packet.isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(
        money(u"SELECT F_PREFERENTIAL FROM T_GOODSPACKETDETAIL WHERE F_PACKETID = ?"_s, {packet}),
        Currency(10));

    const QString checkout = creditBill(member, soak, u"98e-CashForm-package"_s);
    ASSERT_FALSE(checkout.isEmpty()) << boxes.lastText().toStdString();
    // The common end of the queries below; each puts its own column in front, so they all read the
    // same bill line.
    const QString line = u"FROM T_CONSUME c JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID WHERE "
                         u"r.F_CHECKOUTID = ? AND c.F_GOODSID = '0002'"_s;
    EXPECT_EQ(text(u"SELECT c.F_PACKETID "_s + line, {checkout}), packet);
    EXPECT_EQ(money(u"SELECT c.F_PACKETPREFERENTIAL "_s + line, {checkout}), Currency(10));
    // The text is matched only up to the 10, so the way the remark writes decimals after it does
    // not matter.
    EXPECT_TRUE(text(u"SELECT c.F_REMARK "_s + line, {checkout}).contains(u"套餐优惠(10"_s))
        << text(u"SELECT c.F_REMARK "_s + line, {checkout}).toStdString();
    // At most, not equal: the line may carry further reductions for the member. A price of 50
    // would have to come out at 40 or less.
    EXPECT_LE(money(u"SELECT c.F_PRICE "_s + line, {checkout}), price - Currency(10));
}

// The manager of the second shop opens "项目组合方案", makes the foot massage and the herbal
// soak each with green tea in one batch ("批量方案", 15 off), and in "设置方案时间" gives every
// scheme of the name weekdays only; the list then shows both with their validity.
TEST_F(EveningPrice, TheManagerMakesSchemesInOneBatchAndTimesThemByName)
{
    writeStation(u"002"_s, -1);
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    bool shown = false;
    TMainCommandDispatcher::SetModalRunner([&](QWidget& aWindow) {
        auto* list = qobject_cast<TGoodsSchemeForm*>(&aWindow);
        EXPECT_NE(list, nullptr) << aWindow.metaObject()->className();
        if (!list)
            return 0;
        shown = true;
        list->resize(1366, 768);
        list->show();
        EXPECT_EQ(list->windowTitle(), u"项目组合方案"_s);
        // Set before the click on btnMultiAdd, which runs it; the saved batch is therefore in
        // place when the list's count is read afterwards.
        list->ShowMultiAdd = [&](TGoodsSchemeMultiAddForm& w) {
            w.resize(1366, 768);
            w.show();
            // Finds the item by the id kept in the first column's user data, makes its row current
            // and clicks the button for the given position. An id that is not in the grid leaves
            // the former row current, so the button would act on that one.
            const auto to = [&](int aSequence, const QString& aGoods) {
                for (int r = 0; r < w.grdPick->rowCount(); ++r)
                    if (w.grdPick->item(r, 0)->data(Qt::UserRole).toString() == aGoods)
                        w.grdPick->setCurrentCell(r, 0);
                QTest::mouseClick(w.btnTo[aSequence], Qt::LeftButton);
            };
            // Two items in the first position and one in the second give 2 x 1 = 2 combinations,
            // which is the count the preview must show.
            to(0, u"0001"_s);
            to(0, u"0002"_s);
            to(1, u"0017"_s);
            w.edtValue->setText(u"15"_s);
            QTest::mouseClick(w.btnPreview, Qt::LeftButton);
            EXPECT_EQ(w.lblCount->text(), u"数量:2"_s);
            shot(w, u"98f-GoodsSchemeMultiAddForm"_s);
            // With this option chosen the save also closes the window, so the visibility check
            // after it stands for a successful save.
            w.rbClose->click();
            QTest::mouseClick(w.bbtnSave, Qt::LeftButton);
            EXPECT_FALSE(w.isVisible()) << boxes.lastText().toStdString();
        };
        QTest::mouseClick(list->btnMultiAdd, Qt::LeftButton);
        EXPECT_EQ(list->lblCount->text(), u"数量:2"_s);
        list->ShowTime = [&](TGoodsSchemeTimeSettingForm& w) {
            w.resize(1366, 768);
            w.show();
            EXPECT_EQ(w.CurName(), u"批量方案"_s);
            // Only the last two boxes are cleared; the other five are expected to be ticked when
            // the window opens.
            w.chkWeek[5]->setChecked(false);
            w.chkWeek[6]->setChecked(false);
            QTest::mouseClick(w.btnBatchSet, Qt::LeftButton);
            EXPECT_EQ(boxes.lastText(), u"设置成功"_s);
            shot(w, u"98g-GoodsSchemeTimeSettingForm"_s);
            QTest::mouseClick(w.btnClose, Qt::LeftButton);
        };
        QTest::mouseClick(list->btnTime, Qt::LeftButton);
        // The branches are opened so that the picture shows the schemes beneath them.
        list->tvScheme->expandAll();
        shot(*list, u"98h-GoodsSchemeForm"_s);
        QTest::mouseClick(list->btnClose, Qt::LeftButton);
        return 0;
    });
    TMainCommandDispatcher dispatcher(nullptr);
    dispatcher.Run(u"N5Click"_s, u"项目组合方案"_s);
    ASSERT_TRUE(shown) << boxes.lastText().toStdString();
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_GOODSSCHEME WHERE F_NAME = '批量方案' AND F_SHOPID "
                   u"= '002'"_s),
              u"2"_s);
    EXPECT_EQ(money(u"SELECT MIN(F_VALUE) FROM T_GOODSSCHEME WHERE F_NAME = '批量方案'"_s),
              Currency(15));
    // Each of the 2 schemes holds 2 items, which makes 4 detail rows.
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_GOODSSCHEMEDETAIL d JOIN T_GOODSSCHEME s ON s.F_ID "
                   u"= d.F_SCHEMEID WHERE s.F_NAME = '批量方案' AND d.F_SHOPID = '002'"_s),
              u"4"_s);
    // Each box counts as one bit by its index. With 5 and 6 cleared, 0 to 4 remain: 1 + 2 + 4 + 8
    // + 16 = 31, stored once for each of the two schemes.
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_GOODSSCHEMEDATETIME WHERE F_NAME = '批量方案' AND "
                   u"F_WEEK = 31 AND F_SHOPID = '002'"_s),
              u"2"_s);
}
