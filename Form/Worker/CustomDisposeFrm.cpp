#include "CustomDisposeFrm.h"

#include "AppInfo.h"
#include "BatchDisposeRule.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "Exception.h"
#include "MessageBox.h"
#include "grid/DataSetGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimeEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace custom_dispose_frm {

QTime timeOf(const TField* aField)
{
    return aField && !aField->IsNull() ? aField->AsDateTime().toDateTime().time() : QTime();
}

void fillShifts(QComboBox* aBox, TClientDataSet& aShifts)
{
    aBox->clear();
    for (aShifts.First(); !aShifts.Eof(); aShifts.Next())
        aBox->addItem(u"%1 %2 %3"_s.arg(aShifts.FieldByName(u"F_ID")->AsString(),
                                        aShifts.FieldByName(u"F_NAME")->AsString(),
                                        aShifts.FieldByName(u"F_TYPE")->AsString()),
                      aShifts.FieldByName(u"F_ID")->AsString());
}

QDateEdit* dateBox(QWidget* aParent)
{
    auto* box = new QDateEdit(aParent);
    box->setDisplayFormat(u"yyyy-MM-dd"_s);
    box->setCalendarPopup(true);
    return box;
}

QTimeEdit* timeBox(QWidget* aParent)
{
    auto* box = new QTimeEdit(aParent);
    box->setDisplayFormat(u"HH:mm"_s);
    return box;
}

} // namespace custom_dispose_frm

// ---- the list ----

TCustomDisposeForm::TCustomDisposeForm(QWidget* parent) : TBaseForm(parent)
{
    setWindowTitle(u"自定义班次"_s);
    cbShop = new QComboBox(this);
    cbShop->addItem(gShopID);
    cbShop->setEnabled(!gShopID.isEmpty());
    deDate = custom_dispose_frm::dateBox(this);
    deDate->setDate(BusinessDate(Clock::currentDateTime(), BusinessStartTime(), BusinessEndTime()));
    auto* add = new QPushButton(u"新增(&A)"_s, this);
    auto* edit = new QPushButton(u"编辑(&E)"_s, this);
    auto* remove = new QPushButton(u"删除(&D)"_s, this);
    auto* refresh = new QPushButton(u"刷新(&F)"_s, this);
    auto* back = new QPushButton(u"返回(&R)"_s, this);
    grid = new TDataSetGrid(&m_rows, this);
    grid->model()->setColumns({{u"F_WORKERID"_s, u"档案号"_s},
                               {u"F_WORKERNAME"_s, u"姓名"_s},
                               {u"F_STARTTIME"_s, u"上班时间"_s},
                               {u"F_ENDTIME"_s, u"下班时间"_s},
                               {u"F_SHOPID"_s, u"店号"_s},
                               {u"F_SCHEDULENAME"_s, u"班次"_s},
                               {u"F_TIME"_s, u"原上班时间"_s},
                               {u"F_TIMEOFF"_s, u"原下班时间"_s},
                               {u"F_DATETIME"_s, u"日期"_s},
                               {u"F_CONTROLDATETIME"_s, u"处理时间"_s},
                               {u"F_WORKERSHOWID"_s, u"工号"_s}});
    grid->model()->setFooters({{u"F_WORKERID"_s, TGridFooter::Count, u"合计:0"_s}});
    grid->updateStrips();
    grid->view()->setColumnWidth(9, 180);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"店号"_s, this));
    top->addWidget(cbShop);
    top->addWidget(new QLabel(u"日期"_s, this));
    top->addWidget(deDate);
    top->addStretch();
    for (QPushButton* b : {add, edit, remove, refresh, back})
        top->addWidget(b);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(grid, 1);
    connect(add, &QPushButton::clicked, this, [this] { AddClick(); });
    connect(edit, &QPushButton::clicked, this, [this] { EditClick(); });
    connect(remove, &QPushButton::clicked, this, [this] { DeleteClick(); });
    connect(refresh, &QPushButton::clicked, this, [this] { LoadData(); });
    connect(back, &QPushButton::clicked, this, [this] { close(); });
    resize(1366, 768);
}

void TCustomDisposeForm::Open(QWidget* aOwner)
{
    TCustomDisposeForm form(aOwner);
    form.exec();
}

