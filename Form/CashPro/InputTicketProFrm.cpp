/*
 * Runs a two-page dialog that yields one coupon record, either from a coupon found by its code or
 * from a row of the coupon type list. SetIfReceive comes first, since it loads that list and fixes
 * which coupons a look-up asks for; LoadPreviousTicket relies on both. The event filter leads
 * Enter from box to box up to the confirm button, whose handler fills FCashProTicket and closes
 * with 1. m_ticket and m_lookedUpCode together hold the last coupon that passed, while the cursor
 * of m_types is moved to the chosen type before its fields are read.
 */
#include "InputTicketProFrm.h"

#include "GuardedConnect.h"
#include "IniSetting.h"
#include "WindowServices.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The page the dialog opened on last at this station; the first use opens on "券类型".
constexpr IniSetting<IniKind::Integer> kItfActivePage{u"GridIni/InputTicketProForm.ini",
                                                   u"TInputTicketProForm",
                                                   u"cxPageControl1.ActivePageIndex", 1};

QString itfFolder()
{
    return stationFolder() + u'/';
}

QString itfText(const TClientDataSet& aRow, QStringView aField)
{
    const TField* f = aRow.FindField(aField);
    return f && !f->IsNull() ? f->AsString() : QString();
}

// Gives -1 for a missing or null value because 0 is a real F_FACTORTYPE, one the type filter lets
// through for bills and items alike.
int itfInt(const TClientDataSet& aRow, QStringView aField)
{
    const TField* f = aRow.FindField(aField);
    return f && !f->IsNull() ? f->AsInteger() : -1;
}

QString itfMoney(const TClientDataSet& aRow, QStringView aField)
{
    const TField* f = aRow.FindField(aField);
    return f && !f->IsNull() ? f->AsCurrency().toString() : QString();
}

