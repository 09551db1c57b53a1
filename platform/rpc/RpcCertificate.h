#pragma once

#include <QString>

struct x509_st; // OpenSSL's X509

// The server's own TLS certificate: made on its first start, and known to the
// stations by its fingerprint (they pin it instead of trusting an authority).

// The SHA-256 of the certificate's DER form as "AB:CD:…" (upper case).
QString rpcCertificateSha256(x509_st* cert);
// The same of a PEM certificate file; ERpcError when it cannot be read.
QString rpcCertificateFileSha256(const QString& certFile);
// Whether two fingerprints name the same certificate (colons, spaces and case
// aside); an empty one matches nothing.
bool rpcSameFingerprint(const QString& a, const QString& b);

// Makes a P-256 key and a self-signed certificate for it (ten years, the host
// name and "localhost" / 127.0.0.1 as its names) unless both files are there;
// the files are written 0600, a folder made for them 0700. Returns whether it
// made them; ERpcError when only one of the two is there or writing fails.
bool rpcEnsureServerCertificate(const QString& certFile, const QString& keyFile);
