/*
 * Builds a private group of named datasets, either from the station's shared datasets or from
 * packets fetched from the server, and hands them to a report. Both fill routes put each dataset
 * in place by name, rewrite the technicians' headship ids into sortable ranks, point look-up
 * fields at their lists and finish by making the technicians a detail of the consumption lines.
 * The steps depend on their order: a refill replaces the dataset object, and the rank pass has to
 * see the technicians before they are tied to a line. Look-ups, the master link and report
 * bindings hold pointers to these objects, so they belong after the fill they refer to.
 */
#include "Kiv.CashBehavior.Print.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "Kiv.CashBehavior.Calc.h"
#include "SharedLookups.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueDataSets.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "proxies/CheckOutRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/TicketRuleClient.h"
#include "report/Report.h"

#include <map>

using namespace Qt::StringLiterals;

namespace {

// The set's datasets and the names the templates know them by.
const std::pair<const char16_t*, const char16_t*> kReportNames[] = {
    {u"cdsCheckOut", u"frDBDataSet1"},
    {u"cdsConsume", u"frDBDataSetConsume"},
    {u"cdsConsumeWorker", u"frDBDataSetConsumeWorker"},
    {u"cdsCheckoutPayment", u"frCheckoutPayMent"},
    {u"cdsTicket", u"frTicket"},
    {u"cdsMemberByTime", u"frDBDataSetMemberByTime"},
    {u"cdsVClientTicket", u"frDBDataSetClientTicket"},
    {u"cdsGoodsType1Sum", u"frDBDataSetGoodsType1Sum"},
    {u"cdsVCardType", nullptr},
    {u"cdsRoom", nullptr},
    {u"cdsHandBrand", nullptr},
    {u"cdsVGoods", nullptr},
    {u"cdsWorkerNameList", nullptr},
    {u"cdsReceive", nullptr},
    {u"cdsClient", nullptr},
};

// Reads the current record. A closed or empty dataset, a missing field and a NULL all come back as
// an empty string, so callers can pass the result on as an id without checking first.
QString psText(const TClientDataSet& aDs, const QString& aField)
{
    if (!aDs.Active() || aDs.IsEmpty())
        return {};
    const TField* f = aDs.FindField(aField);
    return f && !f->IsNull() ? f->AsString() : QString();
}

// Old rows and fields go before the packet comes in, so nothing of an earlier layout remains. A
// null packet leaves the dataset closed and without fields.
void psLoad(TClientDataSet& aDs, const OleVariant& aPacket)
{
    aDs.Close();
    aDs.ClearFields();
    if (!aPacket.isNull())
        aDs.SetData(aPacket);
}

// The sum is read as a field of the shared lines. No dataset, no rows, no such field or a NULL
// counts as zero, so the preview row can do its arithmetic on a bill without lines.
Currency psAggregate(TClientDataSet* aConsume, const QString& aField)
{
    if (!aConsume || !aConsume->Active() || aConsume->IsEmpty())
        return Currency();
    const TField* f = aConsume->FindField(aField);
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

} // namespace

// Owns the datasets and does the filling. The methods reach entries with sets.at(), which relies
// on the constructor having made an entry for each name in kReportNames.
struct TCheckoutPrintSet::Data
{
    std::map<QString, std::unique_ptr<TClientDataSet>> sets;

    // Puts a new dataset under the name and destroys the one that was there, so references from
    // DataSet() and look-up or master bindings to the old object are dead afterwards. With aLayout
    // the catalogue's fields are set up, if it knows the name; otherwise the dataset starts bare.
    TClientDataSet& fresh(const QString& aName, bool aLayout)
    {
        auto ds = std::make_unique<TClientDataSet>(aName);
        if (aLayout)
            if (const CatalogueDataSet* layout = Catalogue::instance().find(u"TCdsDSSM"_s, aName))
                setUpCatalogueDataSet(*ds, *layout);
        // The reference is taken before the move; ds is null afterwards.
        TClientDataSet& ref = *ds;
        sets[aName] = std::move(ds);
        return ref;
    }

