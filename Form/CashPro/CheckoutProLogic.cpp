/*
 * Makes the checkout decisions as static functions that keep nothing between calls: data comes in
 * as datasets, amounts and callbacks, and results go back as return values or out parameters. The
 * dataset functions walk the caller's own cursor, but Sum puts it back afterwards and
 * IsRepeatedZero walks a clone. TypePage and NextPage both rest on PageCount, so they agree on
 * which page is the last. Refusals come back as an enum, a flag or a text; showing them and
 * changing rows is left to the caller.
 */
#include "CheckoutProLogic.h"

#include "Kiv.CashPro.Routines.h"
#include "dataset/ClientDataSet.h"

using namespace Qt::StringLiterals;

namespace {

// A missing column, a null and a blank value all read as an empty string, so callers need only
// test isEmpty().
QString cpoText(const TClientDataSet& ds, QStringView f)
{
    const TField* field = ds.FindField(f);
    return field && !field->IsNull() ? field->AsString().trimmed() : QString();
}

// A missing column or a null counts as zero, so it adds nothing to a sum and raises no error.
Currency cpoMoney(const TClientDataSet& ds, QStringView f)
{
    const TField* field = ds.FindField(f);
    return field && !field->IsNull() ? field->AsCurrency() : Currency();
}

} // namespace

QStringList TCheckoutProLogic::ContinueReceives(
    TClientDataSet& aOpen, const std::function<QStringList(const QString&)>& aByPayID,
    const std::function<QStringList(const QString&)>& aByJoinID, bool aSingle)
{
    TSortedStrings ids;
    if (!aOpen.Active())
        return {};
    for (aOpen.First(); !aOpen.Eof(); aOpen.Next()) {
        const QString pay = cpoText(aOpen, u"F_PAYID");
        if (pay.isEmpty())
            continue;
        for (const QString& id : aByPayID(pay))
            ids.Add(QuotedStr(id));
        // The return stands inside the loop, so the first bill with a pay id decides alone. Later
        // pay ids are not looked at, and an empty answer from aByPayID is returned as it is.
        return ids.Items();
    }
    // Reached only when no bill carries a pay id. With bills A (no join id), B (join id J) and C,
    // and aSingle off, A and B are collected, then dropped for the bills of group J, and C is not
    // visited. With aSingle on, the result is A, B and C.
    for (aOpen.First(); !aOpen.Eof(); aOpen.Next()) {
        ids.Add(QuotedStr(cpoText(aOpen, u"F_ID")));
        const QString join = cpoText(aOpen, u"F_JOINID");
        if (!aSingle && !join.isEmpty()) {
            ids.Clear();
            for (const QString& id : aByJoinID(join))
                ids.Add(QuotedStr(id));
            break;
        }
    }
    return ids.Items();
}

QString TCheckoutProLogic::NothingOpenText(int aKind)
{
    // Any kind other than 2 gets the room text.
    return aKind == 2 ? u"手牌无接待信息, 请重试!"_s : u"房间未开单, 请重试!"_s;
}

TCheckoutProLogic::TPriorCheck TCheckoutProLogic::CheckPrior(TClientDataSet& aReceives,
                                                             QString& oPriorID)
{
    oPriorID.clear();
    // Remembered until the walk ends, because a bill without a prior checkout may come before or
    // after one that has it. Two different ids end the walk at once, so Different wins over Mixed.
    // Both refusals clear oPriorID, so it holds an id only together with Ok.
    bool without = false;
    if (!aReceives.Active())
        return TPriorCheck::Ok;
    for (aReceives.First(); !aReceives.Eof(); aReceives.Next()) {
        const QString prior = cpoText(aReceives, u"F_PRIORCHECKOUTID");
        if (prior.isEmpty()) {
            without = true;
            continue;
        }
        if (!oPriorID.isEmpty() && oPriorID != prior) {
            oPriorID.clear();
            return TPriorCheck::Different;
        }
        oPriorID = prior;
    }
    if (without && !oPriorID.isEmpty()) {
        oPriorID.clear();
        return TPriorCheck::Mixed;
    }
    return TPriorCheck::Ok;
}

