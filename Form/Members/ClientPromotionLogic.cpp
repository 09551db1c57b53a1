/*
 * Holds the recharge promotion schemes and works out the coupons they return. For the scheme
 * window the path is LoadSchemes, NewScheme or edits, then SaveSchemes. For issuing coupons it is
 * LoadDueSchemes, which filters cdsScheme to the day's schemes, then GenerateCoupons, which walks
 * those rows and fills cdsTicket(), then SaveCoupons. GenerateSchemeCoupons reads the current row
 * of cdsScheme, and it needs the coupon types from LoadLookups. Both saves send just the change
 * log and clear it only after the server reported no errors.
 */
#include "ClientPromotionLogic.h"

#include "AppInfo.h"
#include "CardTypeWindowParts.h"
#include "DateTime.h"
#include "DefineUnt.h"
#include "NewRowIds.h"
#include "catalogue/CatalogueDataSets.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/CardTypeRuleClient.h"
#include "proxies/ClientPromotionRuleClient.h"
#include "proxies/SupplementRuleClient.h"
#include "proxies/TicketRuleClient.h"

using namespace Qt::StringLiterals;

namespace client_promotion_logic {

bool editingScheme(const TClientDataSet& ds)
{
    return ds.State() == dsInsert || ds.State() == dsEdit;
}

QDate monthStart(const QDate& aDay)
{
    // Reducing dates to the first of the month lets whole months be compared with < and ==: 17
    // March and 2 March both become 1 March.
    return QDate(aDay.year(), aDay.month(), 1);
}

QString schemeText(const TClientDataSet& aScheme, QStringView aField)
{
    const TField* f = aScheme.FindField(aField);
    return f ? f->AsString().trimmed() : QString();
}

QDate schemeDate(const TClientDataSet& aScheme, QStringView aField)
{
    const TField* f = aScheme.FindField(aField);
    // A missing or null date becomes an invalid QDate, which StillReturning takes as a period
    // without an end.
    return f && !f->IsNull() ? f->AsDateTime().toDateTime().date() : QDate();
}

} // namespace client_promotion_logic

TClientPromotionLogic::TClientPromotionLogic() : ShopID(gShopID), UserName(gUserName)
{
    // cdsTicket() dereferences m_tickets, so the list has to exist before a window can bind a grid
    // to it.
    newTickets();
}

void TClientPromotionLogic::newTickets()
{
    // Temporary keys count down from here, -10000, -10001 and so on, until GenerateCoupons has
    // real ones filled in.
    m_nextKey = -10000;
    if (m_tickets) {
        // Unsaved coupons of an earlier run go; the grid keeps showing this one list.
        m_tickets->CancelUpdates();
        // EmptyDataSet also removes coupons that were already saved. Merging the log afterwards
        // brings ChangeCount to 0, so the next SaveCoupons sends only newly generated rows.
        m_tickets->EmptyDataSet();
        m_tickets->MergeChangeLog();
        return;
    }
    m_tickets = createDataSet(u"TCdsDSSM"_s, u"cdsTicketEdit"_s);
    // The scheme's id is added to the coupon record before CreateDataSet, which builds the set
    // from the fields defined by then.
    TFieldDef scheme;
    scheme.Name = u"F_ClientPromotionID"_s;
    scheme.Size = 20;
    m_tickets->AddField(scheme);
    // These columns are looked up in cdsTicketType, to which they keep a pointer. m_tickets is
    // declared after that set and is therefore destroyed before it.
    for (const char16_t* lookup : {u"F_TYPENAME", u"F_FACTORTYPE", u"F_CONSUMETYPE",
                                   u"F_MONEYREBATETYPE", u"F_ISMONEYCANREBATE"})
        if (TField* f = m_tickets->FindField(lookup))
            f->SetLookupDataSet(&cdsTicketType);
    m_tickets->CreateDataSet();
}

