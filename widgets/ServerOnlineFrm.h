#pragma once

#include "BaseFrm.h"

class QMenu;
class QAction;
class QTimer;

// The floating status line at the top centre of the screen: "已暂停自动排钟!" on the room
// boards while automatic dispatch is paused, or the two remote-server texts. It always keeps a
// way to be closed: its "退出" entry, and its owner board freeing it.
class TServerOnlineForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TServerOnlineForm(QWidget* parent = nullptr);

    int aType() const { return FType; }
    void SetAType(int aValue) { FType = aValue; }
    int Kind() const { return m_Kind; }
    QString text(int aIndex) const { return m_pszbuf[aIndex & 1]; }
    QString currentText() const { return m_pszbuf[m_Kind]; }

    // The two texts by type.
    static std::pair<QString, QString> textsFor(int aType);
    // The left edge of a text on a screen of this width.
    static int leftFor(int aScreenWidth, const QString& aText);

    void tmr1Timer();
    QMenu* menu() const { return pm1; }
    QAction* topmostAction() const { return m_topmost; }
    QAction* clickThroughAction() const { return m_clickThrough; }

    // The text as the window shows it, on a transparent 755 x 350 picture.
    QImage renderText(const QString& aText) const;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void drawText();

    int FType = 0;
    int m_Kind = 0;
    bool m_bBack = false;
    QString m_pszbuf[2];
    QTimer* tmr1;
    QMenu* pm1;
    QAction* m_topmost;
    QAction* m_clickThrough;
    QPoint m_dragFrom;
};
