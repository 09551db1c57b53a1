#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>


class QRubberBand;
class TDesignerHook;

enum class TGrabHandleDirect { fdLeftUp, fdUp, fdRightUp, fdRight, fdRightDown, fdDown, fdLeftDown, fdLeft };

// The geometry rules of the designer, without widgets.
class TDesignerGeometry
{
public:
    // The 4 x 4 square of a handle around a control's rectangle (in the parent's coordinates).
    static QRect handleRect(TGrabHandleDirect aDirect, const QRect& aControl);
    static Qt::CursorShape handleCursor(TGrabHandleDirect aDirect);
    static bool isCorner(TGrabHandleDirect aDirect);

    // One step of a resize with a handle; dx, dy = the last applied mouse position minus the
    // current one. applied says which of the two steps took effect.
    struct Step {
        QRect rect;
        bool horizontal = false;
        bool vertical = false;
    };
    static Step resizeStep(TGrabHandleDirect aDirect, const QRect& aRect, int dx, int dy);

    // A keyboard step: Ctrl + arrow moves by one pixel, Shift + arrow sizes by one pixel (not
    // below 2). Returns the rectangle unchanged for any other key.
    static QRect keyStep(int aKey, Qt::KeyboardModifiers aModifiers, const QRect& aRect);
};

// One of the eight squares around a selected control.
class TGrabHandle : public QWidget
{
    Q_OBJECT
public:
    TGrabHandle(TDesignerHook* aDesigner, QWidget* aControl, TGrabHandleDirect aDirect);

    QWidget* Control() const { return FControl; }
    TGrabHandleDirect Direct() const { return FDirect; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    friend class TDesignerHook;
    TDesignerHook* FDesigner;
    QPointer<QWidget> FControl;
    TGrabHandleDirect FDirect;
    bool m_multi = false;
};

// Puts one panel of a window into design state: the user selects its controls with the mouse
// (click, Shift + click, rubber band), moves them by dragging or with Ctrl + arrows, and sizes
// them with the handles or Shift + arrows. The window stores the result itself.
class TDesignerHook : public QObject
{
    Q_OBJECT
public:
    TDesignerHook(QWidget* aForm, QWidget* aRoot);
    ~TDesignerHook() override;

    QWidget* Form() const { return FForm; }
    QWidget* Root() const { return FRoot; }
    int ControlCount() const { return int(FControls.size()); }
    QWidget* GetControls(int aIndex) const { return FControls.value(aIndex); }
    QList<QWidget*> Controls() const;
    bool Dragging() const { return FDragging; }
    bool Selecting() const { return FSelecting; }
    QList<TGrabHandle*> handles() const;

    void Select(QWidget* aControl);
    void Deselect(QWidget* aControl);
    void ClearSelection();
    bool IsSelected(QWidget* aControl) const;

    // BaseName followed by the 32 hexadecimal digits of a new GUID.
    static QString UniqueName(const QString& aBaseName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TGrabHandle;
    void MouseDown(QWidget* aSender, QMouseEvent* aEvent);
    void MouseMove(QWidget* aSender, QMouseEvent* aEvent);
    void MouseUp(QWidget* aSender, QMouseEvent* aEvent);
    void KeyDown(QKeyEvent* aEvent);
    void showHandles(bool aShow);
    void handlePress(TGrabHandle* aHandle, const QPoint& aGlobal);
    void handleMove(TGrabHandle* aHandle, const QPoint& aGlobal);
    void handleRelease();
    void watch(QWidget* aWidget);
    bool ownedByRoot(QWidget* aWidget) const;

    QPointer<QWidget> FForm;
    QPointer<QWidget> FRoot;
    QList<QPointer<QWidget>> FControls;
    QHash<QWidget*, QList<QPointer<TGrabHandle>>> m_handles;
    QPointer<QWidget> FDraggingControl;
    bool FDragging = false;
    QPoint FBeforDragPos;
    bool FSelecting = false;
    QPoint FPointStart;
    QPoint FPointEnd;
    QPointer<QRubberBand> m_band; // lives in the control it was started on
    QList<QPointer<QWidget>> m_watched;
};

// Starts designing aPanel of aForm; the hook belongs to aForm until EndRuntimeDesign.
TDesignerHook* BeginRuntimeDesign(QWidget* aForm, QWidget* aPanel);
// Ends designing: the hook and all grab handles go.
void EndRuntimeDesign(QWidget* aForm);
// The hook designing aForm, or nullptr.
TDesignerHook* designerOf(QWidget* aForm);
