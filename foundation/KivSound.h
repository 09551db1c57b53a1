#pragma once

#include <QString>
#include <QStringList>

// Plays one sound file to its end. The station installs one process-wide
// player; tests install a RecordingSoundPlayer.
class ISoundPlayer
{
public:
    virtual ~ISoundPlayer() = default;
    // Blocks until the file has played; false when it could not be played.
    virtual bool playSync(const QString& aPath) = 0;
};

// Plays through ALSA's "aplay" (started directly, never through a shell).
class TAplaySoundPlayer : public ISoundPlayer
{
public:
    static constexpr QStringView DefaultProgram = u"/usr/bin/aplay";
    explicit TAplaySoundPlayer(QString aProgram = DefaultProgram.toString());
    bool playSync(const QString& aPath) override;
    static bool isAvailable(const QString& aProgram = DefaultProgram.toString());

private:
    QString m_program;
};

// Where no player program is installed: plays nothing and says so in the log.
class TSilentSoundPlayer : public ISoundPlayer
{
public:
    bool playSync(const QString& aPath) override;
};

// Installs the process-wide player (not owned); nullptr restores the default
// (aplay when installed, else silent).
void setSoundPlayer(ISoundPlayer* aPlayer);
ISoundPlayer* soundPlayer();

// The folder the sounds are taken from ("sound/" in the program folder, or
// the folder set here; an empty text restores the default).
void setSoundFolder(const QString& aFolder);
QString soundFolder();

// Test double: records the paths asked for, answers true except for the
// names (file name without folder) listed as failing. Installs itself while it lives.
class RecordingSoundPlayer : public ISoundPlayer
{
public:
    RecordingSoundPlayer();
    ~RecordingSoundPlayer() override;
    RecordingSoundPlayer(const RecordingSoundPlayer&) = delete;
    RecordingSoundPlayer& operator=(const RecordingSoundPlayer&) = delete;

    bool playSync(const QString& aPath) override;
    void failOn(const QString& aFileName) { m_failing << aFileName; }
    // The file names played (without folder), in order.
    QStringList playedNames() const;
    const QStringList& played() const { return m_played; }

private:
    QStringList m_played;
    QStringList m_failing;
    ISoundPlayer* m_previous;
};
