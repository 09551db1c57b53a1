/*
 * Shows the fee records of a chosen period and shop and lets the user charge, add or delete fees.
 * The widgets only collect input and show messages; the data sets and the charging rules sit in
 * Logic, whose fee list the grid displays. Every path that stores something ends in
 * bbtnRefreshClick, which reloads members and fees so that the next action starts from the
 * server's figures. Adding one fee runs from the member box through edtIDExit, which settles on a
 * card, to btnOKClick, which checks it again before charging.
 */
#include "SMSMonthFeeFrm.h"

#include "FlowAwayLogic.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "WorkerQueueQueryWidgets.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TSMSMonthFeeBrowseForm::TSMSMonthFeeBrowseForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"SMSMonthFeeBrowseForm"_s);
    setWindowTitle(u"会员短信月费管理"_s);

    const QDate today = Clock::currentDate();
    cbbDayType = new QComboBox(this);
    cbbDayType->addItems({u"当月"_s, u"上个月"_s});
    chkStart = new QCheckBox(u"开始日期"_s, this);
    chkEnd = new QCheckBox(u"结束日期"_s, this);
    chkStart->setChecked(true);
    chkEnd->setChecked(true);
    // The starting period is the current month up to today, the same as the first entry of
    // cbbDayType.
    dtpStart = new QDateEdit(QDate(today.year(), today.month(), 1), this);
    dtpEnd = new QDateEdit(today, this);
    for (QDateEdit* d : {dtpStart, dtpEnd}) {
        d->setDisplayFormat(u"yyyy-MM-dd"_s);
        d->setCalendarPopup(true);
    }
    cbbShop = new QComboBox(this);
    cbbShop->setObjectName(u"cbbShop"_s);
    FillShopIDChoices(*cbbShop);

    grdFee = new TDataSetGrid(&Logic.cdsFeeList, this);
    grdFee->setObjectName(u"grdFee"_s);
    grdFee->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdFee->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdFee->model()->setColumns({{u"F_CLIENTID"_s, u"会员卡号"_s},
                                 {u"F_NAME"_s, u"姓名"_s},
                                 {u"f_movetel"_s, u"手机号"_s},
                                 {u"F_FEE"_s, u"月费金额"_s},
                                 {u"F_DATETIME"_s, u"扣费日期"_s},
                                 {u"F_CANCOSTMONEY"_s, u"剩余金额"_s},
                                 {u"F_SHOPID"_s, u"店号"_s},
                                 {u"F_USERID"_s, u"操作员"_s},
                                 {u"F_REMARK"_s, u"备注"_s}});
    grdFee->model()->setFooters({{u"F_CLIENTID"_s, TGridFooter::Count, u"合计:0"_s},
                                 {u"F_FEE"_s, TGridFooter::Sum, u"0.00"_s}});
    grdFee->updateStrips();

    bbtnRefresh = new QPushButton(u"刷新(&F)"_s, this);
    btnAdd = new QPushButton(u"新增(&A)"_s, this);
    btnDeductFee = new QPushButton(u"扣除短信费"_s, this);
    btnDelete = new QPushButton(u"删除(&D)"_s, this);
    bbtnReturn = new QPushButton(u"返回(&R)"_s, this);

    gbAdd = new QGroupBox(u"新增扣费记录"_s, this);
    edtID = new QLineEdit(gbAdd);
    edtID->setObjectName(u"edtID"_s);
    edtID->setToolTip(u"输入卡号/姓名/手机号/姓名缩写"_s);
    edtID->setPlaceholderText(u"输入卡号/姓名/手机号/姓名缩写"_s);
    // The filter lets the form see the box lose focus without a line-edit class of its own.
    edtID->installEventFilter(this);
    cbbClientID = new QComboBox(gbAdd);
    cbbClientID->setObjectName(u"cbbClientID"_s);
    cbbClientID->hide();
    btnOK = new QPushButton(u"确定"_s, gbAdd);
    btnCanel = new QPushButton(u"取消"_s, gbAdd);
    auto* addRow = new QHBoxLayout(gbAdd);
    addRow->addWidget(new QLabel(u"会员:"_s, gbAdd));
    addRow->addWidget(edtID, 1);
    addRow->addWidget(cbbClientID, 2);
    addRow->addWidget(btnOK);
    addRow->addWidget(btnCanel);
    gbAdd->hide();

    auto* top = new QHBoxLayout;
    top->addWidget(cbbDayType);
    top->addWidget(chkStart);
    top->addWidget(dtpStart);
    top->addWidget(chkEnd);
    top->addWidget(dtpEnd);
    top->addWidget(new QLabel(u"店号:"_s, this));
    top->addWidget(cbbShop);
    top->addStretch(1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {bbtnRefresh, btnAdd, btnDeductFee, btnDelete})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(bbtnReturn);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(gbAdd);
    root->addWidget(grdFee, 1);
    root->addLayout(buttons);
    resize(1100, 600);
    // In a dialog an auto-default button would answer Enter itself; here keyPressEvent decides
    // what Enter does.
    for (QPushButton* b :
         {bbtnRefresh, btnAdd, btnDeductFee, btnDelete, bbtnReturn, btnOK, btnCanel})
        b->setAutoDefault(false);

    guardedConnect(bbtnRefresh, &QPushButton::clicked, this,
                   &TSMSMonthFeeBrowseForm::bbtnRefreshClick);
    // activated comes only from a choice by the user, also when the same entry is picked again, so
    // the period can be reset after the dates were edited by hand.
    guardedConnect(cbbDayType, &QComboBox::activated, this, [this](int) { cbbDayTypeChange(); });
    guardedConnect(btnAdd, &QPushButton::clicked, this, &TSMSMonthFeeBrowseForm::btnAddClick);
    guardedConnect(btnCanel, &QPushButton::clicked, this, &TSMSMonthFeeBrowseForm::btnCanelClick);
    // The lambdas drop the bool results, which serve direct callers.
    guardedConnect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    guardedConnect(btnDeductFee, &QPushButton::clicked, this, [this] { btnDeductFeeClick(); });
    guardedConnect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    // The entry's data holds the bare card number. Putting it in the box and running the look-up
    // again takes the same path as a typed card, so the focus ends on btnOK when it is found.
    guardedConnect(cbbClientID, &QComboBox::activated, this, [this](int) {
        edtID->setText(cbbClientID->currentData().toString());
        cbbClientID->hide();
        edtIDExit();
    });
    connect(bbtnReturn, &QPushButton::clicked, this, &QWidget::close);
}

