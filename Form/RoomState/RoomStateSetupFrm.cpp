/*
 * Builds the tile style dialog and edits its own copy of the style, m_style. The constructor
 * creates the widgets and makes the dialog the event filter of the sample frames, their texts and
 * the colour boxes. Mouse events caught there write fonts and colours straight into m_style, and
 * showStyle then repaints from it. Tile size, refresh interval and switches stay in their widgets
 * until bbtnOKSaveClick has takeSwitches read them back. Nothing reaches the disk before that
 * save.
 */
#include "RoomStateSetupFrm.h"

#include "Exception.h"
#include "GuardedConnect.h"
#include "MessageBox.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QEvent>
#include <QFontDialog>
#include <QFontInfo>
#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QSpinBox>

using namespace Qt::StringLiterals;

namespace {

// Indexed by sample number, so the order must follow the samples of TRoomTileStyle. The loops run
// to SampleCount, and a table with fewer entries would be read past its end.
const char16_t* const rssSampleNames[] = {u"Free",   u"CheckIn",  u"Do",
                                          u"Select", u"Checkout", u"Finish"};
const char16_t* const rssShapeNames[] = {u"shpFree",   u"shpCheckIn",  u"shpDo",
                                         u"shpSelect", u"shpCheckout", u"shpFinish"};
// Indexed by font kind, like rssSampleTexts below; both must keep the order of
// TRoomTileStyle::FontKind.
const char16_t* const rssKindNames[] = {u"RoomID", u"Amount", u"State", u"Join", u"Awoke"};
// Texts the labels are created with. Only the State one is replaced later, by the sample's
// stateCaption in showStyle.
const char16_t* const rssSampleTexts[] = {u"8888", u"1/2", u"", u"1", u"5"};

// The order the synchronising menu tries the kinds of a label in.
const TRoomTileStyle::FontKind rssSyncOrder[] = {TRoomTileStyle::RoomID, TRoomTileStyle::Awoke,
                                                 TRoomTileStyle::Amount, TRoomTileStyle::Join,
                                                 TRoomTileStyle::State};

// Needs the frame's object name to be set already, because the style sheet selects by it. QLabel
// derives from QFrame, so a plain QFrame selector would also give the texts inside a tile the
// border and background.
void rssPaintFrame(QFrame* f, const QColor& c)
{
    f->setStyleSheet(
        u"QFrame#%1 { background: %2; border: 1px solid black; border-radius: 5px; }"_s.arg(
            f->objectName(), c.name()));
}

// The style sheet carries only colour and background, which leaves the font to setFont. The
// transparent background lets the tile's colour show behind the text.
void rssPaintLabel(QLabel* l, const TRoomTileStyle::TextStyle& t)
{
    l->setFont(t.font);
    l->setStyleSheet(u"color: %1; background: transparent;"_s.arg(t.color.name()));
}

// Builds the object name that SampleLabel searches for: sample 2 and kind 4 give "lbl" + "Do" +
// "Awoke", so "lblDoAwoke".
QString rssLabelName(int sample, int kind)
{
    // The finished sample's group number keeps its odd given name.
    if (sample == TRoomTileStyle::Finish && kind == TRoomTileStyle::Join)
        return u"lblFinishInJoin"_s;
    return u"lbl"_s + QString::fromUtf16(rssSampleNames[sample]) +
           QString::fromUtf16(rssKindNames[kind]);
}

} // namespace