bool itfIsEnter(QEvent* aEvent)
{
    if (aEvent->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(aEvent)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// A panel "消费券" of caption and value rows; the value labels in order.
QList<QLabel*> itfCouponPanel(QWidget* aParent, const QStringList& aCaptions, QGroupBox*& oBox)
{
    // The Qt parents own the panel and its labels. The returned list follows the order of
    // aCaptions, and the constructor picks labels from it by index, so both must change together.
    oBox = new QGroupBox(u"消费券"_s, aParent);
    auto* form = new QFormLayout(oBox);
    QList<QLabel*> values;
    for (const QString& caption : aCaptions) {
        auto* value = new QLabel(oBox);
        value->setMinimumWidth(180);
        QFont f = value->font();
        f.setBold(true);
        value->setFont(f);
        form->addRow(caption + u':', value);
        values << value;
    }
    return values;
}

} // namespace

TInputTicketProForm::TInputTicketProForm(QWidget* parent) : TQuorBaseForm(parent)
{
    setObjectName(u"InputTicketProForm"_s);
    setWindowTitle(u"输入消费券"_s);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QFont big = font();
    big.setPixelSize(16);

    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(u"cxPageControl1"_s);

    auto* codePage = new QWidget(cxPageControl1);
    codePage->setObjectName(u"tsCode"_s);
    edtTicketCode = new QLineEdit(codePage);
    edtTicketCode->setObjectName(u"edtTicketCode"_s);
    edtTicketCode->setFont(big);
    edtTicketCode->setMinimumHeight(32);
    edtTicketCode->setPlaceholderText(u"请输入消费券券码"_s);
    edtTicketCode->setToolTip(u"请输入消费券券码"_s);
    edtTicketCode->installEventFilter(this);
    QGroupBox* codeBox = nullptr;
    const QList<QLabel*> codeValues =
        itfCouponPanel(codePage, {u"券码"_s, u"名称"_s, u"类型"_s, u"金额/折扣"_s}, codeBox);
    lblCode = codeValues[0];
    lblCodeName = codeValues[1];
    lblCodeKind = codeValues[2];
    lblCodeMoney = codeValues[3];
    auto* codeLayout = new QFormLayout(codePage);
    codeLayout->addRow(u"券码"_s, edtTicketCode);
    codeLayout->addRow(codeBox);

    auto* typePage = new QWidget(cxPageControl1);
    typePage->setObjectName(u"tsType"_s);
    cbbTicketType = new QComboBox(typePage);
    cbbTicketType->setObjectName(u"cbbTicketType"_s);
    cbbTicketType->setFont(big);
    cbbTicketType->setMinimumHeight(32);
    m_typeModel = new QStandardItemModel(0, 3, this);
    m_typeModel->setHorizontalHeaderLabels({u"名称"_s, u"金额/折扣%"_s, u"类型"_s});
    // The list drops down as a table to show amount and kind beside the name; the closed box and
    // its currentText use column 0.
    auto* typeView = new QTableView(cbbTicketType);
    typeView->setSelectionBehavior(QAbstractItemView::SelectRows);
    typeView->verticalHeader()->hide();
    typeView->horizontalHeader()->setStretchLastSection(true);
    typeView->setMinimumWidth(380);
    cbbTicketType->setModel(m_typeModel);
    cbbTicketType->setView(typeView);
    cbbTicketType->setModelColumn(0);
    cbbTicketType->installEventFilter(this);
    QGroupBox* typeBox = nullptr;
    const QList<QLabel*> typeValues =
        itfCouponPanel(typePage, {u"名称"_s, u"类型"_s, u"金额/折扣"_s}, typeBox);
    lblTypeName = typeValues[0];
    lblTypeKind = typeValues[1];
    lblTypeMoney = typeValues[2];
    seTicketCount = new QSpinBox(typePage);
    seTicketCount->setObjectName(u"seTicketCount"_s);
    // A range of 1 to 1 fixes the count, so FromType gets 1 from this dialog.
    seTicketCount->setRange(1, 1);
    seTicketCount->setValue(1);
    seTicketCount->setSuffix(u"张"_s);
    seTicketCount->setEnabled(false);
    edtMoney = new QLineEdit(typePage);
    edtMoney->setObjectName(u"edtMoney"_s);
    edtMoney->setFont(big);
    edtMoney->installEventFilter(this);
    auto* typeLayout = new QFormLayout(typePage);
    typeLayout->addRow(u"券类型"_s, cbbTicketType);
    typeLayout->addRow(typeBox);
    typeLayout->addRow(u"数量"_s, seTicketCount);
    typeLayout->addRow(u"金额"_s, edtMoney);

    // The order of adding sets the tab indexes: the code page must be 0 and the type page 1 to
    // agree with pgCode and pgType, and with the number kept in the ini file.
    cxPageControl1->addTab(codePage, u"券号"_s);
    cxPageControl1->addTab(typePage, u"券类型"_s);

    btnOK = new QPushButton(u"确认"_s, this);
    btnOK->setObjectName(u"btnOK"_s);
    btnCancel = new QPushButton(u"取消"_s, this);
    btnCancel->setObjectName(u"btnCancel"_s);
    for (QPushButton* b : {btnOK, btnCancel}) {
        b->setMinimumSize(96, 36);
        // Enter belongs to the boxes (each hands on to the next); "确认" takes it when focused.
        b->setAutoDefault(false);
    }
    btnOK->installEventFilter(this);
    guardedConnect(btnOK, &QPushButton::clicked, this, &TInputTicketProForm::btnOKClick);
    guardedConnect(btnCancel, &QPushButton::clicked, this, &TInputTicketProForm::reject);
    guardedConnect(cbbTicketType, &QComboBox::currentIndexChanged, this,
                   &TInputTicketProForm::typeChosen);
    guardedConnect(cxPageControl1, &QTabWidget::currentChanged, this,
                   &TInputTicketProForm::focusPage);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cxPageControl1, 1);
    layout->addLayout(buttons);
    resize(460, 380);

    // Comes last because a page change runs focusPage, which needs both input boxes. A stored 0
    // opens the code page; another number, say 7, ends on the type page through SetActivePage.
    SetActivePage(kItfActivePage.read(itfFolder()));
}

TInputTicketProForm::~TInputTicketProForm() = default;

void TInputTicketProForm::SetIfReceive(bool aIfReceive)
{
    FIfReceive = aIfReceive;
    TInputTicketProLogic::LoadTypes(m_types, aIfReceive, CurShopId());
    fillTypeBox();
    // With no coupon type to choose the type page is empty: the coupon is taken by its code.
    if (m_typeModel->rowCount() == 0)
        SetActivePage(pgCode);
}

void TInputTicketProForm::SetGoodsName(const QString& aGoodsName)
{
    FGoodsName = aGoodsName;
    setWindowTitle(u"录入消费券 - %1"_s.arg(aGoodsName));
}

int TInputTicketProForm::ActivePage() const
{
    return cxPageControl1->currentIndex();
}

void TInputTicketProForm::SetActivePage(int aPage)
{
    cxPageControl1->setCurrentIndex(aPage == pgCode ? pgCode : pgType);
}

