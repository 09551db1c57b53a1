/*
 * Holds the rules of the worker and consumption detail reports that need no window: filter texts,
 * periods, the check whether a line may still be corrected, the check sheet, and the worked-out
 * cost and minutes. Most functions turn their arguments straight into a result; the reads, the
 * lock test, the print log and the two sends pass on to rule clients or the relay service. The
 * longest path is WithWorkedOutFields, which takes a packet as read, lays it out with three more
 * fields, fills them with the help of Minutes and returns a new packet.
 */
#include "ConsumeReportLogic.h"

#include "ParameterRecord.h"
#include "ReportFrameLogic.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacket.h"
#include "dataset/FieldValue.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/DayLockRuleClient.h"
#include "proxies/ReportPrintRuleClient.h"
#include "proxies/WorkerRuleClient.h"
#include "relay/KivServiceDefineUnt.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

// Empty boxes add no condition. With a receive number and a worker filled in, the result is the
// F_RECEIVEID condition, " and ", then the F_SHOWWORKERID condition; with four empty boxes it is
// an empty text, unlike LocalFilter, which returns "1=1".
QString TConsumeWorkerReportLogic::BoxFilter(const QString& aConsumeID, const QString& aReceiveID,
                                             const QString& aCheckoutID, const QString& aWorkerID)
{
    const std::pair<QString, QString> boxes[] = {{u"F_CONSUMEID"_s, aConsumeID},
                                                 {u"F_RECEIVEID"_s, aReceiveID},
                                                 {u"F_CHECKOUTID"_s, aCheckoutID},
                                                 {u"F_SHOWWORKERID"_s, aWorkerID}};
    QStringList parts;
    for (const auto& [field, text] : boxes)
        if (!text.isEmpty())
            parts << TReportFrameLogic::FilterCondition(field, u"="_s, text);
    return parts.join(u" and "_s);
}

std::pair<QString, QString> TConsumeWorkerReportLogic::DayLockPeriod(const QString& aEntry)
{
    const qsizetype at = aEntry.indexOf(u"->"_s);
    if (at < 0)
        return {};
    // The two characters of the arrow are skipped and the blanks around it trimmed: "08:00 ->
    // 20:00" has its arrow at 6 and gives "08:00" and "20:00". The first arrow in the entry
    // decides.
    return {aEntry.left(at).trimmed(), aEntry.mid(at + 2).trimmed()};
}

std::pair<QString, QString> TConsumeWorkerReportLogic::EditorPeriod(const QString& aStart,
                                                                    const QString& aEnd)
{
    QString start = aStart.trimmed().isEmpty() ? TReportFrameLogic::NoStart : aStart;
    QString end = aEnd.trimmed().isEmpty() ? TReportFrameLogic::NoEnd : aEnd;
    const QDateTime from = TReportFrameLogic::Moment(start);
    const QDateTime to = TReportFrameLogic::Moment(end);
    // The bounds change places only when both can be read as moments; otherwise the order typed is
    // kept. The swap exchanges the texts themselves, so their format stays as entered.
    if (from.isValid() && to.isValid() && from > to)
        std::swap(start, end);
    return {start, end};
}

QString TConsumeWorkerReportLogic::ClockType(bool aIsNamed, bool aIsAddClock)
{
    // The case with both flags has to be tested first, or one of the single tests below would
    // catch it.
    if (aIsNamed && aIsAddClock)
        return u"点加钟"_s;
    if (aIsNamed)
        return u"点钟"_s;
    if (aIsAddClock)
        return u"加钟"_s;
    return u"排钟"_s;
}

QString TConsumeWorkerReportLogic::SatisfyState(const QString& aIsNamedText)
{
    // Only the exact text "0" means not named; any other text, an empty one included, reads as
    // named.
    return aIsNamedText == u"0"_s ? u"排钟"_s : u"点钟"_s;
}

