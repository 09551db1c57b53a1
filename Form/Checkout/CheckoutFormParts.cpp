/*
 * Builds the named buttons, edits and notice panel that windows place in their layouts, and gives
 * a window Enter-key navigation between its input fields. Each builder hands its widget to the
 * parent passed in, so callers hold plain pointers and delete nothing. The navigation is a single
 * event filter object, owned by the window and shared by the inputs it is installed on.
 */
#include "CheckoutFormParts.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace CheckoutFormParts {

QPushButton* Button(QWidget* aParent, const QString& aName, const QString& aText)
{
    auto* b = new QPushButton(aText, aParent);
    b->setObjectName(aName);
    // Push buttons in a QDialog are auto-default, so Enter in a field could click one; turning
    // this off leaves Enter to the fields.
    b->setAutoDefault(false);
    return b;
}

QLineEdit* Edit(QWidget* aParent, const QString& aName)
{
    auto* e = new QLineEdit(aParent);
    e->setObjectName(aName);
    return e;
}

QFrame* SavedTip(QWidget* aParent, const QString& aText)
{
    auto* panel = new QFrame(aParent);
    panel->setObjectName(u"pnlSaved"_s);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(6, 2, 6, 2);
    auto* label = new QLabel(aText, panel);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    layout->addWidget(label);
    panel->hide();
    return panel;
}

namespace {

class EnterToNext : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override
    {
        if (aEvent->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(aEvent)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        auto* w = qobject_cast<QWidget*>(aWatched);
        if (!w || !(qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                    qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w)))
            return false;
        // The next control of the window's tab order that takes the focus.
        for (QWidget* next = w->nextInFocusChain(); next && next != w;
             next = next->nextInFocusChain()) {
            // The focus chain is a ring that also holds labels, hidden and disabled widgets, so
            // these are skipped; coming back to the starting widget ends the search.
            if (next->window() == w->window() && (next->focusPolicy() & Qt::TabFocus) &&
                next->isVisibleTo(w->window()) && next->isEnabled()) {
                next->setFocus(Qt::TabFocusReason);
                break;
            }
        }
        // The key is consumed even when no other field could take the focus, so it reaches neither
        // the field nor the dialog.
        return true;
    }
};

} // namespace

void EnterMovesToNextField(QWidget* aWindow)
{
    auto* filter = new EnterToNext(aWindow);
    const auto widgets = aWindow->findChildren<QWidget*>();
    for (QWidget* w : widgets)
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
            qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w))
            w->installEventFilter(filter);
}

} // namespace CheckoutFormParts
