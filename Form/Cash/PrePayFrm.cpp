/*
 * Shows the prepayments of one bill and lets the cashier add or remove them. Setting ReceiveID
 * loads the rows into the shared prepayment dataset, which the grid displays directly. The two
 * buttons check the entry or the current row, hand the change to TPrePayLogic and then call
 * LoadPrepays, which also refreshes the grid and the footer. The footer sets the prepaid sum
 * beside totals taken from the shared bill lines, so it depends on the cashier's bill being loaded
 * there.
 */
#include "PrePayFrm.h"
#include "SharedLookups.h"

#include "PrePayLogic.h"

#include "FormRegistry.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TPrePayForm::TPrePayForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"PrePayForm"_s);
    setWindowTitle(u"消费预付"_s);
    SetOriginCaption(windowTitle());
    resize(620, 420);

    lblReceiveID = new QLabel(this);
    lblReceiveID->setObjectName(u"lblReceiveID"_s);
    lblReceiveID->setStyleSheet(u"font-weight: bold;"_s);
    DBLookupComboBox1 = new QComboBox(this);
    DBLookupComboBox1->setObjectName(u"DBLookupComboBox1"_s);
    DBLookupComboBox1->setMinimumWidth(140);
    cxCurrencyEdit1 = new QLineEdit(this);
    cxCurrencyEdit1->setObjectName(u"cxCurrencyEdit1"_s);
    cxCurrencyEdit1->setAlignment(Qt::AlignRight);
    btnAdd = new QPushButton(u"增加"_s, this);
    btnAdd->setObjectName(u"btnAdd"_s);
    btnRemove = new QPushButton(u"移除"_s, this);
    btnRemove->setObjectName(u"btnRemove"_s);
    btnClose = new QPushButton(u"关闭"_s, this);
    btnClose->setObjectName(u"btnClose"_s);
    for (QPushButton* b : {btnAdd, btnRemove, btnClose})
        b->setAutoDefault(false);
    // The grid is bound to the shared dataset and not to a copy, so what TPrePayLogic loads or
    // cancels there is what the grid has to show.
    cxGrid1 = new TDataSetGrid(CdsDataSet(&TCdsDSSM::cdsReceivePrepay), this);
    cxGrid1->setObjectName(u"cxGrid1"_s);
    cxGrid1->model()->setColumns({{u"F_PAYMENTTYPE"_s, u"支付方式"_s},
                                  {u"F_GATHERING"_s, u"金额"_s},
                                  {u"F_REMARK"_s, u"备注"_s},
                                  {u"F_ID"_s, u"F_ID"_s}});
    // The F_ID column is hidden but must stay at index 3: btnRemoveClick reads the selected row's
    // id from that cell.
    cxGrid1->view()->setColumnHidden(3, true);
    cxGrid1->view()->setColumnWidth(2, 200);
    // Cells cannot be edited, so a change to a prepayment goes through the buttons and their save.
    cxGrid1->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    lblFooter = new QLabel(this);
    lblFooter->setObjectName(u"lblFooter"_s);

    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(u"接待单号"_s, this));
    head->addWidget(lblReceiveID, 1);
    auto* entry = new QHBoxLayout;
    entry->addWidget(new QLabel(u"支付方式"_s, this));
    entry->addWidget(DBLookupComboBox1);
    entry->addWidget(new QLabel(u"金额"_s, this));
    entry->addWidget(cxCurrencyEdit1);
    entry->addWidget(btnAdd);
    entry->addStretch(1);
    auto* grid = new QHBoxLayout;
    grid->addWidget(cxGrid1, 1);
    auto* ops = new QVBoxLayout;
    ops->addWidget(new QLabel(u"操作"_s, this));
    ops->addWidget(btnRemove);
    ops->addStretch(1);
    grid->addLayout(ops);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblFooter, 1);
    bottom->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addLayout(entry);
    layout->addLayout(grid, 1);
    layout->addLayout(bottom);

    guardedConnect(btnAdd, &QPushButton::clicked, this, [this] { btnAddClick(); });
    guardedConnect(btnRemove, &QPushButton::clicked, this, [this] { btnRemoveClick(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    // Both entry boxes pass their keys to eventFilter, which turns Enter into a move to the add
    // button.
    DBLookupComboBox1->installEventFilter(this);
    cxCurrencyEdit1->installEventFilter(this);
    connect(DBLookupComboBox1, qOverload<int>(&QComboBox::activated), this,
            [this] { cxCurrencyEdit1->setFocus(); });

    // The payment types, "现金" first.
    TPrePayLogic::LoadPayTypes(cdsPayType);
    // The first item added to an empty combo box becomes the current one, so cash is preselected
    // and the cashier may type the amount straight away.
    for (cdsPayType.First(); !cdsPayType.Eof(); cdsPayType.Next())
        DBLookupComboBox1->addItem(cdsPayType.FieldByName(u"F_NAME"_s)->AsString(),
                                   cdsPayType.FieldByName(u"F_ID"_s)->AsString());
}

void TPrePayForm::SetReceiveID(const QString& aReceiveID)
{
    // The id must be stored before LoadPrepays, which reads it from the field.
    FReceiveID = aReceiveID;
    lblReceiveID->setText(aReceiveID);
    LoadPrepays();
}

void TPrePayForm::showEvent(QShowEvent* aEvent)
{
    TBaseForm::showEvent(aEvent);
    DBLookupComboBox1->setFocus();
}

void TPrePayForm::LoadPrepays()
{
    // Without a bill id no server call is made; the grid and footer are still redrawn from what
    // the shared dataset holds.
    if (!FReceiveID.isEmpty())
        TPrePayLogic::GetReceivePrepayOuterCall(FReceiveID);
    if (cxGrid1)
        cxGrid1->model()->refresh();
    refreshFooter();
}

void TPrePayForm::refreshFooter()
{
    // The totals come from the bill's lines and the prepaid sum from the prepayment rows; the two
    // are shown side by side and not set off against each other.
    const TPrePayLogic::TBillTotals t = TPrePayLogic::BillTotals();
    lblFooter->setText(u"总消费: "_s + t.Receivable.toString() + u"    折扣额: "_s +
                       t.Rebate.toString() + u"    券金额: "_s + t.Ticket.toString() +
                       u"    应收: "_s + t.Gathering.toString() + u"    预付: "_s +
                       TPrePayLogic::SumGathering().toString());
}

void TPrePayForm::btnAddClick()
{
    const std::optional<Currency> money = Currency::parse(cxCurrencyEdit1->text().trimmed());
    // Text that is no number, an amount of 0 or a blank payment type ends the click without a
    // message and leaves the entry as typed.
    if (!money || *money == Currency() || DBLookupComboBox1->currentText().trimmed().isEmpty())
        return;
    QString message;
    // When the save is refused with a message the amount stays in the box, so the cashier can try
    // again without retyping it.
    if (!TPrePayLogic::AddPrepay(FReceiveID, DBLookupComboBox1->currentText(), *money, u"0"_s,
                                 QString(), u"软件客户端操作"_s, message) &&
        !message.isEmpty())
        MsgBox(u"操作失败! 信息:"_s + message);
    else
        cxCurrencyEdit1->clear();
    LoadPrepays();
    DBLookupComboBox1->setFocus();
}

void TPrePayForm::btnRemoveClick()
{
    TClientDataSet* prepay = CdsDataSet(&TCdsDSSM::cdsReceivePrepay);
    if (!prepay || !prepay->Active() || prepay->IsEmpty())
        return;
    // The grid's row, whatever its order.
    if (const QModelIndex at = cxGrid1->view()->currentIndex(); at.isValid())
        prepay->Locate(u"F_ID"_s, OleVariant(cxGrid1->model()->cellText(at.row(), 3)));
    // CanRemoveCurrent judges the dataset's current row, so this check must come after the Locate
    // that brings it to the row selected in the grid.
    if (!TPrePayLogic::CanRemoveCurrent()) {
        MsgBox(u"此记录无法删除!"_s);
        return;
    }
    // No is the preset answer, so a stray Enter does not remove the prepayment.
    if (MsgBox(u"是否移除该记录?"_s, u"警告"_s, MB::YESNO | MB::ICONWARNING | MB::DEFBUTTON2) !=
        IDYES)
        return;
    QString message;
    if (!TPrePayLogic::RemoveCurrent(message))
        MsgBox(u"操作失败! 信息:"_s + message);
    // Read again whatever the answer: a refused removal shows its row again.
    LoadPrepays();
}

bool TPrePayForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aEvent->type() == QEvent::KeyPress &&
        (aWatched == DBLookupComboBox1 || aWatched == cxCurrencyEdit1)) {
        const int key = static_cast<QKeyEvent*>(aEvent)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btnAdd->setFocus();
            // Enter is consumed here, so it neither reaches the box nor goes on to the dialog's
            // own key handling.
            return true;
        }
    }
    return TBaseForm::eventFilter(aWatched, aEvent);
}

void RegisterPrePayForm()
{
    TFormRegistry::RegisterOnce<TPrePayForm>();
}
