/*
 * Tests the two guest-facing displays, the classic and the newer one, from slide show and notices
 * to pay code, bill texts and text placement. Each test first writes pictures and settings into
 * the station folder, then builds a display through classic() or pro(), since settings are picked
 * up by a newly built display. Child widgets are found by object name, so renaming one in a form
 * breaks the lookups here. Timer handlers are called directly instead of waiting. The classic
 * display reads its bill from the shared data sets, while the newer one is handed its bill through
 * PriceList.
 */
#include "DisplayFixture.h"

#include "AfficheFrm.h"
#include "Kiv.CashPro.CashBase.h"
#include "Screenshot.h"
#include "grid/DataSetGrid.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

class ClientCashFrmTest : public DisplayFixture
{
};

TEST_F(ClientCashFrmTest, SlidesCycleWithThePriceListLastAndATickReadsNoFile)
{
    struct Case
    {
        int slides;
        bool priceList;
        int interval;
        int shown;
        bool running;
    };
    // Columns are slides, price list, seconds, pictures expected and timer state. The price list
    // adds one to the count, 3 + 1 = 4, but without slides it makes no show: 0 pictures and a
    // stopped timer. An interval of 0 still loads 2 + 1 = 3 pictures and leaves the timer off.
    for (const Case& c : QList<Case>{{3, true, 30, 4, true},
                                     {3, false, 30, 3, true},
                                     {0, true, 30, 0, false},
                                     {2, true, 0, 3, false}}) {
        // The folder is emptied each round, or slides and the price list of the round before would
        // be counted again.
        QDir(dir.filePath(u"ShowPhoto"_s)).removeRecursively();
        QDir().mkpath(dir.filePath(u"ShowPhoto"_s));
        const QList<QColor> colours = {Qt::red, Qt::green, Qt::blue};
        for (int i = 0; i < c.slides; ++i)
            picture(u"ShowPhoto/slide%1.jpg"_s.arg(i), colours.at(i));
        if (c.priceList)
            picture(u"ShowPhoto/Surface/PriceList.png"_s, Qt::yellow);
        appInfo().setImgTimerByCheckOut(c.interval);
        TClientCashForm* form = classic();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->SlideCount(), c.shown) << c.slides << c.priceList << c.interval;
        EXPECT_EQ(form->SlideTimer()->isActive(), c.running) << c.slides << c.interval;
        EXPECT_EQ(form->SlideTimer()->interval(), c.interval * 1000);
        auto* show = form->findChild<QLabel*>(u"imgShow"_s);
        if (c.priceList) {
            EXPECT_EQ(shownColour(show), QColor(Qt::yellow)) << "the price list first";
        }
        if (c.shown > 0) {
            // Every picture is in memory: the files may go.
            QDir(dir.filePath(u"ShowPhoto"_s)).removeRecursively();
            QStringList seen;
            // One tick more than there are pictures brings the show round. With four pictures the
            // fourth tick gives the price list and the fifth repeats the first. Slides are
            // compared with each other because JPEG may alter their colours; the PNG price list
            // can be compared with exact yellow.
            for (int i = 0; i < c.shown + 1; ++i) {
                form->SlideTick();
                seen << shownColour(show).name();
            }
            EXPECT_EQ(seen.first(), seen.last()) << "the show starts again";
            if (c.priceList) {
                EXPECT_EQ(seen.at(c.shown - 1), QColor(Qt::yellow).name()) << "price list last";
            }
        }
        // Frees the display so that the next classic() builds one from the new folder and
        // interval.
        TFormRegistry::Free(u"TClientCashForm"_s);
    }
}

