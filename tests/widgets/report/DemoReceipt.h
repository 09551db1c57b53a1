/*
 * The constructor builds six in-memory datasets whose figures agree with one another, so a printed
 * receipt can be checked by hand. bind() then hands their addresses to a report under the names
 * the templates use, and fillMemos() writes the texts that come from no dataset. Load the template
 * first, since the memos belong to it, and keep this object alive for as long as the report reads
 * the data.
 */
#pragma once

#include "DateTime.h"
#include "dataset/ClientDataSet.h"
#include "report/Report.h"

#include <QString>

#include <initializer_list>
#include <utility>

// A checkout of the demo shop as the receipt window gathers it: the checkout,
// its lines with their technicians, payments, a free item and a coupon.
class TDemoReceipt
{
public:
    TDemoReceipt()
    {
        // The amounts balance: 202 consumed, less 20.20 rebate, 0.80 oddment, 10 ticket and 0
        // earnest, leaves 171 in F_GATHERING. fromRaw counts ten-thousandths, so 202000 is 20.20
        // and 12880000 is 1288.00. A change to one figure has to be carried through the others and
        // into the expected dumps.
        make(checkout, u"F_ID S20, F_DATETIME DT, F_TYPE S200, F_CONSUME N9.2, F_REBATEMONEY N9.2, "
                       u"F_ODDMENT N9.2, F_TICKET N9.2, F_EARNEST N9.2, F_GATHERING N9.2, "
                       u"F_USERID S20, F_CLIENTID S20, F_CLIENTCANCOSTMONEY N9.2");
        row(checkout,
            {{u"F_ID", u"001-0000000123"},
             {u"F_DATETIME", TDateTime::fromDateTime(QDate(2025, 3, 8), QTime(22, 41, 5))},
             {u"F_TYPE", u"现金"},
             {u"F_CONSUME", Currency(202)},
             {u"F_REBATEMONEY", Currency::fromRaw(202000)},
             {u"F_ODDMENT", Currency::fromRaw(8000)},
             {u"F_TICKET", Currency(10)},
             {u"F_EARNEST", Currency(0)},
             {u"F_GATHERING", Currency(171)},
             {u"F_USERID", u"admin"},
             {u"F_CLIENTID", u"800012"},
             {u"F_CLIENTCANCOSTMONEY", Currency::fromRaw(12880000)}});
        make(consume,
             u"F_ID S20, F_RECEIVEID S20, F_GOODSID S30, F_GoodsName S200, F_AMOUNT N9.2, "
             u"F_PRICE N9.2, F_GATHERINGSUM N15.2, F_RECEIVABLESUM N15.2, F_ISPRESENT I16, "
             u"F_HandBrandID S20, F_RoomID S20, F_WORKERDEDUCT S200, "
             u"F_ENTERDATETIME DT, F_USERID S20");
        // The three lines add up to the checkout's F_CONSUME: 98 + 68 + 2 * 18 = 202.
        line(u"C1", u"G001", u"足疗", 1, 98, u"8+足疗技师100%");
        line(u"C2", u"G002", u"中药泡脚", 1, 68, u"12足疗技师100%");
        line(u"C3", u"G009", u"绿茶", 2, 18, u"");
        // Workers hang on a line through F_CONSUMEID. C3 has no row here, so a line without a
        // technician is covered too, and the two rows differ in F_ISNAMED to show both forms.
        make(worker, u"F_ID S20, F_CONSUMEID S20, F_WORKERID S10, F_ISNAMED I");
        row(worker,
            {{u"F_ID", u"W1"}, {u"F_CONSUMEID", u"C1"}, {u"F_WORKERID", u"8"}, {u"F_ISNAMED", 1}});
        row(worker,
            {{u"F_ID", u"W2"}, {u"F_CONSUMEID", u"C2"}, {u"F_WORKERID", u"12"}, {u"F_ISNAMED", 0}});
        make(payment, u"F_ID S20, F_CHECKOUTID S20, F_TYPE S20, F_GATHERING N18.2");
        // The two payments split F_GATHERING, 100 + 71 = 171, and carry the checkout's F_ID as
        // their key.
        row(payment, {{u"F_ID", u"P1"},
                      {u"F_CHECKOUTID", u"001-0000000123"},
                      {u"F_TYPE", u"现金"},
                      {u"F_GATHERING", Currency(100)}});
        row(payment, {{u"F_ID", u"P2"},
                      {u"F_CHECKOUTID", u"001-0000000123"},
                      {u"F_TYPE", u"储值卡"},
                      {u"F_GATHERING", Currency(71)}});
        make(gratis, u"F_ID S20, F_GOODSNAME S100, F_AMOUNT N9.2");
        row(gratis, {{u"F_ID", u"F1"}, {u"F_GOODSNAME", u"菊花茶"}, {u"F_AMOUNT", Currency(1)}});
        make(ticket, u"F_ID S20, F_TYPENAME S20, F_MONEY N15.2");
        row(ticket, {{u"F_ID", u"T0001"}, {u"F_TYPENAME", u"代金券"}, {u"F_MONEY", Currency(10)}});
        // Posting leaves the cursor on the row just added, so each dataset is put back on its
        // first row before a report or a test reads the current one.
        for (TClientDataSet* ds : {&checkout, &consume, &worker, &payment, &gratis, &ticket})
            ds->First();
    }

