#include "ChangePrimaryKeyFrm.h"

#include "Exception.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "WindowServices.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TChangePrimaryKeyForm::TChangePrimaryKeyForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"ChangePrimaryKeyForm"_s);
    setWindowTitle(u"主键修改界面"_s);
    SetOriginCaption(windowTitle());
    resize(360, 180);
    m_heading = new QLabel(this);
    m_heading->setObjectName(u"lblHeading"_s);
    QFont bold = m_heading->font();
    bold.setBold(true);
    m_heading->setFont(bold);
    m_editOldKey = new QLineEdit(this);
    m_editOldKey->setObjectName(u"editOldKey"_s);
    m_editOldKey->setReadOnly(true);
    m_lblNewKey = new QLabel(u"新编号"_s, this);
    m_editNewKey = new QLineEdit(this);
    m_editNewKey->setObjectName(u"editNewKey"_s);
    m_btnOK = new QPushButton(u"确定"_s, this);
    m_btnOK->setObjectName(u"btnOK"_s);
    m_btnOK->setAutoDefault(false);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(u"原编号"_s, this), 0, 0);
    grid->addWidget(m_editOldKey, 0, 1);
    grid->addWidget(m_lblNewKey, 1, 0);
    grid->addWidget(m_editNewKey, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addLayout(grid);
    layout->addWidget(m_btnOK, 0, Qt::AlignRight);
    guardedConnect(m_btnOK, &QPushButton::clicked, this, &TChangePrimaryKeyForm::btnOKClick);
}

void TChangePrimaryKeyForm::SetOldKey(const QString& aValue)
{
    if (aValue.isEmpty())
        return;
    FOldKey = aValue;
    m_editOldKey->setText(aValue);
}

void TChangePrimaryKeyForm::SetTableName(const QString& aValue)
{
    if (!aValue.isEmpty())
        FTableName = aValue;
}

void TChangePrimaryKeyForm::SetPrimaryName(const QString& aValue)
{
    if (!aValue.isEmpty())
        FPrimaryName = aValue;
}

void TChangePrimaryKeyForm::SetFormName(const QString& aValue)
{
    if (aValue.isEmpty())
        return;
    FFormName = aValue;
    m_heading->setText(u"<"_s + aValue + u">编号修改"_s);
}

void TChangePrimaryKeyForm::showEvent(QShowEvent* event)
{
    TBaseForm::showEvent(event);
    m_editNewKey->setFocus();
}

void TChangePrimaryKeyForm::keyPressEvent(QKeyEvent* event)
{
    // Enter moves on to the next control, as on the station's other entry windows.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (focusWidget() == m_btnOK)
            btnOKClick();
        else
            focusNextChild();
        return;
    }
    TBaseForm::keyPressEvent(event);
}

void TChangePrimaryKeyForm::btnOKClick()
{
    const QString newKey = m_editNewKey->text();
    if (newKey.isEmpty()) {
        MsgBox(m_lblNewKey->text() + u"不能为空"_s, msgBoxCaption(), MB::ICONINFORMATION);
        m_editNewKey->setFocus();
        return;
    }
    if (newKey == FOldKey) {
        MsgBox(u"新老编号不能相同，请检查"_s, msgBoxCaption(), MB::ICONINFORMATION);
        m_editNewKey->setFocus();
        return;
    }
    const QString remark = FOldKey + u"改为:"_s + newKey;
    QString message;
    try {
        const auto& updateIDByTable = windowServices().updateIDByTable;
        if (!updateIDByTable)
            throw Exception(u"服务未就绪"_s);
        if (updateIDByTable(FTableName, FPrimaryName, FOldKey, newKey, FFormName, remark,
                              message)) {
            MsgBox(u"修改成功!"_s, msgBoxCaption(), MB::ICONINFORMATION);
            FNewKey = newKey;
            accept();
            return;
        }
        MsgBox(u"修改失败，有可能新编号已经存在或老编号不存在，请检查！\r"_s + message,
               msgBoxCaption(), MB::ICONINFORMATION);
    } catch (const Exception& e) {
        MsgBox(u"修改失败,请检查!\r"_s + e.message(), msgBoxCaption(), MB::ICONINFORMATION);
    } catch (const std::exception& e) {
        MsgBox(u"修改失败,请检查!\r"_s + exceptionMessage(e), msgBoxCaption(), MB::ICONINFORMATION);
    }
    m_editNewKey->setFocus();
}