TEST_F(ClientCashFrmTest, TheNoticeShowsThreeSecondsCentredAndAnEmptyTextRepeatsTheLast)
{
    TClientCashForm* form = classic();
    // The form must be shown first: a child of a hidden window reports isVisible() as false
    // whatever its own state.
    form->show();
    auto* panel = form->findChild<QFrame*>(u"pnlAWoke"_s);
    auto* label = form->findChild<QLabel*>(u"lblAwoke"_s);
    form->ShowAndHide(u"请您输入密码"_s);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(label->text(), u"请您输入密码"_s);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(panel->geometry().center().x(), 1366 / 2 - 1 + (panel->width() % 2 ? 0 : 0));
    EXPECT_TRUE(form->EffectTimer()->isActive());
    EXPECT_EQ(form->EffectTimer()->interval(), 3000);
    // Called directly so the test need not wait the three seconds; the handler has to hide the
    // panel and stop its own timer.
    form->TimerEffectTimer();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(form->EffectTimer()->isActive());

    form->ShowAndHide(QString());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(label->text(), u"请您输入密码"_s);
    // Lets the remaining time drop below 3000 ms. Without the wait both readings could be equal
    // and the strict comparison below would fail.
    QTest::qWait(30);
    const int left = form->EffectTimer()->remainingTime();
    form->ShowAndHide(u"请输入密码"_s);
    EXPECT_GT(form->EffectTimer()->remainingTime(), left) << "a second notice restarts the time";
}

TEST_F(ClientCashFrmTest, ThePayCodeComesFromTheFileOnTheClassicDisplayAndFromTheImageOnTheNewer)
{
    picture(u"ShowPhoto/Surface/二维码支付.jpg"_s, Qt::white);
    // The two codes differ in size and colour, 21 black against 25 dark blue, so a mix-up of image
    // and file cannot pass as equal.
    QImage bitmap(21, 21, QImage::Format_RGB32);
    bitmap.fill(Qt::black);
    QImage file(25, 25, QImage::Format_RGB32);
    file.fill(Qt::darkBlue);
    const QString path = dir.filePath(u"pay.png"_s);
    ASSERT_TRUE(file.save(path));

    TClientCashForm* form = classic();
    form->show();
    auto* panel = form->findChild<QFrame*>(u"pnlWeiXin"_s);
    EXPECT_FALSE(panel->isVisible());
    form->ShowQRCode(bitmap, path);
    EXPECT_EQ(form->PayCode(), QImage(path)) << "a file path wins";
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(form->findChild<QLabel*>(u"imgWeiXinBg"_s)->pixmap().isNull());
    // Without a path the image is used, and the code from the file shown before must not linger.
    form->ShowQRCode(bitmap, QString());
    EXPECT_EQ(form->PayCode(), bitmap);
    // Enlarged by whole pixels per module.
    const QPixmap shown = form->findChild<QLabel*>(u"imgWeiXinQRCode"_s)->pixmap();
    // The bitmap has one pixel per module, so a width divisible by 21 means no module is stretched
    // unevenly. The lower bound is 21 × 8 = 168 pixels.
    EXPECT_EQ(shown.width() % 21, 0);
    EXPECT_GE(shown.width(), 21 * 8);
    form->HideQRCode();
    EXPECT_FALSE(panel->isVisible());

    // Both displays are now alive together, which lets the checks below tell the Classic and Pro
    // entries apart.
    TClientCashProForm* newer = pro();
    newer->ShowQRCode(bitmap, path);
    EXPECT_EQ(newer->PayCode(), bitmap) << "the newer display takes the image only";
    // The engine reaches both through the one interface.
    EXPECT_EQ(TCustomerDisplays::Display(TCustomerDisplays::Classic), form);
    EXPECT_EQ(TCustomerDisplays::Display(TCustomerDisplays::Pro), newer);
}

TEST_F(ClientCashFrmTest, AdvertisementOnlyModeHidesTheBackgroundAndLocksTheSettingMode)
{
    picture(u"ShowPhoto/Surface/Main.jpg"_s, Qt::darkGreen);
    // Both settings are written before either display is built, so one change reaches the classic
    // and the newer form.
    appInfo().setIsOnlyShowADByCheckOut(true);
    appInfo().setIsShowTitleByCheckOut(false);
    TClientCashForm* form = classic();
    form->show();
    EXPECT_FALSE(form->findChild<QLabel*>(u"imgMain"_s)->isVisible());
    EXPECT_FALSE(form->findChild<QLabel*>(u"slblTitle"_s)->isVisible());
    // With the background gone the slide label fills the whole 1366 × 768 screen, measured from
    // the window's own corner.
    EXPECT_EQ(form->findChild<QLabel*>(u"imgShow"_s)->geometry(), QRect(0, 0, 1366, 768));
    auto* set = form->findChild<QAction*>(u"pmmiSet"_s);
    EXPECT_FALSE(set->isEnabled());
    EXPECT_EQ(set->text(), u"设置(&Z) - 禁用(只显示广告)"_s);
    TClientCashProForm* newer = pro();
    newer->show();
    auto* newerSet = newer->findChild<QAction*>(u"pmmiSet"_s);
    EXPECT_FALSE(newerSet->isEnabled());
    // The newer display disables the same action but keeps its plain caption, unlike the classic
    // one, which adds the reason.
    EXPECT_EQ(newerSet->text(), u"设置"_s);
}

