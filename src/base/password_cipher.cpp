/*
 * Stores and checks the settings password in two forms. The first is a salted PBKDF2-SHA256 hash
 * written as four '$'-separated fields. The second is a reversible form, encrypted with AES-256
 * CFB-8 under a passphrase and base64-encoded. HashSettingsPassword makes the hash with a random
 * salt. SettingsPasswordMatches picks the check by the stored text's prefix: it either recomputes
 * the hash or decrypts the reversible form, then compares. Both compare case-folded UTF-8 bytes,
 * so passwords that differ only in letter case match. Buffers holding passwords, keys and the
 * initial vector live in SecretBytes, which wipes them when it goes out of scope.
 */
#include "base/password_cipher.h"

#include "base/conversions.h"
#include "platform/cp1252.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <memory>

namespace {

const QString kHashPrefix = QStringLiteral("pbkdf2-sha256");
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
constexpr int kMaxIterations = 10000000; // a damaged value must not hang the check

// Bytes that are wiped when they go out of scope.
class SecretBytes {
public:
    // detach gives the object a buffer of its own, so the wipe in the destructor clears this copy
    // and not one shared with another QByteArray.
    explicit SecretBytes(QByteArray aBytes) : FBytes(std::move(aBytes)) { FBytes.detach(); }
    ~SecretBytes() { OPENSSL_cleanse(FBytes.data(), static_cast<size_t>(FBytes.size())); }
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;
    QByteArray& bytes() { return FBytes; }
    const unsigned char* data() const
    {
        return reinterpret_cast<const unsigned char*>(FBytes.constData());
    }
    int size() const { return static_cast<int>(FBytes.size()); }

private:
    QByteArray FBytes;
};

// The bytes a password is hashed from: UTF-8 of the case-folded text.
QByteArray NormalisedBytes(const QString& aPassword)
{
    // Case folding makes "Secret" and "SECRET" give the same bytes, in the hash and in the
    // reversible form alike.
    return aPassword.toCaseFolded().toUtf8();
}

bool Pbkdf2(const QByteArray& aPassword, const QByteArray& aSalt, int aIterations,
            QByteArray& aHash)
{
    aHash.resize(kHashBytes);
    return PKCS5_PBKDF2_HMAC(aPassword.constData(), static_cast<int>(aPassword.size()),
                             reinterpret_cast<const unsigned char*>(aSalt.constData()),
                             static_cast<int>(aSalt.size()), aIterations, EVP_sha256(),
                             kHashBytes, reinterpret_cast<unsigned char*>(aHash.data()))
           == 1;
}

bool SameBytes(const QByteArray& a, const QByteArray& b)
{
    // Lengths are compared first. For equal lengths, CRYPTO_memcmp takes the same time wherever
    // the bytes differ.
    return a.size() == b.size()
           && CRYPTO_memcmp(a.constData(), b.constData(), static_cast<size_t>(a.size())) == 0;
}

struct HashParts {
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
};

// Accepts "pbkdf2-sha256$<iterations>$<salt>$<hash>" with strict base64, iterations from 1 to
// kMaxIterations, a non-empty salt and a hash of exactly 32 bytes. Anything else gives false, and
// aParts may then hold a partly filled result.
bool ParseHash(const QString& aStored, HashParts& aParts)
{
    const QStringList parts = aStored.split(u'$');
    if (parts.size() != 4 || parts[0] != kHashPrefix)
        return false;
    bool ok = false;
    aParts.iterations = parts[1].toInt(&ok);
    if (!ok || aParts.iterations < 1 || aParts.iterations > kMaxIterations)
        return false;
    const auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
    const auto hash = QByteArray::fromBase64Encoding(parts[3].toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || !hash || salt.decoded.isEmpty() || hash.decoded.size() != kHashBytes)
        return false;
    aParts.salt = salt.decoded;
    aParts.hash = hash.decoded;
    return true;
}

struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* aCtx) const { EVP_CIPHER_CTX_free(aCtx); }
};

