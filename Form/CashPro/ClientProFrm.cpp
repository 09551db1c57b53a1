/*
 * Builds and runs the dialog that takes a payment from a member's stored-value card. The member is
 * the current row of a dataset owned by the caller, and the rules and server calls sit in
 * TClientProLogic. SetRestNeed puts a proposed amount in the edit box; each change of that text
 * runs amountChanged, which limits it to the balance, rebuilds FClientInfo and refreshes the
 * figures after payment. btnOKClick checks password and amount, fills FClientInfo once more and
 * closes with 1, after which the caller can read the record.
 */
#include "ClientProFrm.h"

#include "CustomerDisplay.h"

#include "GuardedConnect.h"
#include "MemberGateway.h"
#include "MessageBox.h"
#include "SharedLookups.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"

#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A closed or empty dataset, an unknown field and a null value all give an empty string, so the
// labels can be filled without separate checks.
QString cpfText(const TClientDataSet& aRow, QStringView aField)
{
    const TField* f = aRow.Active() && !aRow.IsEmpty() ? aRow.FindField(aField) : nullptr;
    return f && !f->IsNull() ? f->AsString() : QString();
}

// Same guards as cpfText, but a missing value shows as "0", which keeps the positions in the
// joined rebate lines: 100 / 88 / 0 / 0.
QString cpfMoney(const TClientDataSet& aRow, QStringView aField)
{
    const TField* f = aRow.Active() && !aRow.IsEmpty() ? aRow.FindField(aField) : nullptr;
    return f && !f->IsNull() ? f->AsCurrency().toString() : u"0"_s;
}

// The card type's name from the shared card types, else its id.

QString cpfSex(const TClientDataSet& aRow)
{
    const QString s = cpfText(aRow, u"F_SEX");
    if (s == u"0")
        return u"女"_s;
    if (s == u"1")
        return u"男"_s;
    // A code other than 0 or 1 is shown as stored, and a missing one stays blank.
    return s;
}

} // namespace

