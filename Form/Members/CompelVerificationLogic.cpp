/*
 * Asks the server to rebuild verification words, either in a resumable walk over shops' members or
 * for one member.
 */
#include "CompelVerificationLogic.h"

#include "dataset/ClientDataSet.h"
#include "proxies/ClientRuleClient.h"

int TCompelVerificationLogic::MemberCount(const QString& aShops)
{
    TClientDataSet ids;
    ids.SetData(TClientRuleClient().GetClientIDsByShopID(aShops));
    return ids.RecordCount();
}

int TCompelVerificationLogic::UpdateAll(const QString& aShops,
                                        const std::function<bool(int aDone)>& aProgress)
{
    int done = 0;
    QString after;
    for (;;) {
        QString last;
        int walked = 0;
        // Each call resumes after the last id of the previous one. With 450 members, calls walk
        // 200, 200 and 50, and a further empty call ends the loop.
        TClientRuleClient().RebuildVerificationWords(aShops, after, kBatch, last, walked);
        if (last.isEmpty() || walked <= 0)
            return done;
        done += walked;
        after = last;
        if (aProgress && !aProgress(done))
            return done;
    }
}

TCompelVerificationLogic::TOne TCompelVerificationLogic::UpdateOne(const QString& aClientID)
{
    const int r = TClientRuleClient().RebuildVerificationWord(aClientID);
    // A negative answer means no such member, zero an unchanged word, and a positive one a
    // rewritten word.
    if (r < 0)
        return TOne::NotFound;
    return r == 0 ? TOne::Unchanged : TOne::Updated;
}
