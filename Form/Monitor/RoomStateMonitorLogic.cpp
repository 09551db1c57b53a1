/*
 * Turns what a background load brings from the server into what the room-state screen shows:
 * technician and room tiles, the hurry strip, the vacancy list, notice texts and timed
 * announcements. The load makes its server calls in a fixed order and posts each result under a
 * message id; the data class puts a result into a dataset and answers which part of the window it
 * affects. Reader functions then copy the rows into plain structs, and the sorting, filtering and
 * wording functions work on those copies, with settings and the current time passed in. Settings
 * live in one ini section whose keys are mostly control names, and loading and saving walk the
 * same key table.
 */
#include "RoomStateMonitorLogic.h"

#include "BackgroundTask.h"
#include "DataSetRoutines.h"
#include "DateTime.h"
#include "Exception.h"
#include "IniFile.h"
#include "KivLunar.h"
#include "Log4Kiv.h"
#include "ParameterRecord.h"
#include "Params.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/DepurateRuleClient.h"
#include "proxies/DestineRuleClient.h"
#include "proxies/HeadShipRuleClient.h"
#include "proxies/NoticeRuleClient.h"
#include "proxies/RoomCallRuleClient.h"
#include "proxies/RoomStateRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"
#include "proxies/WorkerRuleClient.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace roomStateMonitorParts {

const QString kSection = u"RoomStateMonitor"_s;

// A column that is absent and a column that is null both read as an empty string, so a packet
// without some column can still be read; callers cannot tell the two cases apart.
QString fieldText(const TClientDataSet& aDs, QStringView aName)
{
    TField* f = aDs.FindField(aName);
    return f && !f->IsNull() ? f->AsString() : QString();
}

// Reads through text and double, so a decimal column works as well: "2.0" gives 2 and "2.6" gives
// 3. Absent, null and non-numeric values all give 0.
int fieldInt(const TClientDataSet& aDs, QStringView aName)
{
    TField* f = aDs.FindField(aName);
    if (!f || f->IsNull())
        return 0;
    bool ok = false;
    const QString text = f->AsString().trimmed();
    const double v = text.toDouble(&ok);
    return ok ? int(std::lround(v)) : 0;
}

// Absent, null and non-numeric values give 0, the same as a stored zero.
double fieldDouble(const TClientDataSet& aDs, QStringView aName)
{
    TField* f = aDs.FindField(aName);
    if (!f || f->IsNull())
        return 0;
    bool ok = false;
    const double v = f->AsString().trimmed().toDouble(&ok);
    return ok ? v : 0;
}

// Yields an invalid QDateTime when there is no usable time, which is what callers test with
// isValid() to tell whether a line has started or ended.
QDateTime fieldTime(const TClientDataSet& aDs, QStringView aName)
{
    TField* f = aDs.FindField(aName);
    if (!f || f->IsNull())
        return {};
    // Text columns are parsed here, first as "2024-05-01 13:30:00" and then in the ISO form with a
    // T between date and time; text that fits neither leaves the result invalid.
    if (f->DataType() == ftString || f->DataType() == ftWideString) {
        const QString text = f->AsString().trimmed();
        if (text.isEmpty())
            return {};
        QDateTime t = QDateTime::fromString(text, u"yyyy-MM-dd HH:mm:ss"_s);
        if (!t.isValid())
            t = QDateTime::fromString(text, Qt::ISODate);
        return t;
    }
    const TDateTime v = f->AsDateTime();
    // A zero date value stands for no time, so it must not become a real date that would pass the
    // isValid() tests.
    return v.isZero() ? QDateTime() : v.toDateTime();
}

// Whole minutes from aFrom to aTo, cut towards zero.
qint64 wholeMinutes(const QDateTime& aFrom, const QDateTime& aTo)
{
    // Integer division drops the seconds on both sides of zero: 119 seconds give 1 and -119 give
    // -1, so a moment less than a minute ahead counts as 0.
    return aFrom.secsTo(aTo) / 60;
}

// Rounds up to whole minutes. The tiny subtraction keeps floating-point noise from adding a
// minute: 4.2 gives 5, but 5.0000000001 still gives 5.
int ceilMinutes(double m)
{
    return int(std::ceil(m - 1e-9));
}

QString orderText(TRoomStateMonitorSettings::RoomOrder o)
{
    switch (o) {
    case TRoomStateMonitorSettings::RoomOrder::BySeats:
        return u"按座位数"_s;
    case TRoomStateMonitorSettings::RoomOrder::ByFloor:
        return u"按楼层"_s;
    default:
        return u"按房间号"_s;
    }
}

QString workerOrderText(TRoomStateMonitorSettings::WorkerOrder o)
{
    switch (o) {
    case TRoomStateMonitorSettings::WorkerOrder::Current:
        return u"当前顺序"_s;
    case TRoomStateMonitorSettings::WorkerOrder::Original:
        return u"原始顺序"_s;
    default:
        return u"工号"_s;
    }
}

} // namespace roomStateMonitorParts

using namespace roomStateMonitorParts;

// ---------------------------------------------------------------------------------------
// Settings

TRoomStateMonitorSettings TRoomStateMonitorSettings::defaults()
{
    // The maps filled here also fix which colours and fonts exist: load() walks their keys, so a
    // sample name that is not inserted here is not read back from a file.
    TRoomStateMonitorSettings s;
    // Takes the lowest byte as red and the third as blue, the reverse of the usual 0xRRGGBB:
    // 0xCBABE8 becomes red E8, green AB, blue CB.
    const auto bgr = [](quint32 v) {
        return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
    };
    s.colors = {
        {u"shpFree"_s, QColor(0x3C, 0xB3, 0x71)},
        {u"shpCheckIn"_s, QColor(0xE0, 0x4B, 0x3A)},
        {u"shpCheckout"_s, QColor(0x8A, 0x8A, 0x8A)},
        {u"shpDo"_s, QColor(0xF2, 0xA0, 0x2E)},
        {u"shpFinish"_s, QColor(0x4A, 0x7F, 0xD0)},
        {u"shpTake"_s, QColor(0x9B, 0x6F, 0xC8)},
        {u"shpRoomStatePlus"_s, QColor(0xC8, 0xB4, 0x32)},
        {u"lblRoomcallColor1"_s, QColor(0xFF, 0xD7, 0x00)},
        {u"lblRoomcallColor2"_s, QColor(0xFF, 0x45, 0x00)},
        {u"shpWorkerNoWorker"_s, QColor(0xD0, 0x00, 0x00)},
        {u"shpWorkerFree"_s, QColor(0x3C, 0xB3, 0x71)},
        {u"shpWorker"_s, QColor(0xE0, 0x4B, 0x3A)},
        {u"shpCui"_s, QColor(0xF2, 0x7E, 0x1E)},
        {u"shpRest"_s, QColor(0xA0, 0xA0, 0xA0)},
        {u"shpStop"_s, QColor(0x70, 0x70, 0x70)},
        {u"shpNoWorker"_s, QColor(0xE8, 0xC8, 0x3A)},
        {u"shpDestine"_s, QColor(0x5C, 0x9E, 0xE0)},
        {u"Overtime"_s, bgr(0xCBABE8)},
    };
    // The tiles' texts as they were drawn before anyone changed a sample: numbers large and
    // bold, the rest small.
    const QHash<QString, std::pair<int, bool>> looks{
        {u"RoomID"_s, {18, true}},   {u"Awoke"_s, {14, true}},      {u"Amount"_s, {14, true}},
        {u"State"_s, {12, false}},   {u"WorkerID"_s, {16, true}},   {u"StartTime"_s, {12, false}},
        {u"WAwoke"_s, {14, true}},   {u"Truntimes"_s, {12, false}}, {u"WRoom"_s, {12, false}},
        {u"Destine"_s, {12, false}}, {u"HeadShip"_s, {12, false}}};
    // Runs parallel to SampleFontGroups(): kinds[g] names the look of groups[g]. Reordering or
    // inserting in one list alone would give a whole group another text's size. For instance group
    // 0 begins with lblFreeRoomID and takes "RoomID", 18 pixels and bold.
    static const QStringList kinds{u"RoomID"_s,    u"Awoke"_s,    u"Amount"_s,    u"WorkerID"_s,
                                   u"StartTime"_s, u"WAwoke"_s,   u"Truntimes"_s, u"WRoom"_s,
                                   u"Destine"_s,   u"HeadShip"_s, u"State"_s};
    const QList<QStringList>& groups = SampleFontGroups();
    for (qsizetype g = 0; g < groups.size() && g < kinds.size(); ++g)
        for (const QString& label : groups[g]) {
            // Only size and weight are set; family and colour stay as TSampleFont itself
            // initialises them.
            TSampleFont f;
            f.pixels = looks.value(kinds[g]).first;
            f.bold = looks.value(kinds[g]).second;
            s.fonts.insert(label, f);
        }
    // These labels take the plain TSampleFont look. They are inserted all the same so that load()
    // and save() meet their names when they walk the map.
    for (const QString& label : SampleFontSingles())
        s.fonts.insert(label, TSampleFont());
    for (const QString& label : LegendCaptionLabels())
        s.fonts.insert(label, TSampleFont());
    return s;
}

// An unknown sample name gives white rather than an invalid colour, so the caller can paint with
// the result unchecked.
QColor TRoomStateMonitorSettings::color(const QString& aSample) const
{
    return colors.value(aSample, QColor(Qt::white));
}

// An unknown label gives a default-made font, not an error.
TSampleFont TRoomStateMonitorSettings::font(const QString& aLabel) const
{
    return fonts.value(aLabel, TSampleFont());
}

// Each inner list holds the labels that show one kind of text in the different states. The sync
// functions copy a font within such a list, so moving a label to another list changes what it is
// synchronised with.
const QList<QStringList>& SampleFontGroups()
{
    // In the order of the kinds in defaults().
    static const QList<QStringList> groups{
        {u"lblFreeRoomID"_s, u"lblCheckInRoomID"_s, u"lblDoRoomID"_s, u"lblCheckoutRoomID"_s,
         u"lblTakeRoomID"_s, u"lblFinishRoomID"_s},
        {u"lblFreeAwoke"_s, u"lblCheckInAwoke"_s, u"lblCheckoutAwoke"_s, u"lblTakeAwoke"_s,
         u"lblDoAwoke"_s, u"lblFinishAwoke"_s},
        {u"lblFreeAmount"_s, u"lblCheckInAmount"_s, u"lblCheckoutAmount"_s, u"lblTakeAmount"_s,
         u"lblDoAmount"_s, u"lblFinishAmount"_s},
        {u"lblFreeWorkerID"_s, u"lblWorkerWorkerID"_s, u"lblRestWorkerID"_s, u"lblCuiWorkerID"_s,
         u"lblNoWorkerWorkerID"_s},
        {u"lblWorkerFreeStartTime"_s, u"lblWorkerStartTime"_s, u"lblCuiStartTime"_s,
         u"lblNoWorkerStartTime"_s},
        {u"lblFreeWAwoke"_s, u"lblWorkerAwoke"_s, u"lblRestAwoke"_s, u"lblCuiAwoke"_s,
         u"lblNoWorkerAwoke"_s},
        {u"lblTruntimesWorker"_s, u"lblTruntimesWorkerFree"_s, u"lblTruntimesCui"_s,
         u"lblTruntimesRest"_s, u"lblTruntimesNoWorker"_s},
        {u"lblWorkerFreeRoomID"_s, u"lblWorkerRoomID"_s, u"lblCuiWorkerRoomID"_s,
         u"lblNoWorkerWorkerRoomID"_s},
        {u"lblFreeDestine"_s, u"lblWorkerDestine"_s, u"lblRestDestine"_s, u"lblCuiDestine"_s,
         u"lblNoWorkerDestine"_s},
        {u"lblFreeHeadShip"_s, u"lblWorkerHeadShip"_s, u"lblRestHeadShip"_s, u"lblCuiHeadShip"_s,
         u"lblNoWorkerHeadShip"_s},
        {u"lblCheckInState"_s, u"lblDoState"_s, u"lblFinishState"_s}};
    return groups;
}

