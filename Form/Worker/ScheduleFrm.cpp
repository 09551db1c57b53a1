#include "ScheduleFrm.h"

#include "AppInfo.h"
#include "FieldLinks.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

// The shop whose rows a window shows: the station's, another with right 23; a station of no
// shop has no choice and reads with an empty shop.
QComboBox* scShopChooser(QWidget* aParent, TClientDataSet& aShops)
{
    auto* box = new QComboBox(aParent);
    box->setObjectName(u"cxlcbShopId"_s);
    box->addItem(QString(), QString());
    if (aShops.Active()) {
        TClientDataSet walk;
        walk.CloneCursor(&aShops, true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            const QString id = walk.FieldByName(u"F_ID"_s)->AsString().trimmed();
            box->addItem(id + u' ' + walk.FieldByName(u"F_NAME"_s)->AsString().trimmed(), id);
        }
    }
    if (!gShopID.isEmpty()) {
        // The station's shop is offered even before the shared shop list is loaded.
        if (box->findData(gShopID) < 0)
            box->addItem(gShopID, gShopID);
        box->setCurrentIndex(box->findData(gShopID));
    }
    box->setEnabled(!gShopID.isEmpty() && HasRightChar(gPopedomValue, 23));
    return box;
}

// The label placed beside a field's control.
QLabel* scLabelOf(QWidget* aFields, QWidget* aControl)
{
    for (QLabel* l : aFields->findChildren<QLabel*>())
        if (l->buddy() == aControl)
            return l;
    return nullptr;
}

// The frame's button, with the window's own handler instead of the frame's.
template <class F> void scRewire(QPushButton* aButton, QWidget* aWindow, F aHandler)
{
    QObject::disconnect(aButton, &QPushButton::clicked, nullptr, nullptr);
    guardedConnect(aButton, &QPushButton::clicked, aWindow, aHandler);
}

} // namespace

