/*
 * Runs one dialog in four modes, chosen by SetInputType: joint checkout (1), loading one bill (2),
 * editing a bill's header (3) and changing room, group or guest counts (4). The static entry
 * points at the end build the form on the stack, set mode 1 or 2 and show it through the host.
 * Bill work goes to m_logic and cashier work to m_host; the window keeps choices, focus and button
 * states. A user bound to hand tags has key timing watched in the value box, and a one-second
 * timer can feed cabinet cards through the same AddToCheckOut path. Check states are loaded at
 * show and saved on destruction.
 */
#include "InputReceiveFrm.h"

#include "CashHost.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "IniFile.h"
#include "MessageBox.h"
#include "NewRowIds.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "SharedLookups.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMutex>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The form constructed last. A newer form takes the place over, so the destructor clears it only
// when it still points to that form, and CabinetLockTick does nothing on any other form.
TInputReceiveForm* gInputReceiveForm = nullptr;

// Cabinet-lock reads never overlap: a read may show a message box, during which the timer
// ticks again on the same thread.
QMutex& irfCabinetLock()
{
    // The mutex keeps reads on different threads apart. It is not recursive, so a second lock on
    // the same thread would hang; irfCabinetReading is therefore tested before the lock is taken.
    static QMutex lock;
    return lock;
}
thread_local bool irfCabinetReading = false;

qint64 irfTick()
{
    // Every time given to m_typing must come from this one clock, because key starts, pastes and
    // the leaving of the box are judged against each other in milliseconds.
    return Clock::currentDateTime().toMSecsSinceEpoch();
}

// The ideographic space and the full-width forms typed into a key box count as their plain
// counterparts.
QString irfHalfWidth(const QString& aText)
{
    // The forms U+FF01 to U+FF5E lie exactly 0xFEE0 above their ASCII counterparts: a full-width
    // "1" is U+FF11, and 0xFF11 - 0xFEE0 = 0x31, the plain "1". One character replaces one
    // character, so the length stays the same and a saved cursor position remains valid.
    QString s = aText;
    for (QChar& c : s) {
        const char16_t u = c.unicode();
        if (u == 0x3000)
            c = QChar(u' ');
        else if (u >= 0xFF01 && u <= 0xFF5E)
            c = QChar(char16_t(u - 0xFEE0));
    }
    return s;
}

// Auto-default is off because QDialog would otherwise let Enter click a button, while in this form
// Enter confirms the value box or moves to the next control.
QPushButton* irfButton(const QString& aName, const QString& aText, QWidget* aParent)
{
    auto* b = new QPushButton(aText, aParent);
    b->setObjectName(aName);
    b->setAutoDefault(false);
    return b;
}

} // namespace

TInputReceiveForm* TInputReceiveForm::Instance()
{
    return gInputReceiveForm;
}

TInputReceiveForm::TInputReceiveForm(TCashHost& aHost, QWidget* parent)
    : TBaseForm(parent), m_host(aHost), m_logic(aHost),
      m_typing(gSystemParameter.ReadCardWaitMillisecond)
{
    // The build order matters: buildSave adds to the layout and to the list of remembered boxes
    // that buildInput creates, and the rights below are applied to widgets which must already
    // exist.
    setObjectName(u"InputReceiveForm"_s);
    setWindowTitle(u"请输入信息:"_s);
    gInputReceiveForm = this;
    buildInput();
    buildSave();

    // Creation: rights, the hand-tag checkout, the member of the checkout, the cabinet reader
    // and the customer display.
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    bbtnCheckOut->setEnabled(HasRight(34));
    bbtnCheckOutByVIPCard->setEnabled(HasRight(34));
    bbtnCheckOutOther->setEnabled(HasRight(80));
    bbtnCredit->setEnabled(HasRight(156));
    bbtnReadCard->setEnabled(HasRight(255));
    IsCheckOutByHandbrand = shop.IsUseHandbrand != 0;
    // True only for a user who must swipe: hand-tag checkout is on and right 176 is missing. It
    // switches on the paste and key timing checks of the value box.
    m_hooked = IsCheckOutByHandbrand && !HasRight(176);
    m_logic.Start();
    // The logic calls back through this when the value box should get the focus. The callback
    // captures the form, and m_logic is its member, so the two end together.
    m_logic.FocusValue = [this] { focusValue(); };
    // The room and hand tag of a bill the server already has need their rights; the tag is
    // swiped, not chosen, in consumption-card mode.
    TClientDataSet* shared = CdsDataSet(&TCdsDSSM::cdsReceive);
    // No data set, a closed or empty one, and a row still being inserted all count as a new bill,
    // so room and tag can then be chosen without rights 164 and 165.
    const bool fresh = !shared || !shared->Active() || shared->IsEmpty() ||
                       shared->UpdateStatus() == usInserted;
    dbeRoomID->setEnabled(fresh || HasRight(164));
    dbeHandBrand->setEnabled(!shop.IsUseVODMode && (fresh || HasRight(165)));
    edtReadCard->setVisible(shop.IsUseVODMode);
    loadHeader();
    tmrCabinetLock = new QTimer(this);
    tmrCabinetLock->setObjectName(u"tmrCabinetLock"_s);
    tmrCabinetLock->setInterval(1000);
    // Single shot, so that ticks cannot pile up behind a slow read; CabinetLockTick starts the
    // timer again when it ends.
    tmrCabinetLock->setSingleShot(true);
    guardedConnect(tmrCabinetLock, &QTimer::timeout, this, &TInputReceiveForm::CabinetLockTick);
    if (shop.IsUseCabinetLock) {
        irfCabinetReading = false;
        tmrCabinetLock->start();
    }
    m_host.ClearPayOrderID();
    if (CdsDSSM)
        CdsDSSM->BindGuestCountHandlers(shop.IsUseInputPersonAmountFlow);
}

TInputReceiveForm::~TInputReceiveForm()
{
    if (gInputReceiveForm == this)
        gInputReceiveForm = nullptr;
    // The boxes are still alive here, as Qt deletes child widgets only later, in the base class
    // destructor. An exception leaving a destructor would end the program, hence the catch.
    try {
        saveSettings();
    } catch (...) {
        // A settings file that cannot be written loses only the check states.
    }
}

