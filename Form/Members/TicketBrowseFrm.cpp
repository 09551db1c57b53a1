/*
 * Lists the coupons of a period and opens the ways to issue, edit, delete, print and export them.
 * The constructor builds the window and sets the buttons by the user's rights; the rows are loaded
 * on the first show, and again through bbtnRefreshClick after a click, a save in the edit window
 * or a delete. A load replaces the rows of cdsTicket, so the display texts are attached again
 * before the grid repaints. Editing and deleting take the id from the grid's current row and then
 * move cdsTicket to that id before they read its fields.
 */
#include "TicketBrowseFrm.h"
#include "ColumnPanel.h"

#include "ReminderWindowParts.h"
#include "TicketEditFrm.h"
#include "TicketEditLogic.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "ReportsGateway.h"
#include "Rights.h"
#include "SearchFrm.h"
#include "SharedLookups.h"
#include "TicketRecord.h"
#include "WindowServices.h"
#include "WorkerQueueQueryWidgets.h"
#include "catalogue/CatalogueDataSets.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace ticket_browse_form {

// The constructor restores the grid layout under this name and the destructor saves it under the
// same one; both must use the same text, or the saved layout is not found again.
const QString kTicketBrowseGrid = u"GridIni\\TicketBrowseFrom.ini"_s;

} // namespace ticket_browse_form

using namespace ticket_browse_form;

