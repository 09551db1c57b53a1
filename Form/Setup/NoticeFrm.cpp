/*
 * Lists notices and lets the user add, edit, delete, publish and withdraw them; a second form
 * edits a single notice. The list works on the data module's dataset if there is one, else on its
 * own, and reloads it after each editing session and each successful change. Actions on a row call
 * CurrentRow first and then read the fields from m_rows. The editor has to be given a key by
 * SetAutoID before it can save; it fetches its own copy of the row, and the list sees the result
 * through its reload.
 */
#include "NoticeFrm.h"

#include "AppInfo.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "NoticeLogic.h"
#include "RecordForms.h"
#include "Rights.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "grid/cxGridMenuUnt.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Without auto-default Enter does not press the button in a dialog, which leaves the key free for
// moving the focus in the editor.
QPushButton* noticeButton(QWidget* aWindow, const QString& aName, const QString& aText)
{
    auto* b = new QPushButton(aText, aWindow);
    b->setObjectName(aName);
    b->setAutoDefault(false);
    return b;
}

// A null field gives an invalid QDateTime, so that a missing time is not taken for a real date.
QDateTime noticeFieldTime(TClientDataSet& aRows, const QString& aField)
{
    TField* f = aRows.FieldByName(aField);
    return f->IsNull() ? QDateTime() : f->AsDateTime().toDateTime();
}

// Compares without outer blanks and case, so "ADMIN " and "admin" are the same user.
bool noticeIsOwn(TClientDataSet& aRows)
{
    return aRows.FieldByName(u"F_USERNAME"_s)
               ->AsString()
               .trimmed()
               .compare(gUserName.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

TNoticeBrowseForm::TNoticeBrowseForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"NoticeBrowseForm"_s);
    setWindowTitle(u"公告管理"_s);
    // With the data module present the rows are shared, so edits and reloads made here also show
    // to whatever else uses that dataset.
    m_rows = CdsDSSM ? CdsDSSM->cdsNotice : &m_own;
    cxgdNotice = new TDataSetGrid(m_rows, this);
    cxgdNotice->setObjectName(u"cxgdNotice"_s);
    cxgdNotice->view()->setObjectName(u"cxgdbbtvNoticeDBTableView"_s);
    cxgdNotice->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxgdNotice->view()->horizontalHeader()->setStretchLastSection(true);
    cxgdNotice->model()->setColumns({{u"F_AUTOID"_s, u"编号"_s},
                                     {u"F_SHOPID"_s, u"店号"_s},
                                     {u"F_TYPE"_s, u"类型"_s},
                                     {u"F_TITLE"_s, u"公告标题"_s},
                                     {u"F_CONTENT"_s, u"公告内容"_s},
                                     {u"F_USERNAME"_s, u"发布人"_s},
                                     {u"F_STATE"_s, u"状态"_s},
                                     {u"F_ISSHOW"_s, u"已发布"_s},
                                     {u"F_BEGINTIME"_s, u"开始时间"_s},
                                     {u"F_ENDTIME"_s, u"结束时间"_s},
                                     {u"F_REMARK"_s, u"备注"_s}});
    bbtnAdd = noticeButton(this, u"bbtnAdd"_s, u"新增(&A)"_s);
    bbtnEdit = noticeButton(this, u"bbtnEdit"_s, u"修改(&E)"_s);
    bbtnDelete = noticeButton(this, u"bbtnDelete"_s, u"删除(&D)"_s);
    bbtnRefresh = noticeButton(this, u"bbtnRefresh"_s, u"刷新(&F)"_s);
    bbtnDeleteExpired = noticeButton(this, u"bbtnDeleteExpired"_s, u"删除已过期(&X)"_s);
    bbtnReturn = noticeButton(this, u"bbtnReturn"_s, u"返回(&R)"_s);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {bbtnAdd, bbtnEdit, bbtnDelete, bbtnRefresh, bbtnDeleteExpired})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(bbtnReturn);
    auto* root = new QVBoxLayout(this);
    root->addLayout(buttons);
    root->addWidget(cxgdNotice, 1);

    pmNotice = new QMenu(this);
    pmNotice->setObjectName(u"pmNotice"_s);
    pmiEdit = pmNotice->addAction(u"修改"_s);
    pmiDelete = pmNotice->addAction(u"删除"_s);
    pmiPublish = pmNotice->addAction(u"发布"_s);
    pmiUnPublish = pmNotice->addAction(u"取消发布"_s);
    cxgdNotice->setPopupMenu(pmNotice);
    // aboutToShow comes before the menu is drawn, in time to set its entries for the current row.
    connect(pmNotice, &QMenu::aboutToShow, this, &TNoticeBrowseForm::pmNoticePopup);
    guardedConnect(pmiEdit, &QAction::triggered, this, &TNoticeBrowseForm::bbtnEditClick);
    guardedConnect(pmiDelete, &QAction::triggered, this, &TNoticeBrowseForm::bbtnDeleteClick);
    guardedConnect(pmiPublish, &QAction::triggered, this, &TNoticeBrowseForm::pmiPublishClick);
    guardedConnect(pmiUnPublish, &QAction::triggered, this, &TNoticeBrowseForm::pmiUnPublishClick);
    guardedConnect(bbtnAdd, &QPushButton::clicked, this, &TNoticeBrowseForm::bbtnAddClick);
    guardedConnect(bbtnEdit, &QPushButton::clicked, this, &TNoticeBrowseForm::bbtnEditClick);
    guardedConnect(bbtnDelete, &QPushButton::clicked, this, &TNoticeBrowseForm::bbtnDeleteClick);
    guardedConnect(bbtnRefresh, &QPushButton::clicked, this, &TNoticeBrowseForm::Load);
    guardedConnect(bbtnDeleteExpired, &QPushButton::clicked, this,
                   &TNoticeBrowseForm::bbtnDeleteExpiredClick);
    guardedConnect(cxgdNotice->view(), &QTableView::doubleClicked, this,
                   &TNoticeBrowseForm::bbtnEditClick);
    connect(bbtnReturn, &QPushButton::clicked, this, &QWidget::close);
    resize(1000, 560);
    Load();
    // Positions count from 0 in the setColumns list above: 3 is F_TITLE, 4 F_CONTENT, 8 and 9 the
    // two times. A column inserted there shifts these numbers. A stored layout is read afterwards
    // and so wins over these widths.
    for (const auto& [column, width] : {std::pair{0, 70}, {3, 180}, {4, 260}, {8, 150}, {9, 150}})
        cxgdNotice->view()->setColumnWidth(column, width);
    const QString layout = RecordFrame::LayoutFile(u"TNoticeBrowseForm"_s);
    if (TGridLayoutIni::IsReadable(layout))
        TGridLayoutIni::LoadIni(*cxgdNotice, layout);
    m_saveLayout = true;
}

