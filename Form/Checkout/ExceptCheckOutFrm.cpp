/*
 * Shows the anomalous checkouts of a date range and a set of shops in a grid, with a panel for
 * hiding columns. A refresh starts a background task, whose messages come back to the window and
 * fill cdsVCheckOut, the dataset behind the grid. The refresh button is disabled while a query
 * runs, and that state is also the test for a running query. The two settings and the grid layout
 * are loaded in the constructor and stored from the destructor.
 */
#include "ExceptCheckOutFrm.h"

#include "CheckoutFormParts.h"
#include "ExceptCheckOutLogic.h"

#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "Kiv.Logger.h"
#include "MessageBox.h"
#include "WindowServices.h"
#include "WorkerQueueQueryWidgets.h"
#include "grid/DataSetGrid.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
namespace P = CheckoutFormParts;
namespace W = WorkerQueueQueryWidgets;
using L = TExceptCheckOutLogic;

namespace {

// The grid layout and the two typed settings live in separate files. The settings path goes
// through W::ProgramFile for both reading and writing, so the two calls must stay alike.
const QString kAnomalyGridIni = u"GridIni\\ExceptCheckOuTForm.Ini"_s;
const QString kSettingsIni = u"GridIni\\ExceptCheckOut.ini"_s;

// Pairs of dataset field and caption. Their order sets the column indexes, and the captions are
// also the labels of the column panel.
QList<TGridColumn> anomalyColumns()
{
    return {{u"F_SKIPID"_s, u"序号"_s},
            {u"F_ID"_s, u"结账单号"_s},
            {u"F_DATETIME"_s, u"日期"_s},
            {u"F_CONSUME"_s, u"总消费"_s},
            {u"F_EARNEST"_s, u"定金"_s},
            {u"F_REBATE"_s, u"折扣"_s},
            {u"F_REBATEMONEY"_s, u"折扣金额"_s},
            {u"F_ODDMENT"_s, u"零头"_s},
            {u"F_GATHERING"_s, u"实收"_s},
            {u"F_CLIENTID"_s, u"卡号"_s},
            {u"F_REMARK"_s, u"备注"_s},
            {u"F_TYPE"_s, u"结帐类型"_s},
            {u"F_USERID"_s, u"操作员"_s},
            {u"F_TICKET"_s, u"消费券"_s},
            {u"F_SHOPID"_s, u"店号"_s},
            {u"F_EFFECT"_s, u"反馈意见"_s},
            {u"F_INTEGRAL"_s, u"积分"_s},
            {u"F_INTRODUCERID"_s, u"推荐人"_s},
            {u"F_INTRODUCERINTEGRAL"_s, u"推荐人积分"_s},
            {u"F_OTHERINFO"_s, u"其它信息"_s},
            {u"F_RECEIVEID"_s, u"接待单号"_s},
            {u"F_CLIENTREBATE"_s, u"实际折扣"_s},
            {u"F_SUPPLEMENTMONEY"_s, u"补充金额"_s},
            {u"F_CLIENTCANCOSTMONEY"_s, u"会员余额"_s},
            {u"F_GATHERINGSUM"_s, u"应收"_s},
            {u"F_ROOMID"_s, u"房间"_s},
            {u"F_HANDBRANDID"_s, u"手牌"_s},
            {u"F_ISSTROKECARD"_s, u"带卡消费"_s},
            {u"F_ISPACKAGE"_s, u"是否套票"_s}};
}

// The pattern admits an empty text on purpose of use: QLineEdit emits editingFinished only for
// acceptable input, and the handler needs that signal to replace a blank with the default. At most
// four digits fit, so the largest value is 9999. The validator is a child of the edit and is
// deleted with it.
QLineEdit* digitsEdit(QWidget* aParent, const QString& aName)
{
    QLineEdit* e = P::Edit(aParent, aName);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,4}"_s), e));
    e->setMaximumWidth(60);
    return e;
}

} // namespace

