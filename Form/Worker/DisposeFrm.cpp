#include "DisposeFrm.h"
#include "BatchChangeDisposeFrm.h"
#include "ChangeWorkerDisposeFrm.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "DateTime.h"
#include "Exception.h"
#include "IniFile.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "grid/DataSetGrid.h"
#include "grid/GridExport.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace dispose_frm {

const QStringList kWeekdays{u"一"_s, u"二"_s, u"三"_s, u"四"_s, u"五"_s, u"六"_s, u"日"_s};
// The first day column of the grid.
constexpr int kFirstDay = 3;

QString folder()
{
    return windowServices().programFolder ? windowServices().programFolder() : QDir::currentPath();
}

} // namespace dispose_frm

TDisposeForm::TDisposeForm(QWidget* parent) : TBaseForm(parent)
{
    setWindowTitle(u"考勤排班表"_s);
    buildControls();
    loadBase();
    deMonth->setDate(Clock::currentDate());
    // The plan of the running month is made first, when the shop plans automatically.
    if (GetShopWorkerQueueParameter().IsAutoDisposeSchedule) {
        try {
            const QString text = BatchDisposeWorkers(u"1999-12-30"_s);
            if (!text.isEmpty())
                MsgBox(u"自动排班错误:\r"_s + text, MB::ICONINFORMATION);
        } catch (const std::exception& e) {
            MsgBox(u"自动排班错误:\r"_s + exceptionMessage(e), MB::ICONINFORMATION);
        }
    }
}

TDisposeForm::~TDisposeForm() = default;

