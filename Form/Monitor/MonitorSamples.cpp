/*
 * Turns mouse events on sample labels into callbacks, and provides the colour and font choosers
 * such callbacks can use. Each chooser goes to a replaceable function if one is set and to the Qt
 * dialog otherwise. Results come back through the in-out argument, with a bool for whether a
 * choice was made.
 */
#include "MonitorSamples.h"

#include <QColorDialog>
#include <QContextMenuEvent>
#include <QFontDialog>
#include <QMenu>
#include <QMouseEvent>

TMonitorColorSample::TMonitorColorSample(const QString& aCaption, std::function<void()> aClicked)
    : QLabel(aCaption), m_clicked(std::move(aClicked))
{
}

// Reacts to the press of whichever button, not to a completed click.
void TMonitorColorSample::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    if (m_clicked)
        m_clicked();
}

TMonitorFontSample::TMonitorFontSample(const QString& aText, std::function<void()> aDoubleClicked,
                                       QList<MenuEntry> aMenu)
    : QLabel(aText), m_doubleClicked(std::move(aDoubleClicked)), m_menu(std::move(aMenu))
{
}

void TMonitorFontSample::mousePressEvent(QMouseEvent* event)
{
    // An accepted press does not travel on to the parent widget, so the first press of a double
    // click cannot set off a colour sample that holds this label.
    event->accept();
}

void TMonitorFontSample::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLabel::mouseDoubleClickEvent(event);
    if (m_doubleClicked)
        m_doubleClicked();
}

void TMonitorFontSample::contextMenuEvent(QContextMenuEvent* event)
{
    // Accepted even without entries, so the parent does not get the request instead.
    event->accept();
    if (m_menu.isEmpty())
        return;
    QMenu menu(this);
    QList<QAction*> actions;
    for (const MenuEntry& entry : m_menu)
        actions << menu.addAction(entry.caption);
    QAction* chosen = menu.exec(event->globalPos());
    // The actions stand in the order of m_menu, so the index found serves both. A dismissed menu
    // returns null, which gives -1 and runs nothing.
    const qsizetype i = actions.indexOf(chosen);
    if (i >= 0 && m_menu[i].run)
        m_menu[i].run();
}

namespace MonitorSamples {

namespace {
ColorChooser& monitorColorChooser()
{
    static ColorChooser chooser;
    return chooser;
}
FontChooser& monitorFontChooser()
{
    static FontChooser chooser;
    return chooser;
}
} // namespace

void SetColorChooser(ColorChooser aChooser)
{
    monitorColorChooser() = std::move(aChooser);
}

void SetFontChooser(FontChooser aChooser)
{
    monitorFontChooser() = std::move(aChooser);
}

bool ChooseColor(QColor& ioColor, QWidget* aParent)
{
    // An invalid colour from the replacement counts as a cancel, just as it does from the dialog.
    if (monitorColorChooser())
        return monitorColorChooser()(ioColor) && ioColor.isValid();
    const QColor c = QColorDialog::getColor(ioColor, aParent);
    if (!c.isValid())
        return false;
    ioColor = c;
    return true;
}

bool ChooseFont(TSampleFont& ioFont, QWidget* aParent, bool aWithColour)
{
    // The replacement decides everything, colour included; aWithColour is not consulted.
    if (monitorFontChooser())
        return monitorFontChooser()(ioFont);
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, ToQFont(ioFont), aParent);
    if (!ok)
        return false;
    // pixelSize() is -1 for a font sized in points, which is then converted at aParent's
    // resolution: 12 points at 96 dpi give 12 * 96 / 72 = 16 pixels. aParent must therefore not be
    // null.
    ioFont.family = f.family();
    // The dialog speaks points; the screens keep pixels.
    ioFont.pixels =
        f.pixelSize() > 0 ? f.pixelSize() : qRound(f.pointSizeF() * aParent->logicalDpiY() / 72.0);
    ioFont.bold = f.bold();
    if (!aWithColour)
        return true;
    const QColor c = QColorDialog::getColor(ioFont.color, aParent);
    if (c.isValid())
        ioFont.color = c;
    // The font was already accepted, so the answer is true even if the colour dialog was
    // cancelled.
    return true;
}

QFont ToQFont(const TSampleFont& aFont)
{
    QFont font(aFont.family);
    // Qt ignores a pixel size of 0 or less, so aFont.pixels has to be positive to take effect.
    font.setPixelSize(aFont.pixels);
    font.setBold(aFont.bold);
    return font;
}

void ShowFont(QLabel* aLabel, const TSampleFont& aFont)
{
    aLabel->setFont(ToQFont(aFont));
    QPalette pal = aLabel->palette();
    pal.setColor(QPalette::WindowText, aFont.color);
    aLabel->setPalette(pal);
}

} // namespace MonitorSamples
