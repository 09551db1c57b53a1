#include "EveningDesk.h"

#include "BackgroundTask.h"
#include "Kiv.Checkout.AfterCommit.h"

#include "Cash/CashFrm.h"
#include "CashPro/CashProFrm.h"
#include "CashPro/CheckoutProFrm.h"
#include "Checkout/CheckoutCompletedFrm.h"
#include "Members/PaymentFrm.h"
#include "Members/SupplementEditFrm.h"
#include "Report.h"
#include "RoomBoardGateway.h"
#include "RoomState/RoomStateAsync.h"
#include "RoomState/RoomStateFrm.h"
#include "RoomState/RoomStateWithFilterFrm.h"
#include "RoomState/RoomTileActions.h"

#include "FormRegistry.h"
#include "KivDeskRoutines.h"
#include "LocalClock.h"
#include "ParameterRecord.h"
#include "TileList.h"
#include "grid/DataSetGrid.h"
#include "proxies/RoomRuleClient.h"
#include "store/Store.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace EveningTestSteps {

// What one checkout of the evening stores and prints, worked out by hand: the checkout row
// (consumption, discount, amount due, amount received, member), its payment rows ("type:amount"
// in the order of their types), its credit rows ("member:amount"), lines of the receipt and
// further stored rows (a query of the checkout id and the values it answers, "|" between,
// "[checkout]" standing for the checkout id).
struct Expected
{
    QString totals; // F_CONSUME|F_REBATEMONEY|F_GATHERINGSUM|F_GATHERING|F_CLIENTID
    QStringList payments;
    QStringList credit;
    QStringList receipt;
    QList<std::pair<QString, QString>> rows = {};
    // The balance-log rows of the checkout's payments: "member:before>after action".
    QStringList log = {};
    // The member's balance after the checkout: "member:balance".
    QString balance = {};
};

class Evening;

// A step of the evening: what the cashier does, ending on the checkout it made.
struct Step
{
    const char* name;
    std::function<QString(Evening&)> walk; // answers the checkout id
    Expected want;
};

