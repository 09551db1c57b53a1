/*
 * Keeps one workbook per member in a single folder and hands it to the desktop. PathOf turns a
 * file name into a full path, and NewFile, OpenFile and DeleteFile go through it, treating an
 * empty path as a refused name. NewFile has to succeed before OpenFile can find a file for a new
 * member. Opener is shared by all instances.
 */
#include "ExcelFile.h"

#include "Log4Kiv.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WorkerQueueQueryWidgets.h"
#include "dataset/ClientDataSet.h"
#include "grid/DataSetModel.h"
#include "grid/GridExport.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <exception>

using namespace Qt::StringLiterals;

namespace excel_file {
namespace {

// A plain file name: no folder part, no way up, nothing the file systems refuse.
bool xfPlainName(const QString& aFile)
{
    // The test for ".." is on the whole text, so a harmless looking "a..b.xls" is refused as well.
    if (aFile.trimmed().isEmpty() || aFile == u"."_s || aFile.contains(u".."_s))
        return false;
    for (const QChar c : aFile)
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20)
            return false;
    return true;
}

// The blank workbook our template starts as.
bool xfBlankWorkbook(const QString& aPath)
{
    try {
        // The export gets an empty data set without columns; the file's existence is the proof
        // that the export worked.
        TClientDataSet none;
        TDataSetModel model(&none);
        GridExport::toXlsx(model, {}, aPath);
        return QFileInfo::exists(aPath);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace
} // namespace excel_file

using namespace excel_file;

TExcelFile::TOpener& TExcelFile::Opener()
{
    // The function's static object is returned by reference, so an assignment to Opener() replaces
    // the opener for every later OpenFile in the process.
    static TOpener opener = [](const QString& aPath) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(aPath));
    };
    return opener;
}

TExcelFile::TExcelFile() : ExcelSavePath(gSystemParameter.ExcelSavePath) {}

QString TExcelFile::Folder() const
{
    QString folder = ExcelSavePath.trimmed();
    // A setting written with backslashes must become a slash path before the absolute test and
    // cleanPath see it.
    folder.replace(u'\\', u'/');
    if (QDir::isAbsolutePath(folder))
        return QDir::cleanPath(folder);
    return QDir::cleanPath(WorkerQueueQueryWidgets::ProgramFile(folder));
}

QString TExcelFile::PathOf(const QString& aFile) const
{
    if (!xfPlainName(aFile))
        return {};
    const QString folder = Folder();
    // Both folders go through absolutePath before they are compared, so they are spelled alike;
    // "x" is a mere placeholder for a file name.
    const QString path = QDir::cleanPath(folder + u'/' + aFile);
    // Whatever the name held, the file stays in the archive folder.
    if (QFileInfo(path).absolutePath() != QFileInfo(folder + u"/x"_s).absolutePath())
        return {};
    return path;
}

QString TExcelFile::MemberFileName(const QString& aClientID, const QString& aName)
{
    return aClientID.trimmed() + aName.trimmed() + u".xls"_s;
}

bool TExcelFile::NewFile(const QString& aModelFile, const QString& aFile, bool aIsAwoke)
{
    const QString model = PathOf(aModelFile);
    const QString file = PathOf(aFile);
    if (model.isEmpty())
        return false;
    // A refused member name is explained to the user, while a refused template name above ends
    // silently.
    if (file.isEmpty()) {
        MsgBox(u"档案文件名[%1]含有不能用于文件名的字符,请检查会员卡号和姓名!"_s.arg(aFile),
               MB::ICONINFORMATION);
        return false;
    }
    // An existing file ends the method before any question, so aIsAwoke matters just for a missing
    // one.
    if (QFileInfo::exists(file))
        return true;
    if (!aIsAwoke)
        return false;
    if (MsgBox(u"该会员没有档案文件，要新建吗？"_s, MB::YESNO | MB::ICONQUESTION) != IDYES)
        return false;
    // The template is built after the user has agreed, so declining leaves the folder untouched.
    if (!QFileInfo::exists(model)) {
        QDir().mkpath(Folder());
        if (!xfBlankWorkbook(model)) {
            LogError(u"会员档案模板无法建立: "_s + model);
            return false;
        }
    }
    // QFile::copy never overwrites a file that appeared meanwhile.
    return QFile::copy(model, file);
}

void TExcelFile::OpenFile(const QString& aFile)
{
    const QString file = PathOf(aFile);
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        MsgBox(u"文件丢失,请检查!"_s, MB::ICONINFORMATION);
        return;
    }
    if (!Opener()(file))
        MsgBox(u"发生错误,可能是没有安装Excel或文件丢失!"_s, MB::ICONINFORMATION);
}

void TExcelFile::DeleteFile(const QString& aFile)
{
    const QString file = PathOf(aFile);
    if (file.isEmpty() || !QFileInfo::exists(file))
        return;
    if (!QFile::remove(file))
        MsgBox(u"删除失败，可能文件已经被打开，请检查！"_s, MB::ICONINFORMATION);
}
