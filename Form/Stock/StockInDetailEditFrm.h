#pragma once

#include "BaseFrm.h"

#include "dataset/ClientDataSet.h"
#include "stock/StockMovement.h"
#include "stock/StockVoucherSave.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class TGoodsRowsPanel;

// "入库单", "出库单", "调整单": one voucher of the kind TableName names, new (AutoID -1) or
// the saved line AutoID, to which lines may be added. "保存(&S)" sends lines, stock rows and
// journal in one server call (TStockVoucherSave) and starts the next voucher.
class TStockInDetailEdiTForm : public TBaseForm
{
    Q_OBJECT
    Q_PROPERTY(QString TableName READ TableName WRITE SetTableName)
    Q_PROPERTY(int AutoID READ AutoID WRITE SetAutoID)
public:
    explicit TStockInDetailEdiTForm(QWidget* parent = nullptr);
    ~TStockInDetailEdiTForm() override;

    QString TableName() const { return m_kind->kind; }
    void SetTableName(const QString& aTableName);
    int AutoID() const { return m_autoID; }
    void SetAutoID(int aAutoID);

    // "保存(&S)": true when the voucher was stored.
    bool SaveVoucher();
    // "+" of the line grid: a new line as the voucher starts it; its key.
    int AppendLine();
    // A typed or chosen cell of the line aKey.
    void CommitCell(int aKey, const QString& aField, const QString& aText);
    // "打印(&P)": the voucher on "Report\StockInDetailEdit.frf", straight to the printer with
    // aDirect ("直接打印"), else in the preview.
    void PrintVoucher(bool aDirect);
    // The money of the lines; none without right 175 (the footer has no sum then).
    std::optional<Currency> MoneySum();
    // The sums of the footer: "合计:n", the quantity and the money.
    QString FooterText();
    // The stock rows filtered to the depot chosen, and the picker's stock figures with them.
    void FilterStockByDepot();
    // The header panel's height as it is kept between openings.
    int HeaderHeight() const;

    TClientDataSet cdsStockInDetail;
    TClientDataSet cdsTemp;
    TClientDataSet cdsStorage;
    TClientDataSet cdsVGoodUnit;
    TClientDataSet cdsDepot;
    TClientDataSet cdsStockinType;
    TClientDataSet cdsSupplier;

    QLabel* lblInfo = nullptr;
    QWidget* pnlHeader = nullptr;
    QSplitter* splMain = nullptr;
    QLineEdit* edtID = nullptr;
    QLineEdit* edtSn = nullptr;
    QDateEdit* cxdtedtDate = nullptr;
    QComboBox* cxlcbDepot = nullptr;
    QComboBox* cxlcbWorker = nullptr;
    QComboBox* cxlcbType = nullptr;
    QLabel* lblSupplier = nullptr;
    QComboBox* cxlcbSupplier = nullptr;
    QPushButton* bbtnAddSupplier = nullptr;
    QComboBox* cxlcbShopId = nullptr;
    TGoodsRowsPanel* lines = nullptr;
    QLabel* lblFooter = nullptr;
    QPushButton* bbtnSave = nullptr;
    QPushButton* bbtnClose = nullptr;
    QPushButton* btnPrint = nullptr;
    QCheckBox* cbIsPrint = nullptr;
    QLabel* pnlAWoke = nullptr;

protected:
    void done(int aResult) override;
    void keyPressEvent(QKeyEvent* aEvent) override;
    void showEvent(QShowEvent* aEvent) override;

private:
    void shapeLines(const OleVariant& aData);
    void loadVoucherLists();
    void loadVoucherStock();
    void loadVoucherLines(int aAutoID);
    void newVoucher();
    void fillUnits();
    TStockVoucherHeader header() const;
    void refresh(int aKey = 0);

    const TStockSheetKind* m_kind;
    int m_autoID = -1;
    int m_detailAutoID = -10000;
    QString m_curShopID;
    QString m_curMonth;
    TStockUnits m_units;
    std::unique_ptr<TStockMovement> m_movement;
    bool m_closing = false;
    bool m_layoutLoaded = false;
    int m_headerHeight = 0;
    bool m_headerShown = false;
};