QDate TCustomDisposeForm::BusinessDate(const QDateTime& aNow, const QString& aStart,
                                       const QString& aEnd)
{
    const QTime start = QTime::fromString(aStart.left(8), u"HH:mm:ss"_s).isValid()
                            ? QTime::fromString(aStart.left(8), u"HH:mm:ss"_s)
                            : QTime::fromString(aStart.left(5), u"HH:mm"_s);
    const QTime end = QTime::fromString(aEnd.left(8), u"HH:mm:ss"_s).isValid()
                          ? QTime::fromString(aEnd.left(8), u"HH:mm:ss"_s)
                          : QTime::fromString(aEnd.left(5), u"HH:mm"_s);
    if (start.isValid() && end.isValid() && start >= end && aNow.time() <= end)
        return aNow.date().addDays(-1);
    return aNow.date();
}

void TCustomDisposeForm::showEvent(QShowEvent* aEvent)
{
    TBaseForm::showEvent(aEvent);
    if (m_shown)
        return;
    m_shown = true;
    LoadData();
    deDate->setFocus();
}

void TCustomDisposeForm::LoadData()
{
    try {
        m_rows.SetData(
            TCustomShifts::ByDate(deDate->date().toString(u"yyyy-MM-dd"_s), cbShop->currentText()));
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::ICONERROR);
    }
    grid->model()->refresh();
}

void TCustomDisposeForm::AddClick()
{
    TBatchCustomDisposeForm form(this);
    form.Load();
    form.exec();
    LoadData();
}

void TCustomDisposeForm::EditClick()
{
    const QList<int> rows = grid->selectedRows();
    if (m_rows.IsEmpty() || rows.isEmpty())
        return;
    grid->model()->cursor().SetRecNo(rows.first() + 1);
    TCustomDisposeEditForm form(this);
    form.SetID(grid->model()->cursor().FieldByName(u"F_ID")->AsString());
    form.exec();
    LoadData();
}

bool TCustomDisposeForm::DeleteClick()
{
    const QList<int> rows = grid->selectedRows();
    if (m_rows.IsEmpty() || rows.isEmpty())
        return false;
    grid->model()->cursor().SetRecNo(rows.first() + 1);
    const QString id = grid->model()->cursor().FieldByName(u"F_ID")->AsString();
    if (MsgBox(u"您真的要删除该记录吗？"_s, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return false;
    QString message;
    bool deleted = false;
    try {
        deleted = TCustomShifts::Delete(id, message);
    } catch (const std::exception& e) {
        message = exceptionMessage(e);
    }
    if (!deleted) {
        MsgBox(u"删除失败！"_s + message, MB::ICONERROR);
        return false;
    }
    if (m_rows.Locate(u"F_ID"_s, OleVariant(id))) {
        m_rows.Delete();
        m_rows.MergeChangeLog();
    }
    grid->model()->refresh();
    return true;
}

// ---- the batch window ----

TBatchCustomDisposeForm::TBatchCustomDisposeForm(QWidget* parent) : TBaseForm(parent)
{
    setWindowTitle(u"批量自定义班次"_s);
    SetEnterMovesFocus(true);
    TChosenWorkers::Create(m_chosen);
    deDate = custom_dispose_frm::dateBox(this);
    cbQuick = new QComboBox(this);
    cbQuick->addItems({u"今日"_s, u"明日"_s});
    edtWorkerID = new QLineEdit(this);
    auto* find = new QPushButton(u"查找"_s, this);
    cbShift = new QComboBox(this);
    teStart = custom_dispose_frm::timeBox(this);
    teEnd = custom_dispose_frm::timeBox(this);
    grid = new TDataSetGrid(&m_chosen, this);
    grid->model()->setColumns({{u"F_ID"_s, u"工号"_s},
                               {u"F_NAME"_s, u"姓名"_s},
                               {u"F_SEX"_s, u"性别"_s},
                               {u"F_ARCHIVESID"_s, u"档案号"_s}});
    auto* remove = new QPushButton(u"删除"_s, this);
    auto* clear = new QPushButton(u"清空"_s, this);
    auto* save = new QPushButton(u"保存(&S)"_s, this);
    auto* close = new QPushButton(u"关闭"_s, this);
    chkKeep = new QCheckBox(u"不清空已选员工(当次有效)"_s, this);
    pnlTip = new QFrame(this);
    auto* tipText = new QLabel(u"恭喜,保存成功"_s, pnlTip);
    (new QHBoxLayout(pnlTip))->addWidget(tipText);
    pnlTip->hide();

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(u"选择排班时间"_s, this), 0, 0);
    form->addWidget(deDate, 0, 1);
    form->addWidget(cbQuick, 0, 2);
    form->addWidget(new QLabel(u"输入工号"_s, this), 1, 0);
    form->addWidget(edtWorkerID, 1, 1);
    form->addWidget(find, 1, 2);
    form->addWidget(new QLabel(u"修改到班次"_s, this), 2, 0);
    form->addWidget(cbShift, 2, 1, 1, 2);
    form->addWidget(new QLabel(u"上班时间"_s, this), 3, 0);
    form->addWidget(teStart, 3, 1);
    form->addWidget(new QLabel(u"下班时间"_s, this), 4, 0);
    form->addWidget(teEnd, 4, 1);
    auto* listBar = new QHBoxLayout;
    listBar->addWidget(new QLabel(u"已选职工"_s, this));
    listBar->addStretch();
    listBar->addWidget(remove);
    listBar->addWidget(clear);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(chkKeep);
    bottom->addWidget(pnlTip);
    bottom->addStretch();
    bottom->addWidget(save);
    bottom->addWidget(close);
    auto* main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addLayout(listBar);
    main->addWidget(grid, 1);
    main->addLayout(bottom);

    connect(find, &QPushButton::clicked, this, [this] { FindClick(); });
    connect(edtWorkerID, &QLineEdit::returnPressed, this, [this] { FindClick(); });
    connect(cbQuick, &QComboBox::activated, this, [this] {
        deDate->setDate(Clock::currentDate().addDays(cbQuick->currentIndex() == 1 ? 1 : 0));
    });
    connect(cbShift, &QComboBox::currentIndexChanged, this, [this] { ShiftChanged(); });
    connect(remove, &QPushButton::clicked, this, [this] {
        if (!m_chosen.IsEmpty())
            m_chosen.Delete();
        grid->model()->refresh();
    });
    connect(clear, &QPushButton::clicked, this, [this] {
        m_chosen.EmptyDataSet();
        grid->model()->refresh();
    });
    connect(save, &QPushButton::clicked, this, [this] { SaveClick(); });
    connect(close, &QPushButton::clicked, this, [this] { reject(); });
    resize(640, 560);
}

void TBatchCustomDisposeForm::Load()
{
    try {
        m_shifts.SetData(TCustomShifts::Shifts(gShopID));
        m_workers.SetData(TCustomShifts::AttendanceWorkers(gShopID));
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::ICONERROR);
    }
    if (m_shifts.Active())
        custom_dispose_frm::fillShifts(cbShift, m_shifts);
    deDate->setDate(Clock::currentDate().addDays(cbQuick->currentIndex() == 1 ? 1 : 0));
    edtWorkerID->setFocus();
}

