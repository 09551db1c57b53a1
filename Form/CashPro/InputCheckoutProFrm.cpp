#include "InputCheckoutProFrm.h"

#include "BalloonHint.h"

#include "GuardedConnect.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Whole units of an amount, halves to the even neighbour.
std::int64_t icpRoundedUnits(Currency aAmount)
{
    const std::int64_t raw = aAmount.raw();
    std::int64_t units = raw / Currency::Scale;
    const std::int64_t rest = raw % Currency::Scale; // the sign of raw
    const std::int64_t half = Currency::Scale / 2;
    if (rest > half || (rest == half && units % 2 != 0))
        ++units;
    else if (rest < -half || (rest == -half && units % 2 != 0))
        --units;
    return units;
}

// The smallest multiple of aStep at or above aUnits.
std::int64_t icpCeilMultiple(std::int64_t aUnits, std::int64_t aStep)
{
    std::int64_t q = aUnits / aStep;
    if (q * aStep < aUnits)
        ++q;
    return q * aStep;
}

QFont icpFont(const QFont& aBase, int aPixels, bool aBold = false)
{
    QFont f = aBase;
    f.setPixelSize(aPixels);
    f.setBold(aBold);
    return f;
}

} // namespace

std::array<Currency, 4> TInputCheckoutProLogic::QuickAmounts(Currency aRestNeed)
{
    const std::int64_t r = icpRoundedUnits(aRestNeed);
    const std::int64_t m1 = icpCeilMultiple(r, 10);
    std::int64_t m2 = icpCeilMultiple(r, 20);
    if (m2 == m1)
        m2 += 20;
    std::int64_t m3 = icpCeilMultiple(r, 50);
    if (m3 == m1)
        m3 += 50;
    std::int64_t m4 = icpCeilMultiple(r, 100);
    if (m4 == m1 || m4 == m2 || m4 == m3)
        m4 += 100;
    return {Currency(m1), Currency(m2), Currency(m3), Currency(m4)};
}

TInputCheckoutProLogic::Entry TInputCheckoutProLogic::Recompute(const QString& aText,
                                                                Currency aRestNeed)
{
    Entry e;
    const QString text = aText.trimmed();
    if (text.isEmpty()) {
        e.resetText = u"0"_s;
    } else if (const std::optional<Currency> amount = Currency::parse(text)) {
        e.curGet = *amount;
    } else {
        e.valid = false;
        e.resetText = aRestNeed.toString();
        return e;
    }
    if (aRestNeed > e.curGet) {
        e.payMoney = e.curGet; // a part payment: the rest stays to be paid
    } else {
        e.change = e.curGet - aRestNeed;
        e.payMoney = aRestNeed;
    }
    return e;
}

QString TInputCheckoutProLogic::RestNeedText(Currency aRestNeed)
{
    return u"￥"_s + aRestNeed.toString(2);
}

TInputCheckoutProForm::TInputCheckoutProForm(QWidget* parent) : TQuorBaseForm(parent)
{
    setObjectName(u"InputCheckoutProForm"_s);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const QFont big = icpFont(font(), 20);
    auto caption = [this, &big](const QString& text) {
        auto* l = new QLabel(text, this);
        l->setFont(big);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFixedWidth(110);
        return l;
    };
    lblPayType = new QLabel(this);
    lblPayType->setObjectName(u"lblPayType"_s);
    lblPayType->setFont(icpFont(font(), 20, true));
    lblRestNeed = new QLabel(this);
    lblRestNeed->setObjectName(u"lblRestNeed"_s);
    lblRestNeed->setFont(icpFont(font(), 24, true));
    lblRestNeed->setStyleSheet(u"color: #c00000"_s);
    edtCurGet = new QLineEdit(this);
    edtCurGet->setObjectName(u"edtCurGet"_s);
    edtCurGet->setFont(icpFont(font(), 24));
    edtCurGet->setMinimumHeight(40);
    edtCurGet->setMinimumWidth(280);
    edtCurGet->setPlaceholderText(u"0"_s);
    edtCurGet->setToolTip(u"输入收款金额"_s);
    edtCurGet->installEventFilter(this);

    auto* top = new QGridLayout;
    top->addWidget(caption(u"结账方式:"_s), 0, 0);
    top->addWidget(lblPayType, 0, 1);
    top->addWidget(caption(u"需收取:"_s), 1, 0);
    top->addWidget(lblRestNeed, 1, 1);
    top->addWidget(caption(u"收款:"_s), 2, 0);
    top->addWidget(edtCurGet, 2, 1);
    top->setColumnStretch(1, 1);

    gbFastInput = new QGroupBox(u"快捷输入"_s, this);
    gbFastInput->setObjectName(u"gbFastInput"_s);
    auto* quick = new QHBoxLayout(gbFastInput);
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(gbFastInput);
        b->setObjectName(u"btnMoney%1"_s.arg(i + 1));
        b->setFont(icpFont(font(), 18));
        b->setMinimumSize(80, 44);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        guardedConnect(b, &QPushButton::clicked, this, [this, b] { btnMoney1Click(b); });
        quick->addWidget(b);
        btnMoney[size_t(i)] = b;
    }

    pnlChange = new QWidget(this);
    pnlChange->setObjectName(u"pnlChange"_s);
    auto* change = new QHBoxLayout(pnlChange);
    change->setContentsMargins(0, 0, 0, 0);
    auto* changeCaption = caption(u"找零:"_s);
    changeCaption->setParent(pnlChange);
    lblChange = new QLabel(u"0"_s, pnlChange);
    lblChange->setObjectName(u"lblChange"_s);
    lblChange->setFont(icpFont(font(), 24, true));
    lblChange->setStyleSheet(u"color: #0000c0"_s);
    change->addWidget(changeCaption);
    change->addWidget(lblChange, 1);

    btnOK = new QPushButton(u"确认"_s, this);
    btnOK->setObjectName(u"btnOK"_s);
    btnCancel = new QPushButton(u"取消"_s, this);
    btnCancel->setObjectName(u"btnCancel"_s);
    for (QPushButton* b : {btnOK, btnCancel}) {
        b->setFont(icpFont(font(), 16));
        b->setMinimumSize(100, 40);
        // Enter is the amount field's own (it confirms); no button presses on it twice.
        b->setAutoDefault(false);
    }
    guardedConnect(btnOK, &QPushButton::clicked, this, &TInputCheckoutProForm::btnOKClick);
    guardedConnect(btnCancel, &QPushButton::clicked, this, &TInputCheckoutProForm::reject);
    guardedConnect(edtCurGet, &QLineEdit::textChanged, this, &TInputCheckoutProForm::Recompute);
    guardedConnect(edtCurGet, &QLineEdit::returnPressed, this, &TInputCheckoutProForm::btnOKClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(gbFastInput);
    layout->addWidget(pnlChange);
    layout->addStretch();
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    SetPayType(QString());
    SetRestNeed(Currency());
}

