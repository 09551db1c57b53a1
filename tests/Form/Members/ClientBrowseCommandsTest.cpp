#include "ClientBrowseCommands.h"
#include "CardChangeEdiTFrm.h"
#include "ClientBrowseFrm.h"
#include "ClientBrowsePanels.h"
#include "ClientVisitBrowseFrm.h"
#include "ExcelFile.h"

#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "Gbk.h"
#include "Kiv.CashBehavior.h"
#include "MemberGateway.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "ReportsGateway.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "proxies/ShopRuleClient.h"
#include "report/Report.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace client_browse_commands_test {

// The demo chain's shop 001 on loopback with five members of our own (C1 .. C5) in place of
// the demo members, the administrator with every right.
class ClientBrowseCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        savedShop = gShopWorkerQueueParameter;
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return dir.path(); };
        CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(true));
        Store& s = store();
        // Only our own members are listed.
        s.exec(u"DELETE FROM T_CLIENT"_s);
        const struct
        {
            const char16_t* id;
            const char16_t* mobile;
            Currency balance;
            const char16_t* cardType;
            int rebate;
        } rows[] = {
            {u"C1", u"13500000001", Currency(100), u"", 0},
            {u"C2", u"", Currency(500), u"", 0},
            {u"C3", u"13500000003", Currency::fromRaw(999900), u"", 100},
            {u"C4", u"13500000004", Currency(300), u"K1", 0},
            {u"C5", u"13500000005", Currency(50), u"", 100},
        };
        for (const auto& r : rows)
            s.exec(
                u"INSERT INTO T_CLIENT (F_ID, F_NAME, F_STATE, F_SHOPID, F_MOVETEL, "
                u"F_CANCOSTMONEY, F_REBATE, F_CARDTYPEID, F_ISSMSMONTHFEE) VALUES (?, ?, '正常', "
                u"'001', ?, ?, ?, ?, 0)"_s,
                {QString::fromUtf16(r.id), QString(u"客人"_s + QString::fromUtf16(r.id)),
                 QString::fromUtf16(r.mobile), s.driver().moneyValue(r.balance),
                 s.driver().moneyValue(Currency(r.rebate)), QString::fromUtf16(r.cardType)});
        s.exec(u"DELETE FROM T_WORKERQUEUEPARAMETER WHERE F_SHOPID = '001' AND "
               u"F_ID = 'SMSMonthFeeLimitMoney'"_s);
        s.exec(u"INSERT INTO T_WORKERQUEUEPARAMETER (F_SHOPID, F_ID, F_VALUE) VALUES ('001', "
               u"'SMSMonthFeeLimitMoney', '100')"_s);
        gShopWorkerQueueParameter.SMSMonthFeeLimitMoney = 100;
        savedRefund = TClientBrowseForm::RefundWindow();
        TClientBrowseForm::RefundWindow() = [this](QWidget*, const QString& aID, bool aOnline) {
            refunds << aID + (aOnline ? u"/online"_s : u"/local"_s);
        };
    }
    void TearDown() override
    {
        TClientBrowseForm::RefundWindow() = savedRefund;
        delete TClientVisitBrowseForm::Current();
        windowServices().programFolder = {};
        gShopWorkerQueueParameter = savedShop;
        gShopID.clear();
        gUserName.clear();
        gPopedomValue.clear();
        modules.reset();
        TestServer::removePool();
    }
    Store& store() { return server.server().store(); }
    // The browser with our five members, the cursor on aID.
    void open(TClientBrowseForm& b, const QString& aID = u"C1"_s)
    {
        b.resize(1366, 768);
        b.show();
        QApplication::processEvents();
        b.SetFindValue(QString());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !b.IsLoading(); }, 10000));
        ASSERT_EQ(b.grdClient->model()->rowCount(), 5);
        select(b, aID);
    }
    static void select(TClientBrowseForm& b, const QString& aID)
    {
        TDataSetModel* m = b.grdClient->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->cellText(r, m->columnOf(u"F_ID"_s)) == aID)
                b.grdClient->view()->setCurrentIndex(m->index(r, 0));
        ASSERT_EQ(b.CurrentID(), aID);
    }
    QStringList smsFile() const
    {
        QFile f(dir.path() + u"/sms.txt"_s);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return Gbk::decode(f.readAll()).split(u"\r\n"_s, Qt::SkipEmptyParts);
    }
    QStringList feeOn()
    {
        QStringList out;
        QSqlQuery q = store().exec(u"SELECT F_ID FROM T_CLIENT WHERE F_ISSMSMONTHFEE = 1 AND "
                                   u"F_ID LIKE 'C_' ORDER BY F_ID"_s);
        while (q.next())
            out << q.value(0).toString();
        return out;
    }

    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    TShopWorkerQueueParameter savedShop;
    TClientBrowseForm::TRefundWindow savedRefund;
    QStringList refunds;
    RecordingMessageBox boxes;
};