// The first obstacle found decides: a day lock stops the correction whatever the rights are, then
// right 119 is required, and right 224 lifts the time limit but not the other two. Without right
// 224 a line whose time is not valid counts as past the limit. With 2 days, a line of the 1st at
// 10:00 can be corrected up to exactly 10:00 on the 3rd. The cast to qint64 keeps the
// multiplication from overflowing an int for a large number of days.
TConsumeWorkerReportLogic::TCorrection
TConsumeWorkerReportLogic::Correction(bool aDayLocked, bool aRight119, bool aRight224,
                                      const QDateTime& aLineAt, int aDays, const QDateTime& aNow)
{
    if (aDayLocked)
        return TCorrection::DayLocked;
    if (!aRight119)
        return TCorrection::NoRight;
    // The limit is strict: the very moment the days run out still counts.
    if (!aRight224 && (!aLineAt.isValid() || aNow > aLineAt.addSecs(qint64(aDays) * 24 * 3600)))
        return TCorrection::PastLimit;
    return TCorrection::Allowed;
}

QString TConsumeWorkerReportLogic::DayLockedText()
{
    return u"结帐单已日结,请反日结后再进行操作!"_s;
}

QString TConsumeWorkerReportLogic::PastLimitText(int aDays)
{
    return u"接待单已经结帐!并且已经超过重新录入员工的期限[%1]天！请检查!"_s.arg(aDays);
}

QString TConsumeWorkerReportLogic::OtherShopText()
{
    return u"非本店数据不能打印!"_s;
}

QString TConsumeWorkerReportLogic::CheckSheetXml(const TCheckSheet& aSheet)
{
    // The fields of the shared check-sheet set (cdsWorkerConsumePrint), in its order; the
    // print count only where the shop counts prints.
    QStringList fields{u"F_DATETIME"_s,        u"F_SHOWWORKERID"_s,  u"F_GOODNAME"_s,
                       u"F_CLOCKTYPE"_s,       u"F_AMOUNT"_s,        u"F_DEDUCT"_s,
                       u"F_CONSUMEID"_s,       u"F_ROOMSHOWID"_s,    u"F_ENTERDATETIME"_s,
                       u"F_HANDBRANDSHOWID"_s, u"F_RECEIVEID"_s,     u"F_MINISTERID"_s,
                       u"f_enddatetime"_s,     u"f_startdatetime"_s, u"F_ISOVERTIME"_s};
    // Values are matched to the field names by position alone, so a change to one list needs the
    // same change at the same place in the other.
    QStringList values{aSheet.At.toString(u"yyyy-MM-dd HH:mm:ss"_s),
                       aSheet.ShowWorkerID,
                       aSheet.GoodName,
                       aSheet.ClockType,
                       aSheet.Amount.toString(),
                       aSheet.Deduct.toString(),
                       aSheet.ConsumeID,
                       aSheet.RoomShowID,
                       aSheet.EnterDateTime,
                       aSheet.HandBrandShowID,
                       aSheet.ReceiveID,
                       aSheet.MinisterID,
                       aSheet.EndDateTime,
                       aSheet.StartDateTime,
                       aSheet.IsOverTime};
    // Both lists take the extra entry at index 11, between F_RECEIVEID and F_MINISTERID, making 16
    // columns of 15. Inserting into just one would shift every value after it under the wrong
    // name.
    if (aSheet.PrintCount) {
        fields.insert(11, u"F_PRINTCOUNT"_s);
        values.insert(11, QString::number(*aSheet.PrintCount));
    }
    TRelayTable sheet(fields);
    sheet.appendRow(values);
    return TKivService::EncWorkerReportPrint(sheet, QString());
}

void TConsumeWorkerReportLogic::SendCheckSheet(const TCheckSheet& aSheet)
{
    TKivService::SendMsgToPrint(u"项目核对单"_s, QString(), CheckSheetXml(aSheet), QString(),
                                QString());
}

void TConsumeWorkerReportLogic::SendSatisfy(const QString& aRoomName,
                                            const QString& aConsumeWorkerID,
                                            const QString& aShowWorkerID, const QString& aGoodName,
                                            const QString& aHandBrandID, const QString& aState)
{
    TKivService::SendSatisfyToService(aRoomName, aConsumeWorkerID, aShowWorkerID, aGoodName,
                                      aHandBrandID, aState);
}

OleVariant TConsumeWorkerReportLogic::Read(const QString& aStart, const QString& aEnd,
                                           const QString& aShops, const QString& aUserID)
{
    return TWorkerRuleClient().GetConsumeWorker(aStart, aEnd, aShops, aUserID);
}