void TDisposeForm::buildControls()
{
    auto* top = new QHBoxLayout;
    cbShop = new QComboBox(this);
    cbShop->addItem(gShopID, gShopID);
    cbShop->setEnabled(!gShopID.isEmpty());
    deMonth = new QDateEdit(this);
    deMonth->setDisplayFormat(u"yyyy/MM"_s);
    ccbHeadShip = new TCheckComboBox(this);
    ccbHeadShip->setMinimumWidth(140);
    edtWorkerID = new QLineEdit(this);
    edtWorkerID->setMaximumWidth(90);
    btnRefresh = new QPushButton(u"刷新"_s, this);
    btnDelete = new QPushButton(u"删除(&D)"_s, this);
    btnSave = new QPushButton(u"保存(&S)"_s, this);
    btnClose = new QPushButton(u"返回(&R)"_s, this);
    top->addWidget(new QLabel(u"店号"_s, this));
    top->addWidget(cbShop);
    top->addWidget(new QLabel(u"月份"_s, this));
    top->addWidget(deMonth);
    top->addWidget(new QLabel(u"职务"_s, this));
    top->addWidget(ccbHeadShip);
    top->addWidget(new QLabel(u"工号"_s, this));
    top->addWidget(edtWorkerID);
    top->addWidget(btnRefresh);
    top->addStretch();
    top->addWidget(btnDelete);
    top->addWidget(btnSave);
    top->addWidget(btnClose);

    auto* tools = new QHBoxLayout;
    chkFixShift = new QCheckBox(u"固定班次"_s, this);
    cbShift = new QComboBox(this);
    cbShift->setMinimumWidth(100);
    chkByWeek = new QCheckBox(u"按周排班"_s, this);
    cbChangeDay = new QComboBox(this);
    cbChangeDay->addItems(dispose_frm::kWeekdays);
    cbChangeDay->setToolTip(u"开始换班的星期"_s);
    chkEditCells = new QCheckBox(u"允许手工修改班次"_s, this);
    chkEditCells->setToolTip(u"可以单独修改员工当天的班次"_s);
    btnTemplate = new QPushButton(u"批量排班"_s, this);
    btnBatchChange = new QPushButton(u"修改排班"_s, this);
    btnExport = new QPushButton(u"导出&Excel"_s, this);
    tools->addWidget(chkFixShift);
    tools->addWidget(cbShift);
    tools->addWidget(new QLabel(u"此选项可以单击鼠标左键进行快速排班"_s, this));
    tools->addWidget(chkByWeek);
    tools->addWidget(new QLabel(u"换班星期"_s, this));
    tools->addWidget(cbChangeDay);
    tools->addWidget(chkEditCells);
    tools->addStretch();
    tools->addWidget(btnTemplate);
    tools->addWidget(btnBatchChange);
    tools->addWidget(btnExport);

    grid = new TDataSetGrid(&m_roster.Dispose(), this);
    grid->view()->horizontalHeader()->setSectionsMovable(false);
    grid->view()->setEditTriggers(QAbstractItemView::DoubleClicked |
                                  QAbstractItemView::EditKeyPressed);
    pmGrid = new QMenu(this);
    QAction* whole = pmGrid->addAction(u"整月排班"_s);
    QAction* cancel = pmGrid->addAction(u"取消整月排班"_s);
    QAction* copy = pmGrid->addAction(u"复制排班"_s);
    mmiPaste = pmGrid->addAction(u"粘贴排班"_s);
    mmiPaste->setEnabled(false);
    grid->setPopupMenu(pmGrid);

    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(tools);
    main->addWidget(grid, 1);

    connect(btnRefresh, &QPushButton::clicked, this, [this] { LoadMonth(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { DeleteClick(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { SaveClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    connect(btnTemplate, &QPushButton::clicked, this, [this] { TemplateClick(); });
    connect(btnBatchChange, &QPushButton::clicked, this, [this] { BatchChangeClick(); });
    connect(btnExport, &QPushButton::clicked, this, [this] { ExportClick(); });
    connect(whole, &QAction::triggered, this, [this] { WholeMonthClick(); });
    connect(cancel, &QAction::triggered, this, [this] { CancelWholeMonthClick(); });
    connect(copy, &QAction::triggered, this, [this] { CopyClick(); });
    connect(mmiPaste, &QAction::triggered, this, [this] { PasteClick(); });
    connect(chkEditCells, &QCheckBox::toggled, this, [this] { setColumns(); });
    connect(grid->view(), &QTableView::clicked, this, [this](const QModelIndex& aIndex) {
        GotoRow(aIndex.row());
        if (aIndex.column() >= dispose_frm::kFirstDay)
            DayClicked(aIndex.row(), aIndex.column() - dispose_frm::kFirstDay + 1);
    });
    connect(ccbHeadShip, &TCheckComboBox::checkedChanged, this, [this] {
        if (m_shown)
            applyFilter();
    });

    // The week mode and its weekday are kept between runs.
    const TIniFile ini(settingsFile());
    chkByWeek->setChecked(ini.ReadBool(u"chkByWeek"_s, u"Checked"_s, false));
    cbChangeDay->setCurrentIndex(
        std::clamp(ini.ReadInteger(u"cbChangeDay"_s, u"ItemIndex"_s, 0), 0, 6));
    resize(1366, 768);
}

QString TDisposeForm::settingsFile() const
{
    return dispose_frm::folder() + u"/GridIni/DisposeForm.Ini"_s;
}

void TDisposeForm::loadBase()
{
    m_roster.LoadBase(cbShop->currentData().toString());
    cbShift->clear();
    cbShift->addItem(QString(), QString());
    TClientDataSet& shifts = m_roster.Shifts();
    for (shifts.First(); !shifts.Eof(); shifts.Next())
        cbShift->addItem(shifts.FieldByName(u"F_NAME")->AsString(),
                         shifts.FieldByName(u"F_ID")->AsString());
    ccbHeadShip->ClearItems();
    m_attendanceHeadShips.clear();
    TClientDataSet& heads = m_roster.HeadShips();
    for (heads.First(); !heads.Eof(); heads.Next()) {
        const TField* attendance = heads.FindField(u"F_ATTENDANCE");
        if (attendance && attendance->AsInteger() != 1)
            continue;
        const QString name = heads.FieldByName(u"F_NAME")->AsString();
        ccbHeadShip->AddItem(name, name);
        m_attendanceHeadShips << heads.FieldByName(u"F_ID")->AsString();
    }
}

void TDisposeForm::showEvent(QShowEvent* aEvent)
{
    TBaseForm::showEvent(aEvent);
    if (m_shown)
        return;
    m_shown = true;
    LoadMonth();
    grid->view()->setFocus();
}

QString TDisposeForm::chosenShift() const
{
    return cbShift->currentData().toString();
}

void TDisposeForm::setButtons(bool aEnabled)
{
    for (QPushButton* b : {btnRefresh, btnDelete, btnSave, btnClose})
        b->setEnabled(aEnabled);
}

void TDisposeForm::setColumns()
{
    TClientDataSet& d = m_roster.Dispose();
    const QDate month = m_roster.Month().isValid() ? m_roster.Month() : deMonth->date();
    const bool edit = chkEditCells->isChecked();
    QList<TGridColumn> columns{
        {u"F_WORKID"_s, u"工号姓名"_s, u"工号姓名"_s},
        {u"F_STATE"_s, u"排班模板"_s, u"排班模板"_s},
        {u"F_LASTSCHEDULEID"_s, u"上月底"_s, u"上月底"_s},
    };
    const int first = QDate(month.year(), month.month(), 1).dayOfWeek();
    for (int day = 1; day <= month.daysInMonth(); ++day)
        columns.push_back({u"F_%1"_s.arg(day),
                           u"周"_s + dispose_frm::kWeekdays[(first - 1 + day - 1) % 7],
                           u"%1日"_s.arg(day), false, edit});
    columns.push_back({u"F_User"_s, u"用户"_s, u"用户"_s});
    columns.push_back({u"F_LastProcessDate"_s, u"修改时间"_s, u"修改时间"_s});
    columns.push_back({u"F_Remark"_s, u"备注"_s, u"备注"_s, false, true});
    grid->model()->setColumns(columns);
    grid->model()->setFooters({{u"F_WORKID"_s, TGridFooter::Count, u"合计:0"_s}});
    grid->updateStrips();
    for (int c = dispose_frm::kFirstDay; c < dispose_frm::kFirstDay + month.daysInMonth(); ++c)
        grid->view()->setColumnWidth(c, 44);
    grid->view()->setColumnWidth(0, 110);

    // Names instead of ids; a typed name is stored by its id.
    if (!d.Active())
        return;
    d.FieldByName(u"F_WORKID")->OnGetText = [this](TField& f, QString& text, bool) {
        TClientDataSet& work = m_roster.Work();
        const OleVariant number = work.Lookup(u"F_ARCHIVESID"_s, {f.Value()}, u"F_ID"_s);
        const OleVariant name = work.Lookup(u"F_ARCHIVESID"_s, {f.Value()}, u"F_NAME"_s);
        text = number.isNull() ? f.AsString() : number.toString() + u' ' + name.toString();
    };
    d.FieldByName(u"F_STATE")->OnGetText = [this](TField& f, QString& text, bool) {
        TClientDataSet* row = f.DataSet();
        const OleVariant option = m_roster.Workers().Lookup(
            u"F_ARCHIVESID"_s, {row->FieldValue(u"F_WORKID")}, u"F_DISPOSEOPTIONID"_s);
        const OleVariant name = option.isNull() || option.toString().isEmpty()
                                    ? OleVariant()
                                    : m_roster.Options().Lookup(u"F_ID"_s, {option}, u"F_NAME"_s);
        text = name.isNull() ? QString() : name.toString();
    };
    d.FieldByName(u"F_LASTSCHEDULEID")->OnGetText = [this](TField& f, QString& text, bool) {
        text = m_roster.ShiftName(
            m_roster.LastMonthShift(f.DataSet()->FieldByName(u"F_WORKID")->AsString()));
    };
    for (int day = 1; day <= 31; ++day) {
        TField* f = d.FieldByName(u"F_%1"_s.arg(day));
        f->OnGetText = [this](TField& aField, QString& text, bool) {
            text = m_roster.ShiftName(aField.AsString());
        };
        f->OnSetText = [this, day](TField& aField, const QString& text) {
            Q_UNUSED(aField);
            m_roster.SetDay(day, m_roster.ShiftID(text.trimmed()));
        };
    }
    // Today's column in the running month, the shift weeks in two colours.
    const QDate today = Clock::currentDate();
    const int change = cbChangeDay->currentIndex() + 1;
    grid->model()->setCellColor([=](TClientDataSet&, int aColumn,
                                    int aRole) -> std::optional<QColor> {
        if (aRole != Qt::BackgroundRole)
            return std::nullopt;
        const int day = aColumn - dispose_frm::kFirstDay + 1;
        if (day < 2 || day > month.daysInMonth())
            return std::nullopt;
        if (month.year() == today.year() && month.month() == today.month() && day == today.day())
            return QColor(232, 171, 203);
        int switches = 0;
        for (int d2 = 2; d2 <= day; ++d2)
            if (QDate(month.year(), month.month(), d2 - 1).dayOfWeek() == change)
                ++switches;
        return switches % 2 == 0 ? QColor(188, 250, 255) : QColor(254, 227, 174);
    });
}

void TDisposeForm::LoadMonth()
{
    if (m_roster.HasChanges() && MsgBox(u"你还有没有保存的数据,不保存的话则会丢失,需要先保存吗？"_s,
                                        MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) == IDYES) {
        SaveClick();
        return;
    }
    setButtons(false);
    try {
        if (GetShopWorkerQueueParameter().IsAutoDisposeSchedule) {
            const QString text = BatchDisposeWorkers(TDateTime::fromDate(deMonth->date()));
            if (!text.isEmpty())
                MsgBox(u"自动排班错误:\r"_s + text, MB::ICONINFORMATION);
        }
        const QString refused = m_roster.LoadMonth(deMonth->date());
        setColumns();
        applyFilter();
        if (!refused.isEmpty())
            MsgBox(refused, MB::ICONINFORMATION);
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::ICONERROR);
    }
    setButtons(true);
}

void TDisposeForm::applyFilter()
{
    QStringList heads;
    TClientDataSet& h = m_roster.HeadShips();
    for (int i = 0; i < ccbHeadShip->ItemCount(); ++i) {
        if (!ccbHeadShip->Checked(i))
            continue;
        const OleVariant id =
            h.Lookup(u"F_NAME"_s, {OleVariant(ccbHeadShip->Description(i))}, u"F_ID"_s);
        if (!id.isNull())
            heads << id.toString();
    }
    if (heads.isEmpty())
        heads = m_attendanceHeadShips;
    m_roster.Filter(heads, edtWorkerID->text());
    grid->model()->refresh();
}

bool TDisposeForm::GotoRow(int aRow)
{
    TClientDataSet& cursor = grid->model()->cursor();
    if (aRow < 0 || aRow >= cursor.RecordCount())
        return false;
    cursor.SetRecNo(aRow + 1);
    return m_roster.Dispose().Locate(u"F_WORKID"_s, cursor.FieldValue(u"F_WORKID"));
}

void TDisposeForm::DayClicked(int aRow, int aDay)
{
    if (!chkFixShift->isChecked() || !GotoRow(aRow))
        return;
    m_roster.ClickDay(aDay, chosenShift(), chkByWeek->isChecked(), cbChangeDay->currentIndex());
    grid->model()->refresh();
}

void TDisposeForm::WholeMonthClick()
{
    if (!chkFixShift->isChecked() || chosenShift().isEmpty())
        return;
    m_roster.FillMonth(chosenShift());
    grid->model()->refresh();
}

void TDisposeForm::CancelWholeMonthClick()
{
    m_roster.FillMonth(QString());
    grid->model()->refresh();
}

void TDisposeForm::CopyClick()
{
    if (m_roster.Dispose().IsEmpty())
        return;
    m_roster.Copy();
    mmiPaste->setEnabled(m_roster.CanPaste());
    const OleVariant name = m_roster.Work().Lookup(
        u"F_ARCHIVESID"_s, {OleVariant(m_roster.CopiedWorker())}, u"F_NAME"_s);
    MsgBox(u"员工："_s + (name.isNull() ? QString() : name.toString()) + u"班次已复制！"_s +
               u"\r"_s + u"可粘贴到别的员工上，实现快速排班。"_s,
           MB::ICONINFORMATION);
}

void TDisposeForm::PasteClick()
{
    m_roster.Paste();
    grid->model()->refresh();
}

void TDisposeForm::DeleteClick()
{
    TClientDataSet& d = m_roster.Dispose();
    if (d.IsEmpty())
        return;
    d.Delete();
    grid->model()->refresh();
}

bool TDisposeForm::SaveClick()
{
    setButtons(false);
    const QString worker = m_roster.Dispose().IsEmpty()
                               ? QString()
                               : m_roster.Dispose().FieldByName(u"F_WORKID")->AsString();
    QString refused;
    try {
        refused = m_roster.Save();
    } catch (const std::exception& e) {
        refused = u"保存失败，请检查！"_s + exceptionMessage(e);
    }
    if (!refused.isEmpty())
        MsgBox(refused, MB::ICONINFORMATION);
    if (!worker.isEmpty())
        m_roster.Dispose().Locate(u"F_WORKID"_s, OleVariant(worker));
    grid->model()->refresh();
    setButtons(true);
    return refused.isEmpty();
}

void TDisposeForm::ExportClick(const QString& aFileName)
{
    QString file = aFileName;
    if (file.isEmpty())
        file = QFileDialog::getSaveFileName(this, windowTitle(), windowTitle() + u".xlsx"_s,
                                            u"Excel文件(*.xlsx)"_s);
    if (file.isEmpty())
        return;
    try {
        GridExport::toXlsx(*grid->model(), grid->visibleColumns(), file);
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::ICONERROR);
    }
}

void TDisposeForm::BatchChangeClick()
{
    auto* form = new TBatchChangeDisposeForm(this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->SetMonth(m_roster.Month());
    form->SetTarget([this](const QStringList& aWorkerIDs, int aDay, const QString& aShiftID) {
        TClientDataSet& d = m_roster.Dispose();
        for (const QString& number : aWorkerIDs) {
            const OleVariant archive =
                m_roster.Work().Lookup(u"F_ID"_s, {OleVariant(number)}, u"F_ARCHIVESID"_s);
            if (archive.isNull() || !d.Locate(u"F_WORKID"_s, archive))
                continue;
            m_roster.SetDay(aDay, aShiftID);
        }
        grid->model()->refresh();
    });
    form->Load();
    form->show();
}

void TDisposeForm::TemplateClick()
{
    if (m_roster.HasChanges()) {
        if (MsgBox(u"你还有没有保存的数据,不保存的话则会丢失,需要先保存吗？"_s,
                   MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) == IDYES) {
            SaveClick();
            return;
        }
        m_roster.Dispose().CancelUpdates();
    }
    if (m_roster.Dispose().IsEmpty())
        return;
    const OleVariant number = m_roster.Work().Lookup(
        u"F_ARCHIVESID"_s, {m_roster.Dispose().FieldValue(u"F_WORKID")}, u"F_ID"_s);
    TChangeWorkerDisposeForm form(this);
    form.SetShopID(cbShop->currentData().toString());
    form.SetMonth(QDate(deMonth->date().year(), deMonth->date().month(), 1));
    form.SetWorkerID(number.isNull() ? QString() : number.toString());
    form.exec();
    loadBase();
    LoadMonth();
}

void TDisposeForm::closeEvent(QCloseEvent* aEvent)
{
    // Changes are never dropped without asking.
    if (m_roster.HasChanges()) {
        const int answer = MsgBox(u"你还有没有保存的数据,不保存的话则会丢失,需要先保存吗？"_s,
                                  MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2);
        if (answer == IDYES && !SaveClick()) {
            aEvent->ignore();
            return;
        }
    }
    try {
        QDir().mkpath(dispose_frm::folder() + u"/GridIni"_s);
        const TIniFile ini(settingsFile());
        ini.WriteBool(u"chkByWeek"_s, u"Checked"_s, chkByWeek->isChecked());
        ini.WriteInteger(u"cbChangeDay"_s, u"ItemIndex"_s, cbChangeDay->currentIndex());
    } catch (const std::exception&) {
        // The settings are a comfort; closing does not wait for them.
    }
    TBaseForm::closeEvent(aEvent);
}
