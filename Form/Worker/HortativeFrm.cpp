/*
 * Edits and lists the rewards and penalties of workers, with HortativeLogic doing the reading and
 * writing. The browse form turns its filters into one query in LoadData; adding and editing run
 * the edit form modally and then query again. The edit form keeps one record in cdsHortative:
 * SetAutoID loads or starts it and shows it in the controls, and SaveClick copies the controls
 * back and sends the delta. SetAutoID has to come before the edit form is shown, since the
 * constructor loads no record. Rights in gPopedomValue decide whether the shop choices and
 * commands are enabled.
 */
#include "HortativeFrm.h"
#include "HortativeLogic.h"
#include "WorkerReports.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "Currency.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "Rights.h"
#include "WorkerQueueQueryWidgets.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleValidator>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace hortative_form {

const QString kGridLayout = u"GridIni/HortativeBrowse.ini"_s;
const QString kStamp = u"yyyy-MM-dd HH:mm:ss"_s;

// Field text without surrounding blanks, so ids read here match each other and the data of the
// combo items.
QString valueOf(TClientDataSet& aData, const QString& aField)
{
    return aData.FieldByName(aField)->AsString().trimmed();
}

QDateTimeEdit* stampEdit(QWidget* aParent, const QDateTime& aValue)
{
    auto* edit = new QDateTimeEdit(aValue, aParent);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(kStamp);
    // The whole stamp stays readable.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(u"2024-12-31 23:59:59"_s) + 36);
    return edit;
}

} // namespace hortative_form

namespace HF = hortative_form;

THortativeEdiTForm::THortativeEdiTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"HortativeEdiTForm"_s);
    setWindowTitle(u"奖惩管理"_s);
    cbbWorker = new QComboBox(this);
    cbbWorker->setObjectName(u"cbbWorker"_s);
    cbbShop = new QComboBox(this);
    cbbType = new QComboBox(this);
    dtpDateTime = HF::stampEdit(this, Clock::currentDateTime());
    edtReason = new QLineEdit(this);
    edtReason->setMaxLength(200);
    edtMoney = new QLineEdit(this);
    edtMoney->setValidator(new QDoubleValidator(-99999999.99, 99999999.99, 2, edtMoney));
    edtIntegral = new QLineEdit(this);
    edtIntegral->setValidator(new QDoubleValidator(-99999999.99, 99999999.99, 2, edtIntegral));
    edtRemark = new QLineEdit(this);
    edtRemark->setMaxLength(250);
    btnSave = new QPushButton(u"保存(&S)"_s, this);
    auto* btnClose = new QPushButton(u"返回(&R)"_s, this);
    pnlSaved = WorkerFormParts::SavedTip(this);

    auto* fields = new QGridLayout;
    int row = 0;
    for (const auto& [caption, box] : {std::pair<QString, QWidget*>{u"店号："_s, cbbShop},
                                       {u"员工："_s, cbbWorker},
                                       {u"奖惩类型："_s, cbbType},
                                       {u"日期："_s, dtpDateTime},
                                       {u"原因："_s, edtReason},
                                       {u"金额："_s, edtMoney},
                                       {u"积分："_s, edtIntegral},
                                       {u"备注："_s, edtRemark}}) {
        fields->addWidget(new QLabel(caption, this), row, 0);
        fields->addWidget(box, row, 1);
        ++row;
    }
    fields->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pnlSaved);
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnClose);
    auto* root = new QVBoxLayout(this);
    root->addLayout(fields);
    root->addStretch(1);
    root->addLayout(buttons);
    SetEnterMovesFocus(true);

    // The order matters here: squads and workers must be loaded before fillWorkers, which looks up
    // each worker's squad name.
    runGuarded(u"THortativeEdiTForm.Create"_s, [this] {
        TClientDataSet types;
        types.SetData(HortativeLogic::Types());
        for (types.First(); !types.Eof(); types.Next())
            cbbType->addItem(HF::valueOf(types, u"F_NAME"_s), HF::valueOf(types, u"F_ID"_s));
        m_squads.SetData(HortativeLogic::Squads());
        TClientDataSet shops;
        shops.SetData(HortativeLogic::Shops());
        for (shops.First(); !shops.Eof(); shops.Next())
            cbbShop->addItem(HF::valueOf(shops, u"F_ID"_s) + u"  "_s +
                                 HF::valueOf(shops, u"F_NAME"_s),
                             HF::valueOf(shops, u"F_ID"_s));
        m_workers.SetData(HortativeLogic::Workers(HasRightChar(gPopedomValue, 23)));
        // A shop that is not in the list gives -1, which leaves the choice without a selection.
        cbbShop->setCurrentIndex(cbbShop->findData(gShopID));
        fillWorkers(gShopID);
    });
    cbbShop->setEnabled(!gShopID.isEmpty() && HasRightChar(gPopedomValue, 23));
    // activated comes only from the user's own choice, not from setCurrentIndex, so code that
    // changes the shop has to call fillWorkers itself, as showRecord does.
    connect(cbbShop, &QComboBox::activated, this,
            [this] { fillWorkers(cbbShop->currentData().toString()); });
    connect(btnSave, &QPushButton::clicked, this,
            [this] { runGuarded(u"THortativeEdiTForm.Save"_s, [this] { SaveClick(); }); });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    resize(560, 380);
}

