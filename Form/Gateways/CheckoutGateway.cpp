/*
 * Connects callers with the checkout, cashier, invoice, receipt, snapshot and local-data functions
 * that are installed at run time. Each function sits in a static slot; when a slot is empty, the
 * call falls back on the order entry's logic or on TCheckoutGateway, or it logs the fact and
 * reports failure. The classic cashier is one shared object, made on first use by Cashier() and
 * dropped by Close() or by a change of factory. The recording and scoped classes put their own
 * functions into the same slots for a time.
 */
#include "CheckoutGateway.h"

#include "CashProLogic.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "Log4Kiv.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"

#include <QWidget>

using namespace Qt::StringLiterals;

namespace CheckoutGateway {

// Like the other slots here, a function-local static: it is built on first use, so an installer
// may run at any point of start-up.
TClassicCashierGateway::Receiver& classicReceiver()
{
    static TClassicCashierGateway::Receiver receiver;
    return receiver;
}

TClassicCashierGateway::Opener& classicOpener()
{
    static TClassicCashierGateway::Opener opener;
    return opener;
}

TClassicCashierGateway::BillWindowFactory& classicBillWindow()
{
    static TClassicCashierGateway::BillWindowFactory factory;
    return factory;
}

// The price of an item on the shop's lists, 0 when it is on none.
Currency gatewayGoodsPrice(const QString& aGoodsID)
{
    // The on-sale list comes first, so its price wins when an item is on both lists. A list that
    // is missing, closed or without F_PRICE is passed over.
    for (TClientDataSet* TCdsDSSM::*list : {&TCdsDSSM::cdsVGoodsIsSale, &TCdsDSSM::cdsVGoods}) {
        TClientDataSet* goods = CdsDataSet(list);
        if (!goods || !goods->Active() || !goods->FindField(u"F_PRICE"_s))
            continue;
        // The clone has its own cursor, so Locate does not move the current row of the shared
        // list.
        TClientDataSet look;
        look.CloneCursor(goods, true);
        if (look.Locate(u"F_ID"_s, OleVariant(aGoodsID)))
            return look.FieldByName(u"F_PRICE"_s)->AsCurrency();
    }
    // A caller cannot tell an unknown item from one priced at 0.
    return Currency();
}

// The stand-in of the classic cashier: the bill in the order entry's logic, saved through
// the order entry's road (which also announces the new clocks and tells the queue).
class TOrderEntryCashier : public IClassicCashier
{
public:
    // Replaces the whole logic object: unsaved entries of the former bill go with it, and a
    // reference got from Consume() or a pointer from Destine() is no longer valid.
    void SetReceiveID(const QString& aReceiveID) override
    {
        m_bill = std::make_unique<TCashProLogic>();
        m_bill->LoadBill(aReceiveID);
        m_isSave = false;
    }
    QString ReceiveID() const override { return m_bill ? m_bill->ReceiveID() : QString(); }
    QString AppendConsume(const QString& aGoodsID, bool /*aIsAdd*/, const QString& aFirstWorkerID,
                          const QString& aFirstWorkerHeadShipID, bool aIsFirstWorkerNamed,
                          bool /*aIsSelfCall*/, bool /*aIsRoomCost*/,
                          const QString& aSatisfyConsumeWorkerId) override
    {
        if (!m_bill || aGoodsID.isEmpty())
            return {};
        const QString line =
            m_bill->AppendConsume(aGoodsID, gatewayGoodsPrice(aGoodsID), Currency(1));
        // The satisfaction item names the technician line it rewards, so that a second scan
        // of the card finds it.
        if (!line.isEmpty() && !aSatisfyConsumeWorkerId.isEmpty()) {
            if (TField* f = m_bill->cdsConsume.FindField(u"F_SATISFYCOMSUMEWORKERID")) {
                // Edit works on the current row, so this relies on the dataset still standing on
                // the line just appended.
                m_bill->cdsConsume.Edit();
                f->SetAsString(aSatisfyConsumeWorkerId);
                m_bill->cdsConsume.Post();
            }
        }
        // AppendWorker takes the head ship id before the technician's id, the reverse of this
        // method's own parameters.
        if (!line.isEmpty() && !aFirstWorkerID.isEmpty())
            m_bill->AppendWorker(line, aFirstWorkerHeadShipID, aFirstWorkerID, aIsFirstWorkerNamed);
        return line;
    }
    TClientDataSet& Consume() override
    {
        // The caller gets a reference, so there must be a dataset even before a bill is loaded; an
        // empty logic object supplies it.
        if (!m_bill)
            m_bill = std::make_unique<TCashProLogic>();
        return m_bill->cdsConsume;
    }
    // Either source is enough: the flag set from outside or pending changes in the bill.
    // SetIsSave(false) therefore does not hide unsaved edits.
    bool IsSave() const override { return m_isSave || (m_bill && m_bill->HasChanges()); }
    void SetIsSave(bool aValue) override { m_isSave = aValue; }
    bool SaveReceiveAndConsume(bool aIsCheckOut, bool& oIsAddReceive, bool /*isNotCalLeast*/,
                               const QString& /*aStartGoodsStartTime*/, QString& oMessage) override
    {
        oIsAddReceive = false;
        oMessage.clear();
        if (!m_bill) {
            oMessage = u"没有接待单"_s;
            return false;
        }
        // Read before StoreBill, since storing can clear the inserted status. It is also set when
        // the store then fails, so the caller has to look at the return value first.
        oIsAddReceive =
            m_bill->cdsReceive.Active() && m_bill->cdsReceive.UpdateStatus() == usInserted;
        const TCashProLogic::TStoreResult r = m_bill->StoreBill(
            aIsCheckOut ? TCashProLogic::TStoreKind::CheckOut : TCashProLogic::TStoreKind::Save);
        // A refusal takes precedence over the error list, whose entries are joined one to a line.
        // A failed store that gives neither leaves the message empty.
        if (!r.Refusal.isEmpty() || !r.Saved) {
            oMessage = r.Refusal.isEmpty() ? r.Errors.join(u"\r\n"_s) : r.Refusal;
            return false;
        }
        // The bill is already stored here, so errors of the later steps go to the log only;
        // returning false would tell the caller that nothing was saved.
        for (const QString& e : r.Errors)
            LogInfo(u"接待单保存后续失败:"_s + e);
        m_isSave = false;
        return true;
    }

