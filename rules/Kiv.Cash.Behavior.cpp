#include "Kiv.Cash.Behavior.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "Kiv.Async.BackgroundWorker.h"
#include "Log4Kiv.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "proxies/HandBrandRuleClient.h"
#include "proxies/RoomRuleClient.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

int gCashCalcDepth = 0;
TCheckoutGateway::Show gCheckoutShow;
QString gCheckoutLastRequest;

QString cashQuotedList(const QStringList& aIDs)
{
    QStringList out;
    QSet<QString> seen;
    for (const QString& id : aIDs) {
        if (id.isEmpty() || seen.contains(id))
            continue;
        seen.insert(id);
        QString t = id;
        t.replace(u'\'', u"''"_s);
        out << u'\'' + t + u'\'';
    }
    return out.join(u',');
}

} // namespace

void TCashCalcBehavior::BeginCalc()
{
    ++gCashCalcDepth;
}

void TCashCalcBehavior::EndCalc()
{
    if (gCashCalcDepth > 0)
        --gCashCalcDepth;
}

bool TCashCalcBehavior::IsCalculating()
{
    return gCashCalcDepth > 0;
}

void TCashCalcBehavior::CalcConsumeSumPrice(TClientDataSet& aConsume, const QString& aConsumeID)
{
    if (!aConsume.Active())
        return;
    TClientDataSet walk;
    walk.CloneCursor(&aConsume, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        if (aConsumeID != u"-1"_s && walk.FieldByName(u"F_ID"_s)->AsString() != aConsumeID)
            continue;
        const Currency sum = walk.FieldByName(u"F_PRICE"_s)->AsCurrency() *
                             walk.FieldByName(u"F_AMOUNT"_s)->AsCurrency();
        if (walk.FieldByName(u"F_GATHERINGSUM"_s)->AsCurrency() == sum &&
            walk.FieldByName(u"F_RECEIVABLESUM"_s)->AsCurrency() == sum)
            continue;
        walk.Edit();
        walk.FieldByName(u"F_GATHERINGSUM"_s)->SetAsCurrency(sum);
        walk.FieldByName(u"F_RECEIVABLESUM"_s)->SetAsCurrency(sum);
        walk.Post();
    }
}

void TCashCalcBehavior::CalcWorkerDeduct(TClientDataSet& /*aConsumeWorker*/)
{
    // Commissions are worked out at checkout by the engine; until then they stay 0.
}

bool TCashAssistBehavior::CheckConsumeWorkerCount(TClientDataSet& aConsume,
                                                  TClientDataSet& aConsumeWorker)
{
    if (!aConsume.Active() || !aConsumeWorker.Active())
        return true;
    QSet<QString> lines;
    QSet<QString> withText;
    TClientDataSet walk;
    walk.CloneCursor(&aConsume, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const QString id = walk.FieldByName(u"F_ID"_s)->AsString();
        lines.insert(id);
        if (!walk.FieldByName(u"F_WORKERDEDUCT"_s)->AsString().isEmpty())
            withText.insert(id);
    }
    QSet<QString> served;
    TClientDataSet rows;
    rows.CloneCursor(&aConsumeWorker, true);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString line = rows.FieldByName(u"F_CONSUMEID"_s)->AsString();
        if (!lines.contains(line))
            return false;
        served.insert(line);
    }
    for (const QString& line : std::as_const(withText)) {
        if (!served.contains(line))
            return false;
    }
    return true;
}

