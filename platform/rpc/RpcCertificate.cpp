/*
 * Makes the server's key and self-signed certificate when neither file exists, and works out and
 * compares certificate fingerprints. rpcEnsureServerCertificate builds the certificate in memory,
 * signs it last and then writes both files through createPrivate, which refuses to replace a file.
 * Failures there go through fail, while rpcCertificateSha256 answers a null certificate with an
 * empty text, which rpcSameFingerprint matches with nothing.
 */
#include "RpcCertificate.h"

#include "RpcValue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace rpc_certificate {

// OpenSSL queues its errors per thread. The oldest entry goes into the message, and the rest are
// cleared so that they don't turn up in a later failure. With an empty queue the message has no
// detail.
[[noreturn]] void fail(const QString& what)
{
    QString detail;
    if (const unsigned long e = ERR_get_error()) {
        char buf[256];
        ERR_error_string_n(e, buf, sizeof buf);
        detail = u" ("_s + QString::fromLatin1(buf) + u')';
    }
    ERR_clear_error();
    throw ERpcError(u"TLS 证书: "_s + what + detail);
}

struct FileCloser
{
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// A new file only the server user may read (never one already there).
File createPrivate(const QString& path)
{
    // O_EXCL makes open fail when the path exists, even as a link. The umask can take bits from
    // the given mode, so fchmod sets 0600 exactly before anything is written.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        fail(u"不能写入 "_s + path);
    ::fchmod(fd, 0600);
    FILE* f = ::fdopen(fd, "w");
    if (!f) {
        ::close(fd);
        fail(u"不能写入 "_s + path);
    }
    return File(f);
}

void addExtension(X509* cert, int nid, const char* value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The certificate is its own issuer, so it stands for both issuer and subject. X509_add_ext
    // stores a copy, which is why ext is freed on success too.
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext || X509_add_ext(cert, ext, -1) != 1) {
        X509_EXTENSION_free(ext);
        fail(u"扩展"_s);
    }
    X509_EXTENSION_free(ext);
}

void keepFolderPrivate(const QString& file)
{
    const QString folder = QFileInfo(file).absolutePath();
    // A folder already there keeps its mode. mkpath also makes missing parents, but the 0700 goes
    // to the last folder alone.
    if (!QFileInfo::exists(folder)) {
        QDir().mkpath(folder);
        ::chmod(QFile::encodeName(folder).constData(), 0700);
    }
}

} // namespace rpc_certificate

using namespace rpc_certificate;

QString rpcCertificateSha256(x509_st* cert)
{
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (!cert || X509_digest(cert, EVP_sha256(), md, &len) != 1)
        return {};
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(md), int(len)).toHex(':').toUpper());
}

QString rpcCertificateFileSha256(const QString& certFile)
{
    File f(std::fopen(QFile::encodeName(certFile).constData(), "r"));
    if (!f)
        fail(u"不能读取 "_s + certFile);
    X509* cert = PEM_read_X509(f.get(), nullptr, nullptr, nullptr);
    if (!cert)
        fail(u"不能读取 "_s + certFile);
    const QString sha = rpcCertificateSha256(cert);
    X509_free(cert);
    return sha;
}

bool rpcSameFingerprint(const QString& a, const QString& b)
{
    // Reduces "ab:cd" and "AB CD" alike to "ABCD".
    const auto plain = [](const QString& s) {
        QString out;
        for (const QChar c : s) {
            if (c != u':' && !c.isSpace())
                out += c.toUpper();
        }
        return out;
    };
    const QString pa = plain(a);
    return !pa.isEmpty() && pa == plain(b);
}

bool rpcEnsureServerCertificate(const QString& certFile, const QString& keyFile)
{
    const bool haveCert = QFileInfo::exists(certFile);
    const bool haveKey = QFileInfo::exists(keyFile);
    if (haveCert && haveKey)
        return false;
    // A new pair would have another fingerprint than the one the stations pinned, so half a pair
    // is reported with the missing file's name and not replaced.
    if (haveCert != haveKey)
        fail(u"证书和私钥须同时存在: "_s + (haveCert ? keyFile : certFile) + u" 缺失"_s);

    EVP_PKEY* key = EVP_EC_gen("P-256");
    if (!key)
        fail(u"不能生成私钥"_s);
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> keyOwner(key, &EVP_PKEY_free);
    X509* cert = X509_new();
    if (!cert)
        fail(u"不能生成证书"_s);
    const std::unique_ptr<X509, decltype(&X509_free)> certOwner(cert, &X509_free);

    // The field counts from zero: 2 means X.509 version 3, which extensions need.
    X509_set_version(cert, 2);
    {
        unsigned char serial[8];
        if (RAND_bytes(serial, sizeof serial) != 1)
            fail(u"随机数生成失败"_s);
        serial[0] &= 0x3f; // positive, and no longer than 8 bytes
        int64_t n = 0;
        for (const unsigned char b : serial)
            n = (n << 8) | b;
        ASN1_INTEGER_set_int64(X509_get_serialNumber(cert), n);
    }
    // Starts an hour in the past, so a station whose clock runs a little behind doesn't find the
    // certificate not yet valid.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 10L * 365 * 86400);
    X509_set_pubkey(cert, key);
    QByteArray host = QHostInfo::localHostName().toUtf8();
    if (host.isEmpty())
        host = "localhost";
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>("Kiv application server"),
                               -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(host.constData()), -1, -1, 0);
    // The issuer gets a copy of the name, so this comes after both entries are added.
    X509_set_issuer_name(cert, name);
    const QByteArray names = "DNS:" + host + ",DNS:localhost,IP:127.0.0.1";
    addExtension(cert, NID_subject_alt_name, names.constData());
    addExtension(cert, NID_basic_constraints, "critical,CA:FALSE");
    addExtension(cert, NID_ext_key_usage, "serverAuth");
    // The signature covers the fields set above; changing one after this line would make it
    // invalid.
    if (X509_sign(cert, key, EVP_sha256()) == 0)
        fail(u"不能签署证书"_s);

    keepFolderPrivate(keyFile);
    keepFolderPrivate(certFile);
    {
        // No cipher is given, so the key is stored unencrypted and a start needs no passphrase;
        // the file's mode limits who can read it.
        File f = createPrivate(keyFile);
        if (PEM_write_PrivateKey(f.get(), key, nullptr, nullptr, 0, nullptr, nullptr) != 1)
            fail(u"不能写入 "_s + keyFile);
    }
    {
        File f = createPrivate(certFile);
        if (PEM_write_X509(f.get(), cert) != 1)
            fail(u"不能写入 "_s + certFile);
    }
    return true;
}
