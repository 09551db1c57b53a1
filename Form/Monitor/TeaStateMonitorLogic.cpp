/*
 * Turns stored settings and tea data into what the tea screen draws, without touching a widget.
 * Settings start from defaults(), which loadScreen and loadList then overlay from two ini
 * sections; the defaults must come first, since both loads walk the colour and font names already
 * in the maps. A background task runs RunTeaStateLoad and posts its raw results, from which
 * BuildTeaWait and BuildTeaFinish make sorted lines and TeaBands groups them by room. For each
 * room BuildTeaTile picks words and texts, TeaTileLabel finds the sample they are drawn like, and
 * TeaTileBoxes places them.
 */
#include "TeaStateMonitorLogic.h"

#include "BackgroundTask.h"
#include "DateTime.h"
#include "Exception.h"
#include "IniFile.h"
#include "Log4Kiv.h"
#include "dataset/ClientDataSet.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/RoomCallRuleClient.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace teaStateParts {

// Loading and saving share these names, and saveColumns picks one of the two. Changing one cuts
// every existing store off from its values, and most settings then stay at their defaults.
const QString kScreenSection = u"TeaStateMonitor"_s;
const QString kListSection = u"TeaListMonitor"_s;

// A missing field and a null one both read as an empty string, so callers need no check of their
// own but cannot tell the two from an empty value.
QString teaText(const TClientDataSet& aDs, QStringView aName)
{
    TField* f = aDs.FindField(aName);
    return f && !f->IsNull() ? f->AsString() : QString();
}

// The field may hold text or a real date and time. Text is tried as "yyyy-MM-dd HH:mm:ss" first
// and as ISO second. A missing, null, zero or unreadable value comes back as an invalid QDateTime,
// which callers test with isValid().
QDateTime teaTime(const TClientDataSet& aDs, QStringView aName)
{
    TField* f = aDs.FindField(aName);
    if (!f || f->IsNull())
        return {};
    if (f->DataType() == ftString || f->DataType() == ftWideString) {
        const QString text = f->AsString().trimmed();
        QDateTime t = QDateTime::fromString(text, u"yyyy-MM-dd HH:mm:ss"_s);
        return t.isValid() ? t : QDateTime::fromString(text, Qt::ISODate);
    }
    const TDateTime v = f->AsDateTime();
    return v.isZero() ? QDateTime() : v.toDateTime();
}

// Goes through double so that amounts with decimals still read: "2.50" gives 2, while toInt would
// refuse it. The fraction is cut, not rounded, and text that is no number gives 0.
int teaWhole(const QString& aText)
{
    bool ok = false;
    const double v = aText.trimmed().toDouble(&ok);
    return ok ? int(v) : 0;
}

// Cuts to whole minutes, so 119 seconds are 1 minute. The result is negative when aTo lies before
// aFrom.
int teaMinutesBetween(const QDateTime& aFrom, const QDateTime& aTo)
{
    return int(aFrom.secsTo(aTo) / 60);
}

// The boolean switches of the screen store, by their control names.
using TeaFlagKey = TTeaStateMonitorSettings::Flag;
using TeaTextKey = TTeaStateMonitorSettings::Text;
// One table serves loadScreen, saveScreen and Flags(), so a switch added here is read, written and
// listed alike. The key is also the name in the ini file; renaming it leaves the old value unread.
const TeaFlagKey kTeaFlags[] = {
    {u"rbRoomID", &TTeaStateMonitorSettings::byRoomId},
    {u"cbRoomCall", &TTeaStateMonitorSettings::roomCall},
    {u"chkNoShowAddClock", &TTeaStateMonitorSettings::noAddClockHint},
    {u"chkWarming", &TTeaStateMonitorSettings::onlyRoomCall},
    {u"chkShowWorker", &TTeaStateMonitorSettings::showWorker},
    {u"cbShowPrepayState", &TTeaStateMonitorSettings::showPrepay},
    {u"cbCheckIn", &TTeaStateMonitorSettings::checkIn},
    {u"cbCheckOut", &TTeaStateMonitorSettings::checkOut},
    {u"cbDo", &TTeaStateMonitorSettings::doState},
    {u"cbFinish", &TTeaStateMonitorSettings::finish},
    {u"cbTake", &TTeaStateMonitorSettings::take},
    {u"chkRefresh", &TTeaStateMonitorSettings::autoRefresh},
};
// These values are kept as the typed text, even when it is no number. The check comes on use, for
// example in refreshSeconds(), so a bad entry is stored and shown again unchanged.
const TeaTextKey kTeaTexts[] = {
    {u"edtOneRowAmount", &TTeaStateMonitorSettings::oneRowAmount},
    {u"edtReflash", &TTeaStateMonitorSettings::reflash},
    {u"edtSecond", &TTeaStateMonitorSettings::seconds},
    {u"edtWarningMinute", &TTeaStateMonitorSettings::warningMinute},
};
struct TeaListKey
{
    const char16_t* key;
    QStringList TTeaStateMonitorSettings::*member;
};
const TeaListKey kTeaLists[] = {
    {u"cbbFloor", &TTeaStateMonitorSettings::floors},
    {u"cbbRoomArea", &TTeaStateMonitorSettings::areas},
    {u"cbbGoodType1", &TTeaStateMonitorSettings::goodsTypes},
};

// An absent key reads as empty text, which makes an invalid QColor, so absent and unreadable
// colours both end at aDefault.
QColor readColor(const TIniFile& aIni, const QString& aSection, const QString& aKey,
                 const QColor& aDefault)
{
    const QColor c(aIni.ReadString(aSection, aKey, QString()).trimmed());
    return c.isValid() ? c : aDefault;
}

