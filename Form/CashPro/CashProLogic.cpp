/*
 * Keeps one bill in memory as client datasets and does the work behind the order entry window.
 * LoadBill or NewBill must come first: they fill the sets with their field layout and restart the
 * temporary id counters that AppendConsume and AppendWorker draw from. Appending posts rows to the
 * local sets, and a technician row also refreshes the summary text on its line. Change detection
 * and saving are handed to TCashProFormHelper, which receives pointers to these same sets.
 */
#include "CashProLogic.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "Exception.h"
#include "SharedLookups.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/ReceiveRuleClient.h"

using namespace Qt::StringLiterals;

namespace {

// A look-up of "-1" finds nothing and answers the empty packet of the layout.
const QString kCashProNoBill = u"-1"_s;

// Writes one and the same value to the listed fields, whatever it is: AppendConsume uses it for
// sums and for rebates of 100 as well as for zeros. The row must already be in append or edit
// state, and the caller posts it.
void cashProZero(TClientDataSet& ds, std::initializer_list<const char16_t*> fields, Currency value)
{
    for (const char16_t* f : fields)
        ds.FieldByName(QString::fromUtf16(f))->SetAsCurrency(value);
}

} // namespace

TCashProLogic::TCashProLogic() = default;

TCashProBillSets TCashProLogic::sets()
{
    TCashProBillSets s;
    s.Receive = &cdsReceive;
    s.Consume = &cdsConsume;
    s.ConsumeWorker = &cdsConsumeWorker;
    // A closed set is passed as null, so the helper is not handed an inactive dataset.
    s.Destine = cdsDestine.Active() ? &cdsDestine : nullptr;
    return s;
}

void TCashProLogic::LoadBill(const QString& aReceiveID)
{
    // Read into a local set first: an unknown id throws here, before the sets of the bill now open
    // are touched.
    TClientDataSet receive;
    receive.SetData(TReceiveRuleClient().GetByID(aReceiveID));
    if (receive.IsEmpty())
        throw EDatabaseError(u"接待单[%1]不存在"_s.arg(aReceiveID));
    cdsConsume.SetData(TConsumeRuleClient().GetByReceiveID(aReceiveID));
    cdsConsumeWorker.SetData(TConsumeRuleClient().GetConsumeWorkerByRecieveID(aReceiveID));
    cdsReceive.SetData(receive.Data());
    cdsReceive.First();
    // Restarting the counters cannot clash with earlier temporary ids, because the rows that
    // carried them were replaced just above. Ids count upwards: the first new line gets "-10000",
    // the next "-9999".
    ConsumeAutoID = -10000;
    ConsumeWorkerAutoID = -10000;
}

void TCashProLogic::NewBill(const QString& aRoomID, const QString& aHandBrandID)
{
    // The empty packets give the sets their fields, which Append needs, and drop the rows of the
    // bill open before.
    cdsReceive.SetData(TReceiveRuleClient().GetByID(kCashProNoBill));
    cdsConsume.SetData(TConsumeRuleClient().GetByReceiveID(kCashProNoBill));
    cdsConsumeWorker.SetData(TConsumeRuleClient().GetConsumeWorkerByRecieveID(kCashProNoBill));
    cdsReceive.Append();
    // ReceiveID() answers this text for the new bill, so lines and technician rows appended to it
    // carry it in F_RECEIVEID.
    cdsReceive.FieldByName(u"F_ID"_s)->SetAsString(u"新增"_s);
    cdsReceive.FieldByName(u"F_SHOPID"_s)->SetAsString(gShopID);
    cdsReceive.FieldByName(u"F_DATETIME"_s)->SetAsDateTime(Clock::now());
    cdsReceive.FieldByName(u"F_USERID"_s)->SetAsString(gUserName);
    // Without a room the field is left unset instead of being filled with an empty text; the hand
    // tag below is treated alike.
    if (!aRoomID.isEmpty())
        cdsReceive.FieldByName(u"F_ROOMID"_s)->SetAsString(aRoomID);
    if (!aHandBrandID.isEmpty())
        cdsReceive.FieldByName(u"F_HANDBRANDID"_s)->SetAsString(aHandBrandID);
    cdsReceive.FieldByName(u"F_AMOUNT"_s)->SetAsInteger(1);
    cdsReceive.FieldByName(u"F_PersonAmount"_s)->SetAsInteger(1);
    cdsReceive.FieldByName(u"F_MALEAMOUNT"_s)->SetAsInteger(0);
    cdsReceive.FieldByName(u"F_EARNEST"_s)->SetAsCurrency(Currency());
    cdsReceive.Post();
    ConsumeAutoID = -10000;
    ConsumeWorkerAutoID = -10000;
}

