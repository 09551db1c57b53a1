/*
 * Registers six setup windows by type and gives the station gateway a callback that opens the
 * base-data window for a requested type.
 */
#include "SetupTableForms.h"

#include "BaseInfoFrm.h"
#include "FormRegistry.h"
#include "PrintParameterEditFrm.h"
#include "PrinterBrowseFrm.h"
#include "ShopFrm.h"
#include "ShopGroupFrm.h"
#include "StationSetupGateway.h"

void RegisterSetupTableForms()
{
    TFormRegistry::RegisterOnce<TBaseInfoForm>();
    TFormRegistry::RegisterOnce<TShopForm>();
    TFormRegistry::RegisterOnce<TShopGroupForm>();
    TFormRegistry::RegisterOnce<TPrinterBrowseForm>();
    TFormRegistry::RegisterOnce<TPrinterEdiTForm>();
    TFormRegistry::RegisterOnce<TPrintParameterEdiTForm>();
    TStationSetupGateway::InstallBaseInfo(
        [](QWidget* aOwner, int aBaseInfoType, const QString& aCaption) {
            // The window lives on the stack and exec() blocks, so the callback returns only after
            // the user has closed it.
            TBaseInfoForm window(aOwner);
            window.setBaseInfoType(aBaseInfoType);
            window.setWindowTitle(aCaption);
            window.exec();
        });
}
