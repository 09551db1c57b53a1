#pragma once

#include <QDateTimeEdit>

// A period editor of the report windows: a moment in "yyyy-MM-dd HH:mm:ss" (or a date alone,
// "yyyy-MM-dd") that may also hold no date. Delete empties it; a step, the calendar or a new
// moment fills it again. An empty editor stands for no limit on its side of the period.
class TReportDateEdit : public QDateTimeEdit
{
    Q_OBJECT
public:
    explicit TReportDateEdit(QWidget* parent = nullptr);

    void SetDateOnly(bool aDateOnly);
    bool DateOnly() const { return m_dateOnly; }

    bool IsEmpty() const;
    void Clear();
    // A moment as the frame's texts carry it ("yyyy-MM-dd HH:mm:ss" or "yyyy-MM-dd"); an
    // empty or unreadable text empties the editor.
    void SetText(const QString& aMoment);
    // The moment in the editor's own format, empty when it holds none.
    QString Text() const;

    void stepBy(int steps) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QDateTime m_lastMoment; // what a step or a key brings back into an empty editor
    bool m_dateOnly = false;
};
