/*
 * Runs the window where cards are swiped or numbers typed, turning each input into one call on
 * TAttendanceClockLogic and showing what comes back. Enter in the card edit, "保存(&S)" and
 * SetIDAndSave all meet in ProcessCardInput, which passes the text with the milliseconds since its
 * first character. showOutcome then updates the labels, gives the message and places the focus.
 * The logic object owns the datasets behind the grid and the shift combo, so it is created before
 * either is filled. A one-second timer keeps the clock label current.
 */
#include "AttendanceFrm.h"

#include "DateTime.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "grid/DataSetGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace attendance_frm {

// ShowAutoCloseMessage also writes the five seconds into its text, so the two have to change
// together.
constexpr int kAutoCloseMs = 5000;
// This is also how long ShowAttendanceTip holds up its caller, because the tip is shown from a
// waiting loop.
constexpr int kTipMs = 1000;

// The size is in pixels, so it does not follow the screen's font scaling. Only WindowText is
// changed in a copy of the label's palette; the other colours stay as inherited.
QLabel* afBold(QWidget* aParent, const QColor& aColor, int aPixels)
{
    auto* l = new QLabel(aParent);
    QFont f = l->font();
    f.setBold(true);
    f.setPixelSize(aPixels);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, aColor);
    l->setPalette(p);
    return l;
}

} // namespace attendance_frm

using namespace attendance_frm;

