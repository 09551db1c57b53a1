#include "ReportDateEdit.h"

#include "ReportFrameLogic.h"

#include <QKeyEvent>

using namespace Qt::StringLiterals;

namespace {

// The editor's "no date": the day the stored moments count from, below any real one. The
// editor shows its special text, a blank, while it holds it.
const QDateTime kNoDate(QDate(1899, 12, 30), QTime(0, 0));

} // namespace

TReportDateEdit::TReportDateEdit(QWidget* parent) : QDateTimeEdit(parent)
{
    setCalendarPopup(true);
    setMinimumDateTime(kNoDate);
    setSpecialValueText(u" "_s);
    setDisplayFormat(TReportFrameLogic::DateTimeFormat);
    m_lastMoment = QDateTime(QDate::currentDate(), QTime(0, 0));
    setDateTime(m_lastMoment);
    // A narrow window squeezes its other controls, never the period.
    setMinimumWidth(sizeHint().width());
    connect(this, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& aMoment) {
        if (aMoment != kNoDate)
            m_lastMoment = aMoment;
    });
}

void TReportDateEdit::SetDateOnly(bool aDateOnly)
{
    m_dateOnly = aDateOnly;
    setDisplayFormat(aDateOnly ? TReportFrameLogic::DateFormat : TReportFrameLogic::DateTimeFormat);
    setMinimumWidth(sizeHint().width());
}

bool TReportDateEdit::IsEmpty() const
{
    return dateTime() == kNoDate;
}

void TReportDateEdit::Clear()
{
    setDateTime(kNoDate);
}

void TReportDateEdit::SetText(const QString& aMoment)
{
    const QDateTime m = TReportFrameLogic::Moment(aMoment);
    if (m.isValid() && m > kNoDate)
        setDateTime(m);
    else
        Clear();
}

QString TReportDateEdit::Text() const
{
    return IsEmpty() ? QString() : dateTime().toString(displayFormat());
}

void TReportDateEdit::stepBy(int steps)
{
    if (IsEmpty()) {
        setDateTime(m_lastMoment);
        return;
    }
    QDateTimeEdit::stepBy(steps);
}

void TReportDateEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete) {
        Clear();
        return;
    }
    // A digit typed into an empty editor starts from the moment it held last.
    if (IsEmpty() && !event->text().isEmpty() && event->text().at(0).isDigit())
        setDateTime(m_lastMoment);
    QDateTimeEdit::keyPressEvent(event);
}