    // Starts a bill on a room without a hand tag and drops the former one, saved or not. Nothing
    // is stored until SaveReceiveAndConsume.
    bool NewReceive(const QString& aClientID, const QString& aRoomID) override
    {
        m_bill = std::make_unique<TCashProLogic>();
        m_bill->NewBill(aRoomID, QString());
        // Without a client id the field keeps what NewBill put there.
        if (!aClientID.isEmpty()) {
            m_bill->cdsReceive.Edit();
            m_bill->cdsReceive.FieldByName(u"F_CLIENTID"_s)->SetAsString(aClientID);
            m_bill->cdsReceive.Post();
        }
        m_isSave = false;
        return true;
    }
    // The pointer leads into the present logic object and holds until SetReceiveID or NewReceive
    // replaces it or the cashier is closed.
    TClientDataSet* Destine() override
    {
        if (!m_bill)
            m_bill = std::make_unique<TCashProLogic>();
        return &m_bill->cdsDestine;
    }

private:
    std::unique_ptr<TCashProLogic> m_bill;
    bool m_isSave = false;
};

TClassicCashierGateway::CashierFactory& cashierFactory()
{
    static TClassicCashierGateway::CashierFactory factory;
    return factory;
}

std::unique_ptr<IClassicCashier>& livingCashier()
{
    static std::unique_ptr<IClassicCashier> cashier;
    return cashier;
}

} // namespace CheckoutGateway

using namespace CheckoutGateway;

// The factory is asked only when no cashier is living, and the same object is returned from then
// on. The reference ends with Close() or SetCashierFactory(). An installed factory must not return
// null, because the result is dereferenced at once.
IClassicCashier& TClassicCashierGateway::Cashier()
{
    std::unique_ptr<IClassicCashier>& c = livingCashier();
    if (!c)
        c = cashierFactory() ? cashierFactory()() : std::make_unique<TOrderEntryCashier>();
    return *c;
}

// A separate cashier that belongs to the caller; the shared one stays as it is, and HasCashier()
// does not count this one.
std::unique_ptr<IClassicCashier> TClassicCashierGateway::NewCashier()
{
    return cashierFactory() ? cashierFactory()() : std::make_unique<TOrderEntryCashier>();
}

// Asks without creating, unlike Cashier().
bool TClassicCashierGateway::HasCashier()
{
    return livingCashier() != nullptr;
}

void TClassicCashierGateway::Close()
{
    livingCashier().reset();
}

