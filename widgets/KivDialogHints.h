#pragma once

#include <QString>

class QPoint;
class QRect;
class QWidget;

// The balloon-hint and message routines of the base form, for windows that are plain dialogs
// rather than TBaseForm: the four KivHint overloads (at a control, in a rectangle, at a point,
// at the mouse) and MsgBoxNew, forwarding to the shared balloon hint and message window.
// A window derives from it beside its dialog class and passes itself.
class TKivDialogHints
{
public:
    void KivHint(QWidget* aControl, const QString& aText);
    void KivHint(const QRect& aRect, const QString& aText);
    void KivHint(const QPoint& aPoint, const QString& aText);
    void KivHint(const QString& aText);
    void MsgBoxNew(const QString& aMsg, const QString& aExceptionText = {});

protected:
    explicit TKivDialogHints(QWidget* aForm) : m_form(aForm) {}
    ~TKivDialogHints() = default;

private:
    QWidget* m_form; // the window itself
};
