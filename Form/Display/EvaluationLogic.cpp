/*
 * Turns a guest's rating into its consequences: which technician lines it covers, what reward each
 * earns, what is stored on the server, who is messaged, and when the held receipts print. Server
 * packets become TRatingLine lists through Lines, and Rated narrows them using the shared headship
 * and goods data. Shared datasets are walked through cloned cursors. Two function-local statics
 * hold the state that outlives a call: the message sender, and the held receipts with their
 * printer and hook.
 */
#include "EvaluationLogic.h"

#include "AppInfo.h"
#include "DataSetRoutines.h"
#include "DateTime.h"
#include "Kiv.CashBehavior.Print.h"
#include "Kiv.Logger.h"
#include "SmsOutbox.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "proxies/CheckOutRuleClient.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/SatisfyCardRuleClient.h"
#include "relay/KivServiceDefineUnt.h"

using namespace Qt::StringLiterals;

namespace {

// Returns a reference so that SetSmsSender and SendBadRating work on the same object. An empty
// function means the SMS outbox is used.
TEvaluationLogic::SmsSender& elSmsSender()
{
    static TEvaluationLogic::SmsSender sender;
    return sender;
}

// A missing field and a NULL value both read as an empty text, so callers need no check of their
// own.
QString elText(const TClientDataSet& aRow, QStringView aField)
{
    const TField* f = aRow.FindField(aField);
    return f && !f->IsNull() ? f->AsString() : QString();
}

// Every row of a shared dataset, read through a cursor of its own so that the windows that
// show the dataset keep their row.
template <typename F> void elEachShared(TClientDataSet* aShared, F&& aRow)
{
    // A missing or closed dataset counts as having no rows: the callback is not called and the
    // caller keeps its defaults.
    if (!aShared || !aShared->Active())
        return;
    TClientDataSet rows;
    rows.CloneCursor(aShared, true);
    for (rows.First(); !rows.Eof(); rows.Next())
        aRow(rows);
}

} // namespace

TEvaluationMode TEvaluationLogic::Mode(bool aIsEvaluationCombineDeduct, int aEvaluationType)
{
    // The type matters only with the combine switch on; with it off even type 2 gives WholeBill.
    // With it on, a type other than 1 or 2 gives Keep.
    if (!aIsEvaluationCombineDeduct)
        return TEvaluationMode::WholeBill;
    if (aEvaluationType == 1)
        return TEvaluationMode::WholeBillWithReward;
    if (aEvaluationType == 2)
        return TEvaluationMode::PerItem;
    return TEvaluationMode::Keep;
}

QList<TRatingLine> TEvaluationLogic::Lines(const OleVariant& aPacket)
{
    QList<TRatingLine> lines;
    if (aPacket.isNull())
        return lines;
    TClientDataSet rows;
    rows.SetData(aPacket);
    rows.Open();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        TRatingLine line;
        line.ConsumeWorkerID = elText(rows, u"F_CONSUMEWORKERID");
        line.HeadshipID = elText(rows, u"F_CONSUMEWORKERHEADSHIPID");
        line.GoodsID = elText(rows, u"F_GOODSID");
        line.GoodName = elText(rows, u"F_GOODNAME");
        line.ShowWorkerID = elText(rows, u"F_SHOWWORKERID");
        line.WorkerID = elText(rows, u"F_WORKERID");
        const TField* named = rows.FindField(u"F_ISNAMED");
        // Only the value 1 means named; a missing field, NULL or another number does not.
        line.IsNamed = named && !named->IsNull() && named->AsInteger() == 1;
        lines << line;
    }
    return lines;
}

QList<TRatingLine> TEvaluationLogic::Rated(const QList<TRatingLine>& aLines,
                                           const QString& aRecommend,
                                           const std::function<int(const QString&)>& aStartTimes)
{
    QStringList recommend;
    // The list arrives as quoted ids: "'01', '02'" splits into two parts, loses the blanks and
    // then the quotes, and gives 01 and 02. An id without quotes is taken as it is.
    for (QString id : aRecommend.split(u',', Qt::SkipEmptyParts)) {
        id = id.trimmed();
        if (id.size() >= 2 && id.startsWith(u'\'') && id.endsWith(u'\''))
            id = id.mid(1, id.size() - 2);
        recommend << id;
    }
    QList<TRatingLine> rated;
    for (const TRatingLine& line : aLines) {
        if (recommend.contains(line.HeadshipID))
            continue;
        // Without a lookup function no line is rated at all. An item missing from the goods list
        // has 0 start times and so drops out here too.
        if (!aStartTimes || aStartTimes(line.GoodsID) == 0)
            continue;
        rated << line;
    }
    return rated;
}

Currency TEvaluationLogic::Reward(const QList<TSatisfyReward>& aCards, const QString& aEffect,
                                  const QString& aGoodsID)
{
    Currency reward;
    for (const TSatisfyReward& card : aCards) {
        // There is no early exit, so a later match overwrites an earlier one: cards of 5 and then
        // 8 for the same item and rating give 8. Ids are compared whole, so item 1 does not match
        // "12&15".
        if (card.Effect != aEffect)
            continue;
        // Only the whole list is trimmed: blanks beside an "&" belong to the ids.
        if (card.ContactItem.trimmed().split(u'&').contains(aGoodsID))
            reward = card.Money;
    }
    return reward;
}

