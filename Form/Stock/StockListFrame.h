#pragma once

#include "BaseFrm.h"

#include "OleVariant.h"
#include "dataset/ClientDataSet.h"

#include <functional>
#include <utility>

class QAction;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QVBoxLayout;
class TCheckComboBox;
class TColumnPanel;
class TSearchFrame;
class TDataSetGrid;

// The common look of the stock list windows (voucher query, transfer query, stock query,
// stock detail): a row of filters, a read-only grid over `rows` with its footer, a row of
// buttons, the grid's "导出Excel" as ".xlsx", its print preview, its column panel, its kept
// layout, and the questions they ask.
class TStockListForm : public TBaseForm
{
    Q_OBJECT
public:
    TClientDataSet rows;
    TDataSetGrid* grid = nullptr;
    QLabel* lblStatus = nullptr;

    // Replaces the file dialog of "导出Excel" in tests.
    std::function<QString(const QString& aSuggested)> ChooseExportFile;
    // "导出Excel": the shown rows and columns; the file written, empty when none was chosen.
    QString ExportRows();
    // "打印(&P)": the listed rows on the template "Report/<aTemplate>" of the station's folder,
    // bound as aDataSet, with the report variables; in the preview.
    void PrintRows(const QString& aTemplate, const QString& aDataSet,
                   const QList<std::pair<QString, QString>>& aVariables);
    // "打印表格": the grid's print preview, as listed.
    void PrintGrid();
    // "设置(&S)": the panel "请选择要查看/打印的列" over the grid, one box per column.
    void ShowColumns();
    TColumnPanel* pnlSetup = nullptr;
    QPushButton* bbtnPrintGrid = nullptr;
    QPushButton* bbtnSetup = nullptr;
    // "还原表格" after asking: the layout file goes and the window closes, storing none; true
    // when it did.
    bool ResetLayout();
    // The grid's pop-up menu: "还原表格", "导出Excel".
    QMenu* pmGrid = nullptr;
    // Cleared by "还原表格": the layout is stored when the window goes only while it is set.
    bool IsSaveGridIni = true;
    // The layout file ("<station>/GridIni/<name>"), empty when the window keeps none.
    QString LayoutFile() const;

    ~TStockListForm() override;

protected:
    TStockListForm(QWidget* aParent, const QString& aName, const QString& aCaption,
                   const QString& aExportName);
    // The grid keeps its layout in "GridIni/<aIniName>": restored at the first load (the
    // columns come with the rows) and stored when the window goes. aResetQuestion is the
    // window's own words of "还原表格".
    void KeepLayout(const QString& aIniName, const QString& aResetQuestion);
    // "打印表格" and "设置(&S)" in the button row, where the window puts them.
    void AddGridButtons();
    // The condition search over `rows` with the shop's conditions of aView, above the grid.
    void UseSearchBar(const QString& aView);

public:
    TSearchFrame* SearchFrame = nullptr;

protected:
    QHBoxLayout* Filters() const { return m_filters; }
    // A labelled control in the filter row.
    void AddFilter(const QString& aLabel, QWidget* aControl);
    QPushButton* AddButton(const QString& aText, const QString& aName);
    // The rows of a packet with computed columns appended (a size of 0: money, else a text
    // of that size), filled by aCalc per row and stored with it.
    void LoadRows(const OleVariant& aData, const QList<std::pair<QString, int>>& aColumns = {},
                  const std::function<void(TClientDataSet&)>& aCalc = {});
    // The grid over `rows` as they were just loaded, and the kept layout at the first load.
    void ShowLoadedRows();
    // A month box over the month list (F_NAME), set to aMonth.
    static QComboBox* MonthBox(QWidget* aParent, const QString& aName, const OleVariant& aMonths,
                               const QString& aMonth);
    // A box listing F_NAME of the rows, F_ID as data; aEmpty puts an empty entry first.
    static void FillBox(QComboBox* aBox, const OleVariant& aRows, bool aEmpty);
    // The shop chooser of the station's shops (right 23 frees it) and the filter it gives.
    TCheckComboBox* ShopChooser(const QString& aName);
    static QString ShopFilter(const TCheckComboBox* aBox);
    // Yes/No with the question icon, No the default.
    static bool Ask(const QString& aQuestion);
    // The grid's current row in `rows` (false when none is listed).
    bool CurrentRow();

private:
    QVBoxLayout* m_layout = nullptr;
    QHBoxLayout* m_filters = nullptr;
    QHBoxLayout* m_buttons = nullptr;
    QString m_exportName;
    QString m_layoutName;
    QString m_resetQuestion;
    bool m_layoutRestored = false;
    QAction* m_resetAction = nullptr;
};
