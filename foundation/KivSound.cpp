#include "KivSound.h"

#include "AppInfo.h"
#include "Kiv.Logger.h"
#include "KivSystem.h"

#include "Gbk.h"

#include <QFileInfo>
#include <QMutex>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace {

// A sound longer than this is cut off rather than holding the desk up.
constexpr int kPlayTimeoutMs = 60'000;

QMutex gSoundMutex;
ISoundPlayer* gInstalledPlayer = nullptr;
QString gSoundFolder;

ISoundPlayer& defaultPlayer()
{
    static TAplaySoundPlayer aplay;
    static TSilentSoundPlayer silent;
    static const bool hasAplay = TAplaySoundPlayer::isAvailable();
    return hasAplay ? static_cast<ISoundPlayer&>(aplay) : static_cast<ISoundPlayer&>(silent);
}

bool playName(const QString& aName)
{
    return soundPlayer()->playSync(soundFolder() + aName + u".wav"_s);
}

QString gbkChar(const QByteArray& bytes, qsizetype at)
{
    return Gbk::decode(QByteArrayView(bytes).sliced(at, qMin<qsizetype>(2, bytes.size() - at)));
}

constexpr QStringView kDigitFiles[10] = {u"零", u"壹", u"贰", u"叁", u"肆",
                                         u"伍", u"陆", u"柒", u"捌", u"玖"};

} // namespace

TAplaySoundPlayer::TAplaySoundPlayer(QString aProgram) : m_program(std::move(aProgram)) {}

bool TAplaySoundPlayer::isAvailable(const QString& aProgram)
{
    const QFileInfo info(aProgram);
    return info.isFile() && info.isExecutable();
}

bool TAplaySoundPlayer::playSync(const QString& aPath)
{
    if (!QFileInfo(aPath).isFile())
        return false;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(m_program, {u"-q"_s, u"--"_s, aPath});
    if (!process.waitForStarted())
        return false;
    if (!process.waitForFinished(kPlayTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool TSilentSoundPlayer::playSync(const QString& aPath)
{
    TKivLogger::Log(SynLogLevel::sllInfo, u"没有声音播放程序, 未播放: "_s + aPath);
    return false;
}

void setSoundPlayer(ISoundPlayer* aPlayer)
{
    QMutexLocker lock(&gSoundMutex);
    gInstalledPlayer = aPlayer;
}

ISoundPlayer* soundPlayer()
{
    QMutexLocker lock(&gSoundMutex);
    return gInstalledPlayer ? gInstalledPlayer : &defaultPlayer();
}

void setSoundFolder(const QString& aFolder)
{
    QMutexLocker lock(&gSoundMutex);
    gSoundFolder = aFolder;
    if (!gSoundFolder.isEmpty() && !gSoundFolder.endsWith(u'/'))
        gSoundFolder += u'/';
}

QString soundFolder()
{
    {
        QMutexLocker lock(&gSoundMutex);
        if (!gSoundFolder.isEmpty())
            return gSoundFolder;
    }
    return TAppInfo::ExecutableFolder() + u"sound/"_s;
}

RecordingSoundPlayer::RecordingSoundPlayer() : m_previous(nullptr)
{
    QMutexLocker lock(&gSoundMutex);
    m_previous = gInstalledPlayer;
    gInstalledPlayer = this;
}

RecordingSoundPlayer::~RecordingSoundPlayer()
{
    QMutexLocker lock(&gSoundMutex);
    gInstalledPlayer = m_previous;
}

bool RecordingSoundPlayer::playSync(const QString& aPath)
{
    m_played << aPath;
    return !m_failing.contains(QFileInfo(aPath).fileName());
}

QStringList RecordingSoundPlayer::playedNames() const
{
    QStringList names;
    for (const QString& path : m_played)
        names << QFileInfo(path).completeBaseName();
    return names;
}

void TKivSystem::PlayFile(const QString& aFileName)
{
    playName(aFileName);
}

void TKivSystem::PlayWord(const QByteArray& aWord)
{
    for (qsizetype i = 0; i + 1 < aWord.size(); i += 2)
        playName(gbkChar(aWord, i));
}

void TKivSystem::PlayDateTime(const QByteArray& aStrDateTime)
{
    // Four year digits, then two-digit fields each followed by its unit
    // character; the fields' tens digits stand at these (1-based) positions.
    const auto isTens = [](qsizetype pos) {
        return pos == 7 || pos == 11 || pos == 15 || pos == 19 || pos == 23;
    };
    const qsizetype n = aStrDateTime.size();
    for (qsizetype i = 0; i < n;) {
        const char c = aStrDateTime.at(i);
        const qsizetype pos = i + 1;
        if (c == ' ') {
            ++i;
            continue;
        }
        if (c < '0' || c > '9') {
            if (!playName(gbkChar(aStrDateTime, i)))
                return;
            i += 2;
            continue;
        }
        const int digit = c - '0';
        QStringList files;
        if (digit == 0) {
            if (pos <= 4 || (!isTens(pos) && i > 0 && aStrDateTime.at(i - 1) == '0'))
                files << kDigitFiles[0].toString();
        } else if (digit == 1) {
            files << (isTens(pos) ? u"拾"_s : u"壹"_s);
        } else {
            files << kDigitFiles[digit].toString();
            if (digit <= 5 && isTens(pos))
                files << u"拾"_s;
        }
        for (const QString& file : files) {
            if (!playName(file))
                return;
        }
        ++i;
    }
}
