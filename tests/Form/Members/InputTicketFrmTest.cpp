#include "Members/InputTicketFrm.h"
#include "Members/InputTicketLogic.h"

#include "Cash/CashFrm.h"

#include "DemoShopWindowTest.h"

#include "Kiv.CashBehavior.Calc.h"
#include "MemberGateway.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedMemoryDataUnt.h"
#include "store/Store.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace input_ticket_frm_test {

// The classic cashier on a bill of five lines of the demo shop, its coupon types and coupons:
// the demo's cash coupons of 50 (8800001...) and whole-bill discounts of 88 % (8900001...), an
// item discount of 80 % and a free cash type made out at the desk, and coupons used, run out,
// of another shop whose type keeps it there, on another open bill, and two of one holder.
class InputTicketFrmTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        Store& s = store();
        const auto at = [&s](const QDateTime& t) {
            return storeValue(s.driver(), OleVariant(TDateTime::fromDateTime(t)),
                              CatalogueFieldType::DateTime);
        };
        const QDateTime now = Clock::currentDateTime();
        s.exec(u"INSERT INTO T_TICKETTYPE (F_ID, F_NAME, F_MONEY, F_FACTORTYPE, F_COSTTYPE, "
               u"F_ISCHECKSHOPID, F_ISGIFTVOUCHER, F_IsStop, F_GivingCount) VALUES "
               u"('03', '单品8折券', ?, 2, 1, 0, 0, 0, 0), ('04', '现金券', ?, 0, 0, 0, 0, 0, 1), "
               u"('05', '本店券', ?, 0, 1, 1, 0, 0, 0)"_s,
               {money(80), money(100), money(20)});
        s.exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_DATETIME, F_ROOMID) VALUES "
               u"('R9', '001', ?, '0010002')"_s,
               {at(now)});
        const struct
        {
            const char16_t* id;
            const char16_t* type;
            int state;
            int days; // end of validity from now
            const char16_t* shop;
            const char16_t* phone;
            const char16_t* receive;
        } coupons[] = {{u"U1", u"01", 1, 30, u"001", u"", u""},
                       {u"E1", u"01", 0, -1, u"001", u"", u""},
                       {u"O1", u"05", 0, 30, u"002", u"", u""},
                       {u"B1", u"01", 0, 30, u"001", u"", u"R9"},
                       {u"P1", u"01", 0, 30, u"001", u"13900000001", u""},
                       {u"P2", u"01", 0, 30, u"001", u"13900000001", u""},
                       {u"H1", u"01", 0, 30, u"001", u"13900000002", u""}};
        for (const auto& c : coupons)
            s.exec(u"INSERT INTO T_TICKET (F_ID, F_SNID, F_TYPE, F_MONEY, F_OLDMONEY, F_STATE, "
                   u"F_ENDDATE, F_SENDUSER, F_SENDSHOPID, F_PHONE, F_RECEIVEID) VALUES (?, ?, ?, "
                   u"?, ?, ?, ?, 'admin', ?, ?, ?)"_s,
                   {QString::fromUtf16(c.id), QString::fromUtf16(c.id), QString::fromUtf16(c.type),
                    money(50), money(50), c.state, at(now.addDays(c.days)),
                    QString::fromUtf16(c.shop), QString::fromUtf16(c.phone),
                    QString::fromUtf16(c.receive)});
        GetLocalData({}, dir.path());
        TShopWorkerQueueParameter& p = gShopWorkerQueueParameter;
        p.EnableNewCheckout = false;
        p.IsAllowSetHandBrandNull = true;
        p.IsNullConsumeWorker = true;
        p.IsUseHandbrand = 0;
        gSystemParameter.CheckInStartGoods.clear();
        cash = new TCashForm();
        cash->OpenReceive(QString());
        CdsDSSM->cdsReceive->Edit();
        CdsDSSM->cdsReceive->FieldByName(u"F_ROOMID"_s)->SetAsString(u"0010001"_s);
        CdsDSSM->cdsReceive->Post();
        // 足疗 98, 中药泡脚 68, 肩颈理疗 88, 修脚 58, 绿茶 18.
        for (const QString& g : {u"0001"_s, u"0002"_s, u"0004"_s, u"0005"_s, u"0017"_s})
            cash->AppendConsume(g, true, {}, {}, false, false, false, {});
    }
    void TearDown() override
    {
        delete cash.data();
        DemoShopWindowTest::TearDown();
    }
    QVariant money(int yuan) { return store().driver().moneyValue(Currency(yuan)); }

    static TClientDataSet& coupons()
    {
        TClientDataSet* t = TCashBaseBehavior::TicketEditCds();
        return t ? *t : *CdsDSSM->cdsTicketEdit;
    }
    static TClientDataSet* clone()
    {
        TClientDataSet* t = TCashBaseBehavior::TicketCloneCds();
        return t ? t : CdsDSSM->cdsTicketClone;
    }
    static QStringList couponIDs()
    {
        QStringList ids;
        TClientDataSet walk;
        walk.CloneCursor(&coupons(), true);
        for (walk.First(); !walk.Eof(); walk.Next())
            ids << walk.FieldByName(u"F_ID")->AsString();
        return ids;
    }
    // Types a number (or a holder) and presses Enter.
    static void enter(TInputTicketFrom& w, const QString& aText)
    {
        w.findChild<QLineEdit*>(u"edtNumber"_s)->setText(aText);
        w.btnAddClick();
    }
    static void chooseLine(TInputTicketFrom& w, int aRow)
    {
        w.findChild<QCheckBox*>(u"cbItem"_s)->setChecked(true);
        w.findChild<QComboBox*>(u"cbbItem"_s)->setCurrentIndex(aRow);
    }
    static QString label(TInputTicketFrom& w, const QString& aName)
    {
        return w.findChild<QLabel*>(aName)->text();
    }

    QPointer<TCashForm> cash;
};

} // namespace input_ticket_frm_test