TScheduleForm::TScheduleForm(QWidget* parent)
    : TRecordEditorForm(parent, std::make_unique<TScheduleLogic>(),
                        {.name = u"ScheduleForm"_s,
                         .caption = u"班次管理"_s,
                         .columns = {{u"F_ID"_s, u"编号"_s},
                                     {u"F_NAME"_s, u"名称"_s},
                                     {u"F_TYPE"_s, u"类型"_s},
                                     {u"F_TIME"_s, u"上班时间"_s},
                                     {u"F_TIMEOFF"_s, u"下班时间"_s},
                                     {u"F_DISTANCEMINUTE"_s, u"上下班最小间隔(分)"_s},
                                     {u"F_OUTTIME"_s, u"外出起始时间"_s},
                                     {u"F_OUTTIMEOFF"_s, u"外出截止时间"_s},
                                     {u"F_OUTDISTANCEMINUTE"_s, u"外出最小间隔(分)"_s},
                                     {u"F_ScheduleTimename"_s, u"考勤时段"_s},
                                     {u"F_QUEUEINDEX"_s, u"排钟序列"_s},
                                     {u"F_SHOPID"_s, u"店号"_s},
                                     {u"F_REMARK"_s, u"备注"_s}},
                         .codeLabel = u"编号"_s,
                         .codeLength = 10,
                         .fieldColumns = 3,
                         .keyTable = {},
                         .orderButtons = false})
{
    TScheduleLogic& logic = Logic();
    logic.Scheduled = gShopWorkerQueueParameter.AttendanceMode;
    TRecordFields* f = Fields();
    dbeName = f->AddEdit(u"名称"_s, u"dbeName"_s, u"F_NAME"_s, 20);
    cbbType = new QComboBox(this);
    cbbType->setObjectName(u"cbbType"_s);
    cbbType->addItems({u"上班"_s, u"下班"_s, u"上下班"_s});
    if (!logic.Scheduled)
        cbbType->addItem(u"外出"_s);
    f->Links()->link(cbbType, u"F_TYPE"_s);
    f->AddControl(u"类型"_s, cbbType);
    dbeTime = new QLineEdit(this);
    dbeTime->setObjectName(u"dbeTime"_s);
    f->Links()->link(dbeTime, u"F_TIME"_s);
    f->AddControl(logic.Scheduled ? u"上班时间"_s : u"时间"_s, dbeTime);
    lblTime = scLabelOf(f, dbeTime);
    dbeTimeOff = f->AddEdit(u"下班时间"_s, u"dbeTimeOff"_s, u"F_TIMEOFF"_s, 8);
    dbeDistanceMinute =
        f->AddEdit(u"上下班最小间隔(分)"_s, u"dbeDistanceMinute"_s, u"F_DISTANCEMINUTE"_s, 6);
    dbeOutTime = f->AddEdit(u"外出起始时间"_s, u"dbeOutTime"_s, u"F_OUTTIME"_s, 8);
    dbeOutTimeOff = f->AddEdit(u"外出截止时间"_s, u"dbeOutTimeOff"_s, u"F_OUTTIMEOFF"_s, 8);
    dbeOutDistanceMinute =
        f->AddEdit(u"外出最小间隔(分)"_s, u"dbeOutDistanceMinute"_s, u"F_OUTDISTANCEMINUTE"_s, 6);
    if (gShopWorkerQueueParameter.WorkerQueueType == 1)
        dbeWorkerQueueSchedule =
            f->AddEdit(u"排钟班次"_s, u"dbeWorkerQueueSchedule"_s, u"F_WORKERQUEUESHEDULEID"_s, 10);
    lcbbScheduleTime = f->AddLookup(u"考勤时段"_s, u"lcbbScheduleTime"_s, u"F_SCHEDULETIMEAUTOID"_s,
                                    logic.cdsScheduleTime, u"F_AUTOID"_s, u"F_NAME"_s);
    dbeQueueIndex = f->AddEdit(u"排钟序列"_s, u"dbeQueueIndex"_s, u"F_QUEUEINDEX"_s, 6);
    lcbbShop = f->AddLookup(u"店号"_s, u"lcbbShop"_s, u"F_SHOPID"_s, logic.cdsShop);
    lcbbShop->setEnabled(RecordFrame::RecordShopEnabled(113));
    dbeRemark = f->AddEdit(u"备注"_s, u"dbeRemark"_s, u"F_REMARK"_s, 200);
    cxlcbShopId = scShopChooser(this, logic.cdsShop);
    f->AddControl(u"选择门店"_s, cxlcbShopId);
    logic.Shop = [this] { return cxlcbShopId->currentData().toString(); };

    scRewire(bbtnAdd, this, [this] { AppendSchedule(); });
    scRewire(bbtnSave, this, [this] { SaveSchedules(); });
    scRewire(bbtnDelete, this, [this] { DeleteSchedule(); });
    guardedConnect(cbbType, &QComboBox::currentTextChanged, this, [this] { showType(); });
    guardedConnect(cxgdMain->view()->selectionModel(), &QItemSelectionModel::currentRowChanged,
                   this, [this] { showType(); });
    guardedConnect(cxlcbShopId, &QComboBox::currentIndexChanged, this,
                   [this] { bbtnRefreshClick(); });
    resize(1000, 620);
    Open();
    showType();
}

TScheduleForm::~TScheduleForm() = default;

QWidget* TScheduleForm::NewRowFocus() const
{
    return dbeID;
}

void TScheduleForm::showType()
{
    if (Logic().Scheduled || !lblTime)
        return;
    const bool both = cbbType->currentText() == u"上下班"_s;
    lblTime->setText(both ? u"上班时间"_s : u"时间"_s);
    dbeTimeOff->setVisible(both);
    if (QLabel* label = scLabelOf(Fields(), dbeTimeOff))
        label->setVisible(both);
    if (TField* time = Logic().Rows().FindField(u"F_TIME"))
        time->SetDisplayLabel(both ? u"上班时间"_s : u"时间"_s);
}

void TScheduleForm::AppendSchedule()
{
    bbtnAddClick();
    TClientDataSet& rows = Logic().Rows();
    if (rows.Active() && rows.State() == dsInsert)
        rows.FieldByName(u"F_ID")->Clear();
    Fields()->Links()->refresh();
    dbeID->setFocus();
}

bool TScheduleForm::SaveSchedules()
{
    const TClientDataSet& rows = Logic().Rows();
    if (rows.Active() && !rows.IsEmpty() && dbeID->text().trimmed().isEmpty()) {
        dbeID->setFocus();
        MsgBox(u"请输入班次编号！"_s, MB::ICONINFORMATION);
        return false;
    }
    return bbtnSaveClick();
}

