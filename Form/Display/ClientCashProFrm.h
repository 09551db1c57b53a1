#pragma once

#include "ClientCashBase.h"

#include "OleVariant.h"

#include <memory>

// The newer checkout's customer display: it shows the bill, the totals and the member that
// the newer checkout window hands it with PriceList each time it sums its bill.
class TClientCashProForm : public TClientCashBaseForm
{
    Q_OBJECT
public:
    explicit TClientCashProForm(QWidget* parent = nullptr);
    ~TClientCashProForm() override;

    // Always the image (the newer checkout has no picture files of pay codes).
    void ShowQRCode(const QImage& aImage, const QString& aPngFilePath) override;
    // The bill: room and hand tag from cdsReceive, the lines from cdsConsume (each null:
    // hidden), the totals from the sums packet (Null: hidden) and the member read by id
    // (empty: hidden; an unknown id leaves the texts as they were). Raises when the member
    // cannot be read.
    void PriceList(TClientDataSet* cdsReceive, TClientDataSet* cdsConsume,
                   const OleVariant& pvCdsSum, const QString& ClientID);

    TClientDataSet& SumData() { return *cdsSum; }

private:
    void createSums();
    std::unique_ptr<TClientDataSet> cdsSum;
};
