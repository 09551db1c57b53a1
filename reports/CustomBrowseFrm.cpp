/*
 * Keeps a list of named queries, runs the chosen one on the server and shows whatever columns come
 * back. The current row of cdsCustomBrowse is the chosen query: the chooser moves it, and running,
 * editing and deleting all work on it. openList restores the list and the last choices at
 * creation, SaveList sends changes to the server and then writes the local file, and the
 * destructor stores the choices again. A run goes from LoadData through the background fetch to
 * LoadMessage, which fills cdsMain and rebuilds the grid, since each query may return other
 * fields.
 */
#include "CustomBrowseFrm.h"

#include "CheckComboBox.h"
#include "CustomBrowseLogic.h"
#include "DateTime.h"
#include "Exception.h"
#include "GuardedConnect.h"
#include "IniFile.h"
#include "Kiv.Logger.h"
#include "MessageBox.h"
#include "Rights.h"
#include "WindowServices.h"
#include "grid/DataSetGrid.h"
#include "methods/CustomBrowseRuleMethods.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {
// The right to add, change and delete queries.
constexpr int kCustomBrowseEditRight = 20;
} // namespace

// Builds the window, then calls InitFrame, and opens the list only after that: openList writes the
// stored pick and dates into the frame's controls, and they should be the last values set there.
TCustomBrowseForm::TCustomBrowseForm(QWidget* parent) : TReportFrameForm(parent)
{
    setObjectName(u"CustomBrowseForm"_s);
    setWindowTitle(u"自定义查询"_s);
    SetOriginCaption(windowTitle());
    cdsCustomBrowse.SetName(u"cdsCustomBrowse"_s);
    cdsMain.SetName(u"cdsMain"_s);
    // The station's shop alone: no chooser, and no caption for one.
    cxccbShop->hide();
    // The caption is recognised by its text, so it would stay visible if the frame worded it
    // differently.
    for (QLabel* l : pnlTop->findChildren<QLabel*>())
        if (l->text() == u"店号"_s)
            l->hide();
    bbtnPrintGrid->hide();
    SetPeriodRight(0);
    SetLoadsAtCreation(false);

    cxLookupComboBox1 = new QComboBox;
    cxLookupComboBox1->setObjectName(u"cxLookupComboBox1"_s);
    cxLookupComboBox1->setMinimumWidth(200);
    AddTopControl(cxLookupComboBox1, u"查询"_s);
    // Takes the pointer by reference, so the form's own member is set and can be connected further
    // down.
    const auto button = [this](QPushButton*& aButton, const QString& aName, const QString& aText) {
        aButton = new QPushButton(aText);
        aButton->setObjectName(aName);
        AddTopControl(aButton);
    };
    button(bbtnAdd, u"bbtnAdd"_s, u"新增(&A)"_s);
    button(bbtnEdit, u"bbtnEdit"_s, u"修改(&E)"_s);
    button(bbtnDelete, u"bbtnDelete"_s, u"删除(&D)"_s);

    // The edit panel, hidden until a query is added or changed.
    pnlEdit = new QWidget;
    pnlEdit->setObjectName(u"pnlEdit"_s);
    auto* form = new QFormLayout(pnlEdit);
    cxdbedtID = new QLineEdit;
    cxdbedtID->setObjectName(u"cxdbedtID"_s);
    cxdbedtID->setMaxLength(10);
    edtName = new QLineEdit;
    edtName->setObjectName(u"edtName"_s);
    edtName->setMaxLength(25);
    memSelectSql = new QPlainTextEdit;
    memSelectSql->setObjectName(u"memSelectSql"_s);
    memSelectSql->setMaximumHeight(120);
    edtRemark = new QLineEdit;
    edtRemark->setObjectName(u"edtRemark"_s);
    edtSumFieldNames = new QLineEdit;
    edtSumFieldNames->setObjectName(u"edtSumFieldNames"_s);
    chkIsFilterDate = new QCheckBox(u"是否可选日期范围"_s);
    chkIsFilterDate->setObjectName(u"chkIsFilterDate"_s);
    form->addRow(u"编号"_s, cxdbedtID);
    form->addRow(u"名称"_s, edtName);
    form->addRow(u"查询语句"_s, memSelectSql);
    form->addRow(u"备注"_s, edtRemark);
    form->addRow(u"合计字段名称"_s, edtSumFieldNames);
    form->addRow(QString(), chkIsFilterDate);
    auto* buttons = new QHBoxLayout;
    btnSave = new QPushButton(u"保存(&S)"_s);
    btnSave->setObjectName(u"btnSave"_s);
    btnClose = new QPushButton(u"取消(&Q)"_s);
    btnClose->setObjectName(u"btnClose"_s);
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnClose);
    form->addRow(buttons);
    Body()->addWidget(pnlEdit);
    pnlEdit->hide();

    cxGrid1DBTableView1 = AddGrid(&cdsMain, u"cxGrid1DBTableView1"_s, u"CustomBrowseForm"_s);

    guardedConnect(bbtnAdd, &QPushButton::clicked, this, [this] { AddQuery(); });
    guardedConnect(bbtnEdit, &QPushButton::clicked, this, [this] { EditQuery(); });
    guardedConnect(bbtnDelete, &QPushButton::clicked, this, [this] { DeleteQuery(); });
    // The panel closes only after a successful save; after a failure it stays open with the typed
    // texts, ready for another try.
    guardedConnect(btnSave, &QPushButton::clicked, this, [this] {
        if (SaveList())
            pnlEdit->hide();
    });
    guardedConnect(btnClose, &QPushButton::clicked, this, [this] { pnlEdit->hide(); });
    // activated comes from the user's picks only, so refilling the chooser in code does not move
    // the list. The name serves as the key here: of two queries with the same name, Locate reaches
    // the first.
    guardedConnect(cxLookupComboBox1, &QComboBox::activated, this, [this](int aIndex) {
        if (cdsCustomBrowse.Active() && aIndex >= 0)
            cdsCustomBrowse.Locate(u"F_NAME"_s, OleVariant(cxLookupComboBox1->itemText(aIndex)));
    });
    InitFrame();
    // A quick pick sets the period only: the query runs on "刷新" alone.
    QObject::disconnect(cbYestDateTime, SIGNAL(activated(int)), nullptr, nullptr);
    // The order matters: the disconnect above removes every receiver of this signal, so it has to
    // follow InitFrame and come before this connection, which it would otherwise remove too.
    guardedConnect(cbYestDateTime, &QComboBox::activated, this, [this](int aIndex) {
        if (aIndex < 0)
            return;
        const TReportPeriodTexts p = TReportFrameLogic::QuickPick(
            aIndex, BusinessStartTime(), BusinessEndTime(), Clock::currentDateTime());
        dbdtehStart->SetText(p.Start);
        dbdtehEnd->SetText(p.End);
    });

    // Without the right the buttons stay visible but disabled; choosing and running a query remain
    // possible.
    const bool editing = HasRight(kCustomBrowseEditRight);
    for (QPushButton* b : {bbtnAdd, bbtnEdit, bbtnDelete})
        b->setEnabled(editing);
    openList();
    // mkpath also creates missing parent folders and succeeds if the folder is already there, so
    // it can run at every opening.
    QDir(stationFolder()).mkpath(TCustomBrowseLogic::TemplateFolder);
}

