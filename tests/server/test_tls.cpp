// HTTPS: the server speaks TLS with an operator's certificate, and a client that trusts it
// gets the same protocol; a plain-HTTP client on that port gets nothing.
#include "tests/server/TestSupport.h"

#include <gmock/gmock.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

using namespace rwtest;

namespace {

// A self-signed certificate for 127.0.0.1, written as PEM files.
void WriteSelfSigned(const std::string& certPath, const std::string& keyPath, bool rsa = false) {
  // The key type decides which TLS 1.2 suites are possible: suites with RSA in their name need an
  // RSA certificate, so the suite test asks for one and the other test uses the P-256 key.
  EVP_PKEY* key = rsa ? EVP_RSA_gen(2048) : EVP_EC_gen("P-256");
  // A fatal assertion only returns from this helper, which must therefore return void; the calling
  // test carries on.
  ASSERT_NE(key, nullptr);
  X509* cert = X509_new();
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  // Both times are offsets in seconds from now. Starting a minute in the past keeps the
  // certificate valid despite small clock differences, and it expires after an hour.
  X509_gmtime_adj(X509_getm_notBefore(cert), -60);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // Using the subject as issuer too is what makes the certificate self-signed.
  X509_set_issuer_name(cert, name);
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  // Clients that connect to an IP address look for it in the subject alternative name, so the
  // common name alone would not do. The CA flag lets the certificate serve as its own trust root.
  for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, std::pair{NID_basic_constraints, "CA:TRUE"}}) {
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    // X509_add_ext stores a copy, so the extension is still owned here and has to be freed.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
  }
  // Signing comes last because the signature covers the fields and extensions set above; a later
  // change would make it invalid.
  ASSERT_GT(X509_sign(cert, key, EVP_sha256()), 0);
  FILE* f = fopen(certPath.c_str(), "w");
  PEM_write_X509(f, cert);
  fclose(f);
  f = fopen(keyPath.c_str(), "w");
  // With no cipher given, the key is written unencrypted, so the server can load it without a
  // passphrase.
  PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
  fclose(f);
  X509_free(cert);
  EVP_PKEY_free(key);
}

// Whether a TLS 1.2 client offering only `suite` completes a handshake with the server.
bool Tls12HandshakeWith(std::uint16_t port, const char* suite) {
  SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
  // TLS 1.3 suites are not governed by the cipher list below, so a 1.3 handshake could succeed
  // whatever `suite` says.
  SSL_CTX_set_max_proto_version(ctx, TLS1_2_VERSION);
  SSL_CTX_set_security_level(ctx, 0);  // let the client offer old suites at all
  bool ok = SSL_CTX_set_cipher_list(ctx, suite) == 1;
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ok = ok && connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  SSL* ssl = SSL_new(ctx);
  SSL_set_fd(ssl, fd);
  // A new client context does not verify the peer, so the self-signed certificate cannot fail the
  // handshake. Once ok is false, the remaining steps are skipped but the cleanup still runs.
  ok = ok && SSL_connect(ssl) == 1;
  SSL_free(ssl);
  // SSL_set_fd leaves the descriptor with the caller, so freeing the SSL object does not close it.
  close(fd);
  SSL_CTX_free(ctx);
  return ok;
}

}  // namespace

class TlsTest : public ServerTest {};

TEST_F(TlsTest, ServesTheProtocolOverHttps) {
  std::string cert = Folder + "/cert.pem", key = Folder + "/key.pem";
  WriteSelfSigned(cert, key);
  Restart([&](rws::ServerConfig& c) {
    c.TlsCert = cert;
    c.TlsKey = key;
  });
  // The second argument names the certificate this client trusts; the client built without it
  // further down rejects the same server.
  HttpClient https("https://127.0.0.1:" + std::to_string(Port), cert);
  auto r = https.Post("/api/user/register", R"({"name":"Ann"})");
  EXPECT_EQ(r.Status, 201) << r.Body;
  EXPECT_THAT(r.Body, ::testing::HasSubstr(R"("data":{"id":1,"name":"Ann","score":0.0,"token":")"));
  EXPECT_EQ(r.Headers["strict-transport-security"], "max-age=31536000");
  auto again = https.Get("/api/user/get-rank?name=Ann");
  EXPECT_EQ(again.Status, 200);
  // Zero new connections means that the second request reused the first one's TLS session.
  EXPECT_EQ(again.NewConnections, 0) << "TLS connections are kept alive too";
  HttpClient untrusting("https://127.0.0.1:" + std::to_string(Port));
  EXPECT_EQ(untrusting.Get("/healthz").Status, -1) << "an unknown certificate must fail verification";
  HttpClient plain("http://127.0.0.1:" + std::to_string(Port));
  EXPECT_EQ(plain.Get("/healthz").Status, -1);
  // The two failed clients must not have disturbed the server or the client that trusts it.
  EXPECT_EQ(https.Get("/healthz").Status, 200);
}

TEST_F(TlsTest, AMissingCertificateIsAClearStartFailure) {
  StopServer();
  Config.TlsCert = Folder + "/none.pem";
  Config.TlsKey = Folder + "/none.key";
  // A server object of the test's own is used so that the exception from Start can be caught and
  // its message checked here.
  rws::RugServer server(Config);
  try {
    server.Start();
    FAIL() << "started without a certificate";
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("tls: cannot load certificate"));
  }
}

TEST_F(TlsTest, Tls12OffersOnlyForwardSecretAeadSuites) {
  std::string cert = Folder + "/cert.pem", key = Folder + "/key.pem";
  WriteSelfSigned(cert, key, /*rsa=*/true);
  Restart([&](rws::ServerConfig& c) {
    c.TlsCert = cert;
    c.TlsKey = key;
  });
  // A suite must have both properties to be offered. AES128-GCM-SHA256 is authenticated encryption
  // but lacks the ephemeral key exchange, while ECDHE-RSA-AES256-SHA384 has the exchange but uses
  // CBC, unlike its GCM namesake.
  const std::pair<const char*, bool> suites[] = {
      {"ECDHE-RSA-AES128-GCM-SHA256", true}, {"ECDHE-RSA-AES256-GCM-SHA384", true},
      {"ECDHE-RSA-CHACHA20-POLY1305", true}, {"AES128-GCM-SHA256", false} /* static RSA */,
      {"AES256-SHA256", false},              {"AES128-SHA", false},
      {"ECDHE-RSA-AES128-SHA", false} /* CBC */, {"ECDHE-RSA-AES256-SHA384", false},
      {"DHE-RSA-AES128-SHA", false},
  };
  for (auto [suite, offered] : suites) EXPECT_EQ(Tls12HandshakeWith(Port, suite), offered) << suite;
}
