#include "ChangeWorkerLogic.h"

#include "DispatchLogic.h"
#include "QueueGrid.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "Exception.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "WorkerQueueStatisticsRule.h"
#include "dataset/ClientDataSet.h"
#include "journal/KivLog.h"
#include "proxies/RoomRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"
#include "relay/KivServiceDefineUnt.h"
#include "relay/KivSpeakOption.h"

using namespace Qt::StringLiterals;

namespace {

QString cwText(const TClientDataSet& ds, QStringView field)
{
    const TField* f = ds.FindField(field);
    return f ? f->AsString().trimmed() : QString();
}

bool cwUsable(const TClientDataSet* ds)
{
    return ds && ds->Active();
}

QString cwArchives(const TChangeWorkerSources& s, const QString& aNumber)
{
    return s.ArchivesOf ? s.ArchivesOf(aNumber) : GetArchivesIDByWorkerID(aNumber);
}

QString cwNumber(const TChangeWorkerSources& s, const QString& aArchivesId)
{
    return s.NumberOf ? s.NumberOf(aArchivesId) : FindWorkerIDByArchivesID(aArchivesId);
}

bool cwRunning(const TClientDataSet& aLines)
{
    const TField* end = aLines.FindField(u"F_ENDDATETIME");
    const TField* starts = aLines.FindField(u"F_STARTTIMES");
    return (!end || end->IsNull() || end->AsString().trimmed().isEmpty()) && starts &&
           starts->AsFloat() > 0;
}

TRunningClock cwClock(const TClientDataSet& l)
{
    TRunningClock c;
    c.RoomShowId = cwText(l, u"F_ROOMSHOWID");
    c.RoomId = cwText(l, u"F_ROOMID");
    c.HandBrandShowId = cwText(l, u"F_HANDBRANDSHOWID");
    c.ReceiveId = cwText(l, u"F_RECEIVEID");
    c.CheckoutId = cwText(l, u"F_CHECKOUTID");
    c.ConsumeId = cwText(l, u"F_ID");
    c.ConsumeWorkerId = cwText(l, u"F_CONSUMEWORKERID");
    c.GoodsId = cwText(l, u"F_GOODSID");
    c.GoodsName = cwText(l, u"F_NAME");
    c.Amount = cwText(l, u"F_AMOUNT");
    return c;
}

// The returned technician's clock as the board shows it: the running one, else any.
TRunningClock cwReturnedClock(const TChangeWorkerSources& s, const QString& aArchivesId)
{
    TRunningClock clock;
    if (TChangeWorkerLogic::RunningClocks(s, aArchivesId, &clock) > 0 || !cwUsable(s.Lines))
        return clock;
    TClientDataSet walk;
    walk.CloneCursor(s.Lines, true);
    return walk.Locate(u"F_WORKERID"_s, OleVariant(aArchivesId)) ? cwClock(walk) : clock;
}

} // namespace

int TChangeWorkerLogic::RunningClocks(const TChangeWorkerSources& s, const QString& aArchivesId,
                                      TRunningClock* oClock)
{
    if (!cwUsable(s.Lines) || aArchivesId.isEmpty())
        return 0;
    int count = 0;
    TClientDataSet walk;
    walk.CloneCursor(s.Lines, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        if (cwText(walk, u"F_WORKERID") != aArchivesId || !cwRunning(walk))
            continue;
        if (++count == 1 && oClock)
            *oClock = cwClock(walk);
    }
    return count;
}

TReplacementPick TChangeWorkerLogic::PickReplacementWorker(const TChangeWorkerSources& s,
                                                           const QString& aReturnNumber,
                                                           const QString& aHeadShipId,
                                                           const QString& aSex)
{
    TReplacementPick out;
    TRunningClock clock;
    const int running = RunningClocks(s, cwArchives(s, aReturnNumber), &clock);
    if (running == 0) {
        out.Message = u"技师【"_s + aReturnNumber + u"】未上钟，请您输入正确退钟技师！"_s;
        return out;
    }
    if (running > 1) {
        out.Message = u"请您输入的退钟技师存在同时多项目上钟, 请手工处理！"_s;
        return out;
    }
    if (cwUsable(s.NotFinished) && !clock.ConsumeWorkerId.isEmpty()) {
        TClientDataSet walk;
        walk.CloneCursor(s.NotFinished, true);
        if (walk.Locate(u"F_CONSUMEWORKERID"_s, OleVariant(clock.ConsumeWorkerId)))
            out.Record = cwText(walk, u"F_REMARK");
    }
    TClientDataSet* source = s.IsDynamicQueue ? s.DynamicQueue : s.FixedQueue;
    if (s.Select) {
        TDispatchLogic::PrepareSelectList(*s.Select);
        s.Select->EmptyDataSet();
    }
    if (!cwUsable(source))
        return out;
    TClientDataSet view;
    view.CloneCursor(source, true);
    if (!s.IsDynamicQueue)
        QueueGrid::PrepareQueueOrder(view, 1);
    const bool anySex = aSex == u"随意"_s;
    for (view.First(); !view.Eof(); view.Next()) {
        if (cwText(view, u"F_HEADSHIPID") != aHeadShipId)
            continue;
        // The dynamic view also lists technicians on a clock, whom the server would refuse:
        // in either queue only those waiting or on overtime can take the clock.
        const int state = cwText(view, u"F_WORKERSTATE").toInt();
        if (state != 1 && state != 5)
            continue;
        if (!anySex && cwText(view, u"F_SEX") != aSex)
            continue;
        const QString archive = cwText(view, u"F_WORKERID");
        if (archive.isEmpty())
            continue;
        if (s.CanDoGoods ? !s.CanDoGoods(archive, clock.GoodsId)
                         : !CanWorkerDoGoods(archive, clock.GoodsId, 0))
            continue;
        const QString number = cwNumber(s, archive);
        // Technicians who already returned this clock are not given it again.
        if (!out.Record.isEmpty() && !number.isEmpty() && out.Record.contains(number))
            continue;
        if (s.DontWorker ? s.DontWorker(clock.ReceiveId, archive)
                         : TWorkerQueueStatisticsRule::CheckDontWorkerByReceiveID(
                               clock.ReceiveId, archive, u"RECEIVEID"_s))
            continue;
        out.Replacement = number;
        if (s.Select)
            TDispatchLogic::AppendSelected(*s.Select, archive, aHeadShipId, QString(), 0, 1);
        break;
    }
    return out;
}