TEST_F(ClientCashFrmTest, UnreadablePicturesStopOnlyTheNewerDisplay)
{
    QDir().mkpath(dir.filePath(u"ShowPhoto/Surface"_s));
    // The file exists under the expected name but holds text, so this exercises a failed decode
    // and not a missing picture.
    QFile bad(dir.filePath(u"ShowPhoto/Surface/Main.jpg"_s));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();
    EXPECT_NE(classic(), nullptr) << "the classic display skips it";
    // The exception has to come out through the form registry to the caller; a null result would
    // fail this check.
    EXPECT_THROW(pro(), Exception);
}

TEST_F(ClientCashFrmTest, AMissingMonitorShowsNoDisplay)
{
    // Monitors count from 0. The fixture offers two screens, so 2 points past the last one and 1
    // is the guest's screen, starting at x = 1366.
    appInfo().setMonitorByCheckOut(2);
    TClientCashForm* form = classic();
    form->show();
    // Shown twice on purpose: a repeated call must not bring the window up either.
    form->show();
    EXPECT_FALSE(form->isVisible());
    TFormRegistry::Free(u"TClientCashForm"_s);
    appInfo().setMonitorByCheckOut(1);
    form = classic();
    form->show();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->geometry(), QRect(1366, 0, 1366, 768));
    // These two flags let the display appear without taking activation or keyboard focus from the
    // cashier's window.
    EXPECT_TRUE(form->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    EXPECT_TRUE(form->testAttribute(Qt::WA_ShowWithoutActivating));
}

TEST_F(ClientCashFrmTest, KeysTypedIntoTheCashierStayThereAlsoAfterATapOnTheDisplay)
{
    // A plain window with one edit field plays the cashier's form on the left screen.
    QWidget cashier;
    auto* edit = new QLineEdit(&cashier);
    auto* box = new QVBoxLayout(&cashier);
    box->addWidget(edit);
    cashier.setGeometry(0, 0, 400, 200);
    cashier.show();
    cashier.activateWindow();
    edit->setFocus();
    // Keys below go to QApplication::focusWidget(), which is null until a window of the
    // application has focus, hence the wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&cashier));
    TClientCashForm* form = classic();
    form->show();
    QApplication::processEvents();
    QTest::keyClicks(QApplication::focusWidget(), u"12"_s);
    QTest::mouseClick(form->findChild<QLabel*>(u"imgShow"_s), Qt::LeftButton);
    QApplication::processEvents();
    // Sent to whatever holds focus after the tap. Had the display taken it, the 3 would be lost
    // and the edit would still read 12.
    QTest::keyClicks(QApplication::focusWidget(), u"3"_s);
    EXPECT_EQ(edit->text(), u"123"_s);
    EXPECT_EQ(QApplication::activeWindow(), &cashier);
}

