#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

class QComboBox;
class QDateTimeEdit;
class QWidget;
class TCheckComboBox;
class TDataSetGrid;

// The controls the clock query windows share: the day presets over two date-time edits, the
// shop selection, the grid's layout file and the export.
namespace WorkerQueueQueryWidgets {

// The day presets ("当日", "昨日", "本月") of a day from aStart to aEnd ("hh:mm:ss") over
// two date-time edits. The rights decide: 109 all three presets and free dates, 222 alone the
// first two, none a disabled list.
class TPeriodPresets
{
public:
    TPeriodPresets(QComboBox* aPresets, QDateTimeEdit* aStart, QDateTimeEdit* aEnd);
    // Fills the list by the rights, selects "当日" and puts its range into the edits.
    void Setup(const QString& aStart, const QString& aEnd);
    // Puts the range of preset aChoice (0 .. 2) into the edits.
    void Apply(int aChoice);
    QString StartText() const;
    QString EndText() const;

private:
    QComboBox* m_presets;
    QDateTimeEdit* m_start;
    QDateTimeEdit* m_end;
    QString m_dayStart;
    QString m_dayEnd;
};

// A date-time edit in the windows' format ("yyyy-MM-dd HH:mm:ss").
QDateTimeEdit* NewDateTimeEdit(const QString& aName, QWidget* aParent);
inline constexpr QStringView kDateTimeFormat = u"yyyy-MM-dd HH:mm:ss";

// The shop selection as the queries send it: the checked shops quoted and joined by ",",
// the user's shops when none is checked (TAppInfo::GetShopID).
QString CheckedShops(const TCheckComboBox* aShops);

// Restores the grid's layout from aRelativePath under the program folder. A file that
// cannot be read as a layout is reported ("加载配置文件…失败，请关闭并重新打开界面！") and
// deleted; when that fails too the user is told to delete it and its folder is opened.
// The grid keeps its default layout then. False when the file was refused.
bool RestoreGridLayout(TDataSetGrid& aGrid, const QString& aRelativePath);
// Stores the layout; a failure is logged, never raised (the window is closing).
void SaveGridLayout(const TDataSetGrid& aGrid, const QString& aRelativePath);
// The file under the program folder.
QString ProgramFile(const QString& aRelativePath);
// Widens each shown column that would cut its caption or a loaded cell (dates and times
// mostly), up to aMax pixels; a column wide enough already, as a stored layout may have it,
// keeps its width. Run after the rows are loaded.
void WidenColumnsToContents(TDataSetGrid& aGrid, int aMax = 320);

// Asks for the file (default aDefaultName, filter "Excel文件(*.xls)"): empty when cancelled.
using TChooseFile = std::function<QString(const QString& aDefaultName, const QString& aFilter)>;
// Exports the grid's shown rows to an Excel file; the working folder is put back afterwards.
// False when the user cancelled.
bool ExportGridToExcel(TDataSetGrid& aGrid, const QString& aDefaultName,
                       const TChooseFile& aChoose, QWidget* aParent);

} // namespace WorkerQueueQueryWidgets