TNoticeBrowseForm::~TNoticeBrowseForm()
{
    if (!m_saveLayout)
        return;
    // An exception leaving a destructor would end the program, so a failed write has to stop here.
    try {
        TGridLayoutIni::SaveIni(*cxgdNotice, RecordFrame::LayoutFile(u"TNoticeBrowseForm"_s));
    } catch (const std::exception&) {
        // A layout that cannot be stored only loses the user's column widths.
    }
}

// Fetches all rows again, which can lose the current position; callers that want to stay on a row
// keep its key and call locate afterwards.
void TNoticeBrowseForm::Load()
{
    setEnabled(false);
    try {
        TNoticeLogic::LoadAll(*m_rows);
    } catch (...) {
        // The form must be usable again before the error travels on to the caller.
        setEnabled(true);
        throw;
    }
    // The grid reads through a copy of the rows that computes nothing: the state is shown
    // from the row's own end.
    if (TField* state = m_rows->FindField(u"F_STATE"_s))
        state->OnGetText = [](TField& aSender, QString& aText, bool) {
            TField* end =
                aSender.DataSet() ? aSender.DataSet()->FindField(u"F_ENDTIME"_s) : nullptr;
            if (!end)
                return;
            aText = TNoticeLogic::IsExpired(end->IsNull() ? QDateTime()
                                                          : end->AsDateTime().toDateTime(),
                                            Clock::currentDateTime())
                        ? u"已过期"_s
                        : u"正常"_s;
        };
    setEnabled(true);
}