void TClassicCashierGateway::SetCashierFactory(CashierFactory aFactory)
{
    // The living cashier goes first, along with its unsaved bill, so that the next Cashier() call
    // comes from the new factory.
    livingCashier().reset();
    cashierFactory() = std::move(aFactory);
}

// An installed opener takes over the whole task and its result is returned unchanged. Otherwise a
// temporary bill is built, given the group number and start item if there are any, and saved;
// oReceiveID is then written only on success.
bool TClassicCashierGateway::AppendAndSaveReceive(const QString& aRoomID,
                                                  const QString& aHandBrandID,
                                                  const QString& aJoinID,
                                                  const QString& aStartGoodsStartTime,
                                                  QString& oReceiveID)
{
    if (classicOpener())
        return classicOpener()(aRoomID, aHandBrandID, aJoinID, aStartGoodsStartTime, oReceiveID);
    TCashProLogic bill;
    bill.NewBill(aRoomID, aHandBrandID);
    if (!aJoinID.isEmpty()) {
        bill.cdsReceive.Edit();
        bill.cdsReceive.FieldByName(u"F_JOINID"_s)->SetAsString(aJoinID);
        bill.cdsReceive.Post();
    }
    const QString goods = gSystemParameter.CheckInStartGoods;
    const QDateTime start = QDateTime::fromString(aStartGoodsStartTime, u"yyyy-MM-dd HH:mm:ss"_s);
    // The order matters: the item is appended only after its id and the time have passed. A time
    // without seconds, such as one ending in 09:30, does not match the pattern, and the bill is
    // then saved without the start item.
    if (!goods.isEmpty() && start.isValid() &&
        !bill.AppendConsume(goods, gatewayGoodsPrice(goods), Currency(1)).isEmpty()) {
        // The row just appended is the current one; its start time is replaced by the caller's.
        bill.cdsConsume.Edit();
        bill.cdsConsume.FieldByName(u"F_STARTDATETIME"_s)
            ->SetAsDateTime(TDateTime::fromDateTime(start));
        bill.cdsConsume.Post();
    }
    const TCashProSaveResult saved = bill.SaveReceiveAndConsume();
    if (!saved.Saved) {
        // Only a bool goes back to the caller, so the reason for the failure is kept in the log.
        LogInfo(u"开新单失败:"_s + saved.Message);
        return false;
    }
    oReceiveID = bill.ReceiveID();
    return true;
}

void TClassicCashierGateway::SetOpener(Opener aOpener)
{
    classicOpener() = std::move(aOpener);
}

// Without a receiver the request goes to ShowCheckoutPro with the type translated: 2 becomes kind
// 0 with the id in single quotes, 1 stays 1, and other types become 2. So id A7 of type 2 is
// passed as 'A7' with kind 0. aIsElectron reaches only an installed receiver.
int TClassicCashierGateway::AddToCheckOut(int aType, const QString& aID, bool aIsElectron)
{
    if (classicReceiver())
        return classicReceiver()({TCheckoutRequest::TRoad::Classic, aID, aType, aIsElectron});
    // Only this fallback turns an empty id away; an installed receiver gets it like any other.
    if (aID.isEmpty()) {
        LogInfo(u"刷手牌结账窗口尚未接入"_s);
        MsgBox(u"结账窗口尚未接入"_s, MB::ICONINFORMATION);
        return 0;
    }
    if (aType == 2)
        return TCheckoutGateway::ShowCheckoutPro(u'\'' + aID + u'\'', 0);
    return TCheckoutGateway::ShowCheckoutPro(aID, aType == 1 ? 1 : 2);
}

void TClassicCashierGateway::SetReceiver(Receiver aReceiver)
{
    classicReceiver() = std::move(aReceiver);
}

void TClassicCashierGateway::AddToCheckOut(QWidget& aWindow, const QString& aValue,
                                           bool aIsElectron)
{
    // A cast across from QWidget to the interface, which succeeds only if the window's class
    // inherits both. For other windows the call does nothing.
    if (auto* cash = dynamic_cast<IClassicCashierWindow*>(&aWindow))
        cash->AddToCheckOut(aValue, aIsElectron);
}

bool TClassicCashierGateway::ModifyReceiveInfo(QWidget& aWindow)
{
    auto* cash = dynamic_cast<IClassicCashierWindow*>(&aWindow);
    // False stands both for a window of another kind and for a classic one that answered no.
    return cash && cash->ModifyReceiveInfo();
}

