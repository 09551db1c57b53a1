/*
 * Identifies the paying member and splits the bill over stored value, gift money, cash, bank,
 * other and coupons. A number may be typed, swiped, scanned, preset, read from an IC card or found
 * by finger; edtIDExit is the main path that loads and checks it. The dialog owns the boxes and
 * their state, m_reader loads the member row, and m_payer judges entries, balances and closing,
 * reaching the boxes through the dialog's IReadCardHost methods. Member and bill live in shared
 * datasets such as cdsClient and cdsCheckOut. A caller sets the checkout fields before
 * SetShowType, then shows the dialog.
 */
#include "ReadCardFrm.h"

#include "CashCheckout.h"
#include "CashFrm.h"
#include "ClientFingerVerifyFrm.h"
#include "ClientInputPasswordFrm.h"
#include "ReadCardRows.h"
#include "SharedLookups.h"

#include "AppInfo.h"
#include "CustomerDisplay.h"
#include "DateTime.h"
#include "Exception.h"
#include "FormRegistry.h"
#include "GuardedConnect.h"
#include "ICCard.h"
#include "IniFile.h"
#include "Kiv.Cash.Behavior.h"
#include "Kiv.CashBehavior.Calc.h"
#include "Kiv.CashBehavior.h"
#include "Kiv.CashPro.CashBase.h"
#include "Log4Kiv.h"
#include "MemberGateway.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "SmsOutbox.h"
#include "WindowServices.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"

#include <QApplication>

#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QDialog>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

using namespace Qt::StringLiterals;

namespace RCR = read_card_rows;

namespace {

using L = TReadCardLogic;

// The checkout parameter decides which of the two customer displays is used. The result is tested
// for null wherever it is used here, since a station may have no display.
ICustomerDisplay* rfDisplay()
{
    return TCustomerDisplays::Display(gShopWorkerQueueParameter.EnableNewCheckout
                                          ? TCustomerDisplays::Pro
                                          : TCustomerDisplays::Classic);
}

qint64 rfDefaultTick()
{
    static QElapsedTimer since = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    // One is added so that the result is at least 1: a KeydownTick of 0 means that no entry has
    // begun, and the very first call could otherwise return 0.
    return since.elapsed() + 1;
}

QPointer<TReadCardForm>& rfCurrent()
{
    // The guarded pointer turns null by itself when the dialog is destroyed, so Current() cannot
    // return a dead dialog. A newer dialog replaces the one held here.
    static QPointer<TReadCardForm> current;
    return current;
}

} // namespace

TReadCardForm* TReadCardForm::Current()
{
    return rfCurrent().data();
}

// Enters a caller's member number into the open dialog as if the cashier had typed it and pressed
// Return. True means that the number was handed over; the member is loaded later, when the posted
// key is processed.
bool TReadCardForm::CallerIDSearch(const QString& aClientID)
{
    TReadCardForm* dialog = Current();
    if (!dialog || gShopWorkerQueueParameter.IsReadCardFrmAutoSearch != 1 ||
        aClientID.trimmed().isEmpty())
        return false;
    dialog->edtID->setText(aClientID.trimmed());
    // setText clears the modified mark, and the editingFinished handler skips an unmodified box
    // while a member is loaded. Without this line a call for a second member would be ignored.
    dialog->edtID->setModified(true);
    // The caller's number identified the member as surely as the card would.
    dialog->m_swipe.KeydownTick = TickSource()();
    dialog->IsLDTAutoSearch = true;
    // The key is posted and not sent, so this method returns before the load and its message boxes
    // run.
    QCoreApplication::postEvent(dialog->edtID, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return,
                                                            Qt::NoModifier, u"\r"_s));
    return true;
}

std::function<qint64()>& TReadCardForm::TickSource()
{
    // The source is returned by reference, so it can be replaced. The swipe timing of the dialog
    // reads its clock here, and a replacement must not return 0, which stands for no entry begun.
    static std::function<qint64()> source = &rfDefaultTick;
    return source;
}

std::function<bool(const QString&, const QString&, const QString&)>&
TReadCardForm::VerificationWordCheck()
{
    return TReadCardReader::VerificationWordCheck();
}

TReadCardForm::TReadCardForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"ReadCardForm"_s);
    rfCurrent() = this;
    buildControls();
    setUp();
}

TReadCardForm::~TReadCardForm()
{
    // The generation moves on before the finger search ends, so a result that is already queued no
    // longer matches. The keypad was created without a parent and therefore has to be deleted
    // here.
    ++m_fingerGeneration;
    m_finger.EndFingerVerify();
    delete FKeypad.data();
}

