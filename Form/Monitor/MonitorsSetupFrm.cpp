/*
 * Builds the classic set-up window and the options box inside it, and moves their values between
 * the widgets and TAppInfo. Both classes keep their inputs in hashes under the setting's key, so
 * loading, saving and the outside accessors find a widget by the same text. Values come in through
 * TAppInfo's getters while the window is constructed and go back through its setters in Save, key
 * by key, stopping at the first number that does not parse. Preview may pass through Save first
 * and then opens either a replaced opener or the built-in preview window.
 */
#include "MonitorsSetupFrm.h"

#include "AppInfo.h"
#include "ControlRoutines.h"
#include "DesktopScreens.h"
#include "Exception.h"
#include "Log4Kiv.h"
#include "MessageBox.h"
#include "MonitorAssignment.h"
#include "SetMonitorFrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace monitorsSetupParts {

// A typed number of a setting; an empty or wrong text stops the saving at that key.
int settingNumber(const QString& aText, const QString& aKey)
{
    // Blanks around the number are dropped, so " 12 " gives 12. An empty text, "12a" or a value
    // beyond int leaves ok false and raises with the text and the key in the message.
    const QString text = aText.trimmed();
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok)
        throw EConvertError(u"'%1' 不是有效的整数 (%2)"_s.arg(text, aKey));
    return v;
}

// The key must be one that the box's constructor entered among its edits, because edit() gives
// null for an unknown key and the text is read from the result at once.
int optionNumber(const TCustomerDisplayOptionsBox& aBox, const QString& aKey)
{
    return settingNumber(aBox.edit(aKey)->text(), aKey);
}

// Hands out a reference to one shared function object, so what SetPreviewOpener assigns is what
// Preview calls. It starts empty, and an empty std::function tests false, which lets Preview go on
// to the built-in window.
std::function<void(QWidget*)>& previewOpener()
{
    static std::function<void(QWidget*)> opener;
    return opener;
}

} // namespace monitorsSetupParts

using namespace monitorsSetupParts;

// ---------------------------------------------------------------------------------------
// The customer display's options

TCustomerDisplayOptionsBox::TCustomerDisplayOptionsBox(QWidget* parent)
    : QGroupBox(u"结账客户屏"_s, parent)
{
    auto* g = new QGridLayout(this);
    // Files the check box under its setting key as well as placing it. load and save look it up by
    // that key, so a key changed here has to change there too.
    const auto check = [&](const QString& key, const QString& caption, int row, int col) {
        auto* c = new QCheckBox(caption, this);
        m_checks.insert(key, c);
        g->addWidget(c, row, col);
    };
    // One validator serves the number fields. The pattern keeps letters and signs out while typing
    // but accepts an empty field, which settingNumber then refuses on saving.
    const auto digits = new QRegularExpressionValidator(QRegularExpression(u"\\d*"_s), this);
    // Takes two grid columns, the caption at col and the field at col + 1, so fields sharing a row
    // start at 0, 2 and 4.
    const auto edit = [&](const QString& key, const QString& caption, int row, int col,
                          bool number) {
        g->addWidget(new QLabel(caption, this), row, col);
        auto* e = new QLineEdit(this);
        if (number)
            e->setValidator(digits);
        m_edits.insert(key, e);
        g->addWidget(e, row, col + 1);
    };
    check(u"IsShowCheckOut"_s, u"显示客户屏"_s, 0, 0);
    check(u"IsOnlyShowADByCheckOut"_s, u"客户屏只显示广告"_s, 0, 1);
    check(u"IsLockScreen"_s, u"锁屏"_s, 0, 2);
    edit(u"TitleByCheckOut"_s, u"标  题"_s, 1, 0, false);
    check(u"IsShowTitleByCheckOut"_s, u"显示标题"_s, 1, 2);
    auto* pictures = new QLabel(u"图片设置"_s, this);
    g->addWidget(pictures, 2, 0);
    edit(u"ImgTimerByCheckOut"_s, u"自动刷新(秒)"_s, 3, 0, true);
    edit(u"ImgWidthByCheckOut"_s, u"宽度(像素)"_s, 3, 2, true);
    edit(u"ImgHeightByCheckOut"_s, u"高度(像素)"_s, 3, 4, true);
    auto* rating = new QLabel(u"客户评价"_s, this);
    g->addWidget(rating, 4, 0);
    check(u"IsShowEffectByCheckOut"_s, u"结账时显示客户评价"_s, 5, 0);
    edit(u"EffectTimerByCheckOut"_s, u"关闭评价(秒)"_s, 5, 1, true);
    edit(u"BtnEffectWidthByCheckOut"_s, u"按钮宽度(像素)"_s, 6, 0, true);
    edit(u"BtnEffectHeightByCheckOut"_s, u"按钮高度(像素)"_s, 6, 2, true);
    check(u"IsViewClientBirthday"_s, u"显示客户生日滚动信息"_s, 7, 0);
    // Has no caption label, so it does not go through edit() and is entered in the hash by hand;
    // it spans columns 1 to 4.
    auto* greeting = new QLineEdit(this);
    m_edits.insert(u"ClientBirthdayInfo"_s, greeting);
    g->addWidget(greeting, 7, 1, 1, 4);
}

