/*
 * Puts a list of chosen workers on one shift for one day. Load must run first, as it fetches the
 * shifts and the workers that typed numbers are looked up in. Each number found joins the chosen
 * list, and applying checks the shift, the list and the month before handing everything to the
 * m_target callback. The window itself stores nothing on the server.
 */
#include "BatchChangeDisposeFrm.h"

#include "AppInfo.h"
#include "BatchDisposeRule.h"
#include "DateTime.h"
#include "Exception.h"
#include "MessageBox.h"
#include "grid/DataSetGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TBatchChangeDisposeForm::TBatchChangeDisposeForm(QWidget* parent) : TBaseForm(parent)
{
    setWindowTitle(u"批量修改排班"_s);
    // The chosen list gets its structure before the grid is bound to it.
    TChosenWorkers::Create(m_chosen);

    deDate = new QDateEdit(this);
    deDate->setDisplayFormat(u"yyyy-MM-dd"_s);
    deDate->setCalendarPopup(true);
    cbQuick = new QComboBox(this);
    cbQuick->addItems({u"今日"_s, u"明日"_s});
    edtWorkerID = new QLineEdit(this);
    auto* find = new QPushButton(u"查找"_s, this);
    cbShift = new QComboBox(this);
    lblTime = new QLabel(this);
    grid = new TDataSetGrid(&m_chosen, this);
    grid->model()->setColumns(
        {{u"F_ID"_s, u"工号"_s}, {u"F_NAME"_s, u"姓名"_s}, {u"F_SEX"_s, u"性别"_s}});
    auto* remove = new QPushButton(u"删除"_s, this);
    auto* clear = new QPushButton(u"清空"_s, this);
    btnOK = new QPushButton(u"确定"_s, this);
    auto* cancel = new QPushButton(u"取消"_s, this);
    btnApply = new QPushButton(u"应用"_s, this);

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(u"选择排班时间"_s, this), 0, 0);
    form->addWidget(deDate, 0, 1);
    form->addWidget(cbQuick, 0, 2);
    form->addWidget(new QLabel(u"输入工号"_s, this), 1, 0);
    form->addWidget(edtWorkerID, 1, 1);
    form->addWidget(find, 1, 2);
    form->addWidget(new QLabel(u"修改到班次"_s, this), 2, 0);
    form->addWidget(cbShift, 2, 1);
    form->addWidget(lblTime, 2, 2);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(new QLabel(u"已选职工"_s, this));
    listButtons->addStretch();
    listButtons->addWidget(remove);
    listButtons->addWidget(clear);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(cancel);
    buttons->addWidget(btnApply);
    auto* main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addLayout(listButtons);
    main->addWidget(grid, 1);
    main->addLayout(buttons);

    connect(find, &QPushButton::clicked, this, [this] { FindClick(); });
    connect(edtWorkerID, &QLineEdit::returnPressed, this, [this] { FindClick(); });
    connect(cbQuick, &QComboBox::activated, this, [this] { applyQuick(); });
    connect(cbShift, &QComboBox::currentIndexChanged, this, [this] {
        const QString id = cbShift->currentData().toString();
        // Cleared first, so the blank entry or an id not found shows no times rather than those of
        // the previous shift.
        lblTime->clear();
        if (id.isEmpty() || !m_shifts.Locate(u"F_ID"_s, OleVariant(id)))
            return;
        lblTime->setText(
            m_shifts.FieldByName(u"F_TIME")->AsDateTime().toDateTime().toString(u"HH:mm"_s) +
            u" - "_s +
            m_shifts.FieldByName(u"F_TIMEOFF")->AsDateTime().toDateTime().toString(u"HH:mm"_s));
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        // Deletes the row the dataset stands on; an empty list has none, hence the test.
        if (!m_chosen.IsEmpty())
            m_chosen.Delete();
        grid->model()->refresh();
    });
    connect(clear, &QPushButton::clicked, this, [this] {
        m_chosen.EmptyDataSet();
        grid->model()->refresh();
    });
    connect(btnApply, &QPushButton::clicked, this, [this] { ApplyClick(); });
    connect(btnOK, &QPushButton::clicked, this, [this] {
        // A refused apply keeps the window open with its entries, so they can be corrected.
        if (ApplyClick())
            close();
    });
    connect(cancel, &QPushButton::clicked, this, [this] { close(); });
    resize(520, 460);
}

void TBatchChangeDisposeForm::applyQuick()
{
    const QDate today = Clock::currentDate();
    // Entry 1 is "明日"; any other index, also -1, gives today.
    deDate->setDate(cbQuick->currentIndex() == 1 ? today.addDays(1) : today);
}

void TBatchChangeDisposeForm::Load()
{
    // The shifts are fetched first, so if the workers fail the shift box below can still be
    // filled. The Active test covers a failure of the shifts themselves.
    try {
        m_shifts.SetData(TCustomShifts::Shifts(gShopID));
        m_workers.SetData(TCustomShifts::AttendanceWorkers(gShopID));
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::ICONERROR);
    }
    cbShift->clear();
    // The blank entry becomes current as the first one added, so the additions below don't change
    // the index and the handler's Locate doesn't run on m_shifts while the loop walks it. It also
    // makes the user pick a shift, since ApplyClick refuses a blank one.
    cbShift->addItem(QString());
    if (m_shifts.Active())
        for (m_shifts.First(); !m_shifts.Eof(); m_shifts.Next())
            cbShift->addItem(m_shifts.FieldByName(u"F_NAME")->AsString(),
                             m_shifts.FieldByName(u"F_ID")->AsString());
    // Sets the date from the quick choice; the constructor gives deDate no date of its own.
    applyQuick();
    edtWorkerID->setFocus();
}

void TBatchChangeDisposeForm::FindClick()
{
    // A number that is not added stays in the box for correction; after a hit the box is emptied
    // and focused for the next one.
    if (!TChosenWorkers::Add(m_workers, m_chosen, edtWorkerID->text().trimmed()))
        return;
    grid->model()->refresh();
    edtWorkerID->clear();
    edtWorkerID->setFocus();
}

bool TBatchChangeDisposeForm::ApplyClick()
{
    if (cbShift->currentText().trimmed().isEmpty()) {
        MsgBox(u"请选择班次"_s, MB::ICONINFORMATION);
        return false;
    }
    if (m_chosen.IsEmpty()) {
        MsgBox(u"未输入员工"_s, MB::ICONINFORMATION);
        return false;
    }
    // Only the day number reaches the roster: a date of another month (tomorrow on the
    // month's last day) would land on the wrong month's row.
    const QDate day = deDate->date();
    // Without a valid m_month the test is skipped. For a roster of 2024/04, "明日" on 30 April gives
    // 1 May and is refused instead of being passed on as day 1.
    if (m_month.isValid() && (day.year() != m_month.year() || day.month() != m_month.month())) {
        MsgBox(u"所选日期不在排班表的月份(%1)内,请先在排班表中打开该月份"_s.arg(
                   m_month.toString(u"yyyy/MM"_s)),
               MB::ICONINFORMATION);
        return false;
    }
    QStringList numbers;
    for (m_chosen.First(); !m_chosen.Eof(); m_chosen.Next())
        numbers << m_chosen.FieldByName(u"F_ID")->AsString();
    // Passes the day of the month, 1 to 31, and the shift's F_ID from the item data, not the name
    // shown.
    if (m_target)
        m_target(numbers, day.day(), cbShift->currentData().toString());
    // The chosen list is kept, so "应用" can give the same workers another day or shift.
    return true;
}
