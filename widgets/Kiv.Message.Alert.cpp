/*
 * Shows short notices that slide in, wait and slide out, under one manager created on first use.
 * Show either opens a window or, when its place is full, queues the notice. Each window runs its
 * own timer and deletes itself on closing; its destruction makes the manager look at the queue
 * again, in order of arrival. Because windows vanish on their own, the manager holds them through
 * QPointer and clears out null entries before it adds or counts.
 */
#include "Kiv.Message.Alert.h"

#include "LivePointers.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QHBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Returns a reference to the pointer itself, so that GetAlertManager can fill it and
// FreeAlertManager can reset it.
TAlertWindowManager*& alertManager()
{
    static TAlertWindowManager* manager = nullptr;
    return manager;
}

QFont tahoma(int pixels, bool bold)
{
    QFont f(u"Tahoma"_s);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

} // namespace

TAlertWindow::TAlertWindow(const QString& aCaption, const QString& aText,
                           const TAlertStyle& aStyle, const QIcon& aIcon)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_style(aStyle), m_caption(new QLabel(aCaption, this)), m_text(new QLabel(aText, this)),
      m_displayTimer(new QTimer(this))
{
    setObjectName(u"AlertWindow"_s);
    // Closing destroys the window, and the manager relies on the resulting destroyed signal to
    // open waiting notices.
    setAttribute(Qt::WA_DeleteOnClose);
    // The notice must not take the keyboard focus from the window the user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedWidth(m_style.width);
    if (m_style.minHeight > 0)
        setMinimumHeight(m_style.minHeight);
    setStyleSheet(u"TAlertWindow { background: #fdf6d8; border: 1px solid #b9a35c; }"_s);
    // A QWidget subclass does not paint its style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    const bool centred = m_style.place == TAlertStyle::TopCentre;
    m_caption->setObjectName(u"lblCaption"_s);
    m_caption->setFont(tahoma(centred ? 19 : 14, true));
    m_caption->setAlignment(centred ? Qt::AlignHCenter : Qt::AlignLeft);
    m_text->setObjectName(u"lblText"_s);
    m_text->setFont(tahoma(centred ? 20 : 13, false));
    if (m_style.redText)
        m_text->setStyleSheet(u"color: #ff0000"_s);
    m_text->setAlignment(centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    m_text->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_caption);
    if (aIcon.isNull()) {
        layout->addWidget(m_text);
    } else {
        auto* row = new QHBoxLayout;
        auto* icon = new QLabel(this);
        icon->setObjectName(u"lblIcon"_s);
        icon->setPixmap(aIcon.pixmap(32, 32));
        icon->setFixedSize(32, 32);
        row->addWidget(icon, 0, Qt::AlignTop);
        row->addWidget(m_text, 1);
        layout->addLayout(row);
    }
    // Only prepared here; popUp starts it.
    m_displayTimer->setSingleShot(true);
    m_displayTimer->setInterval(m_style.displayTime);
    connect(m_displayTimer, &QTimer::timeout, this, &TAlertWindow::hideAndClose);
}

QRect TAlertWindow::placeOnScreen(const QRect& aScreen, int aHeight)
{
    return QRect(aScreen.left() + aScreen.width() / 2 - Width / 2, aScreen.top(), Width, aHeight);
}

// On a screen 1920 wide starting at 0,0, a notice 300 wide with 104 pixels above it gets x = 1920
// - 300 - 4 = 1616 and y = 0 + 4 + 104 = 108.
QRect TAlertWindow::placeTopRight(const QRect& aScreen, int aWidth, int aAbove, int aHeight)
{
    return QRect(aScreen.left() + aScreen.width() - aWidth - Margin, aScreen.top() + Margin + aAbove,
                 aWidth, aHeight);
}

int TAlertWindow::displayInterval() const
{
    return m_displayTimer->interval();
}

void TAlertWindow::popUp(int aAbove)
{
    adjustSize();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const int height = std::max(sizeHint().height(), m_style.minHeight);
    const bool centred = m_style.place == TAlertStyle::TopCentre;
    const QRect target = centred ? placeOnScreen(area, height)
                                 : placeTopRight(area, m_style.width, aAbove, height);
    setGeometry(target);
    show();
    auto* slide = new QPropertyAnimation(this, "pos", this);
    slide->setDuration(m_style.showingTime);
    // A centred notice starts one full height above its target; one at the right starts one width
    // to the left of it.
    slide->setStartValue(target.topLeft() -
                         (centred ? QPoint(0, target.height()) : QPoint(target.width(), 0)));
    slide->setEndValue(target.topLeft());
    slide->start(QAbstractAnimation::DeleteWhenStopped);
    // Runs alongside the slide in, so the display time includes it: with 2000 and 500 ms the
    // notice rests for about 1500 ms.
    m_displayTimer->start();
}