// Rebuilds the worker choice from the list loaded once in the constructor, without asking the
// server. An empty aShopID lets the workers of all shops through. The text shows F_ID, but the
// item data is F_ARCHIVESID, and that is what the record stores in F_WORKERID.
void THortativeEdiTForm::fillWorkers(const QString& aShopID)
{
    // Remembered before clear(), which drops the selection.
    const QString chosen = cbbWorker->currentData().toString();
    cbbWorker->clear();
    cbbWorker->addItem(QString(), QString());
    for (m_workers.First(); !m_workers.Eof(); m_workers.Next()) {
        if (!aShopID.isEmpty() && HF::valueOf(m_workers, u"F_SHOPID"_s) != aShopID)
            continue;
        QString squad;
        // The team column may be absent from the worker list; the squad then stays empty, as it
        // does for a team that is not found.
        const QString team =
            m_workers.FindField(u"F_TEAMID") ? HF::valueOf(m_workers, u"F_TEAMID"_s) : QString();
        if (!team.isEmpty() && m_squads.Locate(u"F_ID"_s, OleVariant(team)))
            squad = HF::valueOf(m_squads, u"F_NAME"_s);
        // Two blanks separate the parts; without a squad the join ends in blanks, which trimmed()
        // removes.
        cbbWorker->addItem(QStringList{HF::valueOf(m_workers, u"F_ID"_s),
                                       HF::valueOf(m_workers, u"F_NAME"_s), squad}
                               .join(u"  "_s)
                               .trimmed(),
                           HF::valueOf(m_workers, u"F_ARCHIVESID"_s));
    }
    // If the worker chosen before is not in the new list, findData gives -1 and the empty entry at
    // 0 is taken.
    cbbWorker->setCurrentIndex(std::max(0, cbbWorker->findData(chosen)));
}

// Any key of 0 or below means a new record. Both cases pass through SetData, which replaces the
// previous record and gives the data set the fields that Append and FieldByName rely on. The new
// row keeps F_AUTOID 0 until SaveClick fetches a real key.
void THortativeEdiTForm::SetAutoID(int aAutoID)
{
    m_new = aAutoID <= 0;
    cdsHortative.SetData(HortativeLogic::ByAutoID(m_new ? -1 : aAutoID));
    if (m_new) {
        cdsHortative.Append();
        cdsHortative.FieldByName(u"F_AUTOID")->SetAsInteger(0);
        cdsHortative.FieldByName(u"F_DATETIME")
            ->SetAsDateTime(TDateTime::fromDateTime(Clock::currentDateTime()));
        cdsHortative.FieldByName(u"F_MONEY")->SetAsCurrency(Currency());
        cdsHortative.FieldByName(u"F_USERID")->SetAsString(gUserName);
        if (!gShopID.isEmpty())
            cdsHortative.FieldByName(u"F_SHOPID")->SetAsString(gShopID);
        // Posting puts the new row in the change log, so it counts as a change even if the user
        // alters none of the defaults.
        cdsHortative.Post();
    }
    showRecord();
}