// Builds the key box, the pay buttons, the grid of bills chosen for checkout and the grid of open
// bills, then connects them. It also creates the form's main layout, which buildSave needs.
void TInputReceiveForm::buildInput()
{
    pnlInPut = new QWidget(this);
    pnlInPut->setObjectName(u"pnlInPut"_s);
    auto radio = [this](const QString& name, const QString& text) {
        auto* r = new QRadioButton(text, pnlInPut);
        r->setObjectName(name);
        return r;
    };
    // The five radio buttons share one parent, which makes them exclusive in Qt, so KeyKind finds
    // at most one of them checked.
    rbHandBrand = radio(u"rbHandBrand"_s, u"手牌&1"_s);
    rbRoom = radio(u"rbRoom"_s, u"房间&2"_s);
    rbReceiveID = radio(u"rbReceiveID"_s, u"接待单&3"_s);
    rbJoinID = radio(u"rbJoinID"_s, u"团体号&4"_s);
    rbWorkerId = radio(u"rbWorkerId"_s, u"工号&5"_s);
    rbHandBrand->setChecked(true);
    edtValue = new QLineEdit(pnlInPut);
    edtValue->setObjectName(u"edtValue"_s);
    bbtnLoadBy = irfButton(u"bbtnLoadBy"_s, u"取得接待单"_s, pnlInPut);
    bbtnLoadBy->setToolTip(u"根据您输入的条件加载接待单并显示到接待界面上"_s);
    cbNotReceive = new QCheckBox(u"显示未结账信息"_s, pnlInPut);
    cbNotReceive->setObjectName(u"cbNotReceive"_s);
    cbRemember = new QCheckBox(u"记忆按【工号5】"_s, pnlInPut);
    cbRemember->setObjectName(u"cbRemember"_s);

    gbCheckOut = new QGroupBox(u"结帐操作"_s, pnlInPut);
    gbCheckOut->setObjectName(u"gbCheckOut"_s);
    bbtnAddToCheckOut = irfButton(u"bbtnAddToCheckOut"_s, u"增加"_s, gbCheckOut);
    bbtnCheckOut = irfButton(u"bbtnCheckOut"_s, u"现金F4"_s, gbCheckOut);
    bbtnCheckOutByVIPCard = irfButton(u"bbtnCheckOutByVIPCard"_s, u"储值卡F5"_s, gbCheckOut);
    bbtnCheckOutOther = irfButton(u"bbtnCheckOutOther"_s, u"其它&A"_s, gbCheckOut);
    bbtnCheckoutByBank = irfButton(u"bbtnCheckoutByBank"_s, u"银行卡&B"_s, gbCheckOut);
    bbtnCredit = irfButton(u"bbtnCredit"_s, u"挂账&G"_s, gbCheckOut);
    bbtnReadCard = irfButton(u"bbtnReadCard"_s, u"刷卡F8"_s, gbCheckOut);
    bbtnPrint = irfButton(u"bbtnPrint"_s, u"打印&P"_s, gbCheckOut);
    bbtnRemove = irfButton(u"bbtnRemove"_s, u"删除"_s, gbCheckOut);
    bbtnReturn = irfButton(u"bbtnReturn"_s, u"返回&R"_s, gbCheckOut);
    auto* pay = new QGridLayout(gbCheckOut);
    const QList<QPushButton*> buttons = {bbtnAddToCheckOut, bbtnCheckOut, bbtnCheckOutByVIPCard,
                                         bbtnCheckOutOther, bbtnCheckoutByBank, bbtnCredit,
                                         bbtnReadCard, bbtnPrint, bbtnRemove, bbtnReturn};
    // Five buttons to a row: index 7, the print button, lands in row 7 / 5 = 1 and column 7 % 5 =
    // 2.
    for (int i = 0; i < buttons.size(); ++i)
        pay->addWidget(buttons[i], i / 5, i % 5);

    TClientDataSet* shared = CdsDataSet(&TCdsDSSM::cdsReceive);
    cxgrdReceive = new TDataSetGrid(shared, pnlInPut);
    cxgrdReceive->setObjectName(u"cxgrdReceive"_s);
    QList<TGridColumn> columns = {{u"F_ID"_s, u"单号"_s},
                                  {u"F_ROOMSHOWID"_s, u"房间"_s},
                                  {u"F_HANDBRANDSHOWID"_s, u"手牌"_s}};
    if (gShopWorkerQueueParameter.IsContinuousAndCancelPaidGoods)
        columns.append({u"F_IsContinuous"_s, u"续单"_s, {}, true});
    columns.append({u"F_DATETIME"_s, u"接待时间"_s});
    cxgrdReceive->model()->setColumns(columns);
    // The filter catches the Delete key in the grid, which eventFilter turns into RemoveCurrent.
    cxgrdReceive->view()->installEventFilter(this);
    cxgrdReceive->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* popup = new QMenu(this);
    guardedConnect(popup->addAction(u"删除"_s), &QAction::triggered, this,
                   &TInputReceiveForm::RemoveCurrent);
    guardedConnect(popup->addAction(u"删除其它"_s), &QAction::triggered, this,
                   &TInputReceiveForm::RemoveOthers);
    connect(cxgrdReceive->view(), &QWidget::customContextMenuRequested, this,
            [this, popup](const QPoint& at) {
                popup->popup(cxgrdReceive->view()->viewport()->mapToGlobal(at));
            });
    guardedConnect(cxgrdReceive->view(), &QAbstractItemView::clicked, this,
                   [this](const QModelIndex& index) {
                       // Record numbers start at 1 and view rows at 0. The grid's cursor moves
                       // first, then the shared data set is located on the same F_ID, so that both
                       // stand on the clicked bill before the host refreshes its detail.
                       cxgrdReceive->model()->cursor().SetRecNo(index.row() + 1);
                       if (TClientDataSet* shared = CdsDataSet(&TCdsDSSM::cdsReceive))
                           shared->Locate(u"F_ID"_s,
                                          cxgrdReceive->model()->cursor().FieldValue(u"F_ID"));
                       m_host.RefreshDetail();
                   });

    pnlCheckOut = new QWidget(this);
    pnlCheckOut->setObjectName(u"pnlCheckOut"_s);
    // This grid shows the logic's own cdsReceive, the open bills to pick from, and not the shared
    // data set behind cxgrdReceive.
    cxgrdbtblvwMain = new TDataSetGrid(&m_logic.cdsReceive, pnlCheckOut);
    cxgrdbtblvwMain->setObjectName(u"cxgrdbtblvwMain"_s);
    cxgrdbtblvwMain->model()->setColumns({{u"F_ID"_s, u"单号"_s},
                                          {u"F_DATETIME"_s, u"接待时间"_s},
                                          {u"F_ROOMID"_s, u"房间"_s},
                                          {u"F_HANDBRANDID"_s, u"手牌"_s},
                                          {u"F_JOINID"_s, u"团体号"_s},
                                          {u"F_AMOUNT"_s, u"人数"_s},
                                          {u"F_CLIENTID"_s, u"会员卡号"_s},
                                          {u"F_PRIORCHECKOUTID"_s, u"预结账单号"_s}});
    // Bills already prior-checked-out are grey.
    cxgrdbtblvwMain->model()->setCellColor(
        [](TClientDataSet& row, int, int role) -> std::optional<QColor> {
            const TField* f = row.FindField(u"F_PRIORCHECKOUTID");
            if (role == Qt::BackgroundRole && f && !f->IsNull() && !f->AsString().isEmpty())
                return QColor(128, 128, 128);
            return std::nullopt;
        });
    guardedConnect(cxgrdbtblvwMain->view(), &QAbstractItemView::doubleClicked, this,
                   [this](const QModelIndex& index) {
                       // TakeFromOpenList gets only the key kind and no row, so the data set has
                       // to stand on the double-clicked bill before it is called.
                       m_logic.cdsReceive.SetRecNo(index.row() + 1);
                       OpenListDoubleClick();
                   });
    auto* listLayout = new QVBoxLayout(pnlCheckOut);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(cxgrdbtblvwMain);

    auto* kinds = new QHBoxLayout;
    for (QRadioButton* r : {rbHandBrand, rbRoom, rbReceiveID, rbJoinID, rbWorkerId})
        kinds->addWidget(r);
    auto* valueRow = new QHBoxLayout;
    valueRow->addWidget(edtValue, 1);
    valueRow->addWidget(bbtnLoadBy);
    auto* options = new QHBoxLayout;
    options->addWidget(cbNotReceive);
    options->addWidget(cbRemember);
    options->addStretch();
    auto* input = new QVBoxLayout(pnlInPut);
    input->addLayout(kinds);
    input->addLayout(valueRow);
    input->addLayout(options);
    input->addWidget(gbCheckOut);
    input->addWidget(cxgrdReceive, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(pnlInPut);
    layout->addWidget(pnlCheckOut, 1);

    // These are the check states kept in the settings file. buildSave appends its own boxes; as
    // this is an assignment, running it after buildSave would drop them.
    m_settingBoxes = {cbNotReceive, cbRemember, rbHandBrand, rbJoinID, rbReceiveID, rbRoom};

    edtValue->installEventFilter(this);
    // textEdited fires for the user's edits only, so the setText inside does not call this handler
    // again. Setting the text moves the cursor to the end, which would disturb typing in the
    // middle of a value; the old position is therefore put back.
    connect(edtValue, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString half = irfHalfWidth(text);
        if (half != text) {
            const int at = edtValue->cursorPosition();
            edtValue->setText(half);
            edtValue->setCursorPosition(at);
        }
        // More than one character at once is a paste, however it came.
        if (m_hooked && half.size() > m_valueBefore.size() + 1)
            m_typing.Paste(irfTick());
        // Holds the half-width text for the next comparison: going from "12" to "12345" is 5 > 2 +
        // 1 and counts as a paste, from "12" to "123" does not. Clearing the box in code emits no
        // textEdited, so AddToCheckOut and typedByHandRefused reset this value themselves.
        m_valueBefore = half;
    });
    guardedConnect(bbtnAddToCheckOut, &QPushButton::clicked, this,
                   &TInputReceiveForm::AddToCheckOut);
    guardedConnect(bbtnCheckOut, &QPushButton::clicked, this,
                   [this] { PayClick(u"现金"_s); });
    guardedConnect(bbtnCheckOutByVIPCard, &QPushButton::clicked, this,
                   [this] { PayClick(u"储值卡"_s); });
    guardedConnect(bbtnCheckOutOther, &QPushButton::clicked, this,
                   [this] { PayClick(u"other"_s); });
    guardedConnect(bbtnCredit, &QPushButton::clicked, this, [this] { PayClick(u"挂账"_s); });
    guardedConnect(bbtnCheckoutByBank, &QPushButton::clicked, this,
                   [this] { PayClick(u"银行卡"_s); });
    guardedConnect(bbtnReadCard, &QPushButton::clicked, this,
                   &TInputReceiveForm::bbtnReadCardClick);
    guardedConnect(bbtnPrint, &QPushButton::clicked, this, &TInputReceiveForm::bbtnPrintClick);
    guardedConnect(bbtnRemove, &QPushButton::clicked, this, &TInputReceiveForm::RemoveCurrent);
    connect(bbtnReturn, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    guardedConnect(bbtnLoadBy, &QPushButton::clicked, this, &TInputReceiveForm::bbtnLoadByClick);
    // clicked comes only from the user, unlike toggled, so unchecking the box in SetIsUseHandBrand
    // does not run this.
    guardedConnect(cbNotReceive, &QCheckBox::clicked, this, [this] {
        if (FInputType == 4)
            return;
        if (cbNotReceive->isChecked()) {
            // The open bills are loaded at each ticking, so the list is read anew every time the
            // user asks for it.
            m_logic.LoadOpenBills();
            cxgrdbtblvwMain->model()->refresh();
        }
        pnlCheckOut->setVisible(cbNotReceive->isChecked() && FInputType == 1);
        adjustSize();
    });
}

QString TInputReceiveForm::iniFile() const
{
    // The file lies below the station folder, so the remembered choices belong to the station.
    return stationFolder() + u"/GridIni/InputReceiveForm.ini"_s;
}

void TInputReceiveForm::loadSettings()
{
    LoadCheckStates(iniFile(), u"InputReceiveForm"_s, m_settingBoxes);
}

void TInputReceiveForm::saveSettings() const
{
    SaveCheckStates(iniFile(), u"InputReceiveForm"_s, m_settingBoxes);
}

// Call this before the form is shown, because showEvent places the window and picks the first
// focus by FInputType. Modes 1 and 2 use the input panel, modes 3 and 4 the header panel.
void TInputReceiveForm::SetInputType(int aValue)
{
    FInputType = aValue;
    if (aValue == 1) {
        pnlInPut->show();
        cbNotReceive->show();
        if (cbNotReceive->isChecked()) {
            m_logic.LoadOpenBills();
            cxgrdbtblvwMain->model()->refresh();
            rbReceiveID->setChecked(true);
            pnlCheckOut->show();
        } else {
            pnlCheckOut->hide();
        }
        gbCheckOut->show();
        bbtnLoadBy->hide();
        edtValue->show();
        cxgrdReceive->show();
        setWindowTitle(u"并单结帐"_s);
    } else if (aValue == 2) {
        pnlInPut->show();
        pnlCheckOut->hide();
        bbtnLoadBy->show();
        cbNotReceive->hide();
        gbCheckOut->hide();
        cxgrdReceive->hide();
        setWindowTitle(u"取得接待信息"_s);
    } else if (aValue == 3 || aValue == 4) {
        pnlInPut->hide();
        pnlCheckOut->hide();
        pnlSave->show();
        // The number is typed only while the new bill still waits for one.
        dbeID->setEnabled(dbeID->text() == u"-1"_s);
        // With automatic totals the guest count boxes disappear, and the memo's minimum height
        // grows from 40 to 73 pixels in their place.
        const bool persons = !gShopWorkerQueueParameter.AutoUpdateTotalAmount;
        for (QWidget* w : std::initializer_list<QWidget*>{cbAmount, cbMaleAmount, lblFemale,
                                                          dbeAmount, dbeMaleAmount,
                                                          dbeFemaleAmount})
            w->setVisible(persons);
        dbmMemorandum->setMinimumHeight(persons ? 40 : 73);
        cbNotShowMe->setVisible(aValue == 3);
        setWindowTitle(aValue == 3 ? u"修改接待信息"_s : u"换房/团体/人数"_s);
    }
    if (aValue != 3 && aValue != 4)
        pnlSave->hide();
    adjustSize();
    // Must come last: the branch for mode 1 shows the open-bills box again and may select the bill
    // number as key. For a user bound to hand tags this call hides the box and selects the tag key
    // once more.
    SetIsUseHandBrand(FIsUseHandBrand);
}

// Stores the flag for everyone, but changes the controls only when hand-tag checkout is on and
// right 176 is missing. Such a user keeps the tag key, and cash, stored-value card and credit wait
// for a swiped tag. With aValue true but no right 34, for example, the cash button stays disabled.
void TInputReceiveForm::SetIsUseHandBrand(bool aValue)
{
    FIsUseHandBrand = aValue;
    if (!IsCheckOutByHandbrand || HasRight(176))
        return;
    cbNotReceive->setChecked(false);
    cbNotReceive->hide();
    rbHandBrand->setChecked(true);
    rbRoom->setEnabled(false);
    rbReceiveID->setEnabled(false);
    rbJoinID->setEnabled(false);
    // A swiped tag opens the pay buttons, but never past the user's own rights.
    bbtnCheckOut->setEnabled(aValue && HasRight(34));
    bbtnCheckOutByVIPCard->setEnabled(aValue && HasRight(34));
    bbtnCredit->setEnabled(aValue && HasRight(156));
}

TReceiveKeyKind TInputReceiveForm::KeyKind() const
{
    if (rbHandBrand->isChecked())
        return TReceiveKeyKind::HandBrand;
    if (rbRoom->isChecked())
        return TReceiveKeyKind::Room;
    if (rbReceiveID->isChecked())
        return TReceiveKeyKind::ReceiveID;
    if (rbJoinID->isChecked())
        return TReceiveKeyKind::JoinID;
    if (rbWorkerId->isChecked())
        return TReceiveKeyKind::WorkerId;
    // Reached when no radio button is checked. SetKeyKind treats None as "leave the choice as it
    // is", so a kind read here can be handed back unchanged.
    return TReceiveKeyKind::None;
}

void TInputReceiveForm::SetKeyKind(TReceiveKeyKind aKind)
{
    switch (aKind) {
    case TReceiveKeyKind::HandBrand:
        rbHandBrand->setChecked(true);
        break;
    case TReceiveKeyKind::Room:
        rbRoom->setChecked(true);
        break;
    case TReceiveKeyKind::ReceiveID:
        rbReceiveID->setChecked(true);
        break;
    case TReceiveKeyKind::JoinID:
        rbJoinID->setChecked(true);
        break;
    case TReceiveKeyKind::WorkerId:
        rbWorkerId->setChecked(true);
        break;
    case TReceiveKeyKind::None:
        break;
    }
}

void TInputReceiveForm::refreshLists()
{
    // Both grids are refreshed together, because taking or removing a bill may change either list.
    cxgrdReceive->model()->refresh();
    cxgrdbtblvwMain->model()->refresh();
}

void TInputReceiveForm::focusValue()
{
    // A hidden form asks for no focus; the logic may call this while the form is not on screen.
    if (isVisible())
        edtValue->setFocus();
}

void TInputReceiveForm::AddToCheckOut()
{
    // The text is converted again here since values set in code, such as a cabinet card or the
    // start value of CashAddToCheckOut, never pass the textEdited handler. The box is emptied
    // whether or not a bill was added, ready for the next key.
    m_logic.AddToCheckOut(KeyKind(), irfHalfWidth(edtValue->text()).trimmed());
    refreshLists();
    edtValue->clear();
    m_valueBefore.clear();
}

// Takes a key still waiting in the box into the checkout, closes the window and then lets the host
// save. The form's own button and the host's matching one stay disabled meanwhile, so that the
// same payment is not started twice.
void TInputReceiveForm::PayClick(const QString& aPayKind)
{
    // Without this a number typed but not confirmed with Enter would be missing from the payment.
    if (!edtValue->text().trimmed().isEmpty())
        AddToCheckOut();
    hide();
    using B = TCashHost::TPayButton;
    QPushButton* mine = bbtnCheckOut;
    B theirs = B::Cash;
    if (aPayKind == u"储值卡"_s) {
        mine = bbtnCheckOutByVIPCard;
        theirs = B::VIPCard;
    } else if (aPayKind == u"other"_s) {
        mine = bbtnCheckOutOther;
        theirs = B::Other;
    } else if (aPayKind == u"挂账"_s) {
        mine = bbtnCredit;
        theirs = B::Credit;
    }
    // Remembered because rights or a missing swipe may have disabled the button; it returns to
    // this state rather than simply to enabled.
    const bool wasEnabled = mine->isEnabled();
    mine->setEnabled(false);
    m_host.SetPayButtonEnabled(theirs, false);
    // The buttons come back even when the checkout fails.
    struct Restore
    {
        QPushButton* mine;
        bool was;
        TCashHost& host;
        B theirs;
        ~Restore()
        {
            mine->setEnabled(was);
            host.SetPayButtonEnabled(theirs, true);
        }
    } restore{mine, wasEnabled, m_host, theirs};
    // done hides the dialog and sets its result, but this handler goes on running, so the members
    // used below and in Restore are still there while the host saves.
    done(QDialog::Accepted);
    m_host.SaveCheckOut(aPayKind);
}

void TInputReceiveForm::bbtnReadCardClick()
{
    m_host.SetCashType(1);
    m_host.InputClient(false, false, 3, true);
}

void TInputReceiveForm::bbtnPrintClick()
{
    // Asks at the moment of the click, so the button here follows the cashier window's current
    // print state.
    if (m_host.IsPrintEnabled())
        m_host.bbtnPrintClick();
}

void TInputReceiveForm::bbtnLoadByClick()
{
    // When no bill is loaded the dialog stays open with the typed value, and the user can correct
    // it.
    if (m_logic.LoadOne(KeyKind(), irfHalfWidth(edtValue->text()).trimmed()))
        done(QDialog::Accepted);
}

// Removes the bill selected in the checkout grid; the button, the popup menu and the Delete key
// all end here. A closed or empty list is left alone.
void TInputReceiveForm::RemoveCurrent()
{
    TClientDataSet& row = cxgrdReceive->model()->cursor();
    if (!row.Active() || row.IsEmpty())
        return;
    const QModelIndex at = cxgrdReceive->view()->currentIndex();
    // The view's selection can move by keyboard without a click, so the cursor is brought to it
    // first: view row 2 is record 3. Without a current index the cursor's own row is used.
    if (at.isValid())
        row.SetRecNo(at.row() + 1);
    m_logic.RemoveBill(row.FieldByName(u"F_ID")->AsString());
    refreshLists();
}

void TInputReceiveForm::RemoveOthers()
{
    TClientDataSet& row = cxgrdReceive->model()->cursor();
    if (!row.Active() || row.IsEmpty())
        return;
    const QModelIndex at = cxgrdReceive->view()->currentIndex();
    // Here the selected bill is the one that stays, so a cursor on the wrong row would remove the
    // bill the user meant to keep.
    if (at.isValid())
        row.SetRecNo(at.row() + 1);
    m_logic.RemoveOtherBills(row.FieldByName(u"F_ID")->AsString());
    refreshLists();
}

void TInputReceiveForm::OpenListDoubleClick()
{
    const TReceiveKeyKind before = KeyKind();
    const QString id = m_logic.TakeFromOpenList(before);
    // An empty result means no bill was taken; the typed value and the focus then stay untouched.
    if (id.isEmpty())
        return;
    refreshLists();
    edtValue->clear();
    SetKeyKind(before);
    focusValue();
}

void TInputReceiveForm::CabinetLockTick()
{
    tmrCabinetLock->stop();
    // Declared before the first return, so an idle tick also starts the timer again. As the last
    // local to be destroyed it acts after the read has ended, and the next tick comes a full
    // second later.
    struct Restart
    {
        QTimer* timer;
        ~Restart() { timer->start(); }
    } restart{tmrCabinetLock};
    // A card is read only for the newest form, in joint checkout, while the cursor waits in the
    // value box, and never inside a read that is still running on this thread.
    if (gInputReceiveForm != this || !isVisible() || !edtValue->hasFocus() || FInputType != 1 ||
        irfCabinetReading)
        return;
    QMutexLocker lock(&irfCabinetLock());
    irfCabinetReading = true;
    // Clears the flag on every way out, including an exception; a flag left set would stop all
    // later reads on this thread.
    struct ReadEnd
    {
        ~ReadEnd() { irfCabinetReading = false; }
    } readEnd;
    try {
        const int type = gShopWorkerQueueParameter.CabinetLockType;
        // Only the lock types 0 to 3 are read; with any other value the tick ends here.
        if (type < 0 || type > 3)
            return;
        const QString card = m_host.ReadCabinetCard(type);
        if (card.isEmpty())
            return;
        const QString show = m_logic.CabinetCard(card, type);
        if (show.isEmpty())
            return;
        // The tag key must be selected before AddToCheckOut, which takes its key kind from the
        // radio buttons and would otherwise look the tag up as a room or bill number.
        rbHandBrand->setChecked(true);
        edtValue->setText(show);
        AddToCheckOut();
        focusValue();
    } catch (...) {
        // A failed read is tried again at the next tick.
    }
}

// Decides whether the text in the box came from a reader. False means the caller may go on: the
// user is not bound to tags, the box is empty, or the timing passes as a swipe. True means the
// input was refused and the box is already empty.
bool TInputReceiveForm::typedByHandRefused()
{
    if (!m_hooked || edtValue->text().isEmpty())
        return false;
    if (m_typing.Leave(irfTick())) {
        // Form and host are both told of the swipe; here it opens the pay buttons that the user's
        // rights allow.
        SetIsUseHandBrand(true);
        m_host.SetIsUseHandBrand(true);
        return false;
    }
    // Emptied before the message takes the focus, so that leaving the box then is no second
    // refusal.
    edtValue->clear();
    m_valueBefore.clear();
    MsgBox(u"对不起！你没有手工输入电子手牌的权限，请刷电子手牌！"_s, MB::ICONINFORMATION);
    // If the focus left for another window, it is not pulled back from there.
    if (isActiveWindow())
        edtValue->setFocus();
    return true;
}

// The hand-typing check comes first, so refused text reaches neither the checkout nor the bill
// lookup. Enter in an empty box just moves on to the next control.
void TInputReceiveForm::enterInValue()
{
    if (typedByHandRefused())
        return;
    if (edtValue->text().trimmed().isEmpty()) {
        focusNextChild();
        return;
    }
    if (FInputType == 1)
        AddToCheckOut();
    else if (FInputType == 2)
        bbtnLoadByClick();
}

bool TInputReceiveForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == edtValue) {
        if (aEvent->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(aEvent);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            if (m_hooked && key->matches(QKeySequence::Paste)) {
                // Reported before the edit happens. The textEdited handler catches pastes by other
                // ways, such as the context menu, by the jump in length.
                m_typing.Paste(irfTick());
            } else if (m_hooked && !enter && !key->text().isEmpty() &&
                       (edtValue->text().isEmpty() ||
                        edtValue->selectedText() == edtValue->text())) {
                // Timing starts with the first character of a value: the box is empty, or all of
                // it is selected and about to be replaced. With "123" fully selected, a typed 4
                // starts a new value; with only the 3 selected it does not. Keys without text,
                // such as Shift, and Enter start nothing.
                m_typing.KeyDown(irfTick());
            }
            if (enter) {
                // The handler is run guarded because Qt does not support exceptions passing
                // through its event dispatch. Enter is consumed afterwards; otherwise it would
                // travel on to keyPressEvent and move the focus a second time.
                runGuarded(u"TInputReceiveForm.edtValueKeyPress"_s, [this] { enterInValue(); });
                return true;
            }
        } else if (aEvent->type() == QEvent::FocusOut && m_hooked) {
            // Not consumed: the event goes on to the base class, so the line edit still handles
            // losing the focus.
            runGuarded(u"TInputReceiveForm.edtValueExit"_s, [this] { typedByHandRefused(); });
        }
    } else if (aWatched == cxgrdReceive->view() && aEvent->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(aEvent)->key() == Qt::Key_Delete) {
        runGuarded(u"TInputReceiveForm.cxgrdReceiveKeyDown"_s, [this] { RemoveCurrent(); });
        return true;
    }
    return TBaseForm::eventFilter(aWatched, aEvent);
}