TEST_F(ClientCashFrmTest, TheNewerDisplayShowsWhatPriceListHandsItAndHidesWithoutIt)
{
    // The display is handed only the id M1; the member's name is in none of the data sets below,
    // so this row has to supply it.
    row(local(), u"T_CLIENT"_s,
        {{u"F_ID"_s, u"M1"_s}, {u"F_SHOPID"_s, u"001"_s}, {u"F_NAME"_s, u"王先生"_s}});
    TClientDataSet receive;
    fillRows(&receive, {{{u"F_ID"_s, u"R1"_s},
                         {u"F_ROOMSHOWID"_s, u"V08"_s},
                         {u"F_HANDBRANDSHOWID"_s, u"118"_s}}});
    TClientDataSet consume;
    fillRows(&consume, {{{u"F_GoodsName"_s, u"足疗"_s}, {u"F_GATHERINGSUM"_s, u"128"_s}}});
    TClientDataSet sums;
    // AppendRecord fills fields in the order they are defined: 118 is the gathering sum and 128
    // the receivable sum. Swapping these definitions would swap the totals.
    sums.AddFieldDef(u"F_TOTALGATHERINGSUM"_s, ftCurrency);
    sums.AddFieldDef(u"F_TOTALRECEIVABLESUM"_s, ftCurrency);
    sums.CreateDataSet();
    sums.AppendRecord({OleVariant(Currency::fromString(u"118")),
                       OleVariant(Currency::fromString(u"128"))});
    TClientCashProForm* form = pro();
    // Shown before the first checks, because on a hidden form the labels would count as invisible
    // and the checks would prove nothing.
    form->show();
    auto text = [&](const QString& aName) { return form->findChild<QLabel*>(aName); };
    const QStringList all = {u"DBtRoomID"_s,          u"DBtHandBrand"_s,
                             u"DBtF_TotalGatheringSum"_s, u"DBtF_TotalReceivablesum"_s,
                             u"DBtF_CLIENTSHORTID"_s, u"DBtF_CLIENTSHORTNAME"_s,
                             u"DBtF_CANCOSTMONEY"_s};
    for (const QString& n : all)
        EXPECT_FALSE(text(n)->isVisible()) << n.toStdString() << " before any bill";

    // The totals travel as the data set's Data() variant, while the receipt and the lines are
    // passed as data set pointers.
    form->PriceList(&receive, &consume, sums.Data(), u"M1"_s);
    for (const QString& n : all)
        EXPECT_TRUE(text(n)->isVisible()) << n.toStdString();
    EXPECT_EQ(text(u"DBtRoomID"_s)->text(), u"V08"_s);
    EXPECT_EQ(text(u"DBtF_TotalGatheringSum"_s)->text().toDouble(), 118.0);
    EXPECT_FALSE(text(u"DBtF_CLIENTSHORTNAME"_s)->text().isEmpty());
    EXPECT_TRUE(form->findChild<QFrame*>(u"dbgehDetail"_s)->isVisible());
    EXPECT_EQ(form->findChild<TDataSetGrid*>()->model()->cellText(0, 0), u"足疗"_s);

    // An unknown member empties the member texts, which stay where they were.
    form->PriceList(&receive, &consume, sums.Data(), u"M404"_s);
    EXPECT_TRUE(text(u"DBtF_CLIENTSHORTNAME"_s)->isVisible());
    EXPECT_EQ(text(u"DBtF_CLIENTSHORTNAME"_s)->text(), QString());

    // Null data sets with an empty variant and member id mean that no bill is open, so the texts
    // and the detail grid must disappear.
    form->PriceList(nullptr, nullptr, OleVariant(), QString());
    for (const QString& n : all)
        EXPECT_FALSE(text(n)->isVisible()) << n.toStdString() << " after the bill closed";
    EXPECT_FALSE(form->findChild<QFrame*>(u"dbgehDetail"_s)->isVisible());
}

TEST_F(ClientCashFrmTest, TheBirthdayBarComesOnlyWhenTheStationShowsIt)
{
    TClientCashForm* form = classic();
    form->show();
    // With the setting left at its default the call returns an empty string and creates no bar.
    EXPECT_EQ(form->CheckClientISBirthday(u"恭祝贵宾王先生生日快乐。"_s), QString());
    EXPECT_EQ(form->AfficheForm(), nullptr);
    // The setting is changed between two displays, so the old one is freed and the next is built
    // with it on.
    TFormRegistry::Free(u"TClientCashForm"_s);
    appInfo().setIsViewClientBirthday(true);
    form = classic();
    form->show();
    ASSERT_NE(form->AfficheForm(), nullptr) << "showing the display starts the bar, empty";
    EXPECT_EQ(form->AfficheForm()->Noties(), QString());
    form->CheckClientISBirthday(u"恭祝贵宾王先生生日快乐。"_s);
    EXPECT_EQ(form->AfficheForm()->Noties(), u"恭祝贵宾王先生生日快乐。"_s);
}

