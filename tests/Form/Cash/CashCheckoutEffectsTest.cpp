#include "Cash/CashCheckout.h"
#include "Cash/CashFrm.h"
#include "Cash/InputCheckOutFrm.h"
#include "Cash/MicroPayFrm.h"
#include "Cash/ReadCardFrm.h"

#include "DemoShopWindowTest.h"
#include "FakeKivPayService.h"
#include "Screenshot.h"

#include "CustomerDisplay.h"
#include "DateTime.h"
#include "FormRegistry.h"
#include "ICCard.h"
#include "IniFile.h"
#include "Kiv.Async.BackgroundWorker.h"
#include "Kiv.Cash.Behavior.h"
#include "Kiv.CashBehavior.Checkout.h"
#include "Kiv.CashBehavior.Print.h"
#include "Kiv.CashBehavior.h"
#include "Kiv.Checkout.AfterCommit.h"
#include "KivAppInfo.h"
#include "KivSystem.h"
#include "ServicePhoto.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedMemoryDataUnt.h"
#include "proxies/ClientRuleClient.h"
#include "report/Report.h"
#include "report/ReportOutput.h"
#include "store/Store.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTest>
#include <QThread>

using namespace Qt::StringLiterals;

namespace cashcheckouteffectstest {

const QString kMember = u"A0000001"_s;

// What follows a classic checkout, over the demo shop "001" (goods 0001 足疗 98, 0021 矿泉水
// 6, room 0010001): the mobile payment against the fake pay service, the camera, IC card and
// visual-card fakes of the device layer, the rooms' memos, the pay order, the coupon gift,
// "OpenDoor" and the print button. The entry dialog is confirmed as it opens; the mobile
// payment dialog is answered by `pay`.
class CashCheckoutEffectsTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        // These checkouts take the bill's member as it stands: a station without the card
        // dialog (another test of this program may have registered it).
        hadCardDialog = TFormRegistry::IsRegistered(u"TReadCardForm"_s);
        TFormRegistry::Unregister(u"TReadCardForm"_s);
        GetLocalData({}, dir.path());
        TShopWorkerQueueParameter& s = gShopWorkerQueueParameter;
        s.EnableNewCheckout = false;
        s.IsAllowSetHandBrandNull = true;
        s.IsNullConsumeWorker = true;
        s.IsUseHandbrand = 0;
        gSystemParameter.CheckInStartGoods.clear();
        gSystemParameter.CanCheckBeforeEndConsume = true;
        TClassicCheckout::ForgetCheckoutIDs();
        TCheckoutAfterCommit::ForgetRuns();
        TCheckoutAfterCommit::Install(u"test record"_s,
                                      [this](const TCommittedCheckout& c) { committed << c; });
        camera = std::make_shared<FakeServicePhoto>();
        SetServicePhoto(camera);
        savedRunner = TCashForm::ModalRunner();
        TCashForm::ModalRunner() = [this](QDialog& aDialog) {
            if (auto* input = qobject_cast<TInputCheckOuTForm*>(&aDialog)) {
                input->bbtnOKClick();
                return input->result();
            }
            if (auto* micro = qobject_cast<TMicroPayForm*>(&aDialog)) {
                micro->IntervalMs = 0;
                if (pay)
                    pay(*micro);
                return micro->result();
            }
            return int(QDialog::Rejected);
        };
        savedStarter = TInputCheckOuTForm::ProgramStarter();
        TInputCheckOuTForm::ProgramStarter() = [this](const QString& aProgram) {
            started << aProgram;
            return true;
        };
        TCashPrintBehavior::SetAppPath(dir.path());
        QDir().mkpath(dir.filePath(u"Report"_s));
        QFile::copy(QStringLiteral(KIV_RECEIVE_REPORT_DIR) + u"/CheckOut.frf"_s,
                    dir.filePath(u"Report/CheckOut.frf"_s));
        TReportOutput::SetOutput([this](TReport&, const TReportJob& aJob) {
            jobs << aJob;
            return true;
        });
    }
    void TearDown() override
    {
        TCheckoutAfterCommit::WaitForDone();
        QCoreApplication::processEvents();
        delete form.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TCheckoutAfterCommit::Remove(u"test record"_s);
        TCashCheckout::CouponGift() = {};
        SetServicePhoto(nullptr);
        SetICCardReader(nullptr);
        SetVisualCardPrinter(nullptr);
        TReportOutput::SetOutput({});
        TCashPrintBehavior::SetAppPath(QString());
        TInputCheckOuTForm::ProgramStarter() = savedStarter;
        TCashForm::ModalRunner() = savedRunner;
        TFormRegistry::Unregister(u"TCashForm"_s);
        if (hadCardDialog)
            RegisterReadCardForm();
        DemoShopWindowTest::TearDown();
    }

    QVariant money(qint64 v) { return store().driver().moneyValue(Currency(v)); }
    QString one(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0).toString() : QString();
    }
    int count(const QString& sql, const QVariantList& binds = {})
    {
        return one(sql, binds).toInt();
    }
    Currency amount(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? storeRead(store().driver(), q.value(0), CatalogueFieldType::Decimal)
                              .toCurrency()
                        : Currency();
    }
    TClientDataSet& receive() { return *CdsDSSM->cdsReceive; }

    // The window on a new bill of room 101 with the goods (and the member).
    TCashForm& bill(const QStringList& aGoods, const QString& aMember = QString())
    {
        if (!form) {
            form = new TCashForm();
            form->resize(1366, 768);
            form->findChild<QCheckBox*>(u"cbCloseAfterSave"_s)->setChecked(false);
        }
        form->OpenReceive(QString());
        receive().Edit();
        receive().FieldByName(u"F_ROOMID"_s)->SetAsString(u"0010001"_s);
        if (!aMember.isEmpty())
            receive().FieldByName(u"F_CLIENTID"_s)->SetAsString(aMember);
        receive().Post();
        if (!aMember.isEmpty()) {
            CdsDSSM->cdsClient->SetData(TClientRuleClient().GetByID(aMember));
            TCashAssistBehavior::GetMemberbyTime();
        }
        for (const QString& g : aGoods)
            form->AppendConsume(g, true, {}, {}, false, false, false, {});
        return *form;
    }
    // The bill saved and shown again, as a bill the cashier loads.
    QString saved(TCashForm& aCash)
    {
        bool added = false;
        EXPECT_TRUE(aCash.SaveReceiveAndConsume(false, added, false, QString()));
        const QString id = receive().FieldByName(u"F_ID"_s)->AsString();
        aCash.OpenReceive(id);
        return id;
    }
    void press(TCashForm& aCash, const QString& aButton)
    {
        QPushButton* b = aCash.Button(aButton);
        ASSERT_TRUE(b && b->isEnabled()) << aButton.toStdString();
        b->click();
        QCoreApplication::processEvents();
    }
    QString lastCheckout() const { return form ? form->LastCheckout().CheckoutID : QString(); }

    QPointer<TCashForm> form;
    std::function<int(QDialog&)> savedRunner;
    std::function<bool(const QString&)> savedStarter;
    std::function<void(TMicroPayForm&)> pay;
    std::shared_ptr<FakeServicePhoto> camera;
    QList<TCommittedCheckout> committed;
    QList<TReportJob> jobs;
    QStringList started;
    bool hadCardDialog = false;
};

