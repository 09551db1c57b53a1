/*
 * Builds the list window for the time-card records of a period; the purchase and use windows are
 * the same form fed with different data. Each derived constructor hands the base a TKind, which
 * holds the texts, the right numbers and the load, add and remove functions, and then calls start
 * with its columns. The dates and check boxes become two text bounds for load, whose answer
 * replaces cdsRecords, the dataset shared by the grid and the search frame. Adding and deleting go
 * through the TKind functions and then load the list again, so the grid shows what the server
 * holds.
 */
#include "TimeCardRecordsFrm.h"

#include "MemberCostEdiTFrm.h"
#include "SupplementAmountEdiTFrm.h"
#include "TimeCardLogic.h"

#include "DateTime.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "Rights.h"
#include "SearchFrm.h"
#include "SharedLookups.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Builds and wires the widgets but loads nothing: the grid has no columns until the derived
// constructor calls start.
TTimeCardRecordsForm::TTimeCardRecordsForm(const TKind& aKind, QWidget* parent)
    : TBaseForm(parent), m_kind(aKind)
{
    setObjectName(aKind.name);
    setWindowTitle(aKind.caption);
    // The period opens on the last 30 days, both ends switched on: on 31 March the start shows 1
    // March.
    const QDate today = Clock::currentDate();
    dtpStart = new QDateEdit(today.addDays(-30), this);
    dtpEnd = new QDateEdit(today, this);
    for (QDateEdit* d : {dtpStart, dtpEnd}) {
        d->setDisplayFormat(u"yyyy-MM-dd"_s);
        d->setCalendarPopup(true);
    }
    chkStart = new QCheckBox(u"开始日期"_s, this);
    chkEnd = new QCheckBox(u"结束日期"_s, this);
    chkStart->setChecked(true);
    chkEnd->setChecked(true);
    SearchFrame = new TSearchFrame(this);
    cxgrdRecords = new TDataSetGrid(&cdsRecords, this);
    cxgrdRecords->setObjectName(u"cxgrdRecords"_s);
    // The grid is for reading only; a record changes through the edit windows or the delete
    // button, which acts on the dataset's current row.
    cxgrdRecords->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxgrdRecords->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    bbtnAdd = new QPushButton(u"新增(&A)"_s, this);
    bbtnEdit = new QPushButton(u"编辑(&E)"_s, this);
    bbtnDelete = new QPushButton(u"删除(&D)"_s, this);
    bbtnRefresh = new QPushButton(u"刷新(&F)"_s, this);
    bbtnPrint = new QPushButton(u"打印(&P)"_s, this);
    bbtnClose = new QPushButton(u"返回(&R)"_s, this);
    auto* period = new QHBoxLayout;
    period->addWidget(chkStart);
    period->addWidget(dtpStart);
    period->addWidget(chkEnd);
    period->addWidget(dtpEnd);
    period->addStretch(1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {bbtnAdd, bbtnEdit, bbtnDelete, bbtnRefresh, bbtnPrint})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(bbtnClose);
    auto* root = new QVBoxLayout(this);
    root->addLayout(period);
    root->addWidget(SearchFrame);
    root->addWidget(cxgrdRecords, 1);
    root->addLayout(buttons);
    resize(1100, 600);

    // The two right numbers come from the derived window, so a user may be able to add purchases
    // but not uses, or the reverse.
    bbtnAdd->setEnabled(HasRight(aKind.addRight));
    bbtnDelete->setEnabled(HasRight(aKind.deleteRight));
    guardedConnect(bbtnAdd, &QPushButton::clicked, this, &TTimeCardRecordsForm::bbtnAddClick);
    guardedConnect(bbtnDelete, &QPushButton::clicked, this, [this] { bbtnDeleteClick(); });
    guardedConnect(bbtnRefresh, &QPushButton::clicked, this, &TTimeCardRecordsForm::LoadRecords);
    connect(bbtnPrint, &QPushButton::clicked, this, [this] {
        // The preview is a hook of the window services; while none is set the button does nothing.
        if (windowServices().printPreview)
            windowServices().printPreview(*cxgrdRecords);
    });
    connect(bbtnClose, &QPushButton::clicked, this, &QWidget::close);
}

// Sets the columns before the first load. aColumns must not be empty, because its first column
// carries the footer that counts the rows.
void TTimeCardRecordsForm::start(const QList<TGridColumn>& aColumns)
{
    cxgrdRecords->model()->setColumns(aColumns);
    cxgrdRecords->model()->setFooters(
        {{aColumns.first().fieldName, TGridFooter::Count, u"合计:0"_s}});
    cxgrdRecords->updateStrips();
    LoadRecords();
    // The search frame is bound to cdsRecords only when the shared search conditions are there and
    // open; otherwise the list still works, with the frame left without a table.
    if (const TClientDataSet* conditions = CdsDataSet(&TCdsDSSM::cdsSearchCondition);
        conditions && conditions->Active())
        SearchFrame->SetTable(m_kind.view, &cdsRecords, *conditions);
}

// An unchecked box yields a far bound instead of an empty text, so load is always given two dates:
// with only the end checked at 2 May, it gets 1900-01-01 and that day.
QString TTimeCardRecordsForm::StartText() const
{
    return chkStart->isChecked() ? dtpStart->date().toString(u"yyyy-MM-dd"_s) : u"1900-01-01"_s;
}

QString TTimeCardRecordsForm::EndText() const
{
    return chkEnd->isChecked() ? dtpEnd->date().toString(u"yyyy-MM-dd"_s) : u"3000-01-01"_s;
}

// Reads the period afresh on each call; moving a date or a check box does not load by itself, the
// refresh button does. The model is refreshed after SetData because the rows under it have been
// replaced.
void TTimeCardRecordsForm::LoadRecords()
{
    cdsRecords.SetData(m_kind.load(StartText(), EndText()));
    cxgrdRecords->model()->refresh();
}