TEST_F(ClientCashFrmTest, TheSettingModePlacesTheTextsAndTheOtherDisplayStartsWithThem)
{
    TClientCashForm* form = classic();
    form->show();
    auto* card = form->findChild<QLabel*>(u"lblCard"_s);
    auto* name = form->findChild<QLabel*>(u"lblName"_s);
    auto* thank = form->findChild<QLabel*>(u"lblThank"_s);
    // Opens the setting panel. The lbl… labels are placeholders to be styled and moved; their look
    // is carried to the DBt… texts when it is saved.
    form->pmmiSetClick();
    EXPECT_TRUE(form->findChild<QFrame*>(u"pnlSet"_s)->isVisible());

    // Font sync needs a placeholder: none yet, or the thank-you label, change nothing.
    const int before = name->font().pointSize();
    // The card placeholder gets 30 points, a size the name placeholder must not take over until
    // the card is chosen as the source.
    QFont large = card->font();
    large.setPointSize(30);
    card->setFont(large);
    form->mniFontSizeClick();
    form->SetCurFont(thank);
    form->mniFontSizeClick();
    EXPECT_EQ(name->font().pointSize(), before);
    // With the card as source, size and colour are copied by two separate commands, and both must
    // arrive at the name label.
    form->SetCurFont(card);
    QPalette green = card->palette();
    green.setColor(QPalette::WindowText, Qt::green);
    card->setPalette(green);
    form->mniFontSizeClick();
    form->mniFontColorClick();
    EXPECT_EQ(name->font().pointSize(), 30);
    EXPECT_EQ(name->palette().color(QPalette::WindowText), QColor(Qt::green));

    auto* font = form->findChild<QPushButton*>(u"btnFont"_s);
    // The button toggles font editing. While it is on, the placeholders are visible and saving is
    // blocked; the second click ends it and restores the caption.
    font->click();
    EXPECT_EQ(font->text(), u"完成修改"_s);
    EXPECT_TRUE(card->isVisible());
    EXPECT_FALSE(form->findChild<QPushButton*>(u"btnSave"_s)->isEnabled());
    font->click();
    EXPECT_EQ(font->text(), u"修改字体"_s);

    // Starts placing the texts. Font editing is locked meanwhile, and Save both ends this mode and
    // hides the placeholders.
    form->findChild<QPushButton*>(u"btnSet"_s)->click();
    EXPECT_FALSE(font->isEnabled());
    EXPECT_TRUE(card->isVisible());
    card->move(700, 500);
    form->findChild<QPushButton*>(u"btnSave"_s)->click();
    EXPECT_FALSE(card->isVisible());
    // lblCard is the placeholder of this text, so after saving it must have the position (700,
    // 500) and the 30 points given above.
    auto* cardText = form->findChild<QLabel*>(u"DBtF_CLIENTSHORTID"_s);
    EXPECT_EQ(cardText->pos(), QPoint(700, 500));
    EXPECT_EQ(cardText->font().pointSize(), 30);
    ASSERT_TRUE(QFileInfo::exists(dir.filePath(u"BackgroundGridini/ClientCashForm.ini"_s)));

    // Built after the save on purpose: it has received no layout call, so position, size and
    // colour can only come from what the classic display stored.
    TClientCashProForm* newer = pro();
    newer->show();
    auto* newerCard = newer->findChild<QLabel*>(u"DBtF_CLIENTSHORTID"_s);
    EXPECT_EQ(newerCard->pos(), QPoint(700, 500));
    EXPECT_EQ(newerCard->font().pointSize(), 30);
    EXPECT_EQ(newerCard->palette().color(QPalette::WindowText), QColor(Qt::green));
}

