#include "DataWatingFrm.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

QPointer<TDataWatingForm>& waitingForm()
{
    static QPointer<TDataWatingForm> form;
    return form;
}

constexpr int kSegments = 12;

} // namespace

TDataWatingForm::TDataWatingForm(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint),
      m_timer(new QTimer(this))
{
    setObjectName(u"DataWatingForm"_s);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(195, 184);
    m_timer->setInterval(80);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_frame = (m_frame + 1) % kSegments;
        update();
    });
    m_timer->start();
}

void TDataWatingForm::bringToTop()
{
    raise();
}

void TDataWatingForm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = rect().center();
    const double radius = 156 / 2.0 - 14;
    for (int i = 0; i < kSegments; ++i) {
        const int age = (m_frame - i + kSegments) % kSegments;
        QColor c(30, 120, 200);
        c.setAlphaF(1.0 - age / double(kSegments));
        p.save();
        p.translate(centre);
        p.rotate(i * 360.0 / kSegments);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRoundedRect(QRectF(radius - 22, -5, 30, 10), 5, 5);
        p.restore();
    }
    QFont f = font();
    f.setPixelSize(14);
    p.setFont(f);
    p.setPen(QColor(30, 120, 200));
    p.drawText(rect(), Qt::AlignCenter, u"加载中..."_s);
}

void ShowDataWaitingForm()
{
    QPointer<TDataWatingForm>& form = waitingForm();
    if (!form) {
        form = new TDataWatingForm;
        form->setAttribute(Qt::WA_DeleteOnClose);
    }
    QWidget* main = QApplication::activeWindow();
    const QRect around = main && main != form ? main->frameGeometry()
                         : QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->availableGeometry()
                             : QRect(0, 0, 800, 600);
    form->move(around.center() - QPoint(form->width() / 2, form->height() / 2));
    form->show();
    form->bringToTop();
    form->repaint();
}

void FreeDataWaitingForm()
{
    QPointer<TDataWatingForm>& form = waitingForm();
    delete form.data();
    form = nullptr;
}

TDataWatingForm* dataWaitingForm()
{
    return waitingForm().data();
}
