/*
 * Each method passes m_form and its own arguments to a shared routine; the KivHint overloads
 * differ only in what positions the hint, and nothing is remembered between calls.
 */
#include "KivDialogHints.h"

#include "BalloonHint.h"
#include "MsgFrm.h"

void TKivDialogHints::KivHint(QWidget* aControl, const QString& aText)
{
    ShowControlBalloonHint(m_form, aControl, aText);
}

void TKivDialogHints::KivHint(const QRect& aRect, const QString& aText)
{
    ShowBalloonHint(m_form, aRect, aText);
}

void TKivDialogHints::KivHint(const QPoint& aPoint, const QString& aText)
{
    ShowBalloonHintAtPoint(m_form, aPoint, aText);
}

void TKivDialogHints::KivHint(const QString& aText)
{
    ShowBalloonHintAtCursor(m_form, aText);
}

void TKivDialogHints::MsgBoxNew(const QString& aMsg, const QString& aExceptionText)
{
    ShowMsgForm(m_form, aMsg, aExceptionText);
}