TEST_F(ClientBrowseCommandsTest, TheRefundIsRefusedToStoredValueMembersAndBoundHandTagsInVodMode)
{
    TClientBrowseForm browser;
    open(browser, u"C4"_s);
    // Outside VOD mode the refund window opens at once, card type or not.
    browser.miRefundClick();
    EXPECT_EQ(refunds, QStringList{u"C4/local"_s});

    gShopWorkerQueueParameter.IsUseVODMode = true;
    refunds.clear();
    browser.miRefundClick();
    EXPECT_EQ(boxes.lastText(), u"储值会员不允许退款!"_s);
    EXPECT_TRUE(refunds.isEmpty());

    store().exec(u"INSERT INTO T_HANDBRAND (F_ID, F_SHOPID, F_STATE, F_SHOWID, F_ISHIDE, "
                 u"F_BindExpenseCardID) VALUES ('H77', '001', '空闲', '077', 0, 'C1')"_s);
    select(browser, u"C1"_s);
    browser.miRefundClick();
    EXPECT_EQ(boxes.lastText(), u"未解绑[077]手牌,不允许退款,请先解绑手牌!"_s);
    EXPECT_TRUE(refunds.isEmpty());

    select(browser, u"C3"_s);
    browser.miRefundClick();
    EXPECT_EQ(refunds, QStringList{u"C3/local"_s});

    // Without right 252 nothing opens.
    gPopedomValue[251] = u'0';
    refunds.clear();
    browser.miRefundClick();
    EXPECT_EQ(boxes.lastText(), u"对不起，您没有该权限！"_s);
    EXPECT_TRUE(refunds.isEmpty());
}

TEST_F(ClientBrowseCommandsTest, CopiesSmsAndTheMonthlyFeeWorkOnTheRowsShown)
{
    TClientBrowseForm browser;
    open(browser, u"C3"_s);
    browser.miCopyCardIDClick();
    EXPECT_EQ(QApplication::clipboard()->text(), u"C3"_s);
    EXPECT_EQ(boxes.lastText(), u"会员卡号复制成功,请打开 Excel 或 记事本 进行[粘贴]"_s);
    browser.miCopyMobileClick();
    QStringList all = QApplication::clipboard()->text().split(u"\r\n"_s);
    all.sort();
    EXPECT_EQ(
        all, (QStringList{u"13500000001"_s, u"13500000003"_s, u"13500000004"_s, u"13500000005"_s}));

    // F6 shows the members without a rebate: C1, C2 and C4; the SMS goes to their mobiles
    // only.
    QTest::keyClick(&browser, Qt::Key_F6);
    ASSERT_EQ(browser.grdClient->model()->rowCount(), 3);
    browser.bbtnSMSClick();
    QStringList numbers = smsFile();
    numbers.sort();
    EXPECT_EQ(numbers, (QStringList{u"13500000001"_s, u"13500000004"_s}));

    // The fee: C1 at the limit, C4 above; C2 has no mobile, C3 (99.99) and C5 are below.
    QTest::keyClick(&browser, Qt::Key_F7);
    ASSERT_EQ(browser.grdClient->model()->rowCount(), 5);
    browser.miSMSMonthFeeClick();
    EXPECT_EQ(feeOn(), (QStringList{u"C1"_s, u"C4"_s}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !browser.IsLoading(); }, 10000));

    // A balance the list shows higher than the stored one does not switch the fee on.
    store().exec(u"UPDATE T_CLIENT SET F_CANCOSTMONEY = ? WHERE F_ID = 'C5'"_s,
                 {store().driver().moneyValue(Currency(1))});
    TClientDataSet list;
    list.SetData(browser.cdsVClient.Data());
    EXPECT_EQ(
        ClientBrowseCommands::SwitchOnSMSFees({{u"C5"_s, u"135"_s, u"900.00"_s}}, list, 100, {}),
        0);
    EXPECT_EQ(feeOn(), (QStringList{u"C1"_s, u"C4"_s}));

    // "设置": the column panel over the list.
    browser.miSetupClick();
    QApplication::processEvents();
    saveScreenshot(browser, u"ClientBrowseFormColumns"_s);
}

