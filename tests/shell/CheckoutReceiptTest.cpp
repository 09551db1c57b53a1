/*
 * Checks the checkout receipt from its small helpers up to a whole reprint. The first three tests
 * call the template choice, the payment variables, the id lists and the SMS filling directly with
 * literal input. The last one swaps the RPC methods of an in-process server for lambdas and lets a
 * TCheckoutReceiptPrinter read through them into a PDF. Where files matter, a temporary directory
 * plays the application directory, with the templates in its Report folder.
 */
#include "CheckoutReceiptPrinter.h"

#include "Kiv.CashBehavior.Messages.h"
#include "Kiv.CashBehavior.Print.h"

#include "journal/InProcessServer.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "dataset/ClientDataSet.h"
#include "relay/KivServiceDefineUnt.h"
#include "rpc/RpcBind.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The folder is made first because QFile::open creates no missing directories. A failed ASSERT
// leaves only this helper, so the calling test carries on.
void crtTouch(const QString& aFile, const QByteArray& aText = "x")
{
    QDir().mkpath(QFileInfo(aFile).path());
    QFile f(aFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(aText);
}

// Builds the data packet a rule method would return. Every column is a string of 40, and each row
// must list its values in the order of aFields; no rows gives an empty packet that still has its
// fields.
OleVariant crtPacket(const QStringList& aFields, const QList<QStringList>& aRows)
{
    TClientDataSet ds;
    for (const QString& f : aFields)
        ds.AddFieldDef(f, ftString, 40);
    ds.CreateDataSet();
    for (const QStringList& row : aRows) {
        std::vector<OleVariant> values;
        for (const QString& v : row)
            values.push_back(OleVariant(v));
        ds.AppendRecord(values);
    }
    // Folds the appended rows into the base data, so the packet carries them as plain records and
    // not as pending inserts.
    ds.MergeChangeLog();
    return OleVariant(ds.DataPacketPtr());
}

} // namespace

TEST(CheckoutReceipt, TheTemplateIsChosenByTypeAmongTheFilesPresent)
{
    struct Case
    {
        QStringList files;
        QString type;
        QString chosen;
    };
    // CheckOut1.frf goes before the type's own file for 储值卡, but is passed over for 现金. With no
    // match the answer is CheckOut.frf even when no such file exists, so a returned path may point
    // to nothing.
    const Case cases[] = {
        {{u"CheckOut1.frf"_s, u"CheckOut储值卡.frf"_s}, u"储值卡"_s, u"CheckOut1.frf"_s},
        {{u"CheckOut储值卡.frf"_s}, u"储值卡"_s, u"CheckOut储值卡.frf"_s},
        {{u"CheckOut1.frf"_s}, u"现金"_s, u"CheckOut.frf"_s},
        {{u"CheckOut现金.frf"_s}, u"现金"_s, u"CheckOut现金.frf"_s},
        {{}, QString(), u"CheckOut.frf"_s},
    };
    for (const Case& c : cases) {
        // A new directory for each case keeps the files of one case from deciding the next.
        QTemporaryDir app;
        for (const QString& f : c.files)
            crtTouch(app.path() + u"/Report/"_s + f);
        EXPECT_EQ(TCashPrintBehavior::TemplateFile(app.path(), c.type),
                  app.path() + u"/Report/"_s + c.chosen)
            << c.type.toStdString();
    }
}

TEST(CheckoutReceipt, UnpaidTypesAreZeroAndRoomsAreComparedAsWholeIds)
{
    const auto variables = TCashPrintBehavior::PaymentVariables(
        {{u"现金"_s, u"88.00"_s}}, {u"现金"_s, u"微信"_s});
    // The paid type comes first and is not repeated from the list of types; 储值卡 and 银行卡 follow
    // with 0 although neither was passed in.
    const QList<std::pair<QString, QString>> expected{
        {u"现金"_s, u"88.00"_s}, {u"微信"_s, u"0"_s}, {u"储值卡"_s, u"0"_s}, {u"银行卡"_s, u"0"_s}};
    EXPECT_EQ(variables, expected);

    QString rooms;
    // The list grows from "" to " 11" to " 11 1" and then stays, as both ids are present. A plain
    // substring search would find 1 inside 11 and lose that room.
    for (const QString& room : {u"11"_s, u"1"_s, u"11"_s, u"1"_s})
        rooms = TCheckoutReceiptPrinter::AddWholeId(rooms, room);
    EXPECT_EQ(rooms, u" 11 1"_s);
    // Doubled and trailing blanks must not yield empty quoted ids.
    EXPECT_EQ(TCheckoutPrintSet::QuotedReceiveIds(u"R1  R2 "_s), u"'R1','R2'"_s);
}

