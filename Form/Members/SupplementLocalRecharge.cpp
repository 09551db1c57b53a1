#include "SupplementLocalRecharge.h"

#include "Exception.h"
#include "Kiv.Checkout.AfterCommit.h"
#include "Kiv.MoneyLog.h"
#include "Kiv.SupplementLogic.h"
#include "MemberGateway.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/ExpenseCardRuleClient.h"
#include "proxies/IntegralProjectRuleClient.h"
#include "proxies/MasterSlaveRelationRuleClient.h"
#include "proxies/PackageTicketRuleClient.h"
#include "proxies/SupplementRuleClient.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QMutex>
#include <QWaitCondition>

using namespace Qt::StringLiterals;
namespace L = TSupplementOnlineWindowLogic;

namespace KivSupplementLocalRecharge {

const QString kBadAmount = u"您输入的数据不合法,请检查!"_s;

QString slrText(const TClientDataSet& ds, QStringView aField)
{
    const TField* f = ds.FindField(aField);
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

Currency slrMoney(const TClientDataSet& ds, QStringView aField)
{
    const TField* f = ds.FindField(aField);
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

void slrSetText(TClientDataSet& ds, QStringView aField, const QString& aValue)
{
    if (TField* f = ds.FindField(aField)) {
        if (aValue.isEmpty())
            f->Clear();
        else
            f->SetAsString(aValue);
    }
}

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
    std::function<void(const TSupplementOnlineRecharge::TDone&)> print, sms, weChat;
    int receiptCopies = 0;
    std::shared_ptr<TClientDataSet> supplement, client, workers;
};

struct TSlrHandOver
{
    QMutex mutex;
    QWaitCondition arrived;
    QHash<QString, int> saving; // members whose recharge is being sent by a window
    QHash<QString, std::shared_ptr<TSlrPending>> ready;
};

TSlrHandOver& slrHandOver()
{
    static TSlrHandOver h;
    return h;
}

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
    h.arrived.wakeAll();
}

// The steps of the recharge, when a window is sending a recharge of its member: the window
// hands them over right after the server answered.
std::shared_ptr<TSlrPending> slrTake(const QString& aID, const QString& aClientID)
{
    TSlrHandOver& h = slrHandOver();
    QMutexLocker lock(&h.mutex);
    QDeadlineTimer deadline(15000);
    while (!h.ready.contains(aID) && h.saving.contains(aClientID))
        if (!h.arrived.wait(&h.mutex, deadline))
            break;
    return h.ready.take(aID);
}

std::shared_ptr<TClientDataSet> slrCopy(TClientDataSet& aFrom)
{
    auto to = std::make_shared<TClientDataSet>();
    if (aFrom.Active())
        to->SetData(aFrom.Data());
    return to;
}

void slrInstallSteps()
{
    static const bool installed = [] {
        TCheckoutAfterCommit::Install(
            u"recharge.station"_s,
            [](const TCommittedCheckout& c) {
                const std::shared_ptr<TSlrPending> p = slrTake(c.CheckoutID, c.ClientID);
                if (!p)
                    return;
                QString errors;
                for (const auto* step : {&p->sms, &p->weChat}) {
                    if (!*step)
                        continue;
                    try {
                        (*step)(p->done);
                    } catch (const std::exception& e) {
                        errors = L::AfterSaveError(errors, exceptionMessage(e));
                    }
                }
                // The receipt needs the printers of the user-interface thread; the notice
                // comes after it, one for every step that failed.
                QMetaObject::invokeMethod(
                    qApp,
                    [p, errors]() mutable {
                        try {
                            if (p->print)
                                p->print(p->done);
                            if (p->receiptCopies > 0)
                                TSupplementOnlineRecharge::PrintReceipt(
                                    p->supplement.get(), p->client.get(), p->workers.get(),
                                    p->receiptCopies);
                        } catch (const std::exception& e) {
                            errors = L::AfterSaveError(errors, exceptionMessage(e));
                        }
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

} // namespace KivSupplementLocalRecharge

using namespace KivSupplementLocalRecharge;

// --- the road ----------------------------------------------------------------------------------

TSupplementLocalRecharge::TLocalReads TSupplementLocalRecharge::TLocalReads::Server()
{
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
    return r;
}

TSupplementLocalRecharge::TLookups TSupplementLocalRecharge::TLookups::Station()
{
    TLookups l;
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
        m_supplement->SetData(m_reads.Recharge(QString()));
        if (!m_supplement->Active())
            m_supplement->CreateDataSet();
        m_supplement->EmptyDataSet();
    }
    // Every card type, stopped ones too: the least amount, the fixed and stopped flags and the
    // commission are read from them.
    if (aLookups.CardTypes && aLookups.CardTypes->Active()) {
        TClientDataSet walk;
        walk.CloneCursor(aLookups.CardTypes, true);
        m_cardType->SetData(walk.Data());
    }
    if (aLookups.Shops && aLookups.Shops->Active()) {
        m_shop->EmptyDataSet();
        TClientDataSet walk;
        walk.CloneCursor(aLookups.Shops, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            m_shop->AppendRecord(
                {OleVariant(slrText(walk, u"F_ID")),
                 OleVariant(int(slrMoney(walk, u"F_CANVIP").truncated())),
                 OleVariant(int(slrMoney(walk, u"F_CANREBATE").truncated())),
                 walk.FindField(u"F_ALLOWRECHARGED")
                     ? OleVariant(int(slrMoney(walk, u"F_ALLOWRECHARGED").truncated()))
                     : OleVariant(1)});
    }
    if (aLookups.TimeItems && aLookups.TimeItems->Active()) {
        TClientDataSet walk;
        walk.CloneCursor(aLookups.TimeItems, true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            m_cardTypeByTime->Append();
            for (const char16_t* f :
                 {u"F_CARDTYPEID", u"F_GOODSID", u"F_GOODSNAME", u"F_REMARK", u"F_AUTOID"})
                slrSetText(*m_cardTypeByTime, f, slrText(walk, f));
            m_cardTypeByTime->FieldByName(u"F_PRICE")->SetAsCurrency(slrMoney(walk, u"F_PRICE"));
            m_cardTypeByTime->FieldByName(u"F_AMOUNT")->SetAsCurrency(slrMoney(walk, u"F_AMOUNT"));
            m_cardTypeByTime->Post();
        }
    }
    if (aLookups.Goods && aLookups.Goods->Active()) {
        TClientDataSet walk;
        walk.CloneCursor(aLookups.Goods, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            m_goods << TGoods{slrText(walk, u"F_ID"), slrText(walk, u"F_NAME"),
                              slrMoney(walk, u"F_PRICE")};
    }
    if (aLookups.TicketTypes && aLookups.TicketTypes->Active()) {
        TClientDataSet walk;
        walk.CloneCursor(aLookups.TicketTypes, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            m_ticketTypeNames.insert(slrText(walk, u"F_ID"), slrText(walk, u"F_NAME"));
    }
    filterTimeItems();
    NewRecharge();
}

TSupplementLocalRecharge::~TSupplementLocalRecharge() = default;

QString TSupplementLocalRecharge::AmountRefusal(const QString& aText)
{
    const QString t = aText.trimmed();
    if (t.isEmpty())
        return {};
    const std::optional<Currency> v = Currency::parse(t);
    // Two decimals at most: the columns keep cents, a third decimal would be lost unseen.
    const bool cents = v && v->raw() % 100 == 0;
    const bool inRange = v && *v >= Currency() && *v <= Currency::fromRaw(99999999900LL);
    return cents && inRange ? QString() : kBadAmount;
}

TClientDataSet* TSupplementLocalRecharge::memberRows(const OleVariant& aPacket)
{
    m_client->SetData(aPacket);
    if (!m_client->Active())
        m_client->CreateDataSet();
    return m_client.get();
}

void TSupplementLocalRecharge::loadMember(const QString& aCardNo)
{
    m_candidates.clear();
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
    if (!m_wordRefusal.isEmpty())
        return m_wordRefusal;
    if (!refusal.isEmpty() || !HasMember())
        return refusal;
    // A fixed card type that was stopped is not offered, but still stops its members.
    const QString own = Member().cardTypeID;
    if (!own.isEmpty() && m_cardType->Locate(u"F_ID"_s, {OleVariant(own)}, {}) &&
        slrMoney(*m_cardType, u"F_ISFIXED") == Currency(1) &&
        !slrMoney(*m_cardType, u"F_STATE").isZero()) {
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
    if (!m_scheme.UsePelmMode || !m_reads.ExpenseCardByID || !m_reads.ExpenseCardsByUniqueCode ||
        !m_reads.MasterOfSlave)
        return {};
    TClientDataSet card;
    card.SetData(m_reads.ExpenseCardByID(aCardNo.trimmed()));
    if (!card.Active() || card.IsEmpty())
        return {};
    card.First();
    TClientDataSet family;
    family.SetData(m_reads.ExpenseCardsByUniqueCode(slrText(card, u"F_UniqueCode")));
    if (!family.Active() || family.RecordCount() <= 1)
        return {};
    return m_reads.MasterOfSlave(aCardNo.trimmed()).trimmed();
}

void TSupplementLocalRecharge::filterTimeItems()
{
    const QString type = CardTypeID();
    m_cardTypeByTime->SetFilter(u"F_CARDTYPEID = '%1'"_s.arg(type));
    m_cardTypeByTime->SetFiltered(true);
}

QString TSupplementLocalRecharge::ChooseCardType(const QString& aID)
{
    const QString refusal = TSupplementOnlineRecharge::ChooseCardType(aID);
    filterTimeItems();
    m_packageRows.clear();
    const QString type = CardTypeID();
    if (!type.isEmpty() && m_reads.PackageOfCardType && m_reads.TicketsOfPackage) {
        TClientDataSet package;
        package.SetData(m_reads.PackageOfCardType(type));
        if (package.Active() && !package.IsEmpty()) {
            package.First();
            TClientDataSet tickets;
            tickets.SetData(m_reads.TicketsOfPackage(slrText(package, u"F_ID")));
            if (tickets.Active())
                for (tickets.First(); !tickets.Eof(); tickets.Next()) {
                    const QString ticketType = slrText(tickets, u"F_TicketTypeID");
                    m_packageRows << TPackageRow{
                        ticketType,
                        m_ticketTypeNames.value(ticketType, slrText(tickets, u"F_NAME")),
                        int(slrMoney(tickets, u"F_Amount").truncated())};
                }
        }
    }
    return refusal;
}

QList<TSupplementLocalRecharge::TTimeItem> TSupplementLocalRecharge::TimeItems() const
{
    QList<TTimeItem> out;
    TClientDataSet& ds = *m_cardTypeByTime;
    for (ds.First(); !ds.Eof(); ds.Next())
        out << TTimeItem{slrText(ds, u"F_AUTOID"),    slrText(ds, u"F_GOODSID"),
                         slrText(ds, u"F_GOODSNAME"), slrMoney(ds, u"F_PRICE"),
                         slrMoney(ds, u"F_AMOUNT"),   slrText(ds, u"F_REMARK")};
    return out;
}

bool TSupplementLocalRecharge::moveToTimeItem(int aRow)
{
    TClientDataSet& ds = *m_cardTypeByTime;
    ds.First();
    for (int i = 0; i < aRow && !ds.Eof(); ++i)
        ds.Next();
    return aRow >= 0 && !ds.Eof();
}

QString TSupplementLocalRecharge::SetTimeItemGoods(int aRow, const QString& aGoodsID)
{
    const QString id = aGoodsID.trimmed();
    const TGoods* goods = nullptr;
    for (const TGoods& g : std::as_const(m_goods))
        if (g.id == id)
            goods = &g;
    if (!goods)
        return u"您输入的消费项目不存在,请检查!"_s;
    TClientDataSet& ds = *m_cardTypeByTime;
    if (aRow < 0) {
        ds.Append();
    } else {
        if (!moveToTimeItem(aRow))
            return {};
        ds.Edit();
    }
    // The row follows the item: its own price, one use, a temporary key; without a card type
    // it belongs to none and is neither shown nor saved.
    slrSetText(ds, u"F_GOODSID", goods->id);
    ds.FieldByName(u"F_PRICE")->SetAsCurrency(goods->price);
    slrSetText(ds, u"F_CARDTYPEID", CardTypeID().isEmpty() ? u"-1"_s : CardTypeID());
    slrSetText(ds, u"F_AUTOID", QString::number(m_tmpAutoID++));
    ds.FieldByName(u"F_AMOUNT")->SetAsCurrency(Currency(1));
    slrSetText(ds, u"F_GOODSNAME", goods->name);
    ds.Post();
    return {};
}

QString TSupplementLocalRecharge::AddTimeItem(const QString& aGoodsID)
{
    return SetTimeItemGoods(-1, aGoodsID);
}

QString TSupplementLocalRecharge::SetTimeItemAmount(int aRow, const QString& aText)
{
    const std::optional<Currency> v = Currency::parse(aText.trimmed());
    if (!v || (!AmountRefusal(aText).isEmpty() && *v >= Currency()))
        return kBadAmount;
    if (*v <= Currency())
        return u"请确认您输入的数据大于0!"_s;
    if (!moveToTimeItem(aRow))
        return {};
    m_cardTypeByTime->Edit();
    m_cardTypeByTime->FieldByName(u"F_AMOUNT")->SetAsCurrency(*v);
    m_cardTypeByTime->Post();
    return {};
}

QString TSupplementLocalRecharge::SetTimeItemPrice(int aRow, const QString& aText)
{
    if (aText.trimmed().isEmpty() || !AmountRefusal(aText).isEmpty())
        return kBadAmount;
    if (!moveToTimeItem(aRow))
        return {};
    m_cardTypeByTime->Edit();
    m_cardTypeByTime->FieldByName(u"F_PRICE")->SetAsCurrency(*Currency::parse(aText.trimmed()));
    m_cardTypeByTime->Post();
    return {};
}

void TSupplementLocalRecharge::SetTimeItemRemark(int aRow, const QString& aText)
{
    if (!moveToTimeItem(aRow))
        return;
    m_cardTypeByTime->Edit();
    slrSetText(*m_cardTypeByTime, u"F_REMARK", aText);
    m_cardTypeByTime->Post();
}

void TSupplementLocalRecharge::RemoveTimeItem(int aRow)
{
    if (moveToTimeItem(aRow))
        m_cardTypeByTime->Delete();
}

QString TSupplementLocalRecharge::PresentCardID() const
{
    return slrText(*m_supplement, u"F_PresentCardID");
}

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
    slrSaving(member, 1);
    try {
        const TResultValue r = TSupplementLogic::SaveAdd(d, aUI, f, m_full);
        if (r.ErrorType != etSuccessAndClose)
            slrSaving(member, -1);
        return r;
    } catch (...) {
        slrSaving(member, -1);
        throw;
    }
}

TSupplementOnlineRecharge::TAfterSteps TSupplementLocalRecharge::StationSteps(bool aPrint,
                                                                              int aCopies)
{
    m_receiptCopies = aPrint ? std::max(1, aCopies) : 0;
    return TSupplementOnlineRecharge::StationSteps(false, aCopies);
}

QString TSupplementLocalRecharge::runAfter(const TAfterSteps& aAfter)
{
    TAfterSteps card;
    card.WriteCard = aAfter.WriteCard;
    const QString errors = TSupplementOnlineRecharge::runAfter(card);
    auto p = std::make_shared<TSlrPending>();
    p->done = doneOf();
    p->print = aAfter.Print;
    p->sms = aAfter.Sms;
    p->weChat = aAfter.WeChat;
    p->receiptCopies = m_receiptCopies;
    if (m_receiptCopies > 0) {
        p->supplement = slrCopy(*m_supplement);
        p->client = slrCopy(*m_client);
        p->workers = slrCopy(*m_worker);
    }
    const QString member = slrText(*m_supplement, u"F_CLIENTID");
    slrHand(slrText(*m_supplement, u"F_ID"), std::move(p));
    slrSaving(member, -1);
    return errors;
}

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
    slrPost(*m_supplement);
    return TSupplementLogic::SaveDataByEdit(m_worker.get(), m_supplement.get(), m_cardType.get(),
                                            m_payment.get(), ui);
}

QString TSupplementLocalRecharge::RefundRefusal() const
{
    if (!HasMember())
        return u"卡号不能为空！"_s;
    const Currency paid = Money() < Currency() ? -Money() : Money();
    const Currency held = Credited() < Currency() ? -Credited() : Credited();
    return paid > held ? u"退现金额不能大于余额！"_s : QString();
}

TResultValue TSupplementLocalRecharge::SaveRefund()
{
    if (const QString refusal = RefundRefusal(); !refusal.isEmpty())
        return {refusal, etSaveDiscountError};
    // Paid back and taken off: both negative, whatever sign was typed.
    slrEdit(*m_supplement);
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

std::unique_ptr<TSupplementLocalRecharge> TSupplementLocalRecharge::Station()
{
    TSupplementLocalRecharge::TScheme scheme;
    try {
        scheme = TSupplementLocalRecharge::TScheme::Server();
    } catch (const std::exception&) {
        // Without the points scheme the recharge gives no introducer bonus; the server
        // decides the points anyway.
        scheme.CompelVerificationWord =
            gShopWorkerQueueParameter.IsCompelVerificationClinetCanMoney;
    }
    TSupplementOnlineRecharge::TSettings settings =
        TSupplementOnlineRecharge::TSettings::FromStation();
    // A recharge dated in a closed day is refused before it is sent.
    settings.useDayReport = gShopWorkerQueueParameter.IsUseDayReport;
    settings.inOpenPeriod = [](TDateTime aAt) { return IsInDayLockFreeTime(aAt); };
    return std::make_unique<TSupplementLocalRecharge>(
        TSupplementLocalRecharge::TLocalReads::Server(), settings, scheme,
        TSupplementLocalRecharge::TLookups::Station());
}

QStringList TSupplementLocalRecharge::PaymentTypesOf(TClientDataSet* aTypes)
{
    QStringList out{u"现金"_s, u"银行卡"_s};
    if (!aTypes || !aTypes->Active())
        return out;
    TClientDataSet walk;
    walk.CloneCursor(aTypes, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const QString name = slrText(walk, u"F_NAME");
        if (!slrMoney(walk, u"F_IsStop").isZero() ||
            slrMoney(walk, u"F_IsSupplent") != Currency(1) || name.isEmpty() || name == u"挂账"_s ||
            out.contains(name))
            continue;
        out << name;
    }
    return out;
}
