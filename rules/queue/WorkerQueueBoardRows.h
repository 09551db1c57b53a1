#pragma once

#include "dataset/ClientDataSet.h"

#include <QString>

// Small readers the board's editing and ordering share: a field's trimmed text or integer
// (empty or 0 when the field is missing or null), a pair key, and a walk over every row.
namespace WorkerQueueBoardRows {

inline QString text(const TClientDataSet& ds, QStringView name)
{
    const TField* f = ds.FindField(name);
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

inline int integer(const TClientDataSet& ds, QStringView name)
{
    const TField* f = ds.FindField(name);
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

inline QString key(const QString& a, const QString& b)
{
    return a + u'\x1f' + b;
}

// Every row, the filter lifted and the cursor put back.
template <class F> void each(TClientDataSet& ds, F&& f)
{
    if (!ds.Active())
        return;
    const bool filtered = ds.Filtered();
    ds.SetFiltered(false);
    const TBookmark mark = ds.GetBookmark();
    for (ds.First(); !ds.Eof(); ds.Next())
        f(ds);
    if (ds.BookmarkValid(mark))
        ds.GotoBookmark(mark);
    ds.SetFiltered(filtered);
}

// Keeps a dataset's filter aside while a rule works on every row of it.
class TFilterAside
{
public:
    explicit TFilterAside(TClientDataSet& ds)
        : m_ds(ds), m_filter(ds.Filter()), m_filtered(ds.Filtered())
    {
        if (ds.Active())
            ds.SetFiltered(false);
    }
    ~TFilterAside()
    {
        if (!m_ds.Active())
            return;
        try {
            m_ds.SetFilter(m_filter);
            m_ds.SetFiltered(m_filtered);
        } catch (...) {
            // A destructor never throws; the filter was valid when it was set aside.
        }
    }
    TFilterAside(const TFilterAside&) = delete;
    TFilterAside& operator=(const TFilterAside&) = delete;

private:
    TClientDataSet& m_ds;
    QString m_filter;
    bool m_filtered;
};

} // namespace WorkerQueueBoardRows
