/*
 * Lists account entries for a period and a set of shops, and lets the user add and delete them.
 * The constructor builds the widgets, fills in the period and the shops, and then runs the first
 * query, so its last call depends on everything before it. Each query goes from the two date edits
 * and the ticked shops through m_logic.Query into cdsVAccountDetail, which the grid displays. The
 * handlers change that dataset through m_logic and then refresh the grid model.
 */
#include "AccountDetailBrowseFrm.h"
#include "AccountDetailEditFrm.h"

#include "CheckoutFormParts.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "FormRegistry.h"
#include "GuardedConnect.h"
#include "Rights.h"
#include "SearchFrm.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"

#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;
namespace P = CheckoutFormParts;

namespace {

// What the date edits display. It is kept apart from kSendFormat, so the display can change
// without changing the text that is queried with.
const QString kEditFormat = u"yyyy/MM/dd HH:mm:ss"_s;
// What Query receives. QueryBounds parses this pattern when it puts start and end in order, so the
// two must stay in step.
const QString kSendFormat = u"yyyy-MM-dd HH:mm:ss"_s;

QDateTimeEdit* periodEdit(QWidget* aParent, const QString& aName)
{
    auto* e = new QDateTimeEdit(aParent);
    e->setObjectName(aName);
    e->setDisplayFormat(kEditFormat);
    e->setCalendarPopup(true);
    e->setMinimumWidth(170);
    return e;
}

} // namespace

TAccountDetailBrowseForm::TAccountDetailBrowseForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"AccountDetailBrowseForm"_s);
    setWindowTitle(u"收支查询"_s);
    dtpStart = periodEdit(this, u"dtpStart"_s);
    dtpEnd = periodEdit(this, u"dtpEnd"_s);
    cxccbShop = new TCheckComboBox(this);
    cxccbShop->setObjectName(u"cxccbShop"_s);
    cxccbShop->setMinimumWidth(160);
    SearchFrame = new TSearchFrame(this);
    SearchFrame->setObjectName(u"SearchFrame"_s);
    // The grid works on the logic's own dataset through a pointer, so a query result needs no
    // copying, only a refresh of the model.
    cxgrdAccountDetail = new TDataSetGrid(&m_logic.cdsVAccountDetail, this);
    cxgrdAccountDetail->setObjectName(u"cxgrdAccountDetail"_s);
    // The list is read-only; entries are created in the edit dialog and removed through
    // DeleteCurrent.
    cxgrdAccountDetail->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxgrdAccountDetail->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cxgrdAccountDetail->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxgrdAccountDetail->model()->setColumns({{u"F_AUTOID"_s, u"序号"_s},
                                             {u"F_ID"_s, u"单号"_s},
                                             {u"F_DATETIME"_s, u"日期"_s},
                                             {u"F_ACCOUNTTYPENAME"_s, u"名称"_s},
                                             {u"F_TYPE"_s, u"类型"_s},
                                             {u"F_AMOUNT"_s, u"金额"_s},
                                             {u"F_Payment"_s, u"支付类型"_s},
                                             {u"F_STARTDATETIME"_s, u"开始日期"_s},
                                             {u"F_ENDDATETIME"_s, u"结束日期"_s},
                                             {u"F_AVGAMOUNT"_s, u"日均金额"_s},
                                             {u"F_HANDLEID"_s, u"经手人"_s},
                                             {u"F_USERNAME"_s, u"操作员"_s},
                                             {u"F_SHOPID"_s, u"店号"_s},
                                             {u"F_REMARK"_s, u"备注"_s}});
    // The count sits under the first column and the sum under F_AMOUNT; the texts given here are
    // their zero forms.
    cxgrdAccountDetail->model()->setFooters({{u"F_AUTOID"_s, TGridFooter::Count, u"合计:0"_s},
                                             {u"F_AMOUNT"_s, TGridFooter::Sum, u"0.00"_s}});
    cxgrdAccountDetail->updateStrips();
    // Widths are set by field name through columnOf, so reordering the columns above does not
    // disturb them.
    for (const QString& f : {u"F_DATETIME"_s, u"F_STARTDATETIME"_s, u"F_ENDDATETIME"_s})
        cxgrdAccountDetail->view()->setColumnWidth(cxgrdAccountDetail->model()->columnOf(f), 175);
    bbtnAdd = P::Button(this, u"bbtnAdd"_s, u"新增(&A)"_s);
    bbtnDelete = P::Button(this, u"bbtnDelete"_s, u"删除(&D)"_s);
    bbtnRefresh = P::Button(this, u"bbtnRefresh"_s, u"刷新(&F)"_s);
    bbtnPrint = P::Button(this, u"bbtnPrint"_s, u"打印(&P)"_s);
    bbtnClose = P::Button(this, u"bbtnClose"_s, u"返回(&R)"_s);

    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(u"日期"_s, this));
    period->addWidget(dtpStart);
    period->addWidget(new QLabel(u"-->"_s, this));
    period->addWidget(dtpEnd);
    period->addSpacing(12);
    period->addWidget(new QLabel(u"店号"_s, this));
    period->addWidget(cxccbShop);
    period->addStretch(1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {bbtnAdd, bbtnDelete, bbtnRefresh, bbtnPrint})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(bbtnClose);
    auto* root = new QVBoxLayout(this);
    root->addLayout(period);
    root->addWidget(SearchFrame);
    root->addWidget(cxgrdAccountDetail, 1);
    root->addLayout(buttons);
    resize(1000, 600);

    // The window opens on the current business day rather than the calendar day. Clock supplies
    // the current time, and both bounds are set before the first query reads them.
    const auto [start, end] = TAccountDetailBrowseLogic::BusinessPeriod(
        BusinessStartTime(), BusinessEndTime(), Clock::currentDateTime());
    dtpStart->setDateTime(start);
    dtpEnd->setDateTime(end);
    FillShopCheckCombo(cxccbShop);
    // Without this right the shop ticks cannot be changed, but checkedShops still reads them, so
    // the query keeps using the ticks that FillShopCheckCombo left.
    cxccbShop->setEnabled(HasRight(23));
    bbtnAdd->setEnabled(HasRight(70));
    bbtnDelete->setEnabled(HasRight(71));
    // The search frame is bound to the table only when the shared search conditions are present
    // and open; otherwise the window works without it.
    if (const TClientDataSet* conditions = CdsDataSet(&TCdsDSSM::cdsSearchCondition);
        conditions && conditions->Active())
        SearchFrame->SetTable(u"V_ACCOUNTDETAIL"_s, &m_logic.cdsVAccountDetail, *conditions);

    guardedConnect(bbtnAdd, &QPushButton::clicked, this, &TAccountDetailBrowseForm::bbtnAddClick);
    guardedConnect(bbtnDelete, &QPushButton::clicked, this,
                   &TAccountDetailBrowseForm::bbtnDeleteClick);
    guardedConnect(bbtnRefresh, &QPushButton::clicked, this,
                   &TAccountDetailBrowseForm::bbtnRefreshClick);
    connect(bbtnClose, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    // Fills the list at once. It must stay last, because it reads the dates and shops set above.
    bbtnRefreshClick();
}

