/*
 * Checks settings passwords in both stored forms. New ones are salted PBKDF2-SHA256 strings of
 * four '$'-separated fields that match case-insensitively and reject damaged values without
 * raising. Old ones are enciphered values, which must equal a reference built directly on OpenSSL.
 * ReferenceCfb8 rebuilds the old cipher: the key is the SHA-256 of the passphrase, each plain byte
 * is XORed with the first byte of the encrypted 16-byte register, and the cipher byte is shifted
 * into the register. The result is Base64.
 */
#include "base/password_cipher.h"

#include "platform/cp1252.h"

#include <QCryptographicHash>
#include <QStringList>
#include <gtest/gtest.h>
#include <openssl/evp.h>

namespace {

// Far fewer iterations than real use, to keep hashing quick.
constexpr int kFast = 1000; // iterations for tests

// The old cipher as its description reads: AES-256 of the register per byte,
// first byte XOR the plain byte, register shifts in the cipher byte.
QByteArray ReferenceCfb8(const QByteArray& aPlain, const QByteArray& aPassphrase)
{
    const QByteArray key = QCryptographicHash::hash(aPassphrase, QCryptographicHash::Sha256);
    auto aes = [&key](const QByteArray& block) {
        QByteArray out(32, '\0');
        int len = 0;
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        // Single-block AES-256 in ECB mode with no padding: 16 bytes in, 16 bytes out.
        EVP_EncryptInit_ex(ctx, EVP_aes_256_ecb(), nullptr,
                           reinterpret_cast<const unsigned char*>(key.constData()), nullptr);
        EVP_CIPHER_CTX_set_padding(ctx, 0);
        EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &len,
                          reinterpret_cast<const unsigned char*>(block.constData()), 16);
        EVP_CIPHER_CTX_free(ctx);
        return out.left(16);
    };
    // The starting register is the encryption of a zero block, so it depends only on the key, and
    // equal inputs give equal outputs.
    QByteArray reg = aes(QByteArray(16, '\0'));
    QByteArray cipher;
    for (char p : aPlain) {
        const char c = static_cast<char>(aes(reg)[0] ^ p);
        cipher.append(c);
        // Drop the oldest byte and append the cipher byte, keeping 16 bytes.
        reg = reg.mid(1) + c;
    }
    return cipher.toBase64();
}

} // namespace

TEST(PasswordCipher, HashedFormMatchesIgnoringCaseOnly)
{
    const QString stored = HashSettingsPassword(QString::fromUtf8("Geheim-Ä1"), kFast);
    // Fields: scheme name, iteration count, then two more.
    const QStringList parts = stored.split('$');
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts[0], "pbkdf2-sha256");
    EXPECT_EQ(parts[1], "1000");
    EXPECT_TRUE(IsHashedSettingsPassword(stored));
    EXPECT_FALSE(stored.contains("Geheim", Qt::CaseInsensitive));
    // A fresh salt each time: equal passwords give different stored texts.
    EXPECT_NE(HashSettingsPassword("Geheim-Ä1", kFast), stored);

    EXPECT_TRUE(SettingsPasswordMatches(QString::fromUtf8("Geheim-Ä1"), stored));
    // Case is ignored, including for Ä against ä, but A and Ä stay different.
    EXPECT_TRUE(SettingsPasswordMatches(QString::fromUtf8("GEHEIM-ä1"), stored));
    EXPECT_FALSE(SettingsPasswordMatches("Geheim-A1", stored));
    EXPECT_FALSE(SettingsPasswordMatches("", stored));

    // Damaged values never match and never raise.
    QString damaged = stored;
    // Changing one character near the end alters the last field.
    damaged[damaged.size() - 3] = damaged[damaged.size() - 3] == 'A' ? 'B' : 'A';
    // A changed hash, zero or oversized iterations, bad Base64 in the salt and missing fields must
    // all give false, never raise.
    for (const QString& bad : QStringList{damaged, QString("pbkdf2-sha256$0$AAAA$AAAA"),
                               QString("pbkdf2-sha256$99999999999$" + parts[2] + "$" + parts[3]),
                               QString("pbkdf2-sha256$1000$!!$" + parts[3]),
                               QString("pbkdf2-sha256$1000")})
        EXPECT_FALSE(SettingsPasswordMatches("Geheim-Ä1", bad)) << bad.toStdString();
}

TEST(PasswordCipher, EmptyAndUnstorablePasswords)
{
    // An empty password is stored as empty, and only an empty password matches it.
    EXPECT_EQ(HashSettingsPassword("", kFast), "");
    EXPECT_TRUE(SettingsPasswordMatches("", ""));
    EXPECT_FALSE(SettingsPasswordMatches("x", ""));
    // A character with no byte in the code page cannot be stored, for either form.
    EXPECT_THROW(HashSettingsPassword(QString::fromUtf8("\xC4\x80"), kFast), Exception);
    EXPECT_THROW(EncryptSettingsPassword(QString::fromUtf8("\xC4\x80"), "abcd"), Exception);
}

TEST(PasswordCipher, OldEncipheredValuesAreStillAccepted)
{
    const QString plain = QString::fromUtf8("Kalk€ß 2024");
    const QString old = EncryptSettingsPassword(plain, "wxyz");
    // The plain text is converted to the code page first and then enciphered byte by byte.
    EXPECT_EQ(old, QString::fromLatin1(ReferenceCfb8(StringToCp1252(plain), "wxyz")));
    // Base64 length: 4 characters per started group of 3 bytes.
    EXPECT_EQ(old.size(), 4 * ((StringToCp1252(plain).size() + 2) / 3));
    EXPECT_EQ(EncryptSettingsPassword(plain, "wxyz"), old); // fixed initial vector
    EXPECT_EQ(DecryptSettingsPassword(old, "wxyz"), plain);
    EXPECT_NE(DecryptSettingsPassword(old, "abcd"), plain);
    EXPECT_EQ(EncryptSettingsPassword("", "wxyz"), "");
    EXPECT_EQ(DecryptSettingsPassword("", "wxyz"), "");
    EXPECT_FALSE(IsHashedSettingsPassword(old));

    EXPECT_TRUE(SettingsPasswordMatches(QString::fromUtf8("kALK€ß 2024"), old, "wxyz"));
    EXPECT_FALSE(SettingsPasswordMatches(plain, old, "abcd"));
    // Old values need the passphrase, and without it they never match.
    EXPECT_FALSE(SettingsPasswordMatches(plain, old)); // no passphrase configured
    EXPECT_FALSE(SettingsPasswordMatches(plain, "%%% not base64", "wxyz"));
}