// Null means that no factory is installed, or that the factory itself gave none; callers have to
// check.
IClassicCashierBill* TClassicCashierGateway::BillWindow()
{
    if (!classicBillWindow()) {
        LogInfo(u"收银窗口尚未接入"_s);
        return nullptr;
    }
    return classicBillWindow()();
}

// Lets a caller test for the factory without the log entry that BillWindow() writes.
bool TClassicCashierGateway::HasBillWindow()
{
    return bool(classicBillWindow());
}

void TClassicCashierGateway::SetBillWindowFactory(BillWindowFactory aFactory)
{
    classicBillWindow() = std::move(aFactory);
}

void TClassicCashierGateway::Show(IClassicCashierBill& aWindow)
{
    // show() alone does not bring forward a window that is already open behind others; raise and
    // activateWindow do that and ask for the keyboard.
    aWindow.Window().show();
    aWindow.Window().raise();
    aWindow.Window().activateWindow();
}

bool TClassicCashierGateway::OpenForWorkerCorrection(const QString& aReceiveID)
{
    IClassicCashierBill* window = BillWindow();
    // The bill is opened before the window is shown, so a refusal brings nothing to the screen.
    if (!window || !window->OpenForWorkerCorrection(aReceiveID))
        return false;
    Show(*window);
    return true;
}

// The installed function hands out this object's address, so the object has to stay in place until
// its destructor puts the former factory back.
TRecordingClassicBill::TRecordingClassicBill() : m_saved(classicBillWindow())
{
    TClassicCashierGateway::SetBillWindowFactory([this] { return this; });
}

TRecordingClassicBill::~TRecordingClassicBill()
{
    TClassicCashierGateway::SetBillWindowFactory(std::move(m_saved));
}

void TRecordingClassicBill::SetTile(bool aIsRoom, const QString& aTileID)
{
    // Hand tag 12 is recorded as "SetTile:hand:12".
    Calls << (aIsRoom ? u"SetTile:room:"_s : u"SetTile:hand:"_s) + aTileID;
}

bool TRecordingClassicBill::OpenBill(const QString& aReceiveID, bool aIsCheckedOut)
{
    // Bill R1, already checked out, is recorded as "OpenBill:R1:checked-out". The id is kept as
    // well, as the bill now open.
    Calls << u"OpenBill:"_s + aReceiveID + (aIsCheckedOut ? u":checked-out"_s : QString());
    m_receiveID = aReceiveID;
    return true;
}

bool TRecordingClassicBill::OpenForWorkerCorrection(const QString& aReceiveID)
{
    Calls << u"WorkerCorrection:"_s + aReceiveID;
    m_receiveID = aReceiveID;
    return true;
}

QWidget& TRecordingClassicBill::Window()
{
    // Made on first demand, so a recording whose window is not asked for creates no widget.
    if (!m_window)
        m_window = std::make_unique<QWidget>();
    return *m_window;
}

TRecordingCheckoutGateway::TRecordingCheckoutGateway()
{
    // The window without waiting is recorded as its request too.
    TCheckoutGateway::SetShowByPay({});
    // Both roads end up in the one Requests list, told apart by TRoad. The callback is left
    // unnamed and is not called, and 0 is returned as the result.
    TCheckoutGateway::SetShow(
        [this](const QString& aValue, int aKind, const std::function<void(const QStringList&)>&) {
            Requests << TCheckoutRequest{TCheckoutRequest::TRoad::Pro, aValue, aKind, false};
            return 0;
        });
    TClassicCashierGateway::SetReceiver([this](const TCheckoutRequest& r) {
        Requests << r;
        return 0;
    });
}

TRecordingCheckoutGateway::~TRecordingCheckoutGateway()
{
    // Empties the hooks and does not bring earlier ones back, unlike TRecordingClassicBill;
    // whoever needs a hook afterwards has to install it again.
    TCheckoutGateway::SetShow({});
    TCheckoutGateway::SetShowByPay({});
    TClassicCashierGateway::SetReceiver({});
}

namespace CheckoutGatewayInvoices {
TInvoiceGateway::Entry& invoiceEntry()
{
    static TInvoiceGateway::Entry entry;
    return entry;
}
} // namespace CheckoutGatewayInvoices