// Each key used here has to be in the hashes, since a missing one would give a null widget.
// Numbers become plain decimal text, which settingNumber can read back.
void TCustomerDisplayOptionsBox::load(const TAppInfo& i)
{
    m_checks.value(u"IsShowCheckOut"_s)->setChecked(i.IsShowCheckOut());
    m_checks.value(u"IsOnlyShowADByCheckOut"_s)->setChecked(i.IsOnlyShowADByCheckOut());
    m_checks.value(u"IsLockScreen"_s)->setChecked(i.IsLockScreen());
    m_checks.value(u"IsShowTitleByCheckOut"_s)->setChecked(i.IsShowTitleByCheckOut());
    m_checks.value(u"IsShowEffectByCheckOut"_s)->setChecked(i.IsShowEffectByCheckOut());
    m_checks.value(u"IsViewClientBirthday"_s)->setChecked(i.IsViewClientBirthday());
    m_edits.value(u"TitleByCheckOut"_s)->setText(i.TitleByCheckOut());
    m_edits.value(u"ImgTimerByCheckOut"_s)->setText(QString::number(i.ImgTimerByCheckOut()));
    m_edits.value(u"ImgWidthByCheckOut"_s)->setText(QString::number(i.ImgWidthByCheckOut()));
    m_edits.value(u"ImgHeightByCheckOut"_s)->setText(QString::number(i.ImgHeightByCheckOut()));
    m_edits.value(u"EffectTimerByCheckOut"_s)->setText(QString::number(i.EffectTimerByCheckOut()));
    m_edits.value(u"BtnEffectWidthByCheckOut"_s)
        ->setText(QString::number(i.BtnEffectWidthByCheckOut()));
    m_edits.value(u"BtnEffectHeightByCheckOut"_s)
        ->setText(QString::number(i.BtnEffectHeightByCheckOut()));
    m_edits.value(u"ClientBirthdayInfo"_s)->setText(i.ClientBirthdayInfo());
}

// Hands the values over one at a time, without checking the numbers beforehand. An empty
// "ImgWidthByCheckOut", for instance, raises after the lock, the display and advertising switches,
// the title with its switch and the picture timer have been set; the picture height, rating and
// birthday keys are then not reached.
void TCustomerDisplayOptionsBox::save(const TAppInfo& i) const
{
    const auto on = [this](const QString& k) { return m_checks.value(k)->isChecked(); };
    i.setIsLockScreen(on(u"IsLockScreen"_s));
    i.setIsShowCheckOut(on(u"IsShowCheckOut"_s));
    i.setIsOnlyShowADByCheckOut(on(u"IsOnlyShowADByCheckOut"_s));
    i.setTitleByCheckOut(m_edits.value(u"TitleByCheckOut"_s)->text());
    i.setIsShowTitleByCheckOut(on(u"IsShowTitleByCheckOut"_s));
    i.setImgTimerByCheckOut(optionNumber(*this, u"ImgTimerByCheckOut"_s));
    i.setImgWidthByCheckOut(optionNumber(*this, u"ImgWidthByCheckOut"_s));
    i.setImgHeightByCheckOut(optionNumber(*this, u"ImgHeightByCheckOut"_s));
    i.setIsShowEffectByCheckOut(on(u"IsShowEffectByCheckOut"_s));
    i.setEffectTimerByCheckOut(optionNumber(*this, u"EffectTimerByCheckOut"_s));
    i.setBtnEffectWidthByCheckOut(optionNumber(*this, u"BtnEffectWidthByCheckOut"_s));
    i.setBtnEffectHeightByCheckOut(optionNumber(*this, u"BtnEffectHeightByCheckOut"_s));
    i.setIsViewClientBirthday(on(u"IsViewClientBirthday"_s));
    i.setClientBirthdayInfo(m_edits.value(u"ClientBirthdayInfo"_s)->text());
}

