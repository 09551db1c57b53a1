#pragma once

#include <QChar>
#include <QString>

#include <functional>
#include <vector>

// One digit typed on the tile list and when (milliseconds of the tick source).
struct TKeyPressStruct
{
    qint64 KeyPressTime = 0;
    QChar Key;
};

// The keys of the tile list: what a typed character asks the board to do, and the card
// numbers a keyboard-wedge reader types. A reader types its digits a few milliseconds
// apart, a person far slower; the rule tells them apart from the gaps alone.
class TRoomTileKeys
{
public:
    enum class TAction
    {
        None,
        Edit,        // "+"
        FastInvoice, // "*"
        InputWorker, // "-"
        Enter        // character 13: the stack was taken, see SwipedText
    };
    using TickSource = std::function<qint64()>;

    // Digits further apart than this belong to different numbers.
    static constexpr qint64 DigitGapMs = 150;
    // A card was swiped when its last two digits came at most this far apart.
    static constexpr qint64 SwipeGapMs = 80;

    // The ideographic space and the full-width forms U+FF01..U+FF5E typed through a
    // Chinese input method become their ASCII counterparts; other characters stay.
    static QChar ToHalfWidth(QChar aKey);

    // The tick source of the key times; the monotonic clock when empty.
    void SetTickSource(TickSource aTicks) { m_ticks = std::move(aTicks); }
    qint64 Ticks() const;

    // Notes the key time and answers what the key asks for. Digits are stacked with their
    // time; Enter takes the stack (SwipedText, IsSwipe) and empties it.
    TAction KeyPress(QChar aKey);

    // The newest run of digits of aStack: taken from the newest back while each older
    // digit came at most DigitGapMs before the one after it; a swipe when the two newest
    // came at most SwipeGapMs apart. aStack is emptied.
    static QString TakeDigits(std::vector<TKeyPressStruct>& aStack, bool& oIsSwipe);

    std::vector<TKeyPressStruct> KeyPressStack;
    qint64 KeydownDatetime = -100000;
    QString SwipedText;
    bool IsSwipe = false;

private:
    TickSource m_ticks;
};

// Type-to-search on the technician queue: the letters and digits typed are one worker
// number while each follows the one before within QuietMs; the number is taken once, on
// the first tick after that pause.
class TWorkerSearchKeys
{
public:
    using TickSource = std::function<qint64()>;
    static constexpr qint64 QuietMs = 300;
    // How often the caller's timer asks.
    static constexpr int TickMs = 200;

    void SetTickSource(TickSource aTicks) { m_ticks = std::move(aTicks); }
    // A key of the grid: letters and digits are collected (upper case); true when taken.
    bool KeyPress(QChar aKey);
    // The number typed, once the typing paused; empty before, and after it was taken.
    QString Tick();
    bool Pending() const { return !m_typed.isEmpty(); }

private:
    qint64 now() const;

    TickSource m_ticks;
    QString m_typed;
    qint64 m_lastKey = 0;
};
