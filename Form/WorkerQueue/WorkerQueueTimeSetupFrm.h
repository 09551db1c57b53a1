#pragma once

#include "BaseFrm.h"
#include "WorkerQueueTimeSetupLogic.h"
#include "grid/DataSetModel.h"

#include <QList>
#include <QString>

class QFrame;
class QPushButton;
class QVBoxLayout;
class TCheckComboBox;
class TDataSetGrid;

// The frame of the two set-up windows of the automatic queue actions: the shop list, the grid
// of the rows, the edit panel of the current row (the window's own) and the buttons.
class TWorkerQueueTimeSetupForm : public TBaseForm
{
    Q_OBJECT
public:
    TWorkerQueueTimeSetupLogic Logic;

    TCheckComboBox* cxccbShop;
    TDataSetGrid* cxGrid1;
    QWidget* pnlEdit;
    QPushButton* btnAdd;
    QPushButton* btnDel;
    QPushButton* bbtnSave;
    QPushButton* btnRefresh;
    QPushButton* btnClose;
    QFrame* pnlAWoke;

    // "新增(&A)", "删除(&D)", "保存(&S)", "刷新(&R)".
    void btnAddClick();
    void btnDelClick();
    void Button1Click();
    void Button2Click();

    // The id of the grid's current row, empty when there is none.
    QString CurrentId() const;
    // Makes the row of aId the grid's current row.
    void SelectRow(const QString& aId);

protected:
    TWorkerQueueTimeSetupForm(TWorkerQueueTimeSetupLogic::Kind aKind, const QString& aName,
                              const QString& aCaption, QWidget* parent);
    // After the window built its edit panel: the grid's columns, the layout, the shops and
    // the first load.
    void finish(const QList<TGridColumn>& aColumns);
    // The edit panel shows the row of aId (empty: none).
    virtual void showRow(const QString& aId) = 0;
    // After the rows were read again (field hooks go with the old fields).
    virtual void afterRefresh() {}
    // An edit of the panel into the current row.
    void setField(const QString& aField, const OleVariant& aValue);
    void showEvent(QShowEvent* event) override;

    QVBoxLayout* m_editLayout;
    bool m_showing = false; // the panel is being filled: its signals write nothing
    QWidget* m_firstEdit = nullptr;

private:
    void refreshGrid();
};
