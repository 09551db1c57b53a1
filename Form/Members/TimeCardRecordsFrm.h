#pragma once

// Holds TTimeCardRecordsForm, the list of time-card records of a period, and its two windows
// TSupplementAmountBrowseForm ("次卡购买记录") and TMemberCostBrowseForm ("次卡消费记录").

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"
#include "grid/DataSetModel.h"

#include <functional>

class QCheckBox;
class QDateEdit;
class QPushButton;
class TDataSetGrid;
class TSearchFrame;

class TTimeCardRecordsForm : public TBaseForm
{
    Q_OBJECT
public:
    // Public so that tests press them as the buttons do.
    void LoadRecords();
    void bbtnAddClick();
    bool bbtnDeleteClick();

    // The start and end the list asks for: "yyyy-MM-dd", open ends 1900-01-01 and 3000-01-01.
    QString StartText() const;
    QString EndText() const;

    TClientDataSet cdsRecords;
    QDateEdit* dtpStart = nullptr;
    QCheckBox* chkStart = nullptr;
    QDateEdit* dtpEnd = nullptr;
    QCheckBox* chkEnd = nullptr;
    TSearchFrame* SearchFrame = nullptr;
    TDataSetGrid* cxgrdRecords = nullptr;
    QPushButton* bbtnAdd = nullptr;
    QPushButton* bbtnEdit = nullptr;
    QPushButton* bbtnDelete = nullptr;
    QPushButton* bbtnRefresh = nullptr;
    QPushButton* bbtnPrint = nullptr;
    QPushButton* bbtnClose = nullptr;

protected:
    struct TKind
    {
        QString name;    // the object name
        QString caption; // the window's caption
        QString view;    // the search frame's table
        int addRight = 0;
        int deleteRight = 0;
        std::function<OleVariant(const QString&, const QString&)> load;
        std::function<void()> add; // opens the edit window for a new record
        std::function<bool(int aAutoID, QString& oMessage)> remove;
    };
    TTimeCardRecordsForm(const TKind& aKind, QWidget* parent);
    // The grid's columns, set by the window after construction; then the first load.
    void start(const QList<TGridColumn>& aColumns);

private:
    TKind m_kind;
};

class TSupplementAmountEdiTForm;
class TMemberCostEdiTForm;

class TSupplementAmountBrowseForm : public TTimeCardRecordsForm
{
    Q_OBJECT
public:
    explicit TSupplementAmountBrowseForm(QWidget* parent = nullptr);
    // Shows the purchase window modally; a test puts its own.
    static std::function<void(TSupplementAmountEdiTForm&)>& PurchaseEditor();
};

class TMemberCostBrowseForm : public TTimeCardRecordsForm
{
    Q_OBJECT
public:
    explicit TMemberCostBrowseForm(QWidget* parent = nullptr);
    // Shows the consumption window modally; a test puts its own.
    static std::function<void(TMemberCostEdiTForm&)>& CostEditor();
};
