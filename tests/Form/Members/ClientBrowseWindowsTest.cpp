#include "ClientBrowseFrm.h"
#include "ClientBrowseLogic.h"
#include "ClientBrowsePanels.h"
#include "ClientDetailFrame.h"
#include "ClientFindFrm.h"
#include "ClientSlashFrm.h"
#include "SelectCardIDFrm.h"
#include "SlashBarCodeFrm.h"

#include "../../online/FakeTorvixPlatform.h"
#include "FakeHttpServer.h"
#include "KivHttp.h"
#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "CustomerDisplay.h"
#include "FingerPrint.h"
#include "MemberFinger.h"
#include "MemberGateway.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "TorvixBase.h"
#include "TorvixPlatformClient.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/ShopRuleClient.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace client_browse_windows_test {

// The demo chain's shop 001 on loopback, topped up to 101 members of which two are stopped;
// the station logged in as the administrator with every right.
class ClientBrowseWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        savedShop = gShopWorkerQueueParameter;
        savedSystem = gSystemParameter;
        gSystemParameter.IsDataUpLoad = false;
        gShopWorkerQueueParameter.PageTypeTopCount = 50;
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return dir.path(); };
        CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(true));
        const int demo = count(u"SELECT COUNT(*) FROM T_CLIENT WHERE F_SHOPID = '001'"_s);
        ASSERT_LT(demo, 99);
        Store& s = store();
        for (int i = demo; i < 101; ++i)
            s.exec(u"INSERT INTO T_CLIENT (F_ID, F_NAME, F_STATE, F_SHOPID, F_MOVETEL, "
                   u"F_CANCOSTMONEY, F_REBATE) VALUES (?, ?, ?, '001', '13900000000', ?, ?)"_s,
                   {u"Z%1"_s.arg(i, 4, 10, QChar(u'0')), QString(u"顾客"_s + QString::number(i)),
                    i < demo + 2 ? u"停用"_s : u"正常"_s, s.driver().moneyValue(Currency(100)),
                    s.driver().moneyValue(Currency(80))});
    }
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
    int count(const QString& sql)
    {
        QSqlQuery q = store().exec(sql);
        return q.next() ? q.value(0).toInt() : -1;
    }
    static void showAt1366(QWidget& w)
    {
        w.resize(1366, 768);
        w.show();
        QApplication::processEvents();
        QTest::qWait(20);
        QApplication::processEvents();
    }
    static bool loaded(TClientBrowseForm& b)
    {
        return QTest::qWaitFor([&] { return !b.IsLoading(); }, 10000);
    }
    static QStringList ids(TClientBrowseForm& b)
    {
        QStringList out;
        TDataSetModel* m = b.grdClient->model();
        const int column = m->columnOf(u"F_ID"_s);
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->cellText(r, column);
        return out;
    }

    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    TShopWorkerQueueParameter savedShop;
    TSystemParameter savedSystem;
    RecordingMessageBox boxes;
};

} // namespace client_browse_windows_test

using client_browse_windows_test::ClientBrowseWindowsTest;

