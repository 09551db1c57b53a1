#include "KivLog.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "Kiv.Exception.Define.h"
#include "Kiv.Logger.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacket.h"
#include "proxies/DataUploadLogRuleClient.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonValue>

#include <deque>

using namespace Qt::StringLiterals;

TClientDataSet* gLogDataSet = nullptr;
QString gLogPlatformType;

void SetKivLogDataSet(TClientDataSet* aDataSet)
{
    gLogDataSet = aDataSet;
}

void SetKivLogPlatformType(const QString& aType)
{
    gLogPlatformType = aType;
}

namespace {

// Deltas a Commit could not deliver, oldest first; every later Commit tries
// them again before its own rows.
std::deque<OleVariant> s_undelivered;

// Where rows the server refused are kept; empty for the station's own file.
QString s_refusedFile;
constexpr QStringView kRefusedFile = u"DataUpLoadLogRefused.xml";

// Adds the rows of a refused delta to the file of refused rows (an XML data
// packet, made on first use) and says so once in the process log. A file that
// cannot be written leaves the rows in the log line, so they are not lost.
void setAside(const OleVariant& aDelta, const QString& aMessage)
{
    const QString file = TKivLog::RefusedFileName();
    TClientDataSet rows;
    rows.SetData(aDelta);
    rows.MergeChangeLog();
    const int count = rows.RecordCount();
    try {
        TClientDataSet aside;
        if (QFileInfo::exists(file)) {
            aside.LoadFromFile(file);
            aside.AppendData(rows.Data());
            aside.MergeChangeLog();
        } else {
            QDir().mkpath(QFileInfo(file).absolutePath());
            aside.SetData(rows.Data());
        }
        aside.SaveToFile(file);
        TKivLogger::Log(SynLogLevel::sllError,
                        u"数据上传日志: 服务器拒绝了 %1 行 (%2), 已另存到 %3"_s.arg(count).arg(
                            aMessage, file));
    } catch (const std::exception& e) {
        TKivLogger::Log(SynLogLevel::sllError,
                        u"数据上传日志: 服务器拒绝了 %1 行 (%2), 无法另存 (%3): %4"_s.arg(count).arg(
                            aMessage, exceptionMessage(e), QString::fromUtf8(rows.XMLData())));
    }
}

// The fields the linked ids fill, by position in the list.
constexpr const char16_t* kLinkedIdFields[] = {u"F_CHECKOUTID",     u"F_RECEIVEID", u"F_CONSUMEID",
                                                u"F_ROOMID",         u"F_HANDBRANDID",
                                                u"F_CONSUMEWORKERID", u"F_WORKERID"};

void recreate(TClientDataSet& ds)
{
    ds.Close();
    ds.CreateDataSet();
}

struct RowText
{
    QString tableName, id, type, remark, userName;
    const TArrStr* ids;
    const TArrStr* oldIds;
};

// Appends and posts one row; an append that cannot be posted is taken back.
void appendRow(TClientDataSet& ds, const RowText& r)
{
    ds.Append();
    try {
        ds.FieldByName(u"F_TABLENAME")->SetAsString(r.tableName);
        ds.FieldByName(u"F_KEYID")->SetAsString(r.id);
        ds.FieldByName(u"F_OPERATION")->SetAsString(r.type);
        ds.FieldByName(u"F_DATETIME")->SetAsDateTime(Clock::now());
        ds.FieldByName(u"F_USERNAME")->SetAsString(r.userName);
        const qsizetype linked = qMin<qsizetype>(r.ids->size(), std::size(kLinkedIdFields));
        for (qsizetype i = 0; i < linked; ++i)
            ds.FieldByName(kLinkedIdFields[i])->SetAsString(r.ids->at(i));
        ds.FieldByName(u"F_SHOPID")->SetAsString(gShopID);
        ds.FieldByName(u"F_REMARK")->SetAsString(r.remark);
        ds.FieldByName(u"F_PLATFORMTYPE")->SetAsString(gLogPlatformType);
        if (!r.oldIds->isEmpty()) {
            ds.FieldByName(u"F_OLDRECEIVEID")->SetAsString(r.oldIds->value(0));
            ds.FieldByName(u"F_OLDROOMID")->SetAsString(r.oldIds->value(1));
        }
        ds.Post();
    } catch (...) {
        ds.Cancel();
        throw;
    }
}

QJsonValue jsonOf(const TField& f)
{
    if (f.IsNull())
        return QJsonValue::Null;
    switch (f.DataType()) {
    case ftInteger:
    case ftSmallint:
    case ftLargeint: return QJsonValue(f.AsLargeInt());
    case ftBoolean: return QJsonValue(f.AsBoolean());
    case ftFloat: return QJsonValue(f.AsFloat());
    // Money keeps its exact text: a JSON number is a double here.
    case ftCurrency:
    case ftFMTBcd: return f.AsCurrency().toString();
    case ftDateTime: return f.AsDateTime().toDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
    case ftDate: return f.AsDateTime().toDateTime().toString(u"yyyy-MM-dd"_s);
    case ftTime: return f.AsDateTime().toDateTime().toString(u"HH:mm:ss"_s);
    default: return f.AsString();
    }
}

QJsonObject currentRowJson(const TClientDataSet& ds)
{
    QJsonObject o;
    for (int i = 0; i < ds.FieldCount(); ++i) {
        const TField& f = *ds.Field(i);
        if (f.FieldKind() == fkData)
            o.insert(f.JsonName(), jsonOf(f));
    }
    return o;
}

// The journal row is taken out of the dataset's change log once read, also
// when reading it fails.
struct MergeOnExit
{
    TClientDataSet& ds;
    ~MergeOnExit()
    {
        if (ds.Active())
            ds.MergeChangeLog();
    }
};

} // namespace

