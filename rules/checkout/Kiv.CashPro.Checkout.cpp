/*
 * Turns a paid bill into a stored checkout: unticked lines are split off, and the checkout, its
 * payments, card balances, coupons and time cards go to the server in one change set. Save
 * prepares the window's datasets and remembers them, BeginCheckout builds the rows from the
 * payment list, and SaveCheckout sends them and starts the after-commit steps. The rows of a run
 * live in its state object, while ids live in a process-wide store until a save succeeds, so a
 * repeated attempt sends the same ids. SavePriorSplit and SaveConsume store bill rows on their
 * own, without a checkout.
 */
#include "Kiv.CashPro.Checkout.h"
#include "Kiv.Logger.h"

#include "AppInfo.h"
#include "CardLogRoutines.h"
#include "DefineUnt.h"
#include "Exception.h"
#include "GetSaveAllRule.h"
#include "Kiv.Checkout.AfterCommit.h"
#include "Kiv.Log.Analysis.h"
#include "Kiv.MoneyLog.h"
#include "Log4Kiv.h"
#include "ParameterRecord.h"
#include "SmsOutbox.h"
#include "SmsTemplate.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/CheckOutRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/CustomRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/TicketRuleClient.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QMap>
#include <QSet>
#include <QThreadPool>

#include <atomic>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// Type name under which the card payments of all members are summed in one payment row.
// takeBalances compares with it to leave the card out of the other kinds listed in the member's
// message.
const QString kStoredValue = u"储值卡"_s;
// What the server answers for a checkout id it has stored already.
const QString kCheckoutDone = u"该账单已结账"_s;
// Used alone when money runs short and as the beginning of a longer text when time-card counts do.
const QString kBalanceShort = u"会员卡余额不足"_s;

// ---- small dataset helpers ----------------------------------------------------------------

bool hasField(const TClientDataSet& ds, QStringView f)
{
    return ds.FindField(f) != nullptr;
}

// A missing field, a null and a blank value all come back as an empty string, so callers can test
// ids with isEmpty and compare them without caring for padding.
QString str(const TClientDataSet& ds, QStringView f)
{
    const TField* field = ds.FindField(f);
    return field && !field->IsNull() ? field->AsString().trimmed() : QString();
}

Currency cur(const TClientDataSet& ds, QStringView f)
{
    const TField* field = ds.FindField(f);
    return field && !field->IsNull() ? field->AsCurrency() : Currency();
}

// Zero also stands for a missing field or a null, so a coupon row without F_TICKETTYPE is handled
// as type 0.
int num(const TClientDataSet& ds, QStringView f)
{
    const TField* field = ds.FindField(f);
    return field && !field->IsNull() ? field->AsInteger() : 0;
}

// The field set when the layout has it (layouts of older stores lack a few).
void put(TClientDataSet& ds, QStringView f, const QString& v)
{
    if (TField* field = ds.FindField(f))
        field->SetAsString(v);
}

void put(TClientDataSet& ds, QStringView f, Currency v)
{
    if (TField* field = ds.FindField(f))
        field->SetAsCurrency(v);
}

void putInt(TClientDataSet& ds, QStringView f, int v)
{
    if (TField* field = ds.FindField(f))
        field->SetAsInteger(v);
}

void putTime(TClientDataSet& ds, QStringView f, TDateTime v)
{
    if (TField* field = ds.FindField(f))
        field->SetAsDateTime(v);
}

// Sets the value only when it differs, so that an unchanged row adds nothing to the delta.
void putIfChanged(TClientDataSet& ds, QStringView f, const QString& v)
{
    // A null field counts as different even from an empty text, and the comparison uses the
    // untrimmed value. The row is left in edit state; posting it is up to the caller.
    TField* field = ds.FindField(f);
    if (!field || (!field->IsNull() && field->AsString() == v))
        return;
    if (ds.State() != dsEdit && ds.State() != dsInsert)
        ds.Edit();
    field->SetAsString(v);
}

// A null or missing mark counts as unticked, which in Save means that the line moves to a
// split-off bill.
bool checked(const TClientDataSet& ds)
{
    const TField* field = ds.FindField(u"F_CHECKED");
    return field && !field->IsNull() && field->AsBoolean();
}

QString quoted(const QString& aId)
{
    return QuotedStr(aId);
}

// One server request for each id, which is why the callers look among the kept ids before they ask
// for a new one.
QString newStringID(int aTable)
{
    return TAutoIDRuleClient().GetNewStringIDByShop(aTable, gShopID);
}

std::unique_ptr<TSortedStrings> sortedList(QChar aDelimiter, bool aStrict)
{
    std::unique_ptr<TSortedStrings> list;
    PrepareSortedStrings(aDelimiter, list, aStrict);
    return list;
}

// The saved filter of a dataset, put back on every way out.
class FilterKeeper
{
public:
    // Holds a reference, so the dataset has to outlive the keeper. The filter text and its switch
    // are restored, but not the cursor, which stays wherever the walk left it.
    explicit FilterKeeper(TClientDataSet& ds)
        : m_ds(ds), m_filter(ds.Filter()), m_filtered(ds.Filtered())
    {
    }
    ~FilterKeeper()
    {
        try {
            // Filtering goes off before the text is put back and is switched last, so no rows are
            // judged by a mixture of the temporary and the saved filter.
            m_ds.SetFiltered(false);
            m_ds.SetFilter(m_filter);
            m_ds.SetFiltered(m_filtered);
        } catch (const std::exception& e) {
            // Only the view's filter is lost, never a row; a destructor must not throw.
            TKivLogger::LogException(e, u"FilterKeeper"_s);
        }
    }
    // Two keepers for one saved filter would restore it twice, the second time over whatever was
    // set in between.
    FilterKeeper(const FilterKeeper&) = delete;
    FilterKeeper& operator=(const FilterKeeper&) = delete;

private:
    TClientDataSet& m_ds;
    QString m_filter;
    bool m_filtered;
};

// ---- the state of the checkout in progress ------------------------------------------------

struct TPaidMember
{
    QString ClientID;
    // Comes from F_KEYID of the payment row and reaches the money log only when the member's own
    // record has no name.
    QString Name;
    // Sum of the member's card rows in the payment list: rows of 50 and 70 for one card are taken
    // as a single 120.
    Currency Money;
    Currency Points;
    // The balance noted in the member's last card row. It is a fallback, as BeginCheckout replaces
    // it by the one that takeBalances works out from a fresh read.
    Currency Balance;
    bool ReadCard = false;
    Currency Rebate = Currency(100);
};

} // namespace

// The rows, lists and messages of one checkout run, owned by its TCashProCheckout.
struct TCashProCheckoutState
{
    std::unique_ptr<TClientDataSet> NewCheckout = std::make_unique<TClientDataSet>();
    std::unique_ptr<TClientDataSet> NewCheckoutPayment = std::make_unique<TClientDataSet>();
    // The bill as loaded from the server, used where Save has not handed over the window's
    // datasets.
    std::unique_ptr<TClientDataSet> BillReceive = std::make_unique<TClientDataSet>();
    std::unique_ptr<TClientDataSet> BillConsume = std::make_unique<TClientDataSet>();
    std::unique_ptr<TClientDataSet> BillPaymentList = std::make_unique<TClientDataSet>();
    // Stays inactive when no card paid, and SaveCheckout then adds no client changes to the set.
    // The same holds for UsedTicket without coupons and MemberByTime without time cards.
    std::unique_ptr<TClientDataSet> PayingClient = std::make_unique<TClientDataSet>();
    std::unique_ptr<TClientDataSet> UsedTicket = std::make_unique<TClientDataSet>();
    std::unique_ptr<TClientDataSet> MemberByTime = std::make_unique<TClientDataSet>();
    // Copies of the shared room and hand-tag lists, so that the Locate calls of collectPlaces
    // leave the shared cursors alone. They are null when the shared list is missing or closed.
    std::unique_ptr<TClientDataSet> RoomCopy;
    std::unique_ptr<TClientDataSet> HandBrandCopy;
    std::unique_ptr<TSortedStrings> PayTypeNames = sortedList(u'|', true);
    // The same bill ids in two forms: quoted with commas for the server's queries, and separated
    // by blanks for F_RECEIVEID of the checkout row.
    std::unique_ptr<TSortedStrings> QuotedReceiveIdList = sortedList(u',', true);
    std::unique_ptr<TSortedStrings> SpacedReceiveIdList = sortedList(u' ', false);
    std::unique_ptr<TSortedStrings> RoomShowIdList = sortedList(u',', true);
    std::unique_ptr<TSortedStrings> RoomIdList = sortedList(u',', true);
    std::unique_ptr<TSortedStrings> HandBrandShowIdList = sortedList(u',', true);
    std::unique_ptr<TSortedStrings> HandBrandIdList = sortedList(u',', true);
    std::unique_ptr<TSortedStrings> QuotedHandBrandIdList = sortedList(u',', true);
    OleVariant MoneyLogDelta;
    QList<TClientSMS> ClientSMS;
    QString PayID;
    QString CheckoutID;
    bool AlreadyStored = false; // found on the server before sending (an earlier answer lost)
    // Set when BeginCheckout found the checkout on the server or when the server answered that it
    // had it already. The operation log is then not written a second time.
    bool AlreadyDone = false;
    // The set as it was sent. The operation log and the after-commit steps read it, and
    // EndCheckout leaves it in place.
    OleVariant LastChangeSet;

    // What Save prepared on the window's datasets, for BeginCheckout and SaveCheckout; let go
    // by SaveCheckout and EndCheckout, and never outliving the press that owns this run.
    TClientDataSet* WindowReceive = nullptr;
    // Set at the successful end of Save, so a refused Save leaves it null and markedReceives falls
    // back to the loaded bills. The window owns the dataset, not this state.
    TClientDataSet* WindowConsume = nullptr;
    TClientDataSet* WindowConsumeWorker = nullptr;
    // Copies of the hang records for split-off bills, built by Save and sent by SaveCheckout; an
    // empty variant when there are none.
    OleVariant HangDelta;
};

