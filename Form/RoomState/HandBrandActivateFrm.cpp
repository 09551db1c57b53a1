/*
 * Issues or collects a hand tag from a swiped card or a typed number, on two tab pages that share
 * one set of result labels. A button click or Enter leads to run, which hands the text to
 * Activate. That finds the tag in the shared list, asks the server for the change and, when data
 * upload is on, writes a journal entry. The outcome comes back as a plain record that run copies
 * to the labels. The open page is remembered in an ini file between uses of the dialog.
 */
#include "HandBrandActivateFrm.h"

#include "GuardedConnect.h"
#include "HandBrandSwitchRoutines.h"
#include "IniSetting.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "journal/KivLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr IniSetting<IniKind::Integer> kHandBrandActivatePage{
    u"GridIni/HandBrandActivateForm.ini", u"THandBrandActivateForm",
    u"pcHandBrandActivate.ActivePageIndex", 0};

// The closing slash lets callers append a relative name such as GridIni directly.
QString hbaProgramFolder()
{
    return stationFolder() + u'/';
}

// Returns aField of the first tag whose aKeyField equals aKey exactly, case included. A list that
// is not loaded, an unknown key column and a key without a match all give empty text.
QString hbaTagField(const QString& aKeyField, const QString& aKey, const QString& aField)
{
    TClientDataSet* tags = CdsDataSet(&TCdsDSSM::cdsHandBrandByShop);
    // An empty key must stop here, or it would match the first tag whose key column is blank, such
    // as one without a card number.
    if (!tags || !tags->Active() || aKey.isEmpty() || !tags->FindField(aKeyField))
        return {};
    TClientDataSet walk;
    // The tag list is shared, so the walk uses a clone and leaves the shared cursor in place.
    walk.CloneCursor(tags, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        if (walk.FieldByName(aKeyField)->AsString() == aKey)
            return walk.FieldByName(aField)->AsString();
    }
    return {};
}

// The page is created without a parent, and addTab later makes the tab widget its owner. The edit
// and the button go back through the reference parameters into the form's members.
QWidget* hbaPage(QLineEdit*& oEdit, QPushButton*& oButton, const QString& aEditName,
                 const QString& aButtonName, const QString& aButton)
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(u"刷手牌"_s, page), 0, 0);
    oEdit = new QLineEdit(page);
    oEdit->setObjectName(aEditName);
    oEdit->setPlaceholderText(u"手牌卡号/手牌号"_s);
    oEdit->setToolTip(u"手牌卡号/手牌号"_s);
    grid->addWidget(oEdit, 0, 1);
    oButton = new QPushButton(aButton, page);
    oButton->setObjectName(aButtonName);
    grid->addWidget(oButton, 0, 2);
    return page;
}

} // namespace

QString THandBrandActivateLogic::FindHandBrandID(const QString& aText, QString& oShowID)
{
    const QString text = aText.trimmed();
    // The card number takes precedence: if 105 is the card of one tag and the show number of
    // another, the tag with card 105 is returned.
    QString id = hbaTagField(u"F_CARDID"_s, text, u"F_ID"_s);
    if (id.isEmpty())
        id = hbaTagField(u"F_SHOWID"_s, text, u"F_ID"_s);
    // Read back from the id, so a swiped card also yields the number to show. An empty id gives an
    // empty number.
    oShowID = hbaTagField(u"F_ID"_s, id, u"F_SHOWID"_s);
    return id;
}

THandBrandActivateResult THandBrandActivateLogic::Activate(const QString& aText, bool aOpen)
{
    THandBrandActivateResult r;
    const QString id = FindHandBrandID(aText, r.HandBrand);
    // Set before the server is asked, so that a refused change also shows which transition was
    // tried.
    r.Status = aOpen ? u"回收->发牌"_s : u"发牌->回收"_s;
    QString message;
    // A text that matches no tag still goes to the server, whose refusal says why.
    if (!SetHandBrandActivated(id, aOpen, message)) {
        // Leaves before the journal step, so a refused change writes no entry and Done keeps its
        // false default.
        r.Result = (aOpen ? u"发牌失败:"_s : u"回收失败:"_s) + message;
        return r;
    }
    if (gSystemParameter.IsDataUpLoad) {
        TKivLog::Start();
        TKivLog::CreateDataUploadLog(u"T_HANDBRAND"_s, id, aOpen ? u"手牌发牌"_s : u"手牌回收"_s,
                                     r.HandBrand);
        TKivLog::Commit();
    }
    r.Result = aOpen ? u"发牌成功"_s : u"回收成功"_s;
    r.Done = true;
    return r;
}