// "微支付" through the own pay service: an unsaved bill is refused; the guest's payment is
// taken once and kept, so a checkout the server refuses does not collect again on the next
// press; the stored checkout is "移动支付" and job 1002 ties the scan-to-pay record to it.
TEST_F(CashCheckoutEffectsTest, AMobilePaymentIsTakenOnceAndTiedToItsCheckout)
{
    FakeKivPayService service{u"secret-key"_s};
    TKivPayRule::SaveKivPaySettings(dir.path() + u'/', true, u"T001"_s, u"secret-key"_s);
    gShopWorkerQueueParameter.KivPayBaseURI = service.base();
    TKivBackgroundWorker::InitBackgroundWork();
    const auto stop = qScopeGuard([] { TKivBackgroundWorker::CleanBackgroundWork(); });
    int dialogs = 0;
    pay = [&](TMicroPayForm& d) {
        ++dialogs;
        auto* code = d.findChild<QLineEdit*>(u"edtCode"_s);
        ASSERT_NE(code, nullptr);
        if (code->isEnabled())
            QTest::keyClicks(code, u"134567"_s);
        d.btnOKClick();
    };

    TCashForm& cash = bill({u"0021"_s, u"0021"_s});
    press(cash, u"btnMicroPay"_s);
    EXPECT_EQ(boxes.lastText(), u"请先保存接待单,再进行微支付."_s);
    EXPECT_EQ(dialogs, 0);
    EXPECT_TRUE(service.orders.isEmpty());

    const QString bill = saved(cash);
    // Another station settles the bill meanwhile: the server refuses this checkout.
    store().exec(u"UPDATE T_RECEIVE SET F_CHECKOUTID = 'ELSEWHERE' WHERE F_ID = ?"_s, {bill});
    press(cash, u"btnMicroPay"_s);
    EXPECT_TRUE(lastCheckout().isEmpty());
    EXPECT_TRUE(boxes.lastText().startsWith(u"保存结帐信息时有错误产生，请检查！"_s))
        << boxes.lastText().toStdString();
    ASSERT_EQ(service.orders.size(), 1);
    EXPECT_EQ(service.orders[0].money, u"12.00"_s);
    const QString record = one(u"SELECT F_ID FROM T_MICROPAY WHERE F_RECEIVEID = ?"_s, {bill});
    ASSERT_FALSE(record.isEmpty());
    EXPECT_EQ(one(u"SELECT F_STATE FROM T_MICROPAY WHERE F_ID = ?"_s, {record}), u"支付成功"_s);
    EXPECT_EQ(one(u"SELECT F_SHOUQIANBAID FROM T_MICROPAY WHERE F_ID = ?"_s, {record}),
              service.orders[0].orderId);

    store().exec(u"UPDATE T_RECEIVE SET F_CHECKOUTID = NULL WHERE F_ID = ?"_s, {bill});
    press(cash, u"btnMicroPay"_s);
    const QString id = lastCheckout();
    ASSERT_FALSE(id.isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(service.orders.size(), 1) << "the guest is not charged again";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MICROPAY"_s), 1);
    EXPECT_EQ(one(u"SELECT F_TYPE FROM T_CHECKOUT WHERE F_ID = ?"_s, {id}), u"移动支付"_s);
    EXPECT_EQ(amount(u"SELECT F_GATHERINGSUM FROM T_CHECKOUT WHERE F_ID = ?"_s, {id}),
              Currency(12));
    EXPECT_FALSE(TIniFile(dir.filePath(u"MicroPayTmp.Dat"_s)).ReadSections().contains(record))
        << "the kept payment is let go once its checkout is stored";
    QCoreApplication::processEvents();
    TCheckoutAfterCommit::WaitForDone();
    ASSERT_FALSE(committed.isEmpty());
    EXPECT_EQ(committed.last().Extra.value(u"MicroPayID"_s).toString(), record);
    // Job 1002 on the background worker.
    for (int i = 0;
         i < 100 && one(u"SELECT F_CHECKOUTID FROM T_MICROPAY WHERE F_ID = ?"_s, {record}) != id;
         ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    EXPECT_EQ(one(u"SELECT F_CHECKOUTID FROM T_MICROPAY WHERE F_ID = ?"_s, {record}), id);
}

// A paid answer that does not match the amount due is not taken, and the next code goes as
// a new attempt; without the pay service the dialog asks nothing.
TEST_F(CashCheckoutEffectsTest, AMobilePaymentOfAnotherAmountIsNotTaken)
{
    FakeKivPayService service{u"secret-key"_s};
    service.moneyOverride = u"5.00"_s;
    TKivPayRule::SaveKivPaySettings(dir.path() + u'/', true, u"T001"_s, u"secret-key"_s);
    gShopWorkerQueueParameter.KivPayBaseURI = service.base();
    TCashForm& cash = bill({u"0021"_s});
    saved(cash);
    QString status;
    bool closedByWrongAmount = true;
    pay = [&](TMicroPayForm& d) {
        auto* code = d.findChild<QLineEdit*>(u"edtCode"_s);
        QTest::keyClicks(code, u"134567"_s);
        d.btnOKClick();
        status = d.findChild<QLabel*>(u"lblStatus"_s)->text();
        closedByWrongAmount = d.result() == QDialog::Accepted;
        service.moneyOverride.clear();
        QTest::keyClicks(code, u"134568"_s);
        d.btnOKClick();
    };
    press(cash, u"btnMicroPay"_s);
    EXPECT_FALSE(closedByWrongAmount);
    EXPECT_TRUE(status.startsWith(u"收款金额5元与应收金额6元不符"_s)) << status.toStdString();
    ASSERT_EQ(service.orders.size(), 2);
    EXPECT_NE(service.orders[0].requestId, service.orders[1].requestId);
    const QString id = lastCheckout();
    ASSERT_FALSE(id.isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_MICROPAY"_s), 1);
    EXPECT_EQ(amount(u"SELECT F_MONEY FROM T_MICROPAY"_s), Currency(6));
    EXPECT_EQ(one(u"SELECT F_SHOUQIANBAID FROM T_MICROPAY"_s), service.orders[1].orderId);

    TMicroPayForm off(nullptr);
    off.SetPayment({u"R1"_s}, Currency(6));
    QTest::keyClicks(off.findChild<QLineEdit*>(u"edtCode"_s), u"1"_s);
    off.btnOKClick();
    EXPECT_EQ(boxes.lastText(), u"当前系统未设置接入岚朔支付"_s);

    TMicroPayForm shot(nullptr);
    shot.SetPayment({u"R2"_s}, Currency(104));
    shot.SetRoomCheckoutVisible(true);
    shot.show();
    QCoreApplication::processEvents();
    saveScreenshot(shot, u"MicroPayForm"_s);
}

// The devices of the device layer: the camera files the bill's snapshots and ends the
// series (given up when cancelled); the member's IC card gets lines 7-10 and 19 rewritten,
// a failed read is told; the visual card is ejected when it is not printed.
TEST_F(CashCheckoutEffectsTest, TheCheckoutDrivesTheCameraTheICCardAndTheVisualCard)
{
    auto reader = std::make_shared<FakeICCardReader>();
    auto printer = std::make_shared<FakeVisualCardPrinter>();
    SetICCardReader(reader);
    SetVisualCardPrinter(printer);
    const QString cipher = TKivAppInfo(dir.path()).SettingsCipherKey();
    gSystemParameter.CardPassword = TKivSystem::PowerEncry(u"CARD-KEY"_s, cipher);
    gSystemParameter.IsMoneySaveCard = 1;
    gShopWorkerQueueParameter.IsUseViewCard = true;
    QStringList card(19, u"x"_s);
    card[0] = kMember;
    reader->data = card.join(u'\r');
    reader->key = TKivSystem::PowerDecry(gSystemParameter.CardPassword, cipher);

    TCashForm& cash = bill({u"0021"_s}, kMember);
    cash.Logic().IsReadICCard = true;
    camera->calls.clear();
    press(cash, u"bbtnCheckOut"_s);
    const QString id = lastCheckout();
    ASSERT_FALSE(id.isEmpty()) << boxes.lastText().toStdString();
    // A snapshot at the button, one more as the entry dialog confirms.
    EXPECT_EQ(camera->calls, QStringList({u"take"_s, u"key:-1:结账"_s, u"take"_s,
                                          u"key:%1:-1"_s.arg(id), u"end:1"_s}));
    const QStringList written = reader->data.split(u'\r');
    ASSERT_EQ(written.size(), 19);
    EXPECT_EQ(written[0], kMember);
    EXPECT_EQ(written[5], u"x"_s);
    EXPECT_EQ(
        written[6],
        amount(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {kMember}).toString());
    EXPECT_EQ(written[8], u"001"_s);
    EXPECT_EQ(written[9], u"6"_s);
    EXPECT_EQ(written[10], u"x"_s);
    EXPECT_FALSE(cash.Logic().IsReadICCard);
    EXPECT_EQ(printer->ejects, 1);

    // No card on the reader: told, and the checkout stands.
    reader->present = false;
    bill({u"0021"_s}, kMember);
    cash.Logic().IsReadICCard = true;
    boxes.clear();
    press(cash, u"bbtnCheckOut"_s);
    EXPECT_FALSE(lastCheckout().isEmpty());
    bool told = false;
    for (const auto& b : boxes.shown())
        told = told || b.text == u"读储值卡错误,请检查!"_s;
    EXPECT_TRUE(told);

    // Cancelled at the entry dialog: the series is given up.
    TCashForm::ModalRunner() = [](QDialog&) { return int(QDialog::Rejected); };
    bill({u"0021"_s});
    camera->calls.clear();
    press(cash, u"bbtnCheckOut"_s);
    EXPECT_EQ(camera->calls.value(0), u"take"_s);
    EXPECT_EQ(camera->calls.last(), u"end:0"_s);
}

// The rooms' memos are shown first; after the commit the member's WeChat pay order is
// finished (a missing one is told), the coupon gift asked for, and "OpenDoor" started once
// the checkout is confirmed. A new one-receive bill changes no room state.
TEST_F(CashCheckoutEffectsTest, MemosPayOrderCouponGiftAndOpenDoor)
{
    gShopWorkerQueueParameter.EnableSlashCodePresent = true;
    gShopWorkerQueueParameter.OnlineDestineTenantCode = u"SHOP-CODE"_s;
    gSystemParameter.TenantId = u"TENANT"_s;
    store().exec(u"INSERT INTO T_PAYORDER (F_ID, F_ShopID, F_ClientID, F_OrderID, F_PayState) "
                 u"VALUES ('PO1', '001', ?, 'K1', 0)"_s,
                 {kMember});
    QFile door(dir.filePath(u"OpenDoor"_s));
    ASSERT_TRUE(door.open(QIODevice::WriteOnly));
    door.write("#!/bin/sh\n");
    door.close();
    door.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QStringList gifts;
    TCashCheckout::CouponGift().SendCheckoutCouponGift =
        [&](const QString& aTenant, const QString& aShop, const QString& aUser,
            const QString& aCheckout) {
            gifts << aTenant + u'|' + aShop + u'|' + aUser + u'|' + aCheckout;
        };
    TCashCheckout::CouponGift().SendCheckoutCouponGiftByShoppingCode =
        [&](const QString& aCode, const QString& aCheckout) { gifts << aCode + u'|' + aCheckout; };
    store().exec(u"UPDATE T_CLIENT SET F_KIVUSERID = 'KU1' WHERE F_ID = ?"_s, {kMember});

    TCashForm& cash = bill({u"0021"_s}, kMember);
    receive().Edit();
    receive().FieldByName(u"F_MEMORANDUM"_s)->SetAsString(u"生日蛋糕"_s);
    receive().Post();
    cash.Logic().FPayOrderID = u"PO1"_s;
    const auto roomCalls = server.countCalls(u"TRoomRule.UpdateStateByID"_s);
    boxes.clear();
    press(cash, u"bbtnCheckOut"_s);
    const QString id = lastCheckout();
    ASSERT_FALSE(id.isEmpty()) << boxes.lastText().toStdString();
    ASSERT_FALSE(boxes.shown().isEmpty());
    EXPECT_EQ(boxes.shown().first().text, u"房间[101]: 生日蛋糕"_s);
    EXPECT_EQ(boxes.shown().first().caption, u"备忘录"_s);
    EXPECT_EQ(one(u"SELECT F_PayState FROM T_PAYORDER WHERE F_ID = 'PO1'"_s), u"2"_s);
    EXPECT_EQ(one(u"SELECT F_FinishID FROM T_PAYORDER WHERE F_ID = 'PO1'"_s), id);
    EXPECT_EQ(one(u"SELECT F_FinishUserID FROM T_PAYORDER WHERE F_ID = 'PO1'"_s), u"admin"_s);
    EXPECT_EQ(started, QStringList{dir.filePath(u"OpenDoor"_s)});
    EXPECT_EQ(*roomCalls, 0) << "a new bill of one receive leaves its room's state alone";
    QCoreApplication::processEvents();
    TCheckoutAfterCommit::WaitForDone();
    EXPECT_EQ(gifts, QStringList{u"TENANT|SHOP-CODE|KU1|"_s + id});

    // A shopping code read by the card dialog is used once; an unknown pay order is told.
    bill({u"0021"_s}, kMember);
    cash.Logic().FShoppingCodeJson = u"{\"code\":\"S1\"}"_s;
    cash.Logic().FPayOrderID = u"PO-NONE"_s;
    boxes.clear();
    press(cash, u"bbtnCheckOut"_s);
    const QString second = lastCheckout();
    ASSERT_NE(second, id);
    bool told = false;
    for (const auto& b : boxes.shown())
        told = told || b.text == u"微信确认会员结帐成功保存失败:支付订单[PO-NONE]不存在"_s;
    EXPECT_TRUE(told);
    EXPECT_TRUE(cash.Logic().FShoppingCodeJson.isEmpty());
    QCoreApplication::processEvents();
    TCheckoutAfterCommit::WaitForDone();
    EXPECT_EQ(gifts.value(1), u"{\"code\":\"S1\"}|"_s + second);
}

// The red "客户生日" follows the bill's member and the greeting reaches the display that is
// showing; the checkout takes the mark away again.
TEST_F(CashCheckoutEffectsTest, TheBirthdayMarkFollowsTheMemberAndReachesTheDisplay)
{
    struct Display : ICustomerDisplay
    {
        void ShowQRCode(const QImage&, const QString&) override {}
        void HideQRCode() override {}
        void ShowMiniAppQRCode(const QString&) override {}
        QString CheckClientISBirthday(const QString& aStr) override
        {
            notes << aStr;
            return {};
        }
        QStringList notes;
    } display;
    TCustomerDisplays::SetLookup(TCustomerDisplays::Classic, [&] { return &display; });
    const auto unset =
        qScopeGuard([] { TCustomerDisplays::SetLookup(TCustomerDisplays::Classic, {}); });
    TClientDataSet& birthdays = *CdsDSSM->cdsClientBirthday;
    if (!birthdays.Active())
        birthdays.CreateDataSet();
    for (int i = 0; i < birthdays.FieldCount(); ++i)
        birthdays.Field(i)->SetRequired(false);
    birthdays.Append();
    birthdays.FieldByName(u"F_ID"_s)->SetAsString(kMember);
    birthdays.FieldByName(u"F_NAME"_s)->SetAsString(u"王先生"_s);
    birthdays.Post();

    TCashForm& cash = bill({u"0021"_s}, kMember);
    cash.CheckClientBirthday(kMember);
    EXPECT_TRUE(cash.BirthdayLabel()->isVisibleTo(&cash));
    EXPECT_EQ(cash.BirthdayLabel()->text(), u"客户生日"_s);
    ASSERT_FALSE(display.notes.isEmpty());
    EXPECT_EQ(display.notes.last(), u"恭祝贵宾王先生生日快乐。"_s);
    press(cash, u"bbtnCheckOut"_s);
    ASSERT_FALSE(lastCheckout().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_FALSE(cash.BirthdayLabel()->isVisibleTo(&cash));
}

// "打印账单&P": right 89; unsaved lines are saved first when the cashier agrees, without
// closing the window, then the bill is previewed and shown again.
TEST_F(CashCheckoutEffectsTest, ThePrintButtonSavesFirstAndKeepsTheWindow)
{
    TCashForm& cash = bill({u"0021"_s});
    auto* closeAfter = cash.findChild<QCheckBox*>(u"cbCloseAfterSave"_s);
    closeAfter->setChecked(true);
    cash.show();
    boxes.answerNext(IDNO);
    cash.bbtnPrintClick();
    EXPECT_EQ(boxes.lastText(), u"有数据未保存,不允许打印,现在保存吗？"_s);
    EXPECT_TRUE(jobs.isEmpty());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECEIVE"_s), 0);

    boxes.answerNext(IDYES);
    cash.bbtnPrintClick();
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_TRUE(jobs[0].preview);
    EXPECT_TRUE(cash.isVisible()) << "the print's save keeps the window";
    EXPECT_TRUE(closeAfter->isChecked());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECEIVE"_s), 1);
    const QString id = one(u"SELECT F_ID FROM T_RECEIVE"_s);
    EXPECT_EQ(cash.ReceiveID(), id) << "the saved bill is shown again";

    gPopedomValue[88] = u'0';
    jobs.clear();
    cash.bbtnPrintClick();
    EXPECT_TRUE(jobs.isEmpty());
    closeAfter->setChecked(false);
}

} // namespace cashcheckouteffectstest
