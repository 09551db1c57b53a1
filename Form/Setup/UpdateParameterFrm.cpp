#include "UpdateParameterFrm.h"

#include "AppInfo.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "UpdateParameterLogic.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
enum UpdateParameterMessage
{
    upmData = 1,
    upmFailed = 2,
};
const QString kUpdateParameterPoll = u"ParameterUpdatePoll"_s;
} // namespace

TUpdateParameterForm::TUpdateParameterForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"UpdateParameterForm"_s);
    setWindowTitle(u"分机更新参数列表"_s);
    grdMain = new TDataSetGrid(&cdsMain, this);
    grdMain->setObjectName(u"grdMain"_s);
    grdMain->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdMain->view()->horizontalHeader()->setStretchLastSection(true);
    grdMain->model()->setColumns({{u"F_LASTTIME"_s, u"更新时间"_s},
                                  {u"F_PROJECTNAME"_s, u"程序"_s},
                                  {u"F_VALUE"_s, u"更新值"_s},
                                  {u"F_IsUpdate"_s, u"是否更新"_s}});
    grdMain->model()->setFooters({{u"F_LASTTIME"_s, TGridFooter::Count, u"合计:0"_s}});
    grdMain->updateStrips();
    for (const auto& [column, width] : {std::pair{0, 160}, {1, 220}, {2, 200}})
        grdMain->view()->setColumnWidth(column, width);
    lblState = new QLabel(this);
    lblState->setObjectName(u"lblState"_s);
    btnEnter = new QPushButton(u"更 新"_s, this);
    btnEnter->setObjectName(u"btnEnter"_s);
    btnEnter->setAutoDefault(false);
    btnClose = new QPushButton(u"关 闭"_s, this);
    btnClose->setObjectName(u"btnClose"_s);
    btnClose->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblState, 1);
    buttons->addWidget(btnEnter);
    buttons->addWidget(btnClose);
    auto* root = new QVBoxLayout(this);
    root->addWidget(grdMain, 1);
    root->addLayout(buttons);
    guardedConnect(btnEnter, &QPushButton::clicked, this, &TUpdateParameterForm::btnEnterClick);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    tmrMain = new QTimer(this);
    tmrMain->setInterval(kPollMs);
    connect(tmrMain, &QTimer::timeout, this, &TUpdateParameterForm::LoadParameterUpdateData);
    tmrMain->start();
    resize(640, 420);
    LoadParameterUpdateData();
}

TUpdateParameterForm::~TUpdateParameterForm()
{
    tmrMain->stop();
    if (!m_poll.isNull())
        m_poll.cancel();
}

bool TUpdateParameterForm::IsPolling() const
{
    return !m_poll.isNull() && !m_poll.isFinished();
}

void TUpdateParameterForm::LoadParameterUpdateData()
{
    // One poll at a time: a slow server must not pile up calls every two seconds.
    if (IsPolling())
        return;
    m_poll = OmniEventMonitor()->run(
        kUpdateParameterPoll, {{u"ShopID"_s, gShopID}}, [](TTaskContext& c) {
            try {
                const OleVariant data =
                    TUpdateParameterLogic::Fetch(c.param(u"ShopID"_s).toString());
                c.post(upmData, QVariant::fromValue(data));
            } catch (const std::exception& e) {
                c.post(upmFailed, QString::fromUtf8(e.what()));
            }
        });
}

void TUpdateParameterForm::loadPacket(const OleVariant& aPacket)
{
    // The row the user looks at stays current across the refresh.
    const int autoID = cdsMain.Active() && !cdsMain.IsEmpty()
                           ? cdsMain.FieldByName(u"F_AUTOID"_s)->AsInteger()
                           : -1;
    cdsMain.Close();
    cdsMain.SetData(aPacket);
    cdsMain.Open();
    if (TField* f = cdsMain.FindField(u"F_IsUpdate"_s))
        f->OnGetText = [](TField& aSender, QString& aText, bool) {
            aText = aSender.AsInteger() == 1 ? u"√"_s : QString();
        };
    if (autoID >= 0)
        cdsMain.Locate(u"F_AUTOID"_s, OleVariant(autoID));
    lblState->clear();
}

void TUpdateParameterForm::OmniEventMonitorTaskMessage(const TBackgroundTask& aTask, int aId,
                                                       const QVariant& aValue)
{
    TBaseForm::OmniEventMonitorTaskMessage(aTask, aId, aValue);
    if (aTask.name() != kUpdateParameterPoll)
        return;
    if (aId == upmData && aValue.canConvert<OleVariant>())
        loadPacket(aValue.value<OleVariant>());
    else if (aId == upmFailed)
        // Shown beside the buttons, not in a box: the next tick tries again.
        lblState->setText(u"读取失败: "_s + aValue.toString());
}

void TUpdateParameterForm::OmniEventMonitorTaskTerminated(const TBackgroundTask& aTask)
{
    TBaseForm::OmniEventMonitorTaskTerminated(aTask);
    if (aTask == m_poll)
        m_poll = {};
}

void TUpdateParameterForm::btnEnterClick()
{
    if (MsgBox(TUpdateParameterLogic::Question(), msgBoxCaption(),
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return;
    const QString failure = TUpdateParameterLogic::Push(gShopID);
    if (!failure.isEmpty()) {
        MsgBox(failure, msgBoxCaption(), MB::ICONINFORMATION);
        return;
    }
    LoadParameterUpdateData();
}
