/*
 * Keeps date and time boxes and the fields of one dataset in step, in both directions. A dataset
 * change reaches show through the listener and refresh; an edit in a box reaches write, and m_busy
 * blocks the opposite direction while either runs. kBlank, the start of 1 January 2000, stands for
 * "no date": a null field shows it as an empty box, and a box left on it clears the field. Boxes
 * whose format starts with H carry a time of day instead.
 */
#include "PromotionDateBoxes.h"

#include "DateTime.h"
#include "dataset/ClientDataSet.h"

#include <QDateTimeEdit>

using namespace Qt::StringLiterals;

namespace promotion_date_boxes {

const QDateTime kBlank(QDate(2000, 1, 1), QTime(0, 0));

TField* boxField(TClientDataSet* aDataSet, const QString& aField)
{
    // An empty dataset has no record to read or write unless one is being inserted.
    if (!aDataSet->Active() || (aDataSet->IsEmpty() && aDataSet->State() != dsInsert))
        return nullptr;
    return aDataSet->FindField(aField);
}

} // namespace promotion_date_boxes

TPromotionDateBoxes::TPromotionDateBoxes(TClientDataSet* aDataSet, QObject* parent)
    : QObject(parent), m_dataSet(aDataSet), m_life(aDataSet->LifeToken())
{
    m_listener = m_dataSet->AddDataListener([this](TClientDataSet&) {
        if (!m_busy)
            refresh();
    });
}

TPromotionDateBoxes::~TPromotionDateBoxes()
{
    // An expired token means the dataset was destroyed first, and m_dataSet must not be touched.
    if (!m_life.expired())
        m_dataSet->RemoveDataListener(m_listener);
}

QDateTimeEdit* TPromotionDateBoxes::box(const QString& aField, const QString& aFormat,
                                        QWidget* aParent)
{
    auto* e = new QDateTimeEdit(aParent);
    e->setDisplayFormat(aFormat);
    if (aFormat.startsWith(u'H')) {
        // A time of day: always a value, on a day of its own.
        const QDate day = promotion_date_boxes::kBlank.date().addDays(1);
        e->setDateTimeRange(QDateTime(day, QTime(0, 0)), QDateTime(day, QTime(23, 59, 59)));
    } else {
        e->setCalendarPopup(true);
        e->setMinimumDateTime(promotion_date_boxes::kBlank);
        // Qt shows this text at the minimum, which is kBlank. It is a space because an empty text
        // would switch the feature off.
        e->setSpecialValueText(u" "_s);
    }
    m_links.append({e, aField});
    // The handler keeps a copy, since later appends may move the entries of m_links.
    const Link link = m_links.last();
    show(link);
    connect(e, &QDateTimeEdit::dateTimeChanged, this, [this, link] {
        if (!m_busy)
            write(link);
    });
    return e;
}

void TPromotionDateBoxes::refresh()
{
    for (const Link& l : std::as_const(m_links))
        show(l);
}

void TPromotionDateBoxes::show(const Link& aLink)
{
    if (!aLink.edit)
        return;
    const TField* f = promotion_date_boxes::boxField(m_dataSet, aLink.field);
    const bool timeOfDay = aLink.edit->displayFormat().startsWith(u'H');
    QDateTime at = promotion_date_boxes::kBlank;
    if (f && !f->IsNull())
        at = f->AsDateTime().toDateTime();
    // A time of day keeps the box's own date.
    if (timeOfDay)
        at = QDateTime(promotion_date_boxes::kBlank.date().addDays(1), at.time());
    // setDateTime signals a change; without the flag, merely showing a record would write to it
    // and put the dataset into edit mode.
    m_busy = true;
    aLink.edit->setDateTime(at);
    m_busy = false;
}

void TPromotionDateBoxes::write(const Link& aLink)
{
    TField* f = promotion_date_boxes::boxField(m_dataSet, aLink.field);
    if (!f || !aLink.edit)
        return;
    // Keeps the listener from resetting the boxes from the record before the new value is stored.
    m_busy = true;
    // An insert or edit already under way is continued. The record is not posted here.
    if (m_dataSet->State() == dsBrowse)
        m_dataSet->Edit();
    const QDateTime at = aLink.edit->dateTime();
    // The time goes in as text without a date: 18:30 becomes "18:30:00".
    if (aLink.edit->displayFormat().startsWith(u'H'))
        f->SetAsString(at.time().toString(u"HH:mm:ss"_s));
    else if (at <= promotion_date_boxes::kBlank)
        f->Clear();
    else
        f->SetAsDateTime(TDateTime::fromDateTime(at));
    m_busy = false;
}
