#include "RemindNotesFrm.h"
#include "RemindSchemeLogic.h"
#include "RoomSetupParts.h"
#include "RoomSetupRules.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "SharedLookups.h"
#include "WindowServices.h"
#include "WorkerQueueQueryWidgets.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TRemindNotesForm::TRemindNotesForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"RemindNotesForm"_s);
    setWindowTitle(u"提醒处理日志"_s);
    cxccbShop = new TCheckComboBox(this);
    cxccbShop->setObjectName(u"cxccbShop"_s);
    cxccbShop->setMinimumWidth(220);
    const auto dateBox = [this] {
        auto* d = new QDateEdit(this);
        d->setDisplayFormat(u"yyyy-MM-dd"_s);
        d->setCalendarPopup(true);
        return d;
    };
    dtpStart = dateBox();
    dtpEnd = dateBox();
    edtWorkerID = new QLineEdit(this);
    edtWorkerID->setObjectName(u"edtWorkerID"_s);
    edtWorkerID->setMaximumWidth(120);
    grdNotes = new TDataSetGrid(&cdsRemindNotes, this);
    grdNotes->model()->setColumns({{u"F_DATETIME"_s, u"日期"_s},
                                   {u"F_WORKERID"_s, u"员工"_s},
                                   {u"F_TYPE"_s, u"提醒类型"_s},
                                   {u"F_ROOMID"_s, u"房间编号"_s},
                                   {u"F_SHOPID"_s, u"店号"_s},
                                   {u"F_REMARK"_s, u"备注"_s}});
    grdNotes->model()->setFooters({{u"F_DATETIME"_s, TGridFooter::Count, u"合计:0"_s}});
    grdNotes->updateStrips();
    m_layouts.Add(*grdNotes, u"GridIni/MinisterStatisticsForm.ini"_s);
    grdNotes->setObjectName(u"grdNotes"_s);
    grdNotes->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    btnQuery = new QPushButton(u"查询(&F)"_s, this);
    btnPrint = new QPushButton(u"打印表格"_s, this);
    btnClose = new QPushButton(u"返回(&R)"_s, this);
    for (QPushButton* b : {btnQuery, btnPrint, btnClose})
        b->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"店号"_s, this));
    top->addWidget(cxccbShop);
    top->addWidget(new QLabel(u"日期"_s, this));
    top->addWidget(dtpStart);
    top->addWidget(new QLabel(u"至"_s, this));
    top->addWidget(dtpEnd);
    top->addWidget(new QLabel(u"工号"_s, this));
    top->addWidget(edtWorkerID);
    top->addWidget(btnQuery);
    top->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnPrint);
    buttons->addWidget(btnClose);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(grdNotes, 1);
    root->addLayout(buttons);
    resize(1000, 600);

    guardedConnect(btnQuery, &QPushButton::clicked, this, &TRemindNotesForm::QueryClick);
    connect(edtWorkerID, &QLineEdit::returnPressed, this,
            [this] { runGuarded(u"TRemindNotesForm.Query"_s, [this] { QueryClick(); }); });
    connect(btnPrint, &QPushButton::clicked, this, [this] {
        if (const auto& preview = windowServices().printPreview)
            preview(*grdNotes);
    });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
}

void TRemindNotesForm::PresetPeriod(const QDateTime& aNow)
{
    const QTime start = QTime::fromString(WorkerQueueStartTime(), u"hh:mm:ss"_s);
    const QTime end = QTime::fromString(WorkerQueueEndTime(), u"hh:mm:ss"_s);
    const auto [from, to] = RoomSetupRules::QueueDay(start.isValid() ? start : QTime(0, 0),
                                                     end.isValid() ? end : QTime(23, 59, 59), aNow);
    dtpStart->setDate(from.date());
    dtpEnd->setDate(to.date());
}

void TRemindNotesForm::showEvent(QShowEvent* aEvent)
{
    TBaseForm::showEvent(aEvent);
    if (m_shown)
        return;
    m_shown = true;
    runGuarded(u"TRemindNotesForm.Show"_s, [this] {
        FillShopCheckCombo(cxccbShop);
        PresetPeriod(Clock::currentDateTime());
        QueryClick();
    });
    QTimer::singleShot(0, this, [this] { edtWorkerID->setFocus(); });
}

void TRemindNotesForm::QueryClick()
{
    cdsRemindNotes.SetData(TRemindSchemeLogic::ReadNotes(
        dtpStart->date().toString(u"yyyy-MM-dd"_s), dtpEnd->date().toString(u"yyyy-MM-dd"_s),
        RoomSetupParts::ChosenShops(cxccbShop), edtWorkerID->text()));
    if (TField* worker = cdsRemindNotes.FindField(u"F_WORKERID"))
        worker->OnGetText = [](TField& f, QString& text, bool) {
            text = f.IsNull() ? QString() : FindWorkerIDByArchivesID(f.AsString());
        };
    if (TField* kind = cdsRemindNotes.FindField(u"F_TYPE"))
        kind->OnGetText = [](TField& f, QString& text, bool) {
            text = f.IsNull() ? QString() : RoomSetupRules::NoteKindName(f.AsInteger());
        };
    if (TField* room = cdsRemindNotes.FindField(u"F_ROOMID"))
        room->OnGetText = [](TField& f, QString& text, bool) {
            text = f.IsNull() ? QString() : GetRoomShowIDByID(f.AsString());
        };
    grdNotes->model()->refresh();
}