// showStyle comes last because it touches the widgets created here and would meet null pointers
// any earlier.
TRoomStateSetupForm::TRoomStateSetupForm(const QString& aFolder, QWidget* parent)
    : QDialog(parent), m_folder(aFolder), m_style(TRoomTileStyle::load(aFolder))
{
    setObjectName(u"RoomStateSetupForm"_s);
    setWindowTitle(u"房态样式设置"_s);
    setFixedSize(476, 562);
    auto* root = new QVBoxLayout(this);

    auto* help = new QLabel(u"修改背景请单击房态    设置字体请双击    同步字体请右击"_s, this);
    help->setObjectName(u"lblHelp"_s);
    root->addWidget(help);

    auto* samples = new QGridLayout;
    for (int s = 0; s < TRoomTileStyle::SampleCount; ++s) {
        auto* shape = new QFrame(this);
        shape->setObjectName(QString::fromUtf16(rssShapeNames[s]));
        shape->setFixedSize(m_style.tileSize);
        // A QFrame has no click signal, so the dialog watches its mouse events in eventFilter
        // instead.
        shape->installEventFilter(this);
        m_shapes[size_t(s)] = shape;
        auto* g = new QGridLayout(shape);
        g->setContentsMargins(4, 2, 4, 2);
        g->setSpacing(0);
        for (int k = 0; k < TRoomTileStyle::FontKindCount; ++k) {
            auto* l = new QLabel(QString::fromUtf16(rssSampleTexts[k]), shape);
            l->setObjectName(rssLabelName(s, k));
            l->installEventFilter(this);
            // Stored by sample and kind, so that labelKind can turn a pressed label back into its
            // place in m_style.
            m_labels[size_t(s)][size_t(k)] = l;
        }
        // The number spans the top row, Awoke and Join share the second, and Amount and State span
        // the two below. The order on the tile thus differs from the order of the kinds.
        g->addWidget(m_labels[size_t(s)][TRoomTileStyle::RoomID], 0, 0, 1, 2, Qt::AlignHCenter);
        g->addWidget(m_labels[size_t(s)][TRoomTileStyle::Awoke], 1, 0, Qt::AlignLeft);
        g->addWidget(m_labels[size_t(s)][TRoomTileStyle::Join], 1, 1, Qt::AlignRight);
        g->addWidget(m_labels[size_t(s)][TRoomTileStyle::Amount], 2, 0, 1, 2, Qt::AlignHCenter);
        g->addWidget(m_labels[size_t(s)][TRoomTileStyle::State], 3, 0, 1, 2, Qt::AlignHCenter);
        // Three tiles to a row: sample 4 lands in row 1, column 1.
        samples->addWidget(shape, s / 3, s % 3, Qt::AlignCenter);
    }
    root->addLayout(samples);

    auto* others = new QHBoxLayout;
    // This label is watched like the sample texts but is not in m_labels, so labelKind returns
    // false for it and eventFilter handles it by pointer.
    lblNamedWorkerID = new QLabel(u"点钟员工"_s, this);
    lblNamedWorkerID->setObjectName(u"lblNamedWorkerID"_s);
    lblNamedWorkerID->installEventFilter(this);
    others->addWidget(lblNamedWorkerID);
    // Makes a caption and a small colour frame in the row. Only the frame gets the event filter,
    // so a click on the caption chooses nothing.
    auto colourBox = [&](const QString& name, const QString& caption) {
        auto* f = new QFrame(this);
        f->setObjectName(name);
        f->setFixedSize(36, 20);
        f->installEventFilter(this);
        others->addWidget(new QLabel(caption, this));
        others->addWidget(f);
        return f;
    };
    lblRoomcallColor1 = colourBox(u"lblRoomcallColor1"_s, u"呼叫颜色1"_s);
    lblRoomcallColor2 = colourBox(u"lblRoomcallColor2"_s, u"呼叫颜色2"_s);
    shpRoomStatePlus = colourBox(u"shpRoomStatePlus"_s, u"房间附加状态颜色"_s);
    others->addStretch();
    root->addLayout(others);

    auto* size = new QHBoxLayout;
    m_width = new QSpinBox(this);
    m_width->setObjectName(u"spnFreeWidth"_s);
    // The spin box clamps what showStyle gives it: a loaded width of 30 shows as 40, and 40 is
    // then stored on OK.
    m_width->setRange(40, 400);
    m_width->setToolTip(u"拉动设置房态图例宽度"_s);
    m_height = new QSpinBox(this);
    m_height->setObjectName(u"spnFreeHeight"_s);
    m_height->setRange(40, 400);
    m_height->setToolTip(u"拉动设置房态图例高度"_s);
    size->addWidget(new QLabel(u"拉动设置房态图例宽度"_s, this));
    size->addWidget(m_width);
    size->addWidget(new QLabel(u"拉动设置房态图例高度"_s, this));
    size->addWidget(m_height);
    size->addStretch();
    root->addLayout(size);

    auto* switches = new QGridLayout;
    auto check = [&](const QString& name, const QString& caption, int row, int col) {
        auto* c = new QCheckBox(caption, this);
        c->setObjectName(name);
        switches->addWidget(c, row, col);
        return c;
    };
    cbRefresh = check(u"cbRefresh"_s, u"自动刷新(秒)"_s, 0, 0);
    // The interval is text on the way in and out; nothing in this dialog converts it to a number.
    edtSecond = new QLineEdit(this);
    edtSecond->setObjectName(u"edtSecond"_s);
    edtSecond->setMaximumWidth(60);
    switches->addWidget(edtSecond, 0, 1);
    chkRoomCall = check(u"chkRoomCall"_s, u"房间呼叫颜色替换"_s, 1, 0);
    cbIsShowRoomType = check(u"cbIsShowRoomType"_s, u"显示房间类型"_s, 1, 1);
    chkShowWaitNamedID = check(u"chkShowWaitNamedID"_s, u"显示点钟等待工号"_s, 2, 0);
    chkVancacy = check(u"chkVancacy"_s, u"显示缺技师"_s, 2, 1);
    cbShowPrepayState = check(u"cbShowPrepayState"_s, u"是否显示预付状态"_s, 3, 0);
    chkStateHintForm = check(u"chkStateHintForm"_s, u"点击员工时显示上钟信息表格"_s, 3, 1);
    cbOpenBroadCast = check(u"cbOpenBroadCast"_s, u"房间报钟开启"_s, 4, 0);
    // Hidden and disabled, yet still filled by showStyle and read by takeSwitches, so the loaded
    // value passes through a save unchanged.
    cbOpenBroadCast->hide();
    cbOpenBroadCast->setEnabled(false);
    root->addLayout(switches);
    root->addStretch();

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(u"确定"_s, this);
    ok->setObjectName(u"bbtnOKSave"_s);
    ok->setToolTip(u"关闭设置"_s);
    buttons->addStretch();
    buttons->addWidget(ok);
    root->addLayout(buttons);
    guardedConnect(ok, &QPushButton::clicked, this, &TRoomStateSetupForm::bbtnOKSaveClick);
    showStyle();
}

