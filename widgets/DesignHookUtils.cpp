#include "DesignHookUtils.h"

#include "LivePointers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace {

constexpr std::array<TGrabHandleDirect, 8> kDirections = {
    TGrabHandleDirect::fdLeftUp,    TGrabHandleDirect::fdUp,   TGrabHandleDirect::fdRightUp,
    TGrabHandleDirect::fdRight,     TGrabHandleDirect::fdRightDown, TGrabHandleDirect::fdDown,
    TGrabHandleDirect::fdLeftDown,  TGrabHandleDirect::fdLeft};

constexpr int kMinSize = 2;
constexpr const char* kHookProperty = "kivDesignerHook";

bool isMouseEvent(QEvent::Type t)
{
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

bool isKeyEvent(QEvent::Type t)
{
    return t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::ShortcutOverride;
}

} // namespace

QRect TDesignerGeometry::handleRect(TGrabHandleDirect aDirect, const QRect& c)
{
    const int L = c.x(), T = c.y(), W = c.width(), H = c.height();
    QPoint p;
    switch (aDirect) {
    case TGrabHandleDirect::fdLeftUp: p = {L - 2, T - 2}; break;
    case TGrabHandleDirect::fdUp: p = {L + (W - 4) / 2, T - 2}; break;
    case TGrabHandleDirect::fdRightUp: p = {L + W - 2, T - 2}; break;
    case TGrabHandleDirect::fdRight: p = {L + W - 2, T + (H - 4) / 2}; break;
    case TGrabHandleDirect::fdRightDown: p = {L + W - 2, T + H - 2}; break;
    case TGrabHandleDirect::fdDown: p = {L + (W - 4) / 2, T + H - 2}; break;
    case TGrabHandleDirect::fdLeftDown: p = {L - 2, T + H - 2}; break;
    case TGrabHandleDirect::fdLeft: p = {L - 2, T + (H - 4) / 2}; break;
    }
    return QRect(p, QSize(4, 4));
}

Qt::CursorShape TDesignerGeometry::handleCursor(TGrabHandleDirect aDirect)
{
    switch (aDirect) {
    case TGrabHandleDirect::fdLeftUp:
    case TGrabHandleDirect::fdRightDown:
        return Qt::SizeFDiagCursor;
    case TGrabHandleDirect::fdRightUp:
    case TGrabHandleDirect::fdLeftDown:
        return Qt::SizeBDiagCursor;
    case TGrabHandleDirect::fdUp:
    case TGrabHandleDirect::fdDown:
        return Qt::SizeVerCursor;
    case TGrabHandleDirect::fdRight:
    case TGrabHandleDirect::fdLeft:
        return Qt::SizeHorCursor;
    }
    return Qt::ArrowCursor;
}

bool TDesignerGeometry::isCorner(TGrabHandleDirect d)
{
    return d == TGrabHandleDirect::fdLeftUp || d == TGrabHandleDirect::fdRightUp ||
           d == TGrabHandleDirect::fdRightDown || d == TGrabHandleDirect::fdLeftDown;
}

TDesignerGeometry::Step TDesignerGeometry::resizeStep(TGrabHandleDirect aDirect, const QRect& aRect,
                                                      int dx, int dy)
{
    Step step{aRect};
    if (qAbs(dx) < 2 && qAbs(dy) < 2)
        return step;
    enum Edge { None, Low, High };
    Edge h = None, v = None;
    switch (aDirect) {
    case TGrabHandleDirect::fdLeftUp: h = Low; v = Low; break;
    case TGrabHandleDirect::fdUp: v = Low; break;
    case TGrabHandleDirect::fdRightUp: h = High; v = Low; break;
    case TGrabHandleDirect::fdRight: h = High; break;
    case TGrabHandleDirect::fdRightDown: h = High; v = High; break;
    case TGrabHandleDirect::fdDown: v = High; break;
    case TGrabHandleDirect::fdLeftDown: h = Low; v = High; break;
    case TGrabHandleDirect::fdLeft: h = Low; break;
    }
    // One axis: the low edge moves the start and the size, the high edge the size only;
    // a step that would leave the control too small is not taken.
    auto axis = [](Edge edge, int start, int size, int d, int& newStart, int& newSize) {
        const int grown = edge == Low ? size + d : size - d;
        if (edge == None || grown < kMinSize)
            return false;
        if (edge == Low)
            newStart = start - d;
        newSize = grown;
        return true;
    };
    int left = aRect.left(), top = aRect.top(), width = aRect.width(), height = aRect.height();
    step.horizontal = axis(h, aRect.left(), aRect.width(), dx, left, width);
    step.vertical = axis(v, aRect.top(), aRect.height(), dy, top, height);
    step.rect = QRect(left, top, width, height);
    return step;
}