class Evening : public EveningDesk
{
public:
    void openBoard()
    {
        if (board)
            return;
        board = new TRoomStateWithFilterForm();
        board->resize(1366, 768);
        board->show();
        ASSERT_TRUE(waitFor([this] { return !board->IsRunningTask() && board->TileCount() > 0; }));
        for (const QString& name : {u"dtsNoConsume"_s, u"dtsUsing"_s, u"dtsEnd"_s})
            board->findChild<QToolButton*>(name)->setChecked(true);
        reload();
        shot(*board, u"02-RoomStateWithFilterForm"_s);
    }
    void reload()
    {
        TRoomRuleClient().AsyncNotifyGenerateRoom(u"001"_s);
        board->RefreshRoomState();
        ASSERT_TRUE(waitFor([this] { return !board->IsRunningTask(); }));
    }
    int tile(const QString& caption) const
    {
        for (int i = 0; i < board->TileCount(); ++i)
            if (board->TileData(i)->Caption == caption)
                return i;
        return -1;
    }
    // The cashier double-clicks the room's tile: its bill opens in order entry.
    void openRoom(const QString& caption)
    {
        openBoard();
        const int i = tile(caption);
        ASSERT_GE(i, 0) << caption.toStdString();
        TTileList* list = board->TileList();
        const QPoint centre = list->tileRect(i).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
        ASSERT_TRUE(CashProForm && CashProForm->isVisible());
    }
    // An item typed by its number; a service asks for its technician, typed too.
    void typeItem(const QString& aNumber, const QString& aTechnician = QString())
    {
        if (!aTechnician.isEmpty())
            answer({u"edtWorkerID"_s, u"03b-InputWorkerProForm"_s, [aTechnician](QWidget& w) {
                        auto* box = w.findChild<QLineEdit*>(u"edtWorkerID"_s);
                        QTest::keyClicks(box, aTechnician);
                        QTest::keyClick(box, Qt::Key_Return);
                        w.findChild<QPushButton*>(u"bbtnOK"_s)->click();
                    }});
        auto* box = CashProForm->findChild<QLineEdit*>(u"edtGoodsNo"_s);
        box->setFocus();
        QTest::keyClicks(box, aNumber);
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_TRUE(answered());
    }
    // The reception data ("修改"): the guest's hand tag chosen by typing its number.
    void giveHandTag(const QString& aTag)
    {
        answer({u"dbeHandBrand"_s, u"03c-InputReceiveProForm"_s, [aTag](QWidget& w) {
                    auto* tags = w.findChild<QComboBox*>(u"dbeHandBrand"_s);
                    tags->setFocus();
                    QTest::keyClicks(tags, aTag);
                    ASSERT_EQ(tags->currentText(), aTag);
                    QTest::mouseClick(w.findChild<QPushButton*>(u"bbtnChange"_s), Qt::LeftButton);
                }});
        QTest::mouseClick(CashProForm->findChild<QPushButton*>(u"btnModify"_s), Qt::LeftButton);
        EXPECT_TRUE(answered());
    }
    // In the checkout window: each payment button pressed and its amount typed, then 结账.
    void payAndCommit(const QList<std::pair<QString, QString>>& aPayments)
    {
        answer({u"CheckoutProForm"_s, u"05-CheckoutProForm"_s, [this, aPayments](QWidget& w) {
                    auto& f = static_cast<TCheckoutProForm&>(w);
                    ASSERT_TRUE(waitFor([&f] { return f.IsActivated(); }));
                    shot(f, u"05-CheckoutProForm"_s);
                    for (const auto& [type, amount] : aPayments) {
                        if (type == u"消费券"_s)
                            answer({u"edtTicketCode"_s, u"06b-InputTicketProForm"_s,
                                    [code = amount](QWidget& d) {
                                        // The coupon by its number: the page "券号".
                                        auto* pages = d.findChild<QTabWidget*>(u"cxPageControl1"_s);
                                        QTabBar* bar = pages->tabBar();
                                        QTest::mouseClick(bar, Qt::LeftButton, {},
                                                          bar->tabRect(0).center());
                                        auto* box = d.findChild<QLineEdit*>(u"edtTicketCode"_s);
                                        box->setFocus();
                                        QTest::keyClicks(box, code);
                                        QTest::keyClick(box, Qt::Key_Return);
                                        shot(d, u"06c-InputTicketProForm-found"_s);
                                        if (d.isVisible())
                                            QTest::mouseClick(d.findChild<QPushButton*>(u"btnOK"_s),
                                                              Qt::LeftButton);
                                    }});
                        else if (type == u"储值卡"_s)
                            payByCard(amount.section(u'!', 0, 0),
                                      amount.section(u'!', 1).split(u',', Qt::SkipEmptyParts));
                        else
                            answer({u"edtCurGet"_s, u"06-InputCheckoutProForm"_s,
                                    [amount](QWidget& d) {
                                        auto* box = d.findChild<QLineEdit*>(u"edtCurGet"_s);
                                        box->selectAll();
                                        QTest::keyClicks(box, amount);
                                        QTest::keyClick(box, Qt::Key_Return);
                                    }});
                        QPushButton* pay = button(f, type);
                        ASSERT_TRUE(pay) << type.toStdString();
                        QTest::mouseClick(pay, Qt::LeftButton);
                        ASSERT_TRUE(answered()) << type.toStdString();
                    }
                    shot(f, u"07-CheckoutProForm-paid"_s);
                    auto* commit = f.findChild<QPushButton*>(u"btnCommitCheckout"_s);
                    QPointer<TCheckoutProForm> open(&f);
                    const auto closeAnyway = qScopeGuard([open] {
                        if (open && open->isVisible())
                            open->reject();
                    });
                    ASSERT_TRUE(commit->isEnabled()) << boxes.lastText().toStdString();
                    if (commitHow)
                        std::exchange(commitHow, {})(f, *commit);
                    else
                        QTest::mouseClick(commit, Qt::LeftButton);
                    ASSERT_TRUE(waitFor([open] { return !open || !open->isVisible(); }, 5000))
                        << shownTexts().toStdString();
                }});
        QTest::mouseClick(CashProForm->findChild<QPushButton*>(u"btnCheckOut"_s), Qt::LeftButton);
    }
    // The recharge window on the member: the amount paid and the amount credited typed, all of
    // it paid in cash, saved.
    static void rechargeInCash(QWidget& aWindow, const QString& aAmount)
    {
        auto* w = qobject_cast<TSupplementEdiTForm*>(&aWindow);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(waitFor([w] { return w->LocalRoad().HasMember(); }));
        w->dbeMoney->setFocus();
        w->dbeMoney->selectAll();
        QTest::keyClicks(w->dbeMoney, aAmount);
        emit w->dbeMoney->editingFinished();
        // No card type is chosen for a top-up: the amount the card gets is typed as well.
        w->dbeCanCostMoney->setFocus();
        w->dbeCanCostMoney->selectAll();
        QTest::keyClicks(w->dbeCanCostMoney, aAmount);
        emit w->dbeCanCostMoney->editingFinished();
        shot(*w, u"11-SupplementEditForm-recharge"_s);
        // The payment dialog comes up modal from the payment button; the save follows it.
        QTimer::singleShot(0, w, [w] {
            QTimer::singleShot(0, [] {
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (auto* pay = qobject_cast<TPaymentForm*>(top); pay && pay->isVisible()) {
                        pay->edtCash->setText(pay->SupplementMoney.toString());
                        pay->btnOKClick();
                    }
            });
            w->btnPaymentClick();
            w->bbtnSaveClick();
            // A window the save left open is closed: the question is asked again.
            if (w->isVisible()) {
                ADD_FAILURE() << "the recharge window stayed open after its save";
                w->IsPushOK = true;
                w->done(QDialog::Rejected);
            }
        });
    }
    // The member's card: its number typed in the member look-up and Enter pressed, then the
    // panel's amount confirmed ("A0000003": what the panel proposes; "A0000003=50": 50 typed
    // over it). A balance short of the bill is answered with the captions of aShort in turn
    // (继续操作, 充值, 转卡; "关闭" closes the question; "充值=300" tops the card up by 300 paid
    // in cash before going back).
    void payByCard(const QString& aCard, const QStringList& aShort = {})
    {
        const QString member = aCard.section(u'=', 0, 0);
        const QString typed = aCard.section(u'=', 1, 1);
        answer({u"InputClientProForm"_s, u"10-InputClientProForm"_s, [member](QWidget& d) {
                    auto* box = d.findChild<QLineEdit*>(u"edtValue"_s);
                    box->setFocus();
                    QTest::keyClicks(box, member);
                    QTest::keyClick(box, Qt::Key_Return);
                }});
        for (const QString& answered : aShort) {
            const QString caption = answered.section(u'=', 0, 0);
            const QString recharge = answered.section(u'=', 1, 1);
            answer({u"MsgCommitForm"_s, u"11-MsgCommitForm"_s, [caption](QWidget& d) {
                        if (caption == u"关闭"_s) {
                            static_cast<QDialog&>(d).reject();
                            return;
                        }
                        QPushButton* b = button(d, caption);
                        ASSERT_TRUE(b) << caption.toStdString();
                        QTest::mouseClick(b, Qt::LeftButton);
                    }});
            // 转卡 opens the card change window on the member's card; the cashier goes back.
            if (caption == u"转卡"_s)
                answer({u"CardChangeEdiTForm"_s, u"11-CardChangeEdiTForm"_s,
                        [](QWidget& d) { static_cast<QDialog&>(d).reject(); }});
            // 充值 opens the recharge window; the cashier recharges in cash, or leaves it
            // without recharging.
            if (caption == u"充值"_s && !recharge.isEmpty())
                answer({u"dbeID"_s, u"11-SupplementEditForm-recharge"_s,
                        [recharge](QWidget& d) { rechargeInCash(d, recharge); }});
            else if (caption == u"充值"_s)
                answer({u"dbeID"_s, u"11-SupplementEditForm"_s, [](QWidget& d) {
                            QPushButton* back = d.findChild<QPushButton*>(u"bbtnReturn"_s);
                            ASSERT_TRUE(back);
                            QTimer::singleShot(0, back, [back] { back->click(); });
                        }});
        }
        if (aShort.contains(u"关闭"_s))
            return;
        answer({u"ClientProForm"_s, u"12-ClientProForm"_s, [typed](QWidget& d) {
                    auto* amount = d.findChild<QLineEdit*>(u"edtCurGet"_s);
                    if (!typed.isEmpty()) {
                        amount->selectAll();
                        QTest::keyClicks(amount, typed);
                    }
                    QTest::mouseClick(d.findChild<QPushButton*>(u"btnOK"_s), Qt::LeftButton);
                }});
    }
    // On account: the newer checkout offers no 挂账, so the room's bill, taken in order entry
    // and saved, is opened in the classic cashier window, whose 挂账 reads the member's card:
    // his number typed and Enter pressed, then 确定.
    QString creditCheckout(const QString& aRoom, const QString& aTag,
                           const QList<std::pair<QString, QString>>& aItems, const QString& aMember)
    {
        openRoom(aRoom);
        if (::testing::Test::HasFatalFailure())
            return {};
        for (const auto& [item, technician] : aItems)
            typeItem(item, technician);
        giveHandTag(aTag);
        QTest::mouseClick(CashProForm->findChild<QPushButton*>(u"btnSave"_s), Qt::LeftButton);
        const QString bill = CashProForm->ReceiveID();
        CashProForm->close();
        // The window closes itself once the bill is settled.
        QPointer<TCashForm> cash = new TCashForm();
        cash->resize(1366, 768);
        cash->show();
        EXPECT_TRUE(cash->OpenReceive(bill)) << shownTexts().toStdString();
        shot(*cash, u"15-CashForm"_s);
        EXPECT_LE(cash->width(), 1366) << "the classic cashier is wider than the screen";
        answer({u"ReadCardForm"_s, u"16-ReadCardForm"_s, [aMember](QWidget& d) {
                    auto* id = d.findChild<QLineEdit*>(u"edtID"_s);
                    id->setFocus();
                    QTest::keyClicks(id, aMember);
                    QTest::keyClick(id, Qt::Key_Return);
                    shot(d, u"16b-ReadCardForm-read"_s);
                    QTest::mouseClick(d.findChild<QPushButton*>(u"bbtnOK"_s), Qt::LeftButton);
                }});
        QPushButton* credit = cash->Button(u"bbtnCredit"_s);
        EXPECT_TRUE(credit && credit->isEnabled());
        if (credit && credit->isEnabled())
            QTest::mouseClick(credit, Qt::LeftButton);
        EXPECT_TRUE(answered()) << shownTexts().toStdString();
        if (cash)
            cash->deleteLater();
        reload();
        return text(u"SELECT F_CHECKOUTID FROM T_RECEIVE WHERE F_ID = ?"_s, {bill});
    }
    // "派工" of a free room's tile: the item and the technician typed, 确定 pressed; the
    // bill it opens is then checked out from the tile.
    QString dispatchCheckout(const QString& aRoom, const QString& aTag, const QString& aItem,
                             const QString& aTechnician,
                             const QList<std::pair<QString, QString>>& aPayments)
    {
        openBoard();
        if (::testing::Test::HasFatalFailure())
            return {};
        const int i = tile(aRoom);
        EXPECT_GE(i, 0) << aRoom.toStdString();
        if (i < 0)
            return {};
        board->TileList()->setCurrentIndex(i);
        TRoomTileActions& actions = board->TileActions();
        actions.pmFunctionPopup();
        QAction* item = actions.Item(u"pmiInputWorker"_s);
        EXPECT_TRUE(item && item->isEnabled());
        if (!item || !item->isEnabled())
            return {};
        answer(
            {u"edtGoodsNew"_s, u"13-DispatchForm"_s, [this, aTag, aItem, aTechnician](QWidget& d) {
                 auto* tag = d.findChild<QLineEdit*>(u"edtHandBrand"_s);
                 tag->setFocus();
                 QTest::keyClicks(tag, aTag);
                 auto* goods = d.findChild<QLineEdit*>(u"edtGoodsNew"_s);
                 goods->setFocus();
                 QTest::keyClicks(goods, aItem);
                 QTest::keyClick(goods, Qt::Key_Return);
                 auto* worker = d.findChild<QLineEdit*>(u"edtWorkerId"_s);
                 worker->setFocus();
                 QTest::keyClicks(worker, aTechnician);
                 shot(d, u"13b-DispatchForm-typed"_s);
                 QTest::mouseClick(d.findChild<QPushButton*>(u"bbtnOK"_s), Qt::LeftButton);
                 EXPECT_TRUE(waitFor([&d] { return !d.isVisible(); }, 3000))
                     << shownTexts().toStdString();
                 if (d.isVisible())
                     static_cast<QDialog&>(d).reject();
             }});
        item->trigger();
        EXPECT_TRUE(answered()) << shownTexts().toStdString();
        const QString bill =
            text(u"SELECT r.F_ID FROM T_RECEIVE r JOIN T_ROOM m ON m.F_ID = r.F_ROOMID WHERE "
                 u"m.F_SHOWID = ? AND m.F_SHOPID = '001' AND (r.F_CHECKOUTID IS NULL OR "
                 u"r.F_CHECKOUTID = '')"_s,
                 {aRoom});
        EXPECT_FALSE(bill.isEmpty()) << shownTexts().toStdString();
        if (bill.isEmpty())
            return {};
        reload();
        openRoom(aRoom);
        if (::testing::Test::HasFatalFailure())
            return {};
        payAndCommit(aPayments);
        EXPECT_TRUE(answered()) << boxes.lastText().toStdString();
        return text(u"SELECT F_CHECKOUTID FROM T_RECEIVE WHERE F_ID = ?"_s, {bill});
    }
    // The board shows the hand tags (Alt+H) or the rooms (Alt+R), as the cashier switches.
    void boardShows(bool aHandTags)
    {
        openBoard();
        board->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(board));
        QTest::keyClick(board, aHandTags ? Qt::Key_H : Qt::Key_R, Qt::AltModifier);
        QRadioButton* mode = nullptr;
        for (QRadioButton* r : board->findChildren<QRadioButton*>())
            if (r->text() == (aHandTags ? u"手牌(&H)"_s : u"房间(&R)"_s))
                mode = r;
        // A mnemonic clicks its button as a click looks: released a moment later.
        ASSERT_TRUE(mode && waitFor([mode] { return mode->isChecked(); }, 2000));
        reload();
        ASSERT_TRUE(waitFor([this] { return !board->IsRunningTask() && board->TileCount() > 0; }))
            << "no tiles after the key";
    }
    // A new bill on a hand tag of the bath house: its items typed, saved, reopened from its
    // tile and checked out.
    QString tagCheckout(const QString& aTag, const QList<std::pair<QString, QString>>& aItems,
                        const QList<std::pair<QString, QString>>& aPayments)
    {
        boardShows(true);
        if (::testing::Test::HasFatalFailure())
            return {};
        shot(*board, u"02b-RoomStateWithFilterForm-handtags"_s);
        const QString checkout = billCheckout(aTag, aItems, aPayments);
        boardShows(false);
        return checkout;
    }
    // The room's bill with its items checked out in the newer window; the checkout id.
    QString roomCheckout(const QString& aRoom, const QString& aTag,
                         const QList<std::pair<QString, QString>>& aItems,
                         const QList<std::pair<QString, QString>>& aPayments)
    {
        return billCheckout(aRoom, aItems, aPayments, aTag);
    }
    // The bill of a tile (a room, or a hand tag the board shows), with a hand tag given when
    // aTag names one.
    QString billCheckout(const QString& aTile, const QList<std::pair<QString, QString>>& aItems,
                         const QList<std::pair<QString, QString>>& aPayments,
                         const QString& aTag = QString())
    {
        const QString aRoom = aTile;
        openRoom(aRoom);
        if (::testing::Test::HasFatalFailure())
            return {};
        for (const auto& [item, technician] : aItems)
            typeItem(item, technician);
        if (!aTag.isEmpty())
            giveHandTag(aTag);
        shot(*CashProForm, u"03-CashProForm"_s);
        QTest::mouseClick(CashProForm->findChild<QPushButton*>(u"btnSave"_s), Qt::LeftButton);
        const QString bill = CashProForm->ReceiveID();
        reload();
        openRoom(aRoom);
        payAndCommit(aPayments);
        EXPECT_TRUE(answered()) << boxes.lastText().toStdString();
        return text(u"SELECT F_CHECKOUTID FROM T_RECEIVE WHERE F_ID = ?"_s, {bill});
    }

    // Every message shown so far, one a line.
    QString shownTexts() const
    {
        QStringList texts;
        for (const auto& m : boxes.shown())
            texts << m.text;
        return texts.join(u'\n');
    }
    QString totals(const QString& aCheckout)
    {
        QStringList cells;
        for (const char* f : {"F_CONSUME", "F_REBATEMONEY", "F_GATHERINGSUM", "F_GATHERING"})
            cells << money(u"SELECT %1 FROM T_CHECKOUT WHERE F_ID = ?"_s.arg(QLatin1String(f)),
                           {aCheckout})
                         .toString(2);
        cells << text(u"SELECT F_CLIENTID FROM T_CHECKOUT WHERE F_ID = ?"_s, {aCheckout});
        return cells.join(u'|');
    }
    QStringList payments(const QString& aCheckout)
    {
        QStringList out;
        for (const QString& id :
             column(u"SELECT F_ID FROM T_CHECKOUTPAYMENT WHERE F_CHECKOUTID = ? "
                    u"ORDER BY F_TYPE"_s,
                    {aCheckout}))
            out << text(u"SELECT F_TYPE FROM T_CHECKOUTPAYMENT WHERE F_ID = ?"_s, {id}) + u':' +
                       money(u"SELECT F_GATHERING FROM T_CHECKOUTPAYMENT WHERE F_ID = ?"_s, {id})
                           .toString(2);
        return out;
    }
    QStringList credit(const QString& aCheckout)
    {
        QStringList out;
        for (const QString& id : column(
                 u"SELECT F_ID FROM T_CREDIT WHERE F_CHECKOUTID = ? ORDER BY F_ID"_s, {aCheckout}))
            out << text(u"SELECT F_CLIENTID FROM T_CREDIT WHERE F_ID = ?"_s, {id}) + u':' +
                       money(u"SELECT F_CREDITMONEY FROM T_CREDIT WHERE F_ID = ?"_s, {id})
                           .toString(2);
        return out;
    }
    // The balance-log rows of the checkout's pay id, in the order written.
    QStringList log(const QString& aCheckout)
    {
        QStringList out;
        for (const QString& id :
             column(u"SELECT F_ID FROM T_MONEYLOG WHERE F_KEYID IN (SELECT F_PAYID FROM T_RECEIVE "
                    u"WHERE F_CHECKOUTID = ?) ORDER BY F_ID"_s,
                    {aCheckout})) {
            const auto field = [&](const char* f) {
                return u"SELECT %1 FROM T_MONEYLOG WHERE F_ID = ?"_s.arg(QLatin1String(f));
            };
            out << text(field("F_MEMBERID"), {id}) + u':' +
                       money(field("F_OLDMONEY"), {id}).toString(2) + u'>' +
                       money(field("F_CURMONEY"), {id}).toString(2) + u' ' +
                       text(field("F_ACTION"), {id});
        }
        return out;
    }
    TestServer& appServer() { return *server; }
    using EveningDesk::loginsAgain;
    using EveningDesk::waitFor;
    // Every member's balance as stored.
    QMap<QString, Currency> balances()
    {
        QMap<QString, Currency> out;
        Store& store = server->server().store();
        QSqlQuery q = store.exec(u"SELECT F_ID, F_CANCOSTMONEY FROM T_CLIENT"_s);
        while (q.next())
            out[q.value(0).toString()] =
                storeRead(store.driver(), q.value(1), CatalogueFieldType::Decimal).toCurrency();
        return out;
    }
    // The receipt the checkout window left on the screen, line by line.
    QStringList receipt(const QString& aCheckout)
    {
        TCheckoutCompletedForm* form = CheckoutCompletedForm();
        if (!form || form->CheckoutId() != aCheckout || !form->Report()) {
            ADD_FAILURE() << "no receipt of " << aCheckout.toStdString() << ": "
                          << shownTexts().toStdString();
            return {};
        }
        form->resize(1366, 768);
        shot(*form, u"08-CheckoutCompletedForm"_s);
        QStringList lines = reportLines(*form->Report());
        if (lines.isEmpty())
            ADD_FAILURE() << form->Report()->IsPrepared() << " "
                          << form->Report()->Prepared().dump().toStdString();
        delete form;
        return lines;
    }

    QPointer<TRoomStateWithFilterForm> board;
    // How the next checkout's 结账 is pressed, when not just once.
    std::function<void(TCheckoutProForm&, QPushButton&)> commitHow;
};