// ---------------------------------------------------------------------------------------
// The classic set-up

TMonitorsSetupForm::TMonitorsSetupForm(QWidget* parent)
    : TBaseForm(parent), m_appPath(TMonitorFormsFromSetup::ProgramFolder())
{
    setObjectName(u"MonitorsSetupForm"_s);
    setWindowTitle(u"扩展屏设置"_s);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    // The lists number monitors from 0: two screens give "0" and "1". Without a screen the lists
    // stay empty, and Save stops at the first monitor key.
    const int monitors = int(TDesktopScreens::Screens().size());
    QStringList numbers;
    for (int i = 0; i < monitors; ++i)
        numbers << QString::number(i);
    // Makes one monitor list and files it under its setting key, for the loading below, for Save
    // and for MonitorChoice.
    const auto monitorBox = [&](const QString& aKey) {
        auto* c = new QComboBox(this);
        c->addItems(numbers);
        m_monitors.insert(aKey, c);
        return c;
    };
    m_options = new TCustomerDisplayOptionsBox(this);
    auto* checkoutRow = new QHBoxLayout;
    checkoutRow->addWidget(new QLabel(u"监视器"_s, this));
    checkoutRow->addWidget(monitorBox(u"MonitorByCheckOut"_s));
    checkoutRow->addStretch();
    layout->addLayout(checkoutRow);
    layout->addWidget(m_options);
    const struct
    {
        QString group;
        QString key;
    } groups[] = {{u"房态客户屏"_s, u"RoomState"_s},
                  {u"茶水扩展屏"_s, u"TeaState"_s},
                  {u"PK扩展屏"_s, u"PKState"_s}};
    for (const auto& grp : groups) {
        auto* box = new QGroupBox(grp.group, this);
        auto* g = new QGridLayout(box);
        // Two slots for each kind of screen. The first has no suffix in its keys and the second
        // ends in "1", so the row labelled 2 of "RoomState" belongs to "MonitorByRoomState1" and
        // "IsShowMonitorByRoomState1".
        for (int i = 0; i < 2; ++i) {
            const QString suffix = i == 0 ? QString() : u"1"_s;
            g->addWidget(new QLabel(u"监视器%1"_s.arg(i + 1), box), i, 0);
            QComboBox* c = monitorBox(u"MonitorBy"_s + grp.key + suffix);
            c->setParent(box);
            g->addWidget(c, i, 1);
            auto* show = new QCheckBox(u"显示"_s, box);
            m_shows.insert(u"IsShowMonitorBy"_s + grp.key + suffix, show);
            // clicked comes from the user and not from setChecked, so loading the stored switches
            // further down leaves m_isChecked false.
            connect(show, &QCheckBox::clicked, this, [this] { m_isChecked = true; });
            g->addWidget(show, i, 2);
        }
        layout->addWidget(box);
    }
    pnlTip = new QFrame(this);
    auto* tipLayout = new QHBoxLayout(pnlTip);
    tipLayout->addWidget(new QLabel(u"恭喜,保存成功"_s, pnlTip));
    pnlTip->hide();
    layout->addWidget(pnlTip);
    auto* buttons = new QHBoxLayout;
    btnSave = new QPushButton(u"保存(&S)"_s, this);
    auto* back = new QPushButton(u"返回(&R)"_s, this);
    auto* preview = new QPushButton(u"预览扩展屏"_s, this);
    buttons->addStretch();
    buttons->addWidget(preview);
    buttons->addWidget(btnSave);
    buttons->addWidget(back);
    layout->addLayout(buttons);
    connect(btnSave, &QPushButton::clicked, this, [this] { Save(); });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    connect(preview, &QPushButton::clicked, this, [this] { Preview(); });

    // Loading has to follow the building, because it looks the widgets up in the hashes filled
    // above.
    const TAppInfo info(m_appPath);
    m_options->load(info);
    const QHash<QString, int> indexes{{u"MonitorByCheckOut"_s, info.MonitorByCheckOut()},
                                      {u"MonitorByRoomState"_s, info.MonitorByRoomState()},
                                      {u"MonitorByRoomState1"_s, info.MonitorByRoomState1()},
                                      {u"MonitorByTeaState"_s, info.MonitorByTeaState()},
                                      {u"MonitorByTeaState1"_s, info.MonitorByTeaState1()},
                                      {u"MonitorByPKState"_s, info.MonitorByPKState()},
                                      {u"MonitorByPKState1"_s, info.MonitorByPKState1()}};
    // On a list that is not editable, setCurrentText selects a matching entry or changes nothing:
    // a stored 3 with two screens leaves the box at "0".
    for (auto it = indexes.begin(); it != indexes.end(); ++it)
        m_monitors.value(it.key())->setCurrentText(QString::number(it.value()));
    m_shows.value(u"IsShowMonitorByRoomState"_s)->setChecked(info.IsShowMonitorByRoomState());
    m_shows.value(u"IsShowMonitorByRoomState1"_s)->setChecked(info.IsShowMonitorByRoomState1());
    m_shows.value(u"IsShowMonitorByTeaState"_s)->setChecked(info.IsShowMonitorByTeaState());
    m_shows.value(u"IsShowMonitorByTeaState1"_s)->setChecked(info.IsShowMonitorByTeaState1());
    m_shows.value(u"IsShowMonitorByPKState"_s)->setChecked(info.IsShowMonitorByPKState());
    m_shows.value(u"IsShowMonitorByPKState1"_s)->setChecked(info.IsShowMonitorByPKState1());
}