// Brings m_rows to the row chosen in the grid and tells whether there is one. False means closed
// or empty, and the callers then do nothing.
bool TNoticeBrowseForm::CurrentRow()
{
    if (!m_rows->Active() || m_rows->IsEmpty())
        return false;
    cxgdNotice->gotoCurrentRow();
    return true;
}

// The result of the search is not looked at: a row that is gone after a reload is no error.
void TNoticeBrowseForm::locate(int aAutoID)
{
    if (m_rows->Active())
        m_rows->Locate(u"F_AUTOID"_s, OleVariant(aAutoID));
}

// Runs the editor for one key, -1 standing for a new notice. The reload follows however the editor
// was closed, because it can save several times, and several notices, before that.
void TNoticeBrowseForm::edit(int aAutoID)
{
    TNoticeEdiTForm editor(this);
    editor.SetAutoID(aAutoID);
    if (ShowEdit)
        ShowEdit(editor);
    else
        editor.exec();
    Load();
}

void TNoticeBrowseForm::bbtnAddClick()
{
    edit(-1);
}

void TNoticeBrowseForm::bbtnEditClick()
{
    if (!CurrentRow())
        return;
    // Read before the editor opens, since the reload inside edit may move the cursor.
    const int key = m_rows->FieldByName(u"F_AUTOID"_s)->AsInteger();
    edit(key);
    locate(key);
}

