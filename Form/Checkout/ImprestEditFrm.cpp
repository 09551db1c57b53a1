/*
 * Lets the logged-in user enter the float for the current business day, next to the amount and
 * time of the last one. The constructor builds the widgets and calls Open, which has the
 * TImprestEditLogic load its rows and then copies its texts into the window. OK passes the typed
 * text to the logic's Confirm, and the result decides whether the window closes.
 */
#include "ImprestEditFrm.h"

#include "CheckoutFormParts.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "GuardedConnect.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
namespace P = CheckoutFormParts;

TImprestEdiTForm::TImprestEdiTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"ImprestEdiTForm"_s);
    setWindowTitle(u"备用金"_s);
    lblLastMoney = new QLabel(this);
    lblLastMoney->setObjectName(u"lblLastMoney"_s);
    lblLastTime = new QLabel(this);
    lblLastTime->setObjectName(u"lblLastTime"_s);
    edtMoney = P::Edit(this, u"edtMoney"_s);
    // This limits only the length; whether the text is an amount is decided in Confirm.
    edtMoney->setMaxLength(12);
    btnOK = P::Button(this, u"btnOK"_s, u"确定(&O)"_s);
    btnCancel = P::Button(this, u"btnCancel"_s, u"取消(&C)"_s);
    QFont big = edtMoney->font();
    big.setPointSize(big.pointSize() + 4);
    edtMoney->setFont(big);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(u"上次备用金:"_s, this), 0, 0);
    grid->addWidget(lblLastMoney, 0, 1);
    grid->addWidget(new QLabel(u"日期:"_s, this), 0, 2);
    grid->addWidget(lblLastTime, 0, 3);
    grid->addWidget(new QLabel(u"本次备用金"_s, this), 1, 0);
    grid->addWidget(edtMoney, 1, 1, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* root = new QVBoxLayout(this);
    root->addLayout(grid);
    root->addLayout(buttons);
    resize(360, 150);

    P::EnterMovesToNextField(this);
    guardedConnect(btnOK, &QPushButton::clicked, this, &TImprestEdiTForm::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    // The labels and the edit must exist by now, because Open writes to them.
    Open(Clock::currentDateTime());
    edtMoney->setFocus();
}

TImprestEdiTForm::~TImprestEdiTForm() = default;

// The logic has to load first, since the three texts come from its state. The edit ends up blank
// when the day has no float yet.
void TImprestEdiTForm::Open(const QDateTime& aNow)
{
    m_logic.Open(BusinessStartTime(), BusinessEndTime(), aNow, gUserName, gShopID);
    lblLastMoney->setText(m_logic.LastMoneyText());
    lblLastTime->setText(m_logic.LastTimeText());
    edtMoney->setText(m_logic.AmountText());
}

void TImprestEdiTForm::btnOKClick()
{
    switch (m_logic.Confirm(edtMoney->text(), Clock::currentDateTime())) {
    case TImprestEditLogic::Result::BadAmount:
        // The rejected text is replaced by a selected "0", so the next keystroke overwrites it.
        edtMoney->setText(u"0"_s);
        edtMoney->setFocus();
        edtMoney->selectAll();
        break;
    case TImprestEditLogic::Result::Failed:
        // The window stays open with the typed amount, so the user can try again; Confirm has
        // already shown the message.
        break;
    case TImprestEditLogic::Result::Saved:
        done(QDialog::Accepted);
        break;
    }
}
