/*
 * Turns the headship table into a flat name text, used to spot a repeated name, and into id and
 * name pairs for the pick lists. The cascade functions carry a rule's comma text to ids, entries
 * or names and back. No state is shared between calls. Lookups compare ids exactly, which works
 * because Entries and CascadeIds both trim them.
 */
#include "HeadShipLists.h"

#include "dataset/ClientDataSet.h"

#include <QStringList>

#include <algorithm>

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
    // With ";;A;B" and "A" the text becomes ";;A;B;A" and the count is 2; a new name "C" finds
    // only itself and gives 1. Whole parts are compared, so "A" does not match "AB".
    const QString name = aName.trimmed();
    const QString list = aNameList + u';' + aName;
    const QStringList names = list.split(u';');
    int count = 0;
    for (const QString& n : names)
        if (n == name)
            ++count;
    return count;
}

QList<THeadShipEntry> Entries(TClientDataSet* aHeadships, int aType)
{
    QList<THeadShipEntry> out;
    if (!aHeadships || !aHeadships->Active())
        return out;
    TClientDataSet rows;
    rows.CloneCursor(aHeadships, true);
    TField* id = rows.FindField(u"F_ID");
    TField* name = rows.FindField(u"F_NAME");
    TField* type = rows.FindField(u"F_TYPE");
    if (!id || !name)
        return out;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        // Without an F_TYPE column every row counts as type 0: filter 0 then keeps all rows and
        // filter 1 none.
        if (aType >= 0 && (type ? type->AsInteger() : 0) != aType)
            continue;
        out.push_back({id->AsString().trimmed(), name->AsString().trimmed()});
    }
    return out;
}

QStringList CascadeIds(const QString& aCascade)
{
    QStringList ids;
    for (const QString& part : aCascade.trimmed().split(u','))
        if (const QString id = part.trimmed(); !id.isEmpty())
            ids << id;
    return ids;
}

QString CascadeText(const QList<THeadShipEntry>& aChosen)
{
    QStringList ids;
    for (const THeadShipEntry& e : aChosen)
        ids << e.id.trimmed();
    return ids.join(u',');
}

QList<THeadShipEntry> CascadeEntries(const QString& aCascade,
                                     const QList<THeadShipEntry>& aHeadships)
{
    QList<THeadShipEntry> out;
    for (const QString& id : CascadeIds(aCascade)) {
        // The first entry with the id wins. An id repeated in the cascade is repeated in the
        // result: "02,02" gives two entries.
        const auto at = std::find_if(aHeadships.cbegin(), aHeadships.cend(),
                                     [&](const THeadShipEntry& e) { return e.id == id; });
        out.push_back(at == aHeadships.cend() ? THeadShipEntry{id, id} : *at);
    }
    return out;
}

QString CascadeNames(const QString& aCascade, const QList<THeadShipEntry>& aHeadships)
{
    QStringList names;
    for (const THeadShipEntry& e : CascadeEntries(aCascade, aHeadships))
        names << e.name;
    return names.join(u',');
}

} // namespace HeadShipLists
