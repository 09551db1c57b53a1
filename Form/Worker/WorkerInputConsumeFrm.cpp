/*
 * Runs the window in which technicians enter items on a guest's bill themselves: a bill is looked
 * up by its number, an item is picked from a filtered list, the item's slots are filled with
 * worker numbers, and the line is saved. m_logic holds the datasets and the rules; the window
 * passes input to it, refreshes the grids and moves the focus to the next step. Most of the flow
 * hangs on eventFilter, which handles function keys, Enter and the leaving of the two boxes. Slot
 * numbers wait in m_pendingEntries until the cell editor has closed, and a save takes them first.
 * Settings are restored after the item types are loaded and saved only once they have been
 * restored.
 */
#include "WorkerInputConsumeFrm.h"

#include "CheckComboBox.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "RoomTileKeys.h"
#include "WindowServices.h"
#include "grid/DataSetGrid.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Columns of the slot grid and of the line grid.
constexpr int kWicSlotHeadShip = 0;
constexpr int kWicSlotWorker = 1;
constexpr int kWicSlotNamed = 2;
// F_AMOUNT is the last column and hidden, so this is also the number of visible line columns:
// loops below it cover 0 to 6.
constexpr int kWicLineAmount = 7;

QString wicFolder()
{
    return stationFolder() + u'/';
}

// Keys typed through a Chinese input method count as their ASCII forms.
QString wicHalfWidth(const QString& aText)
{
    QString out = aText;
    for (QChar& c : out)
        c = TRoomTileKeys::ToHalfWidth(c);
    return out;
}

// A cell whose text the window works out from the row: a name for an id, a sum.
class TWicTextDelegate : public QStyledItemDelegate
{
public:
    using Text = std::function<QString(const QModelIndex&)>;
    TWicTextDelegate(Text aText, QObject* parent)
        : QStyledItemDelegate(parent), m_text(std::move(aText))
    {
    }

protected:
    // The base class fills the option from the model first; only then is the text replaced. This
    // changes what is painted, never the stored value.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text = m_text(index);
    }

private:
    Text m_text;
};

// The slot grid's number cell shows the technician's number and hands what is typed to the
// window instead of writing it into the row; its named cell ticks through the window too.
class TWicSlotDelegate : public QStyledItemDelegate
{
public:
    using Show = std::function<QString(const QString&)>;
    using Entered = std::function<void(int aRow, const QString& aText)>;
    using Clicked = std::function<void(int aRow)>;
    // Each function may be left empty, and the matching method then behaves as a plain delegate
    // or, for an editor without aShow, starts blank. The view does not take ownership of a
    // delegate, so the parent has to.
    TWicSlotDelegate(Show aShow, Entered aEntered, Clicked aClicked, QObject* parent)
        : QStyledItemDelegate(parent), m_show(std::move(aShow)), m_entered(std::move(aEntered)),
          m_clicked(std::move(aClicked))
    {
    }
    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        return m_show ? m_show(value.toString()) : QStyledItemDelegate::displayText(value, locale);
    }
    // The editor opens with the shown number and not with the stored id, so leaving it unchanged
    // hands the same number back to the window.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setText(m_show ? m_show(index.data(Qt::EditRole).toString()) : QString());
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    // The row is not written here. The typed text goes to the window, which lets the logic accept
    // or refuse it.
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override
    {
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && m_entered) {
            m_entered(index.row(), line->text());
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }
    // Returning true tells the view that the event is used up. The tick happens on the release of
    // the left button, so one click toggles once.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        if (!m_clicked)
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        const bool click = event->type() == QEvent::MouseButtonRelease &&
                           static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        const bool key = event->type() == QEvent::KeyPress &&
                         (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space ||
                          static_cast<QKeyEvent*>(event)->key() == Qt::Key_Select);
        if (click || key) {
            m_clicked(index.row());
            return true;
        }
        // Presses and double clicks are the click's own; nothing else ticks the box.
        return event->type() == QEvent::MouseButtonPress ||
               event->type() == QEvent::MouseButtonDblClick;
    }

private:
    Show m_show;
    Entered m_entered;
    Clicked m_clicked;
};

QLabel* wicLabel(const QString& aText, QWidget* aParent)
{
    auto* l = new QLabel(aText, aParent);
    return l;
}

} // namespace

// The order matters: the item types must be in their box before the stored ticks can be restored,
// and the event filter is installed on the children that exist by then. Cell editors are created
// later and so do not have it; their keys arrive through the grid.
TWorkerInputConsumeForm::TWorkerInputConsumeForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"WorkerInputConsumeForm"_s);
    setWindowTitle(u"员工自助录单系统"_s);
    SetOriginCaption(windowTitle());
    buildControls();
    runGuarded(u"TWorkerInputConsumeForm.FormCreate"_s, [this] { loadData(); });
    restoreSettings();
    // The keys reach the window before its controls.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

TWorkerInputConsumeForm::~TWorkerInputConsumeForm()
{
    // The same save as in closeEvent, for a window that is destroyed without being closed.
    saveAtClose(u"GridIni/WorkerInputConsume.ini"_s, [this] { saveSettings(); });
}