void TClientPromotionLogic::LoadLookups()
{
    cdsTicketType.SetData(TBaseInfoRuleClient().GetAll(int(T_TICKETTYPE), true, false));
    // With this filter a coupon type of another shop is not found, and GenerateSchemeCoupons then
    // refuses the scheme.
    cdsTicketType.SetFilter(u"F_SHOPID = "_s + CardTypeWindowParts::FilterQuoted(ShopID));
    cdsTicketType.SetFiltered(true);
    cdsCardType.SetData(TCardTypeRuleClient().GetVAll(true));
}

void TClientPromotionLogic::LoadSchemes()
{
    cdsScheme.SetData(TClientPromotionRuleClient().GetData());
    const struct
    {
        const char16_t* field;
        TClientDataSet* lookup;
    } named[] = {{u"F_CARDTYPEID", &cdsCardType}, {u"F_TicketTypeID", &cdsTicketType}};
    // The handler keeps a pointer to the lookup and reads it at display time, so the lookup may be
    // loaded after the schemes, as LoadDueSchemes does.
    for (const auto& n : named)
        if (TField* f = cdsScheme.FindField(QString::fromUtf16(n.field)))
            f->OnGetText = [lookup = n.lookup](TField& aField, QString& aText, bool aShown) {
                // Only the shown text: the edit text stays the id the boxes and saves read.
                aText = aField.AsString();
                if (!aShown || !lookup->Active())
                    return;
                // A clone: the window's boxes keep their place in the lookup.
                TClientDataSet walk;
                walk.CloneCursor(lookup, false);
                if (walk.Locate(u"F_ID"_s, OleVariant(aText.trimmed())))
                    if (const TField* name = walk.FindField(u"F_NAME"))
                        if (!name->AsString().trimmed().isEmpty())
                            aText = name->AsString().trimmed();
            };
}

void TClientPromotionLogic::NewScheme()
{
    // A row still open is posted first, so that adding several schemes in turn keeps each of them.
    if (client_promotion_logic::editingScheme(cdsScheme))
        cdsScheme.Post();
    cdsScheme.Append();
    cdsScheme.FieldByName(u"F_SHOPID")->SetAsString(ShopID);
    // With these values a recharge in March returns one coupon in April: the scheme comes up on 8
    // April and the coupon can be used until 30 April.
    cdsScheme.FieldByName(u"F_RemindDay")->SetAsInteger(8);
    cdsScheme.FieldByName(u"F_RemittalTiming")->SetAsString(u"充值下月开始"_s);
    cdsScheme.FieldByName(u"F_TicketUseTiming")->SetAsString(u"限发券当月"_s);
    cdsScheme.FieldByName(u"F_RemittalCount")->SetAsInteger(1);
}

TClientPromotionLogic::SaveStep TClientPromotionLogic::SaveSchemes(QString& oMessage)
{
    // Posting puts the open row into the change log; without it ChangeCount and Delta would miss
    // the last edit.
    if (client_promotion_logic::editingScheme(cdsScheme))
        cdsScheme.Post();
    if (cdsScheme.ChangeCount() == 0)
        return SaveStep::Unchanged;
    int errors = 0;
    TClientPromotionRuleClient().Save(cdsScheme.Delta(), errors, oMessage);
    if (errors != 0)
        return SaveStep::Refused;
    // Reached only without errors. After a refusal the log stays as it is, so the user can correct
    // the rows and save again.
    cdsScheme.MergeChangeLog();
    return SaveStep::Saved;
}

bool TClientPromotionLogic::StillReturning(const QDate& aEnd, int aCount, const QDate& aToday)
{
    if (!aEnd.isValid())
        return true;
    // A coarse test by month; EarnsCoupon decides on each recharge. A period ending 31 March with
    // one return gives 31 May, so the scheme is kept through May and dropped from 1 June.
    return !(aEnd.addMonths(aCount + 1) < client_promotion_logic::monthStart(aToday));
}

