#include "KivSystem.h"

#include "Gbk.h"
#include "PowerDes.h"

QString TKivSystem::PowerEncry(const QString& AStr, const QString& AKey)
{
    const TPowerDes des;
    return QString::fromLatin1(des.PowerEncry(Gbk::encode(AStr), Gbk::encode(AKey)));
}

QString TKivSystem::PowerDecry(const QString& AStr, const QString& AKey)
{
    const TPowerDes des;
    // Hex digits are ASCII; anything else becomes bytes the digit check refuses.
    return Gbk::decode(des.PowerDecry(Gbk::encode(AStr), Gbk::encode(AKey)));
}
