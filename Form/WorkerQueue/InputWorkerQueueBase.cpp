/*
 * Runs the dialog the pickers share: it loads the technicians, narrows the list, marks rows and
 * passes a double-clicked one to the board. A picker's constructor creates its own controls,
 * lblCurHeadShip among them, then calls buildCommon and after it FormCreate. The first show runs
 * FormShow, which sets the starting filter and only then attaches the picker's events. Each change
 * of filter goes through Refilter, which updates the logic's dataset and then the grid. The select
 * button merely accepts the dialog; the checks stay in the dataset.
 */
#include "InputWorkerQueueBase.h"

#include "AppInfo.h"
#include "GuardedConnect.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TInputWorkerQueueBaseForm::TInputWorkerQueueBaseForm(
    TInputWorkerQueueLogic::THeadShipCondition aCondition, QWidget* parent)
    : TBaseForm(parent), m_logic(aCondition)
{
    setWindowTitle(u"选择技师"_s);
}

TInputWorkerQueueBaseForm::~TInputWorkerQueueBaseForm() = default;

// Must run before FormCreate, which uses the grid and may disable the controls made here.
void TInputWorkerQueueBaseForm::buildCommon(QVBoxLayout* aGridBox, QLayout* aOptions,
                                            QLayout* aButtons)
{
    chkMan = new QCheckBox(u"男"_s, this);
    chkMan->setObjectName(u"chkMan"_s);
    chkWoman = new QCheckBox(u"女"_s, this);
    chkWoman->setObjectName(u"chkWoman"_s);
    chkHideWorkerQueue = new QCheckBox(u"隐藏已排员工"_s, this);
    chkHideWorkerQueue->setObjectName(u"chkHideWorkerQueue"_s);
    chkSelectAll = new QCheckBox(u"全选"_s, this);
    chkSelectAll->setObjectName(u"chkSelectAll"_s);
    for (QCheckBox* c : {chkMan, chkWoman, chkHideWorkerQueue, chkSelectAll})
        aOptions->addWidget(c);
    bbtnSelect = new QPushButton(u"确定选择(&A)"_s, this);
    bbtnSelect->setObjectName(u"bbtnSelect"_s);
    bbtnExit = new QPushButton(u"返回(&R)"_s, this);
    bbtnExit->setObjectName(u"bbtnExit"_s);
    aButtons->addWidget(bbtnSelect);
    aButtons->addWidget(bbtnExit);

    dbgehWorker = new TDataSetGrid(&m_logic.cdsWorker, this);
    dbgehWorker->setObjectName(u"dbgehWorker"_s);
    aGridBox->addWidget(dbgehWorker, 1);

    // chkMan and chkWoman get no handler here; their state is read whenever Refilter runs, and a
    // picker that wants an immediate effect connects them itself.
    guardedConnect(chkHideWorkerQueue, &QCheckBox::clicked, this,
                   &TInputWorkerQueueBaseForm::Refilter);
    guardedConnect(chkSelectAll, &QCheckBox::clicked, this,
                   &TInputWorkerQueueBaseForm::chkSelectAllClick);
    guardedConnect(bbtnSelect, &QPushButton::clicked, this, [this] { accept(); });
    guardedConnect(bbtnExit, &QPushButton::clicked, this, [this] { reject(); });
    guardedConnect(dbgehWorker->view(), &QAbstractItemView::doubleClicked, this,
                   [this](const QModelIndex& i) {
                       if (i.isValid())
                           dbgehWorkerDblClick(i.row());
                   });
}

