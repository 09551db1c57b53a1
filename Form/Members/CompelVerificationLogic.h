#pragma once

#include <QString>

#include <functional>

// The balance verification update: the server writes each member's word afresh from his
// stored balance, in batches of members of the chosen shops (each batch one transaction) or
// for one member. The station only asks and shows how far the walk got.
class TCompelVerificationLogic
{
public:
    // Members a call of the walk covers.
    static constexpr int kBatch = 200;

    // How many members the shops hold (a comma list of quoted ids).
    static int MemberCount(const QString& aShops);

    // Walks the shops' members batch by batch; aProgress gets the members walked so far after
    // each batch and answers false to stop. Answers the members walked.
    static int UpdateAll(const QString& aShops, const std::function<bool(int aDone)>& aProgress);

    enum class TOne
    {
        NotFound,
        Unchanged, // the stored word was right already
        Updated,
    };
    static TOne UpdateOne(const QString& aClientID);
};
