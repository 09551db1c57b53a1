#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

class QLineEdit;
class QListWidget;
class QPushButton;

// "日结可过滤字段选择": which columns of a report the day report may filter on, per shop and
// report, kept on the server as one comma-separated list.
class TDayReportStructureForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TDayReportStructureForm(QWidget* parent = nullptr);

    void SetSource(TClientDataSet* aSource) { m_source = aSource; }
    void SetTableName(const QString& aName) { m_tableName = aName; }
    QString TableName() const { return m_tableName; }

    TClientDataSet cdsData;
    QListWidget* lstSource;
    QListWidget* lstDest;
    QLineEdit* edtText;
    QPushButton* btnRefresh;
    QPushButton* btnSave;
    QPushButton* btnReturn;
    QPushButton* btnAdd;
    QPushButton* btnAddAll;
    QPushButton* btnRemove;
    QPushButton* btnRemoveAll;

    void LoadData();
    // "保 存": true when the server took the choice.
    bool Save();
    void AddSelected();
    void AddAll();
    void RemoveSelected();
    void RemoveAll();
    QStringList Chosen() const;
    QStringList OfferedNames() const;

private:
    void filterSource();
    QStringList sourceNames() const;

    TClientDataSet* m_source = nullptr;
    QString m_tableName;
};