QRect TDesignerGeometry::keyStep(int aKey, Qt::KeyboardModifiers aModifiers, const QRect& aRect)
{
    QRect r = aRect;
    if (aModifiers & Qt::ControlModifier) {
        switch (aKey) {
        case Qt::Key_Left: r.translate(-1, 0); break;
        case Qt::Key_Up: r.translate(0, -1); break;
        case Qt::Key_Right: r.translate(1, 0); break;
        case Qt::Key_Down: r.translate(0, 1); break;
        default: break;
        }
    } else if (aModifiers & Qt::ShiftModifier) {
        switch (aKey) {
        case Qt::Key_Left: r.setWidth(qMax(kMinSize, r.width() - 1)); break;
        case Qt::Key_Up: r.setHeight(qMax(kMinSize, r.height() - 1)); break;
        case Qt::Key_Right: r.setWidth(r.width() + 1); break;
        case Qt::Key_Down: r.setHeight(r.height() + 1); break;
        default: break;
        }
    }
    return r;
}

TGrabHandle::TGrabHandle(TDesignerHook* aDesigner, QWidget* aControl, TGrabHandleDirect aDirect)
    : QWidget(aControl->parentWidget()), FDesigner(aDesigner), FControl(aControl), FDirect(aDirect)
{
    setObjectName(u"GrabHandle"_s);
    resize(4, 4);
    hide();
}

void TGrabHandle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_multi ? palette().color(QPalette::Dark) : QColor(Qt::black));
}

void TGrabHandle::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        FDesigner->handlePress(this, event->globalPosition().toPoint());
}

void TGrabHandle::mouseMoveEvent(QMouseEvent* event)
{
    FDesigner->handleMove(this, event->globalPosition().toPoint());
}

void TGrabHandle::mouseReleaseEvent(QMouseEvent*)
{
    FDesigner->handleRelease();
}

TDesignerHook::TDesignerHook(QWidget* aForm, QWidget* aRoot)
    : QObject(aForm), FForm(aForm), FRoot(aRoot)
{
    watch(aRoot);
    // The panel takes the keyboard while designing, so that the arrows reach the designer.
    aRoot->setProperty("kivDesignFocusPolicy", int(aRoot->focusPolicy()));
    aRoot->setFocusPolicy(Qt::ClickFocus);
}

TDesignerHook::~TDesignerHook()
{
    for (const QPointer<QWidget>& w : std::as_const(m_watched)) {
        if (w)
            w->removeEventFilter(this);
    }
    if (FRoot)
        FRoot->setFocusPolicy(Qt::FocusPolicy(FRoot->property("kivDesignFocusPolicy").toInt()));
    for (auto& handles : m_handles)
        qDeleteAll(handles);
    delete m_band.data();
}

void TDesignerHook::watch(QWidget* aWidget)
{
    aWidget->installEventFilter(this);
    m_watched.append(aWidget);
    const QList<QWidget*> children = aWidget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        if (!qobject_cast<TGrabHandle*>(child))
            watch(child);
    }
}

QList<QWidget*> TDesignerHook::Controls() const
{
    return livePointers(FControls);
}

QList<TGrabHandle*> TDesignerHook::handles() const
{
    QList<TGrabHandle*> result;
    for (const auto& hs : m_handles)
        result += livePointers(hs);
    return result;
}

bool TDesignerHook::IsSelected(QWidget* aControl) const
{
    return FControls.contains(aControl);
}

void TDesignerHook::Select(QWidget* aControl)
{
    if (!aControl || IsSelected(aControl) || !aControl->parentWidget())
        return;
    FControls.append(aControl);
    QList<QPointer<TGrabHandle>> hs;
    for (TGrabHandleDirect d : kDirections)
        hs.append(new TGrabHandle(this, aControl, d));
    m_handles.insert(aControl, hs);
    // A control that goes away leaves the selection, and its handles go with it.
    connect(aControl, &QObject::destroyed, this, [this, aControl] {
        FControls.removeAll(nullptr);
        if (auto it = m_handles.find(aControl); it != m_handles.end()) {
            qDeleteAll(*it);
            m_handles.erase(it);
        }
        showHandles(true);
    });
    showHandles(true);
}

