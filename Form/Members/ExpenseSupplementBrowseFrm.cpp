/*
 * Lists the recharge or refund records of consumption cards and works on the selected one. The
 * constructor makes the columns from the payment types; RefreshList then asks for the records by
 * dates, tab and checked shops and folds the payment rows into one row per record in
 * cdsVExpenseSupplement, the dataset under the grid. The actions on a row go through
 * selectedField, which leads from the grid's current row back to that dataset by record id.
 * RefreshList empties the dataset, so whatever is needed from a row must be read before it runs.
 */
#include "ExpenseSupplementBrowseFrm.h"

#include "ChangeCheckoutTypeFrm.h"
#include "SupplementBrowseLogic.h"

#include "ExpenseCardDeskLogic.h"
#include "ExpenseSupplementFrm.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "KivDeskRoutines.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "WorkerQueueQueryWidgets.h"
#include "datamodules/BaseDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace expense_supplement_browse_frm {

TExpenseSupplementBrowseForm::TChooseType& chooser()
{
    static TExpenseSupplementBrowseForm::TChooseType c;
    return c;
}

// The payment types of the shared list other than cash and bank card, stopped ones too.
QStringList otherPayTypes()
{
    QStringList names;
    TClientDataSet* types = BaseDSSM ? BaseDSSM->cdsT_CHECKOUTTYPE : nullptr;
    if (!types || !types->Active())
        return names;
    // The clone has a cursor of its own, so the walk leaves the shared list on the row where its
    // other users put it.
    TClientDataSet walk;
    walk.CloneCursor(types, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const QString name = walk.FieldByName(u"F_NAME"_s)->AsString();
        // Each name becomes a field name in defineList, so a name met twice is taken once. Cash
        // and bank card are left out because the constructor puts them first itself.
        if (name != u"现金"_s && name != u"银行卡"_s && !names.contains(name))
            names << name;
    }
    return names;
}

} // namespace expense_supplement_browse_frm

void TExpenseSupplementBrowseForm::SetTypeChooser(TChooseType aChoose)
{
    expense_supplement_browse_frm::chooser() = std::move(aChoose);
}