TCheckoutProLogic::TSums TCheckoutProLogic::Sum(TClientDataSet& aConsume, bool aUnderPrior,
                                                Currency aPaid)
{
    TSums s;
    if (aConsume.Active()) {
        // The walk moves the cursor the caller is using, so its row is noted here and restored
        // after the loop if the bookmark still holds.
        const TBookmark at = aConsume.GetBookmark();
        for (aConsume.First(); !aConsume.Eof(); aConsume.Next()) {
            const TField* tick = aConsume.FindField(u"F_CHECKED");
            if (!tick || tick->IsNull() || !tick->AsBoolean())
                continue;
            if (aUnderPrior && !cpoText(aConsume, u"F_SOURCERECEIVEID").isEmpty())
                continue;
            s.Checked << cpoText(aConsume, u"F_ID");
            const Currency receivable = cpoMoney(aConsume, u"F_RECEIVABLESUM");
            const Currency gathering = cpoMoney(aConsume, u"F_GATHERINGSUM");
            s.Receivable += receivable;
            s.Ticket += cpoMoney(aConsume, u"F_TICKETMONEY");
            s.Gathering += gathering;
            // The rebate is summed line by line: a receivable of 100 with a gathering of 80 adds
            // 20.
            s.Rebate += receivable - gathering;
        }
        if (aConsume.BookmarkValid(at))
            aConsume.GotoBookmark(at);
    }
    // Computed even when the dataset is closed, where it gives minus aPaid. It is also negative
    // when more was paid than the ticked lines come to.
    s.Rest = s.Gathering - aPaid;
    return s;
}

Currency TCheckoutProLogic::OddmentHint(Currency aRest, Currency aOddmentMax)
{
    // Both comparisons are strict: with a maximum of 5, a rest of 3.5 is proposed, while a rest of
    // exactly 5 gives 0, although CheckOddment would accept 5.
    return aRest > Currency() && aOddmentMax > aRest ? aRest : Currency();
}

bool TCheckoutProLogic::CheckOddment(Currency aAmount, Currency aOddmentMax, Currency aRest,
                                     QString& oMessage)
{
    oMessage.clear();
    // Nothing entered is a refusal without a text, so a caller that gets false has to expect an
    // empty oMessage.
    if (aAmount <= Currency())
        return false;
    if (aAmount > aOddmentMax || aAmount > aRest) {
        oMessage = u"零头不能大于"_s + aOddmentMax.toString();
        return false;
    }
    return true;
}

QStringList TCheckoutProLogic::CheckoutTypes(const QStringList& aShopTypes)
{
    // The two fixed types stay in front. Repeated names are not removed here, so LoadCheckoutTypes
    // leaves these two out of the shop's list beforehand.
    QStringList types{u"现金"_s, u"储值卡"_s};
    for (const QString& t : aShopTypes)
        if (!t.isEmpty())
            types << t;
    return types;
}

int TCheckoutProLogic::PageCount(int aTypes)
{
    // Rounds up: 8 types give (8 + 7) / 8 = 1 page, 9 types give 2. No types still give one page,
    // so a page number cannot fall to 0.
    return aTypes <= 0 ? 1 : (aTypes + kButtons - 1) / kButtons;
}

TCheckoutProLogic::TTypePage TCheckoutProLogic::TypePage(const QStringList& aTypes, int aPage)
{
    TTypePage p;
    const int total = PageCount(int(aTypes.size()));
    p.Page = aPage < 1 ? 1 : aPage;
    // A page past the end becomes the last one, and a single page also counts as last.
    if (p.Page < total) {
        p.More = u"更多"_s;
    } else {
        p.Page = total;
        p.More = u"回首页"_s;
    }
    for (int i = 0; i < kButtons; ++i) {
        // With 10 types, page 2 starts at index 8, so two captions are filled and the other six
        // stay empty.
        const int at = (p.Page - 1) * kButtons + i;
        if (at < aTypes.size())
            p.Captions[size_t(i)] = aTypes[at];
    }
    return p;
}

