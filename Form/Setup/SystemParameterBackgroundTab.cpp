// "后台服务配置": the switches of the background-service jobs, kept by control name in the
// store file the background-service window restores.
#include "SystemParameterEditFrm.h"

#include "MessageBox.h"
#include "ParameterRecord.h"
#include "StationSetupGateway.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace ParameterEdit;

// Builds the controls only; their states come from LoadBackgroundSetting. The object names are the
// storage keys by which loading and saving find each control, so renaming one cuts it off from its
// stored state.
QWidget* TSystemParameterEdiTForm::buildBackgroundTab()
{
    auto* page = new QWidget;
    page->setObjectName(u"tsBackgroundService"_s);
    auto* outer = new QVBoxLayout(page);
    auto* panel = new QGroupBox(u"后台服务"_s, page);
    panel->setToolTip(u"必须有权限才能勾选"_s);
    outer->addWidget(panel, 1);
    auto* grid = new QGridLayout(panel);
    int row = 0;
    // A box in column 0 takes the next free row and moves the counter on. Any other column would
    // place it beside the box added just before, on row - 1.
    auto box = [&](const QString& aName, const QString& aCaption, int aColumn = 0) {
        auto* b = new QCheckBox(aCaption, panel);
        b->setObjectName(aName);
        grid->addWidget(b, aColumn == 0 ? row : row - 1, aColumn);
        if (aColumn == 0)
            ++row;
        return b;
    };
    // Must follow directly after the box it belongs to. cbChangedWorker takes row 0 and leaves row
    // at 1, so its button lands on row - 1, which is 0.
    auto timeButton = [&](TStationSetupGateway::QueueTimeWindow aWindow, const QString& aName) {
        auto* b = new QPushButton(u"时间设置"_s, panel);
        b->setObjectName(aName);
        grid->addWidget(b, row - 1, 1, Qt::AlignLeft);
        connect(b, &QPushButton::clicked, this,
                [this, aWindow] { TStationSetupGateway::OpenQueueTimes(this, aWindow); });
    };
    box(u"cbChangedWorker"_s, u"启用自动换技师"_s);
    timeButton(TStationSetupGateway::QueueTimeWindow::WaitingTimeForAutoChangedWorker,
               u"btnChangedWorkerTime"_s);
    box(u"cbAutomaticLeave"_s, u"启用自动请假"_s);
    box(u"cbAutomaticEndLeave"_s, u"启用自动销假"_s);
    box(u"cbWalkthrough"_s, u"启用自动预排"_s);
    box(u"cbAutoChangePriorCheckout"_s, u"启用预结完成转结账"_s);
    box(u"cbAutoWorkerQueue"_s, u"自动整理排钟"_s);
    timeButton(TStationSetupGateway::QueueTimeWindow::AutoWorkerQueueTime,
               u"btnAutoWorkerQueueTime"_s);
    box(u"cbAutoRemind"_s, u"启用自动提醒"_s);
    box(u"cbUpdateSchdule"_s, u"启用班次上下班点自动更新班次"_s);
    box(u"chkTeaPrint"_s, u"打印茶水提醒信息"_s);
    // Kept in a member because the constructor and the restore button switch its enabled state
    // apart from its tick.
    chkOpenAutoSMSFee = box(u"chkOpenAutoSMSFee"_s, u"启用自动扣短信月费"_s);
    // Remembers the height of the left side before the counter starts again at 0 for the boxes in
    // column 2.
    const int split = row;
    row = 0;
    auto column = [&](const QString& aName, const QString& aCaption) {
        auto* b = new QCheckBox(aCaption, panel);
        b->setObjectName(aName);
        grid->addWidget(b, row++, 2);
        return b;
    };
    // Names and captions are paired by index, so both lists need the same length. The first choice
    // is ticked until a stored state says otherwise.
    auto radios = [&](const QStringList& aNames, const QStringList& aCaptions) {
        auto* line = new QWidget(panel);
        auto* l = new QHBoxLayout(line);
        // The left margin indents the choices below the check box they refine.
        l->setContentsMargins(24, 0, 0, 0);
        // One group per line, so choosing in one line leaves the other line alone. The line widget
        // owns the group.
        auto* group = new QButtonGroup(line);
        for (qsizetype i = 0; i < aNames.size(); ++i) {
            auto* r = new QRadioButton(aCaptions[i], line);
            r->setObjectName(aNames[i]);
            r->setChecked(i == 0);
            group->addButton(r);
            l->addWidget(r);
        }
        l->addStretch(1);
        grid->addWidget(line, row++, 2);
    };
    column(u"cbAutoSpeak"_s, u"启用未起钟自动提醒"_s);
    radios({u"rbSendAll"_s, u"rbAutoSendToXunLing"_s, u"rbAutoSpeak"_s},
           {u"全部"_s, u"手表"_s, u"语音"_s});
    column(u"chkAutoSendXunlingTimeOut"_s, u"启用超时提醒发送手表信息"_s);
    radios({u"rbSelectAllTimeOut"_s, u"rbTimeOutTea"_s, u"rbTimeOutCall"_s},
           {u"全部"_s, u"茶水"_s, u"呼叫"_s});
    column(u"cbAutoChangeDestineWorkerState"_s, u"启用自动更新技师预约状态"_s);
    column(u"chkTeaRizivToSpeak"_s, u"茶水提醒播报语音"_s);
    column(u"chkSendMessageToWeiXin"_s, u"启动发送消息到微信平台"_s);
    column(u"chkAutoPrintWorkerGoods"_s, u"启用自动打印到钟技师项目核对单"_s);
    column(u"chkAutoPromoteClient"_s, u"启用自动升级会员卡"_s);
    cbAutoCheckoutWhenDown = column(u"cbAutoCheckoutWhenDown"_s, u"启用预结下钟转结账"_s);
    column(u"cbCheckPrint"_s, u"启用线上结账自动打印"_s);
    // The left side fills 10 rows and the right side 11, so row 11, the first empty one, takes the
    // spare height and the boxes stay together at the top.
    grid->setRowStretch(std::max(row, split), 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnMinimumWidth(1, 110);

    auto* bar = new QHBoxLayout;
    outer->addLayout(bar);
    bar->addStretch(1);
    auto* restore = new QPushButton(u"还 原(&R)"_s, page);
    restore->setObjectName(u"btnBackgroundRestore"_s);
    auto* save = new QPushButton(u"保存配置"_s, page);
    save->setObjectName(u"btnBackgroundSave"_s);
    auto* back = new QPushButton(u"返回(&R)"_s, page);
    back->setObjectName(u"btnBackgroundReturn"_s);
    bar->addWidget(restore);
    bar->addWidget(save);
    bar->addWidget(back);
    connect(restore, &QPushButton::clicked, this, [this] {
        LoadBackgroundSetting();
        // The constructor leaves this box disabled; after a restore the shop parameter decides
        // whether it can be changed.
        chkOpenAutoSMSFee->setEnabled(gShopWorkerQueueParameter.IsAutoSMSMonthFee);
    });
    connect(save, &QPushButton::clicked, this, [this] { SaveBackgroundSetting(); });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    return page;
}

void TSystemParameterEdiTForm::LoadBackgroundSetting()
{
    // The store decides which controls are touched: a stored name without a control is ignored,
    // and a control without a stored state keeps the one it has.
    const QHash<QString, bool> states = LoadBackgroundSwitches(ProgramFolder());
    for (auto it = states.constBegin(); it != states.constEnd(); ++it) {
        // Searches the whole window, so a control of that name on another tab is set too. For
        // radio buttons the hash order does not matter: ticking one clears its neighbours, and
        // clearing the ticked one of an exclusive group has no effect.
        if (auto* b = findChild<QAbstractButton*>(it.key()))
            b->setChecked(*it);
    }
}

void TSystemParameterEdiTForm::SaveBackgroundSetting()
{
    QHash<QString, bool> states;
    // Saving goes by the fixed list of names, not by the controls on the page, so a new switch has
    // to be in that list to be kept. A name without a control is left out of the stored set.
    for (const QString& name : BackgroundSwitchNames()) {
        if (auto* b = findChild<QAbstractButton*>(name))
            states.insert(name, b->isChecked());
    }
    SaveBackgroundSwitches(ProgramFolder(), states);
    MsgBox(u"保存配置成功！"_s, msgBoxCaption(), MB::ICONINFORMATION);
}