bool TEvaluationLogic::IsBadRating(const QString& aEffect)
{
    return aEffect.contains(u'不') || aEffect.contains(u'差');
}

QString TEvaluationLogic::TechnicianText(const QList<TRatingLine>& aLines)
{
    QString text;
    for (const TRatingLine& line : aLines) {
        // A named worker 08 with item 足疗 adds "08+足疗 ", an unnamed one "08足疗 ". Each entry ends in
        // a blank, the last one included.
        if (line.WorkerID.isEmpty())
            continue;
        text += line.WorkerID;
        if (line.IsNamed)
            text += u'+';
        text += line.GoodName + u' ';
    }
    return text;
}

QString TEvaluationLogic::BadRatingMessage(const QString& aTemplate, const QString& aCheckOutID,
                                           const QList<TRatingLine>& aLines, const QDateTime& aAt,
                                           const QString& aEffect, const QString& aShopID)
{
    // Each replacement covers all occurrences of its marker, and a marker the template lacks is
    // simply passed over.
    QString text = aTemplate;
    text.replace(u"[结账单号]"_s, aCheckOutID, Qt::CaseInsensitive);
    text.replace(u"[工号消费项目]"_s, TechnicianText(aLines), Qt::CaseInsensitive);
    text.replace(u"[时间]"_s, aAt.toString(u"yyyy年MM月dd日HH:mm"_s), Qt::CaseInsensitive);
    text.replace(u"[差评]"_s, aEffect, Qt::CaseInsensitive);
    text.replace(u"[店号]"_s, aShopID, Qt::CaseInsensitive);
    return text;
}

QString TEvaluationLogic::ThanksText(const QString& aEffect)
{
    return u"感谢您对我们的评价%1!"_s.arg(aEffect);
}

QStringList TEvaluationLogic::EffectNames()
{
    QStringList names;
    // A row without a name still adds an empty entry, so the list has one entry per row.
    elEachShared(BaseDSSM ? BaseDSSM->cdsT_EFFECT : nullptr,
                 [&](TClientDataSet& r) { names << elText(r, u"F_NAME"); });
    return names;
}

QList<TSatisfyReward> TEvaluationLogic::SatisfyCards()
{
    QList<TSatisfyReward> cards;
    elEachShared(CdsDSSM ? CdsDSSM->cdsSatisfyCard : nullptr, [&](TClientDataSet& r) {
        TSatisfyReward card;
        card.ContactItem = elText(r, u"F_CONTACTITEM");
        card.Effect = elText(r, u"F_EFFECT");
        // A card without an amount stays in the list with the default Currency value.
        if (const TField* money = r.FindField(u"F_MONEY"); money && !money->IsNull())
            card.Money = money->AsCurrency();
        cards << card;
    });
    return cards;
}

int TEvaluationLogic::GoodsStartTimes(const QString& aGoodsID)
{
    int times = 0;
    bool found = false;
    elEachShared(CdsDSSM ? CdsDSSM->cdsGoods : nullptr, [&](TClientDataSet& r) {
        // The walk cannot be stopped from the callback, so the flag makes the first matching row
        // count and later ones pass.
        if (found || elText(r, u"F_ID") != aGoodsID)
            return;
        found = true;
        if (const TField* f = r.FindField(u"F_STARTTIMES"); f && !f->IsNull())
            times = f->AsInteger();
    });
    return times;
}

QString TEvaluationLogic::RecommendHeadshipIDs()
{
    TClientDataSet* headships = BaseDSSM ? BaseDSSM->cdsT_HEADSHIP : nullptr;
    // A closed headship list gives an empty text, which excludes no headship in Rated.
    return headships && headships->Active() ? GetRecommendHeadshipIDs(headships) : QString();
}

QList<TRatingLine> TEvaluationLogic::RatedLinesOf(const QString& aCheckOutID, bool aPriorToo)
{
    QList<TRatingLine> lines = Lines(TConsumeRuleClient().GetVConsumeWorkerByCheckOutID(aCheckOutID));
    // The prior checkout is asked only when the packet had no lines at all. Lines that exist but
    // are all filtered out by Rated do not lead to it.
    if (lines.isEmpty() && aPriorToo)
        lines = Lines(TConsumeRuleClient().GetVConsumeWorkerByProirCheckOutID(aCheckOutID));
    return Rated(lines, RecommendHeadshipIDs(), &GoodsStartTimes);
}

void TEvaluationLogic::SaveReward(const QString& aConsumeWorkerID, Currency aMoney)
{
    QString message;
    // The insert is tried only when the check finds no record. An existing record or a refused
    // insert both fall through to the update below.
    if (!TSatisfyCardRuleClient().CheckByConsumeWorkerID(aConsumeWorkerID) &&
        TSatisfyCardRuleClient().InsertIntoWorkerSatisfied(aConsumeWorkerID, aMoney, message))
        return;
    TSatisfyCardRuleClient().UpdateWorkerSatisfied(aConsumeWorkerID, aMoney, message);
}