namespace {

// Ids taken once and kept until the checkout is stored: they outlive the run and the window
// that took them, so a retry from a new press sends the same ids. Plain values only.
struct TKeptIds
{
    QMap<QString, QString> KeptCheckoutIDs;        // pay id -> checkout id
    QMap<QString, QString> KeptNewReceives;        // old bill -> its new bill
    QMap<QString, QString> KeptHangIDs;            // hang record copied -> its copy
    QMap<QString, QString> KeptPaymentIDs;         // pay id + type name -> payment row
    QMap<QString, QString> KeptMoneyLogIDs;        // pay id + member -> log row
    QMap<QString, QList<TClientSMS>> KeptMessages; // pay id -> the messages of its checkout
};

// Created on first use and kept for the life of the process, so the ids survive the checkout
// object that asked for them.
TKeptIds& kept()
{
    static TKeptIds k;
    return k;
}

// The separator keeps joined keys distinct: "a1" with "2" and "a" with "12" would otherwise be the
// same key. SaveCheckout also relies on the pay id standing first.
QString keyOf(const QString& a, const QString& b)
{
    return a + QChar(0x1f) + b;
}

// ---- messages -------------------------------------------------------------------------------

using TMessageDelivery = std::function<void(const TClientSMS&)>;

// Counts the push-log tasks handed to the thread pool, so that WaitForMessages can tell when the
// last one has finished.
std::atomic<int>& messagesInFlight()
{
    static std::atomic<int> n{0};
    return n;
}

// What the messages need of the station, read on the user-interface thread at the commit
// (the shop list and the settings are the station's shared state).
QVariantMap messageSetup()
{
    QVariantMap setup{{u"ShopName"_s, gShopName},
                      {u"ShopPhone"_s, GetShopPhone()},
                      {u"PushByTable"_s, gShopWorkerQueueParameter.IsPushWeChatByTable}};
    // If reading the settings fails before SmsOn is set, the key stays absent and is later read as
    // false: no SMS leaves, while the WeChat messages, which need none of these values, still go
    // out.
    try {
        const TAppInfo info(QCoreApplication::applicationDirPath());
        setup.insert(u"SmsTemplate"_s, info.ChekcOutMsg());
        setup.insert(u"SmsOn"_s, info.IsCanCostMoneySend());
        setup.insert(u"CallMan"_s, info.CallMan());
        setup.insert(u"CallWoman"_s, info.CallWoman());
    } catch (const std::exception& e) {
        LogError(u"TCashProCheckout SMSSetup.ini: "_s + exceptionMessage(e));
    }
    return setup;
}

void deliverMessages(const QList<TClientSMS>& aMessages, const QVariantMap& aSetup)
{
    const QString shopName = aSetup.value(u"ShopName"_s).toString();
    const QString shopPhone = aSetup.value(u"ShopPhone"_s).toString();
    const bool byTable = aSetup.value(u"PushByTable"_s).toBool();
    const QString smsTemplate = aSetup.value(u"SmsTemplate"_s).toString();
    const bool smsOn = aSetup.value(u"SmsOn"_s).toBool();
    const QString callMan = aSetup.value(u"CallMan"_s).toString();
    const QString callWoman = aSetup.value(u"CallWoman"_s).toString();
    // The two channels are independent: a member with an open id and SMS notices switched on
    // receives both, and a WeChat message that cannot be filled does not hold back the SMS.
    for (const TClientSMS& sms : aMessages) {
        if (sms.IfWechat) {
            TCheckOutMsgNew msg;
            if (ClientWeChatMsg(sms, shopName, shopPhone, msg)) {
                const QString json = WeChatPushJson::CheckoutMsg(msg);
                if (byTable) {
                    // Raised before the task is queued. Counting inside the task would leave a
                    // moment in which a waiter sees zero although a message is still to be
                    // written.
                    ++messagesInFlight();
                    QThreadPool::globalInstance()->start([json] {
                        // The exception is caught inside the task, so it cannot leave the pool's
                        // thread and the counter is still lowered.
                        try {
                            SaveWeChatPushLog(json);
                        } catch (const std::exception& e) {
                            LogError(u"TCashProCheckout 微信消息: "_s + exceptionMessage(e));
                        }
                        --messagesInFlight();
                    });
                } else {
                    TWeChatPushGateway::Post(json);
                }
            }
        }
        // Three conditions must hold together: the member wants texts, the station sends them, and
        // the template is more than blanks.
        if (sms.IfSMS && smsOn && !smsTemplate.trimmed().isEmpty())
            TSmsOutbox::Instance().Send(sms.Telephone,
                                        ClientSmsText(sms, smsTemplate, callMan, callWoman));
    }
}

// Empty until SetMessageDelivery fills it; from then on it takes the place of deliverMessages, so
// neither the gateway nor the SMS outbox is used.
TMessageDelivery& messageDelivery()
{
    static TMessageDelivery d;
    return d;
}

// ---- the splits -----------------------------------------------------------------------------

// The new bill of an old one: kept from an earlier attempt or new, and in the dataset once.
QString newBillFor(TClientDataSet& aReceive, const QString& aOldBill, bool aStampOld,
                   QString& oMessage)
{
    // Locate and Append below move the cursor, while a caller may stand on a row of this dataset;
    // the bookmark brings it back if that row can still be reached.
    const TBookmark back = aReceive.GetBookmark();
    if (!aReceive.Locate(u"F_ID"_s, OleVariant(aOldBill))) {
        oMessage = u"拆单失败!"_s;
        return {};
    }
    // Room, join and hand tag are read while the cursor stands on the old bill, because Append
    // moves it to the new row.
    const QString room = str(aReceive, u"F_ROOMID");
    const QString join = str(aReceive, u"F_JOINID");
    const QString hand = str(aReceive, u"F_HANDBRANDID");
    const TDateTime now = Clock::now();
    if (aStampOld) {
        aReceive.Edit();
        putTime(aReceive, u"F_UPDATETIME", now);
        aReceive.Post();
    }
    // The id is remembered before the row exists. If a later step fails, the next attempt finds
    // the id here and does not take another one for the same old bill.
    QString id = kept().KeptNewReceives.value(aOldBill);
    if (id.isEmpty()) {
        id = newStringID(T_RECEIVE);
        kept().KeptNewReceives.insert(aOldBill, id);
    }
    // An earlier attempt, or an earlier line of the same bill, may have added the row already.
    // Three unticked lines of one bill therefore end up on one new bill.
    if (!aReceive.Locate(u"F_ID"_s, OleVariant(id))) {
        aReceive.Append();
        putTime(aReceive, u"F_DATETIME", now);
        put(aReceive, u"F_USERID", gUserName);
        if (!gShopID.isEmpty())
            put(aReceive, u"F_SHOPID", gShopID);
        if (!room.isEmpty())
            put(aReceive, u"F_ROOMID", room);
        if (!join.isEmpty())
            put(aReceive, u"F_JOINID", join);
        if (!hand.isEmpty())
            put(aReceive, u"F_HANDBRANDID", hand);
        putTime(aReceive, u"F_UPDATETIME", now);
        // The new bill starts with its own counts of one person and an F_EARNEST of zero; these
        // are not copied from the old bill.
        putInt(aReceive, u"F_AMOUNT", 1);
        putInt(aReceive, u"F_PersonAmount", 1);
        put(aReceive, u"F_EARNEST", Currency());
        putInt(aReceive, u"F_MALEAMOUNT", 0);
        put(aReceive, u"F_ID", id);
        aReceive.Post();
    }
    if (aReceive.BookmarkValid(back))
        aReceive.GotoBookmark(back);
    return id;
}

// The old bill whose new bill this is; empty when it is none of them.
QString oldBillOf(const QString& aBill)
{
    // The map runs from old to new bill, so the way back is a walk over its values.
    for (auto it = kept().KeptNewReceives.cbegin(); it != kept().KeptNewReceives.cend(); ++it)
        if (it.value() == aBill)
            return it.key();
    return {};
}

// The technicians of the moved lines follow them; aSetSource also names the old bill.
void moveTechnicians(TClientDataSet& aWorkers, const QStringList& aMovedLines,
                     const QMap<QString, QString>& aMap)
{
    if (aMovedLines.isEmpty() || !aWorkers.Active())
        return;
    // Only the technicians of the moved lines are visible during the walk. Changing F_RECEIVEID
    // does not affect this filter, so an edited row stays in view and the walk remains complete.
    FilterKeeper keep(aWorkers);
    SetCdsFilterPro(aWorkers, u"F_CONSUMEID in ("_s + aMovedLines.join(u',') + u')');
    for (aWorkers.First(); !aWorkers.Eof(); aWorkers.Next()) {
        const QString bill = str(aWorkers, u"F_RECEIVEID");
        // A row that already carries a new bill's id is no key of the map and is left alone. A
        // repeated attempt therefore does not overwrite F_SOURCERECEIVEID with the new bill.
        const auto it = aMap.constFind(bill);
        if (it == aMap.cend())
            continue;
        aWorkers.Edit();
        put(aWorkers, u"F_SOURCERECEIVEID", bill);
        put(aWorkers, u"F_RECEIVEID", it.value());
        aWorkers.Post();
    }
}

// A new bill left without lines (its lines ticked again) goes again.
void dropEmptyNewBills(TClientDataSet& aReceive, TClientDataSet& aConsume)
{
    // The bills still in use are gathered over the unfiltered lines; with a filter on, a bill
    // whose lines are merely hidden would look empty and be dropped.
    QSet<QString> used;
    {
        FilterKeeper keep(aConsume);
        aConsume.SetFiltered(false);
        for (aConsume.First(); !aConsume.Eof(); aConsume.Next())
            used.insert(str(aConsume, u"F_RECEIVEID"));
    }
    for (auto it = kept().KeptNewReceives.begin(); it != kept().KeptNewReceives.end();) {
        if (used.contains(it.value())) {
            ++it;
            continue;
        }
        // Only a row still pending as an insert is deleted. The id leaves the map in either case,
        // so a later split of the same old bill starts with a new one.
        if (aReceive.Locate(u"F_ID"_s, OleVariant(it.value())) &&
            aReceive.UpdateStatus() == usInserted)
            aReceive.Delete();
        // erase returns the following entry, which is why the loop head has no increment.
        it = kept().KeptNewReceives.erase(it);
    }
}

// Gives the quoted ids in the order of the old bills, as the map iterates by key, and an empty
// text when nothing was split.
QString newBillIdsText()
{
    QStringList ids;
    for (const QString& id : kept().KeptNewReceives)
        ids << quoted(id);
    return ids.join(u',');
}

void writeOperationLog(const OleVariant& aSet, TClientDataSet& aReceive, TClientDataSet& aConsume,
                       TClientDataSet& aWorkers)
{
    // Runs after the rows are stored, so a failure below is logged and the caller still reports a
    // successful save.
    if (!gSystemParameter.IsDataUpLoad)
        return;
    try {
        TKivLogAnalysis log;
        log.SetcdsReceive(aReceive.Data());
        log.SetcdsConsume(aConsume.Data());
        if (aWorkers.Active())
            log.SetcdsConsumeWorker(aWorkers.Data());
        log.AnalyseLog(aSet, {u"T_CONSUME"_s, u"T_CONSUMEWORKER"_s, u"T_RECEIVE"_s});
    } catch (const std::exception& e) {
        LogError(u"TCashProCheckout 操作日志: "_s + exceptionMessage(e));
    }
}

// Receives, lines and technicians as one save-all set through TConsumeRule.Save.
bool saveBillRows(TClientDataSet& aReceive, TClientDataSet& aConsume, TClientDataSet& aWorkers,
                  QString& oMessage, OleVariant& oSet)
{
    // One set for the three tables lets the server treat a split as a whole: a line must not be
    // stored under a new bill that was itself refused.
    TClientDataSet set;
    set.SetData(TGetSaveAllRule::GetSaveStructure());
    AppendSaveAllDelta(set, u"T_RECEIVE"_s, aReceive);
    AppendSaveAllDelta(set, u"T_CONSUME"_s, aConsume);
    if (aWorkers.Active())
        AppendSaveAllDelta(set, u"T_CONSUMEWORKER"_s, aWorkers);
    oSet = set.Data();
    // Starts at -1 so that an answer which leaves the count untouched is taken as a failure; zero
    // alone means stored.
    int errors = -1;
    TConsumeRuleClient().Save(oSet, errors, oMessage, true);
    return errors == 0;
}

// ---- the checkout ---------------------------------------------------------------------------

// The payment row of a type name: its amount raised, or a new row with the kept id.
void addPayment(TCashProCheckoutState& s, const QString& aType, Currency aMoney)
{
    // Rows of one type name are merged: 30 and then 20 in cash leave a single cash row of 50. The
    // kept id can therefore be keyed by pay id and type name.
    TClientDataSet& p = *s.NewCheckoutPayment;
    if (p.Locate(u"F_TYPE"_s, OleVariant(aType))) {
        p.Edit();
        put(p, u"F_GATHERING", cur(p, u"F_GATHERING") + aMoney);
        p.Post();
        return;
    }
    const QString key = keyOf(s.PayID, aType);
    QString id = kept().KeptPaymentIDs.value(key);
    if (id.isEmpty()) {
        id = newStringID(T_CHECKOUTPAYMENT);
        // Kept before the row is appended, so a repeated attempt sends the payment under the id it
        // had the first time.
        kept().KeptPaymentIDs.insert(key, id);
    }
    p.Append();
    put(p, u"F_ID", id);
    put(p, u"F_CHECKOUTID", s.CheckoutID);
    put(p, u"F_TYPE", aType);
    put(p, u"F_GATHERING", aMoney);
    p.Post();
}

// The coupon row in edit stamped used by this checkout, and posted.
void stampUsed(TClientDataSet& t, const QString& aCheckoutID, TDateTime aTime)
{
    // Expects the row in edit or insert state and posts it, so callers set their other fields
    // first.
    putInt(t, u"F_STATE", 1);
    put(t, u"F_CHECKOUTID", aCheckoutID);
    putTime(t, u"F_CHECKOUTTIME", aTime);
    put(t, u"F_CHECKOUTUSER", gUserName);
    if (!gShopID.isEmpty())
        put(t, u"F_CHECKOUTSHOPID", gShopID);
    t.Post();
}

// A paper coupon of a type taken at the checkout (no coupon record behind it) becomes a coupon
// record of its own, used by this checkout, under the id its payment row took when it was
// recorded: so the coupon money of the bill always names a coupon.
void addMadeOutTicket(TCashProCheckoutState& s, const TClientDataSet& aRow,
                      const QString& aTicketID, TDateTime aTime)
{
    // A second payment row with the same F_KEYID finds the record written for the first one and
    // adds nothing.
    TClientDataSet& t = *s.UsedTicket;
    if (t.Active() && t.Locate(u"F_ID"_s, OleVariant(aTicketID)))
        return; // one coupon record for all the rows of one recording
    if (!t.Active())
        t.SetData(TTicketRuleClient().GetByAutoId(QString())); // the layout, no row
    const int kind = num(aRow, u"F_TICKETTYPE");
    const QString line = str(aRow, u"F_CONSUMEID");
    // Type 0 carries an amount of money; for the other types the value of F_REBATE is what goes
    // into the money fields.
    const Currency money = kind == 0 ? cur(aRow, u"F_MONEY") : cur(aRow, u"F_REBATE");
    const QDate today = aTime.toDateTime().date();
    t.Append();
    put(t, u"F_ID", aTicketID);
    // The period runs from midnight of the checkout day to the next midnight: a checkout on 5 May
    // at 14:30 gives 5 May 00:00 to 6 May 00:00.
    putTime(t, u"F_STARTDATE", TDateTime::fromDateTime(QDateTime(today, QTime(0, 0))));
    putTime(t, u"F_ENDDATE", TDateTime::fromDateTime(QDateTime(today.addDays(1), QTime(0, 0))));
    put(t, u"F_MONEY", money);
    put(t, u"F_OLDMONEY", money);
    put(t, u"F_SENDUSER", gUserName);
    putTime(t, u"F_SENDDATE", aTime);
    put(t, u"F_SENDSHOPID", gShopID);
    put(t, u"F_TYPE", str(aRow, u"F_TICKETTYPEID"));
    putInt(t, u"F_GivingCount", 0);
    // Cash and item-discount coupons belong to their line; a discount of the bill to the bill.
    if (kind == 0 || kind == 2) {
        put(t, u"F_ConsumeID", line);
        put(t, u"F_REMARK", kind == 0 ? u"结账界面录入抵金劵"_s : u"结账界面录入折扣券"_s);
    } else {
        put(t, u"F_RECEIVEID", line);
        put(t, u"F_REMARK", u"结账界面录入整单折扣券"_s);
    }
    stampUsed(t, s.CheckoutID, aTime);
}

// The coupon of a payment row marked used by this checkout: an issued one read afresh (one
// used or run out refuses), one made out at the checkout written now.
void markTicket(TCashProCheckoutState& s, const TClientDataSet& aRow, TDateTime aTime)
{
    // The payment row's F_KEYID names the coupon; without one there is nothing to mark.
    const QString aTicketID = str(aRow, u"F_KEYID");
    if (aTicketID.isEmpty())
        return;
    // F_VALUE tells the two sources apart: a value other than zero means a coupon made out at the
    // checkout, zero an issued coupon with a record on the server.
    if (cur(aRow, u"F_VALUE") != Currency()) {
        addMadeOutTicket(s, aRow, aTicketID, aTime);
        return;
    }
    const OleVariant data = TTicketRuleClient().GetByAutoId(aTicketID);
    TClientDataSet read;
    read.SetData(data);
    if (read.IsEmpty())
        return;
    TClientDataSet& t = *s.UsedTicket;
    if (t.Active() && t.Locate(u"F_ID"_s, OleVariant(aTicketID))) {
        // Already marked by an earlier row of the list.
    } else if (t.Active()) {
        // With the change log off the fetched row counts as unchanged, so that the delta holds the
        // stamp below as an update and not the whole coupon as a new record.
        t.SetLogChanges(false);
        t.AppendData(data);
        t.SetLogChanges(true);
        t.Locate(u"F_ID"_s, OleVariant(aTicketID));
    } else {
        t.SetData(data);
        t.First();
    }
    // A coupon is refused when it names another checkout, or when its state is not zero and it
    // does not name this one. One already stamped with this checkout's id passes, which is the
    // case when a second payment row names the same coupon.
    const QString other = str(t, u"F_CHECKOUTID");
    if ((!other.isEmpty() && other != s.CheckoutID) ||
        (num(t, u"F_STATE") != 0 && other != s.CheckoutID))
        throw Exception(u"券[%1]已经使用, 不能再用于结账"_s.arg(aTicketID));
    // Dates are compared without the time, so a coupon ending today can be used until midnight,
    // and one without an end date does not run out here.
    const TField* end = t.FindField(u"F_ENDDATE");
    if (end && !end->IsNull() &&
        end->AsDateTime().toDateTime().date() < aTime.toDateTime().date())
        throw Exception(u"券[%1]已过期, 不能用于结账"_s.arg(aTicketID));
    t.Edit();
    stampUsed(t, s.CheckoutID, aTime);
}

// Reads a dataset per member into one dataset (the later ones as unchanged rows).
void appendRead(TClientDataSet& aInto, const OleVariant& aData)
{
    // The first read brings the layout along. Later ones are added with the change log off,
    // because otherwise members who were merely loaded would be sent as new records.
    if (!aInto.Active()) {
        aInto.SetData(aData);
        return;
    }
    aInto.SetLogChanges(false);
    aInto.AppendData(aData);
    aInto.SetLogChanges(true);
}

// The time card counts the list takes, from the member's cards read afresh.
void takeTimeCards(TCashProCheckoutState& s,
                   const std::map<std::pair<QString, QString>, Currency>& aTaken)
{
    TClientDataSet& cards = *s.MemberByTime;
    // A member's cards are read once, even when several goods are taken. A second read would add
    // the same cards again with their full counts.
    QSet<QString> read;
    for (const auto& [card, count] : aTaken) {
        if (count <= Currency())
            continue;
        if (!read.contains(card.first)) {
            appendRead(cards, TClientRuleClient().GetMemberByTimeByID(card.first));
            read.insert(card.first);
        }
        // The count is spread over the member's cards in dataset order: 5 times from cards holding
        // 3 and 4 delete the first, leave 2 to take, and lower the second to 2.
        Currency left = count;
        cards.First();
        while (!cards.Eof() && left > Currency()) {
            const Currency have = cur(cards, u"F_AMOUNT");
            const Currency take = have < left ? have : left;
            if (str(cards, u"F_MEMBERID") != card.first ||
                str(cards, u"F_GOODSID") != card.second || take <= Currency()) {
                // Cards of other members or goods are passed over, and so is a card with nothing
                // left on it.
                cards.Next();
                continue;
            }
            left -= take;
            // A card used up goes, as the classic checkout leaves it; taking the checkout
            // back brings it back under its own id.
            if (take == have) {
                cards.Delete();
                // Deleting brings the next row under the cursor, so a Next here would skip a card.
                continue;
            }
            cards.Edit();
            put(cards, u"F_AMOUNT", have - take);
            cards.Post();
            cards.Next();
        }
        // The exception leaves BeginCheckout before anything is sent, so the counts already
        // lowered exist in memory only.
        if (left > Currency())
            throw Exception(kBalanceShort + u": 会员[%1]的按次项目[%2]次数不够"_s.arg(card.first,
                                                                                   card.second));
    }
}

QString timeCardText(TCashProCheckoutState& s, const QString& aMember)
{
    // Prefers the window's lines, which Save has just worked on, to the lines loaded from the
    // server.
    TClientDataSet* lines = s.WindowConsume ? s.WindowConsume : s.BillConsume.get();
    if (!lines || !lines->Active() || !hasField(*lines, u"F_TIMEMEMBERID"))
        return {};
    QString text;
    FilterKeeper keep(*lines);
    lines->SetFiltered(false);
    for (lines->First(); !lines->Eof(); lines->Next()) {
        if (num(*lines, u"F_ISTIME") != 1 || str(*lines, u"F_TIMEMEMBERID") != aMember)
            continue;
        // Unticked lines in the window are not part of this checkout and must not appear in the
        // member's message.
        if (s.WindowConsume && !checked(*lines))
            continue;
        const QString goods = str(*lines, u"F_GOODSID");
        // Adds up what is left after takeTimeCards has lowered the counts. A card that was used up
        // is gone from the dataset and contributes zero.
        Currency left;
        TClientDataSet& cards = *s.MemberByTime;
        if (cards.Active())
            for (cards.First(); !cards.Eof(); cards.Next())
                if (str(cards, u"F_MEMBERID") == aMember && str(cards, u"F_GOODSID") == goods)
                    left += cur(cards, u"F_AMOUNT");
        QString name = str(*lines, u"F_GoodsName");
        if (name.isEmpty())
            name = goods;
        // Entries follow each other with a closing comma: taking 2 of 10 times gives the item's
        // name, then 2 used and 8 left.
        text += u"<次卡>["_s + name + u']' + cur(*lines, u"F_AMOUNT").toString() + u"次剩"_s +
                left.toString() + u"次,"_s;
    }
    return text;
}

// Each paying member's balance read afresh and lowered by what the card paid, with its log
// row; the message for each.
void takeBalances(TCashProCheckoutState& s, const QList<TPaidMember>& aMembers, TDateTime aTime,
                  TMoneyLog& aLog, const QString& aPointsTo)
{
    // Collects the rows of the paying members in one dataset, so that their new balances travel
    // together with the checkout that used them.
    TClientDataSet& clients = *s.PayingClient;
    for (const TPaidMember& m : aMembers) {
        // A negative sum would raise the balance further down, so it is refused before the member
        // is read.
        if (m.Money < Currency())
            throw Exception(u"会员[%1]的储值卡付款金额不正确"_s.arg(m.ClientID));
        // The balance comes from the server now and not from the payment list, as the card may
        // have been used or recharged since that payment was noted.
        const OleVariant data = TClientRuleClient().GetByID(m.ClientID);
        TClientDataSet one;
        one.SetData(data);
        if (one.RecordCount() != 1)
            throw Exception(u"会员[%1]不存在, 不能以储值卡结账"_s.arg(m.ClientID));
        appendRead(clients, data);
        // The cursor must be on this member's row before fields are read or changed, as the
        // dataset may hold several members.
        clients.Locate(u"F_ID"_s, OleVariant(m.ClientID));
        // With 500 on the card and 120 to pay, after is 380. With 100 on the card it would be -20,
        // and the whole checkout is refused.
        const Currency before = cur(clients, u"F_CANCOSTMONEY");
        const Currency after = before - m.Money;
        if (after < Currency())
            throw Exception(kBalanceShort);
        // A card row of zero changes no balance, counts no visit and writes no log row, yet the
        // member still gets a message.
        if (m.Money > Currency()) {
            clients.Edit();
            put(clients, u"F_CANCOSTMONEY", after);
            // The first-use date is set once and stays on later payments, while the last-use date
            // follows each of them.
            if (TField* first = clients.FindField(u"F_FIRSTDATE"); first && first->IsNull())
                first->SetAsDateTime(aTime);
            putTime(clients, u"F_LASTDATE", aTime);
            // The card's payment is a visit of the member, as on the classic road.
            put(clients, u"F_CONSUMETOTALTIME", cur(clients, u"F_CONSUMETOTALTIME") + Currency(1));
            put(clients, u"F_CONSUMETOTALMONEY", cur(clients, u"F_CONSUMETOTALMONEY") + m.Money);
            clients.Post();
            // The log row's id is kept under pay id and member, so a repeated attempt sends the
            // same row again and not a second one for one payment.
            const QString key = keyOf(s.PayID, m.ClientID);
            QString id = kept().KeptMoneyLogIDs.value(key);
            if (id.isEmpty()) {
                id = newStringID(T_MONEYLOG);
                kept().KeptMoneyLogIDs.insert(key, id);
            }
            TMoneyLogEntry e;
            e.id = id;
            e.action = u"预扣结账"_s;
            e.oldMoney = before;
            e.curMoney = after;
            // The entry names both the pay id and the checkout id, which ties the balance change
            // to the payment list as well as to the stored checkout.
            e.keyId = s.PayID;
            e.memberId = m.ClientID;
            e.memberName = str(clients, u"F_NAME").isEmpty() ? m.Name : str(clients, u"F_NAME");
            e.shopId = gShopID;
            e.userId = gUserName;
            e.remark = u"新结账"_s;
            e.unSupplementId = s.CheckoutID;
            aLog.Append(e);
        }
        TClientSMS sms;
        ClearClientSMS(sms);
        sms.CardId = str(clients, u"F_ID");
        sms.Telephone = str(clients, u"F_MOVETEL");
        sms.Name = str(clients, u"F_NAME");
        sms.Sex = str(clients, u"F_SEX");
        sms.OpenId = str(clients, u"F_OPENID");
        sms.KivUserID = str(clients, u"F_KIVUSERID");
        // The checkout gives its points to the member it names (the last card paying).
        const Currency earned = m.ClientID == aPointsTo ? m.Points : Currency();
        // The record still holds the points from before this checkout, so the points earned now
        // are added for the text alone.
        sms.Integral = cur(clients, u"F_INTEGRAL") + earned;
        sms.ConsumeTime = aTime.toDateTime();
        // BeginCheckout fills F_CONSUME before it calls this method; the other way round the
        // message would show a total of zero.
        sms.TotalSum = cur(*s.NewCheckout, u"F_CONSUME");
        sms.Money = m.Money;
        sms.CurIntegral = earned;
        sms.Balance = after;
        sms.CheckOutID = s.CheckoutID;
        sms.IfWechat = !sms.OpenId.isEmpty();
        // A text needs both the member's consent and a phone number, and a WeChat message needs an
        // open id. runAfterCommit drops messages with neither.
        sms.IfSMS = num(clients, u"F_ISSMSAWOKE") == 1 && !sms.Telephone.isEmpty();
        const TField* end = clients.FindField(u"F_ENDDATE");
        // A card without an end date is shown with this far-off day.
        sms.EndDate = end && !end->IsNull() ? end->AsDateTime().toDateTime().toString(u"yyyy-MM-dd"_s)
                                            : u"3000-12-30"_s;
        // The card's amount, then, when more than one kind paid, every other kind.
        QString pay = m.Money.toString() + u"元"_s;
        TClientDataSet& p = *s.NewCheckoutPayment;
        // A card paying 120 next to 30 in cash gives the card's amount followed by the cash entry.
        // With a single payment row there is nothing to add, and the walk is skipped.
        if (p.RecordCount() > 1)
            for (p.First(); !p.Eof(); p.Next())
                if (str(p, u"F_TYPE") != kStoredValue)
                    pay += u',' + str(p, u"F_TYPE") + u':' + cur(p, u"F_GATHERING").toString() +
                           u"元"_s;
        sms.PayMentStr = pay;
        sms.ConsumeDetail = timeCardText(s, m.ClientID);
        s.ClientSMS.append(sms);
    }
}

// BeginCheckout stamps the bills through this choice and SaveCheckout sends them through it. Both
// must reach the same dataset, or the checkout would be stored without its id on the bills.
TClientDataSet& markedReceives(TCashProCheckoutState& s)
{
    return s.WindowReceive ? *s.WindowReceive : *s.BillReceive;
}

bool isNewBill(const QString& aId)
{
    return !oldBillOf(aId).isEmpty();
}

// The room and hand-tag lists of the bills the checkout closes.
void collectPlaces(TCashProCheckoutState& s, TClientDataSet& aReceive)
{
    // The lists are emptied first, so calling this for the loaded bills and then for the window's
    // bills leaves the result of the second call and not a mixture.
    for (TSortedStrings* l :
         {s.QuotedReceiveIdList.get(), s.SpacedReceiveIdList.get(), s.RoomShowIdList.get(),
          s.RoomIdList.get(), s.HandBrandShowIdList.get(), s.HandBrandIdList.get(),
          s.QuotedHandBrandIdList.get()})
        l->Clear();
    for (aReceive.First(); !aReceive.Eof(); aReceive.Next()) {
        const QString id = str(aReceive, u"F_ID");
        // A split-off bill stays open for a later payment. Counting it here would put it among the
        // bills this checkout closes.
        if (id.isEmpty() || isNewBill(id))
            continue;
        s.QuotedReceiveIdList->Add(quoted(id));
        s.SpacedReceiveIdList->Add(id);
        // A bill that no longer has a room falls back on F_ORIGINALROOMID, so the checkout can
        // still name the place.
        const QString room = str(aReceive, u"F_ROOMID").isEmpty()
                                 ? str(aReceive, u"F_ORIGINALROOMID")
                                 : str(aReceive, u"F_ROOMID");
        if (!room.isEmpty() && s.RoomCopy && s.RoomCopy->Active() &&
            s.RoomCopy->Locate(u"F_ID"_s, OleVariant(room))) {
            const QString show = str(*s.RoomCopy, u"F_SHOWID");
            if (!show.isEmpty()) {
                // The shown number and the id are added together; a room not found in the copy, or
                // found without a shown number, goes into neither list.
                s.RoomShowIdList->Add(show);
                s.RoomIdList->Add(room);
            }
        }
        const QString hand = str(aReceive, u"F_HANDBRANDID");
        if (!hand.isEmpty() && s.HandBrandCopy && s.HandBrandCopy->Active() &&
            s.HandBrandCopy->Locate(u"F_ID"_s, OleVariant(hand))) {
            const QString show = str(*s.HandBrandCopy, u"F_SHOWID");
            if (!show.isEmpty()) {
                s.HandBrandShowIdList->Add(show);
                s.HandBrandIdList->Add(hand);
                s.QuotedHandBrandIdList->Add(quoted(hand));
            }
        }
    }
}

// The member messages of a stored checkout, on the after-commit road's thread: a failure is
// logged and never touches the checkout.
void sendMemberMessages(const TCommittedCheckout& aCheckout)
{
    // The messages arrive as a copy in the committed record, not from the run's state, which may
    // be gone by the time the background thread gets here.
    const auto out = aCheckout.Extra.value(u"Messages"_s).value<QList<TClientSMS>>();
    if (out.isEmpty())
        return;
    try {
        if (messageDelivery()) {
            for (const TClientSMS& m : out)
                messageDelivery()(m);
        } else {
            deliverMessages(out, aCheckout.Extra.value(u"MessageSetup"_s).toMap());
        }
    } catch (const std::exception& e) {
        LogError(u"TCashProCheckout 会员消息: "_s + exceptionMessage(e));
    }
}

// The steps after the commit, on the one road of every money operation: once per checkout
// id, off the user-interface thread.
void runAfterCommit(TCashProCheckoutState& s)
{
    // The initialiser of a function-local static runs once per process, so the handler is
    // registered before the first run and not again for later checkouts.
    static const bool installed = [] {
        TCheckoutAfterCommit::Install(u"pro member message"_s, &sendMemberMessages,
                                      TCheckoutAfterCommit::Thread::Background, TCheckoutRoad::Pro);
        return true;
    }();
    Q_UNUSED(installed);
    if (s.CheckoutID.isEmpty())
        return;
    // Messages without a usable channel are left out here, so that the background step has nothing
    // to do for them.
    QList<TClientSMS> out;
    for (const TClientSMS& m : std::as_const(s.ClientSMS))
        if (m.IfWechat || m.IfSMS)
            out << m;
    TCommittedCheckout committed;
    committed.Road = TCheckoutRoad::Pro;
    committed.CheckoutID = s.CheckoutID;
    committed.AlreadyDone = s.AlreadyDone;
    // Ids and messages are copied into the record, because EndCheckout may clear the run's lists
    // while the steps are still at work.
    committed.RoomIDs = s.RoomIdList->Items();
    committed.HandBrandIDs = s.HandBrandIdList->Items();
    committed.ChangeSet = s.LastChangeSet;
    committed.Extra.insert(u"PayID"_s, s.PayID);
    committed.Extra.insert(u"Messages"_s, QVariant::fromValue(out));
    // Settings are read here on the calling thread, and only when there is a message that needs
    // them.
    if (!out.isEmpty())
        committed.Extra.insert(u"MessageSetup"_s, messageSetup());
    TCheckoutAfterCommit::Run(committed);
}

} // namespace