// The fonts as SampleFontText; one that does not read keeps the default.
void readTeaFonts(const TIniFile& aIni, const QString& aSection,
                  QHash<QString, TSampleFont>& ioFonts)
{
    // Walks the labels already in the map, not the keys of the file: a stored font whose label is
    // not in ioFonts is ignored, and an empty map stays empty.
    for (auto it = ioFonts.begin(); it != ioFonts.end(); ++it) {
        const QString v = aIni.ReadString(aSection, it.key() + u".Font"_s, QString());
        if (v.isEmpty())
            continue;
        if (const std::optional<TSampleFont> f = SampleFontFromText(v))
            it.value() = *f;
        else
            LogError(u"茶水扩展屏设置有误, 已用默认值: "_s + it.key() + u".Font"_s);
    }
}

void writeTeaFonts(const TIniFile& aIni, const QString& aSection,
                   const QHash<QString, TSampleFont>& aFonts)
{
    for (auto it = aFonts.begin(); it != aFonts.end(); ++it)
        aIni.WriteString(aSection, it.key() + u".Font"_s, SampleFontText(it.value()));
}

// Column widths as "52,120,…"; a list that does not read leaves the widths as they are.
void readTeaColumns(const TIniFile& aIni, const QString& aSection, const QString& aKey,
                    QList<int>& ioWidths)
{
    const QString v = aIni.ReadString(aSection, aKey, QString());
    if (v.isEmpty())
        return;
    // Collected apart and assigned only at the end, so a bad part cannot leave half a list behind:
    // "52,120" replaces the widths, while "52,3000" changes none of them. Zero is accepted as a
    // width.
    QList<int> widths;
    for (const QString& part : v.split(u',')) {
        const auto n = TIniFile::toInteger(part.trimmed());
        if (!n || *n < 0 || *n > 2000)
            return;
        widths << *n;
    }
    ioWidths = widths;
}

void writeTeaColumns(const TIniFile& aIni, const QString& aSection, const QString& aKey,
                     const QList<int>& aWidths)
{
    QStringList parts;
    for (int w : aWidths)
        parts << QString::number(w);
    aIni.WriteString(aSection, aKey, parts.join(u','));
}

} // namespace teaStateParts

using namespace teaStateParts;

// ---------------------------------------------------------------------------------------
// Settings

TTeaStateMonitorSettings TTeaStateMonitorSettings::defaults()
{
    TTeaStateMonitorSettings s;
    // The keys serve three ends: callers ask color() for them, the store uses them with ".Color"
    // added, and loadScreen reads only the names listed here. A new colour needs its entry here to
    // be loaded at all.
    s.colors = {
        {u"shpFree"_s, QColor(Qt::white)},
        {u"shpCheckIn"_s, QColor(Qt::green)},
        {u"shpCheckout"_s, QColor(0x00, 0x80, 0x80)},
        {u"shpDo"_s, QColor(0x9E, 0x27, 0x21)},
        {u"shpFinish"_s, QColor(0x80, 0x00, 0x80)},
        {u"shpTake"_s, QColor(0x99, 0xB4, 0xD1)},
        {u"shpRoomStatePlus"_s, QColor(0xC0, 0xDC, 0xC0)},
        {u"shpWorkerNoWorker"_s, QColor(0x00, 0x66, 0xCC)},
        {u"lblRoomcallColor1"_s, QColor(0xFF, 0x80, 0x40)},
        {u"lblRoomcallColor2"_s, QColor(Qt::magenta)},
    };
    // Room numbers large, bold and grey; the tea and service text navy; the rest plain.
    for (const QString& label : TeaTileFontLabels()) {
        // The plain look comes first and the branches change it: the room numbers and the tea text
        // replace the whole font, the minister text only its colour.
        TSampleFont f{u"Arial"_s, 13, false, QColor(Qt::black)};
        if (label.endsWith(u"RoomID"_s))
            f = {u"Arial"_s, 24, true, QColor(Qt::gray)};
        else if (label == u"lblTeaAndService"_s)
            f = {u"Arial"_s, 15, false, QColor(0x00, 0x00, 0x80)};
        else if (label == u"lblMinister"_s)
            f.color = QColor(Qt::darkBlue);
        s.tileFonts.insert(label, f);
    }
    // The list part is filled by the same method that can reset it alone, so fresh settings and
    // reset ones cannot drift apart.
    s.resetListDefaults();
    return s;
}

const QStringList& TeaTileFontLabels()
{
    // Built once on first use and kept for the life of the program, so the returned reference
    // stays valid. Six states give three labels each, two of them a fourth, and two labels belong
    // to no state: 18 + 2 + 2 = 22.
    static const QStringList labels = [] {
        QStringList l;
        for (const QString& state :
             {u"Free"_s, u"CheckIn"_s, u"Checkout"_s, u"Do"_s, u"Finish"_s, u"Take"_s}) {
            l << u"lbl"_s + state + u"RoomID"_s << u"lbl"_s + state + u"Amount"_s
              << u"lbl"_s + state + u"Awoke"_s;
            // Has to agree with workerStates in TeaTileLabel, which names the same two states as
            // having a workers label.
            if (state == u"CheckIn"_s || state == u"Finish"_s)
                l << u"lbl"_s + state + u"State"_s;
        }
        l << u"lblTeaAndService"_s << u"lblMinister"_s;
        return l;
    }();
    return labels;
}

const QStringList& TeaSampleWidthLabels()
{
    // Only the widths of these labels are loaded and saved. TeaTileBoxes looks up the same names,
    // and a label missing here would lose its width on the next start and span the tile.
    static const QStringList labels{u"lblCheckInRoomID"_s, u"lblCheckInAmount"_s,
                                    u"lblCheckInState"_s,  u"lblCheckInAwoke"_s,
                                    u"lblTeaAndService"_s, u"lblMinister"_s};
    return labels;
}