bool TConsumeWorkerReportLogic::CheckoutLocked(const QString& aShopID, const QString& aCheckoutID)
{
    return TDayLockRuleClient().GetCheckoutIdIsLock(aShopID, aCheckoutID);
}

int TConsumeWorkerReportLogic::AddPrintLog(const QString& aShopID, const QString& aConsumeID,
                                           const QString& aConsumeWorkerID, const QString& aUserID)
{
    return TReportPrintRuleClient().AddPrintLog(aShopID, u"ConsumeWorkerID"_s, aConsumeID,
                                                aConsumeWorkerID, aUserID);
}

QString TConsumeDetailReportLogic::LocalFilter(const QString& aCheckoutID, bool aPriceChanged)
{
    QStringList parts;
    if (!aCheckoutID.isEmpty())
        parts << u"F_CHECKOUTID="_s + TReportFrameLogic::FilterLiteral(aCheckoutID);
    if (aPriceChanged)
        parts << u"F_OLDPRICE <> F_PRICE"_s;
    // With no condition the text is "1=1", so the caller may leave filtering switched on. With
    // both conditions set they are joined by " and ", and a line has to meet the two of them.
    return parts.isEmpty() ? u"1=1"_s : parts.join(u" and "_s);
}

TConsumeDetailReportLogic::TMinutes TConsumeDetailReportLogic::Minutes(double aStandardMinutes,
                                                                       const QDateTime& aStart,
                                                                       const QDateTime& aEnd)
{
    // The standard is cut to whole minutes first, so 0.5 becomes 0 and yields no result, just like
    // a missing start or end. The caller sees this as two unset values, not as zeros.
    const int standard = int(std::trunc(aStandardMinutes));
    if (standard < 1 || !aStart.isValid() || !aEnd.isValid())
        return {};
    // Full minutes only, and without regard to which moment comes first. From 10:00:00 to 10:40:59
    // is 2459 seconds, so 40 minutes; against a standard of 45 that leaves 5 short. Serving 50
    // minutes gives -5, meaning longer than the standard.
    const int served = int(std::llabs(aStart.secsTo(aEnd)) / 60);
    return {served, standard - served};
}

QString TConsumeDetailReportLogic::CategoryName(const QString& aTypeID)
{
    const TSystemParameter& p = gSystemParameter;
    const QString* names[] = {&p.GTServe,  &p.GTGoods,  &p.GTServe1,
                              &p.GTServe2, &p.GTServe3, &p.GTGoods1};
    bool ok = false;
    const int n = aTypeID.trimmed().toInt(&ok);
    // The range test guards the array access: numbers count from 1, so "2" picks names[1],
    // GTGoods, and "6" the last entry.
    if (!ok || n < 1 || n > 6)
        return {};
    return *names[n - 1];
}

namespace consume_report_logic {
namespace {

TFieldDef crlWorkedOut(const QString& aName, TFieldType aType, const QString& aLabel)
{
    TFieldDef d;
    d.Name = aName;
    d.DataType = aType;
    d.FieldKind = fkInternalCalc;
    d.DisplayLabel = aLabel;
    return d;
}

} // namespace
} // namespace consume_report_logic

