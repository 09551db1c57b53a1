/*
 * Brings a local dataset into line with a source dataset, row by row through a key field, with
 * separate passes that add missing rows, amend differing ones and delete surplus ones. Fields are
 * paired by position, not by name, so both datasets need the same column order. The passes move
 * the cursors of both datasets. The amending pass also logs local rows that the source lacks.
 */
#include "ConstrastRule.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "Exception.h"
#include "Gbk.h"
#include "dataset/ClientDataSet.h"

#include <QDir>
#include <QFile>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

std::vector<TBookmark> bookmarksOf(TClientDataSet& ds)
{
    std::vector<TBookmark> marks;
    marks.reserve(size_t(ds.RecordCount()));
    for (ds.First(); !ds.Eof(); ds.Next())
        marks.push_back(ds.GetBookmark());
    return marks;
}

int sharedFieldCount(const TClientDataSet& a, const TClientDataSet& b)
{
    // The wider dataset's extra trailing columns are left out, which keeps every index valid on
    // both sides.
    return qMin(a.FieldCount(), b.FieldCount());
}

} // namespace

TConstrastRule::TConstrastRule(const QString& aFolder)
    : m_folder(aFolder.isEmpty() ? TAppInfo::ExecutableFolder() : aFolder)
{
    if (!m_folder.endsWith(u'/'))
        m_folder += u'/';
}

bool TConstrastRule::AddLocalExist(TClientDataSet& FcdsSource, TClientDataSet& FcdsLocal,
                                   const QString& aKeyFiledName)
{
    // A local row hidden by a filter would look missing and be appended again. The filter stays
    // off afterwards.
    FcdsLocal.SetFiltered(false);
    // The field follows the cursor, so its Value() is the key of whichever source row is current.
    const TField* sourceKey = FcdsSource.FieldByName(aKeyFiledName);
    const int fields = sharedFieldCount(FcdsSource, FcdsLocal);
    for (FcdsSource.First(); !FcdsSource.Eof(); FcdsSource.Next()) {
        if (FcdsLocal.Locate(aKeyFiledName, sourceKey->Value()))
            continue;
        FcdsLocal.Append();
        try {
            for (int i = 0; i < fields; ++i) {
                if (FcdsLocal.Field(i)->FieldKind() == fkData)
                    FcdsLocal.Field(i)->SetValue(FcdsSource.Field(i)->Value());
            }
            FcdsLocal.Post();
        } catch (...) {
            // Drops the half-filled row so the dataset does not stay in insert state; rows posted
            // earlier remain.
            FcdsLocal.Cancel();
            throw;
        }
    }
    return true;
}

bool TConstrastRule::AmendLocalUnlike(TClientDataSet& FcdsSource, TClientDataSet& FcdsLocal,
                                      const QString& aKeyFiledName)
{
    const TField* localKey = FcdsLocal.FieldByName(aKeyFiledName);
    const int fields = sharedFieldCount(FcdsSource, FcdsLocal);
    // By bookmark: an edit may move the row within the local order.
    for (const TBookmark& mark : bookmarksOf(FcdsLocal)) {
        FcdsLocal.GotoBookmark(mark);
        if (!FcdsSource.Locate(aKeyFiledName, localKey->Value())) {
            // The row is only logged and kept, as removing it is the task of DelLocalSpilth. A log
            // failure raises and ends the pass.
            WriteLog(localKey->AsString(), 0);
            continue;
        }
        for (int i = 0; i < fields; ++i) {
            TField* local = FcdsLocal.Field(i);
            const OleVariant value = FcdsSource.Field(i)->Value();
            if (local->FieldKind() != fkData || local->Value() == value)
                continue;
            // Edit starts at the first differing field, so a row that already matches is never
            // edited or posted.
            if (FcdsLocal.State() != dsEdit)
                FcdsLocal.Edit();
            local->SetValue(value);
        }
        if (FcdsLocal.State() == dsEdit)
            FcdsLocal.Post();
    }
    return true;
}

bool TConstrastRule::DelLocalSpilth(TClientDataSet& FcdsSource, TClientDataSet& FcdsLocal,
                                    const QString& aKeyFiledName)
{
    // Here a hidden source row would cost data: its local counterpart would look surplus and be
    // deleted. An empty source empties every local row the loop visits.
    FcdsSource.SetFiltered(false);
    const TField* localKey = FcdsLocal.FieldByName(aKeyFiledName);
    // Collected first and deleted afterwards, since deleting moves the cursor and the following
    // Next would skip a row.
    std::vector<TBookmark> spilth;
    for (FcdsLocal.First(); !FcdsLocal.Eof(); FcdsLocal.Next()) {
        if (!FcdsSource.Locate(aKeyFiledName, localKey->Value()))
            spilth.push_back(FcdsLocal.GetBookmark());
    }
    for (const TBookmark& mark : spilth) {
        FcdsLocal.GotoBookmark(mark);
        FcdsLocal.Delete();
    }
    FcdsLocal.First();
    return true;
}

QString TConstrastRule::GetKeyName(const TClientDataSet& aCds)
{
    // List order is priority: a dataset with both F_ID and F_NAME is keyed by F_ID. With none of
    // these fields the result is empty.
    for (const QString& name :
         {u"F_ID"_s, u"F_AUTOID"_s, u"F_USERNAME"_s, u"F_TABLENAME"_s, u"F_NAME"_s}) {
        if (aCds.FindField(name))
            return name;
    }
    return QString();
}

QString TConstrastRule::CreateLogDirectory() const
{
    const QString folder = m_folder + u"LocalData/"_s;
    if (!QDir().mkpath(folder))
        throw EConvertError(u"不能创建目录: "_s + folder);
    return folder;
}

bool TConstrastRule::WriteLog(const QString& aStr, int aType)
{
    static const QString prefixes[] = {u"BaseUpdate "_s, u"CheckOutUpdate "_s, u"BaseImport "_s};
    const QString prefix = aType >= 0 && aType < 3 ? prefixes[aType] : u"DefaultUpdate "_s;
    // One clock reading serves both file name and line, so an entry made around midnight lands in
    // the file of its own day.
    const QDateTime now = Clock::currentDateTime();
    const QString fileName =
        CreateLogDirectory() + prefix + now.toString(u"yyyy-MM-dd"_s) + u".Log"_s;
    const QString line = now.toString(u"HH:mm:ss"_s) + u':' + aStr;
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw EConvertError(u"不能写入日志文件: "_s + fileName);
    const QByteArray bytes = Gbk::encode(line) + "\r\n";
    // write may only fill a buffer, so the flush has to succeed too before the line counts as
    // written.
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (!written)
        throw EConvertError(u"不能写入日志文件: "_s + fileName);
    // The callback runs only after the line was written, and gets it without the line break.
    if (FFuncViewLog)
        FFuncViewLog(line);
    return true;
}
