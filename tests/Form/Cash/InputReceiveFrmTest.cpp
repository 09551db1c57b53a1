/*
 * Drives the load dialog through its widgets and checks what reaches the cashier and the shared
 * checkout data. The input type chosen on the form decides whether it adds bills to a checkout,
 * loads one bill or edits the header of the current one, and the tests cover each of these. Modal
 * runs are observed from the fake's show hook, the others on a form the test builds itself. Since
 * bills live in shared datasets and shop rules in globals, the looping tests reset what they use
 * before the next case.
 */
#include "InputReceiveFixture.h"

#include "Cash/InputReceiveFrm.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

class InputReceiveFrmTest : public InputReceiveFixture
{
protected:
    // The shop checks out by hand tag and the user may not type one (no right 176).
    void handTagOnly(int waitMilliseconds)
    {
        // Set before the form is used: the shop rule asks for a swiped tag, the wait is the
        // longest time a swipe may take, and right 176 sits at index 175 because the string counts
        // from zero.
        gShopWorkerQueueParameter.IsUseHandbrand = 1;
        gSystemParameter.ReadCardWaitMillisecond = waitMilliseconds;
        gPopedomValue[175] = u'0';
    }
    static QLineEdit* value(TInputReceiveForm& form)
    {
        // Found by object name, so renaming the widget in the form yields null here.
        return form.findChild<QLineEdit*>(u"edtValue"_s);
    }
    static QPushButton* button(TInputReceiveForm& form, const QString& name)
    {
        return form.findChild<QPushButton*>(name);
    }
};

} // namespace

TEST_F(InputReceiveFrmTest, TheCashiersCheckoutMakesTheFirstLookUpBeforeTheDialogShows)
{
    struct Case
    {
        const char* name;
        int kind;
        QString value;
        bool electronic;
        bool byHandTag;
        bool shown;
        QStringList bills;
    };
    const std::vector<Case> cases = {
        {"handTag", 0, u"001"_s, false, false, true, {u"R1"_s}},
        {"room", 1, u"103"_s, false, false, true, {u"R4"_s}},
        {"emptyValue", 2, QString(), false, false, true, {}},
        {"unknownKind", 7, u"R1"_s, false, false, false, {}},
        {"swipedTag", 0, u"001"_s, true, true, true, {u"R1"_s}},
        {"typedTagWithoutRight", 0, u"001"_s, false, true, true, {}},
    };
    for (const Case& c : cases) {
        // A case by hand tag changes these globals, and the following case must start from the
        // plain shop with full rights again.
        gShopWorkerQueueParameter = savedShop;
        gPopedomValue = QString(400, u'6');
        if (c.byHandTag)
            handTagOnly(300);
        // Bills pile up in this shared dataset; without closing it, R1 of the first case would
        // still be there for the room case that expects R4 alone.
        if (cds().cdsReceive->Active())
            cds().cdsReceive->Close();
        host.calls.clear();
        QStringList atShow;
        bool swipedAtShow = false;
        bool cashAtShow = false;
        // Runs while the form is alive and after its first look-up. What is needed later is copied
        // into locals, because the form has already gone when the static call returns.
        host.onShow = [&](QDialog& d) {
            auto& form = static_cast<TInputReceiveForm&>(d);
            atShow = bills();
            swipedAtShow = form.IsUseHandBrand();
            cashAtShow = button(form, u"bbtnCheckOut"_s)->isEnabled();
            EXPECT_EQ(TInputReceiveForm::Instance(), &form) << c.name;
            EXPECT_EQ(form.windowTitle(), u"并单结帐"_s) << c.name;
            return int(QDialog::Rejected);
        };
        // For the unknown kind the hook does not run, so the locals keep their empty defaults, and
        // these are what the case expects.
        TInputReceiveForm::CashAddToCheckOut(host, nullptr, c.kind, c.value, c.electronic);
        EXPECT_EQ(host.calls.contains(u"ShowModal"_s), c.shown) << c.name;
        EXPECT_EQ(atShow, c.bills) << c.name;
        EXPECT_EQ(swipedAtShow, c.electronic) << c.name;
        EXPECT_EQ(host.of(u"IsUseHandBrand"_s),
                  c.electronic ? QStringList{u"1"_s} : QStringList{})
            << c.name;
        // A shop that checks out by hand tag opens the pay buttons only for a swiped tag.
        if (c.shown) {
            // Without the hand tag rule the button is open; with it, the swiped case gives true
            // and the typed case false.
            EXPECT_EQ(cashAtShow, !c.byHandTag || c.electronic) << c.name;
        }
        // The instance pointer is set only while the dialog is up, also after a run that showed
        // nothing.
        EXPECT_EQ(TInputReceiveForm::Instance(), nullptr) << c.name;
    }
}