// Writes the monitor choices and switches, then the options box. A std::exception raised on the
// way ends in the one handler, which shows the message and makes the result false; keys set before
// that point are not taken back.
bool TMonitorsSetupForm::Save()
{
    // Off while writing and while the message box is open, so a second click cannot start another
    // save; it is switched on again after success and failure alike.
    btnSave->setEnabled(false);
    bool ok = true;
    try {
        const TAppInfo i(m_appPath);
        // Reads the selected text and not the position, so an empty list raises here with the key
        // in the message.
        const auto index = [this](const QString& k) {
            return settingNumber(m_monitors.value(k)->currentText(), k);
        };
        const auto on = [this](const QString& k) { return m_shows.value(k)->isChecked(); };
        const auto opt = [this](const QString& k) { return m_options->check(k)->isChecked(); };
        i.setIsShowCheckOut(opt(u"IsShowCheckOut"_s));
        i.setIsOnlyShowADByCheckOut(opt(u"IsOnlyShowADByCheckOut"_s));
        i.setMonitorByCheckOut(index(u"MonitorByCheckOut"_s));
        i.setMonitorByRoomState(index(u"MonitorByRoomState"_s));
        i.setMonitorByRoomState1(index(u"MonitorByRoomState1"_s));
        i.setIsShowMonitorByRoomState(on(u"IsShowMonitorByRoomState"_s));
        i.setIsShowMonitorByRoomState1(on(u"IsShowMonitorByRoomState1"_s));
        i.setMonitorByTeaState(index(u"MonitorByTeaState"_s));
        i.setMonitorByTeaState1(index(u"MonitorByTeaState1"_s));
        i.setIsShowMonitorByTeaState(on(u"IsShowMonitorByTeaState"_s));
        i.setIsShowMonitorByTeaState1(on(u"IsShowMonitorByTeaState1"_s));
        i.setMonitorByPKState(index(u"MonitorByPKState"_s));
        i.setMonitorByPKState1(index(u"MonitorByPKState1"_s));
        i.setIsShowMonitorByPKState(on(u"IsShowMonitorByPKState"_s));
        i.setIsShowMonitorByPKState1(on(u"IsShowMonitorByPKState1"_s));
        // Comes after the monitor keys, which are therefore already set when an empty number field
        // stops the options.
        m_options->save(i);
        FlashSavedTip(pnlTip, Qt::red, 1000);
    } catch (const std::exception& e) {
        ok = false;
        MsgBox(u"保存发生异常 请检查文件属性是否是只读"_s + exceptionMessage(e), msgBoxCaption(),
               MB::ICONINFORMATION);
    }
    btnSave->setEnabled(true);
    return ok;
}

// Gives up when the save fails, as Save has already shown the reason. Without a click on a "显示"
// box nothing is saved, and the preview opens on the stored settings.
void TMonitorsSetupForm::Preview()
{
    if (m_isChecked && !Save())
        return;
    if (previewOpener()) {
        previewOpener()(this);
        return;
    }
    // exec blocks until the preview is closed, so a local object lives long enough.
    TSetMonitorForm preview(this);
    preview.exec();
}

// Applies to each window of this class in the program; passing an empty function brings the
// built-in preview back.
void TMonitorsSetupForm::SetPreviewOpener(std::function<void(QWidget*)> aOpener)
{
    previewOpener() = std::move(aOpener);
}