TExceptCheckOuTForm::TExceptCheckOuTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"ExceptCheckOuTForm"_s);
    setWindowTitle(u"结帐异常"_s);
    edtDay = digitsEdit(this, u"edtDay"_s);
    edtSpacingTime = digitsEdit(this, u"edtSpacingTime"_s);
    dtpStart = new QDateEdit(this);
    dtpStart->setObjectName(u"dtpStart"_s);
    dtpStart->setDisplayFormat(u"yyyy-MM-dd"_s);
    dtpStart->setCalendarPopup(true);
    dtpEnd = new QDateEdit(this);
    dtpEnd->setObjectName(u"dtpEnd"_s);
    dtpEnd->setDisplayFormat(u"yyyy-MM-dd"_s);
    dtpEnd->setCalendarPopup(true);
    cxccbShop = new TCheckComboBox(this);
    cxccbShop->setObjectName(u"cxccbShop"_s);
    cxccbShop->setMinimumWidth(160);
    bbtnRefresh = P::Button(this, u"bbtnRefresh"_s, u"刷新(&F)"_s);
    bbtnPrint = P::Button(this, u"bbtnPrint"_s, u"打印表格"_s);
    bbtnClose = P::Button(this, u"bbtnClose"_s, u"返回(&R)"_s);

    cxgrdCheckOut = new TDataSetGrid(&cdsVCheckOut, this);
    cxgrdCheckOut->setObjectName(u"cxgrdCheckOut"_s);
    cxgrdCheckOut->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxgrdCheckOut->model()->setColumns(anomalyColumns());
    // The footer shows the number of rows under F_SKIPID and totals under five money columns. Its
    // entries name fields, not positions, so reordering the columns does not affect them.
    cxgrdCheckOut->model()->setFooters({{u"F_SKIPID"_s, TGridFooter::Count, u"合计:0"_s},
                                        {u"F_GATHERING"_s, TGridFooter::Sum, u"0.00"_s},
                                        {u"F_ODDMENT"_s, TGridFooter::Sum, u"0.00"_s},
                                        {u"F_CONSUME"_s, TGridFooter::Sum, u"0.00"_s},
                                        {u"F_EARNEST"_s, TGridFooter::Sum, u"0.00"_s},
                                        {u"F_REBATEMONEY"_s, TGridFooter::Sum, u"0.00"_s}});
    cxgrdCheckOut->updateStrips();
    // The column is looked up by its field, so the width follows F_ID if the column list is
    // rearranged.
    cxgrdCheckOut->view()->setColumnWidth(cxgrdCheckOut->model()->columnOf(u"F_ID"_s), 150);
    cxgrdCheckOut->view()->setColumnWidth(cxgrdCheckOut->model()->columnOf(u"F_DATETIME"_s), 175);
    pmGrid = new QMenu(this);
    QAction* setup = pmGrid->addAction(u"设置"_s);
    cxgrdCheckOut->setPopupMenu(pmGrid);

    // The column panel: three columns of the grid's captions.
    pnlColumns = new QFrame(this);
    pnlColumns->setObjectName(u"pnlColumns"_s);
    pnlColumns->setFrameShape(QFrame::StyledPanel);
    auto* panel = new QVBoxLayout(pnlColumns);
    panel->addWidget(new QLabel(u"请选择要查看/打印的列"_s, pnlColumns));
    // This layout stays empty until ShowColumnPanel fills it with one check box per column.
    m_columnBoxes = new QGridLayout;
    panel->addLayout(m_columnBoxes);
    auto* panelButtons = new QHBoxLayout;
    QPushButton* btnColumnsOK = P::Button(pnlColumns, u"btnColumnsOK"_s, u"确定"_s);
    QPushButton* btnColumnsCancel = P::Button(pnlColumns, u"btnColumnsCancel"_s, u"取消"_s);
    panelButtons->addStretch(1);
    panelButtons->addWidget(btnColumnsOK);
    panelButtons->addWidget(btnColumnsCancel);
    panel->addLayout(panelButtons);
    pnlColumns->hide();

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"提醒天数"_s, this));
    top->addWidget(edtDay);
    top->addWidget(new QLabel(u"允许相邻结帐单间隔小时数"_s, this));
    top->addWidget(edtSpacingTime);
    top->addSpacing(12);
    top->addWidget(new QLabel(u"日期"_s, this));
    top->addWidget(dtpStart);
    top->addWidget(new QLabel(u"至"_s, this));
    top->addWidget(dtpEnd);
    top->addWidget(new QLabel(u"店号"_s, this));
    top->addWidget(cxccbShop);
    top->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bbtnRefresh);
    buttons->addWidget(bbtnPrint);
    buttons->addStretch(1);
    buttons->addWidget(bbtnClose);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(pnlColumns);
    root->addWidget(cxgrdCheckOut, 1);
    root->addLayout(buttons);
    resize(1100, 620);

    // ReadSettings returns usable numbers even when the file has none, so the texts can go
    // straight into the edits and into StartDate.
    QString day, spacing;
    L::ReadSettings(W::ProgramFile(kSettingsIni), day, spacing);
    edtDay->setText(day);
    edtSpacingTime->setText(spacing);
    // One clock reading serves both pickers, so they agree even around midnight. With today at 10
    // May and a day text of "2", the range opens as 8 May to 10 May.
    const QDateTime now = Clock::currentDateTime();
    dtpStart->setDate(L::StartDate(now.date(), day));
    dtpEnd->setDate(now.date());
    FillShopCheckCombo(cxccbShop);
    // The saved layout is applied after the columns and their default widths are set, so that it
    // has columns to act on and is not overwritten by those defaults.
    W::RestoreGridLayout(*cxgrdCheckOut, kAnomalyGridIni);

    // A text that is not a whole number is put back to the default as soon as it is left.
    connect(edtDay, &QLineEdit::editingFinished, this,
            [this] { edtDay->setText(L::DayText(edtDay->text())); });
    connect(edtSpacingTime, &QLineEdit::editingFinished, this,
            [this] { edtSpacingTime->setText(L::SpacingText(edtSpacingTime->text())); });
    guardedConnect(bbtnRefresh, &QPushButton::clicked, this,
                   &TExceptCheckOuTForm::bbtnRefreshClick);
    guardedConnect(bbtnPrint, &QPushButton::clicked, this, &TExceptCheckOuTForm::bbtnPrintClick);
    guardedConnect(setup, &QAction::triggered, this, &TExceptCheckOuTForm::ShowColumnPanel);
    guardedConnect(btnColumnsOK, &QPushButton::clicked, this,
                   &TExceptCheckOuTForm::ApplyColumnPanel);
    // Cancel only hides the panel. Its boxes need no reset, because ShowColumnPanel builds them
    // anew.
    connect(btnColumnsCancel, &QPushButton::clicked, pnlColumns, &QWidget::hide);
    connect(bbtnClose, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    // The first query starts by itself. It has to come last, since it reads the dates, the shops
    // and the spacing filled in above.
    bbtnRefreshClick();
}

