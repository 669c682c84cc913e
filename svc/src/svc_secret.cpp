/*
 * Hashes passwords with libsodium's crypto_pwhash string format, and seals recoverable secrets
 * with crypto_secretbox under a per-installation key kept in secret.key in the data folder. key()
 * loads or creates that key under g_keyMutex and caches it until QUORVEX_DATA_DIR changes or
 * resetSecretKey clears it. sealSecret and openSecret both depend on that key. Sealed text is
 * "enc1:" followed by the base64 of nonce, MAC and ciphertext. Hash cost is interactive unless
 * setFastPasswordHash lowers it; dummyPasswordHash rebuilds its cached hash whenever that flag
 * flips.
 */
#include "svc_secret.h"
#include "svc_core.h"
#include "svc_paths.h"
#include <QFile>
#include <QMutex>
#include <QtGlobal>
#include <atomic>
#include <sodium.h>

namespace svc {

namespace {
QMutex g_keyMutex;
QByteArray g_key;
QString g_keyDir;
QByteArray g_keyDirSetting;   // QUORVEX_DATA_DIR as it was when the key was loaded

bool sodiumReady()
{
    // sodium_init runs once, in a thread-safe static. A negative result makes every caller here
    // answer empty or false.
    static const bool ok = sodium_init() >= 0;
    return ok;
}

// Loads the installation key, creating it (owner-only file) on first use.
QByteArray key()
{
    QMutexLocker lock(&g_keyMutex);
    // The data folder is resolved again only when its setting changed.
    const QByteArray setting = qgetenv("QUORVEX_DATA_DIR");
    // This fast path applies when the environment setting is unchanged, so dataDir() is not
    // resolved again.
    if (!g_key.isEmpty() && setting == g_keyDirSetting)
        return g_key;
    const QString dir = dataDir();
    g_keyDirSetting = setting;
    // A changed setting that still resolves to the same folder keeps the cached key; only the
    // remembered setting was updated above.
    if (!g_key.isEmpty() && g_keyDir == dir)
        return g_key;
    g_key.clear();
    g_keyDir = dir;
    const QString path = dir + QStringLiteral("secret.key");
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray k = f.readAll();
        // A file of any other length is not used: a fresh key is generated and written over that
        // path.
        if (k.size() == crypto_secretbox_KEYBYTES) {
            g_key = k;
            return g_key;
        }
        f.close();
    }
    QByteArray k(crypto_secretbox_KEYBYTES, '\0');
    crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(k.data()));
    if (!writePrivateFile(path, k)) {
        log(5, QStringLiteral("Cannot write the installation key"));
        // Nothing is cached on failure, so the next call tries again. Meanwhile sealSecret and
        // openSecret fail on the empty key.
        return QByteArray();
    }
    g_key = k;
    return g_key;
}

// Lowered hash cost: set by the test control only, never by the environment.
std::atomic<bool> g_fastHash{false};

bool fastHash()
{
    return g_fastHash.load();
}

QMutex g_dummyMutex;
QByteArray g_dummyHash;
bool g_dummyFast = false;
} // namespace

void setFastPasswordHash(bool fast)
{
    g_fastHash.store(fast);
}

QByteArray dummyPasswordHash()
{
    QMutexLocker lock(&g_dummyMutex);
    // The hash is rebuilt whenever the fast flag differs from the one it was made under, so its
    // cost matches real hashes at the current setting.
    if (g_dummyHash.isEmpty() || g_dummyFast != fastHash()) {
        g_dummyFast = fastHash();
        g_dummyHash = hashPassword(randomPassword(24));
    }
    return g_dummyHash;
}

QByteArray hashPassword(const QString& plain)
{
    if (!sodiumReady())
        return QByteArray();
    const QByteArray p = plain.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // The output string embeds the salt and the limits, so verifyPassword takes the cost from the
    // stored hash. It therefore accepts hashes made at either cost.
    const unsigned long long ops = fastHash() ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t mem = fastHash() ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    if (crypto_pwhash_str(out, p.constData(), static_cast<unsigned long long>(p.size()), ops, mem) != 0)
        return QByteArray();
    return QByteArray(out);
}

