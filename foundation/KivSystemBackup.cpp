/*
 * Copies the database file, when the settings ask for it, into one or two folders under a name
 * ending in the day, and drops the copy that has reached its age limit. AutoBackupDatabase reads
 * the settings and settles the paths; backupInto serves one folder. Both return an empty string
 * when there is nothing to report and a message otherwise, and a message from the first folder
 * ends the run before the second.
 */
#include "KivSystem.h"

#include "KivAppInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

QString inFolder(const QString& folder, const QString& path)
{
    return QFileInfo(path).isAbsolute() ? path : QDir(folder).filePath(path);
}

// One backup folder: today's copy in, the copy of aDays ago out.
QString backupInto(const QString& folder, const QString& file, int aDays)
{
    if (!QDir().mkpath(folder))
        return u"不能创建备份目录: "_s + folder;
    const QString name = QFileInfo(file).fileName();
    const QDate today = Clock::currentDate();
    const QString target = QDir(folder).filePath(name + today.toString(u"yyyy-MM-dd"_s));
    // Written beside the target first, so a failed copy never leaves half a backup.
    const QString part = target + u".part"_s;
    // QFile::copy does not overwrite, so a part file left by an interrupted run would block the
    // next try that day.
    QFile::remove(part);
    if (!QFile::copy(file, part))
        return u"不能备份数据库到: "_s + target;
    // QFile::rename does not overwrite either; a second backup on the same day replaces the first
    // here.
    QFile::remove(target);
    if (!QFile::rename(part, target)) {
        QFile::remove(part);
        return u"不能备份数据库到: "_s + target;
    }
    const QString old = QDir(folder).filePath(name + today.addDays(-aDays).toString(u"yyyy-MM-dd"_s));
    // With aDays 0 the old name is today's own, and removing it would lose the copy just made.
    // With 7, on the 10th the copy of the 3rd goes.
    if (aDays != 0 && QFileInfo::exists(old))
        QFile::remove(old);
    return QString();
}

} // namespace

QString TKivSystem::AutoBackupDatabase(int aDays, const QString& aAppPath)
{
    const TKivAppInfo info = aAppPath.isEmpty() ? TKivAppInfo() : TKivAppInfo(aAppPath);
    try {
        if (info.AutoBakDataBase() == 0)
            return QString();
        const QString address = info.DataBaseFile();
        const QString file = inFolder(info.AppPath(), address);
        if (address.isEmpty() || !QFileInfo(file).isFile())
            return u"数据库不是本机文件, 不能备份: "_s + address;
        const QString bakPath = info.BakPath();
        // Without a folder in the settings the copy lands beside the database.
        const QString first = bakPath.isEmpty() ? QFileInfo(file).absolutePath()
                                                : inFolder(info.AppPath(), bakPath);
        const QString r = backupInto(first, file, aDays);
        if (!r.isEmpty())
            return r;
        const QString bakPath1 = info.BakPath1();
        if (!bakPath1.isEmpty()) {
            const QString r1 = backupInto(inFolder(info.AppPath(), bakPath1), file, aDays);
            if (!r1.isEmpty())
                return r1;
        }
        return QString();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}
