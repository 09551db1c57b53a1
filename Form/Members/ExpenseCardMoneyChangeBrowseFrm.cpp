#include "ExpenseCardMoneyChangeBrowseFrm.h"

#include "ExpenseCardDeskLogic.h"
#include "ExpenseCardHubLogic.h"
#include "ExpenseCardMoneyChangeFrm.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "KivDeskRoutines.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "WorkerQueueQueryWidgets.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace expense_card_money_change_browse_frm {
constexpr QStringView kTransferGridIni = u"GridIni/ExpenseCardMoneyChangeBrowseForm.ini";
} // namespace expense_card_money_change_browse_frm

TExpenseCardMoneyChangeBrowseForm::TExpenseCardMoneyChangeBrowseForm(QWidget* parent)
    : TBaseForm(parent)
{
    using namespace expense_card_money_change_browse_frm;
    setObjectName(u"ExpenseCardMoneyChangeBrowseForm"_s);
    setWindowTitle(u"消费卡转卡浏览"_s);
    auto* root = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    cxccbShop = new TCheckComboBox(this);
    edtStart = new QLineEdit(this);
    edtEnd = new QLineEdit(this);
    btnRefresh = new QPushButton(u"刷新(&F)"_s, this);
    btnTransfer = new QPushButton(u"转卡(&M)"_s, this);
    btnSetup = new QPushButton(u"设置(&S)"_s, this);
    btnExport = new QPushButton(u"导出&Excel"_s, this);
    btnReturn = new QPushButton(u"返回(&R)"_s, this);
    bar->addWidget(new QLabel(u"店号"_s, this));
    bar->addWidget(cxccbShop, 1);
    bar->addWidget(new QLabel(u"开始时间"_s, this));
    bar->addWidget(edtStart, 1);
    bar->addWidget(new QLabel(u"结束时间"_s, this));
    bar->addWidget(edtEnd, 1);
    for (QPushButton* b : {btnRefresh, btnTransfer, btnSetup, btnExport, btnReturn})
        bar->addWidget(b);
    root->addLayout(bar);

    grdList = new TDataSetGrid(&cdsExpenseCardMoneyChange, this);
    grdList->model()->setColumns({{u"F_ID"_s, u"编号"_s},
                                  {u"F_OutCardID"_s, u"转出消费卡号"_s},
                                  {u"F_InCardID"_s, u"转入消费卡号"_s},
                                  {u"F_Money"_s, u"转卡金额"_s},
                                  {u"F_DateTime"_s, u"操作时间"_s},
                                  {u"F_UserID"_s, u"操作员"_s},
                                  {u"F_OutCanCostMoney"_s, u"转出卡转出前可用金额"_s},
                                  {u"F_InCanCostMoney"_s, u"转入卡转入前可用金额"_s},
                                  {u"F_SHOPID"_s, u"店号"_s},
                                  {u"F_REMARK"_s, u"备注"_s}});
    grdList->model()->setFooters({{u"F_ID"_s, TGridFooter::Count, u"合计:0"_s}});
    grdList->updateStrips();
    root->addWidget(grdList, 1);
    pmList = new QMenu(this);
    pmList->addAction(u"导出Excel"_s, this, [this] { exportList(); });
    pmList->addAction(u"单据补打"_s, this, [this] { Reprint(); });
    grdList->setPopupMenu(pmList);

    btnTransfer->setEnabled(HasRight(117) && gSystemParameter.IsMoneySaveCard != 1);
    FillShopCheckCombo(cxccbShop);
    cxccbShop->setEnabled(HasRight(23));
    // A month up to the end of the current business day.
    QString from, to, date;
    BusinessDayWindow(gSystemParameter.BusinessStartTime, gSystemParameter.BusinessEndTime,
                      Clock::currentDateTime(), from, to, date);
    const QDate day = QDate::fromString(from.left(10), u"yyyy-MM-dd"_s);
    edtStart->setText(day.isValid() ? day.addMonths(-1).toString(u"yyyy-MM-dd"_s) + from.mid(10)
                                    : from);
    edtEnd->setText(to);

    connect(btnRefresh, &QPushButton::clicked, this, [this] { RefreshList(); });
    connect(btnReturn, &QPushButton::clicked, this, [this] { close(); });
    connect(btnSetup, &QPushButton::clicked, this, [this] { ChooseColumns(); });
    connect(btnExport, &QPushButton::clicked, this, [this] { exportList(); });
    connect(btnTransfer, &QPushButton::clicked, this, [this] {
        TExpenseCardMoneyChangeForm f(this);
        f.setWindowModality(Qt::ApplicationModal);
        f.exec();
    });
    RefreshList();
    WorkerQueueQueryWidgets::RestoreGridLayout(*grdList, kTransferGridIni.toString());
}

TExpenseCardMoneyChangeBrowseForm::~TExpenseCardMoneyChangeBrowseForm()
{
    WorkerQueueQueryWidgets::SaveGridLayout(
        *grdList, expense_card_money_change_browse_frm::kTransferGridIni.toString());
}

void TExpenseCardMoneyChangeBrowseForm::RefreshList()
{
    cdsExpenseCardMoneyChange.Close();
    cdsExpenseCardMoneyChange.SetData(ExpenseCardHub::TransfersBetween(
        edtStart->text(), edtEnd->text(), WorkerQueueQueryWidgets::CheckedShops(cxccbShop)));
    grdList->model()->refresh();
    WorkerQueueQueryWidgets::WidenColumnsToContents(*grdList);
}

void TExpenseCardMoneyChangeBrowseForm::Reprint()
{
    if (!cdsExpenseCardMoneyChange.Active() || cdsExpenseCardMoneyChange.RecordCount() == 0)
        return;
    ExpenseCardDesk::TDeskReceipt r;
    r.Template = u"ExpenseCardMoneyChange.frf"_s;
    r.DataName = u"cdsExpenseCardMoneyChange"_s;
    r.Data = &cdsExpenseCardMoneyChange;
    // "单据补打" shows the slips first; the cashier prints from the preview.
    r.Preview = true;
    r.FailureText = ExpenseCardDesk::kTransferPrintFailed;
    ExpenseCardDesk::PrintReceipt(r);
}

void TExpenseCardMoneyChangeBrowseForm::ChooseColumns()
{
    QDialog panel(this);
    panel.setWindowTitle(u"请选择要查看/打印的列"_s);
    auto* layout = new QVBoxLayout(&panel);
    auto* list = new QListWidget(&panel);
    QTableView* view = grdList->view();
    const int columns = grdList->model()->columnCount();
    for (int c = 0; c < columns; ++c) {
        auto* item = new QListWidgetItem(
            grdList->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), list);
        item->setCheckState(view->isColumnHidden(c) ? Qt::Unchecked : Qt::Checked);
    }
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(&panel);
    buttons->addButton(u"确定"_s, QDialogButtonBox::AcceptRole);
    buttons->addButton(u"取消"_s, QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, &panel, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &panel, &QDialog::reject);
    layout->addWidget(buttons);
    if (panel.exec() != QDialog::Accepted)
        return;
    for (int c = 0; c < columns; ++c)
        view->setColumnHidden(c, list->item(c)->checkState() != Qt::Checked);
}

void TExpenseCardMoneyChangeBrowseForm::exportList()
{
    WorkerQueueQueryWidgets::ExportGridToExcel(
        *grdList, u"转换卡.xls"_s,
        [this](const QString& aName, const QString& aFilter) {
            return QFileDialog::getSaveFileName(this, QString(), aName, aFilter);
        },
        this);
}