void TBatchCustomDisposeForm::ShiftChanged()
{
    const QString id = cbShift->currentData().toString();
    if (id.isEmpty() || !m_shifts.Locate(u"F_ID"_s, OleVariant(id)))
        return;
    teStart->setTime(custom_dispose_frm::timeOf(m_shifts.FindField(u"F_TIME")));
    teEnd->setTime(custom_dispose_frm::timeOf(m_shifts.FindField(u"F_TIMEOFF")));
}

void TBatchCustomDisposeForm::FindClick()
{
    edtWorkerID->setFocus();
    if (!TChosenWorkers::Add(m_workers, m_chosen, edtWorkerID->text().trimmed())) {
        edtWorkerID->selectAll();
        return;
    }
    grid->model()->refresh();
    edtWorkerID->clear();
}

bool TBatchCustomDisposeForm::SaveClick()
{
    if (m_chosen.IsEmpty()) {
        MsgBox(u"未输入员工"_s, MB::ICONINFORMATION);
        return false;
    }
    QString refused;
    try {
        refused = TCustomShifts::SaveBatch(m_chosen, deDate->date(), teStart->time(), teEnd->time(),
                                           cbShift->currentData().toString(), gShopID);
    } catch (const std::exception& e) {
        refused = exceptionMessage(e);
    }
    if (!refused.isEmpty()) {
        MsgBox(u"保存信息时产生错误，请检查！"_s + refused, MB::ICONINFORMATION);
        return false;
    }
    FlashSavedTip(pnlTip, Qt::red, 1000);
    edtWorkerID->clear();
    if (chkKeep->isChecked())
        chkKeep->setChecked(false);
    else
        m_chosen.EmptyDataSet();
    grid->model()->refresh();
    return true;
}

// ---- the edit window ----