// Builds the window from top to bottom and binds the three grids to datasets of m_logic, so later
// code only needs to refresh the models. The signals are connected last, when the initial values
// are already set.
void TWorkerInputConsumeForm::buildControls()
{
    resize(980, 640);
    auto* layout = new QVBoxLayout(this);

    // The bill.
    auto* top = new QHBoxLayout;
    rgType = new QGroupBox(this);
    rgType->setObjectName(u"rgType"_s);
    auto* typeBox = new QHBoxLayout(rgType);
    typeBox->setContentsMargins(6, 2, 6, 2);
    rbHandBrand = new QRadioButton(u"手牌"_s, rgType);
    rbHandBrand->setObjectName(u"rbHandBrand"_s);
    rbReceiveID = new QRadioButton(u"接待单号"_s, rgType);
    rbReceiveID->setObjectName(u"rbReceiveID"_s);
    m_type = new QButtonGroup(this);
    m_type->addButton(rbHandBrand, 0);
    m_type->addButton(rbReceiveID, 1);
    rbHandBrand->setChecked(true);
    typeBox->addWidget(rbHandBrand);
    typeBox->addWidget(rbReceiveID);
    top->addWidget(rgType);
    edtHandBrandID = new QLineEdit(this);
    edtHandBrandID->setObjectName(u"edtHandBrandID"_s);
    // The boxes a technician types into, large enough to read standing.
    QFont big = edtHandBrandID->font();
    // A font sized in pixels reports a point size of -1, so it is enlarged by pixels instead. 10
    // points become 14; 15 pixels become 15 * 14 / 10 = 21; anything under 12 pixels counts as 12
    // and becomes 16.
    if (big.pointSizeF() > 0)
        big.setPointSizeF(big.pointSizeF() * 1.4);
    else
        big.setPixelSize(std::max(big.pixelSize(), 12) * 14 / 10);
    big.setBold(true);
    edtHandBrandID->setFont(big);
    top->addWidget(edtHandBrandID, 2);
    top->addWidget(wicLabel(u"开单时间"_s, this));
    DBText1 = new QLabel(this);
    DBText1->setObjectName(u"DBText1"_s);
    DBText1->setMinimumWidth(140);
    top->addWidget(DBText1, 1);
    top->addWidget(wicLabel(u"促销活动"_s, this));
    dbedtPromotion = new QLineEdit(this);
    dbedtPromotion->setObjectName(u"dbedtPromotion"_s);
    dbedtPromotion->setReadOnly(true);
    dbedtPromotion->setFocusPolicy(Qt::NoFocus);
    top->addWidget(dbedtPromotion, 1);
    layout->addLayout(top);

    // The item and its technicians.
    auto* middle = new QHBoxLayout;
    auto* goodsBox = new QVBoxLayout;
    auto* goodsRow = new QHBoxLayout;
    goodsRow->addWidget(wicLabel(u"项目F3"_s, this));
    edtGoodsID = new QLineEdit(this);
    edtGoodsID->setObjectName(u"edtGoodsID"_s);
    edtGoodsID->setFont(big);
    goodsRow->addWidget(edtGoodsID, 1);
    goodsBox->addLayout(goodsRow);
    dbgGoods = new TDataSetGrid(&m_logic.cdsVGoods, this);
    dbgGoods->setObjectName(u"dbgGoods"_s);
    dbgGoods->model()->setColumns(
        {{u"F_ID"_s, u"项目编号"_s}, {u"F_NAME"_s, u"项目名称"_s}, {u"F_PRICE"_s, u"单价"_s}});
    QTableView* goodsView = dbgGoods->view();
    goodsView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    goodsView->setSelectionBehavior(QAbstractItemView::SelectRows);
    goodsView->setSelectionMode(QAbstractItemView::SingleSelection);
    goodsView->setColumnWidth(0, 80);
    goodsView->setColumnWidth(1, 170);
    goodsBox->addWidget(dbgGoods, 1);
    middle->addLayout(goodsBox, 3);

    auto* slotBox = new QVBoxLayout;
    cxgdConsumeWorker = new TDataSetGrid(&m_logic.cdsConsumeWorker, this);
    cxgdConsumeWorker->setObjectName(u"cxgdConsumeWorker"_s);
    // The shop's own word for a named worker heads the column when one is set.
    const QString named =
        gSystemParameter.ClockNamed.isEmpty() ? u"点钟"_s : gSystemParameter.ClockNamed;
    cxgdConsumeWorker->model()->setColumns({{u"F_HEADSHIPID"_s, u"职务"_s},
                                            {u"F_WORKERID"_s, u"工号"_s, {}, false, true},
                                            {u"F_ISNAMED"_s, named, {}, true, true}});
    cxgdConsumeWorker->model()->setStandardStyle(true);
    QTableView* slotView = cxgdConsumeWorker->view();
    // These triggers include the change of the current cell, so moving to a number cell opens its
    // editor and typing can start at once.
    slotView->setEditTriggers(QAbstractItemView::AllEditTriggers);
    slotView->setSelectionMode(QAbstractItemView::SingleSelection);
    slotView->setColumnWidth(kWicSlotHeadShip, 110);
    slotView->setColumnWidth(kWicSlotWorker, 90);
    slotView->setItemDelegateForColumn(
        kWicSlotHeadShip,
        new TWicSlotDelegate([this](const QString& id) { return m_logic.HeadShipName(id); }, {}, {},
                             slotView));
    slotView->setItemDelegateForColumn(
        kWicSlotWorker,
        new TWicSlotDelegate([this](const QString& id) { return m_logic.WorkerNumber(id); },
                             [this](int aRow, const QString& aText) {
                                 // Taken once the view has closed its editor, or at once by
                                 // a save that follows.
                                 m_pendingEntries.append({aRow, aText});
                                 // Each entry starts its own timer, but the first to fire empties
                                 // the whole queue; the later ones then find nothing to do. With
                                 // the window as context, a timer does nothing once the window is
                                 // gone.
                                 QTimer::singleShot(0, this, [this] {
                                     runGuarded(u"TWorkerInputConsumeForm.F_WORKERIDChanged"_s,
                                                [this] { takePendingEntries(); });
                                 });
                             },
                             {}, slotView));
    slotView->setItemDelegateForColumn(
        kWicSlotNamed, new TWicSlotDelegate(
                           {}, {},
                           [this](int aRow) {
                               // The toggle refreshes the model and moves the focus, so it waits
                               // until the view has finished handling the click.
                               QTimer::singleShot(0, this, [this, aRow] {
                                   runGuarded(u"TWorkerInputConsumeForm.F_ISNAMEDChanged"_s,
                                              [&] { ConsumeWorkerNamedClicked(aRow); });
                               });
                           },
                           slotView));
    slotBox->addWidget(cxgdConsumeWorker, 1);
    auto* buttons = new QHBoxLayout;
    bbtnInput = new QPushButton(u"录单F5"_s, this);
    bbtnInput->setObjectName(u"bbtnInput"_s);
    bbtnInput->setAutoDefault(false);
    bbtnInput->setMinimumHeight(40);
    bbtnInput->setFont(big);
    spbtnSetup = new QPushButton(u"∧"_s, this);
    spbtnSetup->setObjectName(u"spbtnSetup"_s);
    spbtnSetup->setAutoDefault(false);
    // Without focus the button can be clicked while a box is being filled in, and the box does not
    // count as left.
    spbtnSetup->setFocusPolicy(Qt::NoFocus);
    spbtnSetup->setFixedWidth(32);
    buttons->addWidget(bbtnInput, 1);
    buttons->addWidget(spbtnSetup);
    slotBox->addLayout(buttons);
    middle->addLayout(slotBox, 2);
    layout->addLayout(middle, 3);

    // The set-up panel.
    pnlSetup = new QWidget(this);
    pnlSetup->setObjectName(u"pnlSetup"_s);
    auto* setup = new QHBoxLayout(pnlSetup);
    setup->setContentsMargins(0, 0, 0, 0);
    setup->addWidget(wicLabel(u"项目类别"_s, pnlSetup));
    cxccbGoodsType1 = new TCheckComboBox(pnlSetup);
    cxccbGoodsType1->setObjectName(u"cxccbGoodsType1"_s);
    cxccbGoodsType1->SetEmptyText(u"全部"_s);
    cxccbGoodsType1->setMinimumWidth(180);
    setup->addWidget(cxccbGoodsType1);
    cbPrint = new QCheckBox(u"录单后自动打印"_s, pnlSetup);
    cbPrint->setObjectName(u"cbPrint"_s);
    setup->addWidget(cbPrint);
    edtPrintPages = new QLineEdit(u"1"_s, pnlSetup);
    edtPrintPages->setObjectName(u"edtPrintPages"_s);
    edtPrintPages->setToolTip(u"帐单打印数量"_s);
    edtPrintPages->setFixedWidth(40);
    setup->addWidget(edtPrintPages);
    cbAwokeNoWorker = new QCheckBox(u"无工号时提醒"_s, pnlSetup);
    cbAwokeNoWorker->setObjectName(u"cbAwokeNoWorker"_s);
    setup->addWidget(cbAwokeNoWorker);
    setup->addStretch(1);
    pnlSetup->hide();
    layout->addWidget(pnlSetup);

    // The bill's lines.
    cxgrdConsume = new TDataSetGrid(&m_logic.cdsConsume, this);
    cxgrdConsume->setObjectName(u"cxgrdConsume"_s);
    // The columns show more than their fields: F_GOODSID appears twice, the second time as the
    // item's name, and F_PRICE appears as price times amount. Column positions are used by the
    // delegates, the width arrays and the stored settings, so a new column has to be matched
    // there.
    cxgrdConsume->model()->setColumns({{u"F_GOODSID"_s, u"项目编号"_s},
                                       {u"F_GOODSID"_s, u"项目名称"_s},
                                       {u"F_PRICE"_s, u"金额"_s},
                                       {u"F_WORKERDEDUCT"_s, u"技师"_s},
                                       {u"F_STATE"_s, u"状态"_s},
                                       {u"F_REMARK"_s, u"备注"_s},
                                       {u"F_USERID"_s, u"录单人"_s},
                                       {u"F_AMOUNT"_s, u"数量"_s}});
    QTableView* lineView = cxgrdConsume->view();
    lineView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lineView->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The column is hidden but must stay in the model, because the sum in column 2 reads the
    // amount from it.
    lineView->setColumnHidden(kWicLineAmount, true);
    lineView->setItemDelegateForColumn(
        1, new TWicTextDelegate(
               [this](const QModelIndex& i) {
                   const QString id = i.data(Qt::EditRole).toString();
                   // The lookup uses cdsVGoods1 and not the dataset behind the item grid. While it
                   // is not open, or when it does not know the id, the id itself is shown.
                   TClientDataSet& goods = m_logic.cdsVGoods1;
                   const OleVariant name =
                       goods.Active() ? goods.Lookup(u"F_ID"_s, {OleVariant(id)}, u"F_NAME"_s)
                                      : OleVariant();
                   return name.isNull() ? id : name.toString();
               },
               lineView));
    lineView->setItemDelegateForColumn(
        2, new TWicTextDelegate(
               [](const QModelIndex& i) {
                   // A price of 38.50 and an amount of 2 show as 77. If either text cannot be read
                   // as a number the cell stays blank.
                   const auto price = Currency::parse(i.data(Qt::EditRole).toString());
                   const auto amount = Currency::parse(
                       i.siblingAtColumn(kWicLineAmount).data(Qt::EditRole).toString());
                   if (!price || !amount)
                       return QString();
                   return (*price * *amount).toString(2);
               },
               lineView));
    // Starting widths for the visible columns 0 to 6; restoreSettings may replace them.
    const int widths[] = {80, 150, 80, 260, 70, 160, 80};
    for (int c = 0; c < 7; ++c)
        lineView->setColumnWidth(c, widths[c]);
    pmConsume = new QMenu(this);
    pmConsume->setObjectName(u"pmConsume"_s);
    mmiPrint = pmConsume->addAction(u"打印"_s);
    mmiPrint->setObjectName(u"mmiPrint"_s);
    lineView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lineView, &QWidget::customContextMenuRequested, this,
            [this, lineView](const QPoint& at) {
                // For a scroll area such as a table view the position is given in the coordinates
                // of its viewport, so it is mapped from there.
                pmConsume->popup(lineView->viewport()->mapToGlobal(at));
            });
    layout->addWidget(cxgrdConsume, 2);

    // The key help.
    auto* help = new QHBoxLayout;
    for (const QString& text :
         {u"快捷功能键说明:"_s, u"F1:手牌 F2:工号"_s, u"F3:项目 F4:项目选择"_s,
          u"F5:录单 8:向上 2:向下"_s, u"F6:接待单号"_s}) {
        auto* l = wicLabel(text, this);
        l->setStyleSheet(u"color: #000080;"_s);
        help->addWidget(l);
    }
    help->addStretch(1);
    layout->addLayout(help);

    setTabOrder(edtHandBrandID, edtGoodsID);
    setTabOrder(edtGoodsID, slotView);
    setTabOrder(slotView, bbtnInput);
    // The two lists are left out of the Tab order, so Tab runs from the bill to the item, the
    // slots and the save button. A click still focuses them, and F4 reaches the item list.
    goodsView->setFocusPolicy(Qt::ClickFocus);
    lineView->setFocusPolicy(Qt::ClickFocus);

    guardedConnect(bbtnInput, &QPushButton::clicked, this, [this] { bbtnInputClick(); });
    guardedConnect(spbtnSetup, &QPushButton::clicked, this,
                   &TWorkerInputConsumeForm::spbtnSetupClick);
    guardedConnect(mmiPrint, &QAction::triggered, this, &TWorkerInputConsumeForm::mmiPrintClick);
    // textEdited is raised by typing only. Code that sets or clears the box does not filter the
    // list again, and has to call edtGoodsIDChange itself where it wants that.
    guardedConnect(edtGoodsID, &QLineEdit::textEdited, this,
                   &TWorkerInputConsumeForm::edtGoodsIDChange);
    guardedConnect(cxccbGoodsType1, &TCheckComboBox::checkedChanged, this,
                   &TWorkerInputConsumeForm::cxccbGoodsType1PropertiesChange);
    // The row change covers moves by keyboard; the click below covers a row that is already
    // current and so raises no change.
    guardedConnect(goodsView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                   [this] { dbgGoodsCellClick(); });
    guardedConnect(goodsView, &QAbstractItemView::clicked, this, [this] { dbgGoodsCellClick(); });
    // The row is captured by value and the move back waits for a timer, since the view is still in
    // the middle of changing its current cell here.
    connect(
        slotView->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex& aCurrent) {
            if (!aCurrent.isValid())
                return;
            // The named box takes the focus only while its slot has a technician.
            if (aCurrent.column() == kWicSlotNamed &&
                aCurrent.siblingAtColumn(kWicSlotWorker).data(Qt::EditRole).toString().isEmpty())
                QTimer::singleShot(
                    0, this, [this, row = aCurrent.row()] { focusSlot(row, kWicSlotWorker); });
        });
}

