#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The picture files of one member in the photo folder, in the order the folder gives them,
// with a current position (-1 when there is none). Moving on from the last wraps to the
// first, moving back from the first to the last.
class TImageFileList
{
public:
    void Clear();
    // Every ".bmp", ".jpg" or ".jpeg" file of aDir whose name begins with aLeftLike.
    void ChangeDir(const QString& aDir, const QString& aLeftLike);
    void Add(const QString& aFullFileName);
    // Removes the entry; the position becomes aIndex - 1.
    void Delete(int aIndex);
    void CopyStrListFile(const QStringList& aSrcFileNameList);

    int GetFileCount() const { return int(FStrListFile.size()); }
    int GetIndex() const { return FIndex; }
    void SetIndex(int aIndex) { FIndex = aIndex; }
    const QStringList& Files() const { return FStrListFile; }

    QString GetCurFullFileName() const;
    QString GetCurFileName() const;
    QString GetNextFileName();
    QString GetPreFileName();

private:
    QStringList FStrListFile;
    int FIndex = -1;
};

// The member photo window's rules: the member looked up by card number and the names of his
// picture files, which always stay inside the photo folder.
class TClientPhotoLogic
{
public:
    // The photo folder (the system parameter LocalPhotoPath under the program folder).
    static QString PhotoFolder();
    // The member's name by card number; false when there is no such member.
    static bool FindMember(const QString& aCardNo, QString& oName);
    // The start of every picture name of the member: card number and name, with
    // separators, ".." and control characters replaced. Empty when nothing is left.
    static QString NamePrefix(const QString& aCardNo, const QString& aName);
    // The picture file for a photo taken or imported at aStamp with that extension
    // (".jpg" for the camera): inside aFolder, or empty when it cannot be.
    static QString PhotoFileName(const QString& aFolder, const QString& aCardNo,
                                 const QString& aName, const QDateTime& aStamp,
                                 const QString& aExtension);
    // The date stamp of a look-up, "yyyy-MM-ddhhmmss".
    static QString Stamp(const QDateTime& aStamp);
};
