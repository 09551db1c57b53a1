#include "SetupTableForms.h"

#include "BaseInfoFrm.h"
#include "ClearHistoryFrm.h"
#include "FormRegistry.h"
#include "PrintParameterEditFrm.h"
#include "PrinterBrowseFrm.h"
#include "SetupLogFrm.h"
#include "ShopFrm.h"
#include "ShopGroupFrm.h"
#include "StationSetupGateway.h"
#include "TouchQrCodeFrm.h"
#include "TouchScreenFrm.h"

void RegisterSetupTableForms()
{
    TFormRegistry::RegisterOnce<TBaseInfoForm>();
    TFormRegistry::RegisterOnce<TShopForm>();
    TFormRegistry::RegisterOnce<TShopGroupForm>();
    TFormRegistry::RegisterOnce<TPrinterBrowseForm>();
    TFormRegistry::RegisterOnce<TPrinterEdiTForm>();
    TFormRegistry::RegisterOnce<TPrintParameterEdiTForm>();
    TFormRegistry::RegisterOnce<TTouchCardSettingForm>();
    TFormRegistry::RegisterOnce<TTouchCustomCodeForm>();
    TFormRegistry::RegisterOnce<TTouchSmartQrCodeForm>();
    TFormRegistry::RegisterOnce<TClearHistoryDataForm>();
    TFormRegistry::RegisterOnce<TClearHistoryBrowseForm>();
    TFormRegistry::RegisterOnce<TBusinessDeleteDataLogForm>();
    TFormRegistry::RegisterOnce<TReportPrintLogForm>();
    TStationSetupGateway::InstallBaseInfo(
        [](QWidget* aOwner, int aBaseInfoType, const QString& aCaption) {
            TBaseInfoForm window(aOwner);
            window.setBaseInfoType(aBaseInfoType);
            window.setWindowTitle(aCaption);
            window.exec();
        });
}
