#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
class TClientDataSet;

// The business-flow list's text export for a shopping mall's sales interface (F12, "导  出"):
// a file per shop and day, a line of thirteen tab-separated fields per listed checkout that
// is not a stored-value one, CR LF line ends, in GBK.
class TTakingMallExport
{
public:
    TTakingMallExport() = delete;

    // The three texts of the export panel, kept in "GridIni/takingreportExport.ini".
    struct TSettings
    {
        QString ShopID;  // 店铺号
        QString WorkID;  // 收银机号
        QString GoodsID; // 销售货号
    };
    static QString SettingsFile(const QString& aStationFolder);
    static TSettings LoadSettings(const QString& aStationFolder);
    static void SaveSettings(const QString& aStationFolder, const TSettings& aSettings);

    // The shop number as a part of a file name: the characters a file name may not hold (path
    // separators, ":*?\"<>|", control characters) and leading dots are left out.
    static QString FileNamePart(const QString& aText);
    // aFolder + the shop number + yyyyMMdd + ".txt"; always inside aFolder.
    static QString FileName(const QString& aFolder, const QString& aShopID, const QDate& aDay);
    // The lines of the list's rows that pass its filter, in list order.
    static QStringList Lines(TClientDataSet& aList, const TSettings& aSettings,
                             const QDateTime& aNow);
    // Writes the lines (replacing the file); false with the reason.
    static bool Write(const QString& aFileName, const QStringList& aLines, QString& oError);

    // "导  出": asks for a folder ("请指定文件夹"; none: nothing), writes the file and says
    // "导出完成!". aChooseFolder stands for the folder dialog (tests give their own).
    static bool Export(QWidget* aOwner, TClientDataSet& aList, const TSettings& aSettings,
                       const std::function<QString(QWidget*, const QString&)>& aChooseFolder = {});
};
