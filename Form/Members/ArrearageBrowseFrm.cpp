/*
 * Shows the debts that match the dates, shops and card number and, below them, the repayments of
 * the current debt. load() is the common path: it fetches through m_logic, applies the due filter,
 * refreshes the upper grid and rebuilds the lower one. The lower grid has a filtered copy of the
 * repayments, so showRepaymentsOfCurrent has to run when the current debt or the loaded data
 * changes. The reminder days and the column layout are read while the window is built and written
 * back when it closes.
 */
#include "ArrearageBrowseFrm.h"

#include "ArrearageEdiTFrm.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "IniFile.h"
#include "MessageBox.h"
#include "Rights.h"
#include "SearchFrm.h"
#include "SharedLookups.h"
#include "WindowServices.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace arrearage_browse_frm {
namespace {

// This path is handed to the layout helpers as it stands, whereas kOptions begins with a slash
// because it is appended to stationFolder().
constexpr QStringView kGridIni = u"GridIni/ArrearageBrowse.ini";
const QString kOptions = u"/GridIni/ArrearageBrowse"_s;

QString dateText(const QLineEdit* aEdit)
{
    // The input mask checks digits, not dates, so 2024-02-31 can be typed. Such a text, or an
    // unfinished one, is passed on as empty.
    const QDate d = QDate::fromString(aEdit->text(), u"yyyy-MM-dd"_s);
    return d.isValid() ? d.toString(u"yyyy-MM-dd"_s) : QString();
}

QLineEdit* newDateEdit(QWidget* aParent)
{
    auto* e = new QLineEdit(aParent);
    // Each 9 asks for a digit, and the character after the semicolon, a space, fills the places
    // still empty.
    e->setInputMask(u"9999-99-99; "_s);
    e->setFixedWidth(100);
    return e;
}

QString rowID(const TDataSetGrid* aGrid)
{
    // The row is -1 when the grid has no current cell, and callers take the empty result as
    // "nothing selected". The id is read from the displayed text, so F_ID must remain one of the
    // model's columns, even if the user hides it.
    const int row = aGrid->view()->currentIndex().row();
    const int column = aGrid->model()->columnOf(u"F_ID"_s);
    return row >= 0 && column >= 0 ? aGrid->model()->cellText(row, column) : QString();
}

bool selectRow(TDataSetGrid* aGrid, const QString& aID)
{
    TDataSetModel* model = aGrid->model();
    const int column = model->columnOf(u"F_ID"_s);
    // A grid without an F_ID column is not searched at all. When no row matches, the current one
    // stays as it was.
    for (int r = 0; column >= 0 && r < model->rowCount(); ++r)
        if (model->cellText(r, column) == aID) {
            aGrid->view()->setCurrentIndex(model->index(r, column));
            return true;
        }
    return false;
}

} // namespace
} // namespace arrearage_browse_frm

using namespace arrearage_browse_frm;

TArrearageBrowseForm::EditorRunner& TArrearageBrowseForm::Editor()
{
    // The one runner is shared by all windows of this type. Because a reference is returned, a
    // caller can put another function in its place, and later debts and repayments then go through
    // that instead of exec().
    static EditorRunner runner = [](TArrearageEdiTForm& aEditor) { aEditor.exec(); };
    return runner;
}

