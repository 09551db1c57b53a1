/*
 * Turns sheet rows into records of cdsImport and inserts them one by one into T_WORKER. The reader
 * delivers plain text cells, ReadRows converts them to typed fields and notes the sheet row of
 * each record, and Import builds one insert statement per record. SetHeadships has to run before
 * Import, or headship names cannot be turned into ids. Imported records are deleted and refused
 * ones stay, so cdsImport afterwards holds what is still to be done.
 */
#include "AddWorkerByReadxlsLogic.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/SystemRuleClient.h"
#include "sheet/SheetReader.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace add_worker_by_readxls_logic {

// A row may have fewer cells than columns; a missing cell reads as empty, the same as a blank one.
QString cell(const QStringList& aRow, int aColumn)
{
    return aColumn < aRow.size() ? aRow.at(aColumn).trimmed() : QString();
}

// The whole text must match one of the formats, and a time of day is dropped: "2024-03-05 08:30"
// fails the first two, matches the third and gives 2024-03-05. "2024/03/05" matches none and gives
// an invalid date.
QDate dateOf(const QString& aText)
{
    for (const QString& format : {u"yyyy-MM-dd"_s, u"yyyy-MM-dd HH:mm:ss"_s, u"yyyy-MM-dd HH:mm"_s})
        if (const QDateTime d = QDateTime::fromString(aText, format); d.isValid())
            return d.date();
    return {};
}

} // namespace add_worker_by_readxls_logic

namespace X = add_worker_by_readxls_logic;

TAddWorkerByReadxlsLogic::TSheetRows
TAddWorkerByReadxlsLogic::ReadSheetFile(const QString& aFileName)
{
    // Columns A to L; the sheet has no heading row.
    constexpr int kColumns = 12;
    const SheetCells sheet = SheetReader::readFirstSheet(aFileName);
    TSheetRows rows;
    rows.reserve(sheet.lastRow());
    // Sheet rows and columns count from 1, the list from 0. Blank rows are kept, because ReadRows
    // derives the sheet's row number from the position in this list.
    for (int r = 1; r <= sheet.lastRow(); ++r) {
        QStringList row;
        row.reserve(kColumns);
        for (int c = 1; c <= kColumns; ++c)
            row << sheet.cell(c, r);
        rows << row;
    }
    return rows;
}

// Returns the one shared reader by reference, so assigning to it replaces the reader for the whole
// program. An empty function stands for "no reader", which callers have to test before calling.
TAddWorkerByReadxlsLogic::TSheetReader& TAddWorkerByReadxlsLogic::Reader()
{
    static TSheetReader reader = &TAddWorkerByReadxlsLogic::ReadSheetFile;
    return reader;
}

TAddWorkerByReadxlsLogic::TAddWorkerByReadxlsLogic()
{
    // The grid holds what the sheet says, however long: the server refuses a value that
    // does not fit its column, and the report names the row.
    constexpr int kCellWidth = 1000;
    // The row's number in the sheet. Record positions shift when rows are skipped or deleted, so
    // the report needs this to name the right line.
    cdsImport.AddFieldDef(u"F_SHEETROW"_s, ftInteger);
    cdsImport.AddFieldDef(u"F_ID"_s, ftString, kCellWidth);
    cdsImport.AddFieldDef(u"F_NAME"_s, ftString, kCellWidth);
    cdsImport.AddFieldDef(u"F_SEX"_s, ftString, kCellWidth);
    cdsImport.AddFieldDef(u"F_SHOPID"_s, ftString, kCellWidth);
    cdsImport.AddFieldDef(u"F_HEADSHIPID"_s, ftString, kCellWidth);
    cdsImport.AddFieldDef(u"F_JOINDATE"_s, ftDate);
    cdsImport.AddFieldDef(u"F_CARDID"_s, ftString, kCellWidth);
    cdsImport.AddFieldDef(u"F_CARDTYPE"_s, ftInteger);
    cdsImport.AddFieldDef(u"F_ATTID"_s, ftInteger);
    cdsImport.AddFieldDef(u"F_TELEPHONE"_s, ftString, kCellWidth);
    cdsImport.AddFieldDef(u"F_ADDRESS"_s, ftString, kCellWidth);
    cdsImport.AddFieldDef(u"F_REMARK"_s, ftString, kCellWidth);
    cdsImport.CreateDataSet();
}