// Copies the record into the controls. Without a record the controls keep what they show.
void THortativeEdiTForm::showRecord()
{
    TClientDataSet& d = cdsHortative;
    if (!d.Active() || d.IsEmpty())
        return;
    const QString shop = HF::valueOf(d, u"F_SHOPID"_s);
    if (!shop.isEmpty())
        cbbShop->setCurrentIndex(cbbShop->findData(shop));
    // The workers are listed for the record's shop before the worker is selected, because findData
    // only finds items already in the choice. A record without a shop lists all workers.
    fillWorkers(shop);
    cbbWorker->setCurrentIndex(std::max(0, cbbWorker->findData(HF::valueOf(d, u"F_WORKERID"_s))));
    cbbType->setCurrentIndex(cbbType->findData(HF::valueOf(d, u"F_TYPEID"_s)));
    if (!d.FieldByName(u"F_DATETIME")->IsNull())
        dtpDateTime->setDateTime(d.FieldByName(u"F_DATETIME")->AsDateTime().toDateTime());
    edtReason->setText(d.FieldByName(u"F_REASON")->AsString());
    edtMoney->setText(d.FieldByName(u"F_MONEY")->AsCurrency().toString(2));
    // Points that were never set show as blank instead of as a zero amount.
    edtIntegral->setText(d.FieldByName(u"F_INTEGRAL")->IsNull()
                             ? QString()
                             : d.FieldByName(u"F_INTEGRAL")->AsCurrency().toString(2));
    edtRemark->setText(d.FieldByName(u"F_REMARK")->AsString());
}

// Checks the worker, fetches a key for a new record, copies the controls into the row and sends
// the delta. On failure the row keeps its values and its change log, so pressing save again sends
// them once more.
bool THortativeEdiTForm::SaveClick()
{
    const QString worker = cbbWorker->currentData().toString();
    if (worker.isEmpty()) {
        MsgBox(u"工号不能为空！"_s, MB::ICONERROR);
        cbbWorker->setFocus();
        return false;
    }
    TClientDataSet& d = cdsHortative;
    // The key is fetched only while F_AUTOID is not above 0. A second attempt after a failed save
    // therefore reuses the key of the first.
    if (m_new && d.FieldByName(u"F_AUTOID")->AsInteger() <= 0) {
        const int key = HortativeLogic::NewKey();
        d.Edit();
        d.FieldByName(u"F_AUTOID")->SetAsInteger(key);
        d.Post();
    }
    d.Edit();
    // Only values that differ are written, so untouched fields do not turn up as changes in the
    // delta. The field is compared without surrounding blanks, but aValue is taken as it is.
    auto set = [&](const QString& aField, const QString& aValue) {
        if (d.FieldByName(aField)->AsString().trimmed() != aValue)
            d.FieldByName(aField)->SetAsString(aValue);
    };
    // Amounts are compared as Currency and not as text, so "5" and "5.00" count as equal. A null
    // field is written in any case, even when its box is blank.
    auto setMoney = [&](const QString& aField, const QString& aText) {
        const Currency value = Currency::fromString(aText.trimmed());
        if (d.FieldByName(aField)->IsNull() || d.FieldByName(aField)->AsCurrency() != value)
            d.FieldByName(aField)->SetAsCurrency(value);
    };
    set(u"F_WORKERID"_s, worker);
    set(u"F_SHOPID"_s, cbbShop->currentData().toString());
    set(u"F_TYPEID"_s, cbbType->currentData().toString());
    const QDateTime stamp = dtpDateTime->dateTime();
    if (d.FieldByName(u"F_DATETIME")->AsDateTime().toDateTime() != stamp)
        d.FieldByName(u"F_DATETIME")->SetAsDateTime(TDateTime::fromDateTime(stamp));
    set(u"F_REASON"_s, edtReason->text());
    setMoney(u"F_MONEY"_s, edtMoney->text());
    setMoney(u"F_INTEGRAL"_s, edtIntegral->text());
    set(u"F_REMARK"_s, edtRemark->text());
    d.Post();
    // A record without changes skips the server call and still ends with the saved tip and true.
    if (d.ChangeCount() > 0) {
        int errors = 0;
        QString message;
        HortativeLogic::Save(d.Delta(), errors, message);
        // Counts above 0 and exactly -1 are failures: 2 or -1 stops here, while 0 or -2 goes on as
        // saved.
        if (errors > 0 || errors == -1) {
            MsgBox(u"保存时有错误产生，请检查！"_s + message, MB::ICONINFORMATION);
            cbbWorker->setFocus();
            return false;
        }
        // The saved values become the base state, so the next save sends only what changes after
        // this point.
        d.MergeChangeLog();
    }
    FlashSavedTip(pnlSaved, QColor(255, 0, 0), 1000);
    // After a new record the form starts the next one at once, so several can be entered in a row;
    // an existing record stays open.
    if (m_new)
        SetAutoID(-1);
    cbbWorker->setFocus();
    return true;
}