// Labels that belong to no group: the sync functions leave the settings untouched for them and
// return false.
const QStringList& SampleFontSingles()
{
    static const QStringList labels{u"lblMinister"_s, u"lblTeaAndService"_s, u"lblSchedule"_s,
                                    u"lblWorkerEndTime"_s};
    return labels;
}

// Captions outside the groups too. Their fonts sit in the same map as the tile samples, so they
// are stored under the same kind of ".Font" key.
const QStringList& LegendCaptionLabels()
{
    static const QStringList labels{u"lblCuiRoom"_s, u"lblWorkerDo"_s, u"lblWorkerFree"_s,
                                    u"lblCuiWorker"_s, u"lblNoWorker"_s};
    return labels;
}

// Finds the group a label belongs to, the label itself included. A label from the singles, a
// legend caption or an unknown name gives an empty list, which the sync functions turn into their
// false result.
QStringList SampleFontGroup(const QString& aLabel)
{
    for (const QStringList& group : SampleFontGroups())
        if (group.contains(aLabel))
            return group;
    return {};
}

// Copies family and pixel size to the whole group but leaves weight and colour as each label has
// them. Setting lblFreeRoomID to 24 pixels and syncing gives the other five room-number labels 24
// pixels, bold or not as before. Returns whether the label had a group.
bool SyncSampleFontSize(TRoomStateMonitorSettings& ioSettings, const QString& aLabel)
{
    const QStringList group = SampleFontGroup(aLabel);
    const TSampleFont from = ioSettings.font(aLabel);
    for (const QString& label : group) {
        TSampleFont f = ioSettings.font(label);
        f.family = from.family;
        f.pixels = from.pixels;
        ioSettings.fonts.insert(label, f);
    }
    return !group.isEmpty();
}

// The counterpart for colour: family, size and weight of the other labels stay as they are.
bool SyncSampleFontColor(TRoomStateMonitorSettings& ioSettings, const QString& aLabel)
{
    const QStringList group = SampleFontGroup(aLabel);
    const QColor from = ioSettings.font(aLabel).color;
    for (const QString& label : group) {
        TSampleFont f = ioSettings.font(label);
        f.color = from;
        ioSettings.fonts.insert(label, f);
    }
    return !group.isEmpty();
}

// Composes a label name from state and text kind, so "Do" with Minutes gives "lblDoAwoke". The
// names must exist in SampleFontGroups(), or font() falls back to its default. The technicians'
// text has a sample for the listed states only; other states take aWorkersElse.
QString StateSampleLabel(const QString& aState, TRoomTileText aText,
                         const QStringList& aWorkerStates, const QString& aWorkersElse)
{
    switch (aText) {
    case TRoomTileText::ShowId:
        return u"lbl"_s + aState + u"RoomID"_s;
    case TRoomTileText::Minutes:
        return u"lbl"_s + aState + u"Awoke"_s;
    case TRoomTileText::Amount:
        return u"lbl"_s + aState + u"Amount"_s;
    case TRoomTileText::Workers:
        return aWorkerStates.contains(aState) ? u"lbl"_s + aState + u"State"_s : aWorkersElse;
    }
    return {};
}

QString RoomTileLabel(const QString& aColourWord, TRoomTileText aText)
{
    // "shpCheckIn" -> "CheckIn"; the labels are named after the samples. Only three states
    // have a technicians sample; the others draw like a room in use.
    static const QStringList workerStates{u"Do"_s, u"Finish"_s};
    // mid(3) cuts the "shp" prefix. "未点单" goes through "shpDo" to "Do" and gives "lblDoRoomID" for
    // the number; "已结账" gives "Checkout", which has no technicians sample, so its Workers text
    // uses "lblCheckInState".
    return StateSampleLabel(RoomWordSample(aColourWord).mid(3), aText, workerStates,
                            u"lblCheckInState"_s);
}

QString WorkerTileLabel(const QString& aColourWord, TWorkerTileText aText)
{
    struct Row
    {
        // Indexed by the numeric value of TWorkerTileText, so the columns below must keep that
        // enum's order and number.
        const char16_t* labels[7];
    };
    // Number, start time, minutes, turns, room, reservation, headship; empty where the
    // state has no sample of its own (the waiting technician's is taken).
    static const QHash<QString, Row> rows{
        {u"shpWorkerFree"_s,
         {{u"lblFreeWorkerID", u"lblWorkerFreeStartTime", u"lblFreeWAwoke",
           u"lblTruntimesWorkerFree", u"lblWorkerFreeRoomID", u"lblFreeDestine",
           u"lblFreeHeadShip"}}},
        {u"shpWorker"_s,
         {{u"lblWorkerWorkerID", u"lblWorkerStartTime", u"lblWorkerAwoke", u"lblTruntimesWorker",
           u"lblWorkerRoomID", u"lblWorkerDestine", u"lblWorkerHeadShip"}}},
        {u"shpRest"_s,
         {{u"lblRestWorkerID", u"", u"lblRestAwoke", u"lblTruntimesRest", u"", u"lblRestDestine",
           u"lblRestHeadShip"}}},
        {u"shpCui"_s,
         {{u"lblCuiWorkerID", u"lblCuiStartTime", u"lblCuiAwoke", u"lblTruntimesCui",
           u"lblCuiWorkerRoomID", u"lblCuiDestine", u"lblCuiHeadShip"}}},
        {u"shpNoWorker"_s,
         {{u"lblNoWorkerWorkerID", u"lblNoWorkerStartTime", u"lblNoWorkerAwoke",
           u"lblTruntimesNoWorker", u"lblNoWorkerWorkerRoomID", u"lblNoWorkerDestine",
           u"lblNoWorkerHeadShip"}}}};
    // From here the colour sample is mapped onto one of the five rows: a resting technician
    // borrows the row of "shpRest", one on overtime that of "shpWorker". Colours stay distinct;
    // only the text samples are shared.
    QString sample = WorkerWordSample(aColourWord);
    if (sample == u"shpStop"_s)
        sample = u"shpRest"_s;
    else if (sample == u"Overtime"_s)
        sample = u"shpWorker"_s;
    else if (!rows.contains(sample))
        sample = u"shpWorkerFree"_s; // reserved technicians draw like waiting ones
    const int k = int(aText);
    // An empty cell falls back to the waiting technician's label in the same column. "休息" goes
    // through "shpStop" to "shpRest", whose room cell is empty, so the room text uses
    // "lblWorkerFreeRoomID".
    QString label = QString::fromUtf16(rows.value(sample).labels[k]);
    if (label.isEmpty())
        label = QString::fromUtf16(rows.value(u"shpWorkerFree"_s).labels[k]);
    return label;
}

namespace roomStateMonitorParts {

// Every stored switch and text, by its control's name.
struct SettingsKeys
{
    // Pairs of an ini key and a pointer to the settings member it fills. Since load() and save()
    // both loop over these lists, adding a pair is enough to have a new switch, text or list
    // stored and read back.
    QList<std::pair<QString, bool TRoomStateMonitorSettings::*>> flags;
    QList<std::pair<QString, QString TRoomStateMonitorSettings::*>> texts;
    QList<std::pair<QString, QStringList TRoomStateMonitorSettings::*>> lists;
};

// The key strings are what the settings files contain, odd spellings included. Changing one makes
// load() miss the value stored under the former key and keep the default. The table is built once
// and shared.
const SettingsKeys& settingsKeys()
{
    using S = TRoomStateMonitorSettings;
    static const SettingsKeys keys{
        {{u"chkRoomCall"_s, &S::roomCall},
         {u"chkShowRoomEndTime"_s, &S::showRoomEndTime},
         {u"chkVancacy"_s, &S::vacancy},
         {u"chkShowAmerce"_s, &S::showAmerce},
         {u"chkShowWithHeadShip"_s, &S::showWithHeadShip},
         {u"chkFilterSmallGoods"_s, &S::filterSmallGoods},
         {u"chkShowRoomType"_s, &S::showRoomType},
         {u"chkNoAddClockHint"_s, &S::noAddClockHint},
         {u"chkOnlyRoomCall"_s, &S::onlyRoomCall},
         {u"chkShowPrepay"_s, &S::showPrepay},
         {u"chkStatePlusWithOthers"_s, &S::statePlusWithOthers},
         {u"chkHideRest"_s, &S::hideRest},
         {u"chkMaleMark"_s, &S::maleMark},
         {u"chkShowTurns"_s, &S::showTurns},
         {u"chkHideRoom"_s, &S::hideRooms},
         {u"chkHideWorker"_s, &S::hideWorkers},
         {u"chkShowCuiWorker"_s, &S::showHurry},
         {u"chkShowToolBar"_s, &S::showLegend},
         {u"cbRefresh"_s, &S::autoRefresh},
         {u"chkBySex"_s, &S::bySex},
         {u"chkShowStartTime"_s, &S::showStartTime},
         {u"chkShowEndTime"_s, &S::showEndTime},
         {u"chkShowSchedule"_s, &S::showSchedule},
         {u"chkAfficheView"_s, &S::showAffiche},
         {u"rbWorkerRoom"_s, &S::workerRoom},
         {u"chkDepurate"_s, &S::depurate},
         {u"chkDepurateByWorker"_s, &S::depurateByWorker},
         {u"chkNotStartWorker"_s, &S::notStartWorker},
         {u"chkFilterAll"_s, &S::filterAll}},
        {{u"edtOneRowAmount"_s, &S::oneRowAmount},
         {u"edtShowCuiWorkerAmount"_s, &S::hurryAmount},
         {u"edtSecond"_s, &S::seconds},
         {u"edtWorkerRoom"_s, &S::workerRoomText},
         {u"edtWokerMark"_s, &S::workerMark},
         {u"edtMark"_s, &S::mark},
         {u"edtReceive"_s, &S::receiveText},
         {u"edtDepurateByWorker"_s, &S::depurateByWorkerText},
         {u"edtDepurate"_s, &S::depurateText},
         {u"edtViewSpeakTimeSingle"_s, &S::speakSingle},
         {u"edtViewSpeakTimeSum"_s, &S::speakSum},
         {u"edtNotStartWorker"_s, &S::notStartWorkerText}},
        {{u"cbFloor"_s, &S::floors},
         {u"cbHeadShip"_s, &S::headships},
         {u"cbWorkerRoom"_s, &S::workerRooms},
         {u"rgFilterState"_s, &S::filterStates}},
    };
    return keys;
}

} // namespace roomStateMonitorParts

