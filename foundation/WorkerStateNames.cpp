/*
 * Keeps the display names by state number; state 1 is at index 0, hence the subtraction after the
 * range check.
 */
#include "WorkerStateNames.h"

using namespace Qt::StringLiterals;

const std::array<QString, 7> WorkerStateNames{u"待钟"_s, u"上钟"_s, u"挂牌"_s, u"停牌"_s,
                                              u"加班"_s, u"预约"_s, u"待加"_s};

QString WorkerStateName(int aState)
{
    return aState >= 1 && aState <= 7 ? WorkerStateNames[std::size_t(aState - 1)] : QString();
}
