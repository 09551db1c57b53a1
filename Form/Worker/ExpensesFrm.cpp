/*
 * Builds the editor for one worker expense and the browser that lists expenses. The editor fills
 * its choice boxes once in the constructor; SetAutoID then loads one record into cdsExpenses and
 * showRecord copies it into the controls. SaveClick goes the other way: controls into the record,
 * the delta to the server, then SetAutoID again. The browser hands its columns, queries and editor
 * callback to TWorkerDueListForm and adds the readable texts of coded fields in ShowTexts. Both
 * windows keep a worker table, because a record stores the archive number while users see the
 * worker number.
 */
#include "ExpensesFrm.h"
#include "ExpensesLogic.h"

#include "AppInfo.h"
#include "ControlRoutines.h"
#include "Currency.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "WorkerQueueQueryWidgets.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleValidator>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace expenses_form {

const QString kGridLayout = u"GridIni/ExpensesBrowseGrdExpenses.ini"_s;

// Both the box data and the record's codes pass through this trim, so padding blanks in either
// cannot make findData miss. The field must exist, as the result of FieldByName is used unchecked.
QString fieldText(TClientDataSet& aData, const QString& aField)
{
    return aData.FieldByName(aField)->AsString().trimmed();
}

} // namespace expenses_form

namespace EX = expenses_form;

TExpensesEdiTForm::TExpensesEdiTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"ExpensesEdiTForm"_s);
    setWindowTitle(u"员工费用"_s);
    cbbType = new QComboBox(this);
    cbbWorker = new QComboBox(this);
    cbbWorker->setObjectName(u"cbbWorker"_s);
    cbbWorker->setEditable(true);
    // Typed text never becomes an item of its own, so each item keeps an archive number as its
    // data.
    cbbWorker->setInsertPolicy(QComboBox::NoInsert);
    lblWorker = new QLabel(this);
    cbbShop = new QComboBox(this);
    dtpTransact = WorkerFormParts::DateEdit(this);
    cbbIncome = new QComboBox(this);
    // Position and data agree (0 and 0, 1 and 1): showRecord selects by position, while SaveClick
    // stores the data.
    cbbIncome->addItem(u"支出"_s, 0);
    cbbIncome->addItem(u"收入"_s, 1);
    edtMoney = new QLineEdit(this);
    edtMoney->setValidator(new QDoubleValidator(-99999999.99, 99999999.99, 2, edtMoney));
    chkComplete = new QCheckBox(u"是否完成"_s, this);
    edtRemark = new QLineEdit(this);
    edtRemark->setMaxLength(200);
    btnSave = new QPushButton(u"保存(&S)"_s, this);
    auto* btnClose = new QPushButton(u"返回(&R)"_s, this);
    pnlSaved = WorkerFormParts::SavedTip(this);

    auto* fields = new QGridLayout;
    int row = 0;
    // Captures row by reference and moves it on, so the six calls below fill rows 0 to 5 and the
    // remark, placed by hand because it spans two columns, lands in row 6.
    auto line = [&](const QString& aCaption, QWidget* aBox, QWidget* aBeside = nullptr) {
        fields->addWidget(new QLabel(aCaption, this), row, 0);
        fields->addWidget(aBox, row, 1);
        if (aBeside)
            fields->addWidget(aBeside, row, 2);
        ++row;
    };
    line(u"费用类型："_s, cbbType);
    line(u"员工工号："_s, cbbWorker, lblWorker);
    line(u"店号："_s, cbbShop);
    line(u"执行日期："_s, dtpTransact);
    line(u"收入或支出："_s, cbbIncome, chkComplete);
    line(u"金额："_s, edtMoney);
    fields->addWidget(new QLabel(u"原因："_s, this), row, 0);
    fields->addWidget(edtRemark, row, 1, 1, 2);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(2, 1);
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

    // The boxes are filled before the signals are connected; the first item added would otherwise
    // already trigger showWorker.
    runGuarded(u"TExpensesEdiTForm.Create"_s, [this] {
        TClientDataSet types;
        types.SetData(ExpensesLogic::Types());
        for (types.First(); !types.Eof(); types.Next())
            cbbType->addItem(EX::fieldText(types, u"F_NAME"_s), EX::fieldText(types, u"F_ID"_s));
        // The item text joins number and name, but the data is the bare number, which is what
        // F_SHOPID holds and findData looks for.
        TClientDataSet shops;
        shops.SetData(ExpensesLogic::Shops());
        for (shops.First(); !shops.Eof(); shops.Next())
            cbbShop->addItem(EX::fieldText(shops, u"F_ID"_s) + u"  "_s +
                                 EX::fieldText(shops, u"F_NAME"_s),
                             EX::fieldText(shops, u"F_ID"_s));
        // Unlike the types and shops, this table stays a member, since showWorker looks up the
        // chosen row in it. The item shows F_ID and carries F_ARCHIVESID, the value stored in the
        // record's F_WORKERID.
        m_workers.SetData(ExpensesLogic::Workers());
        for (m_workers.First(); !m_workers.Eof(); m_workers.Next())
            cbbWorker->addItem(EX::fieldText(m_workers, u"F_ID"_s),
                               EX::fieldText(m_workers, u"F_ARCHIVESID"_s));
    });
    // A disabled box still has its current item, so SaveClick stores the shop shown even when the
    // user may not change it.
    cbbShop->setEnabled(!gShopID.isEmpty() && HasRightChar(gPopedomValue, 113));
    connect(cbbWorker, &QComboBox::currentIndexChanged, this, [this] { showWorker(); });
    connect(btnSave, &QPushButton::clicked, this,
            [this] { runGuarded(u"TExpensesEdiTForm.Save"_s, [this] { SaveClick(); }); });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    resize(600, 360);
}

