#include "ChangeTheWatchFrm.h"

#include "DispatchFrm.h"

#include "AppInfo.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "SharedLookups.h"
#include "proxies/WorkerQueueRuleClient.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

TChangeTheWatchForm::TChangeTheWatchForm(QWidget* parent) : TBaseForm(parent)
{
    SetEnterMovesFocus(true);
    setObjectName(u"ChangeTheWatchForm"_s);
    setWindowTitle(u"交换值班"_s);
    SetOriginCaption(windowTitle());
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(u"值班技师"_s, this), 0, 0);
    edtTheWatchWorker = new QLineEdit(this);
    edtTheWatchWorker->setObjectName(u"edtTheWatchWorker"_s);
    grid->addWidget(edtTheWatchWorker, 0, 1);
    grid->addWidget(new QLabel(u"替班技师"_s, this), 1, 0);
    edtReplaceWorker = new QLineEdit(this);
    edtReplaceWorker->setObjectName(u"edtReplaceWorker"_s);
    grid->addWidget(edtReplaceWorker, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOK = new QPushButton(u"确定"_s, this);
    btnOK->setObjectName(u"btnOK"_s);
    btnOK->setAutoDefault(false);
    btnCancel = new QPushButton(u"取消"_s, this);
    btnCancel->setObjectName(u"btnCancel"_s);
    btnCancel->setAutoDefault(false);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    grid->addLayout(buttons, 2, 0, 1, 2);
    guardedConnect(btnOK, &QPushButton::clicked, this, &TChangeTheWatchForm::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(300);
}

QString TChangeTheWatchForm::TheWatchWorker() const
{
    return edtTheWatchWorker->text();
}

void TChangeTheWatchForm::SetTheWatchWorker(const QString& aNumber)
{
    edtTheWatchWorker->setText(aNumber);
    // With the technician on watch given, the cashier types the one taking over.
    (aNumber.isEmpty() ? edtTheWatchWorker : edtReplaceWorker)->setFocus();
}

void TChangeTheWatchForm::btnOKClick()
{
    const QString watch = edtTheWatchWorker->text().trimmed();
    const QString replace = edtReplaceWorker->text().trimmed();
    if (watch.isEmpty()) {
        MsgBox(u"请输入值班技师"_s, MB::ICONINFORMATION);
        edtTheWatchWorker->setFocus();
        return;
    }
    if (replace.isEmpty()) {
        MsgBox(u"请输入替班技师"_s, MB::ICONINFORMATION);
        edtReplaceWorker->setFocus();
        return;
    }
    QString shop = ShopId ? ShopId() : TDispatchBoardLink::FilterBoard(parentWidget()).CurShopId;
    if (shop.isEmpty())
        shop = gShopID;
    QString message;
    const bool done = TWorkerQueueRuleClient().ChangedTheWatchByDynamicQueue(
        shop, GetArchivesIDByWorkerID(watch), GetArchivesIDByWorkerID(replace), message);
    if (done) {
        edtTheWatchWorker->clear();
        edtReplaceWorker->clear();
        edtTheWatchWorker->setFocus();
    }
    MsgBox(message, MB::ICONINFORMATION);
}