QString TChangeWorkerLogic::ConfirmText(const QString& aReturn, const QString& aReplace)
{
    return u"您是否确认退钟员工为["_s + aReturn + u"]上钟员工为["_s + aReplace + u"]?"_s;
}

QString TChangeWorkerLogic::ClockKind(bool aNamed, bool aPrior)
{
    return aNamed ? u"点钟"_s : aPrior ? u"优钟"_s : u"排钟"_s;
}

bool TChangeWorkerLogic::IsPriorWorker(const TChangeWorkerSources& s, const QString& aHeadShipId,
                                       const QString& aArchivesId)
{
    if (aHeadShipId.isEmpty() || aArchivesId.isEmpty() || !cwUsable(s.FixedQueue))
        return false;
    TClientDataSet walk;
    walk.CloneCursor(s.FixedQueue, true);
    return walk.Locate(u"F_HEADSHIPID;F_WORKERID"_s,
                       {OleVariant(aHeadShipId), OleVariant(aArchivesId)}) &&
           cwText(walk, u"F_QUEUESTATE") == u"1"_s;
}

bool TChangeWorkerLogic::ChangeClockWorker(const TChangeWorkerSources& s,
                                           const TChangeClockRequest& r)
{
    const bool prior = IsPriorWorker(s, r.HeadShipId, r.ReplaceArchivesId);
    TWorkerQueueRuleClient proxy;
    QString error, oldGoods, oldRoom;
    const bool changed =
        proxy.ChangeWorker(s.ShopId, r.ReturnArchivesId, r.ReplaceArchivesId, r.ReturnNumber,
                           r.ReplaceText, r.Punish, r.Named, error, oldGoods, oldRoom);
    const TRunningClock clock = cwReturnedClock(s, r.ReturnArchivesId);
    if (!changed) {
        MsgBox(error, MB::ICONERROR);
        return false;
    }
    // The clock has changed on the server: a failing journal or card is told, and the
    // announcements still go out.
    const auto step = [](const auto& aRun) {
        try {
            aRun();
        } catch (const std::exception& e) {
            MsgBox(exceptionMessage(e), MB::ICONERROR);
        }
    };
    if (gSystemParameter.IsDataUpLoad) step([&] {
        TKivLog::Start();
        TKivLog::CreateDataUploadLog(
            u"T_CONSUMEWORKER"_s, r.ReplaceText, u"换技师"_s,
            u"【房态换技师】"_s + r.ReturnNumber + u" → "_s + r.ReplaceText,
            TArrStr{clock.CheckoutId, clock.ReceiveId, clock.ConsumeId, clock.RoomShowId,
                    clock.HandBrandShowId, clock.ConsumeWorkerId, r.ReturnNumber});
        TKivLog::Commit();
    });
    // A placeholder has no technician yet: no card and no notice for it.
    const bool placeholder = r.ReplaceArchivesId.isEmpty();
    if (gShopWorkerQueueParameter.IsUseSatisfyCard == 1 && !placeholder) step([&] {
        QString goodsName, isNamed, handBrand, consumeWorker;
        if (proxy.GetSatisfyCardDataByConsumeWorkerID(s.ShopId, r.ReplaceArchivesId, QString(),
                                                      true, goodsName, isNamed, handBrand,
                                                      consumeWorker))
            TKivService::SendSatisfyToService(clock.RoomShowId, consumeWorker,
                                              cwNumber(s, r.ReplaceArchivesId), goodsName,
                                              handBrand,
                                              isNamed != u"0"_s ? u"点钟"_s : u"排钟"_s);
    });
    TKivService::PlayVoice(gSpeakOption.DelGoods, r.ReturnNumber, clock.RoomShowId, u"退技师"_s,
                           clock.GoodsId, true, 0);
    const QString kind = ClockKind(r.Named == u"1"_s, prior);
    const QString goods = clock.GoodsName + u'*' + clock.Amount;
    const QString now = Clock::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
    if (!placeholder)
        TWorkerQueueStatisticsRule::PushWorkerClockMsgToWeChat(r.ReplaceArchivesId, clock.RoomId,
                                                               goods, kind, now);
    TWorkerQueueStatisticsRule::PushWorkerClockMsgToWeChat(r.ReturnArchivesId, clock.RoomId, goods,
                                                           u"退钟"_s, now);
    TKivService::PlayVoice(gSpeakOption.NormalGoods, r.ReplaceText, clock.RoomShowId, kind,
                           clock.GoodsId, true, 0);
    step([&] { TRoomRuleClient().AsyncNotifyGenerateRoom(s.ShopId); });
    return true;
}
