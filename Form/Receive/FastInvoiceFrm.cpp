/*
 * Opens bills quickly from typed room and hand tag numbers or from a locker card reader. Typing,
 * Enter and the reader all lead to bbtnOKClick, which checks the input, saves the bill, adds it to
 * m_logic and redraws the lists from there. One timer reads cards, another watches for tags that
 * were checked out, and each pauses while its own work runs. m_opening keeps a second opening from
 * starting inside the first, and IsClose carries a Backspace into the card-writing loop. Closing
 * keeps the ticks and refreshes the room boards.
 */
#include "FastInvoiceFrm.h"

#include "BoardDropWindows.h"
#include "CheckoutGateway.h"
#include "OrderEntryGateway.h"

#include "AppInfo.h"
#include "CardReaders.h"
#include "Exception.h"
#include "GuardedConnect.h"
#include "IniSetting.h"
#include "Log4Kiv.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "relay/KivServiceDefineUnt.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// This is real text in the group field, not a Qt placeholder, so the field has to be read through
// joinID(), which turns it into an empty text.
const QString kFivJoinPlaceholder = u"按小键盘[+]号组团"_s;
constexpr int kFivHeight = 365;
// 35 pixels more than the normal height, used while a card-writing error is shown.
constexpr int kFivHeightWithError = 400;

// The ticks of the window, kept per station.
constexpr IniSetting<IniKind::Boolean> kFivHandBrand{u"GridIni/FastInvoiceForm",
                                                     u"TFastInvoiceForm", u"cbHandBrand", true};
constexpr IniSetting<IniKind::Boolean> kFivRoomID{u"GridIni/FastInvoiceForm",
                                                  u"TFastInvoiceForm", u"cbRoomID", true};
constexpr IniSetting<IniKind::Boolean> kFivJoinID{u"GridIni/FastInvoiceForm",
                                                  u"TFastInvoiceForm", u"cbJoinID", false};
constexpr IniSetting<IniKind::Boolean> kFivRemark{u"GridIni/FastInvoiceForm",
                                                  u"TFastInvoiceForm", u"cbRemark", false};
constexpr IniSetting<IniKind::Boolean> kFivClearRoomID{
    u"GridIni/FastInvoiceForm", u"TFastInvoiceForm", u"chkClearRoomID", false};

QString fivProgramFolder()
{
    return stationFolder() + u'/';
}

QTableWidget* fivList(QWidget* aParent, const QString& aName, const QStringList& aTitles)
{
    auto* list = new QTableWidget(0, int(aTitles.size()), aParent);
    list->setObjectName(aName);
    list->setHorizontalHeaderLabels(aTitles);
    list->horizontalHeader()->setStretchLastSection(true);
    list->verticalHeader()->hide();
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return list;
}

// Rewrites all rows, and setItem deletes the item it replaces. The selection is kept by row
// number, not by content: after row 1 is removed, the row that moved up into its place is
// selected.
void fivSetRows(QTableWidget* aList, const QList<std::pair<QString, QString>>& aRows)
{
    const int current = aList->currentRow();
    aList->setRowCount(int(aRows.size()));
    for (int r = 0; r < int(aRows.size()); ++r) {
        aList->setItem(r, 0, new QTableWidgetItem(aRows.at(r).first));
        aList->setItem(r, 1, new QTableWidgetItem(aRows.at(r).second));
    }
    if (current >= 0 && current < aList->rowCount())
        aList->setCurrentCell(current, 0);
}

} // namespace

