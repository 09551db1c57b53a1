/*
 * Resets the paying member's record, copies a coupon record and gives a coupon kind its display
 * text; nothing here keeps state between calls.
 */
#include "Kiv.CashPro.Types.h"

using namespace Qt::StringLiterals;

void ClearOutClientInfo(TOutClientInfo& aInfo)
{
    aInfo = TOutClientInfo();
}

QString CashProTicketKindText(int aKind)
{
    switch (aKind) {
    case ctkCash:
        return u"抵金券"_s;
    case ctkBillRebate:
        return u"整单折扣券"_s;
    case ctkSingleRebate:
        return u"单品折扣券"_s;
    default:
        return QString();
    }
}

void CopyCashProTicket(const TCashProTicket& aSource, TCashProTicket& aTarget)
{
    aTarget = aSource;
}
