/*
 * Lists the card changes of the checked shops within a period and starts adding, editing, deleting
 * and printing from there. A refresh reads the shops and dates from the controls, loads
 * cdsCardChange from the server through TWorkerCardChangeLogic and redraws the grid that shows
 * this dataset. Adding and editing share openEditor, which runs the edit window and then
 * refreshes; deleting goes straight to the logic class and refreshes on success. Each of the three
 * changing commands checks its own right first. The grid layout is restored when the window is
 * built and written back when it is destroyed.
 */
#include "WorkerCardChangeBrowseFrm.h"

#include "WorkerCardChangeFrm.h"
#include "WorkerCardChangeLogic.h"

#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "WindowServices.h"
#include "WorkerQueueQueryWidgets.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "grid/GridExport.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace worker_card_change_browse_frm {
namespace {

const QString kGridFile = u"GridIni/grdWorkerCardChangeBrowse.ini"_s;

} // namespace
} // namespace worker_card_change_browse_frm

using namespace worker_card_change_browse_frm;

// Returns a reference to the one function that all windows of this class share, so assigning to it
// changes how the edit window is run from then on. The default is set at the first call and blocks
// in exec() until the window closes, which openEditor relies on when it refreshes afterwards.
std::function<void(TWorkerCardChangeForm&)>& TWorkerCardChangeBrowseForm::Editor()
{
    static std::function<void(TWorkerCardChangeForm&)> editor = [](TWorkerCardChangeForm& aForm) {
        aForm.exec();
    };
    return editor;
}

TWorkerCardChangeBrowseForm::TWorkerCardChangeBrowseForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"WorkerCardChangeBrowseForm"_s);
    setWindowTitle(u"职员换卡浏览"_s);
    // Both default bounds come from this one reading, so they cannot fall into different months
    // around midnight. On 2024-05-17 the period is 2024-05-01 to 2024-05-17.
    const QDate today = Clock::currentDate();
    cxccbShop = new TCheckComboBox(this);
    cxccbShop->setObjectName(u"cxccbShop"_s);
    dtpStart = new QDateEdit(QDate(today.year(), today.month(), 1), this);
    dtpEnd = new QDateEdit(today, this);
    for (QDateEdit* d : {dtpStart, dtpEnd}) {
        d->setDisplayFormat(u"yyyy-MM-dd"_s);
        d->setCalendarPopup(true);
    }
    grdWorkerCardChangeBrowse = new TDataSetGrid(&cdsCardChange, this);
    grdWorkerCardChangeBrowse->setObjectName(u"grdWorkerCardChangeBrowse"_s);
    QTableView* view = grdWorkerCardChangeBrowse->view();
    // Cells take no typing here, which leaves the double click free to open the edit window.
    // Changes to a row go through that window.
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdWorkerCardChangeBrowse->model()->setColumns({{u"F_SHOPID"_s, u"店号"_s},
                                                    {u"F_DATETIME"_s, u"日期"_s},
                                                    {u"F_WORKERID"_s, u"工号"_s},
                                                    {u"F_OLDCARDID"_s, u"旧卡号"_s},
                                                    {u"F_NEWCARDID"_s, u"新卡号"_s},
                                                    {u"F_MONEY"_s, u"换卡费"_s},
                                                    {u"F_REMARK"_s, u"原因"_s},
                                                    {u"F_USERNAME"_s, u"操作员"_s}});
    grdWorkerCardChangeBrowse->model()->setFooters(
        {{u"F_SHOPID"_s, TGridFooter::Count, u"合计:0"_s},
         {u"F_MONEY"_s, TGridFooter::Sum, u"0.00"_s}});
    grdWorkerCardChangeBrowse->updateStrips();
    bbtnAdd = new QPushButton(u"新增(&A)"_s, this);
    bbtnEdit = new QPushButton(u"编辑(&E)"_s, this);
    bbtnDelete = new QPushButton(u"删除(&D)"_s, this);
    bbtnRefresh = new QPushButton(u"刷新(&F)"_s, this);
    bbtnPrint = new QPushButton(u"打印表格(&P)"_s, this);
    bbtnReturn = new QPushButton(u"返回(&R)"_s, this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"店号"_s, this));
    top->addWidget(cxccbShop, 1);
    top->addWidget(new QLabel(u"日期"_s, this));
    top->addWidget(dtpStart);
    top->addWidget(new QLabel(u"至"_s, this));
    top->addWidget(dtpEnd);
    top->addWidget(bbtnRefresh);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {bbtnAdd, bbtnEdit, bbtnDelete, bbtnPrint})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(bbtnReturn);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(grdWorkerCardChangeBrowse, 1);
    root->addLayout(buttons);
    resize(1000, 600);

    guardedConnect(bbtnRefresh, &QPushButton::clicked, this,
                   &TWorkerCardChangeBrowseForm::bbtnRefreshClick);
    guardedConnect(bbtnAdd, &QPushButton::clicked, this,
                   &TWorkerCardChangeBrowseForm::bbtnAddClick);
    guardedConnect(bbtnEdit, &QPushButton::clicked, this,
                   &TWorkerCardChangeBrowseForm::bbtnEditClick);
    guardedConnect(view, &QAbstractItemView::doubleClicked, this,
                   &TWorkerCardChangeBrowseForm::bbtnEditClick);
    // The lambda drops the bool result, which serves callers that want to know whether the row was
    // deleted.
    guardedConnect(bbtnDelete, &QPushButton::clicked, this, [this] { bbtnDeleteClick(); });
    // The preview with page settings is preferred, the plain one is the fallback. With neither
    // service set the button does nothing.
    connect(bbtnPrint, &QPushButton::clicked, this, [this] {
        const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                             QMarginsF(12.7, 12.7, 12.7, 12.7), QPageLayout::Millimeter);
        if (const auto& onPage = windowServices().printPreviewOnPage)
            onPage(*grdWorkerCardChangeBrowse, a4, {u"职员换卡浏览"_s, 6.35, 6.35, false});
        else if (const auto& preview = windowServices().printPreview)
            preview(*grdWorkerCardChangeBrowse);
    });
    connect(bbtnReturn, &QPushButton::clicked, this, &QWidget::close);

    // The shop box must be filled before the first refresh below, because the refresh takes its
    // shops from the checked entries.
    FillShopCheckCombo(cxccbShop);
    WorkerQueueQueryWidgets::RestoreGridLayout(*grdWorkerCardChangeBrowse, kGridFile);
    runGuarded(u"TWorkerCardChangeBrowseForm.FormCreate"_s, [this] { bbtnRefreshClick(); });
}