TArrearageBrowseForm::TArrearageBrowseForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"ArrearageBrowseForm"_s);
    setWindowTitle(u"欠还款管理"_s);

    cxdtedtStart = newDateEdit(this);
    cxdtedtEnd = newDateEdit(this);
    cxccbShop = new TCheckComboBox(this);
    cxccbShop->setMinimumWidth(120);
    editClientId = new QLineEdit(this);
    editClientId->setFixedWidth(110);
    cbIsBackArrearage = new QCheckBox(u"只显示到期欠款"_s, this);
    // The reminder label "欠款" opens the list with it ticked (by this name).
    cbIsBackArrearage->setObjectName(u"cbIsBackArrearage"_s);
    edtAmount = new QLineEdit(this);
    edtAmount->setFixedWidth(40);
    // Read this early because the end date further down is worked out from it. Without a saved
    // value the field starts at 1.
    edtAmount->setText(
        TIniFile(stationFolder() + kOptions).ReadString(u"ArrearageBrowse"_s, u"Amount"_s, u"1"_s));
    btnArrearrage = new QPushButton(u"欠款(&A)"_s, this);
    btnBackArrearrage = new QPushButton(u"还款(&B)"_s, this);
    btnArrearageDelete = new QPushButton(u"删除欠款"_s, this);
    btnBackArrearageDelete = new QPushButton(u"删除还款"_s, this);
    btnRefresh = new QPushButton(u"刷新(&F)"_s, this);
    btnPrint = new QPushButton(u"打印(&P)"_s, this);
    btnClose = new QPushButton(u"返回(&R)"_s, this);
    bbtnOption = new QPushButton(u"设置(&O)"_s, this);

    // This grid shows the logic's data set itself, so a change made there appears after a model
    // refresh. The repayment grid below works on the window's own m_backOfDebt.
    cxgrdArrearage = new TDataSetGrid(&m_logic.Debts(), this);
    cxgrdArrearage->setObjectName(u"cxgrdArrearage"_s);
    cxgrdArrearage->model()->setColumns({{u"F_ID"_s, u"编号"_s},
                                         {u"F_ARREARAGETYPE"_s, u"欠款类型"_s},
                                         {u"F_TYPE"_s, u"类型"_s},
                                         {u"F_CLIENTID"_s, u"卡号"_s},
                                         {u"F_CLIENTNAME"_s, u"姓名"_s},
                                         {u"F_SEX"_s, u"性别"_s},
                                         {u"F_PHONE"_s, u"电话"_s},
                                         {u"F_MOVETEL"_s, u"手机"_s},
                                         {u"F_DATE"_s, u"欠款日期"_s},
                                         {u"F_BACKDATE"_s, u"还款日期"_s},
                                         {u"F_MONEY"_s, u"金额"_s},
                                         {u"F_ABILLARREARAGEMONEY"_s, u"当前欠款"_s},
                                         {u"F_FACTARREARAGEMONEY"_s, u"总欠款"_s},
                                         {u"F_REMARK"_s, u"备注"_s},
                                         {u"F_USERNAME"_s, u"操作员"_s},
                                         {u"F_SHOPID"_s, u"店号"_s},
                                         {u"F_STATE"_s, u"状态"_s}});
    cxgrdArrearage->model()->setFooters({{u"F_ID"_s, TGridFooter::Count, u"合计：0"_s},
                                         {u"F_MONEY"_s, TGridFooter::Sum, u"0.00"_s},
                                         {u"F_ABILLARREARAGEMONEY"_s, TGridFooter::Sum, u"0.00"_s},
                                         {u"F_FACTARREARAGEMONEY"_s, TGridFooter::Sum, u"0.00"_s}});
    cxgrdBackArrearage = new TDataSetGrid(&m_backOfDebt, this);
    cxgrdBackArrearage->setObjectName(u"cxgrdBackArrearage"_s);
    cxgrdBackArrearage->model()->setColumns({{u"F_ID"_s, u"编号"_s},
                                             {u"F_DATE"_s, u"还款日期"_s},
                                             {u"F_TYPE"_s, u"类型"_s},
                                             {u"F_PAYTYPE"_s, u"支付方式"_s},
                                             {u"F_MONEY"_s, u"金额"_s}});
    cxgrdBackArrearage->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);

    auto* bar = new QHBoxLayout;
    bar->addWidget(cxdtedtStart);
    bar->addWidget(new QLabel(u"-->"_s, this));
    bar->addWidget(cxdtedtEnd);
    bar->addWidget(new QLabel(u"店号"_s, this));
    bar->addWidget(cxccbShop);
    bar->addWidget(new QLabel(u"卡号"_s, this));
    bar->addWidget(editClientId);
    bar->addWidget(cbIsBackArrearage);
    bar->addWidget(new QLabel(u"提醒天数"_s, this));
    bar->addWidget(edtAmount);
    bar->addStretch();
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnArrearrage, btnBackArrearrage, btnArrearageDelete,
                           btnBackArrearageDelete, btnRefresh, btnPrint, bbtnOption, btnClose}) {
        // Enter pressed in one of the edits would otherwise set off an auto-default button of the
        // dialog.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(cxgrdArrearage);
    split->addWidget(cxgrdBackArrearage);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    // The column panel: one box per debt column, ticked while it shows.
    pnlColumns = new QFrame(this);
    pnlColumns->setFrameShape(QFrame::StyledPanel);
    auto* panel = new QVBoxLayout(pnlColumns);
    panel->addWidget(new QLabel(u"请选择要查看/打印的列"_s, pnlColumns));
    auto* boxes = new QGridLayout;
    const QList<TGridColumn>& columns = cxgrdArrearage->model()->columns();
    // Box i belongs to model column i, and both methods of the column panel rely on that. Six
    // boxes fit in a row, so the box with index 7 lands in the second row, second place.
    for (int i = 0; i < columns.size(); ++i) {
        auto* box = new QCheckBox(columns[i].caption, pnlColumns);
        chkColumns << box;
        boxes->addWidget(box, i / 6, i % 6);
    }
    panel->addLayout(boxes);
    auto* panelButtons = new QHBoxLayout;
    auto* columnsOk = new QPushButton(u"确定"_s, pnlColumns);
    auto* columnsCancel = new QPushButton(u"取消"_s, pnlColumns);
    panelButtons->addStretch(1);
    panelButtons->addWidget(columnsOk);
    panelButtons->addWidget(columnsCancel);
    panel->addLayout(panelButtons);
    pnlColumns->hide();
    connect(columnsOk, &QPushButton::clicked, this, &TArrearageBrowseForm::ApplyColumnChoice);
    connect(columnsCancel, &QPushButton::clicked, pnlColumns, &QWidget::hide);
    connect(bbtnOption, &QPushButton::clicked, this, &TArrearageBrowseForm::bbtnOptionClick);

    SearchFrame1 = new TSearchFrame(this);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(bar);
    whole->addLayout(buttons);
    whole->addWidget(SearchFrame1);
    whole->addWidget(pnlColumns);
    whole->addWidget(split, 1);

    auto* menu = new QMenu(this);
    QAction* add = menu->addAction(u"欠款"_s, this, &TArrearageBrowseForm::btnArrearrageClick);
    QAction* back = menu->addAction(u"还款"_s, this, &TArrearageBrowseForm::btnBackArrearrageClick);
    QAction* drop =
        menu->addAction(u"删除欠款"_s, this, &TArrearageBrowseForm::btnArrearageDeleteClick);
    menu->addAction(u"删除还款"_s, this, &TArrearageBrowseForm::btnBackArrearageDeleteClick);
    menu->addAction(u"导出Excel"_s, this, &TArrearageBrowseForm::pmmiExcelClick);
    cxgrdArrearage->setPopupMenu(menu);

    // Comes after setColumns, so that a saved layout finds the columns it describes.
    WorkerQueueQueryWidgets::RestoreGridLayout(*cxgrdArrearage, kGridIni.toString());
    cxccbShop->setEnabled(HasRightChar(gPopedomValue, 111));
    // The menu entries lead to the same handlers as the buttons, so a right that disables one of
    // these buttons has to disable its entry too.
    const bool edits = HasRightChar(gPopedomValue, 127);
    btnArrearrage->setEnabled(edits);
    btnBackArrearrage->setEnabled(edits);
    add->setEnabled(edits);
    back->setEnabled(edits);
    btnArrearageDelete->setEnabled(HasRightChar(gPopedomValue, 129));
    drop->setEnabled(btnArrearageDelete->isEnabled());
    // The shops and both dates must be in place before load() at the end of the constructor, which
    // reads them as its conditions.
    FillShopCheckCombo(cxccbShop);
    cxdtedtStart->setText(Clock::currentDate().addMonths(-1).toString(u"yyyy-MM-dd"_s));
    // The range reaches ahead by the reminder days: with 3 entered, it runs from one month ago to
    // three days from today. Changing the days later does not move this date.
    cxdtedtEnd->setText(Clock::currentDate().addDays(reminderDays()).toString(u"yyyy-MM-dd"_s));

    connect(btnRefresh, &QPushButton::clicked, this, &TArrearageBrowseForm::btnRefreshClick);
    connect(btnArrearrage, &QPushButton::clicked, this, &TArrearageBrowseForm::btnArrearrageClick);
    connect(btnBackArrearrage, &QPushButton::clicked, this,
            &TArrearageBrowseForm::btnBackArrearrageClick);
    connect(btnArrearageDelete, &QPushButton::clicked, this,
            &TArrearageBrowseForm::btnArrearageDeleteClick);
    connect(btnBackArrearageDelete, &QPushButton::clicked, this,
            &TArrearageBrowseForm::btnBackArrearageDeleteClick);
    connect(btnPrint, &QPushButton::clicked, this, [this] {
        // The preview is a hook that may not be set, and calling an empty one would throw.
        if (windowServices().printPreview)
            windowServices().printPreview(*cxgrdArrearage);
    });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(cbIsBackArrearage, &QCheckBox::toggled, this,
            &TArrearageBrowseForm::cbIsBackArrearageClick);
    connect(edtAmount, &QLineEdit::textChanged, this, [this](const QString& aText) {
        // The field may be empty while the user retypes the number; edtAmountExit puts a 0 there
        // when the focus leaves.
        if (aText.isEmpty())
            return;
        const QString clean = TArrearageBrowseLogic::ReminderDaysText(aText);
        // setText raises textChanged again. The comparison ends that loop as soon as the cleaned
        // text equals what is shown.
        if (clean != aText)
            edtAmount->setText(clean);
    });
    // The connection is tied to the view's present selection model. Setting another model on the
    // view would replace it, and the repayments would no longer follow the current debt.
    connect(cxgrdArrearage->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showRepaymentsOfCurrent(); });
    // eventFilter watches these two edits for the loss of focus.
    edtAmount->installEventFilter(this);
    editClientId->installEventFilter(this);
    load();
    // The search frame is set up only if the shared list of conditions is open.
    if (const TClientDataSet* conditions = CdsDataSet(&TCdsDSSM::cdsSearchCondition);
        conditions && conditions->Active())
        SearchFrame1->SetTable(u"V_ARREARAGE"_s, &m_logic.Debts(), *conditions);
    // Set last, so closeEvent saves nothing for a window whose construction did not finish.
    m_created = true;
}

