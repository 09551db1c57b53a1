/*
 * Pure functions from field values to display texts, amounts and adjusted counts. They keep no
 * state and depend on nothing but their arguments, so they can be called in any order.
 */
#include "CdsDSSMLogic.h"

#include "Gbk.h"

using namespace Qt::StringLiterals;

// Replaces the second UTF-16 unit and keeps the length: "ABC" becomes "A*C".
QString TCdsDSSMLogic::clientShortName(const QString& name)
{
    if (name.size() <= 1)
        return name;
    QString out = name;
    out[1] = u'*';
    return out;
}

// Lengths are counted in GBK bytes, so a Chinese character counts as two. With visible 4, an
// 11-digit id shows 7 asterisks and its last 4 digits; a 20-digit id would need 16 asterisks and
// gets 15. A negative visible is taken as 0.
QString TCdsDSSMLogic::clientShortId(const QString& id, int visible)
{
    const QByteArray ansi = Gbk::encode(id);
    const qsizetype length = ansi.size();
    if (visible < 0)
        visible = 0;
    if (length <= visible)
        return id;
    const qsizetype stars = std::min<qsizetype>(length - visible, 15);
    return QString(stars, u'*') + Gbk::decode(ansi.right(visible));
}

QString TCdsDSSMLogic::noticeState(const QDateTime& now, const QDateTime& endTime)
{
    // The end moment itself already counts as expired.
    return now >= endTime ? u"已过期"_s : u"正常"_s;
}

QString TCdsDSSMLogic::noticeShowText(int value)
{
    return value == 1 ? u"是"_s : u"否"_s;
}

QString TCdsDSSMLogic::noticeTypeText(int value)
{
    switch (value) {
    case 0: return u"客户广告"_s;
    case 1: return u"店内通知"_s;
    case 2: return u"前台通知"_s;
    default: return {};
    }
}

QString TCdsDSSMLogic::shopGroupTypeText(int value)
{
    switch (value) {
    case 0: return u"所有店通用"_s;
    case 1: return u"店组内通用"_s;
    default: return {};
    }
}

QString TCdsDSSMLogic::ticketFactorTypeText(int value)
{
    // Every value other than 0 reads as a discount.
    return value == 0 ? u"金额"_s : u"折扣"_s;
}

QString TCdsDSSMLogic::checkMarkText(int value)
{
    return value == 1 ? u"√"_s : QString();
}

QString TCdsDSSMLogic::timeCardText(int isTime, const QString& memberId)
{
    return isTime == 1 ? u"√"_s + memberId : QString();
}

Currency TCdsDSSMLogic::gatheringed(Currency consume, Currency earnest, Currency rebateMoney,
                                    Currency oddment, Currency ticket)
{
    return consume - earnest - rebateMoney - oddment - ticket;
}

// The total leads: male is cut down to it and female is the remainder, whatever female held
// before. Amount 2 with male 3 gives 2, 2, 0; amount 5 with male 2 gives female 3.
TCdsDSSMLogic::GuestCount TCdsDSSMLogic::amountChanged(GuestCount c, bool raiseToOne)
{
    if (raiseToOne && c.amount <= 0)
        c.amount = 1;
    if (c.amount < c.male)
        c.male = c.amount;
    c.female = c.amount - c.male;
    return c;
}

// Here the male count leads and the total grows to hold it: amount 2 with male 3 gives 3, 3, 0.
TCdsDSSMLogic::GuestCount TCdsDSSMLogic::maleChanged(GuestCount c)
{
    if (c.amount < c.male)
        c.amount = c.male;
    c.female = c.amount - c.male;
    return c;
}

TCdsDSSMLogic::Commission TCdsDSSMLogic::chooseCommission(const CommissionRule& r, bool named,
                                                          bool addClock)
{
    if (!named)
        return addClock ? Commission{r.addDeduct, r.addDeductType}
                        : Commission{r.deduct, r.deductType};
    // For a named line with an added clock the larger commission wins, and a tie keeps the named
    // one. Equal units compare directly; otherwise the side that isn't in "元" is multiplied by
    // moneyFactor first. A named 30 元 against a rate of 0.2 with moneyFactor 200 compares 30 < 40,
    // so the added clock wins.
    bool addWins = false;
    if (addClock) {
        if (r.namedDeductType == r.addDeductType)
            addWins = r.addDeduct > r.namedDeduct;
        else if (r.namedDeductType == u"元"_s)
            addWins = r.namedDeduct < r.addDeduct * r.moneyFactor;
        else
            addWins = r.namedDeduct * r.moneyFactor < r.addDeduct;
    }
    return addWins ? Commission{r.addDeduct, r.addDeductType}
                   : Commission{r.namedDeduct, r.namedDeductType};
}

QString TCdsDSSMLogic::workerIdText(const QString& stored,
                                    const std::optional<QString>& jobNumberOfArchive,
                                    const std::optional<QString>& archiveOfJobNumber)
{
    // The archive lookup takes precedence if both lookups found something; if neither did, the
    // text is empty.
    if (jobNumberOfArchive)
        return *jobNumberOfArchive;
    // A job number stored where an archive number belongs: show it as the
    // job number it is instead of rewriting the row while painting it.
    if (archiveOfJobNumber)
        return stored;
    return {};
}