THandBrandActivateForm::THandBrandActivateForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"HandBrandActivateForm"_s);
    setWindowTitle(u"手牌发牌/回收"_s);
    auto* layout = new QVBoxLayout(this);
    pcHandBrandActivate = new QTabWidget(this);
    pcHandBrandActivate->setObjectName(u"pcHandBrandActivate"_s);
    QWidget* tsActivate = hbaPage(edtActivate, btnActivate, u"edtActivate"_s,
                                  u"btnActivate"_s, u"激活"_s);
    tsActivate->setObjectName(u"tsActivate"_s);
    QWidget* tsDeActivate = hbaPage(edtDeActivate, btnDeActivate, u"edtDeActivate"_s,
                                    u"btnDeActivate"_s, u"回收"_s);
    tsDeActivate->setObjectName(u"tsDeActivate"_s);
    pcHandBrandActivate->addTab(tsActivate, u"发牌"_s);
    pcHandBrandActivate->addTab(tsDeActivate, u"回收"_s);
    layout->addWidget(pcHandBrandActivate);
    auto* results = new QGridLayout;
    // Holds the addresses of the label members. The loop creates each label and stores it there,
    // which is why names and fonts are set only after it.
    const std::pair<QString, QLabel**> rows[] = {{u"手牌:"_s, &lblHandBrand},
                                                 {u"状态:"_s, &lblStatus},
                                                 {u"结果:"_s, &lblResult}};
    int row = 0;
    for (const auto& [title, label] : rows) {
        results->addWidget(new QLabel(title, this), row, 0);
        *label = new QLabel(this);
        results->addWidget(*label, row++, 1);
    }
    lblHandBrand->setObjectName(u"lblHandBrand"_s);
    lblStatus->setObjectName(u"lblStatus"_s);
    lblResult->setObjectName(u"lblResult"_s);
    QFont big = lblResult->font();
    big.setPointSize(14);
    big.setBold(true);
    for (QLabel* l : {lblHandBrand, lblStatus, lblResult})
        l->setFont(big);
    layout->addLayout(results);
    resize(420, 230);

    // Clamps the stored index to the two existing pages: a stored 5 opens page 1 and -1 opens page
    // 0.
    pcHandBrandActivate->setCurrentIndex(
        qBound(0, kHandBrandActivatePage.read(hbaProgramFolder()), 1));
    guardedConnect(btnActivate, &QPushButton::clicked, this,
                   &THandBrandActivateForm::btnActivateClick);
    guardedConnect(btnDeActivate, &QPushButton::clicked, this,
                   &THandBrandActivateForm::btnDeActivateClick);
    // Connected after the stored page is selected, so restoring it does not run the change
    // handler.
    guardedConnect(pcHandBrandActivate, &QTabWidget::currentChanged, this,
                   &THandBrandActivateForm::pcHandBrandActivateChange);
    edtActivate->installEventFilter(this);
    edtDeActivate->installEventFilter(this);
}

THandBrandActivateForm::~THandBrandActivateForm()
{
    // An exception leaving a destructor would end the program, so a failed write is swallowed
    // here. The tab widget can still be read, as the child widgets are deleted later, by the base
    // destructor.
    try {
        QDir().mkpath(hbaProgramFolder() + u"GridIni"_s);
        kHandBrandActivatePage.write(hbaProgramFolder(), pcHandBrandActivate->currentIndex());
    } catch (...) {
        // A read-only station folder keeps the last page; closing goes on.
    }
}

// The three labels serve both pages, so an issuing result would otherwise stand under the
// collecting page.
void THandBrandActivateForm::pcHandBrandActivateChange()
{
    lblHandBrand->clear();
    lblStatus->clear();
    lblResult->clear();
}

// Each show starts with both inputs empty and the cursor in the open page's edit, ready for a
// swipe.
void THandBrandActivateForm::showEvent(QShowEvent* aEvent)
{
    TBaseForm::showEvent(aEvent);
    edtActivate->clear();
    edtDeActivate->clear();
    (pcHandBrandActivate->currentIndex() == 0 ? edtActivate : edtDeActivate)->setFocus();
}

// Enter in either edit is handled in two halves: the press is swallowed and the release clicks the
// open page's button. Both return true to stop the event, while other keys go on to the base
// class.
bool THandBrandActivateForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aEvent->type() == QEvent::KeyRelease &&
        (aWatched == edtActivate || aWatched == edtDeActivate)) {
        const int key = static_cast<QKeyEvent*>(aEvent)->key();
        // Key_Return is the main key and Key_Enter the one on the keypad, so both are tested.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            (pcHandBrandActivate->currentIndex() == 0 ? btnActivate : btnDeActivate)->click();
            return true;
        }
    }
    // Enter must not close the dialog through its default button.
    if (aEvent->type() == QEvent::KeyPress &&
        (aWatched == edtActivate || aWatched == edtDeActivate)) {
        const int key = static_cast<QKeyEvent*>(aEvent)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return TBaseForm::eventFilter(aWatched, aEvent);
}

void THandBrandActivateForm::run(bool aOpen)
{
    QLineEdit* edit = aOpen ? edtActivate : edtDeActivate;
    const THandBrandActivateResult r = THandBrandActivateLogic::Activate(edit->text(), aOpen);
    lblHandBrand->setText(r.HandBrand);
    lblStatus->setText(r.Status);
    lblResult->setText(r.Result);
    // Emptied after success and failure alike, because the next swipe would otherwise be appended
    // to the old text. The labels keep the outcome.
    edit->clear();
    edit->setFocus();
}