void TInputTicketProForm::fillTypeBox()
{
    // Signals are held back because clearing and filling the box changes its current row by
    // itself. typeChosen would then run during the rebuild and move the cursor of m_types while
    // the loop walks it.
    QSignalBlocker block(cbbTicketType);
    m_typeModel->removeRows(0, m_typeModel->rowCount());
    if (m_types.Active()) {
        for (m_types.First(); !m_types.Eof(); m_types.Next()) {
            auto* name = new QStandardItem(itfText(m_types, u"F_NAME"));
            name->setData(itfText(m_types, u"F_ID"), Qt::UserRole);
            m_typeModel->appendRow({name, new QStandardItem(itfMoney(m_types, u"F_MONEY")),
                                    new QStandardItem(CashProTicketKindText(
                                        itfInt(m_types, u"F_FACTORTYPE")))});
        }
    }
    // Nothing is preselected. The blocker is still in force here, so typeChosen is called directly
    // to blank the panel and the amount.
    cbbTicketType->setCurrentIndex(-1);
    typeChosen(-1);
}

bool TInputTicketProForm::locateType(int aIndex)
{
    // An index of -1 or one past the last row gives an empty id and so false, without moving
    // m_types. On true the cursor stands on the type, where typeChosen and btnOKClick read its
    // fields.
    const QString id = aIndex >= 0 && aIndex < m_typeModel->rowCount()
                           ? m_typeModel->item(aIndex, 0)->data(Qt::UserRole).toString()
                           : QString();
    return !id.isEmpty() && m_types.Locate(u"F_ID"_s, OleVariant(id));
}

void TInputTicketProForm::typeChosen(int aIndex)
{
    if (!locateType(aIndex)) {
        lblTypeName->clear();
        lblTypeKind->clear();
        lblTypeMoney->clear();
        edtMoney->clear();
        return;
    }
    lblTypeName->setText(itfText(m_types, u"F_NAME"));
    lblTypeKind->setText(CashProTicketKindText(itfInt(m_types, u"F_FACTORTYPE")));
    lblTypeMoney->setText(itfMoney(m_types, u"F_MONEY"));
    // Only a proposal: the user may overwrite it, and choosing another type replaces it.
    edtMoney->setText(itfMoney(m_types, u"F_MONEY"));
}

// Turns the dialog into a change of an existing coupon: from here on an empty code or no chosen
// type is accepted and means removal. A ticket with a code reopens on the code page, one without
// it on the type page.
void TInputTicketProForm::LoadPreviousTicket(const TCashProTicket& pvCashProTicket)
{
    FIsModify = true;
    CopyCashProTicket(pvCashProTicket, FOldCashProTicket);
    if (!pvCashProTicket.TicketId.isEmpty()) {
        SetActivePage(pgCode);
        edtTicketCode->setText(pvCashProTicket.TicketId);
        // Already used by this bill: found again whatever its state. A refusal has been told.
        lookUp(pvCashProTicket.TicketId.trimmed(), false);
        return;
    }
    SetActivePage(pgType);
    // Choosing the row triggers typeChosen, which fills the panel and the amount. Without a match
    // the selection stays as it was.
    for (int row = 0; row < m_typeModel->rowCount(); ++row) {
        if (m_typeModel->item(row, 0)->data(Qt::UserRole).toString() ==
            pvCashProTicket.TicketTypeID) {
            cbbTicketType->setCurrentIndex(row);
            break;
        }
    }
    seTicketCount->setValue(1);
}

bool TInputTicketProForm::lookUp(const QString& aCode, bool aNotUsed)
{
    const TInputTicketProLogic::Check check =
        TInputTicketProLogic::LookUp(m_ticket, aCode, aNotUsed, FIfReceive, CurShopId());
    if (check != TInputTicketProLogic::Check::Pass) {
        // Code, field and panel are emptied before the message appears, so nothing of an earlier
        // coupon is left to be confirmed.
        m_lookedUpCode.clear();
        edtTicketCode->clear();
        showCoupon();
        ShowInfo(TInputTicketProLogic::RefusalText(check, FIfReceive));
        return false;
    }
    m_lookedUpCode = aCode;
    showCoupon();
    return true;
}

