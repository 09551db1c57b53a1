/*
 * Edits the touch screen's card categories, the 24 button positions of each and the shop's own
 * screen codes. TTouchCardSettingForm holds the loaded tables; draw() hands the current category's
 * details to the designer frame, which keeps changes in its Designer until SaveClick applies them
 * to the details and saves. The frame reads the custom codes through a pointer to the form's
 * table, while TTouchCustomCodeForm edits a dataset of its own, so the form loads that table again
 * after the dialog. An open name edit must be finished or cancelled before a redraw or reload.
 */
#include "TouchScreenFrm.h"

#include "AppInfo.h"
#include "ControlRoutines.h"
#include "GuardedConnect.h"
#include "InputBox.h"
#include "MessageBox.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QAction>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace TouchScreen;

namespace {

QPushButton* touchScreenButton(QWidget* aParent, const QString& aName, const QString& aText)
{
    auto* b = new QPushButton(aText, aParent);
    b->setObjectName(aName);
    b->setAutoDefault(false);
    return b;
}

// The second button, No, is the default, so a stray Enter neither adds nor deletes anything.
constexpr std::uint64_t kTouchScreenAsk =
    MB::YESNO | MB::ICONWARNING | MB::DEFBUTTON2 | MB::TOPMOST;

void touchScreenAnswer(bool aOk, const QString& aDone, const QString& aMessage)
{
    MsgBox(aOk ? aDone : aMessage, MB::ICONINFORMATION);
}

} // namespace

// ---- the designer ----

TTSCardNodeFrame::TTSCardNodeFrame(QWidget* parent) : QWidget(parent)
{
    setObjectName(u"TSCardNodeFrame1"_s);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(12);
    for (int panel = 0; panel < 6; ++panel) {
        auto* box = new QFrame(this);
        box->setFrameShape(QFrame::StyledPanel);
        auto* column = new QVBoxLayout(box);
        for (int i = 0; i < 4; ++i) {
            // Positions run down each panel: panel 4, button 2 is position 4 * 4 + 2 = 18, named
            // sbtn18. Six panels of four give 0 to 23, and panel 4 sits in grid row 1, column 1.
            const int n = panel * 4 + i;
            auto* b = new QToolButton(box);
            b->setObjectName(u"sbtn%1"_s.arg(n));
            b->setAutoRaise(true);
            b->setStyleSheet(u"QToolButton { border: 1px solid #9AA5B1; background: #FAFAFA; }"_s);
            b->setMinimumSize(150, 44);
            b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            b->setContextMenuPolicy(Qt::CustomContextMenu);
            column->addWidget(b);
            sbtn[n] = b;
            guardedConnect(b, &QToolButton::clicked, this, [this, n] { ButtonClick(n); });
            guardedConnect(b, &QWidget::customContextMenuRequested, this,
                           [this, n, b](const QPoint& aAt) {
                               if (!Designer.Used(n))
                                   return;
                               PrepareCodeMenu(n);
                               pmCode->exec(b->mapToGlobal(aAt));
                           });
        }
        grid->addWidget(box, panel / 3, panel % 3);
    }
    // One edit serves all positions: ButtonClick lays it over the pressed button, and the event
    // filter handles Enter, Escape and loss of focus.
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(u"Edit1"_s);
    Edit1->hide();
    Edit1->installEventFilter(this);

    pmCode = new QMenu(this);
    pmCode->setObjectName(u"pmCode"_s);
    m_delete = pmCode->addAction(u"删除"_s);
    connect(m_delete, &QAction::triggered, this, [this] { DeletePosition(m_menuPos); });
    // m_fixed is filled in code order, so a code is also its index there; PrepareCodeMenu relies
    // on that. The actions read m_menuPos when triggered, so one menu serves all positions.
    for (int code = 0; code < FixedCodeCount; ++code) {
        QAction* a = pmCode->addAction(CodeMenuText(code));
        a->setCheckable(true);
        a->setData(code);
        connect(a, &QAction::triggered, this, [this, code] { ChooseCode(m_menuPos, code); });
        m_fixed << a;
    }
    m_custom = pmCode->addMenu(u"自定义"_s);
    m_custom->menuAction()->setCheckable(true);
    FillData();
}

