/*
 * Finds a table in the catalogue by name, ignoring case, and returns pointers to the catalogue's
 * own column entries, not copies, so callers must neither free nor outlive them.
 */
#include "ServerTables.h"

#include "Exception.h"

using namespace Qt::StringLiterals;

QList<const CatalogueField*> serverTableFields(const QString& table)
{
    for (const CatalogueTableDef& def : Catalogue::instance().tableDefs()) {
        // An entry without columns is passed over, so it ends in the same exception as an unknown
        // table.
        if (def.name.compare(table, Qt::CaseInsensitive) != 0 || def.columns.isEmpty())
            continue;
        QList<const CatalogueField*> fields;
        for (const CatalogueField& f : def.columns)
            fields << &f;
        return fields;
    }
    throw EDatabaseError(u"目录中没有表 %1 的字段"_s.arg(table));
}
