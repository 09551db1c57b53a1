#include "ReadCardLogic.h"

#include "DateTime.h"
#include "KivDeskRoutines.h"
#include "dataset/ClientDataSet.h"
#include "proxies/ArrearageRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/FingerPlateRuleClient.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 kOnAccountUsable = 9'999'999;

Currency rcAbs(Currency a)
{
    return a < Currency() ? -a : a;
}

QString rcText(const TClientDataSet& aDs, const char16_t* aField)
{
    const TField* f = aDs.FindField(QString::fromUtf16(aField));
    return f && !f->IsNull() ? f->AsString() : QString();
}

QString rcTime(const QTime& aTime)
{
    return aTime.toString(u"HH:mm:ss"_s);
}

QString rcNormalTime(const QString& aText)
{
    QTime t = QTime::fromString(aText.trimmed(), u"H:mm:ss"_s);
    if (!t.isValid())
        t = QTime::fromString(aText.trimmed(), u"H:mm"_s);
    return t.isValid() ? rcTime(t) : aText.trimmed();
}

} // namespace

bool TReadCardLogic::IsSwiped(qint64 aLoadTick, qint64 aKeydownTick, int aWaitMs,
                              bool aEqualsCardNumber)
{
    if (aEqualsCardNumber)
        return true;
    return aKeydownTick != 0 && aLoadTick - aKeydownTick <= aWaitMs;
}

void TReadCardLogic::UseCountRange(const QString& aStart, const QString& aEnd,
                                   const QDateTime& aNow, QString& oFrom, QString& oTo)
{
    QString date;
    BusinessDayWindow(rcNormalTime(aStart), rcNormalTime(aEnd), aNow, oFrom, oTo, date);
}

int TReadCardLogic::NotComeDays(const QDateTime& aNow, const QDateTime& aLastDate)
{
    if (!aLastDate.isValid())
        return 0;
    return int(aLastDate.secsTo(aNow) / 86400);
}

bool TReadCardLogic::InUsageWindow(const QTime& aStart, const QTime& aEnd, const QTime& aAt)
{
    if (aStart < aEnd)
        return !(aAt < aStart || aAt > aEnd);
    if (aStart > aEnd)
        return !(aAt < aStart && aAt > aEnd);
    return false;
}

TReadCardLogic::TCheckResult TReadCardLogic::CheckCard(const TCardCheck& c)
{
    TCheckResult r;
    const auto refuse = [&](const QString& aMessage, TFocus aFocus = TFocus::ID) {
        r.Ok = false;
        r.Message = aMessage;
        r.Focus = aFocus;
        return r;
    };
    if (c.ID.isEmpty())
        return refuse(u"对不起！请先刷卡！"_s);
    if (!c.MemberLoaded)
        return refuse(u"该会员不存在！"_s);
    if ((c.PasswordTyped || c.IsCheckOut) && (!c.IsCheckOut || c.IsCheckOutRequestPassWord) &&
        !c.PasswordVerified) {
        if (c.EntryCipher != c.StoredPassword)
            return refuse(u"密码错误！"_s, TFocus::Password);
        if (!c.PasswordTyped && !c.IsStrokeCard && !c.IsEmptyPasswordByHandWork) {
            r.ClearID = true;
            return refuse(u"手工输入卡号且卡内密码为空，不能进行买单操作！"_s);
        }
    }
    if (c.State == u"停用"_s)
        return refuse(u"该会员已停用,请检查！"_s);
    if (c.StartDate.isValid() && c.Today < c.StartDate)
        return refuse(u"该会员在开始使用日期还未到,请检查！"_s);
    if (c.EndDate.isValid() && c.Today > c.EndDate)
        return refuse(u"该会员在结束使用日期已到期,请检查！"_s);
    const QTime midnight(0, 0);
    if ((c.StartPeriod.isValid() && c.StartPeriod != midnight) ||
        (c.EndPeriod.isValid() && c.EndPeriod != midnight)) {
        if (c.IsCheckOut) {
            const QTime start = c.StartPeriod.isValid() ? c.StartPeriod : midnight;
            const QTime end = c.EndPeriod.isValid() ? c.EndPeriod : midnight;
            for (const QTime& at : c.ReceiveTimes)
                if (!InUsageWindow(start, end, at))
                    return refuse(u"该会员只能在("_s + rcTime(start) + u'~' + rcTime(end) +
                                  u")时段内使用！"_s);
        }
    }
    if (c.Consume > Currency() && c.Consume < c.Ticket + c.Oddment + c.RebateMoney) {
        r.StopIcon = true;
        return refuse(u"消费券和零头总额不能大于收款总额！"_s, TFocus::Ticket);
    }
    return r;
}