// An empty id keeps the Designer's category and just repaints the buttons, which is how the
// methods below use it after a change. Unused positions lose caption, tool tip and context menu.
void TTSCardNodeFrame::FillData(const QString& aCategoryID)
{
    if (!aCategoryID.isEmpty())
        Designer.CategoryID = aCategoryID;
    for (int n = 0; n < PositionCount; ++n) {
        const TPositionInfo& p = Designer.GetInfo(n);
        const bool used = Designer.Used(n);
        sbtn[n]->setText(used ? p.Name : QString());
        sbtn[n]->setToolTip(used ? p.Remark : QString());
        sbtn[n]->setContextMenuPolicy(used ? Qt::CustomContextMenu : Qt::NoContextMenu);
    }
}

void TTSCardNodeFrame::ResetMenu()
{
    for (QAction* a : std::as_const(m_fixed))
        a->setChecked(false);
    m_custom->menuAction()->setChecked(false);
    for (QAction* a : m_custom->actions())
        a->setChecked(false);
}

// Ignored while another name is being edited. On a free position the user is asked first, and
// MarkAdded claims it before the edit opens; FinishEdit then supplies the name.
void TTSCardNodeFrame::ButtonClick(int aPos)
{
    if (Edit1->isVisible())
        return;
    if (!Designer.Used(aPos)) {
        if (MsgBox(u"该位置尚未定义，是否添加?"_s, msgBoxCaption(), kTouchScreenAsk) != IDYES)
            return;
        Designer.MarkAdded(aPos);
    }
    QToolButton* b = sbtn[aPos];
    // The button's geometry is relative to its panel, so the edit has to move into the same panel
    // to cover it. setParent() also hides the edit, so show() must follow.
    Edit1->setParent(b->parentWidget());
    Edit1->setGeometry(b->geometry());
    Edit1->setText(Designer.GetInfo(aPos).Name);
    m_editPos = aPos;
    Edit1->show();
    Edit1->raise();
    Edit1->setFocus();
}

// Reached by Enter, by loss of focus and from SaveClick; with no edit open it does nothing. Text
// that is blank after trimming is taken as a wish to delete the position.
void TTSCardNodeFrame::FinishEdit()
{
    if (!Edit1->isVisible())
        return;
    const int pos = m_editPos;
    const QString text = Edit1->text().trimmed();
    if (!text.isEmpty()) {
        // Hidden before the rename: a focus loss caused by hiding finds the edit invisible and
        // does not finish it a second time.
        Edit1->hide();
        Designer.Rename(pos, text);
        FillData();
        return;
    }
    if (MsgBox(u"您清空了该位置，是否删除?"_s, msgBoxCaption(), kTouchScreenAsk) == IDYES) {
        Designer.MarkDeleted(pos);
        Edit1->hide();
        Edit1->clear();
        FillData();
        return;
    }
    // The answer was no, so the edit stays open. The focus is returned from the event loop,
    // because this may be running inside the edit's own focus-out event.
    QTimer::singleShot(0, Edit1, [e = Edit1] { e->setFocus(); });
}

void TTSCardNodeFrame::CancelEdit()
{
    Edit1->hide();
    Edit1->clear();
}

bool TTSCardNodeFrame::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == Edit1) {
        // Enter and Escape are swallowed, otherwise the dialog around the frame would act on them
        // too.
        if (aEvent->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(aEvent)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                runGuarded(u"TTSCardNodeFrame.Edit1"_s, [this] { FinishEdit(); });
                return true;
            }
            if (key == Qt::Key_Escape) {
                CancelEdit();
                return true;
            }
        } else if (aEvent->type() == QEvent::FocusOut && Edit1->isVisible()) {
            // The event is handed on below, as the line edit needs its focus-out to be processed.
            runGuarded(u"TTSCardNodeFrame.Edit1"_s, [this] { FinishEdit(); });
        }
    }
    return QWidget::eventFilter(aWatched, aEvent);
}

