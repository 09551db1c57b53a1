#pragma once

#include <QFrame>
#include <QList>
#include <QString>

class QCheckBox;
class QDateEdit;
class TDataSetGrid;

// The grid commands and controls the member reminder and care lists share: copying cells
// and mobiles, the column panel "请选择要查看/打印的列", the date boxes.
namespace ReminderWindowParts {

// "复制": the selected cells (the current one when none is selected) to the clipboard.
void CopySelectedCells(TDataSetGrid& aGrid);
// "复制手机": the shown aField of every grid row in display order, one a line, empty ones
// skipped. Nothing happens on an empty grid.
void CopyMobiles(TDataSetGrid& aGrid, const QString& aField = QStringLiteral("F_MOVETEL"));
// A date box "yyyy-MM-dd" with a calendar.
QDateEdit* NewDateEdit(const QString& aName, QWidget* aParent);

// The column panel: one box per grid column with its caption, ticked while it shows;
// "确定" applies the marks and hides the panel, "取消" hides it.
class TColumnPanel : public QFrame
{
public:
    TColumnPanel(TDataSetGrid& aGrid, int aColumnsPerLine, QWidget* aParent);
    // Ticks the shown columns and shows the panel.
    void Open();
    void Apply();
    QList<QCheckBox*> Boxes;

private:
    TDataSetGrid& m_grid;
};

} // namespace ReminderWindowParts