// Starts from the defaults and overwrites what the file holds, so an absent key keeps its default.
// A value that cannot be parsed also keeps the default, and its key is collected for one log line
// at the end. An exception while reading gives up the whole file.
TRoomStateMonitorSettings TRoomStateMonitorSettings::load(const QString& aFile)
{
    TRoomStateMonitorSettings s = defaults();
    // A file that does not exist yet is a normal state and gives the defaults without a log entry.
    if (!QFileInfo::exists(aFile))
        return s;
    QStringList bad;
    try {
        const TIniFile ini(aFile);
        const QStringList values = ini.ReadSectionValues(kSection);
        // Keys are stored in lower case and looked up the same way, which makes them
        // case-insensitive; when a key occurs twice the later line wins.
        QHash<QString, QString> v;
        for (const QString& line : values) {
            const qsizetype eq = line.indexOf(u'=');
            // Splits at the first equals sign, so a text value may contain more of them. Lines
            // without a key before the sign are dropped. The value is kept untrimmed, because
            // spaces can belong to a notice template or separator.
            if (eq > 0)
                v.insert(line.left(eq).trimmed().toLower(), line.mid(eq + 1));
        }
        const auto has = [&](const QString& k) { return v.contains(k.toLower()); };
        const auto get = [&](const QString& k) { return v.value(k.toLower()); };
        // A switch accepts 1, 0, true and false in either case. Anything else leaves the member at
        // its default and is reported, instead of silently counting as off.
        for (const auto& [key, member] : settingsKeys().flags) {
            if (!has(key))
                continue;
            const QString t = get(key).trimmed();
            if (t == u"1"_s || t.compare(u"true"_s, Qt::CaseInsensitive) == 0)
                s.*member = true;
            else if (t == u"0"_s || t.compare(u"false"_s, Qt::CaseInsensitive) == 0)
                s.*member = false;
            else
                bad << key;
        }
        // Texts are taken as they stand, an empty one included: a text that was cleared on purpose
        // stays cleared instead of returning to its default.
        for (const auto& [key, member] : settingsKeys().texts)
            if (has(key))
                s.*member = get(key);
        // Empty parts are skipped, so an empty value gives an empty list rather than a list with
        // one empty entry. For floors, headships and worker rooms an empty list means no
        // restriction, while an empty entry would filter out nearly everything.
        for (const auto& [key, member] : settingsKeys().lists)
            if (has(key))
                s.*member = get(key).split(u',', Qt::SkipEmptyParts);
        // Reports a value that is no integer and otherwise passes the number to the setter, which
        // decides about the range.
        const auto intKey = [&](const QString& k, auto setter) {
            if (!has(k))
                return;
            const auto n = TIniFile::toInteger(get(k).trimmed());
            if (n)
                setter(*n);
            else
                bad << k;
        };
        // The range test comes before the cast, so the enum cannot take a number without a
        // meaning. A number outside 0 to 2 keeps the default order and is not logged.
        intKey(u"RoomOrder"_s, [&](int n) {
            if (n >= 0 && n <= 2)
                s.roomOrder = RoomOrder(n);
        });
        intKey(u"WorkerOrder"_s, [&](int n) {
            if (n >= 0 && n <= 2)
                s.workerOrder = WorkerOrder(n);
        });
        // Tile sizes are clamped, not rejected: a stored width of 1000 becomes 600 and one of 10
        // becomes 40, which keeps a tile visible whatever the file says.
        intKey(u"pnlFree.Width"_s, [&](int n) { s.roomTile.setWidth(qBound(40, n, 600)); });
        intKey(u"pnlFree.Height"_s, [&](int n) { s.roomTile.setHeight(qBound(30, n, 600)); });
        intKey(u"pnlWorkerFree.Width"_s, [&](int n) { s.workerTile.setWidth(qBound(40, n, 600)); });
        intKey(u"pnlWorkerFree.Height"_s,
               [&](int n) { s.workerTile.setHeight(qBound(30, n, 600)); });
        intKey(u"cxgSpeak.FontHeight"_s, [&](int n) { s.announceFontPixels = qBound(8, n, 200); });
        if (has(u"cxgSpeak.FontName"_s) && !get(u"cxgSpeak.FontName"_s).trimmed().isEmpty())
            s.announceFontFamily = get(u"cxgSpeak.FontName"_s).trimmed();
        if (has(u"cxgSpeak.FontBold"_s))
            s.announceFontBold = get(u"cxgSpeak.FontBold"_s).trimmed() == u"1"_s;
        // Goes by the labels of the defaults, so ".Font" entries of other names in the file are
        // ignored. Only the values are replaced, which keeps the iterator valid during the walk.
        for (auto it = s.fonts.begin(); it != s.fonts.end(); ++it) {
            const QString key = it.key() + u".Font"_s;
            if (!has(key))
                continue;
            if (const std::optional<TSampleFont> f = SampleFontFromText(get(key)))
                it.value() = *f;
            else
                bad << key;
        }
        // Same walk for the colours; whatever QColor can parse is accepted, such as "#3cb371", the
        // form save() writes.
        for (auto it = s.colors.begin(); it != s.colors.end(); ++it) {
            const QString key = it.key() + u".Color"_s;
            if (!has(key))
                continue;
            const QColor c = QColor::fromString(get(key).trimmed());
            if (c.isValid())
                it.value() = c;
            else
                bad << key;
        }
    } catch (const std::exception& e) {
        LogError(u"扩展屏设置文件无法读取: "_s + QDir::toNativeSeparators(aFile) + u' ' +
                 exceptionMessage(e));
        // Discards the partly filled settings, so a file that failed halfway does not leave a
        // mixture of stored and default values.
        return defaults();
    }
    // All rejected keys go into one message, so a damaged file logs a single entry per load.
    if (!bad.isEmpty())
        LogError(u"扩展屏设置文件有误, 已用默认值: "_s + QDir::toNativeSeparators(aFile) + u' ' +
                 bad.join(u','));
    return s;
}

// Writes the complete settings, values equal to the defaults included. The folder is created first
// because the file's directory may not exist when a screen stores its settings for the first time.
void TRoomStateMonitorSettings::save(const QString& aFile) const
{
    QDir().mkpath(QFileInfo(aFile).absolutePath());
    const TIniFile ini(aFile);
    for (const auto& [key, member] : settingsKeys().flags)
        ini.WriteBool(kSection, key, this->*member);
    for (const auto& [key, member] : settingsKeys().texts)
        ini.WriteString(kSection, key, this->*member);
    for (const auto& [key, member] : settingsKeys().lists)
        ini.WriteString(kSection, key, (this->*member).join(u','));
    ini.WriteInteger(kSection, u"RoomOrder"_s, int(roomOrder));
    ini.WriteInteger(kSection, u"WorkerOrder"_s, int(workerOrder));
    ini.WriteInteger(kSection, u"pnlFree.Width"_s, roomTile.width());
    ini.WriteInteger(kSection, u"pnlFree.Height"_s, roomTile.height());
    ini.WriteInteger(kSection, u"pnlWorkerFree.Width"_s, workerTile.width());
    ini.WriteInteger(kSection, u"pnlWorkerFree.Height"_s, workerTile.height());
    ini.WriteInteger(kSection, u"cxgSpeak.FontHeight"_s, announceFontPixels);
    ini.WriteString(kSection, u"cxgSpeak.FontName"_s, announceFontFamily);
    ini.WriteString(kSection, u"cxgSpeak.FontBold"_s, announceFontBold ? u"1"_s : u"0"_s);
    // name() gives "#rrggbb", so transparency is not stored.
    for (auto it = colors.begin(); it != colors.end(); ++it)
        ini.WriteString(kSection, it.key() + u".Color"_s, it.value().name());
    for (auto it = fonts.begin(); it != fonts.end(); ++it)
        ini.WriteString(kSection, it.key() + u".Font"_s, SampleFontText(it.value()));
}

// Stores a font as "pixels|bold|colour|family"; 18 pixels, bold, black and Arial give
// "18|1|#000000|Arial". The family comes last because it is the one part with free text. Colour
// and family are passed in one arg() call, so a percent sign followed by a digit in the family is
// not taken for a placeholder.
QString SampleFontText(const TSampleFont& aFont)
{
    return u"%1|%2|%3|%4"_s.arg(aFont.pixels)
        .arg(aFont.bold ? 1 : 0)
        .arg(aFont.color.name(), aFont.family);
}

// Reads the form written by SampleFontText() and gives nothing if a part is unusable; load() then
// keeps the default font and reports the key.
std::optional<TSampleFont> SampleFontFromText(const QString& aText)
{
    if (aText.count(u'|') < 3)
        return std::nullopt;
    // A size that is no number becomes 0 and so fails the range test below. Sizes outside 6 to 200
    // are refused as a whole, unlike the tile sizes, which are clamped.
    const int pixels = TIniFile::toInteger(aText.section(u'|', 0, 0).trimmed()).value_or(0);
    const QColor c = QColor::fromString(aText.section(u'|', 2, 2).trimmed());
    // Section 3 without an end takes the rest of the text, so a family name that contains the
    // separator comes back complete.
    const QString family = aText.section(u'|', 3).trimmed();
    if (pixels < 6 || pixels > 200 || !c.isValid() || family.isEmpty())
        return std::nullopt;
    return TSampleFont{family, pixels, aText.section(u'|', 1, 1).trimmed() == u"1"_s, c};
}

// The names are appended directly, so aFolder must end with a separator. On first use the file is
// seeded by copying the one of the same title from "GridIni"; once the target exists the seed is
// no longer looked at. With no seed, or after a failed copy, the path is returned all the same,
// and load() answers a file that is not there with the defaults.
QString RoomStateMonitorSettingsFile(const QString& aFolder, const QString& aTitle)
{
    const QString target = aFolder + u"BackgroundGridini/"_s + aTitle + u".Ini"_s;
    if (!QFileInfo::exists(target)) {
        const QString seed = aFolder + u"GridIni/"_s + aTitle + u".ini"_s;
        if (QFileInfo::exists(seed)) {
            QDir().mkpath(aFolder + u"BackgroundGridini"_s);
            if (!QFile::copy(seed, target))
                LogError(u"创建文件夹"_s + aFolder + u"BackgroundGridini失败!"_s);
        }
    }
    return target;
}

// Text that is no number gives 30, a number outside 5 to 1800 gives 15: "abc" gives 30, "3" and
// "2000" give 15, "60" stays 60.
int RoomStateRefreshSecondsOnShow(const QString& aText)
{
    const auto n = TIniFile::toInteger(aText.trimmed());
    if (!n)
        return 30;
    if (*n < 5 || *n > 1800)
        return 15;
    return *n;
}

// ---------------------------------------------------------------------------------------
// The background load

QVariantMap TRoomStateLoadParams::toParams() const
{
    // These names are repeated in fromParams(). A name changed on one side alone raises no error:
    // the other side would read an empty string or false.
    return {{u"StartDate"_s, startDate},
            {u"EndDate"_s, endDate},
            {u"ShopId"_s, shopId},
            {u"IsShowWithHeadShip"_s, isShowWithHeadShip},
            {u"IsFilterSmallGoods"_s, isFilterSmallGoods},
            {u"IsUseWorkerQueue"_s, isUseWorkerQueue},
            {u"IsDestineCombineWorkerQueue"_s, isDestineCombineWorkerQueue},
            {u"IsUseTeaBill"_s, isUseTeaBill},
            {u"MinisterHeadShipID"_s, ministerHeadShipID}};
}

// Takes a lookup function instead of the task itself, so the parameters can come from a task
// context or from a plain map.
TRoomStateLoadParams
TRoomStateLoadParams::fromParams(const std::function<QVariant(const QString&)>& aParam)
{
    TRoomStateLoadParams p;
    p.startDate = aParam(u"StartDate"_s).toString();
    p.endDate = aParam(u"EndDate"_s).toString();
    p.shopId = aParam(u"ShopId"_s).toString();
    p.isShowWithHeadShip = aParam(u"IsShowWithHeadShip"_s).toBool();
    p.isFilterSmallGoods = aParam(u"IsFilterSmallGoods"_s).toBool();
    p.isUseWorkerQueue = aParam(u"IsUseWorkerQueue"_s).toBool();
    p.isDestineCombineWorkerQueue = aParam(u"IsDestineCombineWorkerQueue"_s).toBool();
    p.isUseTeaBill = aParam(u"IsUseTeaBill"_s).toBool();
    p.ministerHeadShipID = aParam(u"MinisterHeadShipID"_s).toString();
    return p;
}