// The editor reports nothing back, so the list is loaded again even when the user cancelled. The
// cursor then goes to the last row, which an empty list does not have.
void TTimeCardRecordsForm::bbtnAddClick()
{
    m_kind.add();
    LoadRecords();
    if (!cdsRecords.IsEmpty())
        cdsRecords.Last();
}

// Returns true only after the server has deleted the record. With no open or an empty dataset, a
// declined question or a refusal it returns false and leaves the list as it was.
bool TTimeCardRecordsForm::bbtnDeleteClick()
{
    if (!cdsRecords.Active() || cdsRecords.IsEmpty())
        return false;
    // DEFBUTTON2 makes No the default, so a stray Enter deletes nothing.
    if (MsgBox(u"您真的要删除吗？"_s, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return false;
    QString message;
    // Both record views must deliver F_AUTOID, the key by which remove finds the record; message
    // comes back with the reason of a refusal.
    if (!m_kind.remove(cdsRecords.FieldByName(u"F_AUTOID")->AsInteger(), message)) {
        MsgBox(u"删除失败！"_s + message, MB::ICONERROR);
        return false;
    }
    LoadRecords();
    return true;
}

// Purchases ------------------------------------------------------------------------------

std::function<void(TSupplementAmountEdiTForm&)>& TSupplementAmountBrowseForm::PurchaseEditor()
{
    // One function for the whole process, created at the first call and returned by reference:
    // assigning to it changes what every purchase window opens from then on.
    static std::function<void(TSupplementAmountEdiTForm&)> editor =
        [](TSupplementAmountEdiTForm& aForm) { aForm.exec(); };
    return editor;
}

// The TKind values are positional: name, caption, view, add right, delete right, then load, add
// and remove. The add function captures this before the window is complete, which works because
// the base only stores it and calls it on a click.
TSupplementAmountBrowseForm::TSupplementAmountBrowseForm(QWidget* parent)
    : TTimeCardRecordsForm({u"SupplementAmountBrowseForm"_s, u"次卡购买记录"_s,
                            u"V_SupplementAmount"_s, 96, 97, &TTimeCardLogic::Purchases,
                            [this] {
                                TSupplementAmountEdiTForm editor(this);
                                // PurchaseEditor is asked at the click, so a function put in after
                                // the window was built is still used. The editor window is gone
                                // again before the list reloads.
                                PurchaseEditor()(editor);
                            },
                            [](int aAutoID, QString& oMessage) {
                                // Turns the TAnswer of the logic into the bool and message that
                                // bbtnDeleteClick expects.
                                const TTimeCardLogic::TAnswer a =
                                    TTimeCardLogic::DeletePurchase(aAutoID);
                                oMessage = a.message;
                                return a.ok;
                            }},
                           parent)
{
    start({{u"F_AUTOID"_s, u"序号"_s},
           {u"F_DATE"_s, u"日期"_s},
           {u"F_MEMBERID"_s, u"卡号"_s},
           {u"F_MEMBERNAME"_s, u"姓名"_s},
           {u"F_GOODSNAME"_s, u"项目"_s},
           {u"F_PRICE"_s, u"单价"_s},
           {u"F_AMOUNT"_s, u"数量"_s},
           {u"F_SUM"_s, u"金额"_s},
           {u"F_DEDUCT"_s, u"提成"_s},
           {u"F_ISPRESENT"_s, u"赠送"_s},
           {u"F_WORKERID"_s, u"员工"_s},
           {u"F_WORKERNAME"_s, u"员工姓名"_s},
           {u"F_REMARK"_s, u"备注"_s},
           {u"F_USERNAME"_s, u"操作员"_s},
           {u"F_SHOPID"_s, u"分店"_s}});
}

// Uses -----------------------------------------------------------------------------------

std::function<void(TMemberCostEdiTForm&)>& TMemberCostBrowseForm::CostEditor()
{
    static std::function<void(TMemberCostEdiTForm&)> editor = [](TMemberCostEdiTForm& aForm) {
        aForm.exec();
    };
    return editor;
}

// Same pattern as the purchase window, with the uses' view, rights and functions; DeleteUse also
// gives the count back to a card.
TMemberCostBrowseForm::TMemberCostBrowseForm(QWidget* parent)
    : TTimeCardRecordsForm({u"MemberCostBrowseForm"_s, u"次卡消费记录"_s, u"V_MemberCost"_s, 41, 42,
                            &TTimeCardLogic::Uses,
                            [this] {
                                TMemberCostEdiTForm editor(this);
                                CostEditor()(editor);
                            },
                            [](int aAutoID, QString& oMessage) {
                                const TTimeCardLogic::TAnswer a =
                                    TTimeCardLogic::DeleteUse(aAutoID);
                                oMessage = a.message;
                                return a.ok;
                            }},
                           parent)
{
    // The field names follow the uses' view: the member's name is F_NAME here but F_MEMBERNAME
    // among the purchases.
    start({{u"F_AUTOID"_s, u"序号"_s},
           {u"F_DATE"_s, u"日期"_s},
           {u"F_MEMBERID"_s, u"卡号"_s},
           {u"F_NAME"_s, u"姓名"_s},
           {u"F_GOODSNAME"_s, u"项目"_s},
           {u"F_AMOUNT"_s, u"数量"_s},
           {u"F_WORKERID"_s, u"工号"_s},
           {u"F_WORKERNAME"_s, u"职员"_s},
           {u"F_REMARK"_s, u"备注"_s},
           {u"F_SHOPID"_s, u"分店"_s},
           {u"F_USERNAME"_s, u"操作员"_s}});
}
