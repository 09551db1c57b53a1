/*
 * Holds the data and rules of a recharge kept by the chain's own server, and carries its follow-up
 * steps to the after-commit road. Server reads come in as functions and lookups as data sets; the
 * constructor copies what it needs and then starts an empty recharge. A new recharge runs from
 * ExitCardNumber and ChooseCardType to sendRecharge, then to runAfter, which packs the steps into
 * a TSlrPending. A background step waits for that packet in slrTake, sends the messages and queues
 * the printing to the application's thread. The mutex in TSlrHandOver guards the exchange between
 * the two.
 */
#include "SupplementLocalRecharge.h"

#include "AppInfo.h"
#include "CardLogRoutines.h"
#include "DateTime.h"
#include "Exception.h"
#include "ICCard.h"
#include "ICCardLogic.h"
#include "Kiv.Checkout.AfterCommit.h"
#include "Kiv.MoneyLog.h"
#include "Kiv.SupplementLogic.h"
#include "KivAppInfo.h"
#include "KivDeskRoutines.h"
#include "KivSystem.h"
#include "KivWeChatPush.h"
#include "Log4Kiv.h"
#include "MemberGateway.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "ReportOutput.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "SmsOutbox.h"
#include "SupplementBrowseLogic.h"
#include "TorvixCouponGift.h"
#include "WindowServices.h"
#include "WorkerQueueQueryWidgets.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/ExpenseCardRuleClient.h"
#include "proxies/IntegralProjectRuleClient.h"
#include "proxies/MasterSlaveRelationRuleClient.h"
#include "proxies/PackageTicketRuleClient.h"
#include "proxies/SupplementRuleClient.h"
#include "report/Report.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QProcess>
#include <QSettings>
#include <QWaitCondition>

using namespace Qt::StringLiterals;
namespace L = TSupplementOnlineWindowLogic;