// The base gets no parent, so Qt does not delete this window along with the main one. The main
// window is remembered only for centring, and its destroyed signal is connected by hand to close
// this window.
TAttendanceForm::TAttendanceForm(QWidget* parent) : TBaseForm(nullptr), m_mainWindow(parent)
{
    // Apart from the main window: a task-bar entry of its own, and it closes with it.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    if (parent)
        connect(parent, &QObject::destroyed, this, &QWidget::close);
    setObjectName(u"AttendanceForm"_s);
    setWindowTitle(u"考勤"_s);
    resize(900, 620);
    // Has to exist before the grid, which is built on its dataset, and before FormCreate, which
    // reads its settings.
    m_logic = std::make_unique<TAttendanceClockLogic>(
        TAttendanceClockSettings::FromParameters(WorkerQueueStartTime(), WorkerQueueEndTime()));

    edtCardID = new QLineEdit(this);
    edtCardID->setObjectName(u"edtCardID"_s);
    edtCardID->setEchoMode(QLineEdit::Password);
    edtCardID->setMaxLength(50);
    QFont big = edtCardID->font();
    big.setPixelSize(22);
    edtCardID->setFont(big);
    // The filter sees a key before the edit does, so the text is still empty when the first
    // character arrives; eventFilter depends on that.
    edtCardID->installEventFilter(this);
    lbTime = afBold(this, QColor(0, 0, 255), 18);
    lbTime->setObjectName(u"lbTime"_s);
    lbNowTime = afBold(this, QColor(255, 0, 0), 18);
    lbNowTime->setObjectName(u"lbNowTime"_s);
    lblName = afBold(this, palette().color(QPalette::WindowText), 20);
    lblName->setObjectName(u"lblName"_s);
    dblcbehSchedule = new QComboBox(this);
    dblcbehSchedule->setObjectName(u"dblcbehSchedule"_s);
    DBText1 = new QLabel(this);
    DBText1->setObjectName(u"DBText1"_s);
    lblSchedule = new QLabel(this);
    lblSchedule->setObjectName(u"lblSchedule"_s);
    DBText2 = new QLabel(this);
    DBText2->setObjectName(u"DBText2"_s);
    bbtnSave = new QPushButton(u"保存(&S)"_s, this);
    bbtnSave->setObjectName(u"bbtnSave"_s);
    // Buttons in a dialog are auto-default unless told otherwise. Enter in the card edit could
    // then press a button as well as emit returnPressed, and one swipe would be processed twice.
    bbtnSave->setAutoDefault(false);
    bbtnReturn = new QPushButton(u"返回(&R)"_s, this);
    bbtnReturn->setObjectName(u"bbtnReturn"_s);
    bbtnReturn->setAutoDefault(false);

    pnlPhoto = new QGroupBox(u"照片"_s, this);
    pnlPhoto->setObjectName(u"pnlPhoto"_s);
    imgMember = new QLabel(pnlPhoto);
    imgMember->setObjectName(u"imgMember"_s);
    imgMember->setAlignment(Qt::AlignCenter);
    imgMember->setFixedSize(150, 180);
    imgMember->hide();
    auto* photoLayout = new QVBoxLayout(pnlPhoto);
    photoLayout->addWidget(imgMember);
    // The box has a fixed size, so hiding the picture for a worker without a photo does not shift
    // the fields beside it.
    pnlPhoto->setFixedSize(172, 214);

    auto* form = new QGridLayout;
    int row = 0;
    // Adds a caption and its field as the next grid row. The row counter is captured by reference
    // and advanced by the second addWidget, so the caption has to be added first.
    const auto line = [&](const QString& aCaption, QWidget* aBox) {
        auto* caption = new QLabel(aCaption, this);
        form->addWidget(caption, row, 0, Qt::AlignRight);
        form->addWidget(aBox, row++, 1);
        return caption;
    };
    edtCardID->setMaximumWidth(420);
    line(u"卡    号"_s, edtCardID);
    line(u"刷卡时间"_s, lbTime);
    line(u"当前时间"_s, lbNowTime);
    line(u"姓    名"_s, lblName);
    dblcbehSchedule->setMaximumWidth(420);
    auto* shiftRow = new QHBoxLayout;
    shiftRow->addWidget(dblcbehSchedule);
    shiftRow->addWidget(lblSchedule);
    shiftRow->addStretch();
    auto* shiftBox = new QWidget(this);
    shiftBox->setLayout(shiftRow);
    shiftRow->setContentsMargins(0, 0, 0, 0);
    line(u"班    次"_s, shiftBox);
    // This caption is kept because FormCreate shows or hides it together with DBText1.
    m_shiftTimeCaption = line(u"当前班次"_s, DBText1);
    line(u"考勤状态"_s, DBText2);
    form->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbtnSave);
    buttons->addWidget(bbtnReturn);

    auto* top = new QHBoxLayout;
    top->addWidget(pnlPhoto, 0, Qt::AlignTop);
    auto* right = new QVBoxLayout;
    right->addLayout(form);
    right->addLayout(buttons);
    top->addLayout(right, 1);

    DBGridEh1 = new TDataSetGrid(&m_logic->cdsVAttendance, this);
    DBGridEh1->setObjectName(u"DBGridEh1"_s);
    DBGridEh1->model()->setColumns({{u"F_WORKERNAME"_s, u"姓名"_s},
                                    {u"F_DATETIME"_s, u"考勤时间"_s},
                                    {u"F_SCHEDULENAME"_s, u"班次"_s},
                                    {u"F_SCHEDULETYPE"_s, u"班次类型"_s},
                                    {u"F_ONTIME"_s, u"准时时间"_s},
                                    {u"F_STATE"_s, u"状态"_s},
                                    {u"F_REMARK"_s, u"备注"_s}});
    // The indexes follow the order given to setColumns: 0 is F_WORKERNAME and 5 is F_STATE. Column
    // 6, F_REMARK, needs no width because the last section stretches.
    for (const auto& [column, width] : {std::pair{0, 110}, std::pair{1, 185}, std::pair{2, 110},
                                        std::pair{3, 90}, std::pair{4, 185}, std::pair{5, 70}})
        DBGridEh1->view()->setColumnWidth(column, width);
    DBGridEh1->view()->horizontalHeader()->setStretchLastSection(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGridEh1, 1);

    // The success tip over the middle of the window.
    pnlAWoke = new QWidget(this);
    // The panel belongs to no layout, so ShowAttendanceTip can place it over the other controls;
    // the filled background keeps them from showing through.
    pnlAWoke->setObjectName(u"pnlAWoke"_s);
    pnlAWoke->setAutoFillBackground(true);
    lblAwoke = afBold(pnlAWoke, QColor(255, 0, 0), 40);
    lblAwoke->setObjectName(u"lblAwoke"_s);
    lblAwoke->setText(u"恭喜,保存成功"_s);
    QFont tipFont(u"隶书"_s);
    tipFont.setPixelSize(40);
    // This replaces the bold font given by afBold; the red colour from that call stays.
    lblAwoke->setFont(tipFont);
    lblAwoke->setAlignment(Qt::AlignCenter);
    auto* tipLayout = new QVBoxLayout(pnlAWoke);
    tipLayout->addWidget(lblAwoke);
    pnlAWoke->hide();

    TimerNow = new QTimer(this);
    TimerNow->setInterval(1000);
    guardedConnect(TimerNow, &QTimer::timeout, this, &TAttendanceForm::TimerNowTimer);
    guardedConnect(bbtnSave, &QPushButton::clicked, this, &TAttendanceForm::ProcessCardInput);
    guardedConnect(bbtnReturn, &QPushButton::clicked, this, [this] { close(); });
    guardedConnect(edtCardID, &QLineEdit::returnPressed, this, &TAttendanceForm::ProcessCardInput);
    guardedConnect(dblcbehSchedule, &QComboBox::currentIndexChanged, this,
                   &TAttendanceForm::chooseShift);

    runGuarded(u"TAttendanceForm"_s, [this] { FormCreate(); });
    TimerNow->start();
}