TEST(ClientBrowseLogicTest, PagesAndNotComeDays)
{
    const struct
    {
        int top, expected;
    } sizes[] = {{0, 50}, {-3, 50}, {1, 1}, {20, 20}};
    for (const auto& s : sizes)
        EXPECT_EQ(TClientBrowseLogic::PageSize(s.top), s.expected) << s.top;
    const struct
    {
        int all, stop;
        bool onlyNormal;
        int top, pages;
    } pages[] = {
        {101, 0, false, 50, 3}, {101, 2, true, 50, 2}, {101, 2, false, 50, 3},
        {100, 0, false, 50, 2}, {0, 0, false, 50, 0},  {2, 5, true, 50, 0},
        {10, 0, false, 0, 1},
    };
    for (const auto& p : pages)
        EXPECT_EQ(TClientBrowseLogic::PageCount(p.all, p.stop, p.onlyNormal, p.top), p.pages)
            << p.all << "/" << p.stop << "/" << p.onlyNormal;

    TClientBrowsePager pager;
    pager.MaxPage = 3;
    EXPECT_FALSE(pager.Prior());
    EXPECT_TRUE(pager.Next());
    EXPECT_EQ(pager.NextPageCount, 50);
    EXPECT_TRUE(pager.Next());
    EXPECT_EQ(pager.NextPageCount, 100);
    EXPECT_FALSE(pager.Next());
    EXPECT_EQ(pager.Page, 3);
    EXPECT_TRUE(pager.Prior());
    EXPECT_EQ(pager.NextPageCount, 50);

    const TDateTime now = TDateTime::fromDateTime(QDateTime(QDate(2026, 12, 20), QTime(9, 0)));
    const TDateTime tenDaysAgo =
        TDateTime::fromDateTime(QDateTime(QDate(2026, 12, 10), QTime(18, 0)));
    EXPECT_EQ(TClientBrowseLogic::NotComeDays({}, tenDaysAgo, now), 9);
    EXPECT_EQ(TClientBrowseLogic::NotComeDays({}, now.addDays(-10), now), 10);
    EXPECT_EQ(TClientBrowseLogic::NotComeDays(now.addDays(-3), now.addDays(-10), now), 3);
    EXPECT_FALSE(TClientBrowseLogic::NotComeDays({}, {}, now).has_value());
    EXPECT_EQ(TClientBrowseLogic::Scaled(Currency(1000), 80), Currency(800));
}