void TEvaluationLogic::StoreEffect(const QString& aCheckOutID, const QString& aEffect)
{
    // The server comes first: if this call raises, the shared row keeps its old rating.
    TCheckOutRuleClient().UpEffectByCheckOutID(aCheckOutID, aEffect);
    TClientDataSet* checkout = CdsDSSM ? CdsDSSM->cdsCheckOut : nullptr;
    // The rating goes into the row the shared dataset stands on, so it must be standing on this
    // checkout.
    if (checkout && checkout->Active() && !checkout->IsEmpty())
        if (TField* effect = checkout->FindField(u"F_EFFECT")) {
            checkout->Edit();
            effect->SetAsString(aEffect);
            checkout->Post();
        }
}

bool TEvaluationLogic::SendBadRating(const QString& aAppPath, const QString& aCheckOutID,
                                     const QString& aEffect)
{
    const TAppInfo info(aAppPath);
    // These checks come before the server call, so a good rating or a switched-off message costs
    // no request.
    if (!IsBadRating(aEffect) || !info.IsBadOfEvaluateSend())
        return false;
    const QString numbers = info.BadOfEvaluateMoveTel().trimmed();
    if (numbers.isEmpty()) {
        TKivLogger::Log(SynLogLevel::sllInfo,
                        u"[评价] 差评短信未发送: 没有设置接收号码 (结账单 %1)"_s.arg(aCheckOutID));
        return false;
    }
    // All technician lines go into the message, not just those that Rated would keep.
    const QList<TRatingLine> lines =
        Lines(TConsumeRuleClient().GetVConsumeWorkerByCheckOutID(aCheckOutID));
    const QString text = BadRatingMessage(info.BadOfEvaluateMsg(), aCheckOutID, lines,
                                          Clock::currentDateTime(), aEffect, gShopID);
    if (elSmsSender())
        elSmsSender()(numbers, text);
    else
        TSmsOutbox::Instance().Send(numbers, text, 1);
    // True means the text was passed to the sender or the outbox, not that it was delivered.
    return true;
}

void TEvaluationLogic::Announce(const QString& aText)
{
    if (!aText.isEmpty())
        TKivService::PlayVoice(u"评价"_s, aText, QString(), QString(), QString(), true, 0);
}

void TEvaluationLogic::SetSmsSender(SmsSender aSender)
{
    // Setting an empty function brings the outbox back.
    elSmsSender() = std::move(aSender);
}

namespace {

// One state for the whole program and no lock around it, so the functions below must be called
// from one thread. The checkout hook that holds receipts is installed for the user interface
// thread.
struct TElReceiptState
{
    QList<THeldReceipt> held;
    std::function<void()> after;
    std::function<void(const THeldReceipt&)> printer;
};

TElReceiptState& elReceipts()
{
    static TElReceiptState state;
    return state;
}

} // namespace

void TEvaluationReceipts::Hold(const THeldReceipt& aReceipt)
{
    // The first receipt of a checkout wins: holding the same id again changes neither its memos
    // nor its page count.
    for (const THeldReceipt& r : std::as_const(elReceipts().held))
        if (r.CheckOutID == aReceipt.CheckOutID)
            return;
    elReceipts().held << aReceipt;
}

QList<THeldReceipt> TEvaluationReceipts::Held()
{
    return elReceipts().held;
}

void TEvaluationReceipts::EffectPrint()
{
    // The list is emptied before anything prints, so a call arriving during printing cannot print
    // a receipt twice, and a receipt held meanwhile waits for the next call. A receipt that fails
    // to print is not put back.
    const QList<THeldReceipt> held = std::exchange(elReceipts().held, {});
    for (const THeldReceipt& r : held) {
        if (elReceipts().printer) {
            elReceipts().printer(r);
            continue;
        }
        if (!TCashPrintBehavior::PrintCheckOutByID(r.CheckOutID, r.MemoGathering, r.MemoChange,
                                                   r.Type, r.Pages))
            TKivLogger::Log(SynLogLevel::sllError,
                            u"[评价] 结账单 %1 的小票未能打印"_s.arg(r.CheckOutID));
    }
    // The hook runs last and also after a failed print, so a printer problem reported as false
    // does not keep the cashier's window from resetting.
    if (elReceipts().after)
        elReceipts().after();
}

void TEvaluationReceipts::SetAfterEffectPrint(std::function<void()> aHook)
{
    elReceipts().after = std::move(aHook);
}

void TEvaluationReceipts::SetPrinter(std::function<void(const THeldReceipt&)> aPrinter)
{
    elReceipts().printer = std::move(aPrinter);
}

void TEvaluationReceipts::Clear()
{
    // Drops the receipts unprinted; the printer and the hook stay set.
    elReceipts().held.clear();
}
