#pragma once

#include <QFrame>
#include <QList>

class QCheckBox;
class TDataSetGrid;

// The column panel of the browse windows ("设置"): "请选择要查看/打印的列", one box per grid
// column with its caption, ticked while it shows; "确定" applies the marks and hides the
// panel, "取消" hides it.
class TColumnPanel : public QFrame
{
public:
    TColumnPanel(TDataSetGrid& aGrid, int aColumnsPerLine, QWidget* aParent);
    // Ticks the shown columns and shows the panel.
    void Open();
    // The same, floating over the grid's top left corner, so that opening it moves nothing.
    void OpenOverGrid();
    void Apply();
    QList<QCheckBox*> Boxes;

private:
    TDataSetGrid& m_grid;
};
