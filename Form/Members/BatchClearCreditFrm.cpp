/*
 * Shows a list of on-account bills in a grid and settles the selected ones, leaving the money work
 * to the logic object it owns. The grid reads that object's dataset directly, so each handler that
 * changes rows ends with a model refresh. Cash, bank card and the other payment types all pass
 * through settleDirect, which asks for confirmation first; stored value takes its own path, with a
 * password prompt instead. The bills must be handed in with SetCredits before the window is shown,
 * because showing it applies the select-all box to the rows present.
 */
#include "BatchClearCreditFrm.h"

#include "InputBox.h"
#include "MessageBox.h"
#include "WorkerQueueQueryWidgets.h"
#include "datamodules/BaseDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TBatchClearCreditForm::TBatchClearCreditForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"BatchClearCreditForm"_s);
    setWindowTitle(u"批量还帐"_s);
    resize(900, 520);

    cxGrid = new TDataSetGrid(&m_logic.Credits(), this);
    cxGrid->model()->setColumns({{u"F_Selected"_s, u"选择"_s, {}, true, true},
                                 {u"F_ID"_s, u"编号"_s},
                                 {u"F_CHECKOUTID"_s, u"结账单号"_s},
                                 {u"F_CREDITMONEY"_s, u"挂账金额"_s},
                                 {u"F_CREDITDATE"_s, u"挂账日期"_s},
                                 {u"F_CLIENTID"_s, u"卡号"_s},
                                 {u"F_CLIENTNAME"_s, u"姓名"_s},
                                 {u"F_USERID"_s, u"操作员"_s},
                                 {u"F_SHOPID"_s, u"店号"_s},
                                 {u"F_IsSucceed"_s, u"还帐"_s}});
    cxGrid->model()->setFooters({{u"F_ID"_s, TGridFooter::Count, u"合计：0"_s}});
    cxGrid->model()->setCellColor(nullptr);
    chkSelectAll = new QCheckBox(u"全选"_s, this);
    chkSelectAll->setChecked(true);
    bbtnCheckOut = new QPushButton(u"现金"_s, this);
    bbtnCheckOutByVIPCard = new QPushButton(u"储值卡"_s, this);
    bbtnCheckoutByBank = new QPushButton(u"银行卡"_s, this);
    bbtnCheckOutOther = new QPushButton(u"其他"_s, this);
    bbtnClose = new QPushButton(u"取消"_s, this);
    auto* group = new QGroupBox(u"还帐方式"_s, this);
    auto* kinds = new QHBoxLayout(group);
    // QDialog makes its push buttons auto-default, so Enter could press one of them. Switching
    // that off means a stray Enter cannot start a settlement.
    for (QPushButton* b :
         {bbtnCheckOut, bbtnCheckOutByVIPCard, bbtnCheckoutByBank, bbtnCheckOutOther, bbtnClose}) {
        b->setAutoDefault(false);
        kinds->addWidget(b);
    }
    pnlOther = new QFrame(this);
    pnlOther->setFrameShape(QFrame::StyledPanel);
    cbCheckOutType = new QComboBox(pnlOther);
    cbCheckOutType->setMinimumWidth(140);
    auto* otherOk = new QPushButton(u"确定"_s, pnlOther);
    auto* otherCancel = new QPushButton(u"取消"_s, pnlOther);
    auto* other = new QHBoxLayout(pnlOther);
    other->addWidget(new QLabel(u"类型："_s, pnlOther));
    other->addWidget(cbCheckOutType);
    other->addWidget(otherOk);
    other->addWidget(otherCancel);
    pnlOther->hide();

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(chkSelectAll);
    bottom->addStretch();
    bottom->addWidget(pnlOther);
    bottom->addWidget(group);
    auto* whole = new QVBoxLayout(this);
    whole->addWidget(cxGrid, 1);
    whole->addLayout(bottom);

    // The payment types of the shop, in their order.
    if (BaseDSSM && BaseDSSM->cdsT_CHECKOUTTYPE && BaseDSSM->cdsT_CHECKOUTTYPE->Active()) {
        // The types are walked in a copy, so the cursor of the shared dataset stays where other
        // users of it left it.
        TClientDataSet types;
        types.SetData(BaseDSSM->cdsT_CHECKOUTTYPE->Data());
        // The field object follows the cursor, so one lookup serves the whole loop. Without an
        // F_NAME field the loop does not run and the box stays empty.
        const TField* name = types.FindField(u"F_NAME");
        for (types.First(); name && !types.Eof(); types.Next())
            cbCheckOutType->addItem(name->AsString());
    }
    // A combo box selects its first item when it is filled, so this must come after the loop.
    // Index -1 means no type chosen, which bbtnOtherSaveClick relies on.
    cbCheckOutType->setCurrentIndex(-1);

    // clicked fires for the user's click and not for setChecked, so code can set the box without
    // rewriting the selection.
    connect(chkSelectAll, &QCheckBox::clicked, this, &TBatchClearCreditForm::chkSelectAllClick);
    connect(bbtnCheckOut, &QPushButton::clicked, this, &TBatchClearCreditForm::bbtnCheckOutClick);
    connect(bbtnCheckoutByBank, &QPushButton::clicked, this,
            &TBatchClearCreditForm::bbtnCheckoutByBankClick);
    connect(bbtnCheckOutOther, &QPushButton::clicked, this,
            &TBatchClearCreditForm::bbtnCheckOutOtherClick);
    connect(bbtnCheckOutByVIPCard, &QPushButton::clicked, this,
            &TBatchClearCreditForm::bbtnCheckOutByVIPCardClick);
    connect(otherOk, &QPushButton::clicked, this, &TBatchClearCreditForm::bbtnOtherSaveClick);
    connect(otherCancel, &QPushButton::clicked, pnlOther, &QWidget::hide);
    connect(bbtnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TBatchClearCreditForm::SetCredits(const TClientDataSet& aSource)
{
    m_logic.SetCredits(aSource);
    cxGrid->model()->refresh();
    WorkerQueueQueryWidgets::WidenColumnsToContents(*cxGrid);
}

// Each show event puts the state of the select-all box on all rows, replacing picks made row by
// row before it.
void TBatchClearCreditForm::showEvent(QShowEvent* aEvent)
{
    QDialog::showEvent(aEvent);
    chkSelectAllClick();
    cxGrid->setFocus();
}

void TBatchClearCreditForm::chkSelectAllClick()
{
    m_logic.SelectAll(chkSelectAll->isChecked());
    cxGrid->model()->refresh();
}

// Finds the grid's current row by its F_ID text and tells whether that bill came with a settlement
// date. With no current row or no F_ID column it answers false, so the caller goes on. Settling in
// this window sets F_IsSucceed and not the date tested here.
bool TBatchClearCreditForm::currentSettled() const
{
    const int row = cxGrid->view()->currentIndex().row();
    const int column = cxGrid->model()->columnOf(u"F_ID"_s);
    if (row < 0 || column < 0)
        return false;
    TClientDataSet rows;
    // Credits() has no const form, hence the cast; only Data() is read. Locate then moves the
    // cursor of the copy and leaves the grid's own row alone.
    rows.SetData(const_cast<TBatchClearCreditLogic&>(m_logic).Credits().Data());
    return rows.Locate(u"F_ID"_s, OleVariant(cxGrid->model()->cellText(row, column))) &&
           !rows.FieldByName(u"F_CLEARCREDITDATE")->IsNull();
}

// Common path of the direct payments: optional check of the current row, question, settlement,
// refresh. With aCheckCurrent the current row alone can stop the whole batch, even if other rows
// are open.
void TBatchClearCreditForm::settleDirect(const QString& aKind, bool aCheckCurrent)
{
    if (aCheckCurrent && currentSettled()) {
        MsgBox(u"当前记录已经还款！"_s, MB::ICONINFORMATION);
        return;
    }
    const QString question = TBatchClearCreditLogic::Question(m_logic.Selected(), aKind);
    if (MsgBox(question, MB::YESNO | MB::ICONQUESTION) != IDYES)
        return;
    // The callback puts away the panel for other types after the first handled row. Clearing the
    // combo box there is harmless to the rows that follow, since aKind refers to the caller's own
    // string and not to the box.
    m_logic.SettleDirect(aKind, [this] {
        if (pnlOther->isVisible() || cbCheckOutType->currentIndex() >= 0) {
            pnlOther->hide();
            cbCheckOutType->setCurrentIndex(-1);
        }
    });
    cxGrid->model()->refresh();
}

void TBatchClearCreditForm::bbtnCheckOutClick()
{
    settleDirect(u"现金"_s, false);
}

void TBatchClearCreditForm::bbtnCheckoutByBankClick()
{
    settleDirect(u"银行卡"_s, true);
}

// Only opens the panel; nothing is settled until its confirm button calls bbtnOtherSaveClick.
void TBatchClearCreditForm::bbtnCheckOutOtherClick()
{
    pnlOther->show();
    cbCheckOutType->setFocus();
}

void TBatchClearCreditForm::bbtnOtherSaveClick()
{
    if (currentSettled()) {
        MsgBox(u"当前记录已经还款！"_s, MB::ICONINFORMATION);
        return;
    }
    const QString kind = cbCheckOutType->currentText().trimmed();
    if (cbCheckOutType->currentIndex() < 0 || kind.isEmpty())
        return;
    // The current row was checked above, so false is passed to avoid checking it a second time.
    settleDirect(kind, false);
}

void TBatchClearCreditForm::bbtnCheckOutByVIPCardClick()
{
    TClientDataSet& rows = m_logic.Credits();
    // The prompt's caption is made from the first row, so an empty list has to leave before it.
    if (rows.IsEmpty())
        return;
    rows.First();
    const QString caption = u"卡号："_s + rows.FieldByName(u"F_CLIENTID")->AsString() +
                            u" 金额："_s +
                            rows.FieldByName(u"F_CREDITMONEY")->AsCurrency().toString(2);
    QString typed;
    if (!InputQuery(caption, u"请输入密码"_s, typed, InputBoxOptions::password()))
        return;
    // The logic gets its dialogs as two callbacks and so needs no widgets. The typed password is
    // the first try for each row; a retry is asked through the first callback.
    m_logic.SettleByCard(
        typed,
        [](const QString& aCaption, QString& oTyped) {
            // The refused password is dropped first, so the new one is entered from an empty
            // string.
            oTyped.clear();
            return InputQuery(aCaption, u"请输入密码"_s, oTyped, InputBoxOptions::password());
        },
        [](const QString& aText, bool aError) {
            MsgBox(aText, aError ? MB::ICONERROR : MB::ICONINFORMATION);
        });
    cxGrid->model()->refresh();
}
