/*
 * Splits one recharge amount over cash, bank card and two freely chosen payment types. showEvent
 * copies the caller's values into the boxes, typing updates the undistributed rest, and btnOKClick
 * checks the parts before it writes anything out. The result leaves in three ways: Parts() reads
 * the boxes, MorePayment() gives the text made at OK, and SupplementPay, if set, receives one row
 * for each part that isn't zero.
 */
#include "PaymentFrm.h"

#include "MessageBox.h"
#include "dataset/ClientDataSet.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
namespace L = TSupplementOnlineWindowLogic;

namespace KivPaymentForm {

QLineEdit* moneyEdit(QWidget* aParent, const QString& aName)
{
    auto* e = new QLineEdit(aParent);
    e->setObjectName(aName);
    e->setMaxLength(12);
    e->setAlignment(Qt::AlignRight);
    return e;
}

// Gives an empty box the value "0", so a part left blank is passed on as an amount and not as an
// empty text. showEvent does the reverse and shows "0" as a blank box.
QString partText(const QString& aValue)
{
    const QString t = aValue.trimmed();
    return t.isEmpty() ? u"0"_s : t;
}

} // namespace KivPaymentForm

using namespace KivPaymentForm;

TPaymentForm::TPaymentForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"PaymentForm"_s);
    setWindowTitle(u"多种付款方式"_s);
    auto* top = new QVBoxLayout(this);
    lblClient = new QLabel(this);
    lblMoney = new QLabel(this);
    lblMoney->setStyleSheet(u"font-size: 16pt; font-weight: bold; color: #c00000;"_s);
    top->addWidget(lblClient);
    top->addWidget(lblMoney);

    auto* grid = new QGridLayout;
    edtCash = moneyEdit(this, u"edtCash"_s);
    edtBank = moneyEdit(this, u"edtBank"_s);
    cbOtherType = new QComboBox(this);
    cbOtherType->setObjectName(u"cbOtherType"_s);
    edtOther = moneyEdit(this, u"edtOther"_s);
    cbOther1Type = new QComboBox(this);
    cbOther1Type->setObjectName(u"cbOther1Type"_s);
    edtOther1 = moneyEdit(this, u"edtOther1"_s);
    grid->addWidget(new QLabel(u"现    金"_s, this), 0, 0);
    grid->addWidget(edtCash, 0, 2);
    grid->addWidget(new QLabel(u"银 行 卡"_s, this), 1, 0);
    grid->addWidget(edtBank, 1, 2);
    grid->addWidget(new QLabel(u"其它方式1"_s, this), 2, 0);
    grid->addWidget(cbOtherType, 2, 1);
    grid->addWidget(edtOther, 2, 2);
    grid->addWidget(new QLabel(u"其它方式2"_s, this), 3, 0);
    grid->addWidget(cbOther1Type, 3, 1);
    grid->addWidget(edtOther1, 3, 2);
    top->addLayout(grid);
    lblRest = new QLabel(this);
    lblRest->setObjectName(u"lblRest"_s);
    top->addWidget(lblRest);

    auto* buttons = new QHBoxLayout;
    btnOK = new QPushButton(u"确定(&O)"_s, this);
    btnCancel = new QPushButton(u"取消(&C)"_s, this);
    // In a dialog Enter would also press an auto-default button. With that off, Enter in an amount
    // box does only what returnPressed below says.
    btnOK->setAutoDefault(false);
    btnCancel->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    top->addLayout(buttons);
    setFixedSize(420, 260);

    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QLineEdit* e : {edtCash, edtBank, edtOther, edtOther1}) {
        // textEdited fires for typing but not for setText, which is why showEvent calls showRest
        // itself.
        connect(e, &QLineEdit::textEdited, this, [this] { showRest(); });
        // Enter moves on, as the cashier types the parts one after another.
        connect(e, &QLineEdit::returnPressed, this, [this, e] {
            if (e == edtOther1)
                btnOKClick();
            else
                focusNextChild();
        });
    }
}

// The blank first entry means no type chosen. Call this before showing, because clearing the lists
// also drops the selection.
void TPaymentForm::SetPayTypes(const QStringList& aTypes)
{
    for (QComboBox* c : {cbOtherType, cbOther1Type}) {
        c->clear();
        c->addItem(QString());
        c->addItems(aTypes);
    }
}

