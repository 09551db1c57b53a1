/*
 * Enters a new item with a commission line in the item editor, checks each table the save writes
 * to, then sells the item on a new bill in order entry. The editor part runs inside exec(), where
 * the registered answer fills in the form and closes it. The id found by the item's number links
 * the two halves: it selects the stored rows and later the bill's line. The goods have to be
 * pushed to the desk's shared lists before the bill can take the item.
 */
#include "EveningDesk.h"

#include "CashPro/CashProFrm.h"
#include "MessageBox.h"
#include "OrderEntryGateway.h"
#include "Stock/GoodsEditFrm.h"
#include "Stock/GoodsRowsPanel.h"

#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedMemoryDataUnt.h"
#include "dataset/ClientDataSet.h"
#include "grid/DataSetGrid.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace EveningGoodsEditSteps {

class EveningGoodsEdit : public EveningDesk
{
protected:
    // Chinese is typed through the input method: the text arrives whole.
    static void type(QLineEdit* aEdit, const QString& aText)
    {
        aEdit->setFocus();
        // setText does not send textEdited, so the signal is emitted by hand after it.
        aEdit->setText(aText);
        emit aEdit->textEdited(aText);
    }
    static void choose(QComboBox* aBox, const QString& aText)
    {
        const int at = aBox->findText(aText);
        // The assertion ends only this helper when the caption is not in the list (findText gives
        // -1); the test goes on with the failure recorded.
        ASSERT_GE(at, 0) << aText.toStdString();
        aBox->setCurrentIndex(at);
        emit aBox->activated(at);
    }
};

} // namespace EveningGoodsEditSteps

using EveningGoodsEditSteps::EveningGoodsEdit;