TAccountDetailBrowseForm::~TAccountDetailBrowseForm() = default;

QString TAccountDetailBrowseForm::checkedShops() const
{
    // Collects the short description of each ticked item, not its displayed name, and lets
    // GetShopID turn the list into the single string that Query takes.
    QStringList checked;
    for (int i = 0; i < cxccbShop->ItemCount(); ++i)
        if (cxccbShop->Checked(i))
            checked << cxccbShop->ShortDescription(i);
    return TAppInfo::GetShopID(checked);
}

void TAccountDetailBrowseForm::bbtnRefreshClick()
{
    // Reads the edits anew on each call, so a changed period or shop tick takes effect at the next
    // refresh.
    m_logic.Query(dtpStart->dateTime().toString(kSendFormat),
                  dtpEnd->dateTime().toString(kSendFormat), checkedShops());
    cxgrdAccountDetail->model()->refresh();
}

void TAccountDetailBrowseForm::bbtnAddClick()
{
    // The dialog has this window as parent, but the unique_ptr deletes it as soon as it is done
    // with, so dialogs do not pile up until the window closes. A null result ends the handler
    // quietly.
    std::unique_ptr<TAccountDetailEdiTForm> w(
        qobject_cast<TAccountDetailEdiTForm*>(TFormRegistry::Create<TAccountDetailEdiTForm>(this)));
    if (!w)
        return;
    // Has to come before exec, because SetAutoID also fills the dialog's lists and fields. The
    // value -1 is what this window passes for a new entry.
    w->SetAutoID(-1);
    w->exec();
    // The dialog is gone before the list is queried again. The query runs whatever exec returned,
    // since the dialog stays open after a save and may have stored several entries.
    w.reset();
    bbtnRefreshClick();
    m_logic.cdsVAccountDetail.Last();
    // Selects the last row of the result, whichever entry that is: with 12 rows it is row 11. An
    // empty result selects nothing.
    if (const int rows = cxgrdAccountDetail->model()->rowCount(); rows > 0)
        cxgrdAccountDetail->view()->selectRow(rows - 1);
}

void TAccountDetailBrowseForm::bbtnDeleteClick()
{
    // DeleteCurrent has already removed the row from the local dataset, so redrawing is enough and
    // no new query is sent. When it returns false the list is unchanged.
    if (m_logic.DeleteCurrent())
        cxgrdAccountDetail->model()->refresh();
}
