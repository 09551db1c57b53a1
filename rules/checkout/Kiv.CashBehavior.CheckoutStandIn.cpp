/*
 * Settles the open bills of a request in one go: their lines, technicians, tickets and member are
 * loaded on the shared datasets, the engine is pointed at them, then Begin, one question and
 * Commit follow. Begin has to come before the question because the amount asked about is read from
 * the checkout row it makes. The engine's pointers are set through static calls, so they are put
 * in place before the loading and released by a scope guard on the ways out after it. A result of
 * 0 covers failure, refusal and nothing to settle alike; 1 needs a stored checkout.
 */
#include "Kiv.CashBehavior.Checkout.h"

#include "AppInfo.h"
#include "Kiv.Cash.Behavior.h"
#include "Kiv.CashBehavior.Calc.Rows.h"
#include "Kiv.CashBehavior.h"
#include "Log4Kiv.h"
#include "RuleTalk.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/TicketRuleClient.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;
using namespace calcrows;

// Until the newer checkout window is there, its gateway settles the bills it is asked for
// by the classic road, the whole amount paid by one kind.
namespace {

QString standInQuoted(const QString& aID)
{
    QString q = aID;
    q.replace(u'\'', u"''"_s);
    return u'\'' + q + u'\'';
}

// The open bills of the request (0 bills, 1 room, 2 hand tag); other kinds are not served.
OleVariant standInBills(const QString& aValue, int aKind)
{
    TReceiveRuleClient receives;
    switch (aKind) {
    case 0:
        return receives.GetByIDs(aValue);
    case 1:
        return receives.GetNotCheckOutRoom(gShopID, aValue);
    case 2:
        return receives.GetNotCheckOutHandBrand(gShopID, aValue);
    default:
        return {};
    }
}

} // namespace

int TClassicCheckout::ShowStandIn(const QString& aValue, int aKind,
                                  const std::function<void(const QStringList&)>& aDone)
{
    TClientDataSet* receive = CdsDataSet(&TCdsDSSM::cdsReceive);
    TClientDataSet* consume = CdsDataSet(&TCdsDSSM::cdsConsume);
    TClientDataSet* workers = CdsDataSet(&TCdsDSSM::cdsConsumeWorker);
    TClientDataSet* client = CdsDataSet(&TCdsDSSM::cdsClient);
    if (!receive || !consume || !workers || !client)
        return 0;
    const OleVariant bills = standInBills(aValue, aKind);
    if (bills.isNull()) {
        LogInfo(u"结账窗口尚未接入: "_s + QString::number(aKind) + u':' + aValue);
        ruleTell(u"结账窗口尚未接入"_s);
        return 0;
    }
    // The engine works on the data module's bill while the checkout runs; whatever window
    // lent it its own gets it back afterwards.
    static TClientDataSet ticketEdit;
    static TClientDataSet ticketClone;
    // Static like its neighbours, because the engine is handed their addresses. They therefore
    // keep the values of the last run, which is why the split id is cleared and the counter set
    // back on each call.
    static int lineCounter = -10000;
    static QString splitReceiveID;
    splitReceiveID.clear();
    TCashBaseBehavior::HoldContext(consume);
    TCashBaseBehavior::SetSplitReceiveIDRef(&splitReceiveID);
    TCashBaseBehavior::SetReceiveCds(receive);
    TCashBaseBehavior::SetConsumeCds(consume);
    TCashBaseBehavior::SetConsumeWorkerCds(workers);
    TCashBaseBehavior::SetTicketEditCds(&ticketEdit);
    TCashBaseBehavior::SetTicketCloneCds(&ticketClone);
    TCashBaseBehavior::SetConsumeAutoIDRef(&lineCounter);
    const auto release = qScopeGuard([consume] { TCashBaseBehavior::ReleaseBill(consume); });

    receive->SetData(bills);
    // Bills checked out meanwhile are not offered again.
    for (receive->First(); !receive->Eof();) {
        // Delete leaves the cursor on the following row, so only a kept bill steps on; a Next
        // after both would skip a bill.
        if (crStr(*receive, u"F_CHECKOUTID").isEmpty())
            receive->Next();
        else
            receive->Delete();
    }
    // Folds the deletions above into the base data, so that the dropped bills do not count as
    // changes of this checkout.
    receive->MergeChangeLog();
    if (receive->IsEmpty()) {
        ruleTell(u"没有未结账的账单"_s);
        return 0;
    }
    QStringList ids;
    QStringList quoted;
    for (receive->First(); !receive->Eof(); receive->Next()) {
        ids << crStr(*receive, u"F_ID");
        quoted << standInQuoted(ids.last());
    }
    receive->First();
    const QString list = quoted.join(u',');
    TConsumeRuleClient lines;
    consume->SetData(lines.GetByReceiveIDS(list));
    workers->SetData(lines.GetConsumeWorkerByRecieveIDS(list));
    lineCounter = -10000;
    CdsDSSM->ConsumeWorkerAutoID = -10000;
    TTicketRuleClient tickets;
    ticketEdit.SetData(tickets.GetByReceiveID(u"-1"_s));
    ticketClone.SetData(tickets.GetByID(u"-1"_s));
    // The loop above ended past the last row, hence the First before this; the member is the first
    // bill's.
    const QString member = crStr(*receive, u"F_CLIENTID");
    if (!member.isEmpty()) {
        client->SetData(TClientRuleClient().GetByID(member));
        TCashAssistBehavior::GetMemberbyTime();
    } else {
        // Otherwise the member of an earlier bill would stay loaded and could pass the card test
        // below.
        client->Close();
    }

    // A member whose card holds the amount pays by card, anyone else in cash.
    if (!Begin(u"现金"_s))
        return 0;
    TClientDataSet* checkout = CdsDataSet(&TCdsDSSM::cdsCheckOut);
    const Currency due = checkout->FieldByName(u"F_GATHERING"_s)->AsCurrency();
    // With 180.00 due, a card that can pay 200.00 is used and one that can pay 150.00 is not; the
    // bill then goes to cash whole, never split. A bill of 0.00 is settled as cash too.
    const bool byCard = crRows(client) &&
                        client->FieldByName(u"F_CANCOSTMONEY"_s)->AsCurrency() >= due &&
                        due > Currency();
    const QString kind = byCard ? u"储值卡"_s : u"现金"_s;
    if (!ruleAsk(u"应收金额 %1 元, 以%2结账吗？"_s.arg(due.toString(2), kind), RuleDefault::Yes))
        return 0;
    // Payments stays empty, which makes the one kind pay the whole amount due.
    TClassicCheckoutRequest request;
    request.Type = kind;
    request.IsAddReceive = false;
    const TClassicCheckoutResult r = Commit(request);
    if (!r.Saved)
        return 0;
    if (aDone)
        aDone(ids);
    return 1;
}

void TClassicCheckout::InstallStandIn()
{
    TCheckoutGateway::SetShow(&TClassicCheckout::ShowStandIn);
}