// cdsTicket is made in the initialiser list because the grid built in the body takes its plain
// pointer. Loads later replace the data inside this same object, so the grid's pointer stays good.
TTicketBrowseFrom::TTicketBrowseFrom(QWidget* parent)
    : TBaseForm(parent), cdsTicket(std::make_unique<TClientDataSet>(u"cdsTicket"_s))
{
    setObjectName(u"TicketBrowseFrom"_s);
    setWindowTitle(u"消费券管理"_s);
    cxccbShop = new TCheckComboBox(this);
    cxccbShop->setMinimumWidth(140);
    dtpStart = WorkerQueueQueryWidgets::NewDateTimeEdit(u"dtpStart"_s, this);
    dtpEnd = WorkerQueueQueryWidgets::NewDateTimeEdit(u"dtpEnd"_s, this);
    chkSendTime = new QCheckBox(u"按发出时间"_s, this);
    chkSendTime->setObjectName(u"chkSendTime"_s);
    chkCheckOutTime = new QCheckBox(u"按结账时间"_s, this);
    chkCheckOutTime->setObjectName(u"chkCheckOutTime"_s);
    bbtnAdd = new QPushButton(u"新增(&A)"_s, this);
    bbtnBatchAdd = new QPushButton(u"批量新增(&B)"_s, this);
    bbtnContinuationAdd = new QPushButton(u"连续新增(&L)"_s, this);
    bbtnEdit = new QPushButton(u"编辑(&E)"_s, this);
    bbtnDelete = new QPushButton(u"删除(&D)"_s, this);
    bbtnRefresh = new QPushButton(u"刷新(&F)"_s, this);
    bbtnPrint = new QPushButton(u"打印(&P)"_s, this);
    bbtnReturn = new QPushButton(u"返回(&R)"_s, this);

    cxgrdTicket = new TDataSetGrid(cdsTicket.get(), this);
    // Cells cannot be typed into: a coupon is changed through the edit window, which goes through
    // its own logic. Several rows can be selected for copying, while editing and deleting still
    // act on the current row alone.
    cxgrdTicket->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxgrdTicket->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Each pair is a field and its caption. F_ID is the key by which rows are found again, F_SNID
    // the number shown to people. Four of the fields hold codes or ids that setDisplayTexts turns
    // into words or ticks, so a new code column needs an entry there too.
    cxgrdTicket->model()->setColumns({{u"F_ID"_s, u"序号"_s},
                                      {u"F_SNID"_s, u"消费券号"_s},
                                      {u"F_STATE"_s, u"状态"_s},
                                      {u"F_FACTORTYPE"_s, u"使用方式"_s},
                                      {u"F_MONEY"_s, u"金额"_s},
                                      {u"F_REBATE"_s, u"折扣%"_s},
                                      {u"F_STARTDATE"_s, u"开始时间"_s},
                                      {u"F_ENDDATE"_s, u"过期时间"_s},
                                      {u"F_TYPENAME"_s, u"类型名称"_s},
                                      {u"F_IsECoupon"_s, u"团购券"_s},
                                      {u"F_BUYERPAYMONEY"_s, u"支付金额"_s},
                                      {u"F_PackageTicketIssuingID"_s, u"是否套票券"_s},
                                      {u"F_SENDUSER"_s, u"操作员"_s},
                                      {u"F_SENDDATE"_s, u"发出时间"_s},
                                      {u"F_SENDSHOPID"_s, u"发出店号"_s},
                                      {u"F_CHECKOUTID"_s, u"结账单号"_s},
                                      {u"F_CHECKOUTSHOPID"_s, u"消费店号"_s},
                                      {u"F_CHECKOUTTIME"_s, u"消费时间"_s},
                                      {u"F_CHECKOUTUSER"_s, u"结账操作员"_s},
                                      {u"F_CLIENTID"_s, u"所属卡号"_s},
                                      {u"F_PHONE"_s, u"电话"_s},
                                      {u"F_NAME"_s, u"姓名"_s},
                                      {u"F_ConsumeID"_s, u"消费单号"_s},
                                      {u"F_RECEIVEID"_s, u"接待单号"_s},
                                      {u"F_REMARK"_s, u"备注"_s},
                                      {u"F_ClientPromotionID"_s, u"促销方案"_s},
                                      {u"F_TYPE"_s, u"类型"_s},
                                      {u"F_TYPEID"_s, u"类型编号"_s}});
    // The footer counts the rows under F_ID and adds up F_MONEY with two decimals.
    cxgrdTicket->model()->setFooters(
        {{u"F_ID"_s, TGridFooter::Count, u"0"_s}, {u"F_MONEY"_s, TGridFooter::Sum, u"0.00"_s}});
    // The moments of a coupon read whole, its expiry above all.
    for (const QString& moment : {u"F_ENDDATE"_s, u"F_SENDDATE"_s, u"F_CHECKOUTTIME"_s})
        if (const int c = cxgrdTicket->model()->columnOf(moment); c >= 0)
            cxgrdTicket->view()->setColumnWidth(
                c, cxgrdTicket->view()->fontMetrics().horizontalAdvance(u"0000-00-00 00:00:00"_s) +
                       16);
    pnlSetup = new TColumnPanel(*cxgrdTicket, 3, this);
    SearchFrame = new TSearchFrame(this);

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(u"店号"_s, this));
    bar->addWidget(cxccbShop);
    bar->addWidget(dtpStart);
    bar->addWidget(new QLabel(u"-->"_s, this));
    bar->addWidget(dtpEnd);
    bar->addWidget(chkSendTime);
    bar->addWidget(chkCheckOutTime);
    bar->addStretch(1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {bbtnAdd, bbtnBatchAdd, bbtnContinuationAdd, bbtnEdit, bbtnDelete,
                           bbtnRefresh, bbtnPrint, bbtnReturn}) {
        // In a dialog a push button is an auto-default one unless told otherwise, and Enter
        // pressed in some box would then click it. With this off, Enter in a date box cannot start
        // a new coupon.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(bar);
    whole->addLayout(buttons);
    whole->addWidget(SearchFrame);
    whole->addWidget(pnlSetup);
    // The stretch of 1 gives the grid the spare height when the window grows; the rows above keep
    // their own height.
    whole->addWidget(cxgrdTicket, 1);
    resize(1280, 680);

    // Shared by the menu entry and the print button. The preview with a page setup and look is
    // preferred; if that service is not set the plain preview is used, and with neither set the
    // click does nothing.
    const auto print = [this] {
        if (const auto& onPage = windowServices().printPreviewOnPage)
            onPage(*cxgrdTicket, TTicketBrowseLogic::PrintPage(), TTicketBrowseLogic::PrintLook());
        else if (const auto& preview = windowServices().printPreview)
            preview(*cxgrdTicket);
    };
    auto* menu = new QMenu(this);
    menu->addAction(u"全选"_s, this, [this] { cxgrdTicket->view()->selectAll(); });
    menu->addAction(u"复制"_s, this, [this] {
        ReminderWindowParts::CopySelectedCells(*cxgrdTicket);
        MsgBox(u"复制数据成功,请打开 Excel 或 记事本 进行[粘贴]"_s);
    });
    menu->addAction(u"设置"_s, this, [this] { pnlSetup->Open(); });
    menu->addAction(u"打印"_s, this, print);
    menu->addAction(u"复制号码"_s, this, [this] {
        const QString id = current(u"F_ID");
        QApplication::clipboard()->setText(id);
        MsgBox(TicketRecord::coupon(id) + u"已复制"_s);
    });
    menu->addAction(u"导出Excel"_s, this, [this] {
        WorkerQueueQueryWidgets::ExportGridToExcel(*cxgrdTicket, u"消费券.xls"_s, {}, this);
    });
    // QMenu::addAction connects plainly, so the guard that guardedConnect gives the buttons is
    // added by hand around the call.
    menu->addAction(u"查看账单明细"_s, this, [this] {
        runGuarded(u"TTicketBrowseFrom"_s, [this] { ShowCheckoutDetail(); });
    });
    cxgrdTicket->setPopupMenu(menu);

    // Opening: the shops (with right 23), the period of the business hours, the rights.
    FillShopCheckCombo(cxccbShop);
    cxccbShop->setEnabled(HasRightChar(gPopedomValue, 23));
    QDateTime from, to;
    TTicketBrowseLogic::DefaultPeriod(gSystemParameter.BusinessStartTime,
                                      gSystemParameter.BusinessEndTime, Clock::currentDateTime(),
                                      from, to);
    dtpStart->setDateTime(from);
    dtpEnd->setDateTime(to);
    // Right 146 covers the three ways of issuing, 148 editing and 147 deleting. The enabled state
    // set here is also the permission that bbtnEditClick and bbtnDeleteClick test, since a double
    // click or the Delete key reaches them without the button.
    const bool issue = HasRightChar(gPopedomValue, 146);
    for (QPushButton* b : {bbtnAdd, bbtnBatchAdd, bbtnContinuationAdd})
        b->setEnabled(issue);
    bbtnEdit->setEnabled(HasRightChar(gPopedomValue, 148));
    bbtnDelete->setEnabled(HasRightChar(gPopedomValue, 147));
    // Runs after the columns and their default widths are set, so that the stored layout is
    // applied over them.
    WorkerQueueQueryWidgets::RestoreGridLayout(*cxgrdTicket, kTicketBrowseGrid);

    guardedConnect(bbtnRefresh, &QPushButton::clicked, this, &TTicketBrowseFrom::bbtnRefreshClick);
    // The clicked signal comes from the user, not from setChecked, so ticking the box in code
    // before the window shows does not start a load of its own.
    guardedConnect(chkSendTime, &QCheckBox::clicked, this, &TTicketBrowseFrom::bbtnRefreshClick);
    guardedConnect(chkCheckOutTime, &QCheckBox::clicked, this,
                   &TTicketBrowseFrom::bbtnRefreshClick);
    // Mode fsAdd with an empty id opens a blank coupon; bbtnEditClick uses the same mode with an
    // id for a stored one.
    guardedConnect(bbtnAdd, &QPushButton::clicked, this,
                   [this] { openEdit(int(TFormModelState::fsAdd), QString()); });
    guardedConnect(bbtnBatchAdd, &QPushButton::clicked, this,
                   [this] { openEdit(int(TFormModelState::fsBacthAdd), QString()); });
    guardedConnect(bbtnContinuationAdd, &QPushButton::clicked, this,
                   [this] { openEdit(int(TFormModelState::fsContinuation), QString()); });
    guardedConnect(bbtnEdit, &QPushButton::clicked, this, &TTicketBrowseFrom::bbtnEditClick);
    guardedConnect(bbtnDelete, &QPushButton::clicked, this, &TTicketBrowseFrom::bbtnDeleteClick);
    guardedConnect(cxgrdTicket->view(), &QTableView::doubleClicked, this,
                   [this] { bbtnEditClick(); });
    connect(bbtnPrint, &QPushButton::clicked, this, print);
    connect(bbtnReturn, &QPushButton::clicked, this, &QDialog::reject);

    // The list loads when the window shows: the menu ticks the time boxes before that.
    if (const TClientDataSet* conditions = CdsDataSet(&TCdsDSSM::cdsSearchCondition);
        conditions && conditions->Active())
        SearchFrame->SetTable(u"T_TICKET"_s, cdsTicket.get(), *conditions);
}

