/*
 * Turns a typed percentage into a decision against the operator's stored minimum, and keeps the
 * dialog open until that decision lets it close. Each confirmation reads the minimum again from
 * the shared user list, hands it to Check and stores the resulting discount before looking at the
 * outcome. ShowInputRebate picks that stored value up after the dialog ends, whichever way it
 * ended, so its return value must be read first.
 */
#include "InputRebateFrm.h"

#include "AppInfo.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "dataset/ClientDataSet.h"
#include "datamodules/CdsDSSMUnt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

std::optional<Currency> TInputRebateLogic::OperatorMinimumRebate(TClientDataSet* aUsers,
                                                                 const QString& aUserName)
{
    if (!aUsers || !aUsers->Active())
        return std::nullopt;
    // A cursor of its own: the shared user list keeps its place.
    TClientDataSet users;
    users.CloneCursor(aUsers, true);
    if (!users.Locate(u"F_USERNAME"_s, OleVariant(aUserName)))
        return std::nullopt;
    const TField* minimum = users.FieldByName(u"F_CHECKOUTREBATEMAX");
    // An empty value and a missing user part ways here: 0 lets the operator give any discount,
    // while no value at all makes Check answer NoDiscount.
    return minimum->IsNull() ? Currency() : minimum->AsCurrency();
}

// The order of the tests decides the message. With a minimum of 80, "75" is BelowMinimum, "85" is
// accepted and "120" is OutOfRange. With a minimum of 0, "-5" is caught as BelowMinimum, so the
// range test needs to look only at the upper end.
TInputRebateLogic::Decision TInputRebateLogic::Check(const QString& aText,
                                                     const std::optional<Currency>& aMinimum)
{
    Decision d;
    d.rebate = Currency::parse(aText.trimmed()).value_or(Currency(100));
    // A negative minimum counts like a missing one. The typed number is dropped without a message
    // and the bill stays at 100.
    if (!aMinimum || *aMinimum < Currency()) {
        d.kind = Decision::NoDiscount;
        d.rebate = Currency(100);
    } else if (*aMinimum > d.rebate) {
        d.kind = Decision::BelowMinimum;
        d.message = u"当前操作员最低折扣为%1, 请重新输入!"_s.arg(aMinimum->toString());
    } else if (d.rebate > Currency(100)) {
        d.kind = Decision::OutOfRange;
        d.message = u"请输入一个有效的数值[0-100]"_s;
    }
    return d;
}

TInputRebateForm::TInputRebateForm(QWidget* parent) : TQuorBaseForm(parent)
{
    setObjectName(u"InputRebateForm"_s);
    setWindowTitle(u"折扣"_s);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QFont big = font();
    big.setPixelSize(20);
    auto* caption = new QLabel(u"折扣(%):"_s, this);
    caption->setFont(big);
    edtCurRebate = new QLineEdit(u"100"_s, this);
    edtCurRebate->setObjectName(u"edtCurRebate"_s);
    edtCurRebate->setToolTip(u"请输入折扣比例(%)"_s);
    edtCurRebate->setFont(big);
    edtCurRebate->setMinimumHeight(38);
    auto* note = new QLabel(u"注: 输入的折扣会覆盖已有折扣"_s, this);
    note->setObjectName(u"lblNote"_s);
    note->setStyleSheet(u"color: #c00000"_s);

    btnOK = new QPushButton(u"确认"_s, this);
    btnOK->setObjectName(u"btnOK"_s);
    btnCancel = new QPushButton(u"取消"_s, this);
    btnCancel->setObjectName(u"btnCancel"_s);
    for (QPushButton* b : {btnOK, btnCancel}) {
        b->setMinimumSize(96, 36);
        // Enter in the field already confirms through returnPressed; an auto-default button would
        // be pressed by the same key as well.
        b->setAutoDefault(false);
    }
    guardedConnect(btnOK, &QPushButton::clicked, this, &TInputRebateForm::btnOKClick);
    guardedConnect(btnCancel, &QPushButton::clicked, this, &TInputRebateForm::reject);
    guardedConnect(edtCurRebate, &QLineEdit::returnPressed, this, &TInputRebateForm::btnOKClick);

    auto* entry = new QHBoxLayout;
    entry->addWidget(caption);
    entry->addWidget(edtCurRebate, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(entry);
    layout->addWidget(note);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(360, 160);
}

void TInputRebateForm::SetCurRebate(Currency aRebate)
{
    FCurRebate = aRebate;
    edtCurRebate->setText(aRebate.toString());
}

void TInputRebateForm::btnOKClick()
{
    const TInputRebateLogic::Decision d = TInputRebateLogic::Check(
        edtCurRebate->text(),
        TInputRebateLogic::OperatorMinimumRebate(CdsDSSM ? CdsDSSM->cdsUser : nullptr, gUserName));
    FCurRebate = d.rebate;
    if (d.kind == TInputRebateLogic::Decision::BelowMinimum ||
        d.kind == TInputRebateLogic::Decision::OutOfRange) {
        ShowInfo(d.message);
        // A refused entry is replaced by 100 and selected, so the next keystroke overwrites it.
        edtCurRebate->setText(u"100"_s);
        edtCurRebate->setFocus();
        edtCurRebate->selectAll();
        return;
    }
    done(1);
}

void TInputRebateForm::showEvent(QShowEvent* aEvent)
{
    TQuorBaseForm::showEvent(aEvent);
    edtCurRebate->setFocus();
    edtCurRebate->selectAll();
}

int ShowInputRebate(Currency& oRebate)
{
    TInputRebateForm form;
    form.SetCurRebate(Currency(100));
    const int result = form.exec();
    // Copied after a cancel too: if 120 was refused and the dialog then cancelled, oRebate is 120
    // and the result 2.
    oRebate = form.CurRebate();
    return result == 1 ? 1 : 2;
}