// Keyed by name, because that is what the sheet contains. When two headships share a name, the one
// listed last wins.
void TAddWorkerByReadxlsLogic::SetHeadships(const QList<std::pair<QString, QString>>& aIdName)
{
    m_headships.clear();
    for (const auto& [id, name] : aIdName)
        m_headships.insert(name, id);
}

// An unknown or empty name gives 0 and not an error; spaces around the name do not matter, so "
// 技师卡 " still gives 2.
int TAddWorkerByReadxlsLogic::CardTypeCode(const QString& aName)
{
    static const QHash<QString, int> codes = {
        {u"领班卡"_s, 1}, {u"技师卡"_s, 2}, {u"清理卡"_s, 3}, {u"茶水卡"_s, 4}, {u"小项卡"_s, 5}};
    return codes.value(aName.trimmed(), 0);
}

// Replaces the contents of cdsImport and returns one message per unreadable date. The progress
// callback gets the sheet row, counted from 1.
QStringList TAddWorkerByReadxlsLogic::ReadRows(const TSheetRows& aRows,
                                               const std::function<void(int)>& aProgress)
{
    QStringList errors;
    // Controls stay disabled for the whole fill, so attached views do not follow every single
    // record.
    cdsImport.DisableControls();
    cdsImport.EmptyDataSet();
    for (int r = 0; r < aRows.size(); ++r) {
        const QStringList& row = aRows.at(r);
        if (aProgress)
            aProgress(r + 1);
        // A row without a worker number is skipped without a message. If row 2 of three has none,
        // two records result, with F_SHEETROW 1 and 3.
        if (X::cell(row, 0).isEmpty())
            continue;
        cdsImport.Append();
        auto text = [&](QStringView field, int column) {
            cdsImport.FieldByName(field)->SetAsString(X::cell(row, column));
        };
        cdsImport.FieldByName(u"F_SHEETROW")->SetAsInteger(r + 1);
        text(u"F_ID", 0);
        text(u"F_NAME", 1);
        text(u"F_SEX", 2);
        text(u"F_SHOPID", 3);
        text(u"F_HEADSHIPID", 4);
        const QString joined = X::cell(row, 5);
        if (!joined.isEmpty()) {
            const QDate d = X::dateOf(joined);
            // A date that cannot be read only adds a message: the record is kept with a null date
            // and can still be imported.
            if (d.isValid())
                cdsImport.FieldByName(u"F_JOINDATE")->SetAsDateTime(TDateTime::fromDate(d));
            else
                errors << u"第%1行: "_s.arg(r + 1) + X::cell(row, 0) + X::cell(row, 1) +
                              u"加盟日期不合法，请检查！"_s;
        }
        text(u"F_CARDID", 6);
        cdsImport.FieldByName(u"F_CARDTYPE")->SetAsInteger(CardTypeCode(X::cell(row, 7)));
        bool ok = false;
        const int att = X::cell(row, 8).toInt(&ok);
        // Text that is not a whole number in the range of int, such as "12a" or an empty cell, is
        // stored as 0.
        cdsImport.FieldByName(u"F_ATTID")->SetAsInteger(ok ? att : 0);
        text(u"F_TELEPHONE", 9);
        text(u"F_ADDRESS", 10);
        text(u"F_REMARK", 11);
        cdsImport.Post();
    }
    cdsImport.MergeChangeLog();
    cdsImport.First();
    cdsImport.EnableControls();
    return errors;
}

// Builds the column list and the value list in step, so their order always agrees. Nulls and
// integers are written bare, anything else as a quoted text with its quotes doubled: F_NAME
// "O'Neil", F_CardType 2 and a null F_REMARK end in "(F_NAME, F_CardType, F_REMARK) values
// ('O''Neil', 2, null)". Column names are inserted as they are, so they must be constants of the
// code.
QString TAddWorkerByReadxlsLogic::InsertText(const QList<std::pair<QString, OleVariant>>& aValues)
{
    QStringList columns;
    QStringList values;
    for (const auto& [column, value] : aValues) {
        columns << column;
        if (value.isNull())
            values << u"null"_s;
        else if (value.type() == OleVariant::Type::Int || value.type() == OleVariant::Type::Int64)
            values << QString::number(value.toInt64());
        else
            values << u'\'' + value.toString().replace(u'\'', u"''"_s) + u'\'';
    }
    return u"insert into T_WORKER ("_s + columns.join(u", "_s) + u") values ("_s +
           values.join(u", "_s) + u')';
}