int TCheckoutProLogic::NextPage(int aPage, int aTypes)
{
    return aPage >= PageCount(aTypes) ? 1 : aPage + 1;
}

bool TCheckoutProLogic::IsRepeatedZero(TClientDataSet& aPaymentList, const QString& aName,
                                       Currency aMoney)
{
    if (aMoney != Currency() || !aPaymentList.Active())
        return false;
    TClientDataSet walk;
    walk.CloneCursor(&aPaymentList, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        // Only rows of kind 0 count. The null test matters, since a row without a kind must not be
        // taken for one.
        const TField* kind = walk.FindField(u"F_TYPE");
        if (kind && !kind->IsNull() && kind->AsInteger() == 0 && cpoText(walk, u"F_NAME") == aName &&
            cpoMoney(walk, u"F_MONEY") == Currency())
            return true;
    }
    return false;
}

QString TCheckoutProLogic::RepeatedZeroText(const QString& aName)
{
    return u"不允许输入多次0金额[%1]"_s.arg(aName);
}

QString TCheckoutProLogic::PaymentRemark(const QString& aName, Currency aMoney)
{
    return aName + u"付款"_s + aMoney.toString() + u"元"_s;
}

QString TCheckoutProLogic::RebateRemark(Currency aRebate)
{
    return u"手工折扣"_s + aRebate.toString();
}

QString TCheckoutProLogic::PromotionRemark(const QString& aName)
{
    return u"促销活动[%1]"_s.arg(aName);
}

QString TCheckoutProLogic::OddmentRemark(Currency aMoney)
{
    return u"抹去零头["_s + aMoney.toString() + u']';
}

TCheckoutProLogic::TRebateAction TCheckoutProLogic::RebateAction(Currency& ioRebate,
                                                                 bool aHasRebateRow)
{
    if (ioRebate > Currency(100) || ioRebate < Currency())
        ioRebate = Currency(100);
    // The value now lies within 0..100, so Record comes with 0 up to just below 100, and 100
    // stands for no discount.
    if (ioRebate != Currency(100))
        return TRebateAction::Record;
    return aHasRebateRow ? TRebateAction::Remove : TRebateAction::Nothing;
}

QDateTime TCheckoutProLogic::ClampCheckoutTime(const QDateTime& aTime, const QDateTime& aNow)
{
    const QDateTime earliest = aNow.addMonths(-6);
    // An invalid time is caught before the lower bound is compared, and becomes now like a future
    // one.
    if (!aTime.isValid() || aTime > aNow)
        return aNow;
    return aTime < earliest ? earliest : aTime;
}

QString TCheckoutProLogic::LockedForEditText(bool aWorkerCountOk, bool aUnderPrior,
                                             bool aHandLocked)
{
    // The checks run in order of precedence and only the first reason is returned, so a wrong
    // worker count hides the other two.
    if (!aWorkerCountOk)
        return u"提成明细不正确, 请不要继续操作结账!\r\n请进入录单界面检查项目员工!"_s;
    if (aUnderPrior)
        return u"当前订单已预结账, 不能继续进行如下操作:\r\n1. 赠送/用券/抵次卡\r\n2. 修改项目/产品\r\n"
               u"3. 并/拆单\r\n4. 增加/移除付款记录(可在订单转结账后继续进行)\r\n注: "
               u"如果需要继续录入新项目, 请进行手牌解锁\r\n或在转结账后继续支付"_s;
    if (aHandLocked)
        return u"手牌已锁定, 请解锁后再进行操作"_s;
    return {};
}