// Must run before the window is shown, as the constructor loads no record. It also serves as the
// reload after a save.
void TExpensesEdiTForm::SetAutoID(int aAutoID)
{
    m_new = aAutoID == -1;
    cdsExpenses.SetData(ExpensesLogic::ByAutoID(aAutoID));
    if (m_new) {
        cdsExpenses.Append();
        // A placeholder key: SaveClick recognises the negative value and fetches the real one only
        // then.
        cdsExpenses.FieldByName(u"F_AUTOID")->SetAsInteger(-999);
        cdsExpenses.FieldByName(u"F_ISCOMPLETE")->SetAsInteger(0);
        if (!gShopID.isEmpty())
            cdsExpenses.FieldByName(u"F_SHOPID")->SetAsString(gShopID);
        cdsExpenses.FieldByName(u"F_ISINCOME")->SetAsInteger(0);
        cdsExpenses.FieldByName(u"F_DATE")->SetAsDateTime(
            TDateTime::fromDateTime(Clock::currentDateTime()));
        cdsExpenses.FieldByName(u"F_USERNAME")->SetAsString(gUserName);
        // Posting puts the new row into the change log, so it counts as a change even if the user
        // alters nothing. F_TRANSACTDATE is still null here, which showRecord turns into today.
        cdsExpenses.Post();
    }
    showRecord();
}

void TExpensesEdiTForm::showRecord()
{
    TClientDataSet& d = cdsExpenses;
    // With no record the controls keep what they showed before.
    if (!d.Active() || d.IsEmpty())
        return;
    // findData gives -1 for a code that is not in the list, which leaves the box without a
    // selection.
    cbbType->setCurrentIndex(cbbType->findData(EX::fieldText(d, u"F_EXPENSESTYPEID"_s)));
    cbbWorker->setCurrentIndex(cbbWorker->findData(EX::fieldText(d, u"F_WORKERID"_s)));
    // Called directly because currentIndexChanged stays silent when the index does not change, for
    // instance when two records of the same worker follow each other.
    showWorker();
    cbbShop->setCurrentIndex(cbbShop->findData(EX::fieldText(d, u"F_SHOPID"_s)));
    dtpTransact->setDate(d.FieldByName(u"F_TRANSACTDATE")->IsNull()
                             ? Clock::currentDate()
                             : d.FieldByName(u"F_TRANSACTDATE")->AsDateTime().date());
    cbbIncome->setCurrentIndex(d.FieldByName(u"F_ISINCOME")->AsInteger() == 1 ? 1 : 0);
    edtMoney->setText(d.FieldByName(u"F_MONEY")->AsCurrency().toString(2));
    chkComplete->setChecked(d.FieldByName(u"F_ISCOMPLETE")->AsInteger() == 1);
    edtRemark->setText(d.FieldByName(u"F_REMARK")->AsString());
}

