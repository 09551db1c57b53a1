#include "WorkerSkillFrm.h"
#include "WorkerFormParts.h"

#include "AppInfo.h"
#include "ControlRoutines.h"
#include "Exception.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "SharedLookups.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace worker_skill_form {

TDataSetGrid* itemGrid(TClientDataSet* aList, QWidget* aParent)
{
    auto* grid = new TDataSetGrid(aList, aParent);
    grid->model()->setColumns({{u"F_SHOWID"_s, u"项目编号"_s},
                               {u"F_GoodsNAME"_s, u"名称"_s},
                               {u"F_HEADSHIPNAME"_s, u"排钟职务"_s},
                               {u"F_SHOPID"_s, u"店号"_s}});
    grid->model()->setFooters({{u"F_SHOWID"_s, TGridFooter::Count, u"合计:0"_s}});
    grid->updateStrips();
    grid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->view()->setSelectionMode(QAbstractItemView::SingleSelection);
    return grid;
}

} // namespace worker_skill_form

namespace F = worker_skill_form;

TWorkerSkillForm::TWorkerSkillForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"WorkerSkillForm"_s);
    setWindowTitle(u"技师技能查询管理"_s);
    cxLookupComboBoxWorker = new QComboBox(this);
    cxLookupComboBoxWorker->setObjectName(u"cxLookupComboBoxWorker"_s);
    cxLookupComboBoxWorker->setMinimumWidth(260);
    edtSearch = new QLineEdit(this);
    edtSearch->setObjectName(u"edtSearch"_s);
    edtSearch->setPlaceholderText(u"快速查询技师工号"_s);
    edtSearch->setToolTip(u"快速查询技师工号"_s);
    edtSearch->setMaximumWidth(200);
    grdCanGoods = F::itemGrid(&m_logic.cdsCanGoods, this);
    grdCannotGoods = F::itemGrid(&m_logic.cdsCannotGoods, this);
    btnAdd = new QPushButton(u">"_s, this);
    btnAddAll = new QPushButton(u">>"_s, this);
    btnDelete = new QPushButton(u"<"_s, this);
    btnDeleteAll = new QPushButton(u"<<"_s, this);
    btnSave = new QPushButton(u"保存(&S)"_s, this);
    btnSave->setObjectName(u"bbtnSave"_s);
    auto* btnClose = new QPushButton(u"返回(&R)"_s, this);
    pnlSaved = WorkerFormParts::SavedTip(this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"技师:"_s, this));
    top->addWidget(cxLookupComboBoxWorker);
    top->addSpacing(16);
    top->addWidget(new QLabel(u"工号:"_s, this));
    top->addWidget(edtSearch);
    top->addStretch(1);
    auto* canBox = new QGroupBox(u"会做的项目"_s, this);
    (new QVBoxLayout(canBox))->addWidget(grdCanGoods);
    auto* cannotBox = new QGroupBox(u"不会做的项目"_s, this);
    (new QVBoxLayout(cannotBox))->addWidget(grdCannotGoods);
    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    for (QPushButton* b : {btnAdd, btnAddAll, btnDelete, btnDeleteAll}) {
        b->setFixedWidth(56);
        middle->addWidget(b);
    }
    middle->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addWidget(canBox, 1);
    body->addLayout(middle);
    body->addWidget(cannotBox, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(pnlSaved);
    bottom->addStretch(1);
    bottom->addWidget(btnSave);
    bottom->addWidget(btnClose);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addLayout(body, 1);
    root->addLayout(bottom);

    connect(cxLookupComboBoxWorker, &QComboBox::currentIndexChanged, this,
            [this] { runGuarded(u"TWorkerSkillForm.WorkerChange"_s, [this] { LoadSkills(); }); });
    connect(cxLookupComboBoxWorker, &QComboBox::activated, this, [this] { edtSearch->clear(); });
    connect(edtSearch, &QLineEdit::returnPressed, this,
            [this] { runGuarded(u"TWorkerSkillForm.Find"_s, [this] { FindWorker(); }); });
    connect(btnAdd, &QPushButton::clicked, this, [this] { AddClick(false); });
    connect(btnAddAll, &QPushButton::clicked, this, [this] { AddClick(true); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { DeleteClick(false); });
    connect(btnDeleteAll, &QPushButton::clicked, this, [this] { DeleteClick(true); });
    connect(grdCanGoods->view(), &QTableView::doubleClicked, this, [this] { AddClick(false); });
    connect(grdCannotGoods->view(), &QTableView::doubleClicked, this,
            [this] { DeleteClick(false); });
    connect(btnSave, &QPushButton::clicked, this,
            [this] { runGuarded(u"TWorkerSkillForm.Save"_s, [this] { SaveData(); }); });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    resize(1000, 640);
}

void TWorkerSkillForm::SetWorkerID(const QString& aWorkerID)
{
    edtSearch->setText(aWorkerID);
    FWorkerID = GetArchivesIDByWorkerID(aWorkerID);
}

void TWorkerSkillForm::showEvent(QShowEvent* aEvent)
{
    TBaseForm::showEvent(aEvent);
    if (m_shown)
        return;
    m_shown = true;
    runGuarded(u"TWorkerSkillForm.Show"_s, [this] {
        LoadQueueWorkers();
        // The chooser loads the skills when it takes the worker; without one, a number
        // given by the opener is reported as outside the queue.
        if (cxLookupComboBoxWorker->currentIndex() < 0 && !edtSearch->text().isEmpty())
            LoadSkills();
    });
    edtSearch->setFocus();
}

void TWorkerSkillForm::fillChooser()
{
    const QSignalBlocker block(cxLookupComboBoxWorker);
    cxLookupComboBoxWorker->clear();
    TClientDataSet& workers = m_logic.cdsQueueWorker;
    for (workers.First(); !workers.Eof(); workers.Next())
        cxLookupComboBoxWorker->addItem(
            u"%1  %2  %3  %4"_s.arg(workers.FieldByName(u"F_ID")->AsString(),
                                    workers.FieldByName(u"F_NAME")->AsString(),
                                    workers.FieldByName(u"F_SEX")->AsString(),
                                    workers.FieldByName(u"F_SHOPID")->AsString()),
            workers.FieldByName(u"F_ArchivesID")->AsString());
    cxLookupComboBoxWorker->setCurrentIndex(-1);
}

void TWorkerSkillForm::chooseWorker(const QString& aArchivesID)
{
    const int at = aArchivesID.isEmpty() ? -1 : cxLookupComboBoxWorker->findData(aArchivesID);
    if (at >= 0 && at == cxLookupComboBoxWorker->currentIndex())
        LoadSkills();
    else
        cxLookupComboBoxWorker->setCurrentIndex(at); // loads the skills when it changes
}

void TWorkerSkillForm::LoadQueueWorkers()
{
    m_logic.LoadQueueWorkers(gShopID);
    fillChooser();
    if (!FWorkerID.isEmpty() && cxLookupComboBoxWorker->findData(FWorkerID) >= 0)
        chooseWorker(FWorkerID);
}

void TWorkerSkillForm::LoadSkills()
{
    if (cxLookupComboBoxWorker->currentIndex() < 0) {
        MsgBox(u"员工["_s + edtSearch->text() + u"]未加入排钟队列,无法获取技能数据!"_s,
               MB::ICONINFORMATION);
        edtSearch->clear();
        edtSearch->setFocus();
        return;
    }
    m_logic.LoadSkills(cxLookupComboBoxWorker->currentData().toString());
    refreshLists();
}

void TWorkerSkillForm::FindWorker()
{
    const QString archives = GetArchivesIDByWorkerID(edtSearch->text().trimmed());
    if (archives.isEmpty()) {
        MsgBox(u"输入的工号不存在!"_s, MB::ICONINFORMATION);
        edtSearch->clear();
        edtSearch->setFocus();
        return;
    }
    FWorkerID = archives;
    if (cxLookupComboBoxWorker->findData(archives) >= 0) {
        chooseWorker(archives);
    } else {
        {
            const QSignalBlocker block(cxLookupComboBoxWorker);
            cxLookupComboBoxWorker->setCurrentIndex(-1);
        }
        m_logic.Clear();
        refreshLists();
        if (!edtSearch->text().isEmpty())
            LoadSkills();
    }
    edtSearch->selectAll();
}

void TWorkerSkillForm::followGrid(TDataSetGrid* aGrid)
{
    const QModelIndex current = aGrid->view()->currentIndex();
    TClientDataSet* data = aGrid->model()->DataSet();
    TClientDataSet& shown = aGrid->model()->cursor();
    if (!current.isValid() || current.row() >= shown.RecordCount())
        return;
    shown.SetRecNo(current.row() + 1);
    const TBookmark at = shown.GetBookmark();
    if (data->BookmarkValid(at))
        data->GotoBookmark(at);
}

void TWorkerSkillForm::AddClick(bool aAll)
{
    if (!aAll)
        followGrid(grdCanGoods);
    m_logic.MoveToCannot(aAll);
    refreshLists();
}

void TWorkerSkillForm::DeleteClick(bool aAll)
{
    if (!aAll)
        followGrid(grdCannotGoods);
    m_logic.MoveToCan(aAll);
    refreshLists();
}

void TWorkerSkillForm::refreshLists()
{
    for (TDataSetGrid* grid : {grdCanGoods, grdCannotGoods}) {
        grid->model()->refresh();
        if (grid->model()->rowCount() > 0)
            grid->view()->setCurrentIndex(grid->model()->index(0, 0));
    }
}

void TWorkerSkillForm::SaveData()
{
    if (!m_logic.HasChanges())
        return;
    QString message;
    if (!m_logic.Save(message)) {
        MsgBox(u"保存信息时有错误产生，请检查！"_s + message, MB::ICONINFORMATION);
        return;
    }
    FlashSavedTip(pnlSaved, QColor(255, 0, 0), 1000);
}
