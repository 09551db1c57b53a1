/*
 * Builds the modal member search box and runs the search around it. FindClient gets the member
 * browser on screen first, then executes the dialog and passes Text() to the browser on OK. The
 * text comes from typing or from the finger search started in the constructor, whose callback ends
 * in FingerFound.
 */
#include "ClientFindFrm.h"

#include "ClientBrowseFrm.h"

#include "GuardedConnect.h"
#include "Rights.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TClientFindForm::TClientFindForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"ClientFindForm"_s);
    setWindowTitle(kCaption.toString());
    auto* root = new QVBoxLayout(this);
    // A dialog of its own size, wherever it is shown.
    root->setSizeConstraint(QLayout::SetFixedSize);
    root->addWidget(
        new QLabel(u"您可以在会员中输入卡号/姓名/电话/手机/拼音码/卡内码进行查找"_s, this));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(u"会  员"_s, this));
    edtID = new QLineEdit(this);
    edtID->setObjectName(u"edtID"_s);
    edtID->setMinimumWidth(260);
    row->addWidget(edtID, 1);
    root->addLayout(row);
    auto* hint = new QLabel(u"不输入任何内容进行查找将显示所有会员，取消不显示会员"_s, this);
    hint->setStyleSheet(u"color: #800000;"_s);
    root->addWidget(hint);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    bbtnFind = new QPushButton(u"查找(&F)"_s, this);
    bbtnFind->setDefault(true);
    bbtnCancel = new QPushButton(u"取消(&C)"_s, this);
    buttons->addWidget(bbtnFind);
    buttons->addWidget(bbtnCancel);
    root->addLayout(buttons);
    connect(bbtnFind, &QPushButton::clicked, this, &QDialog::accept);
    connect(bbtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(edtID, &QLineEdit::returnPressed, this, &QDialog::accept);
    edtID->setFocus();
    // The reader finds members while the box is open; without a reader the box alone.
    m_finger.FindClientBackGround([this](const QString& aClientID) { FingerFound(aClientID); });
}

TClientFindForm::~TClientFindForm()
{
    // The search callback captures this, so it is ended before the dialog's members go.
    m_finger.EndFingerVerify();
}

QString TClientFindForm::Text() const
{
    return edtID->text();
}

void TClientFindForm::FingerFound(const QString& aClientID)
{
    // An empty number leaves the box open and its text as typed.
    if (aClientID.isEmpty())
        return;
    // The text goes in before accept(), because FindClient reads it once exec() returns.
    edtID->setText(aClientID);
    accept();
}

void TClientFindForm::FindClient(QWidget* aOwner)
{
    if (!CheckRightShowMessage(6))
        return;
    bool created = false;
    // exec() below runs an event loop in which the browser may be destroyed; the QPointer then
    // turns null and the result is dropped.
    QPointer<TClientBrowseForm> browser = TClientBrowseForm::Ensure(aOwner, &created);
    // A browser that was already open keeps its present list here.
    if (created)
        browser->SetFindValue(u"-1"_s);
    browser->showMaximized();
    TClientFindForm find(aOwner);
    if (find.exec() == QDialog::Accepted && browser)
        browser->SetFindValue(find.Text());
}