// Sets the position the menu's actions will work on and ticks its present code. Must run before
// each exec(), or a choice would go to the position used last.
void TTSCardNodeFrame::PrepareCodeMenu(int aPos)
{
    m_menuPos = aPos;
    ResetMenu();
    const int code = Designer.GetInfo(aPos).Code;
    if (Designer.Used(aPos)) {
        // Codes from 0 to FixedCodeCount - 1 index m_fixed; a used position with another code,
        // negative ones included, ticks the custom submenu.
        if (code >= 0 && code < FixedCodeCount)
            m_fixed[code]->setChecked(true);
        else
            m_custom->menuAction()->setChecked(true);
    }
    // Rebuilt at each opening, so codes changed in CustomCodeClick appear. clear() deletes the old
    // actions, whose connections go with them.
    m_custom->clear();
    if (!cdsCustomCode || !cdsCustomCode->Active())
        return;
    for (cdsCustomCode->First(); !cdsCustomCode->Eof(); cdsCustomCode->Next()) {
        const int own = cdsCustomCode->FieldByName(u"F_CODE")->AsInteger();
        QAction* a = m_custom->addAction(
            u"%1-%2"_s.arg(own).arg(cdsCustomCode->FieldByName(u"F_REMARK")->AsString()));
        a->setCheckable(true);
        a->setData(own);
        a->setChecked(own == code);
        connect(a, &QAction::triggered, this, [this, own] { ChooseCode(m_menuPos, own); });
    }
}

// Positions outside 0 to PositionCount - 1 are ignored; DeletePosition does the same. The new code
// lives in Designer until SaveClick.
void TTSCardNodeFrame::ChooseCode(int aPos, int aCode)
{
    if (aPos < 0 || aPos >= PositionCount)
        return;
    Designer.SetCode(aPos, aCode);
    FillData();
}

void TTSCardNodeFrame::DeletePosition(int aPos)
{
    if (aPos < 0 || aPos >= PositionCount)
        return;
    Designer.MarkDeleted(aPos);
    FillData();
}

// ---- the card categories ----