const Step kSteps[] = {
    // Every guest of the bath house wears a hand tag, whose type owes a minimum of 300.
    // 足疗 98 by technician 1001 in room 101 with tag 003 (given after the item), the make-up
    // of 202 with it; paid with a 500 note: 200 back.
    {"cash with change",
     [](Evening& e) {
         return e.roomCheckout(u"101"_s, u"003"_s, {{u"0001"_s, u"1001"_s}},
                               {{u"现金"_s, u"500"_s}});
     },
     {u"300.00|0.00|300.00|300.00|"_s,
      {u"现金:300.00"_s},
      {},
      {u"房间: 101 手牌: 003"_s, u"足疗 1 98.00 98.00"_s, u"最低消费补差 1 202.00 202.00"_s,
       u"技师: 1001"_s, u"应收: 300.00"_s, u"实收: 500.00 找零: 200.00"_s, u"现金 300.00"_s}}},
    // 足疗 by 1007 in room 102 with tag 004, the make-up with it: 150 in cash and 150 by
    // bank card.
    {"mixed cash and bank card",
     [](Evening& e) {
         return e.roomCheckout(u"102"_s, u"004"_s, {{u"0001"_s, u"1007"_s}},
                               {{u"现金"_s, u"150"_s}, {u"银联卡"_s, u"150"_s}});
     },
     {u"300.00|0.00|300.00|300.00|"_s,
      {u"现金:150.00"_s, u"银联卡:150.00"_s},
      {},
      {u"房间: 102 手牌: 004"_s, u"应收: 300.00"_s, u"实收: 300.00 找零: 0.00"_s}}},
    // Tag 005 of the bath house, whose tags owe a minimum of 300: a 足疗 of 98 by 1004 and the
    // make-up of 202, charged whole.
    {"hand tag under its minimum",
     [](Evening& e) {
         return e.tagCheckout(u"005"_s, {{u"0001"_s, u"1004"_s}}, {{u"现金"_s, u"300"_s}});
     },
     {u"300.00|0.00|300.00|300.00|"_s,
      {u"现金:300.00"_s},
      {},
      {u"手牌: 005"_s, u"最低消费补差 1 202.00 202.00"_s, u"应收: 300.00"_s,
       u"实收: 300.00 找零: 0.00"_s}}},
    // Gold-card member A0000003 (balance 3200, VIP prices, card rebate 80%) in room 103 with
    // tag 006: 沐足套餐 by 1002 and 全身推拿 by 1009 (406, above the minimum) at their VIP
    // prices 190 and 134, 324, less the card's 20% (64.80): 259.20 from the card.
    {"stored-value card with VIP price and rebate",
     [](Evening& e) {
         return e.roomCheckout(u"103"_s, u"006"_s, {{u"0015"_s, u"1002"_s}, {u"0003"_s, u"1009"_s}},
                               {{u"储值卡"_s, u"A0000003"_s}});
     },
     {u"324.00|64.80|259.20|259.20|A0000003"_s,
      {u"储值卡:259.20"_s},
      {},
      {u"房间: 103 手牌: 006"_s, u"沐足套餐 1 190.00"_s, u"全身推拿 1 134.00"_s, u"应收: 259.20"_s},
      {},
      {u"A0000003:3200.00>2940.80 预扣结账"_s},
      u"A0000003:2940.80"_s}},
    // The demo's credit member A0000021 (普通卡, nothing on the card, 2000 allowed on account)
    // takes a 足疗 by 1008 in room 108 with tag 010 on account, the make-up with it: nothing
    // received, no payment row, a credit row of 300, his card untouched and no balance-log
    // row. The classic window prints its receipt on the printer, not on the screen.
    {"on account for the credit member",
     [](Evening& e) {
         return e.creditCheckout(u"108"_s, u"010"_s, {{u"0001"_s, u"1008"_s}}, u"A0000021"_s);
     },
     {u"300.00|0.00|300.00|0.00|A0000021"_s,
      {},
      {u"A0000021:300.00"_s},
      {},
      {{u"SELECT F_TYPE FROM T_CHECKOUT WHERE F_ID = ?"_s, u"挂账"_s}},
      {},
      u"A0000021:0.00"_s}},
    // 足疗 dispatched from room 105's tile, with hand tag 009, to technician 1003: the bill the
    // dispatch saves owes the tag's minimum of 300 (the make-up of 202), paid in cash.
    {"dispatch bill",
     [](Evening& e) {
         return e.dispatchCheckout(u"105"_s, u"009"_s, u"0001"_s, u"1003"_s,
                                   {{u"现金"_s, u"300"_s}});
     },
     {u"300.00|0.00|300.00|300.00|"_s,
      {u"现金:300.00"_s},
      {},
      {u"房间: 105 手牌: 009"_s, u"足疗 1 98.00 98.00"_s, u"最低消费补差 1 202.00 202.00"_s,
       u"技师: 1003"_s, u"应收: 300.00"_s},
      {{u"SELECT COUNT(*) FROM T_CONSUMEWORKER w JOIN T_CONSUME c ON c.F_ID = w.F_CONSUMEID "
        u"JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID WHERE r.F_CHECKOUTID = ? AND "
        u"w.F_WORKERID = '001-0003'"_s,
        u"1"_s}}}},
    // Member A0000017 (普通卡, balance 100, no card rebate) in room 106 with tag 007 owes 324
    // for 沐足套餐 by 1005 and 全身推拿 by 1010 at their VIP prices, as every member on the
    // newer checkout's bill pays: asked what to do with a balance short of it, the cashier
    // tries 转卡 (the card change window opens on his card and he goes back) and 充值 (the
    // recharge window, left without recharging): the question comes back and no money moves;
    // then 继续操作: the card pays its 100, the rest, 224, is cash.
    {"member with too little balance",
     [](Evening& e) {
         return e.roomCheckout(
             u"106"_s, u"007"_s, {{u"0015"_s, u"1005"_s}, {u"0003"_s, u"1010"_s}},
             {{u"储值卡"_s, u"A0000017!转卡,充值,继续操作"_s}, {u"现金"_s, u"224"_s}});
     },
     {u"324.00|0.00|324.00|324.00|A0000017"_s,
      {u"储值卡:100.00"_s, u"现金:224.00"_s},
      {},
      // Card and cash: the receipt names the card and what is left on it.
      {u"房间: 106 手牌: 007"_s, u"全身推拿 1 134.00 134.00"_s, u"应收: 324.00"_s,
       u"会员卡号: A0000017"_s, u"卡内余额: 0.00"_s},
      {},
      {u"A0000017:100.00>0.00 预扣结账"_s},
      u"A0000017:0.00"_s}},
    // Member A0000001 (普通卡, nothing on the card) in room 109 with tag 011 owes the same 324:
    // asked about the short balance, the cashier answers 充值, recharges 300 in cash on his
    // card and, with 300 on it, still short, recharges 100 more; then the card pays all.
    {"member who recharges at the checkout",
     [](Evening& e) {
         return e.roomCheckout(u"109"_s, u"011"_s, {{u"0015"_s, u"1005"_s}, {u"0003"_s, u"1010"_s}},
                               {{u"储值卡"_s, u"A0000001!充值=300,充值=100"_s}});
     },
     {u"324.00|0.00|324.00|324.00|A0000001"_s,
      {u"储值卡:324.00"_s},
      {},
      {u"房间: 109 手牌: 011"_s, u"应收: 324.00"_s},
      {{u"SELECT COUNT(*) FROM T_SUPPLEMENT s JOIN T_MONEYLOG l ON l.F_KEYID = s.F_ID WHERE "
        u"s.F_CLIENTID = (SELECT F_CLIENTID FROM T_CHECKOUT WHERE F_ID = ?)"_s,
        u"2"_s}},
      {u"A0000001:400.00>76.00 预扣结账"_s},
      u"A0000001:76.00"_s}},
    // Room 107's 足疗 with tag 008 and its make-up, 300, paid with a 500 note; the server stores
    // the checkout and its answer is lost,
    // the server is stopped and started again on the same database, and 结账 is pressed
    // again: the checkout is stored once and its receipt is the one of the first press.
    {"checkout that loses the server before the answer",
     [](Evening& e) {
         e.commitHow = [&e](TCheckoutProForm& f, QPushButton& commit) {
             e.appServer().dropAnswers(u"TCheckOutRule.SaveByAllDelta"_s, 1);
             QTest::mouseClick(&commit, Qt::LeftButton);
             EXPECT_TRUE(f.isVisible()) << "the window closed on a lost answer";
             // The server goes while nothing else talks to it: the board's loads and the
             // earlier steps' follow-ups end first, so that no call of theirs falls between
             // the stop and the start and the lost answer is the checkout's alone.
             TCheckoutAfterCommit::WaitForDone(10000);
             EXPECT_TRUE(Evening::waitFor(
                 [] { return TBackgroundTaskMonitor::waitForAllBodies(0); }, 15000))
                 << TBackgroundTaskMonitor::runningBodies().join(u", "_s).toStdString();
             e.appServer().stop();
             e.appServer().restart();
             // The restarted server knows no login: the second press brings the login window,
             // and once the cashier is back the checkout goes on by itself.
             const int before = e.loginsAgain;
             if (f.isVisible() && commit.isEnabled())
                 QTest::mouseClick(&commit, Qt::LeftButton);
             EXPECT_EQ(e.loginsAgain, before + 1) << "no login asked after the restart";
         };
         return e.roomCheckout(u"107"_s, u"008"_s, {{u"0001"_s, u"1006"_s}},
                               {{u"现金"_s, u"500"_s}});
     },
     {u"300.00|0.00|300.00|300.00|"_s,
      {u"现金:300.00"_s},
      {},
      {u"房间: 107 手牌: 008"_s, u"应收: 300.00"_s, u"实收: 500.00 找零: 200.00"_s},
      {{u"SELECT COUNT(*) FROM T_CHECKOUT WHERE F_ID = ? OR F_ID IN (SELECT r.F_CHECKOUTID "
        u"FROM T_RECEIVE r JOIN T_ROOM m ON m.F_ID = r.F_ROOMID WHERE m.F_SHOWID = '107')"_s,
        u"1"_s}}}},
};

} // namespace EveningTestSteps

