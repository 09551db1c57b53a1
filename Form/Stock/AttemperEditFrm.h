#pragma once

#include "BaseFrm.h"

#include "dataset/ClientDataSet.h"
#include "stock/StockMovement.h"
#include "stock/TransferSave.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class TGoodsRowsPanel;

// "调拨单编辑": a new transfer of items from a depot of one shop to a depot of the same or
// another shop. "保存(&S)" sends the lines, both stock rows of each item and the journal in
// one server call (TTransferSave) and starts the next transfer.
class TAttemperEdiTForm : public TBaseForm
{
    Q_OBJECT
    Q_PROPERTY(int AutoID READ AutoID WRITE SetAutoID)
public:
    explicit TAttemperEdiTForm(QWidget* parent = nullptr);
    ~TAttemperEdiTForm() override;

    int AutoID() const { return m_autoID; }
    // -1 starts a new transfer; a saved transfer is never changed (the save does nothing).
    void SetAutoID(int aAutoID);

    bool SaveTransfer();
    int AppendLine();
    void CommitCell(int aKey, const QString& aField, const QString& aText);
    // Either shop box left: the lists, stock rows and units of the shops now shown.
    void ShopsChanged();
    QString FooterText();
    // "打印(&P)": the transfer on "Report/AttemperEdit.frf", straight to the printer with
    // aDirect ("直接打印"), else in the preview.
    void PrintTransfer(bool aDirect);

    TClientDataSet cdsAttemper;
    TClientDataSet cdsStorage;
    TClientDataSet cdsVGoodUnit;

    QLabel* lblInfo = nullptr;
    QLineEdit* edtID = nullptr;
    QLineEdit* edtSn = nullptr;
    QDateEdit* cxdtedtDate = nullptr;
    QComboBox* dblcehShopFrom = nullptr;
    QComboBox* cxlcbDepotFrom = nullptr;
    QComboBox* dblcehShopTo = nullptr;
    QComboBox* cxlcbDepotTo = nullptr;
    QComboBox* cxlcbWorker = nullptr;
    TGoodsRowsPanel* lines = nullptr;
    QLabel* lblFooter = nullptr;
    QPushButton* bbtnSave = nullptr;
    QPushButton* bbtnClose = nullptr;
    QPushButton* btnPrint = nullptr;
    QCheckBox* cbIsPrint = nullptr;
    QLabel* pnlAWoke = nullptr;

protected:
    void done(int aResult) override;

private:
    void loadLists();
    void loadStock();
    void newTransfer();
    void fillUnits();
    void refresh(int aKey = 0);
    QString shopFrom() const;
    QString shopTo() const;
    TTransferHeader header() const;

    int m_autoID = -1;
    int m_detailAutoID = -10000;
    TStockUnits m_units;
    std::unique_ptr<TStockMovement> m_movement;
    bool m_closing = false;
};