// ---- the member message ---------------------------------------------------------------------

void ClearClientSMS(TClientSMS& aSMS)
{
    // A fresh value drops whatever an earlier member left in the struct; sex and time then get a
    // default in case the caller sets neither.
    aSMS = TClientSMS{};
    aSMS.Sex = u"男"_s;
    aSMS.ConsumeTime = Clock::currentDateTime();
}

bool ClientWeChatMsg(const TClientSMS& aSMS, const QString& aShopName, const QString& aShopPhone,
                     TCheckOutMsgNew& oMsg)
{
    TMemberWeChat msg;
    msg.KivUserID = aSMS.KivUserID;
    msg.OpenID = aSMS.OpenId;
    // Formatted here to the minute, as the push message takes its values as text.
    msg.CheckoutDate = aSMS.ConsumeTime.toString(u"yyyy-MM-dd HH:mm"_s);
    msg.Consume = aSMS.TotalSum.toString();
    msg.CostMoney = aSMS.Money.toString();
    msg.CanCostMoney = aSMS.Balance.toString();
    msg.CheckoutID = aSMS.CheckOutID;
    msg.CardID = aSMS.CardId;
    msg.Remark = aShopName + u"感谢您的光临！"_s + u"\n\n欢迎对我们的服务进行评价！"_s +
                 u"\n\n------["_s + aShopName + u"]------"_s + u"\n------[电话:"_s + aShopPhone +
                 u"]------"_s + u"\n------[技术支持:岚朔软件]------"_s;
    // The result tells whether a message could be filled; on false deliverMessages sends nothing
    // by WeChat for this member.
    return msg.Fill(oMsg);
}