namespace KivSupplementLocalRecharge {

// A missing field and a null one both read as an empty text, so callers may name a column that a
// given row layout does not have.
QString slrText(const TClientDataSet& ds, QStringView aField)
{
    const TField* f = ds.FindField(aField);
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// Gives zero for a missing field as well as for a null one; a caller who must tell the two apart
// has to ask FindField itself.
Currency slrMoney(const TClientDataSet& ds, QStringView aField)
{
    const TField* f = ds.FindField(aField);
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

// An empty value is stored as null, not as an empty text, and a field the row does not have is
// passed over without an error.
void slrSetText(TClientDataSet& ds, QStringView aField, const QString& aValue)
{
    if (TField* f = ds.FindField(aField)) {
        if (aValue.isEmpty())
            f->Clear();
        else
            f->SetAsString(aValue);
    }
}

// Leaves a row that is already being edited or inserted as it is, so helpers can call it in turn
// without losing the changes in progress.
void slrEdit(TClientDataSet& ds)
{
    if (ds.State() != dsEdit && ds.State() != dsInsert)
        ds.Edit();
}

void slrPost(TClientDataSet& ds)
{
    if (ds.State() == dsEdit || ds.State() == dsInsert)
        ds.Post();
}

// The first row's integer of a count read (0 without one).
int slrCount(const OleVariant& aPacket, QStringView aField)
{
    TClientDataSet rows;
    rows.SetData(aPacket);
    if (!rows.Active() || rows.IsEmpty())
        return 0;
    rows.First();
    return int(slrMoney(rows, aField).truncated());
}

Currency slrFirstMoney(const OleVariant& aPacket, QStringView aField)
{
    TClientDataSet rows;
    rows.SetData(aPacket);
    if (!rows.Active() || rows.IsEmpty())
        return {};
    rows.First();
    return slrMoney(rows, aField);
}

// The name search takes the letters in capitals.
QString slrSearchText(const QString& aText)
{
    QString t = aText.trimmed();
    // Only the letters a to z are raised, by their distance of 32 in the code table: "ab张" becomes
    // "AB张", and digits and Chinese characters stay.
    for (QChar& c : t)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return t;
}

// The steps of one stored recharge, handed from the window to the recharge road's step by
// recharge id: plain values and copies of the rows, nothing of the window.
struct TSlrPending
{
    TSupplementOnlineRecharge::TDone done;
    // Steps a caller brought instead of the station's (the checkout's top-up, tests).
    std::function<void(const TSupplementOnlineRecharge::TDone&)> print, sms, weChat;
    // The station's own steps, in the order they run.
    QString supplementID;
    int receiptCopies = 0; // the receipt and its copies; 0 for none
    bool viewCard = false; // the visual card printed too
    bool ejectViewCard = false;
    bool couponGift = false;
    QString shoppingCode, tenantID, tenantCode, kivUserID;
    QString doorFolder;    // the station's folder, for the door program; empty for none
    bool messages = false; // SMS and WeChat notice
    QList<TSupplementLocalRecharge::TTimeItem> items;
    QList<TSupplementLocalRecharge::TPackageRow> package;
    QHash<QString, QString> ticketTypeNames;
    // Called on the background thread after the recharge is stored, so that the messages can tell
    // the counts the member holds with this recharge included.
    std::function<OleVariant(const QString&)> holdings, tickets;
    TSupplementLocalRecharge::TWeChatNotice notice;
    bool pushByTable = false;
    QString pushUrl, pushKey;
};

// One mutex guards both tables, since slrTake has to judge them together: steps not ready and no
// window sending means that nothing will come.
struct TSlrHandOver
{
    QMutex mutex;
    QWaitCondition arrived;
    // A counter and not a flag, because two windows may send a recharge for the same member at
    // once.
    QHash<QString, int> saving; // members whose recharge is being sent by a window
    QHash<QString, std::shared_ptr<TSlrPending>> ready;
};

// One exchange for the whole process, built at first use; C++ makes that first use safe between
// the window's thread and the background one.
TSlrHandOver& slrHandOver()
{
    static TSlrHandOver h;
    return h;
}

// A missing entry starts at 0, so the marks of two windows go 1, 2, 1 and the entry is removed
// with the last one. The removal matters because slrTake asks only whether the member is in the
// table.
void slrSaving(const QString& aClientID, int aDelta)
{
    TSlrHandOver& h = slrHandOver();
    QMutexLocker lock(&h.mutex);
    if ((h.saving[aClientID] += aDelta) <= 0)
        h.saving.remove(aClientID);
}

void slrHand(const QString& aID, std::shared_ptr<TSlrPending> aSteps)
{
    TSlrHandOver& h = slrHandOver();
    QMutexLocker lock(&h.mutex);
    h.ready.insert(aID, std::move(aSteps));
    // Wakes each waiting step, since they may wait for different recharges; those whose id is not
    // in the table go on waiting.
    h.arrived.wakeAll();
}

// The steps of the recharge, when a window is sending a recharge of its member: the window
// hands them over right after the server answered.
std::shared_ptr<TSlrPending> slrTake(const QString& aID, const QString& aClientID)
{
    TSlrHandOver& h = slrHandOver();
    QMutexLocker lock(&h.mutex);
    // The 15 seconds count for the whole wait, not for each wake-up, so repeated wake-ups cannot
    // stretch it.
    QDeadlineTimer deadline(15000);
    // Waiting releases the mutex, which lets slrHand put the steps in. The condition is tested
    // again after each wake-up, and if the member is not marked at all the loop ends at once.
    while (!h.ready.contains(aID) && h.saving.contains(aClientID))
        if (!h.arrived.wait(&h.mutex, deadline))
            break;
    // Removes the entry, so the steps of a recharge run once. A null pointer means that no window
    // here handed any over.
    return h.ready.take(aID);
}

std::shared_ptr<TClientDataSet> slrCopy(TClientDataSet& aFrom)
{
    auto to = std::make_shared<TClientDataSet>();
    if (aFrom.Active())
        to->SetData(aFrom.Data());
    return to;
}

// The station's messages of a stored recharge, with the detail as the server now holds it.
void slrMessages(TSlrPending& p, QString& errors)
{
    TSupplementLocalRecharge::TRechargeDetail detail;
    // Detail, SMS and WeChat each have their own try block: if the counts cannot be read, both
    // messages still go out with an empty detail, and each failure is added to the errors.
    try {
        detail = TSupplementLocalRecharge::BuildRechargeDetail(
            p.items, p.holdings ? p.holdings(p.done.clientID) : OleVariant(), p.package,
            p.tickets ? p.tickets(p.done.clientID) : OleVariant(), p.ticketTypeNames);
    } catch (const std::exception& e) {
        errors = L::AfterSaveError(errors, exceptionMessage(e));
    }
    try {
        // The text can carry the balance: it goes to the member's own mobile only.
        const QString text = TSupplementOnlineRecharge::SmsText(
            p.done, TSupplementOnlineRecharge::TSmsSettings::FromStation(), detail.sms,
            Clock::currentDateTime());
        if (!text.isEmpty())
            TSmsOutbox::Instance().Send(p.done.member.mobile, text, 1);
    } catch (const std::exception& e) {
        errors = L::AfterSaveError(errors, exceptionMessage(e));
    }
    try {
        TSupplementLocalRecharge::TWeChatNotice n = p.notice;
        n.detail = detail.weChat;
        const QString json = TSupplementLocalRecharge::WeChatNoticeJson(n);
        // An empty text means that the member has no WeChat identity to send to. That is an
        // ordinary case, so it is logged and not reported to the cashier.
        if (json.isEmpty()) {
            LogInfo(u"[PushSupplementMsgToWeChat]CardID:"_s + p.done.clientID +
                    u" OpenId empty "_s);
        } else if (p.pushByTable) {
            if (!SaveWeChatPushLog(json))
                throw Exception(u"微信消息保存失败"_s);
        } else if (!TKivWeChatPush::PushMessage(json, p.pushUrl, p.pushKey)) {
            throw Exception(u"微信消息发送失败"_s);
        }
    } catch (const std::exception& e) {
        errors = L::AfterSaveError(errors, exceptionMessage(e));
    }
}

void slrInstallSteps()
{
    // The initialiser of a static runs once, so sendRecharge can call this before each save and
    // the step is still registered a single time.
    static const bool installed = [] {
        TCheckoutAfterCommit::Install(
            u"recharge.station"_s,
            [](const TCommittedCheckout& c) {
                const std::shared_ptr<TSlrPending> p = slrTake(c.CheckoutID, c.ClientID);
                // Committed recharges that no window here is sending have no steps waiting, and
                // nothing is done for them.
                if (!p)
                    return;
                QString errors;
                // The receipts' rows as the server stored them, read here; printed below.
                auto receipts = std::make_shared<QList<SupplementBrowse::TStoredReceipt>>();
                // Reading the stored rows on this thread keeps the window free meanwhile; the
                // printing needs only the finished result.
                try {
                    if (p->receiptCopies > 0)
                        *receipts << SupplementBrowse::TStoredReceipt::Load(p->supplementID, false);
                    if (p->viewCard)
                        *receipts << SupplementBrowse::TStoredReceipt::Load(p->supplementID, true);
                } catch (const std::exception& e) {
                    errors = L::AfterSaveError(errors, exceptionMessage(e));
                }
                if (p->couponGift) {
                    const TSupplementLocalRecharge::TCouponGift& gift =
                        TSupplementLocalRecharge::CouponGift();
                    // A shopping code takes precedence and there is no falling back: with a code
                    // present the gift by member is not tried, even if ByCode is not set.
                    if (!p->shoppingCode.isEmpty()) {
                        if (gift.ByCode)
                            gift.ByCode(p->shoppingCode, p->supplementID);
                    } else if (gift.ByMember) {
                        gift.ByMember(p->tenantID, p->tenantCode, p->kivUserID, p->supplementID);
                    }
                }
                if (!p->doorFolder.isEmpty())
                    TSupplementLocalRecharge::RunOpenDoor(p->doorFolder);
                // These are the steps a caller brought. Each is guarded by itself, so a failing
                // SMS does not stop the WeChat notice.
                for (const auto* step : {&p->sms, &p->weChat}) {
                    if (!*step)
                        continue;
                    try {
                        (*step)(p->done);
                    } catch (const std::exception& e) {
                        errors = L::AfterSaveError(errors, exceptionMessage(e));
                    }
                }
                if (p->messages)
                    slrMessages(*p, errors);
                // The receipt needs the printers of the user-interface thread; the notice
                // comes after it, one for every step that failed.
                QMetaObject::invokeMethod(
                    qApp,
                    [p, receipts, errors]() mutable {
                        // This runs later, on the application object's thread. It holds its own
                        // copy of the errors, which it extends, and shares the steps and receipts,
                        // so all of them outlive the background step and the window.
                        try {
                            if (p->print)
                                p->print(p->done);
                        } catch (const std::exception& e) {
                            errors = L::AfterSaveError(errors, exceptionMessage(e));
                        }
                        for (const SupplementBrowse::TStoredReceipt& r : *receipts) {
                            // Guarded for each receipt: if the first cannot be printed, the visual
                            // card is still tried.
                            try {
                                if (!r.Found)
                                    throw Exception(u"找不到原始记录，请检查！"_s);
                                TReport report(u"frReport"_s);
                                SupplementBrowse::TReceiptDataSets rows;
                                r.Make(report, rows);
                                const TAppInfo station(
                                    WorkerQueueQueryWidgets::ProgramFile(QString()));
                                TReportJob job;
                                if (r.ViewCard) {
                                    CloseVisualCardPort();
                                    // The visual card goes to its own printer and is printed once,
                                    // whatever number of receipt copies was asked for.
                                    job.printerName = station.ViewCardPrinter();
                                    job.copies = 1;
                                } else {
                                    job.printerName = station.SupplementPrinter();
                                    job.copies = p->receiptCopies;
                                }
                                TReportOutput::Run(report, job);
                            } catch (const std::exception& e) {
                                errors = L::AfterSaveError(errors, exceptionMessage(e));
                            }
                        }
                        if (p->ejectViewCard)
                            EjectVisualCard();
                        // Tells the listeners about the changed member before the message box,
                        // which would hold them up until the cashier closes it.
                        if (const auto& saved = memberGateway().MemberSaved)
                            saved(p->done.clientID);
                        if (!errors.isEmpty())
                            MsgBox(errors, MB::ICONINFORMATION);
                    },
                    Qt::QueuedConnection);
            },
            TCheckoutAfterCommit::Thread::Background, TCheckoutRoad::Recharge);
        return true;
    }();
    (void)installed;
}

QString slrMoneyText(Currency c)
{
    return c.toString();
}

} // namespace KivSupplementLocalRecharge

using namespace KivSupplementLocalRecharge;

// --- the road ----------------------------------------------------------------------------------

TSupplementLocalRecharge::TLocalReads TSupplementLocalRecharge::TLocalReads::Server()
{
    // Each reader makes its rule client at the moment of the call and captures nothing. Copies of
    // these functions can therefore be stored in TSlrPending and used after the window and its
    // road are gone.
    TLocalReads r;
    r.ClientByID = [](const QString& a) { return TClientRuleClient().GetByID(a); };
    r.ClientSearch = [](const QString& a, const QString& aShop) {
        return TClientRuleClient().GetByNameByPhoneByMoveTelByNameABCOrderByShopId(a, aShop);
    };
    r.MemberByTime = [](const QString& a) { return TClientRuleClient().GetMemberByTimeByID(a); };
    r.VisitCount = [](const QString& a) { return TClientRuleClient().GetVVisitCount(a); };
    r.SupplementCount = [](const QString& a) { return TClientRuleClient().GetVSupplementCount(a); };
    r.PackageOfCardType = [](const QString& a) {
        return TPackageTicketRuleClient().GetByCardTypeId(a);
    };
    r.TicketsOfPackage = [](const QString& a) {
        return TPackageTicketRuleClient().GetTicketsByPackageId(a);
    };
    r.Recharge = [](const QString& a) { return TSupplementRuleClient().GetByAutoID(a); };
    r.RechargeByTime = [](const QString& a) {
        return TSupplementRuleClient().GetSupplementByTimeByAutoID(a);
    };
    r.RechargeSellers = [](const QString& a) {
        return TSupplementRuleClient().GetSupplementWorkerByAutoID(a);
    };
    r.RechargePayments = [](const QString& a) {
        return TSupplementRuleClient().GetSupplementPaymentDataBySupplenmentAutoID(a);
    };
    r.ExpenseCardByID = [](const QString& a) { return TExpenseCardRuleClient().GetByCardID(a); };
    r.ExpenseCardsByUniqueCode = [](const QString& a) {
        return TExpenseCardRuleClient().GetByUniqueCode(a);
    };
    r.MasterOfSlave = [](const QString& a) {
        return TMasterSlaveRelationRuleClient().GetMasterIDBySlaveID(a);
    };
    r.TicketHoldings = [](const QString& a) {
        return TClientRuleClient().GetClientTicketAmountByClientID(a);
    };
    r.OnlyIDToMoneySave = [](QStringList& aLines) {
        return TICCardLogic::OnlyIDToMeneySave(aLines);
    };
    return r;
}

TSupplementLocalRecharge::TLookups TSupplementLocalRecharge::TLookups::Station()
{
    TLookups l;
    // Without the data module the lookups are returned as they were created; the constructor tests
    // each data set before it reads from it.
    if (!CdsDSSM)
        return l;
    l.CardTypes = CdsDSSM->cdsVCardType;
    l.TimeItems = CdsDSSM->cdsVCardTypeByTime;
    l.Goods = CdsDSSM->cdsVGoodsIsSale;
    l.Shops = CdsDSSM->cdsShop;
    l.Workers = CdsDSSM->cdsWorker;
    return l;
}

TSupplementLocalRecharge::TScheme TSupplementLocalRecharge::TScheme::Server()
{
    // Each of these reads goes to the server and may throw; Station catches that and goes on with
    // a reduced scheme.
    TScheme s;
    TIntegralProjectRuleClient points;
    s.IntegralSupplementMoney = points.GetIntegralSupplementMoney();
    s.IsIntegralMod = points.GetIntegralMod();
    s.IntroducerBonusRate = points.GetIntroducerBonusRate();
    s.IntroducerFirstBonusRate = points.GetIntroducerFirstBonusRate();
    s.CompelVerificationWord = gShopWorkerQueueParameter.IsCompelVerificationClinetCanMoney;
    // The station's parameters carry no master and slave mode yet: it stays off.
    return s;
}

TSupplementLocalRecharge::TSupplementLocalRecharge(TLocalReads aReads, TSettings aSettings,
                                                   TScheme aScheme, const TLookups& aLookups)
    : TSupplementOnlineRecharge({}, std::move(aSettings), CardTypesOf(aLookups.CardTypes),
                                WorkersOf(aLookups.Workers)),
      m_reads(std::move(aReads)), m_scheme(aScheme)
{
    m_keepRowWhenUnanswered = true;
    // The recharge row as the server lays it out (the present-card member among its fields).
    if (m_reads.Recharge) {
        // Asking for an empty id is meant to bring the columns; rows that come along are removed
        // below. The layout must stand before NewRecharge at the end of the constructor, which
        // starts the recharge on it.
        m_supplement->SetData(m_reads.Recharge(QString()));
        if (!m_supplement->Active())
            m_supplement->CreateDataSet();
        m_supplement->EmptyDataSet();
    }
    // Every card type, stopped ones too: the least amount, the fixed and stopped flags and the
    // commission are read from them.
    if (aLookups.CardTypes && aLookups.CardTypes->Active()) {
        // The lookup is shared with other windows. Walking a clone leaves their cursor where it
        // is.
        TClientDataSet walk;
        walk.CloneCursor(aLookups.CardTypes, true);
        m_cardType->SetData(walk.Data());
    }
    if (aLookups.Shops && aLookups.Shops->Active()) {
        m_shop->EmptyDataSet();
        TClientDataSet walk;
        walk.CloneCursor(aLookups.Shops, true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            // Maps the first character of a shop's card prefix to the shop, for the shop rule in
            // SyncReadCard: prefix "A8" is kept under "A". If two shops share that character, the
            // later row wins.
            if (const QString prefix = slrText(walk, u"F_CARDIDPREFIX"); !prefix.isEmpty())
                m_shopOfCardPrefix.insert(prefix.at(0), slrText(walk, u"F_ID"));
            // The values must follow the column order of m_shop. A shop list without
            // F_ALLOWRECHARGED counts each shop as 1, while a null in an existing column counts as
            // 0.
            m_shop->AppendRecord(
                {OleVariant(slrText(walk, u"F_ID")),
                 OleVariant(int(slrMoney(walk, u"F_CANVIP").truncated())),
                 OleVariant(int(slrMoney(walk, u"F_CANREBATE").truncated())),
                 walk.FindField(u"F_ALLOWRECHARGED")
                     ? OleVariant(int(slrMoney(walk, u"F_ALLOWRECHARGED").truncated()))
                     : OleVariant(1)});
        }
    }
    LoadTimeItemLookups(aLookups.TimeItems, aLookups.Goods);
    if (aLookups.TicketTypes && aLookups.TicketTypes->Active()) {
        TClientDataSet walk;
        walk.CloneCursor(aLookups.TicketTypes, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            m_ticketTypeNames.insert(slrText(walk, u"F_ID"), slrText(walk, u"F_NAME"));
    }
    // Comes last, because a new recharge starts from the row layout and the lookups filled above.
    NewRecharge();
}

TSupplementLocalRecharge::~TSupplementLocalRecharge() = default;

// Replaces the member's rows. An answer that leaves the data set closed is followed by
// CreateDataSet, so callers can ask for the record count without testing whether it is open.
TClientDataSet* TSupplementLocalRecharge::memberRows(const OleVariant& aPacket)
{
    m_client->SetData(aPacket);
    if (!m_client->Active())
        m_client->CreateDataSet();
    return m_client.get();
}

// Tries the text as a member number first and only then as a name or phone. One match becomes the
// member; with three matches m_candidates holds three numbers and no member is loaded until one is
// chosen.
void TSupplementLocalRecharge::loadMember(const QString& aCardNo)
{
    m_candidates.clear();
    // Cleared for each look-up, otherwise the refusal of the member before would also stop the
    // next one.
    m_wordRefusal.clear();
    memberRows(m_reads.ClientByID ? m_reads.ClientByID(aCardNo) : OleVariant());
    if (m_client->RecordCount() == 0 && m_reads.ClientSearch) {
        memberRows(m_reads.ClientSearch(slrSearchText(aCardNo), m_settings.ownShop));
        if (m_client->RecordCount() > 1) {
            for (m_client->First(); !m_client->Eof(); m_client->Next())
                m_candidates << slrText(*m_client, u"F_ID");
            m_client->EmptyDataSet();
            return;
        }
    }
    if (HasMember())
        LoadMemberDetails();
}

void TSupplementLocalRecharge::LoadMemberDetails()
{
    m_client->First();
    const QString id = slrText(*m_client, u"F_ID");
    // The check stands before ProcessClient, so a member whose balance does not fit its
    // verification word is dropped before the recharge row is worked on. The refusal is left in
    // m_wordRefusal because this method returns nothing.
    if (m_scheme.CompelVerificationWord &&
        !CheckVerificationWord(id, slrMoney(*m_client, u"F_CANCOSTMONEY").toString(),
                               slrText(*m_client, u"F_VerificationWord"), VerificationWordKey())) {
        m_client->EmptyDataSet();
        m_wordRefusal = u"会员余额校验出错,请通知管理员!"_s;
        return;
    }
    // The introducer's row may follow the member's (recharge points); the checks read the
    // member's own first row.
    TSupplementLogic::ProcessClient(m_client.get(), m_supplement.get(),
                                    m_scheme.IntegralSupplementMoney);
    m_client->First();
    if (m_reads.MemberByTime) {
        m_memberByTime->SetData(m_reads.MemberByTime(id));
        if (!m_memberByTime->Active())
            m_memberByTime->CreateDataSet();
    }
    if (m_reads.VisitCount) {
        // One answer serves both the number of visits and the total spent, which saves a second
        // call to the server.
        const OleVariant visits = m_reads.VisitCount(id);
        m_visitCount = slrCount(visits, u"F_COUNT");
        m_consumeTotal = slrFirstMoney(visits, u"F_SUMCONSUME");
    }
    if (m_reads.SupplementCount) {
        const OleVariant recharges = m_reads.SupplementCount(id);
        m_supplementCount = slrCount(recharges, u"F_COUNT");
        m_supplementTotal = slrFirstMoney(recharges, u"F_MONEY");
    }
}

QString TSupplementLocalRecharge::ExitCardNumber(const QString& aCardNo, std::int64_t aKeydownMs,
                                                 std::int64_t aNowMs)
{
    const QString no = aCardNo.trimmed();
    if (no.isEmpty())
        return {};
    // The guest paid for this member: his recharge must be stored before another is loaded.
    if (!m_payOrderID.isEmpty() && HasMember() && Member().id != no)
        return u"客人已经支付成功，必须保存数据!"_s;
    QString refusal = TSupplementOnlineRecharge::ExitCardNumber(no, aKeydownMs, aNowMs);
    // Comes before the general refusal: after a failed balance check the member's rows are empty,
    // and the cashier should read the real cause and not that no member was found.
    if (!m_wordRefusal.isEmpty())
        return m_wordRefusal;
    if (!refusal.isEmpty() || !HasMember())
        return refusal;
    // A fixed card type that was stopped is not offered, but still stops its members.
    const QString own = Member().cardTypeID;
    // Refuses only if the type is both fixed and stopped: F_ISFIXED 1 with F_STATE 1 stops the
    // member, F_ISFIXED 0 with the same state lets him pass. A type that is not in the list does
    // not stop him either.
    if (!own.isEmpty() && m_cardType->Locate(u"F_ID"_s, {OleVariant(own)}, {}) &&
        slrMoney(*m_cardType, u"F_ISFIXED") == Currency(1) &&
        !slrMoney(*m_cardType, u"F_STATE").isZero()) {
        // The loaded member and the F_CLIENTID of the recharge row are cleared together; one left
        // without the other would tie the recharge to a member who was refused.
        m_client->EmptyDataSet();
        slrEdit(*m_supplement);
        slrSetText(*m_supplement, u"F_CLIENTID", QString());
        slrPost(*m_supplement);
        return u"您输入的会员卡类型已停用，不行进行充值！"_s;
    }
    return {};
}

QString TSupplementLocalRecharge::MasterCardOf(const QString& aCardNo)
{
    // Without UsePelmMode no card is traced to a master and the answer is empty.
    if (!m_scheme.UsePelmMode)
        return {};
    return masterOfSlaveCard(m_reads.ExpenseCardByID, m_reads.ExpenseCardsByUniqueCode,
                             m_reads.MasterOfSlave, aCardNo);
}

QString TSupplementLocalRecharge::ChooseCardType(const QString& aID)
{
    const QString refusal = TSupplementOnlineRecharge::ChooseCardType(aID);
    // The old package is dropped even when the choice is refused. The new one follows
    // CardTypeID(), the type that holds after the base call, and not the id asked for.
    m_packageRows.clear();
    const QString type = CardTypeID();
    if (!type.isEmpty() && m_reads.PackageOfCardType && m_reads.TicketsOfPackage) {
        TClientDataSet package;
        package.SetData(m_reads.PackageOfCardType(type));
        if (package.Active() && !package.IsEmpty()) {
            package.First();
            TClientDataSet tickets;
            // Only the first package row of the card type is used, and its tickets become the
            // rows.
            tickets.SetData(m_reads.TicketsOfPackage(slrText(package, u"F_ID")));
            if (tickets.Active())
                for (tickets.First(); !tickets.Eof(); tickets.Next()) {
                    const QString ticketType = slrText(tickets, u"F_TicketTypeID");
                    // The station's name for the ticket type comes first, the ticket row's own
                    // F_NAME is the fallback. The count is cut to a whole number.
                    m_packageRows << TPackageRow{
                        ticketType,
                        m_ticketTypeNames.value(ticketType, slrText(tickets, u"F_NAME")),
                        int(slrMoney(tickets, u"F_Amount").truncated())};
                }
        }
    }
    return refusal;
}

QString TSupplementLocalRecharge::PresentCardID() const
{
    return slrText(*m_supplement, u"F_PresentCardID");
}

// Finds who receives the package's coupons, by number first and then by name or phone. The
// recharge row changes when one member or nobody is found; with several candidates or an empty
// text it is left alone.
TSupplementLocalRecharge::TPresentCardLookup
TSupplementLocalRecharge::LoadPresentCard(const QString& aText)
{
    TPresentCardLookup out;
    const QString text = aText.trimmed();
    if (text.isEmpty())
        return out;
    TClientDataSet found;
    if (m_reads.ClientByID)
        found.SetData(m_reads.ClientByID(text));
    // The search runs only when the number finds nobody, so a text that is a valid number is never
    // taken for part of a name or phone.
    if ((!found.Active() || found.IsEmpty()) && m_reads.ClientSearch) {
        found.SetData(m_reads.ClientSearch(slrSearchText(text), m_settings.ownShop));
        if (found.Active() && found.RecordCount() > 1) {
            for (found.First(); !found.Eof(); found.Next())
                out.candidates << slrText(found, u"F_ID");
            return out;
        }
    }
    if (!found.Active() || found.IsEmpty()) {
        // A text that names nobody is no receiver: the coupons would go nowhere.
        slrEdit(*m_supplement);
        slrSetText(*m_supplement, u"F_PresentCardID", QString());
        slrPost(*m_supplement);
        m_presentCardName.clear();
        out.refusal = u"您输入的会员不存在，请检查！"_s;
        return out;
    }
    found.First();
    TSupplementLogic::ProcessPresentCard(&found, m_supplement.get());
    // Closes an edit that may still be open on the recharge row; with none open it does nothing.
    slrPost(*m_supplement);
    m_presentCardName = slrText(found, u"F_NAME");
    return out;
}

TResultValue TSupplementLocalRecharge::sendRecharge(const TUIValue& aUI,
                                                    const TSupplementFlags& aFlags)
{
    // Every count credited must be a positive number of uses.
    for (const TTimeItem& t : TimeItems())
        if (!t.goodsID.isEmpty() && t.amount <= Currency())
            return {u"请确认您输入的数据大于0!"_s, etOtherCard};
    // Works on a copy: the caller's flags are kept, and the values that this road and its points
    // scheme decide are laid over them.
    TSupplementFlags f = aFlags;
    f.IsTmpAddSupplement = IsTmpAddSupplement;
    f.IsAddedCosts = IsAddedCosts;
    f.IsIntegralMod = m_scheme.IsIntegralMod;
    f.IntegralSupplementMoney = m_scheme.IntegralSupplementMoney;
    f.IntroducerFirstBonusRate = m_scheme.IntroducerFirstBonusRate;
    f.IntroducerBonusRate = m_scheme.IntroducerBonusRate;
    // The row is handed over open: the logic takes its ids (once: a retry keeps them).
    slrEdit(*m_supplement);
    TSupplementData d = data();
    slrInstallSteps();
    const QString member = slrText(*m_supplement, u"F_CLIENTID");
    // The member is marked before the recharge is sent, because the background step may start
    // before SaveAdd has returned. Without the mark slrTake would find neither steps nor a sender
    // and give up.
    slrSaving(member, 1);
    try {
        const TResultValue r = TSupplementLogic::SaveAdd(d, aUI, f, m_full);
        // After a success the mark stays, and runAfter takes it back once the steps are handed
        // over. After any other result no steps will follow, so it is dropped here.
        if (r.ErrorType != etSuccessAndClose)
            slrSaving(member, -1);
        return r;
    } catch (...) {
        // An exception must drop the mark too, or later steps for this member would wait for a
        // window that is no longer sending.
        slrSaving(member, -1);
        throw;
    }
}

TSupplementOnlineRecharge::TAfterSteps TSupplementLocalRecharge::StationSteps(bool aPrint,
                                                                              int aCopies)
{
    // The card write stays the online road's; the receipt, the coupon gift, the door and
    // the member's messages are the station's steps on the recharge road (runAfter).
    m_receiptCopies = aPrint ? std::max(1, aCopies) : 0;
    // Tells runAfter to add the station's own steps. The copies noted above are at least 1 when
    // printing is wanted, so a count of 0 still gives one receipt, and 0 when it is not.
    m_stationSteps = true;
    // Printing is passed as false because the receipt is printed from the stored rows by the
    // background road; the base's print step would give it twice.
    TAfterSteps steps = TSupplementOnlineRecharge::StationSteps(false, aCopies);
    steps.Sms = {};
    steps.WeChat = {};
    return steps;
}

// Runs the card write at once and packs the rest into a TSlrPending for the background step. Only
// errors of the card write are returned; those of the later steps are shown by the step itself.
QString TSupplementLocalRecharge::runAfter(const TAfterSteps& aAfter)
{
    TAfterSteps card;
    card.WriteCard = aAfter.WriteCard;
    QString errors = TSupplementOnlineRecharge::runAfter(card);
    const QString member = slrText(*m_supplement, u"F_CLIENTID");
    // The recharge is stored but the card does not show it. The mark makes SyncReadCard write the
    // card the next time it is read, in place of comparing its old data with the member.
    if (!errors.isEmpty())
        MarkCardRewrite(member, true);
    auto p = std::make_shared<TSlrPending>();
    p->done = doneOf();
    p->print = aAfter.Print;
    p->sms = aAfter.Sms;
    p->weChat = aAfter.WeChat;
    p->supplementID = slrText(*m_supplement, u"F_ID");
    // Without StationSteps only the steps the caller brought are handed over; the fields below
    // keep their defaults, which print and send nothing.
    if (m_stationSteps) {
        const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
        p->receiptCopies = m_receiptCopies;
        p->viewCard = PrintViewCard && !IsTmpAddSupplement;
        p->ejectViewCard = !PrintViewCard && shop.IsUseViewCard;
        p->couponGift = shop.EnableSlashCodePresent;
        p->shoppingCode = ShoppingCodeJson;
        // The code belongs to this one recharge; left in place it would bring a gift for the next
        // recharge on the same road too.
        ShoppingCodeJson.clear();
        p->tenantID = gSystemParameter.TenantId;
        p->tenantCode = shop.OnlineDestineTenantCode;
        p->kivUserID = slrText(*m_client, u"F_KIVUSERID");
        p->doorFolder = windowServices().programFolder ? windowServices().programFolder()
                                                       : QCoreApplication::applicationDirPath();
        // A silent top-up at the checkout sends the member nothing.
        p->messages = !IsTmpAddSupplement;
        // Items, package and names are copied, since the road may be gone or hold another recharge
        // by the time the messages are written.
        p->items = TimeItems();
        p->package = m_packageRows;
        p->ticketTypeNames = m_ticketTypeNames;
        // The same read that filled the member's time cards is asked again later, so the message
        // tells the count after the recharge.
        p->holdings = m_reads.MemberByTime;
        p->tickets = m_reads.TicketHoldings;
        TWeChatNotice& n = p->notice;
        n.kivUserID = slrText(*m_client, u"F_KIVUSERID");
        n.openID = slrText(*m_client, u"F_OPENID");
        n.dateTime = p->done.dateTime;
        n.supplementID = p->supplementID;
        n.cardTypeName = p->done.cardTypeName;
        n.clientID = member;
        n.supplementType = slrText(*m_supplement, u"F_SUPPLEMENTTYPE");
        n.credited = slrMoney(*m_supplement, u"F_CANCOSTMONEY");
        n.balance = slrMoney(*m_supplement, u"F_CLIENTCANCOSTMONEY");
        if (CdsDSSM && CdsDSSM->cdsShop && CdsDSSM->cdsShop->Active()) {
            TClientDataSet walk;
            // A clone is searched so that the shared shop list keeps its position. If the
            // station's shop is not found, the name and phone stay empty.
            walk.CloneCursor(CdsDSSM->cdsShop, true);
            if (walk.Locate(u"F_ID"_s, {OleVariant(gShopID)}, {})) {
                n.shopName = slrText(walk, u"F_NAME");
                n.shopPhone = slrText(walk, u"F_PHONE");
            }
        }
        p->pushByTable = shop.IsPushWeChatByTable;
        p->pushUrl = shop.WeChatAPIReqURI;
        p->pushKey = shop.WeChatConifgPassword;
    }
    // Taken out before the call, because the pointer is moved into slrHand and the order in which
    // arguments are evaluated is not fixed.
    const QString id = p->supplementID;
    // The steps are handed over before the mark is dropped. The other way round, slrTake could see
    // neither of them for a moment and leave without the steps.
    slrHand(id, std::move(p));
    slrSaving(member, -1);
    return errors;
}

TSupplementLocalRecharge::TRechargeDetail TSupplementLocalRecharge::BuildRechargeDetail(
    const QList<TTimeItem>& aItems, const OleVariant& aHoldings, const QList<TPackageRow>& aPackage,
    const OleVariant& aTickets, const QHash<QString, QString>& aTypeNames)
{
    TRechargeDetail d;
    const QString wechatEnd = u"\\n"_s;
    // Adds one entry to both texts: the SMS separates entries with a comma, the WeChat text with
    // the line-break mark that WeChatNoticeJson turns into a real break.
    const auto add = [&d, &wechatEnd](const QString& aItem) {
        d.sms += aItem + u","_s;
        d.weChat += aItem + wechatEnd;
    };
    QList<TTimeItem> items;
    // Rows without an item are left out beforehand, so a list of empty rows does not produce a
    // heading with nothing under it.
    for (const TTimeItem& t : aItems)
        if (!t.goodsID.isEmpty())
            items << t;
    if (!items.isEmpty()) {
        TClientDataSet held;
        held.SetData(aHoldings);
        d.sms += u"<次卡>"_s;
        d.weChat += u"<次卡>"_s + wechatEnd;
        for (const TTimeItem& t : items) {
            // The count left is what the member holds on the server: 10 added with 15 held is told
            // as 10 added and 15 left. If no holding is found, the amount just added stands in for
            // it, so 10 are told as left.
            Currency left = t.amount;
            if (held.Active() && held.Locate(u"F_GOODSID"_s, {OleVariant(t.goodsID)}, {}))
                left = slrMoney(held, u"F_AMOUNT");
            add(u"["_s + t.goodsName + u"]充值"_s + slrMoneyText(t.amount) + u"次剩"_s +
                slrMoneyText(left) + u"次"_s);
        }
    }
    if (!aPackage.isEmpty()) {
        TClientDataSet tickets;
        tickets.SetData(aTickets);
        d.sms += u"<套票>"_s;
        d.weChat += u"<套票>"_s + wechatEnd;
        for (const TPackageRow& r : aPackage) {
            QString name = aTypeNames.value(r.ticketTypeID, r.ticketTypeName);
            Currency left(r.amount);
            bool held = false;
            Currency sum;
            if (tickets.Active())
                for (tickets.First(); !tickets.Eof(); tickets.Next()) {
                    // A ticket type can have several rows, and their amounts are added up: rows of
                    // 3 and 2 give 5 left. The first matching row also provides the name.
                    if (slrText(tickets, u"F_TYPEID") != r.ticketTypeID)
                        continue;
                    if (!held)
                        name = slrText(tickets, u"F_TYPENAME");
                    held = true;
                    sum += tickets.FindField(u"F_SUMAMOUNT") ? slrMoney(tickets, u"F_SUMAMOUNT")
                                                             : slrMoney(tickets, u"F_AMOUNT");
                }
            // The flag separates a member who holds zero tickets from one without a row for this
            // type; only the second keeps the recharged amount as the count left.
            if (held)
                left = sum;
            add(u"["_s + name + u"]充值"_s + slrMoneyText(Currency(r.amount)) + u"张剩"_s +
                slrMoneyText(left) + u"张"_s);
        }
    }
    return d;
}

QString TSupplementLocalRecharge::WeChatNoticeJson(const TWeChatNotice& n)
{
    // An id can arrive as the text "null" in any letter case; that counts as no id, just like
    // blanks.
    const auto real = [](const QString& aText) {
        const QString t = aText.trimmed();
        return !t.isEmpty() && t.compare(u"null"_s, Qt::CaseInsensitive) != 0;
    };
    if (!real(n.kivUserID) && !real(n.openID))
        return {};
    const QString br = u"\\n"_s;
    QJsonObject o;
    o.insert(u"type"_s, u"004"_s);
    // The user id goes before the open id, and the notice carries only one of the two.
    if (real(n.kivUserID))
        o.insert(u"kivUserId"_s, n.kivUserID.trimmed());
    else
        o.insert(u"userOpenId"_s, n.openID.trimmed());
    o.insert(u"title"_s,
             QString(u"您好，您已成功进行会员卡充值。"_s + br + u"充值时间:"_s + n.dateTime + br +
                     u"充值单号:"_s + n.supplementID + br + u"卡类型:"_s + n.cardTypeName));
    o.insert(u"accountType"_s, u"会员卡号"_s);
    o.insert(u"account"_s, n.clientID);
    o.insert(u"amount"_s, QString(n.supplementType + u"  "_s + n.credited.toString() + u"元"_s));
    o.insert(u"result"_s, u"充值成功"_s);
    QString remark = u"账户余额 : "_s + n.balance.toString() + u"元"_s + br;
    if (!n.detail.isEmpty())
        remark += u"[充值明细]"_s + br + n.detail + br;
    remark +=
        u"["_s + n.shopName + u" 电话:"_s + n.shopPhone + u"]"_s + br + u"[技术支持:岚朔软件]"_s;
    o.insert(u"remark"_s, remark);
    // Has to be done on the finished JSON text. The break mark is a backslash followed by n;
    // writing the JSON doubles the backslash, and halving it again leaves the escape that a JSON
    // reader takes as a line break.
    QString json = QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
    // The "\\n" of the texts reach the receiver as line breaks.
    json.replace(u"\\\\"_s, u"\\"_s);
    return json;
}

// Returned by reference, so that the two gift functions can be replaced for the whole process. The
// background step tests each one before the call, and an empty function skips the gift.
TSupplementLocalRecharge::TCouponGift& TSupplementLocalRecharge::CouponGift()
{
    static TCouponGift gift{&SendRechargeCouponGift, &SendRechargeCouponGiftByShoppingCode};
    return gift;
}

// Returned by reference so that another path can be set; while it is empty, slrRewriteFile uses
// CardRewrite.ini in the program folder.
QString& TSupplementLocalRecharge::CardRewriteFile()
{
    static QString file;
    return file;
}

namespace KivSupplementLocalRecharge {
QString slrRewriteFile()
{
    const QString& set = TSupplementLocalRecharge::CardRewriteFile();
    if (!set.isEmpty())
        return set;
    const QString folder = windowServices().programFolder ? windowServices().programFolder()
                                                          : QCoreApplication::applicationDirPath();
    return folder + u"/CardRewrite.ini"_s;
}
} // namespace KivSupplementLocalRecharge

void TSupplementLocalRecharge::MarkCardRewrite(const QString& aClientID, bool aMarked)
{
    if (aClientID.isEmpty())
        return;
    // The object is made for each call, so a path changed through CardRewriteFile takes effect
    // with the next mark.
    QSettings ini(slrRewriteFile(), QSettings::IniFormat);
    if (aMarked)
        ini.setValue(u"Members/"_s + aClientID, 1);
    else
        ini.remove(u"Members/"_s + aClientID);
    // Writes the file at once: the mark has to outlast the program, since the card may be read
    // again only days later.
    ini.sync();
}

bool TSupplementLocalRecharge::CardRewriteMarked(const QString& aClientID)
{
    if (aClientID.isEmpty())
        return false;
    QSettings ini(slrRewriteFile(), QSettings::IniFormat);
    // A member without an entry reads as 0 and so counts as not marked.
    return ini.value(u"Members/"_s + aClientID).toInt() == 1;
}

bool TSupplementLocalRecharge::onlyIDToMoneySave(QStringList& ioLines)
{
    return m_reads.OnlyIDToMoneySave && m_reads.OnlyIDToMoneySave(ioLines);
}

// Returns IDNO when the window can go on and passes on the answer of the comparison otherwise. A
// card marked for rewriting is written from the member and not compared, because it is known to be
// out of date.
int TSupplementLocalRecharge::SyncReadCard(QString& oMessage)
{
    oMessage.clear();
    const int mode = m_settings.moneySaveCard;
    // Only modes 1 and 3 go further, and only with all 19 lines of a card; the items read by
    // position below would otherwise be missing or shifted.
    if ((mode != 1 && mode != 3) || !HasMember() || m_cardLines.size() != 19)
        return IDNO;
    m_client->First();
    const QString id = slrText(*m_client, u"F_ID");
    if (m_cardLines.value(0).trimmed() != id)
        return IDNO;
    if (CardRewriteMarked(id)) {
        L::TCardWrite w;
        w.member = Member();
        w.integral = slrMoney(*m_client, u"F_INTEGRAL");
        w.recharged = m_cardLines.value(15);
        w.ownShop = m_cardLines.value(16);
        // An amount on the card that cannot be read counts as zero and does not stop the rewrite.
        w.credited = Currency::parse(m_cardLines.value(17).trimmed()).value_or(Currency());
        const QString lines = L::CardLinesToWrite(m_cardLines, w);
        // When the write fails the mark stays, so the next reading of this card tries again; it is
        // removed only after a write that succeeded.
        if (!ICCardReader().WriteEncryptAsciiData(lines, m_settings.cardKey)) {
            oMessage = u"写储值卡错误,请检查IC卡设置"_s;
            return IDNO;
        }
        MarkCardRewrite(id, false);
        // The lines kept in memory must match what the card now holds, because later steps build
        // on them.
        m_cardLines = lines.split(u'\r');
        return IDNO;
    }
    // Only a card that keeps the balance (mode 1) is compared; mode 3 identifies.
    if (mode != 1)
        return IDNO;
    bool rewrite = false;
    const int answer = TICCardLogic::SyncCardAndMember(m_cardLines, *m_client, rewrite);
    if (answer == IDNO) {
        // The card's data taken: its shop item follows the shop rule, and a member without
        // a shop takes the card's. A member's stored shop is the server's to keep.
        const QString shop = TICCardLogic::CardShop(
            m_cardLines, slrText(*m_client, u"F_SHOPID"), m_settings.ownShop,
            [this](QChar aPrefix) { return m_shopOfCardPrefix.value(aPrefix); });
        // Only an empty shop is filled. A member with a stored shop keeps it, even if the card
        // names another one.
        if (TField* f = m_client->FindField(u"F_SHOPID"_s);
            f && f->AsString().trimmed().isEmpty()) {
            if (m_client->State() != dsEdit && m_client->State() != dsInsert)
                m_client->Edit();
            f->SetAsString(shop);
        }
    }
    // Closes an edit left open by the comparison or by the shop above, so that the following reads
    // see a posted row.
    slrPost(*m_client);
    m_client->First();
    return answer;
}

// Fills the road's rows with a stored recharge, its time items, sellers and payments. False means
// that it was not found or cannot be read, and an empty new recharge takes its place unless the
// read function itself is missing.
bool TSupplementLocalRecharge::LoadRecharge(const QString& aAutoID)
{
    if (!m_reads.Recharge)
        return false;
    m_supplement->SetData(m_reads.Recharge(aAutoID));
    if (!m_supplement->Active() || m_supplement->IsEmpty()) {
        NewRecharge();
        return false;
    }
    m_autoID = aAutoID;
    // A missing read function leaves the rows as they are; an answer that leaves the data set
    // closed is followed by CreateDataSet, so the recharge can still be shown without those
    // details.
    const auto fill = [](TClientDataSet& aTo,
                         const std::function<OleVariant(const QString&)>& aRead,
                         const QString& aID) {
        if (!aRead)
            return;
        aTo.SetData(aRead(aID));
        if (!aTo.Active())
            aTo.CreateDataSet();
    };
    fill(*m_byTime, m_reads.RechargeByTime, aAutoID);
    fill(*m_worker, m_reads.RechargeSellers, aAutoID);
    fill(*m_payment, m_reads.RechargePayments, aAutoID);
    m_supplement->First();
    const QString member = slrText(*m_supplement, u"F_CLIENTID");
    // The member is loaded by his number alone, without the checks of ExitCardNumber, so a stored
    // recharge can be opened even if his card type has been stopped since.
    if (!member.isEmpty()) {
        memberRows(m_reads.ClientByID ? m_reads.ClientByID(member) : OleVariant());
        m_client->First();
    }
    return true;
}

TResultValue TSupplementLocalRecharge::SaveEdit()
{
    TUIValue ui;
    ui.ID = slrText(*m_supplement, u"F_CLIENTID");
    ui.SupplementAutoID = m_autoID;
    // A change still being typed into the row has to be posted before the logic reads the data
    // set.
    slrPost(*m_supplement);
    return TSupplementLogic::SaveDataByEdit(m_worker.get(), m_supplement.get(), m_cardType.get(),
                                            m_payment.get(), ui);
}

QString TSupplementLocalRecharge::RefundRefusal() const
{
    if (!HasMember())
        return u"卡号不能为空！"_s;
    // Signs are ignored on both sides because a refund may be typed either way: 300 or -300
    // against a credited amount of 200 is refused, and 200 against 200 is allowed.
    const Currency paid = Money() < Currency() ? -Money() : Money();
    const Currency held = Credited() < Currency() ? -Credited() : Credited();
    return paid > held ? u"退现金额不能大于余额！"_s : QString();
}

TResultValue TSupplementLocalRecharge::SaveRefund()
{
    // Checked again here although the window has asked before its question, so that no other
    // caller can store a refund that is too high.
    if (const QString refusal = RefundRefusal(); !refusal.isEmpty())
        return {refusal, etSaveDiscountError};
    // Paid back and taken off: both negative, whatever sign was typed.
    slrEdit(*m_supplement);
    // A typed 200 becomes -200, while -200 and zero stay as they are, so saving again after a
    // failure does not turn the sign back.
    for (const char16_t* f : {u"F_CANCOSTMONEY", u"F_MONEY"}) {
        const Currency v = slrMoney(*m_supplement, f);
        if (v > Currency())
            m_supplement->FieldByName(f)->SetAsCurrency(-v);
    }
    TUIValue ui;
    ui.ID = slrText(*m_supplement, u"F_CLIENTID");
    ui.MorePayVisible = !MorePayment().isEmpty() && m_pay->RecordCount() > 0;
    m_client->First();
    return TSupplementLogic::SaveDataByDiscount(m_supplement.get(), m_client.get(), m_payment.get(),
                                                m_pay.get(), ui);
}

QString TSupplementLocalRecharge::RechargeTimeRefusal(const QDateTime& aAt, int aLimitDays)
{
    const auto limit = LimitDBDateEditDays(TDateTime::fromDateTime(aAt), aLimitDays);
    // No result from LimitDBDateEditDays means no limit, and any time is accepted.
    if (!limit)
        return {};
    const TDateTime at = TDateTime::fromDateTime(aAt);
    // Both ends of the range are still allowed; only a time before the first or after the last is
    // refused.
    if (!(at < limit->minDate) && !(limit->maxDate < at))
        return {};
    return u"充值时间不能超过"_s + QString::number(aLimitDays) + u"天!\r请重新选择充值时间"_s;
}

// Builds the road from the server's reads and the station's settings and lookups. A failing points
// scheme does not keep the window from opening.
std::unique_ptr<TSupplementLocalRecharge> TSupplementLocalRecharge::Station()
{
    TSupplementLocalRecharge::TScheme scheme;
    try {
        // Assigned only when all reads succeed, so after an exception the scheme still has its
        // defaults. The balance check is then set from the station's parameter, so losing the
        // points does not switch it off.
        scheme = TSupplementLocalRecharge::TScheme::Server();
    } catch (const std::exception&) {
        // Without the points scheme the recharge gives no introducer bonus; the server
        // decides the points anyway.
        scheme.CompelVerificationWord =
            gShopWorkerQueueParameter.IsCompelVerificationClinetCanMoney;
    }
    return std::make_unique<TSupplementLocalRecharge>(
        TSupplementLocalRecharge::TLocalReads::Server(),
        TSupplementOnlineRecharge::TSettings::FromStation(), scheme,
        TSupplementLocalRecharge::TLookups::Station());
}
