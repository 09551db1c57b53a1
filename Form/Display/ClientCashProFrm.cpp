/*
 * Shows a bill that is handed over packet by packet instead of following the cashier's shared
 * totals. The totals live in cdsSum, a dataset this form owns, while the member goes through the
 * shared cdsClient. The constructor binds the texts once and hides them; each PriceList call then
 * swaps the data underneath and decides which texts show.
 */
#include "ClientCashProFrm.h"

#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "proxies/ClientRuleClient.h"

using namespace Qt::StringLiterals;

TClientCashProForm::TClientCashProForm(QWidget* parent)
    : TClientCashBaseForm(parent, true, u"F_GoodsName"_s),
      cdsSum(std::make_unique<TClientDataSet>())
{
    setObjectName(u"ClientCashProForm"_s);
    CreateForm();
    // The sums get their fields before the texts are bound to them, so the bound names exist from
    // the start.
    createSums();
    DBtF_TotalReceivablesum->Bind(cdsSum.get(), u"F_TOTALRECEIVABLESUM"_s);
    DBtF_TotalGatheringSum->Bind(cdsSum.get(), u"F_TOTALGATHERINGSUM"_s);
    TClientDataSet* client = CdsDSSM ? CdsDSSM->cdsClient : nullptr;
    DBtF_CLIENTSHORTID->Bind(client, u"F_CLIENTSHORTID"_s);
    DBtF_CLIENTSHORTNAME->Bind(client, u"F_CLIENTSHORTNAME"_s);
    DBtF_CANCOSTMONEY->Bind(client, u"F_CANCOSTMONEY"_s);
    // Nothing of a bill shows before the checkout window hands one over.
    for (QWidget* w : {static_cast<QWidget*>(DBtRoomID), static_cast<QWidget*>(DBtHandBrand),
                       static_cast<QWidget*>(DBtF_TotalReceivablesum),
                       static_cast<QWidget*>(DBtF_TotalGatheringSum),
                       static_cast<QWidget*>(DBtF_CLIENTSHORTID),
                       static_cast<QWidget*>(DBtF_CLIENTSHORTNAME),
                       static_cast<QWidget*>(DBtF_CANCOSTMONEY)})
        w->hide();
}

TClientCashProForm::~TClientCashProForm()
{
    // The texts stop listening before the sums go.
    DBtF_TotalReceivablesum->Bind(nullptr, QString());
    // cdsSum is a member of this class and is destroyed before the base class part, so a text
    // still bound would point to a freed dataset.
    DBtF_TotalGatheringSum->Bind(nullptr, QString());
}

void TClientCashProForm::createSums()
{
    // Leaves an open dataset with the five sum fields and no row, which also drops the totals of
    // an earlier bill.
    cdsSum->Close();
    cdsSum->FieldDefs().clear();
    for (const QString& f : {u"F_TOTALGATHERINGSUM"_s, u"F_TOTALRECEIVABLESUM"_s,
                             u"F_TOTALREBATEMONEY"_s, u"F_TOTALTICKETMONEY"_s, u"F_TOTALREST"_s})
        cdsSum->AddFieldDef(f, ftCurrency);
    cdsSum->CreateDataSet();
}

void TClientCashProForm::ShowQRCode(const QImage& aImage, const QString& aPngFilePath)
{
    (void)aPngFilePath;
    showQRImage(aImage);
}

void TClientCashProForm::PriceList(TClientDataSet* cdsReceive, TClientDataSet* cdsConsume,
                                   const OleVariant& pvCdsSum, const QString& ClientID)
{
    bindBill(cdsReceive, cdsConsume);
    DBtRoomID->setVisible(cdsReceive != nullptr);
    DBtHandBrand->setVisible(cdsReceive != nullptr);
    SetShowPriceList(cdsConsume != nullptr);
    const bool sums = !pvCdsSum.isNull();
    DBtF_TotalReceivablesum->setVisible(sums);
    DBtF_TotalGatheringSum->setVisible(sums);
    if (sums) {
        cdsSum->Close();
        cdsSum->SetData(pvCdsSum);
        cdsSum->Open();
    } else {
        createSums();
    }
    // The dataset was closed and refilled under the texts, so they are told to read it again.
    DBtF_TotalReceivablesum->Refresh();
    DBtF_TotalGatheringSum->Refresh();
    if (ClientID.isEmpty()) {
        for (QWidget* w : {DBtF_CLIENTSHORTID, DBtF_CLIENTSHORTNAME, DBtF_CANCOSTMONEY})
            w->hide();
        // Without a member the shared cdsClient is left as it is; only the texts go.
        return;
    }
    TClientDataSet* client = CdsDSSM ? CdsDSSM->cdsClient : nullptr;
    if (!client)
        return;
    // The member is read before the shared dataset is closed, so a failing read leaves the earlier
    // member in place. Bill and totals are already updated by then.
    const OleVariant member = TClientRuleClient().GetByID(ClientID);
    client->Close();
    client->SetData(member);
    client->Open();
    if (!client->IsEmpty())
        for (QWidget* w : {DBtF_CLIENTSHORTID, DBtF_CLIENTSHORTNAME, DBtF_CANCOSTMONEY})
            w->show();
}