TMemberSms ClientSmsValues(const TClientSMS& aSMS)
{
    TMemberSms sms;
    sms.CardID = aSMS.CardId;
    sms.Name = aSMS.Name;
    sms.Time = aSMS.ConsumeTime;
    // This is the card's own part of the payment. The bill's total in TotalSum is not among the
    // values passed to the text.
    sms.Money = aSMS.Money.toString();
    sms.CurIntegral = aSMS.CurIntegral.toString();
    sms.Balance = aSMS.Balance.toString();
    sms.Integral = aSMS.Integral.toString();
    sms.Detail = aSMS.ConsumeDetail;
    sms.Sex = aSMS.Sex;
    sms.CardPayment = aSMS.PayMentStr;
    sms.EndDate = aSMS.EndDate;
    return sms;
}

TMemberSms::TStyle ClientSmsStyle(const QString& aCallMan, const QString& aCallWoman)
{
    // This checkout's message shows the whole card number and the time as year-month-day
    // hour:minute, whatever the station's message formats are.
    return {-1, u"yyyy-MM-DD hh:nn"_s, aCallMan, aCallWoman};
}

QString ClientSmsText(const TClientSMS& aSMS, const QString& aTemplate, const QString& aCallMan,
                      const QString& aCallWoman)
{
    return ClientSmsValues(aSMS).Fill(aTemplate, ClientSmsStyle(aCallMan, aCallWoman));
}

