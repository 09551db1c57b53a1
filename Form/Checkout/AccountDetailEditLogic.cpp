/*
 * Builds, checks and sends one income or expense entry at a time. SetAutoID has to run first: it
 * loads the lists and gives cdsAccountDetail the fields that NewEntry and Save write to. Save
 * checks the input, has fill write it into the row being inserted, posts the row and sends the
 * change log as a Delta. Success merges the log and opens the next row; failure leaves the change
 * in the log and the issued id in m_issuedAutoID for the next try.
 */
#include "AccountDetailEditLogic.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "MessageBox.h"
#include "MoneyRounding.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/AccountDetailRuleClient.h"
#include "proxies/AccountTypeRuleClient.h"
#include "proxies/AutoIDRuleClient.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kAccountDetailTable = 16; // T_ACCOUNTDETAIL

// Fills aHandle from one of two shared worker lists, chosen by IsInputAllWorker, and then removes
// the pseudo-workers from aHandle.
void loadHandlers(TClientDataSet& aHandle)
{
    TClientDataSet* workers =
        CdsDataSet(gSystemParameter.IsInputAllWorker ? &TCdsDSSM::cdsVWorkerAllNatural
                                                     : &TCdsDSSM::cdsVWorkerNatural);
    // Without an open worker list an empty data set with F_ID and F_NAME is created, so that there
    // is something with the right fields to read from. A list loaded by an earlier call is kept as
    // it is.
    if (!workers || !workers->Active()) {
        if (!aHandle.Active()) {
            aHandle.AddFieldDef(u"F_ID"_s, ftString, 20);
            aHandle.AddFieldDef(u"F_NAME"_s, ftString, 50);
            aHandle.CreateDataSet();
        }
        return;
    }
    aHandle.SetData(workers->Data());
    aHandle.First();
    // Delete leaves the cursor on the following row, so Next is called only when a row stays. With
    // the ids 男, 女, 7 the loop deletes twice in the first position and then steps past 7; a Next
    // after each Delete would skip 女.
    while (!aHandle.Eof()) {
        const QString id = aHandle.FieldByName(u"F_ID")->AsString();
        if (id == u"男"_s || id == u"女"_s || id == u"随意"_s)
            aHandle.Delete();
        else
            aHandle.Next();
    }
    // Merging makes the deletions part of the base data, so they do not remain as pending changes.
    aHandle.MergeChangeLog();
    aHandle.First();
}

} // namespace

void TAccountDetailEditLogic::SetAutoID(int aAutoID)
{
    loadHandlers(cdsHandle);
    cdsAccountType.SetData(TAccountTypeRuleClient().GetAll());
    m_autoID = aAutoID;
    // Fetched for a negative id too: NewEntry appends to this data set and needs its fields to be
    // there.
    cdsAccountDetail.SetData(TAccountDetailRuleClient().GetByAutoID(aAutoID));
    if (aAutoID < 0)
        NewEntry();
}

void TAccountDetailEditLogic::NewEntry()
{
    // A row still being inserted or edited is thrown away, so that a half-filled entry does not
    // reach the change log.
    if (cdsAccountDetail.State() == dsInsert || cdsAccountDetail.State() == dsEdit)
        cdsAccountDetail.Cancel();
    cdsAccountDetail.Append();
    // Starting values for the new row. Save and fill overwrite all six before the entry is posted.
    cdsAccountDetail.FieldByName(u"F_DATETIME")->SetAsDateTime(Clock::now());
    cdsAccountDetail.FieldByName(u"F_AMOUNT")->SetAsCurrency(Currency());
    cdsAccountDetail.FieldByName(u"F_USERNAME")->SetAsString(gUserName);
    cdsAccountDetail.FieldByName(u"F_Payment")->SetAsString(u"现金"_s);
    if (!gShopID.isEmpty())
        cdsAccountDetail.FieldByName(u"F_SHOPID")->SetAsString(gShopID);
    // Placeholder until Save writes the issued id.
    cdsAccountDetail.FieldByName(u"F_AUTOID")->SetAsInteger(-1);
}

QString TAccountDetailEditLogic::TypeKind(const QString& aTypeId)
{
    if (aTypeId.isEmpty() || !cdsAccountType.Active())
        return {};
    return cdsAccountType.Lookup(u"F_ID"_s, {OleVariant(aTypeId)}, u"F_TYPE"_s).toString();
}

Currency TAccountDetailEditLogic::DailyAmount(Currency aAmount, const QDate& aStart,
                                              const QDate& aEnd)
{
    // Both end days count: from the 1st to the 3rd is 2 + 1 = 3 days, so 90.00 gives 30.00 a day.
    // An end before the start is raised to 0 days apart, so the divisor never falls below 1.
    return ShareToCents(aAmount, std::max<qint64>(aStart.daysTo(aEnd), 0) + 1);
}

