/*
 * Lets the user pick one card out of a comma-joined list. The choice travels through two static
 * strings: the list is put in before the window shows, showing it builds one summary frame per
 * number, and a frame's button stores its number and accepts. Closing or rejecting without a
 * stored number is turned down with a message.
 */
#include "SelectCardIDFrm.h"

#include "ClientBrowseLogic.h"
#include "ClientDetailFrame.h"

#include "Exception.h"
#include "MessageBox.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

QString TSelectCardIDForm::SelectCardIDList;
QString TSelectCardIDForm::SelectedCardID;

TSelectCardIDForm::TSelectCardIDForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"SelectCardIDForm"_s);
    setWindowTitle(u"选择卡号"_s);
    auto* caption = new QLabel(u"客人有多张绑定卡，请选择要操作的卡："_s, this);
    caption->setGeometry(8, 6, TClientDetailFrame::kWidth - 16, 20);
    setFixedWidth(TClientDetailFrame::kWidth);
}

QString TSelectCardIDForm::Choose(QWidget* aOwner, const QString& aCardIDs)
{
    SelectCardIDList = aCardIDs;
    TSelectCardIDForm form(aOwner);
    form.exec();
    return SelectedCardID;
}

void TSelectCardIDForm::BuildFrames()
{
    // Cleared before the frames are built, so a choice from an earlier showing cannot let this one
    // close.
    SelectedCardID.clear();
    qDeleteAll(m_frames);
    m_frames.clear();
    const QStringList entries = SelectCardIDList.split(u',');
    int lastTop = 0;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries[i].trimmed().isEmpty())
            continue; // a blank entry keeps its slot
        auto* frame = new TClientDetailFrame(this);
        frame->setObjectName(u"TClientDetailFrame"_s + QString::number(i));
        // Placed by list index, not by frames built: in "A,,B" B has index 2 and top 2 * kHeight +
        // 30, which leaves a gap for the blank.
        lastTop = int(i) * TClientDetailFrame::kHeight + 30;
        frame->move(0, lastTop);
        try {
            frame->InitClientDate(TClientBrowseLogic::MemberByID(entries[i]));
        } catch (const std::exception& e) {
            // The card stays listed without its summary; the others can still be chosen.
            frame->lblID->setText(entries[i].trimmed());
            frame->lblName->setText(exceptionMessage(e));
        }
        connect(frame->btnSelect, &QPushButton::clicked, this, [this, frame] { Select(frame); });
        frame->show();
        m_frames << frame;
    }
    setFixedHeight(lastTop + 89);
}

void TSelectCardIDForm::Select(TClientDetailFrame* aFrame)
{
    // The label is the fallback for a frame without a ClientID; BuildFrames writes the number
    // there when a look-up fails.
    SelectedCardID = aFrame->ClientID().isEmpty() ? aFrame->lblID->text() : aFrame->ClientID();
    if (!SelectedCardID.isEmpty())
        accept();
}

void TSelectCardIDForm::showEvent(QShowEvent* event)
{
    // Spontaneous shows, such as restoring a minimized window, come from the window system and
    // must not rebuild the frames or drop the choice.
    if (!event->spontaneous())
        BuildFrames();
    QDialog::showEvent(event);
}

void TSelectCardIDForm::closeEvent(QCloseEvent* event)
{
    if (SelectedCardID.isEmpty()) {
        MsgBox(u"请先选择卡号!"_s, MB::ICONINFORMATION);
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TSelectCardIDForm::reject()
{
    // Escape and the close box alike: a card must be chosen.
    if (SelectedCardID.isEmpty()) {
        MsgBox(u"请先选择卡号!"_s, MB::ICONINFORMATION);
        return;
    }
    QDialog::reject();
}
