#pragma once

#include <QString>

// Single server calls that many windows need: the consumption-card log and the
// WeChat push log (a row the server refuses is kept as the only line of an
// error file under "LocalData/" in aAppPath, the executable's folder when
// empty), and the card and member look-ups. Server failures reach the caller
// as EKivException, and no error file is written then.

// Logs what was done to a consumption card; true when the server stored it.
bool SaveExpenseCardLog(const QString& aExpenseCardID, const QString& aUniqueCode,
                        const QString& aContent, const QString& aAppPath = QString());
// Logs a WeChat push message of the station's shop; true when the server stored it. A message
// longer than the queue's 2500 bytes (GBK) is not sent and goes to the error log.
bool SaveWeChatPushLog(const QString& aMessage, const QString& aAppPath = QString());

// The master card of a slave card.
QString GetMasterIDBySlaveID(const QString& aSlaveID);
QString GetUniqueCodeByCardID(const QString& aCardID);
// The card id of an internal card number; empty text (and no call) for an
// empty number, and when there is no such card.
QString GetCardIDByInternalCardID(const QString& aInternalCardID);
// The member's name, mobile number and spendable money as text; false with
// three empty outputs for an empty or unknown member.
bool GetClientCanCostMoney(const QString& aClientID, QString& aName, QString& aMoveTel,
                           QString& aCanCostMoney);