THortativeBrowseForm::THortativeBrowseForm(QWidget* parent)
    : TWorkerRecordListForm(parent, u"HortativeBrowseForm"_s, u"奖惩管理"_s, u"修改(&E)"_s,
                            {{u"F_AUTOID"_s, u"序号"_s},
                             {u"F_DATETIME"_s, u"日期"_s},
                             {u"F_WORKERID"_s, u"员工"_s},
                             {u"F_TRAMNAME"_s, u"队名"_s},
                             {u"F_TYPENAME"_s, u"奖惩类型"_s},
                             {u"F_REASON"_s, u"原因"_s},
                             {u"F_MONEY"_s, u"金额"_s},
                             {u"F_INTEGRAL"_s, u"积分"_s},
                             {u"F_REMARK"_s, u"备注"_s},
                             {u"F_SHOPID"_s, u"店号"_s},
                             {u"F_USERID"_s, u"操作员"_s}})
{
    const QDateTime now = Clock::currentDateTime();
    chkStart = new QCheckBox(this);
    chkEnd = new QCheckBox(this);
    chkStart->setChecked(true);
    chkEnd->setChecked(true);
    dtpStart = HF::stampEdit(this, now.addMonths(-1));
    dtpEnd = HF::stampEdit(this, now.addDays(1));
    edtWorker = new QLineEdit(this);
    edtWorker->setObjectName(u"edtWorker"_s);
    edtWorker->setMinimumWidth(90);
    edtWorker->setMaximumWidth(120);
    cxccbShop = new TCheckComboBox(this);
    cxccbShop->setObjectName(u"cxccbShop"_s);
    cxccbShop->setMinimumWidth(160);
    AddFilter(chkStart);
    AddFilter(dtpStart);
    AddFilterCaption(u"-->"_s);
    AddFilter(chkEnd);
    AddFilter(dtpEnd);
    AddFilterCaption(u"员工"_s);
    AddFilter(edtWorker);
    AddFilterCaption(u"店号"_s);
    AddFilter(cxccbShop);
    // Right 39 covers both adding and editing; deleting has its own right, 40.
    btnAdd->setEnabled(HasRightChar(gPopedomValue, 39));
    btnEdit->setEnabled(HasRightChar(gPopedomValue, 39));
    btnDelete->setEnabled(HasRightChar(gPopedomValue, 40));
    FillShopCheckCombo(cxccbShop);
    cxccbShop->setEnabled(HasRightChar(gPopedomValue, 23));
    btnExport = new QPushButton(u"导出Excel"_s, this);
    btnPrint = new QPushButton(u"打印(&P)"_s, this);
    btnRestore = new QPushButton(u"还原表格"_s, this);
    // The grid's own commands sit in one menu, so that the row fits a 1,366-pixel screen.
    auto* more = new QPushButton(u"表格"_s, this);
    auto* menu = new QMenu(more);
    // The buttons are hidden but remain the carriers of the commands: a menu entry calls click(),
    // which runs the same handler as a press and does nothing while the button is disabled.
    for (QPushButton* b : {btnExport, btnPrint, btnRestore}) {
        b->hide();
        menu->addAction(b->text(), b, [b] { b->click(); });
    }
    more->setMenu(menu);
    AddButton(more);
    connect(btnExport, &QPushButton::clicked, this, [this] {
        WorkerQueueQueryWidgets::ExportGridToExcel(*grid, windowTitle() + u".xlsx"_s,
                                                   ChooseExportFile, this);
    });
    connect(btnPrint, &QPushButton::clicked, this, [this] { PrintGridPreview(this, grid); });
    connect(btnRestore, &QPushButton::clicked, this, [this] { RestoreGridClick(); });
    // The default layout is taken before the user's stored one is applied; in the reverse order
    // "还原表格" would bring back the stored layout.
    m_defaultLayout = grid->view()->horizontalHeader()->saveState();
    WorkerQueueQueryWidgets::RestoreGridLayout(*grid, HF::kGridLayout);
    // Loading comes last because the query reads the period and the shop choice set up above.
    runGuarded(u"THortativeBrowseForm.Create"_s, [this] { LoadData(); });
}

