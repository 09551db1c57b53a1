/*
 * Keeps one card row in cdsDyeBurn between the server's proxies and the editor. Load fetches the
 * row or appends a new one, LookupMember fills its name and numbers from the member it finds, and
 * Save posts it and sends the pending changes. The data set's state and AutoID decide how Save
 * acts, so Load comes first. List, Delete and BornInRange are static and use none of this state.
 */
#include "DyeBurnLogic.h"

#include "ReminderLogic.h"

#include "DateTime.h"
#include "DefineUnt.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/DyeBurnRuleClient.h"

using namespace Qt::StringLiterals;

namespace dye_burn_logic {
namespace {

void dblSet(TClientDataSet& aRow, const char16_t* aField, const OleVariant& aValue)
{
    // A field that the data set lacks is skipped without a message.
    if (TField* f = aRow.FindField(QString::fromUtf16(aField)))
        f->SetValue(aValue);
}

} // namespace
} // namespace dye_burn_logic

using namespace dye_burn_logic;

void TDyeBurnLogic::Load(int aAutoID)
{
    AutoID = aAutoID;
    // Fetched for a negative id too, since the Append below needs an open data set with its
    // fields.
    cdsDyeBurn.SetData(TDyeBurnRuleClient().GetByAutoID(aAutoID));
    if (aAutoID >= 0)
        return;
    cdsDyeBurn.Append();
    dblSet(cdsDyeBurn, u"F_DATE", OleVariant(TDateTime::fromDate(Clock::currentDate())));
    dblSet(cdsDyeBurn, u"F_USERNAME", OleVariant(UserID));
    dblSet(cdsDyeBurn, u"F_MONEY", OleVariant(Currency(0)));
    if (!ShopID.isEmpty())
        dblSet(cdsDyeBurn, u"F_SHOPID", OleVariant(ShopID));
}

bool TDyeBurnLogic::LookupMember(const QString& aClientID)
{
    cdsVMember.SetData(TClientRuleClient().GetVByID(aClientID.trimmed()));
    if (cdsVMember.IsEmpty())
        return false;
    if (cdsDyeBurn.State() == dsEdit || cdsDyeBurn.State() == dsInsert)
        for (const char16_t* f : {u"F_NAME", u"F_TELEPHONE", u"F_MOVETEL"})
            dblSet(cdsDyeBurn, f, cdsVMember.FieldValue(QString::fromUtf16(f)));
    return true;
}

TDyeBurnLogic::TStep TDyeBurnLogic::Save(QString& oMessage)
{
    // A refused save leaves the row posted, so the next Save no longer finds dsInsert, keeps the
    // key already taken and sends the same changes again.
    if (cdsDyeBurn.State() == dsInsert)
        dblSet(cdsDyeBurn, u"F_AUTOID", OleVariant(TAutoIDRuleClient().GetNewAutoID(T_DYEBURN, 1)));
    if (cdsDyeBurn.State() == dsEdit || cdsDyeBurn.State() == dsInsert)
        cdsDyeBurn.Post();
    if (cdsDyeBurn.ChangeCount() == 0)
        return TStep::Unchanged;
    int errors = 0;
    QString message;
    TDyeBurnRuleClient().Save(cdsDyeBurn.Delta(), errors, message);
    // -1 needs its own test because errors > 0 would let it pass as a success.
    if (errors > 0 || errors == -1) {
        oMessage = message;
        return TStep::Refused;
    }
    const int saved = cdsDyeBurn.FieldValue(u"F_AUTOID").toInt();
    Load(AutoID < 0 ? -1 : saved);
    return TStep::Saved;
}

OleVariant TDyeBurnLogic::List(const QString& aStart, const QString& aEnd, const QString& aShops)
{
    return TDyeBurnRuleClient().GetByBetweenDate(aStart, aEnd, aShops);
}

bool TDyeBurnLogic::Delete(int aAutoID, QString& oMessage)
{
    return TDyeBurnRuleClient().DeleteByAutoID(aAutoID, oMessage);
}

bool TDyeBurnLogic::BornInRange(const QDate& aBorn, const QDate& aStart, const QDate& aEnd)
{
    return TReminderLogic::InMonthDays(aBorn, aStart, aEnd);
}
