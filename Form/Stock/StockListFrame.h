#pragma once

#include "BaseFrm.h"

#include "OleVariant.h"
#include "dataset/ClientDataSet.h"

#include <functional>
#include <utility>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class TCheckComboBox;
class TDataSetGrid;

// The common look of the stock list windows (voucher query, transfer query, stock query,
// stock detail): a row of filters, a read-only grid over `rows` with its footer, a row of
// buttons, the grid's "导出Excel" as ".xlsx", and the questions they ask.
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

protected:
    TStockListForm(QWidget* aParent, const QString& aName, const QString& aCaption,
                   const QString& aExportName);

    QHBoxLayout* Filters() const { return m_filters; }
    // A labelled control in the filter row.
    void AddFilter(const QString& aLabel, QWidget* aControl);
    QPushButton* AddButton(const QString& aText, const QString& aName);
    // The rows of a packet with computed columns appended (a size of 0: money, else a text
    // of that size), filled by aCalc per row and stored with it.
    void LoadRows(const OleVariant& aData, const QList<std::pair<QString, int>>& aColumns = {},
                  const std::function<void(TClientDataSet&)>& aCalc = {});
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
    QHBoxLayout* m_filters = nullptr;
    QHBoxLayout* m_buttons = nullptr;
    QString m_exportName;
};