// Makes the server calls one after another and hands each result to aPost. An exception ends the
// remaining calls, so the receiver keeps what was posted before it, then gets Error with the
// message and Finish. Start comes first and Finish last in either case, and the receiver can rely
// on that to end its waiting state.
void RunRoomStateLoadWith(const TRoomStateLoadParams& p,
                          const std::function<void(int, const QVariant&)>& aPost)
{
    namespace M = MonitorLoadMsg;
    // Wraps the packet so that it can travel as a message value; TRoomStateMonitorData::Handle()
    // takes it out again as an OleVariant.
    const auto packet = [](const OleVariant& v) { return QVariant::fromValue(v); };
    aPost(M::Start, u"START"_s);
    try {
        // The open lines must be posted before the room list that follows: Handle() reports the
        // vacancy as changed on the room list, and it is computed from both datasets. The other
        // way round it would use the lines of the previous load.
        aPost(M::NotCheckoutData,
              packet(TConsumeRuleClient().GetNotCheckoutDataByShopID(p.shopId)));
        aPost(M::NotCheckoutRoomList,
              packet(TConsumeRuleClient().GetNotCheckoutRoomListByShopID(p.shopId)));
        aPost(M::Depurate, packet(TDepurateRuleClient().GetDepurateDataToMonitor(p.shopId)));
        aPost(M::RoomCall, packet(TRoomCallRuleClient().GetRoomCallDataByShopID(p.shopId)));
        if (p.isDestineCombineWorkerQueue)
            aPost(M::OneDayDestine, packet(TDestineRuleClient().GetOneDayDataByCurTime(
                                        p.startDate, p.endDate, p.shopId)));
        {
            // One call answers both the time of the last change and the room data; they are posted
            // as two messages, the time first. The data goes as raw bytes, not as a dataset
            // packet.
            TParams room = TRoomStateRuleClient().GetOnlyRoomForShow(p.shopId);
            aPost(M::RoomLastModifyTime, room.ParamByName(u"ROOMLASTMODIFYTIME").AsString());
            aPost(M::RoomData, room.ParamByName(u"ROOMDATA").AsBytes());
        }
        {
            TWorkerQueueRuleClient queue;
            QVariantMap workers;
            // With the queue in use the technicians come with their queue data and the headship
            // and small-goods options; without it a simpler query is used, which takes the shop
            // alone.
            const OleVariant data = p.isUseWorkerQueue
                                        ? queue.GetWorkerQueueDataForRoomStateMonitor(
                                              p.shopId, p.isShowWithHeadShip, p.isFilterSmallGoods)
                                        : queue.GetNoWorkerQueueStateData(p.shopId);
            // Three of the counts are sent on. The call used without a queue fills just free, work
            // and rest, so DestineCount is then an empty text.
            QString free, work, rest, leave, stop, destine, approaching;
            if (p.isUseWorkerQueue)
                queue.GetWorkerCount(p.shopId, free, work, rest, leave, stop, destine, approaching);
            else
                queue.GetNOQueueWorkerCount(p.shopId, free, work, rest);
            // The counts travel with the technicians: the task writes nothing of the window.
            workers.insert(u"Data"_s, QVariant::fromValue(data));
            workers.insert(u"FreeCount"_s, free);
            workers.insert(u"WorkCount"_s, work);
            workers.insert(u"DestineCount"_s, destine);
            aPost(M::Worker, workers);
        }
        if (p.isUseTeaBill)
            aPost(M::TeaBill, packet(TConsumeRuleClient().GetTeaBillByNoCheckout(p.shopId)));
        // Comes after the technicians. Both messages make Handle() report the technicians as
        // changed, because minutes and rooms on their tiles are worked out from these open lines.
        aPost(M::VConsumeState,
              packet(TConsumeRuleClient().GetVConsumeNotCheckOut(p.shopId, p.ministerHeadShipID)));
    } catch (const std::exception& e) {
        aPost(M::Error, exceptionMessage(e));
    }
    // Stands outside the try block so that it is sent after a failure as well; a load without it
    // would look as if it were still running.
    aPost(M::Finish, u"FINISH"_s);
}

// Adapter between the background task and the load. After a cancel the results are no longer
// posted, but Finish still passes, so the end of an abandoned load can be noticed. Cancelling does
// not cut the sequence of server calls short; it only holds back what they bring.
void RunRoomStateLoad(TTaskContext& aContext)
{
    const TRoomStateLoadParams p = TRoomStateLoadParams::fromParams(
        [&aContext](const QString& n) { return aContext.param(n); });
    RunRoomStateLoadWith(p, [&aContext](int aId, const QVariant& aValue) {
        if (!aContext.isCancelled() || aId == MonitorLoadMsg::Finish)
            aContext.post(aId, aValue);
    });
}

// ---------------------------------------------------------------------------------------
// Workers

QList<TMonitorWorker> ReadMonitorWorkers(const TClientDataSet& aWorkers)
{
    // Copies the rows into structs, so sorting and filtering later do not touch the dataset. An
    // inactive dataset gives an empty list.
    QList<TMonitorWorker> list;
    if (!aWorkers.Active())
        return list;
    // Walking the rows moves the dataset's cursor, which a const reference does not allow. The
    // bookmark puts the cursor back afterwards, so for the caller the dataset looks unchanged.
    TClientDataSet& ds = const_cast<TClientDataSet&>(aWorkers);
    const TBookmark mark = ds.GetBookmark();
    list.reserve(ds.RecordCount());
    for (ds.First(); !ds.Eof(); ds.Next()) {
        TMonitorWorker w;
        w.workerId = fieldText(ds, u"F_WORKERID");
        w.workerName = fieldText(ds, u"F_WORKERNAME");
        w.headshipId = fieldText(ds, u"f_headshipid");
        w.headshipName = fieldText(ds, u"F_HEADSHIPNAME");
        w.sex = fieldText(ds, u"F_SEX");
        w.state = fieldInt(ds, u"F_WORKERSTATE");
        w.currentIndex = fieldInt(ds, u"F_CURRENTINDEX");
        w.originalIndex = fieldInt(ds, u"F_ORIGINALINDEX");
        w.remainSecond = fieldInt(ds, u"F_REMAINSECOND");
        w.isTheWatch = fieldInt(ds, u"F_ISTHEWATCH");
        w.scheduleId = fieldText(ds, u"F_SCHEDULEID");
        w.workerRoomId = fieldText(ds, u"f_workerroomid");
        w.namedAmount = fieldInt(ds, u"F_NAMEDAMOUNT");
        w.noNamedAmount = fieldInt(ds, u"F_NONAMEDAMOUNT");
        w.addClockAndNamedAmount = fieldInt(ds, u"F_ADDCLOCK_AND_NAMED_AMOUNT");
        w.amerceAmount = fieldInt(ds, u"F_AMERCEAMOUNT");
        w.showWorkerId = fieldText(ds, u"F_ShowWORKERID");
        // A technician without a display number is shown under the internal one, so a tile does
        // not stay without a number.
        if (w.showWorkerId.isEmpty())
            w.showWorkerId = w.workerId;
        w.queueHeadshipId = fieldText(ds, u"F_QUEUEHEADSHIPID");
        w.headshipFlag = fieldText(ds, u"F_HEADSHIPFLAG");
        list << w;
    }
    if (ds.BookmarkValid(mark))
        ds.GotoBookmark(mark);
    return list;
}

QList<TMonitorConsumeLine> ReadMonitorConsumeLines(const TClientDataSet& aLines)
{
    // Like the reader for technicians, but without a bookmark: the cursor stands at the end
    // afterwards. An inactive dataset gives an empty list.
    QList<TMonitorConsumeLine> list;
    if (!aLines.Active())
        return list;
    TClientDataSet& ds = const_cast<TClientDataSet&>(aLines);
    list.reserve(ds.RecordCount());
    for (ds.First(); !ds.Eof(); ds.Next()) {
        TMonitorConsumeLine l;
        l.roomId = fieldText(ds, u"F_ROOMID");
        l.handBrandId = fieldText(ds, u"F_HANDBRANDID");
        l.workerId = fieldText(ds, u"F_WORKERID");
        l.startTimes = fieldInt(ds, u"F_STARTTIMES");
        l.amount = fieldDouble(ds, u"F_AMOUNT");
        l.delay = fieldInt(ds, u"F_DELAY");
        l.isNamed = fieldInt(ds, u"F_ISNAMED") == 1;
        l.enterDateTime = fieldTime(ds, u"F_ENTERDATETIME");
        l.startDateTime = fieldTime(ds, u"F_STARTDATETIME");
        l.endDateTime = fieldTime(ds, u"F_ENDDATETIME");
        l.outDateTime = fieldTime(ds, u"F_OUTDATETIME");
        l.workerEnterDateTime = fieldTime(ds, u"F_WORKERENTERDATETIME");
        l.goodsId = fieldText(ds, u"F_GOODSID");
        list << l;
    }
    return list;
}

// Minutes a line stands for at aNow, by its state. Before the start it is the time waited since
// the customer entered. While running it is the planned length less the elapsed minutes plus the
// delay: length 45, amount 2, started 30 minutes ago and delay 5 give 90 - 30 + 5 = 65, and the
// value turns negative once the time is overrun.
double ConsumeLineMinutes(const TMonitorConsumeLine& l, int aClockLength, const QDateTime& aNow)
{
    double m = 0;
    if (!l.startDateTime.isValid()) {
        if (!l.endDateTime.isValid())
            m = l.enterDateTime.isValid() ? l.enterDateTime.secsTo(aNow) / 60.0 : 0;
        else
            m = l.startTimes * l.amount;
    } else {
        const double e = double(wholeMinutes(l.startDateTime, aNow));
        if (!l.endDateTime.isValid()) {
            if (aNow >= l.startDateTime)
                m = aClockLength * l.amount - e + l.delay;
            else
                m = e + aClockLength * l.amount + l.delay;
        } else {
            // For an ended line this is the difference between plan and reality: 90 planned and 80
            // worked give 10, and a line that ran over gives a negative number.
            m = aClockLength * l.amount - double(wholeMinutes(l.startDateTime, l.endDateTime));
        }
    }
    // Rounded to four decimals, which removes noise from the division by 60 and the multiplication
    // by a fractional amount before the value is compared or rounded up.
    return std::round(m * 10000.0) / 10000.0;
}

// Merges one open line into its technician. A technician can have several lines, so the fields are
// updated under conditions: a running line outranks a waiting one, and among lines of the same
// kind the larger number of minutes stays. Lines without start times, without a technician or for
// one not in the list change nothing.
void ApplyConsumeLine(const TMonitorConsumeLine& l, QList<TMonitorWorker>& ioWorkers,
                      const TConsumeLookups& aLookups, const QDateTime& aNow)
{
    if (l.startTimes <= 0)
        return;
    // The length depends on the goods and the moment of the start, so it can be looked up for
    // started lines only; others, and callers without a lookup, use the line's own start times.
    const int length = aLookups.clockLength && l.startDateTime.isValid()
                           ? aLookups.clockLength(l.goodsId, l.startDateTime, l.startTimes)
                           : l.startTimes;
    const double m = ConsumeLineMinutes(l, length, aNow);
    // Builds the place shown on the tile: room "801" with hand brand "15" gives "801/15", and a
    // hand brand without a room gives "15" alone. A lookup that is not set counts as no name.
    QString label = aLookups.roomShowId ? aLookups.roomShowId(l.roomId) : QString();
    if (!l.handBrandId.isEmpty() && aLookups.handBrandShowId) {
        const QString hand = aLookups.handBrandShowId(l.handBrandId);
        if (!hand.isEmpty())
            label += (label.isEmpty() ? QString() : u"/"_s) + hand;
    }
    if (l.workerId.isEmpty())
        return;
    auto it = std::find_if(ioWorkers.begin(), ioWorkers.end(),
                           [&](const TMonitorWorker& w) { return w.workerId == l.workerId; });
    if (it == ioWorkers.end())
        return;
    TMonitorWorker& w = *it;
    // Ended lines just push endDateTime to the latest end. Returning here keeps them from setting
    // minutes or a room for a technician who is already done with them.
    if (l.endDateTime.isValid()) {
        if (!w.endDateTime.isValid() || w.endDateTime < l.endDateTime)
            w.endDateTime = l.endDateTime;
        return;
    }
    // Must be worked out before "点" is appended below, or the plain name would be compared with a
    // marked one. An empty label counts as the same room, so it is not written.
    const bool sameRoom =
        label.isEmpty() || w.roomId == label || w.roomId.split(u',').contains(label);
    if (l.isNamed && !label.isEmpty())
        label += u"点"_s;
    if (!l.startDateTime.isValid()) {
        // The first waiting room found is kept; later lines do not replace it.
        if (!sameRoom && w.waitRoomId.isEmpty())
            w.waitRoomId = label.left(100);
        const qint64 waited =
            l.workerEnterDateTime.isValid() ? wholeMinutes(l.workerEnterDateTime, aNow) : 0;
        // Keeps the longest wait: with 5 on the tile a line of 8 replaces it, and one of 6 after
        // that does not. The test on isWorker below also keeps a waiting line from overwriting the
        // minutes of a running one.
        const bool shows = !w.awoke.isEmpty() && w.awoke.toLongLong() >= waited;
        if (w.isWorker != u"1"_s && !shows) {
            w.awoke = QString::number(waited);
            // Both values mean that the work has not begun; they differ in whether the line has an
            // out time. WorkerTextWord() and BuildWorkerBoard() treat them alike.
            w.isWorker = l.outDateTime.isValid() ? u"0"_s : u"2"_s;
        }
    } else {
        if (!sameRoom && w.roomId.isEmpty())
            w.roomId = label;
        // Keeps the running line with the most minutes left: 40 on the tile stays when a line of
        // 25 follows and gives way to one of 60. Minutes that came from a waiting line are
        // replaced whatever their size, since isWorker is then not "1".
        const bool shows = !w.awoke.isEmpty() && m <= w.awoke.toDouble() && w.isWorker == u"1"_s;
        if (!shows) {
            const int up = ceilMinutes(m);
            w.awoke = QString::number(up);
            w.isWorker = u"1"_s;
            // Moves back to the earlier start, but only for a line that also takes over the
            // minutes; a line that lost the comparison above does not get here.
            if (!w.startDateTime.isValid() || w.startDateTime > l.startDateTime)
                w.startDateTime = l.startDateTime;
            // Built from the rounded minutes rather than from the exact value, so the end time
            // agrees with the number on the tile.
            w.curEndDateTime = aNow.addSecs(qint64(up) * 60);
        }
    }
}