// AES-256 CFB-8 with the key and initial vector of the old settings cipher.
QByteArray LegacyCipher(const QByteArray& aInput, const QString& aPassphrase, bool aEncrypt)
{
    // The passphrase is converted before the empty-input check, so whatever the conversion raises
    // for it also comes for empty input.
    const QByteArray phrase = kvStringToRawByte(aPassphrase);
    if (aInput.isEmpty())
        return QByteArray();
    SecretBytes key(QByteArray(SHA256_DIGEST_LENGTH, '\0'));
    SHA256(reinterpret_cast<const unsigned char*>(phrase.constData()),
           static_cast<size_t>(phrase.size()),
           reinterpret_cast<unsigned char*>(key.bytes().data()));

    std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx)
        RaiseKvException(QStringLiteral("SettingsPassword"), QStringLiteral("Cipher error"));

    // Initial vector: the encryption of one block of zero bytes.
    SecretBytes iv(QByteArray(16, '\0'));
    {
        const unsigned char zero[16] = {};
        int len = 0;
        // With padding off, exactly one 16-byte block comes out. The key is SHA-256 of the
        // passphrase's raw bytes, and the same key then drives the CFB-8 step.
        if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, key.data(), nullptr) != 1
            || EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1
            || EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(iv.bytes().data()),
                                 &len, zero, 16)
                   != 1
            || len != 16)
            RaiseKvException(QStringLiteral("SettingsPassword"), QStringLiteral("Cipher error"));
    }

    // CFB-8 works byte by byte, so the output is exactly as long as the input, with no padding and
    // no final call.
    QByteArray output(aInput.size(), '\0');
    int len = 0;
    const auto* in = reinterpret_cast<const unsigned char*>(aInput.constData());
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    const int inLen = static_cast<int>(aInput.size());
    const bool ok =
        aEncrypt ? EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cfb8(), nullptr, key.data(),
                                      iv.data())
                           == 1
                       && EVP_EncryptUpdate(ctx.get(), out, &len, in, inLen) == 1
                 : EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cfb8(), nullptr, key.data(),
                                      iv.data())
                           == 1
                       && EVP_DecryptUpdate(ctx.get(), out, &len, in, inLen) == 1;
    if (!ok || len != inLen)
        RaiseKvException(QStringLiteral("SettingsPassword"), QStringLiteral("Cipher error"));
    return output;
}

} // namespace

QString HashSettingsPassword(const QString& aPassword, int aIterations)
{
    kvStringToRawByte(aPassword); // the settings file holds Windows-1252 only
    // An empty password gives an empty stored text, which SettingsPasswordMatches treats as
    // matching only an empty typed password.
    if (aPassword.isEmpty())
        return QString();
    if (aIterations < 1 || aIterations > kMaxIterations)
        throw EkvArgumentOutOfRangeException(QStringLiteral("HashSettingsPassword -> aIterations"));
    // The 16 random bytes encode to 24 base64 characters and the 32-byte hash to 44. Both are
    // joined after the prefix and the iteration count.
    QByteArray salt(kSaltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kSaltBytes) != 1)
        RaiseKvException(QStringLiteral("HashSettingsPassword"),
                         QStringLiteral("Zufallszahlen nicht verfügbar"));
    SecretBytes password(NormalisedBytes(aPassword));
    QByteArray hash;
    if (!Pbkdf2(password.bytes(), salt, aIterations, hash))
        RaiseKvException(QStringLiteral("HashSettingsPassword"), QStringLiteral("PBKDF2 error"));
    return kHashPrefix + u'$' + QString::number(aIterations) + u'$'
           + QString::fromLatin1(salt.toBase64()) + u'$' + QString::fromLatin1(hash.toBase64());
}

bool IsHashedSettingsPassword(const QString& aStored)
{
    HashParts parts;
    return ParseHash(aStored, parts);
}

bool SettingsPasswordMatches(const QString& aTyped, const QString& aStored,
                             const QString& aLegacyPassphrase)
{
    if (aStored.isEmpty())
        return aTyped.isEmpty();
    // A text with the hash prefix is judged only as a hash, so a malformed one fails without
    // trying the reversible form.
    if (aStored.startsWith(kHashPrefix + u'$')) {
        HashParts parts;
        if (!ParseHash(aStored, parts))
            return false;
        SecretBytes typed(NormalisedBytes(aTyped));
        QByteArray hash;
        return Pbkdf2(typed.bytes(), parts.salt, parts.iterations, hash)
               && SameBytes(hash, parts.hash);
    }
    // The reversible form can only be decrypted with the passphrase, so without one nothing
    // matches.
    if (aLegacyPassphrase.isEmpty())
        return false;
    try {
        // Both sides are case-folded here too, so the reversible form compares the same way as the
        // hash.
        SecretBytes plain(NormalisedBytes(DecryptSettingsPassword(aStored, aLegacyPassphrase)));
        SecretBytes typed(NormalisedBytes(aTyped));
        return SameBytes(plain.bytes(), typed.bytes());
    } catch (const Exception&) {
        return false; // a passphrase the settings file cannot hold
    }
}

QString EncryptSettingsPassword(const QString& aPlain, const QString& aPassphrase)
{
    SecretBytes plain(kvStringToRawByte(aPlain));
    return QString::fromLatin1(LegacyCipher(plain.bytes(), aPassphrase, true).toBase64());
}

QString DecryptSettingsPassword(const QString& aStored, const QString& aPassphrase)
{
    const QByteArray cipher = QByteArray::fromBase64(aStored.toLatin1());
    SecretBytes plain(LegacyCipher(cipher, aPassphrase, false));
    // The decrypted bytes are read back as Windows-1252, the code page EncryptSettingsPassword
    // converts the plain text into before encrypting.
    return Cp1252ToString(plain.bytes());
}
