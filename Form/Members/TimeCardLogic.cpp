#include "TimeCardLogic.h"

#include "proxies/AutoIDRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/SupplementAmountRuleClient.h"

#include "Currency.h"
#include "Exception.h"

using namespace Qt::StringLiterals;

namespace {

// Table numbers of the key counters: purchases and remaining counts.
constexpr int kPurchaseTable = 5;
constexpr int kCountTable = 6;

QString timeCardText(TClientDataSet& aDs, const char16_t* aName)
{
    TField* f = aDs.FindField(QString::fromUtf16(aName));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

} // namespace

OleVariant TTimeCardLogic::AllCounts()
{
    return TClientRuleClient().GetVMemberAmount();
}

OleVariant TTimeCardLogic::Member(const QString& aID)
{
    return TClientRuleClient().GetVByID(aID);
}

OleVariant TTimeCardLogic::Counts(const QString& aID)
{
    return TClientRuleClient().GetMemberAmountByID(aID);
}

OleVariant TTimeCardLogic::ShownCounts(const QString& aID)
{
    return TClientRuleClient().GetVMemberAmountByID(aID);
}

OleVariant TTimeCardLogic::Items()
{
    return TGoodsRuleClient().GetVAll(false, false);
}

OleVariant TTimeCardLogic::Purchase(int aAutoID)
{
    return TSupplementAmountRuleClient().GetByAutoID(aAutoID);
}

void TTimeCardLogic::AddToCounts(TClientDataSet& aCounts, TClientDataSet& aPurchase)
{
    const QString member = timeCardText(aPurchase, u"F_MEMBERID");
    const QString item = timeCardText(aPurchase, u"F_GOODSID");
    const QString worker = timeCardText(aPurchase, u"F_WORKERID");
    const Currency amount = aPurchase.FieldByName(u"F_AMOUNT")->AsCurrency();
    for (aCounts.First(); !aCounts.Eof(); aCounts.Next()) {
        if (timeCardText(aCounts, u"F_MEMBERID") == member &&
            timeCardText(aCounts, u"F_GOODSID") == item &&
            timeCardText(aCounts, u"F_WORKERID") == worker) {
            aCounts.Edit();
            aCounts.FieldByName(u"F_AMOUNT")
                ->SetAsCurrency(aCounts.FieldByName(u"F_AMOUNT")->AsCurrency() + amount);
            aCounts.Post();
            return;
        }
    }
    aCounts.Append();
    aCounts.FieldByName(u"F_AUTOID")
        ->SetValue(OleVariant(TAutoIDRuleClient().GetNewAutoID(kCountTable, 1)));
    aCounts.FieldByName(u"F_MEMBERID")->SetValue(OleVariant(member));
    aCounts.FieldByName(u"F_GOODSID")->SetValue(OleVariant(item));
    if (!worker.isEmpty())
        aCounts.FieldByName(u"F_WORKERID")->SetValue(OleVariant(worker));
    aCounts.FieldByName(u"F_AMOUNT")->SetAsCurrency(amount);
    aCounts.Post();
}

TTimeCardLogic::TAnswer TTimeCardLogic::SavePurchase(TClientDataSet& aPurchase)
{
    TAnswer a;
    try {
        if (aPurchase.State() == dsEdit || aPurchase.State() == dsInsert)
            aPurchase.Post();
        // A gift is recorded without price.
        if (aPurchase.FieldByName(u"F_ISPRESENT")->AsInteger() == 1 &&
            !aPurchase.FieldByName(u"F_PRICE")->AsCurrency().isZero()) {
            aPurchase.Edit();
            aPurchase.FieldByName(u"F_PRICE")->SetAsCurrency(Currency());
            aPurchase.Post();
        }
        if (aPurchase.FieldByName(u"F_AUTOID")->AsInteger() <= 0) {
            aPurchase.Edit();
            aPurchase.FieldByName(u"F_AUTOID")
                ->SetValue(OleVariant(TAutoIDRuleClient().GetNewAutoID(kPurchaseTable, 1)));
            aPurchase.Post();
        }
        TClientDataSet counts;
        counts.SetData(Counts(timeCardText(aPurchase, u"F_MEMBERID")));
        AddToCounts(counts, aPurchase);
        int errors = -1;
        TSupplementAmountRuleClient().Save(aPurchase.Delta(), counts.Delta(), errors, a.message);
        a.ok = errors == 0;
        if (a.ok) {
            aPurchase.MergeChangeLog();
            QString ignored;
            TClientRuleClient().DeleteMemberAmountIsZero(ignored);
        }
    } catch (const std::exception& e) {
        a.message = exceptionMessage(e);
    }
    return a;
}