TTouchCardSettingForm::TTouchCardSettingForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"TouchCardSettingForm"_s);
    setWindowTitle(u"Q7卡类设置"_s);
    btnClose = touchScreenButton(this, u"btnClose"_s, u"关闭(&C)"_s);
    btnRefresh = touchScreenButton(this, u"btnRefresh"_s, u"刷新(&R)"_s);
    btnAddCategory = touchScreenButton(this, u"btnAddCategory"_s, u"添加卡类"_s);
    btnCustomCode = touchScreenButton(this, u"btnCustomCode"_s, u"自定义界面码"_s);
    btnDeleteCategory = touchScreenButton(this, u"btnDeleteCategory"_s, u"删除卡类"_s);
    btnSave = touchScreenButton(this, u"btnSave"_s, u"保存"_s);
    btnUpload = touchScreenButton(this, u"btnUpload"_s, u"上传"_s);
    btnDownload = touchScreenButton(this, u"btnDownload"_s, u"下载"_s);

    cxGridCategory = new TDataSetGrid(&Data.Categories, this);
    cxGridCategory->setObjectName(u"cxGridCategory"_s);
    cxGridCategory->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGridCategory->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGridCategory->view()->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGridCategory->view()->setStyleSheet(u"selection-background-color: #A6CAF0;"_s);
    cxGridCategory->setMaximumWidth(260);
    pmCategory = new QMenu(this);
    pmCategory->setObjectName(u"pmCategory"_s);
    cxGridCategory->setPopupMenu(pmCategory);
    guardedConnect(pmCategory->addAction(u"添加"_s), &QAction::triggered, this,
                   &TTouchCardSettingForm::AddCategoryClick);
    guardedConnect(pmCategory->addAction(u"重命名"_s), &QAction::triggered, this,
                   &TTouchCardSettingForm::RenameCategoryClick);
    guardedConnect(pmCategory->addAction(u"删除"_s), &QAction::triggered, this,
                   &TTouchCardSettingForm::DeleteCategoryClick);

    cxGridMain = new TDataSetGrid(&cdsShownDetail, this);
    cxGridMain->setObjectName(u"cxGridMain"_s);
    cxGridMain->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGridMain->view()->setStyleSheet(u"selection-background-color: #A6CAF0;"_s);
    cxGridMain->setMaximumHeight(170);

    TSCardNodeFrame1 = new TTSCardNodeFrame(this);
    // Shared by pointer, so the next menu shows what CustomCodeClick has reloaded.
    TSCardNodeFrame1->cdsCustomCode = &Data.CustomCodes;
    pnlAWoke = new QFrame(this);
    pnlAWoke->setObjectName(u"pnlAWoke"_s);
    auto* tip = new QHBoxLayout(pnlAWoke);
    tip->addWidget(new QLabel(u"保存成功"_s, pnlAWoke));
    pnlAWoke->hide();

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnRefresh, btnAddCategory, btnCustomCode, btnDeleteCategory, btnSave,
                           btnUpload, btnDownload})
        buttons->addWidget(b);
    buttons->addWidget(pnlAWoke);
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    auto* right = new QVBoxLayout;
    right->addWidget(TSCardNodeFrame1, 1);
    right->addWidget(cxGridMain);
    auto* middle = new QHBoxLayout;
    middle->addWidget(cxGridCategory);
    middle->addLayout(right, 1);
    auto* root = new QVBoxLayout(this);
    root->addLayout(middle, 1);
    root->addLayout(buttons);
    resize(1280, 720);

    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    guardedConnect(btnRefresh, &QPushButton::clicked, this, &TTouchCardSettingForm::Refresh);
    guardedConnect(btnAddCategory, &QPushButton::clicked, this,
                   &TTouchCardSettingForm::AddCategoryClick);
    guardedConnect(btnCustomCode, &QPushButton::clicked, this,
                   &TTouchCardSettingForm::CustomCodeClick);
    guardedConnect(btnDeleteCategory, &QPushButton::clicked, this,
                   &TTouchCardSettingForm::DeleteCategoryClick);
    guardedConnect(btnSave, &QPushButton::clicked, this, &TTouchCardSettingForm::SaveClick);
    guardedConnect(btnUpload, &QPushButton::clicked, this, &TTouchCardSettingForm::UploadClick);
    guardedConnect(btnDownload, &QPushButton::clicked, this, &TTouchCardSettingForm::DownloadClick);

    runGuarded(u"TTouchCardSettingForm.FormCreate"_s, [this] {
        // Defaults are made only when neither categories nor details were loaded, so a shop with
        // either keeps its data.
        Refresh();
        if (Data.Categories.IsEmpty() && Data.Details.IsEmpty())
            createDefaults();
    });
    // Connected after the first Refresh(), so the rows selected while loading do not start
    // redraws. From then on, a new row moves the dataset first and ReDraw() reads the category
    // from it.
    guardedConnect(cxGridCategory->view()->selectionModel(),
                   &QItemSelectionModel::currentRowChanged, this, [this] {
                       cxGridCategory->gotoCurrentRow();
                       ReDraw();
                   });
}

void TTouchCardSettingForm::showEvent(QShowEvent* aEvent)
{
    TBaseForm::showEvent(aEvent);
    if (m_shown)
        return;
    m_shown = true;
    QTimer::singleShot(0, this, [this] { cxGridCategory->view()->setFocus(); });
}

// Empty when the table is closed, has no F_ID or holds no rows; callers take that as no current
// category.
QString TTouchCardSettingForm::currentCategoryID() const
{
    const TField* f = Data.Categories.Active() ? Data.Categories.FindField(u"F_ID") : nullptr;
    return f && !Data.Categories.IsEmpty() ? f->AsString() : QString();
}

// Designer must be filled from the details before FillData paints the buttons from it.
void TTouchCardSettingForm::draw()
{
    const QString id = currentCategoryID();
    TSCardNodeFrame1->Designer.Draw(Data.Details, id);
    TSCardNodeFrame1->FillData(id);
    if (Data.Details.Active()) {
        // The clone shares the records but has its own filter and cursor, so the grid shows one
        // category while Data.Details stays whole for saving.
        cdsShownDetail.CloneCursor(&Data.Details, true);
        // Quotes are doubled for the filter's string literal: an id a'b becomes 'a''b'.
        QString quoted = id;
        quoted.replace(u'\'', u"''"_s);
        cdsShownDetail.SetFilter(u"F_CATEGORYID = '%1'"_s.arg(quoted));
        cdsShownDetail.SetFiltered(true);
        cxGridMain->model()->setColumns({{u"F_NAME"_s, u"名称"_s},
                                         {u"F_POSITION"_s, u"位置"_s},
                                         {u"F_CODE"_s, u"屏幕码"_s},
                                         {u"F_REMARK"_s, u"备注"_s}});
        cxGridMain->model()->setFooters({{u"F_NAME"_s, TGridFooter::Count, u"项目数:0"_s}});
        cxGridMain->view()->horizontalHeader()->setStretchLastSection(true);
        cxGridMain->updateStrips();
    }
}

