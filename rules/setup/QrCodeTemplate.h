#pragma once

#include <QString>

namespace TouchScreen {

// The long link of a room: the template (shop parameter Q7QrCodeURL) holds exactly three "%s"
// ("%%" is a percent sign), filled in order with the room id (UTF-8 percent-encoded), the CRM
// id and the shop code. Any other template is refused with the reason: the parameter is never
// run as a format of its own.
bool FormatQrCodeUrl(const QString& aTemplate, const QString& aRoomId, const QString& aCRMid,
                     const QString& aShopCode, QString& oUrl, QString& oError);

} // namespace TouchScreen
