#include "UserEditFrm.h"

#include "AppInfo.h"
#include "GuardedConnect.h"
#include "MessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using UserRights::TEditMode;

TUserEdiTForm::TUserEdiTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"UserEdiTForm"_s);
    setWindowTitle(u"用户编辑"_s);
    SetEnterMovesFocus(true);
    lblName = new QLabel(u"用 户 名"_s, this);
    edtName = new QLineEdit(this);
    edtName->setObjectName(u"edtName"_s);
    edtName->setMaxLength(20);
    const auto passwordBox = [this](const QString& aName) {
        auto* e = new QLineEdit(this);
        e->setObjectName(aName);
        e->setEchoMode(QLineEdit::Password);
        e->setMaxLength(50);
        return e;
    };
    edtPassword = passwordBox(u"edtPassword"_s);
    edtCheckPassword = passwordBox(u"edtCheckPassword"_s);
    lblPasswordCount = new QLabel(u"0"_s, this);
    lblCheckCount = new QLabel(u"0"_s, this);
    cbbRole = new QComboBox(this);
    cbbRole->setObjectName(u"cbbRole"_s);
    cbbRole->setEditable(true);
    cbbShop = new QComboBox(this);
    cbbShop->setObjectName(u"cbbShop"_s);
    btnOK = new QPushButton(u"确定(&O)"_s, this);
    btnOK->setObjectName(u"btnOK"_s);
    btnCancel = new QPushButton(u"取消&C"_s, this);
    btnCancel->setObjectName(u"btnCancel"_s);

    auto* grid = new QGridLayout;
    const auto row = [&](int r, const QString& aLabel, QWidget* aBox, QWidget* aCount) {
        auto* label = r == 0 ? lblName : new QLabel(aLabel, this);
        grid->addWidget(label, r, 0);
        grid->addWidget(aBox, r, 1);
        QList<QWidget*> widgets{label, aBox};
        if (aCount) {
            grid->addWidget(aCount, r, 2);
            widgets << aCount;
        }
        return widgets;
    };
    m_nameRow = row(0, {}, edtName, nullptr);
    m_passwordRows = row(1, u"密    码"_s, edtPassword, lblPasswordCount) +
                     row(2, u"检验密码"_s, edtCheckPassword, lblCheckCount);
    m_roleRow = row(3, u"选择角色"_s, cbbRole, nullptr);
    m_shopRow = row(4, u"店    号"_s, cbbShop, nullptr);
    grid->setColumnMinimumWidth(1, 220);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* root = new QVBoxLayout(this);
    root->addLayout(grid);
    root->addStretch(1);
    root->addLayout(buttons);
    resize(380, 240);

    // The live character counts of the passwords.
    connect(edtPassword, &QLineEdit::textChanged, this,
            [this](const QString& t) { lblPasswordCount->setText(QString::number(t.size())); });
    connect(edtCheckPassword, &QLineEdit::textChanged, this,
            [this](const QString& t) { lblCheckCount->setText(QString::number(t.size())); });
    guardedConnect(btnOK, &QPushButton::clicked, this, [this] {
        if (OkClick())
            accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    SetMode(TEditMode::AddUser);
}

void TUserEdiTForm::SetMode(TEditMode aMode)
{
    m_mode = aMode;
    setWindowTitle(UserRights::EditCaption(aMode));
    const bool role = aMode == TEditMode::AddRole || aMode == TEditMode::RenameRole;
    lblName->setText(role ? u"角 色 名"_s : u"用 户 名"_s);
    const bool name = aMode != TEditMode::ChangeShop && aMode != TEditMode::ChangeRole;
    for (QWidget* w : std::as_const(m_nameRow))
        w->setVisible(name);
    for (QWidget* w : std::as_const(m_passwordRows))
        w->setVisible(aMode == TEditMode::AddUser);
    m_roleShown = aMode == TEditMode::AddUser || aMode == TEditMode::ChangeRole;
    for (QWidget* w : std::as_const(m_roleRow))
        w->setVisible(m_roleShown);
    // The shop box: a user's, on a station that has a shop.
    const bool shop =
        (aMode == TEditMode::AddUser && !gShopID.isEmpty()) || aMode == TEditMode::ChangeShop;
    for (QWidget* w : std::as_const(m_shopRow))
        w->setVisible(shop);
    cbbShop->setEnabled(!gShopID.isEmpty());
    // The dialog as tall as the boxes the mode shows.
    layout()->activate();
    resize(std::max(width(), 380), sizeHint().height());
    QTimer::singleShot(0, this, [this] {
        if (edtName->isVisible())
            edtName->setFocus();
        else if (m_roleShown)
            cbbRole->setFocus();
        else
            cbbShop->setFocus();
    });
}

void TUserEdiTForm::LoadRoleData(const QStringList& aRoles, const QStringList& aAllNames,
                                 const QString& aCurrentRole)
{
    cbbRole->clear();
    cbbRole->addItem(QString());
    cbbRole->addItems(aRoles);
    m_allNames = aAllNames;
    m_currentRole = aCurrentRole;
    cbbRole->setCurrentText(aCurrentRole);
}

void TUserEdiTForm::HideRoleBox()
{
    m_roleShown = false;
    for (QWidget* w : std::as_const(m_roleRow))
        w->hide();
    layout()->activate();
    resize(std::max(width(), 380), sizeHint().height());
}

void TUserEdiTForm::LoadShopList(const QStringList& aShopIDs, const QString& aShop)
{
    cbbShop->clear();
    cbbShop->addItems(aShopIDs);
    cbbShop->setCurrentIndex(std::max(0, int(aShopIDs.indexOf(aShop))));
}

QString TUserEdiTForm::Name() const
{
    return edtName->text().trimmed();
}

QString TUserEdiTForm::Password() const
{
    return edtPassword->text().trimmed();
}

QString TUserEdiTForm::Role() const
{
    return m_roleShown ? cbbRole->currentText().trimmed() : QString();
}

QString TUserEdiTForm::Shop() const
{
    return cbbShop->currentText().trimmed();
}

bool TUserEdiTForm::OkClick()
{
    UserRights::TEditInput input;
    input.name = edtName->text();
    input.password = edtPassword->text();
    input.checkPassword = edtCheckPassword->text();
    input.role = m_roleShown ? cbbRole->currentText() : QString();
    input.currentRole = m_currentRole;
    input.knownNames = m_allNames;
    const auto refusal = UserRights::CheckEdit(m_mode, input);
    if (!refusal)
        return true;
    MsgBox(refusal->message, MB::ICONINFORMATION);
    switch (refusal->focus) {
    case UserRights::TEditField::Name:
        edtName->setFocus();
        break;
    case UserRights::TEditField::Password:
        edtPassword->setFocus();
        break;
    case UserRights::TEditField::CheckPassword:
        edtCheckPassword->setFocus();
        break;
    case UserRights::TEditField::Role:
        cbbRole->setFocus();
        break;
    case UserRights::TEditField::None:
        break;
    }
    return false;
}