TEST_F(InputReceiveFrmTest, APayButtonAddsTheTypedKeyAndHoldsItsButtonsWhileTheCheckoutRuns)
{
    struct Case
    {
        QString button;
        QString payKind;
        int hostButton;
    };
    // The bank button has no counterpart of its own in this table: while it runs, the cashier's
    // Cash button is the one held.
    const std::vector<Case> cases = {
        {u"bbtnCheckOut"_s, u"现金"_s, int(TCashHost::TPayButton::Cash)},
        {u"bbtnCheckOutByVIPCard"_s, u"储值卡"_s, int(TCashHost::TPayButton::VIPCard)},
        {u"bbtnCheckOutOther"_s, u"other"_s, int(TCashHost::TPayButton::Other)},
        {u"bbtnCredit"_s, u"挂账"_s, int(TCashHost::TPayButton::Credit)},
        {u"bbtnCheckoutByBank"_s, u"银行卡"_s, int(TCashHost::TPayButton::Cash)},
    };
    for (const Case& c : cases) {
        if (cds().cdsReceive->Active())
            cds().cdsReceive->Close();
        host.calls.clear();
        TInputReceiveForm form(host);
        form.SetInputType(1);
        form.SetKeyKind(TReceiveKeyKind::HandBrand);
        // The key is only typed, not loaded; the click on the pay button has to look up the bill
        // itself before it saves.
        value(form)->setText(u"001"_s);
        button(form, c.button)->click();
        const QString held = QStringLiteral("PayButton:%1,0").arg(c.hostButton);
        const QString released = QStringLiteral("PayButton:%1,1").arg(c.hostButton);
        const qsizetype save = host.calls.indexOf(u"SaveCheckOut:"_s + c.payKind);
        // Stops the test here if nothing was saved, since the two order checks below compare with
        // this position.
        ASSERT_GE(save, 0) << c.payKind.toStdString();
        EXPECT_LT(host.calls.indexOf(held), save) << c.payKind.toStdString();
        // The first release found must come after the save; an earlier one would let the cashier
        // press the button again while the checkout runs.
        EXPECT_GT(host.calls.indexOf(released), save) << c.payKind.toStdString();
        EXPECT_EQ(bills(), QStringList{u"R1"_s}) << c.payKind.toStdString();
        EXPECT_TRUE(button(form, c.button)->isEnabled()) << c.payKind.toStdString();
    }
}

TEST_F(InputReceiveFrmTest, AHandTagTypedByHandOrPastedIsRefused)
{
    struct Case
    {
        const char* name;
        std::function<void(QLineEdit*)> type;
        bool refused;
    };
    const QDateTime start(QDate(2026, 3, 10), QTime(12, 0));
    // The limit is 300 ms. The reader's keys arrive with the clock standing still; the slow hand
    // types its second key 301 ms after the first and is just over. A paste takes no time at all
    // and is refused nevertheless.
    const std::vector<Case> cases = {
        {"reader", [](QLineEdit* e) { QTest::keyClicks(e, u"001"_s); }, false},
        {"slowHand",
         [start](QLineEdit* e) {
             QTest::keyClick(e, Qt::Key_0);
             Clock::setFixed(start.addMSecs(301));
             QTest::keyClicks(e, u"01"_s);
         },
         true},
        {"paste",
         [](QLineEdit* e) {
             QGuiApplication::clipboard()->setText(u"001"_s);
             QTest::keySequence(e, QKeySequence::Paste);
         },
         true},
    };
    for (const Case& c : cases) {
        // The slow case moves the clock, so it is set back before the next one.
        Clock::setFixed(start);
        handTagOnly(300);
        if (cds().cdsReceive->Active())
            cds().cdsReceive->Close();
        box.clear();
        host.calls.clear();
        TInputReceiveForm form(host);
        form.SetInputType(1);
        // Shown without a modal loop, so that focus and key events reach the edit.
        form.show();
        QLineEdit* e = value(form);
        e->setFocus();
        c.type(e);
        // Wrapping one side in a std::string compares the characters; two plain pointers would
        // compare addresses.
        if (c.name == std::string("paste") && e->text().isEmpty())
            e->insert(u"001"_s); // a platform without a clipboard: the key alone counts
        QTest::keyClick(e, Qt::Key_Return);
        EXPECT_EQ(box.lastText(),
                  c.refused ? u"对不起！你没有手工输入电子手牌的权限，请刷电子手牌！"_s : QString())
            << c.name;
        EXPECT_EQ(bills(), c.refused ? QStringList{} : QStringList{u"R1"_s}) << c.name;
        EXPECT_EQ(host.of(u"IsUseHandBrand"_s),
                  c.refused ? QStringList{} : QStringList{u"1"_s})
            << c.name;
        // The edit is emptied after a refusal too, so the next swipe does not append to the old
        // digits.
        EXPECT_TRUE(e->text().isEmpty()) << c.name;
    }
}