// The evening walks its steps in order on one station and one server; after each, the stored
// rows and the receipt are compared with the figures of the table, and at the end every
// member's balance is its opening one with its log rows.
using EveningTestSteps::Evening;

TEST_F(Evening, TheCashiersEveningIsRightToTheCent)
{
    using namespace EveningTestSteps;
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    const QMap<QString, Currency> opening = balances();
    for (const Step& s : kSteps) {
        SCOPED_TRACE(s.name);
        const QString checkout = s.walk(*this);
        ASSERT_FALSE(checkout.isEmpty()) << boxes.lastText().toStdString();
        EXPECT_EQ(totals(checkout).toStdString(), s.want.totals.toStdString());
        EXPECT_EQ(payments(checkout).join(u' ').toStdString(),
                  s.want.payments.join(u' ').toStdString());
        EXPECT_EQ(credit(checkout).join(u' ').toStdString(),
                  s.want.credit.join(u' ').toStdString());
        EXPECT_EQ(log(checkout).join(u' ').toStdString(), s.want.log.join(u' ').toStdString());
        if (!s.want.balance.isEmpty()) {
            const QString member = s.want.balance.section(u':', 0, 0);
            EXPECT_EQ(member + u':' +
                          money(u"SELECT F_CANCOSTMONEY FROM T_CLIENT WHERE F_ID = ?"_s, {member})
                              .toString(2),
                      s.want.balance);
        }
        for (const auto& [sql, want] : s.want.rows)
            EXPECT_EQ(text(sql, {checkout}), QString(want).replace(u"[checkout]"_s, checkout))
                << sql.toStdString();
        if (s.want.receipt.isEmpty())
            continue;
        const QStringList printed = receipt(checkout);
        const QString all = printed.join(u'\n');
        for (const QString& line : s.want.receipt)
            EXPECT_TRUE(all.contains(line)) << line.toStdString() << "\n" << all.toStdString();
    }
    // Every member's balance is his opening one moved by his log rows, and nothing else.
    const QMap<QString, Currency> closing = balances();
    QMap<QString, Currency> logged = opening;
    Store& store = server->server().store();
    QSqlQuery rows = store.exec(u"SELECT F_MEMBERID, F_OLDMONEY, F_CURMONEY FROM T_MONEYLOG"_s);
    while (rows.next())
        logged[rows.value(0).toString()] +=
            storeRead(store.driver(), rows.value(2), CatalogueFieldType::Decimal).toCurrency() -
            storeRead(store.driver(), rows.value(1), CatalogueFieldType::Decimal).toCurrency();
    for (auto it = closing.begin(); it != closing.end(); ++it)
        EXPECT_EQ(it.value(), logged.value(it.key())) << it.key().toStdString();
    EXPECT_NE(closing, opening) << "no balance moved all evening";
}