void TSMSMonthFeeBrowseForm::showEvent(QShowEvent* aEvent)
{
    TBaseForm::showEvent(aEvent);
    // A window gets a show event each time it is shown again; only the first one loads the lists.
    // The flag is set before the load, so a load that fails is not repeated by the next show.
    if (m_shown)
        return;
    m_shown = true;
    runGuarded(u"TSMSMonthFeeBrowseForm.FormShow"_s, [this] { bbtnRefreshClick(); });
    btnAdd->setFocus();
}

QString TSMSMonthFeeBrowseForm::StartText() const
{
    // The times are added so that whole days are covered: 5 March 2024 starts at "2024-03-05
    // 00:00:00". An unticked start falls back to a fixed early date instead of leaving the bound
    // empty.
    return chkStart->isChecked() ? dtpStart->date().toString(u"yyyy-MM-dd"_s) + u" 00:00:00"_s
                                 : u"2000-01-01 00:00:00"_s;
}

QString TSMSMonthFeeBrowseForm::EndText() const
{
    // An unticked end means the end of today, so the period always has an upper bound.
    return (chkEnd->isChecked() ? dtpEnd->date() : Clock::currentDate()).toString(u"yyyy-MM-dd"_s) +
           u" 23:59:59"_s;
}

void TSMSMonthFeeBrowseForm::bbtnRefreshClick()
{
    // ShopID has to be set before the two loads, as both pass it to the server. A disabled shop
    // box gives an empty ShopID.
    Logic.ShopID = cbbShop->isEnabled() ? cbbShop->currentText() : QString();
    Logic.LoadMembers();
    Logic.LoadFees(StartText(), EndText());
    // The column widths are measured from the contents, so the model is refreshed first.
    grdFee->model()->refresh();
    WorkerQueueQueryWidgets::WidenColumnsToContents(*grdFee);
}