TExpenseSupplementBrowseForm::TExpenseSupplementBrowseForm(QWidget* parent) : TBaseForm(parent)
{
    using namespace expense_supplement_browse_frm;
    setObjectName(u"ExpenseSupplementBrowseForm"_s);
    setWindowTitle(u"消费卡充值/退卡浏览"_s);
    auto* root = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    cxccbShop = new TCheckComboBox(this);
    dbdtehStart = new QLineEdit(this);
    dbdtehEnd = new QLineEdit(this);
    cbYestDateTime = new QComboBox(this);
    btnAdd = new QPushButton(u"新增充值(&A)"_s, this);
    btnRefund = new QPushButton(u"退卡(&E)"_s, this);
    btnRefresh = new QPushButton(u"刷新(&F)"_s, this);
    btnReturn = new QPushButton(u"返回(&R)"_s, this);
    bar->addWidget(new QLabel(u"店号"_s, this));
    bar->addWidget(cxccbShop, 1);
    bar->addWidget(new QLabel(u"开始时间"_s, this));
    bar->addWidget(dbdtehStart, 1);
    bar->addWidget(new QLabel(u"结束时间"_s, this));
    bar->addWidget(dbdtehEnd, 1);
    bar->addWidget(cbYestDateTime);
    for (QPushButton* b : {btnAdd, btnRefund, btnRefresh, btnReturn})
        bar->addWidget(b);
    root->addLayout(bar);
    ctcType = new QTabBar(this);
    ctcType->addTab(u"充值"_s);
    ctcType->addTab(u"退卡"_s);
    root->addWidget(ctcType);

    m_payTypes = QStringList{u"现金"_s, u"银行卡"_s} + otherPayTypes();
    defineList();
    grdList = new TDataSetGrid(&cdsVExpenseSupplement, this);
    // The id must stay in column 0: selectedField and SelectRecord read it from there. These nine
    // columns take indexes 0 to 8, so the payment types begin at 9, where the width loop below
    // starts.
    QList<TGridColumn> columns{{u"F_ID"_s, u"编号"_s},          {u"F_ExpenseCardID"_s, u"消费卡"_s},
                               {u"F_TYPE"_s, u"类型"_s},        {u"F_MONEY"_s, u"金额"_s},
                               {u"F_PAYTYPE"_s, u"付款方式"_s}, {u"F_DATETIME"_s, u"操作时间"_s},
                               {u"F_USERID"_s, u"操作员"_s},    {u"F_SHOPID"_s, u"店号"_s},
                               {u"F_REMARK"_s, u"备注"_s}};
    QList<TGridFooter> footers{{u"F_ID"_s, TGridFooter::Count, u"数量：0"_s}};
    for (const QString& t : m_payTypes) {
        columns << TGridColumn{t, t};
        footers << TGridFooter{t, TGridFooter::Sum, u"0.00"_s};
    }
    grdList->model()->setColumns(columns);
    grdList->model()->setFooters(footers);
    grdList->updateStrips();
    grdList->view()->setColumnWidth(4, 180);
    grdList->view()->setColumnWidth(5, 150);
    grdList->view()->setColumnWidth(8, 160);
    for (int c = 9; c < columns.size(); ++c)
        grdList->view()->setColumnWidth(c, 70);
    root->addWidget(grdList, 1);
    pmList = new QMenu(this);
    QAction* edit = pmList->addAction(u"修改付款方式"_s, this, [this] { ChangePaymentType(); });
    edit->setVisible(HasRight(207));
    QAction* again = pmList->addAction(u"充值补打"_s, this, [this] { Reprint(); });
    QAction* refundAgain = pmList->addAction(u"退款补打"_s, this, [this] { Reprint(); });
    refundAgain->setVisible(false);
    grdList->setPopupMenu(pmList);

    FillShopCheckCombo(cxccbShop);
    cxccbShop->setEnabled(HasRight(23));
    const QStringList presets = DayPresetChoices(HasRight(109), HasRight(222));
    cbYestDateTime->addItems(presets);
    cbYestDateTime->setEnabled(!presets.isEmpty());
    // The window opens on the period of preset 0. The dates and the shops must be filled in before
    // the RefreshList at the end of the constructor, which reads them from the fields.
    const TDayPresetRange day =
        DayPresetRange(0, gSystemParameter.BusinessStartTime, gSystemParameter.BusinessEndTime,
                       Clock::currentDateTime());
    dbdtehStart->setText(day.Start);
    dbdtehEnd->setText(day.End);

    connect(cbYestDateTime, &QComboBox::activated, this, [this](int i) { ChoosePreset(i); });
    // Both menu entries run the same Reprint; the tab shows one of them and sets
    // FIsSupplementType, from which Reprint takes the template.
    connect(ctcType, &QTabBar::currentChanged, this, [this, again, refundAgain](int i) {
        again->setVisible(i == 0);
        refundAgain->setVisible(i != 0);
        SetSupplementType(i == 0);
    });
    connect(btnRefresh, &QPushButton::clicked, this, [this] { RefreshList(); });
    connect(btnReturn, &QPushButton::clicked, this, [this] { close(); });
    connect(btnAdd, &QPushButton::clicked, this, [this] { openSupplement(u"Supplement"_s); });
    connect(btnRefund, &QPushButton::clicked, this, [this] { openSupplement(u"Refund"_s); });
    RefreshList();
}

// Builds the empty dataset the grid shows, after m_payTypes is filled. Old definitions are cleared
// first, since CreateDataSet works from the whole list of them. A payment field bears the type's
// own name, which is how RefreshList finds the column for a payment.
void TExpenseSupplementBrowseForm::defineList()
{
    cdsVExpenseSupplement.Close();
    cdsVExpenseSupplement.ClearFields();
    const std::pair<const char*, int> texts[] = {
        {"F_ID", 20},          {"F_ExpenseCardID", 20}, {"F_PAYTYPE", 200}, {"F_TYPE", 10},
        {"F_PayMentTYPE", 10}, {"F_SHOPID", 10},        {"F_USERID", 10},   {"F_REMARK", 250}};
    for (const auto& [name, size] : texts)
        cdsVExpenseSupplement.AddFieldDef(QString::fromLatin1(name), ftString, size);
    cdsVExpenseSupplement.AddFieldDef(u"F_DATETIME"_s, ftDateTime, 0);
    cdsVExpenseSupplement.AddFieldDef(u"F_MONEY"_s, ftCurrency, 0);
    for (const QString& t : m_payTypes)
        cdsVExpenseSupplement.AddFieldDef(t, ftCurrency, 0);
    cdsVExpenseSupplement.CreateDataSet();
}