QString GetShopPhone()
{
    TClientDataSet* shops = CdsDSSM ? CdsDSSM->cdsShop : nullptr;
    if (!shops || !shops->Active())
        return {};
    // The clone walks the shared shop list with a cursor of its own, so the row selected elsewhere
    // stays selected. A shop that is not listed gives an empty number.
    TClientDataSet walk;
    walk.CloneCursor(shops, true);
    for (walk.First(); !walk.Eof(); walk.Next())
        if (str(walk, u"F_ID") == gShopID)
            return str(walk, u"F_PHONE");
    return {};
}

// ---- saving and splitting -------------------------------------------------------------------

bool TCashProCheckout::CanCheckout(Currency a, Currency b, QString& oMessage)
{
    // The money received and the amount due must match exactly: against 100 due, 90 is refused as
    // unfinished and 110 as too much.
    oMessage.clear();
    if (b > a) {
        oMessage = u"支付未完成, 结账失败!"_s;
        return false;
    }
    if (b < a) {
        oMessage = u"已收金额多于应收金额, 结账失败!"_s;
        return false;
    }
    return true;
}

bool TCashProCheckout::CheckCanCheckOutByPayID(const QString& pvPayID)
{
    // Asks the server and not the window, so a checkout made at another station counts too. One
    // bill with a checkout id is enough for false; a pay id without bills gives true.
    TClientDataSet bills;
    bills.SetData(TReceiveRuleClient().GetByPayID(pvPayID));
    for (bills.First(); !bills.Eof(); bills.Next())
        if (!str(bills, u"F_CHECKOUTID").isEmpty())
            return false;
    return true;
}

// Sums the ticked lines, moves the unticked ones to new bills and checks the money, without
// sending any bill rows. After a refusal it can be called again on the same datasets, because
// lines moved earlier are recognised by the kept ids.
bool TCashProCheckout::Save(TClientDataSet& pvCdsReceive, TClientDataSet& pvCdsConsume,
                            TClientDataSet& pvCdsConsumeWorker, TClientDataSet* pvCdsHangReceive,
                            Currency pvSumMoney, QString& oReceiveId, TCashConsumeSum& oSum,
                            QString& oMessage, bool pvIsPrior)
{
    LogInfo(u"TCashProCheckout.Save 开始"_s);
    TCashProCheckoutState& s = *m_state;
    oReceiveId.clear();
    oMessage.clear();
    oSum = TCashConsumeSum{};
    // Cleared before anything can fail, so that a refusal does not leave pointers or hang records
    // of an earlier call for SaveCheckout to send.
    s.WindowReceive = nullptr;
    s.WindowConsume = nullptr;
    s.WindowConsumeWorker = nullptr;
    s.HangDelta = OleVariant();

    const TDateTime now = Clock::now();
    for (pvCdsReceive.First(); !pvCdsReceive.Eof(); pvCdsReceive.Next()) {
        pvCdsReceive.Edit();
        putTime(pvCdsReceive, u"F_UPDATETIME", now);
        pvCdsReceive.Post();
    }

    QStringList moved;
    {
        FilterKeeper keep(pvCdsConsume);
        // Lines hidden by the window's filter count as well; otherwise they would be neither
        // summed nor moved and would stay on a bill that is being closed.
        pvCdsConsume.SetFiltered(false);
        for (pvCdsConsume.First(); !pvCdsConsume.Eof(); pvCdsConsume.Next()) {
            const QString bill = str(pvCdsConsume, u"F_RECEIVEID");
            const QString line = str(pvCdsConsume, u"F_ID");
            if (checked(pvCdsConsume)) {
                // A line ticked again after an earlier attempt moved it goes home.
                if (const QString home = oldBillOf(bill); !home.isEmpty()) {
                    // Line and technicians return together, as a technician row names its bill
                    // itself and would otherwise point to a new bill that dropEmptyNewBills may
                    // remove.
                    pvCdsConsume.Edit();
                    put(pvCdsConsume, u"F_RECEIVEID", home);
                    pvCdsConsume.Post();
                    if (pvCdsConsumeWorker.Active()) {
                        FilterKeeper keepWorkers(pvCdsConsumeWorker);
                        SetCdsFilterPro(pvCdsConsumeWorker,
                                        u"F_CONSUMEID = "_s + quoted(line));
                        for (pvCdsConsumeWorker.First(); !pvCdsConsumeWorker.Eof();
                             pvCdsConsumeWorker.Next()) {
                            pvCdsConsumeWorker.Edit();
                            put(pvCdsConsumeWorker, u"F_RECEIVEID", home);
                            pvCdsConsumeWorker.Post();
                        }
                    }
                }
                // Time-card lines are settled in counts by takeTimeCards, so their amounts must
                // not enter the money that is compared with the payment.
                if (num(pvCdsConsume, u"F_ISTIME") != 1) {
                    const Currency receivable = cur(pvCdsConsume, u"F_RECEIVABLESUM");
                    const Currency ticket = cur(pvCdsConsume, u"F_TICKETMONEY");
                    const Currency gathering = cur(pvCdsConsume, u"F_GATHERINGSUM");
                    oSum.ReceivableSum += receivable;
                    oSum.TicketMoney += ticket;
                    // For a line with 100 receivable, 80 after rebate and a coupon of 10, the sums
                    // grow by 100, 10, 70 and -20. RebateMoney is therefore negative for a price
                    // cut.
                    oSum.GatheringSum += gathering - ticket;
                    oSum.RebateMoney += gathering - receivable;
                }
                // The mark is written only where it is missing, so lines marked earlier add no
                // change to the delta.
                if (pvIsPrior && num(pvCdsConsume, u"F_ISPRIOR") != 1) {
                    pvCdsConsume.Edit();
                    putInt(pvCdsConsume, u"F_ISPRIOR", 1);
                    pvCdsConsume.Post();
                }
                continue;
            }
            if (isNewBill(bill)) {
                moved << quoted(line); // moved by an earlier attempt
                continue;
            }
            // Gives the same new bill for all unticked lines of one old bill. The old bill needs
            // no stamp here, since the loop at the top has stamped the bills already.
            const QString target = newBillFor(pvCdsReceive, bill, false, oMessage);
            if (target.isEmpty())
                return false;
            moved << quoted(line);
            pvCdsConsume.Edit();
            put(pvCdsConsume, u"F_RECEIVEID", target);
            pvCdsConsume.Post();
        }
    }
    // Has to wait for the end of the walk: only then is it known whether a new bill from an
    // earlier attempt still has lines.
    dropEmptyNewBills(pvCdsReceive, pvCdsConsume);
    // The kept map serves as the guide from old to new bill, so the technicians of lines moved
    // just now follow, and those moved earlier are passed over.
    moveTechnicians(pvCdsConsumeWorker, moved, kept().KeptNewReceives);

    // The hang records of the split bills go with their new bills.
    if (!moved.isEmpty() && pvCdsHangReceive && pvCdsHangReceive->Active() &&
        !pvCdsHangReceive->IsEmpty()) {
        // The copies get a dataset of their own, so the window's hang records stay unchanged and
        // the delta contains new rows alone.
        TClientDataSet copies;
        copies.SetData(TCustomRuleClient().GetTableEmptyForNewRecord(T_HANGRECEIVE));
        TClientDataSet walk;
        walk.CloneCursor(pvCdsHangReceive, true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            const QString bill = str(walk, u"F_RECEIVEID");
            // A hang record whose bill was not split has no target and stays with its old bill.
            const QString target = kept().KeptNewReceives.value(bill);
            if (target.isEmpty())
                continue;
            const QString source = str(walk, u"F_ID");
            // Keyed by the copied record, so pressing again after a failure sends the same copy
            // and not another one.
            QString id = kept().KeptHangIDs.value(source);
            if (id.isEmpty()) {
                id = newStringID(T_HANGRECEIVE);
                kept().KeptHangIDs.insert(source, id);
            }
            copies.Append();
            put(copies, u"F_ID", id);
            put(copies, u"F_RECEIVEID", target);
            // Both sides are looked up by name, so a field that one of the layouts lacks is passed
            // over and the other values are still copied.
            for (const char16_t* f : {u"F_REASON", u"F_USERID", u"F_DATETIME", u"F_REMARK",
                                      u"F_ISCANCELED", u"F_CANCELID", u"F_ROOMID", u"F_SHOPID",
                                      u"F_WORKER", u"F_HANDBRANDID"}) {
                const TField* from = walk.FindField(QStringView(f));
                if (TField* to = copies.FindField(QStringView(f)); from && to)
                    to->SetValue(from->Value());
            }
            copies.Post();
        }
        if (copies.ChangeCount() > 0)
            s.HangDelta = copies.Delta();
    }

    // Coupon money is part of pvSumMoney but already taken out of GatheringSum, so it is deducted
    // for a fair comparison. In the example above 80 paid less 10 in coupons equals the 70 due. A
    // refusal leaves the split in the window's datasets.
    if (!CanCheckout(pvSumMoney - oSum.TicketMoney, oSum.GatheringSum, oMessage))
        return false;
    s.WindowReceive = &pvCdsReceive;
    s.WindowConsume = &pvCdsConsume;
    s.WindowConsumeWorker = &pvCdsConsumeWorker;
    // Names the split-off bills and not the ones being paid; empty when all lines were ticked.
    oReceiveId = newBillIdsText();
    LogInfo(u"TCashProCheckout.Save 结束"_s);
    return true;
}

