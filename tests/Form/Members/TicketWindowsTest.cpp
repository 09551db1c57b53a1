/*
 * Drives the coupon windows for editing, browsing and giving away against a demo shop's database.
 * A test fills the fields, calls handlers such as bbtnSaveClick or edtSNIDExit directly, and then
 * checks the message text, the window's state and the rows in T_TICKET. The fixture first fills
 * the shared coupon type and shop datasets, and its helpers read results back by SQL or through
 * the ticket rule client. Where a step asks a question, its answer is queued in boxes before the
 * call. Two plain tests check the number and period arithmetic without the shop.
 */
#include "GiveTicketFrm.h"
#include "ReportsGateway.h"
#include "TicketBrowseFrm.h"
#include "TicketEditFrm.h"
#include "TicketEditLogic.h"
#include "WindowServices.h"

#include "DemoShopWindowTest.h"
#include "ReminderWindowParts.h"
#include "Screenshot.h"

#include "DefineUnt.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/ShopRuleClient.h"
#include "proxies/TicketRuleClient.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace ticket_windows_test {

// The coupon windows over the demo shop 001, whose coupon types are "01" (cash, 50) and "02"
// (a whole-bill discount of 88 %).
class TicketWindowsTest : public DemoShopWindowTest
{
protected:
    // The base set-up runs first, because both rule clients below read from the shop it prepares.
    // A window built in a test then finds the coupon types and shops in these two datasets.
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        BaseDSSM->cdsT_TICKETTYPE->SetData(
            TBaseInfoRuleClient().GetAll(int(T_TICKETTYPE), true, false));
        CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(true));
    }
    // Counts the coupons that match aWhere, which is pasted into the statement as it stands, so a
    // quote inside a value must already be doubled by the caller. The -1 keeps a query that gives
    // no row apart from a true count of 0.
    int count(const QString& aWhere)
    {
        QSqlQuery q = store().exec(u"SELECT COUNT(*) FROM T_TICKET WHERE "_s + aWhere);
        return q.next() ? q.value(0).toInt() : -1;
    }
    // Reads the coupon's F_OLDMONEY back through the rule client, not by SQL, so the value has
    // made the trip a window's own read makes. An unknown key gives -1, which can't be mistaken
    // for a coupon worth 0.
    static Currency issued(const QString& aKey)
    {
        TClientDataSet t;
        t.SetData(TTicketRuleClient().GetByAutoId(aKey));
        return t.IsEmpty() ? Currency(-1) : t.FieldByName(u"F_OLDMONEY")->AsCurrency();
    }
    // Gives the first column of the first row, so a statement that may match several rows needs an
    // ORDER BY to pick the one meant. No row and a NULL both come back as an empty string.
    QString value(const QString& aSql)
    {
        QSqlQuery q = store().exec(aSql);
        return q.next() ? q.value(0).toString() : QString();
    }
};

TEST(TicketBatchNumbersTest, NumbersAreThePrefixAndTheZeroFilledNumberWithinTheLength)
{
    struct Case
    {
        // Filled in the order prefix, total length, first number, count, all as the text typed
        // into the window.
        TTicketEditLogic::Batch batch;
        QStringList numbers;
        // False when the digits run out before the count is reached; the numbers that still fit
        // are returned all the same.
        bool enough;
    };
    // Length 6 less the one-letter prefix leaves five digits, so 7 becomes A00007. With length 3
    // two digits remain: 98 and 99 fit, 100 does not, so the list stops at two of the three asked
    // for. Blanks around the prefix don't count towards the length: " B " with length 4 leaves
    // three digits, giving B000.
    const Case cases[] = {
        {{u"A"_s, u"6"_s, u"7"_s, u"3"_s}, {u"A00007"_s, u"A00008"_s, u"A00009"_s}, true},
        {{u"A"_s, u"3"_s, u"98"_s, u"3"_s}, {u"A98"_s, u"A99"_s}, false},
        {{u" B "_s, u"4"_s, u"0"_s, u"2"_s}, {u"B000"_s, u"B001"_s}, true},
        {{QString(), u"2"_s, u"9"_s, u"1"_s}, {u"09"_s}, true},
    };
    for (const Case& c : cases) {
        QStringList numbers;
        EXPECT_EQ(TTicketEditLogic::BatchNumbers(c.batch, numbers), c.enough);
        EXPECT_EQ(numbers, c.numbers);
    }
}