// An exception leaving a destructor would end the program, so a failed save is only logged. The
// controls that storeState reads still exist, because the base class and its child widgets are
// destroyed after this body.
TCustomBrowseForm::~TCustomBrowseForm()
{
    try {
        storeState();
    } catch (const std::exception& e) {
        TKivLogger::Log(SynLogLevel::sllError, exceptionMessage(e));
    }
}

QString TCustomBrowseForm::listFile() const
{
    return QDir(stationFolder()).filePath(TCustomBrowseLogic::ListFile);
}

QString TCustomBrowseForm::stateFile() const
{
    return QDir(stationFolder()).filePath(TCustomBrowseLogic::StateFile);
}

// Loads the list, sends it to the server if the user may edit, then restores the last query, quick
// pick and dates. The last three depend on the chooser and the list being filled.
void TCustomBrowseForm::openList()
{
    try {
        TCustomBrowseLogic::LoadList(cdsCustomBrowse, listFile());
        fillChooser();
        // A list that was never stored on the server is sent once it opens: the server runs
        // only the texts it keeps.
        if (HasRight(kCustomBrowseEditRight) && !cdsCustomBrowse.IsEmpty()) {
            // Has its own handler so that an unreachable server is not reported as a faulty list
            // file: the message goes to the status label and the rest of the state is still
            // restored.
            try {
                // The whole list goes out here, while SaveList sends only the changes.
                TCustomBrowseLogic::Store(cdsCustomBrowse.Data());
            } catch (const std::exception& e) {
                lblStatus->setText(exceptionMessage(e));
                lblStatus->show();
            }
        }
        const TIniFile ini(stateFile());
        const QString name =
            ini.ReadString(TCustomBrowseLogic::StateSection, u"CurReportName"_s, QString());
        // A stored name that is no longer in the list is ignored. When it is found, the list and
        // the chooser move together, so the query shown is the one that will run.
        if (!name.isEmpty() && cdsCustomBrowse.Locate(u"F_NAME"_s, OleVariant(name)))
            cxLookupComboBox1->setCurrentText(name);
        const int pick = ini.ReadInteger(TCustomBrowseLogic::StateSection, u"CurDateSel"_s, 0);
        // Setting the index in code does not emit activated, so the quick pick's handler does not
        // run and cannot replace the stored dates set below.
        if (cbYestDateTime->count() > 0)
            cbYestDateTime->setCurrentIndex(
                TCustomBrowseLogic::QuickPickIndex(pick, cbYestDateTime->count()));
        const QString start =
            ini.ReadString(TCustomBrowseLogic::StateSection, u"StartDate"_s, QString());
        const QString end =
            ini.ReadString(TCustomBrowseLogic::StateSection, u"EndDate"_s, QString());
        // An empty text, as on a first run without a state file, leaves the frame's own date in
        // place.
        if (!start.isEmpty())
            dbdtehStart->SetText(start);
        if (!end.isEmpty())
            dbdtehEnd->SetText(end);
    } catch (const std::exception& e) {
        TKivLogger::Log(SynLogLevel::sllError, exceptionMessage(e));
        // The failure may have come after the list was opened, for instance while restoring the
        // state. An open list is kept, and only a list that failed to open is replaced by an empty
        // one.
        if (!cdsCustomBrowse.Active()) {
            // Without a list there is nothing to add to: a new list starts empty.
            TCustomBrowseLogic::CreateList(cdsCustomBrowse);
            fillChooser();
        }
        MsgBox(u"自定义查询文件有误，请检查！"_s, MB::ICONWARNING);
    }
}