void TWorkerInputConsumeForm::loadData()
{
    m_logic.LoadData();
    // Emptied first, so that loading again does not list the types twice.
    cxccbGoodsType1->ClearItems();
    TClientDataSet& types = m_logic.cdsGoodsType1;
    if (types.Active()) {
        for (types.First(); !types.Eof(); types.Next()) {
            const QString name = types.FieldByName(u"F_NAME")->AsString();
            cxccbGoodsType1->AddItem(name, types.FieldByName(u"F_ID")->AsString());
        }
    }
    dbgGoods->model()->refresh();
    cxgdConsumeWorker->model()->refresh();
    refreshBill();
}

// Reads the stored settings into the controls. When reading fails, s keeps its defaults and the
// window opens with them. A stored type of 1 selects the reception number, and any other value the
// hand tag.
void TWorkerInputConsumeForm::restoreSettings()
{
    TWorkerInputConsumeSettings s;
    try {
        s = TWorkerInputConsumeSettings::Read(wicFolder());
    } catch (const std::exception&) {
        // An unreadable file leaves the defaults.
    }
    cbAwokeNoWorker->setChecked(s.AwokeNoWorker);
    cbPrint->setChecked(s.Print);
    edtPrintPages->setText(s.PrintPages);
    (s.Type == 1 ? rbReceiveID : rbHandBrand)->setChecked(true);
    for (int i = 0; i < cxccbGoodsType1->ItemCount(); ++i)
        cxccbGoodsType1->SetChecked(i, s.GoodsTypes1.contains(cxccbGoodsType1->Description(i)));
    QTableView* lineView = cxgrdConsume->view();
    // The list may be shorter or longer than the grid: with nine stored widths only the first
    // seven are used, and a width of 0 or less keeps the starting one.
    for (int c = 0; c < s.ColumnWidths.size() && c < kWicLineAmount; ++c) {
        if (s.ColumnWidths[c] > 0)
            lineView->setColumnWidth(c, s.ColumnWidths[c]);
    }
    // Set only after the controls hold the stored values. saveSettings does nothing before that,
    // so a window that never got this far cannot overwrite the file with its defaults.
    m_settingsRestored = true;
    // The list is filtered only now, because the filter depends on the item types ticked above.
    runGuarded(u"TWorkerInputConsumeForm.FilterGoods"_s, [this] { edtGoodsIDChange(); });
}

