#pragma once

#include "ReportFrameForm.h"

#include "dataset/ClientDataSet.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDataSetGrid;

// "自定义查询": the station's named queries ("CustomReport.xml", stored on the server too,
// which runs only stored texts) and the result of the current one over the period, with a
// row count and the totals of the columns the query lists.
class TCustomBrowseForm : public TReportFrameForm
{
    Q_OBJECT
public:
    explicit TCustomBrowseForm(QWidget* parent = nullptr);
    ~TCustomBrowseForm() override;

    TClientDataSet cdsCustomBrowse;
    TClientDataSet cdsMain;
    QComboBox* cxLookupComboBox1 = nullptr;
    QPushButton* bbtnAdd = nullptr;
    QPushButton* bbtnEdit = nullptr;
    QPushButton* bbtnDelete = nullptr;
    QWidget* pnlEdit = nullptr;
    QLineEdit* cxdbedtID = nullptr;
    QLineEdit* edtName = nullptr;
    QPlainTextEdit* memSelectSql = nullptr;
    QLineEdit* edtRemark = nullptr;
    QLineEdit* edtSumFieldNames = nullptr;
    QCheckBox* chkIsFilterDate = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnClose = nullptr;
    TDataSetGrid* cxGrid1DBTableView1 = nullptr;

    void AddQuery();
    void EditQuery();
    void DeleteQuery();
    // Posts the edited row and stores the list on the server and in the file; false (with the
    // message shown) when either refuses, the changes kept for the next save.
    bool SaveList();

protected:
    void LoadData() override;
    void LoadMessage(int aId, const QVariant& aValue) override;
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    QString listFile() const;
    QString stateFile() const;
    void openList();
    void storeState();
    void fillChooser();
    void showEditPanel();
    void buildResultGrid();
    QString currentText(QStringView aField) const;
    QString m_sumFieldNames; // of the query that ran
};
