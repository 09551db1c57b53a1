#include "Cash/CashFrm.h"
#include "CashProLogic.h"

#include "DemoShopWindowTest.h"

#include "DateTime.h"
#include "FormRegistry.h"
#include "Kiv.Cash.Behavior.h"
#include "Kiv.CashPro.FormHelper.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedMemoryDataUnt.h"

#include <QApplication>
#include <QPointer>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

// The order entry's save road over the demo shop "001" (room 0010001, goods 0001 足疗 98 and
// the stocked 0021 矿泉水 6), beside the classic cashier that sells the same items.
class OrderEntrySaveRoadTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        GetLocalData({}, dir.path());
        TShopWorkerQueueParameter& s = gShopWorkerQueueParameter;
        s.EnableNewCheckout = false;
        s.IsAllowSetHandBrandNull = true;
        s.IsNullConsumeWorker = true;
        s.IsUseHandbrand = 0;
        gSystemParameter.CheckInStartGoods.clear();
        // The stock figures are kept by month, as the station's login sets it.
        gCurMonth = Clock::currentDate().toString(u"yyyy-MM"_s);
        savedRunner = TCashForm::ModalRunner();
        TCashForm::ModalRunner() = [](QDialog&) { return int(QDialog::Rejected); };
    }
    void TearDown() override
    {
        delete cash.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TCashForm::ModalRunner() = savedRunner;
        gCurMonth.clear();
        DemoShopWindowTest::TearDown();
    }

    QString one(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0).toString() : QString();
    }
    int count(const QString& sql, const QVariantList& binds = {})
    {
        return one(sql, binds).toInt();
    }
    // What has left the stock of a goods, in every depot.
    Currency stockOut(const QString& aGoods)
    {
        QSqlQuery q = store().exec(u"SELECT F_OUT FROM T_STORAGE WHERE F_GOODSID = ?"_s, {aGoods});
        Currency sum;
        while (q.next())
            sum += store().driver().readMoney(q.value(0)).value_or(Currency());
        return sum;
    }

    QPointer<TCashForm> cash;
    std::function<int(QDialog&)> savedRunner;
};

} // namespace

// Two of the stocked water sold through either window leave the stock once, in the bill's
// own save when stock is counted at every save (1), and not at the save when it is counted
// at the checkout (2); order entry's saves again rebuild the bill's rows, never add to them.
TEST_F(OrderEntrySaveRoadTest, StockLeavesOnceWhicheverCashierSellsIt)
{
    for (const int type : {1, 2}) {
        SCOPED_TRACE(type);
        gSystemParameter.AutoUpdateStorageType = type;
        store().exec(u"DELETE FROM T_STORAGE WHERE F_GOODSID = '0021'"_s);
        store().exec(u"DELETE FROM T_TAKEOUTDETAIL"_s);
        const Currency taken = type == 1 ? Currency(2) : Currency();
        QString orderBill;
        {
            TCashProLogic bill;
            bill.NewBill(u"0010001"_s, QString());
            ASSERT_FALSE(bill.AppendConsume(u"0021"_s, Currency(6), Currency(2)).isEmpty());
            const TCashProSaveResult r = bill.SaveReceiveAndConsume();
            ASSERT_TRUE(r.Saved) << r.Message.toStdString() << boxes.lastText().toStdString();
            orderBill = bill.ReceiveID();
            EXPECT_EQ(stockOut(u"0021"_s), taken);
            EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TAKEOUTDETAIL WHERE F_ID = ?"_s, {orderBill}),
                      type == 1 ? 1 : 0);
            // Three now: the earlier row is taken back, the figure moves by one.
            bill.cdsConsume.First();
            bill.cdsConsume.Edit();
            bill.cdsConsume.FieldByName(u"F_AMOUNT"_s)->SetAsCurrency(Currency(3));
            bill.cdsConsume.Post();
            ASSERT_TRUE(bill.SaveReceiveAndConsume().Saved) << boxes.lastText().toStdString();
            EXPECT_EQ(stockOut(u"0021"_s), type == 1 ? Currency(3) : Currency());
            EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TAKEOUTDETAIL WHERE F_ID = ?"_s, {orderBill}),
                      type == 1 ? 1 : 0);
        }
        store().exec(u"DELETE FROM T_STORAGE WHERE F_GOODSID = '0021'"_s);
        cash = new TCashForm();
        cash->OpenReceive(QString());
        TClientDataSet& receive = *CdsDSSM->cdsReceive;
        receive.Edit();
        receive.FieldByName(u"F_ROOMID"_s)->SetAsString(u"0010001"_s);
        receive.Post();
        ASSERT_FALSE(
            cash->AppendConsume(u"0021"_s, true, {}, {}, false, false, false, {}).isEmpty());
        TClientDataSet& lines = *CdsDSSM->cdsConsume;
        lines.Edit();
        lines.FieldByName(u"F_AMOUNT"_s)->SetAsCurrency(Currency(2));
        lines.Post();
        bool added = false;
        ASSERT_TRUE(cash->SaveReceiveAndConsume(false, added, false, QString()))
            << boxes.lastText().toStdString();
        EXPECT_EQ(stockOut(u"0021"_s), taken) << "the classic cashier's sale";
        delete cash.data();
    }
}

