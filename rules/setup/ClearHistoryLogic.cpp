#include "ClearHistoryLogic.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/ClearHistoryRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/MonthRuleClient.h"
#include "proxies/ShopRuleClient.h"

using namespace Qt::StringLiterals;

namespace ClearHistory {

namespace {

// The journal says what was cleared: the stop-card records and the points exchange under
// their own names.
constexpr TKindInfo kClearHistoryKinds[KindCount] = {
    {u"清空调拨单", u"调拨单", u"清空调拨单数据出错！", false},
    {u"清空预定数据", u"预定", u"清空预定数据出错！", true},
    {u"清空收银数据", u"收银", u"清空收银数据出错！", true},
    {u"清空会员积分", u"会员积分", u"清空全部会员积分出错！", true},
    {u"清空充值数据", u"充值", u"清空充值数据出错！", true},
    {u"清空考勤数据", u"考勤", u"清空考勤数据出错！", false},
    {u"清空会员停卡记录", u"会员停卡记录", u"清空会员停卡记录数据出错！", true},
    {u"清空积分兑换", u"积分兑换", u"清空积分兑换数据出错！", true},
    {u"清空次卡消费", u"次卡消费", u"清空次卡消费数据出错！", true},
    {u"清空次卡购买", u"次卡购买", u"清空次卡购买数据出错！", true},
    {u"清空按次消费", u"按次消费", u"清空按次消费数据出错！", true},
    {u"清空入库单", u"入库单", u"清空入库单数据出错！", false},
    {u"清空出库单", u"出库单", u"清空出库单数据出错！", false},
    {u"清空调整单", u"调整单", u"清空调整单数据出错！", false},
    {u"清空/转卡/换卡数据", u"转卡|换卡", u"清空转卡/换卡历史数据出错！", false},
    {u"清空欠还款数据", u"欠还款", u"清空欠还款数据数据出错！", false},
};

// The boxes in the window's order, for the content text (-1: history, -2: all).
constexpr int kClearHistoryTextOrder[] = {-1,          -2,
                                          kDestine,    kSupplement,
                                          kAttendance, kIntegralChange,
                                          kMemberCost, kSupplementAmount,
                                          kStockIn,    kTakeOut,
                                          kAdjust,     kConsumeByTime,
                                          kAttemper,   kCardChange,
                                          kArrearage,  kGathering,
                                          kIntegral,   kStopCard};

QString clearHistoryFit(QString aText)
{
    if (aText.size() > NoteSize)
        aText = aText.left(NoteSize - 1) + u'…';
    return aText;
}

} // namespace

const TKindInfo& KindInfo(int aKind)
{
    return kClearHistoryKinds[aKind];
}

QList<int> KindsOfAll()
{
    return {kDestine,    kGathering,        kSupplement,    kAttendance, kIntegralChange,
            kMemberCost, kSupplementAmount, kConsumeByTime, kStockIn,    kTakeOut,
            kAdjust,     kAttemper,         kCardChange,    kArrearage};
}

QString ContentText(const TChoice& aChoice)
{
    QString text;
    if (aChoice.All) {
        text = u"所有数据"_s;
    } else {
        for (int box : kClearHistoryTextOrder) {
            if (box == -1) {
                if (aChoice.History)
                    text += u"\\历史数据"_s;
            } else if (box == -2) {
                continue;
            } else if (aChoice.Kinds[size_t(box)]) {
                if (box == kGathering)
                    text += aChoice.GatheringAll ? u"\\所有收银"_s : u"\\非会员收银"_s;
                else
                    text += u"\\"_s + QString::fromUtf16(kClearHistoryKinds[box].hint);
            }
        }
    }
    if (text.isEmpty())
        return text;
    if (!aChoice.Member.isEmpty())
        text = u"会员【"_s + aChoice.Member + u"】"_s + text;
    return u"清空"_s + text;
}

void UntickShopKinds(TChoice& aChoice)
{
    if (aChoice.Member.isEmpty())
        return;
    for (int k = 0; k < KindCount; ++k)
        if (!kClearHistoryKinds[k].perMember)
            aChoice.Kinds[size_t(k)] = false;
}

QString StartText(const std::optional<QDateTime>& aStart)
{
    return aStart ? aStart->toString(u"yyyy-MM-dd HH:mm:ss"_s) : u"1900-01-01"_s;
}

QString EndText(const std::optional<QDateTime>& aEnd)
{
    return aEnd ? aEnd->toString(u"yyyy-MM-dd HH:mm:ss"_s) : u"3000-01-01"_s;
}

TRun RunClearing(const TChoice& aChoice, const TKindCall& aCall)
{
    TRun run;
    for (int k = 0; k < KindCount; ++k) {
        if (!aChoice.Kinds[size_t(k)] || (k == kStopCard && !aChoice.History))
            continue;
        QString why;
        if (!aCall(k, why)) {
            run.Failed = k;
            const QString error = k == kIntegral && !aChoice.Member.isEmpty()
                                      ? u"清空单个会员积分出错！"_s
                                      : QString::fromUtf16(kClearHistoryKinds[k].error);
            run.Message = error + why;
            break;
        }
        run.Done << k;
    }
    return run;
}

TKindCall ServerCalls(const TChoice& aChoice, const QString& aStart, const QString& aEnd,
                      const QString& aShopID, const QString& aMemberID)
{
    return [=](int aKind, QString& oMessage) {
        TMonthRuleClient month;
        const bool h = aChoice.History;
        const QString& s = aStart;
        const QString& e = aEnd;
        const QString& shop = aShopID;
        const QString& m = aMemberID;
        switch (aKind) {
        case kAttemper:
            return month.ClearAttemper(s, e, shop, oMessage);
        case kDestine:
            return month.ClearDestine(s, e, shop, m, h, oMessage);
        case kGathering:
            return month.ClearGathering(s, e, shop, m, h, aChoice.GatheringAll ? 0 : 1, oMessage);
        case kIntegral:
            // Points are member money: the server's money routine resets them with their log.
            return m.isEmpty() ? TClientRuleClient().UpdateAllIntegral(shop, oMessage)
                               : TClientRuleClient().UpdateIntegralByID(m, oMessage);
        case kSupplement:
            return month.ClearSupplement(s, e, shop, m, h, oMessage);
        case kAttendance:
            return month.ClearAttendance(s, e, shop, oMessage);
        case kStopCard:
            return month.ClearStopCard(s, e, shop, m, h, oMessage);
        case kIntegralChange:
            return month.ClearIntegralChange(s, e, shop, m, h, oMessage);
        case kMemberCost:
            return month.ClearMemberCost(s, e, shop, m, h, oMessage);
        case kSupplementAmount:
            return month.ClearSupplementAmount(s, e, shop, m, h, oMessage);
        case kConsumeByTime:
            return month.ClearConsumeByTime(s, e, shop, m, h, oMessage);
        case kStockIn:
            return month.ClearStockIn(s, e, shop, oMessage);
        case kTakeOut:
            return month.ClearTakeOut(s, e, shop, oMessage);
        case kAdjust:
            return month.ClearAdjust(s, e, shop, oMessage);
        case kCardChange:
            return month.ClearCardChangeData(s, e, shop, h, oMessage);
        case kArrearage:
            return month.ClearArrearage(s, e, oMessage);
        default:
            return true;
        }
    };
}

QString RunNote(const TChoice& aChoice, const TRun& aRun)
{
    if (aRun.Ok())
        return clearHistoryFit(ContentText(aChoice));
    TChoice done = aChoice;
    done.All = false;
    done.Kinds.fill(false);
    for (int k : aRun.Done)
        done.Kinds[size_t(k)] = true;
    QString note = ContentText(done);
    if (note.isEmpty())
        note = aChoice.Member.isEmpty() ? u"清空"_s : u"清空会员【"_s + aChoice.Member + u"】"_s;
    note += u" 失败:\\"_s + QString::fromUtf16(kClearHistoryKinds[aRun.Failed].hint) + u" "_s +
            aRun.Message;
    return clearHistoryFit(note);
}

QString MemberOfCard(const QString& aCard)
{
    const QString card = aCard.trimmed();
    if (card.isEmpty())
        return {};
    TClientRuleClient clients;
    TClientDataSet member;
    member.SetData(clients.GetByID(card));
    if (member.Active() && !member.IsEmpty())
        return card;
    QString holder;
    if (!clients.CheckInternalCardID(card, holder))
        return holder;
    return {};
}

bool WriteLog(const TLogRow& aRow, QString& oMessage)
{
    TClearHistoryRuleClient journal;
    TClientDataSet rows;
    rows.SetData(journal.GetByAutoID(-1));
    rows.Append();
    rows.FieldByName(u"F_DATETIME")
        ->SetAsDateTime(TDateTime::fromDateTime(QDateTime(Clock::currentDate(), QTime(0, 0))));
    rows.FieldByName(u"F_USERNAME")->SetAsString(gUserName);
    rows.FieldByName(u"F_NOTE")->SetAsString(clearHistoryFit(aRow.Note));
    if (aRow.Start)
        rows.FieldByName(u"F_STARTDATETIME")->SetAsDateTime(TDateTime::fromDateTime(*aRow.Start));
    if (aRow.End)
        rows.FieldByName(u"F_ENDDATETIME")->SetAsDateTime(TDateTime::fromDateTime(*aRow.End));
    if (!aRow.ShopID.isEmpty())
        rows.FieldByName(u"F_SHOPID")->SetAsString(aRow.ShopID);
    rows.FieldByName(u"F_AUTOID")
        ->SetAsInteger(TAutoIDRuleClient().GetNewAutoID(ClearHistoryTable, 1));
    rows.Post();
    int errors = 0;
    QString message;
    journal.Save(rows.Delta(), errors, message);
    if (errors > 0 || errors == -1) {
        oMessage = u"有错误产生，请检查！"_s + message;
        return false;
    }
    oMessage.clear();
    return true;
}

OleVariant LoadShops()
{
    return TShopRuleClient().GetAll(false);
}

OleVariant LoadLog()
{
    return TClearHistoryRuleClient().GetAll();
}

TRun RunResume(const TResumeChoice& aChoice, const QString& aStart, const QString& aEnd,
               const QString& aShopID, const QString& aMemberID)
{
    TRun run;
    TMonthRuleClient month;
    QString why;
    if (aChoice.Supplement) {
        if (!month.ResumeSupplement(aStart, aEnd, aShopID, aMemberID, why)) {
            run.Failed = kSupplement;
            run.Message = u"恢复充值记录出错！"_s + why;
            return run;
        }
        run.Done << kSupplement;
    }
    if (aChoice.Gathering) {
        if (!month.ResumeGathering(aStart, aEnd, aShopID, aMemberID, why)) {
            run.Failed = kGathering;
            run.Message = u"恢复收银数据出错！"_s + why;
            return run;
        }
        run.Done << kGathering;
    }
    return run;
}

QString ResumeNote(const TResumeChoice& aChoice, const TRun& aRun, const QString& aMember)
{
    Q_UNUSED(aChoice);
    QString note = u"恢复"_s;
    if (!aMember.isEmpty())
        note += u"会员【"_s + aMember + u"】"_s;
    for (int k : aRun.Done)
        note += k == kSupplement ? u"\\充值"_s : u"\\收银"_s;
    if (!aRun.Ok())
        note += u" 失败: "_s + aRun.Message;
    return clearHistoryFit(note);
}

} // namespace ClearHistory
