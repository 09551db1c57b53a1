/*
 * Shows the classic cashier's bill to the guest by binding the display's texts to the shared
 * datasets of CdsDSSM. Nothing is copied here: once bound, totals and member come straight from
 * those datasets.
 */
#include "ClientCashFrm.h"

#include "datamodules/CdsDSSMUnt.h"

#include <QAction>

using namespace Qt::StringLiterals;

TClientCashForm::TClientCashForm(QWidget* parent)
    : TClientCashBaseForm(parent, false, u"F_GOODSID"_s)
{
    setObjectName(u"ClientCashForm"_s);
    CreateForm();
    // Each pointer is null when the data module does not exist, so a missing module is never
    // dereferenced.
    TClientDataSet* receive = CdsDSSM ? CdsDSSM->cdsReceive : nullptr;
    TClientDataSet* consume = CdsDSSM ? CdsDSSM->cdsConsume : nullptr;
    TClientDataSet* client = CdsDSSM ? CdsDSSM->cdsClient : nullptr;
    bindBill(receive, consume);
    DBtF_TotalReceivablesum->Bind(consume, u"F_TotalReceivablesum"_s);
    DBtF_TotalGatheringSum->Bind(consume, u"F_TotalGatheringSum"_s);
    DBtF_CLIENTSHORTID->Bind(client, u"F_CLIENTSHORTID"_s);
    DBtF_CLIENTSHORTNAME->Bind(client, u"F_CLIENTSHORTNAME"_s);
    DBtF_CANCOSTMONEY->Bind(client, u"F_CANCOSTMONEY"_s);
}

void TClientCashForm::ShowQRCode(const QImage& aImage, const QString& aPngFilePath)
{
    // The path alone decides: a file that cannot be loaded gives a null QImage, and aImage is not
    // tried instead.
    showQRImage(aPngFilePath.isEmpty() ? aImage : QImage(aPngFilePath));
}

void TClientCashForm::applyAdOnlyMenu()
{
    if (!IsOnlyShowAD)
        return;
    pmmiSet->setEnabled(false);
    pmmiSet->setText(u"设置(&Z) - 禁用(只显示广告)"_s);
}
