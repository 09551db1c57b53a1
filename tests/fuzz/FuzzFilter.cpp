// The filter language: any text parses or is refused with a database error;
// a parsed filter binds to a row source of every kind of field, or is
// refused, and a bound one runs over a few rows.

#include "Exception.h"
#include "dataset/FilterExpression.h"

#include <QString>

#include <array>
#include <cstdint>

namespace {

class FuzzRows : public dataset::FilterRowSource
{
public:
    int fieldIndex(QStringView name) const override
    {
        for (int i = 0; i < int(kNames.size()); ++i)
            if (name.compare(kNames[size_t(i)], Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    dataset::FilterValueKind fieldKind(int field) const override
    {
        return dataset::FilterValueKind(field % 7);
    }
    dataset::FilterValue fieldValue(int field, int row) const override
    {
        dataset::FilterValue v;
        v.kind = row == 0 ? dataset::FilterValueKind::Null : fieldKind(field);
        v.b = row % 2 == 1;
        v.i = row * 1000 - 1;
        v.f = row * 0.5;
        v.c = Currency::fromRaw(row * 12345);
        v.dt = 45000.25 + row;
        v.s = kTexts[size_t(row) % kTexts.size()];
        return v;
    }

private:
    static constexpr std::array<QStringView, 7> kNames = {u"F_NULL", u"F_BOOL", u"F_INT", u"F_FLOAT",
                                                          u"F_MONEY", u"F_TIME", u"F_TEXT"};
    static constexpr std::array<QStringView, 3> kTexts = {u"", u"abc*", u"张三"};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const auto expr = dataset::FilterExpression::parse(text);
        const FuzzRows rows;
        for (const bool caseInsensitive : {false, true}) {
            const auto bound = expr->bind(rows, {caseInsensitive, !caseInsensitive});
            std::array<int, 4> ids = {0, 1, 2, 3};
            for (const int id : ids)
                bound->matches(rows, id);
            bound->select(rows, ids.data(), int(ids.size()));
        }
    } catch (const Exception&) {
    }
    return 0;
}
