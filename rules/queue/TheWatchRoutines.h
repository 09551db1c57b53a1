#pragma once

#include <QString>

#include <functional>

// Watch duty of technicians (值班): putting a list of technicians on or off watch, or taking
// a whole headship or every technician off watch, after the user confirmed it. The batch
// watch window and the board call it.
struct TTheWatchRequest
{
    QString ShopId;            // the shop whose queue changes
    QString WorkerIdLists;     // quoted archive ids joined with ","; empty for a headship or all
    QString ShowWorkerIdLists; // the same technicians' worker numbers, for the question
    QString HeadShipId;        // empty with empty lists: every technician
    QString HeadShipName;      // for the question when a headship is taken off watch
    bool IsOnDuty = true;
};

// The question asked before the change.
QString TheWatchQuestion(const TTheWatchRequest& aRequest);

// Asks, then calls the server and tells every station (aNotify). False when the user said no
// or the server refused ("更新值班状态出错, 请您重新操作!" then shown).
bool UpdateTheWatch(const TTheWatchRequest& aRequest, const std::function<void()>& aNotify);
