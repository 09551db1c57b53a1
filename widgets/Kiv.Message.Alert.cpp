#include "Kiv.Message.Alert.h"

#include "LivePointers.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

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

TAlertWindow::TAlertWindow(const QString& aCaption, const QString& aText)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_caption(new QLabel(aCaption, this)), m_text(new QLabel(aText, this)),
      m_displayTimer(new QTimer(this))
{
    setObjectName(u"AlertWindow"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedWidth(Width);
    setStyleSheet(u"TAlertWindow { background: #fdf6d8; border: 1px solid #b9a35c; }"_s);
    setAttribute(Qt::WA_StyledBackground);
    m_caption->setObjectName(u"lblCaption"_s);
    m_caption->setFont(tahoma(19, true));
    m_caption->setAlignment(Qt::AlignHCenter);
    m_text->setObjectName(u"lblText"_s);
    m_text->setFont(tahoma(20, false));
    m_text->setStyleSheet(u"color: #ff0000"_s);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_caption);
    layout->addWidget(m_text);
    m_displayTimer->setSingleShot(true);
    m_displayTimer->setInterval(DisplayTime);
    connect(m_displayTimer, &QTimer::timeout, this, &TAlertWindow::hideAndClose);
}

QRect TAlertWindow::placeOnScreen(const QRect& aScreen, int aHeight)
{
    return QRect(aScreen.left() + aScreen.width() / 2 - Width / 2, aScreen.top(), Width, aHeight);
}

void TAlertWindow::popUp()
{
    adjustSize();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect target =
        placeOnScreen(screen ? screen->geometry() : QRect(0, 0, 1024, 768), sizeHint().height());
    setGeometry(target);
    show();
    auto* slide = new QPropertyAnimation(this, "pos", this);
    slide->setDuration(ShowingTime);
    slide->setStartValue(target.topLeft() - QPoint(0, target.height()));
    slide->setEndValue(target.topLeft());
    slide->start(QAbstractAnimation::DeleteWhenStopped);
    m_displayTimer->start();
}

void TAlertWindow::hideAndClose()
{
    if (m_closing)
        return;
    m_closing = true;
    m_displayTimer->stop();
    auto* slide = new QPropertyAnimation(this, "pos", this);
    slide->setDuration(HidingTime);
    slide->setStartValue(pos());
    slide->setEndValue(pos() - QPoint(0, height()));
    connect(slide, &QPropertyAnimation::finished, this, &QWidget::close);
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void TAlertWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        close();
    else
        QWidget::mousePressEvent(event);
}

TAlertWindow* TAlertWindowManager::Show(const QString& aCaption, const QString& aText, int)
{
    auto* window = new TAlertWindow(aCaption, aText);
    m_windows.removeAll(nullptr);
    m_windows.append(window);
    window->popUp();
    return window;
}

QList<TAlertWindow*> TAlertWindowManager::openWindows() const
{
    return livePointers(m_windows);
}

TAlertWindowManager* GetAlertManager()
{
    if (!alertManager())
        alertManager() = new TAlertWindowManager(QCoreApplication::instance());
    return alertManager();
}

void FreeAlertManager()
{
    if (TAlertWindowManager* m = alertManager()) {
        for (TAlertWindow* w : m->openWindows())
            delete w;
        delete m;
    }
    alertManager() = nullptr;
}