    // The names the receipt window gives its datasets.
    void bind(TReport& aReport)
    {
        // A band or expression finds its data by these strings, which differ from the datasets'
        // own names below. A name changed here no longer matches the templates.
        aReport.BindDataSet(QStringLiteral("frDBDataSet1"), &checkout);
        aReport.BindDataSet(QStringLiteral("frDBDataSetConsume"), &consume);
        aReport.BindDataSet(QStringLiteral("frDBDataSetConsumeWorker"), &worker);
        aReport.BindDataSet(QStringLiteral("frCheckoutPayMent"), &payment);
        aReport.BindDataSet(QStringLiteral("frcdsGratistConsume"), &gratis);
        aReport.BindDataSet(QStringLiteral("frTicket"), &ticket);
    }

    // What the receipt window puts into the named memos of a first print.
    static void fillMemos(TReport& aReport)
    {
        // The empty strings are written on purpose and replace the first line the template was
        // designed with. The room and hand brand are literals, so keep V08 in step with line().
        aReport.SetMemoFirstLine(u"MemoGathering", QString());
        aReport.SetMemoFirstLine(u"MemoChange", QString());
        aReport.SetMemoFirstLine(u"MemoRoomID", QStringLiteral("V08"));
        aReport.SetMemoFirstLine(u"MemoHandBrandID", QStringLiteral("A012 A013"));
    }

    TClientDataSet checkout{QStringLiteral("cdsCheckOut")};
    TClientDataSet consume{QStringLiteral("cdsConsume")};
    TClientDataSet worker{QStringLiteral("cdsConsumeWorker")};
    TClientDataSet payment{QStringLiteral("cdsCheckoutPayment")};
    TClientDataSet gratis{QStringLiteral("cdsGratistConsume")};
    TClientDataSet ticket{QStringLiteral("cdsTicket")};

private:
    static void make(TClientDataSet& ds, const char16_t* fields)
    {
        // The fields must be defined before CreateDataSet(), which opens the dataset with them.
        // Rows can be added after that.
        ds.AddFields(parseFieldDefs(QString::fromUtf16(fields)));
        ds.CreateDataSet();
    }
    static void row(TClientDataSet& ds,
                    std::initializer_list<std::pair<const char16_t*, OleVariant>> values)
    {
        // One record is added per call. A field left out of the list gets no value, and the
        // dataset stays on the new row after Post().
        ds.Append();
        for (const auto& [name, value] : values)
            ds.FieldByName(QString::fromUtf16(name))->SetValue(value);
        ds.Post();
    }
    void line(const char16_t* id, const char16_t* goods, const char16_t* name, int amount,
              int price, const char16_t* workers)
    {
        // Both sums are amount times price, so two teas at 18 give 36 in each. The rebate appears
        // only on the checkout, not here. Room, hand brand and time are the same for all lines.
        row(consume,
            {{u"F_ID", id},
             {u"F_RECEIVEID", u"001-0000000456"},
             {u"F_GOODSID", goods},
             {u"F_GoodsName", name},
             {u"F_AMOUNT", Currency(amount)},
             {u"F_PRICE", Currency(price)},
             {u"F_GATHERINGSUM", Currency(amount * price)},
             {u"F_RECEIVABLESUM", Currency(amount * price)},
             {u"F_ISPRESENT", 0},
             {u"F_HandBrandID", u"A012"},
             {u"F_RoomID", u"V08"},
             {u"F_WORKERDEDUCT", workers},
             {u"F_ENTERDATETIME", TDateTime::fromDateTime(QDate(2025, 3, 8), QTime(21, 2, 0))},
             {u"F_USERID", u"admin"}});
    }
};
