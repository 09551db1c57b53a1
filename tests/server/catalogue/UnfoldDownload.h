#pragma once

#include "catalogue/DownloadPlan.h"

#include <QList>

// The loads of a download in their order, the reloads unfolded.
inline QList<DownloadAction> unfold(const QList<DownloadAction>& actions)
{
    QList<DownloadAction> out;
    for (const DownloadAction& a : actions) {
        if (a.kind == DownloadAction::Kind::Push)
            out << unfold(DownloadPlan::push(a.push));
        else
            out << a;
    }
    return out;
}