void TWorkerInputConsumeForm::saveSettings() const
{
    if (!m_settingsRestored)
        return;
    TWorkerInputConsumeSettings s;
    s.AwokeNoWorker = cbAwokeNoWorker->isChecked();
    s.Print = cbPrint->isChecked();
    s.GoodsTypes1 = CheckedGoodsTypes1();
    for (int c = 0; c < kWicLineAmount; ++c)
        s.ColumnWidths << cxgrdConsume->view()->columnWidth(c);
    s.PrintPages = edtPrintPages->text();
    s.Type = rbReceiveID->isChecked() ? 1 : 0;
    // The folder may not exist on the first save; mkpath also succeeds when it is already there.
    QDir().mkpath(wicFolder() + u"GridIni"_s);
    s.Write(wicFolder());
}

void TWorkerInputConsumeForm::closeEvent(QCloseEvent* aEvent)
{
    saveAtClose(u"GridIni/WorkerInputConsume.ini"_s, [this] { saveSettings(); });
    TBaseForm::closeEvent(aEvent);
}

// With nothing ticked the result is empty, the state the box itself displays as "全部".
QStringList TWorkerInputConsumeForm::CheckedGoodsTypes1() const
{
    QStringList names;
    for (int i = 0; i < cxccbGoodsType1->ItemCount(); ++i) {
        if (cxccbGoodsType1->Checked(i))
            names << cxccbGoodsType1->Description(i);
    }
    return names;
}

