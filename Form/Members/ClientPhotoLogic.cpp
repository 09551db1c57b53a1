/*
 * Keeps one member's picture files as a list with a current position and builds the names such
 * files get. TClientPhotoLogic looks the member up by card number and turns number and name into a
 * prefix; that prefix begins each name from PhotoFileName and has the form ChangeDir expects for
 * collecting the files already in the folder. After ChangeDir no entry is current until a stepping
 * method or SetIndex chooses one.
 */
#include "ClientPhotoLogic.h"

#include "ClientEditLogic.h"

#include "dataset/ClientDataSet.h"
#include "proxies/ClientRuleClient.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace client_photo_logic {
namespace {

bool photoIsPicture(const QString& aFile)
{
    const QString suffix = QFileInfo(aFile).suffix().toLower();
    return suffix == u"bmp"_s || suffix == u"jpg"_s || suffix == u"jpeg"_s;
}

} // namespace
} // namespace client_photo_logic

using namespace client_photo_logic;

void TImageFileList::Clear()
{
    FStrListFile.clear();
    FIndex = -1;
}

void TImageFileList::ChangeDir(const QString& aDir, const QString& aLeftLike)
{
    Clear();
    QDir dir(aDir);
    // Unsorted: the order the folder gives them. The prefix is compared as text, so that a
    // name holding wildcard characters matches only itself.
    for (const QString& name : dir.entryList(QDir::Files, QDir::Unsorted))
        if (name.startsWith(aLeftLike) && photoIsPicture(name))
            FStrListFile << aDir + u'/' + name;
}

void TImageFileList::Add(const QString& aFullFileName)
{
    FStrListFile << aFullFileName;
}

void TImageFileList::Delete(int aIndex)
{
    if (aIndex < 0 || aIndex >= FStrListFile.size())
        return;
    FStrListFile.removeAt(aIndex);
    // One back, so that GetNextFileName returns the entry that followed the removed one: deleting
    // entry 1 of a, b, c leaves position 0, and the next step gives c. Deleting entry 0 leaves -1,
    // nothing current.
    FIndex = aIndex - 1;
}

void TImageFileList::CopyStrListFile(const QStringList& aSrcFileNameList)
{
    FStrListFile = aSrcFileNameList;
}

QString TImageFileList::GetCurFullFileName() const
{
    // The range is checked here because SetIndex and CopyStrListFile store what they are given
    // without comparing position and list.
    return FIndex >= 0 && FIndex < FStrListFile.size() ? FStrListFile.at(FIndex) : QString();
}

QString TImageFileList::GetCurFileName() const
{
    return QFileInfo(GetCurFullFileName()).fileName();
}

QString TImageFileList::GetNextFileName()
{
    if (FStrListFile.isEmpty())
        return QString();
    FIndex = FIndex + 1 >= FStrListFile.size() ? 0 : FIndex + 1;
    return GetCurFullFileName();
}

QString TImageFileList::GetPreFileName()
{
    if (FStrListFile.isEmpty())
        return QString();
    // With nothing current (-1) this starts at the last entry, just as it does from the first.
    FIndex = FIndex <= 0 ? int(FStrListFile.size()) - 1 : FIndex - 1;
    return GetCurFullFileName();
}

QString TClientPhotoLogic::PhotoFolder()
{
    return TClientEditLogic::PhotoFolder();
}

bool TClientPhotoLogic::FindMember(const QString& aCardNo, QString& oName)
{
    TClientDataSet member;
    member.SetData(TClientRuleClient().GetByID(aCardNo));
    if (!member.Active() || member.IsEmpty())
        return false;
    // Set only on success; a caller's text stays as it was when false is returned.
    oName = member.FieldByName(u"F_NAME")->AsString();
    return true;
}

QString TClientPhotoLogic::NamePrefix(const QString& aCardNo, const QString& aName)
{
    // The member editor's photo name is the same card number and name made safe.
    const QString file = TClientEditLogic::PhotoFile(u"/p"_s, aCardNo, aName);
    // The folder "/p" merely lets PhotoFile build a path; completeBaseName takes the folder and
    // the last extension off again.
    return file.isEmpty() ? QString() : QFileInfo(file).completeBaseName();
}

QString TClientPhotoLogic::PhotoFileName(const QString& aFolder, const QString& aCardNo,
                                         const QString& aName, const QDateTime& aStamp,
                                         const QString& aExtension)
{
    const QString prefix = NamePrefix(aCardNo, aName);
    static const QRegularExpression plainSuffix(u"^\\.[A-Za-z0-9]{1,8}$"_s);
    if (aFolder.isEmpty() || prefix.isEmpty() || !plainSuffix.match(aExtension).hasMatch())
        return QString();
    const QString folder = QDir::cleanPath(aFolder);
    const QString file = QDir::cleanPath(folder + u'/' + prefix + Stamp(aStamp) + aExtension);
    // Tested after cleanPath has resolved any "..": what follows the folder must be a bare file
    // name, so a remainder such as a/b.jpg gives an empty result.
    if (!file.startsWith(folder + u'/') || file.mid(folder.size() + 1).contains(u'/'))
        return QString();
    return file;
}

QString TClientPhotoLogic::Stamp(const QDateTime& aStamp)
{
    // 5 March 2024, 14:07:09 becomes 2024-03-05140709.
    return aStamp.toString(u"yyyy-MM-ddhhmmss"_s);
}
