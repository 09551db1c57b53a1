/*
 * Converts tile colours and fonts and keeps a station's tile style in an ini file. Loading starts
 * from the built-in defaults and passes the current value to the reader as the fallback, so a
 * missing key changes nothing. Colours pass through 24-bit numbers with blue in the high byte,
 * written to the file as hex text. Load and save walk the same name tables and switch table, which
 * keeps the two in step.
 */
#include "RoomTileStyle.h"

#include "IniFile.h"

#include <QDir>

using namespace Qt::StringLiterals;

// The lowest byte is red and the third is blue: 0x4080FF gives red 255, green 128 and blue 64.
// Bits above the third byte are ignored.
QColor colorFromTColor(quint32 aBgr)
{
    return QColor(int(aBgr & 0xFF), int((aBgr >> 8) & 0xFF), int((aBgr >> 16) & 0xFF));
}

// Inverse of colorFromTColor. Alpha is dropped, so a translucent colour comes back opaque.
quint32 tColorFromColor(const QColor& aColor)
{
    return quint32(aColor.red()) | (quint32(aColor.green()) << 8) | (quint32(aColor.blue()) << 16);
}

QFont tileFont(const QString& aFamily, int aPixelHeight, bool aBold)
{
    QFont f(aFamily);
    // Qt refuses a pixel size of zero or less, so a stored height of 0 or -5 becomes 1.
    f.setPixelSize(qMax(1, aPixelHeight));
    f.setBold(aBold);
    return f;
}

namespace {

// The TColor names the setup's defaults are given in.
const QColor kTileWhite = colorFromTColor(0xFFFFFF);
const QColor kTileGray = colorFromTColor(0x808080);
const QColor kTileYellow = colorFromTColor(0x00FFFF);
const QColor kTileBlue = colorFromTColor(0xFF0000);

// aNumberColor goes to the room number and the amount, aStateColor to the state text. Join and
// Awoke get the same blue and yellow whatever the sample.
TRoomTileStyle::SampleStyle tileSample(const QColor& aBack, const QColor& aNumberColor,
                                       const QColor& aStateColor, const QString& aCaption)
{
    TRoomTileStyle::SampleStyle s;
    s.back = aBack;
    // 18, 10 and 14 points are stored as 24, 13 and 19 pixels.
    s.texts[TRoomTileStyle::RoomID] = {tileFont(u"Arial"_s, 24, true), aNumberColor};
    s.texts[TRoomTileStyle::Amount] = {tileFont(u"Arial"_s, 13, false), aNumberColor};
    s.texts[TRoomTileStyle::State] = {tileFont(u"隶书"_s, 19, true), aStateColor};
    s.texts[TRoomTileStyle::Join] = {tileFont(u"Arial"_s, 19, false), kTileBlue};
    s.texts[TRoomTileStyle::Awoke] = {tileFont(u"Arial"_s, 19, false), kTileYellow};
    s.stateCaption = aCaption;
    return s;
}

// Indexed by TRoomTileStyle::Sample, so the order must follow the enum. The names are also the ini
// sections: renaming one loses the settings already stored under it.
const char16_t* const rtsSampleNames[] = {u"Free",   u"CheckIn",  u"Do",
                                          u"Select", u"Checkout", u"Finish"};
// Indexed by FontKind in the same way and used as key prefixes: Amount leads to AmountFont,
// AmountHeight, AmountBold and AmountColor.
const char16_t* const rtsKindNames[] = {u"RoomID", u"Amount", u"State", u"Join", u"Awoke"};

QString rtsColorText(const QColor& c)
{
    // Pads to six digits, so 0x00D7FF is written as $00D7FF.
    return u"$%1"_s.arg(qulonglong(tColorFromColor(c)), 6, 16, QChar(u'0')).toUpper();
}

QColor rtsReadColor(const TIniFile& ini, const QString& section, const QString& key,
                    const QColor& def)
{
    // Text that does not convert to an integer leaves def in force. The mask keeps the low 24
    // bits: -1 would become 0xFFFFFF, white.
    const std::optional<int> v = TIniFile::toInteger(ini.ReadString(section, key, QString()));
    return v ? colorFromTColor(quint32(*v) & 0xFFFFFF) : def;
}

// t is both fallback and result, so it must hold the default style on entry. A missing key keeps
// that one property while the other three are still read.
void rtsReadText(const TIniFile& ini, const QString& section, const QString& prefix,
                 TRoomTileStyle::TextStyle& t)
{
    const QString family = ini.ReadString(section, prefix + u"Font"_s, t.font.family());
    const int height = ini.ReadInteger(section, prefix + u"Height"_s, t.font.pixelSize());
    const bool bold = ini.ReadBool(section, prefix + u"Bold"_s, t.font.bold());
    t.font = tileFont(family, height, bold);
    t.color = rtsReadColor(ini, section, prefix + u"Color"_s, t.color);
}

void rtsWriteText(const TIniFile& ini, const QString& section, const QString& prefix,
                  const TRoomTileStyle::TextStyle& t)
{
    ini.WriteString(section, prefix + u"Font"_s, t.font.family());
    ini.WriteInteger(section, prefix + u"Height"_s, t.font.pixelSize());
    ini.WriteBool(section, prefix + u"Bold"_s, t.font.bold());
    ini.WriteString(section, prefix + u"Color"_s, rtsColorText(t.color));
}

// Ties an ini key to a bool member through a member pointer, so one new row in kTileSwitches makes
// both load and save handle a further switch.
struct TileSwitch
{
    const char16_t* key;
    bool TRoomTileStyle::*member;
};
const TileSwitch kTileSwitches[] = {
    {u"cbRefresh", &TRoomTileStyle::autoRefresh},
    {u"chkRoomCall", &TRoomTileStyle::roomCall},
    {u"cbIsShowRoomType", &TRoomTileStyle::showRoomType},
    {u"chkShowWaitNamedID", &TRoomTileStyle::showWaitNamedID},
    {u"chkVancacy", &TRoomTileStyle::vancacy},
    {u"cbShowPrepayState", &TRoomTileStyle::showPrepayState},
    {u"chkStateHintForm", &TRoomTileStyle::stateHintForm},
    {u"cbOpenBroadCast", &TRoomTileStyle::openBroadCast},
};

} // namespace