TWorkerInputConsumeLogic::BillKind TWorkerInputConsumeForm::BillKind() const
{
    return rbReceiveID->isChecked() ? TWorkerInputConsumeLogic::BillKind::ReceiveID
                                    : TWorkerInputConsumeLogic::BillKind::HandBrand;
}

// " 3 " gives 3; an empty box, "abc", "0" and "-2" all give 1, so a print never asks for fewer
// than one copy.
int TWorkerInputConsumeForm::PrintPages() const
{
    bool ok = false;
    const int pages = edtPrintPages->text().trimmed().toInt(&ok);
    return ok && pages > 0 ? pages : 1;
}

// Shows what the logic holds now, and blanks both fields when there is no bill or promotion. The
// checks run from left to right, so a field is read only after its dataset is known to have a row.
void TWorkerInputConsumeForm::refreshBill()
{
    TClientDataSet& r = m_logic.cdsReceive;
    DBText1->setText(m_logic.HasBill() && !r.FieldByName(u"F_DATETIME")->IsNull()
                         ? r.FieldByName(u"F_DATETIME")
                               ->AsDateTime()
                               .toDateTime()
                               .toString(u"yyyy-MM-dd HH:mm:ss"_s)
                         : QString());
    TClientDataSet& p = m_logic.cdsPromotion;
    dbedtPromotion->setText(p.Active() && !p.IsEmpty() && p.FindField(u"F_NAME")
                                ? p.FieldByName(u"F_NAME")->AsString()
                                : QString());
    cxgrdConsume->model()->refresh();
}

void TWorkerInputConsumeForm::refreshSlots()
{
    cxgdConsumeWorker->model()->refresh();
}

// Selecting the text lets the next key replace a wrong number instead of adding to it.
void TWorkerInputConsumeForm::focusBox(QLineEdit* aBox)
{
    aBox->setFocus();
    aBox->selectAll();
}

void TWorkerInputConsumeForm::focusSlot(int aRow, int aColumn)
{
    QTableView* view = cxgdConsumeWorker->view();
    // The index is invalid when the row does not exist, for example before an item has given any
    // slots; the focus then stays where it is.
    const QModelIndex at = cxgdConsumeWorker->model()->index(aRow, aColumn);
    if (!at.isValid())
        return;
    // The view gets the focus before the cell becomes current, because that change can open the
    // cell's editor, which must then keep the focus.
    view->setFocus();
    view->setCurrentIndex(at);
}

// Called by eventFilter when the key goes down, despite its name. F1 and F6 lead to the same box
// and differ only in the kind of number it takes. The result tells whether the key was one of the
// six.
bool TWorkerInputConsumeForm::FormKeyUp(int aKey)
{
    switch (aKey) {
    case Qt::Key_F1:
        rbHandBrand->setChecked(true);
        focusBox(edtHandBrandID);
        return true;
    case Qt::Key_F2:
        focusSlot(0, kWicSlotWorker);
        // With no slots there is no cell to go to, so the grid itself takes the focus.
        if (!cxgdConsumeWorker->view()->currentIndex().isValid())
            cxgdConsumeWorker->view()->setFocus();
        return true;
    case Qt::Key_F3:
        focusBox(edtGoodsID);
        return true;
    case Qt::Key_F4:
        dbgGoods->view()->setFocus();
        return true;
    case Qt::Key_F5:
        bbtnInputClick();
        return true;
    case Qt::Key_F6:
        rbReceiveID->setChecked(true);
        focusBox(edtHandBrandID);
        return true;
    default:
        return false;
    }
}

// An empty box leaves the loaded bill alone. Otherwise the display is refreshed whether or not a
// bill was found, and a failed search brings the user back to the box.
void TWorkerInputConsumeForm::edtHandBrandIDExit()
{
    const QString text = wicHalfWidth(edtHandBrandID->text()).trimmed();
    if (text.isEmpty())
        return;
    const bool loaded = m_logic.LoadBill(BillKind(), text);
    refreshBill();
    if (!loaded)
        focusBox(edtHandBrandID);
}