// With stock counted at every save, two bottles of the stocked water sold in room 101 through
// order entry leave the stock in the bill's own save, once: the bill's take-out row and the
// month's figure move by 2, the checkout (300 with the hand tag's make-up, in cash) moves
// neither again, and the money rows are the checkout's.
TEST_F(Evening, AStockItemSoldThroughOrderEntryLeavesTheStockOnce)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    exec(u"DELETE FROM T_SYSTEMPARAMETERS WHERE F_ID = 'AutoUpdateStorageType'"_s);
    exec(u"INSERT INTO T_SYSTEMPARAMETERS (F_ID, F_VALUE) VALUES ('AutoUpdateStorageType', '1')"_s);
    gSystemParameter.AutoUpdateStorageType = 1;
    const auto waterOut = [this] {
        return money(u"SELECT SUM(F_OUT) FROM T_STORAGE WHERE F_GOODSID = '0021'"_s);
    };
    const Currency before = waterOut();
    openRoom(u"101"_s);
    typeItem(u"0021"_s);
    typeItem(u"0021"_s);
    giveHandTag(u"003"_s);
    shot(*CashProForm, u"17-CashProForm-stock"_s);
    QTest::mouseClick(CashProForm->findChild<QPushButton*>(u"btnSave"_s), Qt::LeftButton);
    const QString bill = CashProForm->ReceiveID();
    ASSERT_FALSE(bill.isEmpty()) << shownTexts().toStdString();
    EXPECT_EQ(waterOut() - before, Currency(2)) << shownTexts().toStdString();
    EXPECT_EQ(money(u"SELECT SUM(F_AMOUNT) FROM T_TAKEOUTDETAIL WHERE F_ID = ? AND "
                    u"F_GOODSID = '0021'"_s,
                    {bill}),
              Currency(2));
    reload();
    openRoom(u"101"_s);
    payAndCommit({{u"现金"_s, u"300"_s}});
    EXPECT_TRUE(answered()) << shownTexts().toStdString();
    const QString checkout = text(u"SELECT F_CHECKOUTID FROM T_RECEIVE WHERE F_ID = ?"_s, {bill});
    ASSERT_FALSE(checkout.isEmpty()) << shownTexts().toStdString();
    EXPECT_EQ(totals(checkout), u"300.00|0.00|300.00|300.00|"_s);
    EXPECT_EQ(payments(checkout), QStringList{u"现金:300.00"_s});
    EXPECT_EQ(money(u"SELECT SUM(F_GATHERINGSUM) FROM T_CONSUME WHERE F_RECEIVEID = ? AND "
                    u"F_GOODSID = '0021'"_s,
                    {bill}),
              Currency(12));
    EXPECT_EQ(waterOut() - before, Currency(2)) << "the checkout took the water again";
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_TAKEOUTDETAIL WHERE F_GOODSID = '0021'"_s),
              text(u"SELECT COUNT(*) FROM T_TAKEOUTDETAIL WHERE F_ID = ? AND "
                   u"F_GOODSID = '0021'"_s,
                   {bill}));
}

