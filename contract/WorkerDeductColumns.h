#pragma once

#include <QString>
#include <QStringList>

// The columns of the worker category report, in their order, as the server fills its JSON rows
// and the window builds its dataset: the fixed groups, then per goods category and per reward
// type; N and R name the two kinds of clock (the shop's "点钟" and "轮钟" words).
QStringList WorkerDeductColumns(const QString& N, const QString& R,
                                const QStringList& aCategories, const QStringList& aRewards);
