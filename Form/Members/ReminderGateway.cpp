// The members gateway's reminder lists: each is read by its reminder window, created hidden,
// set to the days and refreshed, as the daily SMS jobs use them.

#include "BirthdayFrm.h"
#include "ClientMatureFrm.h"
#include "DyeBurnFrms.h"
#include "MemberGateway.h"
#include "ReminderLogic.h"

#include "dataset/ClientDataSet.h"

#include <QCheckBox>
#include <QDateEdit>

using namespace Qt::StringLiterals;

namespace reminder_gateway {
namespace {

QList<TReminderContact> rgContacts(TClientDataSet& aList, bool aWithEnd)
{
    QList<TReminderContact> contacts;
    if (!aList.Active())
        return contacts;
    TField* id = aList.FindField(u"F_ID");
    TField* mobile = aList.FindField(u"F_MOVETEL");
    TField* end = aWithEnd ? aList.FindField(u"F_ENDDATE") : nullptr;
    for (aList.First(); !aList.Eof(); aList.Next()) {
        TReminderContact c;
        c.ClientID = id ? id->AsString() : QString();
        c.Mobile = mobile ? mobile->AsString().trimmed() : QString();
        if (end && !end->IsNull())
            c.EndDate = end->AsDateTime().toDateTime().date();
        contacts << c;
    }
    return contacts;
}

QList<TReminderContact> rgBirthdayList(TBirthdayForm::TFormType aType, const QDate& aStart,
                                       const QDate& aEnd)
{
    TBirthdayForm form;
    // The type sets the window's own days; the job's days replace them before the read.
    form.InitialiseFor(aType);
    form.dtpStartDate->setDate(aStart);
    form.dtpEndDate->setDate(aEnd);
    form.Refresh();
    return rgContacts(form.cdsVClient(), false);
}

} // namespace
} // namespace reminder_gateway

using namespace reminder_gateway;

void InstallReminderListGateway()
{
    memberGateway().ReminderList = [](TReminderList aList, const QDate& aStart,
                                      const QDate& aEnd) -> QList<TReminderContact> {
        switch (aList) {
        case TReminderList::Birthdays:
            return rgBirthdayList(TBirthdayForm::FY_Birthday, aStart, aEnd);
        case TReminderList::NotCome:
            return rgBirthdayList(TBirthdayForm::FY_NotComeDays, aStart, aEnd);
        case TReminderList::CardExpiry: {
            TClientMatureForm form;
            form.dtpStartDate->setDate(aStart);
            form.dtpEndDate->setDate(aEnd);
            form.Search();
            return rgContacts(form.cdsVClient, true);
        }
        case TReminderList::DataCardBirthdays: {
            // The window's own birthday days (today and the next seven) over the cards up
            // to the end day.
            TDyeBurnBrowseForm form;
            form.cbOnlyBirthday->setChecked(true);
            form.dtpEndDate->setDate(aEnd);
            form.bbtnSearchClick();
            QList<TReminderContact> contacts;
            for (const QString& mobile : TReminderLogic::Mobiles(form.cdsDyeBurn))
                contacts << TReminderContact{QString(), mobile, {}};
            return contacts;
        }
        }
        return {};
    };
}
