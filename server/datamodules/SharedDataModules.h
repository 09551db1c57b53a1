#pragma once

#include "BaseDSSMUnt.h"
#include "CdsDSSMUnt.h"
#include "RoomStateDSSMUnt.h"

#include <memory>

// Creates the three shared data modules in their order (base information,
// shared datasets, room states), sets BaseDSSM, CdsDSSM and RoomStateDSSM,
// and clears them again when it goes. The start-up sequence holds one for the
// life of the program; tests hold one each.
class TSharedDataModules
{
public:
    explicit TSharedDataModules(const QString& aAppPath = QString());
    ~TSharedDataModules();
    TSharedDataModules(const TSharedDataModules&) = delete;
    TSharedDataModules& operator=(const TSharedDataModules&) = delete;

    TBaseDSSM& Base() { return *m_base; }
    TCdsDSSM& Cds() { return *m_cds; }
    TRoomStateDSSM& RoomState() { return *m_roomState; }

    // The dataset of a module by names ("TCdsDSSM", "cdsRoom"); throws
    // EDatabaseError when there is none.
    TClientDataSet& DataSet(const QString& aModule, const QString& aName);

private:
    std::unique_ptr<TBaseDSSM> m_base;
    std::unique_ptr<TCdsDSSM> m_cds;
    std::unique_ptr<TRoomStateDSSM> m_roomState;
};