const QStringList& TeaListFontLabels()
{
    static const QStringList labels{u"lblNTeaFont"_s, u"lblTTeaFont"_s, u"lblOTTeaFont"_s,
                                    u"lblDTeaFont"_s, u"lblODTeaFont"_s};
    return labels;
}

// Copies only the pixel size; family, weight and colour of each state's room number stay its own.
// False means that aLabel is no room number or has no font in the settings, and nothing was
// changed.
bool SyncRoomIdFonts(TTeaStateMonitorSettings& ioSettings, const QString& aLabel)
{
    if (!aLabel.endsWith(u"RoomID"_s) || !ioSettings.tileFonts.contains(aLabel))
        return false;
    const int pixels = ioSettings.tileFont(aLabel).pixels;
    for (auto it = ioSettings.tileFonts.begin(); it != ioSettings.tileFonts.end(); ++it)
        if (it.key().endsWith(u"RoomID"_s))
            it.value().pixels = pixels;
    return true;
}

bool SyncTeaListFonts(TTeaStateMonitorSettings& ioSettings, const QString& aLabel)
{
    if (!TeaListFontLabels().contains(aLabel))
        return false;
    // A copy, because the loop writes every label's entry again, the source's included.
    const TSampleFont from = ioSettings.listFont(aLabel);
    for (const QString& label : TeaListFontLabels()) {
        TSampleFont f = ioSettings.listFont(label);
        // The size alone is copied when the warning font is on either side. Changing lblTTeaFont
        // to a 16 pixel font gives the other three that whole font and lblNTeaFont only the 16;
        // changing lblNTeaFont gives the other four just its size.
        if (aLabel == u"lblNTeaFont"_s || label == u"lblNTeaFont"_s)
            f.pixels = from.pixels; // the warning keeps its own look but the size
        else
            f = from;
        ioSettings.listFonts.insert(label, f);
    }
    return true;
}

// Resets colours, fonts, message font and both sort orders. The settings cross, fontAll and
// timeType and the column widths keep their current values.
void TTeaStateMonitorSettings::resetListDefaults()
{
    listColors = {
        {u"shpTTeaBack"_s, QColor(0x99, 0xD9, 0xEA)}, {u"shpOTTeaBack"_s, QColor(0xEF, 0xE4, 0xB0)},
        {u"shpDTeaBack"_s, QColor(0x99, 0xD9, 0xEA)}, {u"shpODTeaBack"_s, QColor(0xEF, 0xE4, 0xB0)},
        {u"shpNBack"_s, QColor(Qt::white)},
    };
    // The window text's colour of the platform's standard look.
    const QColor text(Qt::black);
    for (const QString& label : TeaListFontLabels())
        listFonts.insert(
            label, {u"Tahoma"_s, 13, false, label == u"lblNTeaFont"_s ? QColor(Qt::red) : text});
    msgFont = u"13"_s;
    // 0 sorts ascending and 1 descending, so by default the longest waiting order leads the
    // waiting list and the latest delivery leads the finished one.
    notArrivalSort = 0;
    arrivalSort = 1;
}

QList<TTeaStateMonitorSettings::Flag> TTeaStateMonitorSettings::Flags()
{
    QList<Flag> list;
    for (const Flag& f : kTeaFlags)
        list.append(f);
    return list;
}

QList<TTeaStateMonitorSettings::Text> TTeaStateMonitorSettings::Texts()
{
    QList<Text> list;
    for (const Text& t : kTeaTexts)
        list.append(t);
    return list;
}

TSampleFont TTeaStateMonitorSettings::tileFont(const QString& aLabel) const
{
    if (const auto it = tileFonts.constFind(aLabel); it != tileFonts.cend())
        return *it;
    // Reached only when the label has no font in these settings. It builds a full set of defaults
    // for one value, and a label unknown there too gives a default-constructed TSampleFont.
    return defaults().tileFonts.value(aLabel);
}

TSampleFont TTeaStateMonitorSettings::listFont(const QString& aLabel) const
{
    if (const auto it = listFonts.constFind(aLabel); it != listFonts.cend())
        return *it;
    return defaults().listFonts.value(aLabel);
}

// Screen and list samples share one lookup, screen colours first, so a name must not be used in
// both maps with different meanings. A name found nowhere gives white.
QColor TTeaStateMonitorSettings::color(const QString& aSample) const
{
    if (const auto it = colors.constFind(aSample); it != colors.cend())
        return *it;
    if (const auto it = listColors.constFind(aSample); it != listColors.cend())
        return *it;
    return defaults().colors.value(aSample, QColor(Qt::white));
}

