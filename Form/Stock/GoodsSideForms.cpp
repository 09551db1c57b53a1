#include "GoodsSideForms.h"

#include "FormRegistry.h"
#include "GoodsAreaFrm.h"
#include "GoodsDetailEditFrm.h"
#include "GoodsShopEditFrm.h"
#include "TasteFrm.h"

void RegisterGoodsSideForms()
{
    TFormRegistry::RegisterOnce<TGoodsDetailEdiTForm>();
    TFormRegistry::RegisterOnce<TGoodsAreaForm>();
    TFormRegistry::RegisterOnce<TGoodsShopEditForm>();
    TFormRegistry::RegisterOnce<TTasteBrowserForm>();
    TFormRegistry::RegisterOnce<TGoodsTasteForm>();
}
