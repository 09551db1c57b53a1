#pragma once

#include "RoomStateMonitorLogic.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QStringList>

#include <functional>

class QContextMenuEvent;
class QMouseEvent;

// The sample tiles of the extension screens' settings panels: a click on a sample's colour
// chooses its colour, a double click on one of its texts that text's font. The dialogs are
// the platform's unless a test gave its own chooser.

// A colour sample: a click takes a colour.
class TMonitorColorSample : public QLabel
{
public:
    TMonitorColorSample(const QString& aCaption, std::function<void()> aClicked);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::function<void()> m_clicked;
};

// A text of a sample: a double click chooses its font; the right button offers the menu
// entries given, each handing something of this font to its siblings.
class TMonitorFontSample : public QLabel
{
public:
    struct MenuEntry
    {
        QString caption;
        std::function<void()> run;
    };
    TMonitorFontSample(const QString& aText, std::function<void()> aDoubleClicked,
                       QList<MenuEntry> aMenu = {});

protected:
    // Not the colour of the sample beneath.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    std::function<void()> m_doubleClicked;
    QList<MenuEntry> m_menu;
};

namespace MonitorSamples {
using ColorChooser = std::function<bool(QColor& ioColor)>;
using FontChooser = std::function<bool(TSampleFont& ioFont)>;
// Tests set their own; an empty one gives the dialogs back.
void SetColorChooser(ColorChooser aChooser);
void SetFontChooser(FontChooser aChooser);
// The colour dialog with ioColor; false when cancelled.
bool ChooseColor(QColor& ioColor, QWidget* aParent);
// The font dialog, then (aWithColour) the colour dialog for the text's colour, since the
// platform's font dialog has none; cancelling the second keeps the colour.
bool ChooseFont(TSampleFont& ioFont, QWidget* aParent, bool aWithColour);
QFont ToQFont(const TSampleFont& aFont);
// Shows aFont on a sample label: its font and its text colour.
void ShowFont(QLabel* aLabel, const TSampleFont& aFont);
} // namespace MonitorSamples
