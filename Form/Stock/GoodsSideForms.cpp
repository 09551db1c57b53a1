#include "GoodsSideForms.h"

#include "FormRegistry.h"
#include "GoodsAreaFrm.h"
#include "GoodsDetailEditFrm.h"
#include "GoodsPlusFrm.h"
#include "GoodsShopEditFrm.h"
#include "TasteFrm.h"

void RegisterGoodsSideForms()
{
    TFormRegistry::RegisterOnce<TGoodsDetailEdiTForm>();
    TFormRegistry::RegisterOnce<TGoodsAreaForm>();
    TFormRegistry::RegisterOnce<TGoodsShopEditForm>();
    TFormRegistry::RegisterOnce<TGoodsPlusForm>();
    TFormRegistry::RegisterOnce<TGoodsPlusEditForm>();
    TFormRegistry::RegisterOnce<TTasteBrowserForm>();
    TFormRegistry::RegisterOnce<TGoodsTasteForm>();
}