// Moves the lines without a prior-payment mark to new bills and stores the result at once. Unlike
// Save it looks at F_ISPRIOR and not at the ticks, and it notes the old bill in F_SOURCERECEIVEID.
bool TCashProCheckout::SavePriorSplit(TClientDataSet& pvCdsReceive, TClientDataSet& pvCdsConsume,
                                      TClientDataSet& pvCdsConsumeWorker, Currency /*pvSumMoney*/,
                                      QString& oReceiveId, TCashConsumeSum& oSum,
                                      QString& oMessage)
{
    LogInfo(u"TCashProCheckout.SavePriorSplit 开始"_s);
    oReceiveId.clear();
    oMessage.clear();
    oSum = TCashConsumeSum{};
    const TDateTime now = Clock::now();
    for (pvCdsReceive.First(); !pvCdsReceive.Eof(); pvCdsReceive.Next()) {
        pvCdsReceive.Edit();
        putTime(pvCdsReceive, u"F_UPDATETIME", now);
        pvCdsReceive.Post();
    }
    // This split is saved at once, on its own: its ids are not those of a checkout's.
    const QMap<QString, QString> keptBefore = kept().KeptNewReceives;
    // newBillFor reads and fills this shared map. Emptying it makes the helper take new ids for
    // this split, and the saved copy is put back both on failure and after the walk, so a pending
    // checkout keeps its own.
    kept().KeptNewReceives.clear();
    QStringList moved;
    QMap<QString, QString> map;
    {
        FilterKeeper keep(pvCdsConsume);
        pvCdsConsume.SetFiltered(false);
        for (pvCdsConsume.First(); !pvCdsConsume.Eof(); pvCdsConsume.Next()) {
            // A line with a source bill was moved by an earlier split and is not moved again.
            if (num(pvCdsConsume, u"F_ISPRIOR") == 1 ||
                !str(pvCdsConsume, u"F_SOURCERECEIVEID").isEmpty())
                continue;
            const QString bill = str(pvCdsConsume, u"F_RECEIVEID");
            // True from the second line of a bill on, so the old bill is stamped once and not for
            // each line that leaves it.
            const bool made = kept().KeptNewReceives.contains(bill);
            const QString target = newBillFor(pvCdsReceive, bill, !made, oMessage);
            if (target.isEmpty()) {
                kept().KeptNewReceives = keptBefore;
                return false;
            }
            map.insert(bill, target);
            moved << quoted(str(pvCdsConsume, u"F_ID"));
            pvCdsConsume.Edit();
            // The old bill's id was read before F_RECEIVEID is replaced; afterwards this field is
            // what still leads back to it.
            put(pvCdsConsume, u"F_SOURCERECEIVEID", bill);
            put(pvCdsConsume, u"F_RECEIVEID", target);
            pvCdsConsume.Post();
        }
    }
    moveTechnicians(pvCdsConsumeWorker, moved, map);
    QStringList ids;
    for (const QString& id : std::as_const(map))
        if (!ids.contains(quoted(id)))
            ids << quoted(id);
    // Restored before the save, so its outcome has no influence on the ids of a checkout in
    // progress.
    kept().KeptNewReceives = keptBefore;
    OleVariant set;
    if (!saveBillRows(pvCdsReceive, pvCdsConsume, pvCdsConsumeWorker, oMessage, set))
        return false;
    writeOperationLog(set, pvCdsReceive, pvCdsConsume, pvCdsConsumeWorker);
    // The caller gets the new bills' ids only after the server has accepted them; on a refusal the
    // text stays empty.
    oReceiveId = ids.join(u',');
    return true;
}

// Stores the three datasets' changes as they stand, without a split or a check of the money.
bool TCashProCheckout::SaveConsume(TClientDataSet& pvCdsReceive, TClientDataSet& pvCdsConsume,
                                   TClientDataSet& pvCdsConsumeWorker, QString& oMessage)
{
    oMessage.clear();
    OleVariant set;
    // The server's text is taken into a local variable, so oMessage stays empty after a successful
    // save even if the server sent a remark.
    QString message;
    if (!saveBillRows(pvCdsReceive, pvCdsConsume, pvCdsConsumeWorker, message, set)) {
        oMessage = u"保存消费数据失败,错误:"_s + message;
        return false;
    }
    writeOperationLog(set, pvCdsReceive, pvCdsConsume, pvCdsConsumeWorker);
    return true;
}

// ---- the checkout record --------------------------------------------------------------------

void TCashProCheckout::Prepare()
{
    // Starts with new datasets so that a repeated BeginCheckout does not add to the rows of the
    // last one. The window pointers and hang records are left alone on purpose: Save has just set
    // them, and SaveCheckout still needs them.
    TCashProCheckoutState& s = *m_state;
    s.NewCheckout = std::make_unique<TClientDataSet>();
    s.NewCheckout->SetData(TCheckOutRuleClient().GetByID(QString()));
    s.NewCheckoutPayment = std::make_unique<TClientDataSet>();
    // The payment rows are laid out by hand with the four fields that addPayment fills.
    s.NewCheckoutPayment->AddFieldDef(u"F_ID"_s, ftString, 20);
    s.NewCheckoutPayment->AddFieldDef(u"F_CHECKOUTID"_s, ftString, 20);
    s.NewCheckoutPayment->AddFieldDef(u"F_TYPE"_s, ftString, 20);
    s.NewCheckoutPayment->AddFieldDef(u"F_GATHERING"_s, ftCurrency);
    s.NewCheckoutPayment->CreateDataSet();
    s.BillReceive = std::make_unique<TClientDataSet>();
    s.BillConsume = std::make_unique<TClientDataSet>();
    s.BillPaymentList = std::make_unique<TClientDataSet>();
    s.PayingClient = std::make_unique<TClientDataSet>();
    s.UsedTicket = std::make_unique<TClientDataSet>();
    s.MemberByTime = std::make_unique<TClientDataSet>();
    PrepareSortedStrings(u'|', s.PayTypeNames, true);
    PrepareSortedStrings(u' ', s.SpacedReceiveIdList, false);
    for (std::unique_ptr<TSortedStrings>* l :
         {&s.QuotedReceiveIdList, &s.RoomShowIdList, &s.RoomIdList, &s.HandBrandShowIdList,
          &s.HandBrandIdList, &s.QuotedHandBrandIdList})
        PrepareSortedStrings(u',', *l, true);
    // Reset first, so that a shared list which is closed now leaves null and not the copy of an
    // earlier run; collectPlaces tests for that.
    s.RoomCopy.reset();
    s.HandBrandCopy.reset();
    if (CdsDSSM) {
        if (CdsDSSM->cdsRoom && CdsDSSM->cdsRoom->Active())
            LoadCdsFromData(CdsDSSM->cdsRoom->Data(), s.RoomCopy);
        if (CdsDSSM->cdsHandBrand && CdsDSSM->cdsHandBrand->Active())
            LoadCdsFromData(CdsDSSM->cdsHandBrand->Data(), s.HandBrandCopy);
    }
    s.ClientSMS.clear();
    s.MoneyLogDelta = OleVariant();
    s.AlreadyStored = false;
    s.AlreadyDone = false;
}

QString TCashProCheckout::LoadByPayID(const QString& pvPayID)
{
    TCashProCheckoutState& s = *m_state;
    TClientDataSet bills;
    bills.SetData(TReceiveRuleClient().GetByPayID(pvPayID));
    // Runs before LoadReceives because it produces the quoted id list that the queries there need.
    // Split-off bills are left out of that list and so are not loaded.
    collectPlaces(s, bills);
    const QString list = s.QuotedReceiveIdList->DelimitedText();
    LoadReceives(list);
    return list;
}

QString TCashProCheckout::LoadReceives(const QString& pvReceives)
{
    TCashProCheckoutState& s = *m_state;
    QString payID;
    // A blank list is not sent to the server: the datasets are emptied where they are open, and
    // the pay id stays empty.
    if (!pvReceives.trimmed().isEmpty()) {
        TReceiveRuleClient receives;
        s.BillConsume->SetData(TConsumeRuleClient().GetInReceiveID(pvReceives));
        s.BillReceive->SetData(receives.GetByIDs(pvReceives));
        // The pay id is found through the bills, as a caller may know only their ids, and the
        // payment list below is then read by it.
        receives.GetReceivePayID(pvReceives, payID);
    } else {
        for (TClientDataSet* d : {s.BillConsume.get(), s.BillReceive.get()})
            if (d->Active())
                d->EmptyDataSet();
    }
    s.BillPaymentList->SetData(TReceiveRuleClient().GetPaymentListByPayID(payID));
    return payID;
}