TAttendanceForm::~TAttendanceForm() = default;

// The order matters: the shifts are loaded before the combo is filled from them, and the
// preselected shift is handed to the logic before the day's list is read.
void TAttendanceForm::FormCreate()
{
    // With AttendanceMode on, only lblSchedule shows and the logic names the shift. With it off,
    // the user picks the shift in the combo and DBText1 shows its time.
    const bool scheduled = m_logic->Settings.AttendanceMode;
    lblSchedule->setVisible(scheduled);
    dblcbehSchedule->setVisible(!scheduled);
    DBText1->setVisible(!scheduled);
    m_shiftTimeCaption->setVisible(!scheduled);
    // Called directly so that the clock label is not blank until the first tick a second later.
    TimerNowTimer();
    m_logic->LoadShiftsAndWorkers();
    {
        // Filling the combo emits currentIndexChanged, and chooseShift would then move the cursor
        // of the very dataset this loop walks. The signals stay blocked for the whole block, and
        // chooseShift is called once after it.
        const QSignalBlocker block(dblcbehSchedule);
        dblcbehSchedule->clear();
        TClientDataSet& shifts = m_logic->cdsSchedule;
        for (shifts.First(); !shifts.Eof(); shifts.Next())
            dblcbehSchedule->addItem(shifts.FieldByName(u"F_NAME")->AsString().trimmed(),
                                     shifts.FieldByName(u"F_ID")->AsString().trimmed());
        // The first shift is preselected; without shifts the index is -1 and chooseShift stores an
        // empty ID.
        dblcbehSchedule->setCurrentIndex(dblcbehSchedule->count() > 0 ? 0 : -1);
    }
    chooseShift(dblcbehSchedule->currentIndex());
    LoadDayAttendanceList(Clock::currentDate());
}