using namespace input_ticket_frm_test;

// Every refusal of an entered coupon, in the desk's words, leaves the bill's coupons as they
// were; the accepted ones join the list once, a discount unbound from any line.
TEST_F(InputTicketFrmTest, EveryRefusalTellsItsTextAndLeavesTheBillAsItWas)
{
    TInputTicketFrom w;
    w.resize(1366, 768);
    w.show();
    w.SetNumberMode(true);
    ASSERT_EQ(w.cdsConsume().RecordCount(), 5);
    enter(w, u"8800001"_s);
    enter(w, u"8900001"_s);
    ASSERT_EQ(couponIDs(), (QStringList{u"8800001"_s, u"8900001"_s}))
        << boxes.lastText().toStdString();
    const Currency ticket = CdsDSSM->cdsCheckOut->Active()
                                ? CdsDSSM->cdsCheckOut->FieldByName(u"F_TICKET")->AsCurrency()
                                : Currency();
    const struct
    {
        QString typed;
        QString text;
    } cases[] = {
        {u"U1"_s, u"【消费券:U1】已经使用！"_s},
        {u"E1"_s, u"【消费券:E1】已经过期！"_s},
        {u"O1"_s, u"002店【消费券:O1】不能在本店使用！"_s},
        {u"B1"_s, u"【消费券:B1】已经输入！"_s},
        {u"8800001"_s, u"【消费券:8800001】已加入，请不要重复使用消费券！"_s},
        {u"8900002"_s, u"打折券不能使用多张！"_s},
        {u"13900000001"_s,
         u"根据(姓名/电话/卡号:13900000001)查出【消费券】不是唯一的！\r请直接输入消费券号！"_s},
        {u"NOPE"_s, u"【消费券:NOPE】不存在，请检查！"_s},
        {u"x' OR '1'='1"_s, u"【消费券:x' OR '1'='1】不存在，请检查！"_s},
        {u"%"_s, u"【消费券:%】不存在，请检查！"_s},
    };
    for (const auto& c : cases) {
        boxes.clear();
        enter(w, c.typed);
        ASSERT_EQ(boxes.shown().size(), 1) << c.typed.toStdString();
        EXPECT_EQ(boxes.lastText(), c.text) << c.typed.toStdString();
        EXPECT_EQ(couponIDs(), (QStringList{u"8800001"_s, u"8900001"_s})) << c.typed.toStdString();
    }
    if (CdsDSSM->cdsCheckOut->Active()) {
        EXPECT_EQ(CdsDSSM->cdsCheckOut->FieldByName(u"F_TICKET")->AsCurrency(), ticket);
    }
    // A second discount with a line chosen: the line is let go, a discount needs none.
    chooseLine(w, 0);
    boxes.clear();
    enter(w, u"8900002"_s);
    EXPECT_EQ(boxes.lastText(), u"折扣类消费券不需要加入项目！打折券不能使用多张！"_s);
    EXPECT_EQ(w.findChild<QComboBox*>(u"cbbItem"_s)->currentIndex(), -1);
    // Found by the holder's telephone: the one coupon of his is taken.
    boxes.clear();
    enter(w, u"13900000002"_s);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(couponIDs(), (QStringList{u"8800001"_s, u"8900001"_s, u"H1"_s}));
    ASSERT_TRUE(coupons().Locate(u"F_ID"_s, OleVariant(u"8900001"_s)));
    EXPECT_TRUE(coupons().FieldByName(u"F_ConsumeID")->IsNull());
    EXPECT_EQ(label(w, u"lblTotal"_s), u"100"_s);
    EXPECT_EQ(label(w, u"lblRebate"_s), u"88"_s);
    // The found coupons are in the bill's clone as read: the checkout changes them, never
    // inserts them.
    TClientDataSet* read = clone();
    ASSERT_TRUE(read && read->Active());
    EXPECT_EQ(read->RecordCount(), 3);
    EXPECT_EQ(read->ChangeCount(), 0);
}

