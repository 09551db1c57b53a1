#pragma once

#include <QString>

class OleVariant;
class QWidget;

// What the files of the tile actions share.

// The window of the menu item "充值管理": the online one when the shop uses the online
// member service.
// The first row's aField of a packet, empty without rows.
QString rtaFirstId(const OleVariant& aPacket, const QString& aField = QStringLiteral("F_ID"));
// Shows a window modally: a dialog waits, another window blocks the station until closed.
void rtaShowModal(QWidget* aForm);
// The technician cell a drag from the queue grid carries: text, headship id, named flag.
const QString& rtaQueueWorkerMime();