// Builds the rows of the checkout in memory and sends nothing. When the window's split is to be
// stored too, Save must have succeeded before. Refusals of a coupon, a time card or a balance
// leave as exceptions, with the checkout id already kept for the next attempt.
QString TCashProCheckout::BeginCheckout(const QString& pvPayID, TDateTime pvCheckoutTime,
                                        const TCashConsumeSum& pvSum, bool pvIsPrior,
                                        const QString& pvOtherInfo)
{
    LogInfo(u"TCashProCheckout.BeginCheckout 开始 "_s + pvPayID);
    TCashProCheckoutState& s = *m_state;
    Prepare();
    s.PayID = pvPayID.trimmed();
    s.CheckoutID = kept().KeptCheckoutIDs.value(s.PayID);
    // An earlier attempt whose answer was lost may have stored it: then nothing is built
    // (the balances it took are gone already) and the save only reports it.
    if (!s.CheckoutID.isEmpty() && !s.PayID.isEmpty()) {
        TClientDataSet stored;
        stored.SetData(TCheckOutRuleClient().GetByID(s.CheckoutID));
        if (!stored.IsEmpty()) {
            s.AlreadyStored = true;
            // The messages cannot be worked out again, as the balances on the server are already
            // lowered, so those kept from the earlier attempt are used.
            s.ClientSMS = kept().KeptMessages.value(s.PayID);
            // The places are still needed, because the after-commit steps receive the rooms and
            // hand tags even when the checkout turns out to be stored already.
            if (markedReceives(s).Active())
                collectPlaces(s, markedReceives(s));
            return s.CheckoutID;
        }
    }
    LoadByPayID(s.PayID);
    // LoadReceives read the list under the pay id it found on the bills; this reads it again under
    // the one the caller is paying.
    if (!s.PayID.isEmpty())
        s.BillPaymentList->SetData(TReceiveRuleClient().GetPaymentListByPayID(s.PayID));
    TClientDataSet& receive = markedReceives(s);
    // When Save handed over the window's bills, their places replace those of the bills loaded
    // from the server.
    if (receive.Active())
        collectPlaces(s, receive);
    // The id is kept as soon as it is taken, long before the send, so a lost answer can be checked
    // on the server by this id. It can be kept only under a pay id that is not empty.
    if (s.CheckoutID.isEmpty()) {
        s.CheckoutID = newStringID(T_CHECKOUT);
        if (!s.PayID.isEmpty())
            kept().KeptCheckoutIDs.insert(s.PayID, s.CheckoutID);
    }
    const TDateTime now = Clock::now();
    // The bills of this window only (never those of a new bill split off now), each given
    // the pay id it is paid under.
    if (receive.Active())
        receive.First();
    for (; receive.Active() && !receive.Eof(); receive.Next()) {
        const QString id = str(receive, u"F_ID");
        if (id.isEmpty() || isNewBill(id))
            continue;
        receive.Edit();
        // A prior payment writes its id to F_PRIORCHECKOUTID and leaves F_CHECKOUTID as it is, so
        // CheckCanCheckOutByPayID, which looks at the latter, still allows the final checkout.
        putIfChanged(receive, pvIsPrior ? u"F_PRIORCHECKOUTID" : u"F_CHECKOUTID", s.CheckoutID);
        // An empty room is filled from the original one, so the stored bill names the same place
        // that collectPlaces put into the lists.
        if (str(receive, u"F_ROOMID").isEmpty() && !str(receive, u"F_ORIGINALROOMID").isEmpty())
            put(receive, u"F_ROOMID", str(receive, u"F_ORIGINALROOMID"));
        if (!s.PayID.isEmpty() && str(receive, u"F_PAYID").isEmpty())
            put(receive, u"F_PAYID", s.PayID);
        putTime(receive, u"F_UPDATETIME", now);
        receive.Post();
    }

    TClientDataSet& c = *s.NewCheckout;
    c.Append();
    put(c, u"F_ID", s.CheckoutID);
    putTime(c, u"F_DATETIME", pvCheckoutTime);
    put(c, u"F_USERID", gUserName);
    put(c, u"F_SHOPID", gShopID);
    put(c, u"F_RECEIVEID", s.SpacedReceiveIdList->Items().join(u' '));
    if (!pvOtherInfo.isEmpty())
        put(c, u"F_OTHERINFO", pvOtherInfo);
    put(c, u"F_EFFECT", u"满意"_s);
    put(c, u"F_TYPE", QString());
    put(c, u"F_ROOMID", QString());
    put(c, u"F_HANDBRANDID", QString());
    // Written as zeros and not left null, so the row is complete even when a later step has
    // nothing to add to a field.
    for (const char16_t* f :
         {u"F_CONSUME", u"F_REBATEMONEY", u"F_GATHERING", u"F_GATHERINGSUM", u"F_TICKET",
          u"F_ODDMENT", u"F_INTEGRAL", u"F_CLIENTCANCOSTMONEY", u"F_EARNEST",
          u"F_SUPPLEMENTMONEY", u"F_INTRODUCERINTEGRAL"})
        put(c, QStringView(f), Currency());
    put(c, u"F_REBATE", Currency(100));
    put(c, u"F_CLIENTREBATE", Currency(100));
    for (const char16_t* f : {u"F_ISSTROKECARD", u"F_ISDATAUPLOAD", u"F_ISPACKAGE", u"F_ISCHECKED"})
        putInt(c, QStringView(f), 0);
    // The row is posted here and edited again below, once the payment list has supplied the type
    // names and amounts.
    c.Post();

    // The payment list as the server keeps it.
    Currency ticket;
    Currency oddment;
    QList<TPaidMember> members;
    // Index of the member whose card row came last. That member is named on the checkout and gets
    // its points; -1 means that no card paid, and the balance step is skipped.
    int remembered = -1;
    // Keyed by member and item, so two rows taking 2 and 1 times of the same item become one
    // request for 3.
    std::map<std::pair<QString, QString>, Currency> timeTaken;
    TClientDataSet& list = *s.BillPaymentList;
    for (list.First(); !list.Eof(); list.Next()) {
        const Currency money = cur(list, u"F_MONEY");
        // Types 0, 1 and 7 become payment rows, 4 is a coupon, 5 adds to the oddment and 8 takes
        // counts from a time card. Rows of other types have no effect here.
        switch (num(list, u"F_TYPE")) {
        case 0: {
            const QString name = str(list, u"F_NAME");
            s.PayTypeNames->Add(name);
            addPayment(s, name, money);
            break;
        }
        case 1: {
            s.PayTypeNames->Add(kStoredValue);
            addPayment(s, kStoredValue, money);
            const QString client = str(list, u"F_CLIENTID");
            int at = -1;
            // A member may have several card rows. They are gathered in one entry, so that the
            // balance is read and lowered once with the whole sum.
            for (int i = 0; i < members.size(); ++i)
                if (members[i].ClientID == client)
                    at = i;
            if (at < 0) {
                members.append(TPaidMember{});
                at = int(members.size()) - 1;
                members[at].ClientID = client;
            }
            // The reference stays valid because nothing is appended to the list while it is in
            // use.
            TPaidMember& m = members[at];
            m.Name = str(list, u"F_KEYID");
            m.Money += money;
            m.Points += cur(list, u"F_VALUE");
            m.Balance = cur(list, u"F_CLIENTCANCOSTMONEY");
            m.ReadCard = num(list, u"F_ISREADCARD") == 1;
            const TField* rebate = list.FindField(u"F_CLIENTACTUALREBATE");
            m.Rebate = rebate && !rebate->IsNull() ? rebate->AsCurrency() : Currency(100);
            remembered = at;
            break;
        }
        case 4:
            // Only coupons of type 0 add to the coupon money of the checkout, but coupons of the
            // other types are marked used as well.
            if (num(list, u"F_TICKETTYPE") == 0)
                ticket += money;
            markTicket(s, list, pvCheckoutTime);
            break;
        case 5:
            oddment += money;
            break;
        case 7: {
            // The added suffix gives these payments a row of their own, so they do not merge with
            // a type 0 row of the same name.
            const QString name = str(list, u"F_NAME") + u"支付"_s;
            s.PayTypeNames->Add(name);
            addPayment(s, name, money);
            break;
        }
        case 8:
            timeTaken[{str(list, u"F_CLIENTID"), str(list, u"F_TIMEGOODSID")}] +=
                cur(list, u"F_TIMEGOODSCOUNT");
            break;
        default:
            break;
        }
    }

    c.Edit();
    // With no type name collected, as when coupons or time cards covered the bill, the checkout is
    // stored as cash.
    put(c, u"F_TYPE", s.PayTypeNames->IsEmpty() ? u"现金"_s : s.PayTypeNames->DelimitedText());
    put(c, u"F_ROOMID", s.RoomShowIdList->DelimitedText());
    put(c, u"F_HANDBRANDID", s.HandBrandShowIdList->DelimitedText());
    put(c, u"F_RECEIVEID", s.SpacedReceiveIdList->Items().join(u' '));
    put(c, u"F_HANDWORKID", QString());
    put(c, u"F_CONSUME", pvSum.ReceivableSum);
    put(c, u"F_REBATE", Currency(100));
    // Turns the sign round: the -20 of a line reduced from 100 to 80 is stored as a rebate of 20.
    put(c, u"F_REBATEMONEY", -pvSum.RebateMoney);
    put(c, u"F_GATHERING", pvSum.GatheringSum);
    put(c, u"F_GATHERINGSUM", pvSum.GatheringSum);
    put(c, u"F_TICKET", ticket);
    put(c, u"F_ODDMENT", oddment);
    c.Post();

    // Comes before takeBalances, because the messages written there quote the counts that remain
    // after this step.
    takeTimeCards(s, timeTaken);
    if (remembered >= 0) {
        TMoneyLog log;
        takeBalances(s, members, pvCheckoutTime, log, members[remembered].ClientID);
        const TPaidMember& m = members[remembered];
        // Starts with the balance from the payment list and takes the fresh one from the member's
        // message, so that the checkout row shows the same balance that the client row is saved
        // with.
        Currency left = m.Balance;
        for (const TClientSMS& sms : std::as_const(s.ClientSMS))
            if (sms.CardId == m.ClientID)
                left = sms.Balance;
        c.Edit();
        putInt(c, u"F_ISSTROKECARD", m.ReadCard ? 1 : 0);
        put(c, u"F_CLIENTREBATE", Currency(100));
        put(c, u"F_CLIENTID", m.ClientID);
        // Points of the remembered member alone; takeBalances likewise reports points to no other
        // member.
        put(c, u"F_INTEGRAL", m.Points);
        put(c, u"F_CLIENTCANCOSTMONEY", left);
        // The card's rebate is already in the lines' prices: the amount received stays what
        // the list paid.
        c.Post();
        s.MoneyLogDelta = log.Delta();
    }
    // Kept until the save is confirmed, so that an attempt whose answer is lost can still send its
    // messages after the next press.
    if (!s.PayID.isEmpty())
        kept().KeptMessages.insert(s.PayID, s.ClientSMS);
    LogInfo(u"TCashProCheckout.BeginCheckout 结束 "_s + s.CheckoutID);
    return s.CheckoutID;
}