// True says only that an entry was installed and called, not what came of it; false means that the
// call went no further than the log.
bool TInvoiceGateway::ShowInvoices(QWidget* aOwner, const QString& aCheckOutID,
                                   const QString& aReceiveID, const QString& aSupplementID,
                                   const QString& aClientID)
{
    const Entry& entry = CheckoutGatewayInvoices::invoiceEntry();
    if (!entry) {
        LogInfo(QStringLiteral("发票管理尚未接入, 充值单 %1 结账单 %2 无法查看")
                    .arg(aSupplementID, aCheckOutID));
        return false;
    }
    entry(aOwner, aCheckOutID, aReceiveID, aSupplementID, aClientID);
    return true;
}

void TInvoiceGateway::Install(Entry aEntry)
{
    CheckoutGatewayInvoices::invoiceEntry() = std::move(aEntry);
}

bool TInvoiceGateway::Installed()
{
    return bool(CheckoutGatewayInvoices::invoiceEntry());
}

// The former entry is moved into m_saved before the body fills the slot; the destructor moves it
// back.
TScopedInvoiceGateway::TScopedInvoiceGateway(TInvoiceGateway::Entry aEntry)
    : m_saved(std::move(CheckoutGatewayInvoices::invoiceEntry()))
{
    CheckoutGatewayInvoices::invoiceEntry() = std::move(aEntry);
}

TScopedInvoiceGateway::~TScopedInvoiceGateway()
{
    CheckoutGatewayInvoices::invoiceEntry() = std::move(m_saved);
}

namespace CheckoutGatewayReceipt {
TCheckoutReceiptGateway::Entry& receiptEntry()
{
    static TCheckoutReceiptGateway::Entry entry;
    return entry;
}
TSnapshotGateway::Entry& snapshotEntry()
{
    static TSnapshotGateway::Entry entry;
    return entry;
}
} // namespace CheckoutGatewayReceipt

// The entry's outcome is not reported: true means that it was called, and a caller sees false only
// while none is installed.
bool TCheckoutReceiptGateway::ShowCheckoutCompleted(const QString& aCheckOutID, int aCount,
                                                    bool aIsFollow, bool aCanDesign,
                                                    bool aIsAutoPrint)
{
    const Entry& entry = CheckoutGatewayReceipt::receiptEntry();
    if (!entry) {
        LogInfo(QStringLiteral("结账完成窗口尚未接入, 结账单 %1 无法补打").arg(aCheckOutID));
        return false;
    }
    entry(aCheckOutID, aCount, aIsFollow, aCanDesign, aIsAutoPrint);
    return true;
}

void TCheckoutReceiptGateway::Install(Entry aEntry)
{
    CheckoutGatewayReceipt::receiptEntry() = std::move(aEntry);
}

// As with the receipt, the result tells only whether an entry was there to call.
bool TSnapshotGateway::ShowSnapshots(QWidget* aOwner, TClientDataSet& aRows,
                                     const TDataSetGrid& aGrid, int aSourceKind,
                                     const QString& aKeyField)
{
    const Entry& entry = CheckoutGatewayReceipt::snapshotEntry();
    if (!entry) {
        LogInfo(QStringLiteral("青鸾瞭望尚未接入"));
        return false;
    }
    entry(aOwner, aRows, aGrid, aSourceKind, aKeyField);
    return true;
}

void TSnapshotGateway::Install(Entry aEntry)
{
    CheckoutGatewayReceipt::snapshotEntry() = std::move(aEntry);
}

namespace CheckoutGatewayLocalCopy {
TLocalCheckOutGateway::Entry& localCopyEntry()
{
    static TLocalCheckOutGateway::Entry entry;
    return entry;
}
} // namespace CheckoutGatewayLocalCopy

// Here the entry's own result is returned, so false has two causes: none is installed, which is
// logged, or the entry reported failure.
bool TLocalCheckOutGateway::BringLocalCopyInLine(const QString& aReceiveIDs,
                                                 const QString& aCheckOutID, bool aIsChange)
{
    const Entry& entry = CheckoutGatewayLocalCopy::localCopyEntry();
    if (!entry) {
        LogInfo(QStringLiteral("本地营业数据更新尚未接入, 结账单 %1 的本地数据未更新")
                    .arg(aCheckOutID));
        return false;
    }
    return entry(aReceiveIDs, aCheckOutID, aIsChange);
}

// Installing an empty function removes the entry, and later calls log and return false again.
void TLocalCheckOutGateway::Install(Entry aEntry)
{
    CheckoutGatewayLocalCopy::localCopyEntry() = std::move(aEntry);
}