// The chosen worker's name, sex, joining date and shop beside his number.
void TExpensesEdiTForm::showWorker()
{
    const QString archive = cbbWorker->currentData().toString();
    // Locate also moves m_workers onto the found row, and the reads below depend on that position.
    if (archive.isEmpty() || !m_workers.Locate(u"F_ARCHIVESID"_s, OleVariant(archive))) {
        lblWorker->clear();
        return;
    }
    // The joining date may be absent as a column or null in the row; either leaves an empty part
    // between the separators, so the order of the parts stays fixed.
    const TField* joined = m_workers.FindField(u"F_JOINDATE");
    lblWorker->setText(QStringList{
        EX::fieldText(m_workers, u"F_NAME"_s), EX::fieldText(m_workers, u"F_SEX"_s),
        joined && !joined->IsNull() ? joined->AsDateTime().date().toString(u"yyyy-MM-dd"_s)
                                    : QString(),
        EX::fieldText(m_workers, u"F_SHOPID"_s)}
                           .join(u"  "_s));
}

// Returns false only when the server reports errors; a record without changes counts as saved. The
// worker is stored only if the typed text equals the selected item's text, otherwise F_WORKERID
// becomes empty, so a half-typed number cannot save the previously chosen worker.
bool TExpensesEdiTForm::SaveClick()
{
    TClientDataSet& d = cdsExpenses;
    // The key is fetched once per new record. If -999 becomes 120 and the save then fails, the
    // next click finds 120, skips this block and sends the same key again.
    if (m_new && d.FieldByName(u"F_AUTOID")->AsInteger() < 0) {
        const int key = ExpensesLogic::NewKey();
        d.Edit();
        d.FieldByName(u"F_AUTOID")->SetAsInteger(key);
        d.Post();
    }
    d.Edit();
    // Writes a field only when its value differs, so an untouched field is not marked as changed
    // in the delta.
    auto set = [&](const QString& aField, const QString& aValue) {
        if (d.FieldByName(aField)->AsString().trimmed() != aValue)
            d.FieldByName(aField)->SetAsString(aValue);
    };
    // The null test matters for 0: a null flag reads as 0 and would look equal to an unticked box,
    // leaving the null in place.
    auto setInt = [&](const QString& aField, int aValue) {
        if (d.FieldByName(aField)->IsNull() || d.FieldByName(aField)->AsInteger() != aValue)
            d.FieldByName(aField)->SetAsInteger(aValue);
    };
    set(u"F_EXPENSESTYPEID"_s, cbbType->currentData().toString());
    set(u"F_WORKERID"_s,
        cbbWorker->currentIndex() >= 0 &&
                cbbWorker->currentText() == cbbWorker->itemText(cbbWorker->currentIndex())
            ? cbbWorker->currentData().toString()
            : QString());
    set(u"F_SHOPID"_s, cbbShop->currentData().toString());
    const TDateTime transact = TDateTime::fromDate(dtpTransact->date());
    // Compares dates alone, so a time of day in the stored value does not count as a change.
    if (d.FieldByName(u"F_TRANSACTDATE")->IsNull() ||
        d.FieldByName(u"F_TRANSACTDATE")->AsDateTime().date() != dtpTransact->date())
        d.FieldByName(u"F_TRANSACTDATE")->SetAsDateTime(transact);
    setInt(u"F_ISINCOME"_s, cbbIncome->currentData().toInt());
    const Currency money = Currency::fromString(edtMoney->text().trimmed());
    // As with the flags, a null amount is replaced even when the entered amount is 0.
    if (d.FieldByName(u"F_MONEY")->IsNull() || d.FieldByName(u"F_MONEY")->AsCurrency() != money)
        d.FieldByName(u"F_MONEY")->SetAsCurrency(money);
    setInt(u"F_ISCOMPLETE"_s, chkComplete->isChecked() ? 1 : 0);
    set(u"F_REMARK"_s, edtRemark->text());
    d.Post();
    if (d.ChangeCount() > 0) {
        int errors = 0;
        QString message;
        ExpensesLogic::Save(d.Delta(), errors, message);
        // Leaving before MergeChangeLog keeps the changes pending, so another click sends them
        // again.
        if (errors != 0) {
            MsgBox(u"保存失败:"_s + message, MB::ICONERROR);
            return false;
        }
        // Makes the saved values the new base and brings ChangeCount back to 0.
        d.MergeChangeLog();
    }
    FlashSavedTip(pnlSaved, QColor(255, 0, 0), 1000);
    // Read before SetAutoID replaces the data set's contents. After a new record the window goes
    // on to another blank one; an existing record is loaded again under its key.
    const int key = d.FieldByName(u"F_AUTOID")->AsInteger();
    SetAutoID(m_new ? -1 : key);
    return true;
}