// Rebuilds the designer for the current category. The edit is cancelled first, so that a later
// focus loss cannot rename a position of the new category.
void TTouchCardSettingForm::ReDraw()
{
    TSCardNodeFrame1->CancelEdit();
    TSCardNodeFrame1->ClearAll();
    draw();
}

void TTouchCardSettingForm::Refresh()
{
    TSCardNodeFrame1->CancelEdit();
    TSCardNodeFrame1->ClearAll();
    // Remembered before the load replaces the rows; if the category no longer exists, Locate finds
    // nothing and the loaded cursor position stands.
    const QString at = currentCategoryID();
    LoadCardData(Data);
    if (!at.isEmpty())
        Data.Categories.Locate(u"F_ID"_s, OleVariant(at));
    {
        // Selecting a row would otherwise run the row handler and its ReDraw(); the draw() at the
        // end does that once.
        QSignalBlocker still(cxGridCategory->view()->selectionModel());
        cxGridCategory->model()->setColumns({{u"F_CATEGORYNAME"_s, u"卡类"_s}});
        cxGridCategory->model()->setFooters(
            {{u"F_CATEGORYNAME"_s, TGridFooter::Count, u"卡类数:0"_s}});
        cxGridCategory->view()->horizontalHeader()->setStretchLastSection(true);
        cxGridCategory->updateStrips();
        const int row = Data.Categories.IsEmpty() ? -1 : Data.Categories.RecNo() - 1;
        if (row >= 0)
            cxGridCategory->view()->selectRow(row);
    }
    draw();
}

void TTouchCardSettingForm::createDefaults()
{
    QString message;
    if (!CreateDefaultCards(Data, message))
        MsgBox(u"保存失败:"_s + message, MB::ICONINFORMATION);
    {
        // The dialog is never shown; its constructor loads the codes and AppendDefaultData adds
        // the defaults. It is gone before Refresh() runs.
        TTouchCustomCodeForm codes(this);
        codes.AppendDefaultData();
    }
    // Refresh() keeps the current category, so moving to the first makes that the one shown.
    Data.Categories.First();
    Refresh();
}

void TTouchCardSettingForm::AddCategoryClick()
{
    const QString name = InputBox(u"岚朔软件提示"_s, u"请输入卡类名称:"_s, QString());
    if (name.trimmed().isEmpty())
        return;
    const QString id = AppendCategory(Data.Categories, name, NewCardID(CardCategoryTable), gShopID);
    // Without an id from AppendCategory, a category that already has this name becomes the current
    // one.
    if (id.isEmpty() && !Data.Categories.IsEmpty())
        Data.Categories.Locate(u"F_CATEGORYNAME"_s, OleVariant(name));
    // A new category is stored at once, together with other pending changes, whereas a rename or
    // deletion waits for SaveClick.
    SaveClick();
}

void TTouchCardSettingForm::RenameCategoryClick()
{
    if (Data.Categories.IsEmpty())
        return;
    const QString now = Data.Categories.FieldByName(u"F_CATEGORYNAME")->AsString();
    const QString name = InputBox(u"岚朔软件提示"_s, u"请输入卡类名称:"_s, now);
    if (name == now || name.trimmed().isEmpty())
        return;
    Data.Categories.Edit();
    Data.Categories.FieldByName(u"F_CATEGORYNAME")->SetAsString(name);
    Data.Categories.Post();
    cxGridCategory->model()->refresh();
}

void TTouchCardSettingForm::DeleteCategoryClick()
{
    if (Data.Categories.IsEmpty())
        return;
    const QString name = Data.Categories.FieldByName(u"F_CATEGORYNAME")->AsString();
    if (MsgBox(u"确认删除卡类["_s + name + u"]?"_s, msgBoxCaption(), kTouchScreenAsk) != IDYES)
        return;
    DeleteCurrentCategory(Data.Categories, Data.Details);
    {
        // With the signals blocked, the redraw happens once, below, after the grid has taken in
        // the deletion.
        QSignalBlocker still(cxGridCategory->view()->selectionModel());
        cxGridCategory->model()->refresh();
    }
    ReDraw();
}

