#include "ServerOnlineFrm.h"

#include "GuardedConnect.h"
#include "MessageBox.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>

using namespace Qt::StringLiterals;

TServerOnlineForm::TServerOnlineForm(QWidget* parent)
    : TBaseForm(parent), tmr1(new QTimer(this)), pm1(new QMenu(this))
{
    setObjectName(u"ServerOnlineForm"_s);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(755, 350);
    tmr1->setInterval(3000);
    guardedConnect(tmr1, &QTimer::timeout, this, &TServerOnlineForm::tmr1Timer);
    m_topmost = pm1->addAction(u"总在最前"_s);
    m_topmost->setCheckable(true);
    connect(m_topmost, &QAction::toggled, this, [this](bool on) {
        setWindowFlag(Qt::WindowStaysOnTopHint, on);
        show();
    });
    // Click-through lets the room board be used under the line. The mouse no longer reaches
    // the line then, so its menu stays on the keyboard (the menu key or Shift+F10 while the
    // line has the focus), where click-through is turned off again; the board that owns the
    // line closes it as well.
    m_clickThrough = pm1->addAction(u"背景穿透"_s);
    m_clickThrough->setCheckable(true);
    connect(m_clickThrough, &QAction::toggled, this, [this](bool on) {
        setAttribute(Qt::WA_TransparentForMouseEvents, on);
        if (on)
            MsgBox(u"你已关闭不了程序了，请从任务管理器里关闭"_s, u"提示"_s, MB::ICONINFORMATION);
    });
    setFocusPolicy(Qt::StrongFocus);
    pm1->addAction(u"退出"_s, this, &QWidget::close);
}

std::pair<QString, QString> TServerOnlineForm::textsFor(int aType)
{
    if (aType != 0)
        return {u"已暂停自动排钟!"_s, u"已暂停自动排钟!"_s};
    return {u"当前远程服务器已断开"_s, u"不能修改基础数据和使用会员卡"_s};
}

int TServerOnlineForm::leftFor(int aScreenWidth, const QString& aText)
{
    return aScreenWidth / 2 - int(aText.size()) * 25 / 2;
}

void TServerOnlineForm::showEvent(QShowEvent* event)
{
    TBaseForm::showEvent(event);
    m_Kind = 0;
    m_bBack = false;
    setCursor(Qt::PointingHandCursor);
    {
        const QSignalBlocker block(m_topmost);
        m_topmost->setChecked(true);
    }
    const auto texts = textsFor(FType);
    m_pszbuf[0] = texts.first;
    m_pszbuf[1] = texts.second;
    tmr1->start();
    drawText();
}

void TServerOnlineForm::tmr1Timer()
{
    m_Kind = 1 - m_Kind;
    drawText();
}

void TServerOnlineForm::drawText()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int width = screen ? screen->geometry().width() : 1024;
    move(leftFor(width, currentText()), 0);
    update();
}

QImage TServerOnlineForm::renderText(const QString& aText) const
{
    QImage image(755, 350, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont f(u"宋体"_s);
    f.setPixelSize(25);
    QPainterPath path;
    path.addText(QPointF(10, 10 + QFontMetricsF(f).ascent()), f, aText);
    p.strokePath(path, QPen(QColor(215, 215, 215, 155), 3));
    for (int w : {1, 2, 3})
        p.strokePath(path, QPen(QColor(0, 2, 2, 62), w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QLinearGradient first(0, 0, 0, 90);
    first.setColorAt(0, Qt::white);
    first.setColorAt(1, QColor(30, 120, 195, 255));
    p.fillPath(path, first);
    QLinearGradient second(0, 10, 0, 60);
    second.setColorAt(0, Qt::white);
    second.setColorAt(1, QColor(1, 1, 1, 15));
    p.fillPath(path, second);
    return image;
}

void TServerOnlineForm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, renderText(currentText()));
}

void TServerOnlineForm::mousePressEvent(QMouseEvent* event)
{
    m_dragFrom = event->globalPosition().toPoint() - pos();
}

void TServerOnlineForm::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        move(event->globalPosition().toPoint() - m_dragFrom);
    m_bBack = true;
    update();
}

void TServerOnlineForm::contextMenuEvent(QContextMenuEvent* event)
{
    // From the keyboard the menu opens over the line's text.
    if (event->reason() == QContextMenuEvent::Keyboard)
        pm1->popup(mapToGlobal(QPoint(width() / 2, 30)));
    else
        pm1->popup(event->globalPos());
}
