#pragma once

#include "dataset/ClientDataSet.h"

#include <QString>

// Grouping open bills ("组团"): the shop's open bills wait on one list, the cashier
// collects some on a second list, and the server gives them one group number in one call.
// A bill of a group always brings the whole group.
class TGroupLogic
{
public:
    TGroupLogic();

    // The waiting list (may be filtered by a scan), its unfiltered copy and the chosen list.
    TClientDataSet cdsReceiveNotCheckout;
    TClientDataSet cdsReceiveClone;
    TClientDataSet cdsSelected;

    // Empties the three lists and reads the shop's open bills again.
    void LoadReceives();
    // The filter of a scanned room or hand-tag number, compared as a literal; empty for
    // no scan.
    static QString ScanFilter(const QString& aScan);
    // Filters the waiting list; the number of bills left.
    int ApplyScan(const QString& aScan);
    // A scan confirmed (Enter, leaving the box): a single bill left is chosen.
    void Scan(const QString& aScan);
    // Puts the bill, or every open bill of its group, on the chosen list; false when it
    // is there already.
    bool Choose(const QString& aReceiveID);
    // Takes the chosen bill off the list, or all of them.
    void RemoveSelected(const QString& aReceiveID);
    void RemoveAll();
    // The chosen bills in list order, joined by "," without quotes.
    QString SelectedIDs() const;
    // Groups the chosen bills on the server; on success the lists are read again. False
    // with the server's message when refused; false with no message when nothing is chosen.
    bool Save(QString& oMessage);
};
