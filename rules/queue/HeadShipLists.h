#pragma once

#include <QList>
#include <QString>

class TClientDataSet;

// The names of the headships a window collects when it opens, to warn of a name typed twice.
namespace HeadShipLists {

// ";" then every name of aHeadships in table order, each after a ";" (an empty text without
// an open list).
QString NameList(TClientDataSet* aHeadships);
// How often aName (trimmed) stands in aNameList with aName added once more: above 1 means
// another headship, or the row's own saved name, carries it already.
int NameCount(const QString& aNameList, const QString& aName);

// A headship as the pick lists carry it: its id with its name, so that two headships of one
// name stay two.
struct THeadShipEntry
{
    QString id;
    QString name;
    friend bool operator==(const THeadShipEntry&, const THeadShipEntry&) = default;
};

// The headships of aHeadships in table order; aType 0 or 1 keeps only the worker or the
// recommending headships (F_TYPE), -1 keeps all.
QList<THeadShipEntry> Entries(TClientDataSet* aHeadships, int aType = -1);
// The ids a mixed-queue rule keeps ("01,03"): trimmed, split at ",", blanks dropped.
QStringList CascadeIds(const QString& aCascade);
// The same ids joined as the rule stores them: "," and no blanks.
QString CascadeText(const QList<THeadShipEntry>& aChosen);
// The rule's headships by name, joined with ","; an id the list lacks is shown as it is.
QString CascadeNames(const QString& aCascade, const QList<THeadShipEntry>& aHeadships);
// The entries of aCascade's ids, in its order; an id the list lacks keeps its id as name.
QList<THeadShipEntry> CascadeEntries(const QString& aCascade,
                                     const QList<THeadShipEntry>& aHeadships);

} // namespace HeadShipLists
