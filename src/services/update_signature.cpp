/*
 * Builds and checks the Ed25519 signatures of update downloads with OpenSSL. UpdatePublicKey picks
 * the key, and UpdateStatement builds the signed text from the kind, the trimmed version and the
 * archive's SHA-256. DecodeSignature turns a signature file into 64 raw bytes, and
 * VerifyDetachedSignature checks a statement against it.
 */
#include "services/update_signature.h"

#include "services/test_overrides.h"

#include <openssl/evp.h>

#include <memory>

QByteArray BuiltInUpdatePublicKey()
{
    return QByteArray::fromBase64(QByteArrayLiteral("tePpSLGkRJKXnl4FwQQzLvsHYNnbijaFY4a4TGVPOdE="));
}

QByteArray UpdatePublicKey()
{
    // The override must decode as strict Base64 to exactly 32 bytes. Any other result, a malformed
    // text included, falls back to the built-in key.
    const QByteArray lKey = QByteArray::fromBase64(TestOverride("UPDATE_PUBLIC_KEY").toLatin1(),
                                                   QByteArray::AbortOnBase64DecodingErrors);
    return lKey.size() == 32 ? lKey : BuiltInUpdatePublicKey();
}

QByteArray UpdateStatement(UpdateKind aKind, const QString& aVersion, const QByteArray& aSha256)
{
    return QByteArrayLiteral("lens-price-list update\nkind: ")
           + (aKind == UpdateKind::Program ? QByteArrayLiteral("program") : QByteArrayLiteral("data"))
           + QByteArrayLiteral("\nversion: ") + aVersion.trimmed().toUtf8()
           + QByteArrayLiteral("\nsha256: ") + aSha256.toHex() + '\n';
}

QByteArray DecodeSignature(const QByteArray& aFileContent)
{
    // Exactly 64 bytes are taken as a raw signature. Base64 of 64 bytes is 88 characters, so a
    // text form never has this size.
    if (aFileContent.size() == 64)
        return aFileContent;
    QByteArray lText;
    lText.reserve(aFileContent.size());
    for (const char lChar : aFileContent)
        if (lChar != ' ' && lChar != '\t' && lChar != '\r' && lChar != '\n')
            lText.append(lChar);
    // Strict decoding: a stray character gives an empty result, never a partly decoded signature.
    // For example, 88 Base64 characters plus a line break become 88 characters and then 64 bytes.
    const QByteArray lDecoded = QByteArray::fromBase64(lText, QByteArray::AbortOnBase64DecodingErrors);
    return lDecoded.size() == 64 ? lDecoded : QByteArray();
}

bool VerifyDetachedSignature(const QByteArray& aData, const QByteArray& aSignature,
                             const QByteArray& aPublicKey, QString* aError)
{
    auto lFail = [aError](const QString& aWhy) {
        if (aError)
            *aError = aWhy;
        return false;
    };
    if (aSignature.size() != 64)
        return lFail(QStringLiteral("Signatur fehlt oder ist ungültig"));
    if (aPublicKey.size() != 32)
        return lFail(QStringLiteral("Öffentlicher Schlüssel ungültig"));
    // Both unique_ptr holders free their OpenSSL object on every return path, the failing ones
    // included.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> lKey(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                    reinterpret_cast<const unsigned char*>(aPublicKey.constData()),
                                    size_t(aPublicKey.size())),
        &EVP_PKEY_free);
    if (!lKey)
        return lFail(QStringLiteral("Öffentlicher Schlüssel ungültig"));
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> lCtx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // No digest is named because Ed25519 hashes the message itself, in the single EVP_DigestVerify
    // call.
    if (!lCtx || EVP_DigestVerifyInit(lCtx.get(), nullptr, nullptr, nullptr, lKey.get()) != 1)
        return lFail(QStringLiteral("Signaturprüfung nicht möglich"));
    const int lOk = EVP_DigestVerify(
        lCtx.get(), reinterpret_cast<const unsigned char*>(aSignature.constData()),
        size_t(aSignature.size()), reinterpret_cast<const unsigned char*>(aData.constData()),
        size_t(aData.size()));
    if (lOk != 1)
        return lFail(QStringLiteral("Signatur stimmt nicht"));
    return true;
}