TArrearageBrowseForm::~TArrearageBrowseForm() = default;

void TArrearageBrowseForm::closeEvent(QCloseEvent* aEvent)
{
    // A condition list left open would float over the next window.
    SearchFrame1->dblcSearchCondition->hidePopup();
    TBaseForm::closeEvent(aEvent);
    // The base class may turn the close down, so the settings are written only once the event is
    // accepted.
    if (aEvent->isAccepted() && m_created) {
        WorkerQueueQueryWidgets::SaveGridLayout(*cxgrdArrearage, kGridIni.toString());
        try {
            // The folder may not exist yet on this station, and the options file is written into
            // it.
            QDir().mkpath(stationFolder() + u"/GridIni"_s);
            TIniFile(stationFolder() + kOptions)
                .WriteString(u"ArrearageBrowse"_s, u"Amount"_s, edtAmount->text());
        } catch (...) {
            // The reminder days are only a convenience; the window closes anyway.
        }
    }
}

bool TArrearageBrowseForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    // Leaving either edit applies the due filter again to the rows already loaded. A changed card
    // number takes effect at the next load(). The event still goes on to the base class, so the
    // edit handles its focus as usual.
    if ((aWatched == edtAmount || aWatched == editClientId) && aEvent->type() == QEvent::FocusOut)
        edtAmountExit();
    return TBaseForm::eventFilter(aWatched, aEvent);
}