Currency TReadCardLogic::LimitedAmount(Currency aLimitMoney, const QDateTime& aLastSupplement,
                                       const QDateTime& aFirstDate, int aLimitType,
                                       const QDateTime& aNow)
{
    if (aLimitMoney <= Currency())
        return {};
    const QDateTime last =
        aLastSupplement.isValid() ? aLastSupplement : QDateTime(QDate(1900, 1, 1), QTime(0, 0));
    bool applies = false;
    if (aLimitType == 0) {
        const QDateTime first = aFirstDate.isValid() ? aFirstDate : QDateTime(aNow.date(), {});
        applies = first.secsTo(aNow) < 86400;
    } else if (aLimitType == 1) {
        applies = true;
    }
    return applies && last.secsTo(aNow) < 86400 ? aLimitMoney : Currency();
}

TReadCardLogic::TUsable TReadCardLogic::Usable(Currency aB, Currency aD, Currency aA,
                                               Currency aL, Currency aGift, bool aIsUseCredit,
                                               bool aGiftUsable, bool aOnAccount)
{
    TUsable u;
    if (aOnAccount) {
        u.S = u.R = Currency(kOnAccountUsable);
        return u;
    }
    u.S = aIsUseCredit ? aB + aD - rcAbs(aA) - rcAbs(aL) : aB - rcAbs(aD) - rcAbs(aA) - rcAbs(aL);
    u.R = u.S + (aGiftUsable ? aGift : Currency());
    return u;
}

Currency TReadCardLogic::RoundCents(Currency aMoney)
{
    const std::int64_t raw = aMoney.raw();
    const std::int64_t step = Currency::Scale / 100;
    const std::int64_t half = step / 2;
    const std::int64_t cents = raw >= 0 ? (raw + half) / step : -((-raw + half) / step);
    return Currency::fromRaw(cents * step);
}

Currency TReadCardLogic::CardPayable(const QList<TLine>& aLines, Currency aOddment,
                                     const std::function<bool(const QString&)>& aCanPay,
                                     QString& oRefused)
{
    oRefused.clear();
    Currency sum;
    for (const TLine& l : aLines) {
        if (l.IsTime || l.IsPrior)
            continue;
        if (!aCanPay || aCanPay(l.GoodsTypeName))
            sum += l.GatheringSum;
        else
            oRefused += l.GoodsName + u"   "_s + l.Amount.toString() + u'*' +
                        l.OldPrice.toString() + u'\r';
    }
    return sum - aOddment;
}

TReadCardLogic::TDue TReadCardLogic::DueByCard(Currency aDue, Currency aS, Currency aR,
                                               bool aToppingUp, int aIsGrantCheckOut,
                                               bool aIsUseClientPriceGrantCheckout)
{
    TDue d;
    if (aIsGrantCheckOut == 2 && (aDue > aS || aToppingUp)) {
        d.NoRebate = true;
        d.UseUnrebated = true;
    }
    if (!aIsUseClientPriceGrantCheckout && (aDue > aR || aToppingUp))
        d.NoClientPrice = true;
    d.ShowInfo = aDue > aR || aToppingUp;
    return d;
}

TReadCardLogic::TSplit TReadCardLogic::DefaultSplit(const TSplitIn& in)
{
    TSplit s;
    const Currency q = std::min(in.S, in.Q);
    if (in.T <= q) {
        s.VIP = in.T;
        s.After = in.Balance - in.T;
    } else {
        s.VIP = q;
        s.After = in.Balance - q;
        Currency shortfall;
        if (in.GiftUsable) {
            if (in.T > in.R) {
                s.Gift = in.R - q;
                shortfall = in.T - in.R;
            } else {
                s.Gift = in.T - q;
            }
        } else {
            shortfall = in.T - q;
        }
        s.Shortfall = shortfall;
        if (in.MoneyFirst)
            s.Cash = shortfall;
        else
            s.ShowShortfall = shortfall > Currency();
    }
    return s;
}

TReadCardLogic::TSplit TReadCardLogic::Recompute(const TSplitIn& aIn)
{
    TSplitIn in = aIn;
    TSplit s;
    // Each pass may put the gift box right and start again; two passes settle it.
    for (int pass = 0; pass < 4; ++pass) {
        s = TSplit();
        s.VIP = in.VIP;
        s.Cash = in.Cash;
        s.Bank = in.Bank;
        s.Other = in.Other;
        s.Gift = in.Gift;
        s.After = in.Balance - in.VIP;
        const Currency g = in.GiftUsable ? in.Gift : Currency();
        if (g != Currency() && g > in.R - in.S) {
            in.Gift = in.R - in.S;
            continue;
        }
        const Currency o = in.Cash + in.Bank + in.Other;
        if (o > rcAbs(in.T)) {
            s.Overpaid = true;
            return s;
        }
        const Currency c = std::min({in.T - o, in.R, in.Q});
        if (!in.MoneyFirst) {
            s.VIP = c - g;
            s.After = in.Balance - (c - g);
        }
        if (in.GiftUsable) {
            if (s.VIP + g != c) {
                s.VIP = std::min(c - g, in.S);
                s.After = in.Balance - (c - g);
            }
            if (g < c - in.S) {
                in.Gift = c - in.S;
                in.VIP = s.VIP;
                continue;
            }
        }
        s.Shortfall = in.T - o - c;
        s.ShowShortfall = s.Shortfall != Currency();
        return s;
    }
    return s;
}

