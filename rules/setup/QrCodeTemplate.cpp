#include "QrCodeTemplate.h"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace TouchScreen {

bool FormatQrCodeUrl(const QString& aTemplate, const QString& aRoomId, const QString& aCRMid,
                     const QString& aShopCode, QString& oUrl, QString& oError)
{
    oUrl.clear();
    oError.clear();
    const QString values[3] = {QString::fromLatin1(QUrl::toPercentEncoding(aRoomId)), aCRMid,
                               aShopCode};
    int used = 0;
    QString out;
    for (qsizetype i = 0; i < aTemplate.size(); ++i) {
        const QChar c = aTemplate.at(i);
        if (c != u'%') {
            out += c;
            continue;
        }
        const QChar next = i + 1 < aTemplate.size() ? aTemplate.at(i + 1) : QChar();
        if (next == u'%') {
            out += u'%';
            ++i;
        } else if (next == u's' || next == u'S') {
            if (used == 3) {
                used = 4;
                break;
            }
            out += values[used++];
            ++i;
        } else {
            oError = u"参数 Q7QrCodeURL 只能含三处 %s, 不能含 %"_s + next;
            return false;
        }
    }
    if (used != 3) {
        oError = u"参数 Q7QrCodeURL 须含三处 %s (房间, CRM编号, 店CODE)"_s;
        return false;
    }
    oUrl = out;
    return true;
}

} // namespace TouchScreen