// The word shown for a technician. State 2 is refined by what ApplyConsumeLine() left: not
// started, hurrying or plainly working. With a limit of 10, a running technician with 8 minutes
// left, or with a negative number, is "催钟", and one with 12 is "上钟".
QString WorkerTextWord(const TMonitorWorker& w, int aConsumeAwokeTime)
{
    if (w.state == 1)
        return u"待钟"_s;
    if (w.state == 2) {
        // Empty minutes mean that no open line supplied any, so there is nothing to refine and the
        // technician counts as working.
        if (!w.awoke.isEmpty()) {
            if (w.isWorker == u"0"_s || w.isWorker == u"2"_s)
                return u"未起钟"_s;
            if (w.isWorker == u"1"_s && w.awoke.toInt() <= aConsumeAwokeTime)
                return u"催钟"_s;
        }
        return u"上钟"_s;
    }
    if (w.state >= 3)
        return u"挂牌"_s;
    return u"待钟"_s; // states below 1 do not come; shown as waiting
}

// Splits states that WorkerTextWord() puts together as "挂牌": 4 and 5 have their own colours, and 6
// has one while reservations are combined with the queue. A tile can therefore read "挂牌" and carry
// the colour of "休息".
QString WorkerColourWord(const TMonitorWorker& w, int aConsumeAwokeTime, bool aIsDestineCombine)
{
    switch (w.state) {
    case 4:
        return u"休息"_s;
    case 5:
        return u"加班"_s;
    case 6:
        return aIsDestineCombine ? u"预约"_s : u"挂牌"_s;
    default:
        return WorkerTextWord(w, aConsumeAwokeTime);
    }
}

// Gives the names by which SortWorkers() chooses its comparison. The two must agree letter for
// letter, because a name unknown there falls through to the order by shown number, which is also
// what "Aptotic" gets.
QString WorkerIndexName(TRoomStateMonitorSettings::WorkerOrder aOrder, bool aBySex)
{
    using O = TRoomStateMonitorSettings::WorkerOrder;
    if (aBySex)
        return aOrder == O::Original  ? u"AptoticOldSex"_s
               : aOrder == O::Current ? u"DynamicSex"_s
                                      : u"AptoticSex"_s;
    return aOrder == O::Original  ? u"AptoticOld"_s
           : aOrder == O::Current ? u"Dynamic"_s
                                  : u"Aptotic"_s;
}

// The comparisons return a negative, zero or positive number like QString::compare. Numbers held
// as text are compared as text, so "10" comes before "9"; the queue positions are compared as
// integers.
void SortWorkers(QList<TMonitorWorker>& ioWorkers, const QString& aIndexName)
{
    const auto ci = [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive);
    };
    using W = TMonitorWorker;
    std::function<int(const W&, const W&)> cmp;
    if (aIndexName == u"Dynamic"_s)
        cmp = [&](const W& a, const W& b) {
            if (int c = ci(a.queueHeadshipId, b.queueHeadshipId))
                return c;
            return a.currentIndex - b.currentIndex;
        };
    else if (aIndexName == u"AptoticOld"_s)
        cmp = [&](const W& a, const W& b) {
            if (int c = ci(a.queueHeadshipId, b.queueHeadshipId))
                return c;
            return a.originalIndex - b.originalIndex;
        };
    else if (aIndexName == u"Remainsecond"_s)
        cmp = [](const W& a, const W& b) { return a.remainSecond - b.remainSecond; };
    else if (aIndexName == u"AptoticSex"_s)
        cmp = [&](const W& a, const W& b) {
            if (int c = ci(a.workerId, b.workerId))
                return c;
            return ci(a.sex, b.sex);
        };
    else if (aIndexName == u"DynamicSex"_s)
        cmp = [&](const W& a, const W& b) {
            if (int c = ci(a.queueHeadshipId, b.queueHeadshipId))
                return c;
            if (int c = ci(a.sex, b.sex))
                return c;
            return a.currentIndex - b.currentIndex;
        };
    else if (aIndexName == u"AptoticOldSex"_s)
        cmp = [&](const W& a, const W& b) {
            if (int c = ci(a.queueHeadshipId, b.queueHeadshipId))
                return c;
            if (int c = ci(a.sex, b.sex))
                return c;
            return a.originalIndex - b.originalIndex;
        };
    else
        cmp = [&](const W& a, const W& b) { return ci(a.showWorkerId, b.showWorkerId); };
    // Technicians that compare equal keep the order they came in, so tiles do not swap places from
    // one redraw to the next.
    std::stable_sort(ioWorkers.begin(), ioWorkers.end(),
                     [&](const W& a, const W& b) { return cmp(a, b) < 0; });
}

// An empty list means that its filter is off. Hiding the resting leaves states 1, 2, 5 and 6, so 3
// and 4 disappear.
bool WorkerPassesFilter(const TMonitorWorker& w, const TRoomStateMonitorSettings& s)
{
    if (!s.workerRooms.isEmpty() && !s.workerRooms.contains(w.workerRoomId))
        return false;
    if (s.hideRest && !(w.state == 1 || w.state == 2 || w.state == 5 || w.state == 6))
        return false;
    if (!s.headships.isEmpty() && !s.headships.contains(w.queueHeadshipId))
        return false;
    return true;
}

// Uses the single-character forms up to 20, which lie in two Unicode ranges: 3 gives ③, 12 gives
// ⑿, and 21 is written as plain digits. Zero and below give an empty text, so a technician without
// such turns shows no mark.
QString CircledNumber(int n)
{
    if (n <= 0)
        return {};
    if (n <= 10)
        return QString(QChar(char16_t(0x2460 + n - 1))); // ① … ⑩
    if (n <= 20)
        return QString(QChar(char16_t(0x247E + n - 11))); // ⑾ … ⒇
    return QString::number(n);
}

// Composes turns, named turns, amerce and the male mark. With 3 not named, 2 named and 1 added,
// the text is "③+3" when the use type is 0 and "③+2" otherwise; an amerce of 1 appends "(1)" if
// that option is on. Parts that are zero are left out, so the text can be empty.
QString WorkerTurnsText(const TMonitorWorker& w, const TRoomStateMonitorSettings& s,
                        int aNamedClockWithAddClockUseType)
{
    if (!s.showTurns)
        return {};
    QString text = CircledNumber(w.noNamedAmount);
    int named = w.namedAmount;
    if (aNamedClockWithAddClockUseType == 0)
        named += w.addClockAndNamedAmount;
    if (named > 0)
        text += u'+' + QString::number(named);
    if (s.showAmerce && w.amerceAmount != 0)
        text += u'(' + QString::number(w.amerceAmount) + u')';
    if (s.maleMark && w.sex == u"男"_s)
        text += text.isEmpty() ? u"男"_s : u" 男"_s;
    return text;
}

// Shows the present room and the one that waits, as in "801→805"; with one of them, just that one.
QString WorkerRoomText(const TMonitorWorker& w)
{
    if (w.waitRoomId.isEmpty())
        return w.roomId;
    return w.roomId.isEmpty() ? w.waitRoomId : w.roomId + u"→"_s + w.waitRoomId;
}

// Keeps the end of the number, where neighbouring numbers differ: "10023" with length 3 gives
// "023". A length of 0 or less turns the shortening off.
QString ShortWorkerId(const QString& aId, int aLength)
{
    return aLength > 0 && aId.size() > aLength ? aId.right(aLength) : aId;
}

// Filters the technicians and lays them out as cells. Their order is taken over as it comes, so
// the list has to be sorted before. A cell refers to its technician by position in the board's own
// filtered list; changing that list afterwards would make cells point at others.
TWorkerBoard BuildWorkerBoard(const QList<TMonitorWorker>& aWorkers,
                              const TRoomStateMonitorSettings& s,
                              const QList<THeadShipEntry>& aHeadShips, const QString& aWorkCount,
                              int aConsumeAwokeTime)
{
    TWorkerBoard b;
    for (const TMonitorWorker& w : aWorkers)
        if (WorkerPassesFilter(w, s))
            b.workers << w;
    const auto place = [&](int i) {
        const TMonitorWorker& w = b.workers[i];
        b.cells << TWorkerCell{false, w.showWorkerId, i};
        // The same conditions as in WorkerTextWord(). They have to change together, or the legend
        // would count differently from what the tiles say.
        if (w.state == 2 && !w.awoke.isEmpty()) {
            if (w.isWorker == u"0"_s || w.isWorker == u"2"_s)
                ++b.notStarted;
            else if (w.isWorker == u"1"_s && w.awoke.toInt() <= aConsumeAwokeTime)
                ++b.hurrying;
        }
    };
    if (!s.showWithHeadShip) {
        for (int i = 0; i < b.workers.size(); ++i)
            place(i);
    } else {
        // Headings follow the order of aHeadShips, and a headship without technicians gets none. A
        // technician whose queue headship is not in that list gets no cell and is not counted, so
        // an empty headship list gives a board without tiles.
        for (const THeadShipEntry& h : aHeadShips) {
            QList<int> members;
            for (int i = 0; i < b.workers.size(); ++i)
                if (b.workers[i].queueHeadshipId == h.id)
                    members << i;
            if (members.isEmpty())
                continue;
            // A heading carries -1 because it has no technician; code that goes from a cell to its
            // technician must test for the heading first.
            b.cells << TWorkerCell{true, h.name, -1};
            for (int i : members)
                place(i);
        }
    }
    // The server's count covers the hurrying and the not started as well, so both are taken off:
    // 12 working with 2 hurrying and 1 not started are shown as 9. A count that is no number
    // becomes 0.
    const int work = aWorkCount.trimmed().toInt();
    b.legendWork = u"上钟:"_s + QString::number(work - b.hurrying - b.notStarted);
    b.legendHurry = u"催钟:"_s + QString::number(b.hurrying);
    b.legendNotStarted = u"未起钟:"_s + QString::number(b.notStarted);
    return b;
}