void TInputReceiveForm::keyPressEvent(QKeyEvent* aEvent)
{
    // The keys obey the same limits as the mouse. In modes 2 to 4 the pay buttons are hidden and
    // F4, F5 and F8 do nothing, and a button disabled for lack of rights stays out of reach.
    auto clickIfEnabled = [](QPushButton* b) {
        if (b->isVisible() && b->isEnabled())
            b->click();
    };
    switch (aEvent->key()) {
    case Qt::Key_F4:
        clickIfEnabled(bbtnCheckOut);
        return;
    case Qt::Key_F5:
        clickIfEnabled(bbtnCheckOutByVIPCard);
        return;
    case Qt::Key_F8:
        clickIfEnabled(bbtnReadCard);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter in the header boxes acts like Tab, and followStops decides which boxes it stops
        // at.
        focusNextChild();
        return;
    default:
        TBaseForm::keyPressEvent(aEvent);
    }
}

// Places the window by mode, relative to the cashier window. Without a cashier geometry it is
// centred on its owner, and without an owner it stays where it is.
void TInputReceiveForm::placeOnCashier()
{
    const QRect cash = m_host.CashGeometry();
    // Takes the larger value in each direction, as the window may not have grown to its size hint
    // yet.
    const QSize size = sizeHint().expandedTo(this->size());
    if (cash.isEmpty()) {
        if (QWidget* owner = parentWidget())
            move(owner->mapToGlobal(owner->rect().center()) -
                 QPoint(size.width() / 2, size.height() / 2));
        return;
    }
    const QRect screen = QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->availableGeometry()
                             : cash;
    if (FInputType == 1) {
        const QRect detail = m_host.DetailGridGeometry();
        // Centred on the cashier window, with the lower edge at the bottom of the detail grid.
        // With a centre x of 500, a grid bottom of 700 and a size of 400 by 300, the corner goes
        // to (300, 400).
        move(cash.center().x() - size.width() / 2,
             (detail.isEmpty() ? cash.bottom() : detail.bottom()) - size.height());
    } else if (FInputType == 3) {
        move(screen.center() - QPoint(size.width() / 2, size.height() / 2));
    } else {
        // Modes 2 and 4 sit directly above the customer message area: with its top at 600, a
        // window 300 high starts at y = 300. If that area is empty, the bottom of the cashier
        // window counts instead.
        const QRect message = m_host.ClientMsgGeometry();
        move(screen.center().x() - size.width() / 2,
             (message.isEmpty() ? cash.bottom() : message.top()) - size.height());
    }
}

