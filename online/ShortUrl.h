#pragma once

#include <QByteArray>
#include <QString>

// The shop's short-URL service (shop parameter KIVShortURL): a GET of the base address with
// the long link as its "url" query value, answered by JSON {"url": "<short link>"} (or
// "shortUrl"), or by the short link as plain text.

// The short link of an answer: an http or https address of at most 2048 characters; empty
// for anything else.
QString ParseShortUrlAnswer(const QByteArray& aAnswer);

// Asks the service for aLongUrl's short link. Raises Exception ("短链接服务失败: ...") when
// the shop has no service, it does not answer within TimeoutMs, answers more than
// MaxAnswerBytes or no short link.
QString RequestShortUrl(const QString& aLongUrl);

// Makes the service the checkout engine's link shortener: called at start-up.
void InstallShortUrl();

namespace ShortUrlService {
inline constexpr int TimeoutMs = 5000;
inline constexpr qint64 MaxAnswerBytes = 64 * 1024;
} // namespace ShortUrlService
