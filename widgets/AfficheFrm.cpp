#include "AfficheFrm.h"

#include "GuardedConnect.h"
#include "IniFile.h"
#include "MessageBox.h"
#include "WindowServices.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontDialog>
#include <QLabel>
#include <QMenu>
#include <QTimer>

using namespace Qt::StringLiterals;

int TAfficheLogic::nextLeft(int aLeft, int aLabelWidth, int aBarWidth, int aStep)
{
    if (aLeft < -aLabelWidth)
        return aBarWidth;
    return aLeft - aStep;
}

QRect TAfficheLogic::placeOn(const QRect& aOwner, int aOwnerClientHeight, int aBarHeight)
{
    return QRect(aOwner.left(), aOwner.top() + aOwnerClientHeight - aBarHeight, aOwner.width(),
                 aBarHeight);
}

TAfficheForm::TAfficheForm(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint),
      lblCaption(new QLabel(this)), tmrStep(new QTimer(this)), popMain(new QMenu(this))
{
    setObjectName(u"AfficheForm"_s);
    setAttribute(Qt::WA_TranslucentBackground);
    QFont f(u"宋体"_s);
    f.setPixelSize(35);
    f.setFixedPitch(true);
    lblCaption->setObjectName(u"lblCaption"_s);
    lblCaption->setFont(f);
    lblCaption->setStyleSheet(u"color: #ff00ff"_s);
    tmrStep->setInterval(1000);
    guardedConnect(tmrStep, &QTimer::timeout, this, &TAfficheForm::tmrStepTimer);
    popMain->addAction(u"隐藏"_s, this, &QWidget::hide);
}

TAfficheForm::~TAfficheForm()
{
    if (FIniFileName.isEmpty())
        return;
    saveAtClose(u"TAfficheForm font "_s + FIniFileName, [this] {
        QDir().mkpath(QFileInfo(FIniFileName).absolutePath());
        TIniFile(FIniFileName).WriteString(u"lblCaption"_s, u"Font"_s, lblCaption->font().toString());
    });
}

QString TAfficheForm::Noties() const
{
    return lblCaption->text();
}

void TAfficheForm::SetNoties(const QString& aValue)
{
    lblCaption->setText(aValue);
    lblCaption->adjustSize();
    setFixedHeight(lblCaption->height());
    tmrStep->start();
}

void TAfficheForm::SetStep(int aValue)
{
    if (!TAfficheLogic::acceptsStep(aValue)) {
        MsgBox(u"请输入大于0小于100的数字"_s, msgBoxCaption(), MB::OK);
        return;
    }
    FStep = aValue;
}

void TAfficheForm::SetIniFileName(const QString& aValue)
{
    FIniFileName = stationFolder() + u"/GridIni/"_s + aValue;
    const QString stored = TIniFile(FIniFileName).ReadString(u"lblCaption"_s, u"Font"_s, QString());
    QFont f;
    if (!stored.isEmpty() && f.fromString(stored))
        setLabelFont(f);
}

void TAfficheForm::setLabelFont(const QFont& aFont)
{
    lblCaption->setFont(aFont);
    lblCaption->adjustSize();
    setFixedHeight(lblCaption->height());
}

void TAfficheForm::place()
{
    if (FOwnerF) {
        const QRect owner = FOwnerF->frameGeometry();
        setGeometry(TAfficheLogic::placeOn(owner, FOwnerF->geometry().bottom() - owner.top() + 1,
                                           height()));
    }
}

void TAfficheForm::tmrStepTimer()
{
    tmrStep->stop();
    if (lblCaption->text().trimmed().isEmpty())
        return;
    place();
    lblCaption->move(TAfficheLogic::nextLeft(lblCaption->x(), lblCaption->width(), width(), FStep), 0);
    tmrStep->start();
}

void TAfficheForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    place();
    FStep = 10;
    raise();
}

void TAfficheForm::mouseDoubleClickEvent(QMouseEvent*)
{
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, lblCaption->font(), this);
    if (ok)
        setLabelFont(f);
}

void TAfficheForm::contextMenuEvent(QContextMenuEvent* event)
{
    popMain->popup(event->globalPos());
}
