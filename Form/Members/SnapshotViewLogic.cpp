/*
 * Fetches one record through the capture rule client, sending the kind as text.
 */
#include "SnapshotViewLogic.h"

#include "proxies/CaptureRuleClient.h"

OleVariant SnapshotView::RecordOf(const QString& aKey, int aSourceKind)
{
    return TCaptureRuleClient().GetInfosByIDnType(aKey, QString::number(aSourceKind));
}