TExceptCheckOuTForm::~TExceptCheckOuTForm()
{
    // A query still running is cancelled and waited for before the window's members go away,
    // because its messages are meant for this object.
    if (!m_query.isNull()) {
        m_query.cancel();
        m_query.wait();
    }
    // The edits and the grid are child widgets, which Qt deletes later in the base destructor, so
    // they can still be read here.
    storeSettings();
}

void TExceptCheckOuTForm::storeSettings()
{
    // The flag lets the saving happen once per window. It is set before the work starts, so a
    // nested call returns as well.
    if (m_stored)
        return;
    m_stored = true;
    W::SaveGridLayout(*cxgrdCheckOut, kAnomalyGridIni);
    // The edits are read when the callback runs. WriteSettings normalises both texts, so a blank
    // edit is stored as its default.
    saveAtClose(kSettingsIni, [this] {
        L::WriteSettings(W::ProgramFile(kSettingsIni), edtDay->text(), edtSpacingTime->text());
    });
}

// The button's enabled state is the only record of a running query. Code that enables or disables
// bbtnRefresh for another reason would change this answer.
bool TExceptCheckOuTForm::IsQuerying() const
{
    return !bbtnRefresh->isEnabled();
}

void TExceptCheckOuTForm::bbtnRefreshClick()
{
    // A direct call during a query is ignored, so there is at most one task of this window whose
    // rows can arrive.
    if (IsQuerying())
        return;
    bbtnRefresh->setEnabled(false);
    // The old rows and their count are dropped before the new query starts, so a failed query
    // leaves an empty grid instead of the results of earlier filters.
    cdsVCheckOut.Close();
    cxgrdCheckOut->model()->refresh();
    m_count = 0;
    const QVariantMap params = L::TaskParams(dtpStart->date(), dtpEnd->date(),
                                             W::CheckedShops(cxccbShop), edtSpacingTime->text());
    // The handle is kept for the destructor, which cancels the task, and for the termination
    // handler, which compares against it. The task name must match the one tested in
    // OmniEventMonitorTaskMessage.
    m_query = RunBaseTask(u"RunRefeshData"_s, params, &L::RunRefeshData);
}