int TArrearageBrowseForm::reminderDays() const
{
    // toInt gives 0 for an empty field.
    return edtAmount->text().toInt();
}

void TArrearageBrowseForm::load()
{
    // The order matters: the due filter works on what Load has just brought in, and the model must
    // be refreshed after both before rows are counted or selected.
    m_logic.Load(dateText(cxdtedtStart), dateText(cxdtedtEnd), editClientId->text(),
                 WorkerQueueQueryWidgets::CheckedShops(cxccbShop));
    m_logic.ApplyDueFilter(cbIsBackArrearage->isChecked(), reminderDays());
    cxgrdArrearage->model()->refresh();
    WorkerQueueQueryWidgets::WidenColumnsToContents(*cxgrdArrearage);
    if (cxgrdArrearage->model()->rowCount() > 0)
        cxgrdArrearage->view()->setCurrentIndex(cxgrdArrearage->model()->index(0, 0));
    // Called directly because the row signal may not come: the grid can be empty, or the first row
    // can have been current already, while the repayments are new in either case.
    showRepaymentsOfCurrent();
    WorkerQueueQueryWidgets::WidenColumnsToContents(*cxgrdBackArrearage);
}

QString TArrearageBrowseForm::currentDebtID() const
{
    return rowID(cxgrdArrearage);
}