TEST_F(ClientBrowseWindowsTest, TheBrowserPagesTheMembersInCardNumberOrderWithTotals)
{
    TClientBrowseForm browser;
    QAbstractItemModelTester tester(browser.grdClient->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    EXPECT_EQ(browser.windowTitle(), TClientBrowseForm::kCaption.toString());
    showAt1366(browser);
    ASSERT_TRUE(loaded(browser));
    EXPECT_EQ(QApplication::focusWidget(), browser.grdClient->view());
    EXPECT_EQ(browser.grdClient->model()->rowCount(), 50);
    EXPECT_EQ(browser.pnlPager->lblPages->text(), u"共 3 页"_s);
    EXPECT_EQ(browser.pnlTop->lblAllCount->text(), u"101"_s);
    EXPECT_EQ(browser.pnlTop->lblStopCount->text(), u"2"_s);
    EXPECT_TRUE(browser.pnlTop->gbTotals->isVisible());
    EXPECT_EQ(browser.pnlTop->height(), 105);
    // The first page holds the first 50 card numbers, shown by balance.
    QStringList all;
    QSqlQuery q = store().exec(u"SELECT F_ID FROM T_CLIENT WHERE F_SHOPID = '001' ORDER BY F_ID"_s);
    while (q.next())
        all << q.value(0).toString();
    QStringList first = ids(browser);
    first.sort();
    EXPECT_EQ(first, all.mid(0, 50));
    EXPECT_FALSE(browser.grdClient->model()
                     ->footerText(browser.grdClient->model()->columnOf(u"F_ID"_s))
                     .isEmpty());
    saveScreenshot(browser, u"ClientBrowseForm"_s);

    // A second load while one runs does nothing.
    browser.btnNextClick();
    EXPECT_TRUE(browser.IsLoading());
    EXPECT_FALSE(browser.pnlTop->bbtnRefresh->isEnabled());
    browser.LoadLocal();
    ASSERT_TRUE(loaded(browser));
    QStringList second = ids(browser);
    second.sort();
    EXPECT_EQ(second, all.mid(50, 50));
    EXPECT_EQ(browser.pnlPager->edtPage->text(), u"2"_s);
    browser.btnNextClick();
    ASSERT_TRUE(loaded(browser));
    EXPECT_EQ(ids(browser), all.mid(100));
    // On the last page "下一页" loads nothing.
    browser.btnNextClick();
    EXPECT_FALSE(browser.IsLoading());
    EXPECT_EQ(browser.Pager().Page, 3);

    // "不显示停用卡": two pages, and the load keeps to "正常".
    browser.pnlTop->chkOnlyNormal->setChecked(true);
    browser.chkOnlyNormalClick();
    EXPECT_EQ(browser.pnlPager->lblPages->text(), u"共 2 页"_s);
    browser.btnPriorClick();
    ASSERT_TRUE(loaded(browser));
    browser.btnPriorClick();
    ASSERT_TRUE(loaded(browser));
    EXPECT_EQ(browser.Pager().Page, 1);
    browser.btnPriorClick();
    EXPECT_FALSE(browser.IsLoading());
}

TEST_F(ClientBrowseWindowsTest, RightsDecideWhatTheBrowserReadsAndShows)
{
    QString rights(400, u'6');
    const auto without = [&](std::initializer_list<int> aRights) {
        QString r(400, u'6');
        for (int n : aRights)
            r[n - 1] = u'0';
        return r;
    };
    const struct
    {
        const char* name;
        QString rights;
        QString find;
        int rows;
        bool masked;
        bool totals;
    } cases[] = {
        {"every right", rights, QString(), 50, false, true},
        {"without 91", without({91}), QString(), 50, true, true},
        {"without 108: every member, no totals", without({108}), QString(), 101, false, false},
        {"search only: 6 without 167", without({167}), u"Z0099"_s, 1, false, true},
        {"neither 6 nor 167", without({6, 167}), u"Z0099"_s, 0, false, true},
    };
    for (const auto& c : cases) {
        gPopedomValue = c.rights;
        TClientBrowseForm browser;
        browser.SetFindValue(u"-1"_s);
        showAt1366(browser);
        browser.SetFindValue(c.find);
        ASSERT_TRUE(loaded(browser)) << c.name;
        EXPECT_EQ(browser.grdClient->model()->rowCount(), c.rows) << c.name;
        if (c.rows == 0)
            continue;
        TDataSetModel* m = browser.grdClient->model();
        const QString tel = m->cellText(0, m->columnOf(u"F_MOVETEL"_s));
        EXPECT_EQ(tel == u"*********"_s, c.masked) << c.name << tel.toStdString();
        EXPECT_EQ(browser.pnlTop->gbTotals->isVisible(), c.totals) << c.name;
        EXPECT_EQ(m->hasFooter(m->columnOf(u"F_CANCOSTMONEY"_s)), c.totals) << c.name;
    }
}

TEST_F(ClientBrowseWindowsTest, StoppedMembersAreGreyAndASavedMemberIsReadAgain)
{
    CdsDSSM->cdsVClient->SetData(TClientRuleClient().GetVByShopID(u"'001'"_s));
    TClientBrowseForm browser;
    showAt1366(browser);
    ASSERT_TRUE(loaded(browser));
    TDataSetModel* m = browser.grdClient->model();
    const int idColumn = m->columnOf(u"F_ID"_s);
    const QString id = m->cellText(7, idColumn);
    store().exec(u"UPDATE T_CLIENT SET F_NAME = '改过的名字' WHERE F_ID = ?"_s, {id});
    browser.UpdateVClient(id);
    ASSERT_TRUE(loaded(browser));
    EXPECT_EQ(browser.CurrentID(), id);
    EXPECT_EQ(
        m->cellText(browser.grdClient->view()->currentIndex().row(), m->columnOf(u"F_NAME"_s)),
        u"改过的名字"_s);
    ASSERT_TRUE(CdsDSSM->cdsVClient->Locate(u"F_ID"_s, OleVariant(id)));
    EXPECT_EQ(CdsDSSM->cdsVClient->FieldByName(u"F_NAME")->AsString(), u"改过的名字"_s);

    QSqlQuery q =
        store().exec(u"SELECT F_ID FROM T_CLIENT WHERE F_STATE = '停用' AND F_ID LIKE 'Z%'"_s);
    ASSERT_TRUE(q.next());
    browser.SetFindValue(q.value(0).toString());
    ASSERT_TRUE(loaded(browser));
    ASSERT_EQ(m->rowCount(), 1);
    EXPECT_EQ(m->data(m->index(0, idColumn), Qt::ForegroundRole).value<QColor>(),
              QColor(128, 128, 128));
    EXPECT_NE(m->data(m->index(0, m->columnOf(u"F_SEX"_s)), Qt::ForegroundRole).value<QColor>(),
              QColor(128, 128, 128));
}

TEST_F(ClientBrowseWindowsTest, TheSearchBoxHandsTheBrowserTheTextOrTheRecognisedFinger)
{
    FakeFingerPrintIdentifier* engine = nullptr;
    fingerPrintDevices().identifier = [&]() -> std::unique_ptr<IFingerPrintIdentifier> {
        auto made = std::make_unique<FakeFingerPrintIdentifier>();
        engine = made.get();
        return made;
    };
    TMemberFingerFinder::SetTemplateSource([] {
        return QList<TMemberFingerFinder::Template>{{u"Z0050"_s, u"tpl50"_s}};
    });
    {
        TClientFindForm find;
        EXPECT_EQ(find.windowTitle(), TClientFindForm::kCaption.toString());
        showAt1366(find);
        EXPECT_EQ(QApplication::focusWidget(), find.edtID);
        saveScreenshot(find, u"ClientFindForm"_s);
        ASSERT_NE(engine, nullptr);
        engine->capture(u"tpl50"_s);
        EXPECT_EQ(find.edtID->text(), u"Z0050"_s);
        EXPECT_EQ(find.result(), QDialog::Accepted);
    }
    TMemberFingerFinder::SetTemplateSource({});
    fingerPrintDevices().identifier = {};

    // Enter with nothing typed lists every member in the browser, page by page.
    QTimer::singleShot(0, [] {
        if (auto* find = qobject_cast<TClientFindForm*>(QApplication::activeModalWidget()))
            QTest::keyClick(find->edtID, Qt::Key_Return);
    });
    TClientFindForm::FindClient(nullptr);
    TClientBrowseForm* browser = TClientBrowseForm::Current();
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(loaded(*browser));
    EXPECT_EQ(browser->grdClient->model()->rowCount(), 50);
    // A typed text lists its matches.
    QTimer::singleShot(0, [] {
        if (auto* find = qobject_cast<TClientFindForm*>(QApplication::activeModalWidget())) {
            find->edtID->setText(u"Z0077"_s);
            find->accept();
        }
    });
    TClientFindForm::FindClient(nullptr);
    ASSERT_TRUE(loaded(*browser));
    EXPECT_EQ(ids(*browser), QStringList{u"Z0077"_s});
    delete browser;
}

TEST_F(ClientBrowseWindowsTest, TheCardChoiceShowsOneFramePerCardAndInsistsOnAChoice)
{
    TSelectCardIDForm::SelectCardIDList = u"Z0090,,Z0091"_s;
    TSelectCardIDForm choice;
    choice.show();
    QApplication::processEvents();
    ASSERT_EQ(choice.Frames().size(), 2);
    EXPECT_EQ(choice.Frames()[0]->y(), 30);
    EXPECT_EQ(choice.Frames()[1]->y(), 138);
    EXPECT_EQ(choice.height(), 227);
    EXPECT_EQ(choice.Frames()[1]->lblID->text(), u"Z0091"_s);
    choice.close();
    EXPECT_TRUE(choice.isVisible());
    EXPECT_EQ(boxes.lastText(), u"请先选择卡号!"_s);
    choice.Frames()[1]->btnSelect->click();
    EXPECT_EQ(TSelectCardIDForm::SelectedCardID, u"Z0091"_s);
    EXPECT_EQ(choice.result(), QDialog::Accepted);

    TSelectCardIDForm::SelectCardIDList = u"Z0090,Z0091,Z0092"_s;
    TSelectCardIDForm three;
    three.show();
    QApplication::processEvents();
    EXPECT_TRUE(TSelectCardIDForm::SelectedCardID.isEmpty());
    saveScreenshot(three, u"SelectCardIDForm"_s);
    three.Frames()[2]->btnSelect->click();
    EXPECT_EQ(TSelectCardIDForm::SelectedCardID, u"Z0092"_s);
}

TEST_F(ClientBrowseWindowsTest, ThePayCodeIsLookedUpAsOneSegmentAndTheMemberLoaded)
{
    FakeHttpServer service;
    service.answer("/svc/member/shopping_code/client/v2/500003/GOOD1",
                   R"({"shopCode":"001","tenantId":"500003","userUid":"u","userName":"张",)"
                   R"("headImgUrl":"","phone":"139","clientId":"Z0060"})");
    service.answer("/svc/member/shopping_code/client/v2/500003/GONE", "null");
    service.answer("/svc/member/shopping_code/client/v2/500003/ODD", R"({"clientId":60})");
    TSlashBarCodeForm scan;
    scan.Settings = {service.base(u"/svc/"_s), true, QString(), QString()};
    showAt1366(scan);
    EXPECT_EQ(QApplication::focusWidget(), scan.edtBarCode);

    const struct
    {
        const char* name;
        QString code;
        bool found;
        QString notice;
        QString box;
    } scans[] = {
        {"expired", u"GONE"_s, false, TSlashBarCodeForm::kNoMember.toString(), QString()},
        {"a reply of the wrong kind", u"ODD"_s, false, QString(), u"会员服务返回的数据格式错误"_s},
        {"known, after the others", u"GOOD1"_s, true, QString(), QString()},
    };
    for (const auto& s : scans) {
        boxes.clear();
        scan.edtBarCode->setText(s.code);
        EXPECT_EQ(scan.btnCheckClick(), s.found) << s.name;
        EXPECT_EQ(scan.Notice(), s.notice) << s.name;
        EXPECT_EQ(boxes.lastText(), s.box) << s.name;
        EXPECT_TRUE(scan.edtBarCode->text().isEmpty()) << s.name;
    }
    EXPECT_EQ(scan.ClientID(), u"Z0060"_s);
    EXPECT_TRUE(scan.ShoppingCodeJson().contains(u"Z0060"_s));
    EXPECT_EQ(scan.lblID->text(), u"Z0060"_s);
    EXPECT_EQ(scan.result(), QDialog::Accepted);
    saveScreenshot(scan, u"SlashBarCodeForm"_s);

    // A hostile code travels as one segment; a code longer than a pay code is never sent.
    const qsizetype before = service.requests().size();
    scan.edtBarCode->setText(u"../a/b?c=1"_s);
    EXPECT_FALSE(scan.btnCheckClick());
    ASSERT_EQ(service.requests().size(), before + 1);
    EXPECT_EQ(service.requests().last().target,
              "/svc/member/shopping_code/client/v2/500003/..%2Fa%2Fb%3Fc%3D1");
    scan.edtBarCode->setText(QString(129, u'9'));
    EXPECT_FALSE(scan.btnCheckClick());
    scan.edtBarCode->setText(u"AB\u0007C"_s);
    EXPECT_FALSE(scan.btnCheckClick());
    EXPECT_EQ(service.requests().size(), before + 1);
    // The shop's tenant, when it names one.
    scan.Settings.TenantId = u"77"_s;
    EXPECT_TRUE(TSlashBarCodeLogic::ResourceOf(scan.Settings, u"X"_s).endsWith(u"/v2/77/X"_s));
}

// The first generation asks by the shop's CRM id and answers the bare card number: a number
// the server knows is the member; "null", nothing or a number unfit for a card is no member.
TEST_F(ClientBrowseWindowsTest, TheFirstGenerationPayCodeAnswersTheBareCardNumber)
{
    FakeHttpServer service;
    service.answer("/svc/member/shoping_code/client/CRM-1/GOOD1", " Z0060 ");
    service.answer("/svc/member/shoping_code/client/CRM-1/GONE", "null");
    service.answer("/svc/member/shoping_code/client/CRM-1/EMPTY", "");
    service.answer("/svc/member/shoping_code/client/CRM-1/ODD", "Z00\u0007");
    service.answer("/svc/member/shoping_code/client/CRM-1/NOBODY", "Z9999");
    TSlashBarCodeForm scan;
    scan.Settings = {service.base(u"/svc/"_s), false, QString(), u"CRM-1"_s};
    showAt1366(scan);
    const struct
    {
        const char* name;
        QString code;
        bool found;
    } scans[] = {
        {"expired", u"GONE"_s, false}, {"empty", u"EMPTY"_s, false},
        {"odd", u"ODD"_s, false},      {"unknown here", u"NOBODY"_s, false},
        {"known", u"GOOD1"_s, true},
    };
    for (const auto& s : scans) {
        boxes.clear();
        scan.edtBarCode->setText(s.code);
        EXPECT_EQ(scan.btnCheckClick(), s.found) << s.name;
    }
    EXPECT_EQ(scan.ClientID(), u"Z0060"_s);
    EXPECT_TRUE(scan.ShoppingCodeJson().isEmpty());
    EXPECT_EQ(service.requests().last().target, "/svc/member/shoping_code/client/CRM-1/GOOD1");
}

// The guest's display while the dialog waits: it shows the code and takes it away after.
class RecordingDisplay : public ICustomerDisplay
{
public:
    void ShowQRCode(const QImage& aImage, const QString&) override { shown = !aImage.isNull(); }
    void HideQRCode() override
    {
        shown = false;
        ++hidden;
    }
    void ShowMiniAppQRCode(const QString&) override {}
    bool shown = false;
    int hidden = 0;
};

TEST_F(ClientBrowseWindowsTest, TheScanDialogWaitsForThePaidOrderAndStartsOneWait)
{
    RecordingDisplay display;
    TCustomerDisplays::SetLookup(TCustomerDisplays::Classic, [&] { return &display; });
    gShopWorkerQueueParameter.IsClientCashWeChatCode = true;
    gShopWorkerQueueParameter.IsUseWeChatCheckout = true;
    gShopWorkerQueueParameter.CheckCheckoutCodeTime = 0;
    {
        TClientSlashForm slash;
        slash.FindType = TFindType::ftConsume;
        slash.KeyID = u"ORDER-7"_s;
        slash.SetQrCode(u"https://pay.example/o/ORDER-7"_s);
        EXPECT_FALSE(slash.QrImage().isNull());
        EXPECT_TRUE(display.shown);
        showAt1366(slash);
        slash.activateWindow();
        QApplication::processEvents();
        slash.hide();
        slash.show();
        QApplication::processEvents();
        EXPECT_EQ(slash.PollsStarted(), 1);
        EXPECT_TRUE(slash.Polling());
        saveScreenshot(slash, u"ClientSlashForm"_s);
        EXPECT_EQ(slash.gbQrCode->title(), u"二维码(等待会员扫码)"_s);

        store().exec(u"INSERT INTO T_PAYORDER (F_ID, F_OrderID, F_ClientID, F_PayState, "
                     u"F_DateTime) VALUES ('PO-9', 'ORDER-7', 'Z0070', 1, ?)"_s,
                     {QDateTime::currentDateTime()});
        ASSERT_TRUE(QTest::qWaitFor([&] { return !slash.ClientID().isEmpty(); }, 5000));
        EXPECT_EQ(slash.ClientID(), u"Z0070"_s);
        EXPECT_EQ(slash.PayOrderID(), u"PO-9"_s);
        EXPECT_EQ(slash.result(), QDialog::Accepted);
        EXPECT_FALSE(slash.Polling());
    }
    EXPECT_FALSE(display.shown);

    // Closed before any scan: the wait stops and nothing is taken.
    {
        TClientSlashForm slash;
        slash.KeyID = u"NONCE"_s;
        slash.show();
        QApplication::processEvents();
        slash.reject();
        EXPECT_FALSE(slash.Polling());
        QTest::qWait(50);
        EXPECT_TRUE(slash.ClientID().isEmpty());
    }
    TCustomerDisplays::SetLookup(TCustomerDisplays::Classic, {});
}

// Other areas reach the windows through the members gateway only.
TEST_F(ClientBrowseWindowsTest, TheGatewayOpensTheMembersAreasWindows)
{
    TMemberGateway saved = memberGateway();
    TClientBrowseForm::InstallGateway();
    QTimer::singleShot(0, [] {
        if (auto* choice = qobject_cast<TSelectCardIDForm*>(QApplication::activeModalWidget()))
            choice->Frames().first()->btnSelect->click();
    });
    EXPECT_EQ(memberGateway().ChooseCard(nullptr, u"Z0081,Z0082"_s), u"Z0081"_s);
    memberGateway().BrowseClients(nullptr);
    TClientBrowseForm* browser = TClientBrowseForm::Current();
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->isVisible());
    ASSERT_TRUE(loaded(*browser));
    delete browser;
    memberGateway() = saved;
}

