/*
 * Computes a SHA-256 digest with OpenSSL's EVP calls. Any failure drops the context, so the result
 * is empty.
 */
#include "updater/Sha256.h"

#include <openssl/evp.h>

void Sha256::ContextFree::operator()(evp_md_ctx_st* context) const
{
    EVP_MD_CTX_free(context);
}

Sha256::Sha256()
    : m_context(EVP_MD_CTX_new())
{
    // A failed init leaves no context, so later addData calls do nothing.
    if (m_context && EVP_DigestInit_ex(m_context.get(), EVP_sha256(), nullptr) != 1)
        m_context.reset();
}

Sha256::~Sha256() = default;

void Sha256::addData(QByteArrayView data)
{
    if (m_context && EVP_DigestUpdate(m_context.get(), data.data(), static_cast<size_t>(data.size())) != 1)
        m_context.reset();
}

QByteArray Sha256::hexResult()
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // A context that failed gives no digest, which matches none.
    if (!m_context || EVP_DigestFinal_ex(m_context.get(), digest, &length) != 1)
        return QByteArray();
    // The context is dropped after finishing, so a second hexResult returns empty.
    m_context.reset();
    // A 32-byte digest becomes 64 hex characters.
    return QByteArray(reinterpret_cast<const char*>(digest), static_cast<qsizetype>(length)).toHex();
}
