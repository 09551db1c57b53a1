#pragma once

#include "OleVariant.h"
#include "grid/DataSetModel.h"

#include <QList>
#include <QString>
#include <QStringList>

class TClientDataSet;

// What the custom query window decides without a window: the list's fields and file, the
// flag a query sends, the result grid's footers, the stored quick pick and the server's
// reads and saves.
class TCustomBrowseLogic
{
public:
    static inline const QString ListFile = QStringLiteral("CustomReport.xml");
    static inline const QString StateFile = QStringLiteral("GridIni/自定义报表.ini");
    static inline const QString StateSection = QStringLiteral("Custom");
    static inline const QString TemplateFolder = QStringLiteral("Report/自定义报表");

    // The empty list with its six fields.
    static void CreateList(TClientDataSet& aList);
    // The list of the file; throws when the file is missing or does not read as a list.
    static void LoadList(TClientDataSet& aList, const QString& aFile);
    // Whether the period applies: exactly "是".
    static bool IsFilterDate(const QString& aFlag);
    // The result grid's footers: the first column counts ("合计:0"); every other column whose
    // whole caption is listed in aSumFieldNames (";"-separated) sums.
    static QList<TGridFooter> Footers(const QStringList& aCaptions, const QString& aSumFieldNames);
    // The stored quick pick, or the first when it is beyond the picks the user has.
    static int QuickPickIndex(int aStored, int aPicks);

    // The server's run of a stored query and its store of the list (a refusal throws with the
    // server's message).
    static OleVariant Run(const QString& aStart, const QString& aEnd, const QString& aSelectSql,
                          bool aIsFilterDate);
    static void Store(const OleVariant& aRows);
};
