#include "BaseDSSMUnt.h"

using namespace Qt::StringLiterals;

TBaseDSSM* BaseDSSM = nullptr;

TBaseDSSM::TBaseDSSM() : TSharedDataModule(u"TBaseDSSM"_s)
{
    KIV_BASE_DSSM_DATASETS(KIV_DSSM_ASSIGN)
    BindLookups();
    // F_GoodsShowCaption is left to the windows that show it.
}