bool TCashAssistBehavior::CheckSaveByWorker(TClientDataSet& aConsume,
                                            TClientDataSet& aConsumeWorker)
{
    TClientDataSet* rules = CdsDataSet(&TCdsDSSM::cdsVGoodsDeductDetailIsSale);
    if (!rules || !rules->Active() || !aConsume.Active())
        return true;
    QHash<QString, int> wanted; // item -> commission rows
    TClientDataSet r;
    r.CloneCursor(rules, true);
    for (r.First(); !r.Eof(); r.Next())
        ++wanted[r.FieldByName(u"F_GOODSID"_s)->AsString()];
    QHash<QString, int> staffed; // line -> rows with a technician
    if (aConsumeWorker.Active()) {
        TClientDataSet w;
        w.CloneCursor(&aConsumeWorker, true);
        for (w.First(); !w.Eof(); w.Next()) {
            if (!w.FieldByName(u"F_WORKERID"_s)->AsString().isEmpty())
                ++staffed[w.FieldByName(u"F_CONSUMEID"_s)->AsString()];
        }
    }
    TClientDataSet c;
    c.CloneCursor(&aConsume, true);
    for (c.First(); !c.Eof(); c.Next()) {
        const int need = wanted.value(c.FieldByName(u"F_GOODSID"_s)->AsString());
        if (need > 0 && staffed.value(c.FieldByName(u"F_ID"_s)->AsString()) < need)
            return false;
    }
    return true;
}

void TCashAssistBehavior::UpdateConsumeEndTime(TClientDataSet& aConsume, bool aIsPrior)
{
    if (!aConsume.Active())
        return;
    const TDateTime now = Clock::now();
    TClientDataSet walk;
    walk.CloneCursor(&aConsume, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        if (walk.FieldByName(u"F_STARTDATETIME"_s)->IsNull() ||
            !walk.FieldByName(u"F_ENDDATETIME"_s)->IsNull())
            continue;
        if (aIsPrior) {
            const TField* prior = walk.FindField(u"F_PRIORCHECKOUTID"_s);
            if (prior && !prior->AsString().isEmpty())
                continue;
        }
        walk.Edit();
        walk.FieldByName(u"F_ENDDATETIME"_s)->SetAsDateTime(now);
        walk.Post();
    }
}

void TCashAssistBehavior::UpdateWorkerQueueStatistics(TClientDataSet& /*aConsumeWorker*/,
                                                      bool /*aIsCheckOut*/)
{
}

void TCashAssistBehavior::CreateToMasterDBAssistantInfo(bool /*aIsCheckOut*/)
{
}

void TCashAssistBehavior::UpdateRoomState(const QStringList& aRoomIDs, bool /*aIsEmptyRoom*/)
{
    // The bill's save has set the rooms' states on the server; the stations redraw.
    if (cashQuotedList(aRoomIDs).isEmpty() || gShopID.isEmpty())
        return;
    TRoomRuleClient().AsyncNotifyGenerateRoom(gShopID);
}

void TCashAssistBehavior::UpdateRoomStateToFree(const QStringList& /*aRoomIDs*/)
{
    // Rooms are taken by reservations only with the combined queue, which the stand-in does
    // not keep.
}

void TCashAssistBehavior::UpdateHandBrandState(const QStringList& aHandBrandIDs)
{
    const QString list = cashQuotedList(aHandBrandIDs);
    if (list.isEmpty())
        return;
    if (THandBrandRuleClient().UpdateStateByIDByShopID(gShopID, list))
        TRoomRuleClient().AsyncNotifyGenerateRoom(gShopID);
    else
        MsgBox(u"更新手牌出错!"_s, MB::ICONINFORMATION);
}

void TCashAssistBehavior::UpdateWorkerState(bool /*aIsAddReceive*/)
{
    if (gShopWorkerQueueParameter.IsUseWorkerQueue)
        TKivBackgroundWorker::Schedule(1000);
}

void TCashStorageBehavior::CalcStorage(bool /*aIsAddReceive*/)
{
}

int TCheckoutGateway::ShowCheckoutPro(const QString& aValue, int aKind,
                                      const std::function<void(const QStringList&)>& aDone)
{
    if (gCheckoutShow)
        return gCheckoutShow(aValue, aKind, aDone);
    gCheckoutLastRequest = QString::number(aKind) + u':' + aValue;
    LogInfo(u"结账窗口尚未接入: "_s + gCheckoutLastRequest);
    return 0;
}

void TCheckoutGateway::SetShow(Show aShow)
{
    gCheckoutShow = std::move(aShow);
}

QString TCheckoutGateway::LastRequest()
{
    return gCheckoutLastRequest;
}