void TInputTicketProForm::showCoupon()
{
    const bool loaded = m_ticket.Active() && !m_ticket.IsEmpty();
    QString code = loaded ? itfText(m_ticket, u"F_SNID") : QString();
    // F_ID stands in when the coupon has no F_SNID.
    if (loaded && code.isEmpty())
        code = itfText(m_ticket, u"F_ID");
    lblCode->setText(code);
    lblCodeName->setText(loaded ? itfText(m_ticket, u"F_NAME") : QString());
    lblCodeKind->setText(loaded ? CashProTicketKindText(itfInt(m_ticket, u"F_FACTORTYPE"))
                                : QString());
    lblCodeMoney->setText(loaded ? itfMoney(m_ticket, u"F_MONEY") : QString());
}

bool TInputTicketProForm::isCouponLoaded(const QString& aCode) const
{
    // A code edited after its look-up is looked up again, so the coupon handed back is
    // always the one of the code shown.
    return m_ticket.Active() && !m_ticket.IsEmpty() && m_lookedUpCode == aCode;
}

// After a pass the focus moves to the button, so a second Enter confirms. An empty field moves on
// only in a change, where it stands for removal; otherwise the focus stays.
void TInputTicketProForm::edtTicketCodeEnter()
{
    const QString code = edtTicketCode->text().trimmed();
    if (!code.isEmpty()) {
        if (lookUp(code, true))
            btnOK->setFocus();
    } else if (FIsModify) {
        btnOK->setFocus();
    }
}

// The ticket and its input type are set before done(1), since the caller reads them once the
// dialog has closed. A refusal returns early and leaves the dialog open.
void TInputTicketProForm::btnOKClick()
{
    if (ActivePage() == pgCode) {
        const QString code = edtTicketCode->text().trimmed();
        if (!code.isEmpty()) {
            // If A1 was looked up and the field now says A2, A2 is fetched first; an unchanged A1
            // is taken as loaded. That also lets a coupon found by LoadPreviousTicket be confirmed
            // without demanding an unused one.
            if (!isCouponLoaded(code) && !lookUp(code, true))
                return;
            FCashProTicket = TInputTicketProLogic::FromCoupon(m_ticket, code, FGoodsName);
        } else if (FIsModify) {
            FCashProTicket = TInputTicketProLogic::EmptyTicket(1);
        } else {
            ShowInfo(u"请录入券号"_s);
            return;
        }
        FInputTicketType = ittSNID;
        done(1);
        return;
    }
    // currentText is empty while no row is chosen; locateType then puts m_types on the row that
    // FromType reads.
    if (!cbbTicketType->currentText().trimmed().isEmpty() &&
        locateType(cbbTicketType->currentIndex())) {
        FCashProTicket = TInputTicketProLogic::FromType(m_types, edtMoney->text(),
                                                        seTicketCount->value(), FGoodsName);
    } else if (FIsModify) {
        FCashProTicket = TInputTicketProLogic::EmptyTicket(0);
    } else {
        ShowInfo(u"请选择一张券"_s);
        return;
    }
    FInputTicketType = ittAddNew;
    done(1);
}

// Enter in the four watched widgets is consumed here, so it reaches neither their own key handling
// nor the dialog. Confirming goes through click and thus through the same slot as the mouse.
bool TInputTicketProForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (!itfIsEnter(aEvent))
        return TQuorBaseForm::eventFilter(aWatched, aEvent);
    runGuarded(u"TInputTicketProForm"_s, [&] {
        if (aWatched == edtTicketCode)
            edtTicketCodeEnter();
        else if (aWatched == cbbTicketType)
            edtMoney->setFocus();
        else if (aWatched == edtMoney)
            btnOK->setFocus();
        else if (aWatched == btnOK)
            btnOK->click();
    });
    return aWatched == edtTicketCode || aWatched == cbbTicketType || aWatched == edtMoney ||
           aWatched == btnOK;
}

void TInputTicketProForm::showEvent(QShowEvent* aEvent)
{
    TQuorBaseForm::showEvent(aEvent);
    // currentChanged is not emitted when the restored page was already current, so the first focus
    // is set here.
    focusPage();
}

void TInputTicketProForm::focusPage()
{
    if (ActivePage() == pgCode)
        edtTicketCode->setFocus();
    else
        cbbTicketType->setFocus();
}

void TInputTicketProForm::FormClose()
{
    saveAtClose(u"GridIni/InputTicketProForm.ini"_s, [this] {
        // The folder is made first so that the page can be stored at a station that has no GridIni
        // yet.
        QDir().mkpath(itfFolder() + u"GridIni"_s);
        kItfActivePage.write(itfFolder(), ActivePage());
    });
    TQuorBaseForm::FormClose();
}
