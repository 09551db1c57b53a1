/*
 * Publishes each shared data module through its global pointer as soon as it exists, because the
 * shared datasets module is built from the base one, and withdraws the pointers in reverse order
 * on destruction.
 */
#include "SharedDataModules.h"

#include "Exception.h"
#include "journal/KivLog.h"

using namespace Qt::StringLiterals;

TSharedDataModules::TSharedDataModules(const QString& aAppPath)
{
    m_base = std::make_unique<TBaseDSSM>();
    BaseDSSM = m_base.get();
    m_cds = std::make_unique<TCdsDSSM>(m_base.get(), aAppPath);
    CdsDSSM = m_cds.get();
    // The data-change journal writes into the shared journal dataset; callers
    // test IsDataUpLoad before they journal anything.
    SetKivLogDataSet(m_cds->cdsDataUpLoadLog);
    m_roomState = std::make_unique<TRoomStateDSSM>();
    RoomStateDSSM = m_roomState.get();
}

TSharedDataModules::~TSharedDataModules()
{
    RoomStateDSSM = nullptr;
    m_roomState.reset();
    // The journal may point at another dataset by now, so only this holder's own is unhooked,
    // before the module that owns it goes.
    if (gLogDataSet == m_cds->cdsDataUpLoadLog)
        SetKivLogDataSet(nullptr);
    CdsDSSM = nullptr;
    m_cds.reset();
    BaseDSSM = nullptr;
    m_base.reset();
}

TClientDataSet& TSharedDataModules::DataSet(const QString& aModule, const QString& aName)
{
    for (TSharedDataModule* m : {static_cast<TSharedDataModule*>(m_base.get()),
                                 static_cast<TSharedDataModule*>(m_cds.get()),
                                 static_cast<TSharedDataModule*>(m_roomState.get())}) {
        // Module names must match in case; the dataset name need not.
        if (m->ModuleName() == aModule)
            return m->DataSetByName(aName);
    }
    throw EDatabaseError(u"没有数据模块 %1"_s.arg(aModule));
}