void TPaymentForm::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Refilling the boxes then would wipe out amounts already typed.
    if (!event->spontaneous()) {
        lblClient->setText(u"会员卡号: "_s + FClientCardID);
        lblMoney->setText(u"充值金额: "_s + SupplementMoney.toString(2));
        // A type from an earlier split that is no longer offered is added to the list, so it stays
        // visible and isn't silently replaced. An empty type selects the blank first entry.
        const auto pick = [](QComboBox* c, const QString& aType) {
            if (!aType.isEmpty() && c->findText(aType) < 0)
                c->addItem(aType);
            c->setCurrentIndex(std::max(0, c->findText(aType)));
        };
        pick(cbOtherType, OtherType);
        pick(cbOther1Type, Other1Type);
        const auto put = [](QLineEdit* e, const QString& v) {
            e->setText(v.trimmed() == u"0"_s ? QString() : v.trimmed());
        };
        put(edtCash, CashPayMoney);
        put(edtBank, BankPayMoney);
        put(edtOther, OtherPayMoney);
        put(edtOther1, Other1PayMoney);
        // A first split starts with the whole amount in cash, to be shared out.
        if (edtCash->text().isEmpty() && edtBank->text().isEmpty() && edtOther->text().isEmpty() &&
            edtOther1->text().isEmpty())
            edtCash->setText(SupplementMoney.toString());
        showRest();
        edtCash->setFocus();
        edtCash->selectAll();
    }
    TBaseForm::showEvent(event);
}

// Reads the boxes as they stand, without checking them; the amounts are still text.
TPaymentParts TPaymentForm::Parts() const
{
    TPaymentParts p;
    p.cash = partText(edtCash->text());
    p.bank = partText(edtBank->text());
    p.other = partText(edtOther->text());
    p.other1 = partText(edtOther1->text());
    p.otherType = cbOtherType->currentText().trimmed();
    p.other1Type = cbOther1Type->currentText().trimmed();
    return p;
}

// With 300 to pay, 100 in cash and 150 by card, the label reads "未分配: 50.00". Text that can't be
// parsed counts as zero here, and a split above the amount gives a negative rest; this is display
// only, the decision is made at OK.
void TPaymentForm::showRest()
{
    Currency sum;
    for (QLineEdit* e : {edtCash, edtBank, edtOther, edtOther1})
        sum += Currency::parse(e->text().trimmed()).value_or(Currency());
    const Currency rest = SupplementMoney - sum;
    lblRest->setText(rest.isZero() ? u"已分配完毕"_s : u"未分配: "_s + rest.toString(2));
}

void TPaymentForm::btnOKClick()
{
    const TPaymentParts p = Parts();
    // Nothing is stored before this check passes, so a refused OK leaves the shared dataset and
    // the former payment text as they were, with the dialog still open.
    if (const QString refusal = L::PaymentPartsRefusal(p, SupplementMoney); !refusal.isEmpty()) {
        MsgBox(refusal, MB::ICONINFORMATION);
        edtCash->setFocus();
        return;
    }
    m_morePayment = L::MorePaymentText(p);
    if (SupplementPay) {
        if (!SupplementPay->Active()) {
            // Fields are defined only if the caller's dataset has none; one with its own
            // definitions must contain F_TYPE and F_MONEY, which are written below.
            if (SupplementPay->FieldCount() == 0 && SupplementPay->FieldDefs().empty()) {
                SupplementPay->AddFieldDef(u"F_TYPE"_s, ftString, 50);
                SupplementPay->AddFieldDef(u"F_MONEY"_s, ftCurrency);
            }
            SupplementPay->CreateDataSet();
        }
        // Rows of an earlier split go first, otherwise a second OK would add its parts to the old
        // ones.
        SupplementPay->EmptyDataSet();
        const auto add = [this](const QString& aType, const QString& aMoney) {
            const Currency v = Currency::parse(aMoney).value_or(Currency());
            // Zero parts get no row: 100 in cash and 50 in the first other type make two rows, not
            // four.
            if (v.isZero())
                return;
            SupplementPay->Append();
            SupplementPay->FieldByName(u"F_TYPE")->SetAsString(aType);
            SupplementPay->FieldByName(u"F_MONEY")->SetAsCurrency(v);
            SupplementPay->Post();
        };
        add(u"现金"_s, p.cash);
        add(u"银行卡"_s, p.bank);
        add(p.otherType, p.other);
        add(p.other1Type, p.other1);
    }
    // Comes last, so the caller finds the text and the rows complete when the dialog returns.
    accept();
}
