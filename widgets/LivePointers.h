#pragma once

#include <QList>
#include <QPointer>

// The objects of a list of guarded pointers that still exist, in the list's order.
template <class T> QList<T*> livePointers(const QList<QPointer<T>>& aList)
{
    QList<T*> result;
    for (const QPointer<T>& p : aList) {
        if (p)
            result.append(p.data());
    }
    return result;
}