TEST_F(ClientCashFrmTest, TheClassicDisplayFollowsTheCashiersBillWithThePayCode)
{
    picture(u"ShowPhoto/Surface/PriceList.png"_s, QColor(0x2e, 0x6b, 0x4f), {600, 600});
    picture(u"ShowPhoto/Surface/二维码支付.jpg"_s, Qt::white, {200, 260});
    // Both rooms are present from the start, so the later switch to RM2 needs a change in the
    // receipt alone.
    fillRows(modules.Cds().cdsRoom, {{{u"F_ID"_s, u"RM1"_s}, {u"F_SHOWID"_s, u"V08"_s}},
                                      {{u"F_ID"_s, u"RM2"_s}, {u"F_SHOWID"_s, u"V09"_s}}});
    fillRows(modules.Cds().cdsHandBrand, {{{u"F_ID"_s, u"H1"_s}, {u"F_SHOWID"_s, u"118"_s}}});
    fillRows(modules.Cds().cdsReceive, {{{u"F_ID"_s, u"R1"_s},
                                         {u"F_ROOMID"_s, u"RM1"_s},
                                         {u"F_HANDBRANDID"_s, u"H1"_s}}});
    // The display has to add these up: 128 + 198 = 326 receivable and 128 + 178.2 = 306.2 to pay,
    // where 178.2 is 198 at a rebate of 90.
    fillRows(modules.Cds().cdsConsume,
             {{{u"F_ID"_s, u"C1"_s}, {u"F_GOODSID"_s, u"足疗60分钟"_s}, {u"F_PRICE"_s, u"128"_s},
               {u"F_AMOUNT"_s, u"1"_s}, {u"F_REBATE"_s, u"100"_s},
               {u"F_GATHERINGSUM"_s, u"128"_s}, {u"F_RECEIVABLESUM"_s, u"128"_s}},
              {{u"F_ID"_s, u"C2"_s}, {u"F_GOODSID"_s, u"精油开背"_s}, {u"F_PRICE"_s, u"198"_s},
               {u"F_AMOUNT"_s, u"1"_s}, {u"F_REBATE"_s, u"90"_s},
               {u"F_GATHERINGSUM"_s, u"178.2"_s}, {u"F_RECEIVABLESUM"_s, u"198"_s}}});
    fillRows(modules.Cds().cdsClient, {{{u"F_ID"_s, u"8001"_s},
                                        {u"F_NAME"_s, u"王先生"_s},
                                        {u"F_CANCOSTMONEY"_s, u"560"_s}}});
    TClientCashForm* form = classic();
    form->show();
    form->SetShowPriceList(true);
    QImage code;
    // Fills code with the generated image, which is then passed without a file path so that the
    // classic display uses the image.
    TCashBase::ShowQrcode(u"https://pay.example/wx/p?s=001&o=R1&m=306.2"_s, code);
    form->ShowQRCode(code, QString());
    QApplication::processEvents();
    // Looks the label up and reads it at each call, so the check after the bill changes sees the
    // new text.
    auto text = [&](const QString& aName) { return form->findChild<QLabel*>(aName)->text(); };
    EXPECT_EQ(text(u"DBtRoomID"_s), u"V08"_s);
    EXPECT_FALSE(text(u"DBtF_CLIENTSHORTNAME"_s).isEmpty());
    EXPECT_EQ(text(u"DBtF_CANCOSTMONEY"_s).toDouble(), 560.0);
    EXPECT_EQ(text(u"DBtF_TotalReceivablesum"_s).toDouble(), 326.0);
    EXPECT_EQ(text(u"DBtF_TotalGatheringSum"_s).toDouble(), 306.2);
    EXPECT_EQ(form->findChild<TDataSetGrid*>()->model()->rowCount(), 2);
    saveScreenshot(*form, u"ClientCashForm"_s);
    // The shared bill changes: the display follows.
    fillRows(modules.Cds().cdsReceive, {{{u"F_ID"_s, u"R1"_s},
                                         {u"F_ROOMID"_s, u"RM2"_s},
                                         {u"F_HANDBRANDID"_s, u"H1"_s}}});
    // No method of the form is called after the refill; V09 must come from the display's own link
    // to the shared data sets.
    EXPECT_EQ(text(u"DBtRoomID"_s), u"V09"_s);
}

} // namespace