TEST(CheckoutReceipt, TheMemberSmsShortensTheCardAndFillsAMissingEndDate)
{
    QTemporaryDir app;
    const TAppInfo info(app.path());
    info.setChekcOutMsg(u"[称呼][卡号]|[结束日期]|[卡消费]|[金额]"_s);
    TCheckoutNotice sms;
    sms.HasMember = true;
    sms.ClientID = u"123456789012"_s;
    sms.Sex = u"男"_s;
    sms.GatheringSum = u"120"_s;
    sms.Payments = {{u"储值卡"_s, u"100"_s}, {u"现金"_s, u"20"_s}};
    // 男 becomes 先生, the card keeps its last four digits, and the empty end date turns into
    // 3000-12-30. [卡消费] gives the 储值卡 amount, 100元, followed by the other payment, while 120 comes
    // from GatheringSum.
    EXPECT_EQ(TCheckoutMessages::FillSms(info.ChekcOutMsg(), sms, {}, app.path(), QDateTime()),
              u"先生尾号9012|3000-12-30|100元,现金:20元|120"_s);
    sms.EndDate = u"2027-01-01"_s;
    sms.Payments = {{u"现金"_s, u"20"_s}};
    EXPECT_EQ(TCheckoutMessages::FillSms(info.ChekcOutMsg(), sms, {}, app.path(), QDateTime()),
              u"先生尾号9012|2027-01-01|元|120"_s);
}

// The reads on the in-process server with stand-ins; the receipt goes into a PDF file.
TEST(CheckoutReceipt, AReprintReachesThePrinterAndAMissingCheckoutPrintsNothing)
{
    QTemporaryDir app;
    crtTouch(app.path() + u"/Report/CheckOut.frf"_s,
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report name=\"r\" version=\"1\">"
             "<page name=\"Page1\" paper=\"roll80\"><band kind=\"reportTitle\" name=\"T\" "
             "height=\"20\"><memo name=\"MemoRoomID\" left=\"0\" top=\"0\" width=\"70\" "
             "height=\"5\"><text></text></memo><memo name=\"Cash\" left=\"0\" top=\"5\" "
             "width=\"70\" height=\"5\"><text>[现金]/[frDBDataSet1.F_ID]</text></memo>"
             "</band></page></report>");
    InProcessServer server;
    // The inner lambda holds its own copy of the value, since the handler runs long after this
    // call has returned.
    auto packet = [&](const QString& aMethod, const OleVariant& aValue) {
        server.replace(aMethod, [aValue](RpcSession&, const RpcParams&, RpcParams& out) {
            out.push_back(rpcParam(1, aValue));
        });
    };
    server.replace(u"TCheckOutRule.GetLocalById"_s,
                   [](RpcSession&, const RpcParams& in, RpcParams& out) {
                       // Only K1 has a row; any other id gets the same fields without rows, which
                       // is how a missing checkout looks to the printer.
                       const bool known = in.at(0).value.toString() == u"K1"_s;
                       out.push_back(rpcParam(
                           1, crtPacket({u"F_ID"_s, u"F_Type"_s, u"F_ClientID"_s,
                                         u"F_RECEIVEID"_s, u"F_GATHERING"_s},
                                        known ? QList<QStringList>{{u"K1"_s, u"现金"_s,
                                                                    QString(), u"R1 R2"_s,
                                                                    u"88"_s}}
                                              : QList<QStringList>{})));
                   });
    packet(u"TCheckOutRule.GetLocalCheckoutPaymentByCheckoutId"_s,
           crtPacket({u"F_TYPE"_s, u"F_GATHERING"_s}, {{u"现金"_s, u"88"_s}}));
    packet(u"TConsumeRule.GetLocalCheckOutConsumeByReceiveIds"_s,
           crtPacket({u"F_ID"_s, u"F_ROOMID"_s, u"F_HANDBRANDID"_s},
                     {{u"C1"_s, u"11"_s, QString()}, {u"C2"_s, u"1"_s, QString()}}));
    packet(u"TConsumeRule.GetLocalCheckOutConsumeWorkerByReceiveIds"_s,
           crtPacket({u"F_CONSUMEID"_s, u"F_HEADSHIPID"_s, u"F_WORKERID"_s}, {}));
    packet(u"TReceiveRule.GetByIDs"_s, crtPacket({u"F_ID"_s}, {{u"R1"_s}, {u"R2"_s}}));

    TCheckoutReceiptPrinter printer(app.path());
    printer.PrintOptions.outputFileName = app.path() + u"/receipt.pdf"_s;
    QString message;
    ASSERT_TRUE(printer.PrintCheckOutByID(u"K1"_s, message)) << message.toStdString();
    EXPECT_GT(QFileInfo(printer.PrintOptions.outputFileName).size(), 0);

    // With the first receipt gone, a file found at the end could only come from one of the failing
    // runs.
    QFile::remove(printer.PrintOptions.outputFileName);
    EXPECT_FALSE(printer.PrintCheckOutByID(u"K9"_s, message));
    EXPECT_EQ(message, u"超过打印账单时限,无法打印！"_s);
    QStringList logged;
    TMainPromData prompt;
    prompt.CheckoutId = u"K9"_s;
    prompt.ReceiveIds = u"'R9'"_s;
    prompt.MainPromType = MPTNoticePrint;
    // This path returns no message: the failure arrives through the callback, exactly once.
    printer.PrintOnlineCheckout(prompt, [&](const QString& aJob, const QString& aText) {
        logged << aJob + u'/' + aText;
    });
    EXPECT_EQ(logged, QStringList{u"自动打印线上结账单/处理失败"_s});
    EXPECT_FALSE(QFileInfo::exists(printer.PrintOptions.outputFileName));
}
