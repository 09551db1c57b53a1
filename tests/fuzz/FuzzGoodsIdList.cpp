// The item browser's and the subcategory window's reading of the stored id lists (the default
// queue items, the satisfaction-card item, the default tea and spice types): any stored text
// gives ids, and the filter of each tab parses and selects exactly the rows its list names,
// whatever quotes, brackets or operators the stored text holds.

#include "stock/GoodsBrowseLogic.h"

#include "Exception.h"
#include "dataset/FilterExpression.h"

#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace fuzz_goods_id_list {

void mustHold(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz: %s\n", what);
        std::abort();
    }
}

// One text field, F_ID, holding the ids and some that no list names.
class IdRows : public dataset::FilterRowSource
{
public:
    explicit IdRows(QStringList aIds) : m_ids(std::move(aIds)) {}
    int fieldIndex(QStringView name) const override
    {
        return name.compare(u"F_ID", Qt::CaseInsensitive) == 0 ? 0 : -1;
    }
    dataset::FilterValueKind fieldKind(int) const override
    {
        return dataset::FilterValueKind::String;
    }
    dataset::FilterValue fieldValue(int, int row) const override
    {
        dataset::FilterValue v;
        v.kind = dataset::FilterValueKind::String;
        v.s = m_ids.at(row);
        return v;
    }
    int count() const { return int(m_ids.size()); }
    const QString& id(int row) const { return m_ids.at(row); }

private:
    QStringList m_ids;
};

void checkTab(GoodsBrowse::TTab tab, const QStringList& first, const QStringList& second,
              const IdRows& rows)
{
    const QString filter = GoodsBrowse::TabFilter(tab, first, second);
    std::shared_ptr<const dataset::FilterExpression> expr;
    try {
        expr = dataset::FilterExpression::parse(filter);
    } catch (const Exception&) {
        mustHold(false, "a tab's filter does not parse");
    }
    const auto bound = expr->bind(rows, {});
    for (int r = 0; r < rows.count(); ++r) {
        const QString& id = rows.id(r);
        const bool listed = tab == GoodsBrowse::TTab::First ? first.contains(id)
                            : tab == GoodsBrowse::TTab::Second
                                ? second.contains(id)
                                : !first.contains(id) && !second.contains(id);
        mustHold(bound->matches(rows, r) == listed, "a tab shows a row its list does not name");
    }
}

} // namespace fuzz_goods_id_list

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace fuzz_goods_id_list;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype cut = text.indexOf(u'\n');
    const QStringList first = GoodsBrowse::ParseIds(cut < 0 ? text : text.left(cut));
    const QStringList second = GoodsBrowse::ParseIds(cut < 0 ? QString() : text.mid(cut + 1));
    for (const QStringList* list : {&first, &second})
        for (const QString& id : *list)
            mustHold(!id.isEmpty() && id == id.trimmed() && !id.contains(u','),
                     "an empty, padded or joined id");
    QStringList all = first + second;
    all << QStringLiteral("0001") << QStringLiteral("zz") << QStringLiteral("1=1")
        << QStringLiteral("") << QStringLiteral("'");
    const IdRows rows(all);
    for (GoodsBrowse::TTab tab :
         {GoodsBrowse::TTab::Normal, GoodsBrowse::TTab::First, GoodsBrowse::TTab::Second})
        checkTab(tab, first, second, rows);
    // Written back as the windows store it (bare ids joined by ","), a list of ids without
    // quotes reads as the same list.
    if (!first.join(u',').contains(u'\''))
        mustHold(GoodsBrowse::ParseIds(first.join(u',')) == first,
                 "a list changes when written back");
    return 0;
}