// The base receives everything that differs between lists of this kind as one positional set of
// values, so their order must follow its declaration.
TExpensesBrowseForm::TExpensesBrowseForm(QWidget* parent)
    : TWorkerDueListForm(parent, {u"ExpensesBrowseForm"_s,
                                  u"员工费用浏览"_s,
                                  EX::kGridLayout,
                                  {{u"F_AUTOID"_s, u"编号"_s},
                                   {u"F_SHOPID"_s, u"店号"_s},
                                   {u"F_WORKERID"_s, u"员工工号"_s},
                                   {u"F_EXPENSESTYPEID"_s, u"费用类型"_s},
                                   {u"F_ISINCOME"_s, u"收入或支出"_s},
                                   {u"F_MONEY"_s, u"金额"_s},
                                   {u"F_DATE"_s, u"录入日期"_s},
                                   {u"F_TRANSACTDATE"_s, u"执行日期"_s},
                                   {u"F_ISCOMPLETE"_s, u"是否完成"_s},
                                   {u"F_REMARK"_s, u"原因"_s},
                                   {u"F_USERNAME"_s, u"操作人"_s}},
                                  196,
                                  198,
                                  197,
                                  &ExpensesLogic::EnteredBetween,
                                  [](const QString& aShops) {
                                      // The number of days is read at each call, so a parameter
                                      // changed later applies to the next query.
                                      return ExpensesLogic::Due(
                                          aShops, gShopWorkerQueueParameter.RizivExpenses);
                                  },
                                  &ExpensesLogic::Delete,
                                  [](QWidget* aOwner, int aAutoID) {
                                      // The editor lives just for this call: the record is loaded
                                      // first, then exec blocks until the window closes.
                                      TExpensesEdiTForm form(aOwner);
                                      form.SetAutoID(aAutoID);
                                      form.exec();
                                  }})
{
    // The lookup tables come before LoadData because the texts set in ShowTexts search them.
    runGuarded(u"TExpensesBrowseForm.Create"_s, [this] {
        m_types.SetData(ExpensesLogic::Types());
        m_workers.SetData(ExpensesLogic::Workers());
    });
    runGuarded(u"TExpensesBrowseForm.Create"_s, [this] { LoadData(); });
}

void TExpensesBrowseForm::Open(QWidget* aOwner, bool aAwoke)
{
    TExpensesBrowseForm form(aOwner);
    // The constructor has already loaded the list once by now; the mode is switched afterwards and
    // before the window is shown.
    if (aAwoke)
        form.SetAwoke(true);
    form.exec();
}

// The handlers change only what is displayed; the fields keep their codes for editing and
// deleting. A column missing from the rows is passed over.
void TExpensesBrowseForm::ShowTexts()
{
    if (TField* f = m_rows.FindField(u"F_WORKERID"))
        f->OnGetText = [this](TField& x, QString& text, bool) {
            // Searches by archive number and shows the worker number, for instance archive 57 as
            // worker 12 if that row pairs them.
            text =
                WorkerFormParts::NameOfCode(m_workers, x.AsString(), u"F_ARCHIVESID"_s, u"F_ID"_s);
        };
    if (TField* f = m_rows.FindField(u"F_EXPENSESTYPEID"))
        f->OnGetText = [this](TField& x, QString& text, bool) {
            text = WorkerFormParts::NameOfCode(m_types, x.AsString());
        };
    if (TField* f = m_rows.FindField(u"F_ISINCOME"))
        f->OnGetText = [](TField& x, QString& text, bool) {
            // Only 1 is income; other values, null included, show as an expense, matching
            // showRecord.
            text = x.AsInteger() == 1 ? u"收入"_s : u"支出"_s;
        };
    if (TField* f = m_rows.FindField(u"F_ISCOMPLETE"))
        f->OnGetText = [](TField& x, QString& text, bool) {
            text = x.AsInteger() == 1 ? u"完成"_s : u"未完成"_s;
        };
}