// The evening opens on the classic board when the shop uses no filter board: "房态查询" shows
// every room of the shop as a tile, loaded by its background tasks.
TEST_F(Evening, TheRoomStateCommandOpensTheClassicBoard)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    gShopWorkerQueueParameter.IsUseVODMode = false;
    gShopWorkerQueueParameter.IsUseRoomStateWithFilter = false;
    QPointer<QWidget> opened = TRoomBoardGateway::Open(nullptr);
    auto* board = qobject_cast<TRoomStateForm*>(opened.data());
    ASSERT_NE(board, nullptr);
    board->resize(1366, 768);
    board->show();
    ASSERT_TRUE(waitFor([board] {
        return board->Tiles().Count() > 0 &&
               !board->OmniEventMonitor()->isRunning(TRoomStateAsync::MainTaskName()) &&
               !board->OmniEventMonitor()->isRunning(TRoomStateAsync::RoomListTaskName());
    }));
    const QStringList rooms =
        column(u"SELECT F_SHOWID FROM T_ROOM WHERE F_SHOPID = '001' ORDER BY F_SHOWID"_s);
    QStringList tiles;
    for (int i = 0; i < board->Tiles().Count(); ++i)
        tiles << board->Tiles().Tile(i)->Caption;
    EXPECT_EQ(tiles, rooms);
    EXPECT_EQ(TRoomBoardGateway::AnyBoard(), board);
    shot(*board, u"09-RoomStateForm"_s);

    // The cashier double-clicks the free room 106: its new bill opens in order entry, gets a
    // 足疗 by 1001 and is saved on the room.
    auto* list = board->findChild<TTileList*>(u"lvRoom"_s);
    const int room106 = int(tiles.indexOf(u"106"_s));
    ASSERT_GE(room106, 0);
    const QPoint centre = list->tileRect(room106).center();
    auto reloadBoard = [board] {
        TRoomRuleClient().GenerateRoomFastForShow(u"001"_s);
        board->RefashRoomState();
        return waitFor([board] {
            return !board->OmniEventMonitor()->isRunning(TRoomStateAsync::MainTaskName()) &&
                   !board->OmniEventMonitor()->isRunning(TRoomStateAsync::RoomListTaskName());
        });
    };
    // Every bill of the shop wears a hand tag.
    auto newBill = [&](const std::function<void()>& aOpen, const QString& aTag,
                       const QString& aTechnician) {
        aOpen();
        EXPECT_TRUE(CashProForm && CashProForm->isVisible());
        if (!CashProForm)
            return QString();
        typeItem(u"0001"_s, aTechnician);
        giveHandTag(aTag);
        QTest::mouseClick(CashProForm->findChild<QPushButton*>(u"btnSave"_s), Qt::LeftButton);
        const QString bill = CashProForm->ReceiveID();
        EXPECT_TRUE(answered()) << shownTexts().toStdString();
        CashProForm->close();
        EXPECT_TRUE(reloadBoard());
        return bill;
    };
    const QString first = newBill(
        [&] {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
        },
        u"006"_s, u"1001"_s);
    ASSERT_FALSE(first.isEmpty());
    const QString roomId = text(u"SELECT F_ID FROM T_ROOM WHERE F_SHOPID = '001' AND F_SHOWID = "
                                u"'106'"_s);
    EXPECT_EQ(text(u"SELECT F_ROOMID FROM T_RECEIVE WHERE F_ID = ?"_s, {first}), roomId);
    // Tag 006 is a bath-house tag: its minimum of 300 makes up the 足疗 of 98.
    EXPECT_EQ(money(u"SELECT SUM(F_GATHERINGSUM) FROM T_CONSUME WHERE F_RECEIVEID = ?"_s, {first})
                  .toString(2),
              u"300.00"_s);
    // A second guest in the same room, served by 1004: "开新单" from the tile menu.
    list->setCurrentIndex(room106);
    const QString second = newBill(
        [&] {
            QAction* fresh = board->TileMenu()->findChild<QAction*>(u"pmiNew"_s);
            ASSERT_TRUE(fresh && fresh->isEnabled());
            fresh->trigger();
        },
        u"007"_s, u"1004"_s);
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(second, first);
    EXPECT_EQ(text(u"SELECT F_ROOMID FROM T_RECEIVE WHERE F_ID = ?"_s, {second}), roomId);

    // Two bills: a double click on the tile goes to the classic checkout, which lists both
    // bills of the room; the cashier closes it and nothing is checked out.
    answer({u"cxgrdReceive"_s, u"09b-InputReceiveForm-checkout"_s, [](QWidget& w) {
                auto* grid = w.findChild<TDataSetGrid*>(u"cxgrdReceive"_s);
                EXPECT_EQ(grid->model()->rowCount(), 2);
                if (auto* dialog = qobject_cast<QDialog*>(&w))
                    dialog->reject();
            }});
    // The board lists the room's bills once its refresh has been taken in.
    ASSERT_TRUE(waitFor([board] {
        return TRoomTileActions::TileBills(board->Data().cdsRoomMune, u"F_ROOMID"_s, u"106"_s)
                   .size() == 2;
    }));
    list->setCurrentIndex(room106);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
    EXPECT_TRUE(answered());
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_RECEIVE WHERE F_ROOMID = ? AND F_CHECKOUTID IS NULL"_s,
                   {roomId}),
              u"2"_s);
    if (QWidget* cash = TFormRegistry::Form(u"TCashForm"_s))
        cash->close();
    board->close();
    EXPECT_TRUE(waitFor([&opened] { return opened.isNull(); }));
}