void TDesignerHook::Deselect(QWidget* aControl)
{
    FControls.removeAll(aControl);
    if (auto it = m_handles.find(aControl); it != m_handles.end()) {
        qDeleteAll(*it);
        m_handles.erase(it);
    }
    disconnect(aControl, &QObject::destroyed, this, nullptr);
    showHandles(true);
}

void TDesignerHook::ClearSelection()
{
    while (!FControls.isEmpty()) {
        QWidget* last = FControls.last();
        if (!last) {
            FControls.removeLast();
            continue;
        }
        Deselect(last);
    }
}

void TDesignerHook::showHandles(bool aShow)
{
    const bool multi = FControls.size() > 1;
    for (auto it = m_handles.begin(); it != m_handles.end(); ++it) {
        QWidget* control = it.key();
        for (const QPointer<TGrabHandle>& h : *it) {
            if (!h)
                continue;
            h->m_multi = multi;
            h->setGeometry(TDesignerGeometry::handleRect(h->Direct(), control->geometry()));
            h->setCursor(multi ? Qt::ArrowCursor : TDesignerGeometry::handleCursor(h->Direct()));
            h->setVisible(aShow && (!multi || TDesignerGeometry::isCorner(h->Direct())));
            h->raise();
            h->update();
        }
    }
}

bool TDesignerHook::ownedByRoot(QWidget* aWidget) const
{
    return FRoot && (aWidget == FRoot || FRoot->isAncestorOf(aWidget));
}

QString TDesignerHook::UniqueName(const QString& aBaseName)
{
    return aBaseName + QUuid::createUuid().toString(QUuid::Id128).toUpper();
}

bool TDesignerHook::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || qobject_cast<TGrabHandle*>(w) || w == FForm || !ownedByRoot(w))
        return false;
    const QEvent::Type t = event->type();
    if (isMouseEvent(t)) {
        auto* me = dynamic_cast<QMouseEvent*>(event);
        if (me && t == QEvent::MouseButtonPress && me->button() == Qt::LeftButton)
            MouseDown(w, me);
        else if (me && t == QEvent::MouseMove)
            MouseMove(w, me);
        else if (me && t == QEvent::MouseButtonRelease && me->button() == Qt::LeftButton)
            MouseUp(w, me);
        return true;
    }
    if (isKeyEvent(t)) {
        if (t == QEvent::KeyPress)
            KeyDown(static_cast<QKeyEvent*>(event));
        return true;
    }
    return false;
}

void TDesignerHook::MouseDown(QWidget* aSender, QMouseEvent* aEvent)
{
    if (FDragging)
        return;
    const QPoint global = aEvent->globalPosition().toPoint();
    const Qt::KeyboardModifiers mods = aEvent->modifiers();
    if (FRoot)
        FRoot->setFocus();
    if (mods & Qt::ShiftModifier) {
        if (aSender == FRoot || aSender == FForm)
            return;
        if (IsSelected(aSender))
            Deselect(aSender);
        else
            Select(aSender);
        return;
    }
    if ((mods & Qt::ControlModifier) || aSender == FRoot) {
        const bool wasSelected = IsSelected(aSender);
        ClearSelection();
        bool hasChildren = false;
        const QList<QWidget*> kids = aSender->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* k : kids) {
            if (!qobject_cast<TGrabHandle*>(k) && !qobject_cast<QRubberBand*>(k))
                hasChildren = true;
        }
        if (hasChildren) {
            FPointStart = global;
            FPointEnd = global;
            FSelecting = true;
            if (!m_band)
                m_band = new QRubberBand(QRubberBand::Rectangle);
            m_band->setParent(aSender);
            m_band->setGeometry(QRect(aSender->mapFromGlobal(global), QSize(1, 1)));
            m_band->show();
        } else if (!wasSelected) {
            Select(aSender);
        }
        return;
    }
    if (!IsSelected(aSender)) {
        ClearSelection();
        Select(aSender);
    }
    FDraggingControl = aSender;
    FDragging = true;
    FBeforDragPos = global;
    showHandles(false);
}