void TSMSMonthFeeBrowseForm::cbbDayTypeChange()
{
    const QDate today = Clock::currentDate();
    const QDate first(today.year(), today.month(), 1);
    if (cbbDayType->currentIndex() == 0) {
        dtpStart->setDate(first);
        dtpEnd->setDate(today);
    } else {
        // Both ends are worked out from the first of this month, which copes with month lengths
        // and the turn of the year: on 15 March 2024 first is 1 March, giving 1 February to 29
        // February.
        dtpStart->setDate(first.addMonths(-1));
        dtpEnd->setDate(first.addDays(-1));
    }
    bbtnRefreshClick();
}

void TSMSMonthFeeBrowseForm::btnAddClick()
{
    gbAdd->show();
    edtID->setFocus();
}

void TSMSMonthFeeBrowseForm::btnCanelClick()
{
    edtID->clear();
    cbbClientID->clear();
    cbbClientID->hide();
    gbAdd->hide();
}

bool TSMSMonthFeeBrowseForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == edtID && aEvent->type() == QEvent::FocusOut) {
        // Qt has already moved the focus when FocusOut arrives, so this is the widget being
        // entered, or null when the focus leaves the application.
        QWidget* next = QApplication::focusWidget();
        // Cancel and return abandon the entry, cbbClientID is the look-up's own choice list, and
        // btnOK checks the card itself; a look-up there would put a message or a focus change in
        // the way.
        if (next != btnCanel && next != cbbClientID && next != bbtnReturn && next != btnOK)
            runGuarded(u"TSMSMonthFeeBrowseForm.edtIDExit"_s, [this] { edtIDExit(); });
    }
    // The event is passed on, since the line edit still needs it to end its own editing state.
    return TBaseForm::eventFilter(aWatched, aEvent);
}

bool TSMSMonthFeeBrowseForm::edtIDExit()
{
    const QString text = edtID->text().trimmed();
    if (text.isEmpty())
        return false;
    // A full card number among the loaded members needs no server call. Locate also makes that
    // member the current row.
    if (Logic.cdsClient.Active() && Logic.cdsClient.Locate(u"F_ID"_s, OleVariant(text))) {
        btnOK->setFocus();
        return true;
    }
    TClientDataSet found;
    found.SetData(Logic.FindMembers(text));
    // A single match replaces the typed name or phone with the card number, because btnOKClick
    // searches by F_ID only.
    if (found.RecordCount() == 1) {
        edtID->setText(found.FieldByName(u"F_ID")->AsString());
        btnOK->setFocus();
        return true;
    }
    if (found.RecordCount() > 1) {
        // Several matches are offered for choice. The old entries go first, or those of an earlier
        // search would be mixed in.
        cbbClientID->clear();
        for (found.First(); !found.Eof(); found.Next())
            cbbClientID->addItem(found.FieldByName(u"F_ID")->AsString() + u"  "_s +
                                     found.FieldByName(u"F_NAME")->AsString() + u"  "_s +
                                     found.FieldByName(u"F_MOVETEL")->AsString() + u"  "_s +
                                     found.FieldByName(u"F_CANCOSTMONEY")->AsCurrency().toString(),
                                 found.FieldByName(u"F_ID")->AsString());
        cbbClientID->show();
        cbbClientID->setFocus();
        cbbClientID->showPopup();
        // No card is settled yet; picking an entry runs this method again.
        return false;
    }
    MsgBox(u"您输入的会员不存在，请检查后再试！"_s, MB::ICONINFORMATION);
    return false;
}