void TReadCardForm::buildControls()
{
    const auto line = [this](const QString& aName, const QString& aText = QString()) {
        auto* e = new QLineEdit(aText, this);
        e->setObjectName(aName);
        return e;
    };
    const auto button = [this](const QString& aName, const QString& aCaption) {
        auto* b = new QPushButton(aCaption, this);
        b->setObjectName(aName);
        b->setAutoDefault(false);
        return b;
    };
    const auto label = [this](const QString& aName, const QString& aText = QString()) {
        auto* l = new QLabel(aText, this);
        l->setObjectName(aName);
        return l;
    };
    // Amount boxes start with "0" and take at most 15 characters.
    const auto money = [&](const QString& aName) {
        QLineEdit* e = line(aName, u"0"_s);
        e->setMaxLength(15);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    const auto combo = [this](const QString& aName) {
        auto* c = new QComboBox(this);
        c->setObjectName(aName);
        c->setMinimumWidth(110);
        return c;
    };

    QFont big = font();
    big.setPointSize(std::max(big.pointSize(), 9) + 5);
    edtID = line(u"edtID"_s);
    edtID->setFont(big);
    edtID->setMinimumWidth(260);
    edtID->installEventFilter(this);
    edtPassword = line(u"edtPassword"_s);
    edtPassword->setEchoMode(QLineEdit::Password);
    edtPassword->setFont(big);
    edtPassword->installEventFilter(this);
    lblIDCount = label(u"lblIDCount"_s, u"0"_s);
    lblPasswordCount = label(u"lblPasswordCount"_s, u"0"_s);
    dblcehClientName = combo(u"dblcehClientName"_s);
    dblcehClientName->hide();
    lblName = label(u"lblName"_s);
    lblCardType = label(u"lblCardType"_s);
    lblBalance = label(u"lblBalance"_s);
    btnPWD = new QToolButton(this);
    btnPWD->setObjectName(u"btnPWD"_s);
    btnPWD->setText(u"密     码"_s);
    mnuPWD = new QMenu(this);
    nVCode = mnuPWD->addAction(u"验 证 码"_s);
    NPassword = mnuPWD->addAction(u"密     码"_s);
    for (QAction* a : {nVCode, NPassword})
        a->setCheckable(true);
    NPassword->setChecked(true);
    btnSendVCode = button(u"btnSendVCode"_s, u"发送验证码"_s);
    btnSendVCode->hide();
    Timer2 = new QTimer(this);
    Timer2->setInterval(1000);
    bbtnReadICard = button(u"bbtnReadICard"_s, u"读IC卡F12"_s);

    // The stored-value amount is not typed: ShowSplit writes it from the computed split.
    edtVIP = money(u"edtVIP"_s);
    edtVIP->setReadOnly(true);
    grpPresentMoney = new QGroupBox(u"赠送金额"_s, this);
    grpPresentMoney->setObjectName(u"grpPresentMoney"_s);
    dtPresentMoney = label(u"dtPresentMoney"_s, u"0"_s);
    edtPresentMoney = money(u"edtPresentMoney"_s);
    // Digits with at most one point are accepted, so "12.5" can be typed while "-3" cannot.
    edtPresentMoney->setValidator(new QRegularExpressionValidator(
        QRegularExpression(u"[0-9]*\\.?[0-9]*"_s), edtPresentMoney));
    edtCash = money(u"edtCash"_s);
    cbOther3 = combo(u"cbOther3"_s);
    edtBank = money(u"edtBank"_s);
    cbOther2 = combo(u"cbOther2"_s);
    edtOther1 = money(u"edtOther1"_s);
    cbOther1 = combo(u"cbOther1"_s);
    // Read-only as long as coupons are chosen in their own window; setUp opens the box for typing
    // when the station works without that window.
    dbeTicket = money(u"dbeTicket"_s);
    dbeTicket->setReadOnly(true);
    edtRebate = line(u"edtRebate"_s, u"100"_s);
    edtRebate->setReadOnly(true);
    bbtnTicket = button(u"bbtnTicket"_s, u"券"_s);
    lblBuXian = label(u"lblBuXian"_s);
    lblBuXian->setStyleSheet(u"color: red; font-weight: bold;"_s);
    lblBuXian->setFont(big);
    lblBuXian->hide();
    lblInfo = label(u"lblInfo"_s);
    lblInfo->setStyleSheet(u"color: blue;"_s);
    lblInfo->hide();
    lblCanCostMoneyAfterConsume = label(u"lblCanCostMoneyAfterConsume"_s);
    dbeHandWorkId = line(u"dbeHandWorkId"_s);
    dbeRemark = line(u"dbeRemark"_s);
    cxdbDataDateEHCheckoutDate = new QDateTimeEdit(this);
    cxdbDataDateEHCheckoutDate->setObjectName(u"cxdbDataDateEHCheckoutDate"_s);
    cxdbDataDateEHCheckoutDate->setDisplayFormat(u"yyyy-MM-dd HH:mm:ss"_s);
    chkIsRoomCheckout = new QCheckBox(u"房间置空"_s, this);
    chkIsRoomCheckout->setObjectName(u"chkIsRoomCheckout"_s);
    chkIsRoomCheckout->hide();
    cbPriorCheckout = new QCheckBox(u"预结账"_s, this);
    cbPriorCheckout->setObjectName(u"cbPriorCheckout"_s);
    cbPriorCheckout->hide();
    bbtnOK = button(u"bbtnOK"_s, u"确定&O"_s);
    bbtnPriorCheckout = button(u"bbtnPriorCheckout"_s, u"预结帐&P"_s);
    bbtnCancel = button(u"bbtnCancel"_s, u"取消&C"_s);
    bbtnChangePassword = button(u"bbtnChangePassword"_s, u"改密码"_s);
    bbtnChangCard = button(u"bbtnChangCard"_s, u"转卡(&Z)"_s);
    bbtnSupplement = button(u"bbtnSupplement"_s, u"充值(&S)"_s);
    btnClientSlash = button(u"btnClientSlash"_s, u"二维码(F10)"_s);
    btnSlashCode = button(u"btnSlashCode"_s, u"扫码(F11)"_s);

    auto* member = new QGroupBox(u"会员"_s, this);
    auto* mg = new QGridLayout(member);
    mg->addWidget(new QLabel(u"卡  号"_s, this), 0, 0);
    mg->addWidget(edtID, 0, 1);
    // The pick list lies in the same grid cell as edtID. ShowPickList hides the one and shows the
    // other, and a choice from the list swaps them back.
    mg->addWidget(dblcehClientName, 0, 1);
    mg->addWidget(lblIDCount, 0, 2);
    mg->addWidget(bbtnReadICard, 0, 3);
    mg->addWidget(btnPWD, 1, 0);
    mg->addWidget(edtPassword, 1, 1);
    mg->addWidget(lblPasswordCount, 1, 2);
    mg->addWidget(btnSendVCode, 1, 3);
    mg->addWidget(new QLabel(u"姓  名"_s, this), 2, 0);
    mg->addWidget(lblName, 2, 1);
    mg->addWidget(new QLabel(u"卡类型"_s, this), 3, 0);
    mg->addWidget(lblCardType, 3, 1);
    mg->addWidget(new QLabel(u"余  额"_s, this), 4, 0);
    mg->addWidget(lblBalance, 4, 1);
    mg->addWidget(new QLabel(u"消费后"_s, this), 5, 0);
    mg->addWidget(lblCanCostMoneyAfterConsume, 5, 1);

    auto* pay = new QGroupBox(u"支付"_s, this);
    auto* pg = new QGridLayout(pay);
    int row = 0;
    pg->addWidget(new QLabel(u"储 值 卡"_s, this), row, 0);
    pg->addWidget(edtVIP, row++, 1);
    auto* gg = new QHBoxLayout(grpPresentMoney);
    gg->addWidget(new QLabel(u"可用"_s, this));
    gg->addWidget(dtPresentMoney);
    gg->addWidget(edtPresentMoney, 1);
    pg->addWidget(grpPresentMoney, row++, 0, 1, 3);
    pg->addWidget(cbOther3, row, 0);
    pg->addWidget(edtCash, row++, 1);
    pg->addWidget(cbOther2, row, 0);
    pg->addWidget(edtBank, row++, 1);
    pg->addWidget(cbOther1, row, 0);
    pg->addWidget(edtOther1, row++, 1);
    pg->addWidget(new QLabel(u"消费券"_s, this), row, 0);
    pg->addWidget(dbeTicket, row, 1);
    pg->addWidget(bbtnTicket, row++, 2);
    lblRebate = label(u"lblRebate"_s, u"券折扣"_s);
    pg->addWidget(lblRebate, row, 0);
    pg->addWidget(edtRebate, row++, 1);
    pg->addWidget(lblBuXian, row++, 0, 1, 3);
    pg->addWidget(lblInfo, row++, 0, 1, 3);

    auto* bill = new QGroupBox(u"结账信息"_s, this);
    auto* bg = new QGridLayout(bill);
    bg->addWidget(new QLabel(u"结账时间"_s, this), 0, 0);
    bg->addWidget(cxdbDataDateEHCheckoutDate, 0, 1);
    bg->addWidget(new QLabel(u"手工单号"_s, this), 1, 0);
    bg->addWidget(dbeHandWorkId, 1, 1);
    bg->addWidget(new QLabel(u"备  注"_s, this), 2, 0);
    bg->addWidget(dbeRemark, 2, 1);
    bg->addWidget(chkIsRoomCheckout, 3, 0);
    bg->addWidget(cbPriorCheckout, 3, 1);

    auto* tools = new QHBoxLayout;
    for (QPushButton* b : {bbtnSupplement, bbtnChangePassword, bbtnChangCard, btnClientSlash,
                           btnSlashCode})
        tools->addWidget(b);
    tools->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {bbtnOK, bbtnPriorCheckout, bbtnCancel}) {
        b->setMinimumSize(110, 36);
        buttons->addWidget(b);
    }
    auto* left = new QVBoxLayout;
    left->addWidget(member);
    left->addWidget(bill);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addWidget(pay, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(tools);
    layout->addLayout(buttons);

    guardedConnect(edtID, &QLineEdit::textChanged, this, [this](const QString& aText) {
        lblIDCount->setText(QString::number(aText.size()));
        // An emptied box starts over: the next first key sets a new tick in eventFilter, so the
        // time of an abandoned entry is not counted.
        if (aText.isEmpty())
            m_swipe.KeydownTick = 0;
    });
    guardedConnect(edtPassword, &QLineEdit::textChanged, this, [this](const QString& aText) {
        lblPasswordCount->setText(QString::number(aText.size()));
    });
    guardedConnect(edtID, &QLineEdit::editingFinished, this, [this] {
        // The signal comes on Return and again on loss of focus. The modified mark lets a loaded
        // member pass without a second load, and it is cleared before edtIDExit because that
        // method can move the focus and raise the signal again.
        if (edtID->isModified() || !memberLoaded()) {
            edtID->setModified(false);
            edtIDExit(true);
        }
    });
    // The activated signal follows a choice by the user and not the filling of the list, so
    // ShowPickList loads nobody. The item's data is the member id, while its text also carries
    // name and phone.
    guardedConnect(dblcehClientName, &QComboBox::activated, this, [this](int aIndex) {
        const QString id = dblcehClientName->itemData(aIndex).toString();
        dblcehClientName->hide();
        edtID->show();
        edtID->setText(id);
        edtIDExit(false);
    });
    // textEdited reports typing only, so the amounts that ShowSplit writes do not start another
    // calculation.
    for (QLineEdit* box : {edtCash, edtBank, edtOther1, edtPresentMoney})
        guardedConnect(box, &QLineEdit::textEdited, this, [this, box] { AmountChanged(box); });
    const auto typeBox = [this](QComboBox* aBox, QLineEdit* aAmount) {
        guardedConnect(aBox, &QComboBox::currentIndexChanged, this, [this, aBox, aAmount] {
            const bool chosen = !aBox->currentText().isEmpty();
            aAmount->setEnabled(chosen);
            // An amount needs a payment kind. Choosing the empty entry sets the amount to 0 and
            // recalculates the split, except while fillPaymentTypes is filling the lists under
            // m_writing.
            if (!chosen && !m_writing) {
                aAmount->setText(u"0"_s);
                AmountChanged(aAmount);
            }
        });
        aBox->installEventFilter(this);
    };
    typeBox(cbOther1, edtOther1);
    typeBox(cbOther2, edtBank);
    typeBox(cbOther3, edtCash);
    guardedConnect(bbtnOK, &QPushButton::clicked, this, &TReadCardForm::bbtnOKClick);
    guardedConnect(bbtnTicket, &QPushButton::clicked, this, &TReadCardForm::bbtnTicketClick);
    guardedConnect(dbeTicket, &QLineEdit::editingFinished, this, [this] {
        // In read-only mode the amount comes from the coupon window, so leaving the box must not
        // treat it as typed.
        if (!dbeTicket->isReadOnly())
            dbeTicketExit();
    });
    guardedConnect(bbtnPriorCheckout, &QPushButton::clicked, this,
                   &TReadCardForm::bbtnPriorCheckoutClick);
    guardedConnect(bbtnCancel, &QPushButton::clicked, this, [this] { reject(); });
    guardedConnect(bbtnReadICard, &QPushButton::clicked, this, &TReadCardForm::ReadICCard);
    guardedConnect(btnSendVCode, &QPushButton::clicked, this, &TReadCardForm::btnSendVCodeClick);
    guardedConnect(Timer2, &QTimer::timeout, this, &TReadCardForm::Timer2Timer);
    guardedConnect(nVCode, &QAction::triggered, this, [this] { SetCodeMode(true); });
    guardedConnect(NPassword, &QAction::triggered, this, [this] { SetCodeMode(false); });
    guardedConnect(bbtnChangCard, &QPushButton::clicked, this, [this] {
        // Without right 117 the card can still be changed if someone authorizes it for this one
        // time.
        if (!HasRight(117) &&
            !TCashBehavior::RequestTempAuthorization(117, u"转卡"_s, u"操作员:"_s + gUserName, true))
            return;
        LogInfo(u"TReadCardForm.bbtnChangCardClick"_s);
        if (edtID->text().trimmed().isEmpty()) {
            MsgBox(u"对不起！请先刷卡！"_s);
            return;
        }
        memberGateway().CardChange(this, edtID->text().trimmed());
        // The member is read again after the card window, so the dialog does not go on with the
        // data from before it.
        SetClientID(edtID->text().trimmed());
    });
    guardedConnect(bbtnChangePassword, &QPushButton::clicked, this, [this] {
        TClientDataSet* client = RCR::shared(&TCdsDSSM::cdsClient);
        if (!RCR::hasRows(client))
            return;
        const QString id = RCR::textOf(*client, u"F_ID");
        if (memberGateway().ChangePassword(this, id))
            SetClientID(id);
        edtPassword->setFocus();
    });
    guardedConnect(bbtnSupplement, &QPushButton::clicked, this, [this] {
        LogInfo(u"TReadCardForm.bbtnSupplementClick"_s);
        if (edtID->text().trimmed().isEmpty()) {
            MsgBox(u"对不起！请先刷卡！"_s);
            if (edtID->isEnabled())
                edtID->setFocus();
            return;
        }
        const TMemberGateway& members = memberGateway();
        (gShopWorkerQueueParameter.EnableOnlineMemberService
             ? members.OnlineRecharge
             : members.Recharge)(this, edtID->text().trimmed());
        setBillCashType();
        // Reading the member again brings the recharged balance into the boxes and the split.
        SetClientID(edtID->text().trimmed());
        edtPassword->setFocus();
    });
    guardedConnect(btnClientSlash, &QPushButton::clicked, this, [this] {
        QString order, url;
        GetOrderID(order, url);
        const auto& wait = memberGateway().WaitForMemberScan;
        if (url.isEmpty() || !wait)
            return;
        QString member, payOrder;
        const bool found = wait(this, url, order, 1, member, payOrder);
        // The order of the scan is kept even when no member was found, so it is taken over before
        // the result is tested.
        PayOrderID = payOrder;
        if (found && !member.isEmpty())
            FoundByCode(member);
    });
    guardedConnect(btnSlashCode, &QPushButton::clicked, this, [this] {
        // The content of an earlier scan is dropped first, so a cancelled scan does not leave the
        // old code behind.
        ShoppingCodeJson.clear();
        const auto& scan = memberGateway().ScanMemberCode;
        QString member;
        if (scan && scan(this, member, ShoppingCodeJson) && !member.isEmpty())
            FoundByCode(member);
    });
    guardedConnect(dbeHandWorkId, &QLineEdit::editingFinished, this, [this] {
        // The hand-written number goes into the checkout row when the box is left; without such a
        // row it is not kept.
        if (TClientDataSet* c = RCR::shared(&TCdsDSSM::cdsCheckOut); RCR::hasRows(c)) {
            RCR::setField(*c, u"F_HANDWORKID", dbeHandWorkId->text());
            RCR::post(*c);
        }
    });
    guardedConnect(dbeRemark, &QLineEdit::editingFinished, this, [this] {
        if (TClientDataSet* c = RCR::shared(&TCdsDSSM::cdsCheckOut); RCR::hasRows(c)) {
            RCR::setField(*c, u"F_REMARK", dbeRemark->text());
            RCR::post(*c);
        }
    });
    guardedConnect(cxdbDataDateEHCheckoutDate, &QDateTimeEdit::editingFinished, this, [this] {
        const QDateTime at = cxdbDataDateEHCheckoutDate->dateTime();
        const QDateTime now = Clock::currentDateTime();
        // The limit counts whole days back from midnight: with a limit of 3 on the 10th, the
        // earliest time is the 7th at 00:00. A time in the future is refused as well.
        const QDateTime earliest(now.date().addDays(-gShopWorkerQueueParameter.ReportLimitDay),
                                 QTime(0, 0));
        if (at < earliest || at > now) {
            MsgBox(u"结账时间不能超过"_s + QString::number(gShopWorkerQueueParameter.ReportLimitDay) +
                   u"天!"_s + u'\r' + u"请重新选择结账时间"_s);
            return;
        }
        if (TClientDataSet* c = RCR::shared(&TCdsDSSM::cdsCheckOut); RCR::hasRows(c)) {
            RCR::setField(*c, u"F_DATETIME", OleVariant(TDateTime::fromDateTime(at)));
            RCR::post(*c);
        }
    });
}

void TReadCardForm::setUp()
{
    const TSystemParameter& sys = gSystemParameter;
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    TmpPresentMoneyDisabled = false;
    m_swipe.Granted = false;
    FCVCode = std::make_unique<TCVCode>(TReadCardPayer::CipherKey());
    // m_payer gets a bare pointer while the dialog owns the object, so FCVCode must not be
    // replaced without setting the pointer again.
    m_payer.CVCode = FCVCode.get();
    btnClientSlash->setVisible(shop.IsUseWeChatCheckout);
    // Rows left from an earlier payment are removed before this dialog starts.
    if (TClientDataSet* pay = RCR::shared(&TCdsDSSM::cdsWeiXinPayServer); pay && pay->Active())
        pay->EmptyDataSet();
    bbtnSupplement->setEnabled(HasRight(9));
    cxdbDataDateEHCheckoutDate->setEnabled(HasRight(276));
    TClientDataSet* checkout = RCR::shared(&TCdsDSSM::cdsCheckOut);
    // Without a checkout row there is nothing to store a time in, so the box stays locked even for
    // a user with the right, and shows the current time.
    if (!RCR::hasRows(checkout))
        cxdbDataDateEHCheckoutDate->setEnabled(false);
    const QDateTime billAt =
        RCR::hasRows(checkout) ? RCR::dateTimeOf(*checkout, u"F_DATETIME") : QDateTime();
    cxdbDataDateEHCheckoutDate->setDateTime(billAt.isValid() ? billAt : Clock::currentDateTime());
    // With 1 the number comes from the IC card alone and the box is shut; 2 and 3 allow both ways;
    // other values leave typing only and hide the reader button.
    switch (sys.IsMoneySaveCard) {
    case 1:
        bbtnReadICard->setEnabled(true);
        bbtnReadICard->setVisible(true);
        edtID->setEnabled(false);
        break;
    case 2:
    case 3:
        bbtnReadICard->setEnabled(true);
        bbtnReadICard->setVisible(true);
        edtID->setEnabled(true);
        break;
    default:
        edtID->setEnabled(true);
        bbtnReadICard->setEnabled(false);
        bbtnReadICard->setVisible(false);
    }
    bbtnChangCard->setVisible(sys.IsMoneySaveCard != 1);
    // While the number box is open the reader button takes no focus on a click. The box then does
    // not lose focus, and its half-typed number is not loaded just before the card is read.
    bbtnReadICard->setFocusPolicy(edtID->isEnabled() ? Qt::NoFocus : Qt::StrongFocus);
    IsReadCardByFingerPlate = TAppInfo(stationFolder() + u'/').GetUseFingerDev() == 1;
    setWindowTitle(L::Caption(sys.DefaultPassWord));
    SetOriginCaption(windowTitle());
    // The keypad exists only where there is a customer display. It writes into edtPassword, and
    // its confirmation runs the same method as Enter in that box.
    if (rfDisplay()) {
        FKeypad = new TClientInputPasswordForm(nullptr);
        FKeypad->SetReadCardPasswordEdt(edtPassword);
        FKeypad->OnConfirm = [this] { edtPasswordEnter(); };
    }
    bbtnPriorCheckout->setVisible(sys.IsPriorCheckout);
    fillPaymentTypes();
    if (!sys.IsWithTicketBrowse) {
        dbeTicket->setReadOnly(false);
        edtRebate->hide();
        bbtnTicket->hide();
        lblRebate->hide();
        TClientDataSet* tickets = RCR::shared(&TCdsDSSM::cdsTicketEdit);
        // Coupons already on the bill shut the box, so a typed amount cannot be mixed with them.
        dbeTicket->setEnabled(!RCR::hasRows(tickets));
    }
    if (RCR::hasRows(checkout)) {
        // The rating starts as satisfied unless evaluations are combined with deductions; then it
        // is left null.
        RCR::setField(*checkout, u"F_EFFECT",
                      shop.IsEvaluationCombineDeduct ? OleVariant() : OleVariant(u"满意"_s));
        RCR::post(*checkout);
        dbeTicket->setText(RCR::moneyOf(*checkout, u"F_TICKET").toString());
    }
    {
        // The tick is remembered per station: done() writes the same key, and a station without
        // the file starts with it set.
        const TIniFile ini(stationFolder() + u"/GridIni/InputCheckOutForm.ini"_s);
        chkIsRoomCheckout->setChecked(
            ini.ReadBool(u"InputCheckOutForm"_s, chkIsRoomCheckout->objectName(), true));
    }
    IsLDTAutoSearch = false;
    grpPresentMoney->setVisible(sys.EnableClientPresentMoney);
    if (IsReadCardByFingerPlate)
        startFinger();
    if (shop.UseClientVCode) {
        btnPWD->setMenu(mnuPWD);
        btnPWD->setPopupMode(QToolButton::InstantPopup);
        SetCodeMode(shop.AutoClientVCode);
    } else {
        btnPWD->setText(u"密     码"_s);
    }
    resize(900, 520);
}

void TReadCardForm::startFinger()
{
    // Each search takes its own number. The callback carries it along, and FingerFound compares it
    // with the current one.
    const quint64 generation = ++m_fingerGeneration;
    QPointer<TReadCardForm> self(this);
    try {
        m_finger.FindClientBackGround([self, generation](const QString& aClientID) {
            // Results are queued to this thread; one that comes after the dialog went, or
            // from an earlier search, is dropped.
            QMetaObject::invokeMethod(
                qApp,
                [self, generation, aClientID] {
                    if (self)
                        runGuarded(u"TReadCardForm.FingerFound"_s,
                                   [&] { self->FingerFound(aClientID, generation); });
                },
                Qt::QueuedConnection);
        });
    } catch (const std::exception& e) {
        // A search that cannot start is only logged: the member can still be entered by card or
        // number.
        LogError(u"TReadCardForm 指纹查找未启动: "_s + exceptionMessage(e));
    }
}

QString TReadCardForm::billID() const
{
    TClientDataSet* receive = RCR::shared(&TCdsDSSM::cdsReceive);
    return RCR::hasRows(receive) ? RCR::textOf(*receive, u"F_ID") : QString();
}

void TReadCardForm::SetShowType(int aValue)
{
    FShowType = aValue;
    // On account: an on-account checkout of the cashier runs (its kind 2, its "挂账&G"
    // disabled while it runs) and the user holds right 156. Known once the caller has set
    // the checkout's fields, which it does before the show type.
    TCashForm* cash = qobject_cast<TCashForm*>(parentWidget());
    if (!cash)
        cash = TCashForm::Instance();
    // All five conditions must hold. The disabled on-account button of the cashier window is the
    // sign that such a checkout is running, so enabling it early would turn this mode off.
    FIsCredit = IsCheckOut && CashType == 2 && cash && !cash->IsCreditEnabled() && HasRight(156);
    // Show type 1 closes the entry of cash, bank, coupons and bill details. The password is open
    // only when a checkout is running.
    if (aValue == 1) {
        edtPassword->setEnabled(IsCheckOut);
        bbtnChangePassword->setEnabled(IsCheckOut);
        for (QWidget* w : std::initializer_list<QWidget*>{edtCash, edtBank, cbOther1,
                                                          bbtnPriorCheckout, dbeTicket,
                                                          dbeHandWorkId, dbeRemark, bbtnTicket})
            w->setEnabled(false);
        grpPresentMoney->hide();
    }
    // This block stands last so that on-account mode wins: with show type 1 the lines above may
    // have just enabled the password box.
    if (FIsCredit) {
        edtPassword->setEnabled(false);
        edtVIP->setEnabled(false);
        edtID->setEnabled(true);
        bbtnReadICard->setFocusPolicy(Qt::NoFocus);
    }
}

void TReadCardForm::SetIsOnlyPriorCheckout(bool aValue)
{
    FIsOnlyPriorCheckout = aValue;
    // With OK disabled, Enter in the password box leads to the prior checkout button instead, as
    // edtPasswordEnter tests this state.
    bbtnOK->setEnabled(!aValue);
}

void TReadCardForm::fillPaymentTypes()
{
    // Filling the lists changes their index several times; the flag keeps those signals from
    // zeroing amounts and recalculating the split.
    m_writing = true;
    const QStringList kinds =
        L::PaymentTypeChoices(BaseDSSM ? BaseDSSM->cdsT_CHECKOUTTYPE : nullptr);
    for (QComboBox* box : {cbOther1, cbOther2, cbOther3}) {
        box->clear();
        // The empty first entry means no kind chosen. The Delete key in eventFilter selects index
        // 0 and relies on it.
        box->addItem(QString());
        box->addItems(kinds);
    }
    cbOther1->setCurrentIndex(0);
    const int bank = cbOther2->findText(u"银行卡"_s);
    // Where the bank card kind is missing, findText gives -1; the empty entry is chosen and the
    // amount box stays shut.
    cbOther2->setCurrentIndex(bank >= 0 ? bank : 0);
    cbOther3->setCurrentIndex(cbOther3->findText(u"现金"_s));
    edtOther1->setEnabled(false);
    edtBank->setEnabled(bank >= 0);
    m_writing = false;
}

QComboBox* TReadCardForm::TypeBox(int aIndex) const
{
    // Any index other than 1 or 2 gives the third box.
    return aIndex == 1 ? cbOther1 : aIndex == 2 ? cbOther2 : cbOther3;
}

QLineEdit* TReadCardForm::AmountBox(const QString& aName) const
{
    // Finds the box by its object name; an unknown name gives null.
    return findChild<QLineEdit*>(aName);
}

bool TReadCardForm::memberLoaded() const
{
    return RCR::hasRows(RCR::shared(&TCdsDSSM::cdsClient));
}

bool TReadCardForm::giftUsable() const
{
    // Gift money needs the system setting, and memberRead must not have barred it for a member of
    // another shop.
    return gSystemParameter.EnableClientPresentMoney && !TmpPresentMoneyDisabled;
}

Currency TReadCardForm::VIPMoney() const { return L::MoneyOf(edtVIP->text()); }
Currency TReadCardForm::CashMoney() const { return L::MoneyOf(edtCash->text()); }
Currency TReadCardForm::BankMoney() const { return L::MoneyOf(edtBank->text()); }
Currency TReadCardForm::OtherMoney() const
{
    // An amount without a chosen kind counts as 0, whatever the box shows.
    return cbOther1->currentText().isEmpty() ? Currency() : L::MoneyOf(edtOther1->text());
}
Currency TReadCardForm::GiftMoney() const
{
    return giftUsable() ? L::MoneyOf(edtPresentMoney->text()) : Currency();
}

void TReadCardForm::showEvent(QShowEvent* aEvent)
{
    TBaseForm::showEvent(aEvent);
    // The right can only take the button away: the present state is part of the condition, so a
    // button that SetShowType disabled stays disabled.
    bbtnTicket->setEnabled(bbtnTicket->isEnabled() && HasRight(294));
    if (IsCheckOut && FShowType != 1)
        if (ICustomerDisplay* d = rfDisplay())
            d->ShowAndHide(u"请您输入密码"_s);
    if (FKeypad && IsCheckOut && FShowType != 1) {
        // The guest types the password on the customer's monitor; without that monitor the
        // cashier types it.
        const QList<QScreen*> screens = QGuiApplication::screens();
        const int index = TAppInfo(stationFolder() + u'/').MonitorByCheckOut();
        // The keypad is shown only if the configured index exists and there is a second monitor.
        // With one screen, index 0 is valid but the keypad would cover the cashier's own window.
        if (index >= 0 && index < screens.size() && screens.size() > 1) {
            FKeypad->setGeometry(QRect(screens[index]->geometry().topLeft(), FKeypad->size()));
            FKeypad->show();
        }
    }
    if (IsAwokeCheckout && bbtnOK->isEnabled())
        bbtnOK->setFocus();
    else if (edtID->isEnabled())
        edtID->setFocus();
}

void TReadCardForm::done(int aResult)
{
    runGuarded(u"TReadCardForm.done"_s, [this] {
        QDir().mkpath(stationFolder() + u"/GridIni"_s);
        const TIniFile ini(stationFolder() + u"/GridIni/InputCheckOutForm.ini"_s);
        ini.WriteBool(u"InputCheckOutForm"_s, chkIsRoomCheckout->objectName(),
                      chkIsRoomCheckout->isChecked());
    });
    FICardContentItems.clear();
    // A dialog that was not accepted closes the shared member dataset, so the member is not taken
    // as chosen afterwards. After acceptance it stays open for the caller.
    if (aResult != QDialog::Accepted)
        if (TClientDataSet* c = RCR::shared(&TCdsDSSM::cdsClient); c && c->Active())
            c->Close();
    if (ICustomerDisplay* d = rfDisplay())
        d->HideQRCode();
    // The mark of a swiped card does not outlive a dialog whose member came from a caller's
    // number.
    if (IsLDTAutoSearch)
        m_swipe.Stroke = false;
    Timer2->stop();
    // The dialog object may live on after closing, so its guarded pointer alone would not stop a
    // late finger result; the changed generation does.
    ++m_fingerGeneration;
    m_finger.EndFingerVerify();
    if (FKeypad)
        FKeypad->hide();
    TBaseForm::done(aResult);
}

bool TReadCardForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aEvent->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(aEvent);
        if (aWatched == edtID) {
            // The clock starts with the first key into an empty box, or with a key that replaces a
            // fully selected number. Return on a selected number replaces nothing, so it does not
            // start the clock. A tick already set is kept.
            const bool whole = edtID->hasSelectedText() &&
                               edtID->selectedText().size() == edtID->text().size();
            if ((edtID->text().isEmpty() || (whole && key->key() != Qt::Key_Return)) &&
                m_swipe.KeydownTick == 0)
                m_swipe.KeydownTick = TickSource()();
            // A paste fills the box in a single stroke, so its tick is taken from TypedTick and
            // the configured wait and not from the moment of the key.
            if (key->matches(QKeySequence::Paste))
                m_swipe.KeydownTick =
                    L::TypedTick(TickSource()(), gSystemParameter.ReadCardWaitMillisecond);
        } else if (aWatched == edtPassword &&
                   (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            edtPasswordEnter();
            // Enter is consumed here and does not reach keyPressEvent, which would move the focus
            // on to the next control.
            return true;
        } else if (key->key() == Qt::Key_Delete) {
            if (auto* box = qobject_cast<QComboBox*>(aWatched)) {
                // Index 0 is the empty kind, so Delete also sets the box's amount to 0 through the
                // index handler.
                box->setCurrentIndex(0);
                return true;
            }
        }
    }
    return TBaseForm::eventFilter(aWatched, aEvent);
}