// The manager opens "消费项目" on a new item and enters "足浴60" at 88 with a commission for
// headship 01; "保存(&S)" stores the item, its commission, its link to the shop and its change
// log. Once the desk's lists are read again (as the item browser does when it closes), a bill
// at the desk takes the item at 88.
TEST_F(EveningGoodsEdit, AManagerEntersAServiceAndTheDeskSellsIt)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    QWidget desk;
    {
        TGoodsEdiTForm editor(&desk, TGoodsEditLogic::kSale);
        // The empty id makes this a new item. Its id is not typed either, so the test finds the
        // item later by its number 0960.
        editor.SetID(QString());
        editor.SetCanChangeID(false);
        // The answer has to be registered before exec(), which does not return until the editor is
        // closed.
        answer({u"GoodsEdiTForm"_s, u"99-GoodsEdiTForm"_s, [this](QWidget& aWindow) {
                    auto* w = qobject_cast<TGoodsEdiTForm*>(&aWindow);
                    ASSERT_NE(w, nullptr);
                    EXPECT_EQ(w->windowTitle(), u"消费项目:带*为必填项目"_s);
                    type(w->dbeShowID, u"0960"_s);
                    type(w->dbeName, u"足浴60"_s);
                    choose(w->dblcbGoodsType, u"服务项目"_s);
                    choose(w->dblcbGoodsType1, u"足浴"_s);
                    choose(w->dblcbUnit, u"钟"_s);
                    type(w->dbePrice, u"88"_s);
                    type(w->dbeStartTimes, u"60"_s);
                    QTest::mouseClick(w->pnlDeduct->btnAppend, Qt::LeftButton);
                    // The appended line is the grid's current one, so its row is read right after
                    // the click and used for the three cells.
                    const int row = w->pnlDeduct->grid->view()->currentIndex().row();
                    w->pnlDeduct->TypeCell(row, u"F_HEADSHIPID"_s, u"01"_s);
                    w->pnlDeduct->TypeCell(row, u"F_DEDUCT"_s, u"30"_s);
                    w->pnlDeduct->TypeCell(row, u"F_NAMEDEDUCT"_s, u"40"_s);
                    shot(*w, u"99-GoodsEdiTForm"_s);
                    QTest::mouseClick(w->bbtnSave, Qt::LeftButton);
                    // After a save the editor stands on a new item again; that 0960 was stored is
                    // shown by the query below.
                    EXPECT_TRUE(w->Logic().IsNew()) << boxes.lastText().toStdString();
                    QTest::mouseClick(w->bbtnReturn, Qt::LeftButton);
                }});
        editor.exec();
    }
    EXPECT_TRUE(answered());
    const QString id = text(u"SELECT F_ID FROM T_GOODS WHERE F_ShowID = '0960'"_s);
    ASSERT_FALSE(id.isEmpty()) << boxes.lastText().toStdString();
    // The lists were chosen by caption but the item stores ids: 钟 is kept as U01 and 足浴 as C01,
    // and in the next check 服务项目 as T01.
    EXPECT_EQ(text(u"SELECT F_NAME || '|' || F_UNITID || '|' || F_GOODSTYPE1ID || '|' || "
                   u"F_CREATEUSERID FROM T_GOODS WHERE F_ID = ?"_s,
                   {id}),
              u"足浴60|U01|C01|admin"_s);
    EXPECT_EQ(text(u"SELECT F_GOODSTYPEID FROM T_GOODS WHERE F_ID = ?"_s, {id}), u"T01"_s);
    EXPECT_EQ(money(u"SELECT F_PRICE FROM T_GOODS WHERE F_ID = ?"_s, {id}), Currency(88));
    // No VIP price was typed, so this 88 has to come from the price.
    EXPECT_EQ(money(u"SELECT F_VIPPRICE FROM T_GOODS WHERE F_ID = ?"_s, {id}), Currency(88));
    EXPECT_EQ(text(u"SELECT F_HEADSHIPID FROM T_GOODSDEDUCTDETAIL WHERE F_GOODSID = ?"_s, {id}),
              u"01"_s);
    EXPECT_EQ(money(u"SELECT F_DEDUCT FROM T_GOODSDEDUCTDETAIL WHERE F_GOODSID = ? AND "
                    u"F_HEADSHIPID = '01'"_s,
                    {id}),
              Currency(30));
    // 30 was typed only into F_DEDUCT and 40 into F_NAMEDEDUCT, so 30 here shows which of the two
    // was followed.
    EXPECT_EQ(money(u"SELECT F_ADDDEDUCT FROM T_GOODSDEDUCTDETAIL WHERE F_GOODSID = ? AND "
                    u"F_HEADSHIPID = '01'"_s,
                    {id}),
              Currency(30))
        << "the add-on commission follows the queue commission";
    EXPECT_EQ(text(u"SELECT F_SHOPID FROM T_SHOPGOODS WHERE F_GOODSID = ?"_s, {id}), u"001"_s);
    EXPECT_EQ(
        text(u"SELECT F_OPERATION || '|' || F_USERNAME FROM T_UPDATELOG WHERE F_KEYID = ?"_s, {id}),
        u"消费项目修改|admin"_s);
    // The old price before the arrow is empty because the item is new. Only the start of the
    // remark is compared, so further text may follow it.
    EXPECT_TRUE(text(u"SELECT F_REMARK FROM T_UPDATELOG WHERE F_KEYID = ?"_s, {id})
                    .startsWith(u"项目编号:0960 项目名:足浴60 单价:->88 "_s));

    // The desk: a new bill of a free room in order entry takes the item by its number.
    TSharedMemoryDataRule::PushGoodsToMemoryData();
    // A free room here is one with no row in T_RECEIVE at all; the order makes the choice the same
    // on each run.
    const QString room = text(u"SELECT r.F_ID FROM T_ROOM r WHERE r.F_SHOPID = '001' AND NOT "
                              u"EXISTS (SELECT 1 FROM T_RECEIVE b WHERE b.F_ROOMID = r.F_ID) "
                              u"ORDER BY r.F_ID"_s);
    ASSERT_FALSE(room.isEmpty());
    IOrderEntryWindow* entry = TOrderEntryGateway::Window();
    ASSERT_NE(entry, nullptr);
    // The room is set first, then the empty id starts a new bill, and only then is the window
    // shown.
    entry->SetTile(true, room);
    entry->SetReceiveID(QString());
    TOrderEntryGateway::Show(*entry);
    QWidget& order = entry->Window();
    order.resize(1366, 768);
    auto* number = order.findChild<QLineEdit*>(u"edtGoodsNo"_s);
    ASSERT_NE(number, nullptr);
    number->setFocus();
    QTest::keyClicks(number, u"0960"_s);
    QTest::keyClick(number, Qt::Key_Return);
    auto* cashier = qobject_cast<TCashProForm*>(&order);
    ASSERT_NE(cashier, nullptr);
    // lines is a reference to the bill's own data set: Locate moves it to the item's line, and the
    // price check below reads F_PRICE from that record.
    TClientDataSet& lines = cashier->Logic().cdsConsume;
    ASSERT_TRUE(lines.Locate(u"F_GOODSID"_s, OleVariant(id))) << "the bill has the item";
    EXPECT_EQ(lines.FieldByName(u"F_PRICE")->AsCurrency(), Currency(88));
    shot(order, u"99c-CashProForm-newItem"_s);
    // The cashier drops the bill: the one order entry window starts the next step empty.
    boxes.answerNext(IDNO);
    // The bill still has an unsaved line, so this call asks whether to save it; the answer No had
    // to be queued before. The line must then be gone from the data set.
    entry->SetReceiveID(QString());
    EXPECT_EQ(boxes.lastText(), u"有数据未保存,现在保存吗？"_s);
    EXPECT_FALSE(cashier->Logic().cdsConsume.Locate(u"F_GOODSID"_s, OleVariant(id)));
    order.close();
}