void TKivLog::Start()
{
    if (gLogDataSet)
        recreate(*gLogDataSet);
}

int TKivLog::UndeliveredCount()
{
    int rows = 0;
    for (const OleVariant& delta : s_undelivered)
        rows += delta.isPacket() ? delta.packet()->recordCount() : 0;
    return rows;
}

void TKivLog::CreateDataUploadLog(const QString& aTableName, const QString& aID,
                                  const QString& aType, const QString& RemarkStr,
                                  const QString& oUserName, const QString& oSmatType,
                                  const TArrStr& aIdList, const TArrStr& OldIdList)
{
    if (!gLogDataSet)
        return;
    appendRow(*gLogDataSet, {aTableName, aID, aType, oSmatType + RemarkStr,
                             oUserName.isEmpty() ? gUserName : oUserName, &aIdList, &OldIdList});
}

void TKivLog::CreateDataUploadLog(const QString& aTableName, const QString& aID,
                                  const QString& aType, const QString& RemarkStr)
{
    CreateDataUploadLog(aTableName, aID, aType, RemarkStr, QString(), QString(), {}, {});
}

void TKivLog::CreateDataUploadLog(const QString& aTableName, const QString& aID,
                                  const QString& aType, const QString& RemarkStr,
                                  const TArrStr& aIdList)
{
    CreateDataUploadLog(aTableName, aID, aType, RemarkStr, QString(), QString(), aIdList, {});
}

void TKivLog::CreateDataUploadLog(const QString& aTableName, const QString& aID,
                                  const QString& aType, const QString& RemarkStr,
                                  const TArrStr& aIdList, const TArrStr& OldIdList)
{
    CreateDataUploadLog(aTableName, aID, aType, RemarkStr, QString(), QString(), aIdList,
                        OldIdList);
}

void TKivLog::CreateDataUploadLog(const QString& aTableName, const QString& aID,
                                  const QString& aType, const QString& RemarkStr,
                                  const QString& oUserName, const QString& oSmatType,
                                  const TArrStr& aIdList)
{
    CreateDataUploadLog(aTableName, aID, aType, RemarkStr, oUserName, oSmatType, aIdList, {});
}

void TKivLog::Commit()
{
    if (!gLogDataSet || !gLogDataSet->Active())
        return;
    TClientDataSet& ds = *gLogDataSet;
    // The rows leave the dataset for the queue first: a broken call must not
    // lose the record of what changed.
    if (ds.ChangeCount() > 0) {
        s_undelivered.push_back(ds.Delta());
        recreate(ds);
    }
    if (s_undelivered.empty())
        return;
    TDataUploadLogRuleClient client;
    while (!s_undelivered.empty()) {
        int errorCount = 0;
        QString message;
        client.Save(s_undelivered.front(), errorCount, message);
        // Rows the server refuses would be refused again at every later
        // Commit and hold up every newer row behind them: they go aside.
        if (errorCount != 0)
            setAside(s_undelivered.front(), message);
        s_undelivered.pop_front();
    }
}

QString TKivLog::RefusedFileName()
{
    return s_refusedFile.isEmpty() ? TAppInfo::ExecutableFolder() + u"LocalData/"_s + kRefusedFile.toString()
                                   : s_refusedFile;
}

void SetKivLogRefusedFile(const QString& aFileName)
{
    s_refusedFile = aFileName;
}

OleVariant TKivLog::TakePending()
{
    if (!gLogDataSet || !gLogDataSet->Active() || gLogDataSet->ChangeCount() == 0)
        return OleVariant();
    TClientDataSet& ds = *gLogDataSet;
    const MergeOnExit merge{ds};
    return ds.Delta();
}

OleVariant TKivLog::GetDataUploadLog(const QString& aTableName, const QString& aID,
                                     const QString& aType, const QString& RemarkStr,
                                     const TArrStr& aIdList, const TArrStr& OldIdList)
{
    if (!gLogDataSet)
        return OleVariant();
    TClientDataSet& ds = *gLogDataSet;
    const MergeOnExit merge{ds};
    appendRow(ds, {aTableName, aID, aType, RemarkStr, gUserName, &aIdList, &OldIdList});
    return ds.Delta();
}

QJsonObject TKivLog::GetDataUploadLogOnline(const QString& aTableName, const QString& aID,
                                            const QString& aType, const QString& RemarkStr,
                                            const TArrStr& aIdList, const TArrStr& OldIdList)
{
    if (!gLogDataSet)
        return QJsonObject();
    TClientDataSet& ds = *gLogDataSet;
    const MergeOnExit merge{ds};
    appendRow(ds, {aTableName, aID, aType, RemarkStr, gUserName, &aIdList, &OldIdList});
    return currentRowJson(ds);
}