TEST_F(ClientBrowseCommandsTest, ResettingTheGridRemovesTheLayoutsAndWritesNoneAgain)
{
    const QString grid = dir.path() + u"/GridIni/ClientBrowseForm.ini"_s;
    const QString times = dir.path() + u"/GridIni/ClientBrowseForm1.ini"_s;
    {
        TClientBrowseForm browser;
        open(browser);
    }
    ASSERT_TRUE(QFileInfo::exists(grid));
    ASSERT_TRUE(QFileInfo::exists(times));
    {
        auto* browser = new TClientBrowseForm;
        open(*browser);
        boxes.answerNext(IDNO);
        browser->miResetGridClick();
        EXPECT_TRUE(QFileInfo::exists(grid));
        EXPECT_EQ(boxes.lastText(), u"你真的要还原表格吗？\r还原后窗体会自动关闭!"_s);
        boxes.answerNext(IDYES);
        browser->miResetGridClick();
        EXPECT_FALSE(browser->isVisible());
        EXPECT_FALSE(QFileInfo::exists(grid));
        delete browser;
    }
    EXPECT_FALSE(QFileInfo::exists(grid));
    EXPECT_FALSE(QFileInfo::exists(times));
}

TEST_F(ClientBrowseCommandsTest, TheLinkedWindowsOpenForTheMemberUnderTheCursor)
{
    QStringList edited;
    TScopedMemberGateway gateway([&] {
        TMemberGateway w;
        w.EditClient = [&](QWidget*, const QString& aID) {
            edited << (aID.isEmpty() ? u"new"_s : aID);
        };
        return w;
    }());
    TClientBrowseForm browser;
    open(browser, u"C2"_s);
    browser.bbtnAddClick();
    browser.bbtnEditClick();
    EXPECT_EQ(edited, (QStringList{u"new"_s, u"C2"_s}));
    // Without right 95 another user's one-time grant "会员修改" lets the editor open.
    gPopedomValue[94] = u'0';
    QStringList asked;
    bool grant = false;
    TCashBehavior::SetTempAuthorization(
        [&](int aPopedom, const QString& aForm, const QString&, bool aShowFail) {
            asked << QString::number(aPopedom) + aForm + (aShowFail ? u"!"_s : QString());
            return grant;
        });
    edited.clear();
    browser.bbtnEditClick();
    EXPECT_EQ(boxes.lastText(), u"对不起，您没有该权限！"_s);
    grant = true;
    browser.bbtnEditClick();
    TCashBehavior::SetTempAuthorization({});
    gPopedomValue[94] = u'6';
    EXPECT_EQ(asked, (QStringList{u"95会员修改"_s, u"95会员修改"_s}));
    EXPECT_EQ(edited, QStringList{u"C2"_s});

    // "换卡": captioned so, with its money label, on the member; the list is read again.
    QString caption, label, card;
    const auto savedRun = TClientBrowseForm::CardChangeRunner();
    TClientBrowseForm::CardChangeRunner() = [&](TCardChangeEdiTForm& aForm) {
        caption = aForm.windowTitle();
        label = aForm.lblMoney->text();
        card = aForm.ClientID();
    };
    browser.miChangeCardClick();
    TClientBrowseForm::CardChangeRunner() = savedRun;
    EXPECT_EQ(caption, u"换卡"_s);
    EXPECT_EQ(label, u"换卡金额"_s);
    EXPECT_EQ(card, u"C2"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !browser.IsLoading(); }, 10000));

    // The member's visits, whatever the days.
    store().exec(u"INSERT INTO T_CLIENTVISIT (F_AUTOID, F_DATE, F_CLIENTID, F_CONTENT, F_SHOPID) "
                 u"VALUES (501, ?, 'C2', '老回访', '001')"_s,
                 {storeValue(store().driver(), OleVariant(TDateTime::fromDate(QDate(2020, 1, 1))),
                             CatalogueFieldType::Date)});
    browser.miViewVisitsClick();
    ASSERT_TRUE(TClientVisitBrowseForm::Current());
    EXPECT_EQ(TClientVisitBrowseForm::Current()->FindValue(), u"C2"_s);
    EXPECT_EQ(TClientVisitBrowseForm::Current()->cdsVClientVisit.RecordCount(), 1);

    // The Excel archive of the member: asked, made and opened.
    gSystemParameter.ExcelSavePath = u"Excel"_s;
    QStringList opened;
    const auto savedOpener = TExcelFile::Opener();
    TExcelFile::Opener() = [&](const QString& aPath) {
        opened << QFileInfo(aPath).fileName();
        return true;
    };
    boxes.answerNext(IDYES);
    browser.miExcelClick();
    TExcelFile::Opener() = savedOpener;
    EXPECT_EQ(opened, QStringList{u"C2客人C2.xls"_s});

    // The visiting card: a missing template is said; the data set carries the templates'
    // names.
    browser.miPrintViewCardClick();
    EXPECT_EQ(boxes.lastText(),
              u"打印票据(可视卡)出错，报表文件 Report\\ViewCardClient.fr3 不存在！"_s);
    ASSERT_TRUE(browser.cdsVClient.Locate(u"F_ID"_s, OleVariant(u"C2"_s)));
    TClientDataSet card2(u"会员可视卡"_s);
    TClientBrowseForm::FillViewCardData(browser.cdsVClient, card2);
    EXPECT_EQ(card2.FieldValue(u"卡号").toString(), u"C2"_s);
    EXPECT_EQ(card2.FieldValue(u"姓名").toString(), u"客人C2"_s);
    EXPECT_TRUE(card2.FindField(u"F_SEX") == nullptr);
    EXPECT_TRUE(card2.FindField(u"F_REBATE") != nullptr);

    // With the shipped templates: the card printed without a dialog on the visiting-card
    // printer, the list previewed with every row shown.
    QDir().mkpath(dir.path() + u"/Report"_s);
    for (const QString& f : {u"ViewCardClient.fr3"_s, u"Client.frf"_s})
        ASSERT_TRUE(QFile::copy(QStringLiteral(KIV_RECEIVE_REPORT_DIR) + u'/' + f,
                                dir.path() + u"/Report/"_s + f));
    QStringList outputs;
    const auto savedOutput = TClientBrowseForm::ReportOutput();
    TClientBrowseForm::ReportOutput() = [&](TReport& aReport, bool aPreview, const QString&) {
        const QString dump = aReport.Prepared().dump();
        outputs << (aPreview ? u"preview"_s : u"print"_s) +
                       (dump.contains(u"客人C2"_s) ? u" C2"_s : QString()) +
                       (dump.contains(u"客人C5"_s) ? u" C5"_s : QString());
    };
    boxes.clear();
    browser.miPrintViewCardClick();
    browser.bbtnPrintClick();
    TClientBrowseForm::ReportOutput() = savedOutput;
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toUtf8().toStdString();
    EXPECT_EQ(outputs, (QStringList{u"print C2"_s, u"preview C2 C5"_s}));
}

} // namespace client_browse_commands_test

