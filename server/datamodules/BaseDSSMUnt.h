/*
 * Keeps the dataset names in one X-macro list that is expanded twice, here to declare the members
 * and in the constructor to assign them, so the two can't drift apart.
 */
#pragma once

#include "SharedDataModule.h"

// The small base-information tables, named after their tables or contents.
#define KIV_BASE_DSSM_DATASETS(X) \
    X(cdsT_DEPOT) X(cdsT_GOODSTYPE) X(cdsT_HEADSHIP) X(cdsT_UNIT) X(cdsT_ROOMTYPE) \
    X(cdsT_EFFECT) X(cdsT_DESTINETYPE) X(cdsT_SOURCE) X(cdsT_AREA) X(cdsT_GOODSREMARK) \
    X(cdsT_CHECKOUTTYPE) X(cdsT_POINT) X(cdsHarimass) X(cdsAnaphylaxis) X(cdsT_DIMISSIONTYPE) \
    X(cdsT_STOCKINTYPE) X(cdsT_LEVEL) X(cdsT_TICKETTYPE) X(cdsT_ExpensesType) X(cdsT_TALKTYPE) \
    X(cdsT_CONTACTTYPE) X(cdsT_SHOWGOODSTYPE) X(cdsT_SHOWWORKERTYPE) X(cdsT_FLOWAWAYTYPE) \
    X(cdsT_ROOMCHECKTYPE) X(cdsT_HORTATIVETYPE) X(cdsT_MUSICLIST) X(cdsT_MERIDIAN) \
    X(cdsT_BODYPARTS) X(cdsT_HEALTHSOUPS) X(cdsT_ACUPUNCTUREPOINT) X(cdsT_CONSUMECASEVOICE) \
    X(cdsT_TEAM) X(cdsT_RoomState) X(cdsFingerPrintsWorker) X(cdsFingerPrintsUser) \
    X(cdsT_TicketTypeStyle)

class TBaseDSSM : public TSharedDataModule
{
public:
    TBaseDSSM();

    // Adding a name to the list is enough to get both the member and its assignment; the
    // constructor calls BindLookups after all the assignments.
    KIV_BASE_DSSM_DATASETS(KIV_DSSM_MEMBER)
};

// The process-wide instance, set while the modules exist (SharedDataModules.h).
extern TBaseDSSM* BaseDSSM;