// With IsCheckConsumewokerCount a line whose worker text names more technicians than it has
// rows stops the save before anything is sent or numbered.
TEST_F(OrderEntrySaveRoadTest, ALineMissingATechnicianRowIsRefusedBeforeTheServerIsAsked)
{
    gShopWorkerQueueParameter.IsCheckConsumewokerCount = true;
    TCashProLogic bill;
    bill.NewBill(u"0010001"_s, QString());
    const QString line = bill.AppendConsume(u"0001"_s, Currency(98), Currency(1));
    bill.AppendWorker(line, u"01"_s, u"001-0001"_s, false);
    bill.cdsConsume.Edit();
    bill.cdsConsume.FieldByName(u"F_WORKERDEDUCT"_s)->SetAsString(u"1足疗技师100%|2足疗技师100%"_s);
    bill.cdsConsume.Post();
    const int bills = count(u"SELECT COUNT(*) FROM T_RECEIVE"_s);
    const TCashProSaveResult refused = bill.SaveReceiveAndConsume();
    EXPECT_FALSE(refused.Saved);
    EXPECT_EQ(refused.Message, u"提成明细数据不正确,请退出本界面,重新打开处理!"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECEIVE"_s), bills);
    EXPECT_TRUE(
        TCashProFormHelper::IsTemporaryID(bill.cdsConsume.FieldByName(u"F_ID"_s)->AsString()));
    bill.UpdateWorkerDeduct(line);
    const TCashProSaveResult saved = bill.SaveReceiveAndConsume();
    ASSERT_TRUE(saved.Saved) << saved.Message.toStdString();
    EXPECT_EQ(
        count(u"SELECT COUNT(*) FROM T_CONSUMEWORKER WHERE F_RECEIVEID = ?"_s, {bill.ReceiveID()}),
        1);
}

// Lines marked for the split receive "-2" leave in the same save for one new bill of the
// room, noted "拆单会员:"; the split id names that bill afterwards.
TEST_F(OrderEntrySaveRoadTest, LinesMarkedForTheSplitReceiveLeaveForOneNewBill)
{
    TCashProLogic bill;
    bill.NewBill(u"0010001"_s, QString());
    bill.AppendConsume(u"0001"_s, Currency(98), Currency(1));
    const QString water = bill.AppendConsume(u"0021"_s, Currency(6), Currency(1));
    const QString cola = bill.AppendConsume(u"0022"_s, Currency(8), Currency(1));
    ASSERT_TRUE(bill.SaveReceiveAndConsume().Saved) << boxes.lastText().toStdString();
    const QString first = bill.ReceiveID();
    for (bill.cdsConsume.First(); !bill.cdsConsume.Eof(); bill.cdsConsume.Next()) {
        if (bill.cdsConsume.FieldByName(u"F_GOODSID"_s)->AsString() == u"0001"_s)
            continue;
        bill.cdsConsume.Edit();
        bill.cdsConsume.FieldByName(u"F_RECEIVEID"_s)->SetAsString(u"-2"_s);
        bill.cdsConsume.Post();
    }
    bill.SplitReceiveID = u"-2"_s;
    const TCashProSaveResult r = bill.SaveReceiveAndConsume();
    ASSERT_TRUE(r.Saved) << r.Message.toStdString();
    const QString split = one(u"SELECT F_ID FROM T_RECEIVE WHERE F_REMARK LIKE '拆单会员:%'"_s);
    ASSERT_FALSE(split.isEmpty());
    EXPECT_NE(split, first);
    EXPECT_EQ(bill.SplitReceiveID, split);
    EXPECT_EQ(bill.ReceiveID(), first);
    EXPECT_EQ(one(u"SELECT F_ROOMID FROM T_RECEIVE WHERE F_ID = ?"_s, {split}), u"0010001"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_RECEIVEID = ?"_s, {split}), 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_RECEIVEID = ?"_s, {first}), 1);
    Q_UNUSED(water);
    Q_UNUSED(cola);
}

