#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

#include <QStringList>

class QLabel;
class QPushButton;
class TDataSetGrid;

// What "确定(&Y)" of the not-started items dialog does to the bill's lines, apart from the
// window. The dialog's rows: F_FLAG ("继续收费", 1 charged, 0 free), F_CONSUMEID, F_GOODSID,
// F_GOODSNAME, F_REMARK.
class TNotStartIsFreeEditLogic
{
public:
    TNotStartIsFreeEditLogic() = delete;

    static void CreateRows(TClientDataSet& aRows);
    // One row, ticked, for every line of aConsume whose first-level type is in the comma list
    // aTypes and that has neither a start nor an end time; false when none qualifies.
    static bool FillRows(TClientDataSet& aConsume, const QString& aTypes, TClientDataSet& aRows);
    // A ticked line is started now and gets back a quantity it had before it was freed; an
    // unticked one keeps its quantity in F_NOTSTARTISFREEAMOUNT (the first one kept stays)
    // and is charged 0. A line whose quantity is not whole cannot be kept whole: it stays
    // charged as if ticked. Answers the ids of the lines freed by this confirmation.
    static QStringList Apply(TClientDataSet& aRows, TClientDataSet& aConsume);
};

// "未做项目处理": items of the shop's free-when-not-started types that no technician began;
// the cashier unticks those not charged. The dialog only lists; the caller applies.
class TNotStartIsFreeEdiTForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TNotStartIsFreeEdiTForm(QWidget* parent = nullptr);
    ~TNotStartIsFreeEdiTForm() override;

    TClientDataSet& cdsConsume() { return m_rows; }
    TDataSetGrid* Grid() const { return cxGrid1; }

private:
    TClientDataSet m_rows;
    QLabel* lblHint;
    TDataSetGrid* cxGrid1;
    QPushButton* btnOK;
    QPushButton* btnCancel;
};
