/*
 * Builds the window for editing rostering templates and passes its clicks on to a
 * TDisposeOptionLogic, which owns the datasets that both grids and the linked fields show. A click
 * that changes data works on the logic first and then calls shown(), which brings the grids, the
 * field links and the controls that depend on the basis back in line. Moving to another template
 * row comes in through the grid's selection model instead and reloads that template's shift rows.
 * The preview is computed by the logic and drawn here into a fixed 7 by 7 table.
 */
#include "DisposeOptionEditFrm.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "ControlRoutines.h"
#include "FieldLinks.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "RecordForms.h"
#include "WorkerQueueQueryWidgets.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace WorkerQueueQueryWidgets;

namespace {

// The constructor restores the template grid's layout from this file and closeEvent saves it
// there, so both must keep using the same name.
const QString doLayout = u"GridIni/DisposeOptionEdit.Ini"_s;

QPushButton* doButton(QWidget* aParent, const QString& aName, const QString& aText)
{
    auto* b = new QPushButton(aText, aParent);
    b->setObjectName(aName);
    return b;
}

} // namespace

// All widgets and links exist before the first signal is connected, since showBasis uses cbbType,
// grdCurSchedule and testOrderNum without checking them for null.
TDisposeOptionEdiTForm::TDisposeOptionEdiTForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"DisposeOptionEdiTForm"_s);
    setWindowTitle(u"自动排班设置"_s);
    TDisposeOptionLogic& l = m_logic;

    cxccbShop = new TCheckComboBox(this);
    cxccbShop->setObjectName(u"cxccbShop"_s);
    FillShopCheckCombo(cxccbShop);
    bbtnAdd = doButton(this, u"bbtnAdd"_s, u"新增(&A)"_s);
    bbtnSave = doButton(this, u"bbtnSave"_s, u"保存(&S)"_s);
    bbtnDelete = doButton(this, u"bbtnDelete"_s, u"删除(&D)"_s);
    bbtnRefresh = doButton(this, u"bbtnRefresh"_s, u"刷新(&F)"_s);
    bbtnReturn = doButton(this, u"bbtnReturn"_s, u"返回(&R)"_s);
    pnlAWoke = RecordSavedTip(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"店号"_s, this));
    top->addWidget(cxccbShop);
    for (QPushButton* b : {bbtnAdd, bbtnSave, bbtnDelete, bbtnRefresh})
        top->addWidget(b);
    top->addWidget(pnlAWoke);
    top->addStretch(1);
    top->addWidget(bbtnReturn);

    grdDisposeOption = new TDataSetGrid(&l.cdsDisposeOption, this);
    grdDisposeOption->setObjectName(u"grdDisposeOption"_s);
    grdDisposeOption->model()->setColumns({{u"F_ID"_s, u"编号"_s},
                                           {u"F_SHOPID"_s, u"店号"_s},
                                           {u"F_NAME"_s, u"模板名称"_s},
                                           {u"F_DISPOSETYPE"_s, u"排班依据"_s},
                                           {u"F_SCHEDULE"_s, u"班次"_s},
                                           {u"F_REMARK"_s, u"备注"_s}});
    grdDisposeOption->model()->setFooters({{u"F_ID"_s, TGridFooter::Count, u"合计:0"_s}});
    grdDisposeOption->updateStrips();
    // Restored after the columns are set, so that the saved layout has columns to apply to.
    RestoreGridLayout(*grdDisposeOption, doLayout);

    // The option's own fields.
    m_links = new TFieldLinks(&l.cdsDisposeOption, this);
    cbbName = new QComboBox(this);
    cbbName->setObjectName(u"cbbName"_s);
    // The listed names are suggestions; any other template name can be typed.
    cbbName->setEditable(true);
    cbbName->addItems({u"早班"_s, u"中班"_s, u"晚班"_s, u"夜班"_s, u"默认"_s});
    m_links->link(cbbName, u"F_NAME"_s);
    cbbType = new QComboBox(this);
    cbbType->setObjectName(u"cbbType"_s);
    // The basis combo is not editable, so a user can pick only one of the known bases; Load turns
    // an unknown stored basis into the by-day one to match.
    cbbType->addItems(TDisposeOptionLogic::Bases());
    m_links->link(cbbType, u"F_DISPOSETYPE"_s);
    edtRemark = new QLineEdit(this);
    edtRemark->setObjectName(u"edtRemark"_s);
    edtRemark->setMaxLength(200);
    m_links->link(edtRemark, u"F_REMARK"_s);
    m_links->follow(grdDisposeOption);
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(u"模板名称"_s, this), 0, 0);
    fields->addWidget(cbbName, 0, 1);
    fields->addWidget(new QLabel(u"排班依据"_s, this), 1, 0);
    fields->addWidget(cbbType, 1, 1);
    fields->addWidget(new QLabel(u"备    注"_s, this), 2, 0);
    fields->addWidget(edtRemark, 2, 1);

    // The shift order.
    auto* order = new QGroupBox(u"班次顺序"_s, this);
    lbSchedule = new QListWidget(order);
    lbSchedule->setObjectName(u"lbSchedule"_s);
    lbSchedule->addItems(l.ShiftNames());
    btnAdd = doButton(order, u"btnAdd"_s, u"->"_s);
    btnDel = doButton(order, u"btnDel"_s, u"<-"_s);
    grdCurSchedule = new TDataSetGrid(&l.cdsCurSchedule, order);
    grdCurSchedule->setObjectName(u"grdCurSchedule"_s);
    // These columns hold only until showBasis runs, which sets them again with the day caption
    // that fits the basis.
    grdCurSchedule->model()->setColumns(
        {{u"F_SCHEDULENAME"_s, u"班次"_s}, {u"F_DAYCOUT"_s, u"上班天数"_s, {}, false, true}});
    grdCurSchedule->model()->setFooters({{u"F_SCHEDULENAME"_s, TGridFooter::Count, u"合计:0"_s}});
    grdCurSchedule->updateStrips();
    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    moves->addWidget(btnAdd);
    moves->addWidget(btnDel);
    moves->addStretch(1);
    auto* orderLayout = new QGridLayout(order);
    orderLayout->addWidget(new QLabel(u"所有班次"_s, order), 0, 0);
    orderLayout->addWidget(new QLabel(u"已排班次"_s, order), 0, 2);
    orderLayout->addWidget(lbSchedule, 1, 0);
    orderLayout->addLayout(moves, 1, 1);
    orderLayout->addWidget(grdCurSchedule, 1, 2);

    // The preview.
    auto* preview = new QGroupBox(u"预览"_s, this);
    edtStartDay = new QLineEdit(u"1"_s, preview);
    edtStartDay->setObjectName(u"edtStartDay"_s);
    edtStartDay->setMaximumWidth(40);
    testOrderNum = new QLineEdit(u"1"_s, preview);
    testOrderNum->setObjectName(u"testOrderNum"_s);
    testOrderNum->setMaximumWidth(40);
    btnStart = doButton(preview, u"btnStart"_s, u"预 览"_s);
    // Row 0 takes the weekday names and rows 1 to 6 the weeks. Six are needed: with Monday first,
    // a 31-day month that begins on a Sunday has day 1 in the first week, 2 to 29 in the next
    // four, and 30 and 31 in the sixth.
    sgPreview = new QTableWidget(7, 7, preview);
    sgPreview->setObjectName(u"sgPreview"_s);
    sgPreview->horizontalHeader()->hide();
    sgPreview->verticalHeader()->hide();
    sgPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgPreview->setSelectionMode(QAbstractItemView::NoSelection);
    sgPreview->setWordWrap(true);
    sgPreview->setTextElideMode(Qt::ElideNone);
    for (int c = 0; c < 7; ++c)
        sgPreview->setColumnWidth(c, 64);
    sgPreview->setRowHeight(0, 24);
    for (int r = 1; r < 7; ++r)
        sgPreview->setRowHeight(r, 42);
    // Derived from the sizes above: 7 * 64 + 4 = 452 wide and 24 + 6 * 42 + 4 = 280 high. Change
    // it together with the column widths and row heights.
    sgPreview->setFixedSize(7 * 64 + 4, 24 + 6 * 42 + 4);
    auto* startRow = new QHBoxLayout;
    startRow->addWidget(edtStartDay);
    startRow->addWidget(new QLabel(u"号开始排第"_s, preview));
    startRow->addWidget(testOrderNum);
    startRow->addWidget(new QLabel(u"个班次"_s, preview));
    startRow->addWidget(btnStart);
    startRow->addStretch(1);
    auto* previewLayout = new QVBoxLayout(preview);
    previewLayout->addLayout(startRow);
    previewLayout->addWidget(sgPreview);

    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addWidget(order, 1);
    auto* middle = new QHBoxLayout;
    middle->addLayout(left, 1);
    middle->addWidget(preview);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addLayout(middle);
    root->addWidget(grdDisposeOption, 1);
    SetEnterMovesFocus(true);

    guardedConnect(bbtnAdd, &QPushButton::clicked, this, &TDisposeOptionEdiTForm::bbtnAddClick);
    // The result can be dropped here because SaveDisposeOptions has already shown a refusal to the
    // user.
    guardedConnect(bbtnSave, &QPushButton::clicked, this, [this] { SaveDisposeOptions(); });
    guardedConnect(bbtnDelete, &QPushButton::clicked, this,
                   &TDisposeOptionEdiTForm::bbtnDeleteClick);
    guardedConnect(bbtnRefresh, &QPushButton::clicked, this,
                   &TDisposeOptionEdiTForm::LoadDisposeOptions);
    connect(bbtnReturn, &QPushButton::clicked, this, &QWidget::close);
    guardedConnect(btnAdd, &QPushButton::clicked, this, &TDisposeOptionEdiTForm::btnAddClick);
    guardedConnect(btnDel, &QPushButton::clicked, this, &TDisposeOptionEdiTForm::btnDelClick);
    // Double clicks do the same as the arrow buttons: one in the list of all shifts adds, one in
    // the planned list removes.
    guardedConnect(lbSchedule, &QListWidget::itemDoubleClicked, this, [this] { btnAddClick(); });
    guardedConnect(grdCurSchedule->view(), &QAbstractItemView::doubleClicked, this,
                   [this] { btnDelClick(); });
    guardedConnect(btnStart, &QPushButton::clicked, this,
                   &TDisposeOptionEdiTForm::PreviewDisposeOption);
    // The day caption follows the combo's text at once, before the template is posted or saved.
    guardedConnect(cbbType, &QComboBox::currentTextChanged, this, [this] { showBasis(); });
    // This is the selection model the view has now. Setting another model on the view would
    // replace it, and the connection would have to be made again.
    guardedConnect(grdDisposeOption->view()->selectionModel(),
                   &QItemSelectionModel::currentRowChanged, this, [this] {
                       // ShowCurrent must go first: it fills cdsCurSchedule from the template that
                       // is now current, and the refresh then shows those rows.
                       m_logic.ShowCurrent();
                       grdCurSchedule->model()->refresh();
                       showBasis();
                   });
    resize(1200, 700);
    // Comes last because it runs shown(), which needs both grids, the links and the basis combo.
    LoadDisposeOptions();
}

