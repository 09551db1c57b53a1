#include "TalkLogic.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "DefineUnt.h"
#include "NewRowIds.h"
#include "dataset/ClientDataSet.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/TalkRuleClient.h"
#include "proxies/WorkerRuleClient.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace TalkLogic {

OleVariant TalkTypes()
{
    return TBaseInfoRuleClient().GetAll(T_TALKTYPE, false, false);
}

OleVariant Workers()
{
    return TWorkerRuleClient().GetAllNatural(true);
}

OleVariant TemplateLines()
{
    return TTalkRuleClient().GetTemplateDetailData();
}

OleVariant ByAutoID(int aAutoID)
{
    return TTalkRuleClient().GetDataByAutoID(aAutoID);
}

OleVariant OfWorker(const QString& aArchivesID)
{
    return TTalkRuleClient().GetDataByWorkerID(aArchivesID, QString(), QString());
}

OleVariant EnteredBetween(const QString& aShops, const QString& aStart, const QString& aEnd)
{
    return TTalkRuleClient().GetDataByShopID(aShops, aStart, aEnd);
}

OleVariant Due(const QString& aShops, int aDays)
{
    return TTalkRuleClient().GetDataByAwoke(aShops, aDays);
}

bool Delete(int aAutoID)
{
    return TTalkRuleClient().DelDataByAutoID(aAutoID);
}

bool Save(TClientDataSet& aTalks, QString& oMessage)
{
    oMessage.clear();
    if (aTalks.State() != dsBrowse)
        aTalks.Post();
    if (aTalks.ChangeCount() == 0)
        return true;
    FillNewAutoIDs(aTalks, T_TALK, 1);
    int errors = 0;
    TTalkRuleClient().Save(aTalks.Delta(), errors, oMessage);
    if (errors != 0)
        return false;
    aTalks.MergeChangeLog();
    return true;
}

void AppendTemplateLine(TClientDataSet& aLines, const QString& aTalkType)
{
    const int key = TAutoIDRuleClient().GetNewAutoID(T_TALKTEMPLATEDETAIL, 1);
    aLines.Append();
    aLines.FieldByName(u"F_AUTOID")->SetAsInteger(key);
    aLines.FieldByName(u"F_TALKTYPEID")->SetAsString(aTalkType);
    aLines.FieldByName(u"F_DAY")->SetAsInteger(1);
}

bool SaveTemplateLines(TClientDataSet& aLines, QString& oMessage)
{
    oMessage.clear();
    if (aLines.State() != dsBrowse)
        aLines.Post();
    int errors = 0;
    TTalkRuleClient().TemplateDataSave(aLines.Delta(), errors, oMessage);
    if (errors != 0)
        return false;
    aLines.MergeChangeLog();
    return true;
}

void AppendTalk(TClientDataSet& aTalks, const QString& aInterviewee)
{
    int key = -999;
    TClientDataSet all;
    all.CloneCursor(&aTalks, true);
    all.SetFiltered(false);
    for (all.First(); !all.Eof(); all.Next())
        if (all.FieldByName(u"F_AUTOID")->AsInteger() < 0)
            key = std::max(key, all.FieldByName(u"F_AUTOID")->AsInteger() + 1);
    const TDateTime now = TDateTime::fromDateTime(Clock::currentDateTime());
    aTalks.Append();
    aTalks.FieldByName(u"F_AUTOID")->SetAsInteger(key);
    if (!gShopID.isEmpty())
        aTalks.FieldByName(u"F_SHOPID")->SetAsString(gShopID);
    aTalks.FieldByName(u"F_USERNAME")->SetAsString(gUserName);
    aTalks.FieldByName(u"F_ISCOMMIT")->SetAsInteger(0);
    aTalks.FieldByName(u"F_DATE")->SetAsDateTime(now);
    aTalks.FieldByName(u"F_TALKDATE")->SetAsDateTime(now);
    if (!aInterviewee.isEmpty())
        aTalks.FieldByName(u"F_INTERVIEWEE")->SetAsString(aInterviewee);
    aTalks.Post();
}

void ApplyTemplate(TClientDataSet& aTalks, TClientDataSet& aLines, const QString& aTalkType,
                   const QString& aInterviewee, const QDateTime& aNow)
{
    if (aTalks.State() != dsBrowse)
        aTalks.Cancel();
    TClientDataSet lines;
    lines.CloneCursor(&aLines, true);
    for (lines.First(); !lines.Eof(); lines.Next()) {
        if (lines.FieldByName(u"F_TALKTYPEID")->AsString().trimmed() != aTalkType)
            continue;
        AppendTalk(aTalks, aInterviewee);
        aTalks.Edit();
        const QString holder = lines.FieldByName(u"F_WORKERID")->AsString().trimmed();
        if (!holder.isEmpty())
            aTalks.FieldByName(u"F_WORKERID")->SetAsString(holder);
        aTalks.FieldByName(u"F_TALKDATE")
            ->SetAsDateTime(
                TDateTime::fromDateTime(aNow.addDays(lines.FieldByName(u"F_DAY")->AsInteger())));
        aTalks.FieldByName(u"F_TALKTYPEID")->SetAsString(aTalkType);
        aTalks.FieldByName(u"F_REMARK")
            ->SetAsString(lines.FieldByName(u"F_NAME")->AsString() + u"\n\r"_s +
                          lines.FieldByName(u"F_DETAIL")->AsString());
        aTalks.Post();
    }
}

} // namespace TalkLogic
