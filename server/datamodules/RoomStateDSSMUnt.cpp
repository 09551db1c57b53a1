/*
 * Assigns the room boards' dataset members, then binds look-ups within this module only.
 */
#include "RoomStateDSSMUnt.h"

using namespace Qt::StringLiterals;

TRoomStateDSSM* RoomStateDSSM = nullptr;

TRoomStateDSSM::TRoomStateDSSM() : TSharedDataModule(u"TRoomStateDSSM"_s)
{
    KIV_ROOMSTATE_DSSM_DATASETS(KIV_DSSM_ASSIGN)
    BindLookups();
}