TDisposeOptionEdiTForm::~TDisposeOptionEdiTForm() = default;

// Brings the widgets up to date after the logic has changed its data. showBasis comes after the
// links are refreshed because it reads the basis from cbbType, not from the dataset.
void TDisposeOptionEdiTForm::shown()
{
    grdDisposeOption->model()->refresh();
    grdCurSchedule->model()->refresh();
    grdDisposeOption->updateStrips();
    grdCurSchedule->updateStrips();
    m_links->refresh();
    showBasis();
}

void TDisposeOptionEdiTForm::showBasis()
{
    const QString basis = cbbType->currentText();
    grdCurSchedule->model()->setColumns(
        {{u"F_SCHEDULENAME"_s, u"班次"_s},
         {u"F_DAYCOUT"_s, TDisposeOptionLogic::DayCaption(basis), {}, false, true}});
    // The starting position can be typed only for the first entry of Bases(), the by-day basis, or
    // while no basis is chosen; reordering Bases() would change this. A disabled box keeps its
    // text, and PreviewDisposeOption still passes it on.
    testOrderNum->setEnabled(basis == TDisposeOptionLogic::Bases().first() || basis.isEmpty());
}

// Serves the first load and the refresh button. The templates of the checked shops replace what
// the dataset held, edits not yet saved included.
void TDisposeOptionEdiTForm::LoadDisposeOptions()
{
    m_logic.Load(CheckedShops(cxccbShop));
    shown();
    WidenColumnsToContents(*grdDisposeOption);
}