// Made out at the desk from a type: temporary keys that step down past those on the bill,
// the item discount only on a chosen line, the fixed value of the type replacing the typed
// one, and a cash coupon above its line capped at what the line costs (the discount keeps
// its percentage).
TEST_F(InputTicketFrmTest, CouponsMadeOutHereCarryTemporaryKeysAndTheirAmounts)
{
    TInputTicketFrom w;
    w.resize(1366, 768);
    w.show();
    w.SetNumberMode(false);
    auto* type = w.findChild<QComboBox*>(u"cbbType"_s);
    auto* amount = w.findChild<QLineEdit*>(u"edtAmount"_s);
    const auto pick = [type](const QString& aName) {
        type->setCurrentIndex(type->findText(aName));
        ASSERT_GE(type->currentIndex(), 0) << aName.toStdString();
    };
    // The item discount needs its line.
    pick(u"单品8折券"_s);
    amount->setText(u"80"_s);
    boxes.clear();
    w.btnAddClick();
    EXPECT_EQ(boxes.lastText(), u"请先选择抵券消费项目！"_s);
    EXPECT_TRUE(couponIDs().isEmpty());
    // On the second line (68): its value is the type's, whatever was typed.
    chooseLine(w, 1);
    pick(u"单品8折券"_s);
    amount->setText(u"50"_s);
    w.btnAddClick();
    // A free cash coupon of 100 on the line of 58 (修脚): the line takes 58 of it.
    chooseLine(w, 3);
    pick(u"现金券"_s);
    amount->setText(u"100"_s);
    w.btnAddClick();
    EXPECT_EQ(couponIDs(), (QStringList{u"-10000"_s, u"-9999"_s}))
        << boxes.lastText().toStdString();
    TClientDataSet& list = coupons();
    ASSERT_TRUE(list.Locate(u"F_ID"_s, OleVariant(u"-10000"_s)));
    EXPECT_EQ(list.FieldByName(u"F_MONEY")->AsCurrency(), Currency(80));
    EXPECT_EQ(list.FieldByName(u"F_REMARK")->AsString(), u"结账界面录入折扣券"_s);
    EXPECT_TRUE(list.FieldByName(u"F_SNID")->IsNull());
    EXPECT_EQ(list.FieldByName(u"F_ENDDATE")->AsDateTime().toDateTime().date(),
              Clock::currentDate().addDays(1));
    ASSERT_TRUE(list.Locate(u"F_ID"_s, OleVariant(u"-9999"_s)));
    EXPECT_EQ(list.FieldByName(u"F_OLDMONEY")->AsCurrency(), Currency(100));
    EXPECT_EQ(list.FieldByName(u"F_MONEY")->AsCurrency(), Currency(58));
    EXPECT_EQ(list.FieldByName(u"F_GivingCount")->AsInteger(), 1);
    const QString line = list.FieldByName(u"F_ConsumeID")->AsString();
    TClientDataSet& items = w.cdsConsume();
    ASSERT_TRUE(items.Locate(u"F_ID"_s, OleVariant(line)));
    EXPECT_EQ(items.FieldByName(u"F_GoodsName")->AsString(), u"修脚"_s);
    EXPECT_EQ(items.FieldByName(u"F_TICKETMONEY")->AsCurrency(), Currency(58));
    EXPECT_EQ(label(w, u"lblTotal"_s), u"58"_s);

    // Deleting the highlighted coupon asks first; reopening steps the key down past the bill's.
    boxes.answerNext(IDYES);
    w.DeleteCoupon(true);
    EXPECT_EQ(boxes.lastText(), u"确认要删除吗?"_s);
    EXPECT_EQ(couponIDs(), (QStringList{u"-10000"_s}));
    w.close();
    TInputTicketFrom again;
    again.show();
    again.SetNumberMode(false);
    again.findChild<QCheckBox*>(u"cbItem"_s)->setChecked(false);
    auto* againType = again.findChild<QComboBox*>(u"cbbType"_s);
    againType->setCurrentIndex(againType->findText(u"50元抵用券"_s));
    again.btnAddClick();
    EXPECT_EQ(couponIDs(), (QStringList{u"-10000"_s, u"-10001"_s}))
        << boxes.lastText().toStdString();
}

