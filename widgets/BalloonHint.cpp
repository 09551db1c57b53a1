#include "BalloonHint.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TBalloonHint::TBalloonHint(QWidget* parent)
    : QFrame(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(u"BalloonHint1"_s);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, p.color(QPalette::ToolTipBase));
    p.setColor(QPalette::WindowText, p.color(QPalette::ToolTipText));
    setPalette(p);

    m_title = new QLabel(this);
    m_title->setObjectName(u"lblTitle"_s);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_description = new QLabel(this);
    m_description->setObjectName(u"lblDescription"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addWidget(m_title);
    layout->addWidget(m_description);

    m_hideTimer.setSingleShot(true);
    m_hideTimer.setInterval(HideAfter);
    connect(&m_hideTimer, &QTimer::timeout, this, &TBalloonHint::HideHint);
}

QString TBalloonHint::Title() const
{
    return m_title->text();
}

void TBalloonHint::SetTitle(const QString& aValue)
{
    m_title->setText(aValue);
    m_title->setVisible(!aValue.isEmpty());
}

QString TBalloonHint::Description() const
{
    return m_description->text();
}

void TBalloonHint::SetDescription(const QString& aValue)
{
    m_description->setText(aValue);
}

void TBalloonHint::ShowHint(const QRect& aRect)
{
    adjustSize();
    QPoint at(aRect.left(), aRect.bottom() + 1);
    if (QScreen* screen = QGuiApplication::screenAt(aRect.center())) {
        const QRect area = screen->availableGeometry();
        // Above the place when there is no room below it, and never off the screen's side.
        if (at.y() + height() > area.bottom())
            at.setY(aRect.top() - height());
        at.setX(qBound(area.left(), at.x(), qMax(area.left(), area.right() - width())));
    }
    move(at);
    show();
    raise();
    m_hideTimer.start();
}

void TBalloonHint::HideHint()
{
    m_hideTimer.stop();
    hide();
}

namespace {

QPointer<TBalloonHint> g_hint;

} // namespace

TBalloonHint& BalloonHint1()
{
    if (!g_hint) {
        g_hint = new TBalloonHint;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, g_hint.data(),
                         &QObject::deleteLater);
    }
    return *g_hint;
}

void HideBalloonHint()
{
    if (g_hint && g_hint->Showing())
        g_hint->HideHint();
}

namespace {

void showShared(const QString& aTitle, const QString& aText, const QRect& aRect)
{
    TBalloonHint& hint = BalloonHint1();
    hint.SetTitle(aTitle);
    hint.SetDescription(aText);
    hint.ShowHint(aRect);
}

} // namespace

void ShowBalloonHint(QWidget* aForm, const QRect& aRect, const QString& aText)
{
    showShared(aForm ? aForm->windowTitle() : QString(), aText, aRect);
}

void ShowBalloonHintAtPoint(QWidget* aForm, const QPoint& aPoint, const QString& aText)
{
    ShowBalloonHint(aForm, QRect(aPoint, QSize(0, 0)), aText);
}

void ShowBalloonHintAtCursor(QWidget* aForm, const QString& aText)
{
    ShowBalloonHintAtPoint(aForm, QCursor::pos(), aText);
}

void ShowControlBalloonHint(QWidget* aForm, QWidget* aControl, const QString& aText)
{
    if (!aControl)
        return;
    const QString shortHint = aControl->toolTip().section(u'|', 0, 0);
    showShared(shortHint, aText, QRect(aControl->mapToGlobal(QPoint(0, 0)), aControl->size()));
}