// Online, the member who shows his QR code is asked of the platform by the code's nonce, and
// taken when the shop's server knows him.
TEST_F(ClientBrowseWindowsTest, OnlineTheScanDialogAsksThePlatformForTheMemberOfTheCode)
{
    FakeTorvixPlatform platform;
    gShopWorkerQueueParameter.EnableOnlineMemberService = true;
    gShopWorkerQueueParameter.OnlineMemberServiceURI = platform.base();
    gShopWorkerQueueParameter.IsUseWeChatGetClientID = true;
    platform.answer("client/payorder/nonce/NONCE-1", 200, R"({"clientId":"Z0070"})");
    SetTorvixLogin(platform.login());
    TorvixLoginIfEnabled();
    {
        TClientSlashForm slash;
        slash.KeyID = u"NONCE-1"_s;
        showAt1366(slash);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !slash.ClientID().isEmpty(); }, 5000));
        EXPECT_EQ(slash.ClientID(), u"Z0070"_s);
        EXPECT_EQ(slash.result(), QDialog::Accepted);
    }
    SetTorvixLogin({});
    SetTorvixToken({});
}

// The shop keeps its members on the online platform: the pages and totals come from there,
// "显示所有会员" reads the application server.
TEST_F(ClientBrowseWindowsTest, OnlineThePlatformPagesTheListAndShowAllReadsTheServer)
{
    FakeTorvixPlatform platform;
    QStringList errors;
    gShopWorkerQueueParameter.EnableOnlineMemberService = true;
    gShopWorkerQueueParameter.OnlineMemberServiceURI = platform.base();
    SetTorvixToken({});
    SetTorvixLogin(platform.login());
    TTorvixPlatformClient::SetErrorReporter([&](const QString& t) { errors << t; });
    platform.answer("client/getTotalData", 200,
                    R"({"allCount":120,"allMoney":5000,"stopCount":3,"stopMoney":100,)"
                    R"("allIntegral":7,"stopIntegral":0})");
    platform.answer("client/getByTime", 200, "[]");
    platform.answer("client/getByQuery", 200,
                    R"({"totalPages":3,"first":true,"last":false,"content":[)"
                    R"({"autoId":1,"id":"P0001","name":"网上一","state":"正常",)"
                    R"("integral":0,"canCostMoney":300,"rebate":100,"goodsRebate":100,)"
                    R"("serveRebate":100,"isSmsAwoke":0,"isVipPrice":0},)"
                    R"({"autoId":2,"id":"P0002","name":"网上二","state":"正常",)"
                    R"("integral":0,"canCostMoney":200,"rebate":100,"goodsRebate":100,)"
                    R"("serveRebate":100,"isSmsAwoke":0,"isVipPrice":0}]})");
    {
        TClientBrowseForm browser;
        showAt1366(browser);
        QStringList shown = ids(browser);
        shown.sort();
        EXPECT_EQ(shown, (QStringList{u"P0001"_s, u"P0002"_s}))
            << errors.join(u'|').toStdString() << boxes.lastText().toStdString()
            << platform.requests().size();
        EXPECT_EQ(browser.pnlPager->lblPages->text(), u"共 3 页"_s);
        EXPECT_EQ(browser.pnlTop->lblAllCount->text(), u"120"_s);
        EXPECT_TRUE(browser.pnlPager->btnNext->isEnabled());
        EXPECT_FALSE(browser.pnlPager->btnPrior->isEnabled());
        browser.btnNextClick();
        EXPECT_TRUE(platform.requests().last().target.contains("page=2"))
            << platform.requests().last().target.toStdString();
        EXPECT_FALSE(browser.IsLoading());

        browser.pnlTop->chkShowAll->setChecked(true);
        browser.chkShowAllClick();
        ASSERT_TRUE(loaded(browser));
        EXPECT_EQ(browser.grdClient->model()->rowCount(), 101);
    }
    TTorvixPlatformClient::SetErrorReporter({});
    SetTorvixLogin({});
    SetTorvixToken({});
}
