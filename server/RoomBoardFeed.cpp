#include "RoomBoardFeed.h"

#include "Exception.h"
#include "Kiv.Async.BackgroundWorker.h"
#include "Kiv.Logger.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacketCodec.h"
#include "proxies/RoomStateRuleClient.h"

using namespace Qt::StringLiterals;

TRoomBoardFeed::TRoomBoardFeed(QObject* parent) : QObject(parent) {}

TRoomBoardFeed::~TRoomBoardFeed() = default;

TRoomBoardRead TRoomBoardFeed::Read(const QString& aShopID)
{
    TRoomBoardRead r;
    r.shopId = aShopID;
    try {
        TParams p;
        {
            TRoomStateRuleClient proxy;
            p = proxy.GetOnlyRoomForShow(aShopID);
        }
        r.refreshTime = p.ParamByName(u"ROOMLASTMODIFYTIME").AsString();
        r.packet = DataPacketCodec::decode(p.ParamByName(u"ROOMDATA").AsBytes());
        r.ok = true;
    } catch (const std::exception& e) {
        TKivLogger::Log(SynLogLevel::sllError,
                        u"TKivBackgroundWorker.GetJsonRoomData"_s + exceptionMessage(e));
    }
    return r;
}

void TRoomBoardFeed::Install(const TRoomBoardRead& aRead)
{
    if (aRead.ok) {
        gLastRoomRefreshTime = aRead.refreshTime;
        if (CdsDSSM)
            CdsDSSM->cdsJsonRoom->SetData(OleVariant(aRead.packet));
    }
    emit BoardDataInstalled(aRead.shopId, gLastRoomRefreshTime);
}

void TRoomBoardFeed::Refresh(const QString& aShopID)
{
    Install(Read(aShopID));
}

void TRoomBoardFeed::FastListInstalled(const QString& aRefreshTime)
{
    emit FastRoomDataInstalled(aRefreshTime);
}