TFastInvoiceForm::TFastInvoiceForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"FastInvoiceForm"_s);
    setWindowTitle(u"快速开单"_s);
    // Saving and showing a bill go through function members, so another implementation can be put
    // in. Both are tested for being empty before they are called.
    AppendAndSaveReceive = TFastInvoiceLogic::DefaultAppendAndSaveReceive();
    // A bill of the list opens in the classic cashier window that made it; a program
    // without that window opens it in order entry.
    ShowReceive = [](const QString& aReceiveID) {
        if (IClassicCashierBill* cash = TClassicCashierGateway::HasBillWindow()
                                            ? TClassicCashierGateway::BillWindow()
                                            : nullptr) {
            if (cash->OpenBill(aReceiveID, false))
                TClassicCashierGateway::Show(*cash);
            // With a classic bill window the attempt ends here, also when OpenBill refused. Order
            // entry is tried only when there is no such window.
            return;
        }
        if (IOrderEntryWindow* entry = TOrderEntryGateway::Window()) {
            entry->SetReceiveID(aReceiveID);
            TOrderEntryGateway::Show(*entry);
        }
    };

    auto* layout = new QVBoxLayout(this);
    auto* boxes = new QGridLayout;
    const auto row = [&](int aRow, QCheckBox*& oBox, const QString& aBoxName,
                         const QString& aCaption, QLineEdit*& oEdit, const QString& aEditName) {
        oBox = new QCheckBox(aCaption, this);
        oBox->setObjectName(aBoxName);
        oEdit = new QLineEdit(this);
        oEdit->setObjectName(aEditName);
        boxes->addWidget(oBox, aRow, 0);
        boxes->addWidget(oEdit, aRow, 1);
    };
    row(0, cbRoomID, u"cbRoomID"_s, u"房号"_s, edtRoomID, u"edtRoomID"_s);
    row(1, cbHandBrand, u"cbHandBrand"_s, u"手牌"_s, edtHandBrand, u"edtHandBrand"_s);
    row(2, cbJoinID, u"cbJoinID"_s, u"团体"_s, edtJoinID, u"edtJoinID"_s);
    row(3, cbRemark, u"cbRemark"_s, u"备注"_s, edtRemark, u"edtRemark"_s);
    QFont bold = edtHandBrand->font();
    bold.setBold(true);
    edtHandBrand->setFont(bold);
    edtJoinID->setAlignment(Qt::AlignCenter);
    edtJoinID->setText(kFivJoinPlaceholder);
    chkClearRoomID = new QCheckBox(u"按小键盘[*]清空房号"_s, this);
    chkClearRoomID->setObjectName(u"chkClearRoomID"_s);
    boxes->addWidget(chkClearRoomID, 4, 1);
    layout->addLayout(boxes);

    lblError = new QLabel(this);
    lblError->setObjectName(u"lblError"_s);
    lblError->setAlignment(Qt::AlignCenter);
    lblError->setStyleSheet(u"color: red;"_s);
    lblError->setFixedHeight(42);
    lblError->hide();
    layout->addWidget(lblError);

    auto* lists = new QHBoxLayout;
    vleReceive = fivList(this, u"vleReceive"_s, {u"接待单号"_s, u"房间/手牌/团体"_s});
    vleChekcout = fivList(this, u"vleChekcout"_s, {u"手牌号"_s, u"结帐单号"_s});
    vleChekcout->setToolTip(u"结帐时间"_s);
    lists->addWidget(vleReceive, 3);
    lists->addWidget(vleChekcout, 2);
    layout->addLayout(lists, 1);

    pnlAWoke = new QWidget(this);
    pnlAWoke->setObjectName(u"pnlAWoke"_s);
    auto* awoke = new QHBoxLayout(pnlAWoke);
    lblAwoke = new QLabel(u"锁柜手牌已发卡"_s, pnlAWoke);
    lblAwoke->setObjectName(u"lblAwoke"_s);
    lblAwoke->setStyleSheet(u"color: red; font-weight: bold;"_s);
    awoke->addWidget(lblAwoke);
    pnlAWoke->hide();
    layout->addWidget(pnlAWoke);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    bbtnOK = new QPushButton(u"确定&O"_s, this);
    bbtnOK->setObjectName(u"bbtnOK"_s);
    // Enter is used to walk through the fields, so neither button may take it as a dialog's
    // default button.
    bbtnOK->setAutoDefault(false);
    bbtnReturn = new QPushButton(u"返回&R"_s, this);
    bbtnReturn->setObjectName(u"bbtnReturn"_s);
    bbtnReturn->setAutoDefault(false);
    buttons->addWidget(bbtnOK);
    buttons->addWidget(bbtnReturn);
    layout->addLayout(buttons);
    resize(460, kFivHeight);

    pmFastInvoice = new QMenu(this);
    pmFastInvoice->setObjectName(u"pmFastInvoice"_s);
    QAction* pmmiDelete = pmFastInvoice->addAction(u"删除"_s);
    pmmiDelete->setObjectName(u"pmmiDelete"_s);
    // Greyed out without right 258; pmmiDeleteClick tests the right again when it runs.
    pmmiDelete->setEnabled(HasRight(258));
    vleReceive->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(vleReceive, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& aPos) { pmFastInvoice->popup(vleReceive->mapToGlobal(aPos)); });
    guardedConnect(pmmiDelete, &QAction::triggered, this, &TFastInvoiceForm::pmmiDeleteClick);

    tmrCabinetLock = new QTimer(this);
    tmrCabinetLock->setObjectName(u"tmrCabinetLock"_s);
    // The reader is polled once a second so that a card is noticed at once; the checkout watch
    // below runs every ten seconds.
    tmrCabinetLock->setInterval(1000);
    tmrGetCheckoutHandbrand = new QTimer(this);
    tmrGetCheckoutHandbrand->setObjectName(u"tmrGetCheckoutHandbrand"_s);
    tmrGetCheckoutHandbrand->setInterval(10000);
    guardedConnect(tmrCabinetLock, &QTimer::timeout, this,
                   &TFastInvoiceForm::tmrCabinetLockTimer);
    guardedConnect(tmrGetCheckoutHandbrand, &QTimer::timeout, this,
                   &TFastInvoiceForm::tmrGetCheckoutHandbrandTimer);

    guardedConnect(bbtnOK, &QPushButton::clicked, this, &TFastInvoiceForm::bbtnOKClick);
    connect(bbtnReturn, &QPushButton::clicked, this, &QWidget::close);
    for (QCheckBox* box : {cbHandBrand, cbRoomID, cbJoinID, cbRemark})
        guardedConnect(box, &QCheckBox::toggled, this, &TFastInvoiceForm::cbRoomIDClick);
    guardedConnect(vleReceive, &QTableWidget::cellDoubleClicked, this,
                   &TFastInvoiceForm::vleReceiveDblClick);
    guardedConnect(vleChekcout, &QTableWidget::cellDoubleClicked, this,
                   &TFastInvoiceForm::vleReceiveDblClick);

    // FormCreate: the ticks as last kept, the tab stops after them, the readers and the
    // checked-out watch from two minutes back.
    const QString folder = fivProgramFolder();
    cbHandBrand->setChecked(kFivHandBrand.read(folder));
    cbRoomID->setChecked(kFivRoomID.read(folder));
    cbJoinID->setChecked(kFivJoinID.read(folder));
    cbRemark->setChecked(kFivRemark.read(folder));
    chkClearRoomID->setChecked(kFivClearRoomID.read(folder));
    // Called directly because toggled is emitted only when a tick changes. A box that stays as it
    // was created would otherwise leave its field with the default focus policy.
    cbRoomIDClick();
    // Without cabinet locks this timer is not started, and ReadCabinetLockCard restarts it only if
    // it was running.
    if (gShopWorkerQueueParameter.IsUseCabinetLock)
        tmrCabinetLock->start();
    tmrGetCheckoutHandbrand->start();
    m_logic.LastCheckoutTime = Clock::now().addSecs(-120);

    // Keys reach the window before its controls.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