// Replaces the whole working copy, including font and colour choices not yet saved. The folder
// stays the same, so OK still saves to the one given at construction.
void TRoomStateSetupForm::SetStyle(const TRoomTileStyle& aStyle)
{
    m_style = aStyle;
    showStyle();
}

// The search has to be recursive, which findChild is by default, since the texts are children of
// the sample frames and not of the dialog. A frame's name such as "shpDo" gives null, because that
// object is no QLabel.
QLabel* TRoomStateSetupForm::SampleLabel(const QString& aObjectName) const
{
    return findChild<QLabel*>(aObjectName);
}

// Copies m_style to the widgets, never back. Code that changes a font or colour in m_style must
// call it for the change to be seen.
void TRoomStateSetupForm::showStyle()
{
    for (int s = 0; s < TRoomTileStyle::SampleCount; ++s) {
        const TRoomTileStyle::SampleStyle& sample = m_style.samples[size_t(s)];
        rssPaintFrame(m_shapes[size_t(s)], sample.back);
        m_shapes[size_t(s)]->setFixedSize(m_style.tileSize);
        for (int k = 0; k < TRoomTileStyle::FontKindCount; ++k)
            rssPaintLabel(m_labels[size_t(s)][size_t(k)], sample.texts[size_t(k)]);
        m_labels[size_t(s)][TRoomTileStyle::State]->setText(sample.stateCaption);
    }
    rssPaintLabel(lblNamedWorkerID, m_style.namedWorker);
    rssPaintFrame(lblRoomcallColor1, m_style.roomCallColor1);
    rssPaintFrame(lblRoomcallColor2, m_style.roomCallColor2);
    rssPaintFrame(shpRoomStatePlus, m_style.roomStatePlusColor);
    m_width->setValue(m_style.tileSize.width());
    m_height->setValue(m_style.tileSize.height());
    edtSecond->setText(m_style.refreshSeconds);
    cbRefresh->setChecked(m_style.autoRefresh);
    chkRoomCall->setChecked(m_style.roomCall);
    cbIsShowRoomType->setChecked(m_style.showRoomType);
    chkShowWaitNamedID->setChecked(m_style.showWaitNamedID);
    chkVancacy->setChecked(m_style.vancacy);
    cbShowPrepayState->setChecked(m_style.showPrepayState);
    chkStateHintForm->setChecked(m_style.stateHintForm);
    cbOpenBroadCast->setChecked(m_style.openBroadCast);
}

