#pragma once

#include "OleVariant.h"

#include <QDateTime>
#include <QString>

class TClientDataSet;

// The talks with workers "谈话记录" and their templates: the server calls, and the rows a
// template adds.
namespace TalkLogic {

OleVariant TalkTypes();
OleVariant Workers();
OleVariant TemplateLines();
// One talk; -1 gives the empty packet new talks are appended to.
OleVariant ByAutoID(int aAutoID);
// All talks held with the worker (archive number).
OleVariant OfWorker(const QString& aArchivesID);
OleVariant EnteredBetween(const QString& aShops, const QString& aStart, const QString& aEnd);
OleVariant Due(const QString& aShops, int aDays);
bool Delete(int aAutoID);
// Keys the new talks, then saves them; false with the server's text.
bool Save(TClientDataSet& aTalks, QString& oMessage);

// Appends a new talk: entered now by the logged-in user in the station's shop, not yet held,
// due now, with the worker talked to (archive number, empty for none). The temporary keys
// run from -999 upward.
void AppendTalk(TClientDataSet& aTalks, const QString& aInterviewee);
// The talks of a talk type's template, one per line in the lines' order: held by the line's
// worker, due aNow plus its days, its text the line's "说明", "\n\r" and "详细内容".
void ApplyTemplate(TClientDataSet& aTalks, TClientDataSet& aLines, const QString& aTalkType,
                   const QString& aInterviewee, const QDateTime& aNow);

// The talk templates "谈话模板": a new line of aTalkType keyed at once, due one day on, and
// the lines' save (false with the server's text; nothing to save is no failure).
void AppendTemplateLine(TClientDataSet& aLines, const QString& aTalkType);
bool SaveTemplateLines(TClientDataSet& aLines, QString& oMessage);

} // namespace TalkLogic