// With no open list nothing is written, so the choices stored earlier survive.
void TCustomBrowseForm::storeState()
{
    if (!cdsCustomBrowse.Active())
        return;
    QDir(stationFolder()).mkpath(u"GridIni"_s);
    const TIniFile ini(stateFile());
    ini.WriteString(TCustomBrowseLogic::StateSection, u"CurReportName"_s, currentText(u"F_NAME"));
    // currentIndex is -1 when nothing is picked; max turns that into 0, so the file never holds a
    // negative pick.
    ini.WriteInteger(TCustomBrowseLogic::StateSection, u"CurDateSel"_s,
                     std::max(0, cbYestDateTime->currentIndex()));
    ini.WriteString(TCustomBrowseLogic::StateSection, u"StartDate"_s, dbdtehStart->Text());
    ini.WriteString(TCustomBrowseLogic::StateSection, u"EndDate"_s, dbdtehEnd->Text());
}

// Remembers the current query's name before clearing, and selects it again afterwards.
void TCustomBrowseForm::fillChooser()
{
    const QString current = currentText(u"F_NAME");
    cxLookupComboBox1->clear();
    if (!cdsCustomBrowse.Active())
        return;
    // A cloned cursor walks the rows with a position of its own. Looping over cdsCustomBrowse
    // itself would leave it at the end of the list and so change the current query.
    TClientDataSet rows;
    rows.CloneCursor(&cdsCustomBrowse, true, false);
    for (rows.First(); !rows.Eof(); rows.Next())
        cxLookupComboBox1->addItem(rows.FieldByName(u"F_NAME")->AsString());
    cxLookupComboBox1->setCurrentText(current);
}