// The new row stays in insert state while the user fills it in, so pressing delete at this point
// cancels it.
void TDisposeOptionEdiTForm::bbtnAddClick()
{
    m_logic.Append();
    shown();
    cbbName->setFocus();
}

bool TDisposeOptionEdiTForm::SaveDisposeOptions()
{
    bbtnSave->setEnabled(false);
    const QString refusal = m_logic.Save();
    bbtnSave->setEnabled(true);
    // Refreshed before any message box, so the window behind it already shows the state after the
    // save attempt.
    shown();
    if (!refusal.isEmpty()) {
        MsgBox(refusal, MB::ICONINFORMATION);
        return false;
    }
    // An empty refusal also means there was nothing to save, so the tip flashes then too.
    FlashSavedTip(pnlAWoke, QColor(Qt::red), 1000);
    return true;
}

void TDisposeOptionEdiTForm::bbtnDeleteClick()
{
    // A row being inserted is already the dataset's current record, and DeleteCurrent cancels it.
    // Otherwise the dataset is first moved to the row selected in the grid, since DeleteCurrent
    // works on the dataset's record.
    if (m_logic.cdsDisposeOption.State() != dsInsert)
        grdDisposeOption->gotoCurrentRow();
    m_logic.DeleteCurrent();
    shown();
}