OleVariant TConsumeDetailReportLogic::WithWorkedOutFields(const OleVariant& aPacket)
{
    using namespace consume_report_logic;
    // A variant that carries no packet has no rows to work on and is returned as it came.
    const std::shared_ptr<const DataPacket> packet = aPacket.packet();
    if (!packet)
        return aPacket;
    const TFieldDef added[] = {crlWorkedOut(u"F_GoodsCost"_s, ftCurrency, u"成本"_s),
                               crlWorkedOut(u"F_REALYMinutes"_s, ftInteger, u"上钟(分)"_s),
                               crlWorkedOut(u"F_GlomMinutes"_s, ftInteger, u"偷钟(分)"_s)};
    // The dataset lays the fields out (the added ones empty); a year of a chain is 200,000
    // lines, so the worked-out cells go straight into a copy of its table, column by column,
    // with no edit and post per line.
    TClientDataSet rows(u"cdsConsume"_s);
    for (const TFieldDef& def : packet->fields()) {
        // A packet may already bring a field of one of these names, in whatever case. Its
        // definition is left out, so the name is not added twice and the type given above applies.
        const bool ours = std::any_of(std::begin(added), std::end(added), [&](const TFieldDef& a) {
            return a.Name.compare(def.Name, Qt::CaseInsensitive) == 0;
        });
        if (!ours)
            rows.AddField(def);
    }
    for (const TFieldDef& def : added)
        rows.AddField(def);
    // The fields have to be complete before the data goes in, because the layout read below has to
    // include the three added ones.
    rows.SetData(aPacket);
    const std::shared_ptr<const DataPacket> laidOut = rows.DataPacketPtr();
    const TFieldDefList& defs = laidOut->fields();
    const int cost = laidOut->fieldIndex(u"F_COST");
    const int amount = laidOut->fieldIndex(u"F_AMOUNT");
    const int times = laidOut->fieldIndex(u"F_STARTTIMES");
    const int start = laidOut->fieldIndex(u"F_STARTDATETIME");
    const int end = laidOut->fieldIndex(u"F_ENDDATETIME");
    const int goodsCost = laidOut->fieldIndex(u"F_GoodsCost");
    const int served = laidOut->fieldIndex(u"F_REALYMinutes");
    const int shortOf = laidOut->fieldIndex(u"F_GlomMinutes");
    // The packet is shared and constant, so results are written to this copy. from keeps pointing
    // at the untouched table, which laidOut holds alive until the function ends.
    auto table = std::make_shared<dataset::Table>(*laidOut->table());
    const dataset::Table& from = *laidOut->table();
    // Reads one cell, or gives none when the field is missing from the packet (index below 0) or
    // the cell is null. The loop can therefore run on packets that lack a cost or a time column.
    auto valueAt = [&](int field, int slot, auto read, auto none) {
        if (field < 0)
            return none;
        const dataset::Cell c = from.cell(slot, field);
        return c.isNull() ? none : read(defs[size_t(field)], c);
    };
    for (int record = 0; record < laidOut->liveRecordCount(); ++record) {
        // Cells are addressed by slot, not by the number of the live record, so the record is
        // translated first and the slot is used for reading and writing alike.
        const int slot = laidOut->slotOf(record);
        const Currency c = valueAt(cost, slot, dataset::cellToCurrency, Currency());
        const Currency a = valueAt(amount, slot, dataset::cellToCurrency, Currency());
        // The cost is written for every live line: 12.50 times 3 gives 37.50, and a missing cost
        // or amount counts as 0 and gives 0, not an empty cell.
        table->columns[size_t(goodsCost)].set(
            slot, dataset::currencyToCell(defs[size_t(goodsCost)], c * a));
        // A clock time not set is no moment.
        auto moment = [&](int field) {
            if (field < 0 || from.cell(slot, field).isNull())
                return QDateTime();
            return dataset::cellToDateTime(defs[size_t(field)], from.cell(slot, field))
                .toDateTime();
        };
        const TMinutes m =
            Minutes(valueAt(times, slot, dataset::cellToDouble, 0.0), moment(start), moment(end));
        // Minutes sets Served and Short together or not at all, so one test covers both. For lines
        // without usable times the two cells stay empty, which keeps them apart from a true 0.
        if (m.Served) {
            table->columns[size_t(served)].set(slot,
                                               dataset::intToCell(defs[size_t(served)], *m.Served));
            table->columns[size_t(shortOf)].set(
                slot, dataset::intToCell(defs[size_t(shortOf)], *m.Short));
        }
    }
    // The new packet reuses the field definitions of laidOut, which match the copied table column
    // by column, and takes the table over without another copy.
    return OleVariant(
        std::make_shared<const DataPacket>(laidOut->sharedFields(), std::move(table)));
}

OleVariant TConsumeDetailReportLogic::Read(const QString& aStart, const QString& aEnd,
                                           const QString& aShops, const QString& aUserID)
{
    // An empty user name means the lines of all users; a filled one goes to the call that limits
    // them to that user.
    if (aUserID.isEmpty())
        return TConsumeRuleClient().GetVByDate(aStart, aEnd, aShops);
    return TConsumeRuleClient().GetVByDateUserID(aStart, aEnd, aShops, aUserID);
}