void THortativeBrowseForm::RestoreGridClick()
{
    if (MsgBox(u"您真的要还原表格吗？"_s, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return;
    // Only the header state is put back; the rows and filters stay. The destructor then stores
    // this layout, so it is also the one used the next time the window opens.
    grid->view()->horizontalHeader()->restoreState(m_defaultLayout);
}

THortativeBrowseForm::~THortativeBrowseForm()
{
    // The layout is written while the grid still exists, as this body runs before the base class
    // and the child widgets are destroyed.
    WorkerQueueQueryWidgets::SaveGridLayout(*grid, HF::kGridLayout);
}

void THortativeBrowseForm::LoadData()
{
    // An unticked bound is replaced by a far date, so the query gets two bounds in any case. With
    // the start unticked and the end ticked, it runs from "1900-01-01 00:00:00" to the chosen end.
    const QString start = chkStart->isChecked() ? dtpStart->dateTime().toString(HF::kStamp)
                                                : u"1900-01-01 00:00:00"_s;
    const QString end =
        chkEnd->isChecked() ? dtpEnd->dateTime().toString(HF::kStamp) : u"2200-12-12 23:59:59"_s;
    m_rows.SetData(HortativeLogic::Between(start, end, edtWorker->text().trimmed(),
                                           WorkerQueueQueryWidgets::CheckedShops(cxccbShop)));
    // The worker as the users know him: number and name.
    if (TField* f = m_rows.FindField(u"F_WORKERID"))
        f->OnGetText = [this](TField& x, QString& text, bool) {
            // Both parts come from the current row of m_rows, so "12" and "Li" show as "12-Li". If
            // either column is absent, the stored worker key is shown instead.
            TField* shown = m_rows.FindField(u"F_SHOWWORKERID");
            TField* name = m_rows.FindField(u"F_NAME");
            text = shown && name ? shown->AsString().trimmed() + u'-' + name->AsString().trimmed()
                                 : x.AsString();
        };
    // The grid is refreshed only after the new rows and the text handler are in place.
    grid->model()->refresh();
}

void THortativeBrowseForm::AddClick()
{
    {
        THortativeEdiTForm form(this);
        form.SetAutoID(-1);
        form.exec();
    }
    // The list is read again however the dialog was closed, since it may have saved several
    // records before that.
    LoadData();
}

void THortativeBrowseForm::EditClick()
{
    if (!GoToCurrentRow()) {
        MsgBox(u"没有可操作的数据！"_s, MB::ICONINFORMATION);
        return;
    }
    // The key is read before the reload, which replaces the rows; Locate then uses it to return to
    // the edited record. A record that no longer fits the filters is not found.
    const int key = m_rows.FieldByName(u"F_AUTOID")->AsInteger();
    {
        THortativeEdiTForm form(this);
        form.SetAutoID(key);
        form.exec();
    }
    LoadData();
    m_rows.Locate(u"F_AUTOID"_s, OleVariant(key));
}

bool THortativeBrowseForm::DeleteClick()
{
    // The key below is read from the current row of m_rows, so the row chosen in the grid has to
    // be made current first.
    if (!GoToCurrentRow()) {
        MsgBox(u"没有可删除的数据！"_s, MB::ICONINFORMATION);
        return false;
    }
    if (MsgBox(u"您真的要删除吗？"_s, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return false;
    QString message;
    if (!HortativeLogic::Delete(m_rows.FieldByName(u"F_AUTOID")->AsInteger(), message)) {
        MsgBox(u"删除失败！"_s + message, MB::ICONERROR);
        return false;
    }
    // The row leaves the list only after the delete succeeded, and without a new query; a refused
    // delete leaves the list as it was.
    WorkerFormParts::RemoveDeletedRow(*grid, m_rows);
    return true;
}