// Text that is no number gives 10, a negative one 0, and 0 turns the strip off.
int HurryAmount(const QString& aText)
{
    const auto n = TIniFile::toInteger(aText.trimmed());
    return n ? qMax(0, *n) : 10;
}

// Picks the working technicians with the least time left, up to n of each sex, so an amount of 5
// can give ten entries.
THurryStrip BuildHurryStrip(const QList<TMonitorWorker>& aWorkers, const QString& aAmount)
{
    THurryStrip strip;
    const int n = HurryAmount(aAmount);
    // The strip is laid out for at least ten columns: an amount of 4 gives 10, one of 15 gives 15.
    // It is set before the early return, so the width is also valid for an empty strip.
    strip.columns = qMax(n, 10);
    if (n == 0)
        return strip;
    // Sorts a copy, since the caller's list carries the order of the worker board.
    QList<TMonitorWorker> sorted = aWorkers;
    SortWorkers(sorted, u"Remainsecond"_s);
    for (const TMonitorWorker& w : sorted) {
        if (w.state != 2)
            continue;
        // A technician whose sex is neither of the two words belongs to no list and is passed
        // over. The walk goes on when one list is full, because the other may still have room.
        QList<THurryEntry>* list = w.sex == u"男"_s   ? &strip.male
                                   : w.sex == u"女"_s ? &strip.female
                                                      : nullptr;
        if (!list || list->size() >= n)
            continue;
        *list << THurryEntry{w.workerId, w.sex, ceilMinutes(w.remainSecond / 60.0)};
    }
    return strip;
}

QString HurryStripCaption(int aAmount)
{
    return QString::number(aAmount) + u"个催钟技师"_s;
}

// ---------------------------------------------------------------------------------------
// Rooms

QList<TMonitorRoom> ReadMonitorRooms(const TClientDataSet& aRooms)
{
    // An inactive dataset gives an empty list. The cursor stands at the end after the walk.
    QList<TMonitorRoom> list;
    if (!aRooms.Active())
        return list;
    TClientDataSet& ds = const_cast<TClientDataSet&>(aRooms);
    list.reserve(ds.RecordCount());
    for (ds.First(); !ds.Eof(); ds.Next()) {
        TMonitorRoom r;
        r.roomId = fieldText(ds, u"F_RoomID");
        r.showId = fieldText(ds, u"F_ROOMSHOWID");
        r.state = fieldText(ds, u"F_State");
        r.statePlus = fieldText(ds, u"F_StatePlus");
        r.prepayState = fieldInt(ds, u"F_PREPAYSTATE");
        r.ministerShowId = fieldText(ds, u"F_MINISTERSHOWID");
        r.isPriorCheckout = fieldInt(ds, u"F_ISPRIORCHECKOUT");
        r.checkIn = fieldInt(ds, u"F_CheckIn");
        r.overAmount = fieldInt(ds, u"F_OVERAMOUNT");
        r.noDoAmount = fieldInt(ds, u"F_NODOAMOUNT");
        r.isTake = fieldInt(ds, u"F_ISTAKE");
        r.takeWorkers = fieldText(ds, u"F_WORKERStr");
        r.destineInfo = fieldText(ds, u"F_DESTINEINFO");
        r.isRemindStop = fieldInt(ds, u"F_ISREMINDSTOP");
        r.roomAwokeTime = fieldText(ds, u"F_RoomAwokeTime");
        r.noDoTime = fieldText(ds, u"F_NODOTIME");
        r.workerStr = fieldText(ds, u"F_WORKERSTR");
        r.teaBillStr = fieldText(ds, u"F_TEABILLSTR");
        r.endDateTime = fieldTime(ds, u"F_ENDDATETIME");
        r.roomTypeName = fieldText(ds, u"F_ROOMTYPENAME");
        r.workerVancacyStr = fieldText(ds, u"F_WorkerVancacyStr");
        r.amount = fieldText(ds, u"F_AMOUNT");
        r.roomAmount = fieldInt(ds, u"F_ROOMAMOUNT");
        r.floorId = fieldText(ds, u"F_FLOORAUTOID");
        // Keeps the word as it was read; BuildRoomBoard() counts the free rooms by this field, not
        // by state.
        r.rawState = r.state;
        list << r;
    }
    return list;
}

namespace roomStateMonitorParts {

// Rewrites the word of a room that was paid in advance, as it can still be in use. With 3 checked
// in it is "已完成" when 3 are over and "占用" when 1 is; with nobody checked in it is "未点单". Other
// rooms keep their word.
QString priorCheckoutWord(const TMonitorRoom& r)
{
    if (r.state == u"已结账"_s && r.isPriorCheckout == 1) {
        if (r.checkIn != 0)
            return r.overAmount == r.checkIn ? u"已完成"_s : u"占用"_s;
        return u"未点单"_s;
    }
    return r.state;
}

} // namespace roomStateMonitorParts

// The word that chooses the tile's colour. Its steps build on each other: "占用" may come from the
// prior-checkout step and is then refined here. With 3 checked in, one not done gives "未点单"; none
// open and all 3 over gives "已完成".
QString RoomColourWord(const TMonitorRoom& r)
{
    QString w = priorCheckoutWord(r);
    if (w == u"占用"_s) {
        if (r.checkIn == 0 || r.noDoAmount >= 1)
            w = u"未点单"_s;
        else if (r.overAmount == r.checkIn)
            w = u"已完成"_s;
    }
    if (w == u"空闲"_s && r.isTake == 1)
        w = u"空闲占用"_s;
    return w;
}

// The word written on the tile. Unlike the colour word it does not look at noDoAmount, so a room
// with 3 checked in, 1 over and 1 not done reads "占用" while it has the colour of "未点单". It also
// rechecks rooms that arrive as "未点单", "使用中" or "已完成".
QString RoomTextWord(const TMonitorRoom& r)
{
    QString w = priorCheckoutWord(r);
    if (w == u"占用"_s || w == u"未点单"_s || w == u"使用中"_s || w == u"已完成"_s) {
        // The test for checkIn must come first: with nobody checked in both numbers are 0 and
        // equal, and the room would count as finished instead of not ordered.
        if (r.checkIn != 0 && r.overAmount == r.checkIn)
            w = u"已完成"_s;
        else if (r.checkIn == 0)
            w = u"未点单"_s;
    }
    if (w == u"空闲"_s && r.isTake == 1)
        w = u"空闲占用"_s;
    return w;
}

// The results need the three-letter prefix, since RoomTileLabel() cuts it to get the state's name.
// A word not listed here is drawn like a free room.
QString RoomWordSample(const QString& aWord)
{
    if (aWord == u"占用"_s || aWord == u"使用中"_s)
        return u"shpCheckIn"_s;
    if (aWord == u"已结账"_s)
        return u"shpCheckout"_s;
    if (aWord == u"未点单"_s)
        return u"shpDo"_s;
    if (aWord == u"已完成"_s)
        return u"shpFinish"_s;
    if (aWord == u"空闲占用"_s)
        return u"shpTake"_s;
    return u"shpFree"_s;
}

// A word that is not in the table takes the sample of a waiting technician, so a tile has a colour
// in any case.
QString WorkerWordSample(const QString& aWord)
{
    static const QHash<QString, QString> samples{
        {u"待钟"_s, u"shpWorkerFree"_s}, {u"上钟"_s, u"shpWorker"_s},
        {u"挂牌"_s, u"shpRest"_s},       {u"休息"_s, u"shpStop"_s},
        {u"催钟"_s, u"shpCui"_s},        {u"未起钟"_s, u"shpNoWorker"_s},
        {u"加班"_s, u"Overtime"_s},      {u"预约"_s, u"shpDestine"_s}};
    return samples.value(aWord, u"shpWorkerFree"_s);
}

// The order by seats is what remains after the two tests, with the room id deciding among equals.
// Floors and rooms are compared as text without regard to case. Rooms that tie keep the order they
// came in.
void SortRooms(QList<TMonitorRoom>& ioRooms, TRoomStateMonitorSettings::RoomOrder aOrder)
{
    using O = TRoomStateMonitorSettings::RoomOrder;
    const auto ci = [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive);
    };
    std::stable_sort(ioRooms.begin(), ioRooms.end(),
                     [&](const TMonitorRoom& a, const TMonitorRoom& b) {
                         if (aOrder == O::ByRoom)
                             return ci(a.showId, b.showId) < 0;
                         if (aOrder == O::ByFloor) {
                             if (int c = ci(a.floorId, b.floorId))
                                 return c < 0;
                             return ci(a.roomId, b.roomId) < 0;
                         }
                         if (a.roomAmount != b.roomAmount)
                             return a.roomAmount < b.roomAmount;
                         return ci(a.roomId, b.roomId) < 0;
                     });
}

TRoomBoard BuildRoomBoard(const QList<TMonitorRoom>& aRooms, const TRoomStateMonitorSettings& s,
                          int aConsumeAwokeTime)
{
    TRoomBoard b;
    for (const TMonitorRoom& r : aRooms) {
        if (r.rawState == u"空闲"_s)
            ++b.freeRooms;
        if (!s.floors.isEmpty() && !s.floors.contains(r.floorId))
            continue;
        b.rooms << r;
        // The empty test is needed because toInt() turns an empty text into 0, which would count a
        // room without a running time as hurrying.
        if (!r.roomAwokeTime.trimmed().isEmpty() &&
            r.roomAwokeTime.trimmed().toInt() <= aConsumeAwokeTime)
            ++b.hurrying;
    }
    b.legendUsed = u"使用:"_s + QString::number(b.rooms.size() - b.freeRooms - b.hurrying);
    b.legendFree = u"空闲:"_s + QString::number(b.freeRooms);
    b.legendHurry = u"催钟:"_s + QString::number(b.hurrying);
    return b;
}

QList<TMonitorRoomCall> ReadMonitorRoomCalls(const TClientDataSet& aCalls)
{
    QList<TMonitorRoomCall> list;
    if (!aCalls.Active())
        return list;
    TClientDataSet& ds = const_cast<TClientDataSet&>(aCalls);
    for (ds.First(); !ds.Eof(); ds.Next())
        list << TMonitorRoomCall{fieldTime(ds, u"F_DATETIME"), fieldText(ds, u"F_SHOWID"),
                                 fieldInt(ds, u"F_TYPE"), fieldText(ds, u"F_MSG")};
    return list;
}

// The message with the minutes since the call, as in "msg:7"; a call without a valid time shows 0.
// Type 3 with the hint switched off gets a fixed text without minutes.
QString RoomCallText(const TMonitorRoomCall& aCall, bool aNoAddClockHint, const QDateTime& aNow)
{
    if (aCall.type == 3 && aNoAddClockHint)
        return u"技师加钟"_s;
    const qint64 minutes = aCall.at.isValid() ? wholeMinutes(aCall.at, aNow) : 0;
    return aCall.msg + u':' + QString::number(minutes);
}

// aCall is null when the room has no call. A call decides alone: one of type 3 with the hint
// switched off leaves the tile in its normal colour even if the room has a tea bill, which is
// looked at only when there is no call.
bool RoomTakesCallColour(const TMonitorRoom& aRoom, const TMonitorRoomCall* aCall,
                         bool aNoAddClockHint)
{
    if (aCall)
        return !(aCall->type == 3 && aNoAddClockHint);
    return !aRoom.teaBillStr.isEmpty();
}

bool RoomCallBlinks(bool aRoomCallOption, int aCalls, int aTeaBills)
{
    return aRoomCallOption && (aCalls > 0 || aTeaBills > 0);
}

// Text that is no number and values below 1 give 3, so the result can be used as a divisor or
// column count.
int OneRowAmount(const QString& aText)
{
    const auto n = TIniFile::toInteger(aText.trimmed());
    return n && *n >= 1 ? *n : 3;
}