bool verifyPassword(const QByteArray& hash, const QString& plain)
{
    if (!sodiumReady() || hash.isEmpty())
        return false;
    const QByteArray p = plain.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), p.constData(), static_cast<unsigned long long>(p.size())) == 0;
}

QString encryptSecret(const QString& plain)
{
    // Empty text stays empty instead of being sealed; encryptSecretAlways seals it anyway.
    if (plain.isEmpty())
        return QString();
    return sealSecret(plain.toUtf8());
}

QString encryptSecretAlways(const QString& plain)
{
    return sealSecret(plain.toUtf8());
}

QString sealSecret(const QByteArray& msg)
{
    if (!sodiumReady())
        return QString();
    const QByteArray k = key();
    if (k.isEmpty())
        return QString();
    // Layout is nonce, then MAC, then ciphertext. With libsodium's 24-byte nonce and 16-byte MAC,
    // a 5-byte message gives 45 bytes, which is 60 base64 characters.
    QByteArray out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + msg.size(), '\0');
    unsigned char* nonce = reinterpret_cast<unsigned char*>(out.data());
    // A fresh random nonce per call makes equal texts seal differently.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(msg.constData()),
                          static_cast<unsigned long long>(msg.size()), nonce,
                          reinterpret_cast<const unsigned char*>(k.constData()));
    return QStringLiteral("enc1:") + QString::fromLatin1(out.toBase64());
}

QString decryptSecret(const QString& cipher)
{
    QString plain;
    decryptSecret(cipher, plain);
    return plain;
}

bool decryptSecret(const QString& cipher, QString& plain)
{
    QByteArray msg;
    const bool ok = openSecret(cipher, msg);
    // On failure openSecret has cleared msg, so plain comes back empty.
    plain = QString::fromUtf8(msg);
    return ok;
}

bool openSecret(const QString& cipher, QByteArray& plain)
{
    plain.clear();
    // The prefix is checked before key(), so text that is not a secret never creates a key file.
    if (!cipher.startsWith(QLatin1String("enc1:")) || !sodiumReady())
        return false;
    const QByteArray k = key();
    const QByteArray raw = QByteArray::fromBase64(cipher.mid(5).toLatin1());
    const int overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // Text shorter than nonce plus MAC cannot be opened. Text of exactly that size opens to an
    // empty message.
    if (k.isEmpty() || raw.size() < overhead)
        return false;
    QByteArray msg(raw.size() - overhead, '\0');
    const unsigned char* nonce = reinterpret_cast<const unsigned char*>(raw.constData());
    // The MAC check fails on a wrong key or altered text, leaving plain empty.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(msg.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   static_cast<unsigned long long>(raw.size() - crypto_secretbox_NONCEBYTES), nonce,
                                   reinterpret_cast<const unsigned char*>(k.constData()))
        != 0)
        return false;
    plain = msg;
    return true;
}

QString randomPassword(int length)
{
    // This gives 57 characters: I, O, l, 0 and 1 are left out. n drops the terminating NUL counted
    // by sizeof.
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    const int n = static_cast<int>(sizeof(alphabet) - 1);
    QString out;
    // When sodium is unavailable the result is empty whatever the length. A length of zero or
    // below also gives an empty result.
    if (!sodiumReady())
        return out;
    for (int i = 0; i < length; ++i)
        out.append(QLatin1Char(alphabet[randombytes_uniform(static_cast<uint32_t>(n))]));
    return out;
}

void resetSecretKey()
{
    // Clearing the remembered setting too makes the next key() resolve the folder again and reload
    // the key from the file.
    QMutexLocker lock(&g_keyMutex);
    g_key.clear();
    g_keyDir.clear();
    g_keyDirSetting.clear();
}

} // namespace svc