bool TSMSMonthFeeBrowseForm::btnOKClick()
{
    const QString card = edtID->text().trimmed();
    if (card.isEmpty()) {
        MsgBox(u"请输入会员！"_s, MB::ICONINFORMATION);
        edtID->setFocus();
        return false;
    }
    // The text may have changed since the look-up, so it is searched again. Locate must succeed
    // before the calls below, because CurrentIsDue and DeductCurrent work on the current row of
    // cdsClient.
    if (!Logic.cdsClient.Active() || !Logic.cdsClient.Locate(u"F_ID"_s, OleVariant(card))) {
        MsgBox(u"您输入的会员不存在，请检查后再试！"_s, MB::ICONINFORMATION);
        edtID->setFocus();
        edtID->selectAll();
        return false;
    }
    // This is the only guard against charging the member twice, as DeductCurrent does not test
    // whether the fee is due.
    if (!Logic.CurrentIsDue(Clock::currentDate())) {
        MsgBox(u"会员:"_s + card + u"本月月费已扣除，不能重复扣！"_s, MB::ICONINFORMATION);
        return false;
    }
    QString message;
    const auto outcome = Logic.DeductCurrent(message);
    if (outcome == TSMSMonthFeeBrowseLogic::TOutcome::Refused) {
        MsgBox(u"有错误产生，请检查！"_s + message, 0);
        return false;
    }
    // Saved also covers a member who was switched off instead of charged. Nothing leaves the group
    // open with the card in it.
    if (outcome == TSMSMonthFeeBrowseLogic::TOutcome::Saved) {
        btnCanelClick();
        bbtnRefreshClick();
    }
    return outcome == TSMSMonthFeeBrowseLogic::TOutcome::Saved;
}

bool TSMSMonthFeeBrowseForm::btnDeductFeeClick()
{
    QString message;
    const auto outcome = Logic.DeductAll(message);
    if (outcome == TSMSMonthFeeBrowseLogic::TOutcome::Refused) {
        MsgBox(u"有错误产生，请检查！"_s + message, 0);
        return false;
    }
    // With nobody due the outcome is Nothing: no message, no reload, and false is returned.
    if (outcome == TSMSMonthFeeBrowseLogic::TOutcome::Saved)
        bbtnRefreshClick();
    return outcome == TSMSMonthFeeBrowseLogic::TOutcome::Saved;
}

bool TSMSMonthFeeBrowseForm::btnDeleteClick()
{
    if (!Logic.cdsFeeList.Active() || Logic.cdsFeeList.IsEmpty())
        return false;
    // Grid rows count from 0 and records from 1, so row 0 is record 1. The question and the
    // deletion both read the current record, which must therefore be the highlighted row.
    if (const QModelIndex at = grdFee->view()->currentIndex(); at.isValid())
        Logic.cdsFeeList.SetRecNo(at.row() + 1);
    // The second button is the default, so a stray Enter answers no.
    if (MsgBox(Logic.DeleteQuestion(), MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
        return false;
    QString message;
    if (!Logic.DeleteCurrent(message)) {
        MsgBox(message, MB::ICONINFORMATION);
        return false;
    }
    // The reload also brings the refunded balance into the member list.
    bbtnRefreshClick();
    return true;
}

void TSMSMonthFeeBrowseForm::keyPressEvent(QKeyEvent* aEvent)
{
    if (aEvent->key() == Qt::Key_Return || aEvent->key() == Qt::Key_Enter) {
        // Enter presses only the two buttons of the add group; anywhere else, the other buttons
        // included, it moves the focus on.
        if (focusWidget() == btnOK || focusWidget() == btnCanel)
            static_cast<QPushButton*>(focusWidget())->click();
        else
            focusNextChild();
        return;
    }
    TBaseForm::keyPressEvent(aEvent);
}