// Sends what BeginCheckout built and then tidies up. On false the kept ids and the window's
// pending changes are untouched, so the caller may start again; on true they are spent and the
// after-commit steps have been started.
bool TCashProCheckout::SaveCheckout(QString& oMessage)
{
    LogInfo(u"TCashProCheckout.SaveCheckout 开始 "_s + m_state->CheckoutID);
    TCashProCheckoutState& s = *m_state;
    oMessage.clear();
    // When the checkout was found on the server, a new set would take the balances a second time,
    // so the send is left out.
    if (!s.AlreadyStored) {
        TClientDataSet set;
        set.SetData(TGetSaveAllRule::GetSaveStructure());
        AppendSaveAllDelta(set, u"T_CHECKOUT"_s, *s.NewCheckout);
        // The bills go in the same call as the checkout, so a stored checkout and bills without
        // its id cannot come from two separate saves.
        AppendSaveAllDelta(set, u"T_RECEIVE"_s, markedReceives(s));
        if (s.WindowConsume)
            AppendSaveAllDelta(set, u"T_CONSUME"_s, *s.WindowConsume);
        if (s.WindowConsumeWorker && s.WindowConsumeWorker->Active())
            AppendSaveAllDelta(set, u"T_CONSUMEWORKER"_s, *s.WindowConsumeWorker);
        AppendSaveAllVariant(set, u"T_HANGRECEIVE"_s, s.HangDelta);
        AppendSaveAllDelta(set, u"T_CHECKOUTPAYMENT"_s, *s.NewCheckoutPayment);
        // Without a card payment the dataset was never filled and has no delta to add; the same
        // test guards the time cards and coupons below.
        if (s.PayingClient->Active())
            AppendSaveAllDelta(set, u"T_CLIENT"_s, *s.PayingClient);
        if (s.MemberByTime->Active())
            AppendSaveAllDelta(set, u"T_MEMBERBYTIME"_s, *s.MemberByTime);
        if (s.UsedTicket->Active())
            AppendSaveAllDelta(set, u"T_TICKET"_s, *s.UsedTicket);
        AppendSaveAllVariant(set, u"T_MONEYLOG"_s, s.MoneyLogDelta);
        // Stored in the state and not in a local variable, because the operation log and the
        // after-commit steps need the set once it is accepted.
        s.LastChangeSet = set.Data();
        // An answer that does not set the count leaves -1 and is treated as a refusal.
        int errors = -1;
        QString message;
        try {
            TCheckOutRuleClient().SaveByAllDelta(s.LastChangeSet, errors, message);
        } catch (const std::exception& e) {
            // The answer may be lost after the server stored it: the ids stay for the retry.
            oMessage = exceptionMessage(e);
            LogError(u"TCashProCheckout.SaveCheckout "_s + s.CheckoutID + u": "_s + oMessage);
            return false;
        }
        // A refusal returns before the clean-up below, so the next attempt reuses the same ids.
        if (errors != 0) {
            oMessage = message;
            LogInfo(u"TCashProCheckout.SaveCheckout 被拒绝 "_s + s.CheckoutID + u": "_s + message);
            return false;
        }
        // The server may accept the call and still answer that it had this checkout already; the
        // message is then the only sign of it.
        s.AlreadyDone = message == kCheckoutDone;
    } else {
        s.AlreadyDone = true;
    }

    // Stored: the ids are spent, the window's rows are what the server holds.
    kept().KeptCheckoutIDs.remove(s.PayID);
    kept().KeptMessages.remove(s.PayID);
    // The separator belongs to the prefix: for pay id 12 the keys of pay id 123 do not match and
    // stay. erase supplies the next entry itself.
    for (auto it = kept().KeptPaymentIDs.begin(); it != kept().KeptPaymentIDs.end();)
        it = it.key().startsWith(s.PayID + QChar(0x1f)) ? kept().KeptPaymentIDs.erase(it) : ++it;
    for (auto it = kept().KeptMoneyLogIDs.begin(); it != kept().KeptMoneyLogIDs.end();)
        it = it.key().startsWith(s.PayID + QChar(0x1f)) ? kept().KeptMoneyLogIDs.erase(it) : ++it;
    // These two maps are keyed by bill and hang record and not by pay id, so they are emptied as a
    // whole.
    kept().KeptNewReceives.clear();
    kept().KeptHangIDs.clear();
    // A checkout stored by an earlier attempt is not analysed again, which would also be
    // impossible after BeginCheckout returned early without building rows.
    if (gSystemParameter.IsDataUpLoad && !s.AlreadyDone) {
        try {
            TKivLogAnalysis log;
            log.SetcdsReceive(markedReceives(s).Data());
            if (s.BillConsume->Active())
                log.SetcdsConsume(s.BillConsume->Data());
            log.SetcdsCheckout(s.NewCheckout->Data());
            log.AnalyseLog(s.LastChangeSet, {u"T_CONSUME"_s, u"T_CHECKOUT"_s, u"T_RECEIVE"_s});
        } catch (const std::exception& e) {
            LogError(u"TCashProCheckout 操作日志: "_s + exceptionMessage(e));
        }
    }
    // Folds the sent changes into the datasets' base rows. Without it the next save from this
    // window would send the same inserts and edits again.
    for (TClientDataSet* d : {s.WindowReceive, s.WindowConsume, s.WindowConsumeWorker})
        if (d && d->Active())
            d->MergeChangeLog();
    // The window may close after this call, so the state lets go of its datasets before the
    // after-commit steps begin.
    s.WindowReceive = nullptr;
    s.WindowConsume = nullptr;
    s.WindowConsumeWorker = nullptr;
    // Comes last, so messages and room changes start only when the checkout is stored and the ids
    // are cleared.
    runAfterCommit(s);
    LogInfo(u"TCashProCheckout.SaveCheckout 结束 "_s + s.CheckoutID);
    return true;
}

// Lets go of the run's rows but leaves the checkout id, the messages and the last change set
// readable. The kept ids are not touched, so calling it after a failed save does not spoil a
// retry.
void TCashProCheckout::EndCheckout()
{
    TCashProCheckoutState& s = *m_state;
    s.NewCheckout = std::make_unique<TClientDataSet>();
    s.NewCheckoutPayment = std::make_unique<TClientDataSet>();
    s.BillReceive = std::make_unique<TClientDataSet>();
    s.BillConsume = std::make_unique<TClientDataSet>();
    s.BillPaymentList = std::make_unique<TClientDataSet>();
    s.PayingClient = std::make_unique<TClientDataSet>();
    s.UsedTicket = std::make_unique<TClientDataSet>();
    s.MemberByTime = std::make_unique<TClientDataSet>();
    s.PayTypeNames->Clear();
    for (TSortedStrings* l :
         {s.QuotedReceiveIdList.get(), s.SpacedReceiveIdList.get(), s.RoomShowIdList.get(),
          s.RoomIdList.get(), s.HandBrandShowIdList.get(), s.HandBrandIdList.get(),
          s.QuotedHandBrandIdList.get()})
        l->Clear();
    s.MoneyLogDelta = OleVariant();
    s.HangDelta = OleVariant();
    s.WindowReceive = nullptr;
    s.WindowConsume = nullptr;
    s.WindowConsumeWorker = nullptr;
}

TCashProCheckout::TCashProCheckout() : m_state(std::make_unique<TCashProCheckoutState>()) {}

// Defined here because the unique_ptr can delete the state only where its full type is known.
TCashProCheckout::~TCashProCheckout() = default;

QString TCashProCheckout::CheckoutID() const
{
    return m_state->CheckoutID;
}
// True after a save that found the checkout stored already, so a caller can tell a repeat from a
// first success.
bool TCashProCheckout::AlreadyDone() const
{
    return m_state->AlreadyDone;
}
const TSortedStrings& TCashProCheckout::RoomShowIdList() const
{
    return *m_state->RoomShowIdList;
}
const TSortedStrings& TCashProCheckout::RoomIdList() const
{
    return *m_state->RoomIdList;
}
const TSortedStrings& TCashProCheckout::HandBrandShowIdList() const
{
    return *m_state->HandBrandShowIdList;
}
const TSortedStrings& TCashProCheckout::HandBrandIdList() const
{
    return *m_state->HandBrandIdList;
}
const TSortedStrings& TCashProCheckout::QuotedHandBrandIdList() const
{
    return *m_state->QuotedHandBrandIdList;
}
const TSortedStrings& TCashProCheckout::QuotedReceiveIdList() const
{
    return *m_state->QuotedReceiveIdList;
}
const TSortedStrings& TCashProCheckout::SpacedReceiveIdList() const
{
    return *m_state->SpacedReceiveIdList;
}
const TSortedStrings& TCashProCheckout::PayTypeNames() const
{
    return *m_state->PayTypeNames;
}
// Holds the messages of all paying members, including those that runAfterCommit leaves out for
// want of a channel.
const QList<TClientSMS>& TCashProCheckout::ClientSMS() const
{
    return m_state->ClientSMS;
}
// The reference holds until the next BeginCheckout or EndCheckout, which replace the dataset; the
// same goes for the two accessors that follow.
TClientDataSet& TCashProCheckout::NewCheckout()
{
    return *m_state->NewCheckout;
}
TClientDataSet& TCashProCheckout::NewCheckoutPayment()
{
    return *m_state->NewCheckoutPayment;
}
TClientDataSet& TCashProCheckout::BillPaymentList()
{
    return *m_state->BillPaymentList;
}
OleVariant TCashProCheckout::LastChangeSet() const
{
    return m_state->LastChangeSet;
}

// Trimmed in the same way as BeginCheckout trims the pay id before using it as a key. Empty when
// no attempt is pending for it.
QString TCashProCheckout::KeptCheckoutID(const QString& aPayID)
{
    return kept().KeptCheckoutIDs.value(aPayID.trimmed());
}

void TCashProCheckout::ForgetKeptIDs()
{
    // Clears the ids together with the road's memory of finished runs. Afterwards an attempt whose
    // answer was lost can no longer be recognised by its checkout id.
    kept() = TKeptIds{};
    TCheckoutAfterCommit::ForgetRuns(TCheckoutRoad::Pro);
}

void TCashProCheckout::SetMessageDelivery(std::function<void(const TClientSMS&)> aDelivery)
{
    // The road's thread may be delivering with the one in place.
    TCheckoutAfterCommit::WaitForDone();
    // An empty function brings back the normal way through the gateway and the SMS outbox.
    messageDelivery() = std::move(aDelivery);
}

bool TCashProCheckout::WaitForMessages(int aMsecs)
{
    // The clock starts before the first wait, so time spent on the after-commit thread counts
    // against the polling below. A negative value waits without a limit.
    QDeadlineTimer deadline(aMsecs < 0 ? QDeadlineTimer::Forever : QDeadlineTimer(aMsecs));
    // The messages leave from the after-commit road's thread.
    if (!TCheckoutAfterCommit::WaitForDone(aMsecs))
        return false;
    // The order follows the way of a message: the after-commit thread queues the pool tasks, so
    // the counter means something only when that thread is done.
    while (messagesInFlight() > 0) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(5);
    }
    // The gateway comes last, since the steps before it may still have posted messages to it; true
    // means that all three stages have come to rest.
    return TWeChatPushGateway::WaitForIdle(aMsecs);
}