// A closed list, an empty one and an unknown field all give empty text, so callers need no tests
// of their own.
QString TCustomBrowseForm::currentText(QStringView aField) const
{
    if (!cdsCustomBrowse.Active() || cdsCustomBrowse.IsEmpty())
        return {};
    const TField* f = cdsCustomBrowse.FindField(aField);
    return f ? f->AsString() : QString();
}

// The controls are not bound to the dataset: texts are copied in here and written back in
// SaveList. A further field has to be added in both places.
void TCustomBrowseForm::showEditPanel()
{
    cxdbedtID->setText(currentText(u"F_ID"));
    edtName->setText(currentText(u"F_NAME"));
    memSelectSql->setPlainText(currentText(u"F_SELECTSQL"));
    edtRemark->setText(currentText(u"F_REMARK"));
    edtSumFieldNames->setText(currentText(u"F_SUMFIELDNAMES"));
    chkIsFilterDate->setChecked(TCustomBrowseLogic::IsFilterDate(currentText(u"F_ISFILTERDATE")));
    pnlEdit->show();
    cxdbedtID->setFocus();
}

// The new row is appended before the panel opens and stays unposted until SaveList posts it. The
// date range is off by default.
void TCustomBrowseForm::AddQuery()
{
    if (!cdsCustomBrowse.Active())
        return;
    cdsCustomBrowse.Append();
    cdsCustomBrowse.FieldByName(u"F_ISFILTERDATE")->SetAsString(u"否"_s);
    showEditPanel();
}

// Does not put the dataset into edit state; SaveList does that when the texts are written back.
void TCustomBrowseForm::EditQuery()
{
    if (!cdsCustomBrowse.Active() || cdsCustomBrowse.IsEmpty())
        return;
    showEditPanel();
}

