/*
 * Fetches every worker into the caller's dataset, removes the choice rows and, on request, filters
 * the view to the station's shop.
 */
#include "WorkerChoices.h"

#include "AppInfo.h"
#include "dataset/ClientDataSet.h"
#include "proxies/WorkerRuleClient.h"

using namespace Qt::StringLiterals;

void LoadChoosableWorkers(TClientDataSet& aWorkers, bool aAllShops)
{
    aWorkers.SetFiltered(false);
    aWorkers.SetData(TWorkerRuleClient().GetAll());
    for (const QString& choice : {u"男"_s, u"女"_s, u"随意"_s})
        if (aWorkers.Locate(u"F_ARCHIVESID"_s, OleVariant(choice)))
            aWorkers.Delete();
    // Takes the removals into the base data, so they are not left as pending changes.
    aWorkers.MergeChangeLog();
    if (!aAllShops) {
        aWorkers.SetFilter(u"F_SHOPID = '"_s + QString(gShopID).replace(u'\'', u"''"_s) + u'\'');
        aWorkers.SetFiltered(true);
    }
}