void TTeaStateMonitorSettings::loadScreen(const QString& aFile)
{
    // Without a file the settings stay as they are, which lets a first start run on the defaults.
    if (!QFileInfo::exists(aFile))
        return;
    const TIniFile ini(aFile);
    const QString& sec = kScreenSection;
    // The current value is passed as the default, so a key that is not in the file leaves its
    // member alone.
    for (const TeaFlagKey& k : kTeaFlags)
        this->*k.member = ini.ReadBool(sec, QString::fromUtf16(k.key), this->*k.member);
    for (const TeaTextKey& k : kTeaTexts)
        this->*k.member = ini.ReadString(sec, QString::fromUtf16(k.key), this->*k.member);
    for (const TeaListKey& k : kTeaLists) {
        // Unlike the switches above, an absent key does not keep the old choice but empties it.
        // For floors and areas an empty choice means no restriction in TeaRoomFilter.
        const QString v = ini.ReadString(sec, QString::fromUtf16(k.key), QString());
        // Area names may hold a comma of their own: the items are kept one per line.
        this->*k.member = v.split(u'\n', Qt::SkipEmptyParts);
    }
    for (auto it = colors.begin(); it != colors.end(); ++it)
        it.value() = readColor(ini, sec, it.key() + u".Color"_s, it.value());
    // The lower limits keep tiles and list usable whatever the file says: a stored width of 10
    // becomes 40. The two list heights below may be 0 and are capped at 4000.
    tile.setWidth(qMax(40, ini.ReadInteger(sec, u"pnlFree.Width"_s, tile.width())));
    tile.setHeight(qMax(30, ini.ReadInteger(sec, u"pnlFree.Height"_s, tile.height())));
    listWidth = qMax(100, ini.ReadInteger(sec, u"pnlTeaList.Width"_s, listWidth));
    waitHeight = qBound(0, ini.ReadInteger(sec, u"pnlTeaWait.Height"_s, waitHeight), 4000);
    finishHeight = qBound(0, ini.ReadInteger(sec, u"pnlTeaFinish.Height"_s, finishHeight), 4000);
    readTeaFonts(ini, sec, tileFonts);
    readTeaColumns(ini, sec, u"advsgTeaWait.ColWidths"_s, waitColumns);
    readTeaColumns(ini, sec, u"advsgTeaFinish.ColWidths"_s, finishColumns);
    // A width that is not there or out of reason is no width: its text spans the tile.
    for (const QString& label : TeaSampleWidthLabels()) {
        // saveScreen writes 0 for a label without a width, and that 0 removes the entry here, so
        // an unset width survives a save and a load as unset.
        const int w = ini.ReadInteger(sec, label + u".Width"_s, sampleWidths.value(label));
        if (w > 0 && w <= 2000)
            sampleWidths.insert(label, w);
        else
            sampleWidths.remove(label);
    }
    const QSize area(ini.ReadInteger(sec, u"pnlCheckIn.Width"_s, sampleArea.width()),
                     ini.ReadInteger(sec, u"pnlCheckIn.Height"_s, sampleArea.height()));
    // An area out of range becomes QSize(), whose width is -1. TeaTileBoxes takes that as no
    // reference and measures against the tile itself.
    sampleArea = area.width() > 0 && area.width() <= 2000 && area.height() >= 0 ? area : QSize();
}

void TTeaStateMonitorSettings::loadList(const QString& aFile)
{
    if (!QFileInfo::exists(aFile))
        return;
    const TIniFile ini(aFile);
    const QString& sec = kListSection;
    cross = ini.ReadBool(sec, u"cbCross"_s, cross);
    fontAll = ini.ReadBool(sec, u"cbFontAll"_s, fontAll);
    msgFont = ini.ReadString(sec, u"edtMsgFont"_s, msgFont);
    // Two choices each, so the stored index is forced into 0 to 1; a stored 5 becomes 1 and a
    // stored -1 becomes 0.
    timeType = qBound(0, ini.ReadInteger(sec, u"cbTimeType"_s, timeType), 1);
    notArrivalSort = qBound(0, ini.ReadInteger(sec, u"rgNotArrivalSort"_s, notArrivalSort), 1);
    arrivalSort = qBound(0, ini.ReadInteger(sec, u"rgArrivalSort"_s, arrivalSort), 1);
    for (auto it = listColors.begin(); it != listColors.end(); ++it)
        it.value() = readColor(ini, sec, it.key() + u".Color"_s, it.value());
    readTeaFonts(ini, sec, listFonts);
    // The column widths stand in both stores under the same keys. Whichever is loaded last wins,
    // unless its list is absent or does not read.
    readTeaColumns(ini, sec, u"advsgTeaWait.ColWidths"_s, waitColumns);
    readTeaColumns(ini, sec, u"advsgTeaFinish.ColWidths"_s, finishColumns);
}

void TTeaStateMonitorSettings::saveScreen(const QString& aFile) const
{
    // On a first save the folder may not exist yet. mkpath creates it with its parents and does
    // nothing when it is already there.
    QDir().mkpath(QFileInfo(aFile).absolutePath());
    const TIniFile ini(aFile);
    const QString& sec = kScreenSection;
    for (const TeaFlagKey& k : kTeaFlags)
        ini.WriteBool(sec, QString::fromUtf16(k.key), this->*k.member);
    for (const TeaTextKey& k : kTeaTexts)
        ini.WriteString(sec, QString::fromUtf16(k.key), this->*k.member);
    for (const TeaListKey& k : kTeaLists)
        ini.WriteString(sec, QString::fromUtf16(k.key), (this->*k.member).join(u'\n'));
    // name() gives "#rrggbb", the form readColor takes back; an alpha value would be lost on the
    // way.
    for (auto it = colors.begin(); it != colors.end(); ++it)
        ini.WriteString(sec, it.key() + u".Color"_s, it.value().name());
    ini.WriteInteger(sec, u"pnlFree.Width"_s, tile.width());
    ini.WriteInteger(sec, u"pnlFree.Height"_s, tile.height());
    ini.WriteInteger(sec, u"pnlTeaList.Width"_s, listWidth);
    ini.WriteInteger(sec, u"pnlTeaWait.Height"_s, waitHeight);
    ini.WriteInteger(sec, u"pnlTeaFinish.Height"_s, finishHeight);
    writeTeaFonts(ini, sec, tileFonts);
    writeTeaColumns(ini, sec, u"advsgTeaWait.ColWidths"_s, waitColumns);
    writeTeaColumns(ini, sec, u"advsgTeaFinish.ColWidths"_s, finishColumns);
    // The whole label list is walked, not just the stored widths, so a width that has been removed
    // overwrites its old value with 0 instead of coming back on the next load.
    for (const QString& label : TeaSampleWidthLabels())
        ini.WriteInteger(sec, label + u".Width"_s, sampleWidths.value(label));
    ini.WriteInteger(sec, u"pnlCheckIn.Width"_s, sampleArea.width());
    ini.WriteInteger(sec, u"pnlCheckIn.Height"_s, sampleArea.height());
}