bool TScheduleForm::DeleteSchedule()
{
    if (Logic().Rows().State() != dsInsert)
        cxgdMain->gotoCurrentRow();
    const bool deleted = Logic().DeleteOnServer();
    cxgdMain->model()->refresh();
    Fields()->Links()->refresh();
    return deleted;
}

TScheduleTimeForm::TScheduleTimeForm(QWidget* parent)
    : TRecordEditorForm(parent, std::make_unique<TScheduleTimeLogic>(),
                        {.name = u"ScheduleTimeForm"_s,
                         .caption = u"考勤时段管理"_s,
                         .columns = {{u"F_AUTOID"_s, u"系统编号"_s},
                                     {u"F_NAME"_s, u"名称"_s},
                                     {u"F_ONSTARTTIME"_s, u"上班开始"_s, u"上班时段"_s},
                                     {u"F_ONENDTIME"_s, u"上班结束"_s, u"上班时段"_s},
                                     {u"F_OFFSTARTTIME"_s, u"下班开始"_s, u"下班时段"_s},
                                     {u"F_OFFENDTIME"_s, u"下班结束"_s, u"下班时段"_s},
                                     {u"F_ONCOSTMINUTE"_s, u"记上班迟到分钟"_s},
                                     {u"F_OFFCOSTMINUTE"_s, u"记下班早退分钟"_s},
                                     {u"F_SHOPID"_s, u"店号"_s}},
                         .codeLabel = u"系统编号"_s,
                         .codeLength = 10,
                         .fieldColumns = 2,
                         .keyTable = {},
                         .orderButtons = false})
{
    TScheduleTimeLogic& logic = Logic();
    TRecordFields* f = Fields();
    dbeName = f->AddEdit(u"名称"_s, u"dbeName"_s, u"F_NAME"_s, 20);
    dbeOnStart = f->AddEdit(u"上班开始"_s, u"dbeOnStart"_s, u"F_ONSTARTTIME"_s, 8);
    dbeOnEnd = f->AddEdit(u"上班结束"_s, u"dbeOnEnd"_s, u"F_ONENDTIME"_s, 8);
    dbeOffStart = f->AddEdit(u"下班开始"_s, u"dbeOffStart"_s, u"F_OFFSTARTTIME"_s, 8);
    dbeOffEnd = f->AddEdit(u"下班结束"_s, u"dbeOffEnd"_s, u"F_OFFENDTIME"_s, 8);
    dbeOnCostMinute =
        f->AddEdit(u"上班迟到大于(分钟记迟到)"_s, u"dbeOnCostMinute"_s, u"F_ONCOSTMINUTE"_s, 6);
    dbeOffCostMinute =
        f->AddEdit(u"下班早退大于(分钟记早退)"_s, u"dbeOffCostMinute"_s, u"F_OFFCOSTMINUTE"_s, 6);
    lcbbShop = f->AddLookup(u"店号"_s, u"lcbbShop"_s, u"F_SHOPID"_s, logic.cdsShop);
    lcbbShop->setEnabled(RecordFrame::RecordShopEnabled(113));
    cxlcbShopId = scShopChooser(this, logic.cdsShop);
    f->AddControl(u"选择门店"_s, cxlcbShopId);
    logic.Shop = [this] { return cxlcbShopId->currentData().toString(); };
    // The key is the server's.
    dbeID->setEnabled(false);
    cxgdMain->model()->setFooters({{u"F_AUTOID"_s, TGridFooter::Count, u"合计:0"_s}});
    cxgdMain->updateStrips();
    scRewire(bbtnSave, this, [this] { SaveScheduleTimes(); });
    guardedConnect(cxlcbShopId, &QComboBox::currentIndexChanged, this,
                   [this] { bbtnRefreshClick(); });
    resize(900, 560);
    Open();
}

TScheduleTimeForm::~TScheduleTimeForm() = default;

QWidget* TScheduleTimeForm::NewRowFocus() const
{
    return dbeName;
}

bool TScheduleTimeForm::SaveScheduleTimes()
{
    const TClientDataSet& rows = Logic().Rows();
    if (rows.Active() && !rows.IsEmpty() && dbeName->text().trimmed().isEmpty()) {
        dbeName->setFocus();
        MsgBox(u"请输入班次时段名称！"_s, MB::ICONINFORMATION);
        return false;
    }
    return bbtnSaveClick();
}