    // The shared dataset's rows and change log in a copy of its own layout (a plain copy
    // when the shared one is laid out otherwise); an empty copy for a closed one.
    void copy(const QString& aName, TClientDataSet* aShared)
    {
        TClientDataSet& ds = fresh(aName, true);
        if (!aShared || !aShared->Active()) {
            // With a layout the dataset is opened with no rows, so its fields can still be found.
            // Without one it stays closed, and readers have to test Active().
            if (ds.FieldCount() > 0)
                ds.CreateDataSet();
            return;
        }
        try {
            ds.SetData(aShared->Data());
        } catch (const std::exception&) {
            // The dataset that refused the data is thrown away and a bare one takes its place. An
            // exception from this second attempt goes on to the caller.
            fresh(aName, false).SetData(aShared->Data());
        }
    }

    // A packet from the server in the shared dataset's own layout, so that its look-up and
    // calculated fields are there for the templates (a plain load when laid out otherwise).
    void load(const QString& aName, const OleVariant& aPacket)
    {
        TClientDataSet& ds = fresh(aName, true);
        if (aPacket.isNull()) {
            // A null packet thus ends as an open, empty dataset when there is a layout and as a
            // closed one when there is not; LoadFromServer tests for both.
            if (ds.FieldCount() > 0)
                ds.CreateDataSet();
            return;
        }
        try {
            ds.SetData(aPacket);
        } catch (const std::exception&) {
            psLoad(fresh(aName, false), aPacket);
        }
    }

    // Look-up fields show the copies where the set holds the list, else the shared lists.
    void bindLookups()
    {
        // Needs the targets to be in place already, since it stores pointers to the set's current
        // datasets.
        const Catalogue& cat = Catalogue::instance();
        for (auto& [name, ds] : sets) {
            const CatalogueDataSet* layout = cat.find(u"TCdsDSSM"_s, name);
            if (!layout)
                continue;
            for (const CatalogueField& f : layout->fields) {
                if (f.kind != CatalogueFieldKind::Lookup)
                    continue;
                // A dataset that fell back to the packet's own layout may lack the look-up field.
                TField* field = ds->FindField(f.name);
                if (!field)
                    continue;
                TClientDataSet* target = nullptr;
                // The set's own copy wins whatever module the layout names. Only then is the
                // module used, with an empty name meaning TCdsDSSM; if nothing is found, the
                // field's look-up is left as it was.
                if (auto it = sets.find(f.lookup.dataSet); it != sets.end())
                    target = it->second.get();
                else if (f.lookup.module.isEmpty() || f.lookup.module == u"TCdsDSSM"_s)
                    target = CdsDSSM ? CdsDSSM->FindDataSet(f.lookup.dataSet) : nullptr;
                else if (f.lookup.module == u"TBaseDSSM"_s)
                    target = BaseDSSM ? BaseDSSM->FindDataSet(f.lookup.dataSet) : nullptr;
                if (target)
                    field->SetLookupDataSet(target);
            }
        }
    }

    // Technicians sort by the rank of their headship, padded so that text order is number
    // order.
    void rankHeadships(bool aShowWorkerNumbers)
    {
        // Overwrites F_HEADSHIPID itself, so it may run only once per fill: a second pass would
        // search for the rank as if it were an id. It must also run before link(), because a
        // detail shows only the rows of the current consumption line and the others would be
        // skipped.
        TClientDataSet& workers = *sets.at(u"cdsConsumeWorker"_s);
        TField* headship = workers.FindField(u"F_HEADSHIPID"_s);
        TField* worker = workers.FindField(u"F_WORKERID"_s);
        TClientDataSet* headships = BaseDSSM ? BaseDSSM->cdsT_HEADSHIP : nullptr;
        if (!workers.Active() || !headship)
            return;
        // A cloned cursor does the searching, so Locate does not move the shared headship list.
        TClientDataSet ranks;
        if (headships && headships->Active())
            ranks.CloneCursor(headships, true);
        for (workers.First(); !workers.Eof(); workers.Next()) {
            const bool ranked =
                ranks.Active() && ranks.Locate(u"F_ID"_s, OleVariant(headship->AsString()));
            // Without a rank the id stays as it is; the row is still edited when the technician's
            // number has to be filled in.
            if (!ranked && !aShowWorkerNumbers)
                continue;
            workers.Edit();
            // Order index 3 becomes "0000000003" and 12 becomes "0000000012". Unpadded, "12" would
            // sort before "3" as text.
            if (ranked)
                headship->SetAsString(u"%1"_s.arg(ranks.FieldByName(u"F_ORDERINDEX"_s)->AsInteger(),
                                                  10, 10, QChar(u'0')));
            if (aShowWorkerNumbers && worker)
                worker->SetAsString(FindWorkerIDByArchivesID(worker->AsString()));
            workers.Post();
        }
    }