// The cash desk's book of entries ("收支管理") opens on the shop's business day, whose hours the
// demo keeps without seconds, and its search offers the book's own fields.
TEST_F(Evening, TheCashDeskBookOpensOnTheBusinessDayWithItsSearchFields)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    std::unique_ptr<QWidget> window(TFormRegistry::Create(u"TAccountDetailBrowseForm"_s, nullptr));
    QWidget* book = window.get();
    ASSERT_NE(book, nullptr);
    book->resize(1366, 768);
    book->show();
    QString from, to, day;
    BusinessDayWindow(gSystemParameter.BusinessStartTime, gSystemParameter.BusinessEndTime,
                      Clock::currentDateTime(), from, to, day);
    const auto moment = [book](const QString& aBox) {
        auto* box = book->findChild<QDateTimeEdit*>(aBox);
        return box ? box->dateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s) : QString();
    };
    EXPECT_EQ(moment(u"dtpStart"_s), from);
    EXPECT_EQ(moment(u"dtpEnd"_s), to);
    auto* list = book->findChild<QComboBox*>(u"dblcSearchCondition"_s);
    ASSERT_NE(list, nullptr);
    QStringList fields;
    for (int i = 0; i < list->count(); ++i)
        fields << list->itemText(i);
    EXPECT_EQ(fields, (QStringList{u"收支类型"_s, u"收支"_s, u"日期"_s, u"经手人"_s, u"备注"_s}));
    shot(*book, u"15-AccountDetailBrowseForm"_s);
}
