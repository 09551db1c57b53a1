/*
 * Builds the paths of the station's settings files from one program folder, turns shop ids into
 * quoted query filters, and defines the process-wide station and login variables. An object keeps
 * only the folder and the path derived from it; ini values are read from disk at each call. The
 * filters fall back on gShopList, so it has to be filled before an empty selection is used as a
 * filter.
 */
#include "AppInfo.h"

#include "Exception.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

QString gUserName;
QString gPopedomValue;
QString gUserShopID;
QString gShopList;
QString gShopID;
QString gShopName;
QString gCurMonth;
QString gWorkstationName;
bool gIsChain = false;
QString gProjectCaption;

TAppInfo::TAppInfo() : TAppInfo(ExecutableFolder()) {}

// FSystemFile is built from FAppPath, so FAppPath must stay declared first in the class: members
// initialise in declaration order.
TAppInfo::TAppInfo(const QString& aAppPath)
    : FAppPath(WithTrailingSlash(aAppPath)), FSystemFile(FAppPath + StationFile::System.toString())
{
}

QString TAppInfo::WithTrailingSlash(QString aFolder)
{
    if (!aFolder.endsWith(u'/'))
        aFolder += u'/';
    return aFolder;
}

QString TAppInfo::ExecutableFolder()
{
    return WithTrailingSlash(QCoreApplication::applicationDirPath());
}

QString TAppInfo::GetShopID(const QString& aShopID)
{
    if (aShopID.isEmpty())
        return gShopList;
    return u'\'' + aShopID + u'\'';
}

QString TAppInfo::GetShopID(const QStringList& aCheckedShopIDs)
{
    if (aCheckedShopIDs.isEmpty())
        return gShopList;
    QStringList quoted;
    quoted.reserve(aCheckedShopIDs.size());
    for (const QString& id : aCheckedShopIDs)
        quoted.append(u'\'' + id + u'\'');
    // Ids A1 and B2 give 'A1','B2', the same form as gShopList.
    return quoted.join(u',');
}

void TAppInfo::CheckConfigureFile(const QString& FilePath) const
{
    const QString folder = FAppPath + FilePath;
    // A plain file of that name does not count: mkdir is then tried, fails and raises the
    // exception.
    if (QFileInfo(folder).isDir())
        return;
    if (!QDir().mkdir(folder))
        throw Exception(u"TAppInfo.CheckConfigureFile 创建文件夹"_s + FilePath + u"失败!"_s);
}

QString TAppInfo::GetSystemIniNodeValue(const QString& aNodeName, const QString& aSubNodeName)
{
    return TAppInfo().SystemIniNodeValue(aNodeName, aSubNodeName);
}

QString TAppInfo::SystemIniNodeValue(const QString& aNodeName, const QString& aSubNodeName) const
{
    return TIniFile(FSystemFile).ReadString(aNodeName, aSubNodeName, QString());
}