// The base class sees each message first; after that only those of this window's own query are
// handled. Start needs no action and ends in the default branch.
void TExceptCheckOuTForm::OmniEventMonitorTaskMessage(const TBackgroundTask& aTask, int aId,
                                                      const QVariant& aValue)
{
    TBaseForm::OmniEventMonitorTaskMessage(aTask, aId, aValue);
    if (aTask.name() != u"RunRefeshData"_s)
        return;
    switch (aId) {
    case L::Count:
        m_count = aValue.toInt();
        break;
    case L::Rows:
        // The value must be unpacked as OleVariant, the type that RunRefeshData wrapped in the
        // QVariant. The model is then told to reread the dataset.
        cdsVCheckOut.SetData(aValue.value<OleVariant>());
        cxgrdCheckOut->model()->refresh();
        break;
    case L::Failure:
        // The button is not enabled here, because the task posts Finish after a failure too.
        TKivLogger::Log(SynLogLevel::sllError, aValue.toString());
        MsgBox(aValue.toString(), MB::ICONERROR);
        break;
    case L::Finish:
        bbtnRefresh->setEnabled(true);
        break;
    default:
        break;
    }
}

void TExceptCheckOuTForm::OmniEventMonitorTaskTerminated(const TBackgroundTask& aTask)
{
    // A query that ended without its FINISH must not keep the window from querying again.
    if (aTask == m_query) {
        bbtnRefresh->setEnabled(true);
        // Dropping the handle of the ended task leaves the destructor nothing to cancel or wait
        // for.
        m_query = {};
    }
    TBaseForm::OmniEventMonitorTaskTerminated(aTask);
}

void TExceptCheckOuTForm::bbtnPrintClick()
{
    // The preview is an optional hook of the window services; while none is set, the button does
    // nothing.
    if (const auto& preview = windowServices().printPreview)
        preview(*cxgrdCheckOut);
}

void TExceptCheckOuTForm::ShowColumnPanel()
{
    // takeAt only detaches an item from the layout, so the check box and the layout item each need
    // their own delete. Rebuilding on every opening makes the boxes match the columns visible at
    // that moment.
    while (QLayoutItem* item = m_columnBoxes->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const TDataSetModel* model = cxgrdCheckOut->model();
    for (int c = 0; c < model->columnCount(); ++c) {
        auto* box = new QCheckBox(model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(),
                                  pnlColumns);
        // The column index is carried in the object name, from which ApplyColumnPanel reads it
        // back.
        box->setObjectName(u"chkColumn%1"_s.arg(c));
        box->setChecked(!cxgrdCheckOut->view()->isColumnHidden(c));
        // Three boxes fill a row: column 7 goes to row 2, position 1.
        m_columnBoxes->addWidget(box, c / 3, c % 3);
    }
    pnlColumns->show();
}

// Column visibility changes only here, on OK, so ticking boxes has no effect on the grid until
// then.
void TExceptCheckOuTForm::ApplyColumnPanel()
{
    for (int i = 0; i < m_columnBoxes->count(); ++i) {
        auto* box = qobject_cast<QCheckBox*>(m_columnBoxes->itemAt(i)->widget());
        if (!box)
            continue;
        // The prefix "chkColumn" has 9 characters, so "chkColumn12" yields 12. A different prefix
        // in ShowColumnPanel needs a different offset here.
        const int column = box->objectName().mid(9).toInt();
        cxgrdCheckOut->view()->setColumnHidden(column, !box->isChecked());
    }
    pnlColumns->hide();
}
