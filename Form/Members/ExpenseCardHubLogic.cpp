/*
 * Gives the card windows plain functions over the server's rule clients, creating a temporary
 * client for each call and keeping no connection or result of its own. Many functions only forward
 * their arguments; others turn an error count into true or false, or read a returned dataset down
 * to one answer. The limit helpers at the end work on local values: MinutesLeft feeds both the
 * text set by ShowLimitTexts and, through a caller, LimitColourOf. Functions that take a dataset
 * by reference may move its cursor or change its fields' display, and ReloadSharedCards replaces
 * the list held by CdsDSSM.
 */
#include "ExpenseCardHubLogic.h"

#include "AppInfo.h"
#include "CardLogRoutines.h"
#include "DateTime.h"
#include "DefineUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/GetParameterUnt.h"
#include "dataset/ClientDataSet.h"
#include "proxies/CheckOutRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/ExpenseCardMoneyChangeRuleClient.h"
#include "proxies/ExpenseCardRuleClient.h"
#include "proxies/HandBrandRuleClient.h"
#include "proxies/MasterSlaveRelationRuleClient.h"
#include "proxies/PackageTicketRuleClient.h"
#include "proxies/ShopRuleClient.h"
#include "proxies/TicketRuleClient.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace ExpenseCardHub {

bool SaveTransfer(const OleVariant& aTransfer, const OleVariant& aCards, QString& oMessage)
{
    // Starts at -1 so that a call which leaves the count unset is reported as a failure; only an
    // exact 0 is success. The message is cleared as well, so no text from an earlier call remains.
    // The other functions with an error count do the same.
    int errors = -1;
    oMessage.clear();
    TExpenseCardMoneyChangeRuleClient().Save(aTransfer, aCards, errors, oMessage);
    return errors == 0;
}

OleVariant TransfersBetween(const QString& aStart, const QString& aEnd, const QString& aShops)
{
    return TExpenseCardMoneyChangeRuleClient().GetBetweenDate(aStart, aEnd, aShops);
}

// Asks for the id "-1" to get the card columns without rows. TExpenseCardForm depends on the
// result being empty: with a row in it, SaveCard would edit that row instead of appending one.
OleVariant EmptyCards()
{
    return TExpenseCardRuleClient().GetByID(u"-1"_s);
}

OleVariant AllBindings(const QString& aShopID)
{
    return TMasterSlaveRelationRuleClient().GetAll(aShopID);
}

bool IsSlave(const QString& aCardID)
{
    return TMasterSlaveRelationRuleClient().IsExistSlaveCardID(aCardID);
}

bool SaveBinding(const OleVariant& aBindings, const OleVariant& aCards, const OleVariant& aMoves,
                 QString& oMessage)
{
    int errors = -1;
    oMessage.clear();
    TMasterSlaveRelationRuleClient().Save(aBindings, aCards, aMoves, errors, oMessage);
    return errors == 0;
}

bool UnbindSlave(const QString& aSlaveID)
{
    return TMasterSlaveRelationRuleClient().DeleteBySlaveID(aSlaveID);
}

bool UnbindMaster(const QString& aMasterID)
{
    return TMasterSlaveRelationRuleClient().DeleteByMasterCardID(aMasterID);
}

OleVariant BindingsOfMaster(const QString& aMasterID)
{
    return TMasterSlaveRelationRuleClient().GetByMasterCardID(aMasterID);
}

// Trimmed, so a code made only of blanks comes back empty and callers can test it with isEmpty.
QString UniqueCodeOf(const QString& aCardID)
{
    return GetUniqueCodeByCardID(aCardID).trimmed();
}

// True as soon as nothing is open, which includes a card with no lines and an answer that is no
// dataset. The first line with a blank F_CHECKOUTID ends the search: ids "A1" and "  " give false
// at the second line.
bool AllCheckedOut(const QString& aCardID)
{
    TClientDataSet lines;
    lines.SetData(TConsumeRuleClient().GetInExpenseCardID(aCardID));
    if (!lines.Active())
        return true;
    for (lines.First(); !lines.Eof(); lines.Next())
        if (lines.FieldByName(u"F_CHECKOUTID"_s)->AsString().trimmed().isEmpty())
            return false;
    return true;
}

// Returns the tag's shown number, not its F_ID; TagOfShowID leads from that number to the id. With
// several bound tags the first row counts, and with none the result is empty.
QString BoundTagOf(const QString& aCardID)
{
    TClientDataSet tags;
    tags.SetData(THandBrandRuleClient().GetBandByBindExpenseCardID(aCardID));
    if (!tags.Active() || tags.RecordCount() == 0)
        return {};
    tags.First();
    return tags.FieldByName(u"F_SHOWID"_s)->AsString();
}

