#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QTableView;
class TDataSetGrid;

// Reading and writing a grid's column layout: one section "Column<n>" per column n of the grid,
// with GroupIndex, Width, Index (its place on the screen), Visible, SortOrder and SortIndex; the
// grid's order of columns, its groups and every one of its sort columns come back in their order.
class TGridLayoutIni
{
public:
    // Whether the file reads as INI text: blank lines, comments, sections and key=value lines.
    static bool IsReadable(const QString& aFileName);
    static void LoadIni(TDataSetGrid& aGrid, const QString& aFileName);
    static void SaveIni(const TDataSetGrid& aGrid, const QString& aFileName);
};

// Gives one dataset grid the standard context menu (print, copy cell, copy selected rows,
// export, select all), the standard look of editable and read-only columns, and its column
// layout, restored from "GridIni\<window>_<grid>_<view>.ini" in the station's folder at creation
// and saved there when the pool goes (a save that fails is logged, never raised). The window
// creates one per grid (it owns it) and frees it while the grid still exists.
class TcxGridMenuPool : public QObject
{
    Q_OBJECT
public:
    TcxGridMenuPool(TDataSetGrid* Grid, bool boolStyle, bool BoolTable);
    ~TcxGridMenuPool() override;

    // window name + "_" + grid name + "_" + view name
    QString GetName() const;
    QString IniFileName() const;
    void LoadIni();
    void SaveIni();

    QMenu* GridMenu() const { return m_menu; }
    QAction* PrintGrid = nullptr;
    QAction* CopyCell = nullptr;
    QAction* CopyLine = nullptr;
    QAction* DerFiles = nullptr;
    QAction* AllSelec = nullptr;

    // Enables the entries for the grid's rows, as before the menu pops up.
    void updateEntries();

    void PrintGridClick();
    void CopyCellClick();
    void CopyLineClick();
    void DerFilesClick();
    void AllSelecClick();
    // The export's save dialog and the print preview are window services
    // (TWindowServices::saveDialog, printPreview).

    static QString exportFilter();

private:
    QPointer<TDataSetGrid> cxGrid;
    bool BStyle;
    bool BTable;
    QMenu* m_menu;
};
