/*
 * Runs the note pad that shares its place with the queue pages: a button swaps the two, and lines
 * of the pad can be read aloud. A double click, passed on by the event filter installed here,
 * selects a line and speaks it; the speak action then finds that selection through the pad's text
 * cursor.
 */
#include "RoomTileActions.h"
#include "RoomTileActionsParts.h"
#include "BoardReminders.h"
#include "StateHintFrm.h"

#include "RoomDrawData.h"
#include "RoomStateBoardLogic.h"
#include "RoomTileHost.h"
#include "RoomTileDispatch.h"
#include "RoomTileStates.h"
#include "TileList.h"

#include "AppInfo.h"
#include "CheckoutGateway.h"
#include "FormRegistry.h"
#include "GuardedConnect.h"
#include "HandBrandSwitchRoutines.h"
#include "MessageBox.h"
#include "OrderEntryGateway.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/HandBrandRuleClient.h"
#include "proxies/ReceiveRuleClient.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScopeGuard>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QRadioButton>
#include <QTimer>

#include <stdexcept>
#include <utility>

using namespace Qt::StringLiterals;

void TRoomTileActions::buildNoteButton()
{
    // The note button opens the note pad where the queue pages stand; it sits first in the
    // board's button row, beside the line filters.
    if (B.ButtonRow() && qobject_cast<QBoxLayout*>(B.ButtonRow()->layout())) {
        bbtnOpenTag = new QPushButton(u"便签"_s, B.ButtonRow());
        bbtnOpenTag->setObjectName(u"bbtnOpenTag"_s);
        bbtnOpenTag->setToolTip(u"便签"_s);
        bbtnOpenTag->setAutoDefault(false);
        // Keeps the row's layout from squeezing the caption when space is short.
        bbtnOpenTag->setMinimumWidth(bbtnOpenTag->sizeHint().width());
        static_cast<QBoxLayout*>(B.ButtonRow()->layout())->insertWidget(0, bbtnOpenTag);
        guardedConnect(bbtnOpenTag, &QPushButton::clicked, this, [this] { bbtnOpenTagClick(); });
    }
    // QPlainTextEdit receives its mouse events on the viewport, so the filter goes there and not
    // on the pad. It is installed even when the board has no button row.
    if (B.NotePad())
        B.NotePad()->viewport()->installEventFilter(this);
}

void TRoomTileActions::bbtnOpenTagClick()
{
    QWidget* pages = B.LinePages();
    if (!B.NotePanel())
        return;
    // One of the two stands in the place: a board without the queue pages shows the pad.
    const bool showPad = !pages || !pages->isHidden();
    // isHidden() tells the page's own flag, not whether its parents are on screen, so the swap
    // also works while the board is hidden. Pages shown: the click hides them and shows the pad;
    // the next click reverses both. Without pages the pad stays shown at every click.
    if (pages)
        pages->setHidden(showPad);
    B.NotePanel()->setHidden(!showPad);
}

QString TRoomTileActions::mmTagDblClick(const QPoint& aPos)
{
    // Needs a note pad, which the event filter has checked, and a position in viewport
    // coordinates. A block is a whole paragraph, so a line wrapped on screen is selected and
    // spoken in full.
    QTextCursor line = B.NotePad()->cursorForPosition(aPos);
    line.movePosition(QTextCursor::StartOfBlock);
    line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    B.NotePad()->setTextCursor(line);
    const QString text = line.block().text();
    if (!text.trimmed().isEmpty())
        BoardReminders::SpeakText(text, 1);
    // A blank line is returned too, though it is not spoken.
    return text;
}

void TRoomTileActions::bbtnSpeakClick()
{
    QPlainTextEdit* pad = B.NotePad();
    if (!pad || pad->toPlainText().isEmpty())
        return;
    // A selection across several lines comes with Unicode paragraph separators (U+2029) in place
    // of newlines.
    QString text = pad->textCursor().selectedText();
    if (text.isEmpty())
        text = pad->textCursor().block().text();
    // A selection of blanks alone is not empty, so it does not fall back to the cursor's line; it
    // ends here without speech.
    if (!text.trimmed().isEmpty())
        BoardReminders::SpeakText(text, 1);
}
