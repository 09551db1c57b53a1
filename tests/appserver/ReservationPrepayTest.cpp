#include "ReservationFixture.h"

#include "proxies/ReceiveRuleClient.h"

using namespace Qt::StringLiterals;

namespace reservation_prepay_test {

// An online reservation's prepayment on the bill it became, saved as the reservation list
// saves it.
class ReservationPrepayTest : public ReservationTest
{
protected:
    void storeBill(const QString& id)
    {
        store().exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_DATETIME, F_AMOUNT, F_MALEAMOUNT, "
                     u"F_EARNEST, F_USERID, F_ISSTROKECARD, F_CASHTYPE, F_IsContinuous) VALUES "
                     u"(?, '081', ?, 1, 0, ?, 'admin', 0, 0, 0)"_s,
                     {id, at(10, 14), money(0)});
    }
    static void append(TClientDataSet& ds, const QString& id, const QString& bill,
                       const QString& key, const QString& type, qint64 yuan)
    {
        ds.Append();
        ds.FieldByName(u"F_ID"_s)->SetAsString(id);
        ds.FieldByName(u"F_RECEIVEID"_s)->SetAsString(bill);
        ds.FieldByName(u"F_TYPE"_s)->SetAsString(u"2"_s);
        ds.FieldByName(u"F_GATHERING"_s)->SetAsCurrency(Currency(yuan));
        ds.FieldByName(u"F_REMARK"_s)->SetAsString(u"在线预约处理"_s);
        ds.FieldByName(u"F_KEYID"_s)->SetAsString(key);
        ds.FieldByName(u"F_PAYMENTTYPE"_s)->SetAsString(type);
        ds.Post();
    }
    int save(TClientDataSet& ds, QString& oMessage)
    {
        int errors = -1;
        TReceiveRuleClient().SaveReceivePrepay(ds.Delta(), errors, oMessage);
        if (errors == 0)
            ds.MergeChangeLog();
        return errors;
    }
};

} // namespace reservation_prepay_test

using reservation_prepay_test::ReservationPrepayTest;

// Booked once per payment type on one bill: the online payment and its discount go together, a
// second online payment of the reservation on that bill is refused whole, and so is the same
// reservation's payment on a second bill (a retry after the first bill failed to take its
// lines); another reservation is not held back.
TEST_P(ReservationPrepayTest, AReservationsOnlinePrepaymentIsBookedOnceOnOneBill)
{
    storeBill(u"B1"_s);
    storeBill(u"B2"_s);
    auto prepay = createDataSet(u"TCdsDSSM"_s, u"cdsReceivePrepay"_s);
    prepay->CreateDataSet();
    append(*prepay, u"P1"_s, u"B1"_s, u"D1"_s, u"线上预约"_s, 88);
    append(*prepay, u"P2"_s, u"B1"_s, u"D1"_s, u"优惠折扣"_s, 5);
    QString message;
    ASSERT_EQ(save(*prepay, message), 0) << message.toStdString();

    append(*prepay, u"P3"_s, u"B1"_s, u"D1"_s, u"线上预约"_s, 88);
    append(*prepay, u"P4"_s, u"B1"_s, u"D2"_s, u"线上预约"_s, 20);
    EXPECT_NE(save(*prepay, message), 0);
    EXPECT_TRUE(message.contains(u"接待单[B1]已经登记了预约[D1]的线上预付款"_s))
        << message.toStdString();
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_RECEIVE_PREPAY"_s).toInt(), 2);

    prepay->CancelUpdates();
    append(*prepay, u"P5"_s, u"B2"_s, u"D1"_s, u"线上预约"_s, 88);
    EXPECT_NE(save(*prepay, message), 0);
    EXPECT_TRUE(message.contains(u"预约[D1]的线上预付款已经登记在接待单[B1]"_s))
        << message.toStdString();
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_RECEIVE_PREPAY"_s).toInt(), 2);

    prepay->CancelUpdates();
    append(*prepay, u"P6"_s, u"B1"_s, u"D2"_s, u"线上预约"_s, 20);
    append(*prepay, u"P7"_s, u"B2"_s, u"D3"_s, u"线上预约"_s, 30);
    ASSERT_EQ(save(*prepay, message), 0) << message.toStdString();
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_RECEIVE_PREPAY"_s).toInt(), 4);
}

KIV_INSTANTIATE_FOR_DIALECTS(ReservationPrepayTest);