bool MemberMoneyOf(const QString& aCardID, QString& oName, QString& oPhone, QString& oMoney)
{
    return GetClientCanCostMoney(aCardID, oName, oPhone, oMoney);
}

OleVariant CardLog(const QString& aStart, const QString& aEnd, const QString& aShops)
{
    return TExpenseCardRuleClient().GetLogByTime(aStart, aEnd, aShops);
}

OleVariant Shops()
{
    return TShopRuleClient().GetAll(false);
}

OleVariant PackageIssues(const QString& aStart, const QString& aEnd, const QString& aShops)
{
    return TPackageTicketRuleClient().GetPackageTicketIssuing(aStart, aEnd, aShops);
}

OleVariant PackageCoupons(const QString& aShops, const QString& aStart, const QString& aEnd)
{
    return TTicketRuleClient().GetByBetweenDateAndPackage(aShops, aStart, aEnd);
}

bool VoidPackage(const QString& aIssueID, QString& oMessage)
{
    return TPackageTicketRuleClient().UpdatePackageByID(aIssueID, oMessage);
}

bool RestorePackage(const QString& aIssueID, QString& oMessage)
{
    return TPackageTicketRuleClient().SetPackageNormalByID(aIssueID, oMessage);
}

bool PackageCouponUsed(const QString& aIssueID)
{
    return TTicketRuleClient().CheckCanNotBackPackage(aIssueID);
}

// An empty result means no checkout id, the same reading of a blank id as in AllCheckedOut.
QString CheckoutOfLine(const QString& aConsumeID)
{
    return TConsumeRuleClient().GetCheckOutIdByConsumeID(aConsumeID).trimmed();
}

// The deletion is sent under the signed-in user and shop, taken from the globals gUserName and
// gShopID rather than from the caller.
bool DeleteCheckout(const QString& aCheckoutID, QString& oMessage)
{
    int errors = -1;
    oMessage.clear();
    TCheckOutRuleClient().DeleteByID(false, aCheckoutID, gUserName, gShopID, errors, oMessage);
    return errors == 0;
}

// Looks in the station's own shop only. On false neither output is written, so callers must not
// read them then.
bool TagOfShowID(const QString& aShowID, QString& oTagID, bool& oHidden)
{
    TClientDataSet tag;
    tag.SetData(THandBrandRuleClient().GetByShowID(aShowID, gShopID));
    if (!tag.Active() || tag.RecordCount() == 0)
        return false;
    tag.First();
    oTagID = tag.FieldByName(u"F_ID"_s)->AsString();
    // FindField is used because the column may be absent; the tag then counts as not hidden, as it
    // does for any value other than 1.
    TField* hide = tag.FindField(u"F_ISHIDE"_s);
    oHidden = hide && hide->AsInteger() == 1;
    return true;
}

OleVariant CardsByState(const QString& aShopID, const QString& aState)
{
    return TExpenseCardRuleClient().GetVAllByState(aShopID, aState);
}

OleVariant CardsLike(const QString& aText, const QString& aState)
{
    return TExpenseCardRuleClient().GetVByCardIDAndState(aText, aState);
}

OleVariant TagsInUse(const QString& aShopID)
{
    return THandBrandRuleClient().GetAllByBanding(aShopID);
}

OleVariant ReturnedCardLines(const QString& aCardID, const QString& aStart, const QString& aEnd)
{
    return TConsumeRuleClient().GetExpenseCardByCardAndDate(aCardID, aStart, aEnd);
}

OleVariant MembersLike(const QString& aText, const QString& aShopID, bool aOtherShops)
{
    return TClientRuleClient().GetVByIDNamePhoneMoveTelOtherShop(aText, aShopID, aOtherShops);
}

bool SetLimitDate(const QString& aCardID, const QString& aText)
{
    return TMasterSlaveRelationRuleClient().UpdateLimitDate(aCardID, aText);
}

bool SetLimitMoney(const QString& aCardID, const QString& aText)
{
    return TMasterSlaveRelationRuleClient().UpdateLimitMoney(aCardID, aText);
}

bool SaveNewCard(const OleVariant& aCard, const OleVariant& aTag, QString& oMessage)
{
    int errors = -1;
    oMessage.clear();
    TExpenseCardRuleClient().Save(aCard, aTag, errors, oMessage);
    return errors == 0;
}