void TInputReceiveForm::showEvent(QShowEvent* aEvent)
{
    TBaseForm::showEvent(aEvent);
    placeOnCashier();
    // The settings come before the two steps below: the tab stops follow the loaded ticks, and the
    // key choice made from cbRemember has to override the loaded radio states.
    loadSettings();
    followStops();
    if (cbRemember->isChecked())
        rbWorkerId->setChecked(true);
    else
        rbHandBrand->setChecked(true);
    // The number box is enabled only for a bill still waiting for its number, so that number is
    // then the first thing to type.
    if (FInputType == 3 && dbeID->isEnabled())
        dbeID->setFocus();
}

void TInputReceiveForm::reject()
{
    // The header edit leaves the bill row as it was.
    if (FInputType == 3 || FInputType == 4) {
        TClientDataSet* shared = CdsDataSet(&TCdsDSSM::cdsReceive);
        if (shared && (shared->State() == dsEdit || shared->State() == dsInsert))
            shared->Cancel();
    }
    TBaseForm::reject();
}

// Builds the header panel of modes 3 and 4. It has to run after buildInput, whose layout it
// extends and whose list of remembered boxes it appends to.
void TInputReceiveForm::buildSave()
{
    pnlSave = new QWidget(this);
    pnlSave->setObjectName(u"pnlSave"_s);
    pnlSave->hide();
    auto line = [this](const QString& name) {
        auto* e = new QLineEdit(pnlSave);
        e->setObjectName(name);
        return e;
    };
    auto box = [this](const QString& name, const QString& text, bool checked) {
        auto* c = new QCheckBox(text, pnlSave);
        c->setObjectName(name);
        c->setChecked(checked);
        return c;
    };
    auto spin = [this](const QString& name) {
        auto* s = new QSpinBox(pnlSave);
        s->setObjectName(name);
        s->setRange(0, 999999999); // at most 10 characters
        return s;
    };
    dbeID = line(u"dbeID"_s);
    dbeRoomID = new QComboBox(pnlSave);
    dbeRoomID->setObjectName(u"dbeRoomID"_s);
    FillByShowID(dbeRoomID, CdsDataSet(&TCdsDSSM::cdsRoomByShop));
    auto* roomMore = irfButton(u"btnRoom"_s, u"..."_s, pnlSave);
    dbeHandBrand = new QComboBox(pnlSave);
    dbeHandBrand->setObjectName(u"dbeHandBrand"_s);
    FillByShowID(dbeHandBrand, CdsDataSet(&TCdsDSSM::cdsHandBrandByShop));
    edtReadCard = line(u"edtReadCard"_s);
    edtReadCard->setPlaceholderText(u"刷手牌"_s);
    dbeJoinID = line(u"dbeJoinID"_s);
    btnNewJoinID = irfButton(u"btnNewJoinID"_s, u"生成"_s, pnlSave);
    dbeAmount = spin(u"dbeAmount"_s);
    dbeMaleAmount = spin(u"dbeMaleAmount"_s);
    dbeFemaleAmount = line(u"dbeFemaleAmount"_s);
    // Read-only because the count is derived: by the rule in the tooltip, 5 guests with 2 men give
    // 3 women.
    dbeFemaleAmount->setReadOnly(true);
    dbeFemaleAmount->setToolTip(u"女宾数=人数-男宾数,自动产生不能输入"_s);
    dbmMemorandum = new QPlainTextEdit(pnlSave);
    dbmMemorandum->setObjectName(u"dbmMemorandum"_s);
    dbmMemorandum->setTabChangesFocus(true);
    dbeF_SINGELHANDID = line(u"dbeF_SINGELHANDID"_s);
    cbRoomID = box(u"cbRoomID"_s, u"房    号"_s, true);
    cbHandBrand = box(u"cbHandBrand"_s, u"手    牌"_s, true);
    cbJoinID = box(u"cbJoinID"_s, u"团体"_s, false);
    cbAmount = box(u"cbAmount"_s, u"人    数"_s, false);
    cbMaleAmount = box(u"cbMaleAmount"_s, u"男宾数"_s, false);
    cbRemark = box(u"cbRemark"_s, u"备    忘"_s, false);
    chkSingleHandID = box(u"chkSingleHandID"_s, u"手工单号"_s, false);
    lblFemale = new QLabel(u"女宾数"_s, pnlSave);
    cbNotShowMe = new QCheckBox(u"不显示"_s, pnlSave);
    cbNotShowMe->setObjectName(u"cbNotShowMe"_s);
    bbtnChange = irfButton(u"bbtnChange"_s, u"确定&S"_s, pnlSave);
    bbtnCancel = irfButton(u"bbtnCancel"_s, u"取消&C"_s, pnlSave);

    auto* grid = new QGridLayout(pnlSave);
    // The row number advances with the last widget of each line, so a new line must end with row++
    // or the next one would land on top of it.
    int row = 0;
    grid->addWidget(new QLabel(u"单    号"_s, pnlSave), row, 0);
    grid->addWidget(dbeID, row++, 1, 1, 2);
    grid->addWidget(cbRoomID, row, 0);
    grid->addWidget(dbeRoomID, row, 1);
    grid->addWidget(roomMore, row++, 2);
    grid->addWidget(cbHandBrand, row, 0);
    grid->addWidget(dbeHandBrand, row, 1);
    grid->addWidget(edtReadCard, row++, 2);
    grid->addWidget(cbJoinID, row, 0);
    grid->addWidget(dbeJoinID, row, 1);
    grid->addWidget(btnNewJoinID, row++, 2);
    grid->addWidget(cbAmount, row, 0);
    grid->addWidget(dbeAmount, row++, 1, 1, 2);
    grid->addWidget(cbMaleAmount, row, 0);
    grid->addWidget(dbeMaleAmount, row++, 1, 1, 2);
    grid->addWidget(lblFemale, row, 0);
    grid->addWidget(dbeFemaleAmount, row++, 1, 1, 2);
    grid->addWidget(cbRemark, row, 0);
    grid->addWidget(dbmMemorandum, row++, 1, 1, 2);
    grid->addWidget(chkSingleHandID, row, 0);
    grid->addWidget(dbeF_SINGELHANDID, row++, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cbNotShowMe);
    buttons->addStretch();
    buttons->addWidget(bbtnChange);
    buttons->addWidget(bbtnCancel);
    grid->addLayout(buttons, row, 0, 1, 3);
    layout()->addWidget(pnlSave);

    m_settingBoxes << cbAmount << cbHandBrand << cbJoinID << cbMaleAmount << cbRemark
                   << cbRoomID << chkSingleHandID;
    // Connected for later changes by the user; the direct call below sets the initial state, since
    // toggled is emitted only when a state changes.
    for (QCheckBox* c : {cbRoomID, cbHandBrand, cbJoinID, cbAmount, cbMaleAmount, cbRemark,
                         chkSingleHandID})
        connect(c, &QCheckBox::toggled, this, [this] { followStops(); });
    followStops();

    headerBoxes().KeepGuestCounts(this);
    // The host's setting is the reverse of the box: ticking "不显示" passes false.
    connect(cbNotShowMe, &QCheckBox::clicked, this,
            [this](bool checked) { m_host.SetShowInputReceive(!checked); });
    guardedConnect(btnNewJoinID, &QPushButton::clicked, this,
                   &TInputReceiveForm::btnNewJoinIDClick);
    guardedConnect(bbtnChange, &QPushButton::clicked, this, [this] { bbtnChangeClick(); });
    connect(bbtnCancel, &QPushButton::clicked, this, [this] { reject(); });
    // editingFinished comes on Enter and again when the focus leaves, so edtReadCardExit has to
    // cope with repeated calls for the same text.
    guardedConnect(edtReadCard, &QLineEdit::editingFinished, this,
                   &TInputReceiveForm::edtReadCardExit);
}

