#pragma once

#include "catalogue/Catalogue.h"

// The order of the start-up download and of the eleven cache reloads of the
// master data, as data: what each step reloads and the status text it shows.
// A plain reload takes the server method from the dataset's catalogue entry.
struct DownloadAction
{
    enum class Kind {
        Load,    // close, assign the packet of the dataset's server method, open
        Copy,    // take another dataset's current data
        Push,    // run one of the cache reloads below
        Special, // a step done by code of its own, named by special
    };
    Kind kind = Kind::Load;
    QString module = QStringLiteral("TCdsDSSM");
    QString dataSet;  // Load, Copy: the target ("gSpeakOption.cdsRoom" for the relay copies)
    QString copyOf;   // Copy: the source dataset
    QString push;     // Push: the reload method
    QString special;  // Special: "notices", "systemParameters", "shopParameters", ...
    bool suspendControls = false;
    QString onlyWhen; // a shop parameter that must be set for the action to run
};

struct DownloadStep
{
    QString status; // shown before the step; empty: none
    QList<DownloadAction> actions;
};

class DownloadPlan
{
public:
    // The reload methods of the cache, by name ("PushBaseToMemoryData" ...).
    static QStringList pushMethods();
    static const QList<DownloadAction>& push(const QString& method);
    // The whole download in its order; the last step only shows "数据下载完毕!".
    static const QList<DownloadStep>& steps();
};
