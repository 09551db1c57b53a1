/*
 * Makes one button per bill of the list and puts the bill number into the button's caption. A
 * press reads the number back out of the caption, moves the caller's list to that bill and accepts
 * the dialog. Until then reject and closeEvent both ask refuseClose, which keeps the window open.
 */
#include "ManyReceiveAddConsumeChooseReceiveFrm.h"

#include "MessageBox.h"
#include "SharedLookups.h"
#include "dataset/ClientDataSet.h"
#include "datamodules/CdsDSSMUnt.h"

#include <QCloseEvent>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

QString mrcText(const TClientDataSet& ds, const QString& aField)
{
    const TField* f = ds.FindField(aField);
    return f && !f->IsNull() ? f->AsString() : QString();
}

} // namespace

TManyReceiveAddConsumeChooseReceiveForm::TManyReceiveAddConsumeChooseReceiveForm(
    QWidget* parent, TClientDataSet* aReceive)
    : QDialog(parent), m_receive(aReceive ? aReceive : CdsDataSet(&TCdsDSSM::cdsReceive))
{
    setObjectName(u"ManyReceiveAddConsumeChooseReceiveForm"_s);
    setWindowTitle(u"选择要加入的接待单"_s);
    int top = 12;
    int lastTop = 12;
    if (m_receive && m_receive->Active()) {
        TClientDataSet walk;
        // The walk runs on a cloned cursor, so building the buttons does not change the current
        // row of the caller's list.
        walk.CloneCursor(m_receive, true);
        int i = 0;
        for (walk.First(); !walk.Eof(); walk.Next(), ++i) {
            QString tag = mrcText(walk, u"F_HANDBRANDSHOWID"_s);
            // A bill without a printed tag number has it looked up from its tag id.
            if (tag.isEmpty())
                tag = GetShopHandBrandShowIDByID(mrcText(walk, u"F_HANDBRANDID"_s));
            auto* button = new QPushButton(
                u"手牌【"_s + tag + u"】   接待单【"_s + mrcText(walk, u"F_ID"_s) + u"】"_s, this);
            button->setObjectName(u"btnReceive%1"_s.arg(i));
            // Buttons stand 60 pixels apart: the third one, i = 2, sits at 132, and the window is
            // then 132 + 94 = 226 high.
            top = i * 60 + 12;
            button->setGeometry(12, top, 299, 45);
            button->setAutoDefault(false);
            connect(button, &QPushButton::clicked, this, [this, button] { ChooseButton(button); });
            m_buttons << button;
            lastTop = top;
        }
    }
    setFixedSize(12 + 299 + 12, lastTop + 94);
}

// Searching for 单【 skips the bracket after 手牌, so 手牌【12】   接待单【305】 gives 305. Without the opening
// mark the result is empty; without the closing one it is the rest of the caption.
QString TManyReceiveAddConsumeChooseReceiveForm::ReceiveIDOfCaption(const QString& aCaption)
{
    const qsizetype from = aCaption.indexOf(u"单【"_s);
    if (from < 0)
        return {};
    const qsizetype start = from + 2;
    const qsizetype end = aCaption.indexOf(u'】', start);
    return aCaption.mid(start, end < 0 ? -1 : end - start);
}

void TManyReceiveAddConsumeChooseReceiveForm::ChooseButton(QPushButton* aButton)
{
    // Set before accept, so that refuseClose lets the window go.
    FIsClose = true;
    const QString id = ReceiveIDOfCaption(aButton->text());
    if (m_receive && m_receive->Active())
        m_receive->Locate(u"F_ID"_s, OleVariant(id));
    accept();
}

bool TManyReceiveAddConsumeChooseReceiveForm::refuseClose()
{
    if (FIsClose)
        return false;
    MsgBox(u"请选择相应手牌!"_s, MB::ICONINFORMATION);
    return true;
}

void TManyReceiveAddConsumeChooseReceiveForm::reject()
{
    if (!refuseClose())
        QDialog::reject();
}

void TManyReceiveAddConsumeChooseReceiveForm::closeEvent(QCloseEvent* aEvent)
{
    if (refuseClose())
        aEvent->ignore();
    else
        QDialog::closeEvent(aEvent);
}
