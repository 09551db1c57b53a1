#pragma once

#include <QByteArray>
#include <QString>

// The shop's short-URL service (shop parameter KIVShortURL): a GET of the base address with
// the long link as its "url" query value, answered by JSON {"url": "<short link>"} (or
// "shortUrl"), or by the short link as plain text. A base address ending in "=" or "/" takes
// the link directly after it, encoded by UrlEncodeText (the terminals' services are set up
// that way: "https://s.example/api?long=" or "https://s.example/new/").

// The short link of an answer: an http or https address of at most 2048 characters; empty
// for anything else.
QString ParseShortUrlAnswer(const QByteArray& aAnswer);

// The link text as the short-link services expect it: letters, digits, "-", ".", "_", "{"
// and "}" kept; a space "+" (aSpaceAsPlus) or "%20"; any other character "%" and its UTF-16
// code in upper-case hexadecimal, at least two digits ("中" -> "%4E2D").
QString UrlEncodeText(const QString& aText, bool aSpaceAsPlus);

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