// "No" is the default button, so a plain Enter keeps the query. SaveList then passes the deletion
// to the server and the file, and reports a failure itself.
void TCustomBrowseForm::DeleteQuery()
{
    if (!cdsCustomBrowse.Active() || cdsCustomBrowse.IsEmpty())
        return;
    if (MsgBox(u"您真的要删除当前自定义查询记录吗？"_s, OriginCaption(),
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return;
    cdsCustomBrowse.Delete();
    SaveList();
}

// Writes the panel's texts into the row, posts it, then stores on the server, saves the file and
// merges the change log, in that order. A failure on the way returns false with the change log
// intact, so the next save sends the same changes again.
bool TCustomBrowseForm::SaveList()
{
    if (!cdsCustomBrowse.Active())
        return false;
    if (pnlEdit->isVisible()) {
        // After AddQuery the dataset is already inserting and is left so; after EditQuery it is
        // still browsing and must enter edit state before a field can be set. An empty list gets a
        // new row instead.
        if (cdsCustomBrowse.State() == dsBrowse) {
            if (cdsCustomBrowse.IsEmpty())
                cdsCustomBrowse.Append();
            else
                cdsCustomBrowse.Edit();
        }
        // Number and name lose outer blanks, so " A1 " is kept as "A1"; the name is later searched
        // for exactly. The other texts are stored as typed.
        cdsCustomBrowse.FieldByName(u"F_ID")->SetAsString(cxdbedtID->text().trimmed());
        cdsCustomBrowse.FieldByName(u"F_NAME")->SetAsString(edtName->text().trimmed());
        cdsCustomBrowse.FieldByName(u"F_SELECTSQL")->SetAsString(memSelectSql->toPlainText());
        cdsCustomBrowse.FieldByName(u"F_REMARK")->SetAsString(edtRemark->text());
        cdsCustomBrowse.FieldByName(u"F_SUMFIELDNAMES")->SetAsString(edtSumFieldNames->text());
        cdsCustomBrowse.FieldByName(u"F_ISFILTERDATE")
            ->SetAsString(chkIsFilterDate->isChecked() ? u"是"_s : u"否"_s);
    }
    // An open row has to be posted first, or its values would be missing from the changes counted
    // and sent below.
    if (cdsCustomBrowse.State() != dsBrowse)
        cdsCustomBrowse.Post();
    // Nothing changed counts as success: the panel may close, and neither the server nor the file
    // is touched.
    if (cdsCustomBrowse.ChangeCount() == 0)
        return true;
    try {
        TCustomBrowseLogic::Store(cdsCustomBrowse.Delta());
    } catch (const std::exception& e) {
        MsgBox(exceptionMessage(e), MB::ICONWARNING);
        return false;
    }
    try {
        cdsCustomBrowse.SaveToFile(listFile());
    } catch (const std::exception& e) {
        TKivLogger::Log(SynLogLevel::sllError, exceptionMessage(e));
        MsgBox(u"有错误产生，请检查！"_s, MB::ICONWARNING);
        return false;
    }
    // Clears the pending changes, so it may run only once both the server and the file have them.
    cdsCustomBrowse.MergeChangeLog();
    fillChooser();
    return true;
}

// Copies the query and the period into values before the load starts, since the fetch must not
// read the widgets or the list from another thread.
void TCustomBrowseForm::LoadData()
{
    if (!cdsCustomBrowse.Active() || cdsCustomBrowse.IsEmpty())
        return;
    const QString sql = currentText(u"F_SELECTSQL");
    const bool filter = TCustomBrowseLogic::IsFilterDate(currentText(u"F_ISFILTERDATE"));
    const QString start = dbdtehStart->dateTime().toString(TReportFrameLogic::DateTimeFormat);
    const QString end = dbdtehEnd->dateTime().toString(TReportFrameLogic::DateTimeFormat);
    // Kept from the start of the run, so the footers fit the query that was run even if another
    // one is picked before the result arrives.
    m_sumFieldNames = currentText(u"F_SUMFIELDNAMES");
    cdsMain.Close();
    TReportLoad load;
    load.Method = &TCustomBrowseRule::GetData;
    load.Params = {{u"sDate"_s, start},
                   {u"eDate"_s, end},
                   {u"aSelectSql"_s, sql},
                   {u"aisFileterDate"_s, filter}};
    load.Fetch = [start, end, sql, filter](const TTaskContext&) {
        return TCustomBrowseLogic::Run(start, end, sql, filter);
    };
    LoadInBackground(std::move(load));
}

// The load names no target dataset, so its result is taken from the message here; other messages
// and values that are no packet are ignored. The dataset is filled before the grid is built,
// because the columns come from its fields.
void TCustomBrowseForm::LoadMessage(int aId, const QVariant& aValue)
{
    if (aId != TReportFrameLogic::Data || !aValue.canConvert<OleVariant>())
        return;
    FillDataSet(cdsMain, aValue.value<OleVariant>());
    buildResultGrid();
    HideHint();
}

// Makes one column per returned field, with the field name as caption, so an alias in the query
// becomes the heading.
void TCustomBrowseForm::buildResultGrid()
{
    TDataSetGrid* grid = cxGrid1DBTableView1;
    // Holds back painting while columns, footers and widths change; it must be switched on again
    // at the end, or the grid would stay frozen.
    grid->setUpdatesEnabled(false);
    QList<TGridColumn> columns;
    QStringList captions;
    for (int i = 0; i < cdsMain.FieldCount(); ++i) {
        const QString name = cdsMain.Field(i)->FieldName();
        columns << TGridColumn{name, name};
        captions << name;
    }
    grid->model()->setColumns(columns);
    grid->model()->setFooters(TCustomBrowseLogic::Footers(captions, m_sumFieldNames));
    grid->updateStrips();
    for (int i = 0; i < columns.size(); ++i)
        grid->view()->setColumnWidth(i, 160);
    grid->setUpdatesEnabled(true);
}

// With the panel open, Escape goes back to its first box and leaves the panel open, and the frame
// does not see the key.
void TCustomBrowseForm::keyPressEvent(QKeyEvent* aEvent)
{
    if (aEvent->key() == Qt::Key_Escape && pnlEdit->isVisible()) {
        cxdbedtID->setFocus();
        return;
    }
    // Enter moves on to the next control like Tab, except in the query text, where it belongs to
    // the editor, and on a button.
    if ((aEvent->key() == Qt::Key_Return || aEvent->key() == Qt::Key_Enter) &&
        !qobject_cast<QPlainTextEdit*>(focusWidget()) &&
        !qobject_cast<QPushButton*>(focusWidget())) {
        focusNextChild();
        return;
    }
    TReportFrameForm::keyPressEvent(aEvent);
}