void TTeaStateMonitorSettings::saveList(const QString& aFile) const
{
    QDir().mkpath(QFileInfo(aFile).absolutePath());
    const TIniFile ini(aFile);
    const QString& sec = kListSection;
    ini.WriteBool(sec, u"cbCross"_s, cross);
    ini.WriteBool(sec, u"cbFontAll"_s, fontAll);
    ini.WriteString(sec, u"edtMsgFont"_s, msgFont);
    ini.WriteInteger(sec, u"cbTimeType"_s, timeType);
    ini.WriteInteger(sec, u"rgNotArrivalSort"_s, notArrivalSort);
    ini.WriteInteger(sec, u"rgArrivalSort"_s, arrivalSort);
    for (auto it = listColors.begin(); it != listColors.end(); ++it)
        ini.WriteString(sec, it.key() + u".Color"_s, it.value().name());
    writeTeaFonts(ini, sec, listFonts);
    writeTeaColumns(ini, sec, u"advsgTeaWait.ColWidths"_s, waitColumns);
    writeTeaColumns(ini, sec, u"advsgTeaFinish.ColWidths"_s, finishColumns);
}

// Writes the two width lists and nothing else, so dragged columns can be kept without storing
// other settings that have changed. aList chooses the section and has to fit aFile, or the
// matching load will not find the widths.
void TTeaStateMonitorSettings::saveColumns(const QString& aFile, bool aList) const
{
    QDir().mkpath(QFileInfo(aFile).absolutePath());
    const TIniFile ini(aFile);
    const QString& sec = aList ? kListSection : kScreenSection;
    writeTeaColumns(ini, sec, u"advsgTeaWait.ColWidths"_s, waitColumns);
    writeTeaColumns(ini, sec, u"advsgTeaFinish.ColWidths"_s, finishColumns);
}

// Text that is no whole number, zero and negatives give 30, so the interval can never be 0. The
// two methods below follow the same rule with 10 as their fallback.
int TTeaStateMonitorSettings::refreshSeconds() const
{
    const auto n = TIniFile::toInteger(seconds.trimmed());
    return n && *n > 0 ? *n : 30;
}

int TTeaStateMonitorSettings::reflashTicks() const
{
    const auto n = TIniFile::toInteger(reflash.trimmed());
    return n && *n > 0 ? *n : 10;
}

int TTeaStateMonitorSettings::warningMinutes() const
{
    const auto n = TIniFile::toInteger(warningMinute.trimmed());
    return n && *n > 0 ? *n : 10;
}

QString TeaListSettingsFile(const QString& aFolder)
{
    // Nothing is put between the parts, so aFolder has to end with its separator.
    return aFolder + u"BackgroundGridIni/TeaListMonitor.ini"_s;
}

// Builds the inside of an SQL "in" list: 3 and O'K become '3','O''K', the doubled quote keeping
// the text from ending early. An empty list gives empty text, which is no valid "in" list, so
// callers check for that first, as TeaRoomFilter does.
QString TeaQuotedList(const QStringList& aIds)
{
    QStringList quoted;
    for (const QString& id : aIds) {
        QString v = id;
        quoted << u'\'' + v.replace(u'\'', u"''"_s) + u'\'';
    }
    return quoted.join(u',');
}

QString TeaRoomFilter(const QStringList& aFloors, const QStringList& aAreas)
{
    // Floors 1 and 2 with area A give "F_FLOORAUTOID in ('1','2') and F_ROOMAREANAME in ('A')".
    // With areas alone their condition takes the place of "1=1", and with neither "1=1" lets every
    // room through.
    QString filter =
        aFloors.isEmpty() ? u"1=1"_s : u"F_FLOORAUTOID in ("_s + TeaQuotedList(aFloors) + u')';
    if (!aAreas.isEmpty()) {
        const QString areas = u"F_ROOMAREANAME in ("_s + TeaQuotedList(aAreas) + u')';
        filter = aFloors.isEmpty() ? areas : filter + u" and "_s + areas;
    }
    return filter;
}

// ---------------------------------------------------------------------------------------
// The background load

QVariantMap TTeaLoadParams::toParams() const
{
    // The names have to match those in fromParams letter for letter. One that does not arrives as
    // an empty text or as false, without an error.
    return {{u"ShopId"_s, shopId},
            {u"ChargeTeaTypes"_s, chargeTeaTypes},
            {u"GoodsFilter"_s, goodsFilter},
            {u"FloorFilter"_s, floorFilter},
            {u"RoomCall"_s, roomCall}};
}

TTeaLoadParams TTeaLoadParams::fromParams(const std::function<QVariant(const QString&)>& aParam)
{
    TTeaLoadParams p;
    p.shopId = aParam(u"ShopId"_s).toString();
    p.chargeTeaTypes = aParam(u"ChargeTeaTypes"_s).toString();
    p.goodsFilter = aParam(u"GoodsFilter"_s).toString();
    p.floorFilter = aParam(u"FloorFilter"_s).toString();
    p.roomCall = aParam(u"RoomCall"_s).toBool();
    return p;
}