// The member's details are copied into labels here, once, so aClients must already stand on the
// paying member. Balance, points and id are read from the row again later, so the cursor must not
// move while the dialog is in use.
TClientProForm::TClientProForm(TClientDataSet& aClients, QWidget* parent)
    : TQuorBaseForm(parent), m_clients(aClients)
{
    setObjectName(u"ClientProForm"_s);
    setWindowTitle(u"会员"_s);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QFont big = font();
    big.setPixelSize(18);

    auto* member = new QGroupBox(u"会员信息"_s, this);
    auto* grid = new QGridLayout(member);
    const std::pair<QString, QString> shown[] = {
        {u"卡号:"_s, cpfText(m_clients, u"F_ID")},
        {u"卡类型:"_s, GetCardTypeNameByID(cpfText(m_clients, u"F_CARDTYPEID"))},
        {u"姓名:"_s, cpfText(m_clients, u"F_NAME")},
        {u"性别:"_s, cpfSex(m_clients)},
        {u"手机:"_s, cpfText(m_clients, u"F_MOVETEL")},
        {u"服务折扣:"_s,
         QStringList{cpfMoney(m_clients, u"F_SERVEREBATE"), cpfMoney(m_clients, u"F_SERVEREBATE1"),
                     cpfMoney(m_clients, u"F_SERVEREBATE2"), cpfMoney(m_clients, u"F_SERVEREBATE3")}
             .join(u" / "_s)},
        {u"商品折扣:"_s,
         cpfMoney(m_clients, u"F_GOODSREBATE") + u" / "_s + cpfMoney(m_clients, u"F_GOODSREBATE1")},
        {u"余额:"_s, cpfMoney(m_clients, u"F_CANCOSTMONEY")},
        {u"积分:"_s, cpfMoney(m_clients, u"F_INTEGRAL")},
        {u"赠送金额:"_s, cpfMoney(m_clients, u"F_PRESENTMONEY")},
    };
    int row = 0;
    for (const auto& [caption, value] : shown) {
        auto* v = new QLabel(value, member);
        v->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(new QLabel(caption, member), row / 2, (row % 2) * 2);
        grid->addWidget(v, row / 2, (row % 2) * 2 + 1);
        ++row;
    }

    auto* need = new QHBoxLayout;
    auto* needCaption = new QLabel(u"需收取:"_s, this);
    needCaption->setFont(big);
    lblNeedGet = new QLabel(u"0"_s, this);
    lblNeedGet->setObjectName(u"lblNeedGet"_s);
    lblNeedGet->setFont(big);
    lblNeedGet->setStyleSheet(u"color: #c00000"_s);
    need->addWidget(needCaption);
    need->addWidget(lblNeedGet, 1);

    gbHint = new QGroupBox(u"卡扣款"_s, this);
    gbHint->setObjectName(u"gbHint"_s);
    auto* pay = new QHBoxLayout(gbHint);
    auto* payCaption = new QLabel(u"卡扣款:"_s, gbHint);
    payCaption->setFont(big);
    edtCurGet = new QLineEdit(gbHint);
    edtCurGet->setObjectName(u"edtCurGet"_s);
    edtCurGet->setPlaceholderText(u"输入收款金额"_s);
    edtCurGet->setFont(big);
    edtCurGet->setMinimumHeight(36);
    pay->addWidget(payCaption);
    pay->addWidget(edtCurGet, 1);

    auto* after = new QGroupBox(u"消费后"_s, this);
    auto* afterForm = new QFormLayout(after);
    cxLabel3 = new QLabel(after);
    cxLabel3->setObjectName(u"cxLabel3"_s);
    cxLabel33 = new QLabel(after);
    cxLabel33->setObjectName(u"cxLabel33"_s);
    afterForm->addRow(u"余额:"_s, cxLabel3);
    afterForm->addRow(u"积分:"_s, cxLabel33);

    auto* password = new QHBoxLayout;
    edtPassword = new QLineEdit(this);
    edtPassword->setObjectName(u"edtPassword"_s);
    edtPassword->setEchoMode(QLineEdit::Password);
    edtPassword->setStyleSheet(u"lineedit-password-character: 42"_s); // "*"
    edtPassword->setMinimumHeight(32);
    btnChangePassword = new QPushButton(u"改密码"_s, this);
    btnChangePassword->setObjectName(u"btnChangePassword"_s);
    password->addWidget(new QLabel(u"密码:"_s, this));
    password->addWidget(edtPassword, 1);
    password->addWidget(btnChangePassword);

    btnOK = new QPushButton(u"确认"_s, this);
    btnOK->setObjectName(u"btnOK"_s);
    btnCancel = new QPushButton(u"返回"_s, this);
    btnCancel->setObjectName(u"btnCancel"_s);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {btnOK, btnCancel}) {
        b->setMinimumSize(96, 36);
        // Without this, Enter in a dialog could click a button; here Enter is meant to move
        // between the edits.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(member);
    layout->addLayout(need);
    layout->addWidget(gbHint);
    layout->addWidget(after);
    layout->addLayout(password);
    layout->addLayout(buttons);

    // Both edits send their key presses through eventFilter, which turns Enter into a move to the
    // next control.
    edtCurGet->installEventFilter(this);
    edtPassword->installEventFilter(this);
    guardedConnect(btnOK, &QPushButton::clicked, this, &TClientProForm::btnOKClick);
    guardedConnect(btnCancel, &QPushButton::clicked, this, &TClientProForm::reject);
    guardedConnect(btnChangePassword, &QPushButton::clicked, this,
                   &TClientProForm::changePassword);
    guardedConnect(edtCurGet, &QLineEdit::textChanged, this, &TClientProForm::amountChanged);
    // Calls the inner method because SetNoNeedPassword(false) would also put the password prompt
    // on the customer display while the window is still being built.
    applyNoNeedPassword(false);
    // With an amount of zero the "after" group shows the present balance and points until an
    // amount is set.
    showAfter(Currency());
    resize(560, 520);
}

TClientProForm::~TClientProForm() = default;

void TClientProForm::SetNoNeedPassword(bool aValue)
{
    applyNoNeedPassword(aValue);
    // The guest types the password: the display facing the guest says so for a moment.
    if (!aValue)
        if (ICustomerDisplay* display = TCustomerDisplays::Display(TCustomerDisplays::Pro))
            display->ShowAndHide(u"请输入密码"_s);
}

// Keeps the flag and the edit box in step. btnOKClick and showEvent look at the flag alone, so
// changing one without the other would demand a password that can't be typed, or skip one that was
// asked for.
void TClientProForm::applyNoNeedPassword(bool aValue)
{
    FNoNeedPassword = aValue;
    edtPassword->setEnabled(!aValue);
    edtPassword->setFocusPolicy(aValue ? Qt::NoFocus : Qt::StrongFocus);
    edtPassword->setPlaceholderText(aValue ? u"无需输入密码"_s : u"请输入会员密码"_s);
}

// Needs the member row in place, since the proposal depends on the balance. With 80 due and a
// balance of 50 it proposes 50 and the group title says the balance is short; with a balance of
// 120 it proposes 80 under the usual title.
void TClientProForm::SetRestNeed(Currency aValue)
{
    FRestNeed = aValue;
    lblNeedGet->setText(aValue.toString());
    QString caption;
    const Currency proposed =
        TClientProLogic::Proposed(aValue, TClientProLogic::Balance(m_clients), caption);
    gbHint->setTitle(caption.isEmpty() ? u"卡扣款"_s : caption);
    // Changing the text fires amountChanged, which fills FClientInfo and the figures after
    // payment, so neither is set here.
    edtCurGet->setText(proposed.toString());
}

Currency TClientProForm::amount() const
{
    // Blank or unreadable text counts as zero, so half-typed input never raises an error here.
    return Currency::parse(edtCurGet->text().trimmed()).value_or(Currency());
}