// The window as the cashier sees it with three coupons on the bill and its lines in the box,
// opened through the members gateway.
TEST_F(InputTicketFrmTest, TheWindowShowsItsCouponsAndLines)
{
    TInputTicketFrom::InstallGateway();
    ASSERT_TRUE(memberGateway().ApplyCoupons);
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<TInputTicketFrom*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        shown = true;
        w->resize(1366, 768);
        w->SetNumberMode(true);
        enter(*w, u"8800001"_s);
        enter(*w, u"8900001"_s);
        w->SetNumberMode(false);
        chooseLine(*w, 0);
        auto* type = w->findChild<QComboBox*>(u"cbbType"_s);
        type->setCurrentIndex(type->findText(u"50元抵用券"_s));
        w->btnAddClick();
        w->findChild<QPushButton*>(u"btnSet"_s)->click();
        EXPECT_EQ(w->findChild<QTableView*>(u"grdTicket"_s)->model()->rowCount(), 3)
            << boxes.lastText().toStdString();
        EXPECT_EQ(w->findChild<QPushButton*>(u"btnSet"_s)->text(), u"完成设置"_s);
        // Back to typing numbers, the focus in the number box.
        w->findChild<QCheckBox*>(u"cbItem"_s)->setChecked(false);
        w->SetNumberMode(true);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), w->findChild<QLineEdit*>(u"edtNumber"_s));
        const QString folder = qEnvironmentVariable("KIV_SCREENSHOTS");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            w->grab().save(folder + u"/InputTicketForm.png"_s);
        }
        // The list of the bill's lines, drawn open under its box.
        w->findChild<QCheckBox*>(u"cbItem"_s)->setChecked(true);
        auto* items = w->findChild<QComboBox*>(u"cbbItem"_s);
        items->showPopup();
        QCoreApplication::processEvents();
        QPixmap picture = w->grab();
        if (QWidget* popup = items->view()->window(); popup && popup != w && popup->isVisible()) {
            QPainter painter(&picture);
            painter.drawPixmap(items->mapTo(w, QPoint(0, items->height())), popup->grab());
        }
        if (!folder.isEmpty())
            picture.save(folder + u"/InputTicketForm-items.png"_s);
        items->hidePopup();
        w->btnOKClick();
    });
    memberGateway().ApplyCoupons(cash.data());
    EXPECT_TRUE(shown);
    EXPECT_EQ(couponIDs().size(), 3);
    memberGateway().ApplyCoupons = {};
}