// Enter and Tab stop only at the boxes whose check box is ticked.
void TInputReceiveForm::followStops()
{
    // An unticked box gets ClickFocus rather than NoFocus: the keyboard passes over it, but the
    // mouse can still enter it.
    const std::pair<QCheckBox*, QList<QWidget*>> stops[] = {
        {cbRoomID, {dbeRoomID}},
        {cbHandBrand, {dbeHandBrand, edtReadCard}},
        {cbJoinID, {dbeJoinID}},
        {cbAmount, {dbeAmount}},
        {cbMaleAmount, {dbeMaleAmount}},
        {cbRemark, {dbmMemorandum}},
        {chkSingleHandID, {dbeF_SINGELHANDID}}};
    for (const auto& [check, boxes] : stops)
        for (QWidget* w : boxes)
            w->setFocusPolicy(check->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

void TInputReceiveForm::selectHandBrand(const QString& aID, const QString& aShow)
{
    SelectByID(dbeHandBrand, aID, aShow);
}

TReceiveHeaderBoxes TInputReceiveForm::headerBoxes() const
{
    // The values are matched by position, and the tag box comes before the room box. Both are
    // combo boxes, so swapping them would compile and silently exchange tag and room.
    return {dbeID,         dbeHandBrand,    dbeRoomID,     dbeJoinID,        dbeAmount,
            dbeMaleAmount, dbeFemaleAmount, dbmMemorandum, dbeF_SINGELHANDID};
}

void TInputReceiveForm::loadHeader()
{
    TClientDataSet* shared = CdsDataSet(&TCdsDSSM::cdsReceive);
    // Without a current bill the boxes keep the state they were built with.
    if (!shared || !shared->Active() || shared->IsEmpty())
        return;
    // A missing field and a NULL value both give an empty string, so the boxes need not tell them
    // apart.
    auto text = [shared](const QString& f) {
        const TField* field = shared->FindField(f);
        return field && !field->IsNull() ? field->AsString() : QString();
    };
    // The count comes from F_PersonAmount only when guest entry is on and totals are not
    // automatic; in the other three combinations F_AMOUNT is shown.
    const bool byPersons = gShopWorkerQueueParameter.IsUseInputPersonAmountFlow &&
                           !gShopWorkerQueueParameter.AutoUpdateTotalAmount;
    headerBoxes().Show(text, byPersons ? u"F_PersonAmount"_s : u"F_AMOUNT"_s);
    // The reader box starts with the tag already chosen, so merely leaving it matches the check in
    // edtReadCardExit and reads no card.
    edtReadCard->setText(dbeHandBrand->currentText());
}

TReceiveHeaderInput TInputReceiveForm::HeaderInput() const
{
    return headerBoxes().Input();
}

// ChangeHeader checks and applies the input. On success the dialog closes as accepted; otherwise
// it stays open and the reported focus value names the box to correct.
bool TInputReceiveForm::bbtnChangeClick()
{
    TInputReceiveLogic::THeaderFocus focus = TInputReceiveLogic::THeaderFocus::None;
    if (m_logic.ChangeHeader(HeaderInput(), focus)) {
        accept();
        return true;
    }
    QWidget* target = nullptr;
    switch (focus) {
    case TInputReceiveLogic::THeaderFocus::ID:
        target = dbeID;
        break;
    case TInputReceiveLogic::THeaderFocus::Room:
        target = dbeRoomID;
        break;
    case TInputReceiveLogic::THeaderFocus::HandBrandTaken:
        // A taken tag is not kept in the box.
        selectHandBrand(QString(), QString());
        edtReadCard->clear();
        // A taken tag continues into the plain tag case, so the emptied box also receives the
        // focus.
        [[fallthrough]];
    case TInputReceiveLogic::THeaderFocus::HandBrand:
        // In consumption-card mode the combo box is disabled and the tag is swiped, so the focus
        // goes to the reader box. The cast gives both branches of the conditional one pointer
        // type.
        target = gShopWorkerQueueParameter.IsUseVODMode ? static_cast<QWidget*>(edtReadCard)
                                                        : dbeHandBrand;
        break;
    case TInputReceiveLogic::THeaderFocus::None:
        break;
    }
    if (target && target->isEnabled() && target->isVisible())
        target->setFocus();
    return false;
}

void TInputReceiveForm::edtReadCardExit()
{
    const QString text = edtReadCard->text().trimmed();
    // Stops the repeated call for one entry: after a successful read the box holds the tag's shown
    // number, which is then also the combo box's text.
    if (text.isEmpty() || text == dbeHandBrand->currentText())
        return;
    const auto [id, show] = m_logic.ReadCard(text);
    // An unknown card empties only the reader box; the tag chosen earlier stays selected.
    if (id.isEmpty()) {
        edtReadCard->clear();
        return;
    }
    edtReadCard->setText(show);
    selectHandBrand(id, show);
}

void TInputReceiveForm::btnNewJoinIDClick()
{
    TClientDataSet* shared = CdsDataSet(&TCdsDSSM::cdsReceive);
    const TField* join = shared && shared->Active() && !shared->IsEmpty()
                             ? shared->FindField(u"F_JOINID")
                             : nullptr;
    // A number is generated only when neither the bill nor the box has one, so a second press does
    // not replace the first number.
    if ((join && !join->IsNull() && !join->AsString().isEmpty()) ||
        !dbeJoinID->text().trimmed().isEmpty())
        return;
    dbeJoinID->setText(GetNewJoinID());
}

// Opens the joint checkout with a value handed over by the cashier window. A user who may type
// gets the given key kind; one bound to hand tags keeps the tag key set by SetInputType, and the
// value is used only if it was read electronically. Otherwise the dialog opens with an empty box.
void TInputReceiveForm::CashAddToCheckOut(TCashHost& aHost, QWidget* aOwner, int aKind,
                                          const QString& aValue, bool aIsElectronic)
{
    TInputReceiveForm form(aHost, aOwner);
    form.SetInputType(1);
    const bool mayType = !form.IsCheckOutByHandbrand || HasRight(176);
    if (mayType) {
        // A kind outside 0 to 3 ends the call without showing the dialog, and it also keeps the
        // cast below within the first four kinds.
        if (aKind < 0 || aKind > 3)
            return;
        // This kind serves the AddToCheckOut just below; showEvent later picks the key for further
        // input from cbRemember.
        form.SetKeyKind(TReceiveKeyKind(aKind));
    }
    if (mayType || aIsElectronic) {
        form.edtValue->setText(aValue);
        if (!aValue.isEmpty())
            form.AddToCheckOut();
        if (aIsElectronic) {
            // Set on host and form alike, as in typedByHandRefused, so an electronically read tag
            // passed in here opens the pay buttons just like one swiped in the box.
            aHost.SetIsUseHandBrand(true);
            form.SetIsUseHandBrand(true);
        }
    }
    aHost.ShowModal(form);
}

int TInputReceiveForm::ShowJoinCheckOut(TCashHost& aHost, QWidget* aOwner)
{
    TInputReceiveForm form(aHost, aOwner);
    // The mode is set before ShowModal because the panels, the title and the position depend on
    // it. The result of the modal run goes back to the caller.
    form.SetInputType(1);
    return aHost.ShowModal(form);
}

int TInputReceiveForm::ShowLoadReceive(TCashHost& aHost, QWidget* aOwner)
{
    TInputReceiveForm form(aHost, aOwner);
    form.SetInputType(2);
    return aHost.ShowModal(form);
}