// Called from the picker's constructor and not from this class's own, because fillHeadShips and
// enableOwn are pure virtual here and need the picker's controls to exist.
void TInputWorkerQueueBaseForm::FormCreate()
{
    m_logic.Create(gShopID);
    TDataSetModel* model = dbgehWorker->model();
    model->setColumns({{u"f_flag"_s, u"选择"_s, {}, true, true},
                       {u"F_ID"_s, u"工号"_s},
                       {u"F_NAME"_s, u"姓名"_s},
                       {u"F_SEX"_s, u"性别"_s},
                       {u"F_HEADSHIPID"_s, u"职务编号"_s},
                       {u"F_HEADSHIPNAME"_s, u"职务"_s},
                       {u"F_STATE"_s, u"状态"_s},
                       {u"F_SHOPID"_s, u"店号"_s},
                       {u"F_HEADSHIPFLAG"_s, u"职务标记"_s},
                       {u"F_STATE2"_s, u"在岗"_s}});
    // The target is asked for at each call, so after a change of queue a refresh is enough to
    // recolour the rows. A row set without the archive field is treated as an empty number.
    model->setRowColor(
        [this](TClientDataSet& row) -> std::optional<QColor> {
            const TField* f = row.FindField(u"F_ARCHIVESID");
            return m_logic.RowColor(f ? f->AsString() : QString(), TargetName());
        },
        QColor(Qt::black));
    // Each column as wide as its longest text (a headship's name reads whole); the last takes
    // what is left of the dialog.
    dbgehWorker->view()->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    dbgehWorker->view()->horizontalHeader()->setStretchLastSection(true);
    if (m_logic.HasHeadShips())
        fillHeadShips(m_logic.HeadShipNames());
    if (!m_logic.HasWorkers())
        enableAll(false);
}

// bbtnExit is left out on purpose of the list, so the dialog can be left even when everything else
// is off.
void TInputWorkerQueueBaseForm::enableAll(bool aOn)
{
    for (QWidget* w : std::initializer_list<QWidget*>{chkSelectAll, chkHideWorkerQueue, chkMan,
                                                      chkWoman, bbtnSelect, dbgehWorker})
        w->setEnabled(aOn);
    enableOwn(aOn);
}

void TInputWorkerQueueBaseForm::showEvent(QShowEvent* event)
{
    TBaseForm::showEvent(event);
    // A window gets a show event each time it reappears. Without the flag, a later show would
    // reset the headship checks the user has made.
    if (!m_shown) {
        m_shown = true;
        runGuarded(u"TInputWorkerQueueForm.FormShow"_s, [this] { FormShow(); });
    }
}

void TInputWorkerQueueBaseForm::FormShow()
{
    // Without headships there is no target queue, so only the way out remains and receives the
    // focus.
    if (!m_logic.HasHeadShips()) {
        enableAll(false);
        bbtnExit->setFocus();
        return;
    }
    // The order matters: Refilter reads the checks that checkOnly sets, and the events are
    // attached last so that this preparation does not trigger them.
    checkOnly(TargetName());
    lblCurHeadShip->setText(TargetName());
    Refilter();
    attachEvents();
    dbgehWorker->setFocus();
}

void TInputWorkerQueueBaseForm::Refilter()
{
    m_logic.Refilter(CheckedHeadShips(), chkMan->isChecked(), chkWoman->isChecked(),
                     chkHideWorkerQueue->isChecked(), TargetName());
    // The filter is changed on the dataset, so the grid's model has to be told to read the rows
    // again.
    dbgehWorker->model()->refresh();
}

// Replaces the user's own headship checks with the new target alone before filtering.
void TInputWorkerQueueBaseForm::TargetChanged()
{
    checkOnly(TargetName());
    lblCurHeadShip->setText(TargetName());
    Refilter();
}

void TInputWorkerQueueBaseForm::dbgehWorkerDblClick(int aRow)
{
    TClientDataSet& w = m_logic.cdsWorker;
    if (!m_logic.HasWorkers() || aRow < 0 || aRow >= w.RecordCount())
        return;
    // Grid rows count from 0 and record numbers from 1: row 0 is record 1, and row 4 is record 5.
    w.SetRecNo(aRow + 1);
    m_logic.AddCurrent(TargetName());
    // Adding changes the queue, so the colours must be renewed, and with chkHideWorkerQueue ticked
    // a worker now queued drops out of the list.
    Refilter();
}

void TInputWorkerQueueBaseForm::chkSelectAllClick()
{
    m_logic.SelectAll(chkSelectAll->isChecked());
    dbgehWorker->model()->refresh();
}