// Each record is a statement of its own, so one refused worker does not stop those after it. An
// empty cdsImport gives an empty report.
TAddWorkerByReadxlsLogic::Report
TAddWorkerByReadxlsLogic::Import(const std::function<void(int)>& aProgress)
{
    Report report;
    TSystemRuleClient system;
    TAutoIDRuleClient ids;
    int step = 0;
    int kept = 0; // failed rows stay in front of the cursor
    // Successes are deleted and failures passed over, so the next record is at kept + 1. With A,
    // B, C and B failing: A goes, B is then record 1 and raises kept to 1, C is record 2 and goes;
    // one record is left, equal to kept, and the loop ends.
    while (cdsImport.RecordCount() > kept) {
        cdsImport.SetRecNo(kept + 1);
        if (aProgress)
            aProgress(++step);
        // Makes an empty cell an empty variant, which reaches the statement as null and not as an
        // empty text.
        auto text = [this](QStringView field) {
            const QString v = cdsImport.FieldByName(field)->AsString().trimmed();
            return v.isEmpty() ? OleVariant() : OleVariant(v);
        };
        const QString number = cdsImport.FieldByName(u"F_ID")->AsString().trimmed();
        const QString name = cdsImport.FieldByName(u"F_NAME")->AsString().trimmed();
        const int sheetRow = cdsImport.FieldByName(u"F_SHEETROW")->AsInteger();
        const OleVariant shop = text(u"F_SHOPID");
        // A name missing from the list gives an empty id; the worker is then inserted with a null
        // headship.
        const QString headship =
            m_headships.value(cdsImport.FieldByName(u"F_HEADSHIPID")->AsString().trimmed());
        TField* joined = cdsImport.FieldByName(u"F_JOINDATE");
        bool ok = false;
        try {
            // Without a shop in the sheet, the archive number is drawn for the station's own shop,
            // while F_SHOPID itself stays null. The call sits inside the try, so its failure
            // counts against this row only.
            const QString archive = ids.GetNewArchivesId(shop.isNull() ? gShopID : shop.toString());
            const QString sql = InsertText({
                {u"F_ID"_s, OleVariant(number)},
                {u"F_NAME"_s, OleVariant(name)},
                {u"F_SEX"_s, OleVariant(cdsImport.FieldByName(u"F_SEX")->AsString())},
                {u"F_SHOPID"_s, shop},
                {u"F_HeadShipID"_s, headship.isEmpty() ? OleVariant() : OleVariant(headship)},
                {u"F_JoinDate"_s,
                 joined->IsNull()
                     ? OleVariant()
                     : OleVariant(joined->AsDateTime().date().toString(u"yyyy-MM-dd"_s))},
                {u"F_CardID"_s, text(u"F_CARDID")},
                {u"F_CardType"_s, OleVariant(cdsImport.FieldByName(u"F_CARDTYPE")->AsInteger())},
                {u"F_ATTID"_s, OleVariant(cdsImport.FieldByName(u"F_ATTID")->AsInteger())},
                {u"F_TELEPHONE"_s, text(u"F_TELEPHONE")},
                {u"F_ADDRESS"_s, text(u"F_ADDRESS")},
                {u"F_REMARK"_s, text(u"F_REMARK")},
                {u"F_State"_s, OleVariant(u"正常"_s)},
                {u"F_ArchivesID"_s, OleVariant(archive)},
            });
            // A refusal can arrive as -1 or as an exception; both end in the same failure branch.
            ok = system.ExecSQL(sql) != -1;
        } catch (const std::exception&) {
            ok = false; // the server refused the row; it stays for a corrected import
        }
        if (ok) {
            report.done << u"("_s + number + u")"_s + name + u"导入成功"_s;
            ++report.imported;
            // Where the cursor lands after this does not matter, as the loop sets the record
            // number anew each time.
            cdsImport.Delete();
        } else {
            report.errors << u"第%1行: ("_s.arg(sheetRow) + number + u")"_s + name + u"导入失败"_s;
            ++report.failed;
            ++kept;
        }
    }
    cdsImport.MergeChangeLog();
    // The totals follow the lines per worker and appear only when not zero: three imported and one
    // failed give four lines in done and two in errors.
    if (report.imported > 0)
        report.done << QString::number(report.imported) + u"个职员导入成功！"_s;
    if (report.failed > 0)
        report.errors << QString::number(report.failed) + u"个职员导入失败！"_s;
    return report;
}