void TDesignerHook::MouseMove(QWidget* aSender, QMouseEvent* aEvent)
{
    const QPoint p = aEvent->globalPosition().toPoint();
    if (FDragging && FDraggingControl) {
        const QPoint delta = p - FBeforDragPos;
        QWidget* parent = FDraggingControl->parentWidget();
        const QList<QWidget*> selected = Controls();
        for (QWidget* c : selected) {
            if (c->parentWidget() == parent)
                c->move(c->pos() + delta);
            else
                Deselect(c);
        }
        FBeforDragPos = p;
        showHandles(false);
    } else if (FSelecting && m_band) {
        FPointEnd = p;
        QWidget* host = m_band->parentWidget();
        m_band->setGeometry(QRect(host->mapFromGlobal(FPointStart), host->mapFromGlobal(FPointEnd))
                                .normalized());
    }
    Q_UNUSED(aSender);
}

void TDesignerHook::MouseUp(QWidget* aSender, QMouseEvent* aEvent)
{
    if (FDragging) {
        FDragging = false;
        FDraggingControl = nullptr;
        showHandles(true);
        return;
    }
    if (FSelecting) {
        FSelecting = false;
        FPointEnd = aEvent->globalPosition().toPoint();
        if (m_band)
            m_band->hide();
        const QRect band =
            QRect(aSender->mapFromGlobal(FPointStart), aSender->mapFromGlobal(FPointEnd))
                .normalized();
        const QList<QWidget*> kids = aSender->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* k : kids) {
            if (qobject_cast<TGrabHandle*>(k) || qobject_cast<QRubberBand*>(k) || k->isHidden())
                continue;
            if (ownedByRoot(k) && !(k->geometry() & band).isEmpty())
                Select(k);
        }
    }
}

void TDesignerHook::KeyDown(QKeyEvent* aEvent)
{
    const int key = aEvent->key();
    const Qt::KeyboardModifiers mods = aEvent->modifiers();
    if (FControls.isEmpty() || FDragging || FSelecting)
        return;
    if (FControls.size() == 1 && FControls.first() == FForm)
        return;
    if (!(mods & (Qt::ShiftModifier | Qt::ControlModifier)))
        return;
    if (key == Qt::Key_Shift || key == Qt::Key_Control)
        return;
    showHandles(false);
    for (QWidget* c : Controls())
        c->setGeometry(TDesignerGeometry::keyStep(key, mods, c->geometry()));
    showHandles(true);
}

void TDesignerHook::handlePress(TGrabHandle* aHandle, const QPoint& aGlobal)
{
    if (FControls.size() != 1)
        return;
    FDragging = true;
    FBeforDragPos = aGlobal;
    Q_UNUSED(aHandle);
}

void TDesignerHook::handleMove(TGrabHandle* aHandle, const QPoint& aGlobal)
{
    if (!FDragging || FControls.size() != 1 || !aHandle->Control())
        return;
    QWidget* c = aHandle->Control();
    const TDesignerGeometry::Step step = TDesignerGeometry::resizeStep(
        aHandle->Direct(), c->geometry(), FBeforDragPos.x() - aGlobal.x(),
        FBeforDragPos.y() - aGlobal.y());
    if (!step.horizontal && !step.vertical)
        return;
    c->setGeometry(step.rect);
    if (step.horizontal)
        FBeforDragPos.setX(aGlobal.x());
    if (step.vertical)
        FBeforDragPos.setY(aGlobal.y());
    showHandles(true);
}

void TDesignerHook::handleRelease()
{
    FDragging = false;
    showHandles(true);
}

TDesignerHook* BeginRuntimeDesign(QWidget* aForm, QWidget* aPanel)
{
    EndRuntimeDesign(aForm);
    auto* hook = new TDesignerHook(aForm, aPanel);
    aForm->setProperty(kHookProperty, QVariant::fromValue(static_cast<QObject*>(hook)));
    return hook;
}

void EndRuntimeDesign(QWidget* aForm)
{
    if (TDesignerHook* hook = designerOf(aForm)) {
        aForm->setProperty(kHookProperty, QVariant());
        delete hook;
    }
}

TDesignerHook* designerOf(QWidget* aForm)
{
    if (!aForm)
        return nullptr;
    return qobject_cast<TDesignerHook*>(aForm->property(kHookProperty).value<QObject*>());
}
