/*
 * Lays a shift template over a worker's month, shows the result as a calendar and stores it for
 * one or several workers. The caller supplies a month, then SetWorkerID loads the worker and the
 * template choices; OptionChanged splits the chosen template into shift entries, of which m_entry
 * is the current one. Preview and OK share fill, which loads a row into m_template and applies the
 * template to it. Preview fills a scratch row and paints it, while OK fills and saves each listed
 * worker in turn.
 */
#include "ChangeWorkerDisposeFrm.h"
#include "SelectWorkerToDisposeFrm.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "Exception.h"
#include "MessageBox.h"
#include "dataset/ClientDataSet.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TChangeWorkerDisposeForm::TChangeWorkerDisposeForm(QWidget* parent) : TBaseForm(parent)
{
    setWindowTitle(u"职员模板设置"_s);
    SetEnterMovesFocus(true);
    cbOption = new QComboBox(this);
    lstShifts = new QTableWidget(0, 2, this);
    lstShifts->setHorizontalHeaderLabels({u"班次名称"_s, u"天数"_s});
    lstShifts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstShifts->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstShifts->verticalHeader()->hide();
    lblShift = new QLabel(this);
    edtDays = new QLineEdit(u"1"_s, this);
    edtDays->setMaximumWidth(50);
    edtStartDay = new QSpinBox(this);
    edtStartDay->setRange(1, 31);
    edtStartDay->setValue(Clock::currentDate().day());
    calendar = new QTableWidget(6, 7, this);
    calendar->setHorizontalHeaderLabels({u"星期一"_s, u"星期二"_s, u"星期三"_s, u"星期四"_s,
                                         u"星期五"_s, u"星期六"_s, u"星期日"_s});
    calendar->verticalHeader()->hide();
    calendar->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    calendar->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    calendar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    btnPreview = new QPushButton(u"预 览"_s, this);
    btnOK = new QPushButton(u"确 定"_s, this);
    btnCancel = new QPushButton(u"取  消"_s, this);
    btnChoose = new QPushButton(u"选择其他相同排班的职员:"_s, this);
    edtWorkers = new QLineEdit(this);

    auto* left = new QGridLayout;
    left->addWidget(new QLabel(u"排班模板"_s, this), 0, 0);
    left->addWidget(cbOption, 0, 1, 1, 3);
    left->addWidget(new QLabel(u"选择当前班次："_s, this), 1, 0);
    left->addWidget(lblShift, 1, 1, 1, 3);
    left->addWidget(lstShifts, 2, 0, 1, 4);
    left->addWidget(new QLabel(u"设置:"_s, this), 3, 0);
    left->addWidget(edtDays, 3, 1);
    left->addWidget(new QLabel(u"天"_s, this), 3, 2);
    left->addWidget(new QLabel(u"从"_s, this), 4, 0);
    left->addWidget(edtStartDay, 4, 1);
    left->addWidget(new QLabel(u"号开始排"_s, this), 4, 2);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(u"预览"_s, this));
    right->addWidget(calendar, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 2);
    body->addLayout(right, 5);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(btnChoose);
    bottom->addWidget(edtWorkers, 1);
    bottom->addWidget(btnPreview);
    bottom->addWidget(btnOK);
    bottom->addWidget(btnCancel);
    auto* main = new QVBoxLayout(this);
    main->addLayout(body, 1);
    main->addLayout(bottom);

    connect(cbOption, &QComboBox::currentIndexChanged, this, [this] { OptionChanged(); });
    // Rows and template entries can be numbered differently, so the entry is looked up in
    // m_entryNumbers and not taken from the row index.
    connect(lstShifts, &QTableWidget::cellClicked, this, [this](int aRow, int) {
        m_entry = m_entryNumbers.value(aRow);
        lblShift->setText(lstShifts->item(aRow, 0)->text());
    });
    // editingFinished also fires when the box loses focus. Skipping the check when Cancel took the
    // focus lets the user leave without first being told about a wrong day count.
    connect(edtDays, &QLineEdit::editingFinished, this, [this] {
        if (!btnCancel->hasFocus())
            DaysExit();
    });
    // Clicking a day makes it the start day. Cells outside the month hold no item, and the day
    // number sits in UserRole because the cell text also contains the shift name.
    connect(calendar, &QTableWidget::cellClicked, this, [this](int aRow, int aColumn) {
        if (const QTableWidgetItem* item = calendar->item(aRow, aColumn))
            if (const int day = item->data(Qt::UserRole).toInt(); day > 0)
                edtStartDay->setValue(day);
    });
    connect(btnPreview, &QPushButton::clicked, this, [this] { PreviewClick(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(btnChoose, &QPushButton::clicked, this, [this] { ChooseWorkersClick(); });
    resize(1366, 768);
}

// Needs a valid month first and throws without one, since both ways of loading the template take
// it.
void TChangeWorkerDisposeForm::SetWorkerID(const QString& aWorkerID)
{
    if (!m_month.isValid())
        throw Exception(u"未设置月份,程序错误,请退出本功能!"_s);
    edtWorkers->setText(aWorkerID);
    if (m_shop.isEmpty())
        m_shop = gShopID;
    // A worker for whom Load answers false still gets a window: the scratch row stands in, so
    // templates can be chosen and previewed.
    if (!m_template.Load(m_shop, aWorkerID, m_month))
        m_template.LoadScratch(m_shop, m_month);
    // Clearing and refilling the box would emit index changes and run OptionChanged on half-filled
    // lists; signals stay blocked until the final index is set, and OptionChanged is then called
    // once by hand.
    cbOption->blockSignals(true);
    cbOption->clear();
    TClientDataSet& options = m_template.Options();
    for (options.First(); !options.Eof(); options.Next())
        cbOption->addItem(options.FieldByName(u"F_NAME")->AsString(),
                          options.FieldByName(u"F_ID")->AsString());
    int index = 0;
    // The worker's stored template is preselected. If it is no longer among the options, findData
    // gives -1 and the first one is taken.
    if (m_template.Worker().Active() && !m_template.Worker().IsEmpty())
        index = std::max(0, cbOption->findData(
                                m_template.Worker().FieldByName(u"F_DISPOSEOPTIONID")->AsString()));
    cbOption->setCurrentIndex(cbOption->count() ? index : -1);
    cbOption->blockSignals(false);
    OptionChanged();
    paintCalendar();
    cbOption->setFocus();
}

QString TChangeWorkerDisposeForm::WorkerIDs() const
{
    return edtWorkers->text();
}

QString TChangeWorkerDisposeForm::optionID() const
{
    return cbOption->currentData().toString();
}

// Everything belonging to the previous template is cleared before the early return, so an unknown
// or empty choice leaves m_entry at 0, which DaysExit refuses.
void TChangeWorkerDisposeForm::OptionChanged()
{
    lstShifts->setRowCount(0);
    m_entryNumbers.clear();
    m_entryDays.clear();
    m_entry = 0;
    lblShift->clear();
    TClientDataSet& options = m_template.Options();
    // Locate also moves the options cursor to the chosen record, from which F_SCHEDULE is read
    // below.
    if (optionID().isEmpty() || !options.Locate(u"F_ID"_s, OleVariant(optionID())))
        return;
    TClientDataSet& shifts = m_template.Shifts();
    const QStringList entries =
        options.FieldByName(u"F_SCHEDULE")->AsString().split(u',', Qt::SkipEmptyParts);
    for (int i = 0; i < entries.size(); ++i) {
        // An entry is a shift id with an optional day count. "A:2,B:3,C" gives A for 2 days, B for
        // 3 and C for 1.
        const QStringList parts = entries[i].split(u':');
        const OleVariant name = shifts.Lookup(u"F_ID"_s, {OleVariant(parts[0])}, u"F_NAME"_s);
        // A shift missing from the shop's list gets no row, but its place still counts. If B is
        // unknown in "A:2,B:3,C", the two rows carry entry numbers 1 and 3, which keeps m_entry in
        // step with the schedule text.
        if (name.isNull())
            continue;
        const int row = lstShifts->rowCount();
        lstShifts->insertRow(row);
        lstShifts->setItem(row, 0, new QTableWidgetItem(name.toString()));
        lstShifts->setItem(row, 1, new QTableWidgetItem(parts.size() > 1 ? parts[1] : u"1"_s));
        m_entryNumbers << i + 1;
        m_entryDays << (parts.size() > 1 ? parts[1].toInt() : 1);
    }
    if (lstShifts->rowCount() > 0) {
        m_entry = m_entryNumbers.first();
        lblShift->setText(lstShifts->item(0, 0)->text());
        lstShifts->selectRow(0);
    }
    edtDays->setText(u"1"_s);
}

// Turns an entry number back into its day count through the two parallel lists; an entry that is
// not listed counts 0 days.
int TChangeWorkerDisposeForm::entryCount(int aEntry) const
{
    const int at = m_entryNumbers.indexOf(aEntry);
    return at < 0 ? 0 : m_entryDays[at];
}

bool TChangeWorkerDisposeForm::DaysExit()
{
    if (m_entry < 1) {
        MsgBox(u"请先填入是第几班次!"_s, MB::ICONINFORMATION);
        return false;
    }
    if (edtDays->text().trimmed().isEmpty()) {
        MsgBox(u"此项不能为空!"_s, MB::ICONINFORMATION);
        edtDays->setFocus();
        return false;
    }
    // The day count may not exceed what the template gives the current entry. With 3 allowed and 5
    // typed, the user is told the limit and the box is set to 3.
    const int count = entryCount(m_entry);
    if (edtDays->text().trimmed().toInt() > count) {
        MsgBox(u"你输入的天数不能大于允许的天数"_s + QString::number(count), MB::ICONINFORMATION);
        edtDays->setText(QString::number(count));
        edtDays->setFocus();
        return false;
    }
    return true;
}

// Returns the refusal text, or an empty string on success, and leaves the filled row in m_template
// for the caller to paint or save.
QString TChangeWorkerDisposeForm::fill(const QString& aWorkerID)
{
    const QString days = edtDays->text().trimmed();
    // An empty day count is refused only for templates of the ByDay type; for the others it goes
    // on to Fill as 0.
    if (days.isEmpty() && m_template.Options().Locate(u"F_ID"_s, OleVariant(optionID())) &&
        m_template.Options().FieldByName(u"F_DISPOSETYPE")->AsString() ==
            TBatchDisposeRule::ByDay) {
        edtDays->setFocus();
        return u"班次需要排的天数不允许为空!"_s;
    }
    // No worker number means a preview: the scratch row is loaded, so no worker's stored month is
    // involved. Otherwise the worker is loaded afresh, which keeps one worker's filled days out of
    // the next one's row.
    if (aWorkerID.isEmpty())
        m_template.LoadScratch(m_shop, m_month);
    else if (!m_template.Load(m_shop, aWorkerID, m_month))
        return u"工号:"_s + aWorkerID + u"排班保存错误:职员不存在"_s;
    return m_template.Fill(optionID(), m_entry, edtStartDay->value(), days.toInt());
}

void TChangeWorkerDisposeForm::PreviewClick()
{
    // A refused fill leaves the calendar as it was last painted.
    if (const QString refused = fill(QString()); !refused.isEmpty()) {
        MsgBox(refused, MB::ICONINFORMATION);
        return;
    }
    paintCalendar();
}

void TChangeWorkerDisposeForm::OKClick()
{
    // Workers are handled one at a time, and the first refusal or exception ends the loop. Those
    // before it have already been through Save; those after it are not touched.
    for (const QString& number : edtWorkers->text().split(u',', Qt::SkipEmptyParts)) {
        QString refused = fill(number.trimmed());
        if (refused.isEmpty()) {
            try {
                refused = m_template.Save(optionID());
            } catch (const std::exception& e) {
                refused = u"工号:"_s + number + u"排班保存错误:"_s + exceptionMessage(e);
            }
        }
        if (!refused.isEmpty()) {
            MsgBox(refused, MB::ICONINFORMATION);
            break;
        }
    }
    accept();
}

void TChangeWorkerDisposeForm::ChooseWorkersClick()
{
    TSelectWorkerToDisposeForm picker(this);
    // Both lists are fetched before the picker is shown, so a failure is reported here and the
    // worker box keeps its text.
    try {
        const QString shop = m_shop.isEmpty() ? gShopID : m_shop;
        picker.SetCandidates(TCustomShifts::AttendanceWorkers(shop));
        picker.LoadLastMonth(shop);
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::ICONERROR);
        return;
    }
    // The numbers already typed are passed in, and an accepted choice replaces the whole text,
    // joined by the comma that OKClick splits on.
    picker.SetInputWorkerIDs(edtWorkers->text());
    if (picker.exec() == QDialog::Accepted)
        edtWorkers->setText(picker.Chosen().join(u','));
}

void TChangeWorkerDisposeForm::paintCalendar()
{
    calendar->clearContents();
    if (!m_month.isValid())
        return;
    const int w = m_month.dayOfWeek();
    const QDate today = Clock::currentDate();
    TClientDataSet& row = m_template.Dispose();
    QString previous;
    bool purple = true;
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 7; ++c) {
            // Maps a cell to its day, with Monday as column 0 and w taken from the month's first
            // day. If the first is a Wednesday, w is 3 and row 0, column 2 gives 2 + 7 - 3 - 5 =
            // 1; column 1 gives 0 and stays blank. Six rows are enough for 31 days starting on a
            // Sunday.
            const int d = c + 7 * (r + 1) - w - 5;
            if (d < 1 || d > m_month.daysInMonth())
                continue;
            QString shift;
            if (row.Active() && !row.IsEmpty()) {
                const QString id = row.FieldByName(u"F_%1"_s.arg(d))->AsString();
                const OleVariant name =
                    id.isEmpty()
                        ? OleVariant()
                        : m_template.Shifts().Lookup(u"F_ID"_s, {OleVariant(id)}, u"F_NAME"_s);
                // An id without a matching shift is shown as it is, so the day does not look free.
                shift = name.isNull() ? id : name.toString();
            }
            // The colour flips where one shift directly follows a different one, so neighbouring
            // runs stand apart. A, A, B, B paints purple, purple, blue, blue; a free day resets to
            // purple for the next run.
            if (shift.isEmpty())
                purple = true;
            else if (!previous.isEmpty() && shift != previous)
                purple = !purple;
            auto* item = new QTableWidgetItem(QString::number(d) + u"\n"_s + shift);
            item->setData(Qt::UserRole, d);
            item->setTextAlignment(Qt::AlignCenter);
            if (!shift.isEmpty())
                item->setForeground(purple ? QColor(128, 0, 128) : QColor(0, 0, 255));
            // Today is highlighted only when the month and the year match too, otherwise the same
            // day number would light up in each month.
            if (d == today.day() && m_month.month() == today.month() &&
                m_month.year() == today.year())
                item->setBackground(QColor(255, 128, 255));
            calendar->setItem(r, c, item);
            previous = shift;
        }
    }
}
