#pragma once

#include "dataset/ClientDataSet.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The workers read from a sheet and imported one by one: every cell travels to the server
// as a value of the one insert shape it accepts for a worker, checked there and bound,
// never run as text.
class TAddWorkerByReadxlsLogic
{
public:
    // The cells of the first sheet, row by row (row 1 first), each row's cells from column A.
    using TSheetRows = QList<QStringList>;
    // Reads a file's first sheet; throws with the reader's message when it cannot.
    using TSheetReader = std::function<TSheetRows(const QString& aFileName)>;
    // The first sheet of an .xls or .xlsx workbook through the station's spreadsheet reader
    // (ESheetError with the user's message when it cannot be read).
    static TSheetRows ReadSheetFile(const QString& aFileName);
    // The reader the window uses: ReadSheetFile unless a test puts another in.
    static TSheetReader& Reader();

    TAddWorkerByReadxlsLogic();

    // The headships by name (F_ID, F_NAME), for the names of column E.
    void SetHeadships(const QList<std::pair<QString, QString>>& aIdName);

    // Fills the grid rows from the sheet rows; rows without a number are skipped. Returns
    // the reading errors (a joining date that is no date), each naming its sheet row.
    QStringList ReadRows(const TSheetRows& aRows, const std::function<void(int)>& aProgress = {});

    struct Report
    {
        QStringList done;
        QStringList errors;
        int imported = 0;
        int failed = 0;
    };
    // Imports every grid row; imported rows leave the grid, failed ones stay.
    Report Import(const std::function<void(int)>& aProgress = {});

    // The insert text for one grid row: every value a literal the server's recogniser
    // reads back (text quoted with its quotes doubled, numbers plain, null).
    static QString InsertText(const QList<std::pair<QString, OleVariant>>& aValues);
    // The card type code of a name in column H; 0 for any other text.
    static int CardTypeCode(const QString& aName);

    TClientDataSet cdsImport;

private:
    QHash<QString, QString> m_headships; // name -> id
};