// The counterpart of showStyle for values held in widgets. Fonts and colours are left out because
// eventFilter and the Sync methods have already written them to m_style.
void TRoomStateSetupForm::takeSwitches()
{
    m_style.tileSize = QSize(m_width->value(), m_height->value());
    m_style.refreshSeconds = edtSecond->text();
    m_style.autoRefresh = cbRefresh->isChecked();
    m_style.roomCall = chkRoomCall->isChecked();
    m_style.showRoomType = cbIsShowRoomType->isChecked();
    m_style.showWaitNamedID = chkShowWaitNamedID->isChecked();
    m_style.vancacy = chkVancacy->isChecked();
    m_style.showPrepayState = cbShowPrepayState->isChecked();
    m_style.stateHintForm = chkStateHintForm->isChecked();
    m_style.openBroadCast = cbOpenBroadCast->isChecked();
}

// Compares pointers, not names. On false the two outputs are left untouched, so callers must not
// use them then.
bool TRoomStateSetupForm::labelKind(const QLabel* aLabel, int& oSample, int& oKind) const
{
    for (int s = 0; s < TRoomTileStyle::SampleCount; ++s)
        for (int k = 0; k < TRoomTileStyle::FontKindCount; ++k)
            if (m_labels[size_t(s)][size_t(k)] == aLabel) {
                oSample = s;
                oKind = k;
                return true;
            }
    return false;
}

// Takes the colour of the pressed text and gives it to the same kind in each sample: with
// "lblDoAwoke" pressed, only the Awoke texts change.
void TRoomStateSetupForm::SyncFontColor()
{
    int sample = 0, kind = 0;
    // Nothing happens before a first press, nor for the named worker label, which has no
    // counterpart in the samples.
    if (!CurFontLabel || !labelKind(CurFontLabel, sample, kind))
        return;
    for (TRoomTileStyle::FontKind k : rssSyncOrder) {
        if (k != kind)
            continue;
        const QColor c = m_style.samples[size_t(sample)].texts[size_t(k)].color;
        for (auto& s : m_style.samples)
            s.texts[size_t(k)].color = c;
    }
    showStyle();
}

// Copies family and pixel size only; weight, italics and other attributes of each target font stay
// as they were.
void TRoomStateSetupForm::SyncFontSize()
{
    int sample = 0, kind = 0;
    if (!CurFontLabel || !labelKind(CurFontLabel, sample, kind))
        return;
    for (TRoomTileStyle::FontKind k : rssSyncOrder) {
        if (k != kind)
            continue;
        // QFont reports a pixel size of -1 when its size was set in points. The double-click
        // branch of eventFilter converts to pixels before storing, so that there is a usable size
        // to copy here.
        const QFont f = m_style.samples[size_t(sample)].texts[size_t(k)].font;
        for (auto& s : m_style.samples) {
            QFont copy = s.texts[size_t(k)].font;
            copy.setFamily(f.family());
            copy.setPixelSize(f.pixelSize());
            s.texts[size_t(k)].font = copy;
        }
    }
    showStyle();
}

