#pragma once

#include "DownloadPlan.h"
#include "OleVariant.h"

// Runs the download plan against a host that knows the datasets and the
// server. Each reload fetches first and replaces the dataset only once the
// packet is there, so a server failure leaves the dataset being reloaded as
// it was (open, with its previous rows); the failure ends the run and reaches
// the caller, and the datasets reloaded before keep their new content.
class IDownloadHost
{
public:
    virtual ~IDownloadHost() = default;
    virtual void showStatus(const QString& text) = 0; // and let the window paint
    // The packet of the dataset's server method; throws on any failure.
    virtual OleVariant fetch(const CatalogueDataSet& dataSet) = 0;
    // Close, assign the packet, open; with bound controls suspended when asked.
    virtual void replace(const DownloadAction& action, const OleVariant& packet) = 0;
    virtual void copy(const DownloadAction& action) = 0;
    virtual bool shopParameterSet(const QString& name) = 0;
    virtual void special(const DownloadAction& action) = 0;
};

class TDownloadRunner
{
public:
    static void run(IDownloadHost& host);
    // One of the cache reloads, as the back-office windows call them.
    static void runPush(IDownloadHost& host, const QString& method);
    static void runActions(IDownloadHost& host, const QList<DownloadAction>& actions);
};
