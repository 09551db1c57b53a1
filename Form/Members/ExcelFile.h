#pragma once

#include <QString>

#include <functional>

// The members' Excel archives: one workbook per member in the folder of the system parameter
// ExcelSavePath (relative to the program folder or absolute), made from the template
// "000.xls" there and opened with the desktop's spreadsheet program, which the station does
// not wait for. The file name comes from the member's card number and name: a name that
// would leave the folder (a separator, "..") is refused.
class TExcelFile
{
public:
    TExcelFile();

    // The archive folder as set (ExcelSavePath).
    QString ExcelSavePath;
    // The folder the files live in: ExcelSavePath under the program folder unless absolute.
    QString Folder() const;
    // The file's full path in the folder; empty when the name is not a plain file name.
    QString PathOf(const QString& aFile) const;

    // True when the member file aFile is ready to be opened: it exists, or (aIsAwoke) the
    // user agreed to "该会员没有档案文件，要新建吗？" and it was copied from aModelFile. A missing
    // template is first made as a blank workbook, so that the first archive can be made.
    bool NewFile(const QString& aModelFile, const QString& aFile, bool aIsAwoke);
    // Opens the member file with the desktop's program ("文件丢失,请检查!" when it is not there,
    // "发生错误,可能是没有安装Excel或文件丢失!" when nothing opens it).
    void OpenFile(const QString& aFile);
    // Deletes the member file; a missing one is ignored.
    void DeleteFile(const QString& aFile);

    // The member's file name: card number and name, ".xls".
    static QString MemberFileName(const QString& aClientID, const QString& aName);
    // How a file is handed to the desktop (QDesktopServices); tests put their own.
    using TOpener = std::function<bool(const QString& aPath)>;
    static TOpener& Opener();
};
