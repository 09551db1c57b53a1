/*
 * Keeps one notice window for the process and feeds it from a queue. ShowAlertInfo and
 * ShowAlertWarning queue a notice and show the window if it is not visible; showEvent then takes
 * the first notice through ShowNext, and the button or a released Enter or Esc takes the next. The
 * notice has to be queued before the window is shown, because ShowNext closes the window on an
 * empty queue. closeEvent resets MsgAlertForm, so the next alert builds a new window.
 */
#include "MsgAlertFrm.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TMsgAlertForm* MsgAlertForm = nullptr;

namespace {

// A colour written in the blue-green-red order of the stored settings ($BBGGRR).
constexpr QRgb alertColorFromBgr(quint32 aBgr)
{
    // The lowest byte is red: 0xFF0000 gives red 0, green 0, blue 255, and 0x000080 gives red 128
    // alone, a maroon.
    return qRgb(int(aBgr & 0xFF), int((aBgr >> 8) & 0xFF), int((aBgr >> 16) & 0xFF));
}

// Indexed by the numeric value of TMsgType, so the order must follow the enum and a new kind needs
// its own entry here.
constexpr QRgb kAlertColors[] = {alertColorFromBgr(0xFF0000), alertColorFromBgr(0x00FFFF),
                                 alertColorFromBgr(0x0000FF), alertColorFromBgr(0x000080)};

bool alertIsEnterOrEscape(const QKeyEvent* aKey)
{
    return aKey->key() == Qt::Key_Return || aKey->key() == Qt::Key_Enter ||
           aKey->key() == Qt::Key_Escape;
}

} // namespace

std::optional<TAlertMessage> TMsgAlertLogic::TakeNext()
{
    if (m_queue.isEmpty())
        return std::nullopt;
    return m_queue.dequeue();
}

QColor TMsgAlertLogic::ColorOf(TMsgType aType)
{
    return QColor(kAlertColors[int(aType)]);
}

TMsgAlertForm::TMsgAlertForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"MsgAlertForm"_s);
    setWindowTitle(u"温馨提示"_s);
    // No close box: the window goes when its last notice is acknowledged.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowStaysOnTopHint);
    // showAlertOfType makes the window without a parent, so closing is what frees it; it has to
    // live on the heap.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    resize(360, 160);

    lblContent = new QLabel(this);
    lblContent->setObjectName(u"lblContent"_s);
    lblContent->setWordWrap(true);
    lblContent->setAlignment(Qt::AlignCenter);
    lblContent->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont big = lblContent->font();
    big.setPixelSize(18);
    big.setBold(true);
    lblContent->setFont(big);
    lblContent->setContextMenuPolicy(Qt::ActionsContextMenu);
    miCopy = new QAction(u"复制(&C)"_s, lblContent);
    miCopy->setObjectName(u"miCopy"_s);
    lblContent->addAction(miCopy);
    // Reads FContent when triggered, so the whole current notice is copied, whatever part of it is
    // selected.
    connect(miCopy, &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setText(FContent); });

    btnOK = new QPushButton(u"知道了"_s, this);
    btnOK->setObjectName(u"btnOK"_s);
    // With auto-default on, a focused button would click on the Enter press, and the release would
    // then skip a second notice.
    btnOK->setAutoDefault(false);
    connect(btnOK, &QPushButton::clicked, this, &TMsgAlertForm::ShowNext);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblContent, 1);
    layout->addLayout(buttons);
}

TMsgAlertForm::~TMsgAlertForm()
{
    // Deletion follows the close later, when MsgAlertForm may already hold a newer window; that
    // pointer must stay.
    if (MsgAlertForm == this)
        MsgAlertForm = nullptr;
}

void TMsgAlertForm::SetContent(TMsgType aType, const QString& aContent)
{
    m_logic.SetContent({aType, aContent});
}

void TMsgAlertForm::ShowNext()
{
    const std::optional<TAlertMessage> next = m_logic.TakeNext();
    if (!next) {
        close();
        return;
    }
    FContent = next->Content;
    FMsgType = next->MsgType;
    lblContent->setText(FContent);
    QPalette palette = lblContent->palette();
    palette.setColor(QPalette::WindowText, TMsgAlertLogic::ColorOf(FMsgType));
    lblContent->setPalette(palette);
}

void TMsgAlertForm::placeOnOwner()
{
    QRect owner;
    if (QWidget* active = QApplication::activeWindow(); active && active != this)
        owner = active->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        owner = screen->availableGeometry();
    // A 360 by 160 window on a 1920 by 1080 area at the origin moves to x = 959 - 179 = 780, y =
    // 539 - 79 = 460.
    if (owner.isValid())
        move(owner.center() - rect().center());
}

void TMsgAlertForm::showEvent(QShowEvent* event)
{
    TBaseForm::showEvent(event);
    placeOnOwner();
    ShowNext();
}

void TMsgAlertForm::keyPressEvent(QKeyEvent* event)
{
    // Enter and Esc act on release; a press must not close the dialog on its own.
    if (alertIsEnterOrEscape(event)) {
        event->accept();
        return;
    }
    TBaseForm::keyPressEvent(event);
}

void TMsgAlertForm::keyReleaseEvent(QKeyEvent* event)
{
    // A held key can repeat its releases; without this test one long press would run through
    // several waiting notices.
    if (alertIsEnterOrEscape(event) && !event->isAutoRepeat()) {
        ShowNext();
        return;
    }
    TBaseForm::keyReleaseEvent(event);
}

void TMsgAlertForm::closeEvent(QCloseEvent* event)
{
    m_logic.Clear();
    if (MsgAlertForm == this)
        MsgAlertForm = nullptr;
    TBaseForm::closeEvent(event);
}

namespace {

void showAlertOfType(TMsgType aType, const QString& aContent)
{
    if (!MsgAlertForm)
        MsgAlertForm = new TMsgAlertForm(nullptr);
    MsgAlertForm->SetContent(aType, aContent);
    if (!MsgAlertForm->isVisible())
        MsgAlertForm->show();
}

} // namespace

void ShowAlertInfo(const QString& aContent)
{
    showAlertOfType(TMsgType::mtInfo, aContent);
}

void ShowAlertWarning(const QString& aContent)
{
    showAlertOfType(TMsgType::mtError, aContent);
}
