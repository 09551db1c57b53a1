/*
 * Holds the rules behind the clock query windows: how a row's minutes are worked out, which rows
 * stay when only the last clock is wanted, and whether a clock may change its type and with how
 * many turns. LoadWithMinutes fills a dataset and runs StatisticsMinutes or DetailMinutes over its
 * rows. The display handlers and ApplyLastClock come after it, because a load rebuilds the fields
 * and clears the filter. The remaining functions depend on their arguments alone.
 */
#include "WorkerQueueQueryLogic.h"

#include "KivDeskRoutines.h"
#include "SharedLookups.h"
#include "WorkerQueueStatisticsRule.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacket.h"

#include <QHash>

#include <algorithm>

#include <cmath>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace WorkerQueueQuery {
namespace {

// A moment of value 0 stands for unset, which is how wqqMoment hands on a null or absent field.
bool wqqSet(const TDateTime& aMoment)
{
    return aMoment.value() != 0;
}

// Cuts toward zero, so 59.9 counts as 59, and 0.9 as 0, which fails the one minute minimum of both
// calculations.
int wqqWhole(double aValue)
{
    return int(std::trunc(aValue));
}

const QString kReal = u"F_REALYMinutes"_s;
const QString kGlom = u"F_GlomMinutes"_s;
const QString kAnswer = u"F_XIANGYINGSHICHANG"_s;

TDateTime wqqMoment(const TClientDataSet& aRow, const QString& aName)
{
    const TField* f = aRow.FindField(aName);
    return f && !f->IsNull() ? f->AsDateTime() : TDateTime();
}

double wqqNumber(const TClientDataSet& aRow, const QString& aName)
{
    const TField* f = aRow.FindField(aName);
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

// An internally calculated field stores its value with the row, which is what lets LoadWithMinutes
// write it once and other cursors read it.
TFieldDef wqqCalc(const QString& aName, const QString& aLabel)
{
    TFieldDef d;
    d.Name = aName;
    d.DataType = ftInteger;
    d.FieldKind = fkInternalCalc;
    d.DisplayLabel = aLabel;
    return d;
}

// No value becomes null and not 0, so the cell stays empty and a sum is not given a false zero.
void wqqPut(TField* aField, const std::optional<int>& aValue)
{
    if (!aField)
        return;
    if (aValue)
        aField->SetAsInteger(*aValue);
    else
        aField->Clear();
}

} // namespace

// A nominal 60 from 10:00 to 10:50 with a delay of 5 gives Real 45 and Glom 15. If the delay
// exceeds the time worked, Real is negative and Glom stays empty. Answer needs only Plan and Out,
// so a clock still running can have it.
TClockMinutes StatisticsMinutes(const TClockTimes& t)
{
    TClockMinutes m;
    if (wqqWhole(t.StartTimes) < 1)
        return m;
    if (wqqSet(t.Start) && wqqSet(t.End)) {
        m.Real = DiffMinutes(0, t.Start, t.End) - t.Delay;
        if (*m.Real >= 0)
            m.Glom = wqqWhole(t.StartTimes) - *m.Real;
    }
    if (wqqSet(t.Plan) && wqqSet(t.Out))
        m.Answer = DiffMinutes(0, t.Plan, t.Out);
    return m;
}

// A nominal 60 from 10:00 to 11:10 gives Real 70 and Glom -10, which IsGlomRed leaves unmarked.
TClockMinutes DetailMinutes(const TClockTimes& t)
{
    TClockMinutes m;
    if (wqqWhole(t.StartTimes) < 1 || !wqqSet(t.Start) || !wqqSet(t.End))
        return m;
    m.Real = DiffMinutes(0, t.Start, t.End);
    m.Glom = wqqWhole(t.StartTimes) - *m.Real;
    return m;
}

void LoadWithMinutes(TClientDataSet& ds, const OleVariant& aData, TMinutesKind aKind)
{
    // Checked before the dataset is touched, so an answer that is no packet leaves the earlier
    // rows and fields in place when this throws.
    const std::shared_ptr<const DataPacket> packet = aData.packet();
    if (!packet)
        throw std::runtime_error("not a packet");
    const bool statistics = aKind == TMinutesKind::Statistics;
    QList<TFieldDef> calc{wqqCalc(kReal, u"上钟(分)"_s), wqqCalc(kGlom, u"偷钟(分)"_s)};
    if (statistics)
        calc << wqqCalc(kAnswer, u"响应时间"_s);
    ds.Close();
    ds.SetFiltered(false);
    ds.SetFilter(QString());
    ds.ClearFields();
    for (const TFieldDef& def : packet->fields()) {
        // Names are compared without regard to case, so a packet column spelled F_GLOMMINUTES also
        // gives way to the calculated one and no name is added twice.
        const bool calculated = std::any_of(calc.cbegin(), calc.cend(), [&](const TFieldDef& c) {
            return c.Name.compare(def.Name, Qt::CaseInsensitive) == 0;
        });
        if (!calculated)
            ds.AddField(def);
    }
    for (const TFieldDef& c : std::as_const(calc))
        ds.AddField(c);
    // The field list has to be complete before the data goes in, since the calculated fields are
    // not taken from the packet.
    ds.SetData(aData);
    const bool logging = ds.LogChanges();
    // The minutes written below are derived and not edits, so they stay out of the change log; the
    // former setting returns after the loop.
    ds.SetLogChanges(false);
    TField* real = ds.FieldByName(kReal);
    TField* glom = ds.FieldByName(kGlom);
    TField* answer = statistics ? ds.FieldByName(kAnswer) : nullptr;
    const TField* delay = ds.FindField(u"F_DELAY");
    for (ds.First(); !ds.Eof(); ds.Next()) {
        TClockTimes t;
        t.StartTimes = wqqNumber(ds, u"F_STARTTIMES"_s);
        t.Start = wqqMoment(ds, u"F_STARTDATETIME"_s);
        t.End = wqqMoment(ds, u"F_ENDDATETIME"_s);
        const TClockMinutes m = statistics ? [&] {
            t.Delay = delay && !delay->IsNull() ? delay->AsInteger() : 0;
            t.Plan = wqqMoment(ds, u"F_STARTTIMEBYPLAN"_s);
            t.Out = wqqMoment(ds, u"F_OUTDATETIME"_s);
            return StatisticsMinutes(t);
        }()
                                           : DetailMinutes(t);
        // Nothing to show for this row: its calculated fields stay null and it is not put into
        // edit mode.
        if (!m.Real && !m.Glom && !m.Answer)
            continue;
        ds.Edit();
        wqqPut(real, m.Real);
        wqqPut(glom, m.Glom);
        if (answer)
            wqqPut(answer, m.Answer);
        ds.Post();
    }
    ds.SetLogChanges(logging);
    ds.First();
}

void ShowIdsByNumber(TClientDataSet& aRows)
{
    const std::pair<const char16_t*, QString (*)(const QString&)> shown[] = {
        {u"F_HANDBRANDID", &GetHandBrandShowIDByID}, {u"F_ROOMID", &GetRoomShowIDByID}};
    for (const auto& [name, lookup] : shown) {
        TField* f = aRows.FindField(QStringView(name));
        if (!f)
            continue;
        // Changes the shown text only. The lookup is captured by value because the table it comes
        // from ends with this function, while the handler stays on the field.
        f->OnGetText = [lookup](TField& aField, QString& aText, bool) {
            aText = aField.IsNull() ? QString() : lookup(aField.AsString());
        };
    }
}

QString QueueStateName(const QString& aQueueState)
{
    static const QHash<QString, QString> names{{u"2"_s, u"排钟"_s},
                                               {u"3"_s, u"点钟"_s},
                                               {u"6"_s, u"加钟"_s},
                                               {u"7"_s, u"选钟"_s}};
    // Blanks around the code are ignored for the lookup, but an unknown code comes back exactly as
    // it was passed.
    return names.value(aQueueState.trimmed(), aQueueState);
}

void ShowQueueStateNames(TClientDataSet& aRows)
{
    if (TField* f = aRows.FindField(u"F_QUEUESTATE"))
        f->OnGetText = [](TField& aField, QString& aText, bool) {
            aText = QueueStateName(aField.AsString());
        };
}

bool IsGlomRed(const std::optional<int>& aGlom)
{
    return aGlom && *aGlom > 0;
}

QString Quoted(const QString& aValue)
{
    QString q = aValue;
    q.replace(u'\'', u"''"_s);
    return u'\'' + q + u'\'';
}

QString WorkerFilter(const QString& aArchivesId)
{
    return aArchivesId.isEmpty() ? QString() : Quoted(aArchivesId);
}

// If one technician has row 1 at 10:00 and row 2 at 12:00, and another has only row 3, the result
// is F_ID in ('2','3').
QString LastClockFilter(TClientDataSet& aRows)
{
    struct Last {
        QString id;
        double start = 0;
    };
    QHash<QString, Last> latest;
    QStringList order; // technicians in the order first met, for a stable filter text
    const bool filtered = aRows.Filtered();
    // An active filter would hide rows from the comparison, so it is off during the walk and
    // restored after it. The cursor ends on the first row, not where it stood.
    aRows.SetFiltered(false);
    for (aRows.First(); !aRows.Eof(); aRows.Next()) {
        const QString worker = aRows.FieldByName(u"F_WORKERID")->AsString();
        if (aRows.FieldByName(u"F_SHOWWORKERID")->AsString().isEmpty() ||
            TWorkerQueueStatisticsRule::IsPlaceholder(worker))
            continue;
        const QString id = aRows.FieldByName(u"F_ID")->AsString();
        // A row without a start time counts as 0, so it is kept only while the technician has no
        // row with a later start.
        const double start = wqqMoment(aRows, u"F_STARTDATETIME"_s).value();
        auto it = latest.find(worker);
        if (it == latest.end()) {
            latest.insert(worker, {id, start});
            order << worker;
        } else if (start > it->start) {
            *it = {id, start};
        }
    }
    aRows.SetFiltered(filtered);
    aRows.First();
    if (order.isEmpty())
        return {};
    QStringList ids;
    for (const QString& w : std::as_const(order))
        ids << Quoted(latest.value(w).id);
    return u"F_ID in ("_s + ids.join(u',') + u')';
}

void ApplyLastClock(TClientDataSet& aRows, bool aOnlyLastOne)
{
    // The old filter goes first in either case, since its ids were chosen from the rows as they
    // were then.
    aRows.SetFiltered(false);
    aRows.SetFilter(QString());
    if (!aOnlyLastOne)
        return;
    const QString filter = LastClockFilter(aRows);
    if (filter.isEmpty())
        return;
    aRows.SetFilter(filter);
    aRows.SetFiltered(true);
}

QString TypeChangeRefusal(const QString& aOldType, const QString& aNewType)
{
    // Tested before the comparison with the new type, so these three get this refusal even when
    // old and new are equal.
    if (aOldType == u"奖钟"_s || aOldType == u"罚钟"_s || aOldType == u"跳钟"_s)
        return u"奖钟,罚钟,跳钟类型不允许更改!"_s;
    if (aOldType == aNewType)
        return u"更改的类型和原来一样!"_s;
    return {};
}

QString TypeChangeQuestion(const QString& aShowWorkerId, const QString& aNewType)
{
    return u"您真的要把工号["_s + aShowWorkerId + u"]的上钟类型更改为["_s + aNewType + u"]吗?"_s;
}

QString EndByHandQuestion(const QString& aShowWorkerId)
{
    return u"您真的要把工号["_s + aShowWorkerId + u"]的上钟时间修改为当前时间吗?"_s;
}

int TypeChangeTurns(const QString& aNewType, int aFallTime, double aAmount,
                    bool aIsOverTimeAddTrunTime, bool aIsWorkerPriorAddTrunTime)
{
    // An item of 2 turns with a quantity of 1.5 counts 2 * 1 = 2 turns when the type counts, and 0
    // when its switch is off.
    const bool counts = aNewType == u"正常"_s ||
                        (aNewType == u"加班"_s && aIsOverTimeAddTrunTime) ||
                        (aNewType == u"优钟"_s && aIsWorkerPriorAddTrunTime);
    return counts ? aFallTime * wqqWhole(aAmount) : 0;
}

bool UseByServe(const QString& aCheckOutId)
{
    // An id made only of blanks counts as not checked out.
    return !aCheckOutId.trimmed().isEmpty();
}

} // namespace WorkerQueueQuery