TEST_F(InputReceiveFrmTest, LoadingOneBillGivesItToTheCashierAndCloses)
{
    TInputReceiveForm form(host);
    form.SetInputType(2);
    EXPECT_EQ(form.windowTitle(), u"取得接待信息"_s);
    // Asks whether the button would be visible if the form were; the form is not shown here, so a
    // plain visibility check would be false for everything.
    EXPECT_FALSE(button(form, u"bbtnCheckOut"_s)->isVisibleTo(&form));
    form.SetKeyKind(TReceiveKeyKind::ReceiveID);
    value(form)->setText(u"R4"_s);
    // Calls the handler directly; with a single match it passes the id on and accepts the dialog.
    form.bbtnLoadByClick();
    EXPECT_EQ(host.of(u"ReceiveID"_s), QStringList{u"R4"_s});
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
}

TEST_F(InputReceiveFrmTest, TheHeaderEditShowsTheBillAndWritesItOnlyWhenConfirmed)
{
    {
        // This form exists just to put R1 into the shared dataset. The bill stays there after the
        // form is gone, and the header forms below edit it.
        TInputReceiveForm loader(host);
        loader.Logic().AddToCheckOut(TReceiveKeyKind::ReceiveID, u"R1"_s);
    }
    struct Case
    {
        int type;
        QString caption;
        bool notShowMe;
    };
    for (const Case& c : std::vector<Case>{{3, u"修改接待信息"_s, true},
                                           {4, u"换房/团体/人数"_s, false}}) {
        TInputReceiveForm form(host);
        form.SetInputType(c.type);
        EXPECT_EQ(form.windowTitle(), c.caption);
        EXPECT_EQ(form.findChild<QWidget*>(u"cbNotShowMe"_s)->isVisibleTo(&form), c.notShowMe);
        EXPECT_FALSE(form.findChild<QWidget*>(u"pnlInPut"_s)->isVisibleTo(&form));
        EXPECT_FALSE(value(form)->isVisibleTo(&form));
        EXPECT_FALSE(form.findChild<QLineEdit*>(u"dbeID"_s)->isEnabled());
        // Choosing the input type has already filled the input from the current row, with room and
        // tag as ids, not show numbers.
        EXPECT_EQ(form.HeaderInput().RoomID, u"0010001"_s);
        EXPECT_EQ(form.HeaderInput().HandBrandID, u"T1"_s);
    }

    TInputReceiveForm form(host);
    form.SetInputType(4);
    auto* room = form.findChild<QComboBox*>(u"dbeRoomID"_s);
    // The item is found by the room id stored as its data, not by the text the user sees.
    room->setCurrentIndex(room->findData(u"0010002"_s));
    auto* joinBox = form.findChild<QLineEdit*>(u"dbeJoinID"_s);
    button(form, u"btnNewJoinID"_s)->click();
    EXPECT_FALSE(joinBox->text().isEmpty());
    const QString join = u"G8"_s;
    // The generated number differs from what the test can know, so a fixed one replaces it.
    joinBox->setText(join);
    // Cancelling leaves the row as it was.
    button(form, u"bbtnCancel"_s)->click();
    EXPECT_EQ(cds().cdsReceive->FieldByName(u"F_ROOMID")->AsString(), u"0010001"_s);
    // The choices made before the cancel are still in the widgets, so the same form can confirm
    // them now.
    EXPECT_TRUE(form.bbtnChangeClick());
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
    EXPECT_EQ(cds().cdsReceive->FieldByName(u"F_ROOMID")->AsString(), u"0010002"_s);
    EXPECT_EQ(cds().cdsReceive->FieldByName(u"F_JOINID")->AsString(), join);
    // The move is noted with show numbers and a leading blank; the new group does not appear in
    // the remark.
    EXPECT_EQ(cds().cdsReceive->FieldByName(u"F_REMARK")->AsString(), u" 换房间[101]->[102]"_s);
}

TEST_F(InputReceiveFrmTest, NotShowMeTurnsTheCashiersOptionTheOtherWay)
{
    TInputReceiveForm form(host);
    form.SetInputType(3);
    auto* box = form.findChild<QCheckBox*>(u"cbNotShowMe"_s);
    // The option is inverted: ticking the box turns the host's flag from its initial true to
    // false, and unticking it brings true back.
    box->click();
    EXPECT_FALSE(host.showInputReceive);
    box->click();
    EXPECT_TRUE(host.showInputReceive);
}