void TRoomStateSetupForm::bbtnOKSaveClick()
{
    // Must precede the save, or the sizes and switches on screen would be missing from the stored
    // style.
    takeSwitches();
    try {
        m_style.save(m_folder);
    } catch (const std::exception& e) {
        // After a failed save the dialog stays open with the user's choices intact, so OK can be
        // tried again.
        MsgBox(exceptionMessage(e), MB::ICONERROR);
        return;
    }
    accept();
}

bool TRoomStateSetupForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    // A label passes both casts because QLabel is a QFrame; that is why the release branch below
    // also tests for !label.
    auto* label = qobject_cast<QLabel*>(aWatched);
    auto* frame = qobject_cast<QFrame*>(aWatched);
    if (aEvent->type() == QEvent::MouseButtonPress && label) {
        // Remembered for either button, since the Sync methods work on CurFontLabel.
        CurFontLabel = label;
        if (static_cast<QMouseEvent*>(aEvent)->button() == Qt::RightButton) {
            QMenu menu(this);
            QAction* color = menu.addAction(u"同步设置字体颜色"_s);
            QAction* size = menu.addAction(u"同步设置字体大小"_s);
            // exec blocks until the menu closes and returns null when it is dismissed, which
            // matches neither command.
            QAction* chosen =
                menu.exec(static_cast<QMouseEvent*>(aEvent)->globalPosition().toPoint());
            if (chosen == color)
                SyncFontColor();
            else if (chosen == size)
                SyncFontSize();
            return true;
        }
        return false;
    }
    if (aEvent->type() == QEvent::MouseButtonDblClick && label) {
        int sample = 0, kind = 0;
        // t points into m_style, so the chosen font is written in place. It stays null for a label
        // that belongs to neither group.
        TRoomTileStyle::TextStyle* t = label == lblNamedWorkerID ? &m_style.namedWorker : nullptr;
        if (!t && labelKind(label, sample, kind))
            t = &m_style.samples[size_t(sample)].texts[size_t(kind)];
        if (t) {
            bool ok = false;
            const QFont f = QFontDialog::getFont(&ok, t->font, this);
            if (ok) {
                t->font = f;
                // A font chosen in points is converted through QFontInfo: 9 points at 96 dpi
                // become 12 pixels. The lower bound of 1 matters because setPixelSize rejects zero
                // and negative sizes.
                if (f.pixelSize() <= 0)
                    t->font.setPixelSize(qMax(1, QFontInfo(f).pixelSize()));
                showStyle();
            }
        }
        return true;
    }
    if (aEvent->type() == QEvent::MouseButtonRelease && frame && !label) {
        // Stays null for an unknown frame, and the event then goes on to QDialog.
        QColor* target = nullptr;
        for (int s = 0; s < TRoomTileStyle::SampleCount; ++s)
            if (m_shapes[size_t(s)] == frame)
                target = &m_style.samples[size_t(s)].back;
        if (frame == lblRoomcallColor1)
            target = &m_style.roomCallColor1;
        else if (frame == lblRoomcallColor2)
            target = &m_style.roomCallColor2;
        else if (frame == shpRoomStatePlus)
            target = &m_style.roomStatePlusColor;
        if (target) {
            // Cancelling returns an invalid colour, which leaves the style as it was.
            const QColor c = QColorDialog::getColor(*target, this);
            if (c.isValid()) {
                *target = c;
                showStyle();
            }
            return true;
        }
    }
    return QDialog::eventFilter(aWatched, aEvent);
}