QString TCashProLogic::ReceiveID() const
{
    return cdsReceive.Active() && !cdsReceive.IsEmpty()
               ? cdsReceive.FieldByName(u"F_ID"_s)->AsString()
               : QString();
}

bool TCashProLogic::IsCheckOut() const
{
    // No open bill counts as not checked out, and so does a bill whose F_CHECKOUTID is null or
    // empty.
    return cdsReceive.Active() && !cdsReceive.IsEmpty() &&
           !cdsReceive.FieldByName(u"F_CHECKOUTID"_s)->AsString().isEmpty();
}

QString TCashProLogic::AppendConsume(const QString& aGoodsID, Currency aPrice, Currency aAmount,
                                     const QString& aDelayID)
{
    const QString id = QString::number(ConsumeAutoID++);
    // The three sum fields start out equal because no rebate or ticket applies yet: price 98 and
    // amount 2 put 196 in each of them.
    const Currency sum = aPrice * aAmount;
    cdsConsume.Append();
    cdsConsume.FieldByName(u"F_ID"_s)->SetAsString(id);
    cdsConsume.FieldByName(u"F_RECEIVEID"_s)->SetAsString(ReceiveID());
    cdsConsume.FieldByName(u"F_GOODSID"_s)->SetAsString(aGoodsID);
    cdsConsume.FieldByName(u"F_STATE"_s)->SetAsString(u"正常"_s);
    cdsConsume.FieldByName(u"F_ENTERDATETIME"_s)->SetAsDateTime(Clock::now());
    cdsConsume.FieldByName(u"F_PRICE"_s)->SetAsCurrency(aPrice);
    cdsConsume.FieldByName(u"F_OLDPRICE"_s)->SetAsCurrency(aPrice);
    cdsConsume.FieldByName(u"F_AMOUNT"_s)->SetAsCurrency(aAmount);
    cashProZero(cdsConsume, {u"F_GATHERINGSUM", u"F_OLDSUM", u"F_RECEIVABLESUM"}, sum);
    cashProZero(cdsConsume, {u"F_TICKETMONEY", u"F_COST"}, Currency());
    cashProZero(cdsConsume,
                {u"F_REBATE", u"F_CLIENTREBATE", u"F_CLIENTGOODSREBATE", u"F_PROMOTIONREBATE",
                 u"F_CHECKOUTREBATE", u"F_TICKETREBATE"},
                Currency(100));
    cdsConsume.FieldByName(u"F_USERID"_s)->SetAsString(gUserName);
    // A delay id makes the line an added clock that refers to the line it continues; both fields
    // are written together or not at all.
    if (!aDelayID.isEmpty()) {
        cdsConsume.FieldByName(u"F_DELAYID"_s)->SetAsString(aDelayID);
        cdsConsume.FieldByName(u"F_ISADDCLOCK"_s)->SetAsInteger(1);
    }
    cdsConsume.Post();
    return id;
}