TFastInvoiceForm::~TFastInvoiceForm() = default;

// An unticked field is passed over by Tab and Enter but can still be clicked into. The tick
// governs the focus alone: text in an unticked field is still used by bbtnOKClick.
void TFastInvoiceForm::cbRoomIDClick()
{
    const std::pair<QCheckBox*, QLineEdit*> pairs[] = {
        {cbHandBrand, edtHandBrand}, {cbRoomID, edtRoomID}, {cbJoinID, edtJoinID},
        {cbRemark, edtRemark}};
    for (const auto& [box, edit] : pairs)
        edit->setFocusPolicy(box->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

QString TFastInvoiceForm::joinID() const
{
    const QString t = edtJoinID->text().trimmed();
    return t == kFivJoinPlaceholder ? QString() : t;
}

// The room goes before the hand tag and is also the fallback when neither is ticked.
void TFastInvoiceForm::focusFirst()
{
    if (cbRoomID->isChecked())
        edtRoomID->setFocus();
    else if (cbHandBrand->isChecked())
        edtHandBrand->setFocus();
    else
        edtRoomID->setFocus();
}

bool TFastInvoiceForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    // The hint disappears when the field is entered and returns when it is left blank, so typed
    // text does not mix with it.
    if (aWatched == edtJoinID && aEvent->type() == QEvent::FocusIn &&
        edtJoinID->text() == kFivJoinPlaceholder)
        edtJoinID->clear();
    if (aWatched == edtJoinID && aEvent->type() == QEvent::FocusOut &&
        edtJoinID->text().trimmed().isEmpty())
        edtJoinID->setText(kFivJoinPlaceholder);
    // Enter walks onto the button, which then opens the bill.
    if (aWatched == bbtnOK && aEvent->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(aEvent)->reason() == Qt::TabFocusReason && !m_opening)
        QTimer::singleShot(0, this, [this] { runGuarded(u"TFastInvoiceForm"_s, [this] {
                                        // Delayed until the focus change is complete, since
                                        // opening a bill can show message boxes. Only focus gained
                                        // by Tab or by the Enter walk starts it; a mouse click
                                        // arrives through clicked instead, so the bill is not
                                        // opened twice.
                                        bbtnOKClick();
                                    }); });
    if (aEvent->type() == QEvent::KeyPress) {
        // Stays false if the handler throws, and the key then takes its normal way. True keeps the
        // key from the control, so a + or * does not end up in the field as text.
        bool swallowed = false;
        runGuarded(u"TFastInvoiceForm.FormKeyPress"_s,
                   [&] { swallowed = FormKeyPress(static_cast<QKeyEvent*>(aEvent)); });
        if (swallowed)
            return true;
    }
    return TBaseForm::eventFilter(aWatched, aEvent);
}

// Returns true when the key is used up here and must not reach the control that has the focus.
bool TFastInvoiceForm::FormKeyPress(QKeyEvent* aEvent)
{
    const int key = aEvent->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Moves on as Tab does. Arriving on the OK button this way makes eventFilter open the
        // bill.
        focusNextChild();
        return true;
    }
    if (key == Qt::Key_Escape) {
        close();
        return true;
    }
    if (key == Qt::Key_Backspace) {
        // Remembered for issueCabinetCard, which gives up when it finds this set. The key is
        // passed on, so it still deletes a character.
        IsClose = true;
        return false;
    }
    const QString text = aEvent->text();
    if (text == u"/"_s) {
        // Reads a card on request, wherever the focus is. Type 0 also means that the checked-out
        // test in ReadCabinetLockCard is left out, so the tag goes straight to opening a bill.
        if (gShopWorkerQueueParameter.IsUseCabinetLock)
            ReadCabinetLockCard(true, 0);
        return true;
    }
    if (text == u"+"_s) {
        // Works as a switch: without a group a new number is made, and with one the field returns
        // to its hint, which counts as no group.
        edtJoinID->setText(joinID().isEmpty() ? TFastInvoiceLogic::NewJoinID()
                                              : kFivJoinPlaceholder);
        return true;
    }
    if (text == u"*"_s) {
        // Clears only while the box is ticked. The same tick makes bbtnOKClick keep the room after
        // a bill, so this key is then the quick way to empty it.
        if (chkClearRoomID->isChecked())
            edtRoomID->clear();
        return true;
    }
    return false;
}

