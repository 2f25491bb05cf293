/*
 * Passwords are turned into salted Argon2id text and checked against what is stored, with
 * libsodium doing the hashing. EsHashClave decides by prefix which comparison VerificarClave uses,
 * and both hashing paths first go through iniciarSodium.
 */
#include "Claves.h"

#include "Codificacion.h"

#include <sodium.h>

#include <QByteArray>

namespace vk {

namespace {

bool iniciarSodium()
{
    // Runs once, on first use, and the result is kept, so a failed start stays failed for the
    // process. sodium_init returns 1 when already initialized, hence the test for zero or more.
    static const bool listo = sodium_init() >= 0;
    return listo;
}

}  // namespace

QString HashClave(const QString& clave)
{
    if (!iniciarSodium())
        return {};
    // VerificarClave must use this same encoding, or passwords with accents would stop matching.
    const QByteArray texto = clave.toUtf8();
    char salida[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(salida, texto.constData(), static_cast<unsigned long long>(texto.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QString::fromLatin1(salida);
}

bool EsHashClave(const QString& almacenada)
{
    return almacenada.startsWith(QLatin1String("$argon2id$"));
}

bool VerificarClave(const QString& almacenada, const QString& clave, bool* legado)
{
    // Cleared before any return, so the caller's flag is true only after a match in one of the
    // older forms.
    if (legado)
        *legado = false;
    if (almacenada.isEmpty() || clave.isEmpty())
        return false;
    // This branch always returns: a stored hash must never reach the plain comparison below, where
    // typing the hash itself would match.
    if (EsHashClave(almacenada)) {
        if (!iniciarSodium())
            return false;
        const QByteArray hash = almacenada.toLatin1();
        const QByteArray texto = clave.toUtf8();
        return crypto_pwhash_str_verify(hash.constData(), texto.constData(),
                                        static_cast<unsigned long long>(texto.size())) == 0;
    }
    // A value written by an earlier version: scrambled or plain.
    const bool igual = almacenada == Codificar(clave) || almacenada == clave;
    if (igual && legado)
        *legado = true;
    return igual;
}

}  // namespace vk
