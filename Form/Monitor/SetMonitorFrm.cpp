/*
 * Builds a dialog in which the operator picks an extension screen and sees it embedded in a scroll
 * area at a chosen size. The constructor fills the list and m_indexes in step; picking an entry
 * sets FMonitorIndex and MonitorName, on which AutoSize and CustomSize rely. Both work out a size
 * and hand it to prepare, which checks the monitor, closes the earlier preview, gets the screen
 * from TExtensionScreenGateway and reparents it. A choice must come first: while MonitorName is
 * empty, prepare refuses with a message.
 */
#include "SetMonitorFrm.h"

#include "AppInfo.h"
#include "DesktopScreens.h"
#include "ExtensionScreenGateway.h"
#include "MessageBox.h"
#include "MonitorAssignment.h"
#include "ParameterRecord.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TSetMonitorForm::TSetMonitorForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"SetMonitorForm"_s);
    setWindowTitle(u"扩展屏设置界面"_s);
    QFont f(u"宋体"_s);
    f.setPixelSize(13);
    setFont(f);
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    layout->addLayout(left);
    auto* choose = new QGroupBox(u"需要调整的扩展屏"_s, this);
    auto* cg = new QGridLayout(choose);
    cbMonitorType = new QComboBox(choose);
    cg->addWidget(cbMonitorType, 0, 0, 1, 3);
    auto* autoSize = new QPushButton(u"自动获取"_s, choose);
    auto* custom = new QPushButton(u"自定义"_s, choose);
    auto* save = new QPushButton(u"保存设置"_s, choose);
    cg->addWidget(autoSize, 1, 0);
    cg->addWidget(custom, 1, 1);
    cg->addWidget(save, 1, 2);
    lblResolutionCaption = new QLabel(u"分辨率"_s, choose);
    lblResolution = new QLabel(choose);
    lblResolution->setStyleSheet(u"color: red;"_s);
    lblResolutionCaption->hide();
    cg->addWidget(lblResolutionCaption, 2, 0);
    cg->addWidget(lblResolution, 2, 1, 1, 2);
    left->addWidget(choose);
    grpCustom = new QGroupBox(u"屏幕分辨率设置"_s, this);
    auto* gg = new QGridLayout(grpCustom);
    // The pattern lets an empty field through, and a number too long for an int reads as 0, so
    // CustomSize still has to test for both.
    auto* digits = new QRegularExpressionValidator(QRegularExpression(u"\\d*"_s), this);
    edtWidth = new QLineEdit(u"0"_s, grpCustom);
    edtHeight = new QLineEdit(u"0"_s, grpCustom);
    edtWidth->setValidator(digits);
    edtHeight->setValidator(digits);
    gg->addWidget(new QLabel(u"宽度"_s, grpCustom), 0, 0);
    gg->addWidget(edtWidth, 0, 1);
    gg->addWidget(new QLabel(u"长度"_s, grpCustom), 1, 0);
    gg->addWidget(edtHeight, 1, 1);
    auto* ok = new QPushButton(u"确定"_s, grpCustom);
    gg->addWidget(ok, 2, 1);
    grpCustom->hide();
    left->addWidget(grpCustom);
    left->addStretch();
    m_area = new QScrollArea(this);
    // The embedded screen keeps the size prepare gives it; a resizable area would stretch it to
    // the viewport and spoil the preview.
    m_area->setWidgetResizable(false);
    layout->addWidget(m_area, 1);

    connect(cbMonitorType, &QComboBox::currentIndexChanged, this,
            [this](int i) { ChooseScreen(i); });
    connect(autoSize, &QPushButton::clicked, this, [this] { AutoSize(); });
    connect(custom, &QPushButton::clicked, this, [this] {
        grpCustom->show();
        edtWidth->setFocus();
        edtWidth->selectAll();
    });
    connect(ok, &QPushButton::clicked, this, [this] { CustomSize(); });
    connect(save, &QPushButton::clicked, this, [this] { SaveClick(); });

    // The screens to look at: all four in monitor-manager mode, else those switched on.
    const bool managed = gShopWorkerQueueParameter.IsUseMonitorManager;
    const TAppInfo info(TMonitorFormsFromSetup::ProgramFolder());
    const struct
    {
        QString caption;
        bool on;
        int monitor;
    } screens[] = {
        {TExtensionScreenGateway::RoomScreenCaption(2), info.IsShowMonitorByRoomState(),
         info.MonitorByRoomState()},
        {TExtensionScreenGateway::RoomScreenCaption(3), info.IsShowMonitorByRoomState1(),
         info.MonitorByRoomState1()},
        {u"茶水扩展屏 (二)"_s, info.IsShowMonitorByTeaState(), info.MonitorByTeaState()},
        {u"茶水扩展屏 (三)"_s, info.IsShowMonitorByTeaState1(), info.MonitorByTeaState1()}};
    // Adding the first item to an empty combo box makes it current and would call ChooseScreen.
    // With signals blocked and the index put back to -1, nothing counts as chosen until the user
    // picks an entry.
    cbMonitorType->blockSignals(true);
    for (const auto& s : screens)
        if (managed || s.on) {
            cbMonitorType->addItem(s.caption);
            // Grows in step with the combo box, so one list index serves both. In monitor-manager
            // mode the entry is previewed against monitor 0.
            m_indexes << (managed ? 0 : s.monitor);
        }
    cbMonitorType->setCurrentIndex(-1);
    cbMonitorType->blockSignals(false);
    resize(1200, 700);
}