void TClientPromotionLogic::LoadDueSchemes(const QDate& aToday)
{
    LoadSchemes();
    const int today = aToday.day();
    // The dates are captured by value because the filter keeps running after this method has
    // returned. A row without a reminder day is left out, and a missing return count is taken as
    // 0.
    cdsScheme.OnFilterRecord = [aToday, today](TClientDataSet& aRow, bool& aAccept) {
        const TField* day = aRow.FindField(u"F_RemindDay");
        const TField* count = aRow.FindField(u"F_RemittalCount");
        aAccept = day && day->AsInteger() == today &&
                  StillReturning(client_promotion_logic::schemeDate(aRow, u"F_ENDDATE"),
                                 count ? count->AsInteger() : 0, aToday);
    };
    cdsScheme.SetFiltered(true);
    LoadLookups();
}

bool TClientPromotionLogic::EarnsCoupon(const QDate& aRecharge, const QDate& aToday,
                                        const QString& aTiming, int aCount)
{
    const QDate m = client_promotion_logic::monthStart(aRecharge);
    const QDate n = client_promotion_logic::monthStart(aToday);
    QDate last;
    if (aTiming == u"充值下月开始"_s) {
        // Under this timing the month of the recharge itself returns nothing.
        if (n == m)
            return false;
        // Recharged 17 March with three returns: last is 1 June, so April, May and June earn a
        // coupon.
        last = m.addMonths(aCount);
    } else {
        // The month of the recharge counts as the first return here, so the same recharge earns in
        // March, April and May. A count of 0 puts last before m and nothing is earned.
        last = m.addMonths(aCount - 1);
    }
    // The second test turns away a recharge dated in a month after today's.
    return !(n > last) && !(n < m);
}

QDateTime TClientPromotionLogic::CouponEnd(const QString& aUseTiming, const QDateTime& aNow)
{
    if (aUseTiming == u"限发券当月"_s) {
        const QDate d = aNow.date();
        // Issued on 8 February 2024, the coupon ends on 29 February at 23:59:59.
        return QDateTime(QDate(d.year(), d.month(), d.daysInMonth()), QTime(23, 59, 59));
    }
    return aNow.addMonths(120);
}

bool TClientPromotionLogic::GenerateSchemeCoupons(TClientDataSet& aRecharges, const QDateTime& aNow)
{
    using client_promotion_logic::schemeText;
    const QString typeID = schemeText(cdsScheme, u"F_TicketTypeID");
    TClientDataSet type;
    type.CloneCursor(&cdsTicketType, false);
    // Checked before the loop, so a refused scheme adds no coupons. The clone's position then
    // supplies the value of the coupons.
    if (!type.Locate(u"F_ID"_s, OleVariant(typeID)))
        return false;
    const Currency money = type.FieldByName(u"F_MONEY")->AsCurrency();
    const QString schemeID = schemeText(cdsScheme, u"F_ID");
    const QString timing = schemeText(cdsScheme, u"F_RemittalTiming");
    const int count = cdsScheme.FieldByName(u"F_RemittalCount")->AsInteger();
    const QDateTime end = CouponEnd(schemeText(cdsScheme, u"F_TicketUseTiming"), aNow);
    TClientDataSet& t = cdsTicket();
    // Each recharge is judged by itself: a member with two qualifying recharges gets two coupons
    // from the scheme.
    for (aRecharges.First(); !aRecharges.Eof(); aRecharges.Next()) {
        const TField* when = aRecharges.FindField(u"F_DATETIME");
        if (!when || when->IsNull())
            continue;
        if (!EarnsCoupon(when->AsDateTime().toDateTime().date(), aNow.date(), timing, count))
            continue;
        t.Append();
        // The counter runs on from scheme to scheme, which keeps the temporary keys of one run
        // distinct.
        t.FieldByName(u"F_ID")->SetAsString(QString::number(m_nextKey--));
        t.FieldByName(u"F_STARTDATE")->SetAsDateTime(TDateTime::fromDate(aNow.date()));
        t.FieldByName(u"F_ENDDATE")->SetAsDateTime(TDateTime::fromDateTime(end));
        t.FieldByName(u"F_TYPE")->SetAsString(typeID);
        t.FieldByName(u"F_SENDUSER")->SetAsString(UserName);
        t.FieldByName(u"F_SENDDATE")->SetAsDateTime(TDateTime::fromDateTime(aNow));
        t.FieldByName(u"F_SENDSHOPID")->SetAsString(ShopID);
        t.FieldByName(u"F_STATE")->SetAsInteger(0);
        t.FieldByName(u"F_ClientPromotionID")->SetAsString(schemeID);
        t.FieldByName(u"F_MONEY")->SetAsCurrency(money);
        t.FieldByName(u"F_OLDMONEY")->SetAsCurrency(money);
        t.FieldByName(u"F_CLIENTID")
            ->SetAsString(aRecharges.FieldByName(u"F_CLIENTID")->AsString());
        t.Post();
    }
    return true;
}

