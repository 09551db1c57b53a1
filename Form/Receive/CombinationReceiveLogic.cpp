/*
 * Collects bills in a client-side table and gives the ticked ones a common group number through a
 * single server call. AddReceive appends the rows, CreateNewJoinID searches them for a number to
 * propose, and Save gathers the ids whose F_FLAG is 1. With IsDataUpLoad set, Save writes a
 * journal row per ticked bill before it calls the server. A stored grouping is followed by a
 * journal commit, a refused one by a fresh Start.
 */
#include "CombinationReceiveLogic.h"

#include "AppInfo.h"
#include "Kiv.Logger.h"
#include "NewRowIds.h"
#include "ParameterRecord.h"
#include "journal/KivLog.h"
#include "proxies/ReceiveRuleClient.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// A missing field and a null value both read as empty text, so callers need only one test.
QString crlText(const TClientDataSet& ds, const QString& aField)
{
    const TField* f = ds.FindField(aField);
    return f && !f->IsNull() ? f->AsString() : QString();
}

} // namespace

TCombinationReceiveLogic::TCombinationReceiveLogic()
{
    cdsReceive.AddFieldDef(u"F_JOINID"_s, ftString, 10);
    cdsReceive.AddFieldDef(u"F_ROOMID"_s, ftString, 10);
    cdsReceive.AddFieldDef(u"F_AMOUNT"_s, ftInteger);
    cdsReceive.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
    cdsReceive.AddFieldDef(u"F_HANDBRANDID"_s, ftString, 10);
    cdsReceive.AddFieldDef(u"F_ID"_s, ftString, 20);
    cdsReceive.AddFieldDef(u"F_DATETIME"_s, ftDateTime);
    cdsReceive.AddFieldDef(u"F_FLAG"_s, ftInteger);
    cdsReceive.AddFieldDef(u"F_ROOMSHOWID"_s, ftString, 10);
    cdsReceive.AddFieldDef(u"F_HANDBRANDSHOWID"_s, ftString, 10);
    cdsReceive.CreateDataSet();
    cdsReceive.FieldByName(u"F_AMOUNT"_s)->SetDefaultExpression(u"1"_s);
    cdsReceive.FieldByName(u"F_JOINID"_s)->SetDisplayLabel(u"原团体"_s);
    cdsReceive.FieldByName(u"F_DATETIME"_s)->SetDisplayFormat(u"hh:mm"_s);
    if (gSystemParameter.IsDataUpLoad)
        TKivLog::Start();
}

void TCombinationReceiveLogic::AddReceive(const QString& aID, int aModel)
{
    TReceiveRuleClient proxy;
    TClientDataSet found;
    found.SetData(aModel == 1 ? proxy.GetNotCheckOutRoom(gShopID, aID)
                              : proxy.GetNotCheckOutHandBrand(gShopID, aID));
    for (found.First(); !found.Eof(); found.Next()) {
        cdsReceive.Append();
        for (const QString& f : {u"F_JOINID"_s, u"F_ROOMID"_s, u"F_SHOPID"_s, u"F_HANDBRANDID"_s,
                                 u"F_ID"_s, u"F_DATETIME"_s, u"F_AMOUNT"_s}) {
            // A column that the server's answer lacks is skipped, and the new row keeps what
            // Append gave it.
            if (const TField* from = found.FindField(f))
                cdsReceive.FieldByName(f)->SetValue(from->Value());
        }
        cdsReceive.FieldByName(u"F_FLAG"_s)->SetAsInteger(1);
        cdsReceive.Post();
    }
    cdsReceive.MergeChangeLog();
}

QString TCombinationReceiveLogic::CreateNewJoinID(const QString& aID) const
{
    TClientDataSet walk;
    // The walk uses a clone so that the current row of cdsReceive, which the grid shows, does not
    // move. The cast is needed because this method is const and CloneCursor takes a non-const
    // pointer.
    walk.CloneCursor(const_cast<TClientDataSet*>(&cdsReceive), true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const QString join = crlText(walk, u"F_JOINID"_s).trimmed();
        // Blank numbers do not count: bills with "", "  " and "15" propose "15", and no server
        // number is requested.
        if (!join.isEmpty())
            return join;
    }
    if (gShopWorkerQueueParameter.EnableAutoJoinID)
        return GetNewJoinID();
    return aID;
}

TCombinationReceiveLogic::TSaveResult TCombinationReceiveLogic::Save(const QString& aJoinID)
{
    TSaveResult result;
    const QString join = aJoinID.trimmed();
    if (join.isEmpty()) {
        result.message = u"请输入团体号！"_s;
        result.focusJoinID = true;
        return result;
    }
    const bool journal = gSystemParameter.IsDataUpLoad;
    QStringList ids;
    TClientDataSet walk;
    walk.CloneCursor(&cdsReceive, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        if (walk.FieldByName(u"F_FLAG"_s)->AsInteger() != 1)
            continue;
        const QString id = crlText(walk, u"F_ID"_s);
        // Each id is quoted here and joined by commas below, so bills A1 and A2 go out as
        // 'A1','A2'.
        ids << u'\'' + id + u'\'';
        if (journal)
            TKivLog::CreateDataUploadLog(u"T_RECEIVE"_s, id, u"组团体"_s,
                                         u"房态组团："_s + join, {QString(), id});
    }
    if (ids.isEmpty()) {
        if (journal)
            TKivLog::Start();
        result.message = u"请选择要组团的接待单！"_s;
        return result;
    }
    if (!TReceiveRuleClient().UpdateJoinIDByReceiveIDs(ids.join(u','), join, gShopID)) {
        if (journal)
            TKivLog::Start();
        result.message = u"组团失败！"_s;
        result.focusJoinID = true;
        return result;
    }
    result.saved = true;
    result.message = u"组团成功！"_s;
    // The group is stored: a journal that cannot be sent now keeps its rows for its next
    // commit and does not turn the grouping into a failure.
    if (journal) {
        try {
            TKivLog::Commit();
        } catch (const std::exception& e) {
            TKivLogger::LogException(e, u"TCombinationReceiveLogic.Save journal"_s);
        }
    }
    return result;
}