// Splits the comma list of technicians on a room tile. "@" marks one who has not started; it is
// removed before the number is shortened, or it would use up a place.
QList<TTileWorkerItem> RoomTileWorkers(const QString& aWorkerStr, int aLength)
{
    QList<TTileWorkerItem> items;
    for (QString item : aWorkerStr.split(u',', Qt::SkipEmptyParts)) {
        TTileWorkerItem t;
        t.notStarted = item.contains(u'@');
        item.remove(u'@');
        if (aLength > 0) {
            // A "+" gets one place more, so the digits keep their full length: with length 2,
            // "1001@,1002+" gives "01", marked as not started, and "02+".
            const int keep = aLength + (item.contains(u'+') ? 1 : 0);
            if (item.size() > keep)
                item = item.right(keep);
        }
        t.text = item;
        items << t;
    }
    return items;
}

// Estimates when each room with bills becomes free. The result holds -9 when nothing is open any
// more, -8 when the expected end has passed, and otherwise the minutes to the latest expected end:
// open lines that end in 20 and 35 minutes give 35. VacancyText() depends on the two negative
// codes.
QList<TVacancyEntry> VacancyOrder(const QStringList& aRoomsWithBills,
                                  const QList<TVacancyLine>& aLines, const QDateTime& aNow)
{
    QList<TVacancyEntry> list;
    for (const QString& room : aRoomsWithBills) {
        if (room.isEmpty())
            continue;
        bool running = false;
        bool started = false;
        QDateTime latest;
        for (const TVacancyLine& l : aLines) {
            if (l.showId != room)
                continue;
            // Counts a line that is ordered but not yet begun as well, so a room where someone
            // still waits does not pass for finished.
            if (!l.endDateTime.isValid() && l.startTimes > 0)
                running = true;
            if (l.startDateTime.isValid() && !l.endDateTime.isValid()) {
                started = true;
                // The expected end, to the nearest whole minute, halves to the even one.
                const double minutes = std::nearbyint(l.amount * l.startTimes);
                const QDateTime end = l.startDateTime.addSecs(qint64(minutes) * 60);
                if (!latest.isValid() || end > latest)
                    latest = end;
            }
        }
        // A room with open lines of which none has started appears in neither branch: its end
        // cannot be estimated yet, so it is left out of the list.
        if (!running)
            list << TVacancyEntry{room, -9, aNow};
        else if (started)
            list << TVacancyEntry{room, aNow >= latest ? -8 : int(wholeMinutes(aNow, latest)),
                                  aNow};
    }
    // Being negative, the codes sort first: finished rooms, then overdue ones, then the rest by
    // time left. Rooms with equal values keep the order of the bills list.
    std::stable_sort(list.begin(), list.end(), [](const TVacancyEntry& a, const TVacancyEntry& b) {
        return a.minute < b.minute;
    });
    return list;
}

// Counts down between two loads by taking off the minutes since the entry was computed: 12
// computed 5 minutes ago shows 7. At 0 it changes to the overdue text without a new load. The two
// codes are tested first, as they are not minutes.
QString VacancyText(const TVacancyEntry& e, const QDateTime& aNow)
{
    if (e.minute == -9)
        return u"已完成"_s;
    if (e.minute == -8)
        return u"未下钟"_s;
    const qint64 left = e.minute - wholeMinutes(e.computedAt, aNow);
    return left <= 0 ? u"未下钟"_s : QString::number(left);
}

// ---------------------------------------------------------------------------------------
// Notices and announcements

QString FillPlaceholders(const QString& aTemplate, const QStringList& aValues)
{
    // Replaces each "%s" with the next value in one pass, so a "%s" inside an inserted value is
    // not expanded. "%s-%s" with A and 801 gives "A-801". Placeholders beyond the values become
    // empty, values beyond the placeholders are ignored, and other percent signs stay as typed.
    QString out;
    out.reserve(aTemplate.size() + 32);
    int next = 0;
    for (qsizetype i = 0; i < aTemplate.size(); ++i) {
        if (aTemplate[i] == u'%' && i + 1 < aTemplate.size() && aTemplate[i + 1] == u's') {
            out += next < aValues.size() ? aValues[next] : QString();
            ++next;
            ++i;
            continue;
        }
        out += aTemplate[i];
    }
    return out;
}

// Replaces the first occurrence of each marker, and a further one stays in the text. The 4 is the
// length of a marker with its brackets, so it must follow if a marker's wording changes.
QString FillWorkerMark(const QString& aTemplate, const QString& aId, const QString& aName)
{
    QString out = aTemplate;
    const qsizetype id = out.indexOf(u"[工号]"_s);
    if (id >= 0)
        out.replace(id, 4, aId);
    const qsizetype name = out.indexOf(u"[姓名]"_s);
    if (name >= 0)
        out.replace(name, 4, aName);
    return out;
}

// Values are filled by position: the first template gets technician and then room, the second the
// room alone. The texts in the settings have to name them in that order.
QString CleaningText(const TRoomStateMonitorSettings& s, const QString& aWorkers,
                     const QString& aRoomShowId)
{
    return s.depurateByWorker ? FillPlaceholders(s.depurateByWorkerText, {aWorkers, aRoomShowId})
                              : FillPlaceholders(s.depurateText, {aRoomShowId});
}

// Builds the bar's text in layers, and their order counts. Notices and birthdays form the base,
// cleaning messages replace it entirely, and the not-started warning is put in front of whatever
// is left, so it is not lost when cleaning takes over.
QString ComposeNoticeText(const TNoticeInput& in, const TRoomStateMonitorSettings& s)
{
    QString text;
    if (!s.workerRoom) {
        // The template is filled only when there are names; otherwise the bar would show a
        // birthday sentence without anyone in it.
        const QString birthday = in.clientBirthDay.isEmpty()
                                     ? QString()
                                     : FillPlaceholders(s.receiveText, {in.clientBirthDay});
        text =
            in.noticesDeputy.isEmpty() ? birthday : in.noticesDeputy + QString(6, u' ') + birthday;
    } else {
        const QString birthday = in.workerBirthDay.isEmpty()
                                     ? QString()
                                     : FillPlaceholders(s.workerRoomText, {in.workerBirthDay});
        text = in.noticesMain.isEmpty() ? birthday : in.noticesMain + QString(4, u' ') + birthday;
    }
    if (s.depurate && !in.cleaning.isEmpty())
        text = in.cleaning.join(u',');
    if (s.notStartWorker && !in.notStartedIds.isEmpty())
        text = FillPlaceholders(s.notStartWorkerText, {in.notStartedIds.join(u',')}) + u' ' + text;
    // Removes the spacing that remains when a notice has no birthday text behind it, or a warning
    // no text after it.
    return text.trimmed();
}

// Puts the newest text in front, on which tick() and texts() depend, and cuts it to 200
// characters. The lock is optional; when given, it is held to the end of the function. QMutex is
// not recursive, so the caller must not hold it already.
void TAnnouncementList::append(const QDateTime& aAt, const QString& aText, QMutex* aLock)
{
    std::unique_ptr<QMutexLocker<QMutex>> guard;
    if (aLock)
        guard = std::make_unique<QMutexLocker<QMutex>>(aLock);
    m_rows.prepend({aAt, aText.left(200)});
}

// Decides whether the announcement panel should be shown or hidden. The list does not lose single
// rows: it stays complete until its time is over and is then cleared at once. The caller carries
// out the returned step on the window.
TAnnouncementList::Step TAnnouncementList::tick(const QDateTime& aNow, int aSingleSeconds,
                                                int aSumSeconds, bool aPanelVisible, QMutex* aLock)
{
    std::unique_ptr<QMutexLocker<QMutex>> guard;
    if (aLock)
        guard = std::make_unique<QMutexLocker<QMutex>>(aLock);
    if (m_rows.isEmpty())
        return Step::Nothing;
    // Each row adds its time up to the total limit: with 10 seconds a row and a limit of 25, two
    // rows stay 20 seconds and three stay 25. The time runs from the newest row, so a new
    // announcement extends the stay of the earlier ones.
    const qint64 d = qMin(qint64(m_rows.size()) * aSingleSeconds, qint64(aSumSeconds));
    const QDateTime newest = m_rows.first().first;
    if (aNow > newest.addSecs(d)) {
        m_rows.clear();
        return Step::Hide;
    }
    // Asks for the panel only while it is hidden, so repeated ticks do not show it again and
    // again.
    return aPanelVisible ? Step::Nothing : Step::Show;
}

// Returns a copy made under the lock, newest first, so the caller can fill its list without
// holding the lock.
QStringList TAnnouncementList::texts(QMutex* aLock) const
{
    std::unique_ptr<QMutexLocker<QMutex>> guard;
    if (aLock)
        guard = std::make_unique<QMutexLocker<QMutex>>(aLock);
    QStringList list;
    for (const auto& row : m_rows)
        list << row.second;
    return list;
}

int TAnnouncementList::count(QMutex* aLock) const
{
    std::unique_ptr<QMutexLocker<QMutex>> guard;
    if (aLock)
        guard = std::make_unique<QMutexLocker<QMutex>>(aLock);
    return int(m_rows.size());
}

// Zero, negative and non-numeric texts give the default; a time of 0 would make tick() clear the
// list as soon as the clock has moved on.
int SpeakSeconds(const QString& aText, int aDefault)
{
    const auto n = TIniFile::toInteger(aText.trimmed());
    return n && *n > 0 ? *n : aDefault;
}

// ---------------------------------------------------------------------------------------
// The datasets of one screen

TRoomStateMonitorData::TRoomStateMonitorData()
    : m_notCheckout(std::make_unique<TClientDataSet>(u"cdstmpNotCheckoutData"_s)),
      m_roomList(std::make_unique<TClientDataSet>(u"cdstmpRoomList"_s)),
      m_depurate(std::make_unique<TClientDataSet>(u"cdsDepurate"_s)),
      m_roomCall(std::make_unique<TClientDataSet>(u"cdsVRoomCall"_s)),
      m_destine(std::make_unique<TClientDataSet>(u"cdsOneDayDestine"_s)),
      m_worker(std::make_unique<TClientDataSet>(u"cdsWorker"_s)),
      m_teaBill(std::make_unique<TClientDataSet>(u"cdsTeaBill"_s)),
      m_consume(std::make_unique<TClientDataSet>(u"cdsVConsumeState"_s)),
      m_rooms(std::make_unique<TClientDataSet>(u"cdsJsonRoom"_s))
{
}

// Defined here, where TClientDataSet is a complete type, which the unique_ptr members need in
// order to delete their datasets.
TRoomStateMonitorData::~TRoomStateMonitorData() = default;

// Stores one message of the load and answers what it affects, so this class needs to know nothing
// of the window. Ids without a case of their own, such as the room data, the modification time,
// Start and Error, change nothing here and give EffectNone.
unsigned TRoomStateMonitorData::Handle(int aId, const QVariant& aValue,
                                       const TRoomStateMonitorSettings& aSettings)
{
    namespace M = MonitorLoadMsg;
    const auto load = [&](TClientDataSet& ds) { ds.SetData(aValue.value<OleVariant>()); };
    switch (aId) {
    case M::NotCheckoutData:
        load(*m_notCheckout);
        // No effect is reported yet: the room list that the load posts next belongs to the same
        // vacancy computation and reports it for both.
        return EffectNone;
    case M::NotCheckoutRoomList:
        load(*m_roomList);
        return EffectVacancy;
    case M::Depurate:
        load(*m_depurate);
        DepurateLoaded = true;
        return EffectNone;
    case M::RoomCall:
        load(*m_roomCall);
        // Without the calling colour the server's calls are dropped: no tile shows one.
        if (!aSettings.roomCall)
            m_roomCall->EmptyDataSet();
        // Also set when the calls have just been emptied: it tells that the message has arrived,
        // not that there are calls.
        RoomCallsLoaded = true;
        return EffectNone;
    case M::OneDayDestine:
        load(*m_destine);
        return EffectNone;
    case M::Worker: {
        const QVariantMap map = aValue.toMap();
        FreeCount = map.value(u"FreeCount"_s).toString();
        WorkCount = map.value(u"WorkCount"_s).toString();
        DestineCount = map.value(u"DestineCount"_s).toString();
        if (WorkCount.isEmpty())
            WorkCount = u"0"_s;
        // Counts and rows arrive in one message and are stored together, so the legend and the
        // tiles come from the same load.
        m_worker->SetData(map.value(u"Data"_s).value<OleVariant>());
        return EffectWorkers;
    }
    case M::TeaBill:
        load(*m_teaBill);
        return EffectNone;
    case M::VConsumeState:
        load(*m_consume);
        // The technicians' rows are unchanged, but their minutes, rooms and words are derived from
        // these lines, so the board has to be worked out again.
        return EffectWorkers;
    case M::Finish:
        return EffectFinished;
    default:
        return EffectNone;
    }
}