// Hands the chosen shift's F_ID, kept as the item's data, to the logic and shows that shift's
// time.
void TAttendanceForm::chooseShift(int aIndex)
{
    m_logic->ChosenScheduleID =
        aIndex >= 0 ? dblcbehSchedule->itemData(aIndex).toString() : QString();
    TClientDataSet& shifts = m_logic->cdsSchedule;
    // Cleared first, so a choice that is empty or not found does not keep the time of the former
    // shift.
    DBText1->clear();
    if (!m_logic->ChosenScheduleID.isEmpty() &&
        shifts.Locate(u"F_ID"_s, OleVariant(m_logic->ChosenScheduleID)))
        DBText1->setText(
            shifts.FieldByName(u"F_TIME")->AsDateTime().time().toString(u"HH:mm:ss"_s));
    if (!m_logic->Settings.AttendanceMode)
        m_logic->LoadManualShiftDay();
}

void TAttendanceForm::TimerNowTimer()
{
    lbNowTime->setText(Clock::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s));
}

void TAttendanceForm::LoadDayAttendanceList(const QDate& aDate)
{
    m_logic->LoadDayAttendanceList(aDate);
    DBGridEh1->model()->refresh();
}

bool TAttendanceForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    // The time of the first character: a card reader types the whole number at once.
    if (aWatched == edtCardID && aEvent->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(aEvent);
        // For the input 123 only the 1 starts the watch, since the text is no longer empty when
        // the 2 arrives. Enter and Backspace carry no printable character and do not start it.
        if (!key->text().isEmpty() && key->text().at(0).isPrint() && edtCardID->text().isEmpty())
            m_keyDown.start();
    }
    // The key is handed on and not consumed here, because the character still has to reach the
    // edit.
    return TBaseForm::eventFilter(aWatched, aEvent);
}

void TAttendanceForm::keyPressEvent(QKeyEvent* aEvent)
{
    // Accepting Escape here keeps it from QDialog, which would reject and so hide a window meant
    // to stay open.
    if (aEvent->key() == Qt::Key_Escape) {
        if (edtCardID->isEnabled())
            focusCard();
        aEvent->accept();
        return;
    }
    // Enter steps to the next control, except in the card edit, where returnPressed already
    // processes the input.
    if ((aEvent->key() == Qt::Key_Return || aEvent->key() == Qt::Key_Enter) &&
        focusWidget() != edtCardID) {
        focusNextChild();
        aEvent->accept();
        return;
    }
    TBaseForm::keyPressEvent(aEvent);
}

void TAttendanceForm::showEvent(QShowEvent* aEvent)
{
    TBaseForm::showEvent(aEvent);
    // Placing happens on the first show only, so a window the user has moved keeps its position
    // when shown again.
    if (!m_placed) {
        m_placed = true;
        // With the main window's centre at (960, 540) and this window at 900 x 620, whose own
        // centre is (449, 309), the move goes to (511, 231). The pointer turns null when the main
        // window is gone.
        if (m_mainWindow)
            move(m_mainWindow->frameGeometry().center() - rect().center());
        focusCard();
    }
}

void TAttendanceForm::focusCard()
{
    if (!edtCardID->isEnabled())
        return;
    edtCardID->setFocus();
    edtCardID->selectAll();
}

void TAttendanceForm::ProcessCardInput()
{
    // Without a running watch the logic is given 0 milliseconds, as happens after SetIDAndSave.
    const qint64 elapsed = m_keyDown.isValid() ? m_keyDown.elapsed() : 0;
    const TAttendanceOutcome outcome = m_logic->ProcessCardInput(edtCardID->text(), elapsed);
    showOutcome(outcome);
}

void TAttendanceForm::SetIDAndSave(const QString& aWokerID)
{
    edtCardID->setText(aWokerID);
    // The number was not typed, so a watch left running by an earlier key must not be measured
    // against it.
    m_keyDown.invalidate();
    ProcessCardInput();
}

// Passes straight to the logic without showOutcome: labels, grid and focus stay as they are, and
// the answer goes back through the reference parameters.
bool TAttendanceForm::UpdateExByWorkerId(const QDate& aDate, const QDateTime& aDateTime,
                                         const QString& aWorkerId, QString& oMessage,
                                         OleVariant& oLeaveDelta, int aAttType)
{
    return m_logic->UpdateExByWorkerId(aDate, aDateTime, aWorkerId, oMessage, oLeaveDelta,
                                       aAttType);
}