QString TRoomTileStyle::fileName()
{
    return u"GridIni/RoomStateFrom.Ini"_s;
}

// Sets the per-state samples, the worker font and the extra colours. Tile size, top height,
// refresh text and switches come from the member initialisers of the struct.
TRoomTileStyle TRoomTileStyle::defaults()
{
    TRoomTileStyle s;
    s.samples[Free] = tileSample(kTileWhite, kTileGray, kTileGray, u"空闲"_s);
    s.samples[CheckIn] =
        tileSample(colorFromTColor(0x408000), kTileWhite, colorFromTColor(0x00FF00), u"使用中"_s);
    s.samples[Do] = tileSample(colorFromTColor(0x21279E), kTileWhite, kTileWhite, u"未点单"_s);
    s.samples[Select] =
        tileSample(colorFromTColor(0xC0C0C0), kTileWhite, colorFromTColor(0xFFFF00), u"使用中"_s);
    s.samples[Checkout] =
        tileSample(colorFromTColor(0x808000), kTileWhite, colorFromTColor(0x000080), u"已结账"_s);
    s.samples[Finish] = tileSample(colorFromTColor(0x008080), kTileWhite, kTileBlue, u"已完成"_s);
    s.namedWorker = {tileFont(u"宋体"_s, 11, true), colorFromTColor(0x800080)};
    s.roomCallColor1 = colorFromTColor(0x4080FF);
    s.roomCallColor2 = colorFromTColor(0xFF00FF);
    s.roomStatePlusColor = colorFromTColor(0x00D7FF);
    return s;
}