QString TClientPromotionLogic::GenerateCoupons(const QDateTime& aNow)
{
    using client_promotion_logic::schemeDate;
    using client_promotion_logic::schemeText;
    newTickets();
    QString refusal;
    const QString today = aNow.date().toString(u"yyyy-MM-dd"_s);
    for (cdsScheme.First(); !cdsScheme.Eof(); cdsScheme.Next()) {
        const QString schemeID = schemeText(cdsScheme, u"F_ID");
        // A scheme that already has coupons of this shop today is passed over without a message.
        if (TTicketRuleClient().CheckSameDayIsHaveClientPromotion(ShopID, schemeID, today,
                                                                  today + u" 23:59:59"_s))
            continue;
        const QDate start = schemeDate(cdsScheme, u"F_STARTDATE");
        const QDate end = schemeDate(cdsScheme, u"F_ENDDATE");
        TClientDataSet recharges;
        // The day after the end is passed, so an end of 31 March goes as 1 April and the last day
        // lies wholly before it. A period without an end goes as an empty string.
        recharges.SetData(TSupplementRuleClient().GetUsePromotionDataByDate(
            ShopID, start.toString(u"yyyy-MM-dd"_s),
            end.isValid() ? end.addDays(1).toString(u"yyyy-MM-dd"_s) : QString(),
            schemeText(cdsScheme, u"F_CARDTYPEID")));
        if (!GenerateSchemeCoupons(recharges, aNow)) {
            refusal = u"店内不存在卡类型编号："_s + schemeText(cdsScheme, u"F_TicketTypeID");
            // The schemes after this one are not tried, but the coupons made before it still get
            // their keys below.
            break;
        }
    }
    // Real keys in one block, then the printed number "P" + the key without its dashes.
    TClientDataSet& t = cdsTicket();
    if (!t.IsEmpty()) {
        // This must come before the loop, because the printed number is made from the final key:
        // A-12-7 would give PA127.
        FillNewAutoIDsByShop(t, int(T_TICKET), 2, ShopID);
        for (t.First(); !t.Eof(); t.Next()) {
            t.Edit();
            t.FieldByName(u"F_SNID")->SetAsString(u"P"_s +
                                                  t.FieldByName(u"F_ID")->AsString().remove(u'-'));
            t.Post();
        }
        t.First();
    }
    return refusal;
}

TClientPromotionLogic::SaveStep TClientPromotionLogic::SaveCoupons(QString& oMessage)
{
    TClientDataSet& t = cdsTicket();
    if (t.State() == dsInsert || t.State() == dsEdit)
        t.Post();
    if (t.ChangeCount() == 0)
        return SaveStep::Unchanged;
    int errors = 0;
    TTicketRuleClient().Save(t.Delta(), errors, oMessage);
    if (errors != 0)
        return SaveStep::Refused;
    // With the log cleared, saving again at once answers Unchanged instead of sending the coupons
    // twice.
    t.MergeChangeLog();
    return SaveStep::Saved;
}