// The order matters: an open name edit is finished so its text is included, the positions are
// applied to the details, and WriteCardEnable then works on the updated tables. Without a current
// category there is nothing to apply the positions to.
void TTouchCardSettingForm::SaveClick()
{
    TSCardNodeFrame1->FinishEdit();
    const QString at = currentCategoryID();
    if (!at.isEmpty())
        ApplyPositions(
            TSCardNodeFrame1->Designer, Data.Details, [] { return NewCardID(CardDetailTable); },
            gShopID);
    WriteCardEnable(Data.Categories, Data.Details);
    QString message;
    if (SaveCardData(Data, message))
        FlashSavedTip(pnlAWoke, Qt::red, 1000);
    else
        MsgBox(u"保存失败:"_s + message, MB::ICONINFORMATION);
    // Refresh() keeps whichever category is current, so the cursor is put back first. It runs
    // after a failed save too.
    if (!at.isEmpty())
        Data.Categories.Locate(u"F_ID"_s, OleVariant(at));
    Refresh();
}

void TTouchCardSettingForm::UploadClick()
{
    QString message;
    const bool ok = UploadCards(message);
    touchScreenAnswer(ok, u"上传成功"_s, message);
}

void TTouchCardSettingForm::DownloadClick()
{
    QString message;
    const bool ok = DownloadCards(message);
    touchScreenAnswer(ok, u"下载成功"_s, message);
    // A failed download leaves the shown data and unsaved changes alone.
    if (ok)
        Refresh();
}

void TTouchCardSettingForm::CustomCodeClick()
{
    TTouchCustomCodeForm codes(this);
    codes.exec();
    // Loaded on every close, as the dialog's result is not used to tell whether codes were saved
    // or downloaded.
    LoadCustomCodes(Data.CustomCodes);
}

// ---- the shop's own codes ----

TTouchCustomCodeForm::TTouchCustomCodeForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"TouchCustomCodeForm"_s);
    setWindowTitle(u"自定义界面码"_s);
    grdCode = new TDataSetGrid(&cdsCustomCode, this);
    grdCode->setObjectName(u"grdCode"_s);
    grdCode->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCode->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    seCode = new QSpinBox(this);
    seCode->setObjectName(u"seCode"_s);
    seCode->setRange(0, 32767);
    edtRemark = new QLineEdit(this);
    edtRemark->setObjectName(u"edtRemark"_s);
    edtRemark->setMaxLength(250);
    btnAdd = touchScreenButton(this, u"btnAdd"_s, u"添加"_s);
    btnEdit = touchScreenButton(this, u"btnEdit"_s, u"编辑"_s);
    btnDelete = touchScreenButton(this, u"btnDelete"_s, u"删除"_s);
    btnSave = touchScreenButton(this, u"btnSave"_s, u"保存"_s);
    btnUpload = touchScreenButton(this, u"btnUpload"_s, u"上传"_s);
    btnDownload = touchScreenButton(this, u"btnDownload"_s, u"下载"_s);
    btnClose = touchScreenButton(this, u"btnClose"_s, u"关闭"_s);

    auto* form = new QFormLayout;
    form->addRow(u"界面码"_s, seCode);
    form->addRow(u"描述"_s, edtRemark);
    auto* side = new QVBoxLayout;
    side->addLayout(form);
    for (QPushButton* b : {btnAdd, btnEdit, btnDelete, btnSave, btnUpload, btnDownload})
        side->addWidget(b);
    side->addStretch(1);
    side->addWidget(btnClose);
    auto* root = new QHBoxLayout(this);
    root->addWidget(grdCode, 1);
    root->addLayout(side);
    resize(760, 480);

    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    guardedConnect(btnAdd, &QPushButton::clicked, this, &TTouchCustomCodeForm::AddClick);
    guardedConnect(btnEdit, &QPushButton::clicked, this, &TTouchCustomCodeForm::EditClick);
    guardedConnect(btnDelete, &QPushButton::clicked, this, &TTouchCustomCodeForm::DeleteClick);
    guardedConnect(btnSave, &QPushButton::clicked, this, &TTouchCustomCodeForm::SaveClick);
    guardedConnect(btnUpload, &QPushButton::clicked, this, [] {
        QString message;
        const bool ok = UploadCustomCodes(message);
        touchScreenAnswer(ok, u"上传成功"_s, message);
    });
    guardedConnect(btnDownload, &QPushButton::clicked, this, [this] {
        QString message;
        const bool ok = DownloadCustomCodes(message);
        touchScreenAnswer(ok, u"下载成功"_s, message);
        if (ok)
            Load();
    });
    runGuarded(u"TTouchCustomCodeForm.FormCreate"_s, [this] { Load(); });
    guardedConnect(grdCode->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                   [this] {
                       // While a code is being added or edited, the record and the input fields
                       // stay with it.
                       if (cdsCustomCode.State() != dsBrowse)
                           return;
                       grdCode->gotoCurrentRow();
                       showRow();
                   });
}

