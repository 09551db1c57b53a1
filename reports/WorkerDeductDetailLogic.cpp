/*
 * Turns the server's answers for the worker performance report into finished rows, and works out
 * the filter, the checked total and the check's date for the window. Build has to run before Fill,
 * because Fill accepts only members that have a column. Fill then merges the clock totals by
 * worker number, and applies seniority and the ladder commission to the merged rows. The functions
 * keep no state between calls: everything comes in through parameters, and the server calls take
 * their values from a TLoad.
 */
#include "WorkerDeductDetailLogic.h"

#include "Exception.h"
#include "Kiv.Core.JsonDB.h"
#include "LadderCommission.h"
#include "ReportFrameLogic.h"
#include "WorkerDeductColumns.h"
#include "dataset/ClientDataSet.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/BusinessReportRuleClient.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

using namespace Qt::StringLiterals;

namespace WorkerDeductDetail {

namespace {

// The text columns with their sizes; every other column but "上岗日期" is a figure.
int wddTextSize(const QString& aColumn)
{
    // A name that is not listed yields 0, which Build reads as a figure column. A new text column
    // must therefore be entered here, or it is created as Currency.
    static const QHash<QString, int> sizes{
        {u"工作店"_s, 20},   {u"档案号"_s, 10},   {u"工号"_s, 10},     {u"姓名"_s, 10},
        {u"性别"_s, 10},     {u"职务"_s, 20},     {u"所属店"_s, 20},   {u"队名"_s, 20},
        {u"奖罚积分"_s, 10}, {u"核对时间"_s, 20}, {u"排序工号"_s, 10}, {u"钟数明细"_s, 8000}};
    return sizes.value(aColumn, 0);
}

// The clock totals' columns copied into a report row by "工号".
const QStringList& wddClockColumns()
{
    static const QStringList c{u"钟数明细"_s,   u"总钟数"_s,   u"总排钟数"_s, u"总点钟数"_s,
                               u"总点加钟"_s,   u"总加钟数"_s, u"项目业绩"_s, u"推荐总数"_s,
                               u"排推数量"_s,   u"点推数量"_s, u"总业绩"_s,   u"点钟业绩"_s,
                               u"点加钟业绩"_s, u"排钟业绩"_s, u"加钟业绩"_s, u"推荐业绩"_s};
    return c;
}

QString wddUnknown(const QString& aName)
{
    return u"字段[%1]不存在"_s.arg(aName);
}

} // namespace

QStringList Columns(const QString& N, const QString& R, const QStringList& aCategories,
                    const QStringList& aRewards)
{
    return WorkerDeductColumns(N, R, aCategories, aRewards);
}

// Closes the set and drops its fields and definitions first, so a second call starts from nothing
// instead of adding to the old columns.
void Build(TClientDataSet& aMain, const QString& N, const QString& R,
           const QStringList& aCategories, const QStringList& aRewards)
{
    aMain.Close();
    aMain.ClearFields();
    aMain.FieldDefs().clear();
    QSet<QString> seen;
    for (const QString& c : Columns(N, R, aCategories, aRewards)) {
        // A category named like a fixed column would make the set fail: the first one counts.
        if (seen.contains(c))
            continue;
        seen.insert(c);
        if (c == u"上岗日期"_s)
            aMain.AddFieldDef(c, ftDate);
        else if (const int size = wddTextSize(c))
            aMain.AddFieldDef(c, ftWideString, size);
        else
            aMain.AddFieldDef(c, ftCurrency);
    }
    aMain.CreateDataSet();
}

// Walks a cloned cursor, so the position of the list, which other windows may share, does not
// move.
QStringList Names(TClientDataSet* aList)
{
    QStringList names;
    if (!aList || !aList->Active())
        return names;
    TClientDataSet walk;
    walk.CloneCursor(aList, true);
    for (walk.First(); !walk.Eof(); walk.Next())
        names << walk.FieldByName(u"F_NAME"_s)->AsString().trimmed();
    return names;
}

OleVariant BaseData(int aType, bool aReGet)
{
    return TBaseInfoRuleClient().GetAll(aType, aReGet, false);
}

OleVariant Taking(const TLoad& l)
{
    const bool one = l.ShopCount == 1;
    // The skip number goes along only for a single shop and a user without the right. With SkipNum
    // 3, one shop sends "3", while two shops send an empty text.
    const QString skip = one && !l.SeesRealFigures ? QString::number(l.SkipNum) : QString();
    return TBusinessReportRuleClient().GetBusinessReport(
        TDateTime::fromDateTime(l.StartValue), TDateTime::fromDateTime(l.EndValue), l.BusinessStart,
        l.BusinessEnd, l.ShopIds, QString(), skip, true, true, one && l.IsFilteredBankBusinessData);
}

// Takes the shops as the joined text in Shop, unlike the other two calls, which take ShopIds.
OleVariant Clocks(const TLoad& l)
{
    return TBusinessReportRuleClient().GetWorkerTotalClockReport(
        l.StartDate, l.EndDate, l.BusinessStart, l.BusinessEnd, l.Shop, l.WorkerID, true, true,
        l.AttendanceMode, l.JiShiChaZhongShiJian, false, l.IsNotShowDimission);
}

QString Deduct(const TLoad& l)
{
    return TBusinessReportRuleClient()
        .GetWorkerDeductReport(l.StartDate, l.EndDate, l.BusinessStart, l.BusinessEnd, l.ShopIds,
                               l.WorkerID, l.ShopItemIndex == 1, true, l.AttendanceMode, QString(),
                               l.JiShiChaZhongShiJian, false, false, l.IsNotShowDimission)
        .toString();
}

// The order of the steps carries the result: check the members, load, merge the clocks, drop the
// placeholders, sort, then calculate. When it throws, the former rows are already gone.
void Fill(TClientDataSet& aMain, const QString& aJson, TClientDataSet* aClocks,
          TClientDataSet* aLeave, TClientDataSet* aTypes, const QString& aShopIds, bool aSeesWage)
{
    aMain.SetIndexFieldNames(QString());
    aMain.EmptyDataSet();
    // Makes the emptied set the new baseline, so no change of an earlier load stays in the log.
    aMain.MergeChangeLog();
    // The dataset's own error names no column: say which member the report lacks.
    const QJsonDocument doc = QJsonDocument::fromJson(aJson.toUtf8());
    // Text that is not JSON, or has no "data" array, gives an empty list here, so this check lets
    // it pass.
    for (const QJsonValue& row : doc.object().value(u"data"_s).toArray()) {
        const QJsonObject o = row.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            if (!aMain.FindField(it.key()))
                throw EDatabaseError(wddUnknown(it.key()));
    }
    TJSONDB::ZeroDataToCds(aJson, aMain);
    if (aClocks && aClocks->Active() && aClocks->FindField(u"工号")) {
        // The clone can be moved freely while the window's own clock dataset keeps its row.
        TClientDataSet clocks;
        clocks.CloneCursor(aClocks, true);
        QHash<QString, int> at;
        int n = 0;
        // Maps each worker number to its row position. A number that occurs twice keeps the later
        // row: for 5, 7, 5 the map holds 5 at 2 and 7 at 1.
        for (clocks.First(); !clocks.Eof(); clocks.Next(), ++n)
            at.insert(clocks.FieldByName(u"工号"_s)->AsString().trimmed(), n);
        for (aMain.First(); !aMain.Eof(); aMain.Next()) {
            const auto found = at.constFind(aMain.FieldByName(u"工号"_s)->AsString().trimmed());
            if (found == at.cend())
                continue;
            // MoveBy is relative, so the cursor returns to the first row before each jump.
            clocks.First();
            clocks.MoveBy(*found);
            aMain.Edit();
            // A column the clock totals do not carry is skipped, and the report row keeps the
            // value it was loaded with.
            for (const QString& c : wddClockColumns())
                if (TField* from = clocks.FindField(c))
                    aMain.FieldByName(c)->SetAsString(from->AsString());
            aMain.Post();
        }
    }
    for (const QString& placeholder : {u"男"_s, u"女"_s, u"随意"_s})
        if (aMain.Locate(u"工号"_s, OleVariant(placeholder)))
            aMain.Delete();
    aMain.SetIndexFieldNames(u"排序工号"_s);
    if (aLeave && aLeave->Active())
        FillWorkerSeniority(aMain, *aLeave);
    if (aTypes && aTypes->Active())
        CalcLadderDeduct(aMain, *aTypes, aShopIds);
    // Done after the seniority and ladder steps, so those run on the wage as loaded.
    if (!aSeesWage)
        for (aMain.First(); !aMain.Eof(); aMain.Next()) {
            aMain.Edit();
            aMain.FieldByName(u"基本工资"_s)->SetAsCurrency(Currency());
            aMain.Post();
        }
    aMain.MergeChangeLog();
    aMain.First();
}

QString Filter(bool aShowZero, const QStringList& aHeadships, const QString& aTeam)
{
    QStringList parts;
    if (!aShowZero)
        parts << u"总提成<>0"_s;
    // The headships are alternatives and form one part joined by "or": two checked headships let
    // through workers having either. Blank names are left out.
    QStringList names;
    for (const QString& h : aHeadships)
        if (!h.trimmed().isEmpty())
            names << u"职务 = "_s + TReportFrameLogic::FilterLiteral(h.trimmed());
    if (!names.isEmpty())
        parts << names.join(u" or "_s);
    if (!aTeam.trimmed().isEmpty())
        parts << u"队名 = "_s + TReportFrameLogic::FilterLiteral(aTeam.trimmed());
    return TReportFrameLogic::FilterAll(parts);
}

// Works on a cloned, unfiltered cursor, so a worker hidden by the window's filter still counts and
// the visible row stays put.
std::optional<Currency> CheckedTotal(TClientDataSet& aMain, const QString& aWorkerID,
                                     const QString& aSetYeJi)
{
    TClientDataSet walk;
    walk.CloneCursor(&aMain, true);
    walk.SetFiltered(false);
    if (!walk.Locate(u"工号"_s, OleVariant(aWorkerID.trimmed())) || aWorkerID.trimmed().isEmpty())
        return std::nullopt;
    Currency total;
    // "服务|业绩;产品|业绩" with 120 and 30 in those columns gives 150. Empty entries, as after a trailing
    // ";", are skipped; a column named twice is added twice.
    for (const QString& entry : aSetYeJi.split(u';')) {
        if (entry.trimmed().isEmpty())
            continue;
        TField* f = walk.FindField(entry.trimmed());
        if (!f)
            throw EDatabaseError(wddUnknown(entry.trimmed()));
        total += f->AsCurrency();
    }
    return total;
}

bool CheckEnabled(const QDateTime& aStart, const QDateTime& aEnd)
{
    // From 06:00:00 to 05:59:59 the next day is 86399 seconds and passes; to 06:00:00 it is 86400
    // and does not. The absolute value lets a reversed period through as well.
    return qAbs(aStart.secsTo(aEnd)) < 24 * 3600;
}

QString CheckDateTime(const QDateTime& aStart)
{
    // 480 minutes are eight hours, so a start at 2024-05-01 20:00:00 gives 2024-05-02 04:00:00, on
    // the next day.
    return aStart.addSecs(480 * 60).toString(u"yyyy-MM-dd HH:mm:ss"_s);
}

} // namespace WorkerDeductDetail