// Posts Start, then Data if the reads succeed, then Finish. A std::exception from the reads is
// logged and goes no further, so Finish follows a failed load too and the receiver can rely on it
// as the end.
void RunTeaStateLoadWith(const TTeaLoadParams& p,
                         const std::function<void(int, const QVariant&)>& aPost)
{
    namespace M = TeaLoadMsg;
    aPost(M::Start, u"START"_s);
    OleVariant calls;
    // The calls have a try of their own because the rest is useful without them: when they fail,
    // calls stays null and the bills and lists are still read and posted.
    if (p.roomCall) {
        try {
            calls = TRoomCallRuleClient().GetRoomCallDataByShopID(p.shopId);
        } catch (const std::exception& e) {
            LogError(u"TTeaStateForMonitorForm.RunRefeshData.GetRoomCallDataByShopID %1 "_s.arg(
                exceptionMessage(e)));
        }
    }
    // These three reads stand or fall together: if one throws, no Data is posted at all.
    try {
        TConsumeRuleClient consume;
        const OleVariant bills = consume.GetTeaBillByNoCheckout(p.shopId);
        // The two lists are read here too, never on the user-interface thread.
        const OleVariant wait =
            consume.GetNonArrivalTea(p.shopId, QString(), p.chargeTeaTypes, p.goodsFilter);
        const OleVariant finish =
            consume.GetArrivalTea(p.shopId, QString(), p.goodsFilter, p.floorFilter);
        // All four results travel in one message, so the receiver never pairs the lists of one
        // load with the bills of another.
        aPost(M::Data, QVariantMap{{u"RoomCall"_s, QVariant::fromValue(calls)},
                                   {u"TeaBill"_s, QVariant::fromValue(bills)},
                                   {u"TeaWait"_s, QVariant::fromValue(wait)},
                                   {u"TeaFinish"_s, QVariant::fromValue(finish)}});
    } catch (const std::exception& e) {
        LogError(u"TTeaStateForMonitorForm.GetTeaBillByNoCheckout %1 "_s.arg(exceptionMessage(e)));
    }
    aPost(M::Finish, u"FINISH"_s);
}

void RunTeaStateLoad(TTaskContext& aContext)
{
    const TTeaLoadParams p =
        TTeaLoadParams::fromParams([&aContext](const QString& n) { return aContext.param(n); });
    // A cancelled task drops Start and Data but still posts Finish, so the receiver learns that
    // the load has ended. Cancelling does not break off the reads; it only holds back their
    // results.
    RunTeaStateLoadWith(p, [&aContext](int aId, const QVariant& aValue) {
        if (!aContext.isCancelled() || aId == TeaLoadMsg::Finish)
            aContext.post(aId, aValue);
    });
}

// ---------------------------------------------------------------------------------------
// The lists

QString TeaMinutesText(int n)
{
    // The hour form starts at 61, not 60: 60 gives "60分钟", 61 gives "1小时1分钟" and 120 gives
    // "2小时0分钟".
    if (n < 61)
        return QString::number(n) + u"分钟"_s;
    return QString::number(n / 60) + u"小时"_s + QString::number(n % 60) + u"分钟"_s;
}

QString TeaUsedTimeText(int aMinutes)
{
    // -1 is the mark that BuildTeaWait and BuildTeaFinish set on a line without a start time.
    return aMinutes == -1 ? u"无"_s : TeaMinutesText(aMinutes);
}

QString TeaTimeText(const QDateTime& aTime, int aTimeType)
{
    // An invalid time gives empty text, so a missing date leaves the cell blank.
    return aTime.toString(aTimeType == 1 ? u"HH:mm"_s : u"MM-dd HH:mm"_s);
}

QDateTime TeaBusinessDayStart(const QString& aStart, const QString& aEnd, const QDateTime& aNow)
{
    const QTime s = QTime::fromString(aStart.trimmed(), u"HH:mm:ss"_s);
    const QTime e = QTime::fromString(aEnd.trimmed(), u"HH:mm:ss"_s);
    QDate day = aNow.date();
    // Start at or after end means that the business day runs past midnight. With 08:00:00 to
    // 06:00:00, 02:00 still belongs to the day that began yesterday at 08:00, and 10:00 to
    // today's. If either time does not read, today's date stays, and an unreadable start counts as
    // midnight.
    if (s.isValid() && e.isValid() && s >= e && aNow.time() <= e)
        day = day.addDays(-1);
    return QDateTime(day, s.isValid() ? s : QTime(0, 0));
}

namespace teaStateParts {

QList<TTeaLine> readTeaLines(const OleVariant& aLines, const TTeaLookups& aLookups)
{
    QList<TTeaLine> list;
    if (aLines.isNull())
        return list;
    TClientDataSet ds;
    ds.SetData(aLines);
    for (ds.First(); !ds.Eof(); ds.Next()) {
        TTeaLine l;
        l.goodsId = teaText(ds, u"F_GoodsID");
        l.goodsName = teaText(ds, u"F_GoodsNAME");
        l.roomId = teaText(ds, u"F_ROOMID");
        // A lookup may be left unset, and calling an empty std::function would throw. The number
        // is then empty, which makes BuildTeaWait drop the line.
        l.roomShowId = aLookups.roomShowId ? aLookups.roomShowId(l.roomId) : QString();
        l.amount = teaWhole(teaText(ds, u"F_AMOUNT"));
        const QString archives = teaText(ds, u"F_MINISTERID").trimmed();
        l.ministerId =
            archives.isEmpty() || !aLookups.workerId ? QString() : aLookups.workerId(archives);
        l.receiveId = teaText(ds, u"F_RECEIVEID");
        l.start = teaTime(ds, u"F_STARTDATETIME");
        l.end = teaTime(ds, u"F_ENDDATETIME");
        // Milliseconds make sorting and subtracting plain integer work. A missing time is 0 and so
        // sorts as the oldest; whether it was really there is still asked of the QDateTime.
        l.startKey = l.start.isValid() ? l.start.toMSecsSinceEpoch() : 0;
        l.endKey = l.end.isValid() ? l.end.toMSecsSinceEpoch() : 0;
        list << l;
    }
    return list;
}

} // namespace teaStateParts

QList<TTeaLine> BuildTeaWait(const OleVariant& aLines, const QSet<QString>& aRooms,
                             const TTeaLookups& aLookups, int aSort, const QDateTime& aNow)
{
    QList<TTeaLine> list;
    const qint64 now = aNow.toMSecsSinceEpoch();
    for (TTeaLine& l : readTeaLines(aLines, aLookups)) {
        // aRooms holds the rooms to be shown, so the room filters reach the lists here. A line
        // whose room has no number to show is left out as well.
        if (!aRooms.contains(l.roomId) || l.roomShowId.isEmpty())
            continue;
        l.minutes = l.start.isValid() ? int((now - l.startKey) / 60000) : -1;
        list << l;
    }
    // Stable, so orders with the same start keep the sequence they were delivered in by the data
    // set.
    std::stable_sort(list.begin(), list.end(), [aSort](const TTeaLine& a, const TTeaLine& b) {
        return aSort == 1 ? b.startKey < a.startKey : a.startKey < b.startKey;
    });
    return list;
}