void TAlertWindow::hideAndClose()
{
    // A second call while the slide out runs does nothing, so only one animation leads to close.
    // The window keeps its entry in m_windows until that close deletes it.
    if (m_closing)
        return;
    m_closing = true;
    m_displayTimer->stop();
    auto* slide = new QPropertyAnimation(this, "pos", this);
    slide->setDuration(m_style.hidingTime);
    slide->setStartValue(pos());
    slide->setEndValue(m_style.place == TAlertStyle::TopCentre ? pos() - QPoint(0, height())
                                                               : pos() + QPoint(width(), 0));
    connect(slide, &QPropertyAnimation::finished, this, &QWidget::close);
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void TAlertWindow::mousePressEvent(QMouseEvent* event)
{
    // A right click closes at once, without the slide out.
    if (event->button() == Qt::RightButton)
        close();
    else
        QWidget::mousePressEvent(event);
}

// Goes straight to open, past the limit and the queue, so it does not return null.
TAlertWindow* TAlertWindowManager::Show(const QString& aCaption, const QString& aText, int)
{
    return open({TAlertStyle(), aCaption, aText, QIcon()});
}

TAlertWindow* TAlertWindowManager::Show(const TAlertStyle& aStyle, const QString& aCaption,
                                        const QString& aText, const QIcon& aIcon)
{
    m_windows.removeAll(nullptr);
    // With maxCount 3 and three notices open at this place, the fourth is queued and the caller
    // gets null. The limit is the new notice's own, and other places do not count.
    if (aStyle.maxCount > 0 && countAt(aStyle.place) >= aStyle.maxCount) {
        m_waiting.append({aStyle, aCaption, aText, aIcon});
        return nullptr;
    }
    return open({aStyle, aCaption, aText, aIcon});
}

TAlertWindow* TAlertWindowManager::open(const Waiting& aNotice)
{
    // A notice at the right goes below the lowest one there.
    int above = 0;
    if (aNotice.style.place == TAlertStyle::TopRight) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const int top = screen ? screen->geometry().top() : 0;
        // Takes the lowest bottom edge, not a sum of heights, so a gap higher up is not refilled.
        // A notice at y 4 and 100 high gives 104, which puts the next one at 108. The slides there
        // are horizontal, so y is right even while one is moving.
        for (TAlertWindow* w : openWindows()) {
            if (w->style().place == TAlertStyle::TopRight)
                above = std::max(above, w->y() + w->height() - top);
        }
    }
    auto* window = new TAlertWindow(aNotice.caption, aNotice.text, aNotice.style, aNotice.icon);
    m_windows.removeAll(nullptr);
    m_windows.append(window);
    // A place came free: the next waiting notice shows once the closed one is gone.
    connect(window, &QObject::destroyed, this, [this] {
        // The signal comes from inside the window's destructor; the queued call delays opening a
        // new window until control is back in the event loop.
        QMetaObject::invokeMethod(this, &TAlertWindowManager::showWaiting, Qt::QueuedConnection);
    });
    window->popUp(above);
    return window;
}

int TAlertWindowManager::countAt(TAlertStyle::Place aPlace) const
{
    int n = 0;
    for (TAlertWindow* w : openWindows())
        n += w->style().place == aPlace ? 1 : 0;
    return n;
}

void TAlertWindowManager::showWaiting()
{
    m_windows.removeAll(nullptr);
    while (!m_waiting.isEmpty()) {
        const Waiting& next = m_waiting.first();
        // Strictly first come, first served: a blocked head also holds back later notices meant
        // for another place.
        if (next.style.maxCount > 0 && countAt(next.style.place) >= next.style.maxCount)
            return;
        // Taken out as a copy before opening, since removing the entry invalidates the reference
        // above.
        const Waiting notice = m_waiting.takeFirst();
        open(notice);
    }
}

QList<TAlertWindow*> TAlertWindowManager::openWindows() const
{
    return livePointers(m_windows);
}

TAlertWindowManager* GetAlertManager()
{
    // The application object is the parent and so deletes the manager if nobody did so earlier.
    if (!alertManager())
        alertManager() = new TAlertWindowManager(QCoreApplication::instance());
    return alertManager();
}

void FreeAlertManager()
{
    if (TAlertWindowManager* m = alertManager()) {
        // The windows have no parent, so deleting the manager would leave them open. The
        // showWaiting calls their destruction queues are dropped with the manager, so waiting
        // notices do not appear.
        for (TAlertWindow* w : m->openWindows())
            delete w;
        delete m;
    }
    alertManager() = nullptr;
}
