/*
 * Adds, lists and removes the coupons of the bill being paid. The coupons live in datasets shared
 * with the cash desk, reached through billCoupons and billCouponClone, while m_items is this
 * window's own copy of the bill's lines. btnAddClick sends an entry down one of two paths: a
 * coupon found in the store is copied into both shared datasets, and one made up by type goes into
 * the list alone under a temporary key. After an add or a delete the bill is recalculated first,
 * and the item box and coupon grid are then rebuilt from the datasets.
 */
#include "InputTicketFrm.h"
#include "InputTicketLogic.h"

#include "MemberGateway.h"

#include "AppInfo.h"
#include "GuardedConnect.h"
#include "IniSetting.h"
#include "Kiv.CashBehavior.Calc.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "TicketRecord.h"
#include "WindowServices.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"

#include "DateTime.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <QHash>
#include <QSet>

using namespace Qt::StringLiterals;

namespace input_ticket_frm {

using Flag = IniSetting<IniKind::Boolean>;
constexpr QStringView kIni = u"GridIni/InputTicketFrom.ini";
constexpr QStringView kSection = u"TInputTicketFrom";
// showEvent reads these four and done writes them back. The third argument is the key in the file,
// so changing it loses the choice a station has saved.
constexpr Flag kByNumber{kIni, kSection, u"rbNumber.Checked", true};
constexpr Flag kByItem{kIni, kSection, u"cbItem.Checked", false};
constexpr Flag kFilterSmall{kIni, kSection, u"cbFilterSmall.Checked", false};
constexpr Flag kAutoBest{kIni, kSection, u"cbAutoBest.Checked", false};

QString itfFolder()
{
    return stationFolder() + u'/';
}

QString itfText(const TClientDataSet& aRow, QStringView aField)
{
    return TInputTicketLogic::Text(aRow, aField);
}

int itfInteger(const TClientDataSet& aRow, QStringView aField, int aNull = 0)
{
    return TInputTicketLogic::Integer(aRow, aField, aNull);
}

Currency itfMoney(const TClientDataSet& aRow, QStringView aField)
{
    return TInputTicketLogic::Money(aRow, aField);
}

// Accepts null and a closed dataset, so callers can pass a lookup's result straight in and rely on
// a current row when it is true.
bool itfRows(const TClientDataSet* d)
{
    return d && d->Active() && !d->IsEmpty();
}

// Completes a half-finished edit or insert, so that a following Append or close starts from a
// dataset at rest. Null and closed datasets are passed over.
void itfPost(TClientDataSet* d)
{
    if (d && d->Active() && d->State() != TDataSetState::dsBrowse)
        d->Post();
}

void itfInfo(const QString& aText)
{
    MsgBox(aText, msgBoxCaption(), MB::OK | MB::ICONINFORMATION);
}

bool itfAsk(const QString& aText)
{
    // The second button is the default one, so a stray Enter answers No.
    return MsgBox(aText, msgBoxCaption(), MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) == IDYES;
}

void itfSetField(TClientDataSet& d, QStringView aField, const OleVariant& aValue)
{
    // A field the dataset lacks is skipped without an error, and a null value clears the field.
    if (TField* f = d.FindField(aField)) {
        if (aValue.isNull())
            f->Clear();
        else
            f->SetValue(aValue);
    }
}

// The bill's lines as the item box offers them.
void itfCreateItems(TClientDataSet& d)
{
    // The fields are defined on the first call only. Later calls empty the rows and keep the
    // structure.
    if (d.Active()) {
        d.EmptyDataSet();
        return;
    }
    d.AddFieldDef(u"F_ID"_s, ftString, 20, true);
    d.AddFieldDef(u"F_PRICE"_s, ftCurrency);
    d.AddFieldDef(u"F_AMOUNT"_s, ftInteger);
    d.AddFieldDef(u"F_GoodsID"_s, ftString, 200);
    d.AddFieldDef(u"F_GoodsName"_s, ftString, 200);
    d.AddFieldDef(u"F_GOODSTYPE1NAME"_s, ftString, 50);
    d.AddFieldDef(u"F_TICKETMONEY"_s, ftCurrency);
    d.CreateDataSet();
}

QStandardItem* itfCell(const QString& aText)
{
    auto* item = new QStandardItem(aText);
    item->setEditable(false);
    return item;
}

// Walks a shared dataset itself (a clone would not carry its looked-up fields) and puts its
// cursor back.
template <class F> void itfWalk(TClientDataSet& d, F&& aVisit)
{
    const bool empty = d.IsEmpty();
    // A bookmark can be taken only where there is a row. It is checked again afterwards, since it
    // is worthless once its row is gone.
    const TBookmark mark = empty ? TBookmark() : d.GetBookmark();
    d.DisableControls();
    // The visitor gets the live dataset and must leave its cursor alone, because this loop does
    // the stepping. With the controls disabled, bound views do not follow the walk.
    for (d.First(); !d.Eof(); d.Next())
        aVisit(d);
    if (!empty && d.BookmarkValid(mark))
        d.GotoBookmark(mark);
    d.EnableControls();
}

bool itfIsEnter(QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace input_ticket_frm

using namespace input_ticket_frm;

// Builds and connects the widgets first and then loads the data. The user's saved choices are
// applied later, in showEvent, when the handlers they set off have their widgets and rows.
TInputTicketFrom::TInputTicketFrom(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"InputTicketFrom"_s);
    setWindowTitle(u"消费券"_s);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QFont big = font();
    big.setPixelSize(16);

    rbNumber = new QRadioButton(u"券号(&1)"_s, this);
    rbNumber->setObjectName(u"rbNumber"_s);
    rbNew = new QRadioButton(u"新增(&2)"_s, this);
    rbNew->setObjectName(u"rbNew"_s);
    edtNumber = new QLineEdit(this);
    edtNumber->setObjectName(u"edtNumber"_s);
    edtNumber->setFont(big);
    edtNumber->setMaxLength(50);
    edtNumber->setPlaceholderText(u"消费券号 / 姓名 / 卡号 / 电话"_s);
    cbbType = new QComboBox(this);
    cbbType->setObjectName(u"cbbType"_s);
    cbbType->setFont(big);
    cbbType->setMinimumWidth(200);
    edtAmount = new QLineEdit(this);
    edtAmount->setObjectName(u"edtAmount"_s);
    edtAmount->setFont(big);
    cbItem = new QCheckBox(u"抵券消费项目"_s, this);
    cbItem->setObjectName(u"cbItem"_s);
    cbbItem = new QComboBox(this);
    cbbItem->setObjectName(u"cbbItem"_s);
    cbbItem->setFont(big);
    cbbItem->setMinimumWidth(260);
    // The item box drops down a four-column table. The cell in column 0 also carries the line's
    // F_ID as data, which ItemID reads back.
    m_itemModel = new QStandardItemModel(0, 4, this);
    m_itemModel->setHorizontalHeaderLabels({u"消费项目"_s, u"现价"_s, u"数量"_s, u"券金额"_s});
    auto* itemView = new QTableView(cbbItem);
    itemView->setSelectionBehavior(QAbstractItemView::SelectRows);
    itemView->verticalHeader()->hide();
    itemView->horizontalHeader()->setStretchLastSection(true);
    itemView->setMinimumWidth(420);
    cbbItem->setModel(m_itemModel);
    cbbItem->setView(itemView);
    cbbItem->setModelColumn(0);
    btnAdd = new QPushButton(u"添加(&A)"_s, this);
    btnAdd->setObjectName(u"btnAdd"_s);
    btnSet = new QPushButton(u"设置"_s, this);
    btnSet->setObjectName(u"btnSet"_s);

    pnlSet = new QGroupBox(u"设置"_s, this);
    pnlSet->setObjectName(u"pnlSet"_s);
    cbFilterSmall = new QCheckBox(u"过滤小项目"_s, pnlSet);
    cbFilterSmall->setObjectName(u"cbFilterSmall"_s);
    cbAutoBest = new QCheckBox(u"自动选最优项目"_s, pnlSet);
    cbAutoBest->setObjectName(u"cbAutoBest"_s);
    auto* setLayout = new QHBoxLayout(pnlSet);
    setLayout->addWidget(cbFilterSmall);
    setLayout->addWidget(cbAutoBest);
    setLayout->addStretch();
    pnlSet->hide();

    grdTicket = new QTableView(this);
    grdTicket->setObjectName(u"grdTicket"_s);
    // The cell in the first column carries the coupon's F_ID as data. DeleteCoupon finds the
    // coupon by it, because the cell's text is the name of the bill line.
    m_couponModel = new QStandardItemModel(0, 5, this);
    m_couponModel->setHorizontalHeaderLabels(
        {TicketRecord::caption(u"F_ConsumeID"), TicketRecord::caption(u"F_SNID"),
         TicketRecord::caption(u"F_TYPE"), TicketRecord::caption(u"F_MONEY"),
         TicketRecord::caption(u"F_CLIENTID")});
    grdTicket->setModel(m_couponModel);
    grdTicket->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdTicket->setSelectionMode(QAbstractItemView::SingleSelection);
    grdTicket->verticalHeader()->hide();
    grdTicket->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grdTicket->installEventFilter(this);

    lblTotal = new QLabel(this);
    lblTotal->setObjectName(u"lblTotal"_s);
    lblRebate = new QLabel(this);
    lblRebate->setObjectName(u"lblRebate"_s);
    for (QLabel* l : {lblTotal, lblRebate}) {
        QFont f = big;
        f.setBold(true);
        l->setFont(f);
    }
    btnOK = new QPushButton(u"确定(&S)"_s, this);
    btnOK->setObjectName(u"btnOK"_s);
    btnDelete = new QPushButton(u"删除(&D)"_s, this);
    btnDelete->setObjectName(u"btnDelete"_s);
    for (QPushButton* b : {btnAdd, btnSet, btnOK, btnDelete}) {
        b->setMinimumSize(96, 34);
        // Enter belongs to the boxes: each adds or hands on.
        b->setAutoDefault(false);
    }
    for (QWidget* w : {static_cast<QWidget*>(edtNumber), static_cast<QWidget*>(cbbType),
                       static_cast<QWidget*>(edtAmount), static_cast<QWidget*>(cbbItem)})
        w->installEventFilter(this);
    // The drop-down list receives its own keys and mouse presses, so it needs the filter as well
    // as the box.
    itemView->installEventFilter(this);

    auto* entry = new QGridLayout;
    entry->addWidget(rbNumber, 0, 0);
    entry->addWidget(edtNumber, 0, 1, 1, 3);
    entry->addWidget(rbNew, 1, 0);
    entry->addWidget(cbbType, 1, 1);
    entry->addWidget(new QLabel(u"金额/折扣%:"_s, this), 1, 2);
    entry->addWidget(edtAmount, 1, 3);
    entry->addWidget(cbItem, 2, 0);
    entry->addWidget(cbbItem, 2, 1, 1, 3);
    entry->setColumnStretch(1, 2);
    entry->setColumnStretch(3, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(btnAdd);
    side->addWidget(btnSet);
    side->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(entry, 1);
    top->addLayout(side);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(u"总金额："_s, this));
    bottom->addWidget(lblTotal);
    bottom->addSpacing(24);
    bottom->addWidget(new QLabel(u"折扣%："_s, this));
    bottom->addWidget(lblRebate);
    bottom->addStretch();
    bottom->addWidget(btnOK);
    bottom->addWidget(btnDelete);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(pnlSet);
    layout->addWidget(grdTicket, 1);
    layout->addLayout(bottom);
    resize(760, 520);

    guardedConnect(btnAdd, &QPushButton::clicked, this, &TInputTicketFrom::btnAddClick);
    guardedConnect(btnOK, &QPushButton::clicked, this, &TInputTicketFrom::btnOKClick);
    guardedConnect(btnDelete, &QPushButton::clicked, this, [this] { DeleteCoupon(true); });
    guardedConnect(btnSet, &QPushButton::clicked, this, &TInputTicketFrom::ToggleSettings);
    // The two radio buttons exclude each other, so rbNumber toggles whichever of them is pressed,
    // and one connection serves both.
    guardedConnect(rbNumber, &QRadioButton::toggled, this, [this](bool on) {
        SetNumberMode(on);
        FocusNextInput();
    });
    guardedConnect(cbItem, &QCheckBox::toggled, this, [this] {
        UpdateTabStops();
        FocusNextInput();
    });
    // Connected to clicked, which setChecked does not emit. That is why showEvent calls
    // FilterSmallItems itself after restoring the box.
    guardedConnect(cbFilterSmall, &QCheckBox::clicked, this, &TInputTicketFrom::FilterSmallItems);
    guardedConnect(cbAutoBest, &QCheckBox::toggled, this, [this](bool on) { IsStopAuto = !on; });

    LoadCouponWindow();
}

TInputTicketFrom::~TInputTicketFrom()
{
    // The type dataset is shared with the rest of the program, so the filter set by
    // LoadCouponWindow has to be taken off again when the window goes.
    if (TClientDataSet* t = types()) {
        t->SetFiltered(false);
        t->SetFilter(QString());
    }
}

void TInputTicketFrom::InstallGateway()
{
    // The window lives on the stack and runs modally, so its destructor, and with it the removal
    // of the type filter, runs as soon as the user closes it.
    memberGateway().ApplyCoupons = [](QWidget* aOwner) {
        TInputTicketFrom window(aOwner);
        window.exec();
    };
}

// The dataset of the running cash behaviour comes first and the data module's is the fallback. The
// result is null when neither exists. billCouponClone follows the same order.
TClientDataSet* TInputTicketFrom::billCoupons() const
{
    TClientDataSet* t = TCashBaseBehavior::TicketEditCds();
    return t ? t : (CdsDSSM ? CdsDSSM->cdsTicketEdit : nullptr);
}

TClientDataSet* TInputTicketFrom::billCouponClone() const
{
    TClientDataSet* t = TCashBaseBehavior::TicketCloneCds();
    return t ? t : (CdsDSSM ? CdsDSSM->cdsTicketClone : nullptr);
}

TClientDataSet* TInputTicketFrom::types() const
{
    return BaseDSSM ? BaseDSSM->cdsT_TICKETTYPE : nullptr;
}

void TInputTicketFrom::LoadCouponWindow()
{
    DefaultTeaType = gShopWorkerQueueParameter.DefaultTeaType;
    DefaultConsumeSpiceType = gShopWorkerQueueParameter.DefaultConsumeSpiceType;
    // The filter has to be set before FillTypeBox below, which fills the box from this dataset.
    if (TClientDataSet* t = types(); t && t->Active()) {
        t->SetFilter(TicketRecord::offeredTypesFilter(gShopID));
        t->SetFiltered(true);
        t->First();
    }
    // A closed list is opened here, because AppendBillCoupon gives up on one that is not active. A
    // list that already has fields keeps its own layout, and one without takes the layout of
    // EmptyList.
    if (TClientDataSet* list = billCoupons(); list && !list->Active()) {
        if (list->FieldCount() > 0)
            list->CreateDataSet();
        else
            list->SetData(TInputTicketLogic::EmptyList());
    }
    // The counter starts over with each window. Keys left on the bill by an earlier window are
    // stepped past in AppendBillCoupon.
    TicketAutoId = TicketRecord::kFirstTemporaryKey;
    m_types.SetData(TInputTicketLogic::CouponTypes());
    if (CdsDSSM && CdsDSSM->cdsGoodsType1->Active())
        m_goodsTypes.CloneCursor(CdsDSSM->cdsGoodsType1, true);
    if (CdsDSSM && CdsDSSM->cdsGoods->Active())
        m_goods.CloneCursor(CdsDSSM->cdsGoods, true);
    FillTypeBox();
    // The lines come before the coupons, because FillCouponGrid takes the names of the bill lines
    // from m_items.
    LoadItems();
    FilterSmallItems();
    FillCouponGrid();
    ShowCouponTotals();
}

void TInputTicketFrom::showEvent(QShowEvent* aEvent)
{
    TBaseForm::showEvent(aEvent);
    const QString f = itfFolder();
    const bool byNumber = kByNumber.read(f);
    (byNumber ? rbNumber : rbNew)->setChecked(true);
    cbItem->setChecked(kByItem.read(f));
    cbFilterSmall->setChecked(kFilterSmall.read(f));
    cbAutoBest->setChecked(kAutoBest.read(f));
    // Set by hand, because the toggled handler does not run when the box already has the saved
    // state. SetNumberMode is called below for the same reason.
    IsStopAuto = !cbAutoBest->isChecked();
    SetNumberMode(byNumber);
    if (cbFilterSmall->isChecked())
        FilterSmallItems();
    FocusNextInput();
}

void TInputTicketFrom::done(int aResult)
{
    const QString f = itfFolder();
    // Accepting, rejecting and closing a QDialog lead through done, so the choices are saved
    // whichever way the window goes. A failed write must not escape, or the base call below would
    // not run and the window would stay open.
    try {
        kByNumber.write(f, rbNumber->isChecked());
        kByItem.write(f, cbItem->isChecked());
        kFilterSmall.write(f, cbFilterSmall->isChecked());
        kAutoBest.write(f, cbAutoBest->isChecked());
    } catch (const std::exception&) {
        // The station's settings folder is read-only: the window keeps its defaults.
    }
    TBaseForm::done(aResult);
}

void TInputTicketFrom::SetNumberMode(bool aByNumber)
{
    // Switching the button emits toggled, which calls this method again. By then the button agrees
    // with aByNumber, so the inner call does not switch again and the nesting ends there.
    if (rbNumber->isChecked() != aByNumber)
        (aByNumber ? rbNumber : rbNew)->setChecked(true);
    if (aByNumber) {
        edtAmount->clear();
        edtAmount->setEnabled(false);
        cbbType->setEnabled(false);
        edtNumber->setEnabled(true);
    } else {
        // The side not in use is cleared as well as disabled. AddCouponByType passes on the text
        // of the number box, so a leftover number would end up on a coupon of another kind.
        edtNumber->clear();
        edtNumber->setEnabled(false);
        cbbType->setEnabled(true);
        edtAmount->setEnabled(true);
    }
    UpdateTabStops();
}

bool TInputTicketFrom::NumberMode() const
{
    return rbNumber->isChecked();
}

void TInputTicketFrom::UpdateTabStops()
{
    const bool byNumber = rbNumber->isChecked();
    // A box that does not apply takes no focus, so Tab goes past it. In number mode with the item
    // box unticked, Tab skips the amount and the item list.
    cbbItem->setFocusPolicy(cbItem->isChecked() ? Qt::StrongFocus : Qt::NoFocus);
    cbbItem->setEnabled(cbItem->isChecked());
    edtNumber->setFocusPolicy(byNumber ? Qt::StrongFocus : Qt::NoFocus);
    edtAmount->setFocusPolicy(byNumber ? Qt::NoFocus : Qt::StrongFocus);
    const bool none = !cbItem->isChecked() && !byNumber && !edtAmount->isEnabled();
    cbItem->setFocusPolicy(none ? Qt::StrongFocus : Qt::ClickFocus);
}

// Goes to the item box while a coupon is to be bound to a line, otherwise to the box of the
// current mode. The number box is emptied on the way, so a caller that wants the typed text kept
// for correction sets the focus itself.
void TInputTicketFrom::FocusNextInput()
{
    if (cbItem->isChecked())
        cbbItem->setFocus();
    else if (rbNumber->isChecked()) {
        edtNumber->clear();
        edtNumber->setFocus();
    } else
        cbbType->setFocus();
}

void TInputTicketFrom::ToggleSettings()
{
    // isHidden reads the panel's own flag, so the answer does not depend on whether the window
    // around it is on screen.
    const bool show = pnlSet->isHidden();
    pnlSet->setVisible(show);
    btnSet->setText(show ? u"完成设置"_s : u"设置"_s);
}

void TInputTicketFrom::FillTypeBox()
{
    cbbType->clear();
    TClientDataSet* t = types();
    if (!itfRows(t))
        return;
    TClientDataSet walk;
    walk.CloneCursor(t, true, true);
    // An entry shows the type's name and carries its id, which SelectType looks up again.
    for (walk.First(); !walk.Eof(); walk.Next())
        cbbType->addItem(itfText(walk, u"F_NAME"), itfText(walk, u"F_ID"));
    cbbType->setCurrentIndex(cbbType->count() > 0 ? 0 : -1);
}

// On true, oType stands on the row of the chosen type, and callers read their fields straight from
// it. On false it is on no usable row and must not be read.
bool TInputTicketFrom::SelectType(TClientDataSet& oType) const
{
    const QString id = cbbType->currentData().toString();
    TClientDataSet* t = types();
    if (id.isEmpty() || !t || !t->Active())
        return false;
    oType.CloneCursor(t, true);
    // The filter is lifted on the clone alone. The shared dataset stays filtered to the types on
    // offer.
    oType.SetFiltered(false);
    for (oType.First(); !oType.Eof(); oType.Next())
        if (itfText(oType, u"F_ID") == id)
            return true;
    return false;
}

void TInputTicketFrom::LoadItems()
{
    itfCreateItems(m_items);
    TClientDataSet* consume = TCashBaseBehavior::ConsumeCds();
    if (!consume || !consume->Active())
        return;
    // Notes the line the bill stands on before the copy is made, so that the box can be set to it
    // at the end.
    const QString current = consume->IsEmpty() ? QString() : itfText(*consume, u"F_ID");
    itfWalk(*consume, [this](TClientDataSet& walk) {
        m_items.Append();
        m_items.FieldByName(u"F_ID")->SetAsString(itfText(walk, u"F_ID"));
        m_items.FieldByName(u"F_PRICE")->SetAsCurrency(itfMoney(walk, u"F_PRICE"));
        // The quantity is cut to a whole number: 2.5 is kept as 2.
        m_items.FieldByName(u"F_AMOUNT")
            ->SetAsInteger(int(itfMoney(walk, u"F_AMOUNT").truncated()));
        m_items.FieldByName(u"F_GoodsID")->SetAsString(itfText(walk, u"F_GOODSID"));
        m_items.FieldByName(u"F_GoodsName")->SetAsString(itfText(walk, u"F_GoodsName"));
        m_items.FieldByName(u"F_GOODSTYPE1NAME")->SetAsString(itfText(walk, u"F_GoodsType1Name"));
        m_items.FieldByName(u"F_TICKETMONEY")->SetAsCurrency(itfMoney(walk, u"F_TICKETMONEY"));
        m_items.Post();
    });
    // The bill's current line is the one offered first.
    FillItemBox();
    for (int r = 0; r < m_itemModel->rowCount(); ++r)
        if (m_itemModel->item(r, 0)->data().toString() == current)
            cbbItem->setCurrentIndex(r);
}

void TInputTicketFrom::FillItemBox()
{
    // Read before the rows are removed, since removing them loses the selection. The line is found
    // again by its id, as its row may have moved. With the item box unticked, ItemID is empty and
    // no row is chosen again.
    const QString chosen = ItemID();
    m_itemModel->removeRows(0, m_itemModel->rowCount());
    if (!m_items.Active())
        return;
    TClientDataSet walk;
    walk.CloneCursor(&m_items, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        QStandardItem* name = itfCell(itfText(walk, u"F_GoodsName"));
        name->setData(itfText(walk, u"F_ID"));
        m_itemModel->appendRow({name, itfCell(itfMoney(walk, u"F_PRICE").toString()),
                                itfCell(QString::number(itfInteger(walk, u"F_AMOUNT"))),
                                itfCell(itfMoney(walk, u"F_TICKETMONEY").toString())});
    }
    cbbItem->setCurrentIndex(-1);
    for (int r = 0; r < m_itemModel->rowCount(); ++r)
        if (!chosen.isEmpty() && m_itemModel->item(r, 0)->data().toString() == chosen)
            cbbItem->setCurrentIndex(r);
}

QString TInputTicketFrom::ItemID() const
{
    // A line is chosen only while the coupon is to be bound to one.
    const int r = cbItem->isChecked() ? cbbItem->currentIndex() : -1;
    // Covers both no selection and a row beyond the model. Callers take the empty string to mean
    // that the coupon is bound to no line.
    if (r < 0 || r >= m_itemModel->rowCount())
        return {};
    return m_itemModel->item(r, 0)->data().toString();
}

// The bill's lines name their subcategory, while coupon types and the parameter lists hold ids, so
// the name is translated here. The first match wins, and an unknown or empty name gives an empty
// id.
QString TInputTicketFrom::SubcategoryIdOf(const QString& aName) const
{
    if (!m_goodsTypes.Active() || aName.isEmpty())
        return {};
    TClientDataSet walk;
    // CloneCursor takes a pointer to non-const. The walk moves the clone's cursor and leaves
    // m_goodsTypes where it is.
    walk.CloneCursor(const_cast<TClientDataSet*>(&m_goodsTypes), true);
    for (walk.First(); !walk.Eof(); walk.Next())
        if (itfText(walk, u"F_NAME") == aName)
            return itfText(walk, u"F_ID");
    return {};
}

void TInputTicketFrom::FilterSmallItems()
{
    // Loads the full list again before dropping lines, so unticking the box brings back what an
    // earlier pass removed.
    LoadItems();
    if (!cbFilterSmall->isChecked())
        return;
    const QStringList spice = TInputTicketLogic::IdList(DefaultConsumeSpiceType);
    const QStringList tea = TInputTicketLogic::IdList(DefaultTeaType);
    QSet<QString> small;
    if (m_goods.Active()) {
        TClientDataSet walk;
        walk.CloneCursor(&m_goods, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            if (itfInteger(walk, u"F_ISSMALL") == 1)
                small.insert(itfText(walk, u"F_ID"));
    }
    // Delete leaves the cursor on the row that follows, so the loop steps on only when it keeps a
    // line. With lines A, B and C, deleting A makes B current, and a Next at that point would skip
    // B.
    for (m_items.First(); !m_items.Eof();) {
        const QString type = SubcategoryIdOf(itfText(m_items, u"F_GOODSTYPE1NAME"));
        // A line goes when its goods are marked small or its subcategory is on either list. A line
        // whose subcategory is not found can be dropped only by the small mark.
        const bool drop = small.contains(itfText(m_items, u"F_GoodsID")) ||
                          (!type.isEmpty() && (spice.contains(type) || tea.contains(type)));
        if (drop)
            m_items.Delete();
        else
            m_items.Next();
    }
    // LoadItems filled the box with the lines before they were thinned out, so it is filled once
    // more.
    FillItemBox();
}

// With no type chosen, the search runs with an empty subcategory and a value of zero.
void TInputTicketFrom::PickItem()
{
    QString subcategory;
    Currency value;
    TClientDataSet type;
    if (SelectType(type)) {
        subcategory = itfText(type, u"F_GoodsType1ID");
        value = itfMoney(type, u"F_MONEY");
    }
    const TInputTicketLogic::TPick pick = TInputTicketLogic::PickBestItem(
        m_items, subcategory, value, [this](const QString& n) { return SubcategoryIdOf(n); });
    // pick.row counts from 1, while the box counts from 0: row 3 is index 2, and 0 means that
    // nothing fits. This holds because FillItemBox lists the lines in the order of m_items.
    if (pick.row > 0)
        cbbItem->setCurrentIndex(pick.row - 1);
    else if (m_items.Active() && !m_items.IsEmpty()) {
        // No line fits: the box shows the last line's name and none is chosen.
        m_items.Last();
        cbbItem->setCurrentIndex(-1);
        cbbItem->setEditText(itfText(m_items, u"F_GoodsName"));
    }
}

void TInputTicketFrom::btnAddClick()
{
    // An open list without lines means there is nothing to set a coupon against.
    if (m_items.Active() && m_items.IsEmpty()) {
        itfInfo(u"未录入项目,无法使用消费券!"_s);
        return;
    }
    if (cbAutoBest->isChecked()) {
        // A line chosen by hand holds off one automatic pick. The flag is used up here, so the
        // next add picks for itself again.
        if (IsStopAuto)
            IsStopAuto = false;
        else
            PickItem();
    }
    if (rbNumber->isChecked())
        AddCouponByNumber();
    else
        AddCouponByType();
    // Runs after an abandoned entry too, so the grid and the item box match the bill in either
    // case.
    RecalcBillAndRefresh();
}

void TInputTicketFrom::AddCouponByNumber()
{
    if (grdTicket->hasFocus() || btnDelete->hasFocus())
        return;
    const QString typed = edtNumber->text().trimmed();
    if (typed.isEmpty()) {
        FocusNextInput();
        return;
    }
    bool moveOn = false;
    if (!FindCouponByNumber(typed, moveOn)) {
        // moveOn tells a failed search apart: false keeps the typed text, selected for correction,
        // and true clears it for the next entry.
        if (!moveOn) {
            edtNumber->setFocus();
            edtNumber->selectAll();
        } else
            FocusNextInput();
        return;
    }
    const QString typeID = itfText(m_found, u"F_TYPE");
    TClientDataSet type;
    bool gift = false;
    if (TClientDataSet* t = types(); t && t->Active()) {
        type.CloneCursor(t, true);
        // The filter is lifted because a coupon found by number may be of a type not on offer
        // here, and its gift mark is still needed.
        type.SetFiltered(false);
        for (type.First(); !type.Eof(); type.Next())
            if (itfText(type, u"F_ID") == typeID) {
                gift = itfInteger(type, u"F_ISGIFTVOUCHER") == 1;
                break;
            }
    }
    // A gift voucher has to be set against a particular line. ItemID is also empty while the item
    // box is unticked.
    if (gift && ItemID().isEmpty()) {
        itfInfo(u"请先选择抵券消费项目！"_s);
        cbbItem->setFocus();
        return;
    }
    if (!ItemID().isEmpty() && ConfirmItemCovered(ItemID()))
        return;
    const QString id = itfText(m_found, u"F_ID");
    const int kind = TInputTicketLogic::KindOf(types(), typeID);
    TClientDataSet* list = billCoupons();
    TClientDataSet* clone = billCouponClone();
    if (list)
        TakeFound(*list);
    if (clone) {
        // The clone may still be closed at the first coupon. It is opened the same way as the
        // bill's list in LoadCouponWindow, so that TakeFound has fields to write to.
        if (!clone->Active()) {
            if (clone->FieldCount() > 0)
                clone->CreateDataSet();
            else
                clone->SetData(TInputTicketLogic::EmptyList());
        }
        TakeFound(*clone);
    }
    // The line is bound in a second step, after TakeFound has restored change logging. The row
    // itself thus counts as already stored, and the binding as a change to it.
    for (TClientDataSet* d : {list, clone})
        if (d)
            BindFoundCoupon(*d, id, kind);
    TCashCalcBehavior::CalcConsumeRebate(u"-1"_s);
    TCashCalcBehavior::CalcConsumeSumPrice(u"-1"_s, false);
    ShowCouponTotals();
    FocusNextInput();
}

// Copies the row held in m_found into aList, matching fields by name. Fields that aList lacks, and
// those that are calculated or looked up there, are passed over.
void TInputTicketFrom::TakeFound(TClientDataSet& aList)
{
    itfPost(&aList);
    // Appended as read from the store: the checkout changes the stored coupon, it never
    // inserts a second one.
    const bool log = aList.LogChanges();
    aList.SetLogChanges(false);
    aList.Append();
    for (int i = 0; i < m_found.FieldCount(); ++i) {
        const TField* from = m_found.Field(i);
        if (TField* to = aList.FindField(from->FieldName()); to && to->FieldKind() == fkData)
            to->SetValue(from->Value());
    }
    aList.Post();
    // Puts back the setting found at the start instead of switching logging on, because the list
    // may have had it off.
    aList.SetLogChanges(log);
}

void TInputTicketFrom::BindFoundCoupon(TClientDataSet& aList, const QString& aID, int aKind)
{
    if (!aList.Locate(u"F_ID"_s, OleVariant(aID)))
        return;
    aList.Edit();
    // A discount coupon is not tied to a line, so the binding is cleared and the item box is let
    // go, even if a line was chosen.
    if (TicketRecord::isDiscount(aKind)) {
        cbbItem->setCurrentIndex(-1);
        itfSetField(aList, u"F_ConsumeID", OleVariant());
    } else {
        const QString item = ItemID();
        itfSetField(aList, u"F_ConsumeID", item.isEmpty() ? OleVariant() : OleVariant(item));
    }
    aList.Post();
}

// Tries the text first as a coupon number and then as its holder's name, card or phone. On true,
// m_found holds the coupon's row for the caller. On false, the user has mostly been told why, and
// oMoveOn says whether the typed text may be cleared.
bool TInputTicketFrom::FindCouponByNumber(const QString& aText, bool& oMoveOn)
{
    m_found.Close();
    m_found.SetData(TInputTicketLogic::FindByNumber(aText));
    bool byNumber = itfRows(&m_found);
    bool told = false; // the coupon of the number was refused already
    if (byNumber) {
        QString refusal;
        const TInputTicketLogic::TRefusal r = TInputTicketLogic::CheckFound(
            m_found, TInputTicketLogic::EnteredElsewhere(edtNumber->text()),
            Clock::currentDateTime(), types(), *billCoupons(), gShopID, refusal);
        // A used coupon ends the search at once: the number was right, so looking for a holder of
        // that name would only mislead.
        if (r == TInputTicketLogic::TRefusal::Used) {
            itfInfo(refusal);
            m_found.Close();
            oMoveOn = false;
            return false;
        }
        // Other refusals are told and the text is then tried as a holder. The told flag keeps a
        // fruitless second search from adding a "not found" message to the refusal already shown.
        if (r != TInputTicketLogic::TRefusal::None) {
            tellRefusal(int(r), refusal);
            m_found.Close();
            byNumber = false;
            told = true;
        }
    }
    if (!byNumber) {
        m_found.Close();
        m_found.SetData(TInputTicketLogic::FindByHolder(aText));
        const int n = m_found.Active() ? m_found.RecordCount() : 0;
        oMoveOn = true;
        // A holder's name or card settles the matter only when exactly one coupon belongs to it.
        // With two or more the user is asked to be more exact.
        if (n == 1) {
            // The id has to be copied out before m_found is closed and loaded again with the full
            // row.
            const QString id = itfText(m_found, u"F_ID");
            // The whole row of the coupon, as the bill's lists carry it.
            m_found.Close();
            m_found.SetData(TInputTicketLogic::FullRow(id));
            if (!itfRows(&m_found))
                return false;
            TClientDataSet* list = billCoupons();
            // The holder's one coupon is on the bill already, so it is not added twice and the
            // typed text stays.
            if (list && list->Active() && list->Locate(u"F_ID"_s, OleVariant(id))) {
                oMoveOn = false;
                return false;
            }
            return CheckFound(aText);
        }
        if (n > 1)
            itfInfo(TicketRecord::notUniqueText(aText));
        else if (!told)
            itfInfo(TicketRecord::notFoundText(aText));
        return false;
    }
    const QString id = itfText(m_found, u"F_ID");
    TClientDataSet* list = billCoupons();
    // Guards against entering the same number twice on one bill.
    if (list && list->Active() && list->Locate(u"F_ID"_s, OleVariant(id))) {
        itfInfo(TicketRecord::onBillText(aText));
        oMoveOn = false;
        return false;
    }
    oMoveOn = true;
    return true;
}

bool TInputTicketFrom::CheckFound(const QString& aTyped)
{
    QString refusal;
    const TInputTicketLogic::TRefusal r = TInputTicketLogic::CheckFound(
        m_found, TInputTicketLogic::EnteredElsewhere(aTyped), Clock::currentDateTime(), types(),
        *billCoupons(), gShopID, refusal);
    if (r == TInputTicketLogic::TRefusal::None)
        return true;
    tellRefusal(int(r), refusal);
    // Closed on refusal, so a refused coupon cannot be taken for the found one later.
    m_found.Close();
    return false;
}

void TInputTicketFrom::tellRefusal(int aRefusal, const QString& aText)
{
    // A coupon rule refused with a line chosen: the line is let go, a discount needs none.
    if (aRefusal == int(TInputTicketLogic::TRefusal::Rules) && !ItemID().isEmpty()) {
        itfInfo(TicketRecord::kDiscountNeedsNoItem + aText);
        cbbItem->setFocus();
        cbbItem->setCurrentIndex(-1);
    } else
        itfInfo(aText);
}

// True means stop: the line already has coupons and the user declined another. With no coupon on
// the line it answers false without asking.
bool TInputTicketFrom::ConfirmItemCovered(const QString& aConsumeID)
{
    TClientDataSet* list = billCoupons();
    const int n = list ? TInputTicketLogic::CouponsOnLine(*list, aConsumeID) : 0;
    if (n == 0)
        return false;
    return !itfAsk(cbbItem->currentText() + u"已经有"_s + QString::number(n) +
                   u"张消费券抵用, 是否继续使用消费券？"_s);
}

void TInputTicketFrom::AddCouponByType()
{
    if (cbbType->currentText().trimmed().isEmpty()) {
        itfInfo(u"请先选择消费券类型！"_s);
        cbbType->setFocus();
        return;
    }
    TClientDataSet type;
    const bool known = SelectType(type);
    if (known) {
        const int kind = itfInteger(type, u"F_FACTORTYPE", -1);
        // Gift vouchers and item discounts work on one line, so they are refused until a line is
        // chosen.
        if ((itfInteger(type, u"F_ISGIFTVOUCHER") == 1 ||
             kind == int(TicketRecord::TKind::ItemDiscount)) &&
            ItemID().isEmpty()) {
            itfInfo(u"请先选择抵券消费项目！"_s);
            cbbItem->setFocus();
            return;
        }
        const Currency fixed = itfMoney(type, u"F_MONEY");
        const int costType = itfInteger(type, u"F_COSTTYPE");
        const std::optional<Currency> typed = Currency::parse(edtAmount->text().trimmed());
        // Cost type 1 puts the type's own value in the box whatever was typed. Cost type 2 treats
        // it as a ceiling: with F_MONEY at 50, a typed 80 becomes 50 and a typed 30 stays.
        if (costType == 1 || (costType == 2 && typed && *typed > fixed)) {
            edtAmount->setText(fixed.toString());
            edtAmount->selectAll();
        }
    }
    if (!ItemID().isEmpty() && ConfirmItemCovered(ItemID()))
        return;
    // Read again from the box, since the lines above may have replaced what the user typed.
    const QString amountText = edtAmount->text().trimmed();
    const std::optional<Currency> amount = Currency::parse(amountText);
    if (amountText.isEmpty() || !amount) {
        FocusNextInput();
        return;
    }
    // A coupon worth nothing is not added. The box is emptied and the focus stays there for a new
    // amount.
    if (*amount == Currency()) {
        edtAmount->clear();
        edtAmount->setFocus();
        return;
    }
    TClientDataSet* list = billCoupons();
    if (!list)
        return;
    // The rules are checked against the coupons already on the bill, before anything is appended.
    // An empty text means no objection.
    const QString refusal = TInputTicketLogic::CheckCouponRules(
        types(), cbbType->currentData().toString(), false, QString(), QString(), *list, gShopID);
    if (!refusal.isEmpty()) {
        itfInfo(refusal);
        return;
    }
    AppendBillCoupon(edtNumber->text().trimmed(), *amount);
    edtNumber->clear();
    edtAmount->clear();
    ShowCouponTotals();
    FocusNextInput();
}

void TInputTicketFrom::AppendBillCoupon(const QString& aNumber, Currency aAmount)
{
    TClientDataSet* list = billCoupons();
    if (!list || !list->Active())
        return;
    itfPost(list);
    // Steps down until the key is free. With -1 and -2 in use and the counter at -1, the new key
    // is -3 and the counter goes back up to -2; the next call passes -2 and -3 and takes -4.
    // Uniqueness comes from this search, not from the counter.
    while (list->Locate(u"F_ID"_s, OleVariant(QString::number(TicketAutoId))))
        --TicketAutoId;
    const QString key = QString::number(TicketAutoId);
    ++TicketAutoId;
    TClientDataSet type;
    const bool known = SelectType(type);
    const int kind = known ? itfInteger(type, u"F_FACTORTYPE", 0) : 0;
    const QDate today = Clock::currentDate();
    list->Append();
    itfSetField(*list, u"F_ID", key);
    itfSetField(*list, u"F_SNID", aNumber.isEmpty() ? OleVariant() : OleVariant(aNumber));
    itfSetField(*list, u"F_MONEY", OleVariant(aAmount));
    itfSetField(*list, u"F_OLDMONEY", OleVariant(aAmount));
    // The coupon is valid from midnight today to midnight tomorrow: one made on 5 March runs from
    // 5 March 00:00 to 6 March 00:00.
    itfSetField(*list, u"F_STARTDATE", TDateTime::fromDateTime(QDateTime(today, QTime(0, 0))));
    itfSetField(*list, u"F_ENDDATE",
                TDateTime::fromDateTime(QDateTime(today.addDays(1), QTime(0, 0))));
    if (known)
        itfSetField(*list, u"F_TYPE", itfText(type, u"F_ID"));
    itfSetField(*list, u"F_STATE", 0);
    itfSetField(*list, u"F_SENDUSER", gUserName);
    itfSetField(*list, u"F_SENDDATE", Clock::now());
    if (!gShopID.isEmpty())
        itfSetField(*list, u"F_SENDSHOPID", gShopID);
    itfSetField(*list, u"F_GivingCount", known ? itfInteger(type, u"F_GivingCount") : 0);
    TClientDataSet* receive = TCashBaseBehavior::ReceiveCds();
    if (itfRows(receive))
        itfSetField(*list, u"F_RECEIVEID", itfText(*receive, u"F_ID"));
    // Read before the box may be reset below, as ItemID is empty after that.
    const QString item = ItemID();
    // A discount on the whole bill is stored without a line, even when one was chosen. Other kinds
    // keep the chosen line, or null when there is none.
    if (kind == int(TicketRecord::TKind::BillDiscount)) {
        cbbItem->setCurrentIndex(-1);
        itfSetField(*list, u"F_ConsumeID", OleVariant());
        itfSetField(*list, u"F_REMARK", u"结账界面录入整单折扣券"_s);
    } else {
        itfSetField(*list, u"F_ConsumeID", item.isEmpty() ? OleVariant() : OleVariant(item));
        itfSetField(*list, u"F_REMARK",
                    kind == int(TicketRecord::TKind::ItemDiscount) ? u"结账界面录入折扣券"_s
                                                                   : u"结账界面录入抵金劵"_s);
    }
    list->Post();
    // Only a coupon bound to a line changes that line's figures, so the recalculation is limited
    // to it. btnAddClick recalculates the whole bill afterwards.
    if (kind != int(TicketRecord::TKind::BillDiscount) && !item.isEmpty()) {
        TCashCalcBehavior::CalcConsumeRebate(item);
        TCashCalcBehavior::CalcConsumeSumPrice(item, true);
    }
}

void TInputTicketFrom::ShowCouponTotals()
{
    TClientDataSet* list = billCoupons();
    TInputTicketLogic::TTotals t;
    // Without a list the default totals are shown.
    if (list)
        t = TInputTicketLogic::Totals(*list, types());
    lblTotal->setText(t.money.toString());
    lblRebate->setText(t.rebate.toString());
}

void TInputTicketFrom::RecalcBillAndRefresh()
{
    // The engine has to finish before the lines are read below, otherwise the item box would show
    // the coupon money from before the change.
    TCashCalcBehavior::CalcConsumeRebate(u"-1"_s);
    TCashCalcBehavior::CalcConsumeSumPrice(u"-1"_s, true);
    TCashCalcBehavior::CalcCheckOut(true, true);
    // The lines' coupon money as the engine worked it out.
    if (TClientDataSet* consume = TCashBaseBehavior::ConsumeCds(); consume && consume->Active()) {
        // Gathers the coupon money by line id and then writes it into m_items. Going by id matters
        // because m_items may hold fewer lines than the bill when small items are filtered out.
        QHash<QString, Currency> byLine;
        itfWalk(*consume, [&byLine](TClientDataSet& walk) {
            byLine.insert(itfText(walk, u"F_ID"), itfMoney(walk, u"F_TICKETMONEY"));
        });
        for (m_items.First(); !m_items.Eof(); m_items.Next()) {
            m_items.Edit();
            m_items.FieldByName(u"F_TICKETMONEY")
                ->SetAsCurrency(byLine.value(itfText(m_items, u"F_ID")));
            m_items.Post();
        }
        // FillItemBox finds the chosen line again by its id, so refreshing the amounts does not
        // lose the selection.
        FillItemBox();
    }
    FillCouponGrid();
}

void TInputTicketFrom::FillCouponGrid()
{
    m_couponModel->removeRows(0, m_couponModel->rowCount());
    TClientDataSet* list = billCoupons();
    if (!list || !list->Active())
        return;
    QHash<QString, QString> lineNames;
    if (m_items.Active()) {
        TClientDataSet walk;
        walk.CloneCursor(&m_items, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            lineNames.insert(itfText(walk, u"F_ID"), itfText(walk, u"F_GoodsName"));
    }
    TClientDataSet walk;
    walk.CloneCursor(list, true);
    // Every coupon on the bill is to be listed, so a filter on the shared list must not carry over
    // to this walk.
    walk.SetFiltered(false);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const QString line = itfText(walk, u"F_ConsumeID");
        QString typeName;
        if (TClientDataSet* t = types(); t && t->Active()) {
            TClientDataSet type;
            type.CloneCursor(t, true);
            // A coupon on the bill may be of a type not on offer here, so its name is looked up
            // without the filter.
            type.SetFiltered(false);
            for (type.First(); !type.Eof(); type.Next())
                if (itfText(type, u"F_ID") == itfText(walk, u"F_TYPE"))
                    typeName = itfText(type, u"F_NAME");
        }
        // Falls back to the line's id when the name is unknown, for instance when the line was
        // filtered out of m_items. A coupon without a line shows an empty cell.
        QStandardItem* first = itfCell(lineNames.value(line, line));
        first->setData(itfText(walk, u"F_ID"));
        // A coupon typed by its own id has no printed number: its id is what was typed.
        const QString number = itfText(walk, u"F_SNID");
        // Temporary keys begin with a minus sign. With no printed number, a coupon with id 1005
        // shows 1005, while one with id -3 leaves the cell blank.
        const bool own = number.isEmpty() && !itfText(walk, u"F_ID").startsWith(u'-');
        m_couponModel->appendRow({first, itfCell(own ? itfText(walk, u"F_ID") : number),
                                  itfCell(typeName), itfCell(itfMoney(walk, u"F_MONEY").toString()),
                                  itfCell(itfText(walk, u"F_CLIENTID"))});
    }
    if (m_couponModel->rowCount() > 0)
        grdTicket->selectRow(m_couponModel->rowCount() - 1);
}

void TInputTicketFrom::DeleteCoupon(bool aAsk)
{
    TClientDataSet* list = billCoupons();
    if (!itfRows(list))
        return;
    // Without a current row, the last coupon in the grid is meant.
    const QModelIndex at = grdTicket->currentIndex().isValid()
                               ? grdTicket->currentIndex()
                               : m_couponModel->index(m_couponModel->rowCount() - 1, 0);
    if (!at.isValid())
        return;
    // The id comes from the cell's data. The row number would not do, as the grid may be ordered
    // differently from the dataset's cursor.
    const QString id = m_couponModel->item(at.row(), 0)->data().toString();
    if (!list->Locate(u"F_ID"_s, OleVariant(id)))
        return;
    if (aAsk) {
        if (itfInteger(*list, u"F_IsECoupon") == 1) {
            itfInfo(u"线上团购不能直接删除"_s);
            return;
        }
        if (!itfAsk(u"确认要删除吗?"_s))
            return;
    }
    list->Delete();
    // The coupon leaves the bill: the stored row read for it goes from the clone as well.
    if (TClientDataSet* clone = billCouponClone();
        itfRows(clone) && clone->Locate(u"F_ID"_s, OleVariant(id))) {
        // Logging is off for this one delete, so the clone does not record the coupon as deleted.
        // The former setting is put back afterwards.
        const bool log = clone->LogChanges();
        clone->SetLogChanges(false);
        clone->Delete();
        clone->SetLogChanges(log);
    }
    ShowCouponTotals();
    RecalcBillAndRefresh();
}

void TInputTicketFrom::btnOKClick()
{
    // The coupons went into the bill's list as they were added, so only an unfinished edit is left
    // to post. Leaving the window another way does not take them back.
    itfPost(billCoupons());
    accept();
}

bool TInputTicketFrom::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == grdTicket && aEvent->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(aEvent)->key() == Qt::Key_Delete) {
        DeleteCoupon(false);
        return true;
    }
    if (aWatched == edtAmount && aEvent->type() == QEvent::FocusIn) {
        // Entering the amount offers the type's value, ready to be typed over.
        TClientDataSet type;
        if (SelectType(type)) {
            edtAmount->setText(itfMoney(type, u"F_MONEY").toString());
            // Selecting is put off to the next turn of the event loop. When a mouse click brings
            // the focus, the press is handled after FocusIn and would clear a selection made here.
            QTimer::singleShot(0, edtAmount, &QLineEdit::selectAll);
        }
    }
    // Enter in one of these boxes adds the coupon and is consumed, so the dialog does not act on
    // it too.
    if (itfIsEnter(aEvent) &&
        (aWatched == edtNumber || aWatched == cbbType || aWatched == edtAmount)) {
        btnAddClick();
        return true;
    }
    if (aWatched == cbbItem || aWatched == cbbItem->view()) {
        // Choosing the line by hand keeps the automatic choice off for the next add.
        const bool down = aEvent->type() == QEvent::KeyPress &&
                          static_cast<QKeyEvent*>(aEvent)->key() == Qt::Key_Down;
        if (down || aEvent->type() == QEvent::MouseButtonPress)
            IsStopAuto = true;
        // Enter in the item box goes on to the entry box of the current mode. Enter in the
        // drop-down list is let through, because the list needs it to take the row.
        if (itfIsEnter(aEvent) && aWatched == cbbItem) {
            (rbNumber->isChecked() ? static_cast<QWidget*>(edtNumber)
                                   : static_cast<QWidget*>(cbbType))
                ->setFocus();
            return true;
        }
    }
    return TBaseForm::eventFilter(aWatched, aEvent);
}
