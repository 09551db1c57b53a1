#include "RoomTileKeys.h"

#include <QElapsedTimer>

#include <utility>

QChar TRoomTileKeys::ToHalfWidth(QChar aKey)
{
    const char16_t c = aKey.unicode();
    if (c == 0x3000)
        return QChar(u' ');
    if (c >= 0xFF01 && c <= 0xFF5E)
        return QChar(char16_t(c - 0xFF01 + 0x21));
    return aKey;
}

qint64 TRoomTileKeys::Ticks() const
{
    if (m_ticks)
        return m_ticks();
    static QElapsedTimer since = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return since.elapsed();
}

TRoomTileKeys::TAction TRoomTileKeys::KeyPress(QChar aKey)
{
    const qint64 now = Ticks();
    KeydownDatetime = now;
    const QChar key = ToHalfWidth(aKey);
    if (key == u'+')
        return TAction::Edit;
    if (key == u'*')
        return TAction::FastInvoice;
    if (key == u'-')
        return TAction::InputWorker;
    if (key >= u'0' && key <= u'9') {
        KeyPressStack.push_back({now, key});
        return TAction::None;
    }
    if (key == QChar(13)) {
        SwipedText = TakeDigits(KeyPressStack, IsSwipe);
        return TAction::Enter;
    }
    return TAction::None;
}

QString TRoomTileKeys::TakeDigits(std::vector<TKeyPressStruct>& aStack, bool& oIsSwipe)
{
    oIsSwipe = false;
    if (aStack.empty())
        return {};
    int i = int(aStack.size()) - 1;
    QString text(aStack[size_t(i)].Key);
    if (i > 0)
        oIsSwipe = aStack[size_t(i)].KeyPressTime - aStack[size_t(i - 1)].KeyPressTime <= SwipeGapMs;
    for (; i > 0; --i) {
        const TKeyPressStruct& taken = aStack[size_t(i)];
        const TKeyPressStruct& older = aStack[size_t(i - 1)];
        if (taken.KeyPressTime - older.KeyPressTime > DigitGapMs)
            break;
        text.prepend(older.Key);
    }
    aStack.clear();
    return text;
}

qint64 TWorkerSearchKeys::now() const
{
    if (m_ticks)
        return m_ticks();
    static const QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

bool TWorkerSearchKeys::KeyPress(QChar aKey)
{
    const QChar key = aKey.toUpper();
    if (!((key >= u'0' && key <= u'9') || (key >= u'A' && key <= u'Z')))
        return false;
    const qint64 t = now();
    // A key after a pause starts a new number even when no tick took the old one.
    if (!m_typed.isEmpty() && t - m_lastKey > QuietMs)
        m_typed.clear();
    m_typed += key;
    m_lastKey = t;
    return true;
}

QString TWorkerSearchKeys::Tick()
{
    if (m_typed.isEmpty() || now() - m_lastKey <= QuietMs)
        return {};
    return std::exchange(m_typed, QString());
}