// Falls back to the first row when no row is current, and returns an empty string when the filter
// leaves no rows. Column 0 is F_ID.
QString TWorkerInputConsumeForm::currentGoodsID() const
{
    TDataSetModel* model = dbgGoods->model();
    if (model->rowCount() == 0)
        return QString();
    const QModelIndex current = dbgGoods->view()->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    return model->cellText(row, 0);
}

// Completes the typed text with the item listed for it. If "1" is typed and the current row is
// item "101", the box becomes "101"; when nothing is listed, the typed text itself is checked. An
// empty box counts as fine. aToGoodsList skips the message, since the user is on the way to the
// list to choose. False means the focus went back to the box.
bool TWorkerInputConsumeForm::edtGoodsIDExit(bool aToGoodsList)
{
    const QString text = wicHalfWidth(edtGoodsID->text()).trimmed();
    if (text.isEmpty())
        return true;
    const QString listed = currentGoodsID();
    if (!listed.isEmpty())
        edtGoodsID->setText(listed);
    const QString id = edtGoodsID->text().trimmed();
    if (!aToGoodsList && !m_logic.IsGoodsID(id)) {
        MsgBox(u"您输入的项目编号不存在,请检查!"_s, MB::ICONINFORMATION);
        focusBox(edtGoodsID);
        return false;
    }
    // Leaving the box again on the same item keeps the technicians typed.
    if (m_logic.IsGoodsID(id) && id != m_logic.SlotsGoodsID()) {
        m_logic.PrepareConsumeWorkers(id);
        // A save stopped for missing workers leaves the grid showing empty slots only; the new
        // item's slots must all be visible.
        cxgdConsumeWorker->model()->setFilterText(QString());
        refreshSlots();
    }
    return true;
}

// Filters the list by the typed text and the ticked types, then makes the first match current, so
// that Enter or leaving the box takes it. The row change this raises does not write into the box,
// because dbgGoodsCellClick ignores it while the list lacks the focus.
void TWorkerInputConsumeForm::edtGoodsIDChange()
{
    const QString filter =
        m_logic.FilterGoods(wicHalfWidth(edtGoodsID->text()).trimmed(), CheckedGoodsTypes1());
    dbgGoods->model()->setFilterText(filter);
    if (dbgGoods->model()->rowCount() > 0)
        dbgGoods->view()->setCurrentIndex(dbgGoods->model()->index(0, 0));
}

void TWorkerInputConsumeForm::cxccbGoodsType1PropertiesChange()
{
    edtGoodsIDChange();
}

void TWorkerInputConsumeForm::dbgGoodsCellClick()
{
    // Only what the technician does in the list copies the item, not the list's own filtering.
    if (!dbgGoods->view()->hasFocus())
        return;
    takeListedGoods();
}

void TWorkerInputConsumeForm::takeListedGoods()
{
    const QString id = currentGoodsID();
    if (id.isEmpty())
        return;
    // setText does not raise textEdited, so the list keeps its filter and the user can go on
    // moving through it.
    edtGoodsID->setText(id);
    // The slots follow the item chosen in the list, as they follow the box when it is left.
    if (m_logic.IsGoodsID(id) && id != m_logic.SlotsGoodsID()) {
        m_logic.PrepareConsumeWorkers(id);
        cxgdConsumeWorker->model()->setFilterText(QString());
        refreshSlots();
    }
}

bool TWorkerInputConsumeForm::dbgGoodsKey(int aKey)
{
    // 8 moves up and 2 moves down, as on a number pad; any other key is left to the caller.
    const int step = aKey == Qt::Key_8 ? -1 : aKey == Qt::Key_2 ? 1 : 0;
    if (step == 0)
        return false;
    TDataSetModel* model = dbgGoods->model();
    const QModelIndex current = dbgGoods->view()->currentIndex();
    // The row stops at both ends: in a list of five, 2 on row 4 stays on row 4 and 8 on row 0
    // stays on row 0. The inner max keeps the upper bound at 0 for an empty list, as std::clamp
    // needs a range that is not reversed.
    const int row = std::clamp((current.isValid() ? current.row() : 0) + step, 0,
                               std::max(0, model->rowCount() - 1));
    if (model->rowCount() > 0)
        dbgGoods->view()->setCurrentIndex(model->index(row, 0));
    takeListedGoods();
    return true;
}

// Hands one typed number to the logic and decides where the focus goes. WorkerRecNo is 0 at rest,
// -1 while the last slot is being filled, and the slot's number after a refusal. With three slots,
// "15" in row 2 sets -1; if accepted, the focus goes to the save button and the value returns to
// 0. If refused, it becomes 3 and the cell gets the focus again; the next accepted number then
// leads to the named cell.
void TWorkerInputConsumeForm::ConsumeWorkerEntered(int aRow, const QString& aText)
{
    const int rows = cxgdConsumeWorker->model()->rowCount();
    const bool last = aRow == rows - 1;
    const QString text = wicHalfWidth(aText).trimmed();
    if (last && !text.isEmpty() && WorkerRecNo == 0)
        WorkerRecNo = -1;
    // The model shows the slots in the dataset's order: its row is the slot's number.
    const bool accepted = m_logic.SetSlotWorker(aRow + 1, text);
    refreshSlots();
    // An empty number has already been passed on above. Only in the last slot does it move the
    // focus, so a slot can be left blank on the way down.
    if (text.isEmpty()) {
        WorkerRecNo = 0;
        if (last)
            bbtnInput->setFocus();
        return;
    }
    if (accepted) {
        if (WorkerRecNo == -1)
            bbtnInput->setFocus();
        else
            focusSlot(aRow, kWicSlotNamed);
        WorkerRecNo = 0;
        return;
    }
    WorkerRecNo = aRow + 1;
    focusSlot(aRow, kWicSlotWorker);
}

