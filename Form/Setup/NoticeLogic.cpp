#include "NoticeLogic.h"

#include "proxies/NoticeRuleClient.h"

using namespace Qt::StringLiterals;

bool TNoticeLogic::IsExpired(const QDateTime& aEnd, const QDateTime& aNow)
{
    return aEnd.isValid() && aNow >= aEnd;
}

void TNoticeLogic::LoadAll(TClientDataSet& aRows)
{
    const OleVariant rows = TNoticeRuleClient().GetAll();
    aRows.Close();
    aRows.SetData(rows);
    aRows.Open();
}

bool TNoticeLogic::DeleteByAutoId(int aAutoId, QString& oMessage)
{
    return TNoticeRuleClient().DeleteByAutoId(aAutoId, oMessage);
}

bool TNoticeLogic::DeleteExpired(const QDateTime& aNow, const QString& aUserName, QString& oMessage)
{
    return TNoticeRuleClient().DeleteByNowTime(aNow.toString(u"yyyy-MM-dd HH:mm:ss"_s), aUserName,
                                               oMessage);
}

TSaveAnswer TNoticeLogic::Save(const OleVariant& aDelta)
{
    return SaveThrough(TNoticeRuleClient(), &TNoticeRuleClient::Save, aDelta);
}

OleVariant TNoticeLogic::GetByAutoId(int aAutoId)
{
    return TNoticeRuleClient().GetByAutoId(aAutoId);
}

int TNoticeLogic::NewAutoID()
{
    return TNoticeRuleClient().GetNewAutoID();
}
