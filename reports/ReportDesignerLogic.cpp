/*
 * Turns a template name into a path inside the report folder, or refuses it with a message, and
 * writes template files keeping one backup. TargetFile has to come first, because WriteWithBackup
 * checks no path and creates the folder of whatever it is given.
 */
#include "ReportDesignerLogic.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace report_designer_logic {

// The empty string returned is what TargetFile passes on as its refusal; aError may be null.
QString refused(QString* aError, const QString& aText)
{
    if (aError)
        *aError = aText;
    return {};
}

bool insideFolder(const QString& aFolder, const QString& aPath)
{
    const QString folder = QDir::cleanPath(QDir(aFolder).absolutePath());
    const QString path = QDir::cleanPath(QFileInfo(aPath).absoluteFilePath());
    // The added slash makes the match end at a folder name: with /st/Report, the path
    // /st/Report2/a.fr3 is outside, and so is the folder itself.
    return path.startsWith(folder + u'/', Qt::CaseInsensitive);
}

} // namespace report_designer_logic

QString TReportDesignerLogic::TargetFile(const QString& aReportFolder, const QString& aName,
                                         QString* aError)
{
    using namespace report_designer_logic;
    const QString name = aName.trimmed();
    if (name.isEmpty())
        return refused(aError, u"请输入报表文件名"_s);
    const QString plain = QString(name).replace(u'\\', u'/');
    const QString suffix = QFileInfo(plain).suffix().toLower();
    if (suffix != u"fr3" && suffix != u"frf")
        return refused(aError, u"报表文件只能保存为 .fr3 或 .frf 文件: "_s + name);
    // Compares whole path parts, so a/../b.fr3 is refused while a..b.fr3 passes.
    if (plain.split(u'/').contains(u".."_s))
        return refused(aError, u"报表文件名不能含有 \"..\": "_s + name);
    if (plain.size() > 1 && plain.at(1) == u':')
        return refused(aError, u"报表文件名不能含有盘符: "_s + name);
    QString path;
    if (QDir::isAbsolutePath(plain)) {
        // An absolute path is taken only as the file the designer was opened on.
        if (!insideFolder(aReportFolder, plain))
            return refused(aError, u"报表文件只能保存在程序的 Report 文件夹中: "_s + name);
        path = QDir::cleanPath(plain);
    } else {
        if (plain.startsWith(u'/'))
            return refused(aError, u"报表文件名不能以路径分隔符开头: "_s + name);
        path = QDir::cleanPath(QDir(aReportFolder).absoluteFilePath(plain));
        if (!insideFolder(aReportFolder, path))
            return refused(aError, u"报表文件只能保存在程序的 Report 文件夹中: "_s + name);
    }
    return path;
}

bool TReportDesignerLogic::WriteWithBackup(const QString& aFile, const QByteArray& aXml,
                                           QString* aError)
{
    const auto fail = [&](const QString& aText) {
        if (aError)
            *aError = aText;
        return false;
    };
    QDir().mkpath(QFileInfo(aFile).absolutePath());
    if (QFile::exists(aFile)) {
        const QString backup = aFile + u".bak"_s;
        // QFile::copy never overwrites, so the older backup must go first. If it can't be removed,
        // nothing is written.
        if (QFile::exists(backup) && !QFile::remove(backup))
            return fail(u"无法替换备份文件 "_s + backup);
        if (!QFile::copy(aFile, backup))
            return fail(u"无法备份报表文件 "_s + aFile);
    }
    // QSaveFile writes to a temporary file and puts it in place of aFile only on commit, so a
    // failed write leaves the former template whole.
    QSaveFile out(aFile);
    if (!out.open(QIODevice::WriteOnly) || out.write(aXml) != aXml.size() || !out.commit())
        return fail(u"无法保存报表文件 %1: %2"_s.arg(aFile, out.errorString()));
    return true;
}

QString TReportDesignerLogic::FieldExpression(const QString& aDataSet, const QString& aField)
{
    return u"[%1.\"%2\"]"_s.arg(aDataSet, aField);
}