// An entry leaves the queue before it is worked on, so one that fails is not taken twice. Handling
// an entry moves the focus and may add another; the loop takes that one as well.
void TWorkerInputConsumeForm::takePendingEntries()
{
    while (!m_pendingEntries.isEmpty()) {
        const auto [row, text] = m_pendingEntries.takeFirst();
        ConsumeWorkerEntered(row, text);
    }
}

void TWorkerInputConsumeForm::ConsumeWorkerNamedClicked(int aRow)
{
    TClientDataSet& slotRows = m_logic.cdsConsumeWorker;
    // The click arrives through a timer, and the slots may have been replaced by then, so the row
    // is checked again.
    if (aRow < 0 || aRow >= slotRows.RecordCount())
        return;
    slotRows.SetRecNo(aRow + 1);
    // The state before the click: a 1 is unticked and the focus stays, a 0 is ticked and the focus
    // moves on. If the logic refuses, nothing changes.
    const bool named = slotRows.FieldByName(u"F_ISNAMED")->AsInteger() == 1;
    if (!m_logic.SetSlotNamed(aRow + 1, !named))
        return;
    refreshSlots();
    // Ticked: on to the next slot's number, or to "录单F5" after the last.
    if (!named) {
        if (aRow + 1 < slotRows.RecordCount())
            focusSlot(aRow + 1, kWicSlotWorker);
        else
            bbtnInput->setFocus();
    }
}

// Enter goes down the number cells and skips the named ones. With three slots, row 0 leads to row
// 1 and row 2 leads to the save button; without slots or a current cell it goes straight to the
// button.
bool TWorkerInputConsumeForm::slotKey(int aKey)
{
    if (aKey != Qt::Key_Return && aKey != Qt::Key_Enter)
        return false;
    QTableView* view = cxgdConsumeWorker->view();
    const QModelIndex current = view->currentIndex();
    const int rows = cxgdConsumeWorker->model()->rowCount();
    if (!current.isValid() || rows == 0) {
        bbtnInput->setFocus();
        return true;
    }
    if (current.row() + 1 < rows)
        focusSlot(current.row() + 1, kWicSlotWorker);
    else
        bbtnInput->setFocus();
    return true;
}

// A cell editor sits several levels below the grid, inside the view's viewport, so the whole chain
// of parents is searched.
bool TWorkerInputConsumeForm::isInSlotGrid(QObject* aObject) const
{
    for (QObject* o = aObject; o; o = o->parent()) {
        if (o == cxgdConsumeWorker)
            return true;
    }
    return false;
}

// Saves the line and puts the focus on whatever needs correcting. It is reached by the button, by
// F5 and by Enter on the button, and returns the step at which the save ended.
TWorkerInputConsumeLogic::SaveStep TWorkerInputConsumeForm::bbtnInputClick()
{
    using Step = TWorkerInputConsumeLogic::SaveStep;
    // A number still in its cell editor, or just left there, is taken first.
    QWidget* focused = QApplication::focusWidget();
    // F5 can arrive while a number is still being typed. Moving the focus closes the editor, which
    // puts its text into the queue that the next call empties; without this the save would miss
    // that number.
    if (focused && focused != cxgdConsumeWorker->view() && isInSlotGrid(focused))
        bbtnInput->setFocus();
    takePendingEntries();
    cxgdConsumeWorker->model()->setFilterText(QString());
    const auto r =
        m_logic.SaveConsumeLine(BillKind(), wicHalfWidth(edtHandBrandID->text()),
                                wicHalfWidth(edtGoodsID->text()), cbAwokeNoWorker->isChecked());
    // Refreshed for every outcome, since the logic may have changed the bill or the slots even
    // when nothing was saved.
    refreshBill();
    refreshSlots();
    switch (r.Step) {
    case Step::NoBillText:
    case Step::NoOpenBill:
        focusBox(edtHandBrandID);
        break;
    case Step::NoWorkerStop:
        // The slots without technician stay on view until the next save.
        cxgdConsumeWorker->model()->setFilterText(u"F_WORKERID is null"_s);
        cxgrdConsume->view()->setFocus();
        break;
    case Step::NoGoods:
    case Step::UnknownGoods:
        focusBox(edtGoodsID);
        break;
    case Step::Refused:
        break;
    case Step::Saved:
        // Ready for the next technician before anything else can fail.
        edtHandBrandID->clear();
        edtGoodsID->clear();
        // Clearing the box in code does not raise textEdited, so the list is brought back to its
        // full view for the ticked types here.
        edtGoodsIDChange();
        edtHandBrandID->setFocus();
        // Printing is guarded on its own: the line is already stored, so trouble with the printer
        // must not look like a failed save.
        if (cbPrint->isChecked())
            runGuarded(u"TWorkerInputConsumeForm.PrintConsumeLine"_s,
                       [&] { m_logic.PrintConsumeLine(r.LineID, PrintPages()); });
        break;
    }
    return r.Step;
}

// Prints the line selected in the grid, or the first one when none is selected. The id is read
// through the model's own cursor, whose record order is the one on screen; view row 0 is record 1.
void TWorkerInputConsumeForm::mmiPrintClick()
{
    TClientDataSet& lines = m_logic.cdsConsume;
    if (!lines.Active() || lines.IsEmpty())
        return;
    const QModelIndex current = cxgrdConsume->view()->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    TDataSetModel* model = cxgrdConsume->model();
    model->cursor().SetRecNo(row + 1);
    const QString id = model->cursor().FieldByName(u"F_ID")->AsString();
    m_logic.PrintConsumeLine(id, PrintPages());
}