QList<TTeaLine> BuildTeaFinish(const OleVariant& aLines, const QSet<QString>& aRooms,
                               const TTeaLookups& aLookups, const QDateTime& aDayStart, int aSort)
{
    QList<TTeaLine> list;
    const qint64 dayStart = aDayStart.toMSecsSinceEpoch();
    for (TTeaLine& l : readTeaLines(aLines, aLookups)) {
        // Only deliveries strictly after the start of the business day count; one at that very
        // moment is left out. A line without an end time has no place in this list.
        if (!aRooms.contains(l.roomId) || !l.end.isValid() || l.endKey <= dayStart)
            continue;
        // Measured from start to delivery, not to now, so the figure no longer grows. 125 seconds
        // give 2 minutes.
        l.minutes = l.start.isValid() ? int((l.endKey - l.startKey) / 60000) : -1;
        list << l;
    }
    std::stable_sort(list.begin(), list.end(), [aSort](const TTeaLine& a, const TTeaLine& b) {
        return aSort == 1 ? b.endKey < a.endKey : a.endKey < b.endKey;
    });
    return list;
}

// Numbers runs of neighbouring lines with the same room: rooms A, A, B, A give 1, 1, 2, 3. A room
// that turns up again later gets a new number, so the result depends on the sort order and has to
// be rebuilt after each sort.
QList<int> TeaBands(const QList<TTeaLine>& aLines)
{
    QList<int> bands;
    int count = 1;
    QString before;
    for (const TTeaLine& l : aLines) {
        const QString room = l.roomShowId.trimmed();
        // The test on before keeps the first line at 1, as there is no earlier room for it to
        // differ from.
        if (room != before && !before.isEmpty())
            ++count;
        before = room;
        bands << count;
    }
    return bands;
}

// ---------------------------------------------------------------------------------------
// Room tiles

QString TeaColourWord(const TMonitorRoom& r)
{
    QString s = r.state;
    if (s == u"占用"_s) {
        // The order matters. With checkIn 0 and overAmount 0 the second test would call an
        // untouched room finished, so the first has to catch it. Work not yet begun also outranks
        // completion: 3 of 3 over with noDoAmount 1 is still "未点单".
        if (r.checkIn == 0 || r.noDoAmount >= 1)
            s = u"未点单"_s;
        else if (r.overAmount == r.checkIn)
            s = u"已完成"_s;
    } else if (s == u"空闲"_s && r.isTake == 1) {
        s = u"空闲占用"_s;
    }
    return s;
}

QString TeaTextWord(const TMonitorRoom& r)
{
    QString s = r.state;
    // Differs from the colour word in that noDoAmount has no say. A room with checkIn 3,
    // overAmount 3 and noDoAmount 1 takes the colour of "未点单" but the text rules of "已完成".
    if (s == u"占用"_s || s == u"未点单"_s || s == u"使用中"_s || s == u"已完成"_s) {
        if (r.checkIn == 0)
            s = u"未点单"_s;
        else if (r.overAmount == r.checkIn)
            s = u"已完成"_s;
    }
    return s;
}

QString TeaStateSample(const QString& aWord, const TTeaStateMonitorSettings& aSettings)
{
    // Each state counts only while its switch is on. A state switched off falls through to the end
    // and looks like a free room, as does any word not named here.
    if ((aWord == u"占用"_s || aWord == u"使用中"_s) && aSettings.checkIn)
        return u"CheckIn"_s;
    if (aWord == u"已结账"_s && aSettings.checkOut)
        return u"Checkout"_s;
    if (aWord == u"未点单"_s && aSettings.doState)
        return u"Do"_s;
    if (aWord == u"已完成"_s && aSettings.finish)
        return u"Finish"_s;
    if (aWord == u"空闲占用"_s && aSettings.take)
        return u"Take"_s;
    return u"Free"_s;
}

QString TeaTileLabel(const QString& aWord, TRoomTileText aText,
                     const TTeaStateMonitorSettings& aSettings)
{
    // Only two states have a workers sample; the others write them as the free room's number.
    static const QStringList workerStates{u"CheckIn"_s, u"Finish"_s};
    return StateSampleLabel(TeaStateSample(aWord, aSettings), aText, workerStates,
                            u"lblFreeRoomID"_s);
}