QString TReadCardLogic::SplitCheck(Currency aT, Currency aVIP, Currency aCash, Currency aBank,
                                   Currency aOther, Currency aGift)
{
    const Currency paid = aVIP + aCash + aBank + aOther + aGift;
    if (aT == paid)
        return {};
    return u"客户支付的金额不正确，不能结账!\r\n应付"_s + aT.toString() + u"  实付"_s +
           paid.toString();
}

void TReadCardLogic::AddPayment(QList<TCheckoutPayment>& ioRows, const QString& aKind,
                                Currency aMoney)
{
    if (aMoney == Currency() || aKind.isEmpty())
        return;
    for (TCheckoutPayment& p : ioRows)
        if (p.Kind == aKind) {
            p.Money += aMoney;
            return;
        }
    ioRows.append({aKind, aMoney});
}

QList<TCheckoutPayment> TReadCardLogic::CardRows(Currency aVIP, const QString& aCashKind,
                                                 Currency aCash, const QString& aBankKind,
                                                 Currency aBank, const QString& aOtherKind,
                                                 Currency aOther, Currency aGift)
{
    QList<TCheckoutPayment> rows;
    AddPayment(rows, u"储值卡"_s, aVIP);
    AddPayment(rows, aCashKind, aCash);
    AddPayment(rows, aBankKind, aBank);
    AddPayment(rows, aOtherKind, aOther);
    AddPayment(rows, u"储值卡赠送"_s, aGift);
    return rows;
}

QList<TCheckoutPayment> TReadCardLogic::OnAccountRows(Currency aG, Currency aCash, Currency aBank,
                                                      const QString& aOtherKind, Currency aOther)
{
    QList<TCheckoutPayment> rows;
    AddPayment(rows, u"挂账"_s, aG - aCash - aBank - aOther);
    AddPayment(rows, u"现金"_s, aCash);
    AddPayment(rows, u"银行卡"_s, aBank);
    AddPayment(rows, aOtherKind, aOther);
    return rows;
}

QStringList TReadCardLogic::PaymentTypeChoices(const TClientDataSet* aCheckoutTypes)
{
    // The dialog writes these rows itself; offered as a further type they would be paid
    // twice, or, for on account, owed with no credit row.
    static const QSet<QString> own{u"挂账"_s, u"挂帐"_s, u"储值卡"_s, u"储值卡赠送"_s};
    QStringList kinds{u"现金"_s};
    if (!aCheckoutTypes || !aCheckoutTypes->Active())
        return kinds;
    TClientDataSet walk;
    walk.CloneCursor(const_cast<TClientDataSet*>(aCheckoutTypes), true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const QString name = rcText(walk, u"F_NAME");
        if (name.isEmpty() || own.contains(name) || kinds.contains(name))
            continue;
        if (rcText(walk, u"F_IsStop").toInt() != 0 || rcText(walk, u"F_IsCheckout").toInt() != 1)
            continue;
        kinds << name;
    }
    return kinds;
}

TReadCardLogic::TOnAccountResult TReadCardLogic::OnAccount(Currency aB, Currency aG, Currency aL,
                                                           Currency aArrearsField, Currency aA,
                                                           Currency aReserve, bool aIsUseCredit)
{
    const auto exceeds = [&](Currency x) { return aIsUseCredit ? aG > x + aL : aG > x; };
    TOnAccountResult r;
    if (aArrearsField != Currency() && exceeds(aB - aA)) {
        r.Step = TOnAccount::Refuse;
        r.Message = (aIsUseCredit ? u"该会员没有足够信誉度！请还清欠款"_s
                                  : u"该会员的可消费金额将不足，请还清欠款"_s) +
                    aArrearsField.toString() + u"元再消费！"_s;
        return r;
    }
    if (exceeds(aB - aReserve)) {
        r.Step = TOnAccount::Ask;
        if (exceeds(aB))
            r.Message = aIsUseCredit ? u"该会员的信用额度已达底线，确定继续挂账吗？"_s
                                     : u"该会员的可消费余额不足，确定继续挂账吗？"_s;
        else
            r.Message = aIsUseCredit ? u"该会员的信用额度即将到底线，请及时充值!\r是否继续结账？"_s
                                     : u"该会员的可消费金额即将不足，请及时充值!\r是否继续结账？"_s;
    }
    return r;
}

