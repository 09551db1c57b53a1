/*
 * Writes the listed checkouts to a tab-separated text file. Export drives a run: it asks for the
 * folder, builds the name with FileName and the rows with Lines, and lets Write put them on disk.
 * The settings come in as values; LoadSettings and SaveSettings keep them in an ini file apart
 * from the export, and the class holds no state between calls.
 */
#include "TakingMallExport.h"

#include "Currency.h"
#include "DateTime.h"
#include "Gbk.h"
#include "IniFile.h"
#include "MessageBox.h"
#include "dataset/ClientDataSet.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace {

const QString kMallSection = u"Export"_s;

// A field that is missing or null reads as empty text, so the line keeps its field count.
QString mallText(const TClientDataSet& aDs, const QString& aField)
{
    const TField* f = aDs.FindField(aField);
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// A missing, null or unreadable amount counts as zero instead of stopping the export.
Currency mallMoney(const TClientDataSet& aDs, const QString& aField)
{
    const TField* f = aDs.FindField(aField);
    if (!f || f->IsNull())
        return {};
    return Currency::parse(f->AsString().trimmed()).value_or(Currency());
}

} // namespace

QString TTakingMallExport::SettingsFile(const QString& aStationFolder)
{
    return QDir(aStationFolder).filePath(u"GridIni/takingreportExport.ini"_s);
}

TTakingMallExport::TSettings TTakingMallExport::LoadSettings(const QString& aStationFolder)
{
    const TIniFile ini(SettingsFile(aStationFolder));
    return {ini.ReadString(kMallSection, u"ShopID"_s, {}),
            ini.ReadString(kMallSection, u"WorkID"_s, {}),
            ini.ReadString(kMallSection, u"GoodsID"_s, {})};
}

void TTakingMallExport::SaveSettings(const QString& aStationFolder, const TSettings& aSettings)
{
    // mkpath also creates missing parents and succeeds when the folder is already there.
    QDir().mkpath(QDir(aStationFolder).filePath(u"GridIni"_s));
    const TIniFile ini(SettingsFile(aStationFolder));
    ini.WriteString(kMallSection, u"ShopID"_s, aSettings.ShopID);
    ini.WriteString(kMallSection, u"WorkID"_s, aSettings.WorkID);
    ini.WriteString(kMallSection, u"GoodsID"_s, aSettings.GoodsID);
}

// Separators go first, then the leading dots this may expose: "..\x" becomes "..x" and then "x",
// and "A/01" becomes "A01".
QString TTakingMallExport::FileNamePart(const QString& aText)
{
    QString out;
    for (const QChar c : aText) {
        if (c.unicode() < 0x20 || u"/\\:*?\"<>|"_s.contains(c))
            continue;
        out += c;
    }
    while (out.startsWith(u'.'))
        out.remove(0, 1);
    return out.trimmed();
}

// The same shop and day give the same name, so a second export that day replaces the first file.
QString TTakingMallExport::FileName(const QString& aFolder, const QString& aShopID,
                                    const QDate& aDay)
{
    return QDir(aFolder).filePath(FileNamePart(aShopID) + aDay.toString(u"yyyyMMdd"_s) + u".txt"_s);
}

QStringList TTakingMallExport::Lines(TClientDataSet& aList, const TSettings& aSettings,
                                     const QDateTime& aNow)
{
    QStringList lines;
    if (!aList.Active())
        return lines;
    // The rows as the list shows them: its filter kept.
    TClientDataSet rows;
    // The clone has its own cursor, so the walk leaves the list's current row where it is.
    rows.CloneCursor(&aList, false);
    const QString zero = u"0.00"_s;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString type = mallText(rows, u"F_TYPE"_s);
        if (type == u"储值卡"_s)
            continue;
        const QString practice = mallMoney(rows, u"F_PRACTICESUM"_s).toString(2);
        // The slots stand for cash, bank card, one that stays zero, and everything else. Cash must
        // match exactly, while a bank card type may have more text around the word. A cash row of
        // 100 gives 100.00, 0.00, 0.00, 0.00.
        QStringList amounts{zero, zero, zero, zero};
        if (type == u"现金"_s)
            amounts[0] = practice;
        else if (type.contains(u"银行卡"_s))
            amounts[1] = practice;
        else
            amounts[3] = practice;
        QString id = mallText(rows, u"F_ID"_s);
        id.remove(u'-');
        QStringList fields{aSettings.ShopID,
                           aSettings.WorkID,
                           aNow.date().toString(u"yyyy/MM/dd"_s),
                           aNow.time().toString(u"HHmm"_s),
                           u"S"_s + id,
                           aSettings.GoodsID,
                           QString()};
        // Seven fields, the four amounts, a zero and the total again make the thirteen of a line.
        fields << amounts << zero << practice;
        lines << fields.join(u'\t');
    }
    return lines;
}

// QSaveFile writes to a temporary file that replaces the target only at commit, so a failure
// leaves an existing file as it was. A failed write also makes commit fail, which is why the
// result of write is not tested.
bool TTakingMallExport::Write(const QString& aFileName, const QStringList& aLines, QString& oError)
{
    QSaveFile file(aFileName);
    if (!file.open(QIODevice::WriteOnly)) {
        oError = file.errorString();
        return false;
    }
    QByteArray bytes;
    for (const QString& line : aLines)
        bytes += Gbk::encode(line) + "\r\n";
    file.write(bytes);
    if (!file.commit()) {
        oError = file.errorString();
        return false;
    }
    return true;
}

bool TTakingMallExport::Export(
    QWidget* aOwner, TClientDataSet& aList, const TSettings& aSettings,
    const std::function<QString(QWidget*, const QString&)>& aChooseFolder)
{
    const QString caption = u"请指定文件夹"_s;
    const QString folder = aChooseFolder ? aChooseFolder(aOwner, caption)
                                         : QFileDialog::getExistingDirectory(aOwner, caption);
    // A cancelled dialog returns false without a message; a failed write returns false after one.
    if (folder.isEmpty())
        return false;
    const QString file = FileName(folder, aSettings.ShopID, Clock::currentDateTime().date());
    QString error;
    if (!Write(file, Lines(aList, aSettings, Clock::currentDateTime()), error)) {
        MsgBox(u"导出失败:"_s + error, MB::ICONERROR);
        return false;
    }
    MsgBox(u"导出完成!"_s, MB::ICONINFORMATION);
    return true;
}