void TInputCheckoutProForm::SetPayType(const QString& aPayType)
{
    FPayType = aPayType;
    setWindowTitle(u"输入结账 - %1"_s.arg(aPayType));
    lblPayType->setText(aPayType);
}

void TInputCheckoutProForm::SetRestNeed(Currency aRestNeed)
{
    FRestNeed = aRestNeed;
    lblRestNeed->setText(TInputCheckoutProLogic::RestNeedText(aRestNeed));
    const std::array<Currency, 4> amounts = TInputCheckoutProLogic::QuickAmounts(aRestNeed);
    for (size_t i = 0; i < amounts.size(); ++i)
        btnMoney[i]->setText(amounts[i].toString());
    Recompute();
}

void TInputCheckoutProForm::SetCurGet(Currency aCurGet)
{
    FCurGet = aCurGet;
    edtCurGet->setText(aCurGet.toString());
}

void TInputCheckoutProForm::SetNeedFastInputMoney(bool aNeed)
{
    FNeedFastInputMoney = aNeed;
    gbFastInput->setVisible(aNeed);
    pnlChange->setVisible(aNeed);
    adjustSize();
}

void TInputCheckoutProForm::Recompute()
{
    const TInputCheckoutProLogic::Entry e =
        TInputCheckoutProLogic::Recompute(edtCurGet->text(), FRestNeed);
    if (!e.valid) {
        ShowBalloon(edtCurGet, u"输入非法!"_s);
        FResetting = true;
        edtCurGet->setText(e.resetText); // reads again
        FResetting = false;
        return;
    }
    // A valid amount the cashier typed takes the warning of an earlier one away.
    if (!FResetting)
        HideBalloonHint();
    FCurGet = e.curGet;
    FPayMoney = e.payMoney;
    lblChange->setText(e.change.toString());
    if (!e.resetText.isEmpty() && edtCurGet->text() != e.resetText) {
        edtCurGet->setText(e.resetText);
        edtCurGet->selectAll();
    }
}

void TInputCheckoutProForm::btnMoney1Click(QPushButton* aButton)
{
    SetCurGet(Currency::fromString(aButton->text()));
    edtCurGet->setFocus();
    edtCurGet->selectAll();
}

void TInputCheckoutProForm::btnOKClick()
{
    done(TInputCheckoutProLogic::ConfirmResult(FPayMoney));
}

bool TInputCheckoutProForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    // A click into the field selects its amount, so that typing replaces it.
    if (aWatched == edtCurGet && aEvent->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(edtCurGet, &QLineEdit::selectAll, Qt::QueuedConnection);
    return TQuorBaseForm::eventFilter(aWatched, aEvent);
}

void TInputCheckoutProForm::showEvent(QShowEvent* aEvent)
{
    TQuorBaseForm::showEvent(aEvent);
    edtCurGet->setFocus();
    edtCurGet->selectAll();
}

int ShowInputCheckoutPro(const QString& aPayType, bool aNeedFastInput, Currency& oPayMoney,
                         Currency aRestNeed, Currency* oTendered)
{
    TInputCheckoutProForm form;
    form.SetPayType(aPayType);
    form.SetRestNeed(aRestNeed);
    form.SetCurGet(aRestNeed);
    form.SetNeedFastInputMoney(aNeedFastInput);
    const int result = form.exec();
    oPayMoney = form.PayMoney();
    if (oTendered)
        *oTendered = std::max(form.CurGet(), form.PayMoney());
    return result == 1 ? 1 : 2;
}
