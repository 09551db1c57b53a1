#include "WorkerSideForms.h"

#include "FormRegistry.h"
#include "ShowWorkerFrm.h"
#include "WorkerCardChangeBrowseFrm.h"
#include "WorkerCardChangeFrm.h"
#include "WorkerRoomFrm.h"

void RegisterWorkerSideForms()
{
    TFormRegistry::RegisterOnce<TWorkerCardChangeBrowseForm>();
    TFormRegistry::RegisterOnce<TWorkerCardChangeForm>();
    TFormRegistry::RegisterOnce<TShowWorkerForm>();
    TFormRegistry::RegisterOnce<TWorkerRoomForm>();
}
