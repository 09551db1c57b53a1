#pragma once

#include "WeChatPushMessages.h"

#include <QString>

#include <functional>

// The technicians' and members' template messages as the online message relay takes them:
// the JSON of each message (WeChatPushJson's layout) and the post to the relay. The relay's
// address is the shop parameter WeChatAPIReqURI and its key WeChatConifgPassword, read at
// every post; the key travels in the "X-Kiv-Key" header and is never logged.
class TKivWeChatPush
{
public:
    void GetWorkerClockMsg(const TWorkerClockMsgNew& aMsg, QString& aJson) const;
    void GetWorkerDestineMsg(const TWorkerDestineMsgNew& aMsg, QString& aJson) const;
    QString GetCheckoutMsg(const TCheckOutMsgNew& aMsg) const;
    QString GetCheckoutCiKaMsg(const TCheckoutCiKa& aMsg) const;
    // The hand-over's notice of unusual cashiering (the relay's template "005").
    QString GetUnusualCashierMsg(const TUnusualCashierMsgNew& aMsg) const;

    // Posts the message (application/json, UTF-8) to the shop's relay and waits for the
    // answer, at most TimeoutMs; true when the relay answered 2xx (false at once without an
    // address). Logs request (its receiver's id masked) and answer. Reads the shop's
    // parameters: user-interface thread.
    bool PushMessage(const QString& aJson) const;
    // The same to the relay given; from any thread.
    static bool PushMessage(const QString& aJson, const QString& aUrl, const QString& aKey);

    static constexpr int TimeoutMs = 10000;

    // The test of Alt+F11 in the member and worker edit windows: one sample of every template
    // message, by the platform user id when there is one, else the open id (an id "null"
    // counts as none); the number the relay took, or -1 with neither id. aSend posts one
    // message's JSON (unset: the station's relay).
    static int TestAllMessages(const QString& aOpenId, const QString& aKivUserId,
                               const std::function<bool(const QString&)>& aSend = {});
};

// True when the trimmed text is neither empty nor "null" (a setting or an id left unset).
bool IsNotNullText(const QString& aText);

// The process-wide push object.
TKivWeChatPush* GetWeChatPushInstance();

// Makes the relay the road of the technicians' notices (TWeChatPushGateway): called at start-up.
// A shop without a relay address keeps its notices in the server's push table.
void InstallWeChatPush();