// The window has no parent and deletes itself on close. show returns at once, so a record made
// there enters this list at the next refresh.
void TExpenseSupplementBrowseForm::openSupplement(const QString& aType)
{
    auto* f = new TExpenseSupplementForm;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->setWindowModality(Qt::ApplicationModal);
    f->SetAType(aType);
    f->show();
}

void TExpenseSupplementBrowseForm::SetSupplementType(bool aRecharges)
{
    FIsSupplementType = aRecharges;
    RefreshList();
}

void TExpenseSupplementBrowseForm::ChoosePreset(int aIndex)
{
    const TDayPresetRange day =
        DayPresetRange(aIndex, gSystemParameter.BusinessStartTime, gSystemParameter.BusinessEndTime,
                       Clock::currentDateTime());
    dbdtehStart->setText(day.Start);
    dbdtehEnd->setText(day.End);
    RefreshList();
}

// The rows come one per payment with the record's fields repeated, and neighbouring rows with the
// same id are folded into one. A record paid 100 in cash and 50 by bank card comes as two rows:
// the first appends the record and fills 现金 with 100, the second edits the same row and fills 银行卡
// with 50. Rows of one record must therefore arrive next to each other.
void TExpenseSupplementBrowseForm::RefreshList()
{
    setEnabled(false);
    cdsVExpenseSupplement.EmptyDataSet();
    TClientDataSet rows;
    rows.SetData(ExpenseCardDesk::SupplementPayments(
        dbdtehStart->text(), dbdtehEnd->text(), FIsSupplementType ? u"充值"_s : u"退款"_s,
        WorkerQueueQueryWidgets::CheckedShops(cxccbShop)));
    QString last;
    if (rows.Active())
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const QString id = rows.FieldByName(u"F_ExpenseSupplementID"_s)->AsString();
            // The count test covers a first row whose id is empty: it equals the starting value of
            // last, and without the test Edit would run on an empty dataset.
            if (id != last || cdsVExpenseSupplement.RecordCount() == 0) {
                last = id;
                cdsVExpenseSupplement.Append();
                const auto copy = [&](const QString& aTo, const QString& aFrom) {
                    cdsVExpenseSupplement.FieldByName(aTo)->SetValue(
                        rows.FieldByName(aFrom)->Value());
                };
                copy(u"F_ID"_s, u"F_ExpenseSupplementID"_s);
                for (const QString& f : {u"F_ExpenseCardID"_s, u"F_DATETIME"_s, u"F_SHOPID"_s,
                                         u"F_USERID"_s, u"F_REMARK"_s, u"F_TYPE"_s})
                    copy(f, f);
                copy(u"F_MONEY"_s, u"F_MONEYSUM"_s);
                copy(u"F_PAYTYPE"_s, u"F_SUPPLEMENTTYPE"_s);
                copy(u"F_PayMentTYPE"_s, u"F_PAYMENTTYPE"_s);
            } else {
                cdsVExpenseSupplement.Edit();
            }
            // A payment type no longer in the list of types has no column of its own.
            const QString type = rows.FieldByName(u"F_PAYMENTTYPE"_s)->AsString();
            if (!type.isEmpty() && cdsVExpenseSupplement.FindField(type))
                cdsVExpenseSupplement.FieldByName(type)->SetAsCurrency(
                    rows.FieldByName(u"F_MONEY"_s)->AsCurrency());
            cdsVExpenseSupplement.Post();
        }
    // The rows were built by Append and Edit, which a client dataset logs as changes; merging the
    // log makes them plain loaded data.
    cdsVExpenseSupplement.MergeChangeLog();
    grdList->model()->refresh();
    setEnabled(true);
}

// Returns empty text when no row is selected or the list is empty, and callers take an empty id as
// nothing to do. The record is looked up by id, not by row number, and Locate moves the dataset's
// cursor to it.
QString TExpenseSupplementBrowseForm::selectedField(const QString& aField)
{
    const QModelIndex at = grdList->view()->currentIndex();
    if (!at.isValid() || grdList->model()->rowCount() == 0)
        return {};
    const QString id = grdList->model()->cellText(at.row(), 0);
    return cdsVExpenseSupplement.Locate(u"F_ID"_s, OleVariant(id))
               ? cdsVExpenseSupplement.FieldByName(aField)->AsString()
               : QString();
}