void TDisposeOptionEdiTForm::btnAddClick()
{
    // With no shift selected in the list nothing is added.
    if (const QListWidgetItem* item = lbSchedule->currentItem())
        m_logic.AddShift(item->text());
    shown();
}

void TDisposeOptionEdiTForm::btnDelClick()
{
    // RemoveShift deletes the dataset's current record, so the dataset has to stand on the grid's
    // row first.
    grdCurSchedule->gotoCurrentRow();
    m_logic.RemoveShift();
    shown();
}

void TDisposeOptionEdiTForm::PreviewDisposeOption()
{
    // toInt gives 0 for text that is not a number. The position is raised to at least 1, so "0" or
    // "abc" becomes 1, while the start day goes on as read.
    const QString warning =
        m_logic.Preview(edtStartDay->text().toInt(), qMax(1, testOrderNum->text().toInt()));
    // Preview also writes the shift rows back into the template's list, so the grids need a
    // refresh as well as the calendar.
    shown();
    drawPreview();
    if (!warning.isEmpty())
        MsgBox(warning, MB::ICONINFORMATION);
}

void TDisposeOptionEdiTForm::drawPreview()
{
    static const QStringList weekdays{u"星期一"_s, u"星期二"_s, u"星期三"_s, u"星期四"_s,
                                      u"星期五"_s, u"星期六"_s, u"星期日"_s};
    // This removes the heading items too, which is why they are laid again on each call.
    sgPreview->clearContents();
    for (int c = 0; c < 7; ++c) {
        auto* head = new QTableWidgetItem(weekdays[c]);
        head->setTextAlignment(Qt::AlignCenter);
        head->setBackground(palette().button());
        sgPreview->setItem(0, c, head);
    }
    const QList<TDisposeOptionLogic::TCell> cells = m_logic.Calendar();
    // The cells come week by week, seven to a row, below the headings: cell 9 goes to row 1 + 9 /
    // 7 = 2 and column 9 % 7 = 2, a Wednesday.
    for (int i = 0; i < cells.size(); ++i) {
        const TDisposeOptionLogic::TCell& cell = cells[i];
        // Day 0 marks a place outside the month, which stays blank.
        if (cell.day <= 0)
            continue;
        auto* item = new QTableWidgetItem(QString::number(cell.day) + u'\n' + cell.shift);
        item->setTextAlignment(Qt::AlignCenter);
        // Calendar decides which of the two colours a day gets; here the flag is only turned into
        // purple or blue.
        item->setForeground(cell.firstColour ? QColor(128, 0, 128) : QColor(0, 0, 255));
        sgPreview->setItem(1 + i / 7, i % 7, item);
    }
}

void TDisposeOptionEdiTForm::closeEvent(QCloseEvent* aEvent)
{
    SaveGridLayout(*grdDisposeOption, doLayout);
    TBaseForm::closeEvent(aEvent);
}
