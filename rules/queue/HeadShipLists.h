#pragma once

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

} // namespace HeadShipLists