bool TReadCardLogic::ShopUsable(const TShopUse& in, QString& oMessage)
{
    oMessage.clear();
    const QString s = in.MemberShop;
    if (s == in.StationShop || !in.HasBill)
        return true;
    if (!in.MemberLoaded)
        return false;
    if (!in.CardGeneral) {
        oMessage = s + u"店的["_s + in.CardTypeID + u'-' + in.CardTypeName +
                   u"]卡不能在本店使用！"_s;
        return false;
    }
    const QString stationGroup = in.GroupOfShop.value(in.StationShop);
    const QString memberGroup = in.GroupOfShop.value(s);
    bool admitted = true;
    if (!stationGroup.isEmpty())
        admitted = in.GroupType.value(stationGroup) != 1 || memberGroup == stationGroup;
    else
        admitted = memberGroup.isEmpty() || in.GroupType.value(memberGroup) != 1;
    if (!admitted) {
        oMessage = s + u"店的卡不能在本店使用！"_s;
        return false;
    }
    const bool flag = in.Chain ? in.StationFlag && in.MemberFlag : in.MemberFlag;
    if (!flag) {
        oMessage = s + u"店的"_s + (in.StoredValue ? u"储值卡"_s : u"折扣卡"_s) +
                   u"不能在本店使用！"_s;
        return false;
    }
    return true;
}

bool TReadCardLogic::ExtendCardLines(QStringList& ioLines)
{
    bool added = false;
    if (ioLines.size() == 10) {
        ioLines << QString() << u"100"_s << u"100"_s << u"100"_s << u"100"_s << QString()
                << QString() << u"0"_s;
        added = true;
    }
    if (ioLines.size() == 18) {
        ioLines << u"0"_s;
        added = true;
    }
    return added;
}

bool TReadCardLogic::PayOrderConfirms(const TClientDataSet& aPayOrder, const QString& aBillID,
                                      const QString& aClientID)
{
    if (!aPayOrder.Active() || aPayOrder.RecordCount() != 1 || aBillID.isEmpty() ||
        aClientID.isEmpty())
        return false;
    if (rcText(aPayOrder, u"F_PayState").toInt() == 2)
        return false;
    if (rcText(aPayOrder, u"F_OrderID").trimmed() != aBillID)
        return false;
    const QStringList members = rcText(aPayOrder, u"F_ClientID").split(u',', Qt::SkipEmptyParts);
    for (const QString& m : members)
        if (m.trimmed().compare(aClientID, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString TReadCardLogic::Caption(const QString& aDefaultPassword)
{
    return aDefaultPassword.isEmpty() ? u"请刷卡  会员默认密码为空"_s
                                      : u"请刷卡  会员默认密码为"_s + aDefaultPassword;
}

QString TReadCardLogic::MoneyText(Currency aMoney)
{
    return aMoney.toString();
}

Currency TReadCardLogic::MoneyOf(const QString& aText)
{
    return Currency::parse(aText.trimmed()).value_or(Currency());
}

TReadCardLogic::TCoupons TReadCardLogic::Coupons(TClientDataSet& aTickets)
{
    return TInputCheckOutLogic::Coupons(aTickets);
}

OleVariant TReadCardServer::MemberByID(const QString& aID)
{
    return TClientRuleClient().GetByID(aID);
}

OleVariant TReadCardServer::SearchMembers(const QString& aText, const QString& aShopID)
{
    return TClientRuleClient().GetByNameByPhoneByMoveTelByNameABCOrderByShopId(aText, aShopID);
}

int TReadCardServer::UseCountByDay(const QString& aCardID, const QString& aFrom, const QString& aTo)
{
    return TClientRuleClient().GetClientUseCountByCurDay(aCardID, aFrom, aTo);
}

Currency TReadCardServer::OpenArrears(const QString& aClientID)
{
    return TArrearageRuleClient().GetNotCostMoneyByClientID(aClientID);
}

bool TReadCardServer::CheckPassword(const QString& aClientID, const QString& aPassword,
                                    QString& oMessage)
{
    return TClientRuleClient().CheckPassword(aClientID, aPassword, oMessage);
}

bool TReadCardServer::SaveClientAndMoneyLog(const OleVariant& aClientDelta,
                                            const OleVariant& aMoneyLogDelta, QString& oMessage)
{
    return TClientRuleClient().SaveClientAndMoneyLog(aClientDelta, aMoneyLogDelta, oMessage);
}

OleVariant TReadCardServer::MemberFingers(const QString& aClientID)
{
    return TFingerPlateRuleClient().GetClientFingerData(aClientID);
}
