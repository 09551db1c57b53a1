#pragma once

#include <QByteArray>
#include <QString>

// What the pay-code scan takes from outside: the scanned text and the member service's
// reply. Both are checked here before anything is sent or believed.
namespace SlashBarCodeAnswer {

// The longest pay code a phone shows.
inline constexpr qsizetype kMaxCodeLength = 128;

// Empty when the scanned text may be looked up; else why not (too long, control characters).
QString RefusedCode(const QString& aCode);

// The second-generation reply: a JSON object whose keys shopCode, tenantId, userUid,
// userName, headImgUrl, phone and clientId are texts where present, clientId a card number
// that is not empty. The card number, or empty with oError saying what was wrong.
QString ClientIdOfReply(const QByteArray& aReply, QString& oError);

// A reply the service gives for an unknown or expired code: empty or "null".
bool IsNoMember(const QString& aReply);

} // namespace SlashBarCodeAnswer
