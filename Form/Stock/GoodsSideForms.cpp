/*
 * Hands the item side windows to TFormRegistry, one RegisterOnce call per class, and has to run
 * before one of them is opened by name.
 */
#include "GoodsSideForms.h"

#include "CaseHistoryFrm.h"
#include "FormRegistry.h"
#include "GoodsAddClockRuleSettingFrm.h"
#include "GoodsAreaFrm.h"
#include "GoodsCustomTypeFrm.h"
#include "GoodsDetailEditFrm.h"
#include "GoodsPlusFrm.h"
#include "GoodsShopEditFrm.h"
#include "ShowGoodsFrm.h"
#include "TasteFrm.h"
#include "TouchGoodsSettingFrm.h"

void RegisterGoodsSideForms()
{
    // Only the type is passed, with no instance and no name, so the class must be complete here:
    // another window needs its header included above as well as its own line.
    TFormRegistry::RegisterOnce<TGoodsDetailEdiTForm>();
    TFormRegistry::RegisterOnce<TGoodsAreaForm>();
    TFormRegistry::RegisterOnce<TGoodsShopEditForm>();
    TFormRegistry::RegisterOnce<TGoodsPlusForm>();
    TFormRegistry::RegisterOnce<TGoodsPlusEditForm>();
    TFormRegistry::RegisterOnce<TTasteBrowserForm>();
    TFormRegistry::RegisterOnce<TGoodsTasteForm>();
    TFormRegistry::RegisterOnce<TGoodsAddClockRuleSettingForm>();
    TFormRegistry::RegisterOnce<TGoodsCustomTypeForm>();
    TFormRegistry::RegisterOnce<TTouchGoodsSettingForm>();
    TFormRegistry::RegisterOnce<TCaseHistoryfrom>();
    TFormRegistry::RegisterOnce<TPointBrowseForm>();
    TFormRegistry::RegisterOnce<TShowGoodsForm>();
}