bool TExpenseSupplementBrowseForm::SelectRecord(const QString& aID)
{
    for (int r = 0; r < grdList->model()->rowCount(); ++r)
        if (grdList->model()->cellText(r, 0) == aID) {
            grdList->view()->setCurrentIndex(grdList->model()->index(r, 0));
            return true;
        }
    return false;
}

void TExpenseSupplementBrowseForm::ChangePaymentType()
{
    using namespace expense_supplement_browse_frm;
    const QString id = selectedField(u"F_ID"_s);
    if (id.isEmpty())
        return;
    const QString oldText = selectedField(u"F_PAYTYPE"_s);
    // Counts the types in the payment text by their opening brackets. A text such as [现金]:100
    // splits into two parts, an empty one and the rest; [现金]:50[银行卡]:50 gives three and is
    // refused, because one chosen type could not stand for two payments.
    if (oldText.split(u'[').size() > 2) {
        MsgBox(u"不允许修改多种付款方式的记录！"_s, MB::OK | MB::ICONINFORMATION);
        return;
    }
    const QString card = selectedField(u"F_ExpenseCardID"_s);
    const QString amount = selectedField(u"F_MONEY"_s);
    const QString oldType = selectedField(u"F_PayMentTYPE"_s);
    // The same dialog as the recharges', with its refusals of the current type.
    const QString chosen = chooser() ? chooser()(u"消费卡:"_s + card, amount, oldText)
                                     : TChangeCheckoutTypeForm::ShowChangeCheckoutType(
                                           this, u"消费卡:"_s + card, amount, oldType);
    if (chosen.isEmpty())
        return;
    if (const QString refusal = SupplementBrowse::ChangeTypeRefusal(oldType, chosen);
        !refusal.isEmpty()) {
        MsgBox(refusal, MB::OK | MB::ICONINFORMATION);
        return;
    }
    // The type's name is swapped inside the text and the amount stays: [现金]:100 with 银行卡 chosen
    // becomes [银行卡]:100. Type and text are sent in one call, so both describe the same payment.
    QString newText = oldText;
    newText.replace(oldType, chosen);
    if (!ExpenseCardDesk::ChangeSupplementType(id, chosen, newText)) {
        MsgBox(u"保存失败："_s, MB::OK | MB::ICONINFORMATION);
        return;
    }
    // The log is written after the change was accepted and before the refresh, while selectedField
    // can still read the old row.
    ExpenseCardDesk::LogCard(card, u"编号:"_s + id,
                             u"操作员["_s + gUserName + u"],消费卡["_s + card + u"] 类型"_s +
                                 selectedField(u"F_TYPE"_s) + u"] 修改付款方式 "_s + oldText +
                                 u"->"_s + newText);
    RefreshList();
    SelectRecord(id);
}

// Loads the record anew by its id instead of printing the list's row, whose fields are laid out
// for the grid. The receipt points at cdsExpenseSupplement, so the dataset stays open until
// PrintReceipt has returned.
void TExpenseSupplementBrowseForm::Reprint()
{
    const QString id = selectedField(u"F_ID"_s);
    if (id.isEmpty())
        return;
    cdsExpenseSupplement.Close();
    cdsExpenseSupplement.SetData(ExpenseCardDesk::LoadSupplementRecord(id));
    ExpenseCardDesk::TDeskReceipt r;
    r.Template = FIsSupplementType ? u"ExpenseSupplement.frf"_s : u"ExpenseRefund.frf"_s;
    r.DataName = u"cdsExpenseSupplement"_s;
    r.Data = &cdsExpenseSupplement;
    r.Variables.insert(u"店名"_s, gShopName);
    // CountPrint is called only when the shop has the counting switched on. The note starts at a
    // count of 2, which gives 第2次打印; a count of 1 leaves the variable out.
    if (gShopWorkerQueueParameter.IsUseReportPrintCount) {
        const int n = ExpenseCardDesk::CountPrint(id);
        if (n > 1)
            r.Variables.insert(u"PrintCount"_s, u"第"_s + QString::number(n) + u"次打印"_s);
    }
    ExpenseCardDesk::PrintReceipt(r);
    cdsExpenseSupplement.Close();
}