TSetMonitorForm::~TSetMonitorForm()
{
    if (m_previewed)
        m_previewed->close();
}

void TSetMonitorForm::ChooseScreen(int aIndex)
{
    // An index of -1 gives monitor 0 but an empty name, and the empty name is what makes prepare
    // refuse.
    FMonitorIndex = aIndex >= 0 && aIndex < m_indexes.size() ? m_indexes[aIndex] : 0;
    MonitorName = aIndex >= 0 ? cbMonitorType->itemText(aIndex) : QString();
}

bool TSetMonitorForm::prepare(const QSize& aSize)
{
    const QList<QRect> monitors = TDesktopScreens::Screens();
    if (FMonitorIndex < 0 || FMonitorIndex >= monitors.size() || MonitorName.isEmpty()) {
        MsgBox(u"扩展屏不存在，或未打开！请检查！"_s, msgBoxCaption(), MB::ICONINFORMATION);
        return false;
    }
    if (m_previewed)
        m_previewed->close();
    QWidget* w = nullptr;
    // The two room-state captions are tried first; a name that matches neither is taken as a tea
    // screen's caption.
    for (int slot = 2; slot <= 3 && !w; ++slot)
        if (MonitorName == TExtensionScreenGateway::RoomScreenCaption(slot))
            w = TExtensionScreenGateway::OpenRoomStateScreen(this, slot, FMonitorIndex);
    if (!w)
        w = TExtensionScreenGateway::OpenScreen(TExtensionScreenGateway::Screen::Tea, this,
                                                MonitorName, FMonitorIndex);
    if (!w)
        return false;
    // Shown inside this window at the monitor's size, not on the monitor.
    w->setParent(m_area);
    // Drops the window type and frame hints a screen may carry, so that the scroll area can hold
    // it as a plain child.
    w->setWindowFlags(Qt::Widget);
    m_area->setWidget(w);
    w->resize(aSize);
    w->show();
    m_previewed = w;
    lblResolutionCaption->show();
    lblResolution->setText(QString::number(aSize.width()) + u'x' + QString::number(aSize.height()));
    return true;
}

bool TSetMonitorForm::AutoSize()
{
    const QList<QRect> monitors = TDesktopScreens::Screens();
    // An index without a monitor yields an invalid size, which is not used: prepare makes the same
    // range check first and shows the message.
    const QSize size = FMonitorIndex >= 0 && FMonitorIndex < monitors.size()
                           ? monitors[FMonitorIndex].size()
                           : QSize();
    return prepare(size);
}

bool TSetMonitorForm::CustomSize()
{
    const int w = edtWidth->text().toInt();
    const int h = edtHeight->text().toInt();
    if (edtWidth->text().isEmpty() || edtHeight->text().isEmpty() || w <= 0 || h <= 0)
        return false;
    return prepare(QSize(w, h));
}

void TSetMonitorForm::SaveClick()
{
    MsgBox(u"保存扩展屏设置成功，需退出程序重新登录！"_s, msgBoxCaption(), MB::ICONINFORMATION);
    accept();
}

QString TSetMonitorForm::ResolutionText() const
{
    return lblResolution->text();
}