// The layout is saved in the destructor's body, while the grid and the other child widgets still
// exist; the base class deletes them afterwards.
TTicketBrowseFrom::~TTicketBrowseFrom()
{
    saveAtClose(kTicketBrowseGrid, [this] {
        WorkerQueueQueryWidgets::SaveGridLayout(*cxgrdTicket, kTicketBrowseGrid);
    });
}

QString TTicketBrowseFrom::Shops() const
{
    return WorkerQueueQueryWidgets::CheckedShops(cxccbShop);
}

// Reads the grid's current row, not the row cdsTicket stands on, which is why editing and deleting
// call Locate afterwards. The text is trimmed, so a cell of blanks counts as empty in the callers'
// tests.
QString TTicketBrowseFrom::current(QStringView aField) const
{
    return ReminderWindowParts::CurrentText(*cxgrdTicket, aField.toString()).trimmed();
}

// Loads by the shops, the period and the two time boxes as they stand now. The order matters: new
// rows first, then the display texts on the new fields, then the repaint that uses them.
void TTicketBrowseFrom::bbtnRefreshClick()
{
    cdsTicket->SetData(
        TTicketBrowseLogic::Load(Shops(), dtpStart->dateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s),
                                 dtpEnd->dateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s),
                                 chkSendTime->isChecked(), chkCheckOutTime->isChecked()));
    setDisplayTexts();
    cxgrdTicket->model()->refresh();
}

