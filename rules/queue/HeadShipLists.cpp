#include "HeadShipLists.h"

#include "dataset/ClientDataSet.h"

#include <QStringList>

namespace HeadShipLists {

QString NameList(TClientDataSet* aHeadships)
{
    QString list = QStringLiteral(";");
    if (!aHeadships || !aHeadships->Active())
        return list;
    // A copy walks the rows so that the shared list keeps its place for its other readers.
    TClientDataSet rows;
    rows.CloneCursor(aHeadships, true);
    TField* name = rows.FindField(u"F_NAME");
    if (!name)
        return list;
    for (rows.First(); !rows.Eof(); rows.Next())
        list += u';' + name->AsString();
    return list;
}

int NameCount(const QString& aNameList, const QString& aName)
{
    const QString name = aName.trimmed();
    const QString list = aNameList + u';' + aName;
    const QStringList names = list.split(u';');
    int count = 0;
    for (const QString& n : names)
        if (n == name)
            ++count;
    return count;
}

} // namespace HeadShipLists