// Adds the row with a full share of 100 and then has UpdateWorkerDeduct rebuild the text of the
// line. As a side effect cdsConsume ends up on line aConsumeID when that line exists.
QString TCashProLogic::AppendWorker(const QString& aConsumeID, const QString& aHeadShipID,
                                    const QString& aWorkerID, bool aIsNamed)
{
    const QString id = QString::number(ConsumeWorkerAutoID++);
    cdsConsumeWorker.Append();
    cdsConsumeWorker.FieldByName(u"F_ID"_s)->SetAsString(id);
    cdsConsumeWorker.FieldByName(u"F_CONSUMEID"_s)->SetAsString(aConsumeID);
    cdsConsumeWorker.FieldByName(u"F_RECEIVEID"_s)->SetAsString(ReceiveID());
    cdsConsumeWorker.FieldByName(u"F_HEADSHIPID"_s)->SetAsString(aHeadShipID);
    cdsConsumeWorker.FieldByName(u"F_WORKERID"_s)->SetAsString(aWorkerID);
    cdsConsumeWorker.FieldByName(u"F_ISNAMED"_s)->SetAsInteger(aIsNamed ? 1 : 0);
    cdsConsumeWorker.FieldByName(u"F_ISADDCLOCK"_s)->SetAsInteger(0);
    cdsConsumeWorker.FieldByName(u"F_MONEYFACTOR"_s)->SetAsCurrency(Currency(100));
    cdsConsumeWorker.FieldByName(u"F_DEDUCTFACTOR"_s)->SetAsCurrency(Currency());
    cdsConsumeWorker.FieldByName(u"F_DEDUCTTYPE"_s)->SetAsString(u"1"_s);
    cdsConsumeWorker.FieldByName(u"F_WALKTHROUGHINDEX"_s)->SetAsInteger(0);
    cdsConsumeWorker.FieldByName(u"F_ISSTOPWALKTHROUGH"_s)->SetAsInteger(0);
    cdsConsumeWorker.FieldByName(u"F_ENTERDATETIME"_s)->SetAsDateTime(Clock::now());
    cdsConsumeWorker.Post();
    // Must follow Post, since the text is built from the rows in the dataset and has to include
    // this one.
    UpdateWorkerDeduct(aConsumeID);
    return id;
}

// Rebuilds the whole text from the current rows instead of adding to the old one, so it can be
// called again after any change. Two technicians, the first named and the second with half the
// share, give "12+技师100%|15技师50%".
void TCashProLogic::UpdateWorkerDeduct(const QString& aConsumeID)
{
    QStringList entries;
    TClientDataSet rows;
    // The clone has its own position, so the walk leaves the current row of cdsConsumeWorker where
    // it was.
    rows.CloneCursor(&cdsConsumeWorker, true);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        if (rows.FieldByName(u"F_CONSUMEID"_s)->AsString() != aConsumeID)
            continue;
        const QString worker = rows.FieldByName(u"F_WORKERID"_s)->AsString();
        // A row with no technician chosen yet adds no entry; if no row has one, the text becomes
        // empty.
        if (worker.isEmpty())
            continue;
        const QString number = FindWorkerIDByArchivesID(worker);
        // The name column may be absent from the dataset, hence FindField and its null test; the
        // headship id stands in for a missing or empty name.
        const TField* headshipName = rows.FindField(u"F_HEADSHIPNAME"_s);
        QString headship = headshipName ? headshipName->AsString() : QString();
        if (headship.isEmpty())
            headship = rows.FieldByName(u"F_HEADSHIPID"_s)->AsString();
        // A technician without a number is shown by the id stored in the row.
        entries << (number.isEmpty() ? worker : number) +
                       (rows.FieldByName(u"F_ISNAMED"_s)->AsInteger() == 1 ? u"+"_s : QString()) +
                       headship + rows.FieldByName(u"F_MONEYFACTOR"_s)->AsCurrency().toString() +
                       u'%';
    }
    // Locate also moves cdsConsume to the line, which Edit then changes. An unknown line ends the
    // call with nothing written.
    if (!cdsConsume.Locate(u"F_ID"_s, OleVariant(aConsumeID)))
        return;
    cdsConsume.Edit();
    cdsConsume.FieldByName(u"F_WORKERDEDUCT"_s)->SetAsString(entries.join(u'|'));
    cdsConsume.Post();
}

bool TCashProLogic::HasChanges() const
{
    // The struct holds non-const pointers, so this const method needs the casts; the comparison
    // itself is the helper's.
    TCashProBillSets s;
    s.Receive = const_cast<TClientDataSet*>(&cdsReceive);
    s.Consume = const_cast<TClientDataSet*>(&cdsConsume);
    s.ConsumeWorker = const_cast<TClientDataSet*>(&cdsConsumeWorker);
    return TCashProFormHelper::HasChanges(s);
}

TCashProSaveResult TCashProLogic::SaveReceiveAndConsume()
{
    TCashProBillSets s = sets();
    return TCashProFormHelper::SaveReceiveAndConsume(s, IsCheckOut(), gShopID, ConsumeAutoID,
                                                     ConsumeWorkerAutoID);
}