Currency TClientProForm::pointsFor(Currency aAmount)
{
    // Fetches the scheme from the server on each call, and amountChanged calls this for each edit.
    // First puts the cursor on the row that Points reads.
    m_scheme.SetData(TClientProLogic::PointsScheme());
    m_scheme.First();
    return TClientProLogic::Points(aAmount, m_scheme);
}

// The points come from FClientInfo, not from aAmount, so the record must be assigned before this
// is called. Balance 200, amount 80, points 30 and 8 earned show as 120 and 38.
void TClientProForm::showAfter(Currency aAmount)
{
    const Currency balance = TClientProLogic::Balance(m_clients);
    cxLabel3->setText((balance - aAmount).toString());
    const TField* points =
        m_clients.Active() && !m_clients.IsEmpty() ? m_clients.FindField(u"F_INTEGRAL") : nullptr;
    const Currency before = points && !points->IsNull() ? points->AsCurrency() : Currency();
    cxLabel33->setText((before + FClientInfo.ClientGetIntegral).toString());
}

void TClientProForm::amountChanged()
{
    // Text set by the code itself under this flag is not treated as typing, which prevents a
    // nested run.
    if (m_settingAmount)
        return;
    const Currency a = amount();
    const Currency balance = TClientProLogic::Balance(m_clients);
    // The amount just typed is compared, so the warning comes with the key that causes it.
    if (!a.isZero() && balance - a < Currency()) {
        m_settingAmount = true;
        edtCurGet->setText((balance < Currency() ? Currency() : balance).toString());
        m_settingAmount = false;
        MsgBox(u"付款后会员卡余额将为负!"_s, MB::ICONINFORMATION);
    }
    // Read again because the text may just have been cut down to the balance; the record must
    // match what the box shows.
    const Currency now = amount();
    FClientInfo = TClientProLogic::ClientInfo(m_clients, now, pointsFor(now), FOpenID, FIsReadCard);
    showAfter(now);
}

// The password comes first, then the amount. A failed check puts the focus back in the field
// concerned with its text selected, and leaves the dialog open.
void TClientProForm::btnOKClick()
{
    if (!FNoNeedPassword &&
        !TClientProLogic::PasswordMatches(cpfText(m_clients, u"F_ID"), edtPassword->text())) {
        edtPassword->setFocus();
        edtPassword->selectAll();
        MsgBox(u"会员密码校验失败!"_s, MB::ICONINFORMATION);
        return;
    }
    const Currency a = amount();
    switch (TClientProLogic::ConfirmCheck(a, m_clients)) {
    case TClientProLogic::Check::ZeroNotDiscount:
        edtCurGet->setFocus();
        edtCurGet->selectAll();
        MsgBox(u"非折扣卡付款金额不能为0"_s, MB::ICONINFORMATION);
        return;
    case TClientProLogic::Check::Insufficient: {
        const Currency balance = TClientProLogic::Balance(m_clients);
        m_settingAmount = true;
        // Offers the most that can be taken: with 80 due and a balance of 50, it puts 50 in the
        // box. The cashier has to confirm again.
        edtCurGet->setText(std::min(FRestNeed, balance).toString());
        m_settingAmount = false;
        edtCurGet->setFocus();
        edtCurGet->selectAll();
        MsgBox(u"会员卡余额不足"_s, MB::ICONINFORMATION);
        return;
    }
    case TClientProLogic::Check::Pass:
        break;
    }
    // Built again at confirmation, so an open id or card-read flag set after the last edit is
    // included, and the points follow the scheme as it is now.
    FClientInfo = TClientProLogic::ClientInfo(m_clients, a, pointsFor(a), FOpenID, FIsReadCard);
    done(1);
}

void TClientProForm::changePassword()
{
    // The change dialog is a replaceable handler and may be unset, in which case only the focus
    // moves. After a successful change the typed password is out of date, so it is cleared.
    const auto& open = memberGateway().ChangePassword;
    if (open && open(this, cpfText(m_clients, u"F_ID")))
        edtPassword->clear();
    if (edtPassword->isEnabled())
        edtPassword->setFocus();
}

bool TClientProForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if ((aWatched == edtCurGet || aWatched == edtPassword) &&
        aEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(aEvent)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            // Returning true consumes the key, so neither the edit nor the dialog acts on the same
            // Enter.
            return true;
        }
    }
    return TQuorBaseForm::eventFilter(aWatched, aEvent);
}

void TClientProForm::showEvent(QShowEvent* aEvent)
{
    TQuorBaseForm::showEvent(aEvent);
    // Focus goes to the first field the cashier has to fill. The proposed amount is selected so
    // that typing replaces it.
    if (FNoNeedPassword) {
        edtCurGet->setFocus();
        edtCurGet->selectAll();
    } else {
        edtPassword->setFocus();
    }
}