// The texts the list shows for its codes; set again after each load, which makes the fields.
void TTicketBrowseFrom::setDisplayTexts()
{
    // FindField is used so that a column absent from the loaded data is skipped and the others
    // still get their texts.
    TClientDataSet& list = *cdsTicket;
    // "状态" is worked out from the state and the end of validity of the row painted.
    if (TField* state = list.FindField(u"F_STATE"))
        state->OnGetText = [](TField& f, QString& aText, bool) {
            // The end of validity is taken from the field's own data set, hence from the same row.
            // A missing or null end is passed on as an invalid QDateTime. The present time is read
            // at each call, so a coupon that runs out while the list is open can change its text
            // at the next repaint without a reload.
            const TField* end = f.DataSet() ? f.DataSet()->FindField(u"F_ENDDATE") : nullptr;
            aText = TicketRecord::stateText(
                f.AsInteger(), end && !end->IsNull() ? end->AsDateTime().toDateTime() : QDateTime(),
                Clock::currentDateTime());
        };
    if (TField* kind = list.FindField(u"F_FACTORTYPE"))
        kind->OnGetText = [](TField& f, QString& aText, bool) {
            // A null kind stays blank instead of being read as a number and given the name of some
            // kind.
            aText = f.IsNull() ? QString() : TicketRecord::kindText(f.AsInteger());
        };
    if (TField* online = list.FindField(u"F_IsECoupon"))
        online->OnGetText = [](TField& f, QString& aText, bool) {
            // The value 1 shows the tick; null, 0 or 2 leave the cell blank.
            aText = !f.IsNull() && f.AsInteger() == 1 ? u"√"_s : QString();
        };
    if (TField* package = list.FindField(u"F_PackageTicketIssuingID"))
        package->OnGetText = [](TField& f, QString& aText, bool) {
            // The id itself is not shown, just whether there is one: "15" gives a tick, an empty
            // or blank value gives nothing.
            aText = f.AsString().trimmed().isEmpty() ? QString() : u"√"_s;
        };
}

// Runs the edit window modally. An empty aAutoId means new coupons, otherwise it is the F_ID of
// the coupon to edit.
void TTicketBrowseFrom::openEdit(int aMode, const QString& aAutoId)
{
    TTicketEdiTForm edit(this);
    edit.SeTFormModel(TFormModelState(aMode), aAutoId);
    // May be called several times while the window stays open, once for each successful save, so
    // the list behind it keeps up. The edit window lives on this stack frame and ends before this
    // form, so the captured pointer holds.
    edit.OnSaved = [this] { bbtnRefreshClick(); };
    edit.exec();
    // Reloading replaces the rows, so a row is selected afresh: the edited coupon by its id, or
    // the first row after issuing.
    if (aAutoId.isEmpty())
        cxgrdTicket->view()->selectRow(0);
    else
        ReminderWindowParts::SelectRow(*cxgrdTicket, u"F_ID"_s, aAutoId);
}