    // Ties technicians to lines by F_CONSUMEID = F_ID, so moving through cdsConsume selects the
    // technicians of the current line.
    void link()
    {
        TClientDataSet& consume = *sets.at(u"cdsConsume"_s);
        TClientDataSet& workers = *sets.at(u"cdsConsumeWorker"_s);
        // Index names are compared without regard to case and set in the spelling of the
        // definition. A dataset without that index, as after a plain load, keeps its order.
        auto useIndex = [](TClientDataSet& ds, const QString& aIndex) {
            for (const TIndexDef& def : ds.IndexDefs())
                if (def.Name.compare(aIndex, Qt::CaseInsensitive) == 0) {
                    ds.SetIndexName(def.Name);
                    return;
                }
        };
        useIndex(consume, u"cdsConsumeIndexF_RECEIVEID"_s);
        useIndex(workers, u"cdsConsumeWorkerIndex2"_s);
        // Closed datasets or ones lacking a key field are left unlinked.
        if (consume.Active() && workers.Active() && consume.FindField(u"F_ID"_s) &&
            workers.FindField(u"F_CONSUMEID"_s))
            workers.SetMasterSource(&consume, u"F_ID"_s, u"F_CONSUMEID"_s);
    }
};

// Every name gets a bare, closed dataset up front, so lookups by name succeed even before a fill
// or after one that stopped early.
TCheckoutPrintSet::TCheckoutPrintSet() : d(std::make_unique<Data>())
{
    for (const auto& [name, report] : kReportNames)
        d->fresh(QString::fromUtf16(name), false);
}

TCheckoutPrintSet::~TCheckoutPrintSet()
{
    // The details let go of their masters before the masters go.
    if (auto it = d->sets.find(u"cdsConsumeWorker"_s); it != d->sets.end())
        it->second->SetMasterSource(nullptr, QString(), QString());
}

// " 101  102 " gives '101','102': leading, trailing and doubled blanks add no entries, and an
// empty text gives an empty list.
QString TCheckoutPrintSet::QuotedReceiveIds(const QString& aReceiveIds)
{
    QStringList ids;
    for (const QString& id : aReceiveIds.split(u' ', Qt::SkipEmptyParts))
        ids << u"'"_s + id + u"'"_s;
    return ids.join(u',');
}

// A name outside kReportNames throws std::out_of_range. The reference lasts until that name is
// filled again.
TClientDataSet& TCheckoutPrintSet::DataSet(const QString& aName) const
{
    return *d->sets.at(aName);
}

void TCheckoutPrintSet::CopyFromBill()
{
    d->copy(u"cdsVCardType"_s, CdsDataSet(&TCdsDSSM::cdsVCardType));
    TClientDataSet* checkout = CdsDataSet(&TCdsDSSM::cdsCheckOut);
    TClientDataSet* consume = TCashBaseBehavior::ConsumeCds();
    // A missing, closed or empty shared checkout all lead to the preview row.
    if (checkout && checkout->Active() && !checkout->IsEmpty()) {
        d->copy(u"cdsCheckOut"_s, checkout);
    } else {
        TClientDataSet& row = d->fresh(u"cdsCheckOut"_s, true);
        row.CreateDataSet();
        row.Append();
        row.FieldByName(u"F_ID"_s)->SetAsString(u"新增"_s);
        row.FieldByName(u"F_DATETIME"_s)->SetAsDateTime(Clock::now());
        row.FieldByName(u"F_TYPE"_s)->SetAsString(u"预览"_s);
        row.FieldByName(u"F_USERID"_s)->SetAsString(gUserName);
        row.FieldByName(u"F_ISDATAUPLOAD"_s)->SetAsInteger(0);
        if (!gShopID.isEmpty())
            row.FieldByName(u"F_SHOPID"_s)->SetAsString(gShopID);
        // Taken from the shared lines, as the set's own cdsConsume is not copied until further
        // down.
        const Currency consumed = psAggregate(consume, u"F_TotalReceivablesum"_s);
        const Currency rebate = psAggregate(consume, u"F_TotalRebateMoney"_s);
        row.FieldByName(u"F_CONSUME"_s)->SetAsCurrency(consumed);
        row.FieldByName(u"F_REBATEMONEY"_s)->SetAsCurrency(rebate);
        row.FieldByName(u"F_GATHERINGSUM"_s)->SetAsCurrency(consumed);
        auto money = [&](const char16_t* aField) {
            const TField* f = row.FindField(QString::fromUtf16(aField));
            return f && !f->IsNull() ? f->AsCurrency() : Currency();
        };
        // The amount due is consumption less rebate, deposit, tickets and odd amount, with NULL
        // fields counting as zero. With 300 consumed, a rebate of 20 and the rest unset it is 280,
        // while F_GATHERINGSUM stays 300.
        row.FieldByName(u"F_GATHERING"_s)
            ->SetAsCurrency(consumed - rebate - money(u"F_EARNEST") - money(u"F_TICKET") -
                            money(u"F_ODDMENT"));
        row.Post();
    }
    d->copy(u"cdsRoom"_s, CdsDataSet(&TCdsDSSM::cdsRoom));
    d->copy(u"cdsHandBrand"_s, CdsDataSet(&TCdsDSSM::cdsHandBrand));
    d->copy(u"cdsVGoods"_s, CdsDataSet(&TCdsDSSM::cdsVGoods));
    d->copy(u"cdsWorkerNameList"_s, CdsDataSet(&TCdsDSSM::cdsWorkerNameList));
    d->copy(u"cdsReceive"_s, TCashBaseBehavior::ReceiveCds());
    d->copy(u"cdsConsume"_s, consume);
    // copy() passes on only the data, so the filter is carried over separately; the receipt then
    // hides the same lines as the bill on screen.
    if (consume && consume->Active()) {
        TClientDataSet& lines = DataSet(u"cdsConsume"_s);
        lines.SetFilter(consume->Filter());
        lines.SetFiltered(consume->Filtered());
    }
    d->copy(u"cdsClient"_s, CdsDataSet(&TCdsDSSM::cdsClient));
    d->copy(u"cdsConsumeWorker"_s, TCashBaseBehavior::ConsumeWorkerCds());
    // Technician ids are kept here; only the headships are turned into ranks.
    d->rankHeadships(false);
    d->copy(u"cdsMemberByTime"_s, CdsDataSet(&TCdsDSSM::cdsMemberByTime));
    TClientDataSet& clientTickets = d->fresh(u"cdsVClientTicket"_s, false);
    // This one is fetched from the server even for a local bill. The checkout must be in the set
    // by now, as it supplies the member id, which is empty when there is none.
    psLoad(clientTickets, TTicketRuleClient().GetClientTicketByClientId(
                              psText(DataSet(u"cdsCheckOut"_s), u"F_CLIENTID"_s)));
    d->copy(u"cdsTicket"_s, TCashBaseBehavior::TicketCloneCds());
    d->copy(u"cdsCheckoutPayment"_s, CdsDataSet(&TCdsDSSM::cdsCheckoutPayment));
    // The sums the receipt worked out on the bill just before.
    d->copy(u"cdsGoodsType1Sum"_s, CdsDataSet(&TCdsDSSM::cdsGoodsType1Sum));
    d->bindLookups();
    d->link();
}

bool TCheckoutPrintSet::LoadFromServer(const QString& aCheckOutID, const QString& aReceiveIds,
                                       const std::function<void(const QString&)>& aStep)
{
    // Calling an empty std::function would throw, so a caller that passes no aStep is simply not
    // told.
    const auto step = [&aStep](const QString& aText) {
        if (aStep)
            aStep(aText);
    };
    step(u"准备卡类型数据..."_s);
    d->copy(u"cdsVCardType"_s, CdsDataSet(&TCdsDSSM::cdsVCardType));
    step(u"准备账单数据..."_s);
    // Loaded ahead of the bill's data because the member and the bill ids for the later requests
    // come from this row.
    d->load(u"cdsCheckOut"_s, TCheckOutRuleClient().GetLocalById(aCheckOutID));
    const TClientDataSet& checkout = DataSet(u"cdsCheckOut"_s);
    // Stops before any further request. The card types are already copied, but nothing has been
    // bound or linked.
    if (!checkout.Active() || checkout.IsEmpty())
        return false;
    const QString member = psText(checkout, u"F_CLIENTID"_s);
    // A list passed by the caller is used as it stands, so it must already be quoted; only the
    // checkout's own blank-separated ids are converted.
    const QString ids =
        aReceiveIds.isEmpty() ? QuotedReceiveIds(psText(checkout, u"F_RECEIVEID"_s)) : aReceiveIds;
    // The lists the look-ups read: the station's own.
    step(u"准备房间数据..."_s);
    d->copy(u"cdsRoom"_s, CdsDataSet(&TCdsDSSM::cdsRoom));
    step(u"准备手牌数据..."_s);
    d->copy(u"cdsHandBrand"_s, CdsDataSet(&TCdsDSSM::cdsHandBrand));
    step(u"准备项目数据..."_s);
    d->copy(u"cdsVGoods"_s, CdsDataSet(&TCdsDSSM::cdsVGoods));
    step(u"准备员工数据..."_s);
    d->copy(u"cdsWorkerNameList"_s, CdsDataSet(&TCdsDSSM::cdsWorkerNameList));
    step(u"准备接待单数据..."_s);
    d->load(u"cdsReceive"_s, TReceiveRuleClient().GetByIDs(ids));
    TConsumeRuleClient consume;
    step(u"准备消费数据..."_s);
    d->load(u"cdsConsume"_s, consume.GetLocalCheckOutConsumeByReceiveIds(ids));
    {
        step(u"准备会员数据..."_s);
        TClientRuleClient clients;
        d->load(u"cdsClient"_s, clients.GetByID(member));
        d->load(u"cdsMemberByTime"_s, clients.GetMemberByTimeByID(member));
    }
    step(u"准备员工项目数据..."_s);
    d->load(u"cdsConsumeWorker"_s, consume.GetLocalCheckOutConsumeWorkerByReceiveIds(ids));
    step(u"按职务顺序处理数据..."_s);
    // Here technician ids are replaced by the numbers FindWorkerIDByArchivesID returns, for rows
    // without a known headship too.
    d->rankHeadships(true);
    step(u"准备结账方式数据..."_s);
    d->load(u"cdsCheckoutPayment"_s,
            TCheckOutRuleClient().GetLocalCheckoutPaymentByCheckoutId(aCheckOutID));
    {
        step(u"准备消费券数据..."_s);
        TTicketRuleClient tickets;
        d->load(u"cdsTicket"_s, tickets.GetByCheckOutIdLocal(aCheckOutID));
        d->load(u"cdsVClientTicket"_s, tickets.GetClientTicketByClientId(member));
    }
    // Done before the sums below, which read cdsConsume, so its look-up fields are already bound
    // by then.
    d->bindLookups();
    // The stored checkout's own lines by goods subtype, not the cashier's bill of the moment.
    TCashCalcBehavior::CalcGoodsType1Sum(d->fresh(u"cdsGoodsType1Sum"_s, true),
                                         &DataSet(u"cdsConsume"_s));
    d->link();
    return true;
}

// Both names lead to the same dataset and so share one cursor. The report receives pointers into
// the set, so bind after filling: a later fill replaces the objects.
void TCheckoutPrintSet::Bind(TReport& aReport) const
{
    for (const auto& [name, report] : kReportNames) {
        TClientDataSet* ds = d->sets.at(QString::fromUtf16(name)).get();
        aReport.BindDataSet(QString::fromUtf16(name), ds);
        if (report)
            aReport.BindDataSet(QString::fromUtf16(report), ds);
    }
}

// The comparison is exact, including case. An unknown name also gives an empty text, so the result
// does not tell it from a dataset without a report name.
QString TCheckoutPrintSet::ReportName(const QString& aDataSetName)
{
    for (const auto& [name, report] : kReportNames)
        if (report && aDataSetName == QStringView(name))
            return QString::fromUtf16(report);
    return {};
}

QList<std::pair<QString, QString>> TCheckoutPrintSet::Payments() const
{
    QList<std::pair<QString, QString>> rows;
    TClientDataSet& payments = DataSet(u"cdsCheckoutPayment"_s);
    if (!payments.Active())
        return rows;
    // The walk uses a cloned cursor, which leaves the position of the set's own dataset alone.
    TClientDataSet walk;
    walk.CloneCursor(&payments, true);
    // One pair per row, with repeated payment types kept apart; a NULL type or amount becomes an
    // empty text.
    for (walk.First(); !walk.Eof(); walk.Next())
        rows.append({psText(walk, u"F_TYPE"_s), psText(walk, u"F_GATHERING"_s)});
    return rows;
}