void TReadCardForm::keyPressEvent(QKeyEvent* aEvent)
{
    switch (aEvent->key()) {
    case Qt::Key_F12:
        if (bbtnReadICard->isEnabled())
            ReadICCard();
        return;
    case Qt::Key_F11:
        btnSlashCode->click();
        return;
    case Qt::Key_F10:
        // A hidden button means that the function is switched off, so the shortcut does nothing
        // then.
        if (btnClientSlash->isVisible())
            btnClientSlash->click();
        return;
    case Qt::Key_Backspace:
        if (aEvent->modifiers() & Qt::ControlModifier) {
            EjectVisualCard();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter moves on like Tab. The event is not passed to the base class, so the dialog does
        // not treat it as a press of a default button.
        focusNextChild();
        return;
    default:
        break;
    }
    TBaseForm::keyPressEvent(aEvent);
}

void TReadCardForm::edtPasswordEnter()
{
    // The focus leaves the password box first. Show type 1 then runs OK, type 2 runs whichever of
    // the two buttons is usable, and other types stop at the focused button for the cashier to
    // press.
    QPushButton* target = bbtnOK->isEnabled() ? bbtnOK : bbtnPriorCheckout;
    target->setFocus();
    if (FShowType == 1 || (FShowType == 2 && bbtnOK->isEnabled()))
        bbtnOKClick();
    else if (FShowType == 2)
        bbtnPriorCheckoutClick();
}

// Loading the member ------------------------------------------------------------------

void TReadCardForm::Inform(const QString& aMessage)
{
    MsgBox(aMessage);
}

bool TReadCardForm::Authorize(int aRight, const QString& aSummary)
{
    return TCashBehavior::RequestTempAuthorization(aRight, u"刷卡"_s, aSummary, false);
}

void TReadCardForm::ShowPickList(TClientDataSet& aRows)
{
    // The rows found are kept in the dialog's own dataset, while the combo box gets id, name and
    // phone as text and the id alone as data.
    cdsClient.SetData(aRows.Data());
    dblcehClientName->clear();
    for (aRows.First(); !aRows.Eof(); aRows.Next())
        dblcehClientName->addItem(RCR::textOf(aRows, u"F_ID") + u"  "_s +
                                      RCR::textOf(aRows, u"F_NAME") + u"  "_s +
                                      RCR::textOf(aRows, u"F_MOVETEL"),
                                  RCR::textOf(aRows, u"F_ID"));
    edtID->hide();
    dblcehClientName->show();
    // The list drops down only in a visible dialog; a preset number may be loaded before the
    // dialog is shown.
    if (isVisible()) {
        dblcehClientName->setFocus();
        dblcehClientName->showPopup();
    }
}

void TReadCardForm::FocusEntry(bool aOnlyWhenShown)
{
    if (aOnlyWhenShown && !isVisible())
        return;
    (dblcehClientName->isVisible() ? static_cast<QWidget*>(dblcehClientName) : edtID)->setFocus();
}

void TReadCardForm::ClearEntry()
{
    edtID->clear();
    // The focus is taken only in the active window, so a box opened on top keeps it.
    if (isActiveWindow() && edtID->isEnabled())
        edtID->setFocus();
}

void TReadCardForm::Alarm(const QString& aMessage)
{
    MsgBox(aMessage, msgBoxCaption(), MB::OK | MB::ICONERROR);
}

bool TReadCardForm::Ask(const QString& aQuestion)
{
    // No is the preset answer, so an Enter pressed by habit declines the question.
    return MsgBox(aQuestion, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) == IDYES;
}

bool TReadCardForm::AuthorizePayKind(const QString& aSummary)
{
    return TCashBehavior::RequestTempAuthorization(303, u"多种支付方式"_s, aSummary, true);
}

TReadCardEntry TReadCardForm::Entry() const
{
    // Collects the boxes and flags into one value, so m_payer can judge an entry without touching
    // the controls. The member number is trimmed, but the password is passed as typed because a
    // space may belong to it.
    TReadCardEntry e;
    e.IsCheckOut = IsCheckOut;
    e.IsVIPCard = IsVIPCard;
    e.IsCheckOutRequestPassWord = IsCheckOutRequestPassWord;
    e.IsCredit = FIsCredit;
    e.ShowType = FShowType;
    e.GiftUsable = giftUsable();
    e.Shown = isVisible();
    e.ID = edtID->text().trimmed();
    e.Password = edtPassword->text();
    // A text counts as an SMS code only if codes are enabled, the code entry is ticked in the menu
    // and the send button is visible; otherwise it is a password.
    e.CodeMode = gShopWorkerQueueParameter.UseClientVCode && nVCode->isChecked() &&
                 btnSendVCode->isVisible();
    e.IsStrokeCard = m_swipe.Stroke;
    e.PasswordVerified = FPasswordVerified;
    // Whom the proof belongs to travels with the flag, so a finger matched for one member can be
    // told apart from a proof for the next.
    e.VerifiedFor = m_verifiedFor;
    e.VIP = VIPMoney();
    // The box is passed as it stands, with GiftUsable beside it, unlike GiftMoney(), which already
    // returns 0 when gift money is barred.
    e.GiftBox = L::MoneyOf(edtPresentMoney->text());
    e.Cash = CashMoney();
    e.Bank = BankMoney();
    e.Other = OtherMoney();
    e.Ticket = L::MoneyOf(dbeTicket->text());
    e.CashKind = cbOther3->currentText();
    e.BankKind = cbOther2->currentText();
    e.OtherKind = cbOther1->currentText();
    return e;
}

void TReadCardForm::ClearOtherMoney()
{
    m_writing = true;
    edtCash->setText(u"0"_s);
    edtBank->setText(u"0"_s);
    edtOther1->setText(u"0"_s);
    m_writing = false;
}

void TReadCardForm::ShowShortfall(const QString& aText)
{
    // An empty text only hides the label and leaves its old words in place.
    if (!aText.isEmpty())
        lblBuXian->setText(aText);
    lblBuXian->setVisible(!aText.isEmpty());
}

void TReadCardForm::ShowNoRebateNote(bool aShown)
{
    lblInfo->setText(u"会员补现不享受折扣"_s);
    lblInfo->setVisible(aShown);
}

void TReadCardForm::Focus(TReadCardBox aBox)
{
    switch (aBox) {
    case TReadCardBox::Password:
        edtPassword->setFocus();
        break;
    case TReadCardBox::PasswordIfEnabled:
        if (edtPassword->isEnabled())
            edtPassword->setFocus();
        break;
    case TReadCardBox::IDOrOK:
        (edtID->isEnabled() ? static_cast<QWidget*>(edtID) : bbtnOK)->setFocus();
        break;
    // The number is cleared in any case, but the focus moves only while this window is active.
    case TReadCardBox::ClearedID:
        edtID->clear();
        if (isActiveWindow())
            edtID->setFocus();
        break;
    case TReadCardBox::Cash:
    case TReadCardBox::CashSelected:
        if (edtCash->isEnabled()) {
            edtCash->setFocus();
            // Both cash cases share the focus step; the selecting one lets the next key replace
            // the amount.
            if (aBox == TReadCardBox::CashSelected)
                edtCash->selectAll();
        }
        break;
    case TReadCardBox::Ticket:
        dbeTicket->setFocus();
        break;
    }
}

void TReadCardForm::Repay(bool aCredit, const QString& aClientID)
{
    if (aCredit)
        memberGateway().RepayCredit(this, aClientID);
    else
        memberGateway().RepayArrears(this, aClientID);
}

void TReadCardForm::memberRead(const TClientDataSet& aClient)
{
    m_payer.MemberRead();
    if (gSystemParameter.EnableClientPresentMoney &&
        gShopWorkerQueueParameter.IsClientPresentMoneyOnlyUsedCurShop) {
        // A member of shop "01" cannot spend gift money at a station of shop "02". The flag is set
        // anew for each member read, so the next member from this shop gets the box back.
        TmpPresentMoneyDisabled = RCR::textOf(aClient, u"F_SHOPID") != gShopID;
        grpPresentMoney->setEnabled(!TmpPresentMoneyDisabled);
    }
}

bool TReadCardForm::LoadClient()
{
    // The notes of the previous member are hidden before the load, so they do not stand beside a
    // new one or a failed read.
    lblBuXian->hide();
    lblInfo->hide();
    TClientDataSet* client = RCR::shared(&TCdsDSSM::cdsClient);
    if (!client || !m_reader.Load(*client, edtID->text().trimmed(), edtID->isEnabled(), false))
        return false;
    memberRead(*client);
    return true;
}

bool TReadCardForm::LoadClientOnline()
{
    TClientDataSet* client = RCR::shared(&TCdsDSSM::cdsClient);
    if (!client)
        return false;
    lblBuXian->hide();
    lblInfo->hide();
    // The last argument is what sets this apart from LoadClient: true asks the reader for the
    // online way.
    if (!m_reader.Load(*client, edtID->text().trimmed(), edtID->isEnabled(), true))
        return false;
    memberRead(*client);
    return true;
}

bool TReadCardForm::shopUsable()
{
    return m_reader.ShopUsable(RCR::shared(&TCdsDSSM::cdsClient),
                               RCR::shared(&TCdsDSSM::cdsCheckOut));
}

void TReadCardForm::edtIDExit(bool aRealExit)
{
    const QString text = edtID->text().trimmed();
    if (text.isEmpty())
        return;
    TClientDataSet* client = RCR::shared(&TCdsDSSM::cdsClient);
    // Where fingerprints are used, a number other than the loaded member's drops the typed
    // password, so it does not pass to the next member.
    if (aRealExit && gShopWorkerQueueParameter.IsUseClientFingerPrints &&
        (!RCR::hasRows(client) || RCR::textOf(*client, u"F_ID") != text))
        edtPassword->clear();
    QWidget* next = QApplication::focusWidget();
    // Leaving the box for one of these controls is no request to load: the cashier is cancelling,
    // picking from the list, reading a card or opening the coupons.
    if (aRealExit && next &&
        (next == bbtnCancel || next == dblcehClientName || next == bbtnReadICard ||
         next == bbtnTicket))
        return;
    if (isVisible() && gSystemParameter.IsMoneySaveCard == 3)
        (edtPassword->isEnabled() ? static_cast<QWidget*>(edtPassword) : bbtnOK)->setFocus();
    // The id loaded so far is noted before the load overwrites the shared row; it is compared with
    // the new one further down.
    const QString before = RCR::hasRows(client) ? RCR::textOf(*client, u"F_ID") : QString();
    // The time is taken before the load, so a slow server answer does not make a quick swipe look
    // like typing.
    const qint64 t0 = TickSource()();
    // From here on, whichever way the method ends, the tick is reset and the next entry is timed
    // afresh. The early returns above leave it as it is.
    const auto finish = qScopeGuard([this] { m_swipe.KeydownTick = 0; });
    const bool loaded = gShopWorkerQueueParameter.EnableOnlineMemberService ? LoadClientOnline()
                                                                           : LoadClient();
    client = RCR::shared(&TCdsDSSM::cdsClient);
    if (!loaded) {
        // A visible pick list means that several members matched: the focus stays with the list
        // and the dataset stays open. Otherwise the dataset is closed, so memberLoaded() is false
        // and leaving the box again tries once more.
        if (isActiveWindow() && !dblcehClientName->isVisible())
            edtID->setFocus();
        if (client && client->Active() && !dblcehClientName->isVisible())
            client->Close();
        m_swipe.Stroke = false;
        return;
    }
    // A number that equals the first line kept from a card, ignoring case, did not come from the
    // keyboard. FoundByCode and EnterSwiped use this by filling that list before they call here.
    const bool cardLine = !FICardContentItems.isEmpty() &&
                          text.toUpper() == FICardContentItems.first().toUpper();
    // This must be settled before EntryPasses, which is given m_swipe, and while KeydownTick still
    // holds the start of the entry.
    m_swipe.Stroke =
        L::IsSwiped(t0, m_swipe.KeydownTick, gSystemParameter.ReadCardWaitMillisecond, cardLine);
    const QString card = RCR::textOf(*client, u"F_ID");
    if (!m_payer.EntryPasses({text, edtID->text(), t0, FICardContentItems, billID(),
                              BusinessStartTime(), BusinessEndTime()},
                             m_swipe))
        return;
    client = RCR::shared(&TCdsDSSM::cdsClient);
    // The box takes the member's own id, which may differ from what was typed to find him.
    edtID->setText(RCR::textOf(*client, u"F_ID"));
    if (m_fingerShut) {
        // The box a finger check shut opens again for the member loaded now.
        edtPassword->setEnabled(true);
        m_fingerShut = false;
    }
    m_payer.CreditAndDebtPrompt();
    if (!shopUsable())
        return;
    showMember();
    if (IsCheckOut)
        if (ICustomerDisplay* d = rfDisplay())
            d->ShowAndHide(u"请您输入密码"_s);
    // A different member takes back the mark that an IC card pays. With no member loaded before,
    // the old id is empty and the mark is taken back as well.
    if (SetIsReadICCard && before != card)
        SetIsReadICCard(false);
    // On-account mode skips the usable balance, since the bill is not paid from the card there.
    if (!FIsCredit)
        m_payer.ComputeUsable(true);
    if (gShopWorkerQueueParameter.UseClientVCode && gShopWorkerQueueParameter.AutoClientVCode)
        btnSendVCodeClick();
    if (IsCheckOut && IsCheckOutRequestPassWord) {
        // The finger is asked for only when the cashier really left the box and no password has
        // been typed.
        if (aRealExit && gShopWorkerQueueParameter.IsUseClientFingerPrints &&
            edtPassword->text().isEmpty())
            m_payer.VerifyFinger();
        // The room charge is worked out for this card before InitPayDetail splits the bill, so the
        // split sees the charge already made.
        TCashCalcBehavior::CalcRoomCharge(card);
        InitPayDetail();
    }
}

IReadCardHost::TFingerCheck TReadCardForm::CheckFinger(const QString& aClientID)
{
    TClientFingerVerifyForm verify(this);
    verify.SetClientID(aClientID);
    // A member without stored fingers keeps the password box open and gets no finger window.
    if (verify.FingerCount() == 0)
        return TFingerCheck::NoFingers;
    if (edtPassword->isEnabled()) {
        edtPassword->setEnabled(false);
        // Remembers that the finger check shut the box, so edtIDExit reopens it for the next
        // member but leaves a box shut for another reason alone.
        m_fingerShut = true;
    }
    verify.setWindowTitle(u"会员指纹认证 - 请使用已录入指纹的手指进行验证"_s);
    const int result = TClientFingerVerifyForm::Runner()(verify);
    if (result == QDialog::Accepted)
        return TFingerCheck::Matched;
    // Accepted means that the finger matched and Abort that the member wants to type the password;
    // another way of closing the window proves nothing.
    return result == TClientFingerVerifyForm::Abort ? TFingerCheck::Typed : TFingerCheck::Closed;
}

void TReadCardForm::FingerProved(const QString& aClientID)
{
    FPasswordVerified = true;
    // The proof is tied to this member's id and does not stand for whoever is loaded next.
    m_verifiedFor = aClientID;
    if (bbtnOK->isEnabled())
        bbtnOK->setFocus();
}

void TReadCardForm::OpenPassword()
{
    edtPassword->setEnabled(true);
    m_fingerShut = false;
    edtPassword->setFocus();
}

void TReadCardForm::showMember()
{
    TClientDataSet* client = RCR::shared(&TCdsDSSM::cdsClient);
    // Without a member the labels are emptied, so the former member's name and balance do not
    // remain.
    if (!RCR::hasRows(client)) {
        lblName->clear();
        lblCardType->clear();
        lblBalance->clear();
        return;
    }
    lblName->setText(RCR::textOf(*client, u"F_NAME"));
    // The member row of a card read may come without the type's name: the cashier reads the
    // name, never the type's id.
    lblCardType->setText(RCR::textOf(*client, u"F_CardTypeName").isEmpty()
                             ? GetCardTypeNameByID(RCR::textOf(*client, u"F_CARDTYPEID"))
                             : RCR::textOf(*client, u"F_CardTypeName"));
    lblBalance->setText(RCR::moneyOf(*client, u"F_CANCOSTMONEY").toString());
    dtPresentMoney->setText(RCR::moneyOf(*client, u"F_PRESENTMONEY").toString());
}

void TReadCardForm::SetIDAndSave(const QString& aClientID)
{
    edtID->setText(aClientID);
    edtIDExit(false);
    (edtPassword->isEnabled() ? static_cast<QWidget*>(edtPassword) : bbtnOK)->setFocus();
}

void TReadCardForm::SetClientID(const QString& aValue)
{
    // The id is kept even if the preset is then turned down.
    FClientID = aValue;
    if (!m_payer.PresetAllowed(m_swipe.Granted))
        return;
    if (edtID->isEnabled()) {
        edtID->setText(aValue);
        // The tick is set right before the load, so almost no time passes until edtIDExit compares
        // it: a preset number is timed like a swipe. It follows setText because an empty text
        // resets it to 0.
        m_swipe.KeydownTick = TickSource()();
        edtIDExit(false);
    } else {
        // With the box shut the number has to come from the card itself, so the given value is not
        // entered.
        ReadICCard();
    }
}

void TReadCardForm::setBillCashType()
{
    TClientDataSet* receive = RCR::shared(&TCdsDSSM::cdsReceive);
    if (!RCR::hasRows(receive))
        return;
    TClientDataSet walk;
    // The clone shares its records with the bill, so the edits reach every receive row while the
    // bill's own current row stays put.
    walk.CloneCursor(receive, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        walk.Edit();
        walk.FieldByName(u"F_CashType"_s)->SetAsInteger(1);
        walk.Post();
    }
}

void TReadCardForm::FoundByCode(const QString& aClientID)
{
    QString id = aClientID;
    // A code may stand for several cards: from "A1,A2" the first, "A1", is used, and a text made
    // of commas only gives nothing.
    if (id.contains(u',')) {
        const QStringList cards = id.split(u',', Qt::SkipEmptyParts);
        id = cards.isEmpty() ? QString() : cards.first().trimmed();
    }
    // The member already shown is not loaded again.
    if (id.isEmpty() || (id == FClientID && !edtID->text().isEmpty()))
        return;
    setBillCashType();
    // With the id as the first card line, edtIDExit takes the entry as a swiped card. The list is
    // cleared at the end, so a number typed later gains nothing from it.
    FICardContentItems = QStringList{id};
    FClientID = id;
    if (edtID->isEnabled()) {
        edtID->setText(id);
        m_swipe.KeydownTick = TickSource()();
        edtIDExit(false);
    } else {
        ReadICCard();
    }
    if (!FIsCredit)
        m_payer.ComputeUsable(true);
    // The code proves the member only as far as the password goes: the member types it.
    if (memberLoaded() && bbtnOK->isEnabled())
        edtPassword->setFocus();
    FICardContentItems.clear();
}

void TReadCardForm::FingerFound(const QString& aClientID, quint64 aGeneration)
{
    // A result of an earlier search, or one that arrives while the dialog is hidden, changes
    // nothing.
    if (aGeneration != m_fingerGeneration || !isVisible())
        return;
    if (aClientID == FClientID && !edtID->text().isEmpty())
        return;
    setBillCashType();
    FICardContentItems = QStringList{aClientID};
    FClientID = aClientID;
    edtID->setText(aClientID);
    m_swipe.KeydownTick = TickSource()();
    // The member is loaded directly and not through edtIDExit, so the password question and the
    // second finger check do not come up.
    const bool loaded = LoadClient();
    if (loaded && !FIsCredit)
        m_payer.ComputeUsable(true);
    if (loaded) {
        // The finger is the proof: the password rule passes, and no password is shown.
        m_swipe.Stroke = true;
        FPasswordVerified = true;
        m_verifiedFor = RCR::textOf(*RCR::shared(&TCdsDSSM::cdsClient), u"F_ID");
        showMember();
        InitPayDetail();
        if (bbtnOK->isEnabled())
            bbtnOK->setFocus();
    }
    FICardContentItems.clear();
}

// IC card ------------------------------------------------------------------------------

void TReadCardForm::ReadICCard()
{
    // False means that no card was taken over, so the boxes keep what they show.
    if (!m_payer.ReadICCard())
        return;
    showMember();
    if (!FIsCredit)
        m_payer.ComputeUsable(true);
    if (isVisible())
        (edtPassword->isEnabled() ? static_cast<QWidget*>(edtPassword) : bbtnOK)->setFocus();
}

bool TReadCardForm::EnterSwiped(const QString& aNumber)
{
    m_swipe.KeydownTick = TickSource()();
    edtID->setText(aNumber);
    m_swipe.Stroke = true;
    edtID->setFocus();
    // edtIDExit works out the swipe mark again, and this list makes it come out as swiped there
    // too. The mark set above alone would not last.
    FICardContentItems = QStringList{aNumber};
    edtIDExit(false);
    return memberLoaded();
}

bool TReadCardForm::LoadCardNumber(const QString& aNumber)
{
    edtID->setText(aNumber);
    m_swipe.Stroke = true;
    // Loads the member without the checks of edtIDExit. The box takes over the member's id only
    // when exactly one row came back; with several the choice is still open.
    const bool loaded =
        gShopWorkerQueueParameter.EnableOnlineMemberService ? LoadClientOnline() : LoadClient();
    TClientDataSet* client = RCR::shared(&TCdsDSSM::cdsClient);
    if (loaded && client && client->RecordCount() == 1)
        edtID->setText(RCR::textOf(*client, u"F_ID"));
    return loaded;
}

void TReadCardForm::KeepCardLines(const QStringList& aLines)
{
    FICardContentItems = aLines;
}

void TReadCardForm::ShowLastUse(const QString& aCaption)
{
    setWindowTitle(aCaption);
}

void TReadCardForm::ShowCardReader()
{
    // A station without this device has an empty handler, and the call then does nothing.
    if (const auto& show = TCashCheckout::Devices().ShowICCardForm)
        show();
}

void TReadCardForm::ReplaceCard(const QString& aCardNo)
{
    memberGateway().ReplaceCard(this, aCardNo);
}

void TReadCardForm::ICCardPays()
{
    // The owner of the dialog may leave this callback unset; edtIDExit uses the same callback with
    // false when the member changes.
    if (SetIsReadICCard)
        SetIsReadICCard(true);
}

void TReadCardForm::Cancel()
{
    reject();
}

void TReadCardForm::ReadMemberAgain()
{
    SetClientID(edtID->text().trimmed());
}

// Balances and the split ------------------------------------------------------------------

Currency TReadCardForm::GetClientRealCanCostMoney()
{
    return m_payer.RealCanCostMoney();
}

void TReadCardForm::ShowSplit(const L::TSplit& s, bool aDefault)
{
    // Text is written while the flag is set, so AmountChanged does not take the program's own
    // values for the cashier's.
    m_writing = true;
    edtVIP->setText(s.VIP.toString());
    lblCanCostMoneyAfterConsume->setText(s.After.toString());
    // A default split writes the gift box even when gift money is barred; a recalculation leaves a
    // barred box alone.
    if (aDefault || giftUsable())
        edtPresentMoney->setText(s.Gift.toString());
    // Only a default split sets cash and empties bank and other. After typing, these boxes keep
    // the cashier's amounts and just stored value, gift and shortfall follow.
    if (aDefault) {
        edtCash->setText(s.Cash.toString());
        edtBank->setText(u"0"_s);
        edtOther1->setText(u"0"_s);
    }
    lblBuXian->setText(u"补现:"_s + s.Shortfall.toString());
    lblBuXian->setVisible(s.ShowShortfall);
    m_writing = false;
}

void TReadCardForm::InitPayDetail()
{
    m_payer.InitPayDetail();
}

void TReadCardForm::AmountChanged(QLineEdit* aBox)
{
    // True from m_payer means that the amount was accepted. If not, the box is selected as a
    // whole, so the next key replaces the amount.
    if (m_writing || m_payer.AmountChanged() || !aBox)
        return;
    aBox->setFocus();
    aBox->selectAll();
}

// SMS code ----------------------------------------------------------------------------

void TReadCardForm::SetCodeMode(bool aCode)
{
    // The two menu entries exclude each other, so both are set here: the menu action by itself
    // would only toggle the one clicked.
    nVCode->setChecked(aCode);
    NPassword->setChecked(!aCode);
    btnPWD->setText(aCode ? nVCode->text() : NPassword->text());
    btnSendVCode->setVisible(aCode);
    // In automatic mode a member who is already loaded gets the code at once; one loaded later
    // gets it from edtIDExit.
    if (aCode && gShopWorkerQueueParameter.AutoClientVCode && memberLoaded())
        btnSendVCodeClick();
}

void TReadCardForm::btnSendVCodeClick()
{
    const QString caption = btnSendVCode->text();
    // During the countdown the caption reads like "重新发送(45)" and matches neither text, so a
    // repeated call sends no second message.
    if (!edtPassword->isEnabled() || !btnSendVCode->isEnabled() ||
        (caption != u"发送验证码"_s && caption != u"重新发送"_s))
        return;
    TClientDataSet* client = RCR::shared(&TCdsDSSM::cdsClient);
    if (!RCR::hasRows(client))
        return;
    const QString mobile = RCR::textOf(*client, u"F_MOVETEL");
    // The phone, id and password of the member are handed over before NewCode makes the code.
    FCVCode->Seal(mobile, RCR::textOf(*client, u"F_ID"), RCR::textOf(*client, u"F_PASSWORD"));
    QString text = TAppInfo(stationFolder() + u'/').VCode();
    text.replace(u"[卡号]"_s, RCR::textOf(*client, u"F_ID"));
    text.replace(u"[操作方式]"_s, u"结账"_s);
    text.replace(u"[验证码]"_s, FCVCode->NewCode());
    // The text holds the code: it goes to the outbox and nowhere else.
    TSmsOutbox::Instance().Send(mobile, text, 1);
    btnSendVCode->setEnabled(false);
    btnSendVCode->setText(u"重新发送"_s);
    // The button is disabled until Timer2Timer opens it again, which needs this timer to run.
    Timer2->start();
}

void TReadCardForm::Timer2Timer()
{
    if (FCVCode->HasCode()) {
        const qint64 elapsed = FCVCode->SecondsSinceIssue();
        // The wait lasts 60 seconds: 15 seconds after sending the caption shows 45, and at 60 the
        // button opens and the timer stops.
        if (elapsed >= 60) {
            btnSendVCode->setText(u"重新发送"_s);
            btnSendVCode->setEnabled(true);
            Timer2->stop();
        } else {
            btnSendVCode->setText(u"重新发送("_s + QString::number(60 - elapsed) + u')');
        }
    } else {
        // With no code outstanding the button returns to its first caption and can be used at
        // once.
        btnSendVCode->setText(u"发送验证码"_s);
        btnSendVCode->setEnabled(true);
        Timer2->stop();
    }
}

// Closing -----------------------------------------------------------------------------------

void TReadCardForm::bbtnOKClick()
{
    LogInfo(u"TReadCardForm.bbtnOKClick"_s);
    // The checks for a full checkout come first; the closing checks shared with the prior checkout
    // follow in the call below.
    if (!m_payer.OKPasses())
        return;
    bbtnPriorCheckoutClick();
    // Closing through OK is a full checkout, so the prior mark is taken off once the dialog has
    // been accepted.
    if (result() == QDialog::Accepted)
        cbPriorCheckout->setChecked(false);
}

void TReadCardForm::bbtnPriorCheckoutClick()
{
    const bool prior = sender() == bbtnPriorCheckout;
    if (!m_payer.ClosePasses(CashType, billID()))
        return;
    // The mark is set before accept(), because the caller reads it once the dialog has closed.
    cbPriorCheckout->setChecked(prior);
    accept();
}

void TReadCardForm::GetOrderID(QString& oOrderID, QString& oUrl)
{
    oOrderID.clear();
    oUrl.clear();
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    if (shop.WeChatClientPayScanQRCodeURI.isEmpty()) {
        // Both results stay empty here, and the caller stops on the empty link.
        MsgBox(u"参数 WeChatClientPayScanQRCodeURI未设置,请检查"_s);
        return;
    }
    TClientDataSet* consume = RCR::shared(&TCdsDSSM::cdsConsume);
    Currency amount;
    // If the lines are closed, or the total is missing or null, the link carries an amount of 0.
    if (consume && consume->Active())
        if (const TField* sum = consume->FindField(u"F_TotalGatheringSum"); sum && !sum->IsNull())
            amount = sum->AsCurrency();
    oOrderID = billID();
    // An unsaved bill has no number yet, so the order gets "new" followed by the fourteen digits
    // of the current time. NewReceiveID keeps it, so the order can still be matched to this bill.
    if (oOrderID.isEmpty() || oOrderID == u"新增"_s) {
        NewReceiveID = u"new"_s + Clock::currentDateTime().toString(u"yyyyMMddHHmmss"_s);
        oOrderID = NewReceiveID;
    }
    // The cashier's one pay-link routine: its values are encoded, so a bill id cannot change
    // the link.
    oUrl = TCashBase::FillPayLink(shop.WeChatClientPayScanQRCodeURI, oOrderID, amount.toString(),
                                  Qt::CaseInsensitive);
}

void RegisterReadCardForm()
{
    TFormRegistry::RegisterOnce<TReadCardForm>();
}

void TReadCardForm::bbtnTicketClick()
{
    if (!RCR::hasRows(RCR::shared(&TCdsDSSM::cdsCheckOut)))
        return;
    // The coupon window only puts coupons on the bill's list; they are spent with the
    // checkout's own change set, so a cancelled dialog leaves every coupon as it was.
    if (const auto& coupons = memberGateway().ApplyCoupons)
        coupons(this);
    // The amounts are worked out again however the coupon window was closed; if that fails, both
    // boxes stay as they were.
    const TReadCardPayer::TCoupons c = m_payer.CouponsChanged();
    if (!c.Ok)
        return;
    if (edtRebate->text() != c.Rebate)
        edtRebate->setText(c.Rebate);
    dbeTicket->setText(c.Ticket.toString());
    dbeTicket->setFocus();
}

void TReadCardForm::dbeTicketExit()
{
    // Reached only while the box can be typed in; the amount counts as entered by hand and not as
    // the sum of chosen coupons.
    m_payer.TicketTyped(L::MoneyOf(dbeTicket->text()));
}