void TAccountDetailEditLogic::fill(const TAccountEntryInput& aInput, Currency aAmount)
{
    // Empty text is stored as null, not as an empty string.
    const auto set = [this](QStringView name, const QString& value) {
        TField* f = cdsAccountDetail.FieldByName(name);
        if (value.isEmpty())
            f->Clear();
        else
            f->SetAsString(value);
    };
    set(u"F_ID", aInput.voucher.trimmed());
    // One moment feeds F_DATETIME, F_MONTH and F_DATE, so the three agree even around midnight. An
    // entry made at 14:30 gets an F_DATE of the same day at 00:00. An invalid input time falls
    // back to the current clock.
    const QDateTime at = aInput.dateTime.isValid() ? aInput.dateTime : Clock::currentDateTime();
    cdsAccountDetail.FieldByName(u"F_DATETIME")->SetAsDateTime(TDateTime::fromDateTime(at));
    // The month report groups by these.
    cdsAccountDetail.FieldByName(u"F_MONTH")->SetAsString(at.toString(u"yyyy-MM"_s));
    cdsAccountDetail.FieldByName(u"F_DATE")->SetAsDateTime(
        TDateTime::fromDateTime(QDateTime(at.date(), QTime(0, 0))));
    set(u"F_HANDLEID", aInput.handleId);
    set(u"F_ACCOUNTTYPEID", aInput.typeId);
    cdsAccountDetail.FieldByName(u"F_AMOUNT")->SetAsCurrency(aAmount);
    set(u"F_Payment", aInput.payment);
    set(u"F_SHOPID", aInput.shopId);
    set(u"F_REMARK", aInput.remark);
    set(u"F_USERNAME", gUserName);
    TField* start = cdsAccountDetail.FieldByName(u"F_STARTDATETIME");
    TField* end = cdsAccountDetail.FieldByName(u"F_ENDDATETIME");
    TField* daily = cdsAccountDetail.FieldByName(u"F_AVGAMOUNT");
    if (aInput.severalDays) {
        start->SetAsDateTime(TDateTime::fromDateTime(QDateTime(aInput.startDate, QTime(0, 0))));
        end->SetAsDateTime(TDateTime::fromDateTime(QDateTime(aInput.endDate, QTime(0, 0))));
        // The amount already carries its sign here: an expense of -90 over three days stores -30 a
        // day.
        daily->SetAsCurrency(DailyAmount(aAmount, aInput.startDate, aInput.endDate));
    } else {
        start->Clear();
        end->Clear();
        daily->Clear();
    }
}

TAccountDetailEditLogic::SaveResult TAccountDetailEditLogic::Save(const TAccountEntryInput& aInput,
                                                                  Field& aFocus)
{
    const auto refuse = [&aFocus](Field f, const QString& text) {
        aFocus = f;
        MsgBox(text, MB::ICONINFORMATION);
        return SaveResult::Refused;
    };
    // Each failed check sets the field to focus. Refused together with Field::None means that the
    // question before saving was not answered with yes.
    aFocus = Field::None;
    if (aInput.voucher.trimmed().isEmpty())
        return refuse(Field::Voucher, u"请输入单号！"_s);
    if (aInput.handleId.isEmpty())
        return refuse(Field::Handle, u"请选择经手人！"_s);
    if (aInput.typeId.isEmpty())
        return refuse(Field::Type, u"请选择类型！"_s);
    if (aInput.severalDays && aInput.startDate.isNull())
        return refuse(Field::StartDate, u"请选择开始时间！"_s);
    if (aInput.severalDays && aInput.endDate.isNull())
        return refuse(Field::EndDate, u"请选择结束时间！"_s);
    // Text that does not parse and amounts finer than a cent are both refused, not rounded: 12.34
    // passes, 12.345 does not.
    const std::optional<Currency> typed = Currency::parse(aInput.amountText);
    // Entries are kept to the cent.
    if (!typed || !HasAtMostCents(*typed))
        return refuse(Field::Amount, u"金额输入有误！"_s);
    // Money in or out of the desk's books is entered once the cashier has read it over.
    if (MsgBox(u"确定保存该收支记录吗?"_s, MB::YESNO | MB::ICONQUESTION) != IDYES)
        return SaveResult::Refused;

    // A failed save left its entry in the change log: it is built again from the fields.
    if (cdsAccountDetail.ChangeCount() > 0 || cdsAccountDetail.State() != dsInsert) {
        // Emptying the change log keeps the earlier attempt out of the Delta sent below, and
        // NewEntry brings back the insert state that fill and Post rely on.
        cdsAccountDetail.CancelUpdates();
        NewEntry();
    }
    const bool expense = TypeKind(aInput.typeId) == u"支出"_s;
    // A typed 50 becomes -50 for the kind 支出 and stays 50 otherwise, also when TypeKind finds no
    // kind for the type.
    const Currency amount = expense ? -*typed : *typed;
    // An id left over from a failed save is used again, so trying the same entry twice does not
    // draw a second number.
    if (m_issuedAutoID < 0)
        m_issuedAutoID = TAutoIDRuleClient().GetNewAutoID(kAccountDetailTable, 1);
    cdsAccountDetail.FieldByName(u"F_AUTOID")->SetAsInteger(m_issuedAutoID);
    fill(aInput, amount);
    cdsAccountDetail.Post();

    // Starting at -1 makes a call that returns without setting the count look like a failure.
    int errorCount = -1;
    QString message;
    TAccountDetailRuleClient().Save(cdsAccountDetail.Delta(), errorCount, message);
    if (errorCount > 0 || errorCount == -1) {
        // The posted row holds the negated amount, so the typed one is put back. The next Save
        // drops this row and starts from the input again, so the sign is not turned twice.
        if (expense) {
            cdsAccountDetail.Edit();
            cdsAccountDetail.FieldByName(u"F_AMOUNT")->SetAsCurrency(*typed);
            cdsAccountDetail.Post();
        }
        MsgBox(u"有错误产生，请检查！"_s + message, MB::ICONINFORMATION);
        return SaveResult::Failed;
    }
    // The id is given up only after success, so the next entry draws its own. Merging the log
    // keeps the saved row out of the next Delta.
    m_issuedAutoID = -1;
    cdsAccountDetail.MergeChangeLog();
    NewEntry();
    return SaveResult::Saved;
}