TTeaTile BuildTeaTile(const TMonitorRoom& r, const TMonitorRoomCall* aCall, bool aCallsLoaded,
                      const TTeaStateMonitorSettings& s, int aWorkerIDDefaultLength,
                      const QDateTime& aDataTime, const QDateTime& aNow)
{
    TTeaTile t;
    t.showId = r.showId;
    t.statePlus = r.statePlus;
    // A room with statePlus keeps its plain state as the colour word, without the finer
    // distinctions of TeaColourWord.
    t.colourWord = r.statePlus.isEmpty() ? TeaColourWord(r) : r.state;
    t.textWord = TeaTextWord(r);
    t.teaText = r.teaBillStr;
    t.guestCount = r.amount;
    t.minister = r.ministerShowId;
    t.prepay = s.showPrepay && (r.prepayState == 1 || r.prepayState == 2) ? r.prepayState : 0;
    // Before the calls have been loaded a null aCall says nothing about the room, so the tile
    // stops at its basic texts. A room with statePlus stops here as well and shows neither calls
    // nor workers.
    if (!r.statePlus.isEmpty() || !aCallsLoaded)
        return t;
    const bool addClock = aCall && aCall->type == 3;
    t.flashes = aCall || !r.teaBillStr.isEmpty();
    // With the add-clock hint turned off, a call of type 3 loses its text and is marked as exempt
    // from the call colour, but flashes above still holds for it.
    t.callColourExempt = addClock && s.noAddClockHint;
    if (aCall && !(addClock && s.noAddClockHint))
        t.callText = addClock ? u"技师加钟"_s : aCall->msg;
    // In this mode a room with a call or a tea text shows just that in the centre. The call's
    // message comes first and the tea text fills in when it is empty; the early return leaves out
    // workers and minutes.
    if (s.onlyRoomCall && (aCall || !r.teaBillStr.isEmpty())) {
        t.centreText = aCall ? aCall->msg : QString();
        if (t.centreText.isEmpty())
            t.centreText = r.teaBillStr;
        return t;
    }
    // The room's minute counts were right at aDataTime, so the time since then is added to waits
    // and taken off remaining times. With data 3 minutes old a wait of 12 shows "(等15)" and 40
    // minutes left show 37. An invalid aDataTime corrects nothing.
    const int sinceData = aDataTime.isValid() ? teaMinutesBetween(aDataTime, aNow) : 0;
    if (s.showWorker) {
        t.workersPerLine = OneRowAmount(s.oneRowAmount);
        t.workers = RoomTileWorkers(r.workerStr, aWorkerIDDefaultLength);
        t.vacancy = r.workerVancacyStr;
        if (!r.noDoTime.trimmed().isEmpty())
            t.waitText = u"(等"_s + QString::number(sinceData + teaWhole(r.noDoTime)) + u')';
        t.stopMark = r.isRemindStop == 1;
    }
    const QString w = t.textWord;
    // Remaining minutes count down and turn negative once they are used up: 2 left with data 5
    // minutes old gives -3. A finished room instead counts up from its end time, which needs no
    // correction.
    if ((w == u"占用"_s || w == u"使用中"_s) && !r.roomAwokeTime.trimmed().isEmpty())
        t.minutes = QString::number(teaWhole(r.roomAwokeTime) - sinceData);
    else if (w == u"已完成"_s && r.endDateTime.isValid())
        t.minutes = QString::number(teaMinutesBetween(r.endDateTime, aNow));
    return t;
}

TTeaTileBoxes TeaTileBoxes(const QRect& aCell, const TTeaStateMonitorSettings& aSettings)
{
    // Sample widths were measured against the sample's own width. Without one they are taken as
    // pixels of the tile itself and are not scaled.
    const int reference =
        aSettings.sampleArea.width() > 0 ? aSettings.sampleArea.width() : aCell.width();
    // aRoom: the room from the anchor to the tile's far edge, which an unset width takes.
    const auto width = [&](const QString& aLabel, int aRoom) {
        const int w = aSettings.sampleWidths.value(aLabel);
        if (w <= 0)
            return qMax(1, aRoom);
        // Rounds to the nearest pixel by adding half the divisor: a width of 80 on a 120 wide
        // sample becomes (80 * 180 + 60) / 120 = 120 on a 180 wide tile. 64 bits keep the product
        // from overflowing, and the bound below keeps the box inside the tile.
        const qint64 scaled = (qint64(w) * aCell.width() + reference / 2) / reference;
        return int(qBound(qint64(1), scaled, qint64(qMax(1, aRoom))));
    };
    const auto fromLeft = [&](const QString& aLabel, int aInset) {
        const int left = aCell.left() + aInset;
        // QRect::right() is the last pixel inside, hence the + 1: a tile from 0 to 99 with inset 3
        // leaves 97 pixels.
        return QRect(left, aCell.top(), width(aLabel, aCell.right() + 1 - left), aCell.height());
    };
    const auto fromRight = [&](const QString& aLabel, int aInset) {
        const int right = aCell.right() + 1 - aInset; // one past the box
        const int w = width(aLabel, right - aCell.left());
        // Anchored on the right, so a narrower width moves the left edge: on a 100 wide tile inset
        // 8 and width 30 cover 62 to 91.
        return QRect(right - w, aCell.top(), w, aCell.height());
    };
    // The "占用" sample's widths serve tiles of every state. Each box has the full height of the
    // tile and may overlap others, so only the horizontal place is settled here.
    TTeaTileBoxes b;
    b.showId = fromLeft(u"lblCheckInRoomID"_s, 3);
    b.amount = fromRight(u"lblCheckInAmount"_s, 8);
    b.minutes = fromRight(u"lblCheckInAwoke"_s, 8);
    b.workers = fromLeft(u"lblCheckInState"_s, 5);
    b.tea = fromRight(u"lblTeaAndService"_s, 5);
    b.minister = fromLeft(u"lblMinister"_s, 2);
    return b;
}

int TeaTileColumns(int aMonitorWidth, int aListWidth, int aTileWidth)
{
    if (aTileWidth <= 0)
        return 1;
    // A 1920 wide monitor with a 600 wide list and 200 wide tiles has room for 6 columns, the last
    // 120 pixels staying empty. A list wider than the monitor still leaves one column.
    return qMax(1, (aMonitorWidth - aListWidth) / aTileWidth);
}

QList<int> TeaTileRows(int aRooms, int aColumns)
{
    QList<int> rows;
    // Full rows first and the remainder last: 14 rooms in 6 columns give 6, 6, 2. No rooms give an
    // empty list.
    for (int left = aRooms; left > 0; left -= aColumns)
        rows << qMin(left, qMax(1, aColumns));
    return rows;
}

bool TeaTilesBlink(bool aRoomCall, int aCalls, int aTeaBills)
{
    // The room call switch rules over both causes: with it off, open tea bills do not make the
    // tiles blink either.
    return aRoomCall && (aCalls > 0 || aTeaBills > 0);
}
