#include "ReceiveQueryLogic.h"

using namespace Qt::StringLiterals;

TBrowsePeriod TReceiveQueryLogic::HangPeriod(int aChoice, bool aAtOpening, const QString& aStart,
                                             const QString& aEnd, const QDateTime& aNow)
{
    if (aChoice != 2 || !aAtOpening)
        return TReceiveBrowseLogic::QuickPeriod(aChoice, aStart, aEnd, aNow);
    const QDate d = TReceiveBrowseLogic::BaseDay(aStart, aEnd, aNow);
    const TBrowsePeriod day = TReceiveBrowseLogic::QuickPeriod(0, aStart, aEnd, aNow);
    TBrowsePeriod p;
    if (d.day() == 1) {
        p.Start = QDateTime(d, day.Start.time());
        p.End = QDateTime(d.addDays(1), day.End.time());
    } else {
        p.Start = QDateTime(QDate(d.year(), d.month(), 1), day.Start.time());
        p.End = QDateTime(d, day.End.time());
    }
    return p;
}

QColor TReceiveQueryLogic::OverTimeColor(int aMinute)
{
    if (aMinute < 0)
        return QColor(0xC0, 0xC0, 0xC0);
    if (aMinute > 9)
        return QColor(0xFF, 0xFF, 0xFF);
    return QColor(0xFF, 0x00, 0x00); // $0000FF
}

bool TReceiveQueryLogic::OverTimeShown(bool aFilter, int aMinute)
{
    return !aFilter || aMinute > 0;
}

QColor TReceiveQueryLogic::LockingColor(int aState)
{
    if (aState == 1)
        return QColor(0xC0, 0xC0, 0xC0);
    if (aState == 2)
        return QColor(0xFF, 0x00, 0x00); // $0000FF
    return QColor(0xFF, 0xFF, 0xFF);
}

QString TReceiveQueryLogic::UnlockRefusal(int aState)
{
    return aState == 1 ? QString() : u"接待单不是超额锁定状态,不用解锁!"_s;
}

QString TReceiveQueryLogic::ResetRefusal(int aState)
{
    return aState != 0 ? QString() : u"接待单是正常状态!"_s;
}