QList<TMonitorWorker> TRoomStateMonitorData::Workers(const TConsumeLookups& aLookups,
                                                     const QDateTime& aNow,
                                                     bool aIsDestineCombine) const
{
    // Starts from the dataset's rows each time, so results of an earlier pass do not mix with new
    // ones. The lines are applied in the order of the dataset, which matters where the first room
    // found is kept.
    QList<TMonitorWorker> workers = ReadMonitorWorkers(*m_worker);
    for (const TMonitorConsumeLine& l : ReadMonitorConsumeLines(*m_consume))
        ApplyConsumeLine(l, workers, aLookups, aNow);
    if (aIsDestineCombine && m_destine->Active()) {
        QHash<QString, QString> times;
        for (m_destine->First(); !m_destine->Eof(); m_destine->Next()) {
            const QString id = fieldText(*m_destine, u"F_WORKERID");
            // The reservation's own time comes first, and the start time stands in when that is
            // not valid.
            const QDateTime at = fieldTime(*m_destine, u"F_DATETIME").isValid()
                                     ? fieldTime(*m_destine, u"F_DATETIME")
                                     : fieldTime(*m_destine, u"F_STARTDATETIME");
            // The first usable row of a technician wins, so with several reservations the
            // dataset's order decides which time is shown, as in "14:30".
            if (!id.isEmpty() && at.isValid() && !times.contains(id))
                times.insert(id, at.toString(u"HH:mm"_s));
        }
        for (TMonitorWorker& w : workers)
            w.destineTime = times.value(w.workerId);
    }
    return workers;
}

QList<TMonitorRoomCall> TRoomStateMonitorData::Calls() const
{
    return ReadMonitorRoomCalls(*m_roomCall);
}

QList<TVacancyEntry> TRoomStateMonitorData::Vacancy(const QDateTime& aNow) const
{
    QStringList rooms;
    // The room is taken from the first column by position, and it must hold the shown room number,
    // since VacancyOrder() compares it with F_ROOMSHOWID of the lines. The field count is tested
    // first because a packet may come without columns.
    if (m_roomList->Active() && m_roomList->FieldCount() > 0)
        for (m_roomList->First(); !m_roomList->Eof(); m_roomList->Next())
            rooms << m_roomList->Field(0)->AsString();
    QList<TVacancyLine> lines;
    if (m_notCheckout->Active())
        for (m_notCheckout->First(); !m_notCheckout->Eof(); m_notCheckout->Next())
            lines << TVacancyLine{fieldText(*m_notCheckout, u"F_ROOMSHOWID"),
                                  fieldTime(*m_notCheckout, u"F_STARTDATETIME"),
                                  fieldTime(*m_notCheckout, u"F_ENDDATETIME"),
                                  fieldDouble(*m_notCheckout, u"F_AMOUNT"),
                                  fieldInt(*m_notCheckout, u"F_STARTTIMES")};
    return VacancyOrder(rooms, lines, aNow);
}

// ---------------------------------------------------------------------------------------
// Choice lists

QList<TChoiceItem> FloorChoices(const TClientDataSet* aFloors, const QString& aShopId)
{
    // With fewer than two floors there is nothing to choose, and the empty list tells the caller
    // that the choice offers nothing. The rows are counted before the filter by shop.
    QList<TChoiceItem> list;
    if (!aFloors || !aFloors->Active() || aFloors->RecordCount() < 2)
        return list;
    TClientDataSet& ds = const_cast<TClientDataSet&>(*aFloors);
    // The dataset belongs to the caller, so its position is remembered and put back after the
    // walk.
    const TBookmark mark = ds.GetBookmark();
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const QString shop = fieldText(ds, u"F_SHOPID");
        // A floor without a shop is kept for whichever shop is asked for; only floors of another
        // shop are dropped.
        if (!shop.isEmpty() && shop != aShopId)
            continue;
        const QString id = fieldText(ds, u"F_AUTOID");
        list << TChoiceItem{id, id + u"  -  "_s + fieldText(ds, u"F_NAME")};
    }
    if (ds.BookmarkValid(mark))
        ds.GotoBookmark(mark);
    return list;
}

QList<TChoiceItem> WorkerRoomChoices(const TClientDataSet* aWorkerRooms)
{
    // Same rule as for the floors: null, inactive or fewer than two rows give an empty list. There
    // is no filter by shop here.
    QList<TChoiceItem> list;
    if (!aWorkerRooms || !aWorkerRooms->Active() || aWorkerRooms->RecordCount() < 2)
        return list;
    TClientDataSet& ds = const_cast<TClientDataSet&>(*aWorkerRooms);
    const TBookmark mark = ds.GetBookmark();
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const QString id = fieldText(ds, u"F_ID");
        list << TChoiceItem{id, id + u" - "_s + fieldText(ds, u"F_NAME")};
    }
    if (ds.BookmarkValid(mark))
        ds.GotoBookmark(mark);
    return list;
}

QList<TChoiceItem> HeadShipChoices(const QList<THeadShipEntry>& aHeadShips)
{
    QList<TChoiceItem> list;
    for (const THeadShipEntry& h : aHeadShips)
        list << TChoiceItem{h.id, h.id + u"  -  "_s + h.name};
    return list;
}

// ---------------------------------------------------------------------------------------
// Reads outside the load

QList<THeadShipEntry> LoadQueueHeadShips()
{
    // A failure is logged and gives what was read so far, usually nothing, so the screen can go on
    // without the headships.
    QList<THeadShipEntry> list;
    try {
        TClientDataSet ds;
        ds.SetData(THeadShipRuleClient().GetByQueue(true, false));
        for (ds.First(); !ds.Eof(); ds.Next())
            list << THeadShipEntry{fieldText(ds, u"F_ID"), fieldText(ds, u"F_NAME")};
    } catch (const std::exception& e) {
        LogError(u"TRoomStateForMonitorForm.GetByQueue "_s + exceptionMessage(e));
    }
    return list;
}

void FetchNotices(const QString& aShopId, const QDateTime& aNow, const TRoomStateMonitorSettings& s,
                  TNoticeInput& io)
{
    // The results are written one by one as they arrive. When a call fails, the fields not yet
    // reached keep their former content, so the bar goes on with the previous notices.
    try {
        const QString now = aNow.toString(u"yyyy-MM-dd HH:mm:ss"_s);
        TNoticeRuleClient notices;
        io.noticesMain = notices.GetShowData(aShopId, now, u"店内通知"_s);
        io.noticesDeputy = notices.GetShowData(aShopId, now, u"客户广告"_s);
        const QString solar = aNow.toString(u"MMdd"_s);
        int ly = 0, lm = 0, ld = 0;
        // Falls back to the solar date when there is no lunar one. Month and day are padded to two
        // digits each, like the solar form: month 1, day 9 gives "0109".
        QString lunar = solar;
        if (GetLunarDate(TDateTime::fromDateTime(aNow), ly, lm, ld))
            lunar = u"%1%2"_s.arg(lm, 2, 10, QChar(u'0')).arg(ld, 2, 10, QChar(u'0'));
        const QString shop = u'\'' + aShopId + u'\'';
        TClientDataSet ds;
        // Only the birthdays of the chosen mode are fetched; the other field stays as it was, and
        // ComposeNoticeText() does not read it in this mode.
        if (s.workerRoom) {
            ds.SetData(TWorkerRuleClient().GetVBirthDayAwoke(solar, solar, lunar, lunar, shop));
            QStringList marked;
            for (ds.First(); !ds.Eof(); ds.Next())
                marked << FillWorkerMark(s.workerMark, fieldText(ds, u"F_ID"),
                                         fieldText(ds, u"F_NAME"));
            io.workerBirthDay = marked.join(s.mark);
        } else {
            ds.SetData(TClientRuleClient().GetVBirthDayAwoke(solar, solar, lunar, lunar, shop));
            QStringList names;
            for (ds.First(); !ds.Eof(); ds.Next())
                names << fieldText(ds, u"F_NAME");
            io.clientBirthDay = names.join(u',');
        }
    } catch (const std::exception& e) {
        LogError(u"TRoomStateForMonitorForm.LoadNotice "_s + exceptionMessage(e));
    }
}

// Answers display texts for the technicians who have not started. The query is read by its first
// column, so a result without columns is returned as an empty list before that column is touched.
QStringList FetchNotStartedWorkers(const QString& aShopId, const QString& aMinisterHeadShipID)
{
    QStringList ids;
    try {
        TClientDataSet ds;
        ds.SetData(TConsumeRuleClient().GetNotStartWorkerList(aShopId, aMinisterHeadShipID));
        if (ds.FieldCount() == 0)
            return ids;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            const QString archive = ds.Field(0)->AsString();
            // A number that the lookup does not know is shown as it came, so nobody falls out of
            // the warning.
            QString id = FindWorkerIDByArchivesID(archive);
            ids << (id.isEmpty() ? archive : id);
        }
    } catch (const std::exception& e) {
        LogError(u"TRoomStateForMonitorForm.GetNotStartWorkerList "_s + exceptionMessage(e));
    }
    return ids;
}

TConsumeLookups StationConsumeLookups(const QHash<QString, QString>& aRoomShowIds)
{
    TConsumeLookups l;
    // Captures the map by value, as the function object may live longer than the argument.
    l.roomShowId = [aRoomShowIds](const QString& aRoomId) { return aRoomShowIds.value(aRoomId); };
    // The hand brands are copied into a hash once, which spares a walk through the dataset for
    // each consume line. The copy is as old as these lookups: later changes show after they have
    // been made anew.
    QHash<QString, QString> hands;
    if (CdsDSSM && CdsDSSM->cdsHandBrand->Active()) {
        TClientDataSet& h = *CdsDSSM->cdsHandBrand;
        const TBookmark m = h.GetBookmark();
        for (h.First(); !h.Eof(); h.Next())
            hands.insert(fieldText(h, u"F_ID"), fieldText(h, u"F_SHOWID"));
        if (h.BookmarkValid(m))
            h.GotoBookmark(m);
    }
    l.handBrandShowId = [hands](const QString& aId) { return hands.value(aId); };
    // Unlike the two lookups above, this one reads the goods at the time of the call, so it tests
    // there whether the data module exists and is open. Without goods, an id or a positive result
    // it returns the caller's default.
    l.clockLength = [](const QString& aGoodsId, const QDateTime& aStart, int aDefault) {
        if (!CdsDSSM || !CdsDSSM->cdsVGoods->Active() || aGoodsId.isEmpty())
            return aDefault;
        TClientDataSet* goods = CdsDSSM->cdsVGoods;
        // The periods take part only if they are open and have the period column; otherwise null
        // and false are passed, and the length comes from the goods alone.
        TClientDataSet* periods = CdsDSSM->cdsGoodsTime;
        const bool usePeriods =
            periods->Active() && periods->FindField(u"F_STARPERIODTTIME") != nullptr;
        const int n = GetGoodsStartTimes(aGoodsId, aStart.time().toString(u"HH:mm:ss"_s), goods,
                                         usePeriods ? periods : nullptr,
                                         usePeriods && gSystemParameter.IsUserGoodsTime);
        return n > 0 ? n : aDefault;
    };
    return l;
}