TEST_F(TicketWindowsTest, ABatchOf200IsPreviewedAskedAndStoredUnderServerKeys)
{
    TTicketEdiTForm form;
    form.SeTFormModel(TFormModelState::fsBacthAdd, QString());
    form.resize(600, 560);
    EXPECT_EQ(form.windowTitle(), u"消费券批量增加"_s);
    EXPECT_FALSE(form.bbtnSave->isHidden());

    // The prefix as long as the number leaves no digits.
    form.edtPrefix->setText(u"AB"_s);
    form.edtLength->setText(u"2"_s);
    form.edtStart->setText(u"1"_s);
    form.edtCount->setText(u"1"_s);
    EXPECT_FALSE(form.bbtnSaveClick());
    EXPECT_EQ(boxes.lastText(), u"号码长度必须比前缀位数大！"_s);

    form.edtPrefix->setText(u"A"_s);
    form.edtLength->setText(u"5"_s);
    // The start is still 1 from the refused try above, and length 5 less the prefix leaves four
    // digits, so the batch runs from A0001 to A0200.
    form.edtCount->setText(u"200"_s);
    form.BuildBatchPreview();
    ASSERT_EQ(form.lstPreview->count(), 200);
    EXPECT_EQ(form.grpPreview->title(), u"消费券预览[200]"_s);
    EXPECT_EQ(form.lstPreview->item(0)->text(), u"A0001"_s);
    form.show();
    form.activateWindow();
    // Activation and focus arrive as events, so they must be run before the focused widget is
    // asked for.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), form.edtPrefix);
    // At the size of the station's screen, as every window is looked at.
    form.resize(1366, 768);
    QCoreApplication::processEvents();
    saveScreenshot(form, u"TicketEditForm"_s);

    // The answer has to be waiting before the click, as the question is asked and answered within
    // that call. No makes the save return false and leaves the table without a single A number.
    boxes.answerNext(IDNO);
    EXPECT_FALSE(form.bbtnSaveClick());
    EXPECT_TRUE(boxes.lastText().startsWith(u"共增加了200个【消费券:A0001到A0200】\r类型:["_s))
        << boxes.lastText().toStdString();
    EXPECT_EQ(count(u"F_SNID LIKE 'A%'"_s), 0);

    // Counts the calls of OnSaved: the whole batch reports once, not once for each of its 200
    // coupons.
    int saved = 0;
    form.OnSaved = [&saved] { ++saved; };
    boxes.answerNext(IDYES);
    ASSERT_TRUE(form.bbtnSaveClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(count(u"F_SNID LIKE 'A%' AND F_STATE = 0 AND F_SENDSHOPID = '001' AND "
                    u"F_TYPE = '01' AND F_SENDUSER = 'admin'"_s),
              200);
    // The stored key starts with the shop's number, which shows it was not made up from the coupon
    // number. With no such coupon MIN gives NULL, so the text is empty and the check fails.
    EXPECT_EQ(value(u"SELECT MIN(F_ID) FROM T_TICKET WHERE F_SNID = 'A0001'"_s).left(4), u"001-"_s);
    // The highest key belongs to the last number, so the keys were handed out in the order of the
    // preview.
    EXPECT_EQ(value(u"SELECT F_SNID FROM T_TICKET WHERE F_SNID LIKE 'A%' ORDER BY F_ID DESC"_s),
              u"A0200"_s);
    // A successful save empties the prefix, which is why the next batch types it again.
    EXPECT_TRUE(form.edtPrefix->text().isEmpty());

    // A second batch that meets a stored number previews nothing and names it.
    form.edtPrefix->setText(u"A"_s);
    form.edtLength->setText(u"5"_s);
    form.edtStart->setText(u"195"_s);
    // Numbers 195 to 204 overlap the stored ones at A0195 to A0200. The first clash is named and
    // the preview stays empty, although A0201 to A0204 are free.
    form.edtCount->setText(u"10"_s);
    form.BuildBatchPreview();
    EXPECT_EQ(form.lstPreview->count(), 0);
    EXPECT_EQ(boxes.lastText(), u"【消费券:A0195】已经存在!请重新设置!"_s);
    EXPECT_EQ(count(u"F_SNID LIKE 'A%'"_s), 200);
}

TEST_F(TicketWindowsTest, OneCouponIsMadeOutEditedAndAUsedNumberRefused)
{
    TTicketEdiTForm form;
    form.SeTFormModel(TFormModelState::fsAdd, QString());
    // Until the save the new record carries this placeholder key; the stored row gets one that
    // starts with 001-.
    EXPECT_EQ(form.Logic().cdsTicket.FieldByName(u"F_ID")->AsString(), u"-10000"_s);
    EXPECT_EQ(form.edtMoney->text(), u"50.00"_s);
    EXPECT_EQ(form.lblMoney->text(), u"金额:"_s);
    form.edtSNID->setText(u"N-1"_s);
    // The 50.00 offered is the value of the cash type; the amount typed over it is the one that
    // must be stored.
    form.edtMoney->setText(u"40"_s);
    ASSERT_TRUE(form.bbtnSaveClick()) << boxes.lastText().toStdString();
    const QString key = value(u"SELECT F_ID FROM T_TICKET WHERE F_SNID = 'N-1'"_s);
    EXPECT_TRUE(key.startsWith(u"001-"_s)) << key.toStdString();
    EXPECT_EQ(issued(key), Currency(40));
    // The saved coupon stays shown; its number is its own.
    EXPECT_FALSE(form.edtSNID->isEnabled());
    // Saving again from the same window changes the coupon just stored: the same key now reads 45.
    form.edtMoney->setText(u"45"_s);
    ASSERT_TRUE(form.bbtnSaveClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(issued(key), Currency(45));

    // The number of a free coupon switches to it; a used one is refused.
    store().exec(u"UPDATE T_TICKET SET F_STATE = 1 WHERE F_ID = '8800002'"_s);
    TTicketEdiTForm other;
    other.SeTFormModel(TFormModelState::fsAdd, QString());
    other.edtSNID->setText(u"N-1"_s);
    other.edtSNIDExit();
    EXPECT_EQ(other.Logic().FAutoId, key);
    // Back to a new coupon, which drops the key taken over from N-1. Without this the empty
    // FAutoId expected at the end would prove nothing about U-1.
    other.SeTFormModel(TFormModelState::fsAdd, QString());
    // Gives the coupon set to state 1 above a known number that can be typed.
    store().exec(u"UPDATE T_TICKET SET F_SNID = 'U-1' WHERE F_ID = '8800002'"_s);
    other.edtSNID->setText(u"U-1"_s);
    other.edtSNIDExit();
    EXPECT_EQ(boxes.lastText(), u"【消费券:U-1】已存在！并且已经使用过。\r请换个号码"_s);
    EXPECT_TRUE(other.Logic().FAutoId.isEmpty());
}

TEST_F(TicketWindowsTest, ARunTakesEachNewNumberAndRefusesOneThatExists)
{
    TTicketEdiTForm form;
    form.SeTFormModel(TFormModelState::fsContinuation, QString());
    EXPECT_TRUE(form.bbtnSave->isHidden());
    int saved = 0;
    form.OnSaved = [&saved] { ++saved; };
    // Leaving the field is what saves in this mode. The second R-1 is refused with one message and
    // the run goes on, so three entries give two saves and two rows.
    for (const QString& n : {u"R-1"_s, u"R-1"_s, u"R-2"_s}) {
        form.edtContinuation->setText(n);
        form.edtContinuationExit();
    }
    EXPECT_EQ(saved, 2);
    EXPECT_EQ(count(u"F_SNID IN ('R-1', 'R-2')"_s), 2);
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.lastText(), u"【消费券:R-1】已经存在!"_s);
}

TEST(TicketBrowsePeriodTest, TheWeekBackRunsToTheBusinessDaysEnd)
{
    struct Case
    {
        const char* start;
        const char* end;
        QDateTime now, from, to;
    };
    const QDate today(2026, 12, 28);
    // An end earlier than the start means closing on the next day. At 01:30 on the 28th the day of
    // the 27th is still open, so the period is the 20th 10:00 to the 28th 02:00; at 15:00 it is
    // the 21st 10:00 to the 29th 02:00. In the last case the shop closes the same day, so 08:00,
    // though before opening, already counts as the 28th.
    const Case cases[] = {
        // Open past midnight and opened at 01:30: the business day began yesterday.
        {"10:00:00", "02:00:00", QDateTime(today, QTime(1, 30)),
         QDateTime(today.addDays(-8), QTime(10, 0)), QDateTime(today, QTime(2, 0))},
        {"10:00:00", "02:00:00", QDateTime(today, QTime(15, 0)),
         QDateTime(today.addDays(-7), QTime(10, 0)), QDateTime(today.addDays(1), QTime(2, 0))},
        {"09:00:00", "22:00:00", QDateTime(today, QTime(8, 0)),
         QDateTime(today.addDays(-7), QTime(9, 0)), QDateTime(today, QTime(22, 0))},
    };
    for (const Case& c : cases) {
        QDateTime from, to;
        TTicketBrowseLogic::DefaultPeriod(QString::fromLatin1(c.start), QString::fromLatin1(c.end),
                                          c.now, from, to);
        EXPECT_EQ(from, c.from) << c.start << ' ' << c.now.toString().toStdString();
        EXPECT_EQ(to, c.to) << c.start << ' ' << c.now.toString().toStdString();
    }
}

// The demo coupons 8800001.. (cash) and 8900001.. (discount): one used by a checkout, one of
// a package, one free; the browser shows their states and deletes only the free one.
TEST_F(TicketWindowsTest, TheBrowserShowsStatesAndDeletesOnlyAFreeCoupon)
{
    store().exec(u"UPDATE T_TICKET SET F_STATE = 1, F_CHECKOUTID = 'K1' WHERE F_ID = '8800001'"_s);
    store().exec(u"UPDATE T_TICKET SET F_PackageTicketIssuingID = 'P1' WHERE F_ID = '8800002'"_s);
    // Its end date alone is moved into the past, so the expired state expected below follows from
    // the date.
    store().exec(u"UPDATE T_TICKET SET F_ENDDATE = ? WHERE F_ID = '8900001'"_s,
                 {QDateTime(QDate(2020, 1, 1), QTime(0, 0))});
    TTicketBrowseFrom browse;
    browse.resize(1366, 768);
    browse.show();
    ASSERT_GE(browse.Tickets().RecordCount(), 6);
    saveScreenshot(browse, u"TicketBrowseFrom"_s);
    // Moves the dataset to the coupon and gives the text the grid would display, not the stored
    // value. An unknown key gives an empty string, which matches none of the expected texts.
    const auto shown = [&browse](const QString& aID, QStringView aField) {
        TClientDataSet& t = browse.Tickets();
        return t.Locate(u"F_ID"_s, OleVariant(aID)) ? t.FieldByName(aField)->DisplayText()
                                                    : QString();
    };
    EXPECT_EQ(shown(u"8800001"_s, u"F_STATE"), u"使用"_s);
    EXPECT_EQ(shown(u"8900001"_s, u"F_STATE"), u"过期"_s);
    EXPECT_EQ(shown(u"8800003"_s, u"F_STATE"), u"正常"_s);
    EXPECT_EQ(shown(u"8800002"_s, u"F_PackageTicketIssuingID"), u"√"_s);
    EXPECT_EQ(shown(u"8900002"_s, u"F_FACTORTYPE"), u"整单折扣"_s);

    const auto pick = [&browse](const QString& aID) {
        ASSERT_TRUE(ReminderWindowParts::SelectRow(*browse.cxgrdTicket, u"F_ID"_s, aID));
    };
    pick(u"8800001"_s);
    browse.bbtnEditClick();
    EXPECT_EQ(boxes.lastText(), u"【消费券:】已经使用，不能编辑操作！"_s);
    // Emptied so that the check after the delete sees that call's messages alone: deleting a used
    // coupon is passed over without a word, while a package coupon is refused with one.
    boxes.clear();
    browse.bbtnDeleteClick();
    EXPECT_TRUE(boxes.shown().isEmpty());
    pick(u"8800002"_s);
    browse.bbtnDeleteClick();
    EXPECT_EQ(boxes.lastText(), u"套票券不允许删除!"_s);
    pick(u"8800003"_s);
    boxes.answerNext(IDNO);
    browse.bbtnDeleteClick();
    EXPECT_EQ(count(u"F_ID = '8800003'"_s), 1);
    pick(u"8800003"_s);
    boxes.answerNext(IDYES);
    browse.bbtnDeleteClick();
    // Two of the three remain, so the used coupon and the package coupon outlived their delete
    // calls and the free one went after the Yes.
    EXPECT_EQ(count(u"F_ID IN ('8800001', '8800002', '8800003')"_s), 2);
    browse.ShowCheckoutDetail();
    EXPECT_EQ(boxes.lastText(), u"券未用于结账"_s);

    // The used coupon's checkout opens the consumption detail over the browser's period and
    // shops; without that report in the program the user is told so.
    pick(u"8800001"_s);
    QString asked;
    {
        // The gateway is in place until the closing brace; the same call after it meets the
        // message about the missing report.
        const TScopedConsumeDetailGateway report([&](QWidget*, const QDateTime& aStart,
                                                     const QDateTime& aEnd, const QString& aShops,
                                                     const QString& aCheckOut) {
            // Folds what the window passed into one text: checkout, shops, and 1 if both ends of
            // the period equal the browser's own. The expected text is therefore K1, the shops and
            // 1.
            asked = aCheckOut + u' ' + aShops + u' ' +
                    QString::number(aStart == browse.dtpStart->dateTime() &&
                                    aEnd == browse.dtpEnd->dateTime());
        });
        boxes.clear();
        browse.ShowCheckoutDetail();
        EXPECT_TRUE(boxes.shown().isEmpty());
    }
    EXPECT_EQ(asked, u"K1 "_s + browse.Shops() + u" 1"_s);
    browse.ShowCheckoutDetail();
    EXPECT_EQ(boxes.lastText(), u"本程序未包含消费明细报表，无法查看！"_s);
    // No gateway is set here either, yet the message is the one about the send time, so that
    // condition is tested before the report is looked for.
    browse.chkSendTime->setChecked(true);
    browse.ShowCheckoutDetail();
    EXPECT_EQ(boxes.lastText(), u"请不要按券发出时间进行查询"_s);

    // The list prints on letter paper with half-inch margins, its caption and page numbers
    // a quarter inch from the edges, the caption row shaded.
    QPageLayout printed;
    GridExport::TPrintLook look;
    // The hook is shared by the whole program, so the former one is kept and put back after the
    // click for the tests that follow.
    const auto kept = windowServices().printPreviewOnPage;
    windowServices().printPreviewOnPage = [&](TDataSetGrid&, const QPageLayout& aPage,
                                              const GridExport::TPrintLook& aLook) {
        printed = aPage;
        look = aLook;
    };
    browse.bbtnPrint->click();
    windowServices().printPreviewOnPage = kept;
    EXPECT_EQ(printed.pageSize().id(), QPageSize::Letter);
    EXPECT_EQ(printed.margins(QPageLayout::Millimeter), QMarginsF(12.7, 12.7, 12.7, 12.7));
    EXPECT_EQ(look.title, u"消费券管理"_s);
    EXPECT_EQ(look.headerMm, 6.35);
    EXPECT_EQ(look.footerMm, 6.35);
    EXPECT_TRUE(look.shaded);
}

// A gift coupon for a guest named with a quote: a "Z" number valid 30 days, refused without a
// type, stored once under a server key; the history asks only while it is shown, and the
// name's quote reaches the server as a literal.
TEST_F(TicketWindowsTest, AGiftCouponIsOneSaveAndItsHistoryQuotesWhatWasTyped)
{
    // The text is made to be added to a condition already there, hence the leading "and"; the
    // phone joins with "or". A blank part is left out, and three blanks give no text at all.
    EXPECT_EQ(TGiveTicketLogic::HistoryCondition({}, u"O'Neil"_s, u"139"_s),
              u" and F_NAME = 'O''Neil' or F_PHONE = '139'"_s);
    EXPECT_EQ(TGiveTicketLogic::HistoryCondition(u"A1"_s, {}, u"139"_s),
              u" and F_CLIENTID = 'A1' or F_PHONE = '139'"_s);
    EXPECT_TRUE(TGiveTicketLogic::HistoryCondition({}, {}, {}).isEmpty());

    TGiveTickeTForm give;
    give.SetValue({}, u"O'Neil"_s, u"13900000000"_s);
    // The guest is already filled in, but the history dataset stays closed until the box below is
    // ticked.
    EXPECT_FALSE(give.Logic().cdsHistory.Active());
    const QString number = give.edtSNID->text();
    EXPECT_TRUE(QRegularExpression(u"^Z[0-9]{7}$"_s).match(number).hasMatch())
        << number.toStdString();
    EXPECT_EQ(give.dtpStart->dateTime().daysTo(give.dtpEnd->dateTime()), 30);
    EXPECT_EQ(give.edtMoney->text(), u"0.00"_s);
    EXPECT_FALSE(give.bbtnOkClick());
    EXPECT_EQ(boxes.lastText(), u"请选择类型！"_s);

    // Chosen by its code, not its position, so the order of the list doesn't matter.
    give.cbbType->setCurrentIndex(give.cbbType->findData(u"01"_s));
    give.edtMoney->setText(u"20"_s);
    give.chkShowHistory->setChecked(true);
    EXPECT_TRUE(give.Logic().cdsHistory.Active());
    give.resize(420, 560);
    give.show();
    saveScreenshot(give, u"GiveTicketForm"_s);
    ASSERT_TRUE(give.bbtnOkClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(count(u"F_SNID = '"_s + number +
                    u"' AND F_NAME = 'O''Neil' AND F_STATE = 0 AND F_TYPE = '01' AND "
                    u"F_ID LIKE '001-%'"_s),
              1);
    // The dataset was opened before the save, so it has to be asked again to show the new coupon,
    // the one row found for this guest.
    give.RefreshHistory();
    EXPECT_EQ(give.Logic().cdsHistory.RecordCount(), 1);
    // Two calls in a row must differ, or two gifts made out one after the other could share a
    // number.
    EXPECT_NE(TGiveTicketLogic::NewNumber(), TGiveTicketLogic::NewNumber());
}

} // namespace ticket_windows_test