void TArrearageBrowseForm::showRepaymentsOfCurrent()
{
    // The filter is set on a copy, so the logic's own repayments stay complete for the next debt.
    // Taking the copy anew each time also brings in the result of the last load.
    m_backOfDebt.SetData(m_logic.Repayments().Data());
    const QString debt = currentDebtID();
    QString quoted = debt;
    // The id sits inside a quoted filter text, so a quote in it is doubled: A'1 is compared as
    // 'A''1'.
    quoted.replace(u'\'', u"''"_s);
    m_backOfDebt.SetFilter(u"F_BACKID = '"_s + quoted + u'\'');
    m_backOfDebt.SetFiltered(true);
    cxgrdBackArrearage->model()->refresh();
    if (cxgrdBackArrearage->model()->rowCount() > 0)
        cxgrdBackArrearage->view()->setCurrentIndex(cxgrdBackArrearage->model()->index(0, 0));
}

bool TArrearageBrowseForm::SelectDebt(const QString& aID)
{
    const bool found = selectRow(cxgrdArrearage, aID);
    // Runs even when the row was not found or was current before, so the lower grid matches the
    // upper one on return.
    showRepaymentsOfCurrent();
    return found;
}

bool TArrearageBrowseForm::SelectRepayment(const QString& aID)
{
    return selectRow(cxgrdBackArrearage, aID);
}

void TArrearageBrowseForm::btnRefreshClick()
{
    // The button is off while the data loads, so it cannot be pressed again meanwhile. It is
    // switched on again on the error path too, before the exception goes on.
    btnRefresh->setEnabled(false);
    try {
        load();
    } catch (...) {
        btnRefresh->setEnabled(true);
        throw;
    }
    btnRefresh->setEnabled(true);
}

void TArrearageBrowseForm::cbIsBackArrearageClick()
{
    // Works on the debts already loaded. The filter can change which debt is current, so the
    // repayments are rebuilt as well.
    m_logic.ApplyDueFilter(cbIsBackArrearage->isChecked(), reminderDays());
    cxgrdArrearage->model()->refresh();
    showRepaymentsOfCurrent();
}

void TArrearageBrowseForm::edtAmountExit()
{
    if (edtAmount->text().isEmpty())
        edtAmount->setText(u"0"_s);
    cbIsBackArrearageClick();
}

void TArrearageBrowseForm::btnArrearrageClick()
{
    TArrearageEdiTForm editor(this);
    editor.SetMoneyType(TArrearageEditLogic::kDebt);
    // An empty id opens the editor without an existing debt; the repayment button passes the id of
    // the current one.
    editor.SetAutoID(QString());
    Editor()(editor);
    // The runner returns nothing, so the list is reloaded whether or not the editor saved. load()
    // selects the first row, and the lines below then move to the last.
    load();
    const int rows = cxgrdArrearage->model()->rowCount();
    if (rows > 0)
        cxgrdArrearage->view()->setCurrentIndex(cxgrdArrearage->model()->index(rows - 1, 0));
}