void TTicketBrowseFrom::bbtnEditClick()
{
    // The button's state is tested because the double click arrives here too: without right 148 it
    // must do nothing.
    if (cdsTicket->IsEmpty() || !bbtnEdit->isEnabled())
        return;
    ReminderWindowParts::SelectRow(*cxgrdTicket, u"F_ID"_s, current(u"F_ID"));
    // Read after the selection is set, so the id, the Locate and the edit window all speak of the
    // row now selected.
    const QString id = current(u"F_ID");
    // Moves cdsTicket to the coupon; the FieldByName calls below read whatever row it stands on.
    if (!cdsTicket->Locate(u"F_ID"_s, OleVariant(id)))
        return;
    // The stored state decides, not the text worked out for the column, so passing the expiry date
    // alone does not stop an edit.
    if (cdsTicket->FieldByName(u"F_STATE")->AsInteger() == int(TicketRecord::TState::Used)) {
        MsgBox(TicketRecord::coupon(cdsTicket->FieldByName(u"F_SNID")->AsString()) +
               u"已经使用，不能编辑操作！"_s);
        return;
    }
    openEdit(int(TFormModelState::fsAdd), id);
}

void TTicketBrowseFrom::bbtnDeleteClick()
{
    // The Delete key comes here as well, so the right is tested through the button, as for
    // editing.
    if (cdsTicket->IsEmpty() || !bbtnDelete->isEnabled())
        return;
    const QString id = current(u"F_ID");
    if (!cdsTicket->Locate(u"F_ID"_s, OleVariant(id)))
        return;
    // A coupon a checkout used goes only with that checkout: nothing to say here.
    if (!cdsTicket->FieldByName(u"F_CHECKOUTID")->AsString().trimmed().isEmpty())
        return;
    if (!cdsTicket->FieldByName(u"F_PackageTicketIssuingID")->AsString().trimmed().isEmpty()) {
        MsgBox(u"套票券不允许删除!"_s);
        return;
    }
    // The question names the coupon by the number printed for people, while the deletion goes by
    // the key in id. "No" is the default button, so a hasty Enter deletes nothing.
    const QString number = cdsTicket->FieldByName(u"F_SNID")->AsString();
    if (MsgBox(u"确定删除【消费券:"_s + number + u"】吗？"_s, msgBoxCaption(),
               MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return;
    QString message;
    if (!TTicketBrowseLogic::Delete(id, message))
        MsgBox(u"删除出现错误，请检查"_s + message, MB::ICONERROR);
    // Reloads after a failure too, so the list shows what is stored rather than what was expected.
    bbtnRefreshClick();
}

void TTicketBrowseFrom::ShowCheckoutDetail()
{
    // The two date boxes are handed on below as the period of the checkout detail. While the list
    // is filtered by the time of issue they hold issue dates, which need not cover the checkout,
    // so the user is asked to drop that filter first.
    if (chkSendTime->isChecked()) {
        MsgBox(u"请不要按券发出时间进行查询"_s);
        return;
    }
    const QString checkout = current(u"F_CHECKOUTID");
    if (checkout.isEmpty()) {
        MsgBox(u"券未用于结账"_s);
        return;
    }
    if (!TReportsGateway::ShowConsumeDetail(this, dtpStart->dateTime(), dtpEnd->dateTime(), Shops(),
                                            checkout))
        MsgBox(TReportsGateway::ConsumeDetailAbsentText());
}

void TTicketBrowseFrom::showEvent(QShowEvent* aEvent)
{
    TBaseForm::showEvent(aEvent);
    // Qt also sends a show event when a window is hidden and shown again; m_loaded keeps the load
    // to the first one. It is set before the load, so a load that fails is not repeated at the
    // next show and is left to the refresh button.
    if (m_loaded)
        return;
    m_loaded = true;
    runGuarded(u"TTicketBrowseFrom"_s, [this] { bbtnRefreshClick(); });
}

void TTicketBrowseFrom::keyPressEvent(QKeyEvent* aEvent)
{
    // Delete acts on a coupon just while the grid has the focus; in the date or search boxes the
    // key keeps its editing meaning. Once handled, it is not passed to the base form.
    if (aEvent->key() == Qt::Key_Delete && cxgrdTicket->view()->hasFocus()) {
        runGuarded(u"TTicketBrowseFrom"_s, [this] { bbtnDeleteClick(); });
        return;
    }
    TBaseForm::keyPressEvent(aEvent);
}