// The persons of a bill follow its person-counting lines: the whole product of amount and
// persons per unit, rounded once (halves to even), never the amount cut down first.
TEST_F(OrderEntrySaveRoadTest, PersonsAreTheRoundedProductOfAmountAndPersonsPerUnit)
{
    gShopWorkerQueueParameter.AutoUpdateTotalAmount = true;
    TClientDataSet& goods = *CdsDSSM->cdsVGoods;
    ASSERT_TRUE(goods.Locate(u"F_ID"_s, OleVariant(u"0001"_s)));
    goods.Edit();
    goods.FieldByName(u"F_HUMANAMOUNT"_s)->SetAsInteger(2);
    goods.Post();
    const struct
    {
        const char16_t* amount;
        int persons;
    } cases[] = {{u"1.5", 3}, {u"0.5", 1}, {u"2.25", 4}, {u"1.75", 4}, {u"2", 4}};
    for (const auto& c : cases) {
        TCashProLogic bill;
        bill.NewBill(u"0010001"_s, QString());
        bill.AppendConsume(u"0001"_s, Currency(98), *Currency::parse(c.amount));
        TCashProBillSets sets;
        sets.Receive = &bill.cdsReceive;
        sets.Consume = &bill.cdsConsume;
        sets.ConsumeWorker = &bill.cdsConsumeWorker;
        TCashProFormHelper::UpdatePersons(sets);
        EXPECT_EQ(bill.cdsReceive.FieldByName(u"F_AMOUNT"_s)->AsInteger(), c.persons)
            << QString::fromUtf16(c.amount).toStdString();
    }
}

// A checked-out bill whose technicians change in order entry gets the head office's
// synchronisation row in the same save (IsSaveSynBusiness).
TEST_F(OrderEntrySaveRoadTest, ACheckedOutBillsChangeCarriesItsSynchronisationRow)
{
    gShopWorkerQueueParameter.IsSaveSynBusiness = true;
    TCashProLogic bill;
    bill.NewBill(u"0010001"_s, QString());
    const QString line = bill.AppendConsume(u"0001"_s, Currency(98), Currency(1));
    ASSERT_TRUE(bill.SaveReceiveAndConsume().Saved) << boxes.lastText().toStdString();
    const QString id = bill.ReceiveID();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SYN_BUSINESS_M"_s), 0) << "an open bill has none";
    store().exec(u"UPDATE T_RECEIVE SET F_CHECKOUTID = 'CO-SYN' WHERE F_ID = ?"_s, {id});
    bill.LoadBill(id);
    ASSERT_TRUE(bill.IsCheckOut());
    bill.cdsConsume.First();
    bill.AppendWorker(bill.cdsConsume.FieldByName(u"F_ID"_s)->AsString(), u"01"_s, u"001-0001"_s,
                      false);
    const TCashProSaveResult r = bill.SaveReceiveAndConsume();
    ASSERT_TRUE(r.Saved) << r.Message.toStdString();
    EXPECT_EQ(one(u"SELECT F_CHECKOUTID || '|' || F_TYPE || '|' || F_ISPROCESS FROM "
                  u"T_SYN_BUSINESS_M"_s),
              u"CO-SYN|1|0"_s);
    Q_UNUSED(line);
}
