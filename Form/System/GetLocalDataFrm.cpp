/*
 * Shows a small status window while the station's data is downloaded by GetLocalData, which runs
 * on the calling thread. RunGetLocalData creates the window, publishes it in the global pointer,
 * shows it if asked and calls GetData, which turns each progress text into a repaint of the label.
 * An exception from the download passes through both functions, and the window is still freed.
 */
#include "GetLocalDataFrm.h"

#include "GuardedConnect.h"
#include "datamodules/SharedMemoryDataUnt.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

TGetLocalDataForm* GetLocalDataForm = nullptr;

TGetLocalDataForm::TGetLocalDataForm(QWidget* parent, const QString& aAppPath)
    : TBaseForm(parent), m_appPath(aAppPath)
{
    setObjectName(u"GetLocalDataForm"_s);
    setWindowTitle(u"下载数据"_s);
    SetOriginCaption(windowTitle());
    // CustomizeWindowHint drops the default title bar buttons; with only the title and minimise
    // hints added, there is no close button during the download.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinimizeButtonHint);
    setFixedSize(437, 146);

    lblInfo = new QLabel(u"请操作!!"_s, this);
    lblInfo->setObjectName(u"lblInfo"_s);
    lblInfo->setAlignment(Qt::AlignCenter);
    QFont big = font();
    big.setPixelSize(21);
    lblInfo->setFont(big);

    // A range of nothing makes the bar run on its own: the steps have no known length.
    pbMain = new QProgressBar(this);
    pbMain->setObjectName(u"pbMain"_s);
    pbMain->setRange(0, 0);
    pbMain->setTextVisible(false);

    bbtnGetData = new QPushButton(u"下载数据"_s, this);
    bbtnGetData->setObjectName(u"bbtnGetData"_s);
    bbtnGetData->hide();
    // The button's download reports its failure here; RunGetLocalData passes it on instead.
    guardedConnect(bbtnGetData, &QPushButton::clicked, this, &TGetLocalDataForm::GetData);
    bbtnReturn = new QPushButton(u"返回(&R)"_s, this);
    bbtnReturn->setObjectName(u"bbtnReturn"_s);
    bbtnReturn->hide();
    connect(bbtnReturn, &QPushButton::clicked, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(lblInfo, 1);
    layout->addWidget(pbMain);

    // The window has its fixed size by now, so its centre is known: (218, 72) for 437 by 146. Over
    // an owner of 1000 by 800 at the screen's origin, centre (499, 399), it moves to (281, 327).
    if (QWidget* owner = parentWidget()) {
        move(owner->mapToGlobal(owner->rect().center()) - rect().center());
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

void TGetLocalDataForm::GetData()
{
    GetLocalData(
        [this](const QString& aText) {
            lblInfo->setText(aText);
            // The download keeps this thread busy, so without this call the new text would not be
            // painted until the end.
            QCoreApplication::processEvents();
        },
        m_appPath);
    // Reached only when the download returns normally; an exception skips it.
    close();
}

void RunGetLocalData(QWidget* aOwner, bool aShow, const QString& aAppPath)
{
    auto form = std::make_unique<TGetLocalDataForm>(aOwner, aAppPath);
    GetLocalDataForm = form.get();
    // Declared after the window, so destroyed before it: the global is null again before the
    // window goes, on an exception too.
    struct ClearGlobal
    {
        ~ClearGlobal() { GetLocalDataForm = nullptr; }
    } clear;
    if (aShow) {
        form->show();
        QCoreApplication::processEvents();
    }
    form->GetData();
}