void TArrearageBrowseForm::btnBackArrearrageClick()
{
    // The id is read before the editor opens, because load() afterwards makes another row current.
    // With no debt selected there is nothing to repay.
    const QString debt = currentDebtID();
    if (debt.isEmpty())
        return;
    TArrearageEdiTForm editor(this);
    editor.SetMoneyType(TArrearageEditLogic::kRepayment);
    editor.SetAutoID(debt);
    Editor()(editor);
    load();
    const int rows = cxgrdArrearage->model()->rowCount();
    if (rows > 0)
        cxgrdArrearage->view()->setCurrentIndex(cxgrdArrearage->model()->index(rows - 1, 0));
}

void TArrearageBrowseForm::btnArrearageDeleteClick()
{
    const QString debt = currentDebtID();
    // The delete calls below take no id, so Locate first places the data set's cursor on the debt
    // that the grid shows as current. If the debt is no longer in the set, nothing happens.
    if (debt.isEmpty() || !m_logic.Debts().Locate(u"F_ID"_s, OleVariant(debt)))
        return;
    // The second button is the default, so pressing Enter at once answers No.
    if (MsgBox(u"您真的要删除吗？"_s, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return;
    // Online, the logic returns the text to show, and the list is loaded again whatever it says.
    // Otherwise a failure is reported and leaves the grids alone.
    if (TArrearageBrowseLogic::Online()) {
        MsgBox(m_logic.DeleteDebtOnline(), MB::ICONINFORMATION);
        load();
        return;
    }
    QString message;
    if (!m_logic.DeleteDebt(message)) {
        MsgBox(u"删除失败！"_s + message, MB::ICONERROR);
        return;
    }
    // No reload on this path: the grid is refreshed from the data set as DeleteDebt left it.
    cxgrdArrearage->model()->refresh();
    showRepaymentsOfCurrent();
}

void TArrearageBrowseForm::btnBackArrearageDeleteClick()
{
    // The repayment comes from the current row of the lower grid. Its own id is enough here, so no
    // cursor has to be placed first.
    const QString back = rowID(cxgrdBackArrearage);
    if (back.isEmpty())
        return;
    if (MsgBox(u"您真的要删除吗？"_s, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return;
    if (TArrearageBrowseLogic::Online()) {
        // Kept because load() jumps to the first debt; SelectDebt then returns the user to the
        // debt whose repayment was deleted.
        const QString debt = currentDebtID();
        MsgBox(m_logic.DeleteRepaymentOnline(back), MB::ICONINFORMATION);
        load();
        SelectDebt(debt);
        return;
    }
    QString message;
    if (!m_logic.DeleteRepayment(back, message)) {
        MsgBox(u"删除失败！"_s + message, MB::ICONERROR);
        return;
    }
    // The id must be read before load() here as well, for the same return to the debt.
    const QString debt = currentDebtID();
    load();
    SelectDebt(debt);
}

void TArrearageBrowseForm::bbtnOptionClick()
{
    // The boxes are set from the view each time the panel opens, so ticks left over from a
    // cancelled choice do not come back.
    for (int i = 0; i < chkColumns.size(); ++i)
        chkColumns[i]->setChecked(!cxgrdArrearage->view()->isColumnHidden(i));
    pnlColumns->show();
}

void TArrearageBrowseForm::ApplyColumnChoice()
{
    // The view takes the model's column number here, not the position on screen, so box and column
    // still match after the user has dragged columns around.
    for (int i = 0; i < chkColumns.size(); ++i)
        cxgrdArrearage->view()->setColumnHidden(i, !chkColumns[i]->isChecked());
    pnlColumns->hide();
}

void TArrearageBrowseForm::pmmiExcelClick()
{
    // Exports the debt grid; the repayments below it are not part of the report.
    WorkerQueueQueryWidgets::ExportGridToExcel(*cxgrdArrearage, u"欠还款报表.xls"_s,
                                               ChooseExportFile, this);
}