// An expired notice is deleted without a question, whoever wrote it. One still running can be
// deleted only by its author and after a confirmation; for other users it ends with a message.
void TNoticeBrowseForm::bbtnDeleteClick()
{
    if (!CurrentRow())
        return;
    const QString title = m_rows->FieldByName(u"F_TITLE"_s)->AsString();
    const int key = m_rows->FieldByName(u"F_AUTOID"_s)->AsInteger();
    const bool expired =
        TNoticeLogic::IsExpired(noticeFieldTime(*m_rows, u"F_ENDTIME"_s), Clock::currentDateTime());
    if (!expired) {
        if (!noticeIsOwn(*m_rows)) {
            MsgBox(TNoticeLogic::OthersRunningText(title), msgBoxCaption(), MB::ICONINFORMATION);
            return;
        }
        // The second button, No, is preselected, so a hasty Enter deletes nothing.
        if (MsgBox(TNoticeLogic::OwnRunningQuestion(title), msgBoxCaption(),
                   MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
            return;
    }
    QString message;
    if (!TNoticeLogic::DeleteByAutoId(key, message)) {
        MsgBox(u"删除失败请检查！"_s + message, msgBoxCaption(), MB::ICONINFORMATION);
        return;
    }
    Load();
}

// Needs no current row, only a list that is not empty. The time and the user go along with the
// request, and the rows shown are not consulted about what has expired.
void TNoticeBrowseForm::bbtnDeleteExpiredClick()
{
    if (!m_rows->Active() || m_rows->IsEmpty())
        return;
    if (MsgBox(u"您真的要删除过期公告吗？"_s, msgBoxCaption(),
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return;
    QString message;
    if (!TNoticeLogic::DeleteExpired(Clock::currentDateTime(), gUserName, message)) {
        MsgBox(u"删除失败请检查！"_s + message, msgBoxCaption(), MB::ICONINFORMATION);
        return;
    }
    Load();
}

// Writes the published flag of the current row and sends it at once. The caller must have checked
// with CurrentRow that there is a row; aErrorText is put in front of the server's message.
void TNoticeBrowseForm::setShown(int aIsShow, const QString& aErrorText)
{
    // Kept because the reload after a successful save replaces the rows, and the user should end
    // up on the same notice.
    const int key = m_rows->FieldByName(u"F_AUTOID"_s)->AsInteger();
    m_rows->Edit();
    m_rows->FieldByName(u"F_ISSHOW"_s)->SetAsInteger(aIsShow);
    m_rows->Post();
    const TSaveAnswer answer = TNoticeLogic::Save(m_rows->Delta());
    // Without the cancel the refused change would remain pending and be sent again with the next
    // one.
    if (answer.failed()) {
        // The row goes back to what the server holds.
        m_rows->CancelUpdates();
        MsgBox(aErrorText + answer.message, msgBoxCaption(), MB::ICONINFORMATION);
        return;
    }
    Load();
    locate(key);
}

void TNoticeBrowseForm::pmiPublishClick()
{
    if (!CurrentRow())
        return;
    // Only publishing is barred after the end time; withdrawing an expired notice stays possible.
    if (TNoticeLogic::IsExpired(noticeFieldTime(*m_rows, u"F_ENDTIME"_s),
                                Clock::currentDateTime())) {
        MsgBox(TNoticeLogic::ExpiredPublishText(m_rows->FieldByName(u"F_TITLE"_s)->AsString()),
               msgBoxCaption(), MB::ICONINFORMATION);
        return;
    }
    setShown(1, u"发布失败！，请检查！"_s);
}

void TNoticeBrowseForm::pmiUnPublishClick()
{
    if (!CurrentRow())
        return;
    setShown(0, u"有错误产生，请检查！"_s);
}

void TNoticeBrowseForm::pmNoticePopup()
{
    // With no row there is nothing to act on, and reading the fields below would make no sense.
    if (!CurrentRow()) {
        for (QAction* a : {pmiEdit, pmiDelete, pmiPublish, pmiUnPublish})
            a->setEnabled(false);
        return;
    }
    const bool own = noticeIsOwn(*m_rows);
    // Any value but 1 counts as not published, so just one of publish and withdraw is enabled at a
    // time.
    const bool shown = m_rows->FieldByName(u"F_ISSHOW"_s)->AsInteger() == 1;
    pmiEdit->setEnabled(own);
    pmiDelete->setEnabled(own);
    pmiPublish->setEnabled(!shown);
    pmiUnPublish->setEnabled(shown);
}

TNoticeEdiTForm::TNoticeEdiTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"NoticeEdiTForm"_s);
    setWindowTitle(u"公告编辑"_s);
    edtTitle = new QLineEdit(this);
    edtTitle->setObjectName(u"edtTitle"_s);
    edtTitle->setMaxLength(TNoticeLogic::kTitleLength);
    edtTitle->setPlaceholderText(u"标题不能超过20字"_s);
    edtTitle->setToolTip(u"标题不能超过20字"_s);
    mmoContent = new QPlainTextEdit(this);
    mmoContent->setObjectName(u"mmoContent"_s);
    // Tab leaves the box instead of typing a tab into the content.
    mmoContent->setTabChangesFocus(true);
    edtRemark = new QLineEdit(this);
    edtRemark->setObjectName(u"edtRemark"_s);
    auto dateEdit = [this](const QString& aName) {
        auto* d = new QDateTimeEdit(this);
        d->setObjectName(aName);
        d->setDisplayFormat(u"yyyy-MM-dd"_s);
        d->setCalendarPopup(true);
        return d;
    };
    dtpBegin = dateEdit(u"dtpBegin"_s);
    dtpEnd = dateEdit(u"dtpEnd"_s);
    chkIsShow = new QCheckBox(u"发布"_s, this);
    chkIsShow->setObjectName(u"chkIsShow"_s);
    cbxType = new QComboBox(this);
    cbxType->setObjectName(u"cbxType"_s);
    cbxType->addItems(TNoticeLogic::Kinds());
    dblcehShop = new QComboBox(this);
    dblcehShop->setObjectName(u"dblcehShop"_s);
    // The blank entry with empty data stands for a notice without a shop. It must stay first,
    // because fillControls falls back to index 0.
    dblcehShop->addItem(QString(), QString());
    if (CdsDSSM && CdsDSSM->cdsShop->Active()) {
        TClientDataSet shops;
        // Walking a clone leaves the cursor of the shared shop list where its other users have it.
        shops.CloneCursor(CdsDSSM->cdsShop, true);
        for (shops.First(); !shops.Eof(); shops.Next())
            dblcehShop->addItem(shops.FieldByName(u"F_NAME"_s)->AsString(),
                                shops.FieldByName(u"F_ID"_s)->AsString());
    }
    dblcehShop->setEnabled(HasRight(23));
    cxchSaveandAdd = new QCheckBox(u"保存后新增"_s, this);
    cxchSaveandAdd->setObjectName(u"cxchSaveandAdd"_s);
    bbtnSave = noticeButton(this, u"bbtnSave"_s, u"保存(&S)"_s);
    bbtnReturn = noticeButton(this, u"bbtnReturn"_s, u"&返回"_s);
    pnlAWoke = RecordSavedTip(this);

    auto* form = new QFormLayout;
    form->addRow(u"公告标题"_s, edtTitle);
    form->addRow(u"公告内容"_s, mmoContent);
    auto* period = new QHBoxLayout;
    period->addWidget(dtpBegin);
    period->addWidget(new QLabel(u"至"_s, this));
    period->addWidget(dtpEnd);
    period->addStretch(1);
    form->addRow(u"开始时间"_s, period);
    form->addRow(u"公告类型"_s, cbxType);
    form->addRow(u"店号"_s, dblcehShop);
    form->addRow(u"备注"_s, edtRemark);
    form->addRow(QString(), chkIsShow);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pnlAWoke);
    buttons->addWidget(cxchSaveandAdd);
    buttons->addStretch(1);
    buttons->addWidget(bbtnSave);
    buttons->addWidget(bbtnReturn);
    auto* root = new QVBoxLayout(this);
    root->addLayout(form, 1);
    root->addLayout(buttons);
    SetEnterMovesFocus(true);
    // The lambda drops the bool that bbtnSaveClick returns for callers that want to know the
    // outcome.
    guardedConnect(bbtnSave, &QPushButton::clicked, this, [this] { bbtnSaveClick(); });
    connect(bbtnReturn, &QPushButton::clicked, this, &QWidget::close);
    resize(560, 420);
}

// Loads the notice to edit or starts a new one, and is called again after each save to go on with
// the stored row or a blank one. A new row stays in insert state, without a key, until it is
// saved.
void TNoticeEdiTForm::SetAutoID(int aAutoID)
{
    m_autoID = aAutoID;
    // Asked for a negative key as well: the answer brings the columns that Append and the field
    // assignments below rely on.
    const OleVariant row = TNoticeLogic::GetByAutoId(aAutoID);
    cdsNotice.Close();
    cdsNotice.SetData(row);
    cdsNotice.Open();
    // A key that no longer exists is treated like a new notice: if 57 finds no row, m_autoID
    // becomes -1 and the save will draw a new key.
    if (aAutoID < 0 || cdsNotice.IsEmpty()) {
        m_autoID = -1;
        const QDateTime now = Clock::currentDateTime();
        cdsNotice.Append();
        cdsNotice.FieldByName(u"F_USERNAME"_s)->SetAsString(gUserName);
        cdsNotice.FieldByName(u"F_ISSHOW"_s)->SetAsInteger(1);
        cdsNotice.FieldByName(u"F_BEGINTIME"_s)->SetAsDateTime(TDateTime::fromDateTime(now));
        cdsNotice.FieldByName(u"F_ENDTIME"_s)
            ->SetAsDateTime(TDateTime::fromDateTime(now.addDays(TNoticeLogic::kValidDays)));
        cdsNotice.FieldByName(u"F_TYPE"_s)->SetAsInteger(TNoticeLogic::kInShopKind);
    }
    // This can only take the choice away; the right tested in the constructor is not widened here.
    if (gShopID.isEmpty())
        dblcehShop->setEnabled(false);
    fillControls();
    edtTitle->setFocus();
}

void TNoticeEdiTForm::fillControls()
{
    edtTitle->setText(cdsNotice.FieldByName(u"F_TITLE"_s)->AsString());
    mmoContent->setPlainText(cdsNotice.FieldByName(u"F_CONTENT"_s)->AsString());
    edtRemark->setText(cdsNotice.FieldByName(u"F_REMARK"_s)->AsString());
    dtpBegin->setDateTime(noticeFieldTime(cdsNotice, u"F_BEGINTIME"_s));
    dtpEnd->setDateTime(noticeFieldTime(cdsNotice, u"F_ENDTIME"_s));
    chkIsShow->setChecked(cdsNotice.FieldByName(u"F_ISSHOW"_s)->AsInteger() == 1);
    const int kind = cdsNotice.FieldByName(u"F_TYPE"_s)->AsInteger();
    // The stored kind is the list position itself, 0 being the first entry. A negative number or
    // one past the end selects nothing.
    cbxType->setCurrentIndex(kind >= 0 && kind < cbxType->count() ? kind : -1);
    const int shop = dblcehShop->findData(cdsNotice.FieldByName(u"F_SHOPID"_s)->AsString());
    // A shop that is not in the list shows as the blank entry.
    dblcehShop->setCurrentIndex(shop < 0 ? 0 : shop);
}

// Copies the controls into the open row but assigns only values that differ. Saving an untouched
// notice thus leaves no change behind, which bbtnSaveClick relies on to skip the server. The row
// must be in edit or insert state.
void TNoticeEdiTForm::writeRecord()
{
    auto text = [this](const QString& aField, const QString& aValue) {
        TField* f = cdsNotice.FieldByName(aField);
        // A null field reads as empty text, so null against an empty box is left as it is.
        if (f->AsString() != aValue)
            f->SetAsString(aValue);
    };
    auto number = [this](const QString& aField, int aValue) {
        TField* f = cdsNotice.FieldByName(aField);
        // Null is tested apart, because a null number could read as 0 and an unticked box would
        // then not be stored.
        if (f->IsNull() || f->AsInteger() != aValue)
            f->SetAsInteger(aValue);
    };
    auto time = [this](const QString& aField, const QDateTime& aValue) {
        TField* f = cdsNotice.FieldByName(aField);
        if (f->IsNull() || f->AsDateTime().toDateTime() != aValue)
            f->SetAsDateTime(TDateTime::fromDateTime(aValue));
    };
    text(u"F_TITLE"_s, edtTitle->text());
    text(u"F_CONTENT"_s, mmoContent->toPlainText());
    text(u"F_REMARK"_s, edtRemark->text());
    time(u"F_BEGINTIME"_s, dtpBegin->dateTime());
    time(u"F_ENDTIME"_s, dtpEnd->dateTime());
    number(u"F_ISSHOW"_s, chkIsShow->isChecked() ? 1 : 0);
    number(u"F_TYPE"_s, cbxType->currentIndex());
    text(u"F_SHOPID"_s, dblcehShop->currentData().toString());
}

// Posts the row and sends it if something changed. On failure it returns false and keeps the form
// as it is, so the user can correct and try again; an unchanged notice counts as success.
bool TNoticeEdiTForm::bbtnSaveClick()
{
    // After a failed attempt or on a stored notice the row is in browse state and must be opened;
    // a new one is still in insert state.
    if (cdsNotice.State() == dsBrowse)
        cdsNotice.Edit();
    writeRecord();
    // The key is drawn only when saving, so an abandoned notice uses none. m_autoID stays negative
    // after a failure, and the next attempt draws another number.
    if (m_autoID < 0)
        cdsNotice.FieldByName(u"F_AUTOID"_s)->SetAsInteger(TNoticeLogic::NewAutoID());
    cdsNotice.Post();
    // Counted after Post, since only posted values are in the change log.
    if (cdsNotice.ChangeCount() == 0) {
        MsgBox(u"内容没有改变无需保存"_s, msgBoxCaption(), MB::ICONINFORMATION);
    } else {
        const TSaveAnswer answer = TNoticeLogic::Save(cdsNotice.Delta());
        if (answer.failed()) {
            MsgBox(u"有错误产生，请检查！"_s + answer.message, msgBoxCaption(),
                   MB::ICONINFORMATION);
            return false;
        }
        FlashSavedTip(pnlAWoke, QColor(Qt::red), 1000);
    }
    // Read before SetAutoID replaces the dataset. Fetching the row again also clears the change
    // log, so the next save starts from what the server holds.
    const int saved = cdsNotice.FieldByName(u"F_AUTOID"_s)->AsInteger();
    SetAutoID(cxchSaveandAdd->isChecked() ? -1 : saved);
    return true;
}
