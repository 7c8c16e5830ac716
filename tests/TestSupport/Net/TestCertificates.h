/*
 * Builds keys and X.509 certificates in memory with OpenSSL and hands back the paths of the PEM
 * files it wrote. The authority comes first, because the server certificate takes its issuer name,
 * its key identifier and its signature from it. A fault changes the server certificate alone; both
 * authorities are made the same way whatever is asked. A failed key, extension, signature or file
 * opening throws std::runtime_error, which can leave some of the files already written.
 */
#pragma once
// A certificate authority made at test time and a server certificate it signs for "localhost" and
// 127.0.0.1, written as PEM files into a folder. A second, unrelated authority signs nothing we trust.
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace TestSupport::Net {

struct TestCertificates {
    std::string caFile;      // the authority's certificate
    std::string certFile;    // the server's certificate
    std::string keyFile;     // the server's key
    std::string otherCaFile; // an authority that signed nothing here

    // What is wrong with the server's certificate, if anything.
    enum class Fault { None, Expired, NotYetValid, OtherHost, SelfSigned };

    // The folder must exist, since opening a file does not create it and the write would throw.
    // The file names are fixed, so a second call with the same folder replaces the first set.
    static TestCertificates Make(const std::string& folder, Fault fault = Fault::None) {
        TestCertificates out;
        out.caFile = folder + "/ca.pem";
        out.certFile = folder + "/server.pem";
        out.keyFile = folder + "/server-key.pem";
        out.otherCaFile = folder + "/other-ca.pem";

        Key caKey = NewKey();
        Cert ca = NewCert(caKey.get(), "Zuzez Test CA", nullptr, caKey.get(), true);
        Key serverKey = NewKey();
        // The self-signed variant passes no issuer and signs with the server's own key, so ca.pem
        // does not vouch for it although its names and dates are good.
        Cert server = fault == Fault::SelfSigned
                          ? NewCert(serverKey.get(), "localhost", nullptr, serverKey.get(), false, fault)
                          : NewCert(serverKey.get(), "localhost", ca.get(), caKey.get(), false, fault);
        Key otherKey = NewKey();
        Cert other = NewCert(otherKey.get(), "Unrelated Test CA", nullptr, otherKey.get(), true);

        WriteCert(out.caFile, ca.get());
        WriteCert(out.certFile, server.get());
        WriteKey(out.keyFile, serverKey.get());
        WriteCert(out.otherCaFile, other.get());
        return out;
    }

private:
    using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
    using Cert = std::unique_ptr<X509, decltype(&X509_free)>;

    static Key NewKey() {
        EVP_PKEY* key = EVP_EC_gen("P-256");
        if (!key) throw std::runtime_error("key generation failed");
        return Key(key, &EVP_PKEY_free);
    }

    static void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
        // The context tells OpenSSL whose keys the computed values come from: "hash" is taken from
        // the subject's public key, "keyid" from the issuer's certificate.
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        if (!ext) throw std::runtime_error("bad extension");
        // X509_add_ext stores a copy, so the extension made here is still ours to free.
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }

    // A null issuer means self-signed, and issuerKey must then be the private half of key.
    // Otherwise it must belong to issuer, or the signature will not verify against it.
    static Cert NewCert(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, bool authority,
                        Fault fault = Fault::None) {
        // Static, so the serials go on across calls: the first Make uses 1, 2 and 3, the next
        // starts at 4. One authority therefore never issues the same serial twice.
        static long serial = 1;
        Cert cert(X509_new(), &X509_free);
        // The field counts from zero, so 2 stands for X.509 version 3, the version that allows
        // extensions.
        X509_set_version(cert.get(), 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial++);
        const long day = 24 * 3600;
        // Normally valid from an hour ago until seven days ahead. NotYetValid moves only the
        // start, to a day ahead; Expired moves only the end, to a day ago.
        X509_gmtime_adj(X509_getm_notBefore(cert.get()), fault == Fault::NotYetValid ? day : -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert.get()), fault == Fault::Expired ? -day : 7 * day);
        X509_set_pubkey(cert.get(), key);
        X509_NAME* name = X509_get_subject_name(cert.get());
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1,
                                   0);
        // A self-signed certificate is its own signer, so its subject name must be filled in
        // before it is copied as the issuer name below.
        X509* signer = issuer ? issuer : cert.get();
        X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
        if (authority) {
            AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
            AddExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
            AddExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
        } else {
            AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
            // OtherHost changes only the alternative names; the common name still says localhost.
            // Host checks go by the alternative names when there are DNS ones, so the mismatch
            // shows there.
            AddExtension(cert.get(), signer, NID_subject_alt_name,
                         fault == Fault::OtherHost ? "DNS:elsewhere.invalid" : "DNS:localhost,IP:127.0.0.1");
            AddExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
            // This copies the issuer's subject key identifier, which is added to authorities only.
            // A self-signed server certificate has none to copy, so the extension is left out.
            if (issuer) AddExtension(cert.get(), signer, NID_authority_key_identifier, "keyid:always");
        }
        // Signing comes last because the signature covers all the fields and extensions set above.
        // X509_sign returns the signature's size, or 0 on failure.
        if (!X509_sign(cert.get(), issuerKey, EVP_sha256())) throw std::runtime_error("signing failed");
        return cert;
    }

    static void WriteCert(const std::string& path, X509* cert) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) throw std::runtime_error("cannot write " + path);
        PEM_write_X509(f, cert);
        std::fclose(f);
    }
    static void WriteKey(const std::string& path, EVP_PKEY* key) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) throw std::runtime_error("cannot write " + path);
        // No cipher and no passphrase are given, so the key is written unencrypted and a server
        // can load it without a prompt.
        PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
        std::fclose(f);
    }
};

} // namespace TestSupport::Net