TCustomDisposeEditForm::TCustomDisposeEditForm(QWidget* parent) : TBaseForm(parent)
{
    setWindowTitle(u"自定义班次编辑"_s);
    SetEnterMovesFocus(true);
    deDate = custom_dispose_frm::dateBox(this);
    auto* quick = new QComboBox(this);
    quick->addItems({u"今日"_s, u"明日"_s});
    edtWorkerID = new QLineEdit(this);
    edtWorkerID->setEnabled(false);
    cbShift = new QComboBox(this);
    teStart = custom_dispose_frm::timeBox(this);
    teEnd = custom_dispose_frm::timeBox(this);
    auto* modify = new QPushButton(u"修改"_s, this);
    auto* form = new QGridLayout(this);
    form->addWidget(new QLabel(u"选择排班时间"_s, this), 0, 0);
    form->addWidget(deDate, 0, 1);
    form->addWidget(quick, 0, 2);
    form->addWidget(new QLabel(u"工号"_s, this), 1, 0);
    form->addWidget(edtWorkerID, 1, 1);
    form->addWidget(new QLabel(u"修改到班次"_s, this), 2, 0);
    form->addWidget(cbShift, 2, 1, 1, 2);
    form->addWidget(new QLabel(u"上班时间"_s, this), 3, 0);
    form->addWidget(teStart, 3, 1);
    form->addWidget(new QLabel(u"下班时间"_s, this), 4, 0);
    form->addWidget(teEnd, 4, 1);
    form->addWidget(modify, 5, 2);
    connect(quick, &QComboBox::activated, this, [this, quick] {
        deDate->setDate(Clock::currentDate().addDays(quick->currentIndex() == 1 ? 1 : 0));
    });
    connect(modify, &QPushButton::clicked, this, [this] { ModifyClick(); });
    resize(420, 260);
}

void TCustomDisposeEditForm::SetID(const QString& aID)
{
    try {
        m_shifts.SetData(TCustomShifts::Shifts(gShopID));
        custom_dispose_frm::fillShifts(cbShift, m_shifts);
        m_row.SetData(TCustomShifts::ById(aID.isEmpty() ? u"-1"_s : aID));
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::ICONERROR);
        return;
    }
    if (m_row.IsEmpty())
        return;
    deDate->setDate(m_row.FieldByName(u"F_DATETIME")->AsDateTime().toDateTime().date());
    if (const TField* shown = m_row.FindField(u"F_WORKERSHOWID"))
        edtWorkerID->setText(shown->AsString());
    if (edtWorkerID->text().isEmpty())
        edtWorkerID->setText(m_row.FieldByName(u"F_WORKERID")->AsString());
    const int shift = cbShift->findData(m_row.FieldByName(u"F_SCHEDULEID")->AsString());
    if (shift >= 0)
        cbShift->setCurrentIndex(shift);
    teStart->setTime(custom_dispose_frm::timeOf(m_row.FindField(u"F_STARTTIME")));
    teEnd->setTime(custom_dispose_frm::timeOf(m_row.FindField(u"F_ENDTIME")));
    deDate->setFocus();
}

bool TCustomDisposeEditForm::ModifyClick()
{
    if (m_row.IsEmpty())
        return false;
    m_row.Edit();
    m_row.FieldByName(u"F_DATETIME")->SetAsDateTime(TDateTime::fromDate(deDate->date()));
    if (!cbShift->currentData().toString().isEmpty())
        m_row.FieldByName(u"F_SCHEDULEID")->SetAsString(cbShift->currentData().toString());
    m_row.FieldByName(u"F_STARTTIME")
        ->SetAsDateTime(TDateTime::fromDateTime(QDate(1899, 12, 30), teStart->time()));
    m_row.FieldByName(u"F_ENDTIME")
        ->SetAsDateTime(TDateTime::fromDateTime(QDate(1899, 12, 30), teEnd->time()));
    m_row.FieldByName(u"F_CONTROLDATETIME")->SetAsDateTime(Clock::now());
    m_row.Post();
    QString refused;
    try {
        refused = TCustomShifts::Save(m_row.Delta());
    } catch (const std::exception& e) {
        refused = exceptionMessage(e);
    }
    if (!refused.isEmpty()) {
        MsgBox(u"保存信息时有错误产生，请检查！"_s + refused, MB::ICONERROR);
        return false;
    }
    m_row.MergeChangeLog();
    MsgBox(u"修改成功！"_s, MB::ICONINFORMATION);
    return true;
}
