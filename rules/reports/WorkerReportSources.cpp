#include "WorkerReportSources.h"
#include "Kiv.Logger.h"

#include "MoneyRounding.h"
#include "ParameterRecord.h"
#include "dataset/ClientDataSet.h"
#include "proxies/WorkerRuleClient.h"

#include <QTime>

using namespace Qt::StringLiterals;

namespace worker_report {

QStringList SplitIds(const QString& aText)
{
    QStringList out;
    for (const QString& piece : aText.split(u',')) {
        QString id = piece.trimmed();
        if (id.size() >= 2 && id.startsWith(u'\'') && id.endsWith(u'\''))
            id = id.mid(1, id.size() - 2).replace(u"''"_s, u"'"_s);
        if (!id.isEmpty())
            out << id;
    }
    return out;
}

QString Quoted(const QString& aId)
{
    QString text = aId;
    return u'\'' + text.replace(u"'"_s, u"''"_s) + u'\'';
}

QString WorkerPart(const QString& aField, const QString& aInWord, const QString& aValue)
{
    const QStringList ids = SplitIds(aValue);
    if (ids.isEmpty())
        return {};
    if (!aValue.contains(u',')) {
        return aField + u" = "_s + Quoted(ids.first());
    }
    QStringList quoted;
    for (const QString& id : ids)
        quoted << Quoted(id);
    return aField + u' ' + aInWord + u" ("_s + quoted.join(u',') + u')';
}

namespace {

quint64 dayKey(int aWorker, const QDate& aDay)
{
    return (quint64(quint32(aWorker)) << 32) | quint32(aDay.isValid() ? aDay.toJulianDay() : 0);
}

} // namespace

Source::Source(const OleVariant& aPacket, Kind aKind, int aDeductOddmentType)
{
    TClientDataSet ds;
    ds.SetData(aPacket);
    ds.Open();
    const TField* worker = ds.FieldByName(u"F_SHOWWORKERID");
    const TField* day = ds.FieldByName(u"F_DATE");
    const TField* count = nullptr;
    const TField* money = nullptr;
    const TField* deduct = nullptr;
    switch (aKind) {
    case Kind::Clocks:
        count = ds.FieldByName(u"f_amount");
        money = ds.FieldByName(u"f_MONEY");
        deduct = ds.FieldByName(u"F_DEDUCT");
        break;
    case Kind::CardSales:
        money = ds.FieldByName(u"F_MONEY");
        deduct = ds.FieldByName(u"F_DEDUCT");
        break;
    case Kind::Satisfaction:
        money = ds.FieldByName(u"F_SATISFIEDMONEY");
        count = ds.FieldByName(u"F_SATISFIEDTIME");
        break;
    }
    m_rows.reserve(ds.RecordCount());
    for (ds.First(); !ds.Eof(); ds.Next()) {
        SourceRow r;
        r.worker = worker->AsString().trimmed();
        r.day = day->IsNull() ? QDate() : day->AsDateTime().toDateTime().date();
        if (count)
            r.count = count->AsInteger();
        if (money)
            r.money = money->AsCurrency();
        if (deduct)
            r.deduct = aKind == Kind::CardSales
                           ? RoundMoneyByMode(aDeductOddmentType, deduct->AsCurrency())
                           : deduct->AsCurrency();
        const int at = int(m_rows.size());
        auto index = m_workerIndex.constFind(r.worker);
        if (index == m_workerIndex.cend()) {
            index = m_workerIndex.insert(r.worker, int(m_byWorker.size()));
            m_byWorker.append(QList<int>());
        }
        m_byWorker[*index] << at;
        m_byDay[dayKey(*index, r.day)] << at;
        m_rows << r;
    }
}

QList<const SourceRow*> Source::Of(const QString& aWorker) const
{
    QList<const SourceRow*> out;
    const auto index = m_workerIndex.constFind(aWorker.trimmed());
    if (index == m_workerIndex.cend())
        return out;
    for (const int i : m_byWorker[*index])
        out << &m_rows[i];
    return out;
}

QList<const SourceRow*> Source::Of(const QString& aWorker, const QDate& aDay) const
{
    QList<const SourceRow*> out;
    const auto index = m_workerIndex.constFind(aWorker.trimmed());
    if (index == m_workerIndex.cend())
        return out;
    const auto rows = m_byDay.constFind(dayKey(*index, aDay));
    if (rows == m_byDay.cend())
        return out;
    for (const int i : *rows)
        out << &m_rows[i];
    return out;
}

Sources FetchSources(const QString& aStart, const QString& aEnd, const QString& aStartTime,
                     const QString& aEndTime, const QString& aShopId, const QString& aWorkerID,
                     bool aSelectModel)
{
    const int late = GetShopWorkerQueueParameter().JiShiChaZhongShiJian;
    const bool smallIsNamed = gSystemParameter.IsSmallGoodsIsNamed;
    const int odd = gSystemParameter.DeductOddmentType;
    TWorkerRuleClient rule;
    const OleVariant cards = rule.GetWorkerSuppleMent(aStart, aEnd, aStartTime, aEndTime, aShopId,
                                                      aWorkerID, QString(), aSelectModel);
    const OleVariant rotation = rule.GetWorkerService(aStart, aEnd, aStartTime, aEndTime, aShopId,
                                                      aWorkerID, late, aSelectModel, smallIsNamed);
    const OleVariant requested = rule.GetWorkerServiceNamed(
        aStart, aEnd, aStartTime, aEndTime, aShopId, aWorkerID, late, aSelectModel, smallIsNamed);
    const OleVariant goods = rule.GetWorkerGoods(aStart, aEnd, aStartTime, aEndTime, aShopId,
                                                 aWorkerID, late, aSelectModel);
    const OleVariant satisfied = rule.GetWorkerSatisfied(aStart, aEnd, aStartTime, aEndTime,
                                                         aShopId, aWorkerID, late, aSelectModel);
    using K = Source::Kind;
    return {Source(rotation, K::Clocks, odd), Source(requested, K::Clocks, odd),
            Source(goods, K::Clocks, odd), Source(cards, K::CardSales, odd),
            Source(satisfied, K::Satisfaction, odd)};
}

void LoadWorkerList(TClientDataSet& oList, const QString& aShopId, const QString& aWorkerID,
                    bool aSelectModel, bool aDimission)
{
    const OleVariant rows = TWorkerRuleClient().GetVByShopID(aSelectModel ? aShopId : QString());
    oList.Close();
    oList.SetData(rows);
    oList.Open();
    if (aWorkerID.isEmpty() && !aDimission) {
        oList.SetFilter(u"f_state <> "_s + Quoted(u"离职"_s));
        oList.SetFiltered(true);
    }
}

QStringList ShopIds(const QString& aShopId)
{
    return SplitIds(aShopId);
}

QList<Worker> WalkWorkers(TClientDataSet& aList, const QString& aWorkerID, bool aSelectModel,
                          const QString& aShopId, const Sources& aSources)
{
    const QStringList shops = ShopIds(aShopId);
    const TField* id = aList.FieldByName(u"F_ID");
    const TField* shop = aList.FieldByName(u"F_SHOPID");
    const TField* archive = aList.FindField(u"F_ARCHIVESID");
    const TField* salary = aList.FindField(u"F_SALARY");
    QList<Worker> out;
    for (aList.First(); !aList.Eof(); aList.Next()) {
        const QString worker = id->AsString().trimmed();
        if (!aWorkerID.isEmpty()) {
            if (worker != aWorkerID.trimmed())
                continue;
        } else if (!aSelectModel && !shops.contains(shop->AsString().trimmed())) {
            // A worker of another shop only where his clocks, goods or card sales name him.
            if (!aSources.rotation.Names(worker) && !aSources.requested.Names(worker) &&
                !aSources.goods.Names(worker) && !aSources.cards.Names(worker))
                continue;
        }
        out << Worker{worker,
                      shop->AsString().trimmed(),
                      aList.FieldByName(u"F_NAME")->AsString(),
                      aList.FieldByName(u"F_STATE")->AsString(),
                      aList.FieldByName(u"F_HEADSHIPNAME")->AsString(),
                      archive ? archive->AsString() : QString(),
                      salary ? salary->Value() : OleVariant()};
    }
    return out;
}

QString WorkerIdList(TClientDataSet& aList)
{
    QStringList ids;
    const TField* id = aList.FieldByName(u"F_ID");
    for (aList.First(); !aList.Eof(); aList.Next())
        ids << Quoted(id->AsString());
    return ids.join(u',');
}

void Refresh(TClientDataSet& aResult, const QString& aShopId, const QString& aWorkerID,
             bool aSelectModel, bool aDimission, bool aNoYEJI, bool aSelectDB,
             const std::function<void(TClientDataSet& aList)>& aBuild)
{
    QString workers = aWorkerID;
    if (aSelectDB || !aResult.Active()) {
        TClientDataSet list;
        LoadWorkerList(list, aShopId, aWorkerID, aSelectModel, aDimission);
        aBuild(list);
    } else if (aWorkerID.isEmpty()) {
        TClientDataSet list;
        LoadWorkerList(list, aShopId, aWorkerID, aSelectModel, aDimission);
        workers = WorkerIdList(list);
    }
    aResult.SetFiltered(false);
    aResult.SetFilter(QString());
    QString filter = WorkerPart(u"F_WORKERID"_s, u"IN"_s, workers);
    if (!aNoYEJI) {
        if (!filter.isEmpty())
            filter += u" AND "_s;
        filter += u"(f_serverMONEY <> 0 or f_NOserverMONEY <> 0 or f_GoodMONEY <> 0 or "
                  u"F_SUPPLEMENT <> 0 or f_GoodDeduct <> 0 or F_SERVENAMEDEDUCT <> 0 or "
                  u"F_SERVEDEDUCT <> 0 or F_SUPPLEMENTDEDUCT <> 0)"_s;
    }
    if (!filter.isEmpty()) {
        aResult.SetFilter(filter);
        aResult.SetFiltered(true);
    }
}

void Relayout(TClientDataSet& aResult, const TFieldDefList& aFields)
{
    aResult.Close();
    aResult.SetFiltered(false);
    aResult.SetFilter(QString());
    aResult.SetIndexFieldNames(QString());
    aResult.ClearFields();
    aResult.FieldDefs() = aFields;
    aResult.CreateDataSet();
}

TFieldDef FieldDefOf(const QString& aName, TFieldType aType, int aSize)
{
    TFieldDef d;
    d.Name = aName;
    d.DataType = aType;
    d.Size = aSize;
    return d;
}

void Relayout(TClientDataSet& aResult, std::span<const FieldSpec> aFields)
{
    TFieldDefList defs;
    for (const FieldSpec& f : aFields)
        defs.push_back(FieldDefOf(QString::fromUtf16(f.name), f.type, f.size));
    Relayout(aResult, defs);
}

void SetLabels(TClientDataSet& aResult, std::span<const FieldSpec> aFields)
{
    for (const FieldSpec& f : aFields)
        if (f.label)
            aResult.FieldByName(QStringView(f.name))->SetDisplayLabel(QString::fromUtf16(f.label));
}

void AddMoney(TField& aField, Currency aAmount)
{
    aField.SetAsCurrency((aField.IsNull() ? Currency() : aField.AsCurrency()) + aAmount);
}

void AddCount(TField& aField, int aCount)
{
    if (aField.DataType() == ftInteger)
        aField.SetAsInteger((aField.IsNull() ? 0 : aField.AsInteger()) + aCount);
    else
        AddMoney(aField, Currency(aCount));
}

void AddSums(TClientDataSet& aRow, const Sources& aSources,
             const std::function<QList<const SourceRow*>(const Source&)>& aRowsOf)
{
    struct Kind
    {
        const Source& source;
        const char16_t *count, *money, *deduct;
    };
    const Kind kinds[] = {
        {aSources.rotation, u"F_SERVETIMES", u"f_NOserverMONEY", u"F_SERVEDEDUCT"},
        {aSources.requested, u"F_SERVENAMETIMES", u"f_serverMONEY", u"F_SERVENAMEDEDUCT"},
        {aSources.goods, u"f_GoodAmount", u"f_GoodMONEY", u"f_GoodDeduct"},
        {aSources.cards, nullptr, u"F_SUPPLEMENT", u"F_SUPPLEMENTDEDUCT"},
        {aSources.satisfaction, u"F_SATISFIEDTIME", u"F_SATISFIEDMONEY", nullptr},
    };
    for (const Kind& k : kinds) {
        for (const SourceRow* r : aRowsOf(k.source)) {
            if (k.count)
                AddCount(*aRow.FieldByName(QStringView(k.count)), r->count);
            AddMoney(*aRow.FieldByName(QStringView(k.money)), r->money);
            if (k.deduct)
                AddMoney(*aRow.FieldByName(QStringView(k.deduct)), r->deduct);
        }
    }
}

void AddPeriodSums(TClientDataSet& aRow, const Sources& aSources, const QString& aWorker)
{
    AddSums(aRow, aSources, [&aWorker](const Source& s) { return s.Of(aWorker); });
    // Salary, rewards and satisfaction money are no commission.
    Currency total;
    for (const char16_t* f :
         {u"F_SUPPLEMENTDEDUCT", u"f_GoodDeduct", u"F_SERVEDEDUCT", u"F_SERVENAMEDEDUCT"})
        total += aRow.FieldByName(QStringView(f))->AsCurrency();
    aRow.FieldByName(u"F_TotalDUCT")->SetAsCurrency(total);
}

void AddDaySums(TClientDataSet& aRow, const Sources& aSources, const QString& aWorker,
                const QDate& aDay)
{
    AddSums(aRow, aSources, [&](const Source& s) { return s.Of(aWorker, aDay); });
}

QString DateTimeText(TDateTime aAt)
{
    return aAt.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
}

QList<QDate> BusinessDays(TDateTime aStart, TDateTime aEnd, const QString& aBusinessStartTime)
{
    QTime dayStart;
    for (const QString& f : {u"HH:mm:ss"_s, u"H:mm:ss"_s, u"HH:mm"_s}) {
        dayStart = QTime::fromString(aBusinessStartTime.trimmed(), f);
        if (dayStart.isValid())
            break;
    }
    const auto dayOf = [&dayStart](TDateTime aAt) {
        const QDateTime at = aAt.toDateTime();
        return dayStart.isValid() && at.time() < dayStart ? at.date().addDays(-1) : at.date();
    };
    QList<QDate> days;
    const QDate last = dayOf(aEnd);
    for (QDate d = dayOf(aStart); d.isValid() && d <= last; d = d.addDays(1))
        days << d;
    return days;
}

QString DayText(const QDate& aDay)
{
    return aDay.toString(u"yyyy-MM-dd"_s);
}

DisabledControls::DisabledControls(TClientDataSet& aDataSet) : m_dataSet(aDataSet)
{
    m_dataSet.DisableControls();
}

DisabledControls::~DisabledControls()
{
    // The views' refresh must not leave a destructor.
    try {
        m_dataSet.EnableControls();
    } catch (const std::exception& e) {
        // Only the views' refresh is lost, never a row.
        TKivLogger::LogException(e, u"DisabledControls"_s);
    }
}

} // namespace worker_report