TRoomTileStyle TRoomTileStyle::load(const QString& aFolder)
{
    TRoomTileStyle s = defaults();
    const TIniFile ini(aFolder + fileName());
    for (int i = 0; i < SampleCount; ++i) {
        const QString section = QString::fromUtf16(rtsSampleNames[i]);
        SampleStyle& sample = s.samples[size_t(i)];
        sample.back = rtsReadColor(ini, section, u"Color"_s, sample.back);
        for (int k = 0; k < FontKindCount; ++k)
            rtsReadText(ini, section, QString::fromUtf16(rtsKindNames[k]), sample.texts[size_t(k)]);
        // The selected sample's caption is not a stored setting.
        if (i != Select)
            sample.stateCaption = ini.ReadString(section, u"StateCaption"_s, sample.stateCaption);
    }
    rtsReadText(ini, u"Other"_s, u"NamedWorker"_s, s.namedWorker);
    s.roomCallColor1 = rtsReadColor(ini, u"Other"_s, u"RoomCallColor1"_s, s.roomCallColor1);
    s.roomCallColor2 = rtsReadColor(ini, u"Other"_s, u"RoomCallColor2"_s, s.roomCallColor2);
    s.roomStatePlusColor = rtsReadColor(ini, u"Other"_s, u"RoomStatePlus"_s, s.roomStatePlusColor);
    // A stored width or height below 20 is raised to 20, so a 0 in the file cannot make the tiles
    // vanish.
    s.tileSize = QSize(qMax(20, ini.ReadInteger(u"Other"_s, u"FreeWidth"_s, s.tileSize.width())),
                       qMax(20, ini.ReadInteger(u"Other"_s, u"FreeHeight"_s, s.tileSize.height())));
    s.topHeight = ini.ReadInteger(u"Other"_s, u"TopHeight"_s, s.topHeight);
    for (const TileSwitch& sw : kTileSwitches)
        s.*sw.member = ini.ReadBool(u"Switch"_s, QString::fromUtf16(sw.key), s.*sw.member);
    // Kept as raw text. refreshInterval judges the range when asked, so an out-of-range entry
    // survives a load and a save unchanged.
    s.refreshSeconds = ini.ReadString(u"Switch"_s, u"edtSecond"_s, s.refreshSeconds);
    return s;
}

void TRoomTileStyle::save(const QString& aFolder) const
{
    // The ini file lives in a subfolder, which has to exist before the first write.
    QDir().mkpath(aFolder + u"GridIni"_s);
    const TIniFile ini(aFolder + fileName());
    for (int i = 0; i < SampleCount; ++i) {
        const QString section = QString::fromUtf16(rtsSampleNames[i]);
        const SampleStyle& sample = samples[size_t(i)];
        ini.WriteString(section, u"Color"_s, rtsColorText(sample.back));
        for (int k = 0; k < FontKindCount; ++k)
            rtsWriteText(ini, section, QString::fromUtf16(rtsKindNames[k]),
                         sample.texts[size_t(k)]);
        if (i != Select)
            ini.WriteString(section, u"StateCaption"_s, sample.stateCaption);
    }
    rtsWriteText(ini, u"Other"_s, u"NamedWorker"_s, namedWorker);
    ini.WriteString(u"Other"_s, u"RoomCallColor1"_s, rtsColorText(roomCallColor1));
    ini.WriteString(u"Other"_s, u"RoomCallColor2"_s, rtsColorText(roomCallColor2));
    ini.WriteString(u"Other"_s, u"RoomStatePlus"_s, rtsColorText(roomStatePlusColor));
    ini.WriteInteger(u"Other"_s, u"FreeWidth"_s, tileSize.width());
    ini.WriteInteger(u"Other"_s, u"FreeHeight"_s, tileSize.height());
    ini.WriteInteger(u"Other"_s, u"TopHeight"_s, topHeight);
    for (const TileSwitch& sw : kTileSwitches)
        ini.WriteBool(u"Switch"_s, QString::fromUtf16(sw.key), this->*sw.member);
    ini.WriteString(u"Switch"_s, u"edtSecond"_s, refreshSeconds);
}

int TRoomTileStyle::refreshInterval() const
{
    bool ok = false;
    const int n = refreshSeconds.trimmed().toInt(&ok);
    // " 45 " gives 45 and "1800" is accepted, while "4", "1801" and "30s" fall back to 30.
    return ok && n >= 5 && n <= 1800 ? n : 30;
}
