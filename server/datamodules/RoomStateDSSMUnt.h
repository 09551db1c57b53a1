/*
 * Gives the room boards their own datasets, separate from those of TCdsDSSM even where names
 * match, with one member per listed name.
 */
#pragma once

#include "SharedDataModule.h"

// The working datasets of the room boards.
#define KIV_ROOMSTATE_DSSM_DATASETS(X) \
    X(cdsHeadShip) X(cdsHeadShipTmp) X(cdsVRoomCall) X(cdsRoomMune) X(cdsVReceive) \
    X(cdsOneDayDestine) X(cdsNotCheckoutHandbrandDateTime) X(cdsRFIDLog) \
    X(cdsLockingHandBrand)

class TRoomStateDSSM : public TSharedDataModule
{
public:
    TRoomStateDSSM();

    KIV_ROOMSTATE_DSSM_DATASETS(KIV_DSSM_MEMBER)
};

extern TRoomStateDSSM* RoomStateDSSM;
