#pragma once
// Passwords of the system accounts: stored as Argon2id hashes in libsodium's
// encoded form ("$argon2id$v=19$..."), compared in the program, never in SQL.
#include <QString>

namespace vk {

// The encoded Argon2id hash of a password (a fresh salt each time); an empty
// text when the hash cannot be made (out of memory).
QString HashClave(const QString& clave);

// True when `almacenada` is an Argon2id hash made by HashClave.
bool EsHashClave(const QString& almacenada);

// Whether `clave` is the password stored in `almacenada`. Besides hashes it
// accepts the two forms that databases written by earlier versions may still
// hold (the password scrambled by Codificar, or plain); `legado` then tells the
// caller to store the hash instead. An empty stored value accepts nothing.
bool VerificarClave(const QString& almacenada, const QString& clave, bool* legado = nullptr);

}  // namespace vk