void TWorkerInputConsumeForm::spbtnSetupClick()
{
    // isHidden tells whether the panel itself was hidden, whatever the state of the window around
    // it. The arrow points down while the panel is open.
    const bool show = pnlSetup->isHidden();
    pnlSetup->setVisible(show);
    spbtnSetup->setText(show ? u"∨"_s : u"∧"_s);
}

// Sees the events of the watched controls before they do; returning true keeps an event from its
// control. Function keys are tested first and work everywhere, then 8 and 2 in the item list, then
// Enter according to the control, and last the loss of focus by the two boxes.
bool TWorkerInputConsumeForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    const QEvent::Type type = aEvent->type();
    // The function keys act as they go down: a cell editor, which has no filter of ours,
    // passes the press on to its grid but keeps the release.
    if (type == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(aEvent)->key();
        if (key >= Qt::Key_F1 && key <= Qt::Key_F6)
            return true;
    }
    if (type == QEvent::KeyPress) {
        const auto* keyEvent = static_cast<QKeyEvent*>(aEvent);
        const int key = keyEvent->key();
        if (key >= Qt::Key_F1 && key <= Qt::Key_F6) {
            // Holding a key down acts once, so a long press on F5 does not save repeatedly; the
            // repeats are still swallowed.
            if (!keyEvent->isAutoRepeat())
                runGuarded(u"TWorkerInputConsumeForm.FormKeyUp"_s, [&] { FormKeyUp(key); });
            return true;
        }
        // Only the item list treats these digits as movement; in the boxes they are typed as
        // usual.
        if (aWatched == dbgGoods->view() && (key == Qt::Key_8 || key == Qt::Key_2))
            return dbgGoodsKey(key);
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The slot grid and its cell editor handle Enter themselves.
            if (aWatched == cxgdConsumeWorker->view())
                return slotKey(key);
            if (isInSlotGrid(aWatched))
                return false;
            // Enter is turned into a save here, since the button is not set up to react to it as a
            // default button.
            if (aWatched == bbtnInput) {
                runGuarded(u"TWorkerInputConsumeForm.bbtnInputClick"_s,
                           [this] { bbtnInputClick(); });
                return true;
            }
            if (aWatched == dbgGoods->view()) {
                runGuarded(u"TWorkerInputConsumeForm.dbgGoodsKeyUp"_s, [this] {
                    const QString id = currentGoodsID();
                    // The listed item replaces whatever was typed, then passes through the same
                    // check as leaving the box. The first slot gets the focus only if the item is
                    // accepted.
                    if (!id.isEmpty())
                        edtGoodsID->setText(id);
                    if (edtGoodsIDExit(false))
                        focusSlot(0, kWicSlotWorker);
                });
                return true;
            }
            // Enter leaves the boxes for what comes next: the item, then its technicians.
            if (aWatched == edtHandBrandID || aWatched == edtGoodsID) {
                runGuarded(u"TWorkerInputConsumeForm.Exit"_s, [&] {
                    // The steps below move the focus and may show a message, which makes the box
                    // lose the focus. The flag keeps the FocusOut branch from handling the same
                    // leaving a second time.
                    m_inExit = true;
                    // The destructor resets the flag on every way out, including the early return
                    // below and an exception; a flag left set would switch off the handling of
                    // lost focus.
                    struct Done
                    {
                        bool& flag;
                        ~Done() { flag = false; }
                    } done{m_inExit};
                    if (aWatched == edtHandBrandID) {
                        // Enter in an empty box moves on to the item, while a typed number that
                        // finds no bill keeps the user in the box.
                        const bool empty = edtHandBrandID->text().trimmed().isEmpty();
                        edtHandBrandIDExit();
                        if (!empty && !m_logic.HasBill())
                            return;
                        focusBox(edtGoodsID);
                    } else if (edtGoodsIDExit(false)) {
                        if (cxgdConsumeWorker->model()->rowCount() > 0)
                            focusSlot(0, kWicSlotWorker);
                        else
                            bbtnInput->setFocus();
                    }
                });
                return true;
            }
            // In the other controls Enter works like Tab. Item views are left out so that they
            // keep their own handling of the key.
            if (qobject_cast<QWidget*>(aWatched) && !qobject_cast<QAbstractItemView*>(aWatched)) {
                focusNextChild();
                return true;
            }
        }
    }
    if (type == QEvent::FocusOut && (aWatched == edtHandBrandID || aWatched == edtGoodsID)) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(aEvent)->reason();
        // A message box or a menu taking the focus is no leaving of the box.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !m_inExit) {
            // Read now, because the focus may have moved again by the time the timer fires. Going
            // to the item list means the item is still being chosen, so an incomplete number is no
            // error.
            const bool toList = QApplication::focusWidget() == dbgGoods->view();
            QLineEdit* box = static_cast<QLineEdit*>(aWatched);
            // The check waits until the focus change is complete, since it may show a message or
            // move the focus itself. If a wrong bill number pulls the focus back out of the item
            // box, m_inExit keeps that box from being checked in turn.
            QTimer::singleShot(0, this, [this, box, toList] {
                m_inExit = true;
                runGuarded(u"TWorkerInputConsumeForm.Exit"_s, [&] {
                    if (box == edtHandBrandID)
                        edtHandBrandIDExit();
                    else
                        edtGoodsIDExit(toList);
                });
                m_inExit = false;
            });
        }
    }
    // A FocusOut is passed on as well, so the box still does its own work on losing the focus.
    return TBaseForm::eventFilter(aWatched, aEvent);
}