void ReloadSharedCards(const QString& aShopID)
{
    // Without the data module or its card list there is nothing to refresh and no server call is
    // made.
    if (CdsDSSM && CdsDSSM->cdsExpenseCard) {
        CdsDSSM->cdsExpenseCard->Close();
        CdsDSSM->cdsExpenseCard->SetData(TExpenseCardRuleClient().GetAll(aShopID));
    }
}

// Changes only what the fields display; the stored values remain as loaded. It must run after the
// rows are loaded, since an inactive dataset is left alone. Columns that a dataset lacks are
// skipped, so differing result sets can share it.
void ShowLimitTexts(TClientDataSet& aRows, const QString& aDateFormat)
{
    if (!aRows.Active())
        return;
    if (TField* f = aRows.FindField(u"F_LimitMoney"_s))
        f->OnGetText = [](TField& aField, QString& aText, bool) {
            // Null and exactly 999999 both read as no limit, while 999998 is shown as an amount.
            aText = aField.IsNull() || aField.AsCurrency() == Currency(999999)
                        ? u"无限额"_s
                        : aField.AsCurrency().toString();
        };
    if (TField* f = aRows.FindField(u"F_CloneLimitDateTime"_s))
        f->OnGetText = [](TField& aField, QString& aText, bool) {
            // The clock is read whenever the text is asked for, so a repaint shows the time left
            // at that moment. A null limit shows blank, but a stored date before 1900-01-02 shows
            // the number kNoExpiryMinutes.
            aText = aField.IsNull() ? QString()
                                    : QString::number(MinutesLeft(aField.AsDateTime().toDateTime(),
                                                                  Clock::currentDateTime()));
        };
    for (const QString& name : {u"F_LimitDateTime"_s, u"F_DATETIME"_s})
        if (TField* f = aRows.FindField(name))
            f->OnGetText = [aDateFormat](TField& aField, QString& aText, bool) {
                aText = aField.IsNull() ? QString()
                                        : aField.AsDateTime().toDateTime().toString(aDateFormat);
            };
}

// Gives the zero-based position of the first row whose text matches exactly, case included. The
// cursor moves: it stays on the row found, or at the end when the result is -1.
int RowOf(TClientDataSet& aRows, const QString& aField, const QString& aValue)
{
    if (!aRows.Active())
        return -1;
    int row = 0;
    for (aRows.First(); !aRows.Eof(); aRows.Next(), ++row)
        if (aRows.FieldByName(aField)->AsString() == aValue)
            return row;
    return -1;
}

// Rounds to the nearest minute, halves away from zero: 90 seconds left give 2, 29 seconds give 0,
// and 90 seconds past give -2. An invalid limit or one dated before 1900-01-02 counts as no limit;
// that day itself is already a real one.
int MinutesLeft(const QDateTime& aLimit, const QDateTime& aNow)
{
    static const QDate kNone(1900, 1, 2);
    if (!aLimit.isValid() || aLimit.date() < kNone)
        return kNoExpiryMinutes;
    return int(std::lround(double(aNow.secsTo(aLimit)) / 60.0));
}

// The order of the tests matters, as expired values also lie below the notice. With a notice of
// 30, 0 is Expired, 1 to 29 are Warning and 30 is None. Because MinutesLeft rounds, a card with 29
// seconds left is already Expired.
TLimitColour LimitColourOf(int aMinutesLeft, int aNoticeMinutes)
{
    if (aMinutesLeft < 1)
        return TLimitColour::Expired;
    if (aMinutesLeft < aNoticeMinutes)
        return TLimitColour::Warning;
    return TLimitColour::None;
}

OleVariant MemberCardsLike(const QString& aText, const QString& aShopID, bool aOtherShops)
{
    return TExpenseCardRuleClient().GetVByIDNamePhoneMoveTelOtherShop(aText, aShopID, aOtherShops);
}

bool VenueMode()
{
    return TGetShopParameter(CdsDSSM).GetBooleanByID(u"IsUsePelmMode"_s);
}

// Counts from the present limit when there is one, otherwise from aNow. A limit of 10 March 18:00
// extended by 5 days becomes 15 March 18:00, whatever the time is now. The date that marks a
// missing limit must stay the same as in MinutesLeft, or the two would disagree on which cards
// have one.
QDateTime ExtendedLimit(const QDateTime& aLimit, int aDays, const QDateTime& aNow)
{
    static const QDate kNone(1900, 1, 2);
    const QDateTime from = aLimit.isValid() && aLimit.date() >= kNone ? aLimit : aNow;
    return from.addDays(aDays);
}

} // namespace ExpenseCardHub