void TTouchCustomCodeForm::Load()
{
    LoadCustomCodes(cdsCustomCode);
    grdCode->model()->setColumns(
        {{u"F_CODE"_s, u"界面码"_s}, {u"F_REMARK"_s, u"描述"_s}, {u"F_SHOPID"_s, u"店号"_s}});
    grdCode->view()->horizontalHeader()->setStretchLastSection(true);
    showRow();
}

// Fills both inputs from the record and opens them just while a row is added or edited. It
// overwrites typed text, so takeEdits() has to come first wherever that text is to be kept.
void TTouchCustomCodeForm::showRow()
{
    const bool editing = cdsCustomCode.State() != dsBrowse;
    const bool row = cdsCustomCode.Active() && !cdsCustomCode.IsEmpty();
    seCode->setValue(row ? cdsCustomCode.FieldByName(u"F_CODE")->AsInteger() : 0);
    edtRemark->setText(row ? cdsCustomCode.FieldByName(u"F_REMARK")->AsString() : QString());
    seCode->setEnabled(editing);
    edtRemark->setEnabled(editing);
}

// Moves the typed values into the open row; in browse state there is none, and the inputs are
// ignored.
void TTouchCustomCodeForm::takeEdits()
{
    if (cdsCustomCode.State() == dsBrowse)
        return;
    cdsCustomCode.FieldByName(u"F_CODE")->SetAsInteger(seCode->value());
    cdsCustomCode.FieldByName(u"F_REMARK")->SetAsString(edtRemark->text());
}

// Leaves the row open with its id and shop set; SaveClick takes the inputs and posts it. Until
// then further Add, Edit and Delete clicks do nothing.
void TTouchCustomCodeForm::AddClick()
{
    if (cdsCustomCode.State() != dsBrowse)
        return;
    cdsCustomCode.Append();
    cdsCustomCode.FieldByName(u"F_ID")->SetAsString(NewCardID(CustomCodeTable));
    cdsCustomCode.FieldByName(u"F_SHOPID")->SetAsString(gShopID);
    showRow();
    seCode->setFocus();
}

void TTouchCustomCodeForm::EditClick()
{
    if (cdsCustomCode.State() != dsBrowse || cdsCustomCode.IsEmpty())
        return;
    cdsCustomCode.Edit();
    showRow();
    seCode->setFocus();
}

void TTouchCustomCodeForm::DeleteClick()
{
    if (cdsCustomCode.State() != dsBrowse || cdsCustomCode.IsEmpty())
        return;
    cdsCustomCode.Delete();
    grdCode->model()->refresh();
    showRow();
}

void TTouchCustomCodeForm::SaveClick()
{
    // Typed values must be in the row before CheckBrowseMode() closes the edit, or they would be
    // missing from the save.
    takeEdits();
    cdsCustomCode.CheckBrowseMode();
    QString message;
    if (!SaveCustomCodes(cdsCustomCode, message))
        MsgBox(u"保存失败:"_s + message, MB::ICONINFORMATION);
    else
        MsgBox(u"保存成功!"_s, MB::ICONINFORMATION);
    Load();
}

void TTouchCustomCodeForm::AppendDefaultData()
{
    QString message;
    if (!AppendDefaultCodes(cdsCustomCode, message))
        MsgBox(u"保存失败:"_s + message, MB::ICONINFORMATION);
    Load();
}