// Name, photo and times are set first, so they are already on the window while the message or tip
// shows. Clearing the input and placing the focus come last.
void TAttendanceForm::showOutcome(const TAttendanceOutcome& aOutcome)
{
    if (aOutcome.WorkerKnown || aOutcome.Saved) {
        lblName->setText(aOutcome.Worker.Name);
        QImage photo;
        if (!aOutcome.Worker.PhotoFile.isEmpty()) {
            QImageReader reader(aOutcome.Worker.PhotoFile);
            // The limit is in megabytes. A picture that would need more, like a missing or damaged
            // file, yields a null image and is treated as no photo.
            reader.setAllocationLimit(64);
            photo = reader.read();
        }
        if (!photo.isNull()) {
            // The proportions are kept within 150 x 180: a 600 x 900 photo becomes 120 x 180.
            imgMember->setPixmap(QPixmap::fromImage(photo).scaled(
                imgMember->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
            imgMember->show();
        } else {
            imgMember->clear();
            imgMember->hide();
        }
    } else {
        lblName->clear();
        imgMember->clear();
        imgMember->hide();
    }
    lbTime->setText(aOutcome.SwipeTime);
    if (m_logic->Settings.AttendanceMode)
        lblSchedule->setText(m_logic->ScheduleCaption);
    if (aOutcome.Saved)
        DBText2->setText(m_logic->AttendanceState);
    switch (aOutcome.How) {
    case TAttendanceOutcome::Show::AutoCloseBox:
        ShowAutoCloseMessage(aOutcome.Message);
        break;
    case TAttendanceOutcome::Show::Box:
        if (!aOutcome.Message.isEmpty())
            MsgBox(aOutcome.Message, MB::ICONINFORMATION);
        break;
    case TAttendanceOutcome::Show::Tip:
        ShowAttendanceTip(aOutcome.Message);
        break;
    case TAttendanceOutcome::Show::None:
        break;
    }
    // Emptying the edit and stopping the watch make the next character count as a first one again.
    // The list is read for the logic's own attendance date, not for the clock's.
    if (aOutcome.Saved) {
        edtCardID->clear();
        m_keyDown.invalidate();
        LoadDayAttendanceList(m_logic->FAttDate);
        focusCard();
        return;
    }
    // FormCreate hides the combo when AttendanceMode is on; the focus then goes to the card edit
    // even if the outcome asks for the combo.
    if (aOutcome.Focus == TAttendanceFocus::ShiftCombo && dblcbehSchedule->isVisible())
        dblcbehSchedule->setFocus();
    else
        focusCard();
}

void TAttendanceForm::ShowAutoCloseMessage(const QString& aText)
{
    MsgBoxTimed(aText + u"\n\n5秒后自动关闭"_s, MB::ICONINFORMATION, kAutoCloseMs);
}

void TAttendanceForm::ShowAttendanceTip(const QString& aText)
{
    if (!aText.isEmpty())
        lblAwoke->setText(aText);
    // Leaves an eighth of the width free at each side and a third of the height above and below: a
    // window of 900 x 620 gets a tip of 676 x 208.
    pnlAWoke->setGeometry(rect().adjusted(width() / 8, height() / 3, -width() / 8, -height() / 3));
    pnlAWoke->raise();
    pnlAWoke->show();
    // A second with the window's messages processed, as the swipe's answer; a test's clock
    // does not stretch it.
    QElapsedTimer shown;
    shown.start();
    // The visibility test ends the wait early when the window is closed during processEvents.
    // Timer ticks are handled inside the loop, so the clock label keeps moving, and the short
    // sleep keeps the loop from using a whole processor core.
    while (shown.elapsed() < kTipMs && isVisible()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        QThread::msleep(20);
    }
    pnlAWoke->hide();
}
