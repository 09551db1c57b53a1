#include "OKCANCL2.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QPointer<TOKRightDlg>& openDialog()
{
    static QPointer<TOKRightDlg> dialog;
    return dialog;
}

void paintState(QLabel* label, bool ok)
{
    label->setText(TOKRightDlgLogic::stateText(ok));
    label->setStyleSheet(u"color: %1"_s.arg(TOKRightDlgLogic::stateColor(ok).name()));
}

} // namespace

QString TOKRightDlgLogic::stateText(bool aOk)
{
    return aOk ? u"连接正常"_s : u"连接异常"_s;
}

QColor TOKRightDlgLogic::stateColor(bool aOk)
{
    return aOk ? QColor(0, 128, 0) : QColor(255, 0, 0);
}

QString TOKRightDlgLogic::advice(bool aIsLocalOk, bool aNeedRemote, bool aIsRemoteOk)
{
    if (!aIsLocalOk)
        return u"本地服务器连接异常, 请检查本地SNAP服务器"_s;
    if (aNeedRemote && !aIsRemoteOk)
        return u"连接远程服务器异常, 请检查您的网络是否正常"_s;
    return QString();
}

TOKRightDlg::TOKRightDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"OKRightDlg"_s);
    setWindowTitle(u"数据连接状态"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(u"操作:"_s, this), 0, 0);
    Label2 = new QLabel(this);
    Label2->setObjectName(u"Label2"_s);
    grid->addWidget(Label2, 0, 1);
    grid->addWidget(new QLabel(u"本地服务器:"_s, this), 1, 0);
    lblLocalState = new QLabel(this);
    lblLocalState->setObjectName(u"lblLocalState"_s);
    grid->addWidget(lblLocalState, 1, 1);
    lblRemoteCaption = new QLabel(u"远程服务器:"_s, this);
    lblRemoteCaption->setObjectName(u"lblRemoteCaption"_s);
    grid->addWidget(lblRemoteCaption, 2, 0);
    lblRemoteState = new QLabel(this);
    lblRemoteState->setObjectName(u"lblRemoteState"_s);
    grid->addWidget(lblRemoteState, 2, 1);
    Label7 = new QLabel(this);
    Label7->setObjectName(u"Label7"_s);
    Label7->setStyleSheet(u"color: #0000ff"_s);
    OKBtn = new QPushButton(u"知道了"_s, this);
    OKBtn->setObjectName(u"OKBtn"_s);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(Label7);
    layout->addWidget(OKBtn, 0, Qt::AlignRight);
}

TOKRightDlg::~TOKRightDlg()
{
    if (openDialog() == this)
        openDialog() = nullptr;
}

void TOKRightDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Label2->setText(ActionName);
    lblRemoteCaption->setVisible(NeedRemote);
    lblRemoteState->setVisible(NeedRemote);
    paintState(lblLocalState, IsLocalOk);
    paintState(lblRemoteState, IsRemoteOk);
    Label7->setText(TOKRightDlgLogic::advice(IsLocalOk, NeedRemote, IsRemoteOk));
}

TOKRightDlg* ShowConnectionStateDialog(const QString& aActionName, bool aIsLocalOk,
                                       bool aNeedRemote, bool aIsRemoteOk)
{
    if (TOKRightDlg* open = openDialog().data())
        delete open;
    auto* dialog = new TOKRightDlg;
    openDialog() = dialog;
    dialog->ActionName = aActionName;
    dialog->IsLocalOk = aIsLocalOk;
    dialog->NeedRemote = aNeedRemote;
    dialog->IsRemoteOk = aIsRemoteOk;
    dialog->show();
    return dialog;
}

TOKRightDlg* connectionStateDialog()
{
    return openDialog().data();
}