// Checks and saves in order and returns at the first refusal, with the typed values left in place
// for correction.
void TFastInvoiceForm::bbtnOKClick()
{
    // Message boxes and the card-writing loop keep processing events, so a click or a timer could
    // come back in here. The guard below clears the flag on every way out, exceptions included.
    if (m_opening)
        return;
    m_opening = true;
    const auto done = qScopeGuard([this] { m_opening = false; });
    if (edtRoomID->text().trimmed().isEmpty() && edtHandBrand->text().trimmed().isEmpty()) {
        // No is the default button, so an Enter pressed out of habit does not open a bill without
        // room and tag.
        if (MsgBox(u"您未输入手牌和房间信息，要继续开单吗？"_s, msgBoxCaption(),
                   MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES) {
            focusFirst();
            return;
        }
    }
    QString roomID, roomShow, error;
    if (!TFastInvoiceLogic::CheckRoomInput(edtRoomID->text(), roomID, roomShow, error)) {
        MsgBox(error, MB::ICONINFORMATION);
        edtRoomID->setFocus();
        return;
    }
    // The field then shows the room's shown number, which is also what the bill list displays,
    // while roomID is what the bill is saved with.
    if (!roomShow.isEmpty())
        edtRoomID->setText(roomShow);
    QString tagID, tagShow;
    if (!TFastInvoiceLogic::CheckHandBrandInput(edtHandBrand->text(), tagID, tagShow, error)) {
        MsgBox(error, MB::ICONINFORMATION);
        edtHandBrand->setFocus();
        return;
    }
    if (!tagShow.isEmpty())
        edtHandBrand->setText(tagShow);
    const QString join = joinID();
    QString receiveID;
    if (!AppendAndSaveReceive || !AppendAndSaveReceive(roomID, tagID, join, receiveID))
        return;
    const QString tag = edtHandBrand->text().trimmed();
    if (!tag.isEmpty())
        TKivService::SendFastInvoiceReceiveOpen(tag, false);
    // A bill that is already listed is not added again; the fields keep their text and no cabinet
    // card is issued.
    if (m_logic.HasBill(receiveID))
        return;
    // Room 101 with tag 8 and no group is listed as 101/8/ because empty parts keep their slashes.
    m_logic.AddBill(receiveID, edtRoomID->text().trimmed() + u'/' + tag + u'/' + join);
    showLists();
    // Comes before the fields are cleared, so the tag stays visible while its card is being
    // written.
    if (gShopWorkerQueueParameter.IsUseCabinetLock)
        issueCabinetCard(tag);
    edtHandBrand->clear();
    // The group field is not cleared in either case, so the next tag joins the same group.
    if (!chkClearRoomID->isChecked())
        edtRoomID->clear();
    focusFirst();
}

// Runs after the bill is saved, so giving up here leaves the bill open. Type 0 just shows the
// notice, types 1 to 3 write a card, and other types do nothing.
void TFastInvoiceForm::issueCabinetCard(const QString& aHandBrand)
{
    const int type = gShopWorkerQueueParameter.CabinetLockType;
    if (type == 0) {
        flashAwoke();
        return;
    }
    if (type < 1 || type > 3)
        return;
    // Only a Backspace pressed while the card is being written gives up.
    IsClose = false;
    QString card = TFastInvoiceLogic::CabinetCardOf(aHandBrand);
    if (card.isEmpty())
        return;
    while (!card.isEmpty()) {
        QString message;
        if (TFastInvoiceLogic::IssueCabinetCard(type, card, aHandBrand, message))
            break;
        // Tested after a failed attempt, so a Backspace pressed during the wait still lets one
        // more attempt run, and if that succeeds the card counts as issued.
        if (IsClose) {
            resize(width(), kFivHeight);
            lblError->hide();
            IsClose = false;
            return;
        }
        resize(width(), kFivHeightWithError);
        lblError->setText(u"操作失败:"_s + message);
        lblError->show();
        // A short event loop instead of a plain sleep: the error gets painted and a Backspace can
        // reach FormKeyPress. Without it the loop could not be left while writing keeps failing.
        QEventLoop wait;
        QTimer::singleShot(100, &wait, &QEventLoop::quit);
        wait.exec();
        // Looked up again for each attempt, so a card number changed in the meantime is picked up.
        card = TFastInvoiceLogic::CabinetCardOf(aHandBrand);
    }
    resize(width(), kFivHeight);
    lblError->hide();
    flashAwoke();
}

void TFastInvoiceForm::flashAwoke()
{
    pnlAWoke->show();
    QTimer::singleShot(1000, pnlAWoke, &QWidget::hide);
}

bool TFastInvoiceForm::isHandBrandInBillList()
{
    const QString tag = edtHandBrand->text().trimmed();
    if (!m_logic.IsHandBrandInBillList(tag))
        return false;
    // The flag is true for a tag that is already in the bill list; bbtnOKClick sends false after
    // it has saved a bill.
    TKivService::SendFastInvoiceReceiveOpen(tag, true);
    return true;
}

bool TFastInvoiceForm::isHandBrandCheckedOut()
{
    // Refreshes now instead of relying on the last ten-second tick, so a tag checked out a moment
    // ago is recognized and does not get a new bill.
    tmrGetCheckoutHandbrandTimer();
    const QString tag = edtHandBrand->text().trimmed();
    if (!m_logic.TakeCheckedOut(tag))
        return false;
    TKivService::SendFastInvoiceCheckout(tag);
    showLists();
    return true;
}

void TFastInvoiceForm::tmrGetCheckoutHandbrandTimer()
{
    // Stopped during the query and started again on leaving, so ticks do not overlap and a direct
    // call from isHandBrandCheckedOut also begins a fresh ten seconds.
    tmrGetCheckoutHandbrand->stop();
    const auto again = qScopeGuard([this] { tmrGetCheckoutHandbrand->start(); });
    try {
        if (m_logic.RefreshCheckoutHandBrands())
            showLists();
    } catch (const std::exception& e) {
        // The watch tries again at its next tick.
        LogError(u"TFastInvoiceForm.RefreshCheckoutHandBrands: "_s + exceptionMessage(e));
    }
}

void TFastInvoiceForm::tmrCabinetLockTimer()
{
    ReadCabinetLockCard(false, gShopWorkerQueueParameter.CabinetLockType);
}

// The timer passes false and so reads only while the cursor is in the tag field; the / key passes
// true. A card that belongs to no tag of the shop is ignored.
void TFastInvoiceForm::ReadCabinetLockCard(bool aAnyFocus, int aCabinetLockType)
{
    if (!aAnyFocus && !edtHandBrand->hasFocus())
        return;
    // Paused for the whole call, including a bill opened at its end, so a message box there is not
    // joined by another scan. A timer that was off stays off.
    const bool wasActive = tmrCabinetLock->isActive();
    tmrCabinetLock->stop();
    const auto again = qScopeGuard([&] {
        if (wasActive)
            tmrCabinetLock->start();
    });
    const int type = aCabinetLockType;
    const QString card = ReadCabinetCardByType(type);
    if (card.isEmpty())
        return;
    QString show;
    TClientDataSet* tags = CdsDataSet(&TCdsDSSM::cdsHandBrandByShop);
    if (tags && tags->Active() && tags->FindField(u"F_CABINETLOCKCARDID")) {
        // The tag list is shared, so it is searched through a cursor of its own and its current
        // row stays where it is.
        TClientDataSet walk;
        walk.CloneCursor(tags, true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            if (walk.FieldByName(u"F_CABINETLOCKCARDID"_s)->AsString() == card) {
                show = walk.FieldByName(u"F_SHOWID"_s)->AsString();
                break;
            }
        }
    }
    // A card left lying on the reader is read again every second; a tag that is already in the
    // field is not handled twice.
    if (show.isEmpty() || edtHandBrand->text().trimmed() == show)
        return;
    edtHandBrand->setText(show);
    // Opening a bill empties the field, so a card still on the reader gets past the test above
    // once more. Finding its tag in the bill list ends it here, before a second bill is opened.
    if (isHandBrandInBillList())
        return;
    if (type >= 1 && type <= 3 && isHandBrandCheckedOut())
        return;
    bbtnOKClick();
}

void TFastInvoiceForm::pmmiDeleteClick()
{
    if (!HasRight(258))
        return;
    const int row = vleReceive->currentRow();
    if (row < 0 || !vleReceive->item(row, 0) || vleReceive->item(row, 0)->text().isEmpty())
        return;
    QString message;
    const bool deleted = m_logic.DeleteBill(vleReceive->item(row, 0)->text(), message);
    // The start of the message decides between the error and the information icon. A refusal
    // without a text shows no box, and the lists are redrawn in any case.
    if (!deleted && !message.isEmpty())
        MsgBox(message, message.startsWith(u"有错误产生"_s) ? MB::ICONERROR
                                                              : MB::ICONINFORMATION);
    showLists();
}

// Does nothing without a selected bill. Otherwise the bill is opened first and the window closes
// afterwards, which saves the ticks through closeEvent.
void TFastInvoiceForm::vleReceiveDblClick()
{
    const int row = vleReceive->currentRow();
    const QString id = row >= 0 && vleReceive->item(row, 0) ? vleReceive->item(row, 0)->text()
                                                            : QString();
    if (id.isEmpty())
        return;
    if (ShowReceive)
        ShowReceive(id);
    close();
}

void TFastInvoiceForm::showLists()
{
    QList<std::pair<QString, QString>> bills;
    for (const auto& b : m_logic.Bills())
        bills << std::pair{b.ReceiveID, b.Value};
    fivSetRows(vleReceive, bills);
    // Selects the newest bill when nothing is selected. A list with bills therefore has a current
    // row, which closeEvent uses as its sign that there are bills to show on the boards.
    if (vleReceive->currentRow() < 0 && vleReceive->rowCount() > 0)
        vleReceive->setCurrentCell(vleReceive->rowCount() - 1, 0);
    QList<std::pair<QString, QString>> checkouts;
    for (const auto& c : m_logic.Checkouts())
        checkouts << std::pair{c.HandBrand, c.Value};
    fivSetRows(vleChekcout, checkouts);
}

void TFastInvoiceForm::saveChecks() const
{
    const QString folder = fivProgramFolder();
    // The folder may not exist yet on a new station and has to be there before the settings are
    // written; mkpath also succeeds when it exists.
    QDir().mkpath(folder + u"GridIni"_s);
    kFivHandBrand.write(folder, cbHandBrand->isChecked());
    kFivRoomID.write(folder, cbRoomID->isChecked());
    kFivJoinID.write(folder, cbJoinID->isChecked());
    kFivRemark.write(folder, cbRemark->isChecked());
    kFivClearRoomID.write(folder, chkClearRoomID->isChecked());
}

void TFastInvoiceForm::closeEvent(QCloseEvent* aEvent)
{
    runGuarded(u"TFastInvoiceForm.FormClose"_s, [this] {
        // Stopped first, so no card is read and no checkout query starts while the window is
        // closing.
        tmrCabinetLock->stop();
        tmrGetCheckoutHandbrand->stop();
        saveChecks();
        const int row = vleReceive->currentRow();
        // Leaves only the guarded block; the base class still handles the close event.
        if (row < 0 || !vleReceive->item(row, 0) || vleReceive->item(row, 0)->text().isEmpty())
            return;
        // The board in use shows the new bills.
        if (gShopWorkerQueueParameter.IsUseVODMode ||
            gShopWorkerQueueParameter.IsUseRoomStateWithFilter) {
            // Finds the boards by the interface they implement, so this window needs no knowledge
            // of their classes and more than one board can be refreshed.
            for (QWidget* w : QApplication::allWidgets())
                if (auto* board = dynamic_cast<IRoomBoardWindow*>(w))
                    board->RefreshRoomState();
        }
    });
    TBaseForm::closeEvent(aEvent);
}