namespace client_browse_commands_test {

// "设计可视卡样式" opens the visiting card's template in the designer; a station without one
// says so and where the layout is kept, and a missing template is named.
TEST_F(ClientBrowseCommandsTest, TheVisitingCardDesignSaysWhatItCanDo)
{
    TClientBrowseForm browser;
    open(browser, u"C2"_s);
    browser.miViewCardClick();
    EXPECT_EQ(boxes.lastText(),
              u"打印票据(可视卡)出错，报表文件 Report\\ViewCardClient.fr3 不存在！"_s);
    QDir().mkpath(dir.path() + u"/Report"_s);
    ASSERT_TRUE(QFile::copy(QStringLiteral(KIV_RECEIVE_REPORT_DIR) + u"/ViewCardClient.fr3"_s,
                            dir.path() + u"/Report/ViewCardClient.fr3"_s));
    boxes.clear();
    browser.miViewCardClick();
    EXPECT_TRUE(boxes.lastText().startsWith(u"本站没有安装报表设计器，无法设计可视卡样式"_s))
        << boxes.lastText().toStdString();
    QString designed;
    TReportsGateway::InstallDesigner([&designed](QWidget*, const QString& aFile) {
        designed = aFile;
        return true;
    });
    boxes.clear();
    browser.miViewCardClick();
    TReportsGateway::InstallDesigner({});
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(designed, dir.path() + u"/Report/ViewCardClient.fr3"_s);
}

} // namespace client_browse_commands_test