// The layout is saved here because the grid is a child widget and still exists at this point; Qt
// deletes the children later, in the base class destructor.
TWorkerCardChangeBrowseForm::~TWorkerCardChangeBrowseForm()
{
    WorkerQueueQueryWidgets::SaveGridLayout(*grdWorkerCardChangeBrowse, kGridFile);
}

// Replaces the whole list by what the server returns for the current shops and dates. The end date
// is passed as a plain day, and CardChanges extends it to the end of that day.
void TWorkerCardChangeBrowseForm::bbtnRefreshClick()
{
    cdsCardChange.SetData(TWorkerCardChangeLogic::CardChanges(
        WorkerQueueQueryWidgets::CheckedShops(cxccbShop),
        dtpStart->date().toString(u"yyyy-MM-dd"_s), dtpEnd->date().toString(u"yyyy-MM-dd"_s)));
    // The worker by his number, the day without its time.
    if (TField* worker = cdsCardChange.FindField(u"F_WORKERID"))
        worker->OnGetText = [](TField& aField, QString& aText, bool aDisplay) {
            // F_WORKERID holds the archives ID, while the user knows the worker by his number. The
            // number is shown for display when one is found; otherwise, and for non-display text,
            // the stored ID appears.
            const QString number = FindWorkerIDByArchivesID(aField.AsString());
            aText = aDisplay && !number.isEmpty() ? number : aField.AsString();
        };
    if (TField* day = cdsCardChange.FindField(u"F_DATETIME"))
        day->OnGetText = [](TField& aField, QString& aText, bool) {
            // A null date gives an empty cell instead of a formatted default date.
            aText = aField.IsNull() ? QString()
                                    : aField.AsDateTime().toDateTime().toString(u"yyyy-MM-dd"_s);
        };
    // The model is refreshed last, once the text handlers are in place, so that the cells are
    // drawn with the converted texts.
    grdWorkerCardChangeBrowse->model()->refresh();
}

// Gives the F_ID of the grid's current row, or an empty string when nothing is loaded. The callers
// treat the empty string as "no row" and stop.
QString TWorkerCardChangeBrowseForm::currentID()
{
    if (!cdsCardChange.Active() || cdsCardChange.IsEmpty())
        return {};
    grdWorkerCardChangeBrowse->gotoCurrentRow();
    return cdsCardChange.FieldByName(u"F_ID")->AsString();
}

// With an empty ID the editor keeps the new record that its constructor prepared. The list is
// reloaded however the window was closed, since a new-record window may have saved several changes
// before that.
void TWorkerCardChangeBrowseForm::openEditor(const QString& aID)
{
    TWorkerCardChangeForm editor(this);
    if (!aID.isEmpty())
        editor.SetID(aID);
    Editor()(editor);
    bbtnRefreshClick();
}

void TWorkerCardChangeBrowseForm::bbtnAddClick()
{
    if (!CheckRightShowMessage(246))
        return;
    openEditor(QString());
}

// Serves both the button and the double click on a row, so the right is checked on either way in.
void TWorkerCardChangeBrowseForm::bbtnEditClick()
{
    if (!CheckRightShowMessage(247))
        return;
    const QString id = currentID();
    if (!id.isEmpty())
        openEditor(id);
}

bool TWorkerCardChangeBrowseForm::bbtnDeleteClick()
{
    if (!CheckRightShowMessage(248))
        return false;
    // The ID is fetched before the question is asked, so the deletion applies to the row that was
    // current at that moment. The second button is the default, so a quick Enter does not confirm.
    const QString id = currentID();
    if (id.isEmpty() ||
        MsgBox(u"确认要删除吗?"_s, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return false;
    // An empty message means success. After a failure the text is shown and the list stays as it
    // was, without a reload.
    const QString message = TWorkerCardChangeLogic::DeleteCardChange(id);
    if (!message.isEmpty()) {
        MsgBox(message, MB::ICONINFORMATION);
        return false;
    }
    bbtnRefreshClick();
    return true;
}
